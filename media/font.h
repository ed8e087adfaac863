#pragma once
// The game's fonts (media/font_base.h) on both drawing back ends, drawn with a
// GDI font: DirectDraw 7 on the device context of a work surface, Direct3D 9
// on a memory bitmap whose glyphs are written into the texture of the work
// surface or of a glyph sheet.
// Fixed-pitch fonts can cache glyphs in two sheets so that drawing a glyph
// again is one blit.
#include <windows.h>

#include <list>

#include "media/draw.h"
#include "media/font_base.h"

// One glyph sheet (half-width: the 16 x 16 code grid; full-width: the glyph list).
class cFastFont {
 public:
  int m_nKind = 0;  // 0 half-width, 1 full-width
  int m_nCellW = 0, m_nCellH = 0, m_nCols = 0, m_nRows = 0, m_nCapacity = 0;
  DDSURFACEDATA m_SheetSD{};
  cGlyphTable m_Glyphs;
};

extern std::list<cFont*> g_FontList;
