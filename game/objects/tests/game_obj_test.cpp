/*
 * Checks the placement, motion, scaling and range tests of cGameObj, and the free wave and pursuit
 * functions, against numbers worked out by hand. The fixture resets the play for each test and
 * gives m_Obj a box of 32 by 24 in an image of 32 by 32, offset by 8. Tests write positions and
 * scroll speeds straight into the fields and then mostly call ClampX and ClampY, which bring the
 * right and bottom edges up to date for the area and block tests that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "datamodel/system_data.h"
#include "game/objects/game_obj.h"
#include "game/objects/target_search.h"
#include "game/objects/tests/play_double.h"

namespace {

// A 40 x 30 stage, 10 substeps per frame: world 1920 x 1600, stage 320..1600
// by 320..1280; the scroll ranges are narrowed so that every code shows.
class GameObjTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);
    g_Play.ScrollX.m_nHigh = 960;
    g_Play.ScrollY.m_nLow = 400;
    g_Play.ScrollY.m_nHigh = 800;
    m_Obj.Init(1, 1, 0, 1, 1, nullptr, 0, 8, 8, 32, 24, 32, 32, 0, FLIGHT_OFF, 0);
  }
  cGameObj m_Obj;
};

TEST_F(GameObjTest, InitLeavesLifeUnlimitedAndSetsFlightModes) {
  EXPECT_EQ(kLifeUnlimited, m_Obj.m_nLife);
  EXPECT_EQ(32, m_Obj.m_nBaseWidth);
  EXPECT_EQ(24, m_Obj.m_nHeight);
  const struct {
    int mode, flying, block;
  } modes[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 2}};
  for (const auto& m : modes) {
    m_Obj.SetFlightMode(m.mode);
    EXPECT_EQ(m.flying, m_Obj.m_bFlying);
    EXPECT_EQ(m.block, m_Obj.m_nBlockMode);
  }
  // After a mode outside the table, the values of mode 3, the last one set, still stand.
  m_Obj.SetFlightMode(9);
  EXPECT_EQ(1, m_Obj.m_bFlying);
  EXPECT_EQ(2, m_Obj.m_nBlockMode);
}

TEST_F(GameObjTest, ClampXClassifiesAndCorrects) {
  // The mode picks the range that holds the box: 2 the world, 1 the stage, 0 the scroll range. The
  // code tells how far out it is: 1 past the scroll range, 2 past the stage, 3 pushed back into
  // the world. At 1590 the box passes 1600, so mode 2 reports 2 and mode 1 moves it to 1600 - 32 =
  // 1568. A push in mode 1 or 0 reports 0, and mode 7 moves nothing.
  const struct {
    int mode;
    double x, expectX;
    int code;
  } cases[] = {
      {2, -0.5, 0, 3},    {2, 1900, 1888, 3},  {2, 1590, 1590, 2}, {2, 300, 300, 2},  {2, 1000, 1000, 1},
      {2, 500, 500, 0},   {1, 300, 320, 0},    {1, 1590, 1568, 0}, {1, 1000, 1000, 1}, {1, -0.5, 320, 0},
      {1, 1900, 1568, 0}, {0, 300, 320, 0},    {0, 1000, 928, 0},  {7, -40, -40, 0},
  };
  for (const auto& c : cases) {
    m_Obj.m_dX = c.x;
    EXPECT_EQ(c.code, m_Obj.ClampX(c.mode)) << c.mode << " " << c.x;
    EXPECT_DOUBLE_EQ(c.expectX, m_Obj.m_dX) << c.mode << " " << c.x;
    // The right edge is the last pixel inside the box, one less than x plus the width.
    EXPECT_DOUBLE_EQ(c.expectX + 31, m_Obj.m_dRight);
  }
  m_Obj.m_dX = 100.7;
  m_Obj.ClampX(2);
  EXPECT_EQ(3, m_Obj.m_nCellL);  // 100 >> 5
  EXPECT_EQ(4, m_Obj.m_nCellR);  // 131 >> 5
}

TEST_F(GameObjTest, ClampYTellsTheBottomSideApart) {
  // The codes 1 to 3 stand for the top side, and the bottom side adds 3. At 790 the box reaches
  // 814, past the scroll range's 800, which gives 4. At 1270 it passes the stage's 1280, which
  // gives 5, and at 1590 it is pushed back to 1600 - 24 = 1576 with code 6.
  const struct {
    int mode;
    double y, expectY;
    int code;
  } cases[] = {
      {2, -1, 0, 3},   {2, 1590, 1576, 6}, {2, 300, 300, 2},    {2, 1270, 1270, 5}, {2, 350, 350, 1},
      {2, 790, 790, 4}, {2, 500, 500, 0},  {1, 790, 790, 4},    {1, 350, 350, 1},   {1, 300, 320, 0},
      {1, 1270, 1256, 0}, {0, 350, 400, 0}, {0, 790, 776, 0},
  };
  for (const auto& c : cases) {
    m_Obj.m_dY = c.y;
    EXPECT_EQ(c.code, m_Obj.ClampY(c.mode)) << c.mode << " " << c.y;
    EXPECT_DOUBLE_EQ(c.expectY, m_Obj.m_dY) << c.mode << " " << c.y;
    EXPECT_DOUBLE_EQ(c.expectY + 23, m_Obj.m_dBottom);
  }
  // The world's last row is the bottom of a box pushed back from below.
  m_Obj.m_dY = 1590;
  m_Obj.ClampY(2);
  EXPECT_DOUBLE_EQ(1599, m_Obj.m_dBottom);
}

TEST_F(GameObjTest, MovesAreCutToTheSpeedLimitAndReportEdges) {
  m_Obj.m_dX = 500;
  m_Obj.m_dVx = 10;  // the limit is 60 / 10 pixels per substep
  EXPECT_EQ(0, m_Obj.MoveByVx(2));
  // The cut speed is written back to the object, not just used for this one move.
  EXPECT_DOUBLE_EQ(6, m_Obj.m_dVx);
  EXPECT_DOUBLE_EQ(506, m_Obj.m_dX);
  m_Obj.m_dVx = -7;
  m_Obj.MoveByVx(2);
  EXPECT_DOUBLE_EQ(-6, m_Obj.m_dVx);

  // 1575 + 6 = 1581 would put the lower edge past 1600, so the box is pushed back and the move
  // hands on ClampY's code 6.
  m_Obj.m_dY = 1575;
  m_Obj.m_dVy = 6;
  EXPECT_EQ(6, m_Obj.MoveByVy(2));
  m_Obj.m_dY = 500;
  m_Obj.m_dVy = 0;
  EXPECT_EQ(0, m_Obj.MoveByVy(0));

  m_Obj.m_dVy = 0;
  m_Obj.AddGravity();
  // Divided by the 10 substeps twice: the speed counts pixels per substep, and it also grows once
  // per substep.
  EXPECT_DOUBLE_EQ(0.4 / 100, m_Obj.m_dVy);
  m_Obj.SetFlightMode(FLIGHT_PASS);
  m_Obj.AddGravity();
  EXPECT_DOUBLE_EQ(0.4 / 100, m_Obj.m_dVy);
}

TEST_F(GameObjTest, ScaleKeepsTheCentreAndTheBaseValues) {
  cGameObj o;
  o.Init(1, 1, 0, 1, 1, nullptr, 0, 0, 0, 32, 32, 32, 32, 0, FLIGHT_OFF, 0);
  o.m_dX = 500;
  // The centre is 516, so a box 64 wide starts at 516 - 32 = 484.
  o.SetScale(2, 1);
  EXPECT_DOUBLE_EQ(484, o.m_dX);
  EXPECT_EQ(64, o.m_nWidth);
  EXPECT_EQ(64, o.m_nImageW);
  EXPECT_EQ(32, o.m_nBaseWidth);
  EXPECT_EQ(32, o.m_nBaseImageW);
  EXPECT_DOUBLE_EQ(547, o.m_dRight);
  // The sizes come from the base values, so asking for 2 again does not double the 64, and the
  // position stays.
  o.SetScale(2, 2);
  EXPECT_DOUBLE_EQ(484, o.m_dX);
  EXPECT_EQ(64, o.m_nWidth);
}

TEST_F(GameObjTest, InertiaDecaysToZeroWithoutCrossingIt) {
  m_Obj.m_dInertiaDecel = 0.5;
  const struct {
    // A step of 0.5 would carry 0.3 over to -0.2, so the speed stops at 0. Without this it would
    // swing around 0 and never rest.
    double v, expect;
    int enabled;
  } cases[] = {{0.3, 0, 1}, {-0.3, 0, 1}, {1.0, 0.5, 1}, {-1.0, -0.5, 1}, {0, 0, 1}, {1.0, 1.0, 0}};
  for (const auto& c : cases) {
    double v = c.v;
    m_Obj.DecayInertia(v, c.enabled);
    EXPECT_DOUBLE_EQ(c.expect, v) << c.v;
  }
}

TEST_F(GameObjTest, ImpactSpeedsTravelAboutAHalfCellPerStrength) {
  double vx = 9, vy = 9;
  // Strength 0 returns before touching the speeds, which keep their 9. A strength without a
  // direction does set them, to 0.
  m_Obj.CalcImpactSpeeds(vx, vy, 0, 1, 1);
  EXPECT_EQ(9, vx);
  m_Obj.CalcImpactSpeeds(vx, vy, 4, 0, 0);
  EXPECT_EQ(0, vx);
  EXPECT_EQ(0, vy);
  for (int strength : {1, 4, 20, -6}) {
    // The directions 3 and -1 share the strength as 3/4 and 1/4, with their signs. Strength 4 thus
    // travels 16 * 4 * 0.75 = 48 pixels across and 16 up, and -6 turns both round.
    m_Obj.CalcImpactSpeeds(vx, vy, strength, 3, -1);
    // Losing 1/n per substep, the pushes travel 16 x the shares of the strength.
    double travelled[2] = {0, 0};
    double v[2] = {vx, vy};
    for (int i = 0; i < 2; ++i) {
      while (v[i] != 0) {
        travelled[i] += v[i];
        const double before = v[i];
        v[i] -= before > 0 ? 0.1 : -0.1;
        // A change of sign means that the speed has passed 0. Ending there, as the object's own
        // decay does, also ends the loop.
        if ((before > 0) != (v[i] > 0)) v[i] = 0;
      }
    }
    EXPECT_NEAR(16 * strength * 0.75, travelled[0], 1.0) << strength;
    EXPECT_NEAR(-16 * strength * 0.25, travelled[1], 1.0) << strength;
  }
}

TEST_F(GameObjTest, ScreenRectFollowsTheView) {
  m_Obj.m_dX = 500.2;
  m_Obj.m_dY = 600.2;
  // The fractions are chosen so that the order of rounding shows: 500 - 320 is 180, but 500.2 -
  // 320.6 truncates to 179. That one pixel separates the synchronised case from the others.
  g_Play.ScrollX.m_dPos = 320.6;
  g_Play.ScrollY.m_dPos = 400.6;
  const struct {
    int flying, sync;
    double autoX, autoY;
    int left, top;
  } cases[] = {
      {0, 0, 0, 0, 172, 192},  // (500.2 - 8) - 320
      {1, 0, 0, 0, 172, 192},  // 500 - 320 - 8
      {1, 1, 1.5, 0, 171, 192},  // trunc(500.2 - 320.6) - 8
      {1, 0, 1.5, 0, 172, 192},
      {1, 0, 0, 1.5, 172, 192},  // trunc(600.2 - 400.6) - 8 + 1
  };
  for (const auto& c : cases) {
    m_Obj.m_bFlying = c.flying;
    m_Obj.m_bAutoScrollSync = c.sync;
    g_Play.ScrollX.m_dAutoSpeed = c.autoX;
    g_Play.ScrollY.m_dAutoSpeed = c.autoY;
    m_Obj.CalcScreenRect();
    EXPECT_EQ(c.left, m_Obj.m_rcImage.left);
    EXPECT_EQ(c.left + 31, m_Obj.m_rcImage.right);
    EXPECT_EQ(c.top, m_Obj.m_rcImage.top);
    EXPECT_EQ(c.top + 31, m_Obj.m_rcImage.bottom);
  }
  // At its limit an axis no longer auto-scrolls.
  g_Play.ScrollX.m_dAutoSpeed = 1.5;
  g_Play.ScrollX.m_bClamped = 1;
  m_Obj.m_bAutoScrollSync = 1;
  m_Obj.CalcScreenRect();
  EXPECT_EQ(172, m_Obj.m_rcImage.left);
}

TEST_F(GameObjTest, ScreenAreaAndVanishTests) {
  m_Obj.m_dX = 900;
  m_Obj.m_dY = 500;
  m_Obj.ClampX(2);
  m_Obj.ClampY(2);
  EXPECT_EQ(1, m_Obj.IsOnScreen());  // view 320..960
  // With its left edge exactly on the view's end at 960, the box is already off the screen.
  m_Obj.m_dX = 960;
  m_Obj.ClampX(2);
  EXPECT_EQ(0, m_Obj.IsOnScreen());
  EXPECT_EQ(1, m_Obj.IsOnScreenAxes(1, 0));
  EXPECT_EQ(1, m_Obj.IsOnScreenAxes(1, 1));
  EXPECT_EQ(1, m_Obj.IsInArea(0));
  // The box now ends at 1621, past the stage's right side at 1600 but within the world, so area 0
  // refuses it and area 1 accepts it.
  m_Obj.m_dX = 1590;
  m_Obj.ClampX(2);
  EXPECT_EQ(0, m_Obj.IsInArea(0));
  EXPECT_EQ(1, m_Obj.IsInArea(1));
  EXPECT_EQ(1, m_Obj.IntersectsRect(1621, 0, 2000, 600));  // touching edges count
  EXPECT_EQ(0, m_Obj.IntersectsRect(1622, 0, 2000, 600));

  cAutoVanish none;
  cAutoVanish right;
  right.m_VanishRight = 1;
  right.m_MarginRight = 2;  // from 320 + 64 + 640 = 1024
  m_Obj.m_dX = 1023;
  m_Obj.ClampX(2);
  EXPECT_EQ(0, m_Obj.IsOutsideVanishArea(right));
  m_Obj.m_dX = 1024;
  m_Obj.ClampX(2);
  EXPECT_EQ(1, m_Obj.IsOutsideVanishArea(right));
  EXPECT_EQ(0, m_Obj.IsOutsideVanishArea(none));
  // No side is switched on, and 1024 was still inside. At 0 the box lies wholly left of the stage,
  // and that counts as outside without a switch. Only m_bOnScreen set to 1 lifts it.
  m_Obj.m_dX = 0;
  m_Obj.ClampX(2);
  EXPECT_EQ(1, m_Obj.IsOutsideVanishArea(none));
  m_Obj.m_bOnScreen = 1;
  EXPECT_EQ(0, m_Obj.IsOutsideVanishArea(none));
}

TEST_F(GameObjTest, TouchesBlockProbesTheFourCornersInOrder) {
  // Pitch 64 (shift 6) for 40 + 20 columns.
  m_Obj.m_dX = 330;  // columns 10 and 11
  m_Obj.m_dY = 330;  // rows 10 and 11 (24 high: 330..353)
  m_Obj.ClampX(2);
  m_Obj.ClampY(2);
  EXPECT_EQ(0, m_Obj.TouchesBlock());
  // An index is row * 64 + column. The left column comes first, top then bottom, and after it the
  // right column.
  EXPECT_EQ((std::vector<int>{10 * 64 + 10, 11 * 64 + 10, 10 * 64 + 11, 11 * 64 + 11}), g_Play.BlockProbes);
  g_Play.BlockProbes.clear();
  // The block lies at the bottom left, the second probe, so the search must end there with two
  // probes made.
  g_Play.BlockKinds[11 * 64 + 10] = 1;
  EXPECT_EQ(1, m_Obj.TouchesBlock(0));
  EXPECT_EQ(2u, g_Play.BlockProbes.size());
}

TEST_F(GameObjTest, WavesAndRanges) {
  // n = 10: one full turn of phase is 3600.
  double phase = 3590;
  // The phase moves on by 20 to 3610 and wraps to 10. Keeping it within one turn stops it from
  // growing during a long move.
  const double v = WaveSpeed(10, 90, phase, 20, 0);
  EXPECT_NEAR(std::acos(-1.0) / 2 * std::cos(std::acos(-1.0) / 2 * 359) * 10 / 10, v, 1e-12);
  EXPECT_DOUBLE_EQ(10, phase);
  phase = 0;
  EXPECT_DOUBLE_EQ(0, WaveAccel(10, 90, phase, 5, 0));
  EXPECT_DOUBLE_EQ(5, phase);

  // A side with a margin is measured from the object's edge, a side with 0 stops at the centre,
  // 116. The whole flag gives the full box only when both margins are 0. Half sizes are whole
  // numbers: 33 halves to 16, so the upper bound is 116 + 16 + 5 = 137.
  const struct {
    int start, size, lo, hi, whole, low, high;
  } ranges[] = {
      {100, 32, 0, 0, 1, 100, 132}, {100, 32, 0, 0, 0, 116, 116}, {100, 32, 10, 0, 0, 90, 116},
      {100, 32, 0, 10, 1, 116, 142}, {100, 33, 5, 5, 1, 95, 137},
  };
  for (const auto& r : ranges) {
    int low = 0, high = 0;
    CalcRangeBounds(low, high, r.start, r.size, r.lo, r.hi, r.whole);
    EXPECT_EQ(r.low, low);
    EXPECT_EQ(r.high, high);
  }

  // A target whose box stands on its image bottom and fills it reaches in full
  // from above.
  cGameObj target;
  target.Init(2, 1, 0, 1, 1, nullptr, 0, 8, 0, 16, 32, 32, 32, 0, FLIGHT_OFF, 0);
  target.m_dY = 200;
  target.ClampY(2);
  cRangeTest t{100, 32, 140, 171, 8, 0, 30, 0, 1, &target};  // bounds 116..162
  EXPECT_EQ(1, m_Obj.IsInRange(t));   // 140 + 8 <= 162
  // 160 + 8 = 168 lies past the upper bound of 162.
  t.nTargetLow = 160;
  t.nTargetHigh = 191;
  EXPECT_EQ(0, m_Obj.IsInRange(t));
  t.nTargetLow = 90;
  t.nTargetHigh = 120;  // 116 <= 120 but not <= 120 - 8 unless the box fills the image
  EXPECT_EQ(1, m_Obj.IsInRange(t));
  // With the switch set, the inset of 8 counts even for a box that fills its image: 120 - 8 = 112
  // falls short of 116.
  g_SystemData.m_CompatDistanceCond = 1;
  EXPECT_EQ(0, m_Obj.IsInRange(t));
}

// A second has 60 frames of 10 substeps, so 6 per second is 0.01 in each.
TEST_F(GameObjTest, PerSecondValuesPerSubstep) { EXPECT_DOUBLE_EQ(6.0 / 10 / 60, PerSecondToPerSubstep(6)); }

// ---- Pursuit ---------------------------------------------------------------------------

TEST_F(GameObjTest, SolveChaseFleesPursuesAndArrives) {
  // A negative speed flees on a diagonal whatever the slope: from (-10, 5) it goes right and up at
  // 2 / sqrt(2) on each axis. A pursuit follows the line: (3, 4) is 5 away, so speed 2 splits into
  // 1.2 and 1.6. (1, 1) is nearer than one step and counts as reached only when arrival is asked
  // for, but the speed is not shortened. Facing is 1 for left, 2 for right and 0 without sideways
  // motion.
  const struct {
    double toX, toY, v;
    int arrival;
    double vx, vy;
    int facing, result;
  } cases[] = {
      {10, 10, -2, 1, -2 * g_dInvSqrt2, -2 * g_dInvSqrt2, 1, 0},
      {-10, 5, -2, 0, 2 * g_dInvSqrt2, -2 * g_dInvSqrt2, 2, 0},
      {3, 4, 2, 1, 1.2, 1.6, 2, 0},
      {1, 1, 2, 1, 2 * g_dInvSqrt2, 2 * g_dInvSqrt2, 2, 1},
      {1, 1, 2, 0, 2 * g_dInvSqrt2, 2 * g_dInvSqrt2, 2, 0},
      {0, 0, 2, 1, 0, 0, 0, 1},
      {0, -4, 2, 0, 0, -2, 0, 0},
  };
  for (const auto& c : cases) {
    // The 9s are values no case expects, so an output left unwritten would show.
    double vx = 9, vy = 9;
    int facing = 9;
    EXPECT_EQ(c.result, SolveChase(vx, vy, facing, nullptr, 0, 0, c.toX, c.toY, c.v, 0, 0, c.arrival));
    EXPECT_NEAR(c.vx, vx, 1e-12);
    EXPECT_NEAR(c.vy, vy, 1e-12);
    EXPECT_EQ(c.facing, facing);
  }
  // With no flee a negative speed runs away along the line.
  double vx = 0, vy = 0;
  int facing = 0;
  SolveChase(vx, vy, facing, nullptr, 0, 0, 3, 4, -2, 0, 1, 0);
  EXPECT_NEAR(-1.2, vx, 1e-12);
  EXPECT_NEAR(-1.6, vy, 1e-12);
  EXPECT_EQ(1, facing);
}

TEST_F(GameObjTest, SolveChaseUnderAutoScroll) {
  cGameObj ref;
  ref.m_bAutoScrollSync = 1;
  g_Play.ScrollX.m_dAutoSpeed = 1;
  double vx = 0, vy = 0;
  int facing = 0;

  // Old projects simply add the scroll.
  g_SystemData.m_CompatAutoScroll = 1;
  SolveChase(vx, vy, facing, &ref, 0, 0, 3, 4, 2, 0, 0, 0);
  // The direct pursuit's 1.2 plus the scroll of 1.
  EXPECT_NEAR(2.2, vx, 1e-12);
  g_SystemData.m_CompatAutoScroll = 0;

  // Keeping to the screen with an unsynchronised reference: the scroll is taken off.
  ref.m_bAutoScrollSync = 0;
  SolveChase(vx, vy, facing, &ref, 0, 0, 3, 4, 2, 1, 0, 0);
  // 1.2 less the scroll of 1. The y axis does not scroll and keeps its 1.6.
  EXPECT_NEAR(0.2, vx, 1e-12);
  EXPECT_NEAR(1.6, vy, 1e-12);

  // Leading a point carried by the scroll: the motion relative to the point
  // runs along the line to it. Towards the right or downwards (the leading
  // axis positive) the speed is kept exactly; the other way the solver's root
  // is off by a few percent, as it always was.
  ref.m_bAutoScrollSync = 1;
  const struct {
    double toX, toY, sx, sy;
  } leads[] = {{30, 40, 1, 0}, {-50, 10, 0.5, 0}, {10, -60, 0, 0.7}, {20, 80, 0.4, -0.3}};
  for (const auto& l : leads) {
    g_Play.ScrollX.m_dAutoSpeed = l.sx;
    g_Play.ScrollY.m_dAutoSpeed = l.sy;
    EXPECT_EQ(0, SolveChase(vx, vy, facing, &ref, 0, 0, l.toX, l.toY, 2, 0, 0, 0));
    // The leading axis is the one with the longer distance, and its sign decides whether the speed
    // can be checked exactly.
    const double lead = std::fabs(l.toY) < std::fabs(l.toX) ? l.toX : l.toY;
    if (lead > 0) {
      EXPECT_NEAR(2, std::hypot(vx, vy), 1e-9);
    }
    EXPECT_NEAR(2, std::hypot(vx, vy), 0.05);
    // With the scroll taken off, the cross product with the line must be 0, which makes the two
    // parallel. The dot product below must be positive, or the pursuer would be running away along
    // the same line.
    EXPECT_NEAR(0, (vx - l.sx) * l.toY - (vy - l.sy) * l.toX, 1e-9);
    EXPECT_GT((vx - l.sx) * l.toX + (vy - l.sy) * l.toY, 0);
    // The facing follows the final speed with the scroll in it, not the motion relative to the
    // point.
    EXPECT_EQ(vx < 0 ? 1 : 2, facing);
  }

  // A point that outruns the pursuer cannot be led: the direct pursuit stays.
  g_Play.ScrollX.m_dAutoSpeed = 0;
  g_Play.ScrollY.m_dAutoSpeed = 5;
  SolveChase(vx, vy, facing, &ref, 0, 0, 10, 1, 1, 0, 0, 0);
  // The plain direction to (10, 1) at speed 1, with nothing of the scroll in it.
  EXPECT_NEAR(10 / std::sqrt(101.0), vx, 1e-12);
  EXPECT_NEAR(1 / std::sqrt(101.0), vy, 1e-12);
  EXPECT_EQ(2, facing);
  EXPECT_FALSE(std::isnan(vx));

  // The scroll at its limit carries nothing to lead.
  g_Play.ScrollY.m_dAutoSpeed = 0.5;
  g_Play.ScrollY.m_bClamped = 1;
  SolveChase(vx, vy, facing, &ref, 0, 0, 3, 4, 2, 0, 0, 0);
  // The clamped axis counts as still despite its speed of 0.5, which leaves the plain 2 * 3 / 5.
  EXPECT_NEAR(1.2, vx, 1e-12);
}

TEST_F(GameObjTest, SolveChaseAlongOneAxisArrivesStrictly) {
  // Arrival needs a distance smaller than the step: 2 at speed 2 is not there yet, 1.9 is. A
  // distance of 0 goes the negative way at full speed and still reports arrival.
  const struct {
    double from, to, v;
    double vx;
    int facing, result;
  } cases[] = {{0, 2, 2, 2, 2, 0}, {0, 1.9, 2, 2, 2, 1}, {5, 0, 2, -2, 1, 0}, {5, 5, 2, -2, 1, 1}};
  for (const auto& c : cases) {
    double vx = 9, vy = 9;
    int facing = 9;
    EXPECT_EQ(c.result, SolveChaseX(vx, vy, facing, nullptr, c.from, c.to, c.v, 0, 1));
    EXPECT_EQ(c.vx, vx);
    EXPECT_EQ(0, vy);
    EXPECT_EQ(c.facing, facing);
    // The same numbers along y: the other axis is set to 0, and vertical motion gives no facing.
    EXPECT_EQ(c.result, SolveChaseY(vx, vy, facing, nullptr, c.from, c.to, c.v, 0, 1));
    EXPECT_EQ(c.vx, vy);
    EXPECT_EQ(0, vx);
    EXPECT_EQ(0, facing);
  }
}

}  // namespace
