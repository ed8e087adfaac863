// Placed characters: activity ranges, groups and the latch, walkers in the
// air, stepping out of the world, the jump command and block characters.
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/cmd_util.h"
#include "game/objects/stage_chara.h"
#include "game/objects/tests/play_double.h"
#include "game/stage/block_grid.h"

namespace {

// Substeps per frame, the same 10 that SetUp passes to ResetPlay. Jump is called once per substep,
// so four frames are 40 calls.
constexpr int kN = 10;

// m_Rec lives through a whole test, so flags set on it apply to every character made after that
// until they are changed. m_Groups is shared by those characters, which is how one can wake
// another.
class StageCharaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);  // the view shows world x 320..960, y 320..800
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    m_Groups.assign(27, 0);
  }
  // A character centred on world (x, y).
  cStageChara Make(double x, double y, int range = ACTRANGE_SCREEN, int fly = 0) {
    m_Rec.m_ActRange = static_cast<int8_t>(range);
    m_Rec.m_Fly = static_cast<int8_t>(fly);
    cStageChara c;
    c.Init(1, m_Rec, nullptr, x, y, 0, nullptr);
    return c;
  }
  int Acts(cStageChara& c) {
    // CheckInView comes first because it marks in m_Groups what CheckActive then reads.
    c.CheckInView(m_Groups);
    return c.CheckActive(m_Groups);
  }

  cEdChara m_Rec;
  cCheckedVector<char> m_Groups;
};

TEST_F(StageCharaTest, ActivityRangeIgnoresTheChosenAxes) {
  // The view ends at x 960 and y 800, so 500 is inside on both axes, while 1500 and 1200 are each
  // outside on their own axis.
  const double in = 500, farX = 1500, farY = 1200;
  struct {
    int range;
    double x, y;
    int acts;
  } cases[] = {
      {ACTRANGE_SCREEN, in, in, 1},    {ACTRANGE_SCREEN, farX, in, 0}, {ACTRANGE_SCREEN, in, farY, 0},
      {ACTRANGE_X_ONLY, in, farY, 1},  {ACTRANGE_X_ONLY, farX, in, 0}, {ACTRANGE_Y_ONLY, farX, in, 1},
      {ACTRANGE_Y_ONLY, in, farY, 0},  {ACTRANGE_ALL, farX, farY, 1},
  };
  for (const auto& c : cases) {
    cStageChara s = Make(c.x, c.y, c.range);
    EXPECT_EQ(Acts(s), c.acts) << "range " << c.range << " at " << c.x << ", " << c.y;
  }
}

TEST_F(StageCharaTest, GroupAndLatchKeepCharactersActing) {
  m_Rec.m_HasGroup = 1;
  m_Rec.m_GroupNo = 3;
  cStageChara away = Make(1500, 500);
  cStageChara near = Make(500, 500);
  away.CheckInView(m_Groups);
  // Nobody of group 3 has been found in view yet, so the far member does not act. Once `near` has
  // been looked at, the same call on `away` gives 1 without a new view check.
  EXPECT_EQ(away.CheckActive(m_Groups), 0);
  near.CheckInView(m_Groups);
  EXPECT_EQ(away.CheckActive(m_Groups), 1);  // a member of its group is in view

  // Without a group, only the latch can keep the character acting once it has left the view.
  m_Rec.m_HasGroup = 0;
  for (int latch : {0, 1}) {
    m_Rec.m_ActCombine = static_cast<int8_t>(latch);
    cStageChara c = Make(500, 500);
    c.m_bInAir = 0;  // standing: only the range decides
    ASSERT_EQ(Acts(c), 1);
    // From 500 to 1500, past the right edge of the view. The character has to act once before the
    // move, or the latch would have nothing to hold.
    c.m_dX += 1000;
    c.UpdateX();
    EXPECT_EQ(Acts(c), latch) << "latch " << latch;
  }
}

TEST_F(StageCharaTest, WalkerInTheAirActsUntilItLands) {
  struct {
    int fly, jumping, wasActive, inAir, acts;
  } cases[] = {{0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {1, 1, 1, 1, 0}};
  for (const auto& c : cases) {
    cStageChara s = Make(1500, 500, ACTRANGE_SCREEN, c.fly);
    // Set after Make, so that they replace what Init left.
    s.m_bJumping = c.jumping;
    s.m_bWasActive = c.wasActive;
    s.m_bInAir = c.inAir;
    EXPECT_EQ(Acts(s), c.acts) << c.fly << c.jumping << c.wasActive << c.inAir;
  }
}

TEST_F(StageCharaTest, LeavingTheWorldOrTheStage) {
  const cScrollAxis& y = g_Play.ScrollY;
  cStageChara side = Make(500, 500);
  // The box's right side lies exactly on the world's edge, so the first move of 3 already leaves
  // it.
  side.m_dX = g_Play.ScrollX.m_nWorld - side.m_nWidth;
  side.m_dVx = 3;
  EXPECT_EQ(side.StepX(), 4);

  cStageChara walker = Make(500, 500);
  // A walker is out once it falls past m_nFull, y 1280 here. The flyer below is tested against the
  // world's own top and bottom, 0 and 1600, and gets a different result.
  walker.m_dY = y.m_nFull - walker.m_nHeight;
  walker.m_dVy = 2;
  EXPECT_EQ(walker.StepY(), 7);

  cStageChara flyer = Make(500, 500, ACTRANGE_SCREEN, 1);
  flyer.m_dY = 1;
  flyer.m_dVy = -2;
  EXPECT_EQ(flyer.StepY(), 8);
  flyer.m_dY = y.m_nWorld - flyer.m_nHeight;
  flyer.m_dVy = 2;
  EXPECT_EQ(flyer.StepY(), 8);
}

TEST_F(StageCharaTest, JumpInTheAirIsGivenUpAfterFourFrames) {
  cEdCommand cmd;
  cmd.m_Sound = 4;
  cCmdRun rc;
  rc.m_lpCmd = &cmd;
  rc.m_dSpeed = -2;
  // Any value but 0 would do: the command ends by setting the timer to 0, and the checks look for
  // that.
  rc.m_nTimer = 99;
  cStageChara c = Make(500, 500);
  c.m_bInAir = 1;
  for (int i = 0; i < 4 * kN; ++i) {
    c.Jump(&rc);
    ASSERT_EQ(StartedFlag(rc), 0) << i;
    // The test advances the counter itself. Calls 1 to 40 leave the jump waiting, and call 41
    // gives it up: marked as started, ended, with no speed and no sound.
    ++FrameCounter(rc);
  }
  c.Jump(&rc);
  EXPECT_EQ(StartedFlag(rc), 1);
  EXPECT_EQ(rc.m_nTimer, 0);
  EXPECT_EQ(c.m_dVy, 0);
  EXPECT_TRUE(g_Play.Sounds.empty());

  // On the ground it jumps at once and ends on landing.
  cBlockCell cell;
  // A new run is needed, as the first one is already marked as started and ended.
  cCmdRun ground;
  ground.m_lpCmd = &cmd;
  ground.m_dSpeed = -2;
  ground.m_nTimer = 99;
  c.m_bInAir = 0;
  c.m_nAirCount = 0;
  c.Jump(&ground);
  EXPECT_EQ(c.m_dVy, -2);
  EXPECT_EQ(g_Play.Sounds, std::vector<int>{4});
  // The landing is set by hand: standing on a block, with a cell underfoot. The next call on the
  // same run then ends it.
  c.m_bOnBlock = 1;
  c.m_lpFootCell = &cell;
  c.Jump(&ground);
  EXPECT_EQ(ground.m_nTimer, 0);
}

TEST_F(StageCharaTest, UpdateTakesTheAutoScrollSpeedAndAnswersDeath) {
  g_Play.ScrollX.m_dAutoSpeed = 0.5;
  g_Play.ScrollY.m_dAutoSpeed = -0.25;
  struct {
    int sync, fly, clamped, compat;
    // With sync on, a walker takes only the x speed and keeps its own vy of 1, while a flyer takes
    // both. A clamped axis gives 0, and the compatibility switch has the same result as sync off:
    // the flyer's speeds are 0.
    double vx, vy;  // vy before: 1
  } cases[] = {{1, 0, 0, 0, 0.5, 1},  {1, 1, 0, 0, 0.5, -0.25}, {1, 1, 1, 0, 0, 0},
               {0, 1, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 1},        {1, 1, 0, 1, 0, 0}};
  for (const auto& c : cases) {
    m_Rec.m_ScrollSync = static_cast<int8_t>(c.sync);
    m_Rec.m_Hp = 5;
    g_SystemData.m_CompatAutoScroll = c.compat;
    // Both axes are clamped together; no case covers just one.
    g_Play.ScrollX.m_bClamped = g_Play.ScrollY.m_bClamped = c.clamped;
    cStageChara s = Make(500, 500, ACTRANGE_SCREEN, c.fly);
    s.m_dVy = 1;
    // One update takes one off the count, from 2 to 1.
    s.m_nCrushGrace = 2;
    EXPECT_EQ(s.Update(0), 0);
    EXPECT_EQ(s.m_dVx, c.vx) << c.sync << c.fly << c.clamped << c.compat;
    EXPECT_EQ(s.m_dVy, c.vy) << c.sync << c.fly << c.clamped << c.compat;
    EXPECT_EQ(s.m_nCrushGrace, 1);
    // Running out of HP turns the update's result from 0 to 1.
    s.m_nHp = 0;
    EXPECT_EQ(s.Update(1), 1);
  }
}

TEST_F(StageCharaTest, BlockCharacterBoxes) {
  m_Rec.m_IsBlock = 1;
  for (int size : {1, 2}) {
    m_Rec.m_Giant = static_cast<int8_t>(size);
    cStageChara c = Make(500, 500);
    // At normal size a block character has no body box at all; at size 2 it gets one of 64 x 64.
    // The box for shots is there at both sizes, 32 and 64 wide.
    const int body = size == 1 ? 0 : 64;
    EXPECT_EQ(c.m_BodyBox.w, body) << size;
    EXPECT_EQ(c.m_BodyBox.h, body) << size;
    EXPECT_EQ(c.m_ShotHitBox.w, 32 * size) << size;
  }
}

}  // namespace
