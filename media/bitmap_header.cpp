#include "media/bitmap_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

int Parse(const uint8_t* d, size_t have, int64_t fileSize, BMPHEADER* out, BMPROWS* rows) {
  if (static_cast<int64_t>(have) < kFileHeaderSize + 4 || d[0] != 'B' || d[1] != 'M') return 0;
  const int64_t offBits = U32(d + 10);
  const uint8_t* info = d + kFileHeaderSize;
  const uint32_t infoSize = U32(info);
  const bool core = infoSize == kCoreHeaderSize;
  if (!core && infoSize < kInfoHeaderSize) return 0;
  if (static_cast<int64_t>(have) < kFileHeaderSize + (core ? kCoreHeaderSize : kInfoHeaderSize)) return 0;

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
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !KnownDepth(bits)) return 0;
  if (compression == kBiRgb || compression == kBiBitfields) {
    const int64_t stride = (w * bits + 31) / 32 * 4;
    if (offBits + stride * h > fileSize) return 0;
  }

  out->nWidth = static_cast<int32_t>(w);
  out->nHeight = static_cast<int32_t>(h);
  out->nBitCount = bits;
  *rows = BMPROWS{offBits, topDown ? 1 : 0, compression};
  if (bits > 8) return 1;
  // The colour table follows the header (bitfield masks come only with deeper pictures).
  int64_t count = colorsUsed ? colorsUsed : (int64_t(1) << bits);
  if (count > 256) count = 256;
  const int entry = core ? 3 : 4;
  const int64_t table = kFileHeaderSize + static_cast<int64_t>(infoSize);
  if (table + count * entry > fileSize || table + count * entry > static_cast<int64_t>(have)) return 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* bgr = d + table + i * entry;
    out->Colors[i][0] = bgr[2];
    out->Colors[i][1] = bgr[1];
    out->Colors[i][2] = bgr[0];
  }
  out->nColors = static_cast<int32_t>(count);
  return 1;
}

}  // namespace

int ParseBitmapHeader(const uint8_t* lpData, size_t nHave, int64_t nFileSize, BMPHEADER* lpHeader, BMPROWS* lpRows) {
  BMPROWS rows;
  memset(lpHeader, 0, sizeof(*lpHeader));
  const int ok = Parse(lpData, nHave, nFileSize, lpHeader, &rows);
  if (!ok) memset(lpHeader, 0, sizeof(*lpHeader));
  if (lpRows) *lpRows = ok ? rows : BMPROWS{};
  return ok;
}

int ReadBitmapHeader(const char* lpszFile, BMPHEADER* lpHeader) {
  memset(lpHeader, 0, sizeof(*lpHeader));
  if (!lpszFile || !*lpszFile) return 0;
  FILE* fp = OpenFile(lpszFile, "rb");
  if (!fp) return 0;
  // The headers and a colour table, not the rows.
  const int64_t size = BytesLeft(fp);
  uint8_t start[kFileHeaderSize + 4] = {};  // the file header and the info header's size
  int64_t want = 0;
  if (ReadBytes(fp, start, sizeof(start)) == sizeof(start)) {
    const int64_t infoSize = std::max<int64_t>(U32(start + kFileHeaderSize), kInfoHeaderSize);
    want = std::min<int64_t>(size, static_cast<int64_t>(kFileHeaderSize) + infoSize + 256 * 4);
  }
  std::vector<uint8_t> bytes(start, start + sizeof(start));
  if (want > static_cast<int64_t>(bytes.size())) {
    bytes.resize(static_cast<size_t>(want));
    bytes.resize(sizeof(start) + ReadBytes(fp, bytes.data() + sizeof(start), bytes.size() - sizeof(start)));
  }
  fclose(fp);
  return want ? ParseBitmapHeader(bytes.data(), bytes.size(), size, lpHeader, nullptr) : 0;
}
