#pragma once
// The pixels of the plain bitmaps a project's pictures are made of (8 or 24
// bits, rows stored as they are) and of run-length ones (8 or 4 bits), read
// and turned into texels without the system's general picture loader, whose
// per-pixel conversion is the slow part of starting a stage and which leaves
// the pixels that runs skip undefined. Any other file is left to that
// loader. Portable: tested and fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <vector>

struct BITMAPPIXELS {
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t bIndexed = 0;        // the system's loader gives the colours as entries of a table
  std::vector<uint32_t> Argb;  // opaque colours, top row first
};

// 1 when the bytes are such a bitmap, read whole; 0 for anything else.
int DecodeBitmapPixels(const uint8_t* lpData, size_t nSize, BITMAPPIXELS* lpOut);
int ReadBitmapPixels(const char* lpszFile, BITMAPPIXELS* lpOut);

// The texel layouts of Direct3D textures.
enum { TEXEL_A8R8G8B8 = 0, TEXEL_A1R5G5B5 = 1 };
// One row of texels: colours equal to dwKey (an opaque colour; 0 for none)
// become transparent black, the others opaque. The system's loader narrows a
// channel of a colour-table picture to the nearest value of the layout and
// cuts one of a true-colour picture (bRound 0) to its high bits.
void ArgbRowToTexels(const uint32_t* lpSrc, int nCount, uint32_t dwKey, int nLayout, int bRound, void* lpDst);
