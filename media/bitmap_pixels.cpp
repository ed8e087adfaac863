#include "media/bitmap_pixels.h"

#include <cstdio>
#include <cstring>

#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "media/bitmap_header.h"

namespace {

// The nearest 5-bit value of a 0-255 component.
uint32_t Round5(uint32_t v) { return (v * 62 + 255) / 510; }

// Run-length rows may unpack to far more than their file holds. Beyond a
// picture of a million pixels, one that takes more than 32 pixels from each
// byte of its file is left to the system's loader, which reads the runs
// that code every pixel as this reader does.
bool WorthUnpacking(int64_t nPixels, size_t nFileSize) {
  return nPixels <= (int64_t(1) << 20) || nPixels / 32 <= static_cast<int64_t>(nFileSize);
}

}  // namespace

int DecodeBitmapPixels(const uint8_t* d, size_t n, BITMAPPIXELS* out) {
  *out = BITMAPPIXELS{};
  BMPHEADER header;
  BMPROWS rows;
  if (!ParseBitmapHeader(d, n, static_cast<int64_t>(n), &header, &rows)) return 0;
  const int bits = header.nBitCount;
  const bool runs = rows.nCompression == 1 || rows.nCompression == 2;
  if (!runs && (rows.nCompression != 0 || (bits != 8 && bits != 24))) return 0;
  // An index past the colour table gives black, as a short table leaves it.
  uint32_t table[256];
  for (int i = 0; i < 256; ++i)
    table[i] = 0xFF000000u | (uint32_t(header.Colors[i][0]) << 16) | (uint32_t(header.Colors[i][1]) << 8) |
               header.Colors[i][2];

  const size_t w = static_cast<size_t>(header.nWidth), h = static_cast<size_t>(header.nHeight);
  const size_t stride = (w * static_cast<size_t>(bits) + 31) / 32 * 4;
  out->nWidth = header.nWidth;
  out->nHeight = header.nHeight;
  // The system's loader unpacks runs into true colour, and narrows that as such.
  out->bIndexed = bits == 8 && !runs;
  if (runs) {
    // What the runs skip is index 0, as the system's loader of DIB sections leaves it.
    std::vector<uint8_t> indexes;
    if (!WorthUnpacking(static_cast<int64_t>(w * h), n) || !UnpackRunLengthIndexes(d, n, &indexes)) {
      *out = BITMAPPIXELS{};
      return 0;
    }
    out->Argb.resize(w * h);
    for (size_t i = 0; i < w * h; ++i) out->Argb[i] = table[indexes[i]];
    return 1;
  }
  out->Argb.resize(w * h);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* src = d + static_cast<size_t>(rows.nOffset) + stride * (rows.bTopDown ? y : h - 1 - y);
    uint32_t* dst = out->Argb.data() + y * w;
    if (bits == 8) {
      for (size_t x = 0; x < w; ++x) dst[x] = table[src[x]];
    } else {
      for (size_t x = 0; x < w; ++x, src += 3)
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
