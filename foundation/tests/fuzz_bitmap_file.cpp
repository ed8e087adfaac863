// Arbitrary bytes as a .bmp file, whole and with only its start in hand:
// whatever the check accepts lies within the file, and every byte of it is read.
#include <cstdint>

#include "foundation/bitmap_file.h"

namespace {

void CheckWithin(const uint8_t* data, size_t have, int64_t size) {
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(data, have, size, &l) != BITMAPFILE_OK) return;
  if (l.nWidth <= 0 || l.nHeight <= 0 || l.nPixelOffset < l.nColourOffset || l.nPixelOffset + l.nPixelBytes > size ||
      l.nColourOffset + l.nColourCount * l.nColourEntry > size || l.nColourCount > 256)
    __builtin_trap();
  if (static_cast<int64_t>(have) < size) return;
  unsigned sum = 0;
  for (int64_t i = 0; i < l.nColourCount * l.nColourEntry; ++i) sum += data[l.nColourOffset + i];
  for (int64_t i = 0; i < l.nPixelBytes; ++i) sum += data[l.nPixelOffset + i];
  if (l.nRowBytes && l.nRowBytes * l.nHeight != l.nPixelBytes) __builtin_trap();
  static volatile unsigned s_Sink;
  s_Sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckWithin(data, size, static_cast<int64_t>(size));
  // The start alone, as the loaders read it before the rows.
  if (size > kBitmapHeadBytes) CheckWithin(data, kBitmapHeadBytes, static_cast<int64_t>(size));
  return 0;
}
