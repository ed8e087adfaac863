#pragma once
// The creation entry of a surface record and the table of the 72 system
// bitmaps. Portable: the game shell fills the table before the drawing layer
// starts, and tests check it natively.

#include <cstdint>

// Creation entry of one surface record (fields in this order).
struct DDSURFACEINFO {
  char szFileName[260];  // "E" = blank surface of nWidth x nHeight
  int32_t bColorKey;
  int32_t bSystemMemory;
  int32_t nMemoryType;
  int32_t bAlias;     // non-zero: draws the texture of another record (Direct3D)
  int32_t bPalIndex;  // build the palette-index map
  int32_t bOptional;  // a failure to load is not an error
  int32_t nMirrorWidth, nMirrorHeight;
  int32_t nWidth, nHeight;
};

// The entry of a blank record made by DDAddSurface and its list twins.
DDSURFACEINFO BlankSurfaceInfo(int bColorKey, int bSystemMemory, int nMemoryType, int bAlias);

// Direct3D memory types of a record.
enum {
  DTMEMORYTYPE_VIDEO_RT = 0,
  DTMEMORYTYPE_SYSTEM = 1,
  DTMEMORYTYPE_VIDEO_NORT = 2,
};

constexpr int kSysSurfaceCount = 72;
// Rows of the system table that other layers address by number.
enum {
  SYSSD_PALETTE = 0,
  SYSSD_DEBUG = 1,
  SYSSD_BLOCK = 2,
  SYSSD_CHARACTER = 4,  // 4-19: two rows per file, the odd row mirrored
  SYSSD_SHOT = 20,
  SYSSD_ITEM = 40,
  SYSSD_ITEM_MINI = 42,
  SYSSD_MARK = 43,
  SYSSD_WINDOW = 45,
  SYSSD_STATUSWINDOW = 46,
  SYSSD_TITLE = 47,
  SYSSD_GAMEMODE = 48,
  SYSSD_WORLDBACK = 54,
  SYSSD_BACK = 55,  // 55-62: the stage's backgrounds
  SYSSD_WORK = 63,  // 63-70: blank work surfaces
  SYSSD_CIRCLE_WORK = 71,  // where a wide distance circle is drawn small before scaling
};

// Fills the entries exactly as the system table lists them.
void FillSysSurfaceTable(DDSURFACEINFO* lpInfo);
// The row whose texture an alias row draws (-1 for rows that are no alias).
int SysSurfaceAliasSource(int nRow);
