#pragma once
// The editor's drawing layer on GDI bitmaps (cGdiBitmap, declared with the
// window framework): loading 8-, 24- and 32-bit BMP files through the game's
// reader (bmp_image.h) with the project palette, masks and mirrored cells,
// blits, fills, pens, lines, grids and text. The palette and transparency settings are in gdi_palette.h.
#include <windows.h>

#include "editor/toolkit/gdi_palette.h"
#include "foundation/win/window.h"

// What cGdiBitmap::LoadFromFile loads: a file, or with an empty name or the
// name "E" a blank (white) bitmap of the depth and size given.
struct BMPLOADDATA {
  char szFileName[260] = {};
  // 0: as the file stores it; 8: 8 bits over the project palette, a file
  // of more colours reduced to its nearest entries.
  int nDepth = 0;
  int bMask = 0;
  // When set, every whole cell is mirrored for the other facing direction.
  int nCellWidth = 0;
  int nCellHeight = 0;
  int nWidth = 0;
  int nHeight = 0;
  // Set: a failure is the caller's to tell, no box is shown.
  int bQuiet = 0;
};

// Text at a position in white on a transparent background, printf-style and
// cut at 255 bytes.
void StringPrintfAt(cGdiBitmap* bitmap, int x, int y, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;
