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

// A bottom-up DIB made of a whole file holds its header, table and rows, no more.
void MakeDibWithin(const uint8_t* data, size_t size) {
  BOTTOMUPDIB dib;
  if (!MakeBottomUpDib(data, size, &dib)) return;
  const size_t stride = (static_cast<size_t>(dib.nWidth) * dib.nBitCount + 31) / 32 * 4;
  if (dib.Rows.size() != stride * static_cast<size_t>(dib.nHeight) || dib.Rows.size() > size ||
      dib.Info.size() < 40 + static_cast<size_t>(dib.nColourCount) * 4 || dib.nColourCount > 256)
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakeDibWithin(data, size);
  CheckWithin(data, size, static_cast<int64_t>(size));
  // The start alone, as the loaders read it before the rows.
  if (size > kBitmapHeadBytes) CheckWithin(data, kBitmapHeadBytes, static_cast<int64_t>(size));
  return 0;
}
