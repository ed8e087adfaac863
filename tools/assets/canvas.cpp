/*
 * Fills, outlines and copies pictures of palette indices, one byte a pixel. The shapes and copies
 * reach the pixels through Set, which ignores points outside the picture, so a shape may overhang
 * an edge; only Remap walks the pixel array itself. Crop, MirrorX and Scaled return new pictures
 * and leave their source as it was.
 */
#include "canvas.h"

#include <cstdlib>

namespace assets {

void cImage::FillRect(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void cImage::Frame(int x, int y, int w, int h, uint8_t c) {
  FillRect(x, y, w, 1, c);
  FillRect(x, y + h - 1, w, 1, c);
  FillRect(x, y, 1, h, c);
  FillRect(x + w - 1, y, 1, h, c);
}

void cImage::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Doubling err avoids fractions. Since dy is negative, both tests can pass and give a diagonal
    // step. From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2, which visits (1,0), (2,1)
    // and (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void cImage::FillCircle(int cx, int cy, int r, uint8_t c) { FillEllipse(cx, cy, r, r, c); }

void cImage::FillEllipse(int cx, int cy, int rx, int ry, uint8_t c) {
  if (rx <= 0 || ry <= 0) return;
  const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
  for (int y = -ry; y <= ry; ++y)
    for (int x = -rx; x <= rx; ++x)
      if (int64_t(x) * x * ry2 + int64_t(y) * y * rx2 <= rx2 * ry2) Set(cx + x, cy + y, c);
}

void cImage::Blit(const cImage& src, int sx, int sy, int w, int h, int dx, int dy, int key) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Get would give 0 out here, and that would overwrite the target unless key were 0.
      if (!src.Inside(sx + i, sy + j)) continue;
      const uint8_t c = src.Get(sx + i, sy + j);
      if (key >= 0 && c == key) continue;
      Set(dx + i, dy + j, c);
    }
}

cImage cImage::Crop(int x, int y, int w, int h) const {
  cImage out(w, h);
  out.Blit(*this, x, y, w, h, 0, 0, -1);
  return out;
}

cImage cImage::MirrorX() const {
  cImage out(m_nWidth, m_nHeight);
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) out.Set(m_nWidth - 1 - x, y, Get(x, y));
  return out;
}

cImage cImage::Scaled(int f) const {
  cImage out(m_nWidth * f, m_nHeight * f);
  for (int y = 0; y < out.m_nHeight; ++y)
    for (int x = 0; x < out.m_nWidth; ++x) out.Set(x, y, Get(x / f, y / f));
  return out;
}

void cImage::Remap(const uint8_t* map) {
  for (uint8_t& p : m_Pixels) p = map[p];
}

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

}  // namespace assets
