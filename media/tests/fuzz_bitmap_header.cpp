// Arbitrary bytes as a .bmp file for the header reader of the null back end
// and the pixel reader of the Direct3D textures.
#include <cstdint>

#include "media/bitmap_header.h"
#include "media/bitmap_pixels.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  BMPHEADER header;
  ReadBitmapHeader(path.c_str(), &header);
  BITMAPPIXELS pixels;
  ReadBitmapPixels(path.c_str(), &pixels);
  ClearAllocLimit();
  return 0;
}
