/*
 * Builds the fixed list from which the system surfaces are created and answers which row an alias
 * row borrows its texture from. FillSysSurfaceTable writes the rows one by one through SetRow,
 * while SysSurfaceAliasSource derives the same alias relations from the row number alone. The two
 * must agree: a row moved or given a different alias flag in the table needs the matching change
 * in the row arithmetic.
 */
#include "media/draw_table.h"

#include <cstdio>
#include <cstring>

namespace {

// Rows are given as positional initialisers, so the field order must match the column heading in
// FillSysSurfaceTable.
struct SysRow {
  const char* file;
  int key, sys, memType, alias, optional, mirrorW, w, h;
};

// One row of the table per line; files with a number are expanded below.
void SetRow(DDSURFACEINFO& e, const SysRow& r) {
  // Clearing first leaves the fields without a column, bPalIndex and nMirrorHeight, at zero.
  memset(&e, 0, sizeof(e));
  // Cuts an overlong name to 259 characters and always terminates it.
  snprintf(e.szFileName, sizeof(e.szFileName), "%s", r.file);
  e.bColorKey = r.key;
  e.bSystemMemory = r.sys;
  e.nMemoryType = r.memType;
  e.bAlias = r.alias;
  e.bOptional = r.optional;
  e.nMirrorWidth = r.mirrorW;
  e.nWidth = r.w;
  e.nHeight = r.h;
}

const char* const kCharacterFiles[8] = {
    "bmp\\Character1.bmp", "bmp\\Character2.bmp", "bmp\\Character3.bmp", "bmp\\Character4.bmp",
    "bmp\\Character5.bmp", "bmp\\Character6.bmp", "bmp\\Character7.bmp", "bmp\\Character8.bmp",
};

const char* const kBackFiles[8] = {
    "背景その1.bmp", "背景その2.bmp", "背景その3.bmp", "背景その4.bmp",
    "背景その5.bmp", "背景その6.bmp", "背景その7.bmp", "背景その8.bmp",
};

}  // namespace

// The array must hold kSysSurfaceCount entries, as rows 0 to 71 are written.
void FillSysSurfaceTable(DDSURFACEINFO* t) {
  //                      file                   key sys mem alias opt mirror w h
  SetRow(t[0], {"bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0});
  SetRow(t[1], {"bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[2], {"bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[3], {"bmp\\Block.bmp", 1, 1, 0, 1, 0, 0, 0, 0});
  for (int i = 0; i < 8; ++i) {
    // Only the first character sheet is required; the other seven may be absent.
    const int opt = i == 0 ? 0 : 1;
    // Each sheet fills four rows: a plain and a mirrored one, then the same pair flagged for
    // system memory. Only the first is no alias. For i = 3 these are rows 10, 11, 28 and 29.
    SetRow(t[4 + 2 * i], {kCharacterFiles[i], 1, 0, 0, 0, opt, 0, 0, 0});
    SetRow(t[5 + 2 * i], {kCharacterFiles[i], 1, 0, 0, 1, opt, 32, 0, 0});
    SetRow(t[22 + 2 * i], {kCharacterFiles[i], 1, 1, 0, 1, opt, 0, 0, 0});
    SetRow(t[23 + 2 * i], {kCharacterFiles[i], 1, 1, 0, 1, opt, 32, 0, 0});
  }
  SetRow(t[20], {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[21], {"bmp\\Shot.bmp", 1, 0, 0, 1, 0, 16, 0, 0});
  SetRow(t[38], {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 0, 0, 0});
  SetRow(t[39], {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 16, 0, 0});
  SetRow(t[40], {"bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[41], {"bmp\\Item.bmp", 1, 1, 0, 1, 0, 0, 0, 0});
  SetRow(t[42], {"bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[43], {"bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[44], {"bmp\\Mark.bmp", 1, 1, 0, 1, 0, 0, 0, 0});
  SetRow(t[45], {"bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[46], {"bmp\\StatusWindow.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[47], {"bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[48], {"bmp\\GameMode.bmp", 1, 0, 0, 0, 1, 0, 0, 0});
  SetRow(t[49], {"bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[50], {"bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[51], {"bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[52], {"bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0, 0});
  SetRow(t[53], {"bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0, 0});
  SetRow(t[54], {"bmp\\WorldBack.bmp", 0, 1, 0, 0, 1, 0, 0, 0});
  // The backgrounds occupy rows 55 to 62, directly before the blank work surfaces.
  for (int i = 0; i < 8; ++i) SetRow(t[55 + i], {kBackFiles[i], 1, 0, 0, 0, 1, 0, 0, 0});
  // The padded shot sheets and the work cells of character drawing run down
  // the columns (docs/bitmaps.md): 8 columns of 32 and 30 rows of 32.
  SetRow(t[63], {"E", 1, 1, 0, 0, 0, 0, 256, 960});
  SetRow(t[64], {"E", 1, 1, 0, 0, 0, 0, 256, 960});
  SetRow(t[65], {"E", 1, 1, 0, 0, 0, 0, 640, 480});
  SetRow(t[66], {"E", 0, 1, 0, 0, 0, 0, 640, 480});
  SetRow(t[67], {"E", 1, 0, 0, 0, 0, 0, 640, 480});
  SetRow(t[68], {"E", 1, 1, 0, 1, 0, 0, 640, 480});
  SetRow(t[69], {"E", 1, 0, DTMEMORYTYPE_VIDEO_NORT, 0, 0, 0, 1024, 1024});
  SetRow(t[70], {"E", 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 1024, 1024});
  // A distance circle wider than 64 is drawn at radius 64 and scaled up.
  SetRow(t[71], {"E", 1, 1, 0, 0, 0, 0, 129, 129});
}

int SysSurfaceAliasSource(int nRow) {
  if (nRow == 3) return 2;
  // The odd rows are the mirrored partners of the even row before them: 5 gives 4, 21 gives 20.
  if (nRow >= 5 && nRow <= 21 && nRow % 2 == 1) return nRow - 1;
  // The system-memory rows run in pairs parallel to rows 4 to 21, and both rows of a pair lead to
  // the even source row. Row 29 gives 4 + 3 * 2 = 10, and rows 38 and 39 give 20. The source is
  // thus never itself an alias.
  if (nRow >= 22 && nRow <= 39) return 4 + ((nRow - 22) / 2) * 2;
  if (nRow == 41) return 40;
  if (nRow == 44) return 43;
  if (nRow == 68) return 67;
  return -1;
}

// The name, mirror cells and size stay zero, as does bOptional.
DDSURFACEINFO BlankSurfaceInfo(int bColorKey, int bSystemMemory, int nMemoryType, int bAlias) {
  DDSURFACEINFO info = {};
  info.bColorKey = bColorKey;
  info.bSystemMemory = bSystemMemory;
  info.nMemoryType = nMemoryType;
  info.bAlias = bAlias;
  return info;
}
