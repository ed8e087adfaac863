#pragma once
// Valid bitmap files in the forms writers give them: sizes in the headers left
// 0 or counted wrong, bytes after the rows, rows stored from the top, the
// newer info headers, and the uncompressed files an image program writes.
// Every loader that read the plain file must read each of them to the same
// picture. 8- and 24-bit, 5 x 3 (rows padded).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testing/bmp_bytes.h"

struct BITMAPVARIANT {
  std::string strName;
  std::vector<uint8_t> Bytes;
  int nBitCount = 8;
};

namespace bitmap_variants {

constexpr int kWidth = 5;
constexpr int kHeight = 3;

// The colour table of the 8-bit files: no two entries alike, none magenta.
inline uint32_t TableColour(int i) {
  const uint32_t red = (16 * i + 8) & 255, green = (255 - 16 * i) & 255, blue = (100 + i) & 255;
  return blue | green << 8 | red << 16;
}
// The index of the 8-bit (and 4-bit) files at (x, y), y from the top: every
// pixel its own, none past 15.
inline int IndexAt(int x, int y) { return 1 + x + kWidth * y; }
// red << 16 | green << 8 | blue of picture pixel (x, y), y from the top.
inline uint32_t ColourAt(int bits, int x, int y) {
  if (bits <= 8) return TableColour(IndexAt(x, y));
  return uint32_t(40 * x + 10) << 16 | uint32_t(70 * y + 20) << 8 | uint32_t(200 - 30 * x);
}

inline std::vector<uint8_t> Make(int bits, int topDown, uint32_t infoSize) {
  BmpBytesSpec s = BmpSpec(kWidth, kHeight, bits);
  s.bTopDown = topDown;
  s.nInfoSize = infoSize;
  s.Colour = [](int i) { return TableColour(i); };
  // Stored as blue | green << 8 | red << 16, as the file's bytes run.
  s.Pixel = [bits](int x, int y) { return bits <= 8 ? uint32_t(IndexAt(x, y)) : ColourAt(bits, x, y); };
  std::vector<uint8_t> b = MakeBmpBytes(s);
  // As most writers fill it: the rows' bytes.
  const uint32_t stride = (kWidth * bits + 31) / 32 * 4;
  PutLe(b, 34, stride * kHeight, 4);
  return b;
}

// What an image program writes into a 124-byte header: the channel masks,
// an sRGB colour space and a rendering intent; with `allUsed`, every one of
// the 256 colours counted used.
inline void MarkAsImageProgramWrites(std::vector<uint8_t>& b, bool allUsed) {
  PutLe(b, 14 + 40, 0x00FF0000, 4);
  PutLe(b, 14 + 44, 0x0000FF00, 4);
  PutLe(b, 14 + 48, 0x000000FF, 4);
  PutLe(b, 14 + 52, 0xFF000000, 4);
  PutLe(b, 14 + 56, 0x73524742, 4);  // 'sRGB'
  PutLe(b, 14 + 108, 4, 4);          // LCS_GM_IMAGES
  if (allUsed) PutLe(b, 50, 256, 4);
}
}  // namespace bitmap_variants

inline std::vector<BITMAPVARIANT> VariantTestBitmaps() {
  using namespace bitmap_variants;
  std::vector<BITMAPVARIANT> all;
  for (int bits : {8, 24}) {
    const std::string depth = std::to_string(bits) + "-bit ";
    auto add = [&](const char* what, std::vector<uint8_t> bytes) { all.push_back({depth + what, bytes, bits}); };
    auto with = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
      PutLe(b, at, v, 4);
      return b;
    };
    auto appended = [](std::vector<uint8_t> b, size_t n) {
      for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(0xA5 ^ i));
      PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
      return b;
    };
    const std::vector<uint8_t> plain = Make(bits, 0, 40);
    const uint32_t size = static_cast<uint32_t>(plain.size());
    const uint32_t image = plain[34] | plain[35] << 8;
    add("plain", plain);
    add("image size 0", with(plain, 34, 0));
    add("image size 2 more, bytes not there", with(plain, 34, image + 2));
    add("image size 2 more, bytes there", with(appended(plain, 2), 34, image + 2));
    add("file size 0", with(plain, 2, 0));
    add("file size larger", with(plain, 2, size + 1000));
    add("bytes after the rows", appended(plain, 37));
    add("top-down", Make(bits, 1, 40));
    add("top-down, image size 0", with(Make(bits, 1, 40), 34, 0));
    add("108-byte header", Make(bits, 0, 108));
    add("124-byte header", Make(bits, 0, 124));
    add("124-byte header, top-down", Make(bits, 1, 124));
    if (bits == 8) add("colours used 0", with(plain, 46, 0));
    // What an image program writes uncompressed (-compress None): the
    // 124-byte header with the channel masks, an sRGB colour space and a
    // rendering intent, every colour counted used and important.
    std::vector<uint8_t> magick = Make(bits, 0, 124);
    MarkAsImageProgramWrites(magick, bits == 8);
    add("as an image program writes it", magick);
  }
  return all;
}
