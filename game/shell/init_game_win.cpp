// InitGame and UnInitGame: the whole game between the creation of the hidden
// main window and the start of the game thread, and its release in reverse.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "datamodel/arrange.h"
#include "datamodel/database.h"
#include "datamodel/default_data.h"
#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/bitmap_file.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/random.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/sysinfo.h"
#include "foundation/win/hook.h"
#include "foundation/win/startup_trace.h"
#include "foundation/win/timer_win.h"
#include "game/shell/boot_dialog.h"
#include "game/shell/display_mode.h"
#include "game/shell/free_stage.h"
#include "game/shell/frame_present.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "game/objects/input.h"
#include "game/objects/input_win.h"
#include "game/shell/shell_hooks.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_platform_win.h"
#include "game/stage/stage_start.h"
#include "media/dd_fx.h"
#include "media/draw.h"
#include "media/ds_sound.h"
#include "media/font.h"
#include "media/menu_cursor.h"
#include "media/bgm.h"

int32_t g_bWindowed = 0;
int32_t g_nScreenBpp = 0;

namespace {

constexpr int kFrameRate = 60;

int s_nStartFailureExitCode = 0;

const char* Path(int entry) { return ProjectPaths[entry].c_str(); }

// The database reports the table that failed as it fails, while its load's
// reason is still the last one; the start-up shows it in one box.
std::string s_strTableFailure;
void KeepDatabaseFailure(const char* path, int result) { s_strTableFailure = GameProjectFileText(path, result); }

// A project file that did not load whole is refused like a missing one: the
// game never plays on what it could not read. What a cut save of it left is
// settled first, quietly (the report says what was done).
template <class T>
bool LoadProjectFile(T& record, int entry) {
  const int read = LoadSavedRecord(record, Path(entry));
  if (read == LOAD_WHOLE) return true;
  WriteReportLogAndBox("%s", GameProjectFileText(Path(entry), read).c_str());
  return false;
}

bool LoadProject() {
  if (!CreateDefaultData(g_GameWindow.GetHwnd())) {
    WriteReportLogAndBox("%s", kDataFolderFailedText);
    return false;
  }
  CreateProjectFolders(0);
  SetDatabaseLoadErrorHandler(KeepDatabaseFailure);
  if (Database.LoadAll() != LOAD_WHOLE) {
    WriteReportLogAndBox("%s", s_strTableFailure.c_str());
    return false;
  }
  Database.MakeWorkCopies();
  BuildStartupTables(Database);
  return LoadProjectFile(g_SystemData, kPathSystem);
}

void ReadSettings() {
  SetSystemIniDefaults(&g_SystemIni, g_SystemData.m_IniKeys);
  if (!ReadSystemIni("System.ini", &g_SystemIni, g_SystemData.m_IniKeys)) {
    WriteReportLogAndBox("System.ini の読み込みに失敗しました！");
    SetSystemIniDefaults(&g_SystemIni, g_SystemData.m_IniKeys);
  }
}

// 0 when the player cancelled the drawing-mode dialog.
bool ChooseDrawMode() {
  if (g_SystemIni.m_nDirect3D < 2) return true;
  // A file that could not be read leaves the defaults, and the dialog asks.
  if (LoadSavedRecord(g_BootData, Path(kPathBoot)) == LOAD_FAILED)
    WriteReport("%s を読み込めませんでした。描画モードを尋ねます。", Path(kPathBoot));
  if (!g_BootData.m_bNoBootDialog && RunBootDialog() != IDOK) return false;
  g_SystemIni.m_nDirect3D = g_BootData.m_nDrawMode == 1 ? 1 : 0;
  return true;
}

int DesktopBpp() {
  HDC dc = GetDC(g_GameWindow.GetHwnd());
  const int bpp = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(g_GameWindow.GetHwnd(), dc);
  return bpp;
}

bool ChooseDisplayMode() {
  cSystemIni& ini = g_SystemIni;
  const cWindowAndVSync wv =
      ResolveWindowAndVSync(ini.m_nDirect3D, ini.m_nWindowMode, ini.m_nVSync, IsWindowsVersionOrLater(6, 0));
  g_bWindowed = wv.bWindowed;
  ini.m_nVSync = wv.nVSync;
  const int desktop = DesktopBpp();
  const int palette = g_SystemData.m_BitmapFormat == 0 ? 1 : 0;
  ini.m_nBpp = ChooseScreenBpp(ini.m_nBpp, g_bWindowed, desktop, ini.m_nDirect3D, g_SystemData.m_D3DFullDepth,
                               g_SystemData.m_DDFullDepth, palette);
  g_nScreenBpp = ini.m_nBpp;
  const eDisplayModeCheck check = CheckDisplayMode(ini.m_nDirect3D, g_bWindowed, ini.m_nBpp, desktop, palette);
  if (check != DISPLAY_MODE_OK) {
    WriteReportLogAndBox("%s", DisplayModeErrorText(check));
    return false;
  }
  if (ini.m_nDirect3D && ini.m_nWindowMode == 2) g_GameWindow.AddStyle(WS_THICKFRAME);
  return true;
}

bool StartDrawing(int* showState) {
  cSystemIni& ini = g_SystemIni;
  HWND hwnd = g_GameWindow.GetHwnd();
  if (ini.m_nBpp == 8) ini.m_nDDVideoStretch = 0;
  g_nDDVideoStretch = ini.m_nDDVideoStretch;
  auto start = [&](int direct3D) {
    return DDInit(direct3D, hwnd, 640, 480, ini.m_nBpp, ini.m_nVSync != 0, g_bWindowed, 1, kFrameRate,
                  ini.m_nVSync != 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount);
  };
  // The DirectDraw attempt after a failed Direct3D start needs the window shown.
  auto endDirect3D = [&] {
    DDEnd();
    ShowWindow(hwnd, g_bWindowed ? *showState : SW_MAXIMIZE);
  };
  int direct3D = ini.m_nDirect3D ? 1 : 0;
  const int started = StartBackEndWithFallback(&direct3D, start, endDirect3D);
  ini.m_nDirect3D = direct3D;
  if (!started) {
    WriteLog("DDInit失敗");
    // Nothing was shown yet: without a word the player would be left with a
    // program that does not start. Full screen fails where the display's mode
    // cannot be changed, and a window needs no change of mode.
    if (g_bWindowed)
      WriteReportLogAndBox("画面の初期化に失敗しました！");
    else
      WriteReportLogAndBox(
          "画面モードを設定できませんでした！\nSystem.iniで「WindowMode=1」にすると、ウインドウモードで起動できます。");
    s_nStartFailureExitCode = 1;
    return false;
  }
  if (DDIsDirect3D()) {
    DDSetTextureErrorText(
        "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
        "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。");
    LinkSurfaceAliases();
  }
  if (ini.m_nWindowMode != 0 && LoadGameWindowPos(&g_WindowPos, Path(kPathWindow))) {
    // The size first: the place must keep the whole window on the screen. A
    // size the game cannot draw in, or larger than the screen, would be kept
    // by every later close: the game's own, fitted to the screen, instead.
    if (DDIsDirect3D() && ini.m_nWindowMode == 2) {
      int width = g_WindowPos.m_nClientWidth, height = g_WindowPos.m_nClientHeight;
      FitClientSize(width, height, g_WindowPos.m_nX, g_WindowPos.m_nY, g_GameWindow.GetLayout(),
                    g_GameWindow.GetFrame(), MonitorWorkAreas());
      g_GameWindow.SetClientSize(width, height);
    }
    RECT window = {};
    GetWindowRect(hwnd, &window);
    g_WindowPos.ClampTo(window.right - window.left, window.bottom - window.top, MonitorWorkAreas());
    g_GameWindow.Move(g_WindowPos.m_nX, g_WindowPos.m_nY);
    if (g_WindowPos.m_bMaximized) *showState = SW_MAXIMIZE;
  }
  ShowWindow(hwnd, DDIsDirect3D() || g_bWindowed ? *showState : SW_MAXIMIZE);
  ReportDisplayInfo(1);
  WriteLog("DDInit成功");
  return true;
}

// The palette picture stops the start: the player is told which file and
// what is wrong with it (missing, damaged, or of a kind the game does not
// read), never left with a program that ends without a word.
void ReportPaletteFailure() {
  const char* file = g_SysSDInfo[SYSSD_PALETTE].szFileName;
  WriteReportLogAndBox(BitmapFailureText(file, "%s の読み込みに失敗！"), file);
}

bool SetPaletteAndTransparency() {
  // Every back end turns colour numbers into colours through this palette; a
  // DirectDraw screen of 16 or 32 bits without it would show every text and
  // fill black.
  if (!DDLoadPaletteFromFile(g_LoadedPalette, g_SysSDInfo[SYSSD_PALETTE].szFileName, g_bWindowed)) {
    WriteLog("DDLoadPaletteFromFile失敗");
    ReportPaletteFailure();
    return false;
  }
  memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
  const cSystemData& sys = g_SystemData;
  int ok = 1;
  if (sys.m_BitmapFormat == 0 || g_nBpp == 16) {
    ok = DDSetTransmit(g_SysSDInfo[SYSSD_PALETTE].szFileName);
    // The colour form does not work on 16-bit screens: the project's colour
    // goes straight into the back end's bytes.
    if (ok && sys.m_BitmapFormat != 0) {
      const RGBTRIPLE rgb = {sys.m_TransB, sys.m_TransG, sys.m_TransR};
      if (g_lpDTCon) g_lpDTCon->rgbTransmit16 = rgb;
      if (g_lpDDCon) g_lpDDCon->rgbTransmit16 = rgb;
    }
  } else {
    DDSetTransmit(sys.m_TransR, sys.m_TransG, sys.m_TransB);
  }
  if (!ok) {
    WriteLog("DDSetTransmit失敗");
    ReportPaletteFailure();
    return false;
  }
  WriteLog("1");
  return true;
}

void DecidePresentByBlit() {
  if (!DDIsDirectDraw()) return;
  if (g_bWindowed || !g_SystemIni.m_nVSync) {
    g_bPresentByBlit = 1;
    return;
  }
  DWORD hz = 0;
  g_lpDD->GetMonitorFrequency(&hz);
  g_bPresentByBlit = hz < static_cast<DWORD>(kFrameRate) ? 1 : 0;
}

bool CreateGameFonts() {
  const char* face = g_SystemData.m_Font >= 0 && g_SystemData.m_Font < kFontNameCount ? FontNames[g_SystemData.m_Font]
                                                                                      : FontNames[0];
  for (FONTINFO& info : g_FontInfo) {
    snprintf(info.szName, sizeof(info.szName), "%s", face);
    if (info.nCache == 2) info.nCache = DDIsDirect3D() ? g_SystemIni.m_nD3DFontCache : g_SystemIni.m_nDDFontCache;
  }
  if (!CreateFonts(g_Fonts, g_FontInfo, kFontCount)) return false;
  g_Fonts[1].m_bSymbol = g_SystemData.m_UseSymbols ? 1 : 0;
  g_Fonts[1].m_bCenter = g_SystemData.m_EvenPitch ? 1 : 0;
  if (!CreateDigitCaches(g_DigitCache, g_DigitCacheInfos, kFontCount, g_Fonts, g_FontInfo)) return false;
  WriteLog("3");
  return true;
}

bool StartSound() {
  if (g_OptionData.m_bBgm) g_Bgm.Init(1, g_BgmOggNames, g_BgmMidiNames, kBgmSlotCount);
  std::vector<std::string> system(g_SystemData.m_SystemSounds.begin(), g_SystemData.m_SystemSounds.end());
  std::vector<std::string> database;
  database.reserve(Database.m_Sound.size());
  for (const cDbSound& s : Database.m_Sound) database.push_back(s.m_File);
  BuildSoundInfos(g_SoundFiles, system, database);
  g_Sounds.assign(g_SoundFiles.size(), DSSOUND{});
  if (!DS_Init(g_GameWindow.GetHwnd(), 22050, 8, 1)) {
    WriteLog("DS_Init失敗！");
    return false;
  }
  WriteLog("DSCreate");
  DS_SetSoundList(&g_Sounds, &g_SoundFiles, SeVolumeOverride(g_OptionData.m_nSeLevel));
  return true;
}

bool LoadWorld() {
  if (!LoadProjectFile(WorldMap, kPathWorldMap)) return false;
  if (!LoadProjectFile(CommonPalette, kPathCommonPalette)) return false;
  WriteLog("4");
  return true;
}

// A stage named by the command line or System.ini is played at once.
bool StartTestPlay() {
  if (!ResolveFreeStage(&g_SystemIni)) return true;
  const cShellHooks& hooks = GetShellHooks();
  if (!hooks.lpfnStartFromStageFile) {
    WriteReportAndLog("ステージのテストプレイは未対応: %s", g_SystemIni.m_szFreeStage);
    return true;
  }
  g_bTestPlay = 1;
  if (!hooks.lpfnStartFromStageFile(g_SystemIni.m_szFreeStage, 1)) return false;
  // A test play never goes on into a numbered run of stages.
  if (hooks.lpbStageRun) *hooks.lpbStageRun = 0;
  cSceneManager& sm = g_SceneManager;
  sm.m_nRecordKind = RECORD_FREE;
  sm.m_bRanking = 1;
  sm.m_nPlayMode = 3;
  sm.m_nScene = SCENE_STAGE;
  sm.m_nPrevScene = SCENE_TITLE;
  return true;
}

}  // namespace

int StartFailureExitCode() { return s_nStartFailureExitCode; }

bool InitGame(const char* commandLine, int showState) {
  s_nStartFailureExitCode = 0;
  BeginTimerResolution();
  InstallMenuSceneHooks();
  SeedRandom(TimeGetTimeMs());
  g_dwDataVersion = kDataVersion;
  g_bStripCR = 1;
  BuildArrangeParamTable();
  if (!LoadProject()) return false;
  ReadSettings();
  MarkStartup("project files");
  // The driver's version, asked before Direct3D starts, is read meanwhile,
  // unless an earlier start on this machine kept it beside the player's
  // files: the provider's reading would then only hold up Direct3D's start.
  SetKeptDisplayFile((std::string(Path(kPathUserData)) + "Display.dat").c_str());
  if (g_SystemIni.m_nDirect3D && !HasKeptDisplay()) PrefetchDxDiag();
  if (!ChooseDrawMode()) return false;
  ApplyCommandLine(&g_SystemIni, commandLine);
  g_SceneManager.m_nFrameRate = kFrameRate;
  g_SceneManager.m_nFadeSpeed = 10;
  for (cInput& input : g_Inputs) input.SetKeyRepeat(18, 6);
  if (!ChooseDisplayMode()) return false;
  InitCommonControls();
  g_GameWindow.Init();
  g_hMainWnd = g_GameWindow.GetHwnd();
  SetWindowTextA(g_hMainWnd, g_SystemData.m_GameTitle.c_str());
  if (!StartDrawing(&showState)) return false;
  MarkStartup("drawing layer");
  if (!SetPaletteAndTransparency()) return false;
  DecidePresentByBlit();
  static const int kDebugRow[] = {SYSSD_DEBUG};
  if (!LoadSystemBitmaps(g_SysSD, kDebugRow, 1)) return false;
  if (!CreateGameFonts()) return false;
  MarkStartup("pictures and surfaces");
  UseKeyboardAndJoysticks();
  for (cInput& input : g_Inputs) input.InitJoyButtonMasks();
  if (!LoadKeyConfig(Path(kPathKeyConfig), g_KeyConfig)) SetDefaultKeyConfig(g_KeyConfig);
  LoadOptionData(g_OptionData, Path(kPathPlayerOptions));
  if (g_nBpp == 8 && DDIsDirectDraw() && !SetPaletteVariant(g_OptionData.m_nMenuColor)) return false;
  if (!StartSound()) return false;
  MarkStartup("sound and music");
  if (!LoadWorld()) return false;
  InstallProgressHooks();
  InstallMenuLinks();
  InstallStagePlayPlatform();
  InstallStageJobThreads();
  InstallStageShellHooks();
  SetWindowServiceHandler(SendWindowService);
  if (!StartTestPlay()) return false;
  if (g_bTestPlay) MarkStartup("stage loaded");
  return true;
}

void UnInitGame() {
  if (g_bDDInit) {
    if (g_Fonts[0].m_lpFastFont_FullAdd) WriteReport("Font10 : %d", g_Fonts[0].CachedFullCount());
    if (g_Fonts[1].m_lpFastFont_FullAdd) WriteReport("Font16 : %d", g_Fonts[1].CachedFullCount());
  }
  EndTimerResolution();
  DS_UnInit();
  g_Bgm.UnInit();
  g_SceneManager.DeleteScenes();
  ReleasePlaySurfaces();
  for (cFont& f : g_Fonts) f.Release();
  for (DDSURFACEDATA& d : g_DigitCache) DDReleaseSurface(&d);
  ReleasePresentedFrame();
  DDEnd();
  RemoveKeyboardHook();
  RemoveGameServices();
}
