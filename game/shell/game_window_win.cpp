// The main window's message procedure: the orderly stop on close and the
// services that the game thread asks the window thread for.
#include <cstring>

#include "datamodel/database.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "foundation/path.h"
#include "foundation/msgbox.h"
#include "foundation/win/filedlg.h"
#include "game/shell/frame_present.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_window.h"
#include "game/stage/replay.h"
#include "game/stage/stage_links.h"
#include "game/shell/player_files.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/system_ini.h"
#include "media/bgm.h"
#include "media/draw.h"
#include "media/ds_sound.h"
#include "foundation/safe_save.h"

cGameWindow::~cGameWindow() {
  if (GetMainWindow() == m_hWnd) SetMainWindow(nullptr);
}

void cGameWindow::Init() {
  cWindow::Init(0, nullptr, &g_WindowList);
  SetMainWindow(m_hWnd);
}

LRESULT CALLBACK cGameWindow::GameWndProcEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_GameWindow.WndProc(hwnd, message, wParam, lParam)) return 0;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int cGameWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The framework's bookkeeping of every window: handle and mouse position.
  if (message != WM_NCDESTROY && message != WM_DESTROY) m_hWnd = hwnd;
  UpdateMouse(0, MOUSE_ALL);
  switch (message) {
    case WM_CREATE:
      SetCreated();
      return 1;
    case WM_DESTROY:
      WriteLog("WM_DESTROY");
      // The editor is told with the handle it saw at the start.
      if (g_bStartedByEditor) NotifyEditor(1);
      m_hWnd = nullptr;
      g_hMainWnd = nullptr;
      SetMainWindow(nullptr);
      PostQuitMessage(0);
      return 1;
    case WM_MOVE: {
      RECT r;
      ::GetClientRect(hwnd, &r);
      POINT tl = {r.left, r.top}, br = {r.right, r.bottom};
      ClientToScreen(hwnd, &tl);
      ClientToScreen(hwnd, &br);
      g_rcClient = RECT{tl.x, tl.y, br.x, br.y};
      return 1;
    }
    case WM_SIZE:
      UpdateStyle();
      return 1;
    case WM_ERASEBKGND:
      return g_bGameReady && RepaintCoversWindow() ? 1 : 0;
    case WM_PAINT:
      if (!DDIsDirectDraw() && !DDIsDirect3D()) return 0;
      OnPaint(hwnd);
      return 1;
    case WM_CLOSE:
      OnClose();
      return 1;
    case WM_ENDSESSION:
      // Windows ends the process once this returns, without WM_CLOSE: what
      // the close keeps is kept now. (The options are written as the player
      // decides them.)
      if (wParam) SaveWindowPlace();
      return 1;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam);
      return 1;
    case WM_GETMINMAXINFO:
      if (!DDIsDirectDraw()) return 0;
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 1;
    case WM_COMMAND:
      return 1;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) == hwnd) return 1;
      [[fallthrough]];
    case WM_QUERYNEWPALETTE:
      if (DDIsDirectDraw() && PrimarySD.lpDD && PrimarySD.lpDD->lpDDSurface && g_lpDDPalette)
        PrimarySD.lpDD->lpDDSurface->SetPalette(g_lpDDPalette);
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 1;
    case WM_NAMEENTRY:
      OnNameEntry();
      return 1;
    case WM_LOADSTAGE:
      OnLoadStage();
      return 1;
    case WM_LOADREPLAY:
      OnLoadReplay();
      return 1;
    case WM_SAVEREPLAY:
      OnSaveReplay(wParam);
      return 1;
    case WM_PLAYSE:
      OnPlaySe(wParam);
      return 1;
    case WM_PLAYBGM:
      OnPlayBgm(wParam, lParam);
      return 1;
    case WM_RESTOREDEVICE:
      DDRestoreSurface();
      return 1;
    default:
      return 0;
  }
}

void cGameWindow::OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  if (g_bGameReady) RepaintPresentedFrame();
  EndPaint(hwnd, &ps);
}

void cGameWindow::OnActivateApp(WPARAM wParam) {
  // Back in full screen, a Direct3D device lost meanwhile is reset first.
  if (!g_bActive && wParam && DDIsDirect3D() && g_nWindowMode != 1 && g_hMainWnd)
    SendMessageA(g_hMainWnd, WM_RESTOREDEVICE, 0, 0);
  g_bActive = wParam ? 1 : 0;
}

// The game thread finishes the frame it is in before it is stopped: the
// first frames can take seconds while the device builds its shaders, and a
// thread cut off inside the drawing layer would leave its locks held for the
// rest of the shutdown. Requests it sends meanwhile are answered (services
// that would open a dialog answer "cancelled").
void cGameWindow::LetGameThreadEnd() {
  if (!thGame.IsRunning()) return;
  m_bClosing = 1;
  PostThreadMessageA(thGame.GetId(), WM_QUIT, 0, 0);
  const DWORD start = GetTickCount();
  while (WaitForSingleObject(thGame.GetHandle(), 1) == WAIT_TIMEOUT && GetTickCount() - start < kGameThreadGraceMs) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

void cGameWindow::SaveWindowPlace() {
  if (g_SystemIni.m_nWindowMode == 0 || !g_bGameReady || !m_hWnd || IsIconic(m_hWnd)) return;
  const POINT pos = GetWindowPos();
  const RECT client = GetClientRect();
  g_WindowPos.Set(pos.x, pos.y, client.right - client.left, client.bottom - client.top, IsZoomed(m_hWnd) ? 1 : 0);
  SaveGameWindowPos(g_WindowPos, ProjectPaths[kPathWindow].c_str());
}

void cGameWindow::OnClose() {
  SaveWindowPlace();
  if (thPause.IsRunning()) {
    // The job ends first; the stage scene posts WM_CLOSE again at its next step.
    WriteLog("WM_CLOSE thPause.m_hThread");
    if (GetShellHooks().lpfnRequestStageQuit) GetShellHooks().lpfnRequestStageQuit();
    PostThreadMessageA(thPause.GetId(), WM_QUIT, 0, 0);
    return;
  }
  WriteLog("WM_CLOSE 成功！");
  g_Bgm.Stop();
  thStageLoad.Exit();
  thPause.Exit();
  thRanking.Exit();
  WriteLog("thPause.Exit()");
  LetGameThreadEnd();
  thGame.Exit();
  WriteLog("thGame.Exit()");
  DestroyWindow(m_hWnd);
}

namespace {

// The open-file dialog of the file services. The drawing layer's file-dialog
// hooks switch its dialog mode around it, so that it shows over a full-screen
// display.
int ChooseFile(HWND owner, char* path, const char* folder, const char* titleEnglish, const char* title,
               const char* label, const char* pattern) {
  path[0] = 0;
  // Filter: label, NUL, pattern, NUL NUL.
  char filter[128] = {};
  const size_t nl = strnlen(label, 60), np = strnlen(pattern, 60);
  memcpy(filter, label, nl);
  memcpy(filter + nl + 1, pattern, np);
  return OpenFileDialog(owner, path, kMaxPath, folder, g_SystemIni.m_nEnglish ? titleEnglish : title, filter,
                        nullptr, 0, nullptr);
}

void FinishService(int result) {
  g_bServiceResult = result;
  g_bServiceDone = 1;
}

}  // namespace

void cGameWindow::OnNameEntry() {
  if (m_bClosing) {
    g_bNameEntryDone = 1;
    return;
  }
  // The worker threads go on while the dialog runs: they wait for the done
  // flag anyway, and a suspended thread might hold a lock the dialog needs.
  DDDialogMode(1);
  if (GetShellHooks().lpfnRunNameDialog) GetShellHooks().lpfnRunNameDialog(m_hWnd);
  DDDialogMode(0);
  g_bNameEntryDone = 1;
}

void cGameWindow::OnLoadStage() {
  if (m_bClosing) {
    FinishService(0);
    return;
  }
  char path[kMaxPath];
  if (!ChooseFile(g_hMainWnd, path, "data\\mapq\\", "Load stage file", "ステージファイルの読み込み",
                  "StageFile ( *.mapq_*;*.recq_* )", "*.mapq_???;*.recq_???")) {
    FinishService(0);
    return;
  }
  auto start = GetShellHooks().lpfnStartFromStageFile;
  if (!start || !start(path, 0)) PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  FinishService(1);
}

void cGameWindow::OnLoadReplay() {
  if (m_bClosing) {
    FinishService(0);
    return;
  }
  char path[kMaxPath];
  // A replay that only a cut save holds is back before the player chooses.
  SettleReplaysLeftBehind();
  if (!ChooseFile(g_hMainWnd, path, "user_data\\recq", "Load replay file", "リプレイファイルの読み込み",
                  "ReplayFile ( *.recq_* )", "*.recq_???")) {
    FinishService(0);
    return;
  }
  auto load = GetShellHooks().lpfnLoadReplay;
  if (!load || !load(path)) PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  FinishService(1);
}

void cGameWindow::OnSaveReplay(WPARAM wParam) {
  if (m_bClosing) {
    FinishService(0);
    return;
  }
  auto save = GetShellHooks().lpfnSaveReplay;
  const int result = save ? save(m_hWnd, wParam != 0 ? 1 : 0) : 0;
  if (result < 0) PostMessageA(g_hMainWnd, WM_CLOSE, 0, 0);
  FinishService(result != 0 ? 1 : 0);
}

void cGameWindow::OnPlaySe(WPARAM wParam) {
  DS_Play(&g_Sounds.At(static_cast<int>(wParam)), 0);
}

void cGameWindow::OnPlayBgm(WPARAM wParam, LPARAM lParam) {
  const int slot = static_cast<int>(wParam);
  WriteLogF("PlayBgm %d %d", slot, static_cast<int>(lParam));
  if (slot >= 0 && slot < kSystemBgmCount) {
    const int id = g_SystemData.m_SystemBgm.At(slot);
    if (id == 0) {
      g_Bgm.Stop();
      return;
    }
    g_Bgm.SetFile(slot, Database.m_Bgm.At(id).m_File.c_str());
    g_Bgm.Play(0, slot, g_SystemData.m_BgmLoop.At(slot), 0, 1);
    return;
  }
  if (slot != kSystemBgmCount) return;
  const int id = static_cast<int>(lParam);
  const cShellHooks& hooks = GetShellHooks();
  if (hooks.lpnStageBgm) *hooks.lpnStageBgm = id;
  // A music number the database does not have (a damaged file, a database
  // edited after the stage) plays nothing and is reported; play goes on.
  const int count = static_cast<int>(Database.m_Bgm.size());
  if (id < 0 || id >= count) {
    WriteReport("ステージBGM %d はBGMの一覧（%d 件）にありません！", id, count);
    g_Bgm.Stop();
    return;
  }
  g_Bgm.SetFile(slot, Database.m_Bgm.At(id).m_File.c_str());
  if (id == 0) {
    g_Bgm.Stop();
    return;
  }
  g_Bgm.Play(0, slot, hooks.lpbStageBgmLoop ? *hooks.lpbStageBgmLoop : 1, 0, 1);
}

int SendWindowService(int service, int wParam) {
  std::atomic<int32_t>& done = service == SERVICE_NAME_ENTRY ? g_bNameEntryDone : g_bServiceDone;
  done = 0;
  g_bServiceResult = 0;
  SendMessageA(g_hMainWnd, WM_USER + service, static_cast<WPARAM>(wParam), 0);
  // The services answer before SendMessage returns; a window that is gone
  // never will, and the game thread must not wait for it.
  while (!done && IsWindow(g_hMainWnd)) Sleep(1);
  return done ? g_bServiceResult.load() : 0;
}
