#pragma once
// BMP files as the editor's drawing layer reads them, over bytes in memory:
// the header checks, the rows into a top-down image, the mirrored cells of
// the other facing direction, the masks and the transparent colour. The
// bitmaps themselves (DIB sections) are in gdi_bitmap_win.cpp.
#include <cstddef>
#include <cstdint>

enum eBmpResult {
  BMP_OK = 0,
  BMP_UNREADABLE = 1,   // not a BMP, truncated, or of an absurd size
  BMP_UNSUPPORTED = 2,  // a BMP of another depth, compression or header kind
  BMP_DAMAGED = 3,      // a BMP whose header promises more than the file holds
};

// Neither side of an image may exceed this.
constexpr int kMaxBmpSide = 32767;

struct BMPHEADER {
  int nWidth = 0;
  int nHeight = 0;  // always positive; bTopDown tells the row order
  int nBitCount = 0;
  int bTopDown = 0;
  uint32_t nPixelOffset = 0;
  uint32_t nRowBytes = 0;  // the file's rows, padded to 4 bytes
  uint32_t nColourOffset = 0;
  uint32_t nColourCount = 0;
};

// Checks the file against its header (CheckBitmapBytes, foundation/bitmap_file.h),
// then the signature, the header size, the depth (8, 24 or 32 bits), the
// compression (none, or 32-bit fields in the usual blue-green-red places)
// and the sizes.
int ParseBmpHeader(const uint8_t* data, size_t size, BMPHEADER* out);

// The text of the box for a picture file this layer did not load, a printf
// format taking its path: kDamagedFileGameText when it is damaged,
// kForeignBitmapText (foundation/bitmap_file.h) when it is there but no
// bitmap of a kind this layer reads, else `otherwise` (it cannot be opened).
const char* BmpFailureText(const char* fileName, const char* otherwise);

// Bytes of one row of width pixels, padded to 4 bytes (as files and DIB
// sections store them); 0 for a row of more than 2 GiB.
uint32_t BmpRowBytes(int width, int bitCount);

// The file's rows into a top-down image whose rows are dstStride bytes apart.
void CopyBmpRows(const BMPHEADER& header, const uint8_t* data, uint8_t* dst, size_t dstStride);

// The colour table (blue, green, red, reserved) of a bitmap of 8 bits or
// fewer from the start of its file, as the game's reader takes it
// (CheckBitmapBytes, foundation/bitmap_file.h); the entries the file does
// not hold stay 0. The check's result (an eBitmapFileCheck),
// BITMAPFILE_FOREIGN for a picture of more bits, which has none.
int ReadBmpColourTable(const uint8_t* head, size_t have, int64_t fileSize, uint8_t table[256][4]);

// The other facing direction: with both cell sizes every whole cell turns by
// half a turn; with the width only every whole column strip is mirrored left
// to right; with the height only every whole row strip top to bottom.
// Pixels beyond the last whole cell stay.
void MirrorBmpCells(uint8_t* pixels, size_t stride, int width, int height, int bytesPerPixel, int cellWidth,
                    int cellHeight);

// An 8-bit mask: 255 where the image holds the transparent index, the mask
// index elsewhere.
void MakeBmpMask8(const uint8_t* image, uint8_t* mask, size_t stride, int width, int height, uint8_t transIndex,
                  uint8_t maskIndex);

// 24- and 32-bit: 1 when the pixel (blue, green, red in memory) is the
// transparent colour whose bytes 0, 1, 2 hold red, green, blue.
int IsBmpTransparent(const uint8_t* pixel, uint32_t transColour24);

// A 24- or 32-bit mask: white where the image is transparent, black
// elsewhere; a 32-bit pixel keeps its fourth byte.
void MakeBmpMaskRgb(const uint8_t* image, uint8_t* mask, size_t stride, int width, int height, int bytesPerPixel,
                    uint32_t transColour24);

// The entry from first to last of a colour table (blue, green, red,
// reserved) nearest to a colour (blue, green, red): the least sum of the
// squared differences of the three components; of equal ones the lowest
// index. The entry `skip` (-1: none) is never chosen.
int NearestColourIndex(const uint8_t (*table)[4], const uint8_t* bgr, int first, int last, int skip);

// A 24- or 32-bit top-down image as an 8-bit one over the colour table:
// the transparent colour becomes transIndex, every other pixel the nearest
// other entry of the table, so that the picture keeps its transparency.
void ReduceBmpToTable(const uint8_t* image, size_t stride, int width, int height, int bytesPerPixel,
                      const uint8_t (*table)[4], uint32_t transColour24, uint8_t transIndex, uint8_t* out,
                      size_t outStride);

// The transparent pixels of a 24- or 32-bit image become black.
void BlackenBmpTransparent(uint8_t* image, size_t stride, int width, int height, int bytesPerPixel,
                           uint32_t transColour24);
