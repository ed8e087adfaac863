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

// A run-length stream (rows bottom row first) over a picture of w x h: it
// makes the picture when every run, stored run and move stays within the
// rows and the stream, and the stream ends at an end of bitmap or at the end
// of line that leaves the last row (the system's loaders drop a last row left
// open). The sink is given every run; what the stream skips it never sees.
// Where the stream ended, or -1.
template <class Sink>
int64_t WalkRuns(const uint8_t* s, int64_t n, int64_t w, int64_t h, int64_t bits, Sink& sink) {
  int64_t x = 0, y = 0, i = 0;
  while (y < h) {
    if (n - i < 2) return -1;
    const int64_t count = s[i], code = s[i + 1];
    i += 2;
    if (count) {
      if (count > w - x) return -1;
      sink.Run(x, y, count, static_cast<uint8_t>(code));
      x += count;
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      ++y;
    } else if (code == 1) {  // end of bitmap
      return i;
    } else if (code == 2) {  // move right and up
      if (n - i < 2) return -1;
      const int64_t dx = s[i], dy = s[i + 1];
      i += 2;
      if (dx > w - x || dy >= h - y) return -1;
      x += dx;
      y += dy;
    } else {  // pixels stored as they are, padded to 16 bits
      const int64_t bytes = bits == 8 ? code : (code + 1) / 2;
      const int64_t padded = (bytes + 1) & ~int64_t(1);
      if (code > w - x || padded > n - i) return -1;
      sink.Stored(x, y, code, s + i);
      x += code;
      i += padded;
    }
  }
  return i;
}

struct NoSink {
  void Run(int64_t, int64_t, int64_t, uint8_t) {}
  void Stored(int64_t, int64_t, int64_t, const uint8_t*) {}
};

// The stream fills the compressed size: after its end (and an end of bitmap
// after the last row's end of line) come at most zeros. Rows stored as they
// are under the flag would otherwise pass wherever their lowest rows are
// blank (zeros read as ends of lines) and show those rows alone.
bool RunsMakeThePicture(const uint8_t* s, int64_t n, int64_t w, int64_t h, int64_t bits) {
  NoSink none;
  int64_t i = WalkRuns(s, n, w, h, bits, none);
  if (i < 0) return false;
  if (n - i >= 2 && s[i] == 0 && s[i + 1] == 1) i += 2;
  for (; i < n; ++i)
    if (s[i]) return false;
  return true;
}

// One index byte a pixel, top row first. A 4-bit run alternates the two
// indexes of its byte, the high one first.
struct IndexSink {
  uint8_t* lpOut;
  int64_t nWidth, nHeight, nBits;
  uint8_t* Row(int64_t x, int64_t y) { return lpOut + (nHeight - 1 - y) * nWidth + x; }
  void Run(int64_t x, int64_t y, int64_t count, uint8_t code) {
    uint8_t* p = Row(x, y);
    if (nBits == 8) {
      memset(p, code, static_cast<size_t>(count));
      return;
    }
    for (int64_t k = 0; k < count; ++k) p[k] = k & 1 ? code & 15 : code >> 4;
  }
  void Stored(int64_t x, int64_t y, int64_t count, const uint8_t* src) {
    uint8_t* p = Row(x, y);
    if (nBits == 8) {
      memcpy(p, src, static_cast<size_t>(count));
      return;
    }
    for (int64_t k = 0; k < count; ++k) p[k] = k & 1 ? src[k / 2] & 15 : src[k / 2] >> 4;
  }
};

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
  } else if (offBits + sizeImage > have) {
    // The runs decide, and they are not in hand (ReadBitmapHead takes them in).
    return BITMAPFILE_FOREIGN;
  } else if (!RunsMakeThePicture(d + offBits, sizeImage, w, h, bits)) {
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

// Where the compressed rows of a run-length bitmap end, from its head; 0 for any other file.
int64_t RunLengthEnd(const std::vector<uint8_t>& head) {
  if (head.size() < kFileHeader + 24) return 0;
  const uint8_t* info = head.data() + kFileHeader;
  const uint32_t compression = U32(info + 16);
  if (U32(info) < kInfoHeader || (compression != kBiRle8 && compression != kBiRle4)) return 0;
  return int64_t(U32(head.data() + 10)) + U32(info + 20);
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
  bool read = size >= 0 && (lpHead->empty() || ReadBytes(fp, lpHead->data(), lpHead->size()) == lpHead->size());
  // Run-length rows are held against their header by unpacking them: the
  // head takes them in. Stored rows need not be read.
  const int64_t runsEnd = read ? RunLengthEnd(*lpHead) : 0;
  if (runsEnd > static_cast<int64_t>(lpHead->size()) && runsEnd <= size && runsEnd <= INT32_MAX) {
    const size_t done = lpHead->size();
    lpHead->resize(static_cast<size_t>(runsEnd));
    read = ReadBytes(fp, lpHead->data() + done, lpHead->size() - done) == lpHead->size() - done;
  }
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

int UnpackRunLengthIndexes(const uint8_t* lpData, size_t nSize, std::vector<uint8_t>* lpIndexes) {
  lpIndexes->clear();
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(lpData, nSize, static_cast<int64_t>(nSize), &l) != BITMAPFILE_OK ||
      (l.nCompression != kBiRle8 && l.nCompression != kBiRle4))
    return 0;
  lpIndexes->assign(static_cast<size_t>(l.nWidth) * static_cast<size_t>(l.nHeight), 0);
  IndexSink sink{lpIndexes->data(), l.nWidth, l.nHeight, l.nBitCount};
  return WalkRuns(lpData + l.nPixelOffset, l.nPixelBytes, l.nWidth, l.nHeight, l.nBitCount, sink) >= 0 ? 1 : 0;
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
