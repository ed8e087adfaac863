// The BMP loader's header checks and row logic over arbitrary bytes: the
// first three bytes pick the cell sizes and the transparent colour's test,
// the rest is the file. A header that passes must describe rows that lie in
// the file, and the image built from them is mirrored and masked in place.
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int cellWidth = data[0] % 40;
  const int cellHeight = data[1] % 40;
  const uint32_t trans = data[2] * 0x010101u;
  data += 3;
  size -= 3;
  uint8_t table[256][4];
  ReadBmpColourTable(data, size, static_cast<int64_t>(size), table);
  SetAllocLimitForInput(size);
  BMPHEADER h;
  if (ParseBmpHeader(data, size, &h) == BMP_OK) {
    const int bpp = h.nBitCount / 8;
    const size_t stride = BmpRowBytes(h.nWidth, h.nBitCount);
    if (stride < static_cast<size_t>(h.nWidth) * bpp || h.nPixelOffset + stride * h.nHeight > size) __builtin_trap();
    std::vector<uint8_t> image(stride * h.nHeight), mask(stride * h.nHeight);
    CopyBmpRows(h, data, image.data(), stride);
    MirrorBmpCells(image.data(), stride, h.nWidth, h.nHeight, bpp, cellWidth, cellHeight);
    if (bpp == 1) {
      MakeBmpMask8(image.data(), mask.data(), stride, h.nWidth, h.nHeight, data[0], 15);
    } else {
      MakeBmpMaskRgb(image.data(), mask.data(), stride, h.nWidth, h.nHeight, bpp, trans);
      BlackenBmpTransparent(image.data(), stride, h.nWidth, h.nHeight, bpp, trans);
    }
  }
  ClearAllocLimit();
  return 0;
}
