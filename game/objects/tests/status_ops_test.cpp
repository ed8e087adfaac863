// The status language: comparisons, percentages, the operations in each
// width, the status condition, the status operation and block cells.
#include <gtest/gtest.h>

#include "datamodel/cond.h"
#include "foundation/random.h"
#include "game/objects/block_cell.h"
#include "game/objects/status_ops.h"
#include "game/objects/tests/cmd_fixture.h"

namespace {

// Codes 6 and 7 ask whether the left value is or is not a multiple of the right one: -9 and 3
// satisfy 6, 10 and 3 satisfy 7. A right value of 0 counts as dividing everything, so 6 holds and
// 7 fails. INT32_MIN with -1 must be handled apart, because that remainder overflows in C++. Codes
// outside 0 to 7, here 8 and -1, give 0.
TEST(StatusArithmetic, Comparisons) {
  const struct {
    int32_t a, b;
    int code, want;
  } cases[] = {
      {5, 5, 0, 1},  {5, 4, 1, 1},  {5, 5, 2, 1},  {4, 5, 3, 1},  {5, 5, 4, 0}, {4, 5, 5, 1},
      {-9, 3, 6, 1}, {10, 0, 6, 1}, {10, 0, 7, 0}, {10, 3, 7, 1}, {INT32_MIN, -1, 6, 1},
      {1, 1, 8, 0},  {1, 1, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.want, CompareValues(c.a, c.b, c.code)) << c.a << " " << c.code << " " << c.b;
}

TEST(StatusArithmetic, PercentRoundsHalvesAwayFromZeroInSixtyFourBits) {
  // 101 * 50 / 100 is 50.5 and goes up to 51; the same amount below zero goes to -51, so the
  // rounding is symmetric about 0.
  EXPECT_EQ(51, PercentOf(101, 50));
  EXPECT_EQ(-51, PercentOf(-101, 50));
  EXPECT_EQ(75, PercentOf(250, 30));
  // 0.32 is below one half and rounds to 0, so a small percentage of a small value can vanish.
  EXPECT_EQ(0, PercentOf(32, 1));
  EXPECT_EQ(48, PercentOf(32, 150));
  // 999999 x 999999 does not fit 32 bits; the result saturates.
  EXPECT_EQ(INT32_MAX, PercentOf(999999, 999999));
  // The product 4999995000 is already past 32 bits, but the quotient fits and must come out exact
  // rather than saturated.
  EXPECT_EQ(49999950, PercentOf(999999, 5000));
  EXPECT_EQ(-50, PercentOf16(-100, 50));
}

// Multiplication is limited by its true product: 500000 * 5000 would wrap to a negative number and
// land on the low limit, yet 999999 is wanted. Addition in the narrow widths wraps first: 99 + 50
// is 149, which is -107 in 8 bits and so ends at 0. A zero divisor or an unknown code leaves the
// value wholly alone, even outside its limits: 7 stays 7 under a high limit of 5.
TEST(StatusArithmetic, OperationsByWidth) {
  struct Case {
    const char* name;
    int width;
    int32_t v, x;
    int code;
    int32_t low, high, want;
  } cases[] = {
      {"set", 4, 1, 7, 0, 0, 10, 7},
      {"add limited", 4, 8, 7, 1, 0, 10, 10},
      {"sub limited", 4, 3, 7, 2, 0, 10, 0},
      {"mul", 4, 3, -4, 3, -100, 100, -12},
      {"mul by a negative, limited", 4, 600000, -2, 3, -999999, 999999, -999999},
      {"mul overflowing to a negative product", 4, 500000, 5000, 3, 0, 999999, 999999},
      {"mul overflowing without a sign flip", 4, 100000, 100000, 3, 0, 999999, 999999},
      {"mul overflow of unlike signs", 4, -100000, 100000, 3, -999999, 999999, -999999},
      {"div truncates", 4, -7, 2, 4, -10, 10, -3},
      {"div by 0", 4, 7, 0, 4, 0, 5, 7},
      {"mod keeps the sign", 4, -7, 3, 5, -10, 10, -1},
      {"mod by 0", 4, 7, 0, 5, 0, 5, 7},
      {"percent", 2, 101, 50, 6, 0, 200, 51},
      {"unknown code", 4, 7, 1, 9, 0, 5, 7},
      {"8-bit add wraps then limits", 1, 99, 50, 1, 0, 99, 0},
      {"8-bit mul overflow", 1, 5, 100, 3, 0, 7, 7},
      {"16-bit add wraps", 2, 32000, 1000, 1, -32768, 32767, -32536},
  };
  for (const Case& c : cases) {
    int32_t got = 0;
    // The operation changes its first argument in place, so each width needs a variable of exactly
    // that type; the result is widened again for the shared comparison.
    if (c.width == 1) {
      int8_t v = static_cast<int8_t>(c.v);
      ApplyStatusOp8(v, static_cast<int8_t>(c.x), c.code, c.low, c.high);
      got = v;
    } else if (c.width == 2) {
      int16_t v = static_cast<int16_t>(c.v);
      ApplyStatusOp16(v, static_cast<int16_t>(c.x), c.code, c.low, c.high);
      got = v;
    } else {
      int32_t v = c.v;
      ApplyStatusOp(v, c.x, c.code, c.low, c.high);
      got = v;
    }
    EXPECT_EQ(c.want, got) << c.name;
  }
  int32_t v = 99;
  // The return value shows how far the operation went, not what was stored.
  EXPECT_EQ(149, ApplyStatusOp(v, 50, 1, 0, 99)) << "the value before the limits";
  int8_t id = 99;
  // In 8 bits the returned value has already wrapped, 149 - 256 = -107, though no limit has been
  // applied to it.
  EXPECT_EQ(-107, ApplyStatusOp8(id, 50, 1, 0, 99));
}

// ---- Conditions and operations on characters ---------------------------------------------------

class StatusTest : public CmdTest {
 protected:
  // The record is filled before the characters are placed, since they start from it. Later tests
  // rely on the 250 hit points without setting them, and on 101 because half of it has a fraction
  // to round.
  void SetUp() override {
    CmdTest::SetUp();
    m_Rec.m_Hp = 250;
    m_Rec.m_Stopping = 101;
    Place(self, 640, 640);
    Place(other, 700, 640);
  }

  // Builds a condition of kind 4 whose subject is a status of the running character (object 0) and
  // whose comparand is a constant. Tests overwrite the left or right object afterwards to point it
  // elsewhere.
  static cCond StatusCond(int subject, int comparison, int32_t value, int percent = 0) {
    cCond c;
    c.m_Kind = 4;
    c.m_LeftKind = 0;
    c.m_LeftObject = 0;
    c.m_LeftItem = static_cast<int8_t>(subject);
    c.m_RightKind = 0;
    c.m_Value = value;
    c.m_Compare = static_cast<int8_t>(comparison);
    c.m_Percent = static_cast<int8_t>(percent);
    return c;
  }

  // ステータスの操作 on the subject status with a constant operand.
  static cEdCommand Op(int whose, int index, int code, int32_t x) {
    // Slot 3 says whose status, 4 which one, 5 the operation, 6 the operand kind (0 for a
    // constant) and 7 the constant. Slot 2 stays 0 here; tests on variables put the variable's
    // number there.
    return Command(22, {0, 0, 0, whose, index, code, 0, x});
  }

  cCmdTestChara other, self;
};

TEST_F(StatusTest, ConditionComparands) {
  // 30 % of the maximum 250 is 75, so 75 is the last value that holds and 76 the first that fails.
  self.m_nHp = 75;
  EXPECT_EQ(1, TestStatusCond(StatusCond(STATUS_HP, 3, 30, 1), self)) << "HP <= 30 % of 250";
  self.m_nHp = 76;
  EXPECT_EQ(0, TestStatusCond(StatusCond(STATUS_HP, 3, 30, 1), self));
  // With the percent flag set, a status other than hit points compares with 0 and not with 30, so
  // a defence of 0 is equal.
  self.m_Data.m_Defence = 0;
  EXPECT_EQ(1, TestStatusCond(StatusCond(STATUS_DEFENCE, 0, 30, 1), self)) << "a percentage of another status is 0";
  // 300 - 256 = 44, so the comparand is narrowed before it is compared.
  self.m_Data.m_Z = 44;
  EXPECT_EQ(1, TestStatusCond(StatusCond(STATUS_Z, 0, 300), self)) << "300 cut to a signed byte";
  EXPECT_EQ(1, TestStatusCond(StatusCond(20, 1, 300), self)) << "an unknown status holds";
}

TEST_F(StatusTest, ConditionWhoseAndSystem) {
  cCond c = StatusCond(STATUS_HP, 0, 250);
  // Object numbers above 0 count target slots from 1, so 2 means m_vTarget[1]. While that slot is
  // empty the condition fails, whatever the comparison.
  c.m_LeftObject = 2;
  EXPECT_EQ(0, TestStatusCond(c, self)) << "an empty target slot";
  self.m_vTarget[1] = &other;
  EXPECT_EQ(1, TestStatusCond(c, self));

  g_Play.nLives = kLivesInfinite;
  cCond lives = StatusCond(SYSVAL_LIVES, 2, 0);
  lives.m_LeftObject = WHOSE_SYSTEM;
  EXPECT_EQ(0, TestStatusCond(lives, self)) << "infinite lives as the subject";
  // The subject is variable 1, held at 0 and tested for equality, so a result of 1 means the right
  // side read as 0. The time check below reuses this probe.
  cCond asComparand = StatusCond(STATUS_VAR, 0, 0);
  asComparand.m_LeftVar = 1;
  asComparand.m_RightKind = OPERAND_STATUS;
  asComparand.m_RightObject = WHOSE_SYSTEM;
  asComparand.m_RightItem = SYSVAL_LIVES;
  self.m_vVar[1] = 0;
  EXPECT_EQ(1, TestStatusCond(asComparand, self)) << "infinite lives read 0";

  // The same stored 999 is read in two ways: as the subject it is 999, as the comparand it is 0
  // once the limit is off.
  g_Play.nTimeLeft = 999;
  g_Cmd.bNoTimeLimit = 1;
  cCond time = StatusCond(SYSVAL_TIME, 0, 999);
  time.m_LeftObject = WHOSE_SYSTEM;
  EXPECT_EQ(1, TestStatusCond(time, self)) << "the subject time runs even without a limit";
  asComparand.m_RightItem = SYSVAL_TIME;
  EXPECT_EQ(1, TestStatusCond(asComparand, self)) << "the comparand time reads 0 without a limit";

  asComparand.m_RightObject = 0;
  asComparand.m_RightItem = STATUS_SIGHT;
  EXPECT_EQ(0, TestStatusCond(asComparand, self)) << "a computer character's sight";
}

TEST_F(StatusTest, OperationsOnStatuses) {
  // Lowering the maximum to 10 must also pull the current 40 down to 10.
  self.m_nHp = 40;
  StatusOperation(self, Op(0, STATUS_MAX_HP, STATUSOP_SET, 10));
  EXPECT_EQ(10, self.m_Data.m_Hp);
  EXPECT_EQ(10, self.m_nHp);

  // 50 % of 101 is 50.5, stored as 51. The deceleration derived from this status has to be
  // recomputed with it, or the character would go on moving by the old value.
  cEdCommand half = Op(0, STATUS_STOPPING, STATUSOP_PERCENT, 50);
  StatusOperation(self, half);
  EXPECT_EQ(51, self.m_Data.m_Stopping);
  EXPECT_DOUBLE_EQ(cChara::PercentSpeed(51), self.m_dInertiaDecel);

  // The id is 8 bits wide: 149 wraps to -107 and is raised to the low limit 0, not cut to 99.
  self.m_Data.m_CharaId = 99;
  StatusOperation(self, Op(0, STATUS_CHARA_ID, STATUSOP_ADD, 50));
  EXPECT_EQ(0, self.m_Data.m_CharaId);

  // The products are -1200000 and 2500000000; both stop at the limit on their own side, the second
  // although it exceeds 32 bits.
  self.m_Data.m_BodyPower = 600000;
  StatusOperation(self, Op(0, STATUS_BODY_POWER, STATUSOP_MUL, -2));
  EXPECT_EQ(-999999, self.m_Data.m_BodyPower);
  self.m_Data.m_Defence = 500000;
  StatusOperation(self, Op(0, STATUS_DEFENCE, STATUSOP_MUL, 5000));
  EXPECT_EQ(999999, self.m_Data.m_Defence);

  for (int code : {STATUSOP_DIV, STATUSOP_MOD}) {
    self.m_vVar[3] = 17;
    cEdCommand byZero = Op(0, STATUS_VAR, code, 0);
    // Slot 2 selects variable 3; without it the command would work on variable 0 and the check
    // would prove nothing.
    byZero.m_Params[2] = 3;
    StatusOperation(self, byZero);
    EXPECT_EQ(17, self.m_vVar[3]) << code;
  }
}

TEST_F(StatusTest, HitPointsAndDeathChecks) {
  self.m_vTarget[0] = &other;
  other.m_nHp = 100;
  // 最大値に対する％: 40 % of 250.
  cEdCommand hit = Op(1, STATUS_HP, STATUSOP_SUB, 40);
  // Slot 15 set to 1 turns the operand into a percentage of the maximum: 40 % of 250 is 100,
  // exactly what the target has left.
  hit.m_Params[15] = 1;
  StatusOperation(self, hit);
  EXPECT_EQ(0, other.m_nHp);
  EXPECT_EQ(1, g_Play.nHpDeathChecks) << "another character may have died";
  hit.m_Params[15] = 7;
  // Refilled so that either a plain subtraction of 40 or one of 100 would show.
  other.m_nHp = 100;
  StatusOperation(self, hit);
  EXPECT_EQ(100, other.m_nHp) << "an unknown percent mode changes nothing";

  self.m_nHp = 10;
  StatusOperation(self, Op(0, STATUS_HP, STATUSOP_SUB, 50));
  EXPECT_EQ(0, self.m_nHp);
  // The count stays at 1 from the first hit, so neither the unknown mode nor the character's loss
  // of its own last points adds a check.
  EXPECT_EQ(1, g_Play.nHpDeathChecks) << "the running character's own death is its update's";

  other.m_nHp = 100;
  other.m_Data.m_Invincible = 1;
  cEdCommand guarded = Op(1, STATUS_HP, STATUSOP_SET, 1);
  // Slot 17 makes the command respect invincibility; setting to 1 would otherwise take 99 points.
  guarded.m_Params[17] = 1;
  StatusOperation(self, guarded);
  EXPECT_EQ(100, other.m_nHp) << "対象キャラが無敵なら無効";
}

TEST_F(StatusTest, EmptyTargetDrawsTheRandomOperandAndChangesNothing) {
  // The first draw after the seed is noted and the seed restored. If the command skipped its draw
  // for the empty slot, the next call would return that same number; drawing regardless keeps the
  // random sequence independent of whether a target exists.
  SeedRandom(7);
  const int first = RandRange(1, 1000);
  SeedRandom(7);
  cEdCommand op = Command(22, {0, 0, 0, 2, STATUS_HP, STATUSOP_SET, OPERAND_RANDOM, 0, 1, 1000});
  StatusOperation(self, op);
  EXPECT_NE(first, RandRange(1, 1000)) << "the operand was drawn";
  EXPECT_EQ(250, other.m_nHp);
  EXPECT_EQ(250, self.m_nHp);
}

TEST_F(StatusTest, SystemValuesAndVariables) {
  g_Play.nTimeLeft = 100;
  StatusOperation(self, Op(WHOSE_SYSTEM, SYSVAL_TIME, STATUSOP_ADD, 5000));
  EXPECT_EQ(999, g_Play.nTimeLeft);

  g_Stage.m_ScrollTypeX = 1;
  // 900 is limited to 480, and the limited speed is what reaches both the stage and the scroll
  // call, on axis 0.
  StatusOperation(self, Op(WHOSE_SYSTEM, SYSVAL_SCROLL_X, STATUSOP_SET, 900));
  EXPECT_EQ(480, g_Stage.m_AutoSpeedX);
  ASSERT_EQ(1u, g_Play.AutoScrolls.size());
  EXPECT_EQ(0, g_Play.AutoScrolls[0].nAxis);
  EXPECT_EQ(1, g_Play.AutoScrolls[0].bOn);
  EXPECT_EQ(480, g_Play.AutoScrolls[0].nSpeed);

  g_Play.nLives = kLivesInfinite;
  // Even a plain set leaves infinite lives infinite.
  StatusOperation(self, Op(WHOSE_SYSTEM, SYSVAL_LIVES, STATUSOP_SET, 3));
  EXPECT_EQ(kLivesInfinite, g_Play.nLives);
  g_Play.nLives = 3;
  // 3 + 500 is limited to 99. The operand is not cut to a byte, where 500 would become -12 and
  // lower the count.
  StatusOperation(self, Op(WHOSE_SYSTEM, SYSVAL_LIVES, STATUSOP_ADD, 500));
  EXPECT_EQ(99, g_Play.nLives);

  // Stage variable 4 := 25 % of its value.
  g_Play.StageVars[4] = 101;
  // Slot 2 picks the variable and slot 14 makes 25 a percentage of its current value: 25.25 rounds
  // to 25.
  cEdCommand quarter = Command(22, {1, 1, 4, 0, 0, STATUSOP_SET, 0, 25, 0, 0, 0, 0, 0, 0, 1});
  StatusOperation(self, quarter);
  EXPECT_EQ(25, g_Play.StageVars[4]);
}

TEST_F(StatusTest, SightOfAComputerCharacterStays) {
  self.m_Data.m_SightRange = 3;
  StatusOperation(self, Op(0, STATUS_SIGHT, STATUSOP_SET, 10));
  EXPECT_EQ(3, self.m_Data.m_SightRange);
  cCmdTestChara hero;
  // The fourth argument 0 makes this character one whose sight may change. The range 10 becomes
  // 160 dots, 16 for each step, and the single mask call shows that the refused change above made
  // none.
  Place(hero, 800, 640, 0);
  StatusOperation(hero, Op(0, STATUS_SIGHT, STATUSOP_SET, 10));
  EXPECT_EQ(10, hero.m_Data.m_SightRange);
  EXPECT_EQ(160, hero.m_nSightDots);
  EXPECT_EQ(1, g_Play.nSightMasks);
}

// ---- Block cells ----------------------------------------------------------------------------

TEST(BlockCell, HitKindByConditionsAndFaction) {
  ResetPlay();
  cBlockCell cell;
  cell.m_BlockType = BLOCKHIT_DEADLY;
  // The disabled faction passes through the block while others still meet its type.
  cell.m_DisabledFaction = 3;
  EXPECT_EQ(BLOCKHIT_DEADLY, cell.GetHitKind(1));
  EXPECT_EQ(BLOCKHIT_NONE, cell.GetHitKind(3));
  cell.m_DisabledFaction = -1;
  EXPECT_EQ(BLOCKHIT_DEADLY, cell.GetHitKind(3)) << "255 disables no faction";
  g_Play.bBlockCellHolds = 0;
  EXPECT_EQ(BLOCKHIT_DEADLY, cell.GetHitKind(1)) << "no conditions: nothing to hold";
  // One entry is enough for that answer to decide; what the entry contains does not matter here.
  cell.m_AppearConds.push_back(cCond());
  EXPECT_EQ(BLOCKHIT_NONE, cell.GetHitKind(1));
  g_Play.bBlockCellHolds = 1;
  EXPECT_EQ(BLOCKHIT_DEADLY, cell.GetHitKind(1));
}

}  // namespace
