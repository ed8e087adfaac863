// The flow triggers as the tests of the character core see them: every
// trigger recorded, no flow run. Tests that link the flow code leave this out.
#include "game/objects/tests/play_double.h"

void cChara::RaiseTrigger(int trigger) { FireFlows(trigger, nullptr, 0); }

void cChara::FireFlows(int trigger, cChara* other, int flowId) {
  g_Play.Triggers.push_back(cTriggerCall{this, trigger, other, flowId});
}

void cChara::RelinkFlows() { ++g_Play.nRelinks; }
