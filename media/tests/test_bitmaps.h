/*
 * Builds a BMP file in memory and writes it out in one go. The caller's pixel rows go in flipped
 * to bottom-up order, and each is padded to a multiple of four bytes.
 */
#pragma once
// Bitmap files written by the drawing tests: uncompressed, bottom-up, with an
// optional colour table.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_bitmaps {

struct Rgb {
  BYTE r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline void PutLE(std::vector<BYTE>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// Rows are given top-down, bits / 8 bytes per pixel (blue, green, red for 24).
inline bool WriteBmp(const std::string& path, int w, int h, int bits, const std::vector<BYTE>& rowsTopDown,
                     const std::vector<Rgb>& table) {
  // Rounds each row up to four bytes: 3 pixels of 24 bits take 9 bytes and are stored as 12.
  const int stride = ((w * bits / 8) + 3) & ~3;
  const int tableBytes = static_cast<int>(table.size()) * 4;
  std::vector<BYTE> b;
  b.push_back('B');
  b.push_back('M');
  PutLE(b, 54 + tableBytes + stride * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, 54 + tableBytes, 4);
  PutLE(b, 40, 4);
  PutLE(b, w, 4);
  PutLE(b, h, 4);
  PutLE(b, 1, 2);
  PutLE(b, bits, 2);
  PutLE(b, 0, 4);
  PutLE(b, stride * h, 4);
  PutLE(b, 2835, 4);
  PutLE(b, 2835, 4);
  PutLE(b, table.size(), 4);
  PutLE(b, 0, 4);
  for (const Rgb& c : table) {
    // A table entry is stored as blue, green, red and a zero byte, the reverse of the field order
    // in Rgb.
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  const int rowBytes = w * bits / 8;
  for (int y = h - 1; y >= 0; --y) {
    b.insert(b.end(), rowsTopDown.begin() + y * rowBytes, rowsTopDown.begin() + (y + 1) * rowBytes);
    for (int p = rowBytes; p < stride; ++p) b.push_back(0);
  }
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  const bool ok = fwrite(b.data(), 1, b.size(), fp) == b.size();
  // fclose comes first in the test so that the file is closed even after a short write; a failed
  // final flush also gives false.
  return fclose(fp) == 0 && ok;
}

}  // namespace test_bitmaps
