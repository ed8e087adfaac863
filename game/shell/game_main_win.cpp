// The entry of Game.exe: logs, the single-instance rule, the main window, the
// start-up, the game thread and the window thread's message loop.
#include <windows.h>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/startup_mark.h"
#include "foundation/sysinfo.h"
#include "foundation/win/path_win.h"
#include "foundation/win/startup_trace.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"

namespace {

constexpr const char* kMutexName = "ゲーム";
constexpr const char* kInstanceCaption = "二重起動";

// A second start asks whether to end the running copy. 0 when this start
// must stop here (the mutex is then released).
int TakeSingleInstance() {
  if (GetLastError() != ERROR_ALREADY_EXISTS) return 1;
  const int answer = MessageBoxA(nullptr,
                                 "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\n"
                                 "Running this program now. Restart?",
                                 kInstanceCaption, MB_YESNO);
  if (answer != IDYES) return 0;
  HWND running = FindWindowA(kGameWindowClass, nullptr);
  if (!running) return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(running, &pid);
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
  if (!process) {
    MessageBoxA(nullptr, "プログラムの終了に失敗しました。", kInstanceCaption, MB_OK);
    return 0;
  }
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 500);
  CloseHandle(process);
  return 1;
}

// The trace log is off for players; a developer (or a test) switches it on
// with the environment variable TESSALY_TRACE=1.
int TraceRequested() {
  char value[8] = {};
  const DWORD n = GetEnvironmentVariableA("TESSALY_TRACE", value, sizeof(value));
  return n > 0 && n < sizeof(value) && value[0] == '1' ? 1 : 0;
}

void ReleaseMutexHandle(HANDLE mutex) {
  if (!mutex) return;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

int RunMessageLoop() {
  MSG msg;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      Sleep(1);
      continue;
    }
    // An inactive game takes no processor time until something happens.
    if (!g_bActive) WaitMessage();
    Sleep(1);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showState) {
  MarkStartup("process");
  SetStartupMarkSink(MarkStartup);
  InstallGameServices();
  SetLogFile(TraceRequested(), "EC_Game.txt");
  char report[kMaxPath] = "Report_Game.txt";
  MakeAbsolutePath(report);
  if (!InitReport(report)) return 0;
  WriteReport("App : ver %s", "776");
  ReportSystemInfo();
  g_bStartedByEditor = showState == SW_SHOW ? 1 : 0;

  HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
  if (!TakeSingleInstance()) {
    ReleaseMutexHandle(mutex);
    return 0;
  }
  if (!RegisterGameClass(instance)) {
    ReleaseMutexHandle(mutex);
    return 0;
  }
  if (!CreateGameWindow(instance)) {
    ErrorBox("ウインドウが生成出来ません！");
    ReleaseMutexHandle(mutex);
    return 0;
  }
  g_GameWindow.CenterOnDesktop();

  WriteLog("G");
  if (g_bStartedByEditor) NotifyEditorStart();
  WriteLog("H");
  if (!InitGame(commandLine, showState)) {
    UnInitGame();
    if (g_bStartedByEditor) NotifyEditor(0);
    ReleaseMutexHandle(mutex);
    return StartFailureExitCode();
  }
  WriteLog("I");
  MarkStartup("init done");
  g_bGameReady = 1;
  StartWorker(thGame, GameLoop, nullptr, 0);
  WriteLog("J");

  const int exitCode = RunMessageLoop();
  UnInitGame();
  WriteLog("UnInitGame後");
  ReleaseMutexHandle(mutex);
  WriteLog("ReleaseMutex後");
  return exitCode;
}
