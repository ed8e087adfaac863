#include "editor/main/frame_window.h"

#include <new>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_startup.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/stage_files.h"
#include "editor/main/test_play.h"
#include "editor/main/window_hooks.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/modal_scope_win.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"

// The list outlives the frame, whose main editor window leaves it last.
cWindowList g_WindowList;
cFrameWindow g_FrameWindow;

namespace {
// A rebuild lets the windows of the old main window settle first.
constexpr DWORD kRebuildPauseMs = 100;

bool HasLiveMain(const cFrameWindow& frame) {
  return frame.m_pMainEditWindow && frame.m_pMainEditWindow->GetHwnd();
}
}  // namespace

LRESULT CALLBACK cFrameWindow::FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The one message whose answer is not 0.
  if (message == WM_QUERYENDSESSION) return g_FrameWindow.OnQueryEndSession();
  if (g_FrameWindow.WndProc(hwnd, message, wParam, lParam)) return 0;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

cFrameWindow::~cFrameWindow() { DeleteOwned(m_pMainEditWindow); }

void cFrameWindow::CreateMainEditWindow() {
  DeleteOwned(m_pMainEditWindow);
  m_pMainEditWindow = new (std::nothrow) cMainEditWindow(this, &g_WindowList);
  if (!m_pMainEditWindow) {
    OutOfMemory();
    return;
  }
  m_pMainEditWindow->CreateModeless(0, SW_SHOW);
}

void cFrameWindow::Restore() {
  // Only a minimised frame is restored: restoring a shown one would take the
  // activation from the editor window the author is working in.
  if (IsIconic(m_hWnd)) ShowWindow(m_hWnd, SW_RESTORE);
  g_bFocusRequest = 1;
  if (g_nFrontWindow == 1) {
    RestoreWorldMapWindows(m_pMainEditWindow);
    return;
  }
  cMainEditWindow* main = m_pMainEditWindow;
  if (!main || !main->GetHwnd() || !main->IsInitialised() || !main->IsMinimised()) return;
  main->ShowEditorWindows();
  main->SetMinimised(0);
}

void cFrameWindow::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  g_bAppActive = wParam ? 1 : 0;
  if (!HasLiveMain(*this) || lParam == 0) return;
  if (wParam) {
    Restore();
    return;
  }
  if (g_nFrontWindow == 1) {
    HideWorldMapWindows(m_pMainEditWindow);
    return;
  }
  cMainEditWindow* main = m_pMainEditWindow;
  if (!main->IsInitialised() || !main->IsMinimised()) return;
  main->HideEditorWindows();
  ShowWindow(m_hWnd, SW_MINIMIZE);
}

void cFrameWindow::Rebuild(WPARAM wParam) {
  Sleep(kRebuildPauseMs);
  {
    // The windows going save their placements once.
    cEditConfigSaveScope saves;
    DeleteOwned(m_pMainEditWindow);
  }
  g_pMainEditWindow = nullptr;
  if (wParam == 1) {
    // The stage stays open, and so do its unsaved changes: a stage palette
    // just loaded and the common palette's edits are still offered for saving.
    cEditHistory& h = g_EditHistory;
    const cString path = h.m_StagePath, damaged = h.m_DamagedFile;
    const int open = h.m_bStageOpen, modified = h.m_bModified, commonModified = h.m_bCommonModified;
    h.Reset();
    h.m_StagePath = path;
    h.m_DamagedFile = damaged;
    h.m_bStageOpen = open;
    h.m_bModified = modified;
    h.m_bCommonModified = commonModified;
  }
  g_MapCursor.Reset();
  CreateMainEditWindow();
  g_pMainEditWindow = m_pMainEditWindow;
  if (!g_pMainEditWindow) return;
  g_pMainEditWindow->CreatePaletteWindows();
  g_pMainEditWindow->FocusMain();
}

int cFrameWindow::AskBeforeTheEnd() {
  if (!HasLiveMain(*this)) return 1;
  // The sheets first: what they apply goes into the stage, the palettes and
  // the project files that the questions after them save. Their windows
  // hold the main window, so no close of its own ever reaches them.
  if (!AskUnappliedSheets(*m_pMainEditWindow->GetWindowList())) return 0;
  if (!AskSaveBeforeClose()) return 0;
  return AskCloseWorldMap(m_pMainEditWindow);
}

void cFrameWindow::OnClose(HWND hwnd) {
  if (!ConfirmExit(hwnd)) return;
  // Ending the program from here must not lose the author's changes either.
  if (!AskBeforeTheEnd()) return;
  // The windows' saves of their placements wait for the end of the close.
  HoldEditConfigSaves();
  DestroyWindow(hwnd);
}

LRESULT cFrameWindow::OnQueryEndSession() {
  // A box or dialog that waits for the author (a question of the close among
  // them) holds the session: its answer is still to come, and no second
  // question may go over it. It comes before the author, and Windows tells
  // which program keeps the session.
  if (IsModalWindowWaiting()) {
    ActivateEditorWindow(nullptr);
    return FALSE;
  }
  return AskBeforeTheEnd() ? TRUE : FALSE;
}

void cFrameWindow::OnEndSession() {
  // Windows ends the process once this message returns: no WM_DESTROY and no
  // return to the message loop follow. The end of the program runs here,
  // as after a close whose questions were answered: the windows go, each
  // saving its placement, then the configuration and the names are written.
  WriteLog("WM_ENDSESSION");
  EditorShutdown();
  // A box or dialog that waited below this message lost its windows with the
  // rest, and nothing may return into it: the editor ends here, as Windows
  // would end it.
  TerminateProcess(GetCurrentProcess(), 0);
}

int cFrameWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      // The stage loader waits for its worker within the load itself, so no
      // worker outlives this message.
      PostQuitMessage(0);
      return 1;
    case WM_CLOSE:
      OnClose(hwnd);
      return 1;
    case WM_ENDSESSION:
      if (wParam) OnEndSession();
      return 1;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam, lParam);
      return 1;
    case WM_WINDOWPOSCHANGING:
      SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
      return 1;
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data) OnGameNotification(data->dwData);
      return 1;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 1;
    case WM_SYSCOMMAND:
      if (wParam != SC_RESTORE || !HasLiveMain(*this)) return 0;
      Restore();
      return 1;
    case WM_REBUILD_MAIN:
      Rebuild(wParam);
      return 1;
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 1;
    default:
      return handled;
  }
}
