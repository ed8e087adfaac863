// Stand-ins linked into this test program only (see item_effect_stub.h).
#include "editor/commands/tests/win/item_effect_stub.h"

#include "editor/commands/item_chooser_win.h"

namespace command_test {

cFlowsStandIn& FlowsStandIn() {
  static cFlowsStandIn s_StandIn;
  return s_StandIn;
}

namespace {

int RunFlowsStandIn(cDialog* parent, cWindowList*) {
  cFlowsStandIn& s = FlowsStandIn();
  ++s.nCalls;
  s.nMode = g_nFlowOpMode;
  s.nId = g_nFlowOpId;
  s.nFlows = g_pItemEffectFlows ? g_pItemEffectFlows->size() : 0;
  s.bParentDisabled = parent && parent->GetHwnd() && !IsWindowEnabled(parent->GetHwnd());
  if (!g_pItemEffectFlows || !s.act) return 0;
  // The page edits its own copy and writes it only on OK.
  cCheckedVector<cEdFlow> edited = *g_pItemEffectFlows;
  const int ok = s.act(edited);
  if (ok) *g_pItemEffectFlows = edited;
  return ok;
}

}  // namespace

ItemEffectFlowsRunner FlowsStandInRunner() { return &RunFlowsStandIn; }

}  // namespace command_test
