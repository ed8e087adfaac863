#pragma once
// The sample graphic of the animation pages and the pattern dialog: a
// default character of a graphic kind, number and frame column, drawn as the
// map draws characters; and the graphic cell picker of their "一覧" buttons.
#include "editor/toolkit/gdi_bitmap.h"

class cCtrl;
class cWindow;

// Draws at (0, 0) of the surface; nothing for a number its sheet lacks.
void DrawSampleGraphic(cGdiBitmap& surface, int kind, int number, int column);
// The picker for the kind, owned by the window and placed at the control; 1
// and the picked cell in `number`, 0 when nothing was picked.
int PickSampleGraphic(int* number, int kind, cWindow* parent, cCtrl* owner);
