#pragma once
// BMP files as the editor's drawing layer reads them: through the game's own
// reader (foundation/bitmap_file.h), sorted by what the layer shows, the
// rows into a top-down image, the mirrored cells of the other facing
// direction, the masks and the transparent colour. The bitmaps themselves
// (DIB sections) are in gdi_bitmap_win.cpp.
#include <cstddef>
#include <cstdint>

#include "foundation/bitmap_file.h"

enum eBmpResult {
  BMP_OK = 0,
  BMP_UNREADABLE = 1,   // no bitmap, or one of a kind no loader reads
  BMP_UNSUPPORTED = 2,  // a bitmap of a depth the layer does not show (not 8, 24 or 32 bits)
  BMP_DAMAGED = 3,      // a bitmap whose header promises more than the file holds
  BMP_COMPRESSED = 4,   // 8, 24 or 32 bits, compressed in a way no loader reads
  BMP_MISSING = 5,      // cannot be opened or read whole, or no memory for its picture
  BMP_TOO_LARGE = 6,    // wider or higher than the editor shows (kMaxBmpSide)
};

// Neither side of an image may exceed this: the largest the game always
// shows, so that what the editor takes the game shows too. The editor makes
// it the largest sides of every picture it reads when it starts
// (UseEditorBitmapSides), so that a larger one is refused by name from its
// header, as in the game, before anything of it is read or unpacked.
constexpr int kMaxBmpSide = kLargestDirectDrawSide;
void UseEditorBitmapSides();

// "%s の読み込みに失敗しました！…": the box for a bitmap of a depth the layer
// does not show, and for one compressed in a way no loader reads.
extern const char* const kBmpDepthText;
extern const char* const kBmpCompressionText;

// A picture file as the bottom-up DIB of the game's reader (ReadBottomUpDib),
// sorted by what the layer shows: BMP_OK for 8, 24 and 32 bits (rows either
// way up, run-length ones, bit fields, the old core header). A bitmap the
// reader takes or refuses at another depth is BMP_UNSUPPORTED; one at these
// depths that it refuses is BMP_COMPRESSED when compressed, else
// BMP_UNREADABLE. The DIB is empty unless BMP_OK.
int ReadBmpImage(const char* fileName, BOTTOMUPDIB* dib);

// The text of the box for a result that is not BMP_OK, a printf format
// taking the file's path; `missing` (the caller's own) for BMP_MISSING.
const char* BmpResultText(int result, const char* missing);

// The text of the box for a picture file this layer did not load, a printf
// format taking its path: kDamagedFileGameText when it is damaged,
// kBmpCompressionText when compressed in a way no loader reads,
// kForeignBitmapText (foundation/bitmap_file.h) when it is there but of
// another kind or depth, else `otherwise` (it cannot be opened).
const char* BmpFailureText(const char* fileName, const char* otherwise);

// Bytes of one row of width pixels, padded to 4 bytes (as files and DIB
// sections store them); 0 for a row of more than 2 GiB.
uint32_t BmpRowBytes(int width, int bitCount);

// The DIB's rows into a top-down image whose rows are dstStride bytes apart.
void CopyBmpRows(const BOTTOMUPDIB& dib, uint8_t* dst, size_t dstStride);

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
