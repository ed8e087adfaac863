/*
 * Checks the parameter lists in ArrangeParamTable together with the getters, setters and bounds
 * that belong to them, all looked up by command kind. Command() builds a command with the
 * sub-record its kind needs, and the tests then reach its fields by list position through
 * ArrangeGetters and ArrangeSetters. BuildArrangeParamTable has to run before the lists are read;
 * the fixture does that once for the whole suite.
 */
#include <gtest/gtest.h>

#include "datamodel/arrange.h"
#include "datamodel/command.h"

namespace {
class ArrangeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BuildArrangeParamTable(); }
  static cEdCommand Command(int kind) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Params.resize(static_cast<size_t>(CommandKindTable[kind].nParamCount));
    // Kinds 2 to 8 and 20 keep their values in a movement record and 11 to 15 in a shot record;
    // without that record the accessors have nothing to reach.
    if ((kind >= 2 && kind <= 8) || kind == 20) c.NewEdMove();
    if (kind >= 11 && kind <= 15) c.NewEdShot();
    return c;
  }
};
}  // namespace

TEST_F(ArrangeTest, ListsPerKind) {
  ASSERT_EQ(ArrangeParamTable.size(), 40u);
  int total = 0, kinds = 0;
  for (auto& list : ArrangeParamTable) {
    total += static_cast<int>(list.size());
    kinds += list.empty() ? 0 : 1;
  }
  EXPECT_EQ(total, 112);
  EXPECT_EQ(kinds, 19);
  EXPECT_EQ(ArrangeParamTable.At(11).size(), 29u);
  for (int k : {0, 1, 3, 4, 7, 16, 39}) EXPECT_TRUE(ArrangeParamTable.At(k).empty()) << k;
  EXPECT_EQ(ArrangeParamTable.At(11).At(25).strName, "分身値よる増加存在時間");
  EXPECT_EQ(ArrangeParamTable.At(11).At(2).nMax, 2147483647);
  EXPECT_EQ(ArrangeParamTable.At(34).At(0).nMin, 1);
  // Every listed kind has accessors, and so have 3, 4 and 7.
  for (int k = 0; k < 40; ++k) {
    // The 19 kinds with a list and these three make 22 with accessors; for the other 18 the
    // pointer is null and must not be called.
    const bool listed = !ArrangeParamTable.At(k).empty() || k == 3 || k == 4 || k == 7;
    EXPECT_EQ(ArrangeGetters[k] != nullptr, listed) << k;
    EXPECT_EQ(ArrangeSetters[k] != nullptr, listed) << k;
  }
}

TEST_F(ArrangeTest, GettersReadTheirFieldSignExtended) {
  cEdCommand pic = Command(32);
  // Distinct values show which parameter is read: list position 5 gives 107, so it stands for
  // m_Params[7], not m_Params[5].
  for (int i = 0; i < 15; ++i) pic.m_Params.At(i) = 100 + i;
  int out = -5;
  ArrangeGetters[32](&out, 5, &pic);
  EXPECT_EQ(out, 107);
  out = -5;
  ArrangeGetters[32](&out, 0, &pic);  // "ピクチャーID" has no accessor
  EXPECT_EQ(out, -5);
  ArrangeSetters[32](9, 0, &pic);
  EXPECT_EQ(pic.m_Params.At(0), 100);

  cEdCommand sword = Command(12);
  sword.GetShot()->m_Faction = -3;
  ArrangeGetters[12](&out, 0, &sword);
  EXPECT_EQ(out, -3);
  cEdCommand warp = Command(20);
  warp.GetMove()->m_TargetYDot = -640;
  ArrangeGetters[20](&out, 5, &warp);
  EXPECT_EQ(out, -640);
  out = 1;
  ArrangeGetters[20](&out, 6, &warp);  // beyond the list
  EXPECT_EQ(out, 1);
}

TEST_F(ArrangeTest, SettersCutToTheFieldWidth) {
  cEdCommand shot = Command(11);
  // 300 is 0x12C and the field is one byte wide, so 0x2C, which is 44, is left.
  ArrangeSetters[11](300, 1, &shot);
  EXPECT_EQ(shot.GetShot()->m_Z, 44);
  ArrangeSetters[11](70000, 27, &shot);
  EXPECT_EQ(shot.GetShot()->m_Power, 70000);
  ArrangeSetters[11](70000, 18, &shot);  // 16-bit speed
  EXPECT_EQ(shot.GetShot()->m_Speed, static_cast<int16_t>(70000 & 0xFFFF));
  ArrangeSetters[11](-2, 16, &shot);
  EXPECT_EQ(shot.GetShot()->m_MoveParams[1], -2);
  cEdCommand clear = Command(17);
  ArrangeSetters[17](12, 2, &clear);
  EXPECT_EQ(clear.m_Params.At(7), 12);
}

TEST_F(ArrangeTest, KindsWithoutCasesAndCommandsWithoutSubRecords) {
  for (int k : {3, 4, 7}) {
    cEdCommand c = Command(k);
    const cEdCommand before = c;
    // These kinds have accessors that do nothing at positions 0 to 7, so out and the command must
    // come back as they were.
    int out = 42;
    for (int i = 0; i < 8; ++i) {
      ArrangeGetters[k](&out, i, &c);
      ArrangeSetters[k](9, i, &c);
    }
    EXPECT_EQ(out, 42);
    EXPECT_EQ(c, before);
  }
  // A file may store a movement or shot command without its parameters.
  cEdCommand bare;
  bare.m_Kind = 11;
  int out = 7;
  ArrangeGetters[11](&out, 0, &bare);
  ArrangeSetters[11](5, 0, &bare);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(bare.GetShot(), nullptr);
  bare.m_Kind = 2;
  ArrangeGetters[2](&out, 0, &bare);
  ArrangeSetters[2](5, 0, &bare);
  EXPECT_EQ(out, 7);
}

TEST_F(ArrangeTest, FormationAndMovementBoundsFollowTheShot) {
  cEdCommand shot = Command(11);
  int32_t lo = 0, hi = 0;
  shot.GetShot()->m_Formation = 3;
  ASSERT_TRUE(GetArrangeBounds(shot, 11, 3, &lo, &hi));
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 50);
  // The limits of positions 17 and 18 depend on the move type, so it has to be set before they are
  // asked for.
  shot.GetShot()->m_MoveType = 8;
  ASSERT_TRUE(GetArrangeBounds(shot, 11, 17, &lo, &hi));
  EXPECT_EQ(hi, 359);
  ASSERT_TRUE(GetArrangeBounds(shot, 11, 18, &lo, &hi));
  EXPECT_EQ(lo, -200);
  cEdCommand summon = Command(15);
  summon.GetShot()->m_Formation = 5;
  ASSERT_TRUE(GetArrangeBounds(summon, 15, 1, &lo, &hi));
  EXPECT_EQ(hi, 40);
  EXPECT_FALSE(GetArrangeBounds(summon, 15, 7, &lo, &hi));
}
