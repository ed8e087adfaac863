/*
 * Checks the arithmetic that turns a pixel of a 256 by 480 picker image into a cell number and
 * back into the cell's top left corner, and which image each graphic kind picks from.
 */
#include "editor/objects/graphic_picker.h"

#include <gtest/gtest.h>

// Cells are 32 pixels square and 15 to a column, so (100, 200) is column 3, row 6: cell 3 * 15 + 6
// = 51.
TEST(GraphicPickerTest, CellsAreNumberedColumnByColumn) {
  struct Case {
    int x, y, cell;
  } cases[] = {
      {0, 0, 0},       {31, 31, 0},      {0, 32, 1},    {32, 0, 15},
      {255, 479, 119}, {100, 200, 3 * 15 + 6},
      // Outside the image: no cell.
      {-1, 0, -1},     {0, -1, -1},      {256, 0, -1},  {0, 480, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PickerCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    if (c.cell < 0) continue;
    int x = -1, y = -1;
    PickerCellOrigin(c.cell, &x, &y);
    EXPECT_EQ(x, c.x / 32 * 32);
    EXPECT_EQ(y, c.y / 32 * 32);
  }
}

TEST(GraphicPickerTest, GraphicKindsPickFromTheirImage) {
  EXPECT_EQ(PickerSheetOfKind(GRAPHIC_BLOCK), PICKER_SHEET_BLOCK);
  EXPECT_EQ(PickerSheetOfKind(GRAPHIC_CHARA), PICKER_SHEET_CHARA);
  EXPECT_EQ(PickerSheetOfKind(GRAPHIC_ITEM), PICKER_SHEET_ITEM);
  EXPECT_EQ(PickerSheetOfKind(GRAPHIC_SHOT), PICKER_SHEET_SHOT);
  EXPECT_EQ(PickerSheetOfKind(GRAPHIC_CHARA_EXC), -1) << "専用bmp has no picker";
  // Kinds 9 and -1 fall back to the block image instead of giving -1.
  EXPECT_EQ(PickerSheetOfKind(9), PICKER_SHEET_BLOCK);
  EXPECT_EQ(PickerSheetOfKind(-1), PICKER_SHEET_BLOCK);
}
