/*
 * Checks that flow records and their key conditions survive storage, that older versions are
 * converted on loading, and that equality and copying reach nested data. The storage tests fill a
 * record, write it with BodyOf or RoundTrip and compare what is read back; the key condition test
 * also builds bodies by hand to get list lengths of its own choosing.
 */
#include <gtest/gtest.h>

#include "datamodel/flow.h"
#include "datamodel/option_lists.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;
using testing_util::PutU16;
using testing_util::PutU32;
using testing_util::PutU8;

TEST(FlowTest, DefaultFlowRoundTrips) {
  cEdFlow f;
  EXPECT_EQ(f.m_KeyEase, 3);
  EXPECT_EQ(f.m_Timing, 0);
  Bytes a, b;
  cEdFlow back = RoundTrip(f, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(back, f);
  EXPECT_TRUE(back.IsEmpty());
}

TEST(FlowTest, TimingConversions) {
  struct Case {
    uint32_t version;
    int8_t timing, group;
    int8_t wantTiming, wantGroup;
  };
  // Rows sit on both sides of a version change: 18 stored by version 761 loads as 21, but by 762
  // it stays 18. A group of 5 is cleared with timing 3 in version 162 and kept with timing 4 in
  // 163.
  const Case cases[] = {
      {131, 11, 2, 14, 0},  // 12, then 14 when timings 5 and 6 came in
      {131, 0, 2, 0, 2},    // "常時" keeps its group
      {162, 3, 5, 3, 0},
      {163, 4, 5, 4, 5},
      {163, 5, 0, 7, 0},
      {700, 19, 0, 22, 0},  // "なし" then
      {761, 18, 0, 21, 0},  // "ステージ開始前" then
      {761, 17, 0, 17, 0},
      {762, 18, 0, 18, 0},
  };
  for (const Case& c : cases) {
    cEdFlow f;
    f.m_Timing = c.timing;
    f.m_Group = c.group;
    cEdFlow back;
    LoadBody(back, BodyOf(f, c.version), c.version);
    EXPECT_EQ(back.m_Timing, c.wantTiming) << c.version << " " << int(c.timing);
    EXPECT_EQ(back.m_Group, c.wantGroup) << c.version << " " << int(c.timing);
  }
}

TEST(FlowTest, FieldsOfLaterVersions) {
  cEdFlow f;
  f.m_Memo = "メモ";
  f.m_SetTargetX = 1;
  f.m_TargetX = 2;
  f.m_KeyRepeat = 1;
  // Version 675 loses the memo, 761 keeps it but loses m_SetTargetX, 766 lacks only m_TargetX, and
  // 767 keeps all four fields.
  const uint32_t versions[] = {675, 761, 766, 767};
  for (uint32_t v : versions) {
    cEdFlow back;
    LoadBody(back, BodyOf(f, v), v);
    EXPECT_EQ(back.m_Memo, v >= 676 ? "メモ" : "") << v;
    EXPECT_EQ(back.m_SetTargetX, v >= 762 ? 1 : 0) << v;
    EXPECT_EQ(back.m_TargetX, v >= 767 ? 2 : 0) << v;
    EXPECT_EQ(back.m_KeyRepeat, 1) << v;
  }
}

TEST(FlowTest, KeyConditionsAlwaysHoldNineteenKeys) {
  cEdKeyCond k;
  EXPECT_EQ(k.m_Keys.size(), 19u);
  k.m_Keys.At(18) = 2;
  k.m_PressMin = 5;
  k.m_PressMax = 999;
  Bytes a, b;
  cEdKeyCond back = RoundTrip(k, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(back, k);

  // Short lists are filled up with zeros and long ones cut: 5 stored keys give key 3 a 1 and key
  // 18 a 0, while 25 lose their last six.
  for (uint32_t stored : {0u, 5u, 25u}) {
    Bytes body;
    PutU32(body, 5);
    PutU8(body, 1);
    PutU16(body, 1);
    PutU16(body, 2);
    PutU8(body, 0);
    PutU8(body, 2);
    PutU32(body, 0);
    PutU32(body, stored);
    for (uint32_t i = 0; i < stored; ++i) PutU8(body, 1);
    cEdKeyCond kc;
    LoadBody(kc, body);
    ASSERT_EQ(kc.m_Keys.size(), 19u) << stored;
    EXPECT_EQ(kc.m_Keys.At(3), stored > 3 ? 1 : 0);
    EXPECT_EQ(kc.m_Keys.At(18), stored > 18 ? 1 : 0);
    EXPECT_EQ(kc.m_KeyJudge, 2);
  }
}

TEST(FlowTest, EqualityAndCopyCoverTheVectors) {
  cEdFlow a;
  a.m_StartConds.resize(1);
  a.m_KeyConds.resize(1);
  a.m_Commands.resize(1);
  a.m_Commands.At(0).m_Kind = CMD_WARP;
  a.m_Commands.At(0).NewEdMove();
  cEdFlow b = a;
  EXPECT_EQ(a, b);
  b.m_Commands.At(0).GetMove()->m_Distance = 4;
  EXPECT_NE(a, b);
  // The copy owns its move, so the 4 written through b must not show up here.
  EXPECT_EQ(a.m_Commands.At(0).GetMove()->m_Distance, 0);
  // Assigning a again undoes the previous change, so each inequality below has a single cause.
  b = a;
  b.m_KeyConds.At(0).m_Keys.At(0) = 1;
  EXPECT_NE(a, b);
  b = a;
  b.m_StartConds.At(0).m_Kind = 3;
  EXPECT_NE(a, b);
}

TEST(FlowTest, OptionListsHaveTheirLengths) {
  EXPECT_EQ(OptionCount(FlowTimingNames), 23);
  EXPECT_EQ(OptionCount(FlowIdNames), 27);
  EXPECT_EQ(OptionCount(ValidFlowIdNames), 27);
  EXPECT_EQ(OptionCount(FlowGroupNames), 27);
  EXPECT_EQ(OptionCount(KeyEntryNames), 19);
  // The last entries are compared by text because a count alone would miss a changed order.
  EXPECT_STREQ(FlowTimingNames[22], "なし（フローの操作コマンドで実行）");
  EXPECT_STREQ(FlowGroupNames[26], "z");
}
