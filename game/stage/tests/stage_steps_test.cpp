// The steps after play: a miss settled once (the retry-or-map menu, a start
// again, game over), the game-over display, and the clear display's wait for
// the decision button.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/system_data.h"
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/menu_cursor.h"

namespace {

enum { STEP_BANNER = 1, STEP_PLAY = 2, STEP_PAUSE = 3, STEP_CLEAR = 4, STEP_RETRY = 5, STEP_GAMEOVER = 6, STEP_EXIT = 7 };
constexpr int kVkSpace = 0x20;

// The scene after every frame of a headless run.
struct cSeen {
  int step, lives, row, dead;
};
std::vector<cSeen> s_Seen;
cScriptedInput s_Keys;
int s_nSpaceFrame = -1;  // the frame at which Space is held for one frame

void Watch(cStageScene& scene) {
  s_Seen.push_back({scene.m_nStep, g_Progress.m_nRestLives, g_MenuCursor.m_lpCur->nRow,
                    Player.empty() ? 0 : Player.At(P1).m_bDead});
  s_Keys.SetKey(kVkSpace, static_cast<int>(s_Seen.size()) == s_nSpaceFrame);
}

class StepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    s_Seen.clear();
    s_Keys.ReleaseAll();
    s_nSpaceFrame = -1;
    SetInputSource(&s_Keys);
  }
  void TearDown() override { SetInputSource(nullptr); }

  // A play of FallingStage as the world map (or the free play) starts it,
  // with `lives` given at its start.
  static std::vector<std::string> Play(int recordKind, int lives, const std::vector<cHeadlessInput>& keys) {
    UseStage(FallingStage());
    g_Progress.m_nLives = lives;
    cHeadlessRun run;
    run.bTestPlay = 0;
    run.nPlayMode = recordKind == RECORD_STORY ? PLAYMODE_STORY : PLAYMODE_FREE;
    run.nRecordKind = recordKind;
    run.nFrames = static_cast<int>(keys.size());
    run.lpfnAfterFrame = Watch;
    run.lpfnAdjustPasses = [](cStagePasses& p) { p.lpfnEnterStage = nullptr; };
    return RunStageHeadless(run, keys);
  }
  static int FirstFrameOf(int step) {
    for (size_t i = 0; i < s_Seen.size(); ++i)
      if (s_Seen[i].step == step) return static_cast<int>(i);
    return -1;
  }
};

// A miss in the story, with 「死亡する度にワールドマップへ戻れる」 on: the menu
// stays up with its cursor where the player moves it, and one life is gone
// (entering the stage took one of the three, the miss another).
TEST_F(StepsTest, AMissInTheStoryOffersRetryOrMapAndTakesOneLife) {
  struct Case {
    int down, toMap;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}};  // two steps down wrap round to "リトライ"
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.down << " down");
    ResetPlayGlobals();
    s_Seen.clear();
    g_SystemData.m_StoryMapOnDeath = 1;
    g_MenuCursor.Reset();
    const std::vector<cHeadlessInput> keys = RetryMenuKeys(c.down);
    Play(RECORD_STORY, 3, keys);
    const int menu = FirstFrameOf(STEP_RETRY);
    ASSERT_GE(menu, 0) << "no retry menu";
    ASSERT_LT(menu, kRetryMenuFrame - 60) << "the hero took too long to fall";
    EXPECT_EQ(s_Seen[static_cast<size_t>(menu) - 1].lives, 2) << "play went on with two lives";
    ASSERT_GT(s_Seen.size(), static_cast<size_t>(kRetryMenuFrame + 2 * c.down));
    for (int f = menu; f < kRetryMenuFrame + 2 * c.down; ++f) {
      ASSERT_EQ(s_Seen[static_cast<size_t>(f)].step, STEP_RETRY) << "frame " << f;
      ASSERT_EQ(s_Seen[static_cast<size_t>(f)].lives, 1) << "frame " << f;
    }
    EXPECT_EQ(s_Seen[static_cast<size_t>(kRetryMenuFrame + 2 * c.down - 1)].row, c.down % 2);
    if (c.toMap) {
      EXPECT_EQ(g_SceneManager.m_nScene, SCENE_WORLDMAP);
      EXPECT_EQ(g_Progress.m_bBackFromStage, 1);
      EXPECT_EQ(g_Progress.m_nRestLives, 1);
      continue;
    }
    // The stage starts again at its banner, the hero alive, and plays.
    const size_t decided = static_cast<size_t>(kRetryMenuFrame + 2 * c.down);
    EXPECT_EQ(s_Seen[decided].step, STEP_BANNER);
    EXPECT_EQ(s_Seen[decided].lives, 1);
    EXPECT_EQ(s_Seen[decided].dead, 0);
    EXPECT_EQ(g_SceneManager.m_nScene, SCENE_STAGE);
    bool played = false;
    for (size_t f = decided; f < s_Seen.size(); ++f) played = played || s_Seen[f].step == STEP_PLAY;
    EXPECT_TRUE(played);
  }
}

// Without the menu (its switch off, or outside the story) a miss starts the
// stage again at once and takes one life.
TEST_F(StepsTest, AMissElsewhereStartsAgainAtOnce) {
  struct Case {
    int recordKind, mapOnDeath;
  } cases[] = {{RECORD_STORY, 0}, {RECORD_FREE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "record kind " << c.recordKind);
    ResetPlayGlobals();
    s_Seen.clear();
    g_SystemData.m_StoryMapOnDeath = c.mapOnDeath;
    Play(c.recordKind, 3, std::vector<cHeadlessInput>(200));
    EXPECT_EQ(FirstFrameOf(STEP_RETRY), -1);
    int restart = -1;
    for (size_t f = 1; f < s_Seen.size() && restart < 0; ++f)
      if (s_Seen[f - 1].step == STEP_PLAY && s_Seen[f].step == STEP_BANNER) restart = static_cast<int>(f);
    ASSERT_GE(restart, 0) << "the stage did not start again";
    EXPECT_EQ(s_Seen[static_cast<size_t>(restart)].lives, 1);
    EXPECT_EQ(s_Seen[static_cast<size_t>(restart)].dead, 0);
  }
}

// The last life lost: game over, until a press of the decision button leaves
// for the title. A pause from the game-over display stays open and returns to
// it. The press that leaves goes through the one-press filter, so that the
// title, which shares its latch, does not take the same held button too.
TEST_F(StepsTest, TheLastLifeLostShowsGameOverUntilADecision) {
  g_SystemData.m_HidePlacedOnPause = 0;  // the pause menu over the frame, the dead hero drawn too
  std::vector<cHeadlessInput> keys(260);
  s_nSpaceFrame = 200;                 // pause
  keys[210] = {0, 2};                  // cancel: back to the game-over display
  for (size_t f = 230; f < keys.size(); ++f) keys[f] = {0, 1};  // Z, held
  Play(RECORD_STORY, 1, keys);
  const int over = FirstFrameOf(STEP_GAMEOVER);
  ASSERT_GE(over, 0) << "no game over";
  ASSERT_LT(over, 200);
  EXPECT_EQ(FirstFrameOf(STEP_RETRY), -1);
  for (int f = over; f < 200; ++f) {
    EXPECT_EQ(s_Seen[static_cast<size_t>(f)].step, STEP_GAMEOVER) << "frame " << f;
    EXPECT_EQ(s_Seen[static_cast<size_t>(f)].lives, 0) << "frame " << f;
  }
  for (int f = 200; f < 210; ++f) EXPECT_EQ(s_Seen[static_cast<size_t>(f)].step, STEP_PAUSE) << "frame " << f;
  for (int f = 210; f < 230; ++f) EXPECT_EQ(s_Seen[static_cast<size_t>(f)].step, STEP_GAMEOVER) << "frame " << f;
  EXPECT_EQ(s_Seen[230].step, STEP_EXIT);
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_TITLE);
  EXPECT_EQ(g_Inputs.At(0).m_bButtonLatch, 1);
}

// The clear display: with its CLEAR! banner the decision counts once the
// banner has come in (200 ticks, 4 a frame); without it at once; with
// 「ステージクリアの後、決定キーの入力を待たずにシーンの切り替えを行う」 no
// key is needed.
TEST_F(StepsTest, TheClearDisplayTakesTheDecisionAfterItsBanner) {
  struct Case {
    int banner, noWait, presses;
    int leavesAt;  // the frame (from 1) that leaves for the exit
  } cases[] = {
      {1, 0, 1, 52},  // a press every other frame: the first after the banner
      {0, 0, 1, 2},   // the first press
      {1, 1, 0, 51},
      {0, 1, 0, 2},
      {1, 0, 0, -1},  // no press, no end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "banner " << c.banner << " no-wait " << c.noWait);
    ResetPlayGlobals();
    g_lpStageScene = nullptr;
    cStageScene scene;
    g_lpStageScene = &scene;
    UseStage(MakeStage(20, 15, 1, 1));
    g_Stage.m_ShowClear = c.banner;
    g_Stage.m_NoClearWait = c.noWait;
    scene.SetStage(0, 1);
    scene.m_nStep = STEP_CLEAR;
    scene.m_nSubStep = 0;
    int left = -1;
    for (int f = 1; f <= 80 && left < 0; ++f) {
      g_Inputs.At(0).m_wButton = c.presses && f % 2 == 0 ? 1 : 0;
      scene.StepClear();
      if (scene.m_nStep == STEP_EXIT) left = f;
    }
    EXPECT_EQ(left, c.leavesAt);
    g_lpStageScene = nullptr;
  }
}

}  // namespace
