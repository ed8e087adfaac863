#pragma once
// The key condition dialog ("キー条件", dialog 204): which keys a flow waits
// for, for how long and how they combine. It edits one key condition of the
// action page's list directly and stores into it only on OK.
#include <windows.h>

#include "datamodel/flow.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "foundation/win/dialog.h"

constexpr WORD kKeyCondDialogId = 204;

// The edit request: the key condition and whether it was just inserted.
struct KEYCONDEDITCONTEXT {
  cEdKeyCond* lpKeyCond = nullptr;
  int bNew = 0;
};

class cKeyCondDialog : public cDialog {
 public:
  cKeyCondDialog(WORD templateId, cWindow* parent, const KEYCONDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* anchor);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // The upper duration never below the lower one; both durations only while
  // the duration has an end.
  void UpdateControls();

 private:
  cEdKeyCond* m_lpKeyCond = nullptr;
  // What the controls bind to when a caller gave no key condition.
  cEdKeyCond m_Spare;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combos;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Durations;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Checks;
};

// Runs the dialog on a key condition beside the anchor control: IDOK after
// OK, 0 after cancel or the close box.
int EditKeyCond(cWindow* parent, cEdKeyCond* keyCond, int isNew, cWindowList* windowList, cCtrl* anchor);
