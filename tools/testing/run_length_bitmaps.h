#pragma once
// Run-length bitmaps (8 and 4 bits) as writers code them: an image program's
// runs of single pixels with an end of line per row and an end of bitmap,
// absolute runs, runs of pairs of 4-bit indexes, moves and an early end that
// leave pixels at index 0, and a stream that ends with its last row. Every
// loader that reads run-length files must read each to its picture; the
// streams that do not make their picture are among the damaged bitmaps
// (tools/testing/damaged_bitmaps.h). 5 x 3, as the other variants.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/testing/bitmap_variants.h"

struct RUNLENGTHBITMAP {
  std::string strName;
  std::vector<uint8_t> Bytes;
  int nBitCount = 8;
  std::vector<uint8_t> Picture;  // the index of each pixel, top row first
};

namespace run_length {

using bitmap_variants::kHeight;
using bitmap_variants::kWidth;

// The stream's bytes, in the order a reader meets them.
inline std::vector<uint8_t> Codes(std::initializer_list<int> codes) {
  std::vector<uint8_t> b;
  for (int c : codes) b.push_back(static_cast<uint8_t>(c));
  return b;
}
inline void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

// A picture (index(x, y), y from the top) as an image program codes it:
// runs of equal pixels, an end of line per row (the bottom row first) and an
// end of bitmap; `rows` of them, or every row.
inline std::vector<uint8_t> ImageProgramRuns(int bits, int width, int height, const std::function<int(int, int)>& index,
                                             int rows, bool endOfBitmap) {
  std::vector<uint8_t> s;
  for (int r = 0; r < rows; ++r) {
    const int y = height - 1 - r;
    for (int x = 0; x < width;) {
      const int i = index(x, y);
      int count = 1;
      while (x + count < width && count < 255 && index(x + count, y) == i) ++count;
      Append(s, Codes({count, bits == 8 ? i : i << 4 | i}));
      x += count;
    }
    Append(s, Codes({0, 0}));
  }
  if (endOfBitmap) Append(s, Codes({0, 1}));
  return s;
}

// The variants' picture so coded: every pixel a run of its own.
inline std::vector<uint8_t> ImageProgramStream(int bits, int rows = kHeight, bool endOfBitmap = true) {
  return ImageProgramRuns(bits, kWidth, kHeight, bitmap_variants::IndexAt, rows, endOfBitmap);
}

// A file of the stream: the header of infoSize bytes, a table of 2^bits
// entries (blue | green << 8 | red << 16), the stream, its size in biSizeImage.
inline std::vector<uint8_t> File(int bits, uint32_t infoSize, const std::vector<uint8_t>& stream, int width = kWidth,
                                 int height = kHeight,
                                 const std::function<uint32_t(int)>& colour = bitmap_variants::TableColour) {
  BmpBytesSpec spec = BmpSpec(width, height, bits);
  spec.nInfoSize = infoSize;
  spec.nCompression = bits == 8 ? 1 : 2;
  spec.Colour = colour;
  std::vector<uint8_t> b = MakeBmpBytes(spec);
  b.resize(b[10] | b[11] << 8);
  Append(b, stream);
  PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
  PutLe(b, 34, static_cast<uint32_t>(stream.size()), 4);
  return b;
}

inline std::vector<uint8_t> VariantPicture() {
  std::vector<uint8_t> p;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) p.push_back(static_cast<uint8_t>(bitmap_variants::IndexAt(x, y)));
  return p;
}

}  // namespace run_length

inline std::vector<RUNLENGTHBITMAP> RunLengthTestBitmaps() {
  using namespace run_length;
  std::vector<RUNLENGTHBITMAP> all;
  const std::vector<uint8_t> picture = VariantPicture();
  // What an image program writes by default for a picture of a palette: the
  // 124-byte header with the masks, an sRGB colour space and an intent.
  std::vector<uint8_t> magick = File(8, 124, ImageProgramStream(8));
  bitmap_variants::MarkAsImageProgramWrites(magick, true);
  all.push_back({"8-bit run-length as an image program writes it", magick, 8, picture});
  all.push_back({"4-bit run-length, a run per pixel", File(4, 40, ImageProgramStream(4)), 4, picture});
  // Each row stored as it is (padded to 16 bits), ended by the last row's
  // end of line alone.
  std::vector<uint8_t> absolute;
  for (int y = kHeight - 1; y >= 0; --y) {
    Append(absolute, Codes({0, kWidth}));
    for (int x = 0; x < kWidth; ++x) absolute.push_back(picture[y * kWidth + x]);
    Append(absolute, Codes({0, 0, 0}));  // the padding, then the end of line
  }
  all.push_back({"8-bit run-length, absolute rows without an end of bitmap", File(8, 40, absolute), 8, picture});
  // 4 bits: pairs of indexes in one run, absolute runs of an odd count.
  auto at = [&](int x, int y) { return picture[y * kWidth + x]; };
  std::vector<uint8_t> nibbles = Codes({2, at(0, 2) << 4 | at(1, 2), 2, at(2, 2) << 4 | at(3, 2), 1, at(4, 2) << 4, 0, 0});
  Append(nibbles, Codes({0, 5, at(0, 1) << 4 | at(1, 1), at(2, 1) << 4 | at(3, 1), at(4, 1) << 4, 0, 0, 0}));
  Append(nibbles, Codes({0, 3, at(0, 0) << 4 | at(1, 0), at(2, 0) << 4, 2, at(3, 0) << 4 | at(4, 0), 0, 0, 0, 1}));
  all.push_back({"4-bit run-length, pairs and odd absolute runs", File(4, 40, nibbles), 4, picture});
  // Runs of several pixels, a move over the rest of a row and the start of
  // the next, and an end of bitmap before the last pixels: what is skipped
  // is index 0.
  const std::vector<uint8_t> sparse = {
      0, 0, 0, 5, 5,  // top row
      4, 0, 0, 0, 0,  //
      7, 7, 7, 9, 9,  // bottom row
  };
  all.push_back({"8-bit run-length, runs, a move and an early end",
                 File(8, 40, Codes({3, 7, 2, 9, 0, 0, 1, 4, 0, 2, 2, 1, 2, 5, 0, 1})), 8, sparse});
  std::vector<uint8_t> sparse4 = sparse;
  sparse4[3] = 3;
  all.push_back({"4-bit run-length, runs, a move and an early end",
                 File(4, 40, Codes({3, 0x77, 2, 0x99, 0, 0, 1, 0x40, 0, 2, 2, 1, 1, 0x30, 1, 0x50, 0, 1})), 4, sparse4});
  return all;
}

// Streams that do not make their picture: each loader refuses them as damaged.
inline std::vector<std::pair<std::string, std::vector<uint8_t>>> DamagedRunLengthBitmaps() {
  using namespace run_length;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
  for (int bits : {8, 4}) {
    const std::string depth = std::to_string(bits) + "-bit run-length ";
    auto add = [&](const char* what, std::vector<uint8_t> bytes) { damaged.push_back({depth + what, bytes}); };
    // The flag set over rows stored as they are, with their size.
    std::vector<uint8_t> raw = bitmap_variants::Make(bits, 0, 40);
    PutLe(raw, 30, bits == 8 ? 1 : 2, 4);
    add("flag over stored rows", raw);
    // The same over a sheet whose lowest rows are blank: their zeros read as
    // ends of lines up to the last row, and the rest of the rows is left over.
    BmpBytesSpec blank = BmpSpec(kWidth, kHeight, bits);
    blank.nCompression = bits == 8 ? 1 : 2;
    blank.Pixel = [](int x, int y) { return y == 0 ? uint32_t(bitmap_variants::IndexAt(x, y)) : 0u; };
    std::vector<uint8_t> sheet = MakeBmpBytes(blank);
    PutLe(sheet, 34, static_cast<uint32_t>(sheet.size() - (sheet[10] | sheet[11] << 8)), 4);
    add("flag over stored rows, the lowest blank", sheet);
    std::vector<uint8_t> wide = ImageProgramStream(bits);
    wide[2 * (kWidth - 1)] = 2;  // the bottom row's last pixel, twice
    add("run past the row", File(bits, 40, wide));
    std::vector<uint8_t> cut = ImageProgramStream(bits, kHeight - 1, false);
    Append(cut, Codes({0, kWidth, 1, 2}));  // an absolute run of five, its bytes not there
    add("absolute run past the stream", File(bits, 40, cut));
    add("move past the rows", File(bits, 40, Codes({0, 2, 1, kHeight, 0, 1})));
    add("no end marker", File(bits, 40, ImageProgramStream(bits, kHeight - 1, false)));
    // Every pixel coded, but the last row never ended: the system's loaders
    // drop that row, or the whole picture.
    std::vector<uint8_t> open = ImageProgramStream(bits, kHeight, false);
    open.resize(open.size() - 2);
    add("last row without its end of line", File(bits, 40, open));
  }
  return damaged;
}
