#include "editor/objects/graphic_picker_win.h"

#include <algorithm>
#include <new>

#include "editor/main/frame_window.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/objects/graphic_picker.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "foundation/msgbox.h"

namespace {
constexpr WORD kDlgPicker = 276;
constexpr WORD kIdSheet = 1006;
}  // namespace

cGraphicPickerDialog::cGraphicPickerDialog(cWindow* parent, cWindowList* windowList, cCtrl* ownerCtrl, int sheet,
                                           int16_t* result)
    : cDialog(kDlgPicker, parent, 1, windowList, ownerCtrl, 0),
      m_nSheet(std::clamp(sheet, 0, PICKER_SHEET_COUNT - 1)),
      m_lpResult(result) {
  m_Sheet.m_Data.Set(kIdSheet, kPickerWidth, kPickerHeight);
}

void cGraphicPickerDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  // The template's size in dialog units depends on the font: the image decides.
  SetClientSize(kPickerWidth, kPickerHeight);
  RegisterCtrl(m_Sheet);
  m_Sheet.m_Ctrl.MoveTo(0, 0);
  // Beside its owner control, but whole on the screen.
  Place();
  DataToCtrls();
  // The cell the picker opens on: the one the number shows now.
  if (m_lpResult && *m_lpResult >= 0 && *m_lpResult < kPickerCellCount) m_nCell = *m_lpResult;
  SetInitialised(1);
}

void cGraphicPickerDialog::Pick(int cell) {
  if (cell < 0 || cell >= kPickerCellCount) return;
  if (m_lpResult) *m_lpResult = static_cast<int16_t>(cell);
  Close(IDOK);
}

void cGraphicPickerDialog::MoveCell(int key) {
  int column = m_nCell / kPickerRows, row = m_nCell % kPickerRows;
  switch (key) {
    case VK_LEFT: column = std::max(0, column - 1); break;
    case VK_RIGHT: column = std::min(kPickerColumns - 1, column + 1); break;
    case VK_UP: row = std::max(0, row - 1); break;
    case VK_DOWN: row = std::min(kPickerRows - 1, row + 1); break;
    default: return;
  }
  m_nCell = column * kPickerRows + row;
}

void cGraphicPickerDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // Enter picks the cell the frame shows, Escape closes as the close box does.
  switch (LOWORD(wParam)) {
    case IDOK: Pick(m_nCell); break;
    case IDCANCEL: Close(0); break;
    default: break;
  }
}

int cGraphicPickerDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: {
      // The cell where the button went down, not where the mouse is by the
      // time the message is read.
      const int cell = PickerCellAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      if (cell >= 0) m_nCell = cell;
      if (message == WM_LBUTTONDOWN && cell >= 0) {
        Pick(cell);
        return 1;
      }
      break;
    }
    case WM_KEYDOWN:
      MoveCell(static_cast<int>(wParam));
      break;
    case WM_CLOSE:
      Close(0);
      return 1;
    case WM_DRAWITEM:
      OnPaint();
      return 1;
    default:
      break;
  }
  if (m_hWnd) OnPaint();
  return handled;
}

void cGraphicPickerDialog::OnPaint() {
  if (!IsInitialised() || !m_hWnd) return;
  cPictureCtrl& picture = m_Sheet.m_Ctrl;
  cGdiBitmap& surface = picture.m_Surface;
  if (!surface.GetDC()) return;
  surface.Fill(RGB(0, 0, 0));
  surface.Blt(0, 0, kPickerWidth, kPickerHeight, g_ToolBitmaps[TOOLBMP_PALETTE_BLOCK + m_nSheet], 0, 0, 1);
  int x = 0, y = 0;
  PickerCellOrigin(m_nCell, &x, &y);
  if (surface.SetPen(PS_SOLID, 2, RGB(255, 255, 255))) surface.FrameRect(x + 1, y + 1, kPickerCell - 2, kPickerCell - 2);
  surface.DeletePen();
  picture.m_WindowBitmap.Blt(0, 0, kPickerWidth, kPickerHeight, surface, 0, 0, 1);
}

int OpenGraphicPicker(int16_t* result, int sheet, cWindow* parent, cCtrl* ownerCtrl) {
  cGraphicPickerDialog* picker = new (std::nothrow) cGraphicPickerDialog(parent, &g_WindowList, ownerCtrl, sheet, result);
  if (!picker) {
    OutOfMemory();
    return 0;
  }
  // The windows of the list stay as the opener left them: a data sheet has
  // disabled the others already, and a picker must not enable them again.
  const int picked = picker->DoModal(0) == IDOK ? 1 : 0;
  delete picker;
  return picked;
}

int PickGraphic(int16_t* result, int kind, cWindow* parent, cCtrl* ownerCtrl) {
  const int sheet = PickerSheetOfKind(kind);
  if (sheet < 0) return 0;
  return OpenGraphicPicker(result, sheet, parent, ownerCtrl);
}
