#pragma once
// The editor's tool bitmaps as loaded (see tool_bitmaps.h for the table), the
// special character bitmaps of the database, and the project's palettes.
#include <cstdint>
#include <vector>

#include "datamodel/db_records.h"
#include "editor/main/tool_bitmaps.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "foundation/checked.h"

extern cGdiBitmap g_ToolBitmaps[kToolBitmapCount];
// Two per record of the Bmp_CharaExc table: the file, and mirrored.
extern std::vector<cGdiBitmap> g_CharaExcBitmaps;
// The second palette (bmp\plt\Palette2.bmp), for the bitmap conversion.
extern uint8_t g_GdiPalette2[256][4];

// The project palette, the second palette and the transparent colours;
// 0 after naming the palette file that is missing.
int LoadGdiPalettes();
// The 33 tool bitmaps in index order, the palette images composed last; 0
// when a sheet the editor needs cannot be read (the loader named it).
int LoadToolBitmaps();
// One entry of the table loaded again from its file name (a background
// whose path changed); 0 when a sheet the editor needs cannot be read.
int LoadToolBitmap(int index);
// The five palette images from the loaded sheets.
void ComposePaletteImages();
// Two bitmaps per record from record 1 on; 0 after naming a file that cannot
// be read.
int LoadCharaExcBitmaps(std::vector<cGdiBitmap>& bitmaps, const cCheckedVector<cDbBmpCharaExc>& table);
