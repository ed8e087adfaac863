#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "datamodel/system_data.h"
#include "foundation/random.h"
#include "game/objects/input.h"
#include "game/stage/headless_run.h"
#include "game/stage/key_log.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_passes.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/shell/shell_hooks.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_start.h"
#include "game/stage/tests/stage_fixture.h"

namespace {
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_SceneManager.m_nPlayMode = 3;
    g_lpStageScene = &m_Scene;
  }
  void TearDown() override {
    g_lpStageScene = nullptr;
    SetInputSource(nullptr);
  }
  void Start(const cStage& s) {
    UseStage(s);
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
  }
  cStageScene m_Scene;
};

// Which pause entries (quit, resume, retry, map) a kind of play allows: the
// story's retry and map entries have a switch each and need the world cleared.
// A replay's play is the recording's: it can only be left or watched on,
// whatever kind of play was recorded.
TEST_F(PlayTest, PauseMenuEntriesByKindOfPlay) {
  struct Case {
    int kind, playMode, storyRetry, storyMap, challengeRetry, cleared;
    int enabled[4];
  } cases[] = {
      {RECORD_STORY, 1, 1, 1, 1, 1, {1, 1, 1, 1}},
      {RECORD_STORY, 1, 1, 0, 1, 1, {1, 1, 1, 0}},
      {RECORD_STORY, 1, 0, 1, 1, 1, {1, 1, 0, 1}},
      {RECORD_STORY, 1, 1, 1, 1, 0, {1, 1, 0, 0}},
      {RECORD_CHALLENGE, 2, 1, 1, 1, 1, {1, 1, 1, 0}},
      {RECORD_CHALLENGE, 2, 1, 1, 0, 1, {1, 1, 0, 0}},
      {RECORD_FREE, 3, 0, 0, 0, 0, {1, 1, 1, 0}},
      {RECORD_REPLAY, kPlayModeReplay, 1, 1, 1, 1, {1, 1, 0, 0}},
      {RECORD_STORY, kPlayModeReplay, 1, 1, 1, 1, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    g_SceneManager.m_nRecordKind = c.kind;
    g_SceneManager.m_nPlayMode = c.playMode;
    g_SystemData.m_StoryRetry = c.storyRetry;
    g_SystemData.m_StoryMapReturn = c.storyMap;
    g_SystemData.m_ChallengeRetry = c.challengeRetry;
    g_Progress.m_nWorldNo = 1;
    g_Progress.m_vWorldCleared.assign(2, 0);
    g_Progress.m_vWorldCleared.At(1) = c.cleared;
    g_Progress.m_vChallengeWorlds.resize(1);
    g_Progress.m_vChallengeWorlds.At(0).m_bCleared = c.cleared;
    m_Scene.BuildPauseMenu();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(m_Scene.m_vPauseMenu.At(i).m_Enabled, c.enabled[i])
          << "kind " << c.kind << " mode " << c.playMode << " entry " << i;
  }
}

// F2 saves the play before this one, of this entry into the stage: after a
// retry or a death there is one. A stage entered anew has none, whatever was
// played before it (another stage's keys with this stage would make a
// replay that plays nothing like its play): F2 sounds the error then and
// asks for no save.
std::vector<int> s_vSounds, s_vSaves;
TEST_F(PlayTest, F2SavesOnlyAPreviousPlayOfThisEntry) {
  s_vSounds.clear();
  s_vSaves.clear();
  cMenuLinks links;
  links.lpfnPlaySe = [](int n) { s_vSounds.push_back(n); };
  SetMenuLinks(links);
  SetWindowServiceHandler([](int service, int previous) {
    if (service == SERVICE_SAVE_REPLAY) s_vSaves.push_back(previous);
    return 1;
  });
  g_SystemData.m_AllowReplaySave = 1;
  cScriptedInput keys;
  SetInputSource(&keys);
  g_KeyLog.Record(INPUT_RIGHT, 1);  // the play of the stage before
  UseStage(MakeStage(20, 15, 1, 1));
  m_Scene.BeginEntry();
  m_Scene.SetStage(0, 1);
  m_Scene.m_nStep = 2;
  for (int i = 0; i < 5; ++i) m_Scene.StepPlay();
  keys.SetKey(0x71, 1);
  m_Scene.StepPlay();
  EXPECT_TRUE(s_vSaves.empty()) << "a play from before the entry";
  EXPECT_EQ(s_vSounds, std::vector<int>{3});
  keys.SetKey(0x71, 0);
  // A retry: the entry's first play is the previous one now.
  g_Progress.RestoreStageStart(1);
  m_Scene.SetStage(1, 0);
  m_Scene.m_nStep = 2;
  keys.SetKey(0x71, 1);
  m_Scene.StepPlay();
  EXPECT_EQ(s_vSaves, std::vector<int>{1});
  EXPECT_EQ(g_KeyLogPrev.m_vDirRuns.size(), 1u);
  EXPECT_EQ(g_KeyLogPrev.m_vDirRuns.At(0), 6);  // the frame of the refused F2 played on
  SetMenuLinks(cMenuLinks());
  SetWindowServiceHandler(nullptr);
  g_KeyLog.Reset();
  g_KeyLogPrev.Reset();
}

TEST_F(PlayTest, NoSubstepsStillDraws) {
  cStage s = MakeStage(20, 15, 1, 1);
  s.m_HitLevel = 0;
  Start(s);
  g_Stage.m_SubSteps = 0;
  static int draws = 0;
  draws = 0;
  cStagePasses p;
  p.lpfnDrawStatus = [](cStageScene&, int) { ++draws; };
  SetStagePasses(p);
  m_Scene.StepPlay();
  EXPECT_EQ(m_Scene.m_nSubstepTotal, 0);
  EXPECT_EQ(draws, 1);
}

TEST_F(PlayTest, LifeTimers) {
  cStage s = MakeStage(20, 15, 1, 1);
  PlaceEnemy(s, 5, 5);
  PlaceEnemy(s, 7, 5);
  Start(s);
  g_CharaList.front().m_nLife = kNoLifeLimit;
  g_CharaList.back().m_nLife = 0;
  m_Scene.StepPlay();
  ASSERT_EQ(g_CharaList.size(), 1u);
  EXPECT_EQ(g_CharaList.front().m_nLife, kNoLifeLimit);
}

TEST_F(PlayTest, PauseAndResumeReturnToTheStepWithButtonsReleased) {
  Start(MakeStage(20, 15, 1, 1));
  cScriptedInput keys;
  SetInputSource(&keys);
  keys.SetKey(0x20, 1);
  m_Scene.m_nSubStep = 0;
  m_Scene.StepPlay();
  EXPECT_EQ(m_Scene.m_nStep, 3);
  keys.SetKey(0x20, 0);
  m_Scene.StepPause();  // opens with the cursor on "つづける"
  g_Inputs.At(0).m_wButton = 1;
  m_Scene.StepPause();
  EXPECT_EQ(m_Scene.m_nStep, 2);
  EXPECT_EQ(m_Scene.m_bReleaseButtons, 1);
  g_Inputs.At(0).m_wButton = 1;  // still held: ignored
  m_Scene.StepPlay();
  EXPECT_EQ(g_Inputs.At(0).m_wButton, 0);
  g_Inputs.At(0).m_wButton = 0;
  m_Scene.StepPlay();
  EXPECT_EQ(m_Scene.m_bReleaseButtons, 0);
}

int SqueezeLeftRight(cChara& c) {
  c.LRUD[LRUD_LEFT] = c.LRUD[LRUD_RIGHT] = 1;
  return 0;
}

TEST_F(PlayTest, SqueezedHeroDiesUnlessItsGraceRuns) {
  for (int grace : {0, 2}) {
    ResetPlayGlobals();
    Start(MakeStage(20, 15, 1, 1));
    cStagePasses p;
    p.lpfnCheckBlocksX = SqueezeLeftRight;
    SetStagePasses(p);
    Player.At(0).m_nCrushGrace = grace;
    m_Scene.StepPlay();
    EXPECT_EQ(Player.At(0).m_bDead, grace == 0 ? 1 : 0) << "grace " << grace;
  }
}

TEST_F(PlayTest, RemovalAreasOnlyInTheFirstSubstep) {
  cStage s = MakeStage(60, 15, 1, 1);
  s.SetHitLevel(2);
  s.m_AutoVanish.At(VANISH_ENEMY).m_VanishRight = 1;
  PlaceEnemy(s, 5, 5);
  Start(s);
  ASSERT_EQ(g_Stage.m_SubSteps, 2);
  ASSERT_EQ(g_CharaList.size(), 1u);
  // The character walks far off to the right as it acts in substep 1, after
  // that substep found it on the screen; substep 2 sees it off the screen.
  static int s_nActings;
  s_nActings = 0;
  cStagePasses p;
  p.lpfnCharaActing = [](cStageChara& c, cCheckedVector<char>&) {
    if (++s_nActings == 1) {
      c.m_dX += 2000;
      c.m_dRight += 2000;
    }
    return 1;
  };
  SetStagePasses(p);
  m_Scene.StepPlay();
  EXPECT_EQ(s_nActings, 2);
  EXPECT_EQ(g_CharaList.size(), 1u) << "removed in substep 2";
  // Substep 1 of the next frame removes it.
  m_Scene.StepPlay();
  EXPECT_TRUE(g_CharaList.empty());
}

TEST_F(PlayTest, DrawingLeavesPlaysRandomNumbersAndLatchesAlone) {
  Start(MakeStage(20, 15, 1, 1));
  // A block that appears, and then stays, on a coin toss of a status condition.
  static cBlockCell s_Cell;
  static int s_nAsked, s_nShown;
  s_Cell = cBlockCell();
  cCond toss;
  toss.m_Kind = 4;
  s_Cell.m_AppearConds = {toss};
  s_Cell.m_AppearLatch = 1;
  s_nAsked = s_nShown = 0;
  cStagePasses p;
  p.lpfnStatusCond = [](const cCond&, cChara&) { return RandRange(0, 1); };
  p.lpfnDrawBlocks = [](cStageScene& scene, int) {
    ++s_nAsked;
    s_nShown += scene.CheckBlockCond(s_Cell);
  };
  SetStagePasses(p);
  SeedRandom(12345);
  // A frame shown over and over, as under a pause menu.
  for (int i = 0; i < 20; ++i) m_Scene.Draw(0, 1, 0, 1);
  EXPECT_EQ(RandomState(), 12345u);
  EXPECT_EQ(s_Cell.m_bLatched, 0);
  EXPECT_GT(s_nShown, 0);
  EXPECT_LT(s_nShown, s_nAsked);
  // Play asks on the game's generator and latches.
  int tries = 0;
  while (!m_Scene.CheckBlockCond(s_Cell) && ++tries < 100) {
  }
  EXPECT_NE(RandomState(), 12345u);
  EXPECT_EQ(s_Cell.m_bLatched, 1);
}

TEST(Headless, SameStageAndInputGiveTheSameDigests) {
  std::vector<std::vector<std::string>> runs;
  for (int i = 0; i < 2; ++i) {
    ResetPlayGlobals();
    cStage s = MakeStage(40, 15, 2, 5);
    s.m_Gravity = 0.4;
    s.m_UseTimeLimit = 1;
    s.m_TimeLimit = 3;
    for (int x = 0; x < 40; ++x) {  // a floor, so that only the time ends the play
      cEdBlock b;
      b.m_GraphicNo = 1;
      b.m_X = static_cast<int16_t>(x);
      b.m_Y = 6;
      s.m_BlockGrid.push_back(b);
    }
    PlaceEnemy(s, 10, 5);
    UseStage(s);
    cHeadlessRun run;
    run.nFrames = 300;
    run.nSeed = 1234;
    std::vector<cHeadlessInput> keys(300);
    for (size_t f = 0; f < keys.size(); ++f) keys[f] = {static_cast<uint16_t>(f % 7 == 0 ? 2 : 0), static_cast<uint16_t>(f % 11 == 0)};
    runs.push_back(RunStageHeadless(run, keys));
  }
  ASSERT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
  // The time limit of 3 s ran out, the hero died, and once its death was
  // shown the stage started again with the full time.
  const std::vector<std::string>& d = runs[0];
  auto number = [](const std::string& line, const char* key) {
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : atoi(line.c_str() + at + strlen(key));
  };
  size_t out = 0;
  while (out < d.size() && number(d[out], " time=") != 0) ++out;
  ASSERT_LT(out, d.size()) << "the time never ran out";
  EXPECT_GE(number(d[out], " frame="), 3 * 60);
  size_t again = out + 1;
  while (again < d.size() && number(d[again], " frame=") >= number(d[again - 1], " frame=")) ++again;
  ASSERT_LT(again, d.size()) << "the stage did not start again";
  EXPECT_GT(again - out, 30u) << "the death was not shown";
  EXPECT_EQ(number(d[again], " time="), 3);
}

TEST(Headless, KeyLogText) {
  const std::vector<cHeadlessInput> k = ParseKeyLogText("1 0\n0x2 1 3\nbad\n");
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].wDir, 1);
  EXPECT_EQ(k[3].wDir, 2);
  EXPECT_EQ(k[3].wButton, 1);
}
}  // namespace

// The start-up installs the stage scene as scene 4 of the scene manager; it is
// reachable through g_lpStageScene while it lives.
TEST(StageSceneInShell, SceneFourIsTheStageSceneOnceInstalled) {
  InstallStageShellHooks();
  cSceneManager sm;
  sm.SwitchScene(SCENE_STAGE);
  ASSERT_NE(nullptr, sm.GetScene(SCENE_STAGE));
  ASSERT_NE(nullptr, g_lpStageScene);
  EXPECT_EQ(AsStageScene(sm.GetScene(SCENE_STAGE)), g_lpStageScene);
  sm.SwitchScene(SCENE_TITLE);
  EXPECT_EQ(nullptr, g_lpStageScene);
  SetShellHooks(cShellHooks());
}
