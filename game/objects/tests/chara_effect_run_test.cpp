// The running character effect: the precomputed forward and reversed states
// and how long a run lasts in each mode.
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "game/objects/chara_effect_run.h"

namespace {

// Works on the effect table alone, without a character. Add doesn't rebuild the state tables, so
// Build has to follow the last Add or edit before a run is started or a state is read.
class CharaEffectRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Database.m_CharaEffect.assign(1, cDbCharaEffect()); }
  int Add(int kind, int time, int p2, int p3, int p4 = 0) {
    cDbCharaEffect e;
    e.m_Kind = kind;
    e.m_Param[0] = time;
    e.m_Param[1] = p2;
    e.m_Param[2] = p3;
    e.m_Param[3] = p4;
    Database.m_CharaEffect.push_back(e);
    return static_cast<int>(Database.m_CharaEffect.size()) - 1;
  }
  void Build() {
    // The work copies come first, because the reversed states point into them.
    Database.MakeWorkCopies();
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesReversed);
  }
};

// Frames whose step keeps the run going before the one that ends it; -1 when
// it still runs after `limit` frames.
int FramesBeforeEnd(cCharaEffectRun& run, int limit = 2000) {
  for (int n = 0; n < limit; ++n)
    if (run.Step()) return n;
  // Expected for repeating runs, which have no end.
  return -1;
}

// A plain run lasts six frames for each unit of time, whatever its start and end: time 7 gives 42
// although 32 / 42 isn't a whole step. Ping-pong takes both ways and one frame for the turn, 30 +
// 1 + 30 = 61.
TEST_F(CharaEffectRunTest, RunsLastTimeTimesSixFramesInEveryMode) {
  struct Case {
    const char* name;
    int kind, time, start, end, mode, repeat, frames;
  } cases[] = {
      {"hold", 1, 2, 5, 5, 0, 0, 12},
      {"rising", 7, 10, 0, 1440, 0, 0, 60},
      {"falling", 10, 5, 32, 0, 0, 0, 30},
      {"rising by uneven steps", 1, 7, 0, 32, 0, 0, 42},
      {"reversed", 11, 5, 32, 64, 1, 0, 30},
      {"blink counts its time", 6, 1, 2, 0, 0, 0, 6},
      // Forward, the turn, then back.
      {"ping-pong", 2, 5, 0, 32, 2, 0, 61},
      {"ping-pong of a hold", 1, 1, 8, 8, 2, 0, 13},
      {"ping-pong repeated", 2, 1, 0, 32, 2, 1, -1},
      {"repeated", 15, 1, 1, 8, 0, 1, -1},
      {"reversed and repeated", 15, 1, 1, 8, 1, 1, -1},
  };
  for (const Case& c : cases) {
    // Clears the effects of the case before, leaving entry 0.
    SetUp();
    const int id = Add(c.kind, c.time, c.start, c.end);
    Build();
    cCharaEffectRun run;
    run.Start(id, c.mode, c.repeat);
    EXPECT_EQ(c.frames, FramesBeforeEnd(run)) << c.name;
  }
}

TEST_F(CharaEffectRunTest, PingPongTurnsRoundAndRepeatsForever) {
  const int id = Add(2, 1, 0, 30);  // 6 frames each way, 5 a frame
  Build();
  cCharaEffectRun run;
  run.Start(id, CHARAEFFECT_PINGPONG, 1);
  std::vector<int> values;
  for (int n = 0; n < 28; ++n) {
    // The value is read before the step, so the start value is seen first. Adding 0.5 rounds away
    // the small errors of the summed steps.
    values.push_back(static_cast<int>(run.m_State.m_dValue + 0.5));
    EXPECT_EQ(0, run.Step());
  }
  const std::vector<int> forward = {0, 5, 10, 15, 20, 25, 30}, back = {30, 25, 20, 15, 10, 5, 0};
  // Each way shows seven values, both ends included, so an end value appears twice in a row at the
  // turn. Even blocks run forward and odd ones back.
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(k % 2 ? back : forward, std::vector<int>(values.begin() + 7 * k, values.begin() + 7 * k + 7)) << k;
}

TEST_F(CharaEffectRunTest, ReversedStatesExchangeStartAndEndOnlyInTheWorkingCopy) {
  const int lens = Add(12, 10, 100, 5, -3);
  const int blink = Add(6, 4, 9, 0);
  const int hold = Add(13, 3, 2, 2, 40);
  Build();
  Build();  // a second start-up build changes nothing
  const cCharaEffectState& f = g_CharaEffectStates.At(lens);
  const cCharaEffectState& r = g_CharaEffectStatesReversed.At(lens);
  EXPECT_EQ(100, f.m_nStart);
  EXPECT_EQ(5, f.m_nEnd);
  // The step is the distance over the frames, |5 - 100| / (10 x 6), and stays positive for a
  // falling run.
  EXPECT_DOUBLE_EQ(95.0 / 60, f.m_dStep);
  EXPECT_DOUBLE_EQ(100, f.m_dValue);
  EXPECT_EQ(5, r.m_nStart);
  EXPECT_EQ(100, r.m_nEnd);
  EXPECT_DOUBLE_EQ(5, r.m_dValue);
  EXPECT_EQ(&Database.m_CharaEffect.At(lens), f.m_lpEntry);
  EXPECT_EQ(&Database.m_CharaEffectWork.At(lens), r.m_lpEntry);
  // The exchange is made in the work copy, so the database entry keeps its order. The fourth
  // parameter isn't part of the exchange.
  EXPECT_EQ(100, Database.m_CharaEffect.At(lens).m_Param[1]);
  EXPECT_EQ(-3, r.m_lpEntry->m_Param[3]);

  const cCharaEffectState& b = g_CharaEffectStatesReversed.At(blink);
  EXPECT_EQ(0, b.m_nStart);
  // A blink counts time instead of moving between its parameters: from 0 to its time of 4, one
  // unit in six frames. The hold, with equal start and end, uses the same step.
  EXPECT_EQ(4, b.m_nEnd);
  EXPECT_DOUBLE_EQ(1.0 / 6, b.m_dStep);
  EXPECT_DOUBLE_EQ(1.0 / 6, g_CharaEffectStates.At(hold).m_dStep);

  // Entry 0 and kinds outside 1..16 stay unset.
  Database.m_CharaEffect.At(0).m_Kind = 0;
  Database.m_CharaEffect.At(hold).m_Kind = 17;
  // Entry `hold` had a valid state until now, so this also shows that a rebuild clears old values.
  Build();
  EXPECT_EQ(0, g_CharaEffectStates.At(0).m_nTime);
  EXPECT_EQ(0, g_CharaEffectStates.At(hold).m_nTime);
  EXPECT_DOUBLE_EQ(0, g_CharaEffectStates.At(hold).m_dStep);
}

TEST_F(CharaEffectRunTest, StartAndRestartCopyTheTableTheModeNames) {
  const int id = Add(9, 2, 0, 256);
  Build();
  cCharaEffectRun run;
  run.Start(id, CHARAEFFECT_REVERSED, 0);
  EXPECT_EQ(1, run.m_bReversed);
  EXPECT_DOUBLE_EQ(256, run.m_State.m_dValue);
  // Moves the value away from 256, so that the restart has something to put back.
  run.Step();
  run.Restart();
  EXPECT_EQ(1, run.m_bReversed);
  EXPECT_DOUBLE_EQ(256, run.m_State.m_dValue);

  run.Start(id, CHARAEFFECT_PINGPONG, 0);
  EXPECT_EQ(0, run.m_bReversed);
  // Restarting a ping-pong run turns it round: it began forward at 0 and now runs from the
  // reversed table, starting at 256.
  run.Restart();
  EXPECT_EQ(1, run.m_bReversed);
  EXPECT_DOUBLE_EQ(256, run.m_State.m_dValue);

  // Id 0 is no effect, whatever entry 0 holds.
  run.Start(0, 2, 1);
  EXPECT_EQ(0, run.m_sId);
  EXPECT_EQ(nullptr, run.m_lpEntry);
}

}  // namespace
