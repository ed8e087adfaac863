// Arbitrary bytes as a .bmp file for the header reader of the null back end.
#include <cstdint>

#include "media/bitmap_header.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  BMPHEADER header;
  ReadBitmapHeader(path.c_str(), &header);
  ClearAllocLimit();
  return 0;
}
