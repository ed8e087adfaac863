/*
 * Runs a modal dialog that edits the caller's string through one bound text control. Opening it
 * copies the string into the control, OK copies the text back before closing, and every other way
 * out leaves the string alone. The string is held by pointer, so it must outlive the dialog.
 */
#include "game/shell/name_entry_dialog.h"

#include <new>

#include "foundation/msgbox.h"
#include "game/shell/option_data.h"

cNameEntryDialog::cNameEntryDialog(cWindow* owner, cWindowList* windowList, std::string* name, int windowed,
                                   int english)
    : m_bWindowed(windowed), m_bEnglish(english) {
  Init(IDD_NAME_ENTRY, owner, 0, windowList);
  m_Strings.resize(1);
  // Three characters on one line, a double-byte character counting one.
  m_Strings[0].m_Data.Set(IDC_NAME_EDIT, name, kRankingNameChars, 1);
}

cNameEntryDialog::~cNameEntryDialog() {
  // Without a window there is nothing to close or to take off the window list.
  if (!m_hWnd) return;
  Close(0);
  if (m_lpWindowList && m_lpWindowList->Contains(this) && !m_lpWindowList->Remove(this))
    ErrorBoxF("ウインドウの破棄に失敗！");
}

void cNameEntryDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  POINT at = {kNameEntryX, kNameEntryY};
  // In a window the offset counts from the client area: with its origin at (100, 50) on the
  // screen, the dialog stands at (340, 270).
  if (m_bWindowed && m_lpParentClass && m_lpParentClass->GetHwnd()) ClientToScreen(m_lpParentClass->GetHwnd(), &at);
  SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // The pointer rests on "OK".
  SetCursorPos(at.x + 80, at.y + 65);
  AttachGroups(m_Strings);
  // The controls must be attached first, as this fills them from the bound data.
  DataToCtrls();
  if (m_bEnglish) SetDlgItemTextA(m_hWnd, IDC_NAME_LABEL, "     Name");
  HWND edit = GetDlgItem(m_hWnd, IDC_NAME_EDIT);
  SetFocus(edit);
  // Selects the whole name, so that typing replaces it.
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

void cNameEntryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_NAME_OK:
      // The text is read while the edit control still exists, hence before Close.
      CtrlsToData();
      Close(IDOK);
      break;
    case IDC_NAME_CLOSE:
    case IDCANCEL: Close(IDCANCEL); break;
    default: break;
  }
}

int cNameEntryDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  // Both messages are reported as handled whatever the default processing answered.
  if (message == WM_DESTROY) return 1;
  if (message == WM_CLOSE) {
    Close(IDCANCEL);
    return 1;
  }
  return handled;
}

INT_PTR RunNameEntryDialog(cWindow* owner, cWindowList* windowList, std::string* name, int windowed, int english) {
  cNameEntryDialog* dialog = new (std::nothrow) cNameEntryDialog(owner, windowList, name, windowed, english);
  if (!dialog) {
    OutOfMemory();
    // 0 differs from IDOK and IDCANCEL, so a caller testing for IDOK treats it as no name stored.
    return 0;
  }
  const INT_PTR result = dialog->DoModal(0);
  delete dialog;
  return result;
}
