#pragma once
// Test-only stand-ins for what other parts of the editor build: the
// character action page's flows-only form (the item effects' "フローデータ"),
// run through its registration.
#include <functional>

#include "datamodel/flow.h"
#include "editor/commands/item_chooser_win.h"
#include "foundation/checked.h"

namespace command_test {

struct cFlowsStandIn {
  int nCalls = 0;
  // What the page found when it opened.
  int nMode = -1;
  int nId = -1;
  size_t nFlows = 0;
  int bParentDisabled = 0;
  // What the page does with the flows: its result (1 for OK, which writes
  // them, 0 for cancel, which must leave them).
  std::function<int(cCheckedVector<cEdFlow>&)> act;
};
cFlowsStandIn& FlowsStandIn();
// The stand-in as the flow-operation dialog runs it (in place of the page
// for a test: ReplaceItemEffectFlowsRunner).
ItemEffectFlowsRunner FlowsStandInRunner();

}  // namespace command_test
