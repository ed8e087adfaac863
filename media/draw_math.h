#pragma once
// Portable arithmetic of the drawing layer: clipping, texture sizes, batch
// sort keys and runs, colour and pixel conversions, mirror positions, circle
// points and the debug-font cell rule. No Windows API here, so all of it is
// tested natively under the sanitizers as well as under Wine.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/bitmap_file.h"  // kLargestDirectDrawSide

// Shifts and maxima of one pixel layout (red, green, blue, alpha).
struct PIXELCHANNELS {
  int nShiftR, nShiftG, nShiftB, nShiftA;
  int nMaxR, nMaxG, nMaxB, nMaxA;
};

// Layouts the Direct3D start chooses (the DirectDraw ones come from the primary surface).
constexpr PIXELCHANNELS kPixelFormatARGB32 = {16, 8, 0, 24, 255, 255, 255, 255};
constexpr PIXELCHANNELS kPixelFormatA1R5G5B5 = {10, 5, 0, 15, 31, 31, 31, 1};
constexpr PIXELCHANNELS kPixelFormatR5G6B5 = {11, 5, 0, 16, 31, 63, 31, 0};

// ---- Clipping -------------------------------------------------------------

// One blit's rectangles; all values in pixels. sw/sh may be negative (a mirrored
// Direct3D side: origin at the right or bottom edge).
struct BLTRECTS {
  int dx, dy, dw, dh;
  int sx, sy, sw, sh;
};

// Clips a blit against the requested sizes of source and destination.
// bD3D: Direct3D rules (mirrored sides kept, destination left to the device).
// Returns 1 when something is left to draw, 0 otherwise.
int ClipBltRects(int bD3D, int nDestWidth, int nDestHeight, int nSrcWidth, int nSrcHeight, BLTRECTS& r);

// Moves a source rectangle to the mirrored position inside its own cell
// (alias records with mirror cells). A cell size of 0 leaves that axis alone.
void MirrorSourceRect(int nMirrorWidth, int nMirrorHeight, int& sx, int& sy, int& sw, int& sh);

// Destination column (or row) of source column x inside mirror cells of m;
// m <= 0 keeps x.
inline int MirrorPosition(int x, int m) { return m > 0 ? m * (x / m + 1) - x % m - 1 : x; }

// Clips a fill rectangle to a surface of nWidth x nHeight: an edge moved
// inwards shortens the rectangle by as much. False when nothing is left.
bool ClipFillRect(int nWidth, int nHeight, int& x, int& y, int& w, int& h);

// Source offset of destination offset `off` of a scaled pixel copy.
// Returns false when the pixel is to be skipped.
bool ScaledSourceOffset(int off, int nDestSize, int nSrcSize, int& u);

// ---- Texture sizes --------------------------------------------------------

// Twice the highest set bit for a value that is not a power of two; 0 stays 0.
int RoundUpPow2(int n);
void AdjustTextureSize(int bPow2, int bSquareOnly, int& w, int& h);
// The largest sides of a picture whose texture (AdjustTextureSize) fits a
// device's largest texture (0: no limit told, kLargestDirectDrawSide): with
// sides of powers of two only, the largest power of two within it; with
// square textures only, the smaller side for both.
void LargestPictureSides(int bPow2, int bSquareOnly, int nMaxTexWidth, int nMaxTexHeight, int& w, int& h);

// ---- Draw batch -----------------------------------------------------------

// Registration keys grow by this step per registered texture.
constexpr int kBatchOrderStep = 100000;
// Longest run drawn with one index buffer: 4 indices per quad must stay below 65536.
constexpr int kMaxQuadsPerRun = 16384;

// Order key of the n-th registered texture (n from 0).
inline int32_t BatchOrderKey(int nRegistered) { return (nRegistered + 1) * kBatchOrderStep; }
// Sort key of a request: the texture's order key ranks first, the submission
// number second, so keys of two textures never overlap whatever the queue length.
inline int64_t BatchSortKey(int32_t nOrderKey, uint32_t nSubmission) {
  return (static_cast<int64_t>(nOrderKey) << 32) | nSubmission;
}

// Splits [0, count) into runs of consecutive items for which same(i - 1, i)
// holds, no run longer than nMaxRun. Returns (start, length) pairs.
template <class SameFn>
std::vector<std::pair<int, int>> SplitRuns(int count, int nMaxRun, SameFn same) {
  std::vector<std::pair<int, int>> runs;
  int start = 0;
  for (int i = 1; i <= count; ++i) {
    if (i < count && same(i - 1, i) && i - start < nMaxRun) continue;
    runs.emplace_back(start, i - start);
    start = i;
  }
  return runs;
}

// Vertex of a textured or coloured quad (FVF 0x144, 28 bytes).
struct QUADVERTEX {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(QUADVERTEX) == 28, "vertex layout of FVF 0x144");

// The four vertices (top-left, bottom-left, top-right, bottom-right) of a
// quad drawing the clipped source rectangle onto the destination rectangle.
void BuildBltQuad(const BLTRECTS& r, int nTexWidth, int nTexHeight, uint32_t color, QUADVERTEX out[4]);
// The four vertices of a fill (texture coordinates (0,0),(0,h),(w,0),(w,h)).
void BuildFillQuad(int x, int y, int w, int h, uint32_t color, QUADVERTEX out[4]);

// ---- Colours --------------------------------------------------------------

inline uint32_t OpaqueArgb(int r, int g, int b) {
  return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
// Raw channel values (already in the layout's range) masked and placed.
uint32_t PackRawChannels(int r, int g, int b, const PIXELCHANNELS& f);
// 0-255 components scaled to the layout's maxima (integer division) and placed.
uint32_t PackScaledChannels(int r, int g, int b, const PIXELCHANNELS& f);
// The channel of a pixel scaled back to 0-255.
int ChannelTo255(uint32_t pixel, int shift, int max);
// 16-bit value of a 24/32-bit bitmap pixel: the transparent key colour gives
// transPixel; an opaque colour that lands on transPixel is moved by one.
uint32_t BitmapPixelTo16(int r, int g, int b, int keyR, int keyG, int keyB, uint32_t transPixel,
                         const PIXELCHANNELS& f);
// An opaque colour (0xFFRRGGBB) as a pixel of the layout: each channel's
// highest bits, no alpha, as the system's copy of a picture onto a screen of
// fewer bits keeps them (exact where the layout has 8 bits a channel).
uint32_t TruncatedPixel(uint32_t argb, const PIXELCHANNELS& f);
// ARGB colour scaled into a 16-bit pixel of the layout, alpha included.
uint32_t ArgbTo16(uint32_t argb, const PIXELCHANNELS& f);
// A texture-layout pixel placed into the full-screen R5G6B5 back buffer
// (green doubled, alpha dropped).
uint32_t TexelToBack16(uint32_t pixel, const PIXELCHANNELS& tex, const PIXELCHANNELS& back);
// Shift and maximum of one colour mask (shift counted up to nBitCount bits).
void ChannelFromMask(uint32_t mask, int nBitCount, int& shift, int& max);

// ---- Palette bitmap -------------------------------------------------------

// The 256 palette colours are the pixels of the 16 x 16 square at rows 8-23,
// columns 0-15 of the palette bitmap.
inline int PaletteSquareX(int n) { return n % 16; }
inline int PaletteSquareY(int n) { return 8 + n / 16; }

// ---- Primitives -----------------------------------------------------------

struct POINT2 {
  int x, y;
};
// The points the midpoint circle plots, in drawing order (eight per step);
// empty for r < 1.
std::vector<POINT2> CirclePoints(int cx, int cy, int r);

// Row of the debug-font cell of byte c (column is c & 15).
int DebugTextRow(unsigned char c);
struct DEBUGGLYPH {
  int x, y;    // destination
  int sx, sy;  // source cell
};
// Lays out debug text: a line feed starts a new line at x; a line that
// reaches nScreenWidth continues on the next line at x.
std::vector<DEBUGGLYPH> LayoutDebugText(const char* text, int x, int y, int cw, int ch, int nScreenWidth);
