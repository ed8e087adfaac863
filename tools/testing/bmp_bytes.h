#pragma once
// BMP files built in memory for the tests and fuzz seeds of the picture loaders.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct BmpBytesSpec {
  int nWidth = 4;
  int nHeight = 4;
  int nBitCount = 8;
  int bTopDown = 0;
  uint32_t nInfoSize = 40;
  uint32_t nCompression = 0;
  // Entries of the colour table (8 bits and fewer): blue, green, red, 0.
  std::function<uint32_t(int index)> Colour = [](int i) { return static_cast<uint32_t>(i * 0x010101); };
  // A pixel as stored: the index for 8 bits, else blue | green << 8 | red << 16 | fourth << 24.
  std::function<uint32_t(int x, int y)> Pixel = [](int x, int y) { return static_cast<uint32_t>(x + y); };
};

inline BmpBytesSpec BmpSpec(int width, int height, int bits) {
  BmpBytesSpec s;
  s.nWidth = width;
  s.nHeight = height;
  s.nBitCount = bits;
  return s;
}

inline void PutLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::vector<uint8_t> MakeBmpBytes(const BmpBytesSpec& s) {
  const uint32_t colours = s.nBitCount <= 8 ? (1u << s.nBitCount) : 0;
  const uint32_t rowBytes = (static_cast<uint32_t>(s.nWidth) * s.nBitCount + 31) / 32 * 4;
  const uint32_t offset = 14 + s.nInfoSize + colours * 4;
  std::vector<uint8_t> b(offset + rowBytes * s.nHeight, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe(b, 2, static_cast<uint32_t>(b.size()), 4);
  PutLe(b, 10, offset, 4);
  PutLe(b, 14, s.nInfoSize, 4);
  PutLe(b, 18, static_cast<uint32_t>(s.nWidth), 4);
  PutLe(b, 22, static_cast<uint32_t>(s.bTopDown ? -s.nHeight : s.nHeight), 4);
  PutLe(b, 26, 1, 2);
  PutLe(b, 28, static_cast<uint32_t>(s.nBitCount), 2);
  PutLe(b, 30, s.nCompression, 4);
  PutLe(b, 46, colours, 4);
  for (uint32_t i = 0; i < colours; ++i) PutLe(b, 14 + s.nInfoSize + i * 4, s.Colour(static_cast<int>(i)), 4);
  for (int y = 0; y < s.nHeight; ++y) {
    int stored = s.bTopDown ? y : s.nHeight - 1 - y;
    for (int x = 0; x < s.nWidth; ++x) {
      uint32_t v = s.Pixel(x, y);
      size_t at = offset + static_cast<size_t>(stored) * rowBytes;
      if (s.nBitCount == 8)
        b[at + x] = static_cast<uint8_t>(v);
      else if (s.nBitCount == 24 || s.nBitCount == 32)
        PutLe(b, at + static_cast<size_t>(x) * (s.nBitCount / 8), v, s.nBitCount / 8);
      else if (s.nBitCount == 4)
        b[at + x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
      else if (s.nBitCount == 1)
        b[at + x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
      else if (s.nBitCount == 16)
        PutLe(b, at + static_cast<size_t>(x) * 2, v, 2);
    }
  }
  return b;
}

inline bool WriteBytesTo(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return fclose(fp) == 0 && ok;
}

// A picture file and its twin: the same picture as plain 24-bit rows, which
// every loader must draw exactly as it draws the file.
struct TWINNEDBITMAP {
  std::string strName;
  std::vector<uint8_t> Bytes;
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> Colours;  // red << 16 | green << 8 | blue, top row first
  std::vector<uint8_t> Twin() const {
    BmpBytesSpec s = BmpSpec(nWidth, nHeight, 24);
    const std::vector<uint32_t>& c = Colours;
    const int w = nWidth;
    s.Pixel = [&c, w](int x, int y) { return c[static_cast<size_t>(y) * w + x]; };
    return MakeBmpBytes(s);
  }
};
