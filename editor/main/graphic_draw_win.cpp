/*
 * Draws the picture of a block, character or item, and its mark, from the loaded bitmaps onto a
 * target bitmap. The three record functions unpack their record for DrawPaletteGraphic, which
 * fills a request, has GraphicCopies work out the rectangles and carries out the copies.
 * LoadedSize gives that arithmetic its only view of the real bitmaps.
 */
#include "editor/main/graphic_draw_win.h"

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "datamodel/item.h"
#include "editor/main/graphic_source.h"
#include "editor/main/tool_bitmaps_win.h"

namespace {

// A special number of 0 or more wins over the tool bitmap number; -1 there means that the tool
// bitmap counts.
const cGdiBitmap* SourceBitmap(int bitmap, int special) {
  if (special >= 0) return static_cast<size_t>(special) < g_CharaExcBitmaps.size() ? &g_CharaExcBitmaps[special] : nullptr;
  return bitmap >= 0 && bitmap < kToolBitmapCount ? &g_ToolBitmaps[bitmap] : nullptr;
}

int LoadedSize(int bitmap, int special, int* width, int* height) {
  const cGdiBitmap* b = SourceBitmap(bitmap, special);
  // A bitmap without a device context counts as not loaded, and GraphicCopies then leaves its copy
  // out.
  if (!b || !b->GetDC()) return 0;
  *width = b->m_nWidth;
  *height = b->m_nHeight;
  return 1;
}

}  // namespace

void DrawPaletteGraphic(cGdiBitmap* target, int x, int y, int kind, int sheet, int cell, int column,
                        const cEdChara* chara, int mark, int markNo, int half) {
  if (!target || !target->GetDC()) return;
  cGraphicRequest r;
  r.nRecord = kind;
  r.nSheet = sheet;
  r.nCell = cell;
  r.nColumn = column;
  r.lpChara = chara;
  r.bMark = mark;
  r.nMark = markNo;
  r.bHalf = half;
  cGraphicCopy copies[2];
  const int n = GraphicCopies(r, Database, LoadedSize, copies);
  // Halved pictures keep whole pixels instead of blending the mask's.
  SetStretchBltMode(target->GetDC(), COLORONCOLOR);
  for (int i = 0; i < n; ++i) {
    const cGraphicCopy& c = copies[i];
    // Not null here: LoadedSize has already found this same bitmap for each copy returned.
    const cGdiBitmap* src = SourceBitmap(c.nBitmap, c.nSpecial);
    // A block at half size shrinks from 32 to 16 pixels and is stretched; an item at half size
    // comes from its own 16-pixel sheet and is copied as it is.
    if (c.nSrcW == c.nDstW && c.nSrcH == c.nDstH)
      target->Blt(x + c.nDstX, y + c.nDstY, c.nDstW, c.nDstH, *src, c.nSrcX, c.nSrcY, 0);
    else
      target->StretchBlt(x + c.nDstX, y + c.nDstY, c.nDstW, c.nDstH, *src, c.nSrcX, c.nSrcY, c.nSrcW, c.nSrcH, 0);
  }
}

void DrawBlockGraphic(const cEdBlock& b, cGdiBitmap* target, int x, int y, int half) {
  DrawPaletteGraphic(target, x, y, GRAPHIC_RECORD_BLOCK, b.m_GraphicSource, b.m_GraphicNo, b.m_GraphicFrame, nullptr,
                     b.m_MarkShow, b.m_MarkNo, half);
}

void DrawCharaGraphic(const cEdChara& c, cGdiBitmap* target, int x, int y, int half) {
  DrawPaletteGraphic(target, x, y, GRAPHIC_RECORD_CHARA, c.m_GraphicSource, c.m_GraphicNo, c.m_GraphicShift, &c,
                     c.m_MarkShow, c.m_MarkNo, half);
}

void DrawItemGraphic(const cEdItem& i, cGdiBitmap* target, int x, int y, int half) {
  DrawPaletteGraphic(target, x, y, GRAPHIC_RECORD_ITEM, i.m_GraphicSource, i.m_GraphicNo, i.m_GraphicFrame, nullptr,
                     i.m_MarkShow, i.m_MarkNo, half);
}
