/*
 * Turns a graphic request into at most two copy rectangles, the picture and then its mark, without
 * touching a bitmap. GraphicCopy picks the bitmap and the source by sheet kind, Target sets the
 * place inside the cell, and FitsInside drops what the caller's size function does not confirm.
 * Numbers count down a column first, then on to the next column.
 */
#include "editor/main/graphic_source.h"

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "editor/main/tool_bitmaps.h"

namespace {

// The sheets hold 15 cells of 32 pixels a column (shots 30 of 16).
constexpr int kCellsPerColumn = 15;
// 30 shots of 16 pixels are as high as 15 cells of 32, 480 pixels.
constexpr int kShotsPerColumn = 30;
constexpr int kCell = 32;
// A character sheet is 20 frames wide; frames beyond are the mirrored copy's.
constexpr int kSheetFrames = 20;
constexpr int kCharaSheets = 8;

// Half size fills the upper right quarter of the cell: x 16 to 31, y 0 to 15.
void Target(cGraphicCopy& c, int half) {
  if (half) {
    c.nDstX = kCell / 2, c.nDstY = 0, c.nDstW = kCell / 2, c.nDstH = kCell / 2;
  } else {
    c.nDstX = 0, c.nDstY = 0, c.nDstW = kCell, c.nDstH = kCell;
  }
}

void Source(cGraphicCopy& c, int x, int y, int w, int h) {
  c.nSrcX = x, c.nSrcY = y, c.nSrcW = w, c.nSrcH = h;
}

// Without a size function, or for a bitmap it does not know, nothing fits and nothing is drawn.
bool FitsInside(const cGraphicCopy& c, const GraphicBitmapSize& size) {
  int w = 0, h = 0;
  if (!size || !size(c.nBitmap, c.nSpecial, &w, &h)) return false;
  return c.nSrcX >= 0 && c.nSrcY >= 0 && c.nSrcW > 0 && c.nSrcH > 0 && c.nSrcX + c.nSrcW <= w &&
         c.nSrcY + c.nSrcH <= h;
}

bool FacesRight(const cGraphicRequest& r) {
  return r.nRecord == GRAPHIC_RECORD_CHARA && r.lpChara && r.lpChara->m_FaceRight;
}

int AnimeShift(const cGraphicRequest& r, const cDatabase& db) {
  return r.nRecord == GRAPHIC_RECORD_CHARA && r.lpChara ? CharaAnimeShift(*r.lpChara, db) : 0;
}

// The graphic's own copy; false when its sheet kind or sheet does not exist.
bool GraphicCopy(const cGraphicRequest& r, const cDatabase& db, cGraphicCopy& c) {
  const int cell = r.nCell;
  Target(c, r.bHalf);
  switch (r.nSheet) {
    case GRAPHIC_SHEET_BLOCK:
      c.nBitmap = TOOLBMP_PALETTE_BLOCK;
      // Cell 17 is column 1, row 2: its source is at (32, 64).
      Source(c, cell / kCellsPerColumn * kCell, cell % kCellsPerColumn * kCell, kCell, kCell);
      return true;
    case GRAPHIC_SHEET_CHARA: {
      const int sheet = cell / kCellsPerColumn;
      // The limit keeps the bitmap number below within the eight pairs of character sheets. Cell
      // 31 is on sheet 2, row 1.
      if (cell < 0 || sheet >= kCharaSheets) return false;
      int x = r.nColumn * kCell;
      int mirrored = 0;
      // With a character record the facing alone chooses the mirrored sheet, and the column is
      // moved by the animation shift. Without one the column has to tell: column 23 is frame 3 of
      // the mirrored sheet, x = 736 - 640 = 96.
      if (r.nRecord == GRAPHIC_RECORD_CHARA && r.lpChara) {
        x += AnimeShift(r, db) * kCell;
        mirrored = FacesRight(r) ? 1 : 0;
      } else if (r.nColumn >= kSheetFrames) {
        mirrored = 1;
        x -= kSheetFrames * kCell;
      }
      // Each sheet has two bitmaps in a row, the plain one and then the mirrored one.
      c.nBitmap = TOOLBMP_CHARA + 2 * sheet + mirrored;
      Source(c, x, cell % kCellsPerColumn * kCell, kCell, kCell);
      return true;
    }
    case GRAPHIC_SHEET_ITEM:
      if (r.bHalf) {
        c.nBitmap = TOOLBMP_ITEM_MINI;
        Source(c, cell / kCellsPerColumn * kCell, cell % kCellsPerColumn * (kCell / 2), kCell / 2, kCell / 2);
      } else {
        c.nBitmap = TOOLBMP_ITEM;
        // The columns of the full-size item sheet are 64 pixels apart though a cell is 32 wide:
        // cell 17 is at (64, 64), and at (32, 32) on the half-size sheet.
        Source(c, cell / kCellsPerColumn * 2 * kCell, cell % kCellsPerColumn * kCell, kCell, kCell);
      }
      return true;
    case GRAPHIC_SHEET_SHOT:
      c.nBitmap = FacesRight(r) ? TOOLBMP_SHOT_MIRRORED : TOOLBMP_SHOT;
      Source(c, cell / kShotsPerColumn * kCell, cell % kShotsPerColumn * (kCell / 2), kCell / 2, kCell / 2);
      // A shot is half a cell: centred in it, or a quarter in the upper
      // right quarter at half size.
      if (r.bHalf)
        c.nDstX = 20, c.nDstY = 4, c.nDstW = 8, c.nDstH = 8;
      else
        c.nDstX = 8, c.nDstY = 8, c.nDstW = 16, c.nDstH = 16;
      return true;
    case GRAPHIC_SHEET_SPECIAL: {
      if (cell <= 0 || static_cast<size_t>(cell) >= db.m_BmpCharaExc.size()) return false;
      const int size = CharaExcMirrorWidth(db.m_BmpCharaExc[static_cast<size_t>(cell)]);
      // The frames lie in rows 512 pixels wide. With frames of 64 pixels a row holds 8, so frame
      // 10 is at (128, 64).
      const int perRow = 16 * kCell / size;
      const int e = r.nColumn + AnimeShift(r, db);
      if (e < 0) return false;
      // Special bitmaps come in pairs as well: cell 3 uses number 6, or 7 when the character faces
      // right.
      c.nSpecial = 2 * cell + (FacesRight(r) ? 1 : 0);
      Source(c, e % perRow * size, e / perRow * size, size, size);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// The shifts of the states add up, so a flying, invincible character is moved by both. A set
// number outside the database gives no shift.
int CharaAnimeShift(const cEdChara& chara, const cDatabase& db) {
  if (chara.m_AnimeSet < 0 || static_cast<size_t>(chara.m_AnimeSet) >= db.m_AnimeSet.size()) return 0;
  const cDbAnimeSet& set = db.m_AnimeSet[static_cast<size_t>(chara.m_AnimeSet)];
  int shift = 0;
  if (chara.m_Fly) shift += set.m_FlyShift;
  if (chara.m_IsBlock) shift += set.m_BlockShift;
  if (chara.m_Invincible) shift += set.m_InvincibleShift;
  return shift;
}

int GraphicCopies(const cGraphicRequest& r, const cDatabase& db, const GraphicBitmapSize& size, cGraphicCopy out[2]) {
  // Cell 0 stands for no graphic, and its mark is not drawn either.
  if (r.nCell == 0) return 0;
  int n = 0;
  cGraphicCopy c;
  // A picture that is left out does not hold back the mark, which then becomes the first copy.
  if (GraphicCopy(r, db, c) && FitsInside(c, size)) out[n++] = c;
  if (r.bMark) {
    cGraphicCopy m;
    m.nBitmap = TOOLBMP_PALETTE_MARK;
    Source(m, r.nMark / kCellsPerColumn * kCell, r.nMark % kCellsPerColumn * kCell, kCell, kCell);
    Target(m, r.bHalf);
    if (FitsInside(m, size)) out[n++] = m;
  }
  return n;
}
