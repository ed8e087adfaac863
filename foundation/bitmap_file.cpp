#include "foundation/bitmap_file.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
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
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }
int32_t S32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

bool KnownDepth(int64_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The largest sides the program shows (SetLargestBitmapSides); 0: kMaxBitmapSide.
std::atomic<int32_t> s_nLargestWidth{0}, s_nLargestHeight{0};

int32_t Largest(const std::atomic<int32_t>& side) {
  const int32_t n = side.load(std::memory_order_relaxed);
  return n > 0 && n < kMaxBitmapSide ? n : kMaxBitmapSide;
}

bool WithinLargestSides(int64_t w, int64_t h) { return w <= Largest(s_nLargestWidth) && h <= Largest(s_nLargestHeight); }

// A run-length stream (rows bottom row first) over a picture of w x h: it
// makes the picture when every run, stored run and move stays within the
// rows and the stream, and the stream ends at an end of bitmap or at the end
// of line that leaves the last row (the system's loaders drop a last row left
// open). A row reaches to the end of its pad, as stored rows do: image
// programs code the last run of a row over it (a 7-pixel row as a run of
// 8), and what falls there is not drawn. The sink is given every run, cut at
// the row's end; what the stream skips it never sees. Where the stream
// ended; kRunsBad for a code that leaves the picture, kRunsCut for a stream
// that stops before its end. A stream that skips pixels (ends of lines,
// moves, an early end) may be far shorter than its picture: what bounds its
// unpacking is the picture's sides, held against the largest before.
constexpr int64_t kRunsBad = -1, kRunsCut = -2;

template <class Sink>
int64_t WalkRuns(const uint8_t* s, int64_t n, int64_t w, int64_t h, int64_t bits, Sink& sink) {
  const int64_t row = BitmapStride(w, bits) * 8 / bits;
  int64_t x = 0, y = 0, i = 0;
  while (y < h) {
    if (n - i < 2) return kRunsCut;
    const int64_t count = s[i], code = s[i + 1];
    i += 2;
    if (count) {
      if (count > row - x) return kRunsBad;
      if (x < w) sink.Run(x, y, std::min(count, w - x), static_cast<uint8_t>(code));
      x += count;
      continue;
    }
    if (code == 0) {  // end of line
      x = 0;
      ++y;
    } else if (code == 1) {  // end of bitmap
      return i;
    } else if (code == 2) {  // move right and up
      if (n - i < 2) return kRunsCut;
      const int64_t dx = s[i], dy = s[i + 1];
      i += 2;
      if (dx > row - x || dy >= h - y) return kRunsBad;
      x += dx;
      y += dy;
    } else {  // pixels stored as they are, padded to 16 bits
      const int64_t bytes = bits == 8 ? code : (code + 1) / 2;
      const int64_t padded = (bytes + 1) & ~int64_t(1);
      if (code > row - x) return kRunsBad;
      if (padded > n - i) return kRunsCut;
      if (x < w) sink.Stored(x, y, std::min(code, w - x), s + i);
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
  const int64_t stride = BitmapStride(w, bits);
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

  // Whole as far as the header tells, but of sides nothing draws: beyond any
  // surface or texture (and beyond what the row arithmetic of the layers
  // takes), or beyond what the program shows. Told before the runs are
  // walked, or even read: unpacking is what such sides would cost.
  if (w > kMaxBitmapSide || h > kMaxBitmapSide) return BITMAPFILE_FOREIGN;
  if (!WithinLargestSides(w, h)) return BITMAPFILE_TOO_LARGE;

  // The runs decide, and they must be in hand (ReadBitmapHead takes them in).
  if (!rows && offBits + sizeImage > have) return BITMAPFILE_FOREIGN;
  if (!rows && !RunsMakeThePicture(d + offBits, sizeImage, w, h, bits)) return BITMAPFILE_DAMAGED;

  // Masks that are no runs of bits.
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

// Bytes after a stream's end: an end of bitmap after the last row's end of
// line may follow, then zeros alone (RunsMakeThePicture).
bool OnlyZeros(const uint8_t* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s[i]) return false;
  return true;
}

// Reads on into a head the run-length stream of its bitmap (a picture within
// the largest sides) through where the stream ends, which the head's image
// size then tells: what the image size counts after that end is read, never
// held. Zeros there (writers pad a stream) are no picture; a byte that is
// not zero is kept as the only one after the end, so that the check finds
// the file damaged as it would with all of them. Reads in blocks that grow
// as the stream does, the stream walked again after each. False when a
// read fails.
bool ReadRuns(FILE* fp, std::vector<uint8_t>* head, int64_t size) {
  if (head->size() < kFileHeader + kInfoHeader) return true;
  const uint8_t* info = head->data() + kFileHeader;
  const uint32_t compression = U32(info + 16);
  if (U32(info) < kInfoHeader || (compression != kBiRle8 && compression != kBiRle4)) return true;
  const int64_t w = S32(info + 4), h = S32(info + 8), bits = compression == kBiRle8 ? 8 : 4;
  if (w <= 0 || h <= 0 || !WithinLargestSides(w, h)) return true;
  const int64_t start = U32(head->data() + 10), end = start + U32(info + 20);
  const int64_t held = static_cast<int64_t>(head->size());
  // Within the head already, or past the file's end (damaged, told by the check).
  if (end <= held || end > size || end > INT32_MAX) return true;
  NoSink none;
  int64_t walked = kRunsCut;
  for (int64_t block = int64_t(1) << 16; walked == kRunsCut;) {
    const int64_t have = static_cast<int64_t>(head->size());
    if (have >= end) return true;  // all of it in hand: the check decides
    const int64_t more = std::min(block, end - have);
    head->resize(static_cast<size_t>(have + more));
    if (ReadBytes(fp, head->data() + have, static_cast<size_t>(more)) != static_cast<size_t>(more)) return false;
    block = std::min<int64_t>(block * 2, int64_t(1) << 24);
    if (have + more > start) walked = WalkRuns(head->data() + start, have + more - start, w, h, bits, none);
  }
  // A code that leaves the picture: what is held shows it to the check.
  int64_t stream = static_cast<int64_t>(head->size()) - start;
  if (walked >= 0) {
    // The two bytes after the end, when the stream has them: an end of bitmap may follow.
    int64_t have = static_cast<int64_t>(head->size());
    const int64_t look = std::min(end, start + walked + 2);
    if (have < look) {
      head->resize(static_cast<size_t>(look));
      if (ReadBytes(fp, head->data() + have, static_cast<size_t>(look - have)) != static_cast<size_t>(look - have))
        return false;
      have = look;
    }
    const uint8_t* after = head->data() + start + walked;
    stream = walked + (look - (start + walked) == 2 && after[0] == 0 && after[1] == 1 ? 2 : 0);
    if (!OnlyZeros(head->data() + start + stream, static_cast<size_t>(have - start - stream))) {
      stream = have - start;  // the check finds what is not zero
    } else {
      uint8_t zeros[4096];
      for (int64_t left = end - have; left > 0;) {
        const size_t k = static_cast<size_t>(std::min<int64_t>(left, sizeof(zeros)));
        if (ReadBytes(fp, zeros, k) != k) return false;
        left -= static_cast<int64_t>(k);
        if (OnlyZeros(zeros, k)) continue;
        head->push_back(1);
        stream = static_cast<int64_t>(head->size()) - start;
        break;
      }
    }
  }
  PutU32(head->data() + kFileHeader + 20, static_cast<uint32_t>(stream));
  return true;
}

// No name is no file: nothing is opened, and no failed opening noted.
cReadFile OpenForReading(const char* lpszFile) {
  return lpszFile && *lpszFile ? OpenReadFile(lpszFile) : cReadFile(nullptr, fclose);
}

// The head of a file just opened (ReadBitmapHead), read from its start.
bool ReadHead(FILE* fp, std::vector<uint8_t>* head, int64_t* size) {
  *size = BytesLeft(fp);
  if (*size < 0) return false;
  head->resize(static_cast<size_t>(std::min<int64_t>(*size, kBitmapHeadBytes)));
  if (!head->empty() && ReadBytes(fp, head->data(), head->size()) != head->size()) return false;
  // Run-length rows are held against their header by unpacking them: the
  // head takes them in. Stored rows need not be read.
  return ReadRuns(fp, head, *size);
}

// The stored rows of a checked bitmap, handed out in the order the file holds
// them: from the bytes of a whole file in memory...
struct cRowsInMemory {
  const uint8_t* lpNext;
  bool Read(uint8_t* dst, size_t n) {
    memcpy(dst, lpNext, n);
    lpNext += n;
    return true;
  }
};

// ...or from the file, after its head: what of them the head holds first,
// then the rest read straight into place. Bytes between the head and the
// rows are read past, never held.
struct cRowsInFile {
  FILE* fp;
  const std::vector<uint8_t>& Head;
  int64_t nNext;  // offset in the file of the next byte to hand out
  int64_t nAt;    // offset of the file's read position: the head's end at first
  bool Read(uint8_t* dst, size_t n) {
    const int64_t held = static_cast<int64_t>(Head.size());
    if (nNext < held) {
      const size_t k = static_cast<size_t>(std::min<int64_t>(held - nNext, static_cast<int64_t>(n)));
      memcpy(dst, Head.data() + nNext, k);
      nNext += static_cast<int64_t>(k);
      dst += k;
      n -= k;
    }
    if (!n) return true;
    uint8_t skip[4096];
    while (nAt < nNext) {
      const size_t k = static_cast<size_t>(std::min<int64_t>(nNext - nAt, static_cast<int64_t>(sizeof(skip))));
      if (ReadBytes(fp, skip, k) != k) return false;
      nAt += static_cast<int64_t>(k);
    }
    if (ReadBytes(fp, dst, n) != n) return false;
    nNext += static_cast<int64_t>(n);
    nAt += static_cast<int64_t>(n);
    return true;
  }
};

// The DIB of a checked bitmap (MakeBottomUpDib): its header, masks and
// table from d (the file's start, the runs of run-length rows with it), its
// stored rows from `src`, read once, straight into their place. False when
// a read of the rows failed.
template <class Rows>
bool FillDib(const BITMAPFILELAYOUT& l, const uint8_t* d, Rows& src, BOTTOMUPDIB* lpDib) {
  const int64_t w = l.nWidth, h = l.nHeight, bits = l.nBitCount;
  const bool runs = l.nCompression == kBiRle8 || l.nCompression == kBiRle4;
  // 16-bit fields keep their masks (the back ends read them as the check
  // does, BitFieldChannel); 32-bit ones become the plain layout, which every
  // copy of the layers reads as blue, green, red bytes.
  const bool fields16 = l.nCompression == kBiBitfields && bits == 16;
  const bool fields32 = l.nCompression == kBiBitfields && bits == 32;
  // A table longer than the depth can index says nothing more.
  const int64_t colours = bits <= 8 ? std::min<int64_t>(l.nColourCount, int64_t(1) << bits) : 0;
  const int64_t stride = BitmapStride(w, bits);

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
  for (int i = 0; l.nMaskOffset && i < 3; ++i) masks[i] = U32(d + l.nMaskOffset + 4 * i);
  if (fields16) info.insert(info.end(), d + l.nMaskOffset, d + l.nMaskOffset + kMaskBytes);
  for (int64_t i = 0; i < colours; ++i) {
    const uint8_t* e = d + l.nColourOffset + i * l.nColourEntry;
    info.insert(info.end(), {e[0], e[1], e[2], 0});
  }

  std::vector<uint8_t>& rows = lpDib->Rows;
  if (runs) {
    // What the runs skip is index 0, as the system's loaders leave it.
    rows.assign(static_cast<size_t>(stride * h), 0);
    DibSink sink{rows.data(), stride, bits};
    if (WalkRuns(d + l.nPixelOffset, l.nPixelBytes, w, h, bits, sink) < 0) return false;
  } else if (l.bTopDown) {
    rows.resize(static_cast<size_t>(stride * h));
    for (int64_t y = 0; y < h; ++y)
      if (!src.Read(&rows[static_cast<size_t>((h - 1 - y) * stride)], static_cast<size_t>(stride))) return false;
  } else {
    rows.resize(static_cast<size_t>(stride * h));
    if (!src.Read(rows.data(), rows.size())) return false;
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
  return true;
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
  const cReadFile fp = OpenForReading(lpszFile);
  if (!fp) return 0;
  try {
    if (ReadHead(fp.get(), lpHead, lpnFileSize)) return 1;
  } catch (const std::bad_alloc&) {
  }
  lpHead->clear();
  return 0;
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
  const cReadFile fp = OpenForReading(lpszFile);
  if (!fp) return BITMAPFILE_MISSING;
  try {
    std::vector<uint8_t> head;
    int64_t size = 0;
    if (!ReadHead(fp.get(), &head, &size)) return BITMAPFILE_MISSING;
    BITMAPFILELAYOUT l;
    const int check = CheckBitmapBytes(head.data(), head.size(), size, &l);
    if (check != BITMAPFILE_OK) return check;
    cRowsInFile rows{fp.get(), head, l.nPixelOffset, static_cast<int64_t>(head.size())};
    if (FillDib(l, head.data(), rows, lpDib)) return BITMAPFILE_OK;
  } catch (const std::bad_alloc&) {
  }
  // The rows could not be read (or the file changed under the reader), or
  // there was no memory for the picture.
  *lpDib = BOTTOMUPDIB{};
  return BITMAPFILE_MISSING;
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
  cRowsInMemory rows{lpData + l.nPixelOffset};
  if (FillDib(l, lpData, rows, lpDib)) return 1;
  *lpDib = BOTTOMUPDIB{};
  return 0;
}

const char* const kForeignBitmapText = "%s は読み込めない形式の画像です！";
const char* const kTooLargeBitmapText = "%s は大きすぎて表示できない画像です！";

void SetLargestBitmapSides(int32_t nWidth, int32_t nHeight) {
  s_nLargestWidth.store(nWidth, std::memory_order_relaxed);
  s_nLargestHeight.store(nHeight, std::memory_order_relaxed);
}

void GetLargestBitmapSides(int32_t* lpnWidth, int32_t* lpnHeight) {
  *lpnWidth = Largest(s_nLargestWidth);
  *lpnHeight = Largest(s_nLargestHeight);
}

const char* BitmapCheckText(int nCheck, const char* lpszOtherwise) {
  if (nCheck == BITMAPFILE_DAMAGED) return kDamagedFileGameText;
  if (nCheck == BITMAPFILE_FOREIGN) return kForeignBitmapText;
  if (nCheck == BITMAPFILE_TOO_LARGE) return kTooLargeBitmapText;
  return lpszOtherwise;
}

const char* BitmapFailureText(const char* lpszFile, const char* lpszOtherwise) {
  return BitmapCheckText(CheckBitmapFile(lpszFile, nullptr), lpszOtherwise);
}
