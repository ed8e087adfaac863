#pragma once
// Reads the generated 8-bit bitmaps back for the tests: header, colour table
// and pixels (top row first). Only what the generator writes is accepted.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testing/file_bytes.h"

struct cBmp8 {
  int w = 0, h = 0;
  std::vector<uint8_t> table;   // 256 x (b, g, r, 0)
  std::vector<uint8_t> pixels;  // w x h, top row first
  bool ok = false;
  uint8_t At(int x, int y) const { return pixels[size_t(y) * w + x]; }
};

inline uint32_t LE(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
  return v;
}

inline cBmp8 ReadBmp8(const std::string& path) {
  cBmp8 bmp;
  const std::vector<uint8_t> b = testing_util::ReadAll(path);
  if (b.size() < 54 + 1024 || b[0] != 'B' || b[1] != 'M' || LE(b, 28, 2) != 8 || LE(b, 30, 4) != 0) return bmp;
  bmp.w = int(LE(b, 18, 4));
  bmp.h = int(LE(b, 22, 4));
  const uint32_t off = LE(b, 10, 4);
  const size_t stride = size_t((bmp.w + 3) & ~3);
  if (bmp.w <= 0 || bmp.h <= 0 || off + stride * size_t(bmp.h) > b.size()) return bmp;
  bmp.table.assign(b.begin() + 54, b.begin() + 54 + 1024);
  bmp.pixels.resize(size_t(bmp.w) * bmp.h);
  for (int y = 0; y < bmp.h; ++y)
    for (int x = 0; x < bmp.w; ++x) bmp.pixels[size_t(y) * bmp.w + x] = b[off + size_t(bmp.h - 1 - y) * stride + size_t(x)];
  bmp.ok = true;
  return bmp;
}
