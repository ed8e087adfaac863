// The movement, turning, jump and warp commands.
#include <gtest/gtest.h>

#include <cmath>

#include "game/objects/tests/cmd_fixture.h"

namespace {

// These go into m_Direction, and the command decides what a value means: for CMD_CIRCLE_MOVE 0 is
// clockwise and 1 counter-clockwise, and CMD_WARP takes 12 as the direction held on the input.
enum { DIR_FRONT = 0, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7, DIR_UP_RIGHT = 10 };

// Plain move with no angle, mirroring or target. Tests set what else they need, such as m_NoMoveY
// or m_Homing, on the returned copy before passing it to MoveCommand. Direction and speed are
// narrowed to 8 and 16 bits, so they have to fit.
cEdMove Move(int dir, int speed = 20) {
  cEdMove m;
  m.m_DirMode = 0;
  m.m_Direction = static_cast<int8_t>(dir);
  m.m_Speed = static_cast<int16_t>(speed);
  m.m_Angle = 0;
  m.m_MirrorRotation = 0;
  m.m_SetMode = 0;
  m.m_Target = 0;
  return m;
}

class MoveTest : public CmdTest {
 protected:
  // Runs `substeps` of the command on c; the velocity it left in c.
  void Drive(cCmdTestChara& c, cEdCommand& cmd, int substeps) {
    // Cleared once per Drive and not per substep, so the result is the sum of this run alone,
    // whatever an earlier Drive left in c.
    c.m_dVx = c.m_dVy = 0;
    Begin(c, cmd, m_Rc);
    for (int i = 0; i < substeps; ++i) {
      // Only c's rectangle is refreshed here. A test that moves a target has to call
      // CalcScreenRect on the target itself.
      c.CalcScreenRect();
      Step(c, m_Rc);
    }
  }
  // A member rather than a local of Drive, so that a test can read the run's velocity and counters
  // afterwards.
  cCmdRun m_Rc;
};

// Each command is given a vertical part and run by a walker and by a flyer. The flying run shows
// that the vertical part is really there; without it, a zero for the walker would prove nothing.
TEST_F(MoveTest, WalkingCharactersNeverMoveVertically) {
  // Up and to the right of c at (640, 640), so that rush and homing, which aim at slot 0, have to
  // climb.
  cCmdTestChara target;
  Place(target, 900, 400, 1, 1);
  struct Case {
    const char* name;
    int kind;
    cEdMove move;
  };
  cEdMove up = Move(DIR_UP);
  cEdMove diagonal = Move(DIR_UP_RIGHT);
  cEdMove angled = Move(DIR_RIGHT);
  angled.m_Angle = 45;
  cEdMove toward = Move(DIR_FRONT);
  cEdMove back = Move(DIR_DOWN);
  const Case cases[] = {
      {"straight up", CMD_LINE_MOVE, up},          {"straight diagonal", CMD_LINE_MOVE, diagonal},
      {"straight at an angle", CMD_LINE_MOVE, angled}, {"rush", CMD_CHARGE_MOVE, toward},
      {"homing", CMD_HOMING_MOVE, toward},         {"back into the screen", CMD_ESCAPE_MOVE, back},
  };
  for (const Case& k : cases) {
    for (int flying : {0, 1}) {
      cCmdTestChara c;
      Place(c, 640, 640, 1, flying);
      c.m_vTarget[0] = &target;
      if (k.kind == CMD_ESCAPE_MOVE) {
        // Above the screen, wanting to go down.
        c.m_dY = SceneScrollY().m_dPos - 60;
      }
      cEdCommand cmd = MoveCommand(k.kind, k.move, 1);
      Drive(c, cmd, 3);
      if (flying)
        EXPECT_NE(0, c.m_dVy) << k.name << " flying";
      else
        EXPECT_EQ(0, c.m_dVy) << k.name << " walking";
    }
  }
}

// The move goes up and right with y locked. With m_CompatMoveLock at 0 the lock holds and only x
// moves; at 1 the lock is ignored and the character climbs as well.
TEST_F(MoveTest, StraightMoveDisabledAxesUnlessOld) {
  cEdMove m = Move(DIR_UP_RIGHT);
  m.m_NoMoveY = 1;
  for (int compat : {0, 1}) {
    g_SystemData.m_CompatMoveLock = compat;
    cCmdTestChara c;
    Place(c, 640, 640, 1, 1);
    cEdCommand cmd = MoveCommand(CMD_LINE_MOVE, m, 1);
    Drive(c, cmd, 1);
    EXPECT_GT(c.m_dVx, 0);
    // y grows downwards, so a negative m_dVy is a climb. The comparison yields 1 or 0, which must
    // match the switch.
    EXPECT_EQ(compat ? 1 : 0, c.m_dVy < 0) << compat;
  }
}

TEST_F(MoveTest, CircleFromAngleZero) {
  cEdMove m = Move(1, 0);  // 左回り
  m.m_Homing = 2;          // radius, half cells
  m.m_Angle = 0;
  m.m_Distance = 90;  // end angle
  cCmdTestChara c;
  Place(c, 640, 640, 1, 1);
  // Set beforehand so that the test can see the move release the pin.
  c.m_bPinX = 1;
  cEdCommand quarter = MoveCommand(CMD_CIRCLE_MOVE, m, 1);
  Drive(c, quarter, 1);
  EXPECT_LT(c.m_dVx, 0) << "counter-clockwise from the top: to the left";
  EXPECT_NEAR(0, c.m_dVy, 1e-12) << "a quarter turn starts horizontally";
  EXPECT_EQ(0, c.m_bPinX);
  // The whole quarter: the x speeds add up to about one radius (32 px).
  Drive(c, quarter, 6);
  // Six substeps only approximate the arc, hence the wide margin: anything from -41.6 to -22.4
  // passes for a radius of 2 half cells of 16 pixels.
  EXPECT_NEAR(-32, c.m_dVx, 32 * 0.3);
  EXPECT_GT(c.m_dVy, 0);

  m.m_Homing = 0;
  cEdCommand none = MoveCommand(CMD_CIRCLE_MOVE, m, 1);
  // The runs above cleared the pin, so it is set again. Drive zeroes the velocity in any case; the
  // pin is what shows that a zero radius returns before touching the character.
  c.m_bPinX = 1;
  Drive(c, none, 6);
  EXPECT_EQ(0, c.m_dVx);
  EXPECT_EQ(0, c.m_dVy);
  EXPECT_EQ(1, c.m_bPinX) << "radius 0 does nothing at all";
}

// Half a circle is run to its end and restarted on the same cCmdRun, to show that the angle
// reached is not carried over into the next run.
TEST_F(MoveTest, CircleStartsAgainFromItsStartAngle) {
  cEdMove m = Move(0, 0);  // 右回り
  m.m_Homing = 3;
  m.m_Angle = 0;
  m.m_Distance = 180;
  cCmdTestChara c;
  Place(c, 640, 640, 1, 1);
  cEdCommand half = MoveCommand(CMD_CIRCLE_MOVE, m, 1);
  Begin(c, half, m_Rc);
  Step(c, m_Rc);
  const double start = m_Rc.m_dVx;
  EXPECT_LT(start, 0) << "clockwise from the bottom: to the left";
  // Step returns true on the substep that ends the command, so this leaves the velocity of the
  // last substep in m_Rc.
  while (!Step(c, m_Rc)) {
  }
  EXPECT_GT(m_Rc.m_dVx, 0) << "half way round: to the right";
  // The flow starts the command again: from the start angle, not from where
  // the last run stopped.
  StartCommand(m_Rc);
  Step(c, m_Rc);
  // Exact equality is intended: the same start angle goes through the same arithmetic and must
  // give the same bits.
  EXPECT_EQ(start, m_Rc.m_dVx);
}

// A rush aims on its first substep and then keeps that velocity, even when its target crosses to
// the other side.
TEST_F(MoveTest, RushKeepsItsFirstVelocity) {
  cCmdTestChara c, target;
  Place(c, 640, 640, 1, 1);
  Place(target, 900, 400, 1, 1);
  c.m_vTarget[0] = &target;
  cEdCommand rush = MoveCommand(CMD_CHARGE_MOVE, Move(DIR_FRONT), 2);
  Begin(c, rush, m_Rc);
  c.CalcScreenRect();
  Step(c, m_Rc);
  const double vx = m_Rc.m_dVx;
  const double vy = m_Rc.m_dVy;
  EXPECT_GT(vx, 0);
  EXPECT_LT(vy, 0);
  // From the right of c to its left. Position and rectangle are both brought up to date, so a rush
  // that aimed again would turn round and fail the checks below.
  target.m_dX = 300;
  target.UpdateX();
  target.CalcScreenRect();
  for (int i = 0; i < 5; ++i) Step(c, m_Rc);
  EXPECT_EQ(vx, m_Rc.m_dVx);
  EXPECT_EQ(vy, m_Rc.m_dVy);

  // A dead target on the first substep leaves the rush still.
  target.m_bDead = 1;
  // Drive calls Begin again, so the rush has to choose a new aim and finds its target dead at that
  // moment.
  Drive(c, rush, 4);
  EXPECT_EQ(0, m_Rc.m_dVx);
  EXPECT_EQ(0, c.m_dVx);
}

// A rush aimed straight right and turned by 45 degrees: the present turn keeps
// going right, the old one (its switch on) mirrors x; a walker never climbs.
TEST_F(MoveTest, RushWithAnAngleTurnsItsAimedVelocity) {
  const struct {
    int compat, flying, sx, sy;
  } cases[] = {{0, 1, 1, 1}, {1, 1, -1, 1}, {0, 0, 1, 0}, {1, 0, -1, 0}};
  for (const auto& k : cases) {
    g_SystemData.m_CompatChargeAngle = k.compat;
    cCmdTestChara c, target;
    // Both stand at y 640, so the aimed velocity has no vertical part and any y seen later comes
    // from the 45 degree turn.
    Place(c, 640, 640, 1, k.flying);
    Place(target, 900, 640, 1, k.flying);
    c.m_vTarget[0] = &target;
    cEdMove m = Move(DIR_FRONT);
    m.m_Angle = 45;
    cEdCommand rush = MoveCommand(CMD_CHARGE_MOVE, m, 1);
    Drive(c, rush, 1);
    // Turning by an angle can leave a tiny remainder where zero is meant, so anything within 1e-9
    // counts as 0.
    const auto sign = [](double v) { return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0; };
    EXPECT_EQ(k.sx, sign(m_Rc.m_dVx)) << "compat " << k.compat << " flying " << k.flying;
    EXPECT_EQ(k.sy, sign(m_Rc.m_dVy)) << "compat " << k.compat << " flying " << k.flying;
    if (k.flying) {
      // The turn may change the direction but not the length of the velocity. Walkers are left out
      // because their y is held at 0.
      EXPECT_NEAR(std::hypot(m_Rc.m_dVx, m_Rc.m_dVy), m_Rc.m_dSpeed, 1e-9);
    }
  }
}

// m_Homing is the interval between two aims, and each aim uses the position noted one interval
// earlier. With 2, substep 2 aims at the place noted on substep 0, still on the right; substep 4
// is the first to use one noted after the jump, so the turn shows there.
TEST_F(MoveTest, HomingSteersWhereTheTargetWasOneIntervalAgo) {
  for (int inaccuracy : {0, 2}) {
    cCmdTestChara c, target;
    Place(c, 640, 640, 1, 1);
    Place(target, 1000, 640, 1, 1);
    c.m_vTarget[0] = &target;
    cEdMove m = Move(DIR_FRONT);
    m.m_Homing = static_cast<int16_t>(inaccuracy);
    cEdCommand homing = MoveCommand(CMD_HOMING_MOVE, m, 2);
    Begin(c, homing, m_Rc);
    std::vector<int> right;
    for (int frame = 0; frame < 6; ++frame) {
      // The target jumps from the right of c to its left after the first aim, so the sign of the x
      // velocity tells which of the two positions was used.
      if (frame == 1) {
        target.m_dX = 330;
        target.UpdateX();
      }
      c.CalcScreenRect();
      target.CalcScreenRect();
      Step(c, m_Rc);
      right.push_back(m_Rc.m_dVx > 0);
    }
    if (inaccuracy == 0)
      EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0}), right) << "every substep";
    else
      EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 0, 0}), right) << "every 2 substeps, 2 behind";
  }
}

// With slot 0 empty the command returns early: velocity, pin and counter all keep their values.
TEST_F(MoveTest, HomingWithoutATargetDoesNothing) {
  cCmdTestChara c;
  Place(c, 640, 640, 1, 1);
  c.m_bPinY = 1;
  cEdCommand homing = MoveCommand(CMD_HOMING_MOVE, Move(DIR_FRONT), 1);
  Drive(c, homing, 2);
  EXPECT_EQ(0, c.m_dVx);
  EXPECT_EQ(1, c.m_bPinY);
  EXPECT_EQ(0, m_Rc.m_nCounter[0]) << "the counter does not run either";
}

// The flyer gets no velocity from the ground move. The walker is being knocked back with its
// direction fixed, and speed 20 gives it 2.0 in one substep, positive because it faces right.
TEST_F(MoveTest, GroundTurnBackLeavesFlyersAlone) {
  cCmdTestChara c;
  Place(c, 640, 640, 1, 1);
  cEdCommand walk = MoveCommand(CMD_GROUND_MOVE, Move(DIR_FRONT), 1);
  Drive(c, walk, 2);
  EXPECT_EQ(0, c.m_dVx);
  cCmdTestChara w;
  Place(w, 640, 640);
  w.m_bRight = 1;
  w.m_Data.m_FixedDir = 1;
  w.m_dKnockX = 1;
  Drive(w, walk, 1);
  EXPECT_DOUBLE_EQ(2.0, w.m_dVx) << "knocked back: straight on in its facing";
}

TEST_F(MoveTest, StopCancelsEverySpeedAndGravity) {
  cCmdTestChara c;
  Place(c, 640, 640);
  // Nonzero start values, so that each zero below has to come from the command.
  c.m_dKnockX = c.m_dVy = c.m_dInertiaX = 3;
  c.m_bPinX = 1;
  cEdCommand stop = Command(CMD_STOP_MOVE, {}, 1);
  cCmdRun rc;
  RunCommand(c, stop, rc);
  EXPECT_EQ(0, c.m_dKnockX);
  EXPECT_EQ(0, c.m_dVy);
  EXPECT_EQ(0, c.m_dInertiaX);
  EXPECT_EQ(0, c.m_bPinX);
  EXPECT_EQ(1, c.m_bNoGravity);
}

// Without m_FixedDir the command neither turns nor sounds. Each later command must flip the facing
// left by the one before (1, 0, 1, 0), so one that did nothing would be caught.
TEST_F(MoveTest, FacingOnlyWhenFixed) {
  cCmdTestChara c, t;
  Place(c, 640, 640);
  Place(t, 300, 640);
  c.m_bRight = 1;
  // Slot 1 is target 2, the one that codes 4 (toward) and 5 (away) refer to. It stands left of c,
  // so toward gives 0 and away gives 1.
  c.m_vTarget[1] = &t;
  cEdCommand toward = Command(CMD_FACE, {4}, 1);
  toward.m_Sound = 5;
  cCmdRun rc;
  RunCommand(c, toward, rc);
  EXPECT_EQ(1, c.m_bRight);
  EXPECT_TRUE(g_Cmd.DbSe.empty()) << "not fixed: no sound either";
  c.m_Data.m_FixedDir = 1;
  RunCommand(c, toward, rc);
  EXPECT_EQ(0, c.m_bRight) << "toward target 2 on the left";
  EXPECT_EQ(std::vector<int>{5}, g_Cmd.DbSe) << "once per tenth";
  cEdCommand away = Command(CMD_FACE, {5});
  RunCommand(c, away, rc);
  EXPECT_EQ(1, c.m_bRight);
  c.m_nWallSide = 0;
  cEdCommand wall = Command(CMD_FACE, {10});
  RunCommand(c, wall, rc);
  EXPECT_EQ(0, c.m_bRight);
}

// RunCommand returns how many substeps it ran, which must equal the jumps counted by the test
// character.
TEST_F(MoveTest, JumpRunsTheCharactersJumpEverySubstep) {
  cCmdTestChara c;
  Place(c, 640, 640);
  c.m_bPinX = 1;
  cEdCommand jump = Command(CMD_JUMP, {0, 0, 4});
  cCmdRun rc;
  const int substeps = RunCommand(c, jump, rc);
  EXPECT_EQ(substeps, c.m_nJumps);
  EXPECT_EQ(0, c.m_bPinX);
}

// A character that stood on its (locked) standing pattern shows the walking
// pattern, or the flying one, once a movement command moves it; moving on
// lets that pattern run instead of starting it over.
TEST_F(MoveTest, MovingShowsTheWalkingOrFlyingPattern) {
  // Pattern p shows the values p * 10 and p * 10 + 1 and then loops, so one value names both the
  // pattern and the step: 31 is the second step of pattern 3.
  cCheckedVector<AnimPatternSteps> patterns;
  for (int p = 0; p < 4; ++p) {
    AnimPatternSteps steps;
    steps.push_back(AnimStep{p * 10, 2, 1});
    steps.push_back(AnimStep{p * 10 + 1, 2, 1});
    steps.push_back(AnimStep{ANIM_LOOP, 0, 1});
    patterns.push_back(steps);
  }
  for (int flying : {0, 1}) {
    SCOPED_TRACE(flying ? "flying" : "walking");
    // Standing patterns are 0 for a walker and 2 for a flyer; the moving pattern is the one after
    // each.
    const int moving = flying ? 3 : 1;
    cCmdTestChara c;
    Place(c, 640, 640, 1, flying);
    c.m_Anim.SetPatterns(patterns);
    c.m_Anim.Start(flying ? 2 : 0, 1);
    c.m_Anim.Advance();
    cEdCommand cmd = MoveCommand(CMD_LINE_MOVE, Move(DIR_RIGHT), 1);
    Begin(c, cmd, m_Rc);
    Step(c, m_Rc);
    EXPECT_EQ(c.m_bMoveAnime, 1);
    EXPECT_EQ(c.m_Anim.GetPattern(), moving);
    // Two advances bring the moving pattern to its second step. The next Step must leave it there:
    // 11 or 31, where a restart would show 10 or 30.
    c.m_Anim.Advance();
    c.m_Anim.Advance();
    Step(c, m_Rc);
    EXPECT_EQ(c.m_Anim.GetPattern(), moving);
    EXPECT_EQ(c.m_Anim.GetValue(), moving * 10 + 1);
  }
}

// The target is measured from the middle of the box (left + width / 2): a
// character standing on its target gets no velocity and no turn.
TEST_F(MoveTest, VelocityToTargetByTargetMode) {
  cCmdTestChara c;
  Place(c, 640, 640);  // box 16 x 24: middle (648, 652)
  const int scrollX = static_cast<int>(SceneScrollX().m_dPos);
  const int scrollY = static_cast<int>(SceneScrollY().m_dPos);
  struct Case {
    const char* name;
    int mode, tx, ty;
    double vx, vy;
    int facing;
  } cases[] = {
      {"on the placement", 0, 8, 12, 0, 0, 0},
      {"from the placement", 0, 8 - 30, 12 + 40, -6, 8, 1},
      {"relative", 1, 30, -40, 6, -8, 2},
      {"on an absolute cell", 2, 648 - 336, 652 - 336, 0, 0, 0},
      {"absolute", 2, 648 - 336 + 30, 652 - 336, 10, 0, 2},
      {"on a screen point", 3, 648 - 16 - scrollX, 652 - 16 - scrollY, 0, 0, 0},
  };
  for (const Case& k : cases) {
    cEdMove m = Move(DIR_RIGHT);
    m.m_TargetMode = static_cast<int8_t>(k.mode);
    m.m_UntilTarget = 0;
    // Start values that no row expects, so an output left unwritten is noticed. The timer is the
    // exception: with m_UntilTarget at 0 it must stay at -1.
    double vx = 99, vy = 99;
    int facing = 7, timer = -1;
    c.VelocityToTarget(vx, vy, facing, 10, k.tx, k.ty, m, timer);
    EXPECT_DOUBLE_EQ(vx, k.vx) << k.name;
    EXPECT_DOUBLE_EQ(vy, k.vy) << k.name;
    EXPECT_EQ(facing, k.facing) << k.name;
    EXPECT_EQ(timer, -1) << k.name;
  }
}

// With m_UntilTarget the timer receives the whole substeps to the target: 50 / 10 = 5, and 5 / 10
// gives 0. The velocity keeps its full length even when that overshoots, unless m_NoJitter stops
// it. A locked x axis drops its part without lengthening y, so (6, 8) becomes (0, 8), while an
// ignored y target puts all the speed into x.
TEST_F(MoveTest, VelocityToTargetUntilArrivalAndWithoutJitter) {
  cCmdTestChara c;
  Place(c, 640, 640);
  struct Case {
    int tx, ty, until, noJitter, noMoveX, noTargetY;
    double vx, vy;
    int facing, timer;
  } cases[] = {
      {30, 40, 1, 0, 0, 0, 6, 8, 2, 5},   // 50 pixels at 10 a substep
      {3, 4, 1, 0, 0, 0, 6, 8, 2, 0},     // less than one substep away
      {3, 4, 1, 1, 0, 0, 0, 0, 0, 0},     // ... and no jitter: it stops there
      {30, 40, 1, 1, 0, 0, 6, 8, 2, 5},   // far enough: no jitter changes nothing
      {30, 40, 0, 0, 1, 0, 0, 8, 0, -1},  // horizontal moves disabled
      {30, 40, 1, 0, 0, 1, 10, 0, 2, 3},  // the y target does not count
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.tx << "," << k.ty << " until " << k.until << " no jitter " << k.noJitter);
    cEdMove m = Move(DIR_RIGHT);
    m.m_TargetMode = 1;
    m.m_UntilTarget = static_cast<int8_t>(k.until);
    m.m_NoJitter = static_cast<int8_t>(k.noJitter);
    m.m_NoMoveX = static_cast<int8_t>(k.noMoveX);
    // The table column is the opposite of the field: 1 in the table switches the y target off.
    m.m_UseTargetY = static_cast<int8_t>(!k.noTargetY);
    double vx = 99, vy = 99;
    int facing = 7, timer = -1;
    c.VelocityToTarget(vx, vy, facing, 10, k.tx, k.ty, m, timer);
    EXPECT_DOUBLE_EQ(vx, k.vx);
    EXPECT_DOUBLE_EQ(vy, k.vy);
    EXPECT_EQ(facing, k.facing);
    EXPECT_EQ(timer, k.timer);
  }
}

// ---- Warp -------------------------------------------------------------------------------

class WarpTest : public MoveTest {
 protected:
  // The set chooses what the warp starts from: 0 the character itself, 2 its second target, and 5
  // the screen, which is built by hand in the last test. Distance counts half cells of 16 pixels.
  cEdCommand Warp(int set, int dir, int distance) {
    cEdMove m = Move(dir);
    m.m_DirMode = static_cast<int8_t>(set);
    m.m_Distance = static_cast<int16_t>(distance);
    return MoveCommand(CMD_WARP, m);
  }
};

TEST_F(WarpTest, IntoAWallOrOutOfTheScrollRangeIsUndone) {
  cCmdTestChara c;
  Place(c, 640, 640);
  c.m_dVy = 2;
  cEdCommand right = Warp(0, DIR_RIGHT, 2);
  RunCommand(c, right, m_Rc);
  EXPECT_EQ(672, c.m_dX);
  EXPECT_EQ(0, c.m_dVy) << "a walking character lands where it warps";

  // The same warp would now land at 704 and be blocked. The right edge is checked too, 672 + 16 -
  // 1 = 687, because undoing must restore the box and not just m_dX. An undone warp also leaves
  // the falling speed alone.
  g_Cmd.IsBlocked = [](cChara& x) { return x.m_dX > 680 ? 1 : 0; };
  c.m_dVy = 2;
  RunCommand(c, right, m_Rc);
  EXPECT_EQ(672, c.m_dX);
  EXPECT_EQ(687, c.m_dRight);
  EXPECT_EQ(2, c.m_dVy);

  // 30 half cells are 480 pixels, which would end at x 192. IsBlocked answers 0 there, so only the
  // scroll range can undo this warp.
  cEdCommand farLeft = Warp(0, 2, 30);
  RunCommand(c, farLeft, m_Rc);
  EXPECT_EQ(672, c.m_dX) << "left of what the view may show";
}

// Player 1 holds down-right: the diagonal stays a diagonal unless the old
// input-direction rule (its switch on) turns it right for a walker.
TEST_F(WarpTest, ToTheInputDirection) {
  const struct {
    int compat, flying;
    double dx, dy;
  } cases[] = {{0, 0, 32 * g_dInvSqrt2, 32 * g_dInvSqrt2},
               {1, 0, 32, 0},
               {1, 1, 32 * g_dInvSqrt2, 32 * g_dInvSqrt2}};
  cInput& keys = g_Play.Inputs[0];
  keys.ResetKeyLogs();
  keys.m_wDir = INPUT_DOWN | INPUT_RIGHT;
  keys.m_wButton = 0;
  // Takes the direction set above into the key logs, after the reset has removed what earlier
  // input left there.
  keys.UpdateKeyLogs();
  for (const auto& k : cases) {
    g_SystemData.m_CompatInputWarp = k.compat;
    cCmdTestChara c;
    Place(c, 640, 640, 1, k.flying);
    cEdCommand toInput = Warp(0, 12, 2);
    RunCommand(c, toInput, m_Rc);
    EXPECT_DOUBLE_EQ(640 + k.dx, c.m_dX) << "compat " << k.compat << " flying " << k.flying;
    EXPECT_DOUBLE_EQ(640 + k.dy, c.m_dY) << "compat " << k.compat << " flying " << k.flying;
  }
}

TEST_F(WarpTest, FromATargetAndToTheScreen) {
  cCmdTestChara c, t;
  Place(c, 640, 640);
  Place(t, 800, 700);
  t.m_bRight = 0;
  // The target faces left, so behind it is to the right: 800 + 16 = 816, with the target's own y.
  // While slot 1 is empty the character stays where it is.
  cEdCommand behind = Warp(2, 1, 1);  // ターゲット2 から "後" 1 half cell
  RunCommand(c, behind, m_Rc);
  EXPECT_EQ(640, c.m_dX) << "empty slot";
  c.m_vTarget[1] = &t;
  RunCommand(c, behind, m_Rc);
  EXPECT_EQ(816, c.m_dX);
  EXPECT_EQ(700, c.m_dY);

  // A warp to the screen pins the character at a screen position counted in cells: 3 * 32 = 96 and
  // 2 * 32 = 64. The image rectangle has to follow at once, without another substep.
  cEdMove screen = Move(0);
  screen.m_DirMode = 5;
  screen.m_TargetMode = 2;
  screen.m_TargetXBl = 3;
  screen.m_TargetYBl = 2;
  screen.m_MirrorX = 0;
  cEdCommand toScreen = MoveCommand(CMD_WARP, screen);
  RunCommand(c, toScreen, m_Rc);
  EXPECT_EQ(1, c.m_bPinX);
  EXPECT_EQ(1, c.m_bPinY);
  EXPECT_EQ(96, c.m_nPinX);
  EXPECT_EQ(64, c.m_nPinY);
  EXPECT_EQ(96, c.m_rcImage.left);
}

}  // namespace
