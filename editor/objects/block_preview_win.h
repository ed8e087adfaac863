#pragma once
// The picture of a block's graphic cell in a data page's 32 x 32 preview:
// the cell of its graphic kind, number and frame (コマ) from the editor's tool
// bitmaps, with its mark over it.
#include "editor/toolkit/gdi_bitmap.h"

// `target` is cleared first; `markShown` 0 draws no mark.
void DrawBlockPreview(cGdiBitmap& target, int kind, int cell, int frame, int markShown, int mark);
