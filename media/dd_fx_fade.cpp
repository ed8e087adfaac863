// Fades, palette effects and the Direct3D screen colour.
#include <algorithm>

#include "foundation/log.h"
#include "media/dd_fx_internal.h"
#include "media/fx_fade.h"

uint8_t g_BlendTable[65536];

namespace {

// The four fade angles; each persists between calls and restarts when its fade completes.
FxFade s_FadeOutD3D = FxFade::Out();
FxFade s_FadeOutDD = FxFade::Out();
FxFade s_FadeInD3D = FxFade::In();
FxFade s_FadeInDD = FxFade::In();

FxPalEntry* Pal(DDPALENTRY* p) { return reinterpret_cast<FxPalEntry*>(p); }
// Pal reinterprets the pointer, so both types need the same field order too; this checks only
// their size.
static_assert(sizeof(DDPALENTRY) == sizeof(FxPalEntry), "palette entry layout");

// Direct3D: a black quad of alpha 255 - trunc(255 sin(angle)) over the whole target.
bool FadeD3D(FxFade& fade, double speed, bool bImmediate) {
  // Comes before the alpha is worked out, so the jump shows in this same call.
  if (bImmediate) fade.Immediate();
  DDSURFACEDATA* target = &BackBuffer;
  // FxDrawQuad does no redirection itself, and the quad must have the size of the surface really
  // drawn into.
  DDRedirectTarget(&target);
  // Black with only the alpha changing: angle 0 gives 255 and an opaque quad, a sine of one half
  // gives 255 - 127 = 128, and a sine of 1 gives 0, which leaves the picture clear.
  const DWORD color = static_cast<DWORD>(FxFadeAlpha(fade.m_dAngle)) << 24;
  QUADVERTEX v[4];
  FxRectQuad(0, 0, static_cast<float>(target->nWidth), static_cast<float>(target->nHeight), 0, 0,
             static_cast<float>(target->nWidth), static_cast<float>(target->nHeight), target->nTexWidth,
             target->nTexHeight, color, v);
  const int drawn = FxDrawQuad(target, target, nullptr, v, [] {
    // Only the vertex colour shows; these states are left set.
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  });
  // A scene or target failure keeps the angle, so the step is tried again.
  if (drawn == 0) return false;
  // A result of -1 still advances: without a usable vertex buffer the fade is not seen, but it
  // does end.
  return fade.Advance(speed) != 0;
}

bool FadeDD(FxFade& fade, DDPALENTRY* lpPalette, int nFirst, int nLast, int r, int g, int b, double speed,
            DDPALENTRY* lpSrcPalette, bool bImmediate) {
  // The picture is copied only at the first step, because later steps write to BackBuffer and
  // blending their result again would fade it twice. This must stay ahead of Immediate, which may
  // move the angle off its start. At 8 bits the palette is faded, so no copy is needed.
  if (fade.AtStart() && g_nBpp != 8) DDBlt(&FadeSD, 0, 0, FadeSD.nWidth, FadeSD.nHeight, &BackBuffer, 0, 0, 0);
  if (bImmediate) fade.Immediate();
  const int level = FxFadeLevel(fade.m_dAngle);
  if (g_nBpp == 8) {
    DDBlendPalette(lpPalette, nFirst, nLast, level, r, g, b, lpSrcPalette);
    // Both ends are inclusive: -5 to 300 becomes 0 to 255, which is 256 entries. A range that is
    // empty after clamping leaves the screen palette alone.
    const int first = std::max(nFirst, 0), last = std::min(nLast, 255);
    if (g_lpDDPalette && first <= last)
      g_lpDDPalette->SetEntries(0, static_cast<DWORD>(first), static_cast<DWORD>(last - first + 1),
                                WinPalette(lpPalette + first));
  } else if (g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32) {
    // The result is not used: a failed lock loses this step's picture, but the angle moves on.
    DDFade_UnPal(&BackBuffer, level, r, g, b, &FadeSD);
  }
  return fade.Advance(speed) != 0;
}

bool Fade(FxFade& d3d, FxFade& dd, DDPALENTRY* lpPalette, int nFirst, int nLast, int r, int g, int b, double speed,
          DDPALENTRY* lpSrcPalette, bool bImmediate) {
  // Direct3D ignores the palettes, the range and the colour; it fades with black only.
  if (g_lpDTCon) return FadeD3D(d3d, speed, bImmediate);
  if (g_lpDD) return FadeDD(dd, lpPalette, nFirst, nLast, r, g, b, speed, lpSrcPalette, bImmediate);
  // No screen: nothing to fade, and a scene waiting for the end must not wait forever.
  return true;
}

}  // namespace

bool DDFadeOut(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
               DDPALENTRY* lpSrcPalette, bool bImmediate) {
  return Fade(s_FadeOutD3D, s_FadeOutDD, lpPalette, nFirst, nLast, nRed, nGreen, nBlue, dSpeed, lpSrcPalette,
              bImmediate);
}

bool DDFadeIn(DDPALENTRY* lpPalette, int nFirst, int nLast, int nRed, int nGreen, int nBlue, double dSpeed,
              DDPALENTRY* lpSrcPalette, bool bImmediate) {
  return Fade(s_FadeInD3D, s_FadeInDD, lpPalette, nFirst, nLast, nRed, nGreen, nBlue, dSpeed, lpSrcPalette,
              bImmediate);
}

int DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nLevel, int nRed, int nGreen, int nBlue, DDSURFACEDATA* lpSrcSD) {
  if (g_lpDTCon) {
    WriteLog("D3DではDDFade_UnPalは未対応");
    return 1;
  }
  // The locks are released when this object goes out of scope, after the kernel has finished.
  cFxLocks locks;
  if (!locks.Lock(lpDstSD, lpSrcSD)) return 0;
  // The mode is taken from the locked record, since FxModeFor needs one already resolved. Colour
  // parts are cut to 8 bits, so 256 would act as 0.
  FxFadeUnPal(locks.Dst(), locks.Src(), nLevel, static_cast<uint8_t>(nRed), static_cast<uint8_t>(nGreen),
              static_cast<uint8_t>(nBlue), FxModeFor(locks.DstSD()));
  return 1;
}

WORD DDPalToRGB16(DDPALENTRY* lpEntry) {
  if (g_lpDTCon) {
    WriteLog("DDPalToRGB16はDirect3Dでは未対応");
    return 0;
  }
  if (!lpEntry) return 0;
  return FxPalToRGB16(*Pal(lpEntry), FxChannelsOf(g_PixelFormat));
}

void DDGetPixelFormat(PIXELCHANNELS* lpFormat) {
  // On this and the failure return below, lpFormat keeps the values the caller put there.
  if (g_lpDTCon || !lpFormat || !PrimarySD.lpDD || !PrimarySD.lpDD->lpDDSurface) return;
  DDPIXELFORMAT pf = {};
  // DirectDraw checks dwSize, so it must be set before GetPixelFormat.
  pf.dwSize = sizeof(pf);
  if (FAILED(PrimarySD.lpDD->lpDDSurface->GetPixelFormat(&pf))) return;
  const int bits = static_cast<int>(pf.dwRGBBitCount);
  // Shift and maximum are derived from the masks the surface reports, so 5-5-5 and 5-6-5 screens
  // need no separate cases.
  FxChannelFromMask(pf.dwRBitMask, bits, &lpFormat->nShiftR, &lpFormat->nMaxR);
  FxChannelFromMask(pf.dwGBitMask, bits, &lpFormat->nShiftG, &lpFormat->nMaxG);
  FxChannelFromMask(pf.dwBBitMask, bits, &lpFormat->nShiftB, &lpFormat->nMaxB);
}

bool DDLoadRawFile(BYTE* lpBuffer, const char* lpszFile) {
  // On Direct3D the file is not read and the buffer stays as it was, yet this counts as success.
  if (g_lpDTCon) return true;
  if (!lpBuffer || !lpszFile) return false;
  return FxLoadRawFile(lpBuffer, lpszFile) != 0;
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue) {
  return DDChangeColor(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

// Multiplies the source by a colour and draws it over the same rectangle of the destination.
// nAlpha runs backwards: 0 gives vertex alpha 255, 55 gives 200 and 255 gives 0; values outside
// that range are clamped. The result is 1 on every path, so it does not tell whether anything was
// drawn.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nAlpha,
                  BYTE bRed, BYTE bGreen, BYTE bBlue) {
  if (!g_lpDTCon) {
    WriteLog("DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE "
             "bRed,BYTE bGreen,BYTE bBlue) は未対応");
    return 1;
  }
  if (!lpDstSD || !lpSrcSD) return 1;
  // FxDrawQuad takes the records as they are, and texture, texture size and vertex buffer are read
  // from them, so both are resolved first.
  DDResolveAlias(&lpDstSD);
  DDRedirectTarget(&lpDstSD);
  DDResolveAlias(&lpSrcSD);
  DDRedirectTarget(&lpSrcSD);
  // The colour covers the rectangle asked for (the game always asks for the whole screen).
  const DWORD color = static_cast<DWORD>(255 - std::clamp(nAlpha, 0, 255)) << 24 | static_cast<DWORD>(bRed) << 16 |
                      static_cast<DWORD>(bGreen) << 8 | bBlue;
  QUADVERTEX v[4];
  // The texture rectangle equals the target rectangle, so each pixel is taken from its own
  // position in the source.
  FxRectQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(nWidth), static_cast<float>(nHeight),
             static_cast<float>(x), static_cast<float>(y), static_cast<float>(nWidth), static_cast<float>(nHeight),
             lpSrcSD->nTexWidth, lpSrcSD->nTexHeight, color, v);
  IDirect3DTexture9* tex = lpSrcSD->lpDT ? lpSrcSD->lpDT->lpTexture : nullptr;
  // MODULATE multiplies texture and vertex colour: a channel of 200 with a colour part of 128
  // comes out near 100, and white leaves it unchanged. The source lends its vertex buffer, so its
  // previous vertices are overwritten.
  FxDrawQuad(lpDstSD, lpSrcSD, tex, v, [] {
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  });
  return 1;
}
