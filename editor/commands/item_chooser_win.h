#pragma once
// The item-effect chooser cItemCommandDialog (dialog 216, "コマンド") and the
// dialog of item-effect kind 1, the flow-operation dialog
// cFlowOperationDialog (dialog 217, "フローの変更").
//
// The chooser is the command kind chooser on the item-effect kind table
// (ItemCommandKindButtons): kinds 2 to 24 open the dialogs of flow kinds 17
// to 39, which size the command's parameters by the item-effect table
// because the chooser stamps variant 1. Unlike the flow chooser it does not
// redraw its parent's list: the item effect page redraws its list itself
// when the chooser returns 1.
#include <windows.h>

#include <vector>

#include "editor/commands/command_chooser_win.h"
#include "editor/commands/command_dialog_win.h"

constexpr WORD kItemCommandChooserDialogId = 216;
constexpr WORD kFlowOperationDialogId = 217;

class cItemCommandDialog : public cCommandChooserDialog {
 public:
  // The list control's item-dialog form: `context` is the page's
  // CMDEDITCONTEXT; ownerFlag 1 centres the chooser on the owner control.
  cItemCommandDialog(WORD dialogId, cWindow* parent, int createKind, void* context, cWindowList* windowList,
                     cCtrl* ownerCtrl, int ownerFlag);

  void OnPaint() override {}
};

// The character action page alone, in its flows-only form "フローデータ",
// run modally over `parent` on the flows g_pItemEffectFlows points to; its
// OK writes them, its cancel leaves them. The action page registers it.
typedef int (*ItemEffectFlowsRunner)(cDialog* parent, cWindowList* windowList);
// 1 when registered; the first stays.
int RegisterItemEffectFlowsRunner(ItemEffectFlowsRunner runner);
ItemEffectFlowsRunner FindItemEffectFlowsRunner();
// Puts another runner in place and gives back the one before: a test's own
// stand-in for the page.
ItemEffectFlowsRunner ReplaceItemEffectFlowsRunner(ItemEffectFlowsRunner runner);

class cFlowOperationDialog : public cCommandDialog {
 public:
  cFlowOperationDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl);

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  // 1096 without an addition, 1179 without a deletion.
  void OnCtrlChanged() override;

  // "フローの設定": the flows of the dialog's copy of the command in the
  // action page; 1 after the page's OK.
  int EditFlows();

 private:
  int ShownOperation();
  int ShownId();

  std::vector<cString> m_OperationRows, m_IdRows;
};
