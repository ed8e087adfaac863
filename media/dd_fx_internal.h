#pragma once
// Shared by the dd_fx files: the screen rules as the kernels want them, the
// lock of a destination and a source, and the Direct3D quad shortcut.
#include <functional>

#include "media/dd_fx.h"
#include "media/fx_kernels.h"

FxChannels FxChannelsOf(const PIXELCHANNELS& f);
// The rules for drawing into `lpDst` (already resolved and redirected).
FxMode FxModeFor(const DDSURFACEDATA* lpDst);

// Locks the destination, then the source, each at the screen depth; unlocks
// the source, then the destination. The same record is locked once.
class cFxLocks {
 public:
  bool Lock(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc);
  const FxPixelView& Dst() const { return m_Dst; }
  const FxPixelView& Src() const { return m_bSame ? m_Dst : m_Src; }
  DDSURFACEDATA* DstSD() const { return m_DstLock.GetSD(); }

 private:
  cSurfaceLock m_DstLock;
  cSurfaceLock m_SrcLock;  // declared second: released first
  FxPixelView m_Dst, m_Src;
  bool m_bSame = false;
};

// A record that the device draws into (a render-target texture or BackBuffer).
bool FxIsRenderTarget(const DDSURFACEDATA* lpSD);
// The quad shortcut applies: destination drawn by the device, source texture in video memory.
bool FxCanUseQuad(const DDSURFACEDATA* lpDst, const DDSURFACEDATA* lpSrc);

// Draws four pre-transformed vertices (strip order) from `lpVBOwner`'s vertex
// buffer onto `lpTarget`, after `setStates` has set texture stage 0.
// 1 drawn; -1 when the vertex buffer cannot be filled (nothing drawn); 0 when
// the scene or a render target cannot be set.
int FxDrawQuad(DDSURFACEDATA* lpTarget, DDSURFACEDATA* lpVBOwner, IDirect3DTexture9* lpTexture,
               const QUADVERTEX v[4], const std::function<void()>& setStates);
// Vertices of an axis-aligned quad over (x, y, w, h) with the texture
// rectangle (sx, sy, sw, sh) of a texture of texW x texH.
void FxRectQuad(float x, float y, float w, float h, float sx, float sy, float sw, float sh, int texW, int texH,
                DWORD dwColor, QUADVERTEX v[4]);
