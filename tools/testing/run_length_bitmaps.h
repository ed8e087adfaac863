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
  // The headers and table of a one-pixel file (no rows are made), then the sides.
  BmpBytesSpec spec = BmpSpec(1, 1, bits);
  spec.nInfoSize = infoSize;
  spec.nCompression = bits == 8 ? 1 : 2;
  spec.Colour = colour;
  std::vector<uint8_t> b = MakeBmpBytes(spec);
  b.resize(b[10] | b[11] << 8);
  PutLe(b, 18, static_cast<uint32_t>(width), 4);
  PutLe(b, 22, static_cast<uint32_t>(height), 4);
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

namespace run_length {

// A stream written code by code beside the picture it makes, as the format
// defines it: pixels from the bottom row up, what the codes skip at index 0.
struct Coder {
  int nWidth, nHeight, nBits;
  std::vector<uint8_t> Stream;
  std::vector<uint8_t> Picture;  // top row first
  int x = 0, y = 0;              // y counted from the bottom row
  Coder(int w, int h, int bits) : nWidth(w), nHeight(h), nBits(bits), Picture(static_cast<size_t>(w) * h, 0) {}
  // What a code puts in the row's pad is not drawn.
  void Set(int index) {
    if (x < nWidth) Picture[static_cast<size_t>(nHeight - 1 - y) * nWidth + x] = static_cast<uint8_t>(index);
    ++x;
  }
  // A run of count pixels: one index, or (4 bits) two alternating.
  void Run(int count, int a, int b = -1) {
    Append(Stream, Codes({count, nBits == 8 ? a : a << 4 | (b < 0 ? a : b)}));
    for (int k = 0; k < count; ++k) Set(k & 1 && nBits == 4 && b >= 0 ? b : a);
  }
  // Pixels stored as they are (at least 3), padded to 16 bits.
  void Stored(const std::vector<int>& indexes) {
    Append(Stream, Codes({0, static_cast<int>(indexes.size())}));
    const size_t at = Stream.size();
    for (size_t k = 0; k < indexes.size(); ++k) {
      if (nBits == 8)
        Stream.push_back(static_cast<uint8_t>(indexes[k]));
      else if (k % 2 == 0)
        Stream.push_back(static_cast<uint8_t>(indexes[k] << 4));
      else
        Stream.back() |= static_cast<uint8_t>(indexes[k]);
      Set(indexes[k]);
    }
    if ((Stream.size() - at) % 2) Stream.push_back(0);
  }
  void Move(int dx, int dy) {
    Append(Stream, Codes({0, 2, dx, dy}));
    x += dx;
    y += dy;
  }
  void EndLine() {
    Append(Stream, Codes({0, 0}));
    x = 0;
    ++y;
  }
  void EndBitmap() { Append(Stream, Codes({0, 1})); }
  // A move of any distance, in moves of at most 255 each way.
  void MoveFar(int dx, int dy) {
    while (dx > 0 || dy > 0) {
      const int sx = dx < 255 ? dx : 255, sy = dy < 255 ? dy : 255;
      Move(sx, sy);
      dx -= sx;
      dy -= sy;
    }
  }
};

// A table of 2^bits distinct colours.
inline uint32_t WideColour(int i) {
  return uint32_t((3 * i + 1) & 255) << 16 | uint32_t((7 * i + 40) & 255) << 8 | uint32_t(255 - i);
}

inline TWINNEDBITMAP Twinned(const std::string& name, const Coder& c) {
  TWINNEDBITMAP t;
  t.strName = name;
  t.nWidth = c.nWidth;
  t.nHeight = c.nHeight;
  t.Bytes = File(c.nBits, 40, c.Stream, c.nWidth, c.nHeight, WideColour);
  for (uint8_t i : c.Picture) t.Colours.push_back(WideColour(i));
  return t;
}

// The indexes from, from + 1, ... (n of them), each taken modulo the table.
inline std::vector<int> Ramp(int from, int n, int bits) {
  std::vector<int> v;
  for (int k = 0; k < n; ++k) v.push_back((from + k) % (1 << bits));
  return v;
}

}  // namespace run_length

// Run-length pictures as wide as a screen, in the longest codes: rows of
// absolute runs of 255, 255 and 130 pixels (a pad byte after each odd one),
// encoded runs of 255, stored runs of every odd length near the limits,
// moves of up to 255 columns and over rows, ends of lines and of the bitmap
// that leave the rest at index 0; 8 and 4 bits.
inline std::vector<TWINNEDBITMAP> WideRunLengthBitmaps() {
  using namespace run_length;
  std::vector<TWINNEDBITMAP> all;
  for (int bits : {8, 4}) {
    const std::string depth = std::to_string(bits) + "-bit ";
    Coder absolute(640, 4, bits);
    for (int row = 0; row < 4; ++row) {
      absolute.Stored(Ramp(row * 7, 255, bits));
      absolute.Stored(Ramp(row * 7 + 100, 255, bits));
      absolute.Stored(Ramp(row * 7 + 200, 130, bits));
      absolute.EndLine();
    }
    absolute.EndBitmap();
    all.push_back(Twinned(depth + "absolute runs of 255, 255 and 130 a row", absolute));

    Coder encoded(640, 3, bits);
    for (int row = 0; row < 3; ++row) {
      encoded.Run(255, (row + 1) % (1 << bits), (row + 5) % (1 << bits));
      encoded.Run(255, (row + 2) % (1 << bits));
      encoded.Run(130, (row + 3) % (1 << bits), (row + 9) % (1 << bits));
      encoded.EndLine();
    }
    encoded.EndBitmap();
    all.push_back(Twinned(depth + "encoded runs of 255, 255 and 130 a row", encoded));

    // Stored runs of odd and even lengths at both ends (3 and 4, 253 to 255),
    // runs between, moves right and over rows, an end of line in mid-row
    // and an early end.
    Coder mixed(600, 6, bits);
    mixed.Stored(Ramp(1, 3, bits));
    mixed.Stored(Ramp(2, 253, bits));
    mixed.Run(1, 5);
    mixed.Stored(Ramp(3, 254, bits));
    mixed.Stored(Ramp(4, 4, bits));
    mixed.Run(3, 6, 7);
    mixed.Stored(Ramp(5, 5, bits));
    mixed.EndLine();
    mixed.Move(255, 0);
    mixed.Stored(Ramp(6, 255, bits));
    mixed.Run(2, 8);
    mixed.Move(87, 2);  // to the row's last column, two rows up
    mixed.Run(1, 9);
    mixed.EndLine();
    mixed.Run(255, 10, 11);
    mixed.Run(255, 12);
    mixed.Move(0, 1);
    mixed.Stored(Ramp(7, 89, bits));
    mixed.Run(1, 13);
    mixed.EndBitmap();
    all.push_back(Twinned(depth + "stored runs of odd lengths, moves and an early end", mixed));
  }
  return all;
}

// Run-length pictures that skip most of their pixels, as writers code sprite
// sheets and pictures of little content: far fewer bytes than pixels, and
// every one a picture to draw (what is skipped is index 0).
// - A sheet of 44 sprites of 32 x 32 (runs of 8) over 2048 x 2048, each row
//   ended by an end of line after its last sprite pixel, the gaps between
//   sprites skipped by moves, blank rows by ends of lines or by moves up, and
//   an end of bitmap after the last sprite; 8 and 4 bits.
// - Rows ended early: only their first 40 pixels coded (2048 x 1024,
//   4096 x 480, 4096 x 1024).
// - Rows whose last run reaches into the pad, as an image program codes a
//   row whose width is no multiple of 4 (637 and 638 wide; 4 bits 5 wide):
//   what falls into the pad is not drawn.
// - A stream followed by zeros up to an image size far larger than it.
inline std::vector<TWINNEDBITMAP> SparseRunLengthBitmaps() {
  using namespace run_length;
  std::vector<TWINNEDBITMAP> all;
  for (int bits : {8, 4}) {
    const int most = (1 << bits) - 1;
    Coder sheet(2048, 2048, bits);
    // Sprite k in band k / 4 (rows from the bottom), four a band: the gaps
    // between them longer than one move.
    auto spriteX = [](int k) { return 100 + (k % 4) * 480 + (k / 4 * 37) % 100; };
    auto spriteY = [](int k) { return 120 + (k / 4) * 160; };
    auto blankRow = [&](int y) {
      for (int k = 0; k < 44; k += 4)
        if (y >= spriteY(k) && y < spriteY(k) + 32) return false;
      return true;
    };
    for (int y = 0; y < 2048; ++y) {
      for (int k = 0; k < 44; ++k) {
        if (y < spriteY(k) || y >= spriteY(k) + 32) continue;
        sheet.MoveFar(spriteX(k) - sheet.x, 0);
        for (int s = 0; s < 4; ++s) sheet.Run(8, 1 + (k + s + y) % most);
      }
      if (y == spriteY(43) + 31) {
        sheet.EndBitmap();
        break;
      }
      // Blank rows: every other run of them passed by a move up.
      if (blankRow(y) && y % 2 == 0) {
        int blank = 1;
        while (blank < 100 && blankRow(y + blank)) ++blank;
        sheet.MoveFar(0, blank - 1);
        y += blank - 1;
      }
      sheet.EndLine();
    }
    all.push_back(Twinned(std::to_string(bits) + "-bit 2048 x 2048 sheet of 44 sprites, moves and early ends", sheet));
  }
  for (auto [w, h] : {std::pair{2048, 1024}, {4096, 480}, {4096, 1024}}) {
    Coder early(w, h, 8);
    for (int y = 0; y < h; ++y) {
      for (int s = 0; s < 4; ++s) early.Run(10, 1 + (y + s) % 200);
      early.EndLine();
    }
    all.push_back(Twinned(std::to_string(w) + " x " + std::to_string(h) + " rows ended after 40 pixels", early));
  }
  for (auto [w, bits] : {std::pair{637, 8}, {638, 8}, {5, 4}}) {
    // Runs of 100 and the rest of the row's stored width, pad included.
    Coder pad(w, 4, bits);
    const int row = (w * bits + 31) / 32 * 32 / bits;
    for (int y = 0; y < 4; ++y) {
      while (row - pad.x > 100) pad.Run(100, 1 + (pad.x / 100 + y) % ((1 << bits) - 1));
      if (y % 2)
        pad.Stored(Ramp(y, row - pad.x, bits));
      else
        pad.Run(row - pad.x, 3, 5);
      pad.EndLine();
    }
    pad.EndBitmap();
    all.push_back(Twinned(std::to_string(bits) + "-bit " + std::to_string(w) + " wide, the last run of a row over its pad", pad));
  }
  Coder padded(300, 20, 8);
  for (int y = 0; y < 20; ++y) {
    padded.Run(255, y + 1);
    padded.Run(45, y + 2);
    padded.EndLine();
  }
  padded.EndBitmap();
  padded.Stream.resize(padded.Stream.size() + 100000, 0);
  all.push_back(Twinned("300 x 20 whose image size counts 100000 zeros after its end", padded));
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
    // A row reaches to the end of its pad (5 pixels, 8 with the pad), no further.
    std::vector<uint8_t> wide = ImageProgramStream(bits);
    wide[2 * (kWidth - 1)] = 5;  // the bottom row's last pixel, five times
    add("run past the row's pad", File(bits, 40, wide));
    // Nine pixels stored in a row of eight with its pad, then an end of bitmap.
    std::vector<uint8_t> stored = Codes({0, 9});
    stored.resize(bits == 8 ? 12 : 8, 7);
    Append(stored, Codes({0, 1}));
    add("stored run past the row's pad", File(bits, 40, stored));
    add("move past the row's pad", File(bits, 40, Codes({0, 2, 9, 0, 0, 1})));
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
