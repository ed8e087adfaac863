/*
 * Checks how a block is created, written, loaded, compared and validated. BodyOf and LoadBody turn
 * a block into bytes and back for a given file version, and RoundTrip does both so that two
 * written bodies can be compared. A block counts as in use once it has a graphic number, and
 * several expectations hinge on that. Palettes are global state, so the test that installs one
 * also clears it.
 */
#include <gtest/gtest.h>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;
using testing_util::PutU16;
using testing_util::PutU32;
using testing_util::PutU8;

TEST(BlockTest, NewBlockAndItsBytes) {
  cEdBlock b;
  EXPECT_EQ(b.m_BlockType, 1);
  EXPECT_EQ(b.m_DisabledFaction, -1);
  EXPECT_EQ(b.m_GraphicNo, 0);
  EXPECT_EQ(b.m_bbInherit, cInheritFlags(11, 0));

  Bytes want;
  // The body starts with the number of plain fields, 18, which together take the 26 bytes listed
  // next.
  PutU32(want, 18);
  const uint8_t fields[26] = {0, 0, 0,  // inherit kind, index
                              0, 0,     // combine, latch
                              0, 0, 0,  // graphic number, source
                              0, 0,     // frame
                              0, 0, 0,  // in front, transparent, mark display
                              0, 0,     // mark number
                              0,        // block type: 0 once validated, the block is not in use
                              255,      // no disabled faction
                              0, 0, 0, 0, 0,  // action, X
                              0, 0, 0,        // item kind, index
                              0};
  want.insert(want.end(), fields, fields + 26);
  PutU32(want, 1);
  // An empty name is stored as length 1 with no character byte after it.
  PutU32(want, 1);  // empty name
  PutU16(want, 0);
  PutU16(want, 0);
  PutU32(want, 11);
  for (int i = 0; i < 11; ++i) PutU8(want, 0);
  PutU32(want, 0);  // no conditions
  EXPECT_EQ(BodyOf(b), want);
  // Writing validates the block itself, so the type that started as 1 is now 0 in b as well.
  EXPECT_EQ(b.m_BlockType, 0);
}

TEST(BlockTest, UsedBlockRoundTripsByteIdentical) {
  cEdBlock b;
  // Without a graphic number == would accept any other unused block, and the comparison below
  // would prove nothing.
  b.m_GraphicNo = 12;
  b.m_Name = "ブロック";
  b.m_X = 7;
  b.m_Y = 9;
  b.m_ActionX = -999;
  b.m_Action = 3;
  b.m_AppearConds.resize(2);
  b.m_AppearConds.At(1).m_Kind = 1;
  b.m_AppearConds.At(1).m_Value = 123456;
  b.m_bbInherit.At(4) = 1;
  Bytes first, second;
  cEdBlock back = RoundTrip(b, &first, &second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(back, b);
  // The position is checked by hand because == leaves it out.
  EXPECT_EQ(back.m_X, 7);
  EXPECT_EQ(back.m_Y, 9);
  EXPECT_EQ(back.m_AppearConds.At(1).m_Value, 123456);
}

TEST(BlockTest, OldShotGraphicsMoveUp) {
  struct Case {
    uint32_t version;
    int8_t source;
    int16_t no, want;
  };
  // In a file of 218, shot graphics (source 3) move up by one as far as 118, which becomes 119,
  // while 119 stays. Source 0 and a file of 219 are untouched.
  const Case cases[] = {{218, 3, 5, 6}, {218, 3, 118, 119}, {218, 3, 119, 119}, {218, 0, 5, 5}, {219, 3, 5, 5}};
  for (const Case& c : cases) {
    cEdBlock b;
    b.m_GraphicSource = c.source;
    b.m_GraphicNo = c.no;
    cEdBlock back;
    LoadBody(back, BodyOf(b), c.version);
    EXPECT_EQ(back.m_GraphicNo, c.want) << c.version << " " << int(c.source) << " " << c.no;
  }
}

TEST(BlockTest, EqualityIgnoresUnusedContentAndPosition) {
  cEdBlock a, b;
  a.m_Name = "a";
  b.m_Name = "b";
  EXPECT_EQ(a, b);
  a.m_GraphicNo = b.m_GraphicNo = 3;
  EXPECT_NE(a, b);
  b.m_Name = "a";
  b.m_X = 40;
  b.m_Y = 2;
  EXPECT_EQ(a, b);
  b.m_AppearConds.resize(1);
  EXPECT_NE(a, b);
  b.m_AppearConds.clear();
  b.m_bbInherit.At(10) = 1;
  EXPECT_NE(a, b);
}

TEST(BlockTest, ItemReferenceOutsideItsPaletteIsDropped) {
  cCheckedVector<cEdItem> items(3);
  // The palette holds a pointer to the local vector, so it must be cleared before the test
  // returns; a failing ASSERT in between would skip that.
  SetCurrentPalette(INHERIT_STAGE, cPaletteLists{nullptr, nullptr, &items});
  cEdBlock b;
  b.m_ItemKind = INHERIT_STAGE;
  b.m_ItemIndex = 2;
  b.ValidatePaletteRefs();
  EXPECT_EQ(b.m_ItemIndex, 2);
  // Three items allow indices 0 to 2, so 3 is the first one outside, and it resets the kind along
  // with the index.
  b.m_ItemIndex = 3;
  b.ValidatePaletteRefs();
  EXPECT_EQ(b.m_ItemKind, 0);
  EXPECT_EQ(b.m_ItemIndex, 0);
  b.m_ItemKind = INHERIT_COMMON;  // no common palette installed: nothing is in range
  b.m_ItemIndex = 1;
  b.ValidatePaletteRefs();
  EXPECT_EQ(b.m_ItemKind, 0);
  SetCurrentPalette(INHERIT_STAGE, cPaletteLists{});
}
