#pragma once
// The graphic cell picker's rules: which composed palette image a graphic
// kind picks from, and the 32 x 32 cell under a point of an image. The
// dialog is graphic_picker_win.h.

// The five composed palette images (the editor's tool bitmaps 28 to 32).
enum ePickerSheet {
  PICKER_SHEET_BLOCK = 0,
  PICKER_SHEET_CHARA = 1,
  PICKER_SHEET_ITEM = 2,
  PICKER_SHEET_SHOT = 3,
  PICKER_SHEET_MARK = 4,
  PICKER_SHEET_COUNT = 5,
};

// An image is 8 columns of 15 cells, numbered column by column.
constexpr int kPickerCell = 32;
constexpr int kPickerColumns = 8;
constexpr int kPickerRows = 15;
constexpr int kPickerCellCount = kPickerColumns * kPickerRows;
constexpr int kPickerWidth = kPickerColumns * kPickerCell;
constexpr int kPickerHeight = kPickerRows * kPickerCell;

// The graphic kinds of the data pages' graphic comboboxes.
enum eGraphicKind {
  GRAPHIC_BLOCK = 0,
  GRAPHIC_CHARA = 1,
  GRAPHIC_ITEM = 2,
  GRAPHIC_SHOT = 3,
  GRAPHIC_CHARA_EXC = 4,  // "専用bmp": a special character bitmap, no picker
};

// The image a graphic kind picks from; -1 for "専用bmp". Kinds outside the
// list pick from the block image.
int PickerSheetOfKind(int kind);
// The cell under a point of an image (column x 15 + row); -1 outside it.
int PickerCellAt(int x, int y);
// The top-left corner of a cell in its image.
void PickerCellOrigin(int cell, int* x, int* y);
