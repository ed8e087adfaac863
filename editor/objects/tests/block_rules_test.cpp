/*
 * Checks the lookups behind block editing: the value range of an action, the number and frame
 * limits of a graphic kind, and the table that ties an inherit box to the controls it disables.
 * Each test walks a list of expected rows and compares them with what the lookup returns. The
 * tests share no state and need no setup, so they can run in any order.
 */
#include "editor/objects/block_rules.h"

#include <gtest/gtest.h>

#include <vector>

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
  // Actions 0 and 2 have an entry that says they take no value, while numbers outside 0 to 5 have
  // no entry at all. HasActionValue accepts that null result and answers 0.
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
  // Only kind 4 follows the count passed in: its highest number is the count less one, but at
  // least 1, so 10 gives 9 while 2 and 0 both give 1. The other kinds listed stay at 119.
  for (const Case& c : cases) {
    const cGraphicRange r = GraphicRangeOfKind(c.kind, c.excCount);
    EXPECT_EQ(r.nNumberMin, 1) << c.kind;
    EXPECT_EQ(r.nNumberMax, c.numberMax) << c.kind << "/" << c.excCount;
    EXPECT_EQ(r.bFrame, c.frame) << c.kind;
    EXPECT_EQ(r.nFrameMax, c.frameMax) << c.kind;
    EXPECT_EQ(r.bPicker, c.picker) << c.kind;
  }
}

TEST(BlockRulesTest, EachGroupsBoxDisablesTheControlsOfItsFields) {
  // Per flag: the box, then the controls it disables while ticked.
  const std::vector<std::vector<int>> expected = {
      {1024, 1002},                                // name
      {1025, 1044, 1041, 1042, 1043, 1255, 1051},  // appearance conditions
      {1026, 1254, 1036, 1446, 1038},              // graphic
      {1027, 1181},                                // in front of characters
      {1028, 1258},                                // transparent
      {1029, 1260, 11040, 1445},                   // mark
      {1030, 1259},                                // block type
      {1031, 1262},                                // no-collision faction
      {1032, 1263, 1130},                          // action and X
      {1033, 1270, 12640},                         // acquired item
      {1034, 1182},                                // block summoning disabled
  };
  // A mismatch must stop the test here, because the loop below uses the group number as an index
  // into expected.
  ASSERT_EQ(static_cast<int>(expected.size()), kBlockGroupCount);
  for (int g = 0; g < kBlockGroupCount; ++g) {
    std::vector<int> row = {BlockInheritGroups[g].wBox};
    // A zero id marks an unused slot, so groups with fewer controls compare without padding. The
    // order of the ids still counts.
    for (uint16_t id : BlockInheritGroups[g].awCtrls)
      if (id) row.push_back(id);
    EXPECT_EQ(row, expected[static_cast<size_t>(g)]) << "flag " << g;
  }
}
