// Where a cell graphic's picture comes from, per sheet kind, at full and
// half size, with marks; numbers beyond their sheet draw nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/chara.h"
#include "datamodel/database.h"
#include "editor/main/graphic_source.h"
#include "editor/main/tool_bitmaps.h"

namespace {

// The sheets as the project's pictures are sized; special bitmap 2 (record
// 1, both copies) is 512 x 512.
int SheetSize(int bitmap, int special, int* w, int* h) {
  // A special bitmap number takes precedence over the tool bitmap. Record 1 has numbers 2 and 3,
  // the second being the copy for characters facing right; other numbers have no picture.
  if (special >= 0) {
    if (special != 2 && special != 3) return 0;
    *w = *h = 512;
    return 1;
  }
  switch (bitmap) {
    case TOOLBMP_PALETTE_BLOCK:
    case TOOLBMP_PALETTE_MARK: *w = 256, *h = 480; return 1;
    case TOOLBMP_ITEM: *w = 512, *h = 480; return 1;
    case TOOLBMP_ITEM_MINI: *w = 256, *h = 240; return 1;
    case TOOLBMP_SHOT:
    case TOOLBMP_SHOT_MIRRORED: *w = 128, *h = 480; return 1;
    default:
      // The character sheets take all numbers from TOOLBMP_CHARA up to TOOLBMP_ITEM, so this range
      // check depends on the order of those constants.
      if (bitmap >= TOOLBMP_CHARA && bitmap < TOOLBMP_ITEM) {
        *w = 640, *h = 480;
        return 1;
      }
      return 0;
  }
}

// Ten ints without padding, so two of them can be compared as bytes. A bitmap or special of -1
// means that the source is of the other sort.
struct Expect {
  int bitmap, special, sx, sy, sw, sh, dx, dy, dw, dh;
};

TEST(GraphicSource, TheSourceOfEachSheetKind) {
  cDatabase db;
  // Index 1 is the last valid entry of both tables, which makes special number 2 the first one
  // beyond. The shifts add to the column: the flying, invincible character at column 1 is drawn
  // from column 1 + 4 + 1 = 6, x = 192.
  db.m_AnimeSet.assign(2, cDbAnimeSet());
  db.m_AnimeSet.At(1).m_InvincibleShift = 4;
  db.m_AnimeSet.At(1).m_FlyShift = 1;
  db.m_BmpCharaExc.assign(2, cDbBmpCharaExc());
  db.m_BmpCharaExc.At(1).m_bGiant = 1;
  db.m_BmpCharaExc.At(1).m_GiantSize = 2;
  cEdChara left, right, flying;
  right.m_FaceRight = 1;
  flying.m_AnimeSet = 1;
  flying.m_Fly = flying.m_Invincible = 1;

  // Numbers run down the columns of a sheet. Block 16 on 15 rows is column 1, row 1, at (32, 32).
  // Items have columns 64 wide, so item 16 is at (64, 32). Shots have 30 rows of 16 and columns 32
  // wide: shot 119 is column 3, row 29, at (96, 464).
  struct Case {
    const char* what;
    // On character sheets 15 numbers share a pair of bitmaps, left then right. Number 17 is pair
    // 1, row 2: TOOLBMP_CHARA + 2, or + 3 when facing right. A block has no facing, so columns
    // from 20 on mean the right-hand sheet: 31 with column 22 is pair 2, row 1, column 2. A
    // character's column 20 draws nothing.
    cGraphicRequest r;
    int copies;
    // Half size draws into the right half of the cell, from x = 16. A shot is centred there too,
    // at 16 + 4 = 20. Special cells of 2 x 2 are 64 pixels wide and shrink to the 32 or 16 pixels
    // of the target; cell 9 of 8 a row is at (64, 64).
    Expect e;
  } cases[] = {
      {"block", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_BLOCK, 16, 0, nullptr, 0, 0, 0}, 1,
       {TOOLBMP_PALETTE_BLOCK, -1, 32, 32, 32, 32, 0, 0, 32, 32}},
      {"block, half", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_BLOCK, 16, 0, nullptr, 0, 0, 1}, 1,
       {TOOLBMP_PALETTE_BLOCK, -1, 32, 32, 32, 32, 16, 0, 16, 16}},
      {"character facing left", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_CHARA, 17, 3, &left, 0, 0, 0}, 1,
       {TOOLBMP_CHARA + 2, -1, 96, 64, 32, 32, 0, 0, 32, 32}},
      {"character facing right", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_CHARA, 17, 3, &right, 0, 0, 0}, 1,
       {TOOLBMP_CHARA + 3, -1, 96, 64, 32, 32, 0, 0, 32, 32}},
      {"character flying, invincible", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_CHARA, 2, 1, &flying, 0, 0, 0}, 1,
       {TOOLBMP_CHARA, -1, 192, 64, 32, 32, 0, 0, 32, 32}},
      {"block on a character sheet, column 22", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_CHARA, 31, 22, nullptr, 0, 0, 0}, 1,
       {TOOLBMP_CHARA + 5, -1, 64, 32, 32, 32, 0, 0, 32, 32}},
      {"item", {GRAPHIC_RECORD_ITEM, GRAPHIC_SHEET_ITEM, 16, 0, nullptr, 0, 0, 0}, 1,
       {TOOLBMP_ITEM, -1, 64, 32, 32, 32, 0, 0, 32, 32}},
      {"item, half", {GRAPHIC_RECORD_ITEM, GRAPHIC_SHEET_ITEM, 16, 0, nullptr, 0, 0, 1}, 1,
       {TOOLBMP_ITEM_MINI, -1, 32, 16, 16, 16, 16, 0, 16, 16}},
      {"shot, centred", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_SHOT, 31, 0, nullptr, 0, 0, 0}, 1,
       {TOOLBMP_SHOT, -1, 32, 16, 16, 16, 8, 8, 16, 16}},
      {"shot, half", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_SHOT, 31, 0, nullptr, 0, 0, 1}, 1,
       {TOOLBMP_SHOT, -1, 32, 16, 16, 16, 20, 4, 8, 8}},
      {"shot of a character facing right", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_SHOT, 119, 0, &right, 0, 0, 0}, 1,
       {TOOLBMP_SHOT_MIRRORED, -1, 96, 464, 16, 16, 8, 8, 16, 16}},
      {"special bitmap, cells of 2 x 2", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_SPECIAL, 1, 9, &left, 0, 0, 0}, 1,
       {-1, 2, 64, 64, 64, 64, 0, 0, 32, 32}},
      {"special bitmap facing right, half", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_SPECIAL, 1, 0, &right, 0, 0, 1}, 1,
       {-1, 3, 0, 0, 64, 64, 16, 0, 16, 16}},
      // Numbers beyond their sheet keep their value and draw nothing.
      {"shot 120 of 120", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_SHOT, 120, 0, nullptr, 0, 0, 0}, 0, {}},
      {"block 999", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_BLOCK, 999, 0, nullptr, 0, 0, 0}, 0, {}},
      {"character 120", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_CHARA, 120, 0, &left, 0, 0, 0}, 0, {}},
      {"character column 20", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_CHARA, 1, 20, &left, 0, 0, 0}, 0, {}},
      {"negative number", {GRAPHIC_RECORD_ITEM, GRAPHIC_SHEET_ITEM, -16, 0, nullptr, 0, 0, 0}, 0, {}},
      {"special entry beyond the table", {GRAPHIC_RECORD_CHARA, GRAPHIC_SHEET_SPECIAL, 2, 0, &left, 0, 0, 0}, 0, {}},
      {"unknown sheet kind", {GRAPHIC_RECORD_BLOCK, 7, 1, 0, nullptr, 0, 0, 0}, 0, {}},
      {"number 0 draws nothing, not even its mark", {GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_BLOCK, 0, 0, nullptr, 1, 3, 0}, 0,
       {}},
  };
  const GraphicBitmapSize size = SheetSize;
  for (const Case& c : cases) {
    // There is room for two copies, the graphic and then its mark. The cases here expect one at
    // most.
    cGraphicCopy out[2];
    ASSERT_EQ(GraphicCopies(c.r, db, size, out), c.copies) << c.what;
    // Without a copy there is nothing in the output to compare, and the expected values of such
    // cases are left empty.
    if (!c.copies) continue;
    const cGraphicCopy& g = out[0];
    // The values must stand in the order of the fields of Expect, since the comparison goes by
    // position.
    const Expect got = {g.nBitmap, g.nSpecial, g.nSrcX, g.nSrcY, g.nSrcW, g.nSrcH, g.nDstX, g.nDstY, g.nDstW, g.nDstH};
    EXPECT_EQ(memcmp(&got, &c.e, sizeof(Expect)), 0)
        << c.what << ": " << got.bitmap << "/" << got.special << " (" << got.sx << "," << got.sy << " " << got.sw << "x"
        << got.sh << ") -> (" << got.dx << "," << got.dy << " " << got.dw << "x" << got.dh << ")";
  }
}

TEST(GraphicSource, AMarkFollowsTheGraphic) {
  cDatabase db;
  const GraphicBitmapSize size = SheetSize;
  for (int half = 0; half < 2; ++half) {
    // Mark 17 on 15 rows is column 1, row 2, so its source is (32, 64) at both sizes; only the
    // target moves and shrinks with the graphic.
    cGraphicRequest r{GRAPHIC_RECORD_BLOCK, GRAPHIC_SHEET_BLOCK, 5, 0, nullptr, 1, 17, half};
    cGraphicCopy out[2];
    ASSERT_EQ(GraphicCopies(r, db, size, out), 2);
    EXPECT_EQ(out[1].nBitmap, TOOLBMP_PALETTE_MARK);
    EXPECT_EQ(out[1].nSrcX, 32);
    EXPECT_EQ(out[1].nSrcY, 64);
    EXPECT_EQ(out[1].nDstX, half ? 16 : 0);
    EXPECT_EQ(out[1].nDstW, half ? 16 : 32);
    // A mark beyond the mark sheet is left out, the graphic stays.
    r.nMark = 500;
    EXPECT_EQ(GraphicCopies(r, db, size, out), 1);
    EXPECT_EQ(out[0].nBitmap, TOOLBMP_PALETTE_BLOCK);
  }
}

}  // namespace
