#include "foundation/bitmap_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/msgbox.h"

namespace {

constexpr int64_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kMaskBytes = 12;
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
  // The file's own size (bfSize) is never taken at its word: writers leave it
  // 0 or count bytes they did not write, and the loaders go by the rows.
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

  // The bit fields' three masks lie where every reader takes them: at the
  // end of the 40 bytes of a plain header, after it, or inside a header of
  // 52 bytes or more. A header between the two holds part of them and has no
  // room for the rest: no writer makes one.
  const bool fields = compression == kBiBitfields;
  if (fields && infoSize > kInfoHeader && infoSize < kInfoHeader + kMaskBytes) return BITMAPFILE_FOREIGN;
  const int64_t maskOffset = fields ? kFileHeader + kInfoHeader : 0;
  const int64_t tableStart = headerEnd + (fields && infoSize == kInfoHeader ? kMaskBytes : 0);
  const int entry = core ? 3 : 4;
  const int64_t declared = colorsUsed ? colorsUsed : (bits <= 8 ? int64_t(1) << bits : 0);
  if (tableStart + declared * entry > size) return BITMAPFILE_DAMAGED;
  const int64_t colours = bits <= 8 ? std::min<int64_t>(declared, 256) : 0;
  if (tableStart + colours * entry > have) return BITMAPFILE_FOREIGN;

  const int64_t offBits = U32(d + 10);
  if (offBits < tableStart || offBits > size) return BITMAPFILE_DAMAGED;
  const int64_t room = size - offBits;
  const int64_t stride = (w * bits + 31) / 32 * 4;
  int64_t pixelBytes = sizeImage;
  if (rows) {
    // Stored rows are whole or not: the image size (biSizeImage) is only a
    // hint for them, often 0 and sometimes counting a few bytes of padding
    // the file never had. Every row in the file is a picture.
    if (stride > room || h > room / stride) return BITMAPFILE_DAMAGED;
    pixelBytes = stride * h;
  } else if (sizeImage == 0) {
    // Compressed rows end where the header says: without that size a reader cannot tell.
    return BITMAPFILE_FOREIGN;
  } else if (sizeImage > room) {
    return BITMAPFILE_DAMAGED;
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

int MakeBottomUpDib(const uint8_t* lpData, size_t nSize, BOTTOMUPDIB* lpDib) {
  *lpDib = BOTTOMUPDIB{};
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(lpData, nSize, static_cast<int64_t>(nSize), &l) != BITMAPFILE_OK || l.nRowBytes == 0 ||
      l.nColourEntry != 4 || l.nInfoSize < kInfoHeader)
    return 0;
  const bool fields = l.nCompression == kBiBitfields;
  // A table longer than the depth can index says nothing more.
  const int64_t colours = l.nBitCount <= 8 ? std::min<int64_t>(l.nColourCount, int64_t(1) << l.nBitCount) : 0;
  const size_t masks = fields ? 12 : 0, table = static_cast<size_t>(colours) * 4;
  std::vector<uint8_t>& info = lpDib->Info;
  info.assign(lpData + kFileHeader, lpData + kFileHeader + kInfoHeader);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) info[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, kInfoHeader);
  put32(8, static_cast<uint32_t>(l.nHeight));
  put32(20, 0);
  put32(32, static_cast<uint32_t>(colours));
  put32(36, 0);
  info.insert(info.end(), lpData + l.nMaskOffset, lpData + l.nMaskOffset + masks);
  info.insert(info.end(), lpData + l.nColourOffset, lpData + l.nColourOffset + table);
  const size_t stride = static_cast<size_t>(l.nRowBytes), rows = static_cast<size_t>(l.nHeight);
  const uint8_t* pixels = lpData + l.nPixelOffset;
  if (l.bTopDown) {
    lpDib->Rows.resize(stride * rows);
    for (size_t y = 0; y < rows; ++y) memcpy(&lpDib->Rows[(rows - 1 - y) * stride], pixels + y * stride, stride);
  } else {
    lpDib->Rows.assign(pixels, pixels + stride * rows);
  }
  lpDib->nWidth = l.nWidth;
  lpDib->nHeight = l.nHeight;
  lpDib->nBitCount = l.nBitCount;
  lpDib->nColourCount = static_cast<int32_t>(colours);
  return 1;
}

const char* const kForeignBitmapText = "%s は読み込めない形式の画像です！";

const char* BitmapCheckText(int nCheck, const char* lpszOtherwise) {
  if (nCheck == BITMAPFILE_DAMAGED) return kDamagedFileGameText;
  if (nCheck == BITMAPFILE_FOREIGN) return kForeignBitmapText;
  return lpszOtherwise;
}

const char* BitmapFailureText(const char* lpszFile, const char* lpszOtherwise) {
  return BitmapCheckText(CheckBitmapFile(lpszFile, nullptr), lpszOtherwise);
}
