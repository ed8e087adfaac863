// Arbitrary bytes as a .bmp file, whole and with only its start in hand:
// whatever the check accepts lies within the file (the masks, the table, the
// rows, the runs it unpacks), and every byte of it is read.
#include <cstdint>
#include <vector>

#include "foundation/bitmap_file.h"

namespace {

// Where the bytes read go, so that the reads are not left out.
[[maybe_unused]] volatile unsigned s_Sink;

void CheckWithin(const uint8_t* data, size_t have, int64_t size) {
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(data, have, size, &l) != BITMAPFILE_OK) return;
  if (l.nWidth <= 0 || l.nHeight <= 0 || l.nPixelOffset < l.nColourOffset || l.nPixelOffset + l.nPixelBytes > size ||
      l.nColourOffset + l.nColourCount * l.nColourEntry > size || l.nColourCount > 256)
    __builtin_trap();
  // The masks lie before the table: after a 40-byte header, else within the header.
  if (l.nMaskOffset &&
      (l.nMaskOffset + 12 > l.nColourOffset || (l.nInfoSize != 40 && l.nMaskOffset + 12 > 14 + int64_t(l.nInfoSize))))
    __builtin_trap();
  if (static_cast<int64_t>(have) < size) return;
  unsigned sum = 0;
  for (int64_t i = 0; l.nMaskOffset && i < 12; ++i) sum += data[l.nMaskOffset + i];
  for (int64_t i = 0; i < l.nColourCount * l.nColourEntry; ++i) sum += data[l.nColourOffset + i];
  for (int64_t i = 0; i < l.nPixelBytes; ++i) sum += data[l.nPixelOffset + i];
  if (l.nRowBytes && l.nRowBytes * l.nHeight != l.nPixelBytes) __builtin_trap();
  s_Sink = sum;
  // Runs the check takes unpack into exactly the picture (of a size worth unpacking here).
  if (l.nRowBytes == 0 && int64_t(l.nWidth) * l.nHeight <= (int64_t(1) << 22)) {
    std::vector<uint8_t> indexes;
    if (!UnpackRunLengthIndexes(data, have, &indexes) || indexes.size() != size_t(l.nWidth) * size_t(l.nHeight))
      __builtin_trap();
    const int most = l.nBitCount == 8 ? 255 : 15;
    for (uint8_t i : indexes)
      if (i > most) __builtin_trap();
  }
}

}  // namespace

// A bottom-up DIB made of a whole file holds its header, table and rows, no more.
void MakeDibWithin(const uint8_t* data, size_t size) {
  BOTTOMUPDIB dib;
  if (!MakeBottomUpDib(data, size, &dib)) return;
  const size_t stride = (static_cast<size_t>(dib.nWidth) * dib.nBitCount + 31) / 32 * 4;
  const size_t masks = dib.Info[16] == 3 ? 12 : 0;
  if (dib.Rows.size() != stride * static_cast<size_t>(dib.nHeight) || dib.Rows.size() > size ||
      dib.Info.size() != 40 + masks + static_cast<size_t>(dib.nColourCount) * 4 || dib.nColourCount > 256)
    __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakeDibWithin(data, size);
  CheckWithin(data, size, static_cast<int64_t>(size));
  // The start alone, as the loaders read it before the rows.
  if (size > kBitmapHeadBytes) CheckWithin(data, kBitmapHeadBytes, static_cast<int64_t>(size));
  return 0;
}
