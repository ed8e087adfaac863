/*
 * Fills the table of tool bitmaps with file names, depths, masks and strip widths, and answers
 * questions about its entries without loading a pixel. ResetToolBitmapTable has to run before
 * NameVariableToolBitmaps, because it puts the default background names back. The loader then
 * walks the table by index and asks MirrorsEntryBefore whether an entry can be made from its
 * neighbour.
 */
#include "editor/main/tool_bitmaps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datamodel/db_records.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"

const char kEmptyBitmapName[] = "E";

TOOLBITMAPINFO g_ToolBitmapTable[kToolBitmapCount];

namespace {
void Set(int index, const char* name, int mask, int mirrorWidth) {
  TOOLBITMAPINFO& e = g_ToolBitmapTable[index];
  // Clears the whole entry, so no depth, work size or mirror height of an earlier fill stays
  // behind.
  e = TOOLBITMAPINFO{};
  snprintf(e.szFileName, sizeof(e.szFileName), "%s", name);
  e.bMask = mask;
  e.nMirrorWidth = mirrorWidth;
}

void SetName(int index, const char* name) {
  snprintf(g_ToolBitmapTable[index].szFileName, sizeof(g_ToolBitmapTable[index].szFileName), "%s", name ? name : "");
}
}  // namespace

void ResetToolBitmapTable() {
  Set(TOOLBMP_BACK, "bmp\\Back.bmp", 0, 0);
  Set(TOOLBMP_BLOCK, "bmp\\Block.bmp", 0, 0);
  for (int k = 0; k < 8; ++k) {
    char name[64];
    snprintf(name, sizeof(name), "bmp\\Character%d.bmp", k + 1);
    Set(TOOLBMP_CHARA + 2 * k, name, 1, 0);
    // Characters facing right: every 32-pixel column flipped.
    Set(TOOLBMP_CHARA + 2 * k + 1, name, 1, 32);
  }
  Set(TOOLBMP_ITEM, "bmp\\Item.bmp", 1, 0);
  Set(TOOLBMP_ITEM_MINI, "bmp\\Item_Mini.bmp", 1, 0);
  Set(TOOLBMP_SHOT, "bmp\\Shot.bmp", 1, 0);
  Set(TOOLBMP_SHOT_MIRRORED, "bmp\\Shot.bmp", 1, 16);
  Set(TOOLBMP_MARK, "bmp\\Mark.bmp", 1, 0);
  Set(TOOLBMP_WORLD_BACK, "bmp\\WorldBack.bmp", 0, 0);
  Set(TOOLBMP_WORLD_CHIP, "bmp\\WorldMapChip.bmp", 1, 0);
  Set(TOOLBMP_WORLD_EVENT, "bmp\\WorldEvent.bmp", 1, 0);
  Set(TOOLBMP_SYMBOL, "bmp\\Symbol.bmp", 1, 0);
  Set(TOOLBMP_ACCESSORY, "bmp\\Accessory.bmp", 1, 0);
  // With depth 8 an 8-bit sheet is copied in index for index.
  for (int i = TOOLBMP_PALETTE_BLOCK; i <= TOOLBMP_PALETTE_MARK; ++i) {
    Set(i, kEmptyBitmapName, 1, 0);
    g_ToolBitmapTable[i].nDepth = 8;
    g_ToolBitmapTable[i].nWorkWidth = 256;
    g_ToolBitmapTable[i].nWorkHeight = 480;
  }
}

void NameVariableToolBitmaps(const cStage& stage, const cWorldMap& map) {
  SetName(TOOLBMP_BACK, stage.m_Backs.empty() ? "" : stage.m_Backs.front().m_Image.c_str());
  SetName(TOOLBMP_WORLD_BACK, map.m_BgImage.c_str());
}

int IsOptionalToolBitmap(int index) { return index == TOOLBMP_BACK || index == TOOLBMP_WORLD_BACK ? 1 : 0; }

int MirrorsEntryBefore(int index) {
  // An optional neighbour may have stayed unloaded, which leaves nothing to mirror.
  if (index <= 0 || index >= kToolBitmapCount || IsOptionalToolBitmap(index) || IsOptionalToolBitmap(index - 1))
    return 0;
  const TOOLBITMAPINFO& e = g_ToolBitmapTable[index];
  const TOOLBITMAPINFO& before = g_ToolBitmapTable[index - 1];
  if (!e.nMirrorWidth && !e.nMirrorHeight) return 0;
  // Entry 3 passes, since entry 2 is unmirrored; a mirrored neighbour would have its strips
  // flipped back.
  if (before.nMirrorWidth || before.nMirrorHeight) return 0;
  // A made-empty bitmap has no file whose decoding could be shared.
  if (!e.szFileName[0] || strcmp(e.szFileName, kEmptyBitmapName) == 0) return 0;
  return strcmp(e.szFileName, before.szFileName) == 0 && e.nDepth == before.nDepth && e.bMask == before.bMask ? 1
                                                                                                              : 0;
}

// Each shot takes two columns of 15 cells: j = 1, c = 17 gives x = 64 + 32 + 8 = 104 and y = 64 +
// 8 = 72.
void ShotPaletteCell(int j, int c, int* x, int* y) {
  *x = 64 * j + 32 * (c / 15) + 8;
  *y = 32 * (c % 15) + 8;
}

// Size code 3 gives 96; code 0 is raised to 1, as width 0 would mean unmirrored.
int CharaExcMirrorWidth(const cDbBmpCharaExc& record) {
  if (!record.m_bGiant) return 32;
  // A size code beyond the sheet's 16 columns would mirror nothing.
  return 32 * std::clamp(record.m_GiantSize, 1, 16);
}
