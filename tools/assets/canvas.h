#pragma once
// An 8-bit picture on the project palette and the few drawing operations the
// asset generator needs. Every operation is integer-only, so a second run of
// the generator writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

class cImage {
 public:
  cImage() = default;
  cImage(int w, int h, uint8_t fill = 0) : m_nWidth(w), m_nHeight(h), m_Pixels(size_t(w) * h, fill) {}

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  uint8_t Get(int x, int y) const { return Inside(x, y) ? m_Pixels[size_t(y) * m_nWidth + x] : 0; }
  void Set(int x, int y, uint8_t c) {
    if (Inside(x, y)) m_Pixels[size_t(y) * m_nWidth + x] = c;
  }
  const std::vector<uint8_t>& Pixels() const { return m_Pixels; }

  void Fill(uint8_t c) { m_Pixels.assign(m_Pixels.size(), c); }
  void FillRect(int x, int y, int w, int h, uint8_t c);
  void Frame(int x, int y, int w, int h, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  void FillCircle(int cx, int cy, int r, uint8_t c);
  void FillEllipse(int cx, int cy, int rx, int ry, uint8_t c);
  // Copies a rectangle; pixels of `key` in the source are skipped when key >= 0.
  void Blit(const cImage& src, int sx, int sy, int w, int h, int dx, int dy, int key = 0);
  void BlitAll(const cImage& src, int dx, int dy, int key = 0) { Blit(src, 0, 0, src.m_nWidth, src.m_nHeight, dx, dy, key); }
  cImage Crop(int x, int y, int w, int h) const;
  cImage MirrorX() const;
  cImage Scaled(int factor) const;
  // Replaces every pixel through a 256-entry map.
  void Remap(const uint8_t* map);

 private:
  int m_nWidth = 0, m_nHeight = 0;
  std::vector<uint8_t> m_Pixels;
};

// A small deterministic hash for textures: the same (x, y, seed) always gives
// the same value, independent of platform and of call order.
uint32_t Hash(int x, int y, uint32_t seed);

}  // namespace assets
