#pragma once
// Cell graphics drawn from the editor's tool bitmaps: the map, the palette
// windows and the data pages draw blocks, characters and items with these
// (the rectangles come from graphic_source.h).
#include "editor/toolkit/gdi_bitmap.h"

class cEdBlock;
class cEdChara;
class cEdItem;

// The graphic of a record kind (0 block, 1 character, 2 item) of a sheet
// kind, cell number and column, with its mark, at (x, y) of the target, at
// full size or half size; the character record (characters only) chooses
// its facing and animation shift. Nothing is drawn for cell number 0 or a
// source outside its sheet.
void DrawPaletteGraphic(cGdiBitmap* target, int x, int y, int kind, int sheet, int cell, int column,
                        const cEdChara* chara, int mark, int markNo, int half);
void DrawBlockGraphic(const cEdBlock& block, cGdiBitmap* target, int x, int y, int half);
void DrawCharaGraphic(const cEdChara& chara, cGdiBitmap* target, int x, int y, int half);
void DrawItemGraphic(const cEdItem& item, cGdiBitmap* target, int x, int y, int half);
