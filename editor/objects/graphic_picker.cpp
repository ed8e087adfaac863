/*
 * Maps graphic kinds to palette images and converts between points and cell numbers.
 */
#include "editor/objects/graphic_picker.h"

int PickerSheetOfKind(int kind) {
  switch (kind) {
    case GRAPHIC_BLOCK: return PICKER_SHEET_BLOCK;
    case GRAPHIC_CHARA: return PICKER_SHEET_CHARA;
    case GRAPHIC_ITEM: return PICKER_SHEET_ITEM;
    case GRAPHIC_SHOT: return PICKER_SHEET_SHOT;
    case GRAPHIC_CHARA_EXC: return -1;
    default: return PICKER_SHEET_BLOCK;
  }
}

int PickerCellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= kPickerWidth || y >= kPickerHeight) return -1;
  // Point (70, 40) is column 2, row 1, so cell 31; PickerCellOrigin turns 31 back into (64, 32).
  return x / kPickerCell * kPickerRows + y / kPickerCell;
}

void PickerCellOrigin(int cell, int* x, int* y) {
  *x = cell / kPickerRows * kPickerCell;
  *y = cell % kPickerRows * kPickerCell;
}
