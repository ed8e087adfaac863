// The editor's BMP loader and its row logic over arbitrary bytes: the first
// three bytes pick the cell sizes and the transparent colour's test, the
// rest is the file. A picture the loader takes is one the game's reader
// makes at a depth the layer shows, and the image built from it is
// mirrored, masked and reduced in place.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/toolkit/bmp_image.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
void ShowPicture(const BOTTOMUPDIB& dib, int cellWidth, int cellHeight, uint32_t trans) {
  const int bpp = dib.nBitCount / 8;
  const size_t stride = BmpRowBytes(dib.nWidth, dib.nBitCount);
  if ((bpp != 1 && bpp != 3 && bpp != 4) || stride < static_cast<size_t>(dib.nWidth) * bpp ||
      dib.nWidth > kMaxBmpSide || dib.nHeight > kMaxBmpSide || dib.Rows.size() != stride * dib.nHeight)
    __builtin_trap();
  std::vector<uint8_t> image(stride * dib.nHeight), mask(stride * dib.nHeight);
  CopyBmpRows(dib, image.data(), stride);
  MirrorBmpCells(image.data(), stride, dib.nWidth, dib.nHeight, bpp, cellWidth, cellHeight);
  if (bpp == 1) {
    MakeBmpMask8(image.data(), mask.data(), stride, dib.nWidth, dib.nHeight, static_cast<uint8_t>(trans), 15);
    return;
  }
  uint8_t table[256][4];
  for (int i = 0; i < 256; ++i) memset(table[i], (i * 37) & 255, 4);
  std::vector<uint8_t> reduced(BmpRowBytes(dib.nWidth, 8) * dib.nHeight);
  ReduceBmpToTable(image.data(), stride, dib.nWidth, dib.nHeight, bpp, table, trans, 0, reduced.data(),
                   BmpRowBytes(dib.nWidth, 8));
  MakeBmpMaskRgb(image.data(), mask.data(), stride, dib.nWidth, dib.nHeight, bpp, trans);
  BlackenBmpTransparent(image.data(), stride, dib.nWidth, dib.nHeight, bpp, trans);
}
}  // namespace

// The editor's largest sides are far beyond what a few bytes may claim in a
// fuzz run: smaller ones, as the editor's own are, before anything is read.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetLargestBitmapSides(1024, 1024);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int cellWidth = data[0] % 40;
  const int cellHeight = data[1] % 40;
  const uint32_t trans = data[2] * 0x010101u;
  data += 3;
  size -= 3;
  SetAllocLimitForInput(size);
  const std::string path = WriteFuzzInput(data, size);
  BOTTOMUPDIB dib;
  if (ReadBmpImage(path.c_str(), &dib) == BMP_OK) ShowPicture(dib, cellWidth, cellHeight, trans);
  ClearAllocLimit();
  return 0;
}
