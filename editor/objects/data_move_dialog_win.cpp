/*
 * Runs the data move dialog: the constructor binds three number fields and the operation combobox
 * to members, with limits taken from the palette's size. The members receive the user's input only
 * when OK calls CtrlsToData, and ApplyDataMove then does the change. Cancel and the close box both
 * end with 0 and leave the palette alone.
 */
#include "editor/objects/data_move_dialog.h"

#include <algorithm>
#include <memory>
#include <new>

#include "datamodel/globals.h"
#include "editor/objects/data_move.h"
#include "foundation/msgbox.h"

namespace {
constexpr WORD kDlgDataMove = 138;
constexpr WORD kIdFirst = 1038, kIdFirstSpin = 1039;
constexpr WORD kIdLast = 1004, kIdLastSpin = 1012;
constexpr WORD kIdDest = 1005, kIdDestSpin = 1013;
constexpr WORD kIdOperation = 1040;
constexpr WORD kIdOk = 1000, kIdCancel = 1001;

// Has to pick the same vector as ApplyDataMove for a given scope and kind, or the limits would
// belong to another palette.
int PaletteCount(int stage, int kind) {
  switch (kind) {
    case 0: return static_cast<int>((stage ? Stage.m_PalBlocks : CommonPalette.m_Blocks).size());
    case 1: return static_cast<int>((stage ? Stage.m_PalCharas : CommonPalette.m_Charas).size());
    default: return static_cast<int>((stage ? Stage.m_PalItems : CommonPalette.m_Items).size());
  }
}
}  // namespace

cDataMoveDialog::cDataMoveDialog(cWindow* owner, cWindowList* windowList, int stage, int kind, int x, int y)
    : cDialog(kDlgDataMove, owner, 1, windowList), m_bStage(stage ? 1 : 0), m_nKind(kind) {
  m_nCount = PaletteCount(m_bStage, m_nKind);
  SetInitialPos(x, y);
  // Entry 0 lies outside every range; the destination may be the end.
  const int last = std::max(1, m_nCount - 1);
  m_Values.resize(3);
  // With no entry besides 0, the limits become 1..1 instead of a reversed 1..0; the move itself
  // then finds an empty range and does nothing.
  m_Values.At(0).m_Data.Set(kIdFirst, &m_nFirst, 1, last, kIdFirstSpin, 1);
  m_Values.At(1).m_Data.Set(kIdLast, &m_nLast, 1, last, kIdLastSpin, 1);
  // A palette of 5 entries allows 1..5, where 5 means after the last entry.
  m_Values.At(2).m_Data.Set(kIdDest, &m_nDest, 1, std::max(1, m_nCount), kIdDestSpin, 1);
  m_Combos.resize(1);
  m_Combos.At(0).m_Data.Set(kIdOperation, &m_nOperation, DataMoveOperationNames, 0);
}

void cDataMoveDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_Values);
  RegisterCtrls(m_Combos);
  DataToCtrls();
  // Comes after DataToCtrls because it reads the operation from the combobox.
  UpdateControls();
  SetInitialised(1);
}

void cDataMoveDialog::UpdateControls() {
  cComboCtrl<int>* operation = FindCtrl(m_Combos, kIdOperation);
  // Asks the control first, since m_nOperation keeps its old value until OK.
  const int op = operation ? operation->GetCurData() : m_nOperation;
  EnableCtrl(m_Values, kIdDest, op != DATA_DELETE);
}

void cDataMoveDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  if (GetChangedCtrlId(wParam)) UpdateControls();
  switch (LOWORD(wParam)) {
    case kIdOk:
    // The dialog's own button and the standard id, which Windows sends for Enter, lead to the same
    // steps. CtrlsToData must run first, as ApplyDataMove takes the members.
    case IDOK:
      CtrlsToData();
      ApplyDataMove(m_bStage, m_nKind, m_nOperation, m_nFirst, m_nLast, m_nDest);
      Close(IDOK);
      break;
    case kIdCancel:
    case IDCANCEL:
      Close(0);
      break;
    default:
      break;
  }
}

int cDataMoveDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  Close(0);
  return 1;
}

int RunDataMoveDialog(cWindow* owner, cWindowList* windowList, int stage, int kind, int x, int y) {
  std::unique_ptr<cDataMoveDialog> dialog(new (std::nothrow)
                                              cDataMoveDialog(owner, windowList, stage, kind, x, y));
  // A failed allocation is reported and then looks like a cancel to the caller.
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  return static_cast<int>(dialog->DoModal(0));
}
