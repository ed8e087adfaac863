#pragma once
// 16- and 32-bit bit-field bitmaps with info headers of every size from 40
// to 56 bytes, 64, 108 and 124: the three masks inside a header that holds
// them (52 bytes and more), after a 40-byte one, or not there; bottom-up and
// top-down. A header of 41 to 51 bytes holds part of the masks and has no
// room for the rest: no writer makes one, and no loader takes it. 1 x 2
// pixels, so that the files are smaller than a header and its masks.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/bitmap_file.h"
#include "tools/testing/bmp_bytes.h"

struct BITFIELDBITMAP {
  std::string strName;
  std::vector<uint8_t> Bytes;
  int nCheck = BITMAPFILE_OK;  // what CheckBitmapBytes says of it
  uint32_t Masks[3] = {};      // red, green, blue, as a loader must take them
  int nBitCount = 16;
};

namespace bit_fields {

// The masks a file holds where they belong, and others where they do not:
// a reader that takes them from the wrong place gets other ones.
constexpr uint32_t kMasks16[3] = {0xF800, 0x07E0, 0x001F};
constexpr uint32_t kMasks32[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
constexpr uint32_t kStray[3] = {0x7C00, 0x03E0, 0x001F};

// Pixel (0, y), y from the top, as stored.
inline uint32_t PixelAt(int bits, int y) { return bits == 16 ? 0x1234u + 0x1111u * y : 0x00ABCDEFu + 0x010101u * y; }

}  // namespace bit_fields

inline std::vector<BITFIELDBITMAP> BitFieldTestBitmaps() {
  using namespace bit_fields;
  std::vector<BITFIELDBITMAP> all;
  std::vector<uint32_t> sizes;
  for (uint32_t size = 40; size <= 56; ++size) sizes.push_back(size);
  for (uint32_t size : {64u, 108u, 124u}) sizes.push_back(size);
  for (int bits : {16, 32}) {
    const uint32_t* masks = bits == 16 ? kMasks16 : kMasks32;
    for (int topDown : {0, 1}) {
      for (uint32_t info : sizes) {
        for (int after : {1, 0}) {
          BmpBytesSpec spec = BmpSpec(1, 2, bits);
          spec.bTopDown = topDown;
          spec.nInfoSize = info;
          spec.nCompression = 3;
          spec.Pixel = [bits](int, int y) { return PixelAt(bits, y); };
          std::vector<uint8_t> b = MakeBmpBytes(spec);
          const size_t headerEnd = 14 + info;
          // The masks inside a header that holds them, the same or stray ones after it.
          if (info >= 52)
            for (int i = 0; i < 3; ++i) PutLe(b, 14 + 40 + 4 * i, masks[i], 4);
          if (after) {
            std::vector<uint8_t> placed(12);
            for (int i = 0; i < 3; ++i) PutLe(placed, 4 * i, info == 40 ? masks[i] : kStray[i], 4);
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(headerEnd), placed.begin(), placed.end());
            PutLe(b, 10, static_cast<uint32_t>(headerEnd + 12), 4);
            PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
          }
          BITFIELDBITMAP f;
          f.strName = std::to_string(bits) + "-bit " + std::to_string(info) + "-byte header" +
                      (topDown ? ", top-down" : "") + (after ? ", 12 bytes after it" : ", rows after it");
          f.Bytes = b;
          f.nBitCount = bits;
          if (info > 40 && info < 52)
            f.nCheck = BITMAPFILE_FOREIGN;
          else if (info == 40 && !after)
            f.nCheck = BITMAPFILE_DAMAGED;  // the rows begin where the masks should be
          for (int i = 0; i < 3; ++i) f.Masks[i] = f.nCheck == BITMAPFILE_OK ? masks[i] : 0;
          all.push_back(f);
        }
      }
    }
  }
  return all;
}

namespace bit_fields {

// A channel of `bits` bits at its level as 0-255: the level's bits repeated
// down the byte, or its highest 8.
inline uint32_t Widen(uint32_t level, int bits) {
  if (bits == 0) return 0;  // a channel without a mask stays black
  if (bits >= 8) return level >> (bits - 8);
  uint32_t out = 0;
  for (int at = 8 - bits; at > -bits; at -= bits) out |= at >= 0 ? level << at : level >> -at;
  return out & 255;
}

inline int LowBit(uint32_t m) {
  int n = 0;
  while (m && !(m & 1)) m >>= 1, ++n;
  return n;
}
inline int BitsOf(uint32_t m) {
  int n = 0;
  for (; m; m &= m - 1) ++n;
  return n;
}

// A 5 x 3 picture in fields of the masks (red, green, blue): each pixel's
// levels differ, from 0 to each channel's largest; the masks in the header
// (52 bytes and more) or after a 40-byte one; either way up.
inline TWINNEDBITMAP FieldPicture(const std::string& name, int bits, const uint32_t (&masks)[3], uint32_t infoSize,
                                  int topDown) {
  TWINNEDBITMAP t;
  t.strName = name;
  t.nWidth = 5;
  t.nHeight = 3;
  std::vector<uint32_t> stored;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      uint32_t pixel = 0, colour = 0;
      for (int c = 0; c < 3; ++c) {
        const int n = BitsOf(masks[c]);
        const uint32_t most = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
        // 0 at the first pixel, the largest at the last, steps between.
        const int k = x + 5 * y + 3 * c;
        const uint32_t level = k % 15 == 14 ? most : static_cast<uint32_t>((uint64_t(most) * ((k * 7) % 15)) / 14);
        pixel |= level << LowBit(masks[c]);
        colour |= Widen(level, n) << (16 - 8 * c);
      }
      stored.push_back(pixel);
      t.Colours.push_back(colour);
    }
  }
  BmpBytesSpec spec = BmpSpec(5, 3, bits);
  spec.bTopDown = topDown;
  spec.nInfoSize = infoSize;
  spec.nCompression = 3;
  spec.Pixel = [&stored](int x, int y) { return stored[static_cast<size_t>(y) * 5 + x]; };
  std::vector<uint8_t> b = MakeBmpBytes(spec);
  if (infoSize >= 52) {
    for (int i = 0; i < 3; ++i) PutLe(b, 14 + 40 + 4 * i, masks[i], 4);
  } else {
    std::vector<uint8_t> placed(12);
    for (int i = 0; i < 3; ++i) PutLe(placed, 4 * i, masks[i], 4);
    b.insert(b.begin() + 14 + infoSize, placed.begin(), placed.end());
    PutLe(b, 10, 14 + infoSize + 12, 4);
    PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
  }
  t.Bytes = b;
  return t;
}

// A plain file of a 40-byte header under the old core header of 12 bytes
// (size, 16-bit width and height, planes, depth), its table in entries of
// blue, green and red.
inline std::vector<uint8_t> AsCoreHeader(const std::vector<uint8_t>& b, int bits) {
  const int colours = bits <= 8 ? 1 << bits : 0;
  std::vector<uint8_t> c(b.begin(), b.begin() + 14);
  c.insert(c.end(), 12, 0);
  PutLe(c, 14, 12, 4);
  PutLe(c, 18, b[18] | b[19] << 8, 2);
  PutLe(c, 20, b[22] | b[23] << 8, 2);
  PutLe(c, 22, 1, 2);
  PutLe(c, 24, static_cast<uint32_t>(bits), 2);
  for (int i = 0; i < colours; ++i) {
    const auto e = b.begin() + 54 + 4 * i;
    c.insert(c.end(), e, e + 3);
  }
  PutLe(c, 10, static_cast<uint32_t>(c.size()), 4);
  c.insert(c.end(), b.begin() + 54 + 4 * colours, b.end());
  PutLe(c, 2, static_cast<uint32_t>(c.size()), 4);
  return c;
}

}  // namespace bit_fields

// Pictures of every depth and layout the check takes besides 8 and 24
// bits, each with the colours it must draw: bit fields of 16 and 32 bits in
// every place of their masks, either way up, with channels of 1 to 10 bits
// in any order, or of none (black); plain 16 bits (5 bits a channel) and 32
// bits; 1 and 4 bits of a table; the old core header of 12 bytes with
// entries of 3.
inline std::vector<TWINNEDBITMAP> LayoutTestBitmaps() {
  using bit_fields::FieldPicture;
  std::vector<TWINNEDBITMAP> all;
  const uint32_t m565[3] = {0xF800, 0x07E0, 0x001F};
  const uint32_t m444[3] = {0x0F00, 0x00F0, 0x000F};
  const uint32_t m555[3] = {0x7C00, 0x03E0, 0x001F};
  const uint32_t rgbx[3] = {0xFF000000, 0x00FF0000, 0x0000FF00};
  const uint32_t xbgr[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
  const uint32_t m101010[3] = {0x3FF00000, 0x000FFC00, 0x000003FF};
  all.push_back(FieldPicture("16-bit fields 5-6-5, 56-byte header, top-down", 16, m565, 56, 1));
  all.push_back(FieldPicture("16-bit fields 5-6-5, 52-byte header", 16, m565, 52, 0));
  all.push_back(FieldPicture("16-bit fields 4-4-4, 12 bytes after a 40-byte header", 16, m444, 40, 0));
  all.push_back(FieldPicture("16-bit fields 5-5-5, 108-byte header, top-down", 16, m555, 108, 1));
  all.push_back(FieldPicture("32-bit fields red in the top byte, 12 bytes after a 40-byte header", 32, rgbx, 40, 0));
  all.push_back(FieldPicture("32-bit fields red in the low byte, 56-byte header", 32, xbgr, 56, 0));
  all.push_back(FieldPicture("32-bit fields of 10 bits, 124-byte header, top-down", 32, m101010, 124, 1));
  const uint32_t noRed[3] = {0, 0x07E0, 0x001F};
  const uint32_t none[3] = {0, 0, 0};
  const uint32_t oneBit[3] = {0x8000, 0x0100, 0x0001};
  const uint32_t noGreen32[3] = {0x00FF0000, 0, 0x000000FF};
  all.push_back(FieldPicture("16-bit fields without red, 52-byte header", 16, noRed, 52, 0));
  all.push_back(FieldPicture("16-bit fields all zero, 12 bytes after a 40-byte header", 16, none, 40, 0));
  all.push_back(FieldPicture("16-bit fields of one bit each, 56-byte header, top-down", 16, oneBit, 56, 1));
  all.push_back(FieldPicture("32-bit fields without green, 12 bytes after a 40-byte header", 32, noGreen32, 40, 0));

  // Plain rows: 16 bits are 5-5-5, 32 bits blue, green, red and a byte unused.
  TWINNEDBITMAP sixteen = FieldPicture("16-bit plain", 16, m555, 40, 0);
  sixteen.Bytes.erase(sixteen.Bytes.begin() + 54, sixteen.Bytes.begin() + 66);
  PutLe(sixteen.Bytes, 10, 54, 4);
  PutLe(sixteen.Bytes, 2, static_cast<uint32_t>(sixteen.Bytes.size()), 4);
  PutLe(sixteen.Bytes, 30, 0, 4);
  all.push_back(sixteen);
  const uint32_t bgrx[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  TWINNEDBITMAP thirtyTwo = FieldPicture("32-bit plain, top-down", 32, bgrx, 40, 1);
  thirtyTwo.Bytes.erase(thirtyTwo.Bytes.begin() + 54, thirtyTwo.Bytes.begin() + 66);
  PutLe(thirtyTwo.Bytes, 10, 54, 4);
  PutLe(thirtyTwo.Bytes, 2, static_cast<uint32_t>(thirtyTwo.Bytes.size()), 4);
  PutLe(thirtyTwo.Bytes, 30, 0, 4);
  for (size_t at = 54 + 3; at < thirtyTwo.Bytes.size(); at += 4) thirtyTwo.Bytes[at] = 0xA5;  // the unused byte
  all.push_back(thirtyTwo);

  // A table: entry i is (30 i + 5, 255 - 30 i, 17 i + 3); the picture's index at (x, y).
  auto entry = [](int i) { return uint32_t(17 * i + 3) | uint32_t(255 - 30 * i) << 8 | uint32_t(30 * i + 5) << 16; };
  for (int bits : {1, 4, 8}) {
    for (int core : {0, 1}) {
      if (bits == 8 && !core) continue;  // the variants' own
      const int colours = 1 << bits;
      auto index = [colours](int x, int y) { return (x + 2 * y + 1) % (colours < 8 ? colours : 8); };
      TWINNEDBITMAP t;
      t.strName = std::to_string(bits) + "-bit" + (core ? ", 12-byte core header" : "");
      t.nWidth = 5;
      t.nHeight = 3;
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) t.Colours.push_back(entry(index(x, y)));
      BmpBytesSpec spec = BmpSpec(5, 3, bits);
      spec.Colour = entry;
      spec.Pixel = [&index](int x, int y) { return static_cast<uint32_t>(index(x, y)); };
      std::vector<uint8_t> b = MakeBmpBytes(spec);
      if (core) b = bit_fields::AsCoreHeader(b, bits);
      t.Bytes = b;
      all.push_back(t);
    }
  }
  // 24 bits under the core header.
  TWINNEDBITMAP core24;
  core24.strName = "24-bit, 12-byte core header";
  core24.nWidth = 5;
  core24.nHeight = 3;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) core24.Colours.push_back(uint32_t(50 * x + 7) << 16 | uint32_t(80 * y + 20) << 8 | uint32_t(200 - 13 * (x + 5 * y)));
  core24.Bytes = bit_fields::AsCoreHeader(core24.Twin(), 24);
  all.push_back(core24);
  return all;
}
