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

// Eight runs of one pixel each, the common codes of a dithered picture: true
// when the 16 bytes at s are eight codes of count 1, *lpIndexes then their
// indexes, the first in the lowest byte. Told of the 16 bytes at once, and
// only where the machine's words are little-endian as the stream is
// (elsewhere the runs are walked one by one, to the same end).
bool EightRunsOfOne(const uint8_t* s, uint64_t* lpIndexes) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    constexpr uint64_t kCounts = 0x00FF00FF00FF00FFu, kOnes = 0x0001000100010001u;
    uint64_t lo, hi;
    memcpy(&lo, s, 8);
    memcpy(&hi, s + 8, 8);
    if ((lo & kCounts) != kOnes || (hi & kCounts) != kOnes) return false;
    // The index bytes (the odd ones) packed together, four of each word.
    auto four = [](uint64_t v) {
      v = (v >> 8) & kCounts;
      v = (v | v >> 8) & 0x0000FFFF0000FFFFu;
      return (v | v >> 16) & 0xFFFFFFFFu;
    };
    *lpIndexes = four(lo) | four(hi) << 32;
    return true;
  }
}

// A run-length stream (rows bottom row first) over a picture of w x h: it
// makes the picture when every run, stored run and move stays within the
// rows and the stream, and the stream ends at an end of bitmap or at the end
// of line that leaves the last row (the system's loaders drop a last row left
// open); after that end may come one more end of bitmap, then zeros alone up
// to the compressed size. Rows stored as they are under the flag would
// otherwise pass wherever their lowest rows are blank (zeros read as ends of
// lines) and show those rows alone. A row reaches to the end of its pad, as
// stored rows do: image programs code the last run of a row over it (a
// 7-pixel row as a run of 8), and what falls there is not drawn. The sink is
// given every run, cut at the row's end; what the stream skips it never
// sees. A stream that skips pixels (ends of lines, moves, an early end) may
// be far shorter than its picture: what bounds its unpacking is the
// picture's sides, held against the largest before.
//
// The stream is walked as its bytes come, in pieces of any size, so that a
// file's stream is read once and never held: the row, the column and the
// place in the stream are kept from one piece to the next, and a code cut at
// a piece's end is carried over to be completed by the next.
enum eRunsPhase { RUNS_WALKING, RUNS_ENDED, RUNS_BAD };

template <class Sink>
class cRunWalker {
 public:
  cRunWalker(int64_t w, int64_t h, int64_t bits, Sink& sink)
      : m_nRow(BitmapStride(w, bits) * 8 / bits), m_nWidth(w), m_nHeight(h), m_nBits(bits), m_Sink(sink) {}

  // The next n bytes of the stream.
  void Feed(const uint8_t* p, size_t n) {
    size_t i = 0;
    // A code cut at the last piece's end, completed a byte at a time.
    while (m_nCarry && i < n) {
      m_Carry[m_nCarry++] = p[i++];
      if (Step(m_Carry, m_nCarry)) {
        m_nCarry = 0;
      } else if (m_nPhase == RUNS_BAD) {
        return;
      }
    }
    if (m_nCarry) return;
    while (m_nPhase == RUNS_WALKING) {
      if (n - i >= 2 && p[i]) i += Runs(p + i, n - i);
      const size_t used = Step(p + i, n - i);
      if (!used) break;
      i += used;
    }
    if (m_nPhase == RUNS_WALKING) {
      // Less than a code: kept for the next piece.
      m_nCarry = n - i;
      memcpy(m_Carry, p + i, m_nCarry);
    } else if (m_nPhase == RUNS_ENDED) {
      Trail(p + i, n - i);
    }
  }

  int Phase() const { return m_nPhase; }
  // After the whole compressed size was fed: the stream makes the picture.
  bool Whole() const { return m_nPhase == RUNS_ENDED; }
  // Where the stream ends: the walk, and an end of bitmap after it.
  int64_t StreamBytes() const { return m_nEnd + (m_bEndOfBitmapAfter ? 2 : 0); }

 private:
  // The encoded runs at s, as many as follow one another within the row:
  // most of a stream (a dithered picture is a run per pixel), so they are
  // walked in a loop of their own, which Step would take one by one alike.
  // The first code of another kind, one that leaves the row, or one cut at
  // the piece's end stops it, for Step to tell. The place and the sink are
  // held in locals: a byte the sink stores could otherwise be any member,
  // read again after each run. Called, not inlined: the registers of its
  // loop would crowd those of the walk of the other codes (moves by
  // nothing, a code at a time, ran a third slower beside it).
  [[gnu::noinline]] size_t Runs(const uint8_t* s, size_t n) {
    Sink sink = m_Sink;
    const int64_t row = m_nRow, width = m_nWidth, y = m_y;
    int64_t x = m_x;
    size_t i = 0;
    for (bool more = true; more;) {
      // A dithered stretch: eight runs of one at a time while it lasts...
      uint64_t indexes;
      while (n - i >= 16 && width - x >= 8 && EightRunsOfOne(s + i, &indexes)) {
        sink.Ones(x, y, indexes);
        x += 8;
        i += 16;
      }
      // ...else eight codes one by one before it is asked again, so that
      // mixed runs are not slowed by asking it of every code.
      for (int k = 0; k < 8; ++k, i += 2) {
        const int64_t count = n - i >= 2 ? s[i] : 0;
        if (!count || count > row - x) {
          more = false;
          break;
        }
        if (x < width) sink.Run(x, y, std::min(count, width - x), s[i + 1]);
        x += count;
      }
    }
    m_x = x;
    m_nWalked += static_cast<int64_t>(i);
    return i;
  }
  // The code at s: its bytes when they are all there and it stays within
  // the picture; 0 when more bytes are needed or it leaves the picture.
  size_t Step(const uint8_t* s, size_t n) {
    if (n < 2) return 0;
    const int64_t count = s[0], code = s[1];
    if (count) {
      if (count > m_nRow - m_x) return Bad();
      if (m_x < m_nWidth) m_Sink.Run(m_x, m_y, std::min(count, m_nWidth - m_x), static_cast<uint8_t>(code));
      m_x += count;
      return Took(2, false);
    }
    if (code == 0) {  // end of line
      m_x = 0;
      ++m_y;
      return Took(2, m_y == m_nHeight);
    }
    if (code == 1) return Took(2, true);  // end of bitmap
    if (code == 2) {  // move right and up
      if (n < 4) return 0;
      const int64_t dx = s[2], dy = s[3];
      if (dx > m_nRow - m_x || dy >= m_nHeight - m_y) return Bad();
      m_x += dx;
      m_y += dy;
      return Took(4, false);
    }
    // Pixels stored as they are, padded to 16 bits.
    const int64_t bytes = m_nBits == 8 ? code : (code + 1) / 2;
    const size_t padded = static_cast<size_t>((bytes + 1) & ~int64_t(1));
    if (code > m_nRow - m_x) return Bad();
    if (n - 2 < padded) return 0;
    if (m_x < m_nWidth) m_Sink.Stored(m_x, m_y, std::min(code, m_nWidth - m_x), s + 2);
    m_x += code;
    return Took(2 + padded, false);
  }
  size_t Took(size_t bytes, bool ended) {
    m_nWalked += static_cast<int64_t>(bytes);
    if (ended) {
      m_nEnd = m_nWalked;
      m_nPhase = RUNS_ENDED;
    }
    return bytes;
  }
  size_t Bad() {
    m_nPhase = RUNS_BAD;
    return 0;
  }
  // Bytes after the end: an end of bitmap may follow it, then zeros alone.
  void Trail(const uint8_t* p, size_t n) {
    for (; n && m_nTrail < 2; ++p, --n, ++m_nTrail) {
      if (m_nTrail == 1 && *p == 1) {
        m_bEndOfBitmapAfter = true;
      } else if (*p) {
        m_nPhase = RUNS_BAD;
        return;
      }
    }
    uint8_t any = 0;
    for (size_t k = 0; k < n; ++k) any |= p[k];
    if (any) m_nPhase = RUNS_BAD;
    m_nTrail += static_cast<int64_t>(n);
  }

  const int64_t m_nRow, m_nWidth, m_nHeight, m_nBits;
  Sink& m_Sink;
  int m_nPhase = RUNS_WALKING;
  int64_t m_x = 0, m_y = 0;
  int64_t m_nWalked = 0;  // bytes of the codes walked
  int64_t m_nEnd = 0;     // ... when the walk ended
  int64_t m_nTrail = 0;   // bytes seen after that end
  bool m_bEndOfBitmapAfter = false;
  // A code of 2 + 256 bytes at most, less one, is ever carried over.
  uint8_t m_Carry[2 + 256];
  size_t m_nCarry = 0;
};

struct NoSink {
  void Run(int64_t, int64_t, int64_t, uint8_t) {}
  void Ones(int64_t, int64_t, uint64_t) {}
  void Stored(int64_t, int64_t, int64_t, const uint8_t*) {}
};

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
      // Runs of one pixel are common (dithered pictures): a store, not a call.
      if (count == 1)
        row[x] = code;
      else
        memset(row + x, code, static_cast<size_t>(count));
      return;
    }
    for (int64_t k = 0; k < count; ++k) Put(row, x + k, k & 1 ? code & 15 : code >> 4);
  }
  // Eight runs of one pixel from x on, their codes in the bytes of
  // `indexes`, the first lowest (EightRunsOfOne: a little-endian word, so
  // its bytes lie in memory in the pixels' order).
  void Ones(int64_t x, int64_t y, uint64_t indexes) {
    uint8_t* row = lpRows + y * nStride;
    if (nBits == 8) {
      memcpy(row + x, &indexes, 8);
      return;
    }
    for (int64_t k = 0; k < 8; ++k) Put(row, x + k, static_cast<uint8_t>(indexes >> (8 * k)) >> 4);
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

// Everything a file's start tells of it (the first `have` of its `size`
// bytes), and its layout: all that decides a bitmap but the walk of
// run-length rows, whose compressed size the layout gives as its header
// says.
int CheckHead(const uint8_t* d, int64_t have, int64_t size, BITMAPFILELAYOUT* out) {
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

  // Masks that are no runs of bits.
  for (int i = 0; fields && i < 3; ++i)
    if (!DrawableMask(U32(d + maskOffset + 4 * i), bits)) return BITMAPFILE_FOREIGN;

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

bool FromRuns(const BITMAPFILELAYOUT& l) { return l.nCompression == kBiRle8 || l.nCompression == kBiRle4; }

// The bytes of a run-length stream the file readers hold at a time (SetBitmapStreamBlock).
constexpr int64_t kStreamBlock = int64_t(1) << 18;
std::atomic<int64_t> s_nStreamBlock{kStreamBlock};

// The parts of a checked bitmap after its head, handed out in the order the
// file holds them: from the bytes of a whole file in memory...
struct cBytesInMemory {
  const uint8_t* lpNext;
  int64_t Block() const { return INT64_MAX; }
  bool Read(uint8_t* dst, size_t n) {
    memcpy(dst, Next(n), n);
    return true;
  }
  const uint8_t* Next(size_t n) {
    const uint8_t* at = lpNext;
    lpNext += n;
    return at;
  }
};

// ...or from the file, after its head: what of them the head holds first,
// then the rest read straight into place, or a block at a time into a
// buffer of its own. Bytes between the head and them are read past, never
// held.
struct cBytesInFile {
  FILE* fp;
  const std::vector<uint8_t>& Head;
  int64_t nNext;  // offset in the file of the next byte to hand out
  int64_t nAt;    // offset of the file's read position: the head's end at first
  std::vector<uint8_t> Buffer;

  int64_t Block() const { return std::max<int64_t>(s_nStreamBlock.load(std::memory_order_relaxed), 1); }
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
  // The next n bytes (at most a block), or null when they cannot be read.
  const uint8_t* Next(size_t n) {
    if (nNext + static_cast<int64_t>(n) <= static_cast<int64_t>(Head.size())) {
      const uint8_t* at = Head.data() + nNext;
      nNext += static_cast<int64_t>(n);
      return at;
    }
    if (Buffer.size() < n) Buffer.resize(n);
    return Read(Buffer.data(), n) ? Buffer.data() : nullptr;
  }
};

// Walks the run-length stream of a checked bitmap (its compressed size from
// the header) from where `src` stands, a block at a time, and stops at the
// first code that leaves the picture. BITMAPFILE_OK when its runs make the
// picture, lpnStream then where the stream ends; BITMAPFILE_DAMAGED when
// they do not; BITMAPFILE_MISSING when its bytes could not be read.
template <class Source, class Sink>
int WalkStream(Source& src, const BITMAPFILELAYOUT& l, Sink& sink, int64_t* lpnStream) {
  cRunWalker<Sink> walker(l.nWidth, l.nHeight, l.nBitCount, sink);
  const int64_t block = src.Block();
  for (int64_t left = l.nPixelBytes; left > 0 && walker.Phase() != RUNS_BAD;) {
    const size_t k = static_cast<size_t>(std::min(left, block));
    const uint8_t* p = src.Next(k);
    if (!p) return BITMAPFILE_MISSING;
    walker.Feed(p, k);
    left -= static_cast<int64_t>(k);
  }
  if (!walker.Whole()) return BITMAPFILE_DAMAGED;
  *lpnStream = walker.StreamBytes();
  return BITMAPFILE_OK;
}

// The whole check of a file's start in memory: run-length rows must be in
// hand, and are walked.
int Check(const uint8_t* d, int64_t have, int64_t size, BITMAPFILELAYOUT* out) {
  BITMAPFILELAYOUT l;
  const int check = CheckHead(d, have, size, &l);
  if (check != BITMAPFILE_OK) return check;
  if (FromRuns(l)) {
    if (l.nPixelOffset + l.nPixelBytes > have) return BITMAPFILE_FOREIGN;
    cBytesInMemory src{d + l.nPixelOffset};
    NoSink none;
    int64_t stream = 0;
    const int walked = WalkStream(src, l, none, &stream);
    if (walked != BITMAPFILE_OK) return walked;
  }
  if (out) *out = l;
  return BITMAPFILE_OK;
}

// No name is no file: nothing is opened, and no failed opening noted.
cReadFile OpenForReading(const char* lpszFile) {
  return lpszFile && *lpszFile ? OpenReadFile(lpszFile) : cReadFile(nullptr, fclose);
}

// The head of a file just opened, read from its start (kBitmapHeadBytes, or
// all of a smaller file), and what it tells (CheckHead); BITMAPFILE_MISSING
// when it cannot be read.
int ReadHead(FILE* fp, std::vector<uint8_t>* head, int64_t* size, BITMAPFILELAYOUT* l) {
  *size = BytesLeft(fp);
  if (*size < 0) return BITMAPFILE_MISSING;
  head->resize(static_cast<size_t>(std::min<int64_t>(*size, kBitmapHeadBytes)));
  if (!head->empty() && ReadBytes(fp, head->data(), head->size()) != head->size()) return BITMAPFILE_MISSING;
  return CheckHead(head->data(), static_cast<int64_t>(head->size()), *size, l);
}

// The DIB of a checked bitmap (MakeBottomUpDib): its header, masks and
// table from d (the file's start), its stored rows from `src`, read once,
// straight into their place, or its runs from `src`, unpacked as they are
// read. BITMAPFILE_OK, BITMAPFILE_DAMAGED for runs that do not make the
// picture, BITMAPFILE_MISSING when a read failed or there was no memory for
// the picture.
template <class Source>
int FillDib(const BITMAPFILELAYOUT& l, const uint8_t* d, Source& src, BOTTOMUPDIB* lpDib) {
  const int64_t w = l.nWidth, h = l.nHeight, bits = l.nBitCount;
  const bool runs = FromRuns(l);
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
    bool held = true;
    try {
      rows.assign(static_cast<size_t>(stride * h), 0);
    } catch (const std::bad_alloc&) {
      held = false;
    }
    int64_t stream = 0;
    if (!held) {
      // No memory for the picture: its runs still tell a damaged file from
      // one the program could not take.
      NoSink none;
      const int walked = WalkStream(src, l, none, &stream);
      return walked == BITMAPFILE_OK ? BITMAPFILE_MISSING : walked;
    }
    DibSink sink{rows.data(), stride, bits};
    const int walked = WalkStream(src, l, sink, &stream);
    if (walked != BITMAPFILE_OK) return walked;
  } else if (l.bTopDown) {
    rows.resize(static_cast<size_t>(stride * h));
    for (int64_t y = 0; y < h; ++y)
      if (!src.Read(&rows[static_cast<size_t>((h - 1 - y) * stride)], static_cast<size_t>(stride)))
        return BITMAPFILE_MISSING;
  } else {
    rows.resize(static_cast<size_t>(stride * h));
    if (!src.Read(rows.data(), rows.size())) return BITMAPFILE_MISSING;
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

int CheckBitmapFile(const char* lpszFile, BITMAPFILELAYOUT* lpLayout, std::vector<uint8_t>* lpHead) {
  if (lpLayout) *lpLayout = BITMAPFILELAYOUT{};
  if (lpHead) lpHead->clear();
  const cReadFile fp = OpenForReading(lpszFile);
  if (!fp) return BITMAPFILE_MISSING;
  try {
    std::vector<uint8_t> head;
    int64_t size = 0;
    BITMAPFILELAYOUT l;
    int check = ReadHead(fp.get(), &head, &size, &l);
    if (check == BITMAPFILE_OK && FromRuns(l)) {
      cBytesInFile src{fp.get(), head, l.nPixelOffset, static_cast<int64_t>(head.size()), {}};
      NoSink none;
      int64_t stream = 0;
      check = WalkStream(src, l, none, &stream);
      l.nPixelBytes = stream;
    }
    if (check == BITMAPFILE_MISSING) return check;
    if (check == BITMAPFILE_OK && lpLayout) *lpLayout = l;
    if (lpHead) *lpHead = std::move(head);
    return check;
  } catch (const std::bad_alloc&) {
  }
  if (lpHead) lpHead->clear();
  return BITMAPFILE_MISSING;
}

void SetBitmapStreamBlock(size_t nBytes) {
  s_nStreamBlock.store(nBytes ? static_cast<int64_t>(std::min<size_t>(nBytes, INT64_MAX)) : kStreamBlock,
                       std::memory_order_relaxed);
}

int ReadBottomUpDib(const char* lpszFile, BOTTOMUPDIB* lpDib) {
  *lpDib = BOTTOMUPDIB{};
  const cReadFile fp = OpenForReading(lpszFile);
  if (!fp) return BITMAPFILE_MISSING;
  int check = BITMAPFILE_MISSING;
  try {
    std::vector<uint8_t> head;
    int64_t size = 0;
    BITMAPFILELAYOUT l;
    check = ReadHead(fp.get(), &head, &size, &l);
    if (check != BITMAPFILE_OK) return check;
    cBytesInFile src{fp.get(), head, l.nPixelOffset, static_cast<int64_t>(head.size()), {}};
    check = FillDib(l, head.data(), src, lpDib);
    if (check == BITMAPFILE_OK) return check;
  } catch (const std::bad_alloc&) {
    check = BITMAPFILE_MISSING;
  }
  // The rows could not be read (or the file changed under the reader), there
  // was no memory for the picture, or its runs did not make it.
  *lpDib = BOTTOMUPDIB{};
  return check;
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
  const int64_t size = static_cast<int64_t>(std::min<size_t>(lpData ? nSize : 0, INT64_MAX));
  // The whole file is in hand: what the head passes holds every row or the whole stream.
  if (CheckHead(lpData, size, size, &l) != BITMAPFILE_OK) return 0;
  cBytesInMemory src{lpData + l.nPixelOffset};
  if (FillDib(l, lpData, src, lpDib) == BITMAPFILE_OK) return 1;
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
