#pragma once
// The game's fonts (media/font_base.h) on both drawing back ends: Direct3D 9
// through a D3DX font and sprite, DirectDraw 7 through a GDI font on the device
// context of a work surface. Fixed-pitch fonts can cache glyphs in two sheets
// so that drawing a glyph again is one blit.
#include <windows.h>
#include <d3dx9core.h>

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
