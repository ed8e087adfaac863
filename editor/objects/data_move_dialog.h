#pragma once
// cDataMoveDialog (dialog 138, "データの移動"): the palette window's tool that
// moves a range of its entries, inserts a copy of it elsewhere or deletes
// it (data_move.h). Modal; OK runs the operation, ｷｬﾝｾﾙ and the close box
// change nothing.
#include <windows.h>

#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "foundation/win/dialog.h"

class cDataMoveDialog : public cDialog {
 public:
  // The palette of a scope (0 common, 1 stage) and kind (0 block, 1
  // character, 2 item); the dialog opens at (x, y) on the screen.
  cDataMoveDialog(cWindow* owner, cWindowList* windowList, int stage, int kind, int x, int y);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The destination only for a move or a copy.
  void UpdateControls();

  int m_bStage = 0;
  int m_nKind = 0;
  int m_nCount = 0;
  int m_nFirst = 1, m_nLast = 1, m_nDest = 1;
  int m_nOperation = 0;

 private:
  cCheckedVector<cEditValGroup<int>> m_Values;
  cCheckedVector<cComboGroup<int>> m_Combos;
};

// Runs the dialog for a palette window; IDOK after an operation, 0 when
// cancelled.
int RunDataMoveDialog(cWindow* owner, cWindowList* windowList, int stage, int kind, int x, int y);
