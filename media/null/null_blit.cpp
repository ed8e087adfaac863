// Blits, fills, draw states and debug text of the null drawing layer: counted
// and recorded, never drawn.
#include <cstdarg>
#include <string>

#include "foundation/text.h"
#include "media/font_layout.h"
#include "media/null/null_internal.h"

namespace {

// What the real blit answers for the rectangles: 1 when something is left
// after clipping, 0 when not (or when a record has no surface).
int Clipped(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
            int sh) {
  // This test comes before the sizes are read, because either pointer may be null and
  // NullHasSurface answers false for that.
  if (!NullHasSurface(lpDst) || !NullHasSurface(lpSrc)) return 0;
  // The rectangles are copied into a local, so the clipping cannot alter the numbers that Blit has
  // already logged.
  BLTRECTS r = {dx, dy, dw, dh, sx, sy, sw, sh};
  return ClipBltRects(DDIsDirect3D() ? 1 : 0, lpDst->nWidth, lpDst->nHeight, lpSrc->nWidth, lpSrc->nHeight, r);
}

// The four public blits end here. The call is logged before anything is clipped, so a blit that
// lands wholly outside, or has a record without a surface, is still counted with the caller's own
// rectangles while the answer is 0.
int Blit(const char* lpszFunc, DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx,
         int sy, int sw, int sh, uint32_t dwFlags) {
  NullLogDraw(NULLCALL_BLIT, lpszFunc, lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
  return Clipped(lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh);
}

// The colour travels in the entry's dwValue. It is a palette number for some callers and a direct
// colour for the D3D twins, so a reader of the log needs the function name to interpret it.
void Fill(const char* lpszFunc, DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor) {
  NullLogDraw(NULLCALL_FILL, lpszFunc, lpSD, x, y, w, h, nullptr, 0, 0, 0, 0, dwColor);
}

}  // namespace

int DDBlt(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
          uint32_t dwFlags) {
  // An unscaled blit: one size serves as both the destination and the source size.
  return Blit("DDBlt", lpDst, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags);
}

int DDBltEx(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
            int sh, uint32_t dwFlags) {
  return Blit("DDBltEx", lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
}

int DDBltTint(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
              uint32_t dwFlags, const DDTINT&) {
  // The tint is not logged, so two calls that differ only in tint leave identical entries.
  return Blit("DDBltTint", lpDst, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags);
}

int DDBltExTint(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                int sh, uint32_t dwFlags, const DDTINT&) {
  return Blit("DDBltExTint", lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
}

// Draw states only shape pixels, which this layer has none of.
void DDSetVertexColor(uint32_t) {}
void DDResetVertexColor() {}
void DDSetColorOp(uint32_t) {}
void DDResetColorOp() {}
void DDSetAlphaOp(uint32_t) {}
void DDResetAlphaOp() {}
// Batches only group what the real layer draws, but whether a blit stood in a
// batch sorted by texture decides the order it lands in.
void DDBeginBatch(int bSort) {
  // A non-zero bSort of whatever size is logged as 1.
  NullLogDraw(NULLCALL_BATCH, "DDBeginBatch", nullptr, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, bSort ? 1u : 0u);
}
// The value 0 matches that of an unsorted DDBeginBatch, so only the function name tells the two
// apart.
void DDEndBatch() { NullLogDraw(NULLCALL_BATCH, "DDEndBatch", nullptr, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0); }
void DDBeginFillBatch() {}
void DDEndFillBatch() {}

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum) {
  Fill("DDFillRect", lpSD, x, y, w, h, dwPalNum);
}

void DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum) {
  // A null record is logged with a size of 0 by 0 instead of being dereferenced.
  Fill("DDFillSurface", lpSD, 0, 0, lpSD ? lpSD->nWidth : 0, lpSD ? lpSD->nHeight : 0, dwPalNum);
}

void DDFillRectD3D(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor) {
  Fill("DDFillRectD3D", lpSD, x, y, w, h, dwColor);
}

void DDFillSurfaceD3D(DDSURFACEDATA* lpSD, uint32_t dwColor) {
  Fill("DDFillSurfaceD3D", lpSD, 0, 0, lpSD ? lpSD->nWidth : 0, lpSD ? lpSD->nHeight : 0, dwColor);
}

void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, uint32_t dwPalNum) { Fill("DDSetPixel", lpSD, x, y, 1, 1, dwPalNum); }

void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, uint32_t dwPalNum) {
  // The circle is logged as its bounding square: cx 10 and r 3 give x 7 and width 7, which covers
  // 7 to 13.
  Fill("DDDrawCircle", lpSD, cx - r, cy - r, 2 * r + 1, 2 * r + 1, dwPalNum);
}

void DDDrawDebugText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA*, const char* lpszText) {
  const char* text = lpszText ? lpszText : "";
  // The box is the cell size times the text's measure: cells of 8 by 16 with a LineLength of 5 and
  // 2 lines give 40 by 32.
  NullLogText(NULLCALL_TEXT, "DDDrawDebugText", lpDst, x, y, cw * LineLength(text), ch * CountLines(text), 0,
              text);
}

void DDDrawDebugTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheet,
                      const char* lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  const std::string text = FormatCut(1024, lpszFormat, args);
  va_end(args);
  // The entry is logged under DDDrawDebugText, so a search of the log for this function's own name
  // finds nothing.
  DDDrawDebugText(lpDst, x, y, cw, ch, lpSheet, text.c_str());
}
