#pragma once
// The pixels of a project's pictures for the surfaces of both back ends, from
// the DIB the program's own reader makes of every bitmap the check takes
// (MakeBottomUpDib, foundation/bitmap_file.h), row by row into texels or
// DirectDraw pixels. The system's picture loaders and copies are never asked:
// their per-pixel conversion is the slow part of starting a stage, they leave
// the pixels that runs skip undefined, they refuse bit fields with a channel
// of no bits and widen a channel of one bit otherwise, and they hold the
// picture converted once more. Portable: tested and fuzzed natively.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmap_file.h"

struct BITMAPPIXELS {
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t bIndexed = 0;  // stored entries of a colour table (the system's loader narrows them as such)
  BOTTOMUPDIB Dib;
  uint32_t Table[256] = {};  // opaque colours; black past the file's table
  uint32_t Masks[3] = {};    // red, green, blue of a 16-bit picture
};

// 1 when the bytes are a bitmap the check takes, read whole; 0 for anything else.
int DecodeBitmapPixels(const uint8_t* lpData, size_t nSize, BITMAPPIXELS* lpOut);
// The same of a file (ReadBottomUpDib); lpnCheck (may be null) receives its eBitmapFileCheck.
int ReadBitmapPixels(const char* lpszFile, BITMAPPIXELS* lpOut, int* lpnCheck = nullptr);

// Row y of the picture, counted from the top, as opaque colours (0xFFRRGGBB).
void PictureRowArgb(const BITMAPPIXELS& pic, int y, uint32_t* lpOut);

// The texel layouts of Direct3D textures.
enum { TEXEL_A8R8G8B8 = 0, TEXEL_A1R5G5B5 = 1 };
// One row of texels: colours equal to dwKey (an opaque colour; 0 for none)
// become transparent black, the others opaque. The system's loader narrows a
// channel of a colour-table picture to the nearest value of the layout and
// cuts one of a true-colour picture (bRound 0) to its high bits.
void ArgbRowToTexels(const uint32_t* lpSrc, int nCount, uint32_t dwKey, int nLayout, int bRound, void* lpDst);

// The project palette of a palette picture as the editor and a screen of 256
// colours take it, into 256 entries of blue, green, red and 0: an 8-bit
// picture gives its colour table (the entries it lacks black); a picture of
// any other depth has no table of 256 colours and gives the colours of its
// palette square, the pixels of rows 8-23 and columns 0-15 (entry n in row
// 8 + n / 16, column n % 16), as the screens of more colours take the
// palette of any picture. `topLeft` (may be null) gets the colour of the
// top-left pixel (blue, green, red, 0 from the low byte up): the
// transparent colour. 0, the palette left as it was, for a picture of
// another depth too small to hold the square.
int PaletteOfPicture(const BITMAPPIXELS& pic, uint8_t (*palette)[4], uint32_t* topLeft);
