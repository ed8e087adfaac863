// The project palette of arbitrary bytes as a palette picture: a picture the
// game's reader takes gives its colour table, or the colours of its palette
// square, without reading past either; anything else leaves the palette.
#include <cstdint>
#include <cstring>

#include "editor/toolkit/gdi_palette.h"
#include "media/bitmap_pixels.h"
#include "tools/fuzz/alloc_guard.h"

// Smaller largest sides than the editor's, as the other picture targets take:
// a few bytes of runs must not claim a picture of gigabytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetLargestBitmapSides(1024, 1024);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetAllocLimitForInput(size);
  BITMAPPIXELS pic;
  uint8_t palette[256][4];
  memset(palette, 0xEE, sizeof(palette));
  uint32_t corner = 0xEEEEEEEE;
  if (DecodeBitmapPixels(data, size, &pic)) {
    const int taken = PaletteOfPicture(pic, palette, &corner);
    // A picture without the square leaves the palette as it was.
    if (!taken && (palette[255][3] != 0xEE || corner != 0xEEEEEEEE)) __builtin_trap();
    if (taken && (corner >> 24) != 0) __builtin_trap();
  }
  ClearAllocLimit();
  return 0;
}
