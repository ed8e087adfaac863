#include "media/bitmap_header.h"

#include <cstdio>
#include <cstring>

#include "foundation/file_io.h"

namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// Compression codes whose pixel rows are stored as they are.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Far beyond any picture of a project; keeps the row arithmetic small.
constexpr int64_t kMaxSide = 1 << 16;

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool KnownDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

int Parse(FILE* fp, BMPHEADER* out) {
  uint8_t file[kFileHeaderSize];
  if (ReadBytes(fp, file, sizeof(file)) != sizeof(file)) return 0;
  if (file[0] != 'B' || file[1] != 'M') return 0;
  const int64_t offBits = U32(file + 10);
  const int64_t fileSize = kFileHeaderSize + BytesLeft(fp);

  uint8_t info[kInfoHeaderSize] = {};
  if (ReadBytes(fp, info, 4) != 4) return 0;
  const uint32_t infoSize = U32(info);
  const bool core = infoSize == kCoreHeaderSize;
  if (!core && infoSize < kInfoHeaderSize) return 0;
  const uint32_t rest = (core ? kCoreHeaderSize : kInfoHeaderSize) - 4;
  if (ReadBytes(fp, info + 4, rest) != rest) return 0;

  int64_t w, h;
  int bits;
  uint32_t compression = kBiRgb, colorsUsed = 0;
  if (core) {
    w = U16(info + 4);
    h = U16(info + 6);
    bits = static_cast<int>(U16(info + 10));
  } else {
    w = S32(info + 4);
    h = S32(info + 8);
    bits = static_cast<int>(U16(info + 14));
    compression = U32(info + 16);
    colorsUsed = U32(info + 32);
  }
  if (h < 0) h = -h;  // top-down rows
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !KnownDepth(bits)) return 0;
  if (compression == kBiRgb || compression == kBiBitfields) {
    const int64_t stride = (w * bits + 31) / 32 * 4;
    if (offBits + stride * h > fileSize) return 0;
  }

  out->nWidth = static_cast<int32_t>(w);
  out->nHeight = static_cast<int32_t>(h);
  out->nBitCount = bits;
  if (bits > 8) return 1;
  // The colour table follows the header (bitfield masks come only with deeper pictures).
  int64_t count = colorsUsed ? colorsUsed : (int64_t(1) << bits);
  if (count > 256) count = 256;
  const int entry = core ? 3 : 4;
  if (kFileHeaderSize + infoSize + count * entry > fileSize) return 0;
  if (fseek(fp, static_cast<long>(kFileHeaderSize + infoSize), SEEK_SET) != 0) return 0;
  for (int i = 0; i < count; ++i) {
    uint8_t bgr[4];
    if (ReadBytes(fp, bgr, entry) != static_cast<size_t>(entry)) return 0;
    out->Colors[i][0] = bgr[2];
    out->Colors[i][1] = bgr[1];
    out->Colors[i][2] = bgr[0];
  }
  out->nColors = static_cast<int32_t>(count);
  return 1;
}

}  // namespace

int ReadBitmapHeader(const char* lpszFile, BMPHEADER* lpHeader) {
  memset(lpHeader, 0, sizeof(*lpHeader));
  if (!lpszFile || !*lpszFile) return 0;
  FILE* fp = OpenFile(lpszFile, "rb");
  if (!fp) return 0;
  const int ok = Parse(fp, lpHeader);
  fclose(fp);
  if (!ok) memset(lpHeader, 0, sizeof(*lpHeader));
  return ok;
}
