// The editor's services on the window framework: modeless dialogs, accelerator
// tables bound to a window or one of its controls, the message loop's
// pre-translation, scrolling while the mouse is dragged, the right click that
// opens a list's popup menu, and the small window helpers.
#include <windows.h>

#include <commctrl.h>

#include <cstdarg>
#include <cstdio>

#include "editor/toolkit/dialog_extras.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/msgbox.h"
#include "foundation/win/dialog.h"

namespace {
// Mouse moves seen beyond each edge since that edge last scrolled, shared by
// every window: left, right, up, down.
int s_anAutoScroll[4] = {0, 0, 0, 0};

// Within this many pixels beyond an edge the view steps on every 8th move.
constexpr int kAutoScrollNear = 32;
constexpr int kAutoScrollSlow = 8;

// A page is in front while its sheet is active and it is the current page.
int IsInFront(const cWindow* w, HWND active) {
  if (w->GetCreateKind() == 2) {
    HWND sheet = w->GetSheetWindow();
    if (!sheet || sheet != active) return 0;
    return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == w->GetHwnd() ? 1 : 0;
  }
  return w->GetHwnd() == active ? 1 : 0;
}

// One edge: 1 when the bar should step now.
int AutoScrollEdge(int& counter, int beyond) {
  ++counter;
  return beyond > kAutoScrollNear || counter >= kAutoScrollSlow ? 1 : 0;
}
}  // namespace

// ---- modeless dialogs

void cDialog::CreateModeless(int listFlags, int show) {
  Close(0);
  if (m_hWnd) return;
  m_bModeless = 1;
  SetWindowListFlags(listFlags);
  HWND h = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_wTemplateId), m_hParent,
                              m_lpDlgProc ? m_lpDlgProc : &cDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  if (!h) {
    // No window will be destroyed to give the others back: they come back
    // now, the hidden ones too; a dialog that took nothing gives nothing.
    if (m_lpWindowList && (listFlags & DLG_HIDE_LIST)) m_lpWindowList->ShowAll(1);
    if (m_lpWindowList && (listFlags & DLG_DISABLE_LIST)) m_lpWindowList->EnableAll(1);
    m_nRunFlags = 0;
    ReportResourceShortage();
    return;
  }
  Show(show);
}

void ReportResourceShortage() {
  DebugErrorBoxF("システムリソース不足です！");
  MessageBeep(MB_OK);
  CloseMainWindow(CLOSE_POST);
}

int MessageBoxSafe(HWND owner, const char* text, const char* caption, UINT type) {
  return MessageBoxOwned(owner, text, caption, type);
}

int ErrorBoxF(HWND owner, const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format ? format : "", args);
  va_end(args);
  return MessageBoxSafe(owner, text, "エラー", MB_OK);
}

// ---- accelerators and pre-translation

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

int cWindowList::DestroyEndedSheet() {
  // A sheet closed with OK or Cancel has no current page: it goes, with its
  // object and the opener's pointer to it.
  for (const SHEETENTRY& e : m_Sheets) {
    cPropSheet* sheet = e.lpSheet;
    HWND h = sheet ? sheet->GetHwnd() : nullptr;
    if (!h || SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0)) continue;
    cPropSheet** slot = e.lpSlot;
    sheet->Destroy();
    if (slot && *slot == sheet) {
      delete sheet;  // leaves this list
      *slot = nullptr;
    }
    return 1;
  }
  return 0;
}

int cWindowList::PreTranslateMessage(MSG* msg) {
  if (!msg) return 0;
  HWND active = GetActiveWindow();
  for (cWindow* w : m_Windows) {
    HWND own = w->GetHwnd();
    if (!own) continue;
    for (const ACCELENTRY& e : w->GetAccelerators()) {
      if (!e.hAccel || !IsInFront(w, active)) continue;
      // A control's table works only while the control has the focus; the
      // command still goes to the window.
      if (e.hTarget != own && GetFocus() != e.hTarget) continue;
      if (TranslateAcceleratorA(own, e.hAccel, msg)) return 1;
    }
  }
  // The message that noticed an ended sheet is still handled below.
  DestroyEndedSheet();
  for (cWindow* w : m_Windows)
    if (w->GetHwnd() && IsDialogMessageA(w->GetHwnd(), msg)) return 1;
  for (const SHEETENTRY& e : m_Sheets) {
    HWND h = e.lpSheet ? e.lpSheet->GetHwnd() : nullptr;
    if (h && SendMessageA(h, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg))) return 1;
  }
  return 0;
}

// ---- scrolling

int cScrollCtrl::ScrollBy(int delta) {
  SetPos(GetPos() + delta);
  return GetPos();
}

void cDialog::SetCellScrollRanges(int columns, int rows, int cellSize) {
  const struct {
    cScrollCtrl& bar;
    CellScroll limits;
  } axes[] = {{m_HScroll.m_Ctrl, CellScrollLimits(columns, m_Usable.Width(), cellSize)},
              {m_VScroll.m_Ctrl, CellScrollLimits(rows, m_Usable.Height(), cellSize)}};
  for (const auto& a : axes)
    if (a.bar.GetHwnd()) a.bar.SetRangeAndPage(0, a.limits.nMax, a.limits.nPage);
}

POINT cDialog::GetScrollOrigin() {
  POINT p = {m_HScroll.m_Ctrl.GetHwnd() ? m_HScroll.m_Ctrl.GetPos() : 0,
             m_VScroll.m_Ctrl.GetHwnd() ? m_VScroll.m_Ctrl.GetPos() : 0};
  return p;
}

void cDialog::AutoScroll(int* horzPos, int* vertPos) {
  const int x = m_Mouse.x, y = m_Mouse.y;
  const int w = m_Usable.Width(), h = m_Usable.Height();
  struct Edge {
    int bOutside;
    int nBeyond;
    int& nCounter;
    cScrollCtrl& Bar;
    int nDelta;
    int* lpOut;
  } edges[] = {
      {x < 0, -x, s_anAutoScroll[0], m_HScroll.m_Ctrl, -1, horzPos},
      {x >= w, x - w, s_anAutoScroll[1], m_HScroll.m_Ctrl, 1, horzPos},
      {y < 0, -y, s_anAutoScroll[2], m_VScroll.m_Ctrl, -1, vertPos},
      {y >= h, y - h, s_anAutoScroll[3], m_VScroll.m_Ctrl, 1, vertPos},
  };
  for (Edge& e : edges) {
    if (!e.bOutside || !AutoScrollEdge(e.nCounter, e.nBeyond)) continue;
    e.nCounter = 0;
    // A dialog without a bar on this axis has nothing to scroll.
    if (!e.Bar.GetHwnd()) continue;
    int pos = e.Bar.ScrollBy(e.nDelta);
    if (e.lpOut) *e.lpOut = pos;
  }
}

// ---- small window helpers

void cDialog::RedrawParentList() {
  if (m_lpParentClass) {
    m_lpParentClass->RedrawList();
    return;
  }
  DebugErrorBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
}

int cWindow::IsPopupClick() {
  if (!m_bInitialised) return 0;
  if (!m_bPopupArmed) {
    // The release of the click that opened this window is not a click of its own.
    if (!m_Mouse.bRight) m_bPopupArmed = 1;
    return 0;
  }
  if (m_Mouse.bLeft || !m_Mouse.bRightReleased) return 0;
  return IsInFront(this, GetActiveWindow());
}

int cWindow::TrackPopup(HMENU menu) {
  if (!menu) return 0;
  return TrackPopupMenu(menu, TPM_RIGHTBUTTON, m_ptCursor.x, m_ptCursor.y, 0, m_hWnd, nullptr);
}

int cWindow::Show(int show) { return m_hWnd ? ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE) : 0; }

int cWindow::Enable(int enable) {
  if (enable)
    RemoveStyle(WS_DISABLED);
  else
    AddStyle(WS_DISABLED);
  return 1;
}

int cWindow::CheckMenuItem(WORD commandId, int check) {
  HMENU menu = m_hWnd ? GetMenu(m_hWnd) : nullptr;
  if (!menu) return -1;
  return static_cast<int>(::CheckMenuItem(menu, commandId, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED)));
}

int cWindow::IsShiftDown() { return GetAsyncKeyState(VK_SHIFT) < 0 ? 1 : 0; }
