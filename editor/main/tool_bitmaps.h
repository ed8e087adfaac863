#pragma once
// The editor's 33 tool bitmaps: the project's sheets that the map, the palette
// windows and the data editors draw from, and five palette images composed
// from them (blocks, characters, items, shots, marks) from which graphic cells
// are picked. This is the table and its rules; loading and composing are in
// tool_bitmaps_win.cpp.

class cStage;
class cWorldMap;
class cDbBmpCharaExc;

constexpr int kToolBitmapCount = 33;

// Indexes of the table.
enum eToolBitmap {
  TOOLBMP_BACK = 0,
  TOOLBMP_BLOCK = 1,
  TOOLBMP_CHARA = 2,  // sheet k (0..7) at 2 + 2k, its mirrored copy at 3 + 2k
  TOOLBMP_ITEM = 18,
  TOOLBMP_ITEM_MINI = 19,
  TOOLBMP_SHOT = 20,
  TOOLBMP_SHOT_MIRRORED = 21,
  TOOLBMP_MARK = 22,
  TOOLBMP_WORLD_BACK = 23,
  TOOLBMP_WORLD_CHIP = 24,
  TOOLBMP_WORLD_EVENT = 25,
  TOOLBMP_SYMBOL = 26,
  TOOLBMP_ACCESSORY = 27,
  TOOLBMP_PALETTE_BLOCK = 28,
  TOOLBMP_PALETTE_CHARA = 29,
  TOOLBMP_PALETTE_ITEM = 30,
  TOOLBMP_PALETTE_SHOT = 31,
  TOOLBMP_PALETTE_MARK = 32,
};

// The name "E" makes an empty 8-bit bitmap of the work size instead of
// reading a file.
extern const char kEmptyBitmapName[];

struct TOOLBITMAPINFO {
  char szFileName[260];
  int nDepth;         // 0 as stored, 8: 8 bits
  int bMask;          // 1: with a transparency mask
  int nMirrorWidth;   // mirrored in strips this wide (0: not mirrored)
  int nMirrorHeight;  // and this high (0: not mirrored)
  int nWorkWidth;     // size of a bitmap made empty
  int nWorkHeight;
};

extern TOOLBITMAPINFO g_ToolBitmapTable[kToolBitmapCount];

// The table as the editor starts with it.
void ResetToolBitmapTable();
// Entries 0 and 23 take the file names of the stage's first background and
// of the world map's background (empty names: nothing to load).
void NameVariableToolBitmaps(const cStage& stage, const cWorldMap& map);
// 1 for an entry whose file may be missing or unreadable: the two
// backgrounds, which the stage and the world map name.
int IsOptionalToolBitmap(int index);
// 1 for an entry that is the entry before it mirrored: the same file, depth
// and mask, whole cells mirrored where the one before is not. Such an entry
// is made from its loaded neighbour instead of reading the file again.
int MirrorsEntryBefore(int index);
// Where shot j (0..3), cell c (0..29) of Shot.bmp sits in the shot palette
// image: centred in a 32-pixel cell.
void ShotPaletteCell(int j, int c, int* x, int* y);
// The width of the strips in which a special character bitmap is mirrored:
// a giant record's cells are size code x 32 pixels wide, the others 32.
int CharaExcMirrorWidth(const cDbBmpCharaExc& record);
