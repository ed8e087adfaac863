#include "editor/toolkit/bmp_image.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"

namespace {
constexpr size_t kFileHeader = 14;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitFields = 3;

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The info headers of the BMP versions that image programs write.
int IsKnownInfoHeader(uint32_t size) { return size == 40 || size == 52 || size == 56 || size == 108 || size == 124; }

void SwapPixels(uint8_t* a, uint8_t* b, int bytesPerPixel) {
  for (int i = 0; i < bytesPerPixel; ++i) std::swap(a[i], b[i]);
}

// Mirrors the block [x0, x0+w) x [y0, y0+h) left to right and/or top to bottom.
void MirrorBlock(uint8_t* pixels, size_t stride, int bpp, int x0, int y0, int w, int h, int horizontal, int vertical) {
  for (int y = 0; y < h; ++y) {
    int yTo = vertical ? h - 1 - y : y;
    if (vertical && yTo < y) break;
    uint8_t* row = pixels + static_cast<size_t>(y0 + y) * stride;
    uint8_t* rowTo = pixels + static_cast<size_t>(y0 + yTo) * stride;
    for (int x = 0; x < w; ++x) {
      int xTo = horizontal ? w - 1 - x : x;
      // Each pair once; the middle row of an odd block pairs within itself.
      if (yTo == y && xTo <= x) continue;
      SwapPixels(row + static_cast<size_t>(x0 + x) * bpp, rowTo + static_cast<size_t>(x0 + xTo) * bpp, bpp);
    }
  }
}
}  // namespace

uint32_t BmpRowBytes(int width, int bitCount) {
  if (width <= 0 || bitCount <= 0) return 0;
  uint64_t bytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
  return bytes > 0x7FFFFFFFu ? 0 : static_cast<uint32_t>(bytes);
}

int ParseBmpHeader(const uint8_t* data, size_t size, BMPHEADER* out) {
  if (!out) return BMP_UNREADABLE;
  *out = BMPHEADER();
  // Every size and offset against the file first; what follows only sorts the
  // bitmaps this layer reads from those it does not.
  BITMAPFILELAYOUT file;
  const int check = CheckBitmapBytes(data, size, static_cast<int64_t>(size), &file);
  if (check == BITMAPFILE_DAMAGED) return BMP_DAMAGED;
  if (!data || size < kFileHeader + 4 || data[0] != 'B' || data[1] != 'M') return BMP_UNREADABLE;
  uint32_t info = Le32(data + kFileHeader);
  if (!IsKnownInfoHeader(info)) return BMP_UNSUPPORTED;
  if (size < kFileHeader + info) return BMP_UNREADABLE;
  const uint8_t* h = data + kFileHeader;
  int bitCount = Le16(h + 14);
  uint32_t compression = Le32(h + 16);
  if (bitCount != 8 && bitCount != 24 && bitCount != 32) return BMP_UNSUPPORTED;
  if (compression == kBiBitFields && bitCount == 32) {
    // Fields in the places of a plain 32-bit image read as one.
    if (size < kFileHeader + 40 + 12) return BMP_UNREADABLE;
    const uint8_t* masks = data + kFileHeader + 40;
    if (Le32(masks) != 0x00FF0000u || Le32(masks + 4) != 0x0000FF00u || Le32(masks + 8) != 0x000000FFu)
      return BMP_UNSUPPORTED;
  } else if (compression != kBiRgb) {
    return BMP_UNSUPPORTED;
  }
  if (check != BITMAPFILE_OK || file.nWidth > kMaxBmpSide || file.nHeight > kMaxBmpSide) return BMP_UNREADABLE;
  out->nWidth = file.nWidth;
  out->nHeight = file.nHeight;
  out->bTopDown = file.bTopDown;
  out->nBitCount = bitCount;
  out->nRowBytes = BmpRowBytes(file.nWidth, bitCount);
  out->nColourOffset = static_cast<uint32_t>(file.nColourOffset);
  out->nColourCount = static_cast<uint32_t>(file.nColourCount);
  out->nPixelOffset = static_cast<uint32_t>(file.nPixelOffset);
  return BMP_OK;
}

const char* BmpFailureText(const char* fileName, const char* otherwise) {
  FILE* fp = fileName && *fileName ? OpenFile(fileName, "rb") : nullptr;
  if (!fp) return otherwise;
  std::vector<uint8_t> bytes;
  const int64_t size = BytesLeft(fp);
  if (size >= 0) bytes.resize(static_cast<size_t>(size));
  const bool read = size >= 0 && ReadBytes(fp, bytes.data(), bytes.size()) == bytes.size();
  fclose(fp);
  if (!read) return otherwise;
  BMPHEADER h;
  switch (ParseBmpHeader(bytes.data(), bytes.size(), &h)) {
    case BMP_DAMAGED: return kDamagedFileGameText;
    case BMP_UNSUPPORTED:
    case BMP_UNREADABLE: return kForeignBitmapText;
    default: return otherwise;
  }
}

void CopyBmpRows(const BMPHEADER& header, const uint8_t* data, uint8_t* dst, size_t dstStride) {
  size_t rowBytes = static_cast<size_t>(header.nWidth) * static_cast<size_t>(header.nBitCount / 8);
  for (int i = 0; i < header.nHeight; ++i) {
    int row = header.bTopDown ? i : header.nHeight - 1 - i;
    const uint8_t* src = data + header.nPixelOffset + static_cast<size_t>(i) * header.nRowBytes;
    memcpy(dst + static_cast<size_t>(row) * dstStride, src, rowBytes);
  }
}

int ReadBmpColourTable(const uint8_t* head, size_t have, int64_t fileSize, uint8_t table[256][4]) {
  BITMAPFILELAYOUT l;
  const int check = CheckBitmapBytes(head, have, fileSize, &l);
  if (check != BITMAPFILE_OK) return check;
  if (l.nBitCount > 8) return BITMAPFILE_FOREIGN;
  memset(table, 0, 256 * 4);
  // A table longer than the depth can index says nothing more.
  const int64_t count = std::min<int64_t>(l.nColourCount, int64_t(1) << l.nBitCount);
  for (int64_t i = 0; i < count; ++i) memcpy(table[i], head + l.nColourOffset + i * l.nColourEntry, l.nColourEntry);
  return BITMAPFILE_OK;
}

void MirrorBmpCells(uint8_t* pixels, size_t stride, int width, int height, int bytesPerPixel, int cellWidth,
                    int cellHeight) {
  if (!pixels || width <= 0 || height <= 0) return;
  int byWidth = cellWidth > 0 ? 1 : 0;
  int byHeight = cellHeight > 0 ? 1 : 0;
  if (!byWidth && !byHeight) return;
  int w = byWidth ? cellWidth : width;
  int h = byHeight ? cellHeight : height;
  for (int y = 0; y + h <= height; y += h)
    for (int x = 0; x + w <= width; x += w) MirrorBlock(pixels, stride, bytesPerPixel, x, y, w, h, byWidth, byHeight);
}

void MakeBmpMask8(const uint8_t* image, uint8_t* mask, size_t stride, int width, int height, uint8_t transIndex,
                  uint8_t maskIndex) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = image + static_cast<size_t>(y) * stride;
    uint8_t* dst = mask + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) dst[x] = src[x] == transIndex ? 255 : maskIndex;
  }
}

int IsBmpTransparent(const uint8_t* pixel, uint32_t transColour24) {
  return pixel[2] == (transColour24 & 0xFF) && pixel[1] == ((transColour24 >> 8) & 0xFF) &&
                 pixel[0] == ((transColour24 >> 16) & 0xFF)
             ? 1
             : 0;
}

void MakeBmpMaskRgb(const uint8_t* image, uint8_t* mask, size_t stride, int width, int height, int bytesPerPixel,
                    uint32_t transColour24) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = image + static_cast<size_t>(y) * stride;
    uint8_t* dst = mask + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, src += bytesPerPixel, dst += bytesPerPixel) {
      uint8_t v = IsBmpTransparent(src, transColour24) ? 255 : 0;
      dst[0] = dst[1] = dst[2] = v;
      if (bytesPerPixel == 4) dst[3] = src[3];
    }
  }
}

void BlackenBmpTransparent(uint8_t* image, size_t stride, int width, int height, int bytesPerPixel,
                           uint32_t transColour24) {
  for (int y = 0; y < height; ++y) {
    uint8_t* p = image + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += bytesPerPixel)
      if (IsBmpTransparent(p, transColour24)) p[0] = p[1] = p[2] = 0;
  }
}

int NearestColourIndex(const uint8_t (*table)[4], const uint8_t* bgr, int first, int last, int skip) {
  int best = -1;
  int bestDistance = 0x7FFFFFFF;
  for (int i = std::max(first, 0); i <= std::min(last, 255); ++i) {
    if (i == skip) continue;
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = static_cast<int>(table[i][c]) - static_cast<int>(bgr[c]);
      d += diff * diff;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best < 0 ? std::clamp(first, 0, 255) : best;
}

void ReduceBmpToTable(const uint8_t* image, size_t stride, int width, int height, int bytesPerPixel,
                      const uint8_t (*table)[4], uint32_t transColour24, uint8_t transIndex, uint8_t* out,
                      size_t outStride) {
  // Sheets hold few colours: each is looked up once.
  std::unordered_map<uint32_t, uint8_t> seen;
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = image + static_cast<size_t>(y) * stride;
    uint8_t* o = out + static_cast<size_t>(y) * outStride;
    for (int x = 0; x < width; ++x, p += bytesPerPixel) {
      if (IsBmpTransparent(p, transColour24)) {
        o[x] = transIndex;
        continue;
      }
      const uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
      auto found = seen.find(key);
      if (found == seen.end())
        found = seen.emplace(key, static_cast<uint8_t>(NearestColourIndex(table, p, 0, 255, transIndex))).first;
      o[x] = found->second;
    }
  }
}
