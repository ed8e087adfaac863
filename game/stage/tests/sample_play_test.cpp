// The sample game played headless, stage by stage, with the key sequences
// kept beside it: every story stage and the challenge stage reaches its clear
// with a score, and a second play of the same keys repeats the first one
// digest for digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/system_data.h"
#include "game/objects/input.h"
#include "game/shell/progress_access.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/shell/startup_tables.h"
#include "game/shell/world_map_rules.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_snapshot.h"
#include "tools/make_default/sample_game.h"
#include "tools/project/project_maker.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStepPlay = 2;
constexpr int kStepClear = 4;
constexpr int kStepExit = 7;

int StepOf(const std::string& digest) { return atoi(digest.c_str() + digest.find("step=") + 5); }
int ScoreOf(const std::string& digest) { return atoi(digest.c_str() + digest.find(" score=") + 7); }

std::vector<cHeadlessInput> InputOf(const SampleKeySequence& keys) {
  std::vector<cHeadlessInput> input;
  for (int32_t f = 0; f < keys.frames; ++f) {
    const int32_t mask = SampleKeysAt(keys, f);
    cHeadlessInput in;
    if (mask & kSampleKeyRight) in.wDir |= INPUT_RIGHT;
    if (mask & kSampleKeyLeft) in.wDir |= INPUT_LEFT;
    if (mask & kSampleKeyJump) in.wButton |= 1;  // Z
    if (mask & kSampleKeyShot) in.wButton |= 2;  // X
    input.push_back(in);
  }
  return input;
}

// The sample written into a project folder made from the build tree's
// generated one, and loaded as the game loads it.
class SampleProject : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Old = fs::current_path();
    ProjectOptions options;
    options.assetsFolder = TESSALY_PROJECT_DIR;
    const fs::path folder = s_Old / "sample_project";
    fs::remove_all(folder);
    ASSERT_EQ(MakeProject(folder.string(), options), 1);
    fs::current_path(folder);
    ASSERT_EQ(LoadProjectData(), 1);
    BuildStartupTables(Database);
  }
  static void TearDownTestSuite() { fs::current_path(s_Old); }

  // One play of the stage from its start, as a test play: one digest a frame.
  static std::vector<std::string> Play(int stage) {
    g_Progress = cSaveData();
    EXPECT_EQ(LoadStageForPlay(SampleStagePath(stage), 1, &g_StageSnapshot), 1);
    const SampleKeySequence& keys = SampleStageKeys(stage);
    cHeadlessRun run;
    run.nFrames = keys.clearBy;
    return RunStageHeadless(run, InputOf(keys));
  }

  static fs::path s_Old;
};
fs::path SampleProject::s_Old;

class SamplePlay : public SampleProject, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Stages, SamplePlay, ::testing::Range(0, kSampleStageCount),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return p.param < 4 ? "Story" + std::to_string(p.param + 1) : std::string("Challenge");
                         });

TEST_P(SamplePlay, ClearsWithItsKeysTheSameEveryTime) {
  const std::vector<std::string> first = Play(GetParam());
  size_t clear = 0;
  bool playing = false;
  for (; clear < first.size() && StepOf(first[clear]) != kStepClear; ++clear) {
    // The hero never dies on the way: the stage would start again.
    ASSERT_FALSE(playing && StepOf(first[clear]) < kStepPlay) << "the play started again at " << first[clear];
    playing = playing || StepOf(first[clear]) == kStepPlay;
  }
  ASSERT_LT(clear, first.size()) << "no clear; the last frame: " << first.back();
  EXPECT_GT(ScoreOf(first[clear]), 0) << first[clear];
  const std::vector<std::string> second = Play(GetParam());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
}

// A slime's track: its x and facing, one entry a frame.
struct Track {
  std::vector<double> x;
  std::vector<int> right;
};
Track s_Slime;
constexpr double kSlimeStartX = 328 + 10 * 32;

// The sample's slime turns round at a wall and at a block on its other side:
// stage 1 with a brick wall at column 7 and a slime at column 10, both on the
// floor beside the hero, so that the slime acts from the start. It walks left
// into the wall, turns at once and walks right to the brick at column 14,
// where it turns again.
TEST_F(SampleProject, SlimeTurnsRoundAtWalls) {
  g_Progress = cSaveData();
  ASSERT_EQ(LoadStageForPlay(SampleStagePath(0), 1, &g_StageSnapshot), 1);
  const cEdBlock* brick = nullptr;
  const cEdChara* slime = nullptr;
  for (const cEdBlock& b : g_Stage.m_BlockGrid)
    if (b.m_Name == "レンガ") brick = &b;
  for (const cEdChara& c : g_Stage.m_CharaGrid)
    if (c.m_Name == "スライム（歩く）") slime = &c;
  ASSERT_TRUE(brick && slime);
  cEdBlock wall = *brick;
  wall.m_X = 7;
  wall.m_Y = 12;
  cEdChara walker = *slime;
  walker.m_X = 10;
  walker.m_Y = 12;
  g_Stage.m_BlockGrid.push_back(wall);
  g_Stage.m_CharaGrid.push_back(walker);
  TakeStageSnapshot(g_Stage, g_StageSnapshot);

  s_Slime = Track();
  cHeadlessRun run;
  run.nFrames = 400;
  run.lpfnAfterFrame = [](cStageScene&) {
    for (const cStageChara& c : g_CharaList)
      if (c.m_Data.m_Name == "スライム（歩く）" && c.m_dX > kSlimeStartX - 100 && c.m_dX < kSlimeStartX + 200) {
        s_Slime.x.push_back(c.m_dX);
        s_Slime.right.push_back(c.m_bRight);
        return;
      }
  };
  RunStageHeadless(run, {});
  const std::vector<double>& x = s_Slime.x;
  ASSERT_EQ(x.size(), 400u) << "the slime left the stage";

  // The turn at the wall: the slime reaches it (its box stops at the wall's
  // right edge) and is walking right again a few frames later.
  const size_t left = static_cast<size_t>(std::min_element(x.begin(), x.end()) - x.begin());
  const double wallRight = 328 + 8 * 32;
  EXPECT_LT(x[left], wallRight) << "never reached the wall";
  ASSERT_LT(left + 12, x.size());
  EXPECT_GT(x[left + 12], x[left] + 5) << "stays at the wall";
  EXPECT_EQ(s_Slime.right[left + 12], 1);
  // The turn at the brick on the right: it walks left again, never past it.
  const size_t right = static_cast<size_t>(std::max_element(x.begin() + left, x.end()) - x.begin());
  EXPECT_LT(x[right], 328 + 14 * 32) << "walked into the brick";
  EXPECT_GT(x[right], 328 + 12 * 32) << "turned before the brick";
  ASSERT_LT(right + 12, x.size()) << "did not turn at the brick";
  EXPECT_LT(x.back(), x[right] - 5);
  EXPECT_EQ(s_Slime.right.back(), 0);
}

// The active page of the map's event for `world`, null while it is hidden.
cWorldEventEntry* WorldPage(int world) {
  for (cWorldEvent& e : WorldMap.m_Events) {
    cWorldEventEntry* page = FindActivePage(&e);
    if (page && page->m_WorldNo == world) return page;
  }
  return nullptr;
}

int s_nExitTo = -1;  // the scene the stage left for

// The story from a new game: each world's stage, started as the world map
// starts it, is cleared with its keys (after the stage's start banner, which
// a test play skips), the clear is confirmed, and the world is marked cleared
// so that the map shows the next one; the castle's clear ends the game and
// the map starts over.
TEST_F(SampleProject, EveryStoryClearOpensTheNextWorld) {
  g_Progress = cSaveData();
  g_Progress.ResetProgress();
  for (int w = 0; w < 4; ++w) {
    SCOPED_TRACE("world " + std::to_string(w + 1));
    cWorldEventEntry* page = WorldPage(w + 1);
    ASSERT_NE(page, nullptr) << "not shown on the map";
    EXPECT_EQ(page->m_StartStage, SampleStagePath(w));
    if (w < 3) EXPECT_EQ(WorldPage(w + 2), nullptr) << "the next world shows before this one is cleared";
    // What the map's stage start prepares.
    ProgressSetPage(page);
    ProgressSetCurrentStage(page->m_StartStage.c_str(), page->m_Variation, page->m_VariationVar,
                            page->m_VariationValue);
    ProgressWorldNo() = page->m_WorldNo;
    ProgressStageNo() = 1;
    ProgressStartingLives() = g_SystemData.m_InitialLives.At(RECORD_STORY);
    cHeadlessRun run;
    run.bTestPlay = 0;
    run.nPlayMode = PLAYMODE_STORY;
    run.nRecordKind = RECORD_STORY;
    run.lpfnAfterFrame = [](cStageScene& scene) {
      if (scene.m_nStep == kStepExit) s_nExitTo = g_SceneManager.m_nNextScene;
    };
    // The frames the start banner takes: the keys begin where play begins.
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    run.nFrames = 240;
    const std::vector<std::string> idle = RunStageHeadless(run, {});
    size_t banner = 0;
    while (banner < idle.size() && StepOf(idle[banner]) != kStepPlay) ++banner;
    ASSERT_LT(banner, idle.size()) << "play never began";

    const SampleKeySequence& keys = SampleStageKeys(w);
    std::vector<cHeadlessInput> input(banner - 1);
    const std::vector<cHeadlessInput> play = InputOf(keys);
    input.insert(input.end(), play.begin(), play.begin() + keys.clearBy);
    // Z pressed now and then confirms the clear once its banner is shown; the
    // run ends where the stage scene hands over to the next scene.
    for (int f = 0; f < 400; ++f) input.push_back({0, static_cast<uint16_t>(f % 8 < 4 ? 1 : 0)});
    s_nExitTo = -1;
    ASSERT_EQ(LoadStageForPlay(page->m_StartStage.c_str(), 1, &g_StageSnapshot), 1);
    run.nFrames = static_cast<int>(input.size());
    const std::vector<std::string> digests = RunStageHeadless(run, input);
    EXPECT_EQ(s_nExitTo, SCENE_WORLDMAP) << digests.back();
    if (w < 3) EXPECT_EQ(ProgressWorldCleared(w + 1), 1) << digests.back();
  }
  // The castle's page ends the game: the count grows and the map starts over.
  EXPECT_EQ(g_Progress.m_nGameClears, 1);
  EXPECT_NE(WorldPage(1), nullptr);
  EXPECT_EQ(WorldPage(2), nullptr);
}

}  // namespace
