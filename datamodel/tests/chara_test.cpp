/*
 * Checks the defaults, storage, conversion, validation and comparison of characters, and then the
 * comparison rules that characters share with blocks and items. Old files are imitated in two
 * ways: by writing a character in an old layout, and by building the bytes by hand from
 * kCharaFields, which does not depend on the writer. Both go through LoadBody with the file's
 * version, which converts and validates. Comparison has two forms: == ignores the content of
 * unused records, while SameAs looks at the stored values regardless.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/item.h"
#include "datamodel/tests/objects_test_util.h"
#include "datamodel/tests/old_fields.h"

using namespace objects_test;

TEST(CharaTest, NewCharacter) {
  cEdChara c;
  EXPECT_EQ(c.m_Operator, 1);
  EXPECT_EQ(c.m_Faction, 1);
  EXPECT_EQ(c.m_Z, 3);
  EXPECT_EQ(c.m_Hp, 10);
  EXPECT_EQ(c.m_Giant, 1);
  EXPECT_EQ(c.m_FixedDir, 1);
  EXPECT_EQ(c.m_HoldsItem, 1);
  EXPECT_EQ(c.m_InitEffectLoop, 1);
  EXPECT_EQ(c.m_Stopping, 10);
  EXPECT_EQ(c.m_GraphicSource, 1);
  EXPECT_EQ(c.m_bbInherit, cInheritFlags(37, 0));
  EXPECT_TRUE(c.m_Flows.empty());
}

TEST(CharaTest, RoundTripByteIdentical) {
  cEdChara c;
  // The graphic number puts the character in use; otherwise == would pass whatever was lost on the
  // way.
  c.m_GraphicNo = 5;
  c.m_Name = "キャラ";
  c.m_ItemOrdinal = -1;
  c.m_Score = -999999;
  c.m_Defence = 77;
  c.m_bbInherit.At(36) = 1;
  c.m_AppearConds.resize(1);
  c.m_Flows.resize(2);
  c.m_Flows.At(0).m_Memo = "一";
  c.m_Flows.At(1).m_Timing = 3;
  c.m_Flows.At(1).m_KeyConds.resize(1);
  c.m_Flows.At(1).m_Commands.resize(1);
  c.m_Flows.At(1).m_Commands.At(0).m_Kind = CMD_SHOT;
  c.m_Flows.At(1).m_Commands.At(0).NewEdShot();
  Bytes a, b;
  cEdChara back = RoundTrip(c, &a, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(back, c);
  // == ignores the item ordinal, so its sign has to be checked separately.
  EXPECT_EQ(back.m_ItemOrdinal, -1);
  // 53 plain fields of 82 bytes.
  EXPECT_EQ(a[0], 53);
  // The field count takes 4 bytes and the fields 82, so offset 86 is the first byte behind them.
  EXPECT_EQ(a[4 + 82], 1);  // then the string count
}

TEST(CharaTest, OldFilesConvert) {
  // set prepares the character before it is written in the old layout, and check looks at the one
  // that was loaded back.
  struct Case {
    uint32_t version;
    std::function<void(cEdChara&)> set;
    std::function<void(const cEdChara&)> check;
  };
  // Most rows stand next to a version limit. A body hit range of 2 becomes 3 at 205 but stays 2 at
  // 206. The invincible colour is stored from 285 on, so at 284 the 5 is lost and the default 1
  // appears. At 209 the scroll sync is dropped, and the sight stored right behind it must still
  // read 4, which shows that the reader did not slip by a byte.
  const Case cases[] = {
      {205, [](cEdChara& c) { c.m_BodyHitRange = 2; }, [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 3); }},
      {205, [](cEdChara& c) { c.m_BodyHitRange = 1; }, [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 1); }},
      {206, [](cEdChara& c) { c.m_BodyHitRange = 2; }, [](const cEdChara& c) { EXPECT_EQ(c.m_BodyHitRange, 2); }},
      {284, [](cEdChara& c) { c.m_InvincibleColor = 5; },
       [](const cEdChara& c) { EXPECT_EQ(c.m_InvincibleColor, 1); }},
      {285, [](cEdChara& c) { c.m_InvincibleColor = 0; },
       [](const cEdChara& c) { EXPECT_EQ(c.m_InvincibleColor, 0); }},
      {195, [](cEdChara& c) { c.m_InitEffectPlay = 2; c.m_DeathEffectPlay = 1; },
       [](const cEdChara& c) {
         EXPECT_EQ(c.m_InitEffectPlay, 0);
         EXPECT_EQ(c.m_DeathEffectPlay, 0);
       }},
      {209, [](cEdChara& c) { c.m_ScrollSync = 1; c.m_Sight = 4; },
       [](const cEdChara& c) {
         EXPECT_EQ(c.m_ScrollSync, 0);
         EXPECT_EQ(c.m_Sight, 4);
       }},
      {218, [](cEdChara& c) { c.m_GraphicSource = 3; c.m_GraphicNo = 10; },
       [](const cEdChara& c) { EXPECT_EQ(c.m_GraphicNo, 11); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdChara ch;
    ch.m_bbInherit.resize(34);  // an old file's flags; the exact layout has its own test
    c.set(ch);
    cEdChara back;
    LoadBody(back, BodyOf(ch, c.version), c.version);
    c.check(back);
    // Loading brings the flags to 37 for versions below 210 and leaves them alone from 210 on, so
    // the 34 set above are still 34 at 218, 284 and 285.
    EXPECT_EQ(back.m_bbInherit.size(), c.version < 210 ? 37u : 34u);
  }
}

namespace {
// The stored fields of a character in file order: width, first version,
// value held, value after loading a file without it. The values pass the
// validation of a load unchanged.
const std::vector<old_fields::Field> kCharaFields = {
    {1, 0, 0, 0},     {2, 0, 0, 0},     {1, 0, 1, 0},      {1, 0, 1, 0},       // inherit, appear combine, latch
    {1, 0, 1, 0},     {1, 0, 5, 0},     {2, 0, -300, 0},   {2, 0, 12, 0},      // face right, clones, offsets X
    {2, 0, 40, 0},    {2, 0, -7, 0},    {1, 0, 1, 0},      {1, 0, 2, 0},       // offsets Y, flips
    {2, 0, 33, 0},    {1, 0, 2, 0},     {2, 0, -9, 0},     {2, 0, 0, 0},       // graphic, source, shift, anime set
    {1, 0, 6, 0},     {1, 0, 1, 0},     {2, 0, 0, 0},      {1, 196, 2, 0},     // Z, transparent, init effect, play
    {1, 0, 0, 0},     {2, 0, 0, 0},     {1, 196, 1, 0},    {1, 0, 3, 0},       // loop, death effect, play, mark
    {2, 0, 118, 0},   {1, 0, 1, 0},     {1, 0, 0, 0},      {1, 0, 7, 0},       // mark no, operator, player, faction
    {1, 0, 99, 0},    {1, 0, 2, 0},     {1, 0, 0, 0},      {1, 0, 2, 0},       // id, fly, fixed dir, invincible
    {1, 285, 4, 1},   {1, 0, 1, 0},     {1, 0, 4, 0},      {1, 210, 1, 0},     // colour, block, giant, scroll sync
    {1, 0, 3, 0},     {1, 0, 40, 0},    {4, 0, 999999, 0}, {4, 0, 12345, 0},   // sight, range, HP, SP
    {2, 0, 200, 0},   {1, 201, 1, 0},   {4, 0, -999999, 0}, {1, 0, -20, 0},    // stopping, hit range, power, impact
    {2, 0, 0, 0},     {4, 168, 777, 0}, {1, 0, 20, 0},     {4, 0, -123456, 0}, // effect, defence, resist, score
    {1, 0, 0, 0},     {1, 0, 1, 0},     {2, 0, 59, 0},     {1, 0, 3, 0},       // holds item, group, act range
    {1, 0, 2, 0},                                                             // act combine
};
}  // namespace

TEST(CharaTest, OlderFilesBuiltByHandLoadFieldForField) {
  // A field added to the character needs a row in the table, at its place in the file and with its
  // first version.
  ASSERT_EQ(kCharaFields.size(), 53u);
  // The versions come in pairs around each change of layout: the last file without a field and the
  // first one with it. 776 covers a file that has them all.
  for (uint32_t v : {167u, 168u, 195u, 196u, 200u, 201u, 209u, 210u, 284u, 285u, 776u}) {
    SCOPED_TRACE(v);
    Bytes body = old_fields::Written(kCharaFields, v);
    testing_util::PutU32(body, 1);
    testing_util::PutString(body, "名前");
    testing_util::PutU16(body, 3);  // column, row, item ordinal
    testing_util::PutU16(body, 4);
    testing_util::PutU32(body, 0xFFFFFFFFu);
    // One flag group arrives with its field each time: defence at 168, hit range at 201 and scroll
    // sync at 210.
    const uint32_t flags = v < 168 ? 34 : v < 201 ? 35 : v < 210 ? 36 : 37;
    testing_util::PutU32(body, flags);
    for (uint32_t i = 0; i < flags; ++i) testing_util::PutU8(body, 0);
    testing_util::PutU32(body, 0);  // conditions
    testing_util::PutU32(body, 0);  // flows
    cEdChara c;
    LoadBody(c, body, v);
    // For version 167 the stored defence of 777 is expected as 0, and for every version below 285
    // the colour 4 is expected as 1.
    const Bytes want = old_fields::Expected(kCharaFields, v);
    // The loaded character is written again in today's layout, and only as many bytes as want
    // holds are compared; the name, flags and lists behind them are not part of this check.
    EXPECT_EQ(old_fields::Head(BodyOf(c), want.size()), want);
    EXPECT_EQ(c.m_Name, "名前");
    EXPECT_EQ(c.m_Y, 4);
    EXPECT_EQ(c.m_ItemOrdinal, -1);
    EXPECT_EQ(c.m_bbInherit.size(), 37u);
  }
}

TEST(CharaTest, FlagsOfVersion167GainThreeGroups) {
  // 34 groups then: today's 0-20, then 22-24, 26-28 and 30-36 (no scroll sync,
  // hit range or defence).
  cEdChara c;
  // A file of 167 has no defence field, so this value must not survive; the last line expects 0.
  c.m_Defence = 500;
  c.m_bbInherit.assign(34, 0);
  // These are the ends of the runs that moved. Old 21 to 23 become 22 to 24, old 24 to 26 become
  // 26 to 28, and old 27 to 33 become 30 to 36, while 0 to 20 stay.
  const int oldSet[] = {0, 20, 21, 23, 24, 26, 27, 33};
  for (int i : oldSet) c.m_bbInherit.At(i) = 1;
  cEdChara back;
  LoadBody(back, BodyOf(c, 167), 167);
  cInheritFlags want(37, 0);
  // The three inserted groups start as 1, unlike the old flags, which keep what the file held.
  const int nowSet[] = {0, 20, 22, 24, 26, 28, 30, 36, /* new groups */ 21, 25, 29};
  for (int i : nowSet) want.At(i) = 1;
  EXPECT_EQ(back.m_bbInherit, want);
  EXPECT_EQ(back.m_Defence, 0);
}

TEST(CharaTest, ValidationRepairs) {
  // Database is shared by all tests of the program, so the table is saved here and put back at the
  // end.
  cCheckedVector<cDbBmpCharaExc> keep = Database.m_BmpCharaExc;
  Database.m_BmpCharaExc.resize(10);
  cEdChara c;
  c.m_GraphicSource = 4;
  c.m_GraphicNo = 50;
  c.m_Giant = -2;
  c.m_AnimeSet = -1;
  // The size of a table is the first index outside it, which makes this the tightest value that
  // must be rejected.
  c.m_InitEffect = static_cast<int16_t>(Database.m_CharaEffect.size());
  c.m_DeathEffect = 1;
  c.m_BodyEffect = static_cast<int16_t>(Database.m_Effect.size());
  // With operator 0 the clone count and the block switch are cleared. The field table above holds
  // 5 clones and block 1 with operator 1, and there both survive a load.
  c.m_Operator = 0;
  c.m_CloneCount = 5;
  c.m_IsBlock = 1;
  c.Validate();
  EXPECT_EQ(c.m_GraphicNo, 1);
  EXPECT_EQ(c.m_Giant, 1);
  EXPECT_EQ(c.m_AnimeSet, 0);
  EXPECT_EQ(c.m_InitEffect, 0);
  EXPECT_EQ(c.m_DeathEffect, 1);
  EXPECT_EQ(c.m_BodyEffect, 0);
  EXPECT_EQ(c.m_CloneCount, 0);
  EXPECT_EQ(c.m_IsBlock, 0);
  // 9 is the last of the ten entries and stays, whereas 50 fell back to 1 above.
  c.m_GraphicNo = 9;
  c.Validate();
  EXPECT_EQ(c.m_GraphicNo, 9);
  Database.m_BmpCharaExc = keep;
}

TEST(CharaTest, EmptyFlowsAreDropped) {
  cEdChara c;
  // A timing, a memo or an id alone is enough to keep a flow. Only the fourth, still at its
  // defaults, is removed, and the others keep their order.
  c.m_Flows.resize(4);
  c.m_Flows.At(0).m_Timing = 1;
  c.m_Flows.At(1).m_Memo = "メモだけ";
  c.m_Flows.At(2).m_Id = 1;
  c.Validate();
  ASSERT_EQ(c.m_Flows.size(), 3u);
  EXPECT_EQ(c.m_Flows.At(1).m_Memo, "メモだけ");
  EXPECT_EQ(c.m_Flows.At(2).m_Id, 1);
}

TEST(CharaTest, EqualityIgnoresPlacementData) {
  cEdChara a, b;
  a.m_Name = "x";
  EXPECT_EQ(a, b);  // neither in use
  a.m_GraphicNo = b.m_GraphicNo = 4;
  b.m_Name = "x";
  b.m_X = 3;
  b.m_Y = 4;
  b.m_ItemOrdinal = 12;
  EXPECT_EQ(a, b);
  // Comparison does not drop empty flows as validation does, so one default flow already makes a
  // difference.
  b.m_Flows.resize(1);
  EXPECT_NE(a, b);
  a.m_Flows.resize(1);
  EXPECT_EQ(a, b);
  b.m_Flows.At(0).m_KeyEase = 9;
  EXPECT_NE(a, b);
}

// An entry being made is unused until it has a graphic: == takes one unused
// record for another, SameAs (what a data sheet's Apply follows) sees every
// stored value.
template <class T>
class ObjectSameAsTest : public ::testing::Test {};
using ObjectKinds = ::testing::Types<cEdBlock, cEdChara, cEdItem>;
TYPED_TEST_SUITE(ObjectSameAsTest, ObjectKinds);

TYPED_TEST(ObjectSameAsTest, SeesEveryValueOfAnUnusedRecord) {
  const TypeParam original;
  // Each change runs for all three record types, so it may use only members that blocks,
  // characters and items have in common.
  const std::function<void(TypeParam&)> changes[] = {
      [](TypeParam& r) { r.m_Name = "new"; },
      [](TypeParam& r) { r.m_AppearConds.resize(1); },
      [](TypeParam& r) { r.m_bbInherit = cInheritFlags(3, 1); },
      [](TypeParam& r) { r.m_MarkNo = 2; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    TypeParam changed = original;
    changes[i](changed);
    EXPECT_TRUE(changed == original);
    EXPECT_FALSE(changed.SameAs(original));
    EXPECT_TRUE(changed.SameAs(changed));
    // Once both records have the same graphic they count as used, and == must notice the change it
    // passed over before.
    changed.m_GraphicNo = 1;
    TypeParam used = original;
    used.m_GraphicNo = 1;
    EXPECT_FALSE(changed == used);
  }
  EXPECT_TRUE(original.SameAs(TypeParam()));
}
