#pragma once
// Where the editor takes the picture of a cell graphic from: the sheet (one
// of the tool bitmaps, or a special character bitmap of the database) and
// the source and target rectangles for a graphic of a block, character or
// item record, at full or half size, with its mark. The drawing itself is
// graphic_draw_win.h; this is the arithmetic, so that it is the same for the
// map, the palette windows and the data pages.
#include <functional>

class cEdChara;
class cDatabase;

// Record kinds and sheet kinds of a graphic.
enum eGraphicRecord { GRAPHIC_RECORD_BLOCK = 0, GRAPHIC_RECORD_CHARA = 1, GRAPHIC_RECORD_ITEM = 2 };
enum eGraphicSheet {
  GRAPHIC_SHEET_BLOCK = 0,
  GRAPHIC_SHEET_CHARA = 1,
  GRAPHIC_SHEET_ITEM = 2,
  GRAPHIC_SHEET_SHOT = 3,
  GRAPHIC_SHEET_SPECIAL = 4,
};

struct cGraphicRequest {
  int nRecord = GRAPHIC_RECORD_BLOCK;
  int nSheet = GRAPHIC_SHEET_BLOCK;
  int nCell = 0;
  int nColumn = 0;
  const cEdChara* lpChara = nullptr;  // characters only
  int bMark = 0;
  int nMark = 0;
  int bHalf = 0;
};

// One copy: from a tool bitmap (nBitmap, eToolBitmap) or from special
// character bitmap nSpecial (an index of g_CharaExcBitmaps), the source
// rectangle, to the target rectangle relative to the cell's top left
// (scaled when the sizes differ).
struct cGraphicCopy {
  int nBitmap = -1;
  int nSpecial = -1;
  int nSrcX = 0, nSrcY = 0, nSrcW = 0, nSrcH = 0;
  int nDstX = 0, nDstY = 0, nDstW = 0, nDstH = 0;
};

// The size of a bitmap the copies name: 1 and its width and height, 0 when
// it is not loaded.
using GraphicBitmapSize = std::function<int(int bitmap, int special, int* width, int* height)>;

// The copies that draw the graphic, then its mark: 0, 1 or 2 of them. A
// copy whose source does not lie wholly inside its bitmap (a number beyond
// its sheet, a sheet that is not loaded) is left out; the record keeps its
// number.
int GraphicCopies(const cGraphicRequest& request, const cDatabase& db, const GraphicBitmapSize& size,
                  cGraphicCopy out[2]);

// The column a character's picture is shifted by for its flying, block and
// invincible states, as its animation set says.
int CharaAnimeShift(const cEdChara& chara, const cDatabase& db);
