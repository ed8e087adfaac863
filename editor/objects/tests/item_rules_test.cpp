// The item sheet's inherit groups, the effect list's lines and "継承しない".
#include "editor/objects/item_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "datamodel/database.h"
#include "editor/commands/command_edit.h"
#include "editor/commands/command_summary.h"

namespace {

TEST(ItemRulesTest, EachGroupsBoxDisablesTheControlsOfItsFields) {
  // Flags 0 to 12 in order, per flag: the box, then the controls it
  // disables while ticked.
  const std::vector<std::vector<int>> expected = {
      // basic page
      {1024, 1002},                                // name
      {1025, 1044, 1041, 1042, 1043, 1255, 1051},  // appearance conditions
      {1026, 1040},                                // start offset X
      {1027, 1048},                                // start offset Y
      {1028, 1254, 1036, 1446, 1038},              // graphic
      {1029, 1256},                                // Z
      {1030, 1258},                                // transparent
      {1031, 1260, 11040, 1445},                   // mark
      // effect page
      {1024, 1266},                    // giant size
      {1025, 1265},                    // pickup type
      {1026, 1177},                    // shown above the taker
      {1027, 1131},                    // pickup sound
      {1028, 1068, 1070, 1069, 1095},  // effects
  };
  ASSERT_EQ(kItemBasicGroupCount + kItemEffectGroupCount, kItemGroupCount);
  ASSERT_EQ(static_cast<int>(expected.size()), kItemGroupCount);
  for (int flag = 0; flag < kItemGroupCount; ++flag) {
    const ITEMINHERITGROUP& g =
        flag < kItemBasicGroupCount ? ItemBasicInheritCtrls[flag] : ItemEffectInheritCtrls[flag - kItemBasicGroupCount];
    std::vector<int> row = {g.wBox};
    for (uint16_t id : g.awCtrls)
      if (id) row.push_back(id);
    EXPECT_EQ(row, expected[static_cast<size_t>(flag)]) << "flag " << flag;
  }
}

TEST(ItemRulesTest, AnEffectsLineIsTheSummaryOfItsItemKind) {
  cEdCommand flowChange;
  flowChange.m_Variant = 1;
  flowChange.m_Kind = 1;  // フローの変更
  cString line;
  ItemEffectRowText(line, 0, &flowChange);
  EXPECT_NE(line.find("フローの変更"), std::string::npos) << line;

  // Item kind 5 is flow kind 20 (ワープ): the same line as that command's.
  cEdCommand warp;
  warp.m_Variant = 1;
  warp.m_Kind = 5;
  SizeCommandParams(warp);
  warp.m_Params.At(0) = 3;
  cEdCommand flowWarp = warp;
  flowWarp.m_Variant = 0;
  flowWarp.m_Kind = 20;
  cString itemLine, flowLine;
  ItemEffectRowText(itemLine, 0, &warp);
  CommandSummary(flowLine, flowWarp);
  EXPECT_NE(itemLine.find("ワープ"), std::string::npos) << itemLine;
  EXPECT_EQ(itemLine, flowLine);

  // Kind 0, kinds past the table and no command: an empty line.
  for (int kind : {0, 25, 100, -3}) {
    cEdCommand c;
    c.m_Variant = 1;
    c.m_Kind = static_cast<int8_t>(kind);
    cString empty;
    ItemEffectRowText(empty, 0, &c);
    EXPECT_TRUE(empty.empty()) << kind;
  }
  cString none;
  ItemEffectRowText(none, 0, nullptr);
  EXPECT_TRUE(none.empty());
}

TEST(ItemRulesTest, NoInheritanceClearsTheEffectPagesFlagsToo) {
  cEdItem item;
  item.m_InheritKind = INHERIT_COMMON;
  item.m_InheritIndex = 2;
  item.m_bbInherit.assign(kItemGroupCount, 1);
  ClearItemInheritance(item);
  EXPECT_EQ(item.m_InheritKind, INHERIT_NONE);
  ASSERT_EQ(item.m_bbInherit.size(), static_cast<size_t>(kItemGroupCount));
  for (int g = 0; g < kItemGroupCount; ++g) EXPECT_EQ(item.m_bbInherit.At(g), 0) << g;

  cEdItem shortFlags;
  shortFlags.m_bbInherit.assign(3, 1);
  ClearItemInheritance(shortFlags);
  EXPECT_EQ(shortFlags.m_bbInherit.size(), static_cast<size_t>(kItemGroupCount)) << "long enough for the boxes";
}

TEST(ItemRulesTest, ANewItemShowsTheItemSheetZSixAndTheAboveBox) {
  cEdItem item;
  item.SetDefault();
  EXPECT_EQ(item.m_GraphicSource, 2);
  EXPECT_EQ(item.m_GraphicNo, 0);
  EXPECT_EQ(item.m_Z, 6);
  EXPECT_EQ(item.m_ShowOnPickup, 1);
  EXPECT_EQ(item.m_Giant, 1);
  EXPECT_TRUE(item.m_Effects.empty());
}

}  // namespace
