// Palette, transparent colour, fades and effect blits of the null drawing
// layer. Palette arithmetic and fade steps are the real layer's (media/fx_fade.h);
// an effect blit is one recorded call.
#include <algorithm>
#include <string>

#include "foundation/log.h"
#include "media/bitmap_header.h"
#include "media/dd_fx_base.h"
#include "media/fx_fade.h"
#include "media/null/null_internal.h"

// Does the palette and colour arithmetic for real, while effect blits only become log entries.
// DDFadeOut and DDFadeIn share Fade, which advances an angle chosen by direction and back end, and
// on an 8-bit DirectDraw screen also blends the palette and sets it through DDSetPaletteEntries.
// Palette loading and the file form of DDSetTransmit take their colours from a bitmap's header.
// Most effect blits go through Effect, and the per-pixel ones then answer through Lockable.
// Results depend on the back end and g_nBpp, so DDInit has to run first.
uint8_t g_BlendTable[65536];

namespace {

// The four fade angles, as on the real layer: each persists between calls and
// restarts when its fade completes.
FxFade s_FadeOutD3D = FxFade::Out();
FxFade s_FadeOutDD = FxFade::Out();
FxFade s_FadeInD3D = FxFade::In();
FxFade s_FadeInDD = FxFade::In();

// Takes one step of a fade and returns true when that step completes it, so a scene calls it
// repeatedly until then. The Direct3D and DirectDraw angles are separate, and only the live back
// end's one moves.
bool Fade(FxFade& d3d, FxFade& dd, DDPALENTRY* lpPalette, int nFirst, int nLast, int r, int g, int b, double speed,
          DDPALENTRY* lpSrcPalette, bool bImmediate) {
  if (DDIsDirect3D()) {
    // Immediate comes before Advance so that it affects this very call, not the next one.
    if (bImmediate) d3d.Immediate();
    return d3d.Advance(speed) != 0;
  }
  // No screen: nothing to fade, and a scene waiting for the end must not wait forever.
  if (!DDIsDirectDraw()) return true;
  if (bImmediate) dd.Immediate();
  // An 8-bit screen fades through its palette, which callers read back.
  if (g_nBpp == 8) {
    // The level is read before Advance moves the angle, so the palette shows the current step and
    // the next call shows the one after.
    DDBlendPalette(lpPalette, nFirst, nLast, FxFadeLevel(dd.m_dAngle), r, g, b, lpSrcPalette);
    DDSetPaletteEntries(lpPalette, nFirst, nLast);
  }
  return dd.Advance(speed) != 0;
}

void Effect(const char* lpszFunc, DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx,
            int sy, uint32_t dwFlags) {
  // One size serves for both rectangles, since these effects are not scaled. The entry is made
  // even when a record is null or has no surface.
  NullLogDraw(NULLCALL_EFFECT, lpszFunc, lpDst, x, y, w, h, lpSrc, sx, sy, w, h, dwFlags);
}

// The real per-pixel effects fail when a record cannot be locked.
bool Lockable(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc) {
  return NullHasSurface(lpDst) && NullHasSurface(lpSrc);
}

}  // namespace

// ---- Palette and transparent colour -------------------------------------------

bool DDLoadPaletteFromFile(DDPALENTRY* lpPalette, const char* lpszFile, int) {
  BMPHEADER bmp;
  // On a header that cannot be read the palette is left untouched.
  if (!ReadBitmapHeader(lpszFile, &bmp)) return false;
  // The colour table stands in for the palette square the real layer reads
  // off the screen-format copy on deeper DirectDraw screens.
  const bool keepFlags = DDIsDirectDraw() && g_nBpp == 8;
  // Only as many entries as the file's table holds are written; the rest keep their old values.
  // The caller's array must have room for nColors entries.
  for (int i = 0; i < bmp.nColors; ++i) {
    // On an 8-bit DirectDraw screen the first and last ten entries get 2 and those between get 1:
    // index 9 gives 2, 10 and 245 give 1, 246 gives 2. Elsewhere the byte is 0xFF.
    const uint8_t flags = keepFlags ? ((i < 10 || i >= 246) ? 2 : 1) : 0xFF;  // PC_EXPLICIT, PC_RESERVED
    lpPalette[i] = {bmp.Colors[i][0], bmp.Colors[i][1], bmp.Colors[i][2], flags};
  }
  // The whole range is set even if the file held fewer colours, which logs one palette call of 256
  // entries.
  if (keepFlags) DDSetPaletteEntries(lpPalette, 0, 255);
  return true;
}

void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue) {
  // On Direct3D the colour passed in is ignored, and at 16 bits g_dwTransPixel keeps its old
  // value.
  if (DDIsDirect3D()) {
    // Textures mark transparency with alpha 0.
    if (g_nBpp == 32) g_dwTransPixel = 0;
    return;
  }
  if (!DDIsDirectDraw()) return;
  // The depth decides how the channels are packed. At 8 bits neither branch applies, and the pixel
  // value is left to the overload that takes a file.
  if (g_nBpp == 32 || g_nBpp == 24) g_dwTransPixel = PackRawChannels(cbRed, cbGreen, cbBlue, g_PixelFormat);
  else if (g_nBpp == 16) g_dwTransPixel = PackScaledChannels(cbRed, cbGreen, cbBlue, g_PixelFormat);
}

int DDSetTransmit(const char* lpszFile) {
  BMPHEADER bmp;
  if (!ReadBitmapHeader(lpszFile, &bmp)) {
    WriteLogF("%s 作成失敗！", lpszFile ? lpszFile : "");
    return 0;
  }
  // The palette bitmap's top-left pixel is colour 0 of its table.
  if (g_nBpp == 8) g_dwTransPixel = 0;
  else if (bmp.nColors > 0) DDSetTransmit(bmp.Colors[0][0], bmp.Colors[0][1], bmp.Colors[0][2]);
  // Success means that the header was read. Above 8 bits, a file without a colour table still
  // answers 1 but leaves the transparent pixel as it was.
  return 1;
}

// Turns a palette number into a pixel value for the current screen. At 8 bits the number already
// is the pixel, so it is returned without a range check.
uint32_t PalNumToRGB(uint32_t dwPalNum) {
  if (g_nBpp == 8) return dwPalNum;
  if (DDIsDirect3D()) {
    // Direct3D logs a number above 255 and answers 0, while DirectDraw below keeps only the low
    // byte, so 300 reads entry 44.
    if (dwPalNum > 255) {
      WriteLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %u", dwPalNum);
      return 0;
    }
    // Number 0 is fully transparent whatever colour the palette holds there; the other numbers
    // come out opaque.
    if (dwPalNum == 0) return 0;
    const DDPALENTRY& e = g_LoadedPalette[dwPalNum];
    return OpaqueArgb(e.peRed, e.peGreen, e.peBlue);
  }
  const DDPALENTRY& e = g_LoadedPalette[dwPalNum & 255];
  if (g_nBpp == 16) return PackRawChannels(e.peRed, e.peGreen, e.peBlue, g_PixelFormat);
  // At 24 and 32 bits the top byte stays 0: red 255, green 128, blue 0 give 0x00FF8000.
  return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

int DDSetPaletteEntries(const DDPALENTRY* lpPalette, int nFirst, int nLast) {
  if (!DDIsDirectDraw() || g_nBpp != 8 || !lpPalette) return 0;
  // The range is cut to the 256 entries: -5 to 300 becomes 0 to 255. A range that is empty after
  // the cut answers 0 and logs nothing.
  const int first = std::max(nFirst, 0), last = std::min(nLast, 255);
  if (first > last) return 0;
  // A palette entry has no rectangle, so x carries the first index and w the number of entries.
  // The colours themselves are not logged.
  NullLogDraw(NULLCALL_PALETTE, "DDSetPaletteEntries", nullptr, first, 0, last - first + 1, 0, nullptr, 0, 0, 0, 0,
              0);
  return 1;
}

// ---- Fades and palette effects ------------------------------------------------

bool DDFadeOut(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
               DDPALENTRY* lpSrcPalette, bool bImmediate) {
  // Fading out has its own pair of angles, so it does not disturb the progress of a fade-in.
  return Fade(s_FadeOutD3D, s_FadeOutDD, lpPalette, nFirst, nLast, nRed, nGreen, nBlue, dSpeed, lpSrcPalette,
              bImmediate);
}

bool DDFadeIn(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
              DDPALENTRY* lpSrcPalette, bool bImmediate) {
  return Fade(s_FadeInD3D, s_FadeInDD, lpPalette, nFirst, nLast, nRed, nGreen, nBlue, dSpeed, lpSrcPalette,
              bImmediate);
}

bool DDLoadRawFile(uint8_t* lpBuffer, const char* lpszFile) {
  // Direct3D reports success without opening the file and leaves the buffer as it was; otherwise
  // the file is really read.
  if (DDIsDirect3D()) return true;
  return FxLoadRawFile(lpBuffer, lpszFile) != 0;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                  uint8_t bGreen, uint8_t bBlue) {
  // The alpha replaces the one OpaqueArgb sets, which the mask removes: nAlpha 128 with pure red
  // gives 0x80FF0000. Only the low byte of nAlpha counts, so 256 becomes 0.
  const uint32_t argb = (uint32_t(nAlpha & 255) << 24) | (OpaqueArgb(bRed, bGreen, bBlue) & 0xFFFFFF);
  NullLogDraw(NULLCALL_EFFECT, "DDChangeColor", lpDstSD, x, y, nWidth, nHeight, nullptr, 0, 0, 0, 0, argb);
  return 1;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                  uint8_t bRed, uint8_t bGreen, uint8_t bBlue) {
  const uint32_t argb = (uint32_t(nAlpha & 255) << 24) | (OpaqueArgb(bRed, bGreen, bBlue) & 0xFFFFFF);
  // The source rectangle has the same position as the destination, as this overload takes only one
  // pair of coordinates.
  NullLogDraw(NULLCALL_EFFECT, "DDChangeColor", lpDstSD, x, y, nWidth, nHeight, lpSrcSD, x, y, nWidth, nHeight,
              argb);
  return 1;
}

// ---- Effect blits -----------------------------------------------------------------

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, uint32_t dwPalNum) {
  NullLogDraw(NULLCALL_EFFECT, "DDDrawFrame", lpDst, x, y, nWidth, nHeight, nullptr, 0, 0, 0, 0, dwPalNum);
}

void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int,
                 uint32_t dwPalNum) {
  // The source is logged from its top-left corner, since the caller passes no source position.
  NullLogDraw(NULLCALL_EFFECT, "DDBltFramed", lpDst, x, y, nWidth, nHeight, lpSrc, 0, 0, nWidth, nHeight, dwPalNum);
}

// The text is the number as the strip shows it; the source is the strip and
// its first digit's corner.
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nDigitWidth, int nDigitHeight, DDSURFACEDATA* lpStrip,
                  int nStripX, int nStripY, uint32_t dwFlags, int nValue, int, int) {
  // Added directly because this entry needs both a source and a text, and each log shorthand
  // carries only one of them. The rectangle is that of a single digit, not of the whole number,
  // and a negative value is written as "0".
  g_NullLog.Add(NULLCALL{NULLCALL_EFFECT, "DDDrawNumber", lpDst, x, y, nDigitWidth, nDigitHeight, lpStrip, nStripX,
                         nStripY, nDigitWidth, nDigitHeight, dwFlags, std::to_string(std::max(nValue, 0))});
}

void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, double, int, int,
               DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags, int) {
  Effect("DDBltWave", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
}

void DDBltSplit(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, int, DDSURFACEDATA* lpSrc, int sx,
                int sy, uint32_t dwFlags, int) {
  Effect("DDBltSplit", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
}

void DDBltTurn(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpFront, int fx, int fy,
               DDSURFACEDATA*, int, int, int, int, uint32_t dwFlags, int, int) {
  // Only the front surface is logged; the second surface and its coordinates are dropped.
  Effect("DDBltTurn", lpDst, x, y, nWidth, nHeight, lpFront, fx, fy, dwFlags);
}

void DDBltBurst(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                int, uint32_t dwFlags) {
  Effect("DDBltBurst", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
}

void DDBltCircle(DDSURFACEDATA* lpDst, int cx, int cy, int nHalfWidth, int nHalfHeight, int, int, DDSURFACEDATA* lpSrc,
                 int scx, int scy, uint32_t dwFlags) {
  // Centre and half sizes become a corner and full sizes: cx 100 with half width 30 gives x 70 and
  // width 60. The source centre is shifted by the same halves.
  Effect("DDBltCircle", lpDst, cx - nHalfWidth, cy - nHalfHeight, 2 * nHalfWidth, 2 * nHalfHeight, lpSrc,
         scx - nHalfWidth, scy - nHalfHeight, dwFlags);
}

// ---- Per-pixel effects ------------------------------------------------------------

bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                      int sy, uint32_t dwFlags, DDPALENTRY*, uint8_t*, uint8_t, int) {
  Effect("DDBltColorChange", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  // Checked after logging, so a failing effect is still counted.
  return Lockable(lpDst, lpSrc);
}

bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                uint32_t dwFlags, uint8_t*, int) {
  Effect("DDBltAlpha", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  return Lockable(lpDst, lpSrc);
}

bool DDBltHalfAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                    uint32_t dwFlags, uint8_t*) {
  Effect("DDBltHalfAlpha", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  return Lockable(lpDst, lpSrc);
}

bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, int, DDSURFACEDATA* lpSrc, int sx,
               int sy, uint32_t dwFlags) {
  Effect("DDBltBlur", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  return Lockable(lpDst, lpSrc);
}

bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, DDSURFACEDATA* lpSrc, int sx, int sy,
                 uint32_t dwFlags) {
  Effect("DDBltMosaic", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  return Lockable(lpDst, lpSrc);
}

bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int, DDSURFACEDATA* lpSrc, int scx, int scy,
               uint32_t dwFlags, int) {
  // The lens is logged as a square around its centre: cx 50 and radius 16 give x 34 and width 32.
  Effect("DDBltLens", lpDst, cx - nRadius, cy - nRadius, 2 * nRadius, 2 * nRadius, lpSrc, scx - nRadius,
         scy - nRadius, dwFlags);
  return Lockable(lpDst, lpSrc);
}

bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int, int, int, DDSURFACEDATA* lpSrc,
                 int sx, int sy, uint32_t dwFlags) {
  Effect("DDBltRotate", lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags);
  // The answer depends only on the two records having surfaces; a rectangle wholly outside them
  // still gives true.
  return Lockable(lpDst, lpSrc);
}
