#pragma once
// What a .bmp file says about itself: size, depth and colour table. Portable:
// the null back end sizes its surface records from it, so that layout code
// sees the sizes the real loader would give.
#include <cstdint>

struct BMPHEADER {
  int32_t nWidth;
  int32_t nHeight;   // positive also for top-down files
  int32_t nBitCount; // 1, 4, 8, 16, 24 or 32
  int32_t nColors;   // entries read into Colors (bitmaps of 8 bits and fewer)
  uint8_t Colors[256][3];  // red, green, blue
};

// 1 when the file is a bitmap the drawing layer can load: it passes
// CheckBitmapFile (foundation/bitmap_file.h: the header against the file,
// the sides within the largest the program shows, run-length rows walked as
// they are read and never held). 0 otherwise, the header then zeroed;
// lpnCheck (may be null) receives why, an eBitmapFileCheck.
int ReadBitmapHeader(const char* lpszFile, BMPHEADER* lpHeader, int* lpnCheck = nullptr);
