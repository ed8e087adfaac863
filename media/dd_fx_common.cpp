/*
 * Gives the effects their two routes to a surface. For the pixel kernels it locks destination and
 * source, describes them as memory views and packs the screen's pixel rules into one mode value.
 * For the device it builds a quad and draws it through a record's own vertex buffer. Two tests let
 * a caller choose between the routes, and both depend on the layer's globals for depth, formats
 * and device.
 */
#include <cstring>

#include "media/dd_fx_internal.h"

namespace {
constexpr DWORD kQuadFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x144
}

FxMode FxModeFor(const DDSURFACEDATA* lpDst) {
  FxMode m;
  m.nBackEnd = g_lpDTCon ? kFxDirect3D : kFxDirectDraw;
  m.Fmt = FxChannelsOf(g_PixelFormat);
  m.Back = FxChannelsOf(g_BackPixelFormat);
  // Only here do screen and texture formats differ. The const_cast is harmless, as only the
  // address is compared.
  m.bFullScreenBack = g_lpDTCon && g_nBpp == 16 && DDIsFullScreenBack(const_cast<DDSURFACEDATA*>(lpDst));
  m.dwTransPixel = g_dwTransPixel;
  return m;
}

bool DDIsFullScreenBack(DDSURFACEDATA* lpSD) { return lpSD == &BackBuffer && g_nWindowMode == 0; }

namespace {
FxPixelView ViewOf(const cSurfaceLock& lock) {
  FxPixelView v;
  v.lpBits = lock.GetBits();
  // The lock counts its pitch in pixels, the view in bytes: 640 pixels of 2 bytes give 1280.
  v.nPitch = lock.GetPitch() * lock.GetBytePerPixel();
  v.nWidth = lock.GetSD()->nWidth;
  v.nHeight = lock.GetSD()->nHeight;
  v.nBpp = lock.GetBpp();
  return v;
}
}  // namespace

bool cFxLocks::Lock(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc) {
  if (!lpDst || !lpSrc) return false;
  if (!m_DstLock.Lock(lpDst, g_nBpp) || !m_DstLock.GetBits()) return false;
  m_Dst = ViewOf(m_DstLock);
  // Two aliases can lead to one record, so the source is resolved fully before the pointers are
  // compared.
  DDSURFACEDATA* src = lpSrc;
  DDResolveAlias(&src);
  DDRedirectTarget(&src);
  // A surface cannot be locked twice; drawing a record onto itself shares the lock.
  m_bSame = src == m_DstLock.GetSD();
  if (m_bSame) return true;
  if (!m_SrcLock.Lock(lpSrc, g_nBpp) || !m_SrcLock.GetBits()) {
    // A failed call leaves nothing locked.
    m_DstLock.Unlock();
    return false;
  }
  m_Src = ViewOf(m_SrcLock);
  return true;
}

bool FxIsRenderTarget(const DDSURFACEDATA* lpSD) {
  return lpSD && lpSD->lpDT && (lpSD->lpDT->bRenderTarget || lpSD == &BackBuffer);
}

bool FxCanUseQuad(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc) {
  return g_lpDevice && FxIsRenderTarget(lpDst) && lpSrc && lpSrc->lpDT && lpSrc->lpDT->lpVB &&
         lpSrc->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM;
}

void FxRectQuad(float x, float y, float w, float h, float sx, float sy, float sw, float sh, int texW, int texH,
                DWORD dwColor, QUADVERTEX v[4]) {
  // A texture size of 0 divides by 1 instead.
  const float tw = texW > 0 ? static_cast<float>(texW) : 1.0f;
  const float th = texH > 0 ? static_cast<float>(texH) : 1.0f;
  const float u0 = sx / tw, v0 = sy / th, u1 = (sx + sw) / tw, v1 = (sy + sh) / th;
  // Direct3D 9 puts pixel centres on whole coordinates, so edges move half a pixel: x = 0, w = 640
  // spans -0.5 to 639.5 and texels meet pixels exactly.
  const float x0 = x - 0.5f, y0 = y - 0.5f, x1 = x + w - 0.5f, y1 = y + h - 0.5f;
  v[0] = {x0, y0, 0, 1, dwColor, u0, v0};
  v[1] = {x0, y1, 0, 1, dwColor, u0, v1};
  v[2] = {x1, y0, 0, 1, dwColor, u1, v0};
  v[3] = {x1, y1, 0, 1, dwColor, u1, v1};
}

int FxDrawQuad(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpVBOwner, IDirect3DTexture9* lpTexture,
               const QUADVERTEX v[4], const std::function<void()>& setStates) {
  if (!g_lpDevice || !g_lpDTCon || !lpVBOwner || !lpVBOwner->lpDT || !lpVBOwner->lpDT->lpVB) return -1;
  IDirect3DVertexBuffer9* vb = lpVBOwner->lpDT->lpVB;
  void* bytes = nullptr;
  if (FAILED(vb->Lock(0, 4 * sizeof(QUADVERTEX), &bytes, 0)) || !bytes) return -1;
  memcpy(bytes, v, 4 * sizeof(QUADVERTEX));
  vb->Unlock();
  if (!DDBeginScene() || !DDSetRenderTarget(0, lpTarget)) return 0;
  setStates();
  g_lpDevice->SetTexture(0, lpTexture);
  g_lpDevice->SetStreamSource(0, vb, 0, sizeof(QUADVERTEX));
  g_lpDevice->SetFVF(kQuadFvf);
  g_lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  // A quad that was drawn still reports 0 when the usual target cannot be restored.
  return DDSetRenderTarget(0, g_lpDTCon->lpTargetSD) ? 1 : 0;
}
