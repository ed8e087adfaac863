#include "editor/objects/block_rules.h"

#include <gtest/gtest.h>

#include <set>

TEST(BlockRulesTest, ActionValueRanges) {
  struct Case {
    int action, has, min, max, def;
  } cases[] = {
      {0, 0, 0, 0, 0}, {1, 1, 1, 20, 7}, {2, 0, 0, 0, 0}, {3, 1, 0, 500, 200}, {4, 1, 1, 200, 30}, {5, 1, 1, 200, 30},
  };
  for (const Case& c : cases) {
    const BLOCKACTIONRANGE* r = BlockActionRange(c.action);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(HasActionValue(r), c.has) << c.action;
    EXPECT_EQ(r->nMin, c.min) << c.action;
    EXPECT_EQ(r->nMax, c.max) << c.action;
    EXPECT_EQ(r->nDefault, c.def) << c.action;
  }
  EXPECT_EQ(BlockActionRange(6), nullptr);
  EXPECT_EQ(BlockActionRange(-1), nullptr);
  EXPECT_EQ(HasActionValue(nullptr), 0);
}

TEST(BlockRulesTest, GraphicRangesByKind) {
  struct Case {
    int kind, excCount, numberMax, frame, frameMax, picker;
  } cases[] = {
      {0, 5, 119, 0, 0, 1},   {1, 5, 119, 1, 39, 1},  {2, 5, 119, 0, 0, 1}, {3, 5, 119, 0, 0, 1},
      {4, 2, 1, 1, 239, 0},   // the table's minimum: entry 1 only
      {4, 10, 9, 1, 239, 0},  {4, 0, 1, 1, 239, 0},  {7, 5, 119, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const cGraphicRange r = GraphicRangeOfKind(c.kind, c.excCount);
    EXPECT_EQ(r.nNumberMin, 1) << c.kind;
    EXPECT_EQ(r.nNumberMax, c.numberMax) << c.kind << "/" << c.excCount;
    EXPECT_EQ(r.bFrame, c.frame) << c.kind;
    EXPECT_EQ(r.nFrameMax, c.frameMax) << c.kind;
    EXPECT_EQ(r.bPicker, c.picker) << c.kind;
  }
}

TEST(BlockRulesTest, EachGroupHasItsBoxAndNoControlIsInTwoGroups) {
  std::set<int> seen;
  for (int g = 0; g < kBlockGroupCount; ++g) {
    EXPECT_EQ(BlockInheritGroups[g].wBox, 1024 + g);
    for (uint16_t id : BlockInheritGroups[g].awCtrls)
      if (id) {
        EXPECT_TRUE(seen.insert(id).second) << id;
      }
  }
  EXPECT_TRUE(seen.count(1254) && seen.count(1036) && seen.count(1446) && seen.count(1038));
}
