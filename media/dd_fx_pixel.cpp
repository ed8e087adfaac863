// Per-pixel effects on real surfaces: the Direct3D quad shortcuts, and the
// kernels of media/fx_kernels.h between a lock and an unlock.
#include <cmath>

#include "foundation/log.h"
#include "media/dd_fx_internal.h"

namespace {

constexpr double kRotDegToRad = 0.017453292519943278;

// Mirrored alias records keep their source rectangle in the shared texture.
void ResolveBoth(DDSURFACEDATA** lplpDst, DDSURFACEDATA** lplpSrc) {
  // The alias is resolved first because DDRedirectTarget compares the pointer with &BackBuffer: an
  // alias that leads to BackBuffer is then still sent on to the virtual back buffer.
  DDResolveAlias(lplpDst);
  DDRedirectTarget(lplpDst);
  DDResolveAlias(lplpSrc);
  DDRedirectTarget(lplpSrc);
}

float F(int v) { return static_cast<float>(v); }

}  // namespace

// Mixes the picture towards the palette colour bColor, by a device quad when Direct3D runs and
// FxCanUseQuad agrees, else by the kernel on locked surfaces. False means that the lock failed; a
// call with nothing to do, such as nLevel 0 or a null pointer, returns true.
bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx,
                      int sy, uint32_t dwFlags, DDPALENTRY* lpPalette, BYTE* lpBlendTable, BYTE bColor, int nLevel) {
  if (nLevel <= 0 || !lpDst || !lpSrc || !lpPalette) return true;
  const DDPALENTRY P = lpPalette[bColor];
  if (g_lpDTCon) {
    int qx = sx, qy = sy, qw = nWidth, qh = nHeight;
    // Must come before ResolveBoth, which may replace lpSrc with the record behind it and so lose
    // the mirrored record. The adjusted rectangle serves the quad alone.
    DDMirrorSourceRect(lpSrc, &qx, &qy, &qw, &qh);
    ResolveBoth(&lpDst, &lpSrc);
    if (FxCanUseQuad(lpDst, lpSrc)) {
      // Weight of the texture out of 255; the palette colour gets the rest. Level 2 keeps 80/255,
      // about 31% of the picture, and levels above 4 keep none of it. Entry 0 is a filler, since
      // level 0 has returned already.
      static const int kHold[] = {0, 128, 80, 48, 16};
      const DWORD H = nLevel <= 4 ? static_cast<DWORD>(kHold[nLevel]) : 0;
      // The weight goes in the alpha byte of the texture factor, where D3DTOP_BLENDFACTORALPHA
      // reads it, with the colour in the lower three bytes.
      const DWORD factor = H << 24 | static_cast<DWORD>(P.peRed) << 16 | static_cast<DWORD>(P.peGreen) << 8 | P.peBlue;
      QUADVERTEX v[4];
      FxRectQuad(F(x), F(y), F(nWidth), F(nHeight), F(qx), F(qy), F(qw), F(qh), lpSrc->nTexWidth, lpSrc->nTexHeight,
                 0xFFFFFFFF, v);
      FxDrawQuad(lpDst, lpSrc, lpSrc->lpDT->lpTexture, v, [factor] {
        g_lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        // Alpha comes from the texture alone, so the picture keeps its transparent parts whatever
        // the level. The vertex colour is read by neither operation.
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      });
      return true;
    }
  }
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  const FxPalEntry colour = {P.peRed, P.peGreen, P.peBlue, P.peFlags};
  FxColorChange(locks.Dst(), locks.Src(), FxRect{x, y, nWidth, nHeight, sx, sy}, static_cast<int>(dwFlags), colour,
                lpBlendTable, bColor, nLevel, FxModeFor(locks.DstSD()));
  return true;
}

// On the quad path nAlpha counts transparency, not opacity: 0 draws the picture solid and 255
// leaves it invisible.
bool DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                uint32_t dwFlags, BYTE* lpBlendTable, int nAlpha) {
  if (!lpDst || !lpSrc) return true;
  if (g_lpDTCon) {
    int qx = sx, qy = sy, qw = nWidth, qh = nHeight;
    DDMirrorSourceRect(lpSrc, &qx, &qy, &qw, &qh);
    ResolveBoth(&lpDst, &lpSrc);
    if (FxCanUseQuad(lpDst, lpSrc)) {
      // Turns transparency into vertex alpha: 128 gives 127, about half. Only the low 8 bits
      // count, so 256 acts like 0. The white colour bytes leave the texture's colours unchanged
      // when modulated.
      const DWORD color = static_cast<DWORD>(255 - (nAlpha & 0xFF)) << 24 | 0x00FFFFFF;
      QUADVERTEX v[4];
      FxRectQuad(F(x), F(y), F(nWidth), F(nHeight), F(qx), F(qy), F(qw), F(qh), lpSrc->nTexWidth, lpSrc->nTexHeight,
                 color, v);
      const int drawn = FxDrawQuad(lpDst, lpSrc, lpSrc->lpDT->lpTexture, v, [] {
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        // Texture alpha times vertex alpha, so transparent texels stay transparent while the rest
        // fades evenly.
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      });
      // When the draw reports 1, the stage goes back to taking alpha from the texture alone;
      // otherwise the modulation set here would stay on the device for later draws.
      if (drawn == 1) {
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      }
      return true;
    }
  }
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  FxAlpha(locks.Dst(), locks.Src(), FxRect{x, y, nWidth, nHeight, sx, sy}, static_cast<int>(dwFlags), lpBlendTable,
          FxModeFor(locks.DstSD()));
  return true;
}

// Passes 128, which becomes vertex alpha 127 of 255 on the quad path. The kernel path is given the
// blend table and no strength.
bool DDBltHalfAlpha(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
                    uint32_t dwFlags, BYTE* lpBlendTable) {
  return DDBltAlpha(lpDst, x, y, nWidth, nHeight, lpSrc, sx, sy, dwFlags, lpBlendTable, 128);
}

bool DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nRadiusX, int nRadiusY,
               DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags) {
  // A zero radius on either axis, not just on both, makes the call a successful no-op before
  // anything is locked.
  if (nRadiusX == 0 || nRadiusY == 0) return true;
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  // 8-bit pixels are palette indexes, and an average of indexes is not an average of colours. The
  // call logs this and still returns true, so the caller sees no failure.
  if (g_nBpp == 8) {
    WriteLog("8ビットぼかしは不可能！");
    return true;
  }
  FxBlur(locks.Dst(), locks.Src(), FxRect{x, y, nWidth, nHeight, sx, sy}, nRadiusX, nRadiusY,
         static_cast<int>(dwFlags), FxModeFor(locks.DstSD()));
  return true;
}

bool DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int nBlock, DDSURFACEDATA* lpSrc, int sx,
                 int sy, uint32_t dwFlags) {
  // Block size 0 is a successful no-op and never reaches the kernel.
  if (nBlock == 0) return true;
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  FxMosaic(locks.Dst(), locks.Src(), FxRect{x, y, nWidth, nHeight, sx, sy}, nBlock, static_cast<int>(dwFlags),
           FxModeFor(locks.DstSD()));
  return true;
}

bool DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int nRadius, int nDistance, DDSURFACEDATA* lpSrc, int scx, int scy,
               uint32_t dwFlags, int bClear) {
  // A negative radius or distance draws nothing and counts as success.
  if (nRadius < 0 || nDistance < 0) return true;
  // Length of the hypotenuse of radius and distance, cut to a whole number. The factors are
  // doubles before they are multiplied, so large values don't overflow an int.
  const int64_t F = static_cast<int64_t>(std::sqrt(static_cast<double>(nRadius) * nRadius +
                                                   static_cast<double>(nDistance) * nDistance));
  // Too flat a lens is skipped. Radius 3 at distance 4 gives 5 and is drawn; radius 1 at distance
  // 10 gives 10.05, cut to 10, and is not. Radius 0 always ends here.
  if (nDistance >= F) return true;
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  FxLens(locks.Dst(), cx, cy, nRadius, nDistance, locks.Src(), scx, scy, static_cast<int>(dwFlags), bClear,
         FxModeFor(locks.DstSD()));
  return true;
}

bool DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, int px, int py, int nAngle,
                 DDSURFACEDATA* lpSrc, int sx, int sy, uint32_t dwFlags) {
  if (!lpDst || !lpSrc) return true;
  if (g_lpDTCon) {
    int qx = sx, qy = sy, qw = nWidth, qh = nHeight;
    DDMirrorSourceRect(lpSrc, &qx, &qy, &qw, &qh);
    ResolveBoth(&lpDst, &lpSrc);
    if (FxCanUseQuad(lpDst, lpSrc)) {
      // nAngle is in degrees. As y grows downwards, a positive angle turns clockwise: at 90 a
      // corner 10 to the right of the pivot lands 10 below it.
      const float s = static_cast<float>(std::sin(nAngle * kRotDegToRad));
      const float c = static_cast<float>(std::cos(nAngle * kRotDegToRad));
      // A record without a texture size divides by 1 instead of 0.
      const float tw = lpSrc->nTexWidth > 0 ? F(lpSrc->nTexWidth) : 1.0f;
      const float th = lpSrc->nTexHeight > 0 ? F(lpSrc->nTexHeight) : 1.0f;
      const float u0 = F(qx) / tw, v0 = F(qy) / th, u1 = F(qx + qw) / tw, v1 = F(qy + qh) / th;
      // Unlike the other quads here, this one takes its vertex colour and both stage operations
      // from the layer's current state, so tints set beforehand apply to it.
      const DWORD color = g_lpDTCon->dwVertexColor;
      // Corners relative to the pivot, turned about it; the pivot lands on (x, y),
      // as on the per-pixel path.
      const float dx0 = F(-px), dx1 = F(nWidth - px), dy0 = F(-py), dy1 = F(nHeight - py);
      auto at = [&](float dx, float dy, float u, float v) {
        // Direct3D 9 puts pixel centres on whole coordinates, so the half-pixel shift lines texels
        // up with pixels. At angle 0 and pivot (0, 0) the first corner is (x - 0.5, y - 0.5).
        return QUADVERTEX{F(x) - 0.5f + dx * c - dy * s, F(y) - 0.5f + dx * s + dy * c, 0, 1, color, u, v};
      };
      // Top left, bottom left, top right, bottom right; each corner keeps its own texture
      // coordinates, so the picture turns with the quad.
      const QUADVERTEX v[4] = {at(dx0, dy0, u0, v0), at(dx0, dy1, u0, v1), at(dx1, dy0, u1, v0), at(dx1, dy1, u1, v1)};
      const DWORD colorOp = g_lpDTCon->dwColorOp, alphaOp = g_lpDTCon->dwAlphaOp;
      FxDrawQuad(lpDst, lpSrc, lpSrc->lpDT->lpTexture, v, [colorOp, alphaOp] {
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        g_lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
      });
      return true;
    }
  }
  cFxLocks locks;
  if (!locks.Lock(lpDst, lpSrc)) return false;
  FxRotate(locks.Dst(), x, y, nWidth, nHeight, px, py, nAngle, locks.Src(), sx, sy, static_cast<int>(dwFlags),
           FxModeFor(locks.DstSD()));
  return true;
}
