// Arbitrary bytes as a .bmp file, whole and with only its start in hand:
// whatever the check accepts lies within the file (the masks, the table, the
// rows, the runs it unpacks) and within the largest sides the program shows,
// and every byte of it is read. Read as a file, a run-length stream walked a
// block at a time (blocks of a few bytes, so that codes fall across their
// edges) gives what the bytes give in memory.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bitmap_file.h"
#include "tools/fuzz/alloc_guard.h"

namespace {

// Where the bytes read go, so that the reads are not left out.
[[maybe_unused]] volatile unsigned s_Sink;

// As a drawing layer sets them: a few bytes may claim any sides, and what
// bounds the memory of their picture is these.
constexpr int32_t kLargestSide = 2048;

void CheckWithin(const uint8_t* data, size_t have, int64_t size) {
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(data, have, size, &l) != BITMAPFILE_OK) return;
  if (l.nWidth <= 0 || l.nHeight <= 0 || l.nWidth > kLargestSide || l.nHeight > kLargestSide || l.nPixelOffset < l.nColourOffset || l.nPixelOffset + l.nPixelBytes > size ||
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
  // Runs the check takes unpack into exactly the picture.
  if (l.nRowBytes == 0) {
    BOTTOMUPDIB dib;
    if (!MakeBottomUpDib(data, have, &dib)) __builtin_trap();
    const int64_t stride = (int64_t(l.nWidth) * l.nBitCount + 31) / 32 * 4;
    if (int64_t(dib.Rows.size()) != stride * l.nHeight) __builtin_trap();
  }
}

}  // namespace

// A bottom-up DIB made of a whole file holds its header, table and rows, no
// more: stored rows no more than the file's, a table of its depth, the masks
// of 16-bit fields alone; and a channel of any mask is 0-255 at its largest.
void MakeDibWithin(const uint8_t* data, size_t size) {
  BOTTOMUPDIB dib;
  if (!MakeBottomUpDib(data, size, &dib)) return;
  const size_t stride = (static_cast<size_t>(dib.nWidth) * dib.nBitCount + 31) / 32 * 4;
  const size_t masks = dib.Info[16] == 3 ? 12 : 0;
  if (masks) {
    for (int i = 0; i < 3; ++i) {
      const uint8_t* m = &dib.Info[40 + 4 * i];
      const uint32_t mask = m[0] | m[1] << 8 | m[2] << 16 | uint32_t(m[3]) << 24;
      if (mask && BitFieldChannel(mask, mask) != 255) __builtin_trap();
    }
  }
  if ((masks && dib.nBitCount != 16) || dib.nColourCount > (dib.nBitCount <= 8 ? 1 << dib.nBitCount : 0))
    __builtin_trap();
  if (dib.Rows.size() != stride * static_cast<size_t>(dib.nHeight) || (!dib.bFromRuns && dib.Rows.size() > size) ||
      dib.Info.size() != 40 + masks + static_cast<size_t>(dib.nColourCount) * 4 || dib.nColourCount > 256)
    __builtin_trap();
}

// The file of the bytes read as the loaders read it: the same verdict, the
// same DIB, a head that checks the same.
void FileReadsAsItsBytes(const uint8_t* data, size_t size) {
  // A header larger than any known may put its table past the start the
  // file readers take: they refuse it by that start, as a kind they do not
  // read, where the whole in memory may say more.
  const uint32_t infoSize = size >= 18 ? data[14] | data[15] << 8 | data[16] << 16 | uint32_t(data[17]) << 24 : 0;
  if (size > kBitmapHeadBytes && infoSize > 124) return;
  const std::string path = WriteFuzzInput(data, size);
  // A block of 1 to 8 bytes, from the input's size.
  SetBitmapStreamBlock(1 + size % 8);
  BITMAPFILELAYOUT inMemory, fromFile;
  const int check = CheckBitmapBytes(data, size, static_cast<int64_t>(size), &inMemory);
  if (CheckBitmapFile(path.c_str(), &fromFile) != check) __builtin_trap();
  if (check == BITMAPFILE_OK && fromFile.nPixelBytes > inMemory.nPixelBytes) __builtin_trap();
  // The pictures themselves where they come from runs (stored rows are read
  // as before, and making each twice would slow the search).
  if (size >= 34 && (data[30] == 1 || data[30] == 2) && !data[31] && !data[32] && !data[33]) {
    BOTTOMUPDIB made, read;
    if (MakeBottomUpDib(data, size, &made) != (check == BITMAPFILE_OK ? 1 : 0) ||
        ReadBottomUpDib(path.c_str(), &read) != check || read.Rows != made.Rows || read.Info != made.Info)
      __builtin_trap();
  }
  SetBitmapStreamBlock(0);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetLargestBitmapSides(kLargestSide, kLargestSide);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MakeDibWithin(data, size);
  CheckWithin(data, size, static_cast<int64_t>(size));
  // The start alone, as the loaders read it before the rows.
  if (size > kBitmapHeadBytes) CheckWithin(data, kBitmapHeadBytes, static_cast<int64_t>(size));
  FileReadsAsItsBytes(data, size);
  return 0;
}
