#include "media/bitmap_pixels.h"

#include <cstdio>
#include <cstring>

#include "foundation/file_io.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// Far beyond any picture of a project; keeps the row arithmetic small.
constexpr int64_t kMaxSide = 1 << 15;

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// The nearest 5-bit value of a 0-255 component.
uint32_t Round5(uint32_t v) { return (v * 62 + 255) / 510; }

}  // namespace

int DecodeBitmapPixels(const uint8_t* d, size_t n, BITMAPPIXELS* out) {
  *out = BITMAPPIXELS{};
  if (n < kFileHeaderSize + kInfoHeaderSize || d[0] != 'B' || d[1] != 'M') return 0;
  const uint8_t* info = d + kFileHeaderSize;
  const uint32_t infoSize = U32(info);
  if (infoSize < kInfoHeaderSize || infoSize > n - kFileHeaderSize) return 0;
  const int64_t w = static_cast<int32_t>(U32(info + 4));
  int64_t h = static_cast<int32_t>(U32(info + 8));
  const uint32_t bits = U16(info + 14), compression = U32(info + 16);
  uint32_t colors = U32(info + 32);
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (U16(info + 12) != 1 || compression != 0 || (bits != 8 && bits != 24)) return 0;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return 0;

  uint32_t table[256] = {};
  if (bits == 8) {
    if (colors == 0 || colors > 256) colors = 256;
    const size_t at = kFileHeaderSize + infoSize;
    if (at + size_t(colors) * 4 > n) return 0;
    for (uint32_t i = 0; i < colors; ++i) {
      const uint8_t* q = d + at + i * 4;
      table[i] = 0xFF000000u | (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
    }
    // An index past the table gives black, as a short table leaves it.
    for (uint32_t i = colors; i < 256; ++i) table[i] = 0xFF000000u;
  }
  const size_t offBits = U32(d + 10);
  const size_t stride = static_cast<size_t>((w * bits + 31) / 32 * 4);
  if (offBits > n || stride * static_cast<size_t>(h) > n - offBits) return 0;

  out->nWidth = static_cast<int32_t>(w);
  out->nHeight = static_cast<int32_t>(h);
  out->bIndexed = bits == 8;
  out->Argb.resize(static_cast<size_t>(w * h));
  for (int64_t y = 0; y < h; ++y) {
    const uint8_t* src = d + offBits + stride * static_cast<size_t>(topDown ? y : h - 1 - y);
    uint32_t* dst = out->Argb.data() + y * w;
    if (bits == 8) {
      for (int64_t x = 0; x < w; ++x) dst[x] = table[src[x]];
    } else {
      for (int64_t x = 0; x < w; ++x, src += 3)
        dst[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
  }
  return 1;
}

int ReadBitmapPixels(const char* lpszFile, BITMAPPIXELS* lpOut) {
  *lpOut = BITMAPPIXELS{};
  if (!lpszFile || !*lpszFile) return 0;
  FILE* fp = OpenFile(lpszFile, "rb");
  if (!fp) return 0;
  std::vector<uint8_t> bytes;
  const int64_t size = BytesLeft(fp);
  if (size > 0 && size < (int64_t(1) << 31)) {
    bytes.resize(static_cast<size_t>(size));
    if (ReadBytes(fp, bytes.data(), bytes.size()) != bytes.size()) bytes.clear();
  }
  fclose(fp);
  return bytes.empty() ? 0 : DecodeBitmapPixels(bytes.data(), bytes.size(), lpOut);
}

void ArgbRowToTexels(const uint32_t* src, int count, uint32_t key, int layout, int round, void* dst) {
  if (layout == TEXEL_A8R8G8B8) {
    uint32_t* out = static_cast<uint32_t*>(dst);
    for (int x = 0; x < count; ++x) out[x] = key && src[x] == key ? 0 : src[x];
    return;
  }
  uint16_t* out = static_cast<uint16_t*>(dst);
  for (int x = 0; x < count; ++x) {
    const uint32_t c = src[x];
    if (key && c == key) {
      out[x] = 0;
      continue;
    }
    const uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    out[x] = static_cast<uint16_t>(round ? 0x8000u | (Round5(r) << 10) | (Round5(g) << 5) | Round5(b)
                                         : 0x8000u | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
}
