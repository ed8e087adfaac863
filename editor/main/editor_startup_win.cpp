#include "editor/main/editor_startup.h"

#include <commctrl.h>

#include "datamodel/arrange.h"
#include "datamodel/command_kinds.h"
#include "datamodel/database.h"
#include "datamodel/default_data.h"
#include "datamodel/edit_config.h"
#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_end.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports_win.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/palette_window.h"
#include "editor/main/stage_files.h"
#include "editor/main/startup_refusal.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/main/window_hooks.h"
#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/focus_guard_win.h"
#include "editor/toolkit/mci_player.h"
#include "editor/toolkit/modal_box_win.h"
#include "editor/toolkit/modal_scope_win.h"
#include "foundation/file_io.h"
#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/sysinfo.h"
#include "foundation/win/hook.h"
#include "foundation/win/path_win.h"
#include "foundation/win/startup_trace.h"
#include "foundation/win/timer_win.h"
#include "foundation/window_layout.h"
#include "media/bgm_base.h"
#include "media/ds_sound_base.h"
#include "foundation/saved_file.h"

HINSTANCE g_hInstance = nullptr;

namespace {
constexpr char kMutexName[] = "エディター";
constexpr int kEditorIcon = 103;
// Ids of the scroll bars of the main editor window's template.
constexpr int kHorzScrollId = 1008, kVertScrollId = 1009;
// The frame is made off the screen: it is never seen, only its taskbar entry.
constexpr int kFrameX = 9999, kFrameY = 9999;
constexpr uint32_t kPreviewFps = 60;
// Of a paced turn, the last milliseconds are polled.
constexpr uint32_t kPreviewPollMs = 2;
uint32_t s_dwLastTurn = 0;

char s_OggNames[1][kOggNameSize] = {"bgm\\Free.ogg"};
char s_MidiNames[1][kMidiNameSize] = {"bgm\\Free.mid"};

void WorkAreaSize(int32_t* width, int32_t* height) {
  RECT r = {0, 0, 0, 0};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  *width = r.right - r.left;
  *height = r.bottom - r.top;
}

void ReleaseMutexHandle(HANDLE mutex) {
  if (!mutex) return;
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

// The second start of the editor: 1 to go on.
int AllowSecondInstance() {
  if (GetLastError() != ERROR_ALREADY_EXISTS) return 1;
  return MessageBoxA(nullptr, "既に起動しています。\n二重起動しますか？  ※非推奨。データの上書き保存に注意！\n",
                     "二重起動", MB_YESNO) == IDYES
             ? 1
             : 0;
}

// The game program holds the screen in full screen.
bool DesktopIsGameScreen() {
  RECT r = {0, 0, 0, 0};
  GetClientRect(GetDesktopWindow(), &r);
  return r.right - r.left == 640 && r.bottom - r.top == 480;
}

unsigned s_nMessageWaits = 0;

void WaitForIdleTurn(cMainEditWindow* main) {
  if (!IsDatabaseAnimating(main)) {
    ++s_nMessageWaits;
    WaitMessage();
    return;
  }
  // Most of the turn in one sleep: polling every millisecond of it cost the
  // editor a tenth of a core.
  const uint32_t frame = 1000 / kPreviewFps, since = GetClockMs() - s_dwLastTurn;
  if (since + kPreviewPollMs < frame) SleepMs(frame - since - kPreviewPollMs);
  while (!RateLimit(kPreviewFps)) SleepMs(1);
  s_dwLastTurn = GetClockMs();
}

void FocusFrontWindow(cMainEditWindow* main) {
  if (g_nFrontWindow == 1) {
    FocusWorldMapWindow(main);
    return;
  }
  main->FocusMain();
}
}  // namespace

// The message pump while a stage loads on the worker: the wait window shows
// and the other windows stay disabled. A quit is left for the main loop.
int PumpWhileLoading() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return 0;
    }
    DispatchEditorMessage(&msg);
  }
  SleepMs(1);
  return 1;
}

void ReportLoadFailure(const char* path) { ReportLoadError(path); }

void ReportMissingProjectFolders() {
  // A refused question ends the start without a word; a folder that holds no
  // project at all is named.
  for (int entry : {kPathData, kPathDefault}) {
    std::string folder = ProjectPaths[entry].c_str();
    folder.pop_back();  // the system's folder test takes no trailing backslash
    if (IsFolder(folder.c_str())) return;
  }
  ErrorBoxF(
      "%s には「data」フォルダも「default」フォルダもありません！\n"
      "プロジェクトのフォルダ（「data」フォルダのあるフォルダ）でエディターを起動して下さい。",
      g_StartDir.c_str());
}

int RegisterFrameClass(HINSTANCE instance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = cFrameWindow::FrameWndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kEditorIcon));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  wc.lpszClassName = kEditorClassName;
  return RegisterClassExA(&wc) ? 1 : 0;
}

int LoadProject() {
  const int data = LoadProjectData();
  MarkStartup("project files");
  if (data != LOAD_WHOLE) return data;
  if (!LoadGdiPalettes()) return 0;
  if (!LoadToolBitmaps()) return 0;
  if (!LoadCharaExcBitmaps(g_CharaExcBitmaps, Database.m_BmpCharaExc)) return 0;
  g_EditHistory.m_bStageOpen = 0;
  g_EditHistory.m_StagePath.clear();
  return 1;
}

bool CreateEditorWindows() {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  g_FrameWindow.SetLayout(640, 480, 0, 0, 640, 480, WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0);
  const FrameAllowance& f = g_FrameWindow.GetFrame();
  HWND frame = CreateWindowExA(0, kEditorClassName, kEditorTitle, WS_OVERLAPPEDWINDOW, kFrameX, kFrameY,
                               640 + f.left + f.right, 480 + f.top + f.bottom, nullptr, nullptr, g_hInstance, nullptr);
  if (!frame) {
    OutOfMemory();
    return false;
  }
  SetMainWindow(frame);
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  MarkStartup("frame window");
  g_FrameWindow.CreateMainEditWindow();
  MarkStartup("main window");
  g_pMainEditWindow = g_FrameWindow.m_pMainEditWindow;
  if (!g_pMainEditWindow) return false;
  // The stage is on the screen, bars and all, before the palette windows are
  // built: they take as long again as everything before them.
  if (HWND main = g_pMainEditWindow->GetHwnd()) RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  MarkStartup("main window painted");
  g_pMainEditWindow->CreatePaletteWindows();
  g_pMainEditWindow->FocusMain();
  return true;
}

bool EditorStartup() {
  g_dwDataVersion = kDataVersion;
  g_bStripCR = 0;
  BuildArrangeParamTable();
  FillSystemFlagDescs(ScrollTypeNames, ScrollTypeNames);
  char folder[kMaxPath] = {};
  GetCurrentDirectoryA(kMaxPath, folder);
  g_StartDir = folder;
  MarkStartup("report");
  UseEditorBitmapSides();
  int copyFailed = 0;
  if (!CreateDefaultData(nullptr, &copyFailed)) {
    // The author who agreed to the copy is told that there is none.
    if (copyFailed)
      ErrorBox(kDataFolderFailedText);
    else
      ReportMissingProjectFolders();
    return false;
  }
  g_Bgm.Init(1, s_OggNames, s_MidiNames, 1);
  g_MciPlayer.Init();
  const char* const previews[] = {"wave\\free.wav", nullptr};
  if (!g_MciPlayer.Open("waveaudio", previews)) return false;
  MarkStartup("sound devices");
  // What a cut save of the configuration left is settled as every saved
  // file's is; a configuration that cannot be read leaves the defaults, is
  // told apart from what the start did, and is not written over.
  const int config = LoadEditConfig([](const std::string& told) {
    // A refused start tells why the file was not read: the defaults it
    // would have run on, and the saves it would have skipped, are moot.
    const std::string why = LastSettleFailure();
    AddRefusedStartStep(told, why);
  });
  if (config != LOAD_WHOLE && config != LOAD_DAMAGED) WriteLog("EditConfig.Load 失敗");
  SetWindowBarHeights(EditConfig.m_ToolBarHeight, EditConfig.m_StatusBarHeight);
  // A refused project is told in one box, with what its loads had changed.
  const int project = LoadProjectTellingOnce(LoadProject);
  MarkStartup("pictures");
  // A start that fails writes nothing: the configuration keeps its last
  // stage for the start after the project is mended.
  if (project != LOAD_WHOLE) return false;
  // Only a project that opens gets the folders it lacks, and its first stage
  // from the template: a refused start leaves the folder as it found it.
  CreateProjectFolders(1);
  CopyDefaultStageTemplate();
  ReopenLastStage(EditConfig.m_LastStage);
  MarkStartup("last stage open");
  if (!CreateEditorWindows()) return false;
  MarkStartup("windows created");
  g_bStartupDone = true;
  return true;
}

unsigned IdleStepsWaitingForAMessage() { return s_nMessageWaits; }

int IdleStep() {
  cMainEditWindow* main = g_pMainEditWindow;
  if (!main) return 1;
  WaitForIdleTurn(main);
  // A paced step that no message came before: the rest of the step would
  // find everything as the last one left it.
  if (!g_bFocusRequest && IsDatabasePreviewTick(main)) {
    StepDatabaseWindow(main);
    return 1;
  }
  if (g_bAppActive && DesktopIsGameScreen()) {
    g_bAppActive = 0;
    return 1;
  }
  if (g_bFocusRequest) {
    g_bFocusRequest = 0;
    FocusFrontWindow(main);
  }
  // A window may leave the list in its idle call: go over a copy.
  const std::list<cWindow*> windows = g_WindowList.m_Windows;
  for (cWindow* w : windows)
    if (g_WindowList.Contains(w)) w->OnIdle();
  if (!g_pMainEditWindow) return 1;
  RedrawDataSheetPages(main);
  StepDatabaseWindow(main);
  // A hidden palette (another layer's, or all of them behind a sheet) is
  // drawn by the WM_PAINT that showing it brings, not on every idle turn.
  for (int kind = 0; kind < 3; ++kind)
    for (int scope : {1, 0})
      if (cPaletteWindow* w = main->PaletteWindow(scope, kind); w && IsWindowVisible(w->GetHwnd())) w->OnPaint();
  return 1;
}

void EditorShutdown() {
  EndTimerResolution();
  // Each window that goes saves its placement: with the last stage, the
  // configuration is written once, and a failure said once.
  HoldEditConfigSaves();
  DeleteOwned(g_FrameWindow.m_pMainEditWindow);
  SaveAtEditorEnd();
  DS_UnInit();
  g_MciPlayer.Close();
  g_Bgm.UnInit();
  RemoveKeyboardHook();
  RemoveFocusGuard();
}

void InstallEditorServices() {
  SetMessageBoxHandler(EditorMessageBox);
  UseSystemTimer();
  InstallWindowsPorts();
  SetWorkAreaSizeProvider(WorkAreaSize);
  SetStageLoadPump(PumpWhileLoading);
  SetDialogScrollBarIds(kHorzScrollId, kVertScrollId);
  InstallFocusGuard();
  InstallModalHolds();
}

void DispatchEditorMessage(MSG* msg) {
  if (!g_WindowList.PreTranslateMessage(msg)) {
    TranslateMessage(msg);
    DispatchMessageA(msg);
  }
  g_WindowList.DestroyEndedSheet();
}

int RunEditor(HINSTANCE instance) {
  MarkStartup("process");
  InstallEditorServices();
  BeginTimerResolution();
  SetLogFile(0, "EC_Editor.txt");
  char report[kMaxPath] = "Report_Editor.txt";
  MakeAbsolutePath(report);
  if (!InitReport(report)) {
    EndTimerResolution();
    return 0;
  }
  WriteReport("App : ver %s", "776");
  ReportSystemInfo();
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
  g_hInstance = instance;
  if (!AllowSecondInstance() || !RegisterFrameClass(instance) || !EditorStartup()) {
    ReleaseMutexHandle(mutex);
    EndTimerResolution();
    return 0;
  }
  MSG msg = {};
  int painted = 0;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      DispatchEditorMessage(&msg);
      continue;
    }
    // The queue is first empty once every window has had its first WM_PAINT.
    // Not after the idle step: that waits for the next message, which may
    // never come while the author only looks.
    if (!painted) {
      painted = 1;
      MarkStartup("window painted");
    }
    if (!g_bAppActive) {
      WaitMessage();
      continue;
    }
    if (!IdleStep()) {
      EditorShutdown();
      ReleaseMutexHandle(mutex);
      return 0;
    }
  }
  EditorShutdown();
  ReleaseMutexHandle(mutex);
  return static_cast<int>(msg.wParam);
}
