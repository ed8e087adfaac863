#pragma once
// Windows tests that read a drawn screen back: the back buffer as 0xRRGGBB
// pixels, and how much of a piece of a generated bitmap the screen shows.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "media/draw.h"
#include "tools/assets/tests/bmp_reader.h"

namespace testing_util {

struct cScreen {
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * 640 + size_t(x)]; }
};

// Empty when the back buffer cannot be locked.
inline cScreen ReadScreen() {
  cScreen s;
  cSurfaceLock lock;
  if (!lock.Lock(&BackBuffer, 32)) return s;
  s.pixels.resize(640 * 480);
  for (int y = 0; y < 480; ++y) {
    const DWORD* row = reinterpret_cast<const DWORD*>(lock.Row(y));
    for (int x = 0; x < 640; ++x) s.pixels[size_t(y) * 640 + size_t(x)] = row[x] & 0xFFFFFF;
  }
  return s;
}

inline uint32_t Rgb(const cBmp8& bmp, int x, int y) {
  const size_t i = size_t(bmp.At(x, y)) * 4;
  return (uint32_t(bmp.table[i + 2]) << 16) | (uint32_t(bmp.table[i + 1]) << 8) | bmp.table[i];
}

// Pixels of the w x h piece of `bmp` at (sx, sy) that are not transparent,
// compared with the screen at (x, y): the share that match.
inline double Matches(const cScreen& s, const cBmp8& bmp, int sx, int sy, int w, int h, int x, int y) {
  int total = 0, same = 0;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      if (bmp.At(sx + px, sy + py) == 0) continue;
      ++total;
      same += s.At(x + px, y + py) == Rgb(bmp, sx + px, sy + py);
    }
  return total ? double(same) / total : 0.0;
}

}  // namespace testing_util
