// The title scene on the null back end: the menu, its surface, the commands
// and the save-slot list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "game/shell/title_scene.h"
#include "game/shell/tests/shell_double.h"
#include "media/menu_cursor.h"
#include "media/null/null_media.h"

namespace {

class TitleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
    g_SceneManager.m_nScene = SCENE_TITLE;
  }
  void TearDown() override { StopNullMedia(); }
  cTitleScene* Title() { return static_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
  // Runs the fade-in; the menu is then open.
  void Open() { ASSERT_TRUE(RunUntilStep(1)); }
  const MENUPOS& Cur() { return *g_MenuCursor.m_lpCur; }
  cSceneFolder m_Folder;
};

TEST_F(TitleScene, AMenuWithEveryEntryHiddenStartsANewGame) {
  for (cCmd& c : g_SystemData.m_TitleMenu) c.m_Enabled = 0;
  g_SystemData.m_TitleImage = 0;
  Open();
  ASSERT_EQ(1, Title()->m_Shown.Count());
  // Framed text menu: 32 x 5 characters of "はじめから" + 34 wide, one row.
  ASSERT_EQ(1u, g_SceneSurfaces.size());
  EXPECT_EQ(32 * 5 + 34, g_SceneSurfaces[0].nWidth);
  EXPECT_EQ(34, g_SceneSurfaces[0].nHeight);
  g_SystemData.m_InitialLives[0] = 4;
  g_SystemData.m_InfiniteLives[0] = 0;
  WorldMap.m_StartX = 3;
  WorldMap.m_StartY = 4;
  g_FakeProgress.nMapX = 12;
  RunFrame(0, 1);
  EXPECT_EQ(1, g_FakeProgress.nResets);
  EXPECT_EQ(3, g_FakeProgress.nMapX);
  EXPECT_EQ(4, g_FakeProgress.nMapY);
  EXPECT_EQ(4, g_FakeProgress.nLives);
  EXPECT_EQ(3, g_FakeProgress.nRestLives);
  EXPECT_EQ(0, g_SceneManager.m_nPlayMode);
  EXPECT_EQ(RECORD_STORY, g_SceneManager.m_nRecordKind);
  EXPECT_EQ(std::vector<int>{1}, g_FakeShell.vSe);
  ASSERT_TRUE(RunUntilStep(-1, 100) || g_SceneManager.m_nScene == SCENE_WORLDMAP);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nScene);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nPrevScene);
}

TEST_F(TitleScene, TheCursorReturnsToTheLastCommand) {
  struct Case {
    std::vector<int> hidden;
    int lastCmd;
    int startRow;  // the row after the first frame without input
  };
  const Case cases[] = {
      {{}, TITLE_OPTIONS, 5},
      // Options hidden: the row with the command's number is "しゅうりょう".
      {{TITLE_OPTIONS}, TITLE_OPTIONS, 5},
      // No such row: the first cursor move wraps it to the first row.
      {{TITLE_CHALLENGE, TITLE_FREE, TITLE_OPTIONS}, TITLE_OPTIONS, 0},
      {{TITLE_NEW_GAME}, TITLE_CONTINUE, 0},
  };
  for (const Case& c : cases) {
    ResetShellDoubles();
    g_SceneManager.m_nScene = SCENE_TITLE;
    for (int h : c.hidden) g_SystemData.m_TitleMenu[static_cast<size_t>(h)].m_Enabled = 0;
    g_SceneManager.m_nPlayMode = c.lastCmd;
    Open();
    RunFrame(0, 0);
    EXPECT_EQ(c.startRow, Cur().nRow) << c.lastCmd;
    EXPECT_EQ(cTitleScene::m_nTitleMenuY + 32 * c.startRow, Cur().nY);
  }
}

TEST_F(TitleScene, PicturesOfGameModeCentreTheMenu) {
  g_SystemData.m_TitleImage = 1;
  g_SystemData.m_TitleMenu[1].m_Enabled = 0;
  Open();
  // GameMode.bmp is 224 wide.
  EXPECT_EQ(288 - 224 / 2, cTitleScene::m_nTitleMenuX);
  EXPECT_EQ(224 + 32, g_SceneSurfaces[0].nWidth);
  EXPECT_EQ(32 * 6 + 2, g_SceneSurfaces[0].nHeight);
  // Hidden commands leave no gap: row 1 shows the strip of command 2.
  std::vector<NULLCALL> strips;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
    if (c.lpSrc == &g_SysSD[48]) strips.push_back(c);
  ASSERT_GE(strips.size(), 2u);
  EXPECT_EQ(32, strips[1].y);
  EXPECT_EQ(64, strips[1].sy);
  // The large cursor stands on the menu's first 32 pixels of the row.
  RunFrame(DIR_DOWN, 0);
  g_NullLog.Clear();
  RunFrame(0, 0);
  bool cursor = false;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
    cursor = cursor || (c.lpSrc == &g_SysSD[49] && c.sx == 0 && c.sy == 0 && c.x == 176 && c.y == 272);
  EXPECT_TRUE(cursor);
}

TEST_F(TitleScene, CommandsStartTheirKindOfPlay) {
  struct Case {
    int cmd;
    int serviceResult;
    int recordKind;
    int nextScene;  // -1: the menu stays
  };
  const Case cases[] = {
      {TITLE_CHALLENGE, 0, RECORD_CHALLENGE, SCENE_CHALLENGE},
      {TITLE_FREE, 0, RECORD_FREE, -1},
      {TITLE_FREE, 1, RECORD_FREE, SCENE_STAGE},
      {TITLE_REPLAY, 0, RECORD_REPLAY, -1},
      {TITLE_REPLAY, 1, RECORD_REPLAY, SCENE_STAGE},
      {TITLE_OPTIONS, 0, RECORD_STORY, SCENE_OPTION},
  };
  for (const Case& c : cases) {
    ResetShellDoubles();
    g_SceneManager.m_nScene = SCENE_TITLE;
    g_SceneManager.m_nPlayMode = c.cmd;
    g_SystemData.m_Rankings[c.recordKind].m_Enabled = 1;
    g_FakeShell.bFreeStageResult = c.serviceResult;
    g_FakeShell.bReplayResult = c.serviceResult;
    Open();
    RunFrame(0, 1);
    EXPECT_EQ(c.cmd, g_SceneManager.m_nPlayMode);
    if (c.cmd != TITLE_OPTIONS) {
      EXPECT_EQ(c.recordKind, g_SceneManager.m_nRecordKind) << c.cmd;
      EXPECT_EQ(1, g_SceneManager.m_bRanking) << c.cmd;
    }
    if (c.nextScene < 0) {
      EXPECT_EQ(1, Title()->m_nStep) << c.cmd;
      continue;
    }
    EXPECT_EQ(3, Title()->m_nStep) << c.cmd;
    EXPECT_EQ(c.nextScene, g_SceneManager.m_nNextScene) << c.cmd;
  }
}

TEST_F(TitleScene, TheFirstChallengeRunMakesARecordOfTheWorldCount) {
  g_SceneManager.m_nPlayMode = TITLE_CHALLENGE;
  Open();
  RunFrame(0, 1);
  EXPECT_EQ(1, g_FakeProgress.nResets);
  EXPECT_EQ(40u, g_FakeProgress.vChallengeCleared.size());

  // A challenge record that exists is loaded instead.
  ResetShellDoubles();
  g_SceneManager.m_nScene = SCENE_TITLE;
  g_SceneManager.m_nPlayMode = TITLE_CHALLENGE;
  g_FakeProgress.bChallengeFileExists = 1;
  Open();
  RunFrame(0, 1);
  EXPECT_EQ(0, g_FakeProgress.nResets);
  EXPECT_EQ(3, g_FakeProgress.nChallengeReached);
}

TEST_F(TitleScene, QuitClosesTheProgramWithoutAFade) {
  g_SceneManager.m_nPlayMode = TITLE_QUIT;
  Open();
  RunFrame(0, 1);
  EXPECT_EQ(1, g_FakeShell.nCloseRequests);
  EXPECT_EQ(1, Title()->m_nStep);
}

TEST_F(TitleScene, TheSlotListShowsTenRowsAndPagesByNine) {
  g_SceneManager.m_nPlayMode = TITLE_CONTINUE;
  g_FakeShell.vSlotHasData[12] = 1;
  Open();
  RunFrame(0, 1);
  ASSERT_EQ(2, Title()->m_nStep);
  EXPECT_EQ(2, g_MenuCursor.Levels());
  RunFrame(0, 0);
  EXPECT_EQ(1, g_FakeShell.nSlotScans);
  EXPECT_EQ(10, Title()->m_nListRows);
  RunFrame(DIR_RIGHT, 0);
  EXPECT_EQ(9, Cur().nRow);
  EXPECT_EQ(9, Title()->m_nListTop);
  RunFrame(DIR_RIGHT, 0);
  EXPECT_EQ(18, Cur().nRow);
  RunFrame(DIR_LEFT, 0);
  EXPECT_EQ(9, Cur().nRow);
  EXPECT_EQ(cTitleScene::m_nSlotListY, Cur().nY);
  // An empty slot refuses with the error sound.
  g_FakeShell.vSe.clear();
  RunFrame(0, 1);
  EXPECT_EQ(std::vector<int>{3}, g_FakeShell.vSe);
  EXPECT_EQ(2, Title()->m_nStep);
  // Cancel: back to the menu on the row it had.
  RunFrame(0, 2);
  EXPECT_EQ(1, Title()->m_nStep);
  EXPECT_EQ(1, g_MenuCursor.Levels());
  EXPECT_EQ(TITLE_CONTINUE, Cur().nRow);
  // A slot with data loads and goes to the world map; one that cannot be read
  // refuses as an empty one does.
  RunFrame(0, 1);
  RunFrame(0, 0);
  for (int i = 0; i < 12; ++i) RunFrame(DIR_DOWN, 0);
  g_FakeProgress.bSlotLoadFails = 1;
  g_FakeShell.vSe.clear();
  RunFrame(0, 1);
  EXPECT_EQ(std::vector<int>{3}, g_FakeShell.vSe);
  EXPECT_EQ(2, Title()->m_nStep);
  EXPECT_EQ(-1, g_FakeProgress.nLoadedSlot);
  g_FakeProgress.bSlotLoadFails = 0;
  RunFrame(0, 1);
  EXPECT_EQ(12, g_FakeProgress.nLoadedSlot);
  EXPECT_EQ(SCENE_WORLDMAP, g_SceneManager.m_nNextScene);
  EXPECT_EQ(3, Title()->m_nStep);
}

}  // namespace
