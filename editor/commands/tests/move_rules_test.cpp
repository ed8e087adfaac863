/*
 * Tests the rules behind the movement dialogs, from the defaults of a new command and the check
 * that gates OK to the state of the controls, without opening a window. The control tests fill a
 * MOVECTRLVALUES, pass it to MoveCtrlStates and probe the result by control ID. An expected -1
 * differs from 0: it is used where the kind lacks the control or the rules give it no state, while
 * 0 means it is actively disabled, hidden or unticked.
 */
#include "editor/commands/move_rules.h"

#include <gtest/gtest.h>

#include "datamodel/move.h"
#include "editor/commands/command_edit.h"
#include "editor/commands/tests/ctrl_state_probes.h"

namespace {

// The kind is stored before the two calls because they receive nothing but the command. The time
// starts at 77 so that a 1 read later shows it was overwritten.
cEdCommand NewCommand(int kind) {
  cEdCommand c;
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Time = 77;
  SizeCommandParams(c);
  SetNewMoveCommand(c);
  return c;
}

}  // namespace

TEST(MoveRulesTest, NewCommandsGetTheirKindsDefaults) {
  for (int kind : {CMD_LINE_MOVE, CMD_GROUND_MOVE, CMD_CHARGE_MOVE, CMD_ESCAPE_MOVE}) {
    const cEdCommand c = NewCommand(kind);
    EXPECT_EQ(c.m_Time, 1) << kind;
    ASSERT_NE(c.GetMove(), nullptr) << kind;
    // The whole record is compared with a default one that differs in m_MaxSpeed alone, so a stray
    // change to another field by SetNewMoveCommand also fails here.
    cEdMove expected;
    expected.m_MaxSpeed = 200;
    EXPECT_EQ(*c.GetMove(), expected) << kind;
  }
  // The circle move has its own defaults: it is set by speed, and its m_MaxSpeed is 0 where the
  // straight kinds get 200.
  const cEdCommand circle = NewCommand(CMD_CIRCLE_MOVE);
  ASSERT_NE(circle.GetMove(), nullptr);
  EXPECT_EQ(circle.GetMove()->m_SetMode, CIRCLESET_SPEED);
  EXPECT_EQ(circle.GetMove()->m_Speed, 20);
  EXPECT_EQ(circle.GetMove()->m_Angle, 0);
  EXPECT_EQ(circle.GetMove()->m_Distance, 360);
  EXPECT_EQ(circle.GetMove()->m_Homing, 6);
  EXPECT_EQ(circle.GetMove()->m_MaxSpeed, 0);

  const cEdCommand homing = NewCommand(CMD_HOMING_MOVE);
  EXPECT_EQ(homing.GetMove()->m_Homing, 0);
  EXPECT_EQ(homing.GetMove()->m_MaxSpeed, 200);

  // Kind 8 does not use a movement record: none is made for it.
  const cEdCommand stop = NewCommand(CMD_STOP_MOVE);
  EXPECT_EQ(stop.m_Time, 1);
  EXPECT_EQ(stop.GetMove(), nullptr);

  const cEdCommand face = NewCommand(CMD_FACE);
  // The size is asserted before At(0) because the element exists only once the parameters have
  // been sized for the kind.
  ASSERT_EQ(face.m_Params.size(), 1u);
  EXPECT_EQ(face.m_Params.At(0), 11);

  const cEdCommand jump = NewCommand(CMD_JUMP);
  EXPECT_EQ(jump.m_Parallel, 1);
  EXPECT_EQ(jump.m_Time, 1);
  ASSERT_EQ(jump.m_Params.size(), 5u);
  // Listed in parameter order, so index i here is index i in m_Params.
  const int32_t params[5] = {0, 100, 7, 0, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(jump.m_Params.At(i), params[i]) << i;
}

TEST(MoveRulesTest, TheRatioIsDotsOverSpeedAndOkNeedsATenthEitherWay) {
  struct Case {
    int nDistance, nSpeed, nUnit;
    double ratio;
    int bAllowed;
  } cases[] = {
      {1, 160, 0, 0.1, 1},    {1, 161, 0, 16.0 / 161, 0}, {1, 0, 0, 0.0, 0},   {1, -160, 0, -0.1, 1},
      {16, 160, 1, 0.1, 1},   {15, 160, 1, 15.0 / 160, 0}, {1, -161, 0, -16.0 / 161, 0},
      {64, 1, 0, 1024.0, 1},  {1, 200, 1, 0.005, 0},
  };
  for (const Case& c : cases) {
    const double ratio = MoveDistanceRatio(c.nDistance, c.nSpeed, c.nUnit);
    EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.nDistance << "/" << c.nSpeed;
    EXPECT_EQ(MoveRatioAllowed(ratio), c.bAllowed) << c.nDistance << "/" << c.nSpeed;
    MOVECTRLVALUES v;
    v.nKind = CMD_LINE_MOVE;
    v.nSetMode = MOVESET_SPEED_DISTANCE;
    v.nDistance = c.nDistance;
    v.nSpeed = c.nSpeed;
    v.nUnit = c.nUnit;
    // MoveOkAllowed must reach the same answer from the raw values as the two separate calls
    // above.
    EXPECT_EQ(MoveOkAllowed(v), c.bAllowed);
    // Only the setting type that gives speed and distance is checked, and
    // only in the kinds with the block.
    v.nSetMode = MOVESET_TIME_DISTANCE;
    EXPECT_EQ(MoveOkAllowed(v), 1);
    v.nSetMode = MOVESET_SPEED_DISTANCE;
    v.nKind = CMD_CIRCLE_MOVE;
    EXPECT_EQ(MoveOkAllowed(v), 1);
  }
  // The text rounds to two decimals and keeps the sign: -2/3 becomes -0.67.
  EXPECT_EQ(MoveRatioText(0.1), "距離(dot)÷速度　＝　0.10 (※分身は無視)");
  EXPECT_EQ(MoveRatioText(-2.0 / 3), "距離(dot)÷速度　＝　-0.67 (※分身は無視)");
}

// The set mode is read according to the kind, with one set of values for the circle and another
// for the rest. Of time, speed and distance, the line, ground and escape moves enable the two that
// their mode names. The circle has no distance edit or ratio text, hence -1.
TEST(MoveRulesTest, TheSettingTypeChoosesTimeSpeedOrDistance) {
  struct Case {
    int nKind, nSetMode;
    int bTime, bSpeed, bDistance, bRatioShown;
  } cases[] = {
      {CMD_LINE_MOVE, MOVESET_TIME_SPEED, 1, 1, 0, 0},
      {CMD_GROUND_MOVE, MOVESET_TIME_DISTANCE, 1, 0, 1, 0},
      {CMD_ESCAPE_MOVE, MOVESET_SPEED_DISTANCE, 0, 1, 1, 1},
      {CMD_CIRCLE_MOVE, CIRCLESET_TIME, 1, 0, -1, -1},
      {CMD_CIRCLE_MOVE, CIRCLESET_SPEED, 0, 1, -1, -1},
  };
  for (const Case& c : cases) {
    MOVECTRLVALUES v;
    v.nKind = c.nKind;
    v.nSetMode = c.nSetMode;
    const cCtrlStates s = MoveCtrlStates(v);
    EXPECT_EQ(Enabled(s, 1113), c.bTime) << c.nKind << "/" << c.nSetMode;
    EXPECT_EQ(Enabled(s, 1115), c.bTime);
    EXPECT_EQ(Enabled(s, 1118), c.bSpeed);
    EXPECT_EQ(Enabled(s, 1120), c.bSpeed);
    EXPECT_EQ(Enabled(s, 1122), c.bDistance);
    EXPECT_EQ(Enabled(s, 11240), c.bDistance);
    EXPECT_EQ(Enabled(s, 1131), c.bDistance);
    EXPECT_EQ(Shown(s, 1440), c.bRatioShown);
    EXPECT_EQ(Shown(s, 1441), c.bRatioShown);
  }
}

TEST(MoveRulesTest, InertiaAndAnimationSwitchesEnableTheirControls) {
  // One value drives both switches, so a kind that has both blocks is checked with both off and
  // then both on.
  for (int kind = CMD_WAIT; kind <= CMD_JUMP; ++kind)
    for (int on = 0; on <= 1; ++on) {
      MOVECTRLVALUES v;
      v.nKind = kind;
      v.bInertia = on;
      v.bNoMoveAnime = on;
      const cCtrlStates s = MoveCtrlStates(v);
      // A kind without the speed block must give no state at all for the inertia controls, even
      // when the stored switch is on.
      const int inertia = HasSpeedBlock(kind) ? on : -1;
      EXPECT_EQ(Enabled(s, 1139), inertia) << kind;
      EXPECT_EQ(Enabled(s, 1141), inertia) << kind;
      // Kinds 9 and 10 have the animation without the switch: it stays on.
      EXPECT_EQ(Enabled(s, 1263), kind >= CMD_LINE_MOVE && kind <= CMD_ESCAPE_MOVE ? on : -1) << kind;
    }
}

// Mode 0 moves by direction and mode 1 by target, so 1128 and 1129 are never enabled together. In
// mode 1, 1135 follows the X switch and 1388 the Y switch. 1144 and 1145 also need target type 0
// or 1.
TEST(MoveRulesTest, TheLineMovesDirectionModeAndTargetSwitches) {
  struct Case {
    const char* lpName;
    int nDirMode, nDirection, nTargetType, bUseX, bUseY;
    // 1128, 1129, 1135, 1144, 1388, 1145, 1150; then 1144/1145 unticked.
    int enabled[7];
    // For target types 2 and 3 the two boxes must be unticked as well as disabled; otherwise the
    // rules leave their ticks alone.
    int bUnticked;
  } cases[] = {
      {"direction", 0, 0, 0, 1, 1, {1, 0, 0, 0, 0, 0, 1}, 0},
      {"input direction", 0, 12, 0, 1, 1, {1, 0, 0, 0, 0, 0, 0}, 0},
      {"placed relative", 1, 12, 0, 1, 1, {0, 1, 1, 1, 1, 1, 1}, 0},
      {"relative, no X", 1, 0, 1, 0, 1, {0, 1, 0, 0, 1, 1, 1}, 0},
      {"absolute", 1, 0, 2, 1, 1, {0, 1, 1, 0, 1, 0, 1}, 1},
      {"screen, no Y", 1, 0, 3, 1, 0, {0, 1, 1, 0, 0, 0, 1}, 1},
  };
  const int ids[7] = {1128, 1129, 1135, 1144, 1388, 1145, 1150};
  for (const Case& c : cases) {
    MOVECTRLVALUES v;
    v.nKind = CMD_LINE_MOVE;
    v.nDirMode = c.nDirMode;
    // Direction 12 turns 1150 off in mode 0 only. The third case keeps 12 in mode 1 and expects
    // 1150 enabled, so an unused direction must not count.
    v.nDirection = c.nDirection;
    v.nTargetType = c.nTargetType;
    v.bUseTargetX = c.bUseX;
    v.bUseTargetY = c.bUseY;
    const cCtrlStates s = MoveCtrlStates(v);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Enabled(s, ids[i]), c.enabled[i]) << c.lpName << " " << ids[i];
    EXPECT_EQ(Enabled(s, 1137), Enabled(s, 1135)) << c.lpName;
    EXPECT_EQ(Enabled(s, 1390), Enabled(s, 1388)) << c.lpName;
    // The comparison yields 0 or 1, so a missing state, read as -1, fails as well.
    EXPECT_EQ(Enabled(s, 1398), c.nDirMode == 0) << c.lpName;
    EXPECT_EQ(Enabled(s, 1146), c.nDirMode == 1) << c.lpName;
    EXPECT_EQ(Checked(s, 1144), c.bUnticked ? 0 : -1) << c.lpName;
    EXPECT_EQ(Checked(s, 1145), c.bUnticked ? 0 : -1) << c.lpName;
  }
}

// Type 2 is the jump by speed. 1305 must stay enabled for the three types.
TEST(MoveRulesTest, OnlyTheJumpBySpeedUsesTheSpeedEdits) {
  for (int type = 0; type < 3; ++type) {
    MOVECTRLVALUES v;
    v.nKind = CMD_JUMP;
    v.nJumpType = type;
    const cCtrlStates s = MoveCtrlStates(v);
    for (int id : {1309, 1311, 1307}) EXPECT_EQ(Enabled(s, id), type == 2) << type << " " << id;
    EXPECT_EQ(Enabled(s, 1305), 1);
  }
}
