// The rules of the world map's palettes and dialogs.
#include <gtest/gtest.h>

#include "editor/project/tests/world_test_util.h"
#include "editor/project/world_dialog_rules.h"

using namespace world_test;

namespace {

// Calls the rule functions directly with plain values, with no window open. Two of the tests walk
// tables of cases, whose loops use EXPECT, so a failing row does not stop the rows after it. The
// tests share no state: each builds the map, pages and name lists it needs.
TEST(WorldDialogRules, AChipPaletteClickCountsFromItsFirstVisibleRow) {
  struct Case {
    int x, y, firstRow, kinds, want;
  } cases[] = {
      {0, 0, 0, 10, 0},       {40, 0, 0, 10, 1},     {159, 63, 0, 10, 9},  {10, 40, 0, 10, 5},
      {10, 10, 1, 10, 5},     // scrolled down a row
      {10, 40, 1, 10, -1},    // the third row holds no kind
      {130, 40, 0, 7, -1},    // beyond the kinds on a short last row
      {40, 40, 0, 7, 6},     {160, 0, 0, 10, -1},   // beyond the five columns
      {-1, 0, 0, 10, -1},     {0, 0, 0, 0, -1},
  };
  // The cases fix cells of 32 x 32 in five columns: (40, 40) is column 1 of row 1, so 1 * 5 + 1 =
  // 6. A negative x needs its own refusal, since integer division would turn -1 / 32 into column
  // 0.
  for (const Case& c : cases)
    EXPECT_EQ(ChipPaletteKindAt(c.x, c.y, c.firstRow, c.kinds), c.want) << c.x << "," << c.y << " row " << c.firstRow;
  EXPECT_EQ(ChipPaletteRows(10), 2);
  // A partly filled last row counts in full.
  EXPECT_EQ(ChipPaletteRows(11), 3);
  EXPECT_EQ(ChipPaletteRows(0), 0);

  cWorldMap m;
  EXPECT_EQ(ChipPaletteStatus(6, m.m_Chips), "6 : 通行可");
  EXPECT_EQ(ChipPaletteStatus(-1, m.m_Chips), "");
  EXPECT_EQ(ChipPaletteStatus(10, m.m_Chips), "");
}

TEST(WorldDialogRules, RoadsAndWallsHaveNoWorldNumber) {
  struct Case {
    int32_t type, worldNo, variation, condVar;
    int changed, wantNo;
    cWorldPageEnables want;
  } cases[] = {
      {0, 5, 0, 0, 0, 5, {0, 1, 0, 1}},
      {0, 5, 1, 3, 0, 5, {1, 1, 1, 1}},
      {1, 5, 1, 3, 1, 0, {1, 0, 0, 0}},  // 道
      {2, 9, 0, 0, 1, 0, {0, 0, 0, 0}},  // 壁
      {1, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    cWorldEventEntry page;
    page.m_EntryType = c.type;
    page.m_WorldNo = c.worldNo;
    page.m_Variation = c.variation;
    page.m_CondVar = c.condVar;
    // The result tells whether the number had to be cleared: type 1 with number 5 gives 1, with 0
    // already there it gives 0. The enables below are read from the normalized page.
    EXPECT_EQ(NormalizeWorldPage(page), c.changed) << c.type;
    EXPECT_EQ(page.m_WorldNo, c.wantNo) << c.type;
    const cWorldPageEnables e = WorldPageEnables(page);
    EXPECT_EQ(e.bCondValue, c.want.bCondValue) << c.type;
    EXPECT_EQ(e.bWorldFields, c.want.bWorldFields) << c.type;
    EXPECT_EQ(e.bVariation, c.want.bVariation) << c.type;
    EXPECT_EQ(e.bClearFields, c.want.bClearFields) << c.type;
  }
}

TEST(WorldDialogRules, WorldNumberZeroShowsTheSecondColumn) {
  EXPECT_EQ(WorldEventColumn(0), 1);
  EXPECT_EQ(WorldEventColumn(1), 0);
  EXPECT_EQ(WorldEventColumn(999), 0);
  // The offset falls with the number of digits: 4 for one, 0 for two, -8 for three.
  EXPECT_EQ(WorldNumberOffset(7), 4);
  EXPECT_EQ(WorldNumberOffset(42), 0);
  EXPECT_EQ(WorldNumberOffset(100), -8);
}

TEST(WorldDialogRules, ListLinesAndRows) {
  std::vector<cString> lines;
  MakeWorldGraphicLines(lines, 224);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.front(), "1");
  EXPECT_EQ(lines.back(), "7");
  // Only full steps of 32 count, so 224 gives 7 lines and 31 none. Reusing the vector also shows
  // that old lines are dropped.
  MakeWorldGraphicLines(lines, 31);
  EXPECT_TRUE(lines.empty());

  cCheckedVector<cVarName> names(1000);
  names.At(1).m_VarName = "コイン";
  names.At(999).m_VarName = "最後";
  std::vector<cString> condition, variation;
  MakeWorldVariableLines(condition, variation, names);
  ASSERT_EQ(condition.size(), 1000u);
  ASSERT_EQ(variation.size(), 999u);
  EXPECT_EQ(condition[0], "変数条件なし");
  EXPECT_EQ(condition[1], "001 コイン");
  EXPECT_EQ(variation[0], "001 コイン") << "line p stands for variable p + 1";
  EXPECT_EQ(variation[998], "999 最後");

  cString text;
  cWorldEventEntry page;
  page.m_WorldNo = 12;
  WorldPageRowText(text, 0, &page);
  EXPECT_EQ(text, "ワールド番号 12");
  cWorldEvent e;
  e.m_EvName = "デフォルト";
  text.clear();
  WorldTemplateRowText(text, 0, &e);
  EXPECT_EQ(text, "デフォルト");
}

TEST(WorldDialogRules, TheSettingsResizeTheGridWithinItsRange) {
  cWorldMap m;
  m.m_Cells.At(m.CellIndex(3, 3)) = 6;
  m.m_BgImage.clear();
  // Both sizes are out of range and get clamped, not refused. The 0 speaks only of the empty
  // background path, as the size does change.
  EXPECT_EQ(ApplyWorldMapSettings(m, 500, 2), 0);
  EXPECT_EQ(m.m_Width, kWorldMaxWidth);
  EXPECT_EQ(m.m_Height, kWorldMinHeight);
  EXPECT_EQ(m.m_Cells.At(m.CellIndex(3, 3)), 6);
  m.m_BgImage = "bmp\\Sky.bmp";
  EXPECT_EQ(ApplyWorldMapSettings(m, 30, 20), 1) << "a background path asks for the picture";
  EXPECT_EQ(m.m_Width, 30);
  EXPECT_EQ(m.m_Height, 20);
}

}  // namespace
