#include "foundation/bitmap_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/msgbox.h"

namespace {

constexpr int64_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool KnownDepth(int64_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

int Check(const uint8_t* d, int64_t have, int64_t size, BITMAPFILELAYOUT* out) {
  // A file that starts otherwise is no bitmap; one that starts so but ends
  // before its headers was cut.
  if ((have >= 1 && d[0] != 'B') || (have >= 2 && d[1] != 'M')) return BITMAPFILE_FOREIGN;
  if (size < kFileHeader + 4) return BITMAPFILE_DAMAGED;
  if (have < kFileHeader + 4) return BITMAPFILE_FOREIGN;
  if (U32(d + 2) > size) return BITMAPFILE_DAMAGED;
  const uint32_t infoSize = U32(d + kFileHeader);
  const bool core = infoSize == kCoreHeader;
  if (!core && infoSize < kInfoHeader) return BITMAPFILE_FOREIGN;
  const int64_t headerEnd = kFileHeader + infoSize;
  if (headerEnd > size) return BITMAPFILE_DAMAGED;
  // Only a header larger than any known one lies beyond what the callers read.
  if (headerEnd > have) return BITMAPFILE_FOREIGN;

  const uint8_t* info = d + kFileHeader;
  int64_t w, h, bits;
  uint32_t compression = kBiRgb, sizeImage = 0, colorsUsed = 0;
  if (core) {
    w = U16(info + 4);
    h = U16(info + 6);
    bits = U16(info + 10);
  } else {
    w = S32(info + 4);
    h = S32(info + 8);
    bits = U16(info + 14);
    compression = U32(info + 16);
    sizeImage = U32(info + 20);
    colorsUsed = U32(info + 32);
  }
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h == 0 || !KnownDepth(bits)) return BITMAPFILE_FOREIGN;
  const bool rows = compression == kBiRgb || (compression == kBiBitfields && (bits == 16 || bits == 32));
  const bool rle = !topDown && ((compression == kBiRle8 && bits == 8) || (compression == kBiRle4 && bits == 4));
  if (!rows && !rle) return BITMAPFILE_FOREIGN;

  // The masks of a 40-byte header's bit fields, then the colour table.
  const int64_t maskOffset = compression == kBiBitfields && infoSize == kInfoHeader ? headerEnd : 0;
  const int64_t tableStart = headerEnd + (maskOffset ? 12 : 0);
  const int entry = core ? 3 : 4;
  const int64_t declared = colorsUsed ? colorsUsed : (bits <= 8 ? int64_t(1) << bits : 0);
  if (tableStart + declared * entry > size) return BITMAPFILE_DAMAGED;
  const int64_t colours = bits <= 8 ? std::min<int64_t>(declared, 256) : 0;
  if (tableStart + colours * entry > have) return BITMAPFILE_FOREIGN;

  const int64_t offBits = U32(d + 10);
  if (offBits < tableStart || offBits > size) return BITMAPFILE_DAMAGED;
  const int64_t room = size - offBits;
  if (sizeImage > room) return BITMAPFILE_DAMAGED;
  const int64_t stride = (w * bits + 31) / 32 * 4;
  int64_t pixelBytes = sizeImage;
  if (rows) {
    if (stride > room || h > room / stride) return BITMAPFILE_DAMAGED;
    pixelBytes = stride * h;
  } else if (sizeImage == 0) {
    // Compressed rows end where the header says: without that size a reader cannot tell.
    return BITMAPFILE_FOREIGN;
  }

  if (!out) return BITMAPFILE_OK;
  out->nWidth = static_cast<int32_t>(w);
  out->nHeight = static_cast<int32_t>(h);
  out->bTopDown = topDown ? 1 : 0;
  out->nBitCount = static_cast<int32_t>(bits);
  out->nInfoSize = infoSize;
  out->nCompression = compression;
  out->nMaskOffset = maskOffset;
  out->nColourOffset = tableStart;
  out->nColourCount = colours;
  out->nColourEntry = entry;
  out->nPixelOffset = offBits;
  out->nRowBytes = rows ? stride : 0;
  out->nPixelBytes = pixelBytes;
  out->nFileSize = size;
  return BITMAPFILE_OK;
}

}  // namespace

int CheckBitmapBytes(const uint8_t* lpData, size_t nHave, int64_t nFileSize, BITMAPFILELAYOUT* lpLayout) {
  if (lpLayout) *lpLayout = BITMAPFILELAYOUT{};
  if (nFileSize < 0) return BITMAPFILE_MISSING;
  if (!lpData) nHave = 0;
  const int64_t have = std::min<int64_t>(static_cast<int64_t>(std::min<size_t>(nHave, INT64_MAX)), nFileSize);
  return Check(lpData, have, nFileSize, lpLayout);
}

int ReadBitmapHead(const char* lpszFile, std::vector<uint8_t>* lpHead, int64_t* lpnFileSize) {
  lpHead->clear();
  *lpnFileSize = 0;
  if (!lpszFile || !*lpszFile) return 0;
  FILE* fp = OpenFile(lpszFile, "rb");
  if (!fp) return 0;
  const int64_t size = BytesLeft(fp);
  lpHead->resize(static_cast<size_t>(std::clamp<int64_t>(size, 0, kBitmapHeadBytes)));
  const bool read = size >= 0 && (lpHead->empty() || ReadBytes(fp, lpHead->data(), lpHead->size()) == lpHead->size());
  fclose(fp);
  *lpnFileSize = size;
  return read ? 1 : 0;
}

int CheckBitmapFile(const char* lpszFile, BITMAPFILELAYOUT* lpLayout) {
  if (lpLayout) *lpLayout = BITMAPFILELAYOUT{};
  std::vector<uint8_t> head;
  int64_t size = 0;
  if (!ReadBitmapHead(lpszFile, &head, &size)) return BITMAPFILE_MISSING;
  return CheckBitmapBytes(head.data(), head.size(), size, lpLayout);
}

const char* BitmapFailureText(const char* lpszFile, const char* lpszOtherwise) {
  return CheckBitmapFile(lpszFile, nullptr) == BITMAPFILE_DAMAGED ? kDamagedFileGameText : lpszOtherwise;
}
