/*
 * Lets an item effect edit a set of flows in the character action page without calling that page
 * directly. The page supplies a function pointer, kept in one shared slot, and the flow-change
 * dialog looks it up when its button is pressed. Flows, operation and id travel to the page
 * through globals, which are set just before the modal call. A runner therefore has to be
 * registered before the button can do anything; until then EditFlows returns 0.
 */
#include "editor/commands/item_chooser_win.h"

#include "datamodel/option_lists.h"
#include "editor/toolkit/combo_rules.h"

namespace {
enum : WORD {
  kIdOperation = 1178,
  kIdFlowId = 1096,
  kIdFlows = 1179,
};

ItemEffectFlowsRunner& FlowsRunner() {
  static ItemEffectFlowsRunner s_Runner = nullptr;
  return s_Runner;
}

// The result is a reference, so the empty context for a null pointer has to be static to outlive
// the call.
const CMDEDITCONTEXT& ContextOf(void* context) {
  static const CMDEDITCONTEXT kNone;
  return context ? *static_cast<const CMDEDITCONTEXT*>(context) : kNone;
}
}  // namespace

cItemCommandDialog::cItemCommandDialog(WORD dialogId, cWindow* parent, int createKind, void* context,
                                       cWindowList* windowList, cCtrl* ownerCtrl, int ownerFlag)
    : cCommandChooserDialog(dialogId, parent, createKind, ContextOf(context), windowList, ownerCtrl, ownerFlag,
                            ItemCommandKindButtons, 1) {}

int RegisterItemEffectFlowsRunner(ItemEffectFlowsRunner runner) {
  if (!runner || FlowsRunner()) return 0;
  FlowsRunner() = runner;
  return 1;
}

ItemEffectFlowsRunner FindItemEffectFlowsRunner() { return FlowsRunner(); }

ItemEffectFlowsRunner ReplaceItemEffectFlowsRunner(ItemEffectFlowsRunner runner) {
  const ItemEffectFlowsRunner before = FlowsRunner();
  FlowsRunner() = runner;
  return before;
}

// ---- cFlowOperationDialog

cFlowOperationDialog::cFlowOperationDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context,
                                           cWindowList* windowList, cCtrl* ownerCtrl)
    : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
  m_OperationRows = ComboRows(ItemFlowOpNames);
  m_IdRows = ComboRows(DeleteIdNames);
  AddCombo<int32_t>(kIdOperation, Param(0), &m_OperationRows, 0);
  AddCombo<int32_t>(kIdFlowId, Param(1), &m_IdRows, 0);
  AddButton(kIdFlows);
}

int cFlowOperationDialog::ShownOperation() {
  cComboCtrl<int32_t>* combo = FindCtrl(m_Combo32, kIdOperation);
  return combo ? combo->GetCurData() : 0;
}

int cFlowOperationDialog::ShownId() {
  cComboCtrl<int32_t>* combo = FindCtrl(m_Combo32, kIdFlowId);
  return combo ? combo->GetCurData() : 0;
}

void cFlowOperationDialog::OnCtrlChanged() {
  const ITEMFLOWOPENABLES e = ItemFlowOpEnables(ShownOperation());
  EnableCtrl(m_Combo32, kIdFlowId, e.bId);
  EnableCtrl(m_Buttons, kIdFlows, e.bFlows);
}

int cFlowOperationDialog::EditFlows() {
  const ItemEffectFlowsRunner run = FindItemEffectFlowsRunner();
  if (!run) return 0;
  // The page edits the dialog's copy: only the dialog's OK gives the
  // command its flows, so that ｷｬﾝｾﾙ leaves the command as it was.
  m_Command.m_Flows = FlowsForEditing(m_Command);
  // The pointer leads into this dialog's own command, so it is set after m_Flows gets its new
  // value and cleared as soon as the page returns.
  g_pItemEffectFlows = &m_Command.m_Flows;
  g_nFlowOpMode = ShownOperation();
  g_nFlowOpId = ShownId();
  // Disabling the dialog makes the page modal. It is enabled again before SetForegroundWindow,
  // because a disabled window cannot take the input.
  Enable(0);
  const int result = run(this, GetWindowList());
  g_pItemEffectFlows = nullptr;
  Enable(1);
  SetForegroundWindow(m_hWnd);
  return result;
}

void cFlowOperationDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnFamilyCommand(wParam, lParam)) return;
  if (LOWORD(wParam) == kIdFlows && HIWORD(wParam) == BN_CLICKED) {
    EditFlows();
    return;
  }
  RunCtrlChanged(wParam);
}

namespace {
[[maybe_unused]] const int kRegistered =
    RegisterCommandDialog(1, ITEM_CMD_FLOW_CHANGE, &OpenCommandDialog<cFlowOperationDialog>);
}  // namespace
