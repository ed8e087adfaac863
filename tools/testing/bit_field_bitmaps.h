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
