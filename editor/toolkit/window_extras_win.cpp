// The editor's services on the window framework: accelerator tables bound to
// a window or one of its controls, the message loop's pre-translation, and the
// right click that opens a list's popup menu.
#include <windows.h>

#include <commctrl.h>

#include "foundation/win/dialog.h"

void cDialog::AddAccelerator(HWND target, WORD tableId) {
  if (!target) return;
  HACCEL table = LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(tableId));
  // One entry per target: a control bound again, or a window made again for
  // it, replaces its earlier entry instead of piling up.
  m_Accelerators.remove_if(
      [target](const ACCELENTRY& e) { return e.hTarget == target || !IsWindow(e.hTarget); });
  ACCELENTRY entry;
  entry.hAccel = table;
  entry.hTarget = target;
  m_Accelerators.push_back(entry);
}

void cDialog::RemoveAccelerator(HWND target) {
  m_Accelerators.remove_if([target](const ACCELENTRY& e) { return e.hTarget == target; });
}

namespace {
// A page is in front while its sheet is active and it is the current page.
int IsInFront(const cWindow* w, HWND active, HWND sheet) {
  if (w->GetCreateKind() == 2) {
    if (!sheet || sheet != active) return 0;
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == w->GetHwnd() ? 1 : 0;
  }
  return w->GetHwnd() == active ? 1 : 0;
}
}  // namespace

int cWindowList::PreTranslateMessage(MSG* msg) {
  if (!msg) return 0;
  HWND active = GetActiveWindow();
  for (cWindow* w : m_Windows) {
    HWND own = w->GetHwnd();
    if (!own) continue;
    for (const ACCELENTRY& e : w->GetAccelerators()) {
      if (!e.hAccel || !IsInFront(w, active, w->GetSheetWindow())) continue;
      // A control's table works only while the control has the focus; the
      // command still goes to the window.
      if (e.hTarget != own && GetFocus() != e.hTarget) continue;
      if (TranslateAcceleratorA(own, e.hAccel, msg)) return 1;
    }
  }
  for (cWindow* w : m_Windows)
    if (w->GetHwnd() && IsDialogMessageA(w->GetHwnd(), msg)) return 1;
  return 0;
}

int cWindow::IsPopupClick() {
  if (!m_bInitialised) return 0;
  if (!m_bPopupArmed) {
    // The release of the click that opened this window is not a click of its own.
    if (!m_Mouse.bRight) m_bPopupArmed = 1;
    return 0;
  }
  if (m_Mouse.bLeft || !m_Mouse.bRightReleased) return 0;
  return IsInFront(this, GetActiveWindow(), m_hSheetWnd);
}

int cWindow::TrackPopup(HMENU menu) {
  if (!menu) return 0;
  return TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_ptCursor.x, m_ptCursor.y, 0, m_hWnd, nullptr);
}
