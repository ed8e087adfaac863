#pragma once
// A .bmp file held against its own header, before anything reads its pixels:
// the headers, the colour table and every stored row must lie within the
// file; run-length rows must unpack to the picture within the rows and within
// their compressed size. The file size and the image size of uncompressed
// rows are hints that writers often get wrong, and no reader relies on them.
// The sides are held against what the program can show before any row is
// read or unpacked (SetLargestBitmapSides), so that a picture's memory is
// bounded by the picture, however few bytes claim it.
// A file cut short (a copy or a save that stopped) fails here and is told
// apart from a file that is simply no bitmap, so that every loader of a
// picture, in the game and in the editor, refuses it with the same box.
// Portable: tested and fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <vector>

enum eBitmapFileCheck {
  BITMAPFILE_OK = 0,
  BITMAPFILE_MISSING = 1,  // cannot be opened or read
  BITMAPFILE_FOREIGN = 2,  // no bitmap, or one of a kind no loader reads
  BITMAPFILE_DAMAGED = 3,  // a bitmap whose header promises more than the file holds
  BITMAPFILE_TOO_LARGE = 4,  // wider or higher than the program shows (SetLargestBitmapSides)
};

// Where the parts of a checked bitmap lie. Offsets count from the file's start.
struct BITMAPFILELAYOUT {
  int32_t nWidth = 0;
  int32_t nHeight = 0;  // always positive; bTopDown tells the row order
  int32_t bTopDown = 0;
  int32_t nBitCount = 0;    // 1, 4, 8, 16, 24 or 32
  uint32_t nInfoSize = 0;   // 12 for the old core header, else 40 or more
  uint32_t nCompression = 0;
  int64_t nMaskOffset = 0;     // the three bit-field masks (bytes 40-51 of the header, or after a 40-byte one); 0 without
  int64_t nColourOffset = 0;
  int64_t nColourCount = 0;    // entries of the table the file holds for the picture, at most 256
  int32_t nColourEntry = 4;    // bytes of one entry: 3 with the core header
  int64_t nPixelOffset = 0;
  int64_t nRowBytes = 0;       // one stored row, padded to 4 bytes (uncompressed)
  int64_t nPixelBytes = 0;     // every stored row, or the compressed data
  int64_t nFileSize = 0;
};

// The first nHave bytes of a file of nFileSize bytes (at least the headers
// and the colour table for a full check: kBitmapHeadBytes, or all of a
// smaller file; for run-length rows the compressed rows as well, or the file
// is not taken: BITMAPFILE_FOREIGN). The layout is filled only for
// BITMAPFILE_OK.
int CheckBitmapBytes(const uint8_t* lpData, size_t nHave, int64_t nFileSize, BITMAPFILELAYOUT* lpLayout);

// Enough of a file's start to check it: the largest header, the masks and 256 entries.
constexpr size_t kBitmapHeadBytes = 14 + 124 + 12 + 256 * 4;

// The file checked as CheckBitmapBytes checks the whole of it, read once
// from its start: run-length rows are walked as they are read, a block at a
// time, and never held. lpLayout (may be null) as CheckBitmapBytes fills it,
// with the compressed size of run-length rows where their stream ends (the
// zeros a writer pads it with are no part of it). lpHead (may be null)
// receives the start of the file the layout points into (kBitmapHeadBytes,
// or all of a smaller file) whenever it could be read.
int CheckBitmapFile(const char* lpszFile, BITMAPFILELAYOUT* lpLayout, std::vector<uint8_t>* lpHead = nullptr);

// The bytes of a run-length stream the file readers hold at a time (0: the
// usual block); tests set small ones, so that codes fall across its edges.
void SetBitmapStreamBlock(size_t nBytes);

// Neither side of a picture exceeds this: far beyond any surface or texture
// a display gives, and what keeps the layers' row arithmetic small.
constexpr int32_t kMaxBitmapSide = 1 << 16;

// The largest side of a picture the game always shows: DirectDraw surfaces
// are made for it, the largest texture of the Direct3D devices the game
// meets, no larger, so that a picture one back end shows the other shows
// too (a 32-bit surface of it is 1 GiB). The editor, which cannot know the
// device, takes no larger picture.
constexpr int32_t kLargestDirectDrawSide = 16384;

// The largest sides of a picture the program can show, for every check from
// then on: the drawing layer sets them when it starts (the largest texture of
// the Direct3D device, the largest surface DirectDraw is given) and clears
// them (0) at its end. A wider or higher picture is BITMAPFILE_TOO_LARGE,
// told from its header alone: neither its rows nor its runs are read.
// Without them (0, or past kMaxBitmapSide) kMaxBitmapSide holds.
void SetLargestBitmapSides(int32_t nWidth, int32_t nHeight);
void GetLargestBitmapSides(int32_t* lpnWidth, int32_t* lpnHeight);

// The bytes of a stored row of w pixels of `bits` bits: whole 32-bit words.
constexpr int64_t BitmapStride(int64_t w, int64_t bits) { return (w * bits + 31) / 32 * 4; }

// A whole bitmap as the parts of a bottom-up DIB, the one form every loader
// of a picture draws from: a plain 40-byte info header (its height positive,
// its image size 0), the three channel masks of 16-bit bit fields, the
// colour table in entries of four bytes, then every row, the bottom one
// first, uncompressed. Run-length rows are unpacked at their depth (what
// they skip is index 0, what they code into a row's pad is dropped); 32-bit
// bit fields become the plain layout of blue, green and red bytes.
struct BOTTOMUPDIB {
  std::vector<uint8_t> Info;  // header, masks, table: a BITMAPINFO
  std::vector<uint8_t> Rows;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t nBitCount = 0;
  int32_t nColourCount = 0;  // entries after the header and masks
  int32_t bFromRuns = 0;     // the file's rows were run-length ones

  size_t Stride() const { return static_cast<size_t>(BitmapStride(nWidth, nBitCount)); }
  // Row y of the picture counted from the top.
  const uint8_t* RowFromTop(int y) const { return Rows.data() + Stride() * static_cast<size_t>(nHeight - 1 - y); }
};

// 1 when the bytes (a whole file) are a bitmap CheckBitmapBytes takes (its
// rows stored either way up, or run-length ones); 0 otherwise. Its rows take
// the picture's stride times its height, no more.
int MakeBottomUpDib(const uint8_t* lpData, size_t nSize, BOTTOMUPDIB* lpDib);

// The DIB of a picture file, read once from its start: its header checked
// first (so that nothing more is read of one refused), then its rows read
// straight into the DIB, or its runs unpacked into it as they are read, a
// block at a time: the picture is held once, beside no more of the stream
// than a block. The result of CheckBitmapFile, an eBitmapFileCheck:
// BITMAPFILE_OK with the DIB made; BITMAPFILE_DAMAGED for runs found not to
// make the picture (the DIB is then empty); BITMAPFILE_MISSING also when the
// rows cannot be read or the memory for the picture cannot be had. The file
// is closed on every path.
int ReadBottomUpDib(const char* lpszFile, BOTTOMUPDIB* lpDib);

// A channel of a bit-field pixel as 0-255: its bits repeated down the byte
// when it has fewer than 8, its highest 8 when it has more.
uint8_t BitFieldChannel(uint32_t dwPixel, uint32_t dwMask);

// "%s は読み込めない形式の画像です！": a picture that is there and whole but no
// bitmap, or one of a kind the program does not read, with its path.
extern const char* const kForeignBitmapText;
// "%s は大きすぎて表示できない画像です！": a picture wider or higher than the
// program shows (BITMAPFILE_TOO_LARGE), with its path.
extern const char* const kTooLargeBitmapText;

// The text of the box for a picture that did not load, a printf format
// taking its path: kDamagedFileGameText (foundation/msgbox.h) when the file
// is damaged, kForeignBitmapText when it is of a kind no loader reads,
// kTooLargeBitmapText when it is larger than the program shows, else
// lpszOtherwise, the caller's own failure text (missing, or refused by that
// loader alone).
const char* BitmapFailureText(const char* lpszFile, const char* lpszOtherwise);
// The same for a result of CheckBitmapFile the caller has.
const char* BitmapCheckText(int nCheck, const char* lpszOtherwise);
