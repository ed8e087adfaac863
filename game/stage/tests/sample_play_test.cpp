// The sample game played headless, stage by stage, with the key sequences
// kept beside it: every story stage and the challenge stage reaches its clear
// with a score, and a second play of the same keys repeats the first one
// digest for digest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datamodel/project_load.h"
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "game/shell/startup_tables.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_progress.h"
#include "tools/make_default/sample_game.h"
#include "tools/project/project_maker.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStepPlay = 2;
constexpr int kStepClear = 4;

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

class SamplePlay : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    s_Old = fs::current_path();
    ProjectOptions options;
    options.assetsFolder = TESSALY_PROJECT_DIR;
    const fs::path folder = s_Old / "sample_play";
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
fs::path SamplePlay::s_Old;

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

}  // namespace
