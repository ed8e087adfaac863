// A play recorded headless, saved as a replay file and played back headless
// as the game's replay mode plays it: the same digest at every frame of play,
// across the hero's death, with random numbers that move a character.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "foundation/random.h"
#include "game/shell/save_data.h"
#include "game/stage/headless_run.h"
#include "game/stage/key_log.h"
#include "game/stage/replay.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

int FrameOf(const std::string& digest) {
  const size_t at = digest.find(" frame=");
  return at == std::string::npos ? -1 : atoi(digest.c_str() + at + 7);
}

// The digests of the first play of a live run: its frames of play up to the
// frame in which the stage started again.
std::vector<std::string> FirstPlay(const std::vector<std::string>& run) {
  std::vector<std::string> play;
  for (const std::string& d : run) {
    const int frame = FrameOf(d);
    if (frame > 0) play.push_back(d);
    else if (!play.empty()) break;
  }
  return play;
}

TEST(HeadlessReplay, ARecordedPlayReplaysFrameForFrame) {
  ResetPlayGlobals();
  g_SystemData.m_AllowReplaySave = 1;
  cStage s = MakeStage(40, 15, 2, 5);
  s.m_Gravity = 0.4;
  s.m_UseTimeLimit = 1;
  s.m_TimeLimit = 2;
  PlaceEnemy(s, 10, 5);
  PlaceEnemy(s, 20, 8);
  UseStage(s);
  // The characters wander by the play's random numbers.
  cStagePasses p;
  p.lpfnCharaActing = [](cStageChara& c, cCheckedVector<char>&) {
    const int dx = RandRange(-3, 3);
    c.m_dX += dx;
    c.m_dRight += dx;
    return 1;
  };
  SetStagePasses(p);
  g_Progress.m_nLives = 3;

  cHeadlessRun live;
  live.nFrames = 260;
  live.nSeed = 4242;
  std::vector<cHeadlessInput> keys(260);
  for (size_t f = 0; f < keys.size(); ++f)
    keys[f] = {static_cast<uint16_t>(f / 30 % 2 ? 2 : 1), static_cast<uint16_t>(f % 13 < 4 ? 1 : 0)};
  const std::vector<std::string> recorded = FirstPlay(RunStageHeadless(live, keys));
  // The hero fell off the floorless stage and the play started again: the
  // second play's log is now the current one, the first play's the previous.
  ASSERT_GT(recorded.size(), 20u);
  ASSERT_LT(recorded.size(), 200u);
  ASSERT_FALSE(g_KeyLogPrev.IsEmpty());

  const std::string path = "replay_run_test." + ReplayExtension();
  remove(path.c_str());
  ASSERT_EQ(1, SaveReplay(g_KeyLogPrev, path.c_str(), g_Stage, g_StageSnapshot, g_PlayStartPrev));

  // Played back from the file alone.
  g_KeyLog.Reset();
  g_KeyLogPrev.Reset();
  g_Stage = cStage();
  g_Progress.m_nRestLives = 0;
  ASSERT_EQ(1, LoadReplayOfPlay(path.c_str()));
  cHeadlessRun replay;
  replay.bReplay = 1;
  replay.nFrames = 1000;
  const std::vector<std::string> replayed = RunStageHeadless(replay, {});
  ASSERT_EQ(recorded.size(), replayed.size());
  for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(recorded[i], replayed[i]) << "frame of play " << i + 1;
  // The characters did wander, and the replay shows the play's lives.
  EXPECT_NE(recorded.front().substr(recorded.front().find(" c")), recorded.back().substr(recorded.back().find(" c")));
  EXPECT_NE(replayed.back().find("lives=3 "), std::string::npos) << replayed.back();
  remove(path.c_str());
}

}  // namespace
