#include <gtest/gtest.h>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "datamodel/tests/objects_test_util.h"

using namespace objects_test;

namespace {
// A common palette and a stage palette installed for one test.
class InheritTest : public ::testing::Test {
 protected:
  cCheckedVector<cEdBlock> m_CommonBlocks{4}, m_StageBlocks{5};
  cCheckedVector<cEdChara> m_CommonCharas{3}, m_StageCharas{2};
  cCheckedVector<cEdItem> m_CommonItems{3}, m_StageItems{2};

  void SetUp() override {
    SetCurrentPalette(INHERIT_COMMON, cPaletteLists{&m_CommonBlocks, &m_CommonCharas, &m_CommonItems});
    SetCurrentPalette(INHERIT_STAGE, cPaletteLists{&m_StageBlocks, &m_StageCharas, &m_StageItems});
  }
  void TearDown() override {
    SetCurrentPalette(INHERIT_COMMON, cPaletteLists{});
    SetCurrentPalette(INHERIT_STAGE, cPaletteLists{});
  }

  static cEdBlock SourceBlock() {
    cEdBlock s;
    s.m_Name = "元";
    s.m_AppearConds.resize(1);
    s.m_AppearCombine = 1;
    s.m_AppearLatch = 1;
    s.m_GraphicNo = 44;
    s.m_GraphicSource = 2;
    s.m_GraphicFrame = 5;
    s.m_DrawInFront = 1;
    s.m_Transparent = 1;
    s.m_MarkShow = 2;
    s.m_MarkNo = 100;
    s.m_BlockType = 2;
    s.m_DisabledFaction = 3;
    s.m_Action = 4;
    s.m_ActionX = 77;
    s.m_ItemKind = 1;
    s.m_ItemIndex = 2;
    s.m_NoBlockSummon = 1;
    s.m_X = 30;
    s.m_Y = 31;
    return s;
  }
};
}  // namespace

TEST_F(InheritTest, CopiesExactlyTheFlaggedGroups) {
  m_CommonBlocks.At(2) = SourceBlock();
  cEdBlock b;
  b.m_GraphicNo = 1;
  b.m_Name = "自分";
  b.m_InheritKind = INHERIT_COMMON;
  b.m_InheritIndex = 2;
  b.m_bbInherit.At(0) = 1;
  b.m_bbInherit.At(2) = 1;
  b.m_bbInherit.At(8) = 1;
  b.ApplyInherit();
  EXPECT_EQ(b.m_Name, "元");
  EXPECT_EQ(b.m_GraphicNo, 44);
  EXPECT_EQ(b.m_GraphicSource, 2);
  EXPECT_EQ(b.m_GraphicFrame, 5);
  EXPECT_EQ(b.m_Action, 4);
  EXPECT_EQ(b.m_ActionX, 77);
  // Everything else keeps its own value, the position and the source included.
  EXPECT_TRUE(b.m_AppearConds.empty());
  EXPECT_EQ(b.m_AppearCombine, 0);
  EXPECT_EQ(b.m_DrawInFront, 0);
  EXPECT_EQ(b.m_Transparent, 0);
  EXPECT_EQ(b.m_MarkNo, 0);
  EXPECT_EQ(b.m_BlockType, 1);
  EXPECT_EQ(b.m_DisabledFaction, -1);
  EXPECT_EQ(b.m_ItemKind, 0);
  EXPECT_EQ(b.m_NoBlockSummon, 0);
  EXPECT_EQ(b.m_X, 0);
  EXPECT_EQ(b.m_InheritIndex, 2);

  // All groups set: the record becomes the source but for position and source.
  b.m_bbInherit.assign(11, 1);
  b.ApplyInherit();
  cEdBlock want = SourceBlock();
  want.m_X = 0;
  want.m_Y = 0;
  want.m_InheritKind = INHERIT_COMMON;
  want.m_InheritIndex = 2;
  want.m_bbInherit.assign(11, 1);
  EXPECT_EQ(b, want);
}

TEST_F(InheritTest, NoSourceOrABadOne) {
  m_StageBlocks.At(1) = SourceBlock();
  struct Case {
    int8_t kind;
    int16_t index;
    int8_t wantKind;
  };
  const Case cases[] = {
      {INHERIT_STAGE, 0, INHERIT_STAGE},  // index 0: no source, nothing happens
      {INHERIT_NONE, 1, INHERIT_NONE},
      {3, 1, 3},                          // an unknown kind is no source either
      {INHERIT_STAGE, 5, INHERIT_NONE},   // beyond the list: the kind is dropped
      {INHERIT_STAGE, -1, INHERIT_NONE},  // 0xFFFF on disk, never At(-1)
  };
  for (const Case& c : cases) {
    cEdBlock b;
    b.m_InheritKind = c.kind;
    b.m_InheritIndex = c.index;
    b.m_bbInherit.assign(11, 1);
    b.ApplyInherit();
    EXPECT_EQ(b.m_InheritKind, c.wantKind) << int(c.kind) << "/" << c.index;
    EXPECT_EQ(b.m_InheritIndex, c.index);
    EXPECT_EQ(b.m_GraphicNo, 0);
  }
}

TEST_F(InheritTest, ShortFlagVectorCopiesOnlyItsGroups) {
  m_CommonBlocks.At(1) = SourceBlock();
  cEdBlock b;
  b.m_InheritKind = INHERIT_COMMON;
  b.m_InheritIndex = 1;
  b.m_bbInherit.assign(3, 1);
  b.ApplyInherit();
  EXPECT_EQ(b.m_Name, "元");
  EXPECT_EQ(b.m_GraphicNo, 44);
  EXPECT_EQ(b.m_DrawInFront, 0);
  // A longer one copies no more groups than the kind has.
  b.m_bbInherit.assign(40, 1);
  b.ApplyInherit();
  EXPECT_EQ(b.m_NoBlockSummon, 1);
}

TEST_F(InheritTest, LoadingAPlacedBlockWithASourceBeyondThePalette) {
  cEdBlock b;
  b.m_GraphicNo = 9;
  b.m_Name = "自前";
  b.m_bbInherit.assign(11, 1);
  Bytes body = BodyOf(b);
  // Source: stage palette entry 7 (the palette holds 5 blocks); kind and index
  // are the first two fields of the body.
  body[4] = INHERIT_STAGE;
  body[5] = 7;
  body[6] = 0;
  cEdBlock back;
  LoadBody(back, body);
  EXPECT_EQ(back.m_InheritKind, 0);
  EXPECT_EQ(back.m_InheritIndex, 0);
  EXPECT_EQ(back.m_GraphicNo, 9);
  EXPECT_EQ(back.m_Name, "自前");
}

TEST_F(InheritTest, SetInheritSource) {
  m_StageBlocks.resize(3);
  cEdBlock b;
  b.m_bbInherit.assign(11, 1);
  SetInheritSource(b, RECORD_BLOCK, INHERIT_STAGE, 3, std::vector<int8_t>(11, 1));
  EXPECT_EQ(b.m_InheritKind, 0);
  EXPECT_EQ(b.m_InheritIndex, 0);
  EXPECT_EQ(b.m_bbInherit, cInheritFlags(11, 0));
  EXPECT_EQ(b.m_GraphicNo, 0);

  m_StageBlocks.At(2) = SourceBlock();
  std::vector<int8_t> def(11, 0);
  def[2] = 1;
  SetInheritSource(b, RECORD_BLOCK, INHERIT_STAGE, 2, def);
  EXPECT_EQ(b.m_InheritKind, INHERIT_STAGE);
  EXPECT_EQ(b.m_InheritIndex, 2);
  EXPECT_EQ(b.m_GraphicNo, 44);
  EXPECT_EQ(b.m_Name, "");

  // Defaults of another length are taken as they are (the mismatch is only
  // shown while the trace log is on).
  SetInheritSource(b, RECORD_BLOCK, INHERIT_STAGE, 2, std::vector<int8_t>(5, 0));
  EXPECT_EQ(b.m_bbInherit.size(), 5u);
  // Any other kind is never out of range and copies nothing.
  SetInheritSource(b, RECORD_BLOCK, INHERIT_NONE, 9, std::vector<int8_t>(11, 1));
  EXPECT_EQ(b.m_InheritIndex, 9);
  EXPECT_EQ(b.m_bbInherit, cInheritFlags(11, 1));

  // Characters and items look in their own lists.
  cEdChara c;
  SetInheritSource(c, RECORD_CHARA, INHERIT_COMMON, 3, std::vector<int8_t>(37, 1));
  EXPECT_EQ(c.m_InheritKind, 0);
  m_CommonCharas.At(2).m_Hp = 500;
  m_CommonCharas.At(2).m_GraphicNo = 8;
  SetInheritSource(c, RECORD_CHARA, INHERIT_COMMON, 2, std::vector<int8_t>(37, 1));
  EXPECT_EQ(c.m_Hp, 500);
  cEdItem it;
  m_StageItems.At(1).m_PickupSound = 1;
  m_StageItems.At(1).m_GraphicNo = 3;
  SetInheritSource(it, RECORD_ITEM, INHERIT_STAGE, 1, std::vector<int8_t>(13, 1));
  EXPECT_EQ(it.m_PickupSound, 1);
  EXPECT_EQ(it.m_GraphicNo, 3);
}

TEST_F(InheritTest, InheritedFlowsAndEffectsAreCopies) {
  cEdChara& src = m_CommonCharas.At(1);
  src.m_GraphicNo = 2;
  src.m_Flows.resize(1);
  src.m_Flows.At(0).m_Commands.resize(1);
  src.m_Flows.At(0).m_Commands.At(0).m_Kind = CMD_LINE_MOVE;
  src.m_Flows.At(0).m_Commands.At(0).NewEdMove();
  cEdChara c;
  c.m_InheritKind = INHERIT_COMMON;
  c.m_InheritIndex = 1;
  c.m_bbInherit.At(36) = 1;
  c.ApplyInherit();
  ASSERT_EQ(c.m_Flows.size(), 1u);
  cEdMove* mine = c.m_Flows.At(0).m_Commands.At(0).GetMove();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine, src.m_Flows.At(0).m_Commands.At(0).GetMove());
  src.m_Flows.At(0).m_Commands.At(0).GetMove()->m_Speed = 50;
  EXPECT_EQ(mine->m_Speed, 10);

  cEdItem& isrc = m_CommonItems.At(2);
  isrc.m_GraphicNo = 1;
  isrc.m_Effects.resize(2);
  isrc.m_Effects.At(1).m_Variant = 1;
  isrc.m_Effects.At(1).m_Kind = ITEM_CMD_FLOW_CHANGE;
  cEdItem it;
  it.m_InheritKind = INHERIT_COMMON;
  it.m_InheritIndex = 2;
  it.m_bbInherit.At(12) = 1;
  it.ApplyInherit();
  EXPECT_EQ(it.m_Effects.size(), 2u);
  isrc.m_Effects.resize(5);
  EXPECT_EQ(it.m_Effects.size(), 2u);  // until the inheritance runs again
  it.ApplyInherit();
  EXPECT_EQ(it.m_Effects.size(), 5u);
}

namespace {
// Flags live inside the record; a list longer than any kind has (a damaged
// file's) moves to the heap and is still written back as it was read.
TEST(InheritFlagsTest, LongListsRoundTripAndCopiesStayApart) {
  for (size_t n : {size_t{0}, size_t{37}, size_t{38}, size_t{39}, size_t{300}}) {
    cEdBlock b;
    b.m_GraphicNo = 3;
    b.m_bbInherit.assign(n, 0);
    for (size_t i = 0; i < n; i += 7) b.m_bbInherit[i] = static_cast<int8_t>(i);
    Bytes first, second;
    cEdBlock back = RoundTrip(b, &first, &second);
    EXPECT_EQ(back.m_bbInherit, b.m_bbInherit) << n;
    EXPECT_EQ(first, second) << n;

    cEdBlock copy(back);
    cEdBlock moved(std::move(back));
    if (n > 0) copy.m_bbInherit[0] = 99;
    EXPECT_EQ(moved.m_bbInherit, b.m_bbInherit) << n;
    EXPECT_EQ(copy.m_bbInherit == b.m_bbInherit, n == 0) << n;
  }
  cInheritFlags f(3, 1);
  f.resize(40, 2);  // past the inline room: the first three stay
  EXPECT_EQ(f.size(), 40u);
  EXPECT_EQ(f[2], 1);
  EXPECT_EQ(f[39], 2);
  f.resize(2);
  EXPECT_EQ(f, cInheritFlags(2, 1));
}
}  // namespace
