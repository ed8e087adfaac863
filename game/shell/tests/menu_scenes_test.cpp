// The world-map menu, the challenge select and the options scene on the null
// back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "game/shell/challenge_scene.h"
#include "game/shell/option_data.h"
#include "game/shell/option_scene.h"
#include "game/shell/ranking.h"
#include "game/shell/tests/shell_double.h"
#include "game/shell/world_menu_scene.h"
#include "game/shell/menu_scene.h"
#include "media/bgm_base.h"
#include "media/menu_cursor.h"
#include "media/null/null_media.h"
#include "tools/testing/file_bytes.h"

namespace {

// Scenes are driven here as a player would drive them: Open starts one, RunFrame feeds it a
// direction and button bits for one frame, and the tests then look at the scene's step and
// sub-step, the cursor, the fake progress and shell, and the recorded drawing. In the second
// argument of RunFrame, 1 decides and 2 cancels. Many tests need an idle frame after a press,
// because a list or confirmation opens only in the frame that follows the change of step.
class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
  }
  void TearDown() override { StopNullMedia(); }
  cScene* Scene() { return CurrentScene(); }
  // The pointer is read afresh at each call, so the answer follows the cursor level that is
  // current after the last frame.
  const MENUPOS& Cur() { return *g_MenuCursor.m_lpCur; }
  void Open(int scene) {
    // The scene number is set directly, with no change of scene from another one. A failed ASSERT
    // here ends only this helper; the calling test goes on.
    g_SceneManager.m_nScene = scene;
    ASSERT_TRUE(RunUntilStep(1, 100));
  }
  // Compares whole texts against everything logged so far. Clear the log before the frame of
  // interest, or an older frame can satisfy the check.
  static bool Drew(const char* text) {
    for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw"))
      if (c.strText == text) return true;
    return false;
  }
  cSceneFolder m_Folder;
};

// ---- World-map menu ----------------------------------------------------------------------

TEST_F(MenuSceneTest, TheSaveListOpensOnTheLastSlotUsed) {
  struct Case {
    int lastSlot, row, top;
  };
  // Without a last slot (-1) the list starts at row 0. Slot 4 becomes the top row, but slot 95
  // does not: the top stops at 89, so that the ten rows 89 to 98 stay filled and the cursor stands
  // six rows down.
  const Case cases[] = {{-1, 0, 0}, {4, 4, 4}, {95, 95, 89}};
  for (const Case& c : cases) {
    ResetShellDoubles();
    g_FakeProgress.nLastSlot = c.lastSlot;
    Open(SCENE_WORLDMENU);
    RunFrame(0, 1);  // "セーブ"
    ASSERT_EQ(2, Scene()->m_nStep);
    RunFrame(0, 0);
    auto* menu = static_cast<cWorldMenuScene*>(Scene());
    EXPECT_EQ(c.row, Cur().nRow) << c.lastSlot;
    EXPECT_EQ(c.top, menu->m_nListTop) << c.lastSlot;
    EXPECT_EQ(10, menu->m_nListRows);
    // The scene is still at step 2 with its list open; the next case needs a new one that starts
    // from the beginning.
    g_SceneManager.DeleteScenes();
  }
}

TEST_F(MenuSceneTest, SavingAsksFirstAndCancelReturnsToTheList) {
  Open(SCENE_WORLDMENU);
  RunFrame(0, 1);
  RunFrame(DIR_DOWN, 0);  // the list opens: no move yet
  EXPECT_EQ(0, Cur().nRow);
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  RunFrame(0, 1);  // slot 2: the confirmation starts on "やっぱりやめる"
  EXPECT_EQ(2, Scene()->m_nSubStep);
  EXPECT_EQ(1, Cur().nRow);
  g_NullLog.Clear();
  RunFrame(0, 0);
  EXPECT_TRUE(Drew(" セーブする\n やっぱりやめる\n"));
  RunFrame(0, 2);
  EXPECT_EQ(2, Scene()->m_nStep);
  EXPECT_EQ(1, Scene()->m_nSubStep);
  // Cancelling the confirmation gives the list its cursor back on slot 2, not on the first row,
  // and nothing has been saved.
  EXPECT_EQ(2, Cur().nRow);
  EXPECT_TRUE(g_FakeProgress.vSavedSlots.empty());
  RunFrame(0, 1);
  // The confirmation opens on row 1 again. Direction and button come in the same frame, and the
  // move counts first, so the press decides row 0.
  RunFrame(DIR_UP, 1);  // "セーブする"
  EXPECT_EQ(std::vector<int>{2}, g_FakeProgress.vSavedSlots);
  EXPECT_EQ(std::vector<int>{0}, g_FakeProgress.vSavedByItself) << "the player's choice";
  EXPECT_EQ(2, g_FakeProgress.nLastSlot);
  EXPECT_EQ(5, g_FakeShell.vSe.back());
  EXPECT_EQ(1, Scene()->m_nSubStep);
  // The list stays open after a save; it takes a cancel to return to the menu, whose cursor is
  // still on row 0.
  RunFrame(0, 2);
  EXPECT_EQ(1, Scene()->m_nStep);
  EXPECT_EQ(0, Cur().nRow);
}

TEST_F(MenuSceneTest, AutoSaveStartsOnItsStateAndSavesWhenSwitchedOn) {
  // No slot used yet: the notice instead of the menu.
  Open(SCENE_WORLDMENU);
  RunFrame(DIR_DOWN, 0);
  RunFrame(0, 1);
  g_NullLog.Clear();
  RunFrame(0, 0);
  EXPECT_EQ(2, Scene()->m_nSubStep);
  EXPECT_TRUE(Drew("保存先が不明です！一度は「セーブ」して下さい！\n"));
  RunFrame(0, 1);
  EXPECT_EQ(1, Scene()->m_nStep);

  // The menu cursor still stands on the auto-save row, so each pass opens the choice with a single
  // press.
  for (int on : {1, 0}) {
    g_FakeProgress.nLastSlot = 7;
    g_FakeProgress.bAutoSave = on;
    g_FakeProgress.vSavedSlots.clear();
    g_FakeProgress.vSavedAutoSave.clear();
    g_FakeProgress.vSavedByItself.clear();
    RunFrame(0, 1);
    RunFrame(0, 0);
    // The choice starts on the present state: row 0 when on, row 1 when off. Only the second pass
    // has to move up, and both end by deciding row 0.
    EXPECT_EQ(on ? 0 : 1, Cur().nRow);
    if (!on) RunFrame(DIR_UP, 0);
    RunFrame(0, 1);
    EXPECT_EQ(1, g_FakeProgress.bAutoSave);
    EXPECT_EQ(std::vector<int>{7}, g_FakeProgress.vSavedSlots);
    // The slot keeps the switch on, so that a resumed game saves on by itself.
    EXPECT_EQ(std::vector<int>{1}, g_FakeProgress.vSavedAutoSave);
    EXPECT_EQ(std::vector<int>{1}, g_FakeProgress.vSavedByItself) << "the last slot, not one chosen now";
    EXPECT_EQ(1, Scene()->m_nStep);
  }
}

TEST_F(MenuSceneTest, TheTotalScoreWindowNeedsAScore) {
  // The switch alone is not enough: the first frame has a score sum of 0 and must show no total.
  g_SystemData.m_StoryShowTotal = 1;
  Open(SCENE_WORLDMENU);
  g_NullLog.Clear();
  RunFrame(0, 0);
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) EXPECT_EQ(std::string::npos, c.strText.find("トータルスコア"));
  g_FakeProgress.nScoreSum = 1234;
  g_NullLog.Clear();
  RunFrame(0, 0);
  EXPECT_TRUE(Drew("トータルスコア1234"));
}

TEST_F(MenuSceneTest, ToTitleAsksAndLeavesWithoutResettingTheCursor) {
  Open(SCENE_WORLDMENU);
  RunFrame(DIR_UP, 0);  // wraps to "タイトルへ"
  RunFrame(0, 1);
  RunFrame(0, 0);
  // As with saving, the question starts on the row that changes nothing, so a second press of the
  // button does not leave the game.
  EXPECT_EQ(1, Cur().nRow);
  RunFrame(DIR_UP, 1);
  EXPECT_EQ(6, Scene()->m_nStep);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nNextScene);
  // The count bounds the wait: a scene that never hands over fails the check below instead of
  // hanging the test.
  for (int i = 0; i < 100 && g_SceneManager.m_nScene == SCENE_WORLDMENU; ++i) RunFrame(0, 0);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
  EXPECT_EQ(SCENE_WORLDMENU, g_SceneManager.m_nPrevScene);
}

// ---- Challenge select ---------------------------------------------------------------------

TEST_F(MenuSceneTest, ChallengeRowsFollowTheWorldsReached) {
  struct Case {
    int allWorlds, reached, top, total, rows;
  };
  // With the switch off the total is the number reached, otherwise it is 40 whatever was reached.
  // The rows shown are those left from the top, ten at most: 25 reached from top 20 leaves 5, and
  // 40 from top 35 leaves 5 as well.
  const Case cases[] = {{0, 1, 0, 1, 1}, {0, 25, 20, 25, 5}, {0, 25, 0, 25, 10}, {1, 1, 0, 40, 10}, {1, 1, 35, 40, 5}};
  for (const Case& c : cases) {
    ResetShellDoubles();
    g_SystemData.m_ChallengeAllWorlds = c.allWorlds;
    g_FakeProgress.nChallengeReached = c.reached;
    g_SceneManager.m_nChallengeTop = c.top;
    g_SceneManager.m_nChallengeCursor = c.top;
    Open(SCENE_CHALLENGE);
    auto* ch = static_cast<cChallengeScene*>(Scene());
    ch->CountRows();
    EXPECT_EQ(c.total, ch->m_nTotalRows);
    EXPECT_EQ(c.rows, ch->m_nListRows) << c.reached << " " << c.top;
    g_SceneManager.DeleteScenes();
  }
  EXPECT_EQ("data\\mapq\\c01-1.mapq", cChallengeScene::WorldStagePath(1));
  // The number is padded to two digits only, so world 100 widens the name instead of being cut.
  EXPECT_EQ("data\\mapq\\c100-1.mapq", cChallengeScene::WorldStagePath(100));
}

TEST_F(MenuSceneTest, MovingTheChallengeCursorPreviewsTheWorld) {
  g_SystemData.m_ChallengeAllWorlds = 1;
  g_SystemData.m_Rankings[1].m_Enabled = 1;
  g_SceneManager.m_nRecordKind = RECORD_CHALLENGE;
  g_SceneManager.m_bRanking = 1;
  cRanking r;
  r.m_Tables[0].Insert("w2", 4242);
  // The ranking of the second world has to be on disk before the scene opens, as the preview reads
  // it when the cursor arrives.
  ASSERT_EQ(1, SaveRanking(r, RECORD_CHALLENGE, "data\\mapq\\c02.", 0, 0, 0));
  Open(SCENE_CHALLENGE);
  EXPECT_EQ("data\\mapq\\c01.", g_FakeProgress.strStage);
  // Nothing was saved for the first world, so its table shows an unused first entry. The value
  // 4242 may appear only after the move.
  EXPECT_EQ(0, g_Ranking.m_Tables[0].m_Entries[0].m_bUsed);
  RunFrame(DIR_DOWN, 0);
  EXPECT_EQ("data\\mapq\\c02.", g_FakeProgress.strStage);
  EXPECT_EQ(4242, g_Ranking.m_Tables[0].m_Entries[0].m_nValue);
  // Button 3 shows the ranking on the page.
  g_NullLog.Clear();
  RunFrame(0, 4);
  EXPECT_EQ(1, g_FakeProgress.bShowRanking);
  EXPECT_TRUE(Drew("w2"));
}

TEST_F(MenuSceneTest, RankingsOffHideTheRankingSilently) {
  g_SystemData.m_Rankings[1].m_Enabled = 0;
  g_FakeProgress.bShowRanking = 1;
  Open(SCENE_CHALLENGE);
  // Sounds made while opening are dropped, so that the list shows only what buttons 4 and 8 cause.
  g_FakeShell.vSe.clear();
  RunFrame(0, 4);
  RunFrame(0, 8);
  // The flag was 1 before the scene opened: with rankings off it is put back to 0, and neither
  // button turns it on again.
  EXPECT_EQ(0, g_FakeProgress.bShowRanking);
  EXPECT_TRUE(g_FakeShell.vSe.empty());
}

TEST_F(MenuSceneTest, ChoosingAChallengeWorld) {
  g_SystemData.m_ChallengeAllWorlds = 1;
  g_SystemData.m_InfiniteLives[1] = 0;
  g_SystemData.m_InitialLives[1] = 3;
  Open(SCENE_CHALLENGE);
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  RunFrame(0, 1);
  // c03-1 is missing.
  EXPECT_EQ(1, Scene()->m_nStep);
  // A stage that cannot be loaded keeps the scene at step 1 with a sound and one box. The cursor
  // does not move, so the same press succeeds once the path is loadable.
  EXPECT_EQ(3, g_FakeShell.vSe.back());
  ASSERT_EQ(1u, g_FakeShell.vBoxes.size());
  EXPECT_EQ("ステージファイル data\\mapq\\c03-1.mapq が読み込めません！", g_FakeShell.vBoxes[0]);
  g_FakeShell.vLoadableStages = {"data\\mapq\\c03-1.mapq"};
  RunFrame(0, 1);
  EXPECT_EQ(2, Scene()->m_nStep);
  EXPECT_EQ(SCENE_STAGE, g_SceneManager.m_nNextScene);
  // Rows count from 0 and worlds from 1: two moves down reach row 2, which is world 3, while the
  // remembered cursor below stays 2.
  EXPECT_EQ(3, g_FakeProgress.nWorldNo);
  EXPECT_EQ(1, g_FakeProgress.bStageRun);
  EXPECT_EQ(3, g_FakeProgress.nLives);
  // The life being played is taken off the initial 3.
  EXPECT_EQ(2, g_FakeProgress.nRestLives);
  EXPECT_EQ(2, g_SceneManager.m_nChallengeCursor);
}

// ---- Options --------------------------------------------------------------------------------

class OptionSceneTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // 17 sounds, numbered 0 to 16; the volume test checks both ends of that range.
    StartTestSounds(17);
  }
  void TearDown() override {
    // Undone in the opposite order to the setup: sounds and music end before the base class takes
    // down the media.
    StopTestSounds();
    g_Bgm.UnInit();
    MenuSceneTest::TearDown();
  }
  int Volume(int sound) { return TestSoundVolume(sound); }
  // Opens the value of the options menu's row.
  void Edit(int row) {
    // Counts from the first row, so call it only while the menu cursor is there, as it is right
    // after Open.
    for (int i = 0; i < row; ++i) RunFrame(DIR_DOWN, 0);
    RunFrame(0, 1);
    ASSERT_EQ(2, Scene()->m_nSubStep);
  }
};

TEST_F(OptionSceneTest, VolumeWrapsAndEverySoundFollows) {
  g_OptionData.m_nSeLevel = 10;
  Open(SCENE_OPTION);
  Edit(OPT_SE);
  RunFrame(DIR_UP, 0);
  EXPECT_EQ(0, g_OptionData.m_nSeLevel);
  // Volumes are in hundredths of a decibel: -10000 is silence and 0 is full volume. Step 0 is set
  // to silence outright, as the formula further down would give only -350.
  EXPECT_EQ(-10000, Volume(0));
  EXPECT_EQ(-10000, Volume(16));
  RunFrame(DIR_DOWN, 0);
  EXPECT_EQ(10, g_OptionData.m_nSeLevel);
  EXPECT_EQ(0, Volume(3));
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  EXPECT_EQ(-30 * 10 / 10 - 50, Volume(3));  // step 8: -80
  // Cancel brings the old step back, and every sound with it.
  RunFrame(0, 2);
  EXPECT_EQ(10, g_OptionData.m_nSeLevel);
  EXPECT_EQ(0, Volume(5));
  EXPECT_EQ(1, Scene()->m_nSubStep);
}

TEST_F(OptionSceneTest, MenuColourWrapsAndDecideKeepsIt) {
  g_OptionData.m_nMenuColor = 23;
  Open(SCENE_OPTION);
  Edit(OPT_COLOR);
  // Up from 23, the last colour, wraps to 0. The old value differs from the new one, so the check
  // after deciding shows which was kept.
  RunFrame(DIR_UP, 0);
  EXPECT_EQ(0, g_OptionData.m_nMenuColor);
  g_NullLog.Clear();
  RunFrame(0, 0);
  // The selected-entry picture on the row, the small cursor at x 192.
  bool selected = false, cursor = false;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt")) {
    selected = selected || (c.lpSrc == &g_SysSD[49] && c.sx == 80 && c.x == 48 && c.y == 96);
    cursor = cursor || (c.lpSrc == &g_SysSD[49] && c.sx == 64 && c.x == 192 && c.y == 96);
  }
  EXPECT_TRUE(selected);
  EXPECT_TRUE(cursor);
  RunFrame(0, 1);
  EXPECT_EQ(0, g_OptionData.m_nMenuColor);
  EXPECT_EQ(1, Scene()->m_nSubStep);
}

// A decided value is on the disk at once: a game closed in the options, or
// ended with the Windows session, never runs the scene's leaving. A value
// still being changed is not decided.
TEST_F(OptionSceneTest, ADecidedValueIsWrittenAtOnce) {
  g_OptionData.m_nSeLevel = 7;
  Open(SCENE_OPTION);
  Edit(OPT_SE);
  RunFrame(DIR_UP, 0);
  // The step is already 8 in memory, but no file exists until the value is decided.
  EXPECT_TRUE(testing_util::ReadAll(kOptionDataPath).empty());
  RunFrame(0, 1);
  cOptionData back;
  ASSERT_EQ(1, LoadOptionData(back, kOptionDataPath));
  EXPECT_EQ(8, back.m_nSeLevel);
  RunFrame(0, 1);
  ASSERT_EQ(2, Scene()->m_nSubStep);
  RunFrame(DIR_UP, 0);
  EXPECT_EQ(9, g_OptionData.m_nSeLevel);
  ASSERT_EQ(1, LoadOptionData(back, kOptionDataPath));
  // The value being edited is 9 in memory while the file keeps the decided 8.
  EXPECT_EQ(8, back.m_nSeLevel);
}

// A file that may not be written: the player is told as a value is decided,
// not again as the scene is left with those options; the save is tried
// again all the same, and a file writable by then takes them.
TEST_F(OptionSceneTest, AFileThatMayNotBeWrittenIsToldOnceForTheSameOptions) {
  cOptionData stored;
  // The file has to exist before it can be made read-only.
  ASSERT_EQ(1, stored.SaveFile(kOptionDataPath));
  testing_util::SetReadOnly(kOptionDataPath, true);
  const auto leave = [] {
    RunFrame(0, 2);
    for (int i = 0; i < 100 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) RunFrame(0, 0);
    EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
  };
  for (const bool writableAtTheEnd : {false, true}) {
    SCOPED_TRACE(writableAtTheEnd ? "writable again before leaving" : "read-only to the end");
    g_FakeShell.vBoxes.clear();
    // The pass before ended in the title scene; its scenes are removed so that Open builds the
    // options anew.
    g_SceneManager.DeleteScenes();
    Open(SCENE_OPTION);
    Edit(OPT_SE);
    // Each pass raises the level once more, so its options differ from those last reported and the
    // player is told again, once per pass.
    RunFrame(DIR_UP, 0);
    RunFrame(0, 1);
    ASSERT_EQ(1u, g_FakeShell.vBoxes.size());
    EXPECT_NE(g_FakeShell.vBoxes[0].find("user_data\\Option.dat の保存に失敗しました！"), std::string::npos);
    if (writableAtTheEnd) testing_util::SetReadOnly(kOptionDataPath, false);
    leave();
    EXPECT_EQ(1u, g_FakeShell.vBoxes.size()) << "told again on leaving";
  }
  cOptionData back;
  ASSERT_EQ(1, LoadOptionData(back, kOptionDataPath));
  // Only the save on leaving in the second pass could reach the disk, so equal levels show that it
  // was tried without a second box.
  EXPECT_EQ(g_OptionData.m_nSeLevel, back.m_nSeLevel);
}

TEST_F(OptionSceneTest, LeavingWritesTheFileAndActsOnTheMusicSwitch) {
  SetDefaultBgmNames();
  g_Bgm.Init(1, g_BgmOggNames, g_BgmMidiNames, 5);
  ASSERT_TRUE(g_Bgm.m_bInit);
  // Any number but 0 will do: leaving with the music off has to reset it.
  g_SceneManager.m_nSystemBgm = 3;
  Open(SCENE_OPTION);
  Edit(OPT_BGM);
  g_NullLog.Clear();
  RunFrame(DIR_UP, 0);
  EXPECT_EQ(0, g_OptionData.m_bBgm);
  EXPECT_TRUE(Drew("OFF"));
  RunFrame(0, 1);
  // The ranking name asks the main window for the name dialog.
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  RunFrame(DIR_DOWN, 0);
  RunFrame(0, 1);
  EXPECT_EQ(1, g_FakeShell.nNameEntries);
  RunFrame(0, 2);
  for (int i = 0; i < 100 && g_SceneManager.m_nScene == SCENE_OPTION; ++i) RunFrame(0, 0);
  EXPECT_EQ(SCENE_TITLE, g_SceneManager.m_nScene);
  // Deciding OFF changes only the option; the music manager is checked after the scene has been
  // left, where the switch takes effect.
  EXPECT_FALSE(g_Bgm.m_bInit);
  EXPECT_EQ(0, g_SceneManager.m_nSystemBgm);
  cOptionData back;
  ASSERT_EQ(1, LoadOptionData(back, kOptionDataPath));
  EXPECT_EQ(0, back.m_bBgm);
  // The levels opened for the value and the menu are gone again, and just the base level remains.
  EXPECT_EQ(1, g_MenuCursor.Levels());

  // Switched on again, leaving starts the music manager.
  g_OptionData.m_bBgm = 1;
  ApplyBgmOption();
  EXPECT_TRUE(g_Bgm.m_bInit);
}

}  // namespace
