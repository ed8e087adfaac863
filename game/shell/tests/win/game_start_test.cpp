// The game's own start-up in this process: what it installs for the layers
// below, the scene manager's frames, and what it removes at the end.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/win/filedlg.h"
#include "foundation/win/msgbox_win.h"
#include "foundation/win/timer_win.h"
#include "foundation/win/window.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_start.h"
#include "game/shell/game_window.h"
#include "game/shell/option_data.h"
#include "game/shell/save_data.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/tests/win/dialog_typing.h"
#include "game/shell/tests/win/game_process.h"
#include "game/shell/title_scene.h"
#include "game/stage/stage_scene.h"

namespace {

class GameStart : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Dir = game_test::MakeProjectFolder("start", {"Direct3D=1", "WindowMode=1"});
    GetCurrentDirectoryA(MAX_PATH, s_Previous);
    SetCurrentDirectoryA(s_Dir.c_str());
    InstallGameServices();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterGameClass(instance);
    CreateGameWindow(instance);
    s_bStarted = InitGame("", SW_SHOWNORMAL);
  }
  static void TearDownTestSuite() {
    if (!s_bShutDown) UnInitGame();
    if (g_hMainWnd) DestroyWindow(g_hMainWnd);
    SetCurrentDirectoryA(s_Previous);
  }
  static std::string s_Dir;
  static char s_Previous[MAX_PATH];
  static bool s_bStarted;
  static bool s_bShutDown;
};
std::string GameStart::s_Dir;
char GameStart::s_Previous[MAX_PATH];
bool GameStart::s_bStarted = false;
bool GameStart::s_bShutDown = false;

TEST_F(GameStart, InstallsWhatTheLayersLeaveToThePrograms) {
  ASSERT_TRUE(s_bStarted);
  EXPECT_EQ(&WindowsMessageBox, GetMessageBoxHandler());
  EXPECT_NE(nullptr, GetFullScreenMessageBox());
  // The frame clock runs on timeGetTime.
  EXPECT_LE(std::abs(static_cast<int>(GetClockMs() - TimeGetTimeMs())), 5);
  // Bounds errors close this window.
  EXPECT_NE(nullptr, g_hMainWnd);
  EXPECT_EQ(g_hMainWnd, GetMainWindow());
  const FileDialogHooks& hooks = GetFileDialogHooks();
  EXPECT_NE(nullptr, hooks.UseClassicDialog);
  EXPECT_NE(nullptr, hooks.BeforeDialog);
  EXPECT_NE(nullptr, hooks.AfterDialog);
  EXPECT_EQ(0, hooks.UseClassicDialog());  // a window needs no classic dialog
  EXPECT_TRUE(DDIsDirect3D());
  EXPECT_EQ(60, g_SceneManager.m_nFrameRate);
  EXPECT_EQ(10, g_SceneManager.m_nFadeSpeed);
  EXPECT_EQ(1, g_bWindowed);
  // Seventeen system sounds and the Sound table's entries from 1 on.
  EXPECT_EQ(16u + Database.m_Sound.size(), g_Sounds.size());
  EXPECT_EQ(Database.m_Anime.size(), g_AnimePatterns.size());
  EXPECT_EQ(Database.m_Effect.size(), g_EffectPatterns.size());
  // The stage music the main window starts and a test play's run flag live in
  // the progress record.
  const cShellHooks& shell = GetShellHooks();
  EXPECT_EQ(&g_Progress.m_nStageBgm, shell.lpnStageBgm);
  EXPECT_EQ(&g_Progress.m_bStageBgmLoop, shell.lpbStageBgmLoop);
  EXPECT_EQ(&g_Progress.m_bStageRun, shell.lpbStageRun);
}

TEST_F(GameStart, InputRecordsAreSetUp) {
  ASSERT_TRUE(s_bStarted);
  ASSERT_EQ(1u, g_Inputs.size());
  const cInput& player1 = g_Inputs.At(0);
  EXPECT_EQ(18, player1.m_nRepeatDelay);
  EXPECT_EQ(6, player1.m_nRepeatInterval);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(1 << i, player1.m_wJoyMask[i]) << i;
  // No KeyConfig.dat in the project: the defaults.
  cKeyConfig defaults;
  SetDefaultKeyConfig(defaults);
  EXPECT_EQ(0, memcmp(&defaults, &g_KeyConfig, sizeof(defaults)));
}

TEST_F(GameStart, FramesEnterTheTitleAndFadeIn) {
  ASSERT_TRUE(s_bStarted);
  g_SceneManager.m_nScene = SCENE_TITLE;
  ASSERT_EQ(1, g_SceneManager.FrameStep());
  cScene* title = g_SceneManager.GetScene(SCENE_TITLE);
  ASSERT_NE(nullptr, title);
  EXPECT_EQ(0, title->m_nStep);  // entered, fading in
  for (int i = 0; i < 20; ++i) g_SceneManager.FrameStep();
  EXPECT_EQ(1, title->m_nStep);
  EXPECT_EQ(title, g_SceneManager.GetScene(SCENE_TITLE));  // kept while current
}

TEST_F(GameStart, SwitchSceneBuildsFreshScenes) {
  ASSERT_TRUE(s_bStarted);
  cSceneManager& sm = g_SceneManager;
  sm.SwitchScene(SCENE_WORLDMAP);
  cScene* map = sm.GetScene(SCENE_WORLDMAP);
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(nullptr, sm.GetScene(SCENE_TITLE));
  map->m_nStep = 1;
  sm.SwitchScene(SCENE_WORLDMENU);
  EXPECT_EQ(nullptr, sm.GetScene(SCENE_WORLDMAP));
  sm.SwitchScene(SCENE_WORLDMAP);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_WORLDMAP));
  EXPECT_EQ(-1, sm.GetScene(SCENE_WORLDMAP)->m_nStep);  // starts afresh
  EXPECT_EQ(SCENE_WORLDMAP, sm.GetScene(SCENE_WORLDMAP)->GetId());
  // Scene 4 is the stage scene, reachable through g_lpStageScene while it lives.
  sm.SwitchScene(SCENE_STAGE);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_STAGE));
  EXPECT_NE(nullptr, g_lpStageScene);
  EXPECT_EQ(AsStageScene(sm.GetScene(SCENE_STAGE)), g_lpStageScene);
  // An id outside 0-5 leaves no scene; the frame is still presented.
  sm.m_nScene = 9;
  EXPECT_EQ(1, sm.FrameStep());
  for (int id = 0; id < kSceneCount; ++id) EXPECT_EQ(nullptr, sm.GetScene(id)) << id;
  sm.m_nScene = SCENE_TITLE;
}

TEST_F(GameStart, FlashingColoursMoveOnDirect3D) {
  ASSERT_TRUE(s_bStarted);
  AnimatePalette();
  const uint32_t before = g_FlashColors[1].dwVertexColor;
  AnimatePalette();
  EXPECT_NE(before, g_FlashColors[1].dwVertexColor);
  EXPECT_EQ(1, SetPaletteVariant(3));  // nothing to do off 256-colour screens
}

// The main window's name service on the dialog: a cleared stage registers the
// name typed, and the options' fixed name changes only when the options ask.
TEST_F(GameStart, NameDialogEditsTheStagesNameUnlessTheOptionsAsk) {
  ASSERT_TRUE(s_bStarted);
  cSceneManager& sm = g_SceneManager;
  sm.SwitchScene(SCENE_STAGE);
  ASSERT_NE(nullptr, g_lpStageScene);
  g_OptionData.m_strRankingName = "opt";
  g_lpStageScene->m_strRankName = "aaa";
  struct Case {
    int playMode;
    const wchar_t* typed;
    const char* stageName;
    const char* optionName;
  } cases[] = {{TITLE_CONTINUE, L"xyz", "xyz", "opt"}, {TITLE_FREE, L"klm", "klm", "opt"},
               {TITLE_OPTIONS, L"qrst", "klm", "qrs"}};
  for (const Case& c : cases) {
    sm.m_nPlayMode = c.playMode;
    std::vector<INPUT> keys;
    game_test::AddText(keys, c.typed);
    game_test::AddPress(keys, VK_RETURN);
    game_test::TypeIntoNextDialog(g_hMainWnd, keys);
    g_bNameEntryDone = 0;
    SendMessageA(g_hMainWnd, WM_NAMEENTRY, 0, 0);
    EXPECT_EQ(1, game_test::DialogTyping().bSeen) << c.playMode;
    EXPECT_EQ(1, g_bNameEntryDone.load());
    EXPECT_EQ(c.stageName, g_lpStageScene->m_strRankName) << c.playMode;
    EXPECT_EQ(c.optionName, g_OptionData.m_strRankingName) << c.playMode;
  }
  sm.m_nPlayMode = 0;
  sm.SwitchScene(SCENE_TITLE);
}

// A stage's music number that the database lacks stops the music and leaves
// a report line; the game goes on.
TEST_F(GameStart, StageMusicOutsideTheTableIsReported) {
  ASSERT_TRUE(s_bStarted);
  ASSERT_TRUE(InitReport("start_report.txt"));
  SendMessageA(g_hMainWnd, WM_PLAYBGM, 4, 0);
  SendMessageA(g_hMainWnd, WM_PLAYBGM, 4, 9999);
  EXPECT_EQ(9999, g_Progress.m_nStageBgm);
  const std::string report = game_test::ReadFileText("start_report.txt");
  EXPECT_NE(std::string::npos, report.find("ステージBGM 9999 はBGMの一覧")) << report;
  EXPECT_EQ(std::string::npos, report.find("ステージBGM 0 ")) << report;
  EXPECT_NE(nullptr, g_hMainWnd);
}

TEST_F(GameStart, ShutdownRemovesWhatItInstalled) {
  ASSERT_TRUE(s_bStarted);
  UnInitGame();
  s_bShutDown = true;
  EXPECT_EQ(nullptr, GetMessageBoxHandler());
  EXPECT_EQ(nullptr, GetFullScreenMessageBox());
  EXPECT_EQ(nullptr, GetMainWindow());
  EXPECT_EQ(nullptr, GetFileDialogHooks().UseClassicDialog);
  EXPECT_FALSE(DDIsDirect3D());
  EXPECT_FALSE(DDIsDirectDraw());
  for (int id = 0; id < kSceneCount; ++id) EXPECT_EQ(nullptr, g_SceneManager.GetScene(id));
}

}  // namespace
