// The table of the editor's tool bitmaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "datamodel/db_records.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "editor/main/tool_bitmaps.h"

namespace {

// The table is global, so the test resets it before looking at its fixed names, then has
// NameVariableToolBitmaps fill in the two backgrounds from a stage and a world map.
TEST(ToolBitmaps, TheBackgroundsComeFromTheStageAndTheWorldMap) {
  ResetToolBitmapTable();
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_BACK].szFileName, "bmp\\Back.bmp");
  EXPECT_STREQ(g_ToolBitmapTable[3].szFileName, "bmp\\Character1.bmp");
  EXPECT_EQ(g_ToolBitmapTable[3].nMirrorWidth, 32);
  EXPECT_EQ(g_ToolBitmapTable[TOOLBMP_SHOT_MIRRORED].nMirrorWidth, 16);
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_PALETTE_MARK].szFileName, "E");
  cStage stage;
  cWorldMap map;
  stage.m_Backs.At(0).m_Image = "bmp\\back\\Sky.bmp";
  map.m_BgImage.clear();
  NameVariableToolBitmaps(stage, map);
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_BACK].szFileName, "bmp\\back\\Sky.bmp");
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_WORLD_BACK].szFileName, "");
  // A stage with no background entry at all must empty the name, not leave Sky.bmp from the call
  // before.
  stage.m_Backs.clear();
  NameVariableToolBitmaps(stage, map);
  EXPECT_STREQ(g_ToolBitmapTable[TOOLBMP_BACK].szFileName, "");
  // Only the backgrounds may be missing: every character sheet is needed.
  for (int i = 0; i < kToolBitmapCount; ++i) EXPECT_EQ(IsOptionalToolBitmap(i), i == 0 || i == 23) << i;
}

// The mirrored character sheets and shots are made from the sheet loaded just
// before them; nothing else is, and a table naming another file reads it.
TEST(ToolBitmaps, MirroredSheetsComeFromTheSheetBefore) {
  ResetToolBitmapTable();
  cStage stage;
  cWorldMap map;
  NameVariableToolBitmaps(stage, map);
  // The loop runs one index past each end of the table, where the answer must be 0.
  for (int i = -1; i <= kToolBitmapCount; ++i) {
    // Sheets lie in pairs from TOOLBMP_CHARA on: an odd offset such as 1 or 3 is the mirror of the
    // entry before it, an even one is a sheet of its own.
    const bool chara = i >= TOOLBMP_CHARA && i < TOOLBMP_ITEM && (i - TOOLBMP_CHARA) % 2 == 1;
    EXPECT_EQ(MirrorsEntryBefore(i), chara || i == TOOLBMP_SHOT_MIRRORED ? 1 : 0) << i;
  }
  // Each change below breaks one condition (file name, mask, depth) on an entry that answered 1 in
  // the loop, so each condition is seen to matter alone.
  snprintf(g_ToolBitmapTable[TOOLBMP_SHOT_MIRRORED].szFileName, 260, "%s", "bmp\\Shot2.bmp");
  EXPECT_EQ(MirrorsEntryBefore(TOOLBMP_SHOT_MIRRORED), 0);
  g_ToolBitmapTable[TOOLBMP_CHARA + 1].bMask = 0;
  EXPECT_EQ(MirrorsEntryBefore(TOOLBMP_CHARA + 1), 0);
  g_ToolBitmapTable[TOOLBMP_CHARA + 3].nDepth = 8;
  EXPECT_EQ(MirrorsEntryBefore(TOOLBMP_CHARA + 3), 0);
  ResetToolBitmapTable();
}

// A block is 64 wide and holds two columns of 15 cells of 32 pixels; the 8 added centres a 16
// pixel shot. Shot 29 of block 3 is column 29 / 15 = 1, row 29 % 15 = 14, giving x 232 and y 456,
// while shot 15 starts the second column at y 8.
TEST(ToolBitmaps, ShotsSitCentredInThePaletteCells) {
  int x = 0, y = 0;
  ShotPaletteCell(0, 0, &x, &y);
  EXPECT_EQ(x * 1000 + y, 8 * 1000 + 8);
  ShotPaletteCell(3, 29, &x, &y);
  EXPECT_EQ(x, 64 * 3 + 32 + 8);
  EXPECT_EQ(y, 32 * 14 + 8);
  ShotPaletteCell(1, 15, &x, &y);
  EXPECT_EQ(x, 64 + 32 + 8);
  EXPECT_EQ(y, 8);
}

// The size counts cells of 32 pixels and matters only with m_bGiant set: size 4 gives 32 without
// it and 128 with it. A giant of size 0 still gets one cell, not a width of 0.
TEST(ToolBitmaps, GiantSpecialBitmapsMirrorWholeCells) {
  cDbBmpCharaExc r;
  r.m_bGiant = 0;
  r.m_GiantSize = 4;
  EXPECT_EQ(CharaExcMirrorWidth(r), 32);
  r.m_bGiant = 1;
  EXPECT_EQ(CharaExcMirrorWidth(r), 128);
  r.m_GiantSize = 2;
  EXPECT_EQ(CharaExcMirrorWidth(r), 64);
  r.m_GiantSize = 0;
  EXPECT_EQ(CharaExcMirrorWidth(r), 32);
}

}  // namespace
