// Arbitrary bytes as a .bmp file for the header reader of the null back end
// and the pixel reader of the textures of both back ends, each row of the
// picture read.
#include <cstdint>
#include <vector>

#include "media/bitmap_header.h"
#include "media/bitmap_pixels.h"
#include "tools/fuzz/alloc_guard.h"

// The sides a drawing layer lets through: what bounds a picture's memory,
// however few bytes claim them (1024 x 1024 at 32 bits: within the
// allocation guard's floor).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetLargestBitmapSides(1024, 1024);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  BMPHEADER header;
  ReadBitmapHeader(path.c_str(), &header);
  BITMAPPIXELS pixels;
  if (ReadBitmapPixels(path.c_str(), &pixels)) {
    // Every row of the picture, as the textures take them.
    std::vector<uint32_t> row(static_cast<size_t>(pixels.nWidth));
    for (int y = 0; y < pixels.nHeight; ++y) PictureRowArgb(pixels, y, row.data());
  }
  ClearAllocLimit();
  return 0;
}
