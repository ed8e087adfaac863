/*
 * Sorts picture files into the results the drawing layer acts on, and works on raw pixel rows.
 * ReadBmpImage keeps the decoded picture while CheckBmpFile only classifies the file; both lead to
 * an eBmpResult, which BmpResultText maps to a message. CopyBmpRows then yields the top-down rows
 * that the mirror, mask and reduction functions walk by pointer and stride. Those functions keep
 * no state between calls and take the caller's sizes and strides as given, so each buffer must
 * hold height rows of the stride.
 */
#include "editor/toolkit/bmp_image.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "foundation/msgbox.h"

namespace {
// Sizes in bytes of the file header and of the two info headers; the first field after the file
// header holds the info header's own size and so tells which layout follows.
constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;

// Joined byte by byte, so p needs no alignment; the casts before shifting keep a top byte of 128
// or more out of the sign bit of an int.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int ShownDepth(int bitCount) { return bitCount == 8 || bitCount == 24 || bitCount == 32 ? 1 : 0; }

// A picture the reader took, as the layer shows it or why not.
int ShownPicture(int bitCount, int width, int height) {
  // Depth is judged before size: a 16-bit picture that is also too wide counts as unsupported.
  if (!ShownDepth(bitCount)) return BMP_UNSUPPORTED;
  // Beyond what the layer's bitmaps are made for.
  if (width > kMaxBmpSide || height > kMaxBmpSide) return BMP_TOO_LARGE;
  return BMP_OK;
}

// Why the reader refused a file it does not call damaged, from its header:
// the depth first (a run-length picture of 4 bits is one of 4 bits), then
// compressed rows, which the layer's own box names.
int RefusedPicture(const uint8_t* head, size_t have) {
  // 18 bytes are the least that reach the info header's size field; the null test comes first
  // because an empty buffer may have no address.
  if (!head || have < kFileHeader + 4 || head[0] != 'B' || head[1] != 'M') return BMP_UNREADABLE;
  const uint8_t* info = head + kFileHeader;
  const uint32_t infoSize = Le32(info);
  // The core header keeps its depth at offset 10 and has no compression field, so a shown depth
  // refused here can only be unreadable.
  if (infoSize == kCoreHeader && have >= kFileHeader + kCoreHeader)
    return ShownDepth(Le16(info + 10)) ? BMP_UNREADABLE : BMP_UNSUPPORTED;
  // Longer info headers pass, since they begin with the same 40 bytes; a cut-off core header also
  // ends here, 12 being less than 40.
  if (infoSize < kInfoHeader || have < kFileHeader + kInfoHeader) return BMP_UNREADABLE;
  if (!ShownDepth(Le16(info + 14))) return BMP_UNSUPPORTED;
  return Le32(info + 16) != 0 ? BMP_COMPRESSED : BMP_UNREADABLE;
}

// A result of the game's reader sorted by what the layer shows, the start
// of the file (`have` bytes of it) telling why one was refused.
int Sorted(int check, const BITMAPFILELAYOUT& l, const uint8_t* head, size_t have) {
  switch (check) {
    case BITMAPFILE_OK: return ShownPicture(l.nBitCount, l.nWidth, l.nHeight);
    case BITMAPFILE_DAMAGED: return BMP_DAMAGED;
    case BITMAPFILE_MISSING: return BMP_MISSING;
    case BITMAPFILE_TOO_LARGE: return BMP_TOO_LARGE;
    // The layout is used only for an accepted file; other refusals are explained from the raw
    // header bytes.
    default: return RefusedPicture(head, have);
  }
}

// A file sorted as the game's reader checks it; its runs are walked, never held.
int CheckBmpFile(const char* fileName) {
  std::vector<uint8_t> head;
  BITMAPFILELAYOUT l;
  const int check = CheckBitmapFile(fileName, &l, &head);
  return Sorted(check, l, head.data(), head.size());
}

void SwapPixels(uint8_t* a, uint8_t* b, int bytesPerPixel) {
  for (int i = 0; i < bytesPerPixel; ++i) std::swap(a[i], b[i]);
}

// Mirrors the block [x0, x0+w) x [y0, y0+h) left to right and/or top to bottom.
void MirrorBlock(uint8_t* pixels, size_t stride, int bpp, int x0, int y0, int w, int h, int horizontal, int vertical) {
  for (int y = 0; y < h; ++y) {
    int yTo = vertical ? h - 1 - y : y;
    // Past the middle the pairs are already swapped. With h = 5, rows 0 and 1 trade with 4 and 3,
    // row 2 meets itself, and row 3 maps back to 1 and ends the loop.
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
  // Rounds up to whole 32-bit units, in 64 bits so the product cannot overflow: 5 pixels of 24
  // bits are 120 bits, (120 + 31) / 32 = 4 units, 16 bytes.
  uint64_t bytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
  return bytes > 0x7FFFFFFFu ? 0 : static_cast<uint32_t>(bytes);
}

const char* const kBmpDepthText = "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
const char* const kBmpCompressionText =
    "%s の読み込みに失敗しました！\nこの圧縮形式には対応していません。\n圧縮しないビットマップで保存し直して下さい。";

void UseEditorBitmapSides() { SetLargestBitmapSides(kMaxBmpSide, kMaxBmpSide); }

int ReadBmpImage(const char* fileName, BOTTOMUPDIB* dib) {
  switch (ReadBottomUpDib(fileName, dib)) {
    case BITMAPFILE_OK: break;
    case BITMAPFILE_DAMAGED: return BMP_DAMAGED;
    case BITMAPFILE_MISSING: return BMP_MISSING;
    case BITMAPFILE_TOO_LARGE: return BMP_TOO_LARGE;
    default: {
      // Why, from its start read again; a file changed since is refused all the same.
      const int why = CheckBmpFile(fileName);
      return why == BMP_OK ? BMP_UNREADABLE : why;
    }
  }
  // Sides are tested here too, so the limit holds even when UseEditorBitmapSides has not run.
  const int shown = ShownPicture(dib->nBitCount, dib->nWidth, dib->nHeight);
  if (shown != BMP_OK) *dib = BOTTOMUPDIB{};
  return shown;
}

const char* BmpResultText(int result, const char* missing) {
  switch (result) {
    case BMP_DAMAGED: return kDamagedFileGameText;
    case BMP_UNSUPPORTED: return kBmpDepthText;
    case BMP_COMPRESSED: return kBmpCompressionText;
    case BMP_TOO_LARGE: return kTooLargeBitmapText;
    case BMP_MISSING: return missing;
    // Also reached by BMP_OK, so callers test for success first.
    default: return kForeignBitmapText;
  }
}

const char* BmpFailureText(const char* fileName, const char* otherwise) {
  const int result = CheckBmpFile(fileName);
  // The file itself passes, so the failure lay elsewhere and the caller's text applies.
  if (result == BMP_OK) return otherwise;
  // The depth box names the layer's own limit; its callers name the file's kind.
  return result == BMP_UNSUPPORTED ? kForeignBitmapText : BmpResultText(result, otherwise);
}

void CopyBmpRows(const BOTTOMUPDIB& dib, uint8_t* dst, size_t dstStride) {
  // Only pixel bytes are copied: padding in dst stays as it was, and the colour table of an 8-bit
  // picture is not carried over.
  const size_t rowBytes = static_cast<size_t>(dib.nWidth) * static_cast<size_t>(dib.nBitCount / 8);
  for (int y = 0; y < dib.nHeight; ++y) memcpy(dst + static_cast<size_t>(y) * dstStride, dib.RowFromTop(y), rowBytes);
}

void MirrorBmpCells(uint8_t* pixels, size_t stride, int width, int height, int bytesPerPixel, int cellWidth,
                    int cellHeight) {
  if (!pixels || width <= 0 || height <= 0) return;
  int byWidth = cellWidth > 0 ? 1 : 0;
  int byHeight = cellHeight > 0 ? 1 : 0;
  if (!byWidth && !byHeight) return;
  // A direction without a cell size spans the whole image, giving one pass that way. With width
  // 100 and cells of 32, blocks start at 0, 32 and 64, and columns 96 to 99 stay.
  int w = byWidth ? cellWidth : width;
  int h = byHeight ? cellHeight : height;
  for (int y = 0; y + h <= height; y += h)
    for (int x = 0; x + w <= width; x += w) MirrorBlock(pixels, stride, bytesPerPixel, x, y, w, h, byWidth, byHeight);
}

// Each pixel is read before its mask byte is written, so image and mask may be the same buffer.
void MakeBmpMask8(const uint8_t* image, uint8_t* mask, size_t stride, int width, int height, uint8_t transIndex,
                  uint8_t maskIndex) {
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = image + static_cast<size_t>(y) * stride;
    uint8_t* dst = mask + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) dst[x] = src[x] == transIndex ? 255 : maskIndex;
  }
}

// The two byte orders run opposite ways: 0xFF8000 means red 0, green 128, blue 255 and matches the
// bytes FF 80 00 in memory. The top byte of the colour is ignored.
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

// Make the mask first: once blackened, these pixels no longer match the transparent colour unless
// it is black itself.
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
    // Strictly less keeps the lowest index on a tie. For the colour 10, 10, 10 an entry 0, 0, 0
    // scores 300 and 20, 20, 10 scores 200, so the latter wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // With no candidate, as when first exceeds last, the result is still a valid table index.
  return best < 0 ? std::clamp(first, 0, 255) : best;
}

// The table must have 256 entries, as the search covers indices 0 to 255.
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
      // The fourth byte is left out, so 32-bit pixels differing only there share one lookup. The
      // remembered indices hold for this table and transIndex alone, hence a fresh map per call.
      const uint32_t key = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
      auto found = seen.find(key);
      if (found == seen.end())
        found = seen.emplace(key, static_cast<uint8_t>(NearestColourIndex(table, p, 0, 255, transIndex))).first;
      o[x] = found->second;
    }
  }
}
