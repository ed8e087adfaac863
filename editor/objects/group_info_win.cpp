#include "editor/objects/group_info_win.h"

#include <new>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_commands.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

namespace {
constexpr WORD kDlgGroupInfo = 271;
constexpr WORD kAccelMain = 105;
// Offset from the main window when no placement was stored yet.
constexpr int kDefaultDX = 8, kDefaultDY = -80;

}  // namespace

cCharaGroupInfoWindow::cCharaGroupInfoWindow(cMainEditWindow* main, cWindowList* windowList)
    : cDialog(kDlgGroupInfo, main, 1, windowList), m_lpMain(main) {
  const cWindowPos& pos = EditConfig.m_Windows[kWinCharaGroups];
  if (pos.m_Saved) {
    SetInitialPos(pos.m_X, pos.m_Y);
  } else if (main && main->GetHwnd()) {
    const POINT p = main->GetWindowPos();
    SetInitialPos(p.x + kDefaultDX, p.y + kDefaultDY);
  }
  m_Boxes.resize(kCharaGroupNumberCount);
  for (int g = 0; g < kCharaGroupNumberCount; ++g) m_Boxes.At(g).m_Data.Set(GroupCheckIds[g], &m_anShown[g]);
}

void cCharaGroupInfoWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_Boxes);
  AddAccelerator(m_hWnd, kAccelMain);
  for (int g = 0; g < kCharaGroupNumberCount; ++g) m_Boxes.At(g).m_Ctrl.SetText(FormatString("%d", g).c_str());
  DataToCtrls();
  SetInitialised(1);
  OnPaint();
}

void cCharaGroupInfoWindow::OnPaint() {
  if (!IsInitialised() || !m_hWnd) return;
  MarkUsedGroups(Stage, m_anShown);
  DataToCtrls();
}

void cCharaGroupInfoWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  // The main window's keys do here what they do there.
  if (IsMainKeyCommand(id) && m_lpMain && m_lpMain->GetHwnd()) SendMessageA(m_lpMain->GetHwnd(), WM_COMMAND, id, 0);
  // A click only shows what the stage holds again.
  OnPaint();
}

int cCharaGroupInfoWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      // Space switches the layer, as in the main window.
      if (wParam == VK_SPACE && m_lpMain && m_lpMain->GetHwnd())
        SendMessageA(m_lpMain->GetHwnd(), WM_KEYDOWN, VK_SPACE, 0);
      return 1;
    case WM_CLOSE:
      // Shown and hidden by the main window only.
      return 1;
    case WM_DESTROY: {
      RECT r = {};
      if (GetWindowRect(hwnd, &r))
        EditConfig.m_Windows[kWinCharaGroups].Set(r.left, r.top, r.right - r.left, r.bottom - r.top);
      SaveEditConfig();
      return handled;
    }
    default:
      return handled;
  }
}

cDialog* CreateGroupInfoWindow(cMainEditWindow* main) {
  cCharaGroupInfoWindow* window = new (std::nothrow) cCharaGroupInfoWindow(main, &g_WindowList);
  if (!window) {
    OutOfMemory();
    return nullptr;
  }
  // Hidden: the main window shows it while the characters are the layer.
  window->CreateModeless(0, 0);
  return window;
}
