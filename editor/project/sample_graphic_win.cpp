/*
 * Draws a default character onto a surface: the request describes it, GraphicCopies works out
 * which bitmap areas go where, and the loop carries the copies out. SourceBitmap serves both
 * steps, so the sizes measured belong to the bitmaps drawn.
 */
#include "editor/project/sample_graphic_win.h"

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "editor/main/graphic_source.h"
#include "editor/main/tool_bitmaps_win.h"

namespace {
// A valid tool bitmap index wins over the special one; null when neither is in range.
const cGdiBitmap* SourceBitmap(int bitmap, int special) {
  if (bitmap >= 0 && bitmap < kToolBitmapCount) return &g_ToolBitmaps[bitmap];
  if (special >= 0 && static_cast<size_t>(special) < g_CharaExcBitmaps.size())
    return &g_CharaExcBitmaps[static_cast<size_t>(special)];
  return nullptr;
}
}  // namespace

void DrawSampleGraphic(cGdiBitmap& surface, int kind, int number, int column) {
  // A character as a new record has it: facing left, no animation set shift.
  const cEdChara chara;
  cGraphicRequest request;
  request.nRecord = GRAPHIC_RECORD_CHARA;
  request.nSheet = kind;
  request.nCell = number;
  request.nColumn = column;
  request.lpChara = &chara;
  auto size = [](int bitmap, int special, int* width, int* height) {
    const cGdiBitmap* b = SourceBitmap(bitmap, special);
    // A bitmap without a device context counts as absent, and its size is left unset.
    if (!b || !b->GetDC()) return 0;
    *width = b->m_nWidth;
    *height = b->m_nHeight;
    return 1;
  };
  cGraphicCopy copies[2];
  const int n = GraphicCopies(request, Database, size, copies);
  for (int i = 0; i < n; ++i) {
    const cGraphicCopy& c = copies[i];
    const cGdiBitmap* src = SourceBitmap(c.nBitmap, c.nSpecial);
    if (!src) continue;
    // Equal sizes need no scaling, so a plain copy does.
    if (c.nSrcW == c.nDstW && c.nSrcH == c.nDstH)
      surface.Blt(c.nDstX, c.nDstY, c.nDstW, c.nDstH, *src, c.nSrcX, c.nSrcY, 0);
    else
      surface.StretchBlt(c.nDstX, c.nDstY, c.nDstW, c.nDstH, *src, c.nSrcX, c.nSrcY, c.nSrcW, c.nSrcH, 0);
  }
}
