#include "foundation/bitmap_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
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

// The rows of a bottom-up DIB of the picture's depth (8 or 4 bits); the
// stream's rows come bottom row first, as the DIB's. A 4-bit run alternates
// the two indexes of its byte, the high one first.
struct DibSink {
  uint8_t* lpRows;
  int64_t nStride, nBits;
  void Put(uint8_t* row, int64_t x, uint8_t index) {
    uint8_t& b = row[x / 2];
    b = x & 1 ? static_cast<uint8_t>((b & 0xF0) | index) : static_cast<uint8_t>((b & 0x0F) | index << 4);
  }
  void Run(int64_t x, int64_t y, int64_t count, uint8_t code) {
    uint8_t* row = lpRows + y * nStride;
    if (nBits == 8) {
      memset(row + x, code, static_cast<size_t>(count));
      return;
    }
    for (int64_t k = 0; k < count; ++k) Put(row, x + k, k & 1 ? code & 15 : code >> 4);
  }
  void Stored(int64_t x, int64_t y, int64_t count, const uint8_t* src) {
    uint8_t* row = lpRows + y * nStride;
    if (nBits == 8) {
      memcpy(row + x, src, static_cast<size_t>(count));
      return;
    }
    for (int64_t k = 0; k < count; ++k) Put(row, x + k, k & 1 ? src[k / 2] & 15 : src[k / 2] >> 4);
  }
};

// A channel mask is one run of bits within the pixel: what the drawing
// layers and the system's converters read the same way. 0 is a channel that
// stays black.
bool DrawableMask(uint32_t mask, int64_t bits) {
  if (bits == 16 && mask > 0xFFFF) return false;
  if (!mask) return true;
  const uint32_t run = mask >> std::countr_zero(mask);
  return (run & (run + 1)) == 0;
}

// Unpacking run-length rows takes a byte (or half of one) a pixel, however
// few bytes the stream has. A stream that codes each of its pixels with runs
// never holds more than 128 of them a byte (a run is two bytes, at most 255
// pixels); one that claims more leaves most of its picture to the ends of
// its lines, its moves and an early end. Up to a megapixel that is taken as
// it is; beyond it such a file is no picture of its sides but a few bytes
// claiming them, and unpacking it would take gigabytes.
constexpr int64_t kFreeUnpackedBytes = int64_t(1) << 20;
constexpr int64_t kMostPixelsPerRunByte = 128;

bool RunsWorthTheirSides(int64_t w, int64_t h, int64_t bits, int64_t streamBytes) {
  const int64_t stride = (w * bits + 31) / 32 * 4;
  const int64_t unpacked = std::max(w, stride) * h;
  return unpacked <= kFreeUnpackedBytes || unpacked / kMostPixelsPerRunByte <= streamBytes;
}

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
  } else if (!RunsWorthTheirSides(w, h, bits, sizeImage) || !RunsMakeThePicture(d + offBits, sizeImage, w, h, bits)) {
    return BITMAPFILE_DAMAGED;
  }

  // Whole, but of a kind nothing draws: sides beyond any surface or texture
  // (and beyond what the row arithmetic of the layers takes), or masks that
  // are no runs of bits.
  if (w > kMaxBitmapSide || h > kMaxBitmapSide) return BITMAPFILE_FOREIGN;
  for (int i = 0; fields && i < 3; ++i)
    if (!DrawableMask(U32(d + maskOffset + 4 * i), bits)) return BITMAPFILE_FOREIGN;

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

int ReadBottomUpDib(const char* lpszFile, BOTTOMUPDIB* lpDib) {
  *lpDib = BOTTOMUPDIB{};
  const int check = CheckBitmapFile(lpszFile, nullptr);
  if (check != BITMAPFILE_OK) return check;
  FILE* fp = OpenFile(lpszFile, "rb");
  if (!fp) return BITMAPFILE_MISSING;
  const int64_t size = BytesLeft(fp);
  std::vector<uint8_t> bytes;
  bool read = size > 0 && static_cast<uint64_t>(size) <= SIZE_MAX;
  try {
    if (read) bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    read = false;
  }
  read = read && ReadBytes(fp, bytes.data(), bytes.size()) == bytes.size();
  fclose(fp);
  if (!read) return BITMAPFILE_MISSING;
  try {
    if (MakeBottomUpDib(bytes.data(), bytes.size(), lpDib)) return BITMAPFILE_OK;
  } catch (const std::bad_alloc&) {
    *lpDib = BOTTOMUPDIB{};
    return BITMAPFILE_MISSING;
  }
  // Changed since its start was read.
  const int again = CheckBitmapBytes(bytes.data(), bytes.size(), size, nullptr);
  return again == BITMAPFILE_OK ? BITMAPFILE_MISSING : again;
}

uint8_t BitFieldChannel(uint32_t dwPixel, uint32_t dwMask) {
  if (!dwMask) return 0;
  const int shift = std::countr_zero(dwMask), bits = std::popcount(dwMask);
  const uint32_t v = (dwPixel & dwMask) >> shift;
  if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
  // The value's bits repeated down the byte: the channel's largest value is 255.
  uint32_t out = 0;
  for (int at = 8 - bits; at > -bits; at -= bits) out |= at >= 0 ? v << at : v >> -at;
  return static_cast<uint8_t>(out);
}

int MakeBottomUpDib(const uint8_t* lpData, size_t nSize, BOTTOMUPDIB* lpDib) {
  *lpDib = BOTTOMUPDIB{};
  BITMAPFILELAYOUT l;
  if (CheckBitmapBytes(lpData, nSize, static_cast<int64_t>(nSize), &l) != BITMAPFILE_OK) return 0;
  const int64_t w = l.nWidth, h = l.nHeight, bits = l.nBitCount;
  const bool runs = l.nCompression == kBiRle8 || l.nCompression == kBiRle4;
  // 16-bit fields keep their masks (the system's copy to a 16-bit screen is
  // exact for them); 32-bit ones become the plain layout, which every copy
  // of the layers reads as blue, green, red bytes.
  const bool fields16 = l.nCompression == kBiBitfields && bits == 16;
  const bool fields32 = l.nCompression == kBiBitfields && bits == 32;
  // A table longer than the depth can index says nothing more.
  const int64_t colours = bits <= 8 ? std::min<int64_t>(l.nColourCount, int64_t(1) << bits) : 0;
  const int64_t stride = (w * bits + 31) / 32 * 4;

  std::vector<uint8_t>& info = lpDib->Info;
  info.assign(kInfoHeader, 0);
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) info[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, kInfoHeader, 4);
  put(4, static_cast<uint32_t>(w), 4);
  put(8, static_cast<uint32_t>(h), 4);
  put(12, 1, 2);
  put(14, static_cast<uint32_t>(bits), 2);
  put(16, fields16 ? kBiBitfields : kBiRgb, 4);
  put(32, static_cast<uint32_t>(colours), 4);
  uint32_t masks[3] = {};
  for (int i = 0; l.nMaskOffset && i < 3; ++i) masks[i] = U32(lpData + l.nMaskOffset + 4 * i);
  if (fields16) info.insert(info.end(), lpData + l.nMaskOffset, lpData + l.nMaskOffset + kMaskBytes);
  for (int64_t i = 0; i < colours; ++i) {
    const uint8_t* e = lpData + l.nColourOffset + i * l.nColourEntry;
    info.insert(info.end(), {e[0], e[1], e[2], 0});
  }

  std::vector<uint8_t>& rows = lpDib->Rows;
  const uint8_t* pixels = lpData + l.nPixelOffset;
  if (runs) {
    // What the runs skip is index 0, as the system's loaders leave it.
    rows.assign(static_cast<size_t>(stride * h), 0);
    DibSink sink{rows.data(), stride, bits};
    if (WalkRuns(pixels, l.nPixelBytes, w, h, bits, sink) < 0) {
      *lpDib = BOTTOMUPDIB{};
      return 0;
    }
  } else if (l.bTopDown) {
    rows.resize(static_cast<size_t>(stride * h));
    for (int64_t y = 0; y < h; ++y)
      memcpy(&rows[static_cast<size_t>((h - 1 - y) * stride)], pixels + y * stride, static_cast<size_t>(stride));
  } else {
    rows.assign(pixels, pixels + stride * h);
  }
  if (fields32) {
    for (size_t i = 0; i + 4 <= rows.size(); i += 4) {
      const uint32_t p = U32(&rows[i]);
      rows[i] = BitFieldChannel(p, masks[2]);
      rows[i + 1] = BitFieldChannel(p, masks[1]);
      rows[i + 2] = BitFieldChannel(p, masks[0]);
      rows[i + 3] = 0;
    }
  }
  lpDib->nWidth = l.nWidth;
  lpDib->nHeight = l.nHeight;
  lpDib->nBitCount = l.nBitCount;
  lpDib->nColourCount = static_cast<int32_t>(colours);
  lpDib->bFromRuns = runs ? 1 : 0;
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
