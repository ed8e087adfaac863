#pragma once
// The sample graphic of the animation pages and the pattern dialog: a
// default character of a graphic kind, number and frame column, drawn as the
// map draws characters.
#include "editor/toolkit/gdi_bitmap.h"

// Draws at (0, 0) of the surface; nothing for a number its sheet lacks.
void DrawSampleGraphic(cGdiBitmap& surface, int kind, int number, int column);
