// Blits, the Direct3D draw state, scenes and render targets, and the draw batch.
#include <algorithm>
#include <cstring>

#include "foundation/log.h"
#include "media/dd_internal.h"
#include "media/pixel_view.h"

// Runs really drawn by the last DDEndBatch that found a batch open; a run whose buffers, scene or
// target failed is not counted.
int g_nBatchRunCount = 0;

namespace {

constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x144

// The surface last set as render target, kept so that DDSetRenderTarget can skip a repeated call
// to the device. It holds no reference: once the surface is released or the device's target
// changes by another way, DDForgetRenderTarget must clear it, or a new surface at the same address
// would pass for the one already set.
IDirect3DSurface9* s_lpCurrentTarget = nullptr;

// One queued blit with its rectangles already clipped and the draw state copied in, so that later
// changes of colour or operation do not reach it. The surfaces are held as plain pointers and must
// stay alive until DDEndBatch.
struct DRAWREQUEST {
  int64_t nKey;
  DDSURFACEDATA* lpDst;
  DDSURFACEDATA* lpSrc;
  BLTRECTS r;
  DWORD dwFlags;
  DWORD dwVertexColor;
  DWORD dwColorOp;
  DWORD dwAlphaOp;
  DWORD dwReserved;  // always 0; part of the run identity
};

// The place of a texture in a sorted batch, given by DDBatchTexture in the order of its calls.
struct TEXTUREORDER {
  DDSURFACEDATA* lpSD;
  int32_t nOrderKey;
};

// State of the one batch that can be open at a time. While bOpen is set, BltExD3D queues its blits
// here instead of drawing them; vertices is scratch space used again for each run.
struct DRAWBATCH {
  int bOpen = 0;
  int bSort = 0;
  std::vector<DRAWREQUEST> queue;
  std::vector<TEXTUREORDER> order;
  uint32_t nSubmission = 0;
  std::vector<QUADVERTEX> vertices;
} g_DrawBatch;

// Tells whether two requests can share one draw call: all that is set once per run must agree, and
// only the rectangles may differ. A change of tint also ends a run.
bool SameRun(const DRAWREQUEST& a, const DRAWREQUEST& b) {
  return a.lpSrc == b.lpSrc && a.lpDst == b.lpDst && a.dwVertexColor == b.dwVertexColor &&
         a.dwFlags == b.dwFlags && a.dwColorOp == b.dwColorOp && a.dwAlphaOp == b.dwAlphaOp &&
         a.dwReserved == b.dwReserved;
}

// Argument 1 is the texture and argument 2 the vertex colour, for colour and alpha alike.
// D3DTOP_MODULATE multiplies the two, while D3DTOP_SELECTARG1 takes the texture alone.
void SetTextureStage(DWORD dwColorOp, DWORD dwAlphaOp) {
  IDirect3DDevice9* d = g_lpDevice;
  d->SetTextureStageState(0, D3DTSS_COLOROP, dwColorOp);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, dwAlphaOp);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// Flags 0 with a colour-keyed source: the destination rectangle first takes
// the destination's transparent colour, which the source's transparent
// texels then leave, as an opaque DirectDraw copy leaves the key pixels.
void ClearForOpaqueCopy(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const BLTRECTS& r, DWORD dwFlags) {
  if (dwFlags != 0 || !lpSrc->lpDT->bColorKey) return;
  // A D3DRECT holds two corners, not a corner and a size: dx = 10 with dw = 32 ends at 42.
  const D3DRECT rc = {r.dx, r.dy, r.dx + r.dw, r.dy + r.dh};
  g_lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, DDDestTransColor(lpDst), 1.0f, 0);
}

// Draws a single clipped quad at once from the source's own vertex buffer, which each call fills
// anew.
int DrawImmediate(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const BLTRECTS& r, DWORD dwFlags) {
  DTCON& con = *g_lpDTCon;
  QUADVERTEX v[4];
  BuildBltQuad(r, lpSrc->nTexWidth, lpSrc->nTexHeight, con.dwVertexColor, v);
  if (!DDFillVertexBuffer(lpSrc, v)) return 0;
  if (!DDBeginScene()) return 0;
  if (!DDSetRenderTarget(0, lpDst)) return 0;
  // Clear works on the target now set, so it must come after DDSetRenderTarget and before the
  // draw, whose pixels it would otherwise wipe out.
  ClearForOpaqueCopy(lpDst, lpSrc, r, dwFlags);
  SetTextureStage(con.dwColorOp, con.dwAlphaOp);
  g_lpDevice->SetTexture(0, lpSrc->lpDT->lpTexture);
  g_lpDevice->SetStreamSource(0, lpSrc->lpDT->lpVB, 0, sizeof(QUADVERTEX));
  g_lpDevice->SetFVF(kFvf);
  g_lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  // Puts back the target the context names, as DDEndBatch does after each run.
  DDSetRenderTarget(0, con.lpTargetSD);
  return 1;
}

void QueueRequest(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, const BLTRECTS& r, DWORD dwFlags) {
  DTCON& con = *g_lpDTCon;
  // A texture that was not registered with DDBatchTexture keeps order 0.
  int32_t order = 0;
  if (g_DrawBatch.bSort) {
    for (const TEXTUREORDER& t : g_DrawBatch.order) {
      if (t.lpSD != lpSrc) continue;
      order = t.nOrderKey;
      break;
    }
  }
  DRAWREQUEST req = {};
  // The submission number rises with each request, so an unsorted batch keeps the order of the
  // calls; a sorted one combines it with the texture's order.
  req.nKey = g_DrawBatch.bSort ? BatchSortKey(order, g_DrawBatch.nSubmission) : g_DrawBatch.nSubmission;
  ++g_DrawBatch.nSubmission;
  req.lpDst = lpDst;
  req.lpSrc = lpSrc;
  req.r = r;
  req.dwFlags = dwFlags;
  req.dwVertexColor = con.dwVertexColor;
  req.dwColorOp = con.dwColorOp;
  req.dwAlphaOp = con.dwAlphaOp;
  g_DrawBatch.queue.push_back(req);
}

// Pixel copy for destinations that are not render targets and for
// system-memory sources. Destination pixels outside the destination, and
// source pixels outside the source, are skipped.
int PixelCopy(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
              int sh, DWORD dwFlags) {
  if (dw <= 0 || dh <= 0) return 0;
  cSurfaceLock dst, src;
  if (!dst.Lock(lpDst, g_nBpp)) return 0;
  if (!src.Lock(lpSrc, g_nBpp)) return 0;
  const DDSURFACEDATA* d = dst.GetSD();
  const DDSURFACEDATA* s = src.GetSD();
  // In 16 bits the full-screen back buffer can have another pixel format than the textures, so
  // pixels going there are converted one by one.
  const bool back16 = g_nBpp == 16 && DDIsFullScreenBack16(d);
  for (int y = 0; y < dh; ++y) {
    const int ty = dy + y;
    int v = 0;
    // ScaledSourceOffset gives the source row for row y when sh rows are stretched over dh; a row
    // it refuses is skipped, as is one outside the destination.
    if (ty < 0 || ty >= d->nHeight || !ScaledSourceOffset(y, dh, sh, v)) continue;
    const int fy = sy + v;
    if (fy < 0 || fy >= s->nHeight) continue;
    BYTE* drow = dst.Row(ty);
    const BYTE* srow = src.Row(fy);
    for (int x = 0; x < dw; ++x) {
      const int tx = dx + x;
      int u = 0;
      if (tx < 0 || tx >= d->nWidth || !ScaledSourceOffset(x, dw, sw, u)) continue;
      const int fx = sx + u;
      if (fx < 0 || fx >= s->nWidth) continue;
      if (g_nBpp == 16) {
        const WORD pixel = reinterpret_cast<const WORD*>(srow)[fx];
        // With flags 1 a texel without its opaque bit leaves the destination as it is. Other flags
        // copy such texels too, so the transparency goes along.
        if (dwFlags == 1 && !(pixel & kTexel16Opaque)) continue;
        reinterpret_cast<WORD*>(drow)[tx] =
            back16 ? static_cast<WORD>(TexelToBack16(pixel, g_PixelFormat, g_BackPixelFormat)) : pixel;
      } else {
        const DWORD pixel = reinterpret_cast<const DWORD*>(srow)[fx];
        // The 32-bit counterpart of the opaque bit: an alpha of 0 is transparent, and anything
        // above it is copied whole without blending.
        if (dwFlags == 1 && (pixel >> 24) == 0) continue;
        reinterpret_cast<DWORD*>(drow)[tx] = pixel;
      }
    }
  }
  return 1;
}

// The Direct3D path of every blit: settles which surfaces are really meant, then copies pixels,
// queues a request or draws at once.
int BltExD3D(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
             int sh, DWORD dwFlags) {
  DTCON& con = *g_lpDTCon;
  DDResolveAlias(&lpDst);
  DDResolveAlias(&lpSrc);
  // In this mode the surfaces the caller named are ignored: the copy goes from VirBackBuffer to
  // BackBuffer, without the redirection that other blits pass through.
  if (con.bDirectCopy) {
    lpDst = &BackBuffer;
    lpSrc = &VirBackBuffer;
  } else {
    DDRedirectTarget(&lpDst);
    DDRedirectTarget(&lpSrc);
  }
  if (!lpDst->lpDT || !lpSrc->lpDT) return 0;
  // The device can draw only into a render target and from a texture outside system memory; the
  // rest is copied by the processor. That copy happens at once even while a batch is open, and so
  // comes before the blits already queued.
  if (!DDIsRenderTarget(lpDst) || lpSrc->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM)
    return PixelCopy(lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
  if (!lpSrc->lpDT->lpTexture) return 0;
  BLTRECTS r = {dx, dy, dw, dh, sx, sy, sw, sh};
  // Clipping comes before queueing, so the batch holds only rectangles that passed it and
  // DDEndBatch need not test them again.
  if (!ClipBltRects(1, lpDst->nWidth, lpDst->nHeight, lpSrc->nWidth, lpSrc->nHeight, r)) return 0;
  if (g_DrawBatch.bOpen) {
    QueueRequest(lpDst, lpSrc, r, dwFlags);
    return 1;
  }
  return DrawImmediate(lpDst, lpSrc, r, dwFlags);
}

IDirectDrawSurface7* DDSurfaceOf(DDSURFACEDATA* lpSD) {
  return lpSD && lpSD->lpDD ? lpSD->lpDD->lpDDSurface : nullptr;
}

}  // namespace

void DDForgetRenderTarget() { s_lpCurrentTarget = nullptr; }

int DDBlt(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
          uint32_t dwFlags) {
  // g_lpDTCon decides the back end: with it the blit goes through Direct3D, without it through
  // DirectDraw surfaces.
  if (g_lpDTCon) return DDBltEx(lpDst, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags);
  // BltFast does not honour a clipper, so the rectangles must be cut to both surfaces beforehand.
  if (!DDClipRects(lpDst, &dx, &dy, &nWidth, &nHeight, lpSrc, &sx, &sy, &nWidth, &nHeight)) return 0;
  IDirectDrawSurface7* dst = DDSurfaceOf(lpDst);
  IDirectDrawSurface7* src = DDSurfaceOf(lpSrc);
  if (!dst || !src) return 0;
  RECT rc = {sx, sy, sx + nWidth, sy + nHeight};
  const DWORD trans = (dwFlags == 1 ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY) | DDBLTFAST_WAIT;
  return dst->BltFast(dx, dy, src, &rc, trans);
}

int DDBltEx(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
            int sh, uint32_t dwFlags) {
  if (!lpDst || !lpSrc) return 0;
  // Must run on the record the caller named, before BltExD3D replaces it by the one it stands for:
  // the mirror sizes are read from the former.
  DDMirrorSourceRect(lpSrc, &sx, &sy, &sw, &sh);
  if (g_lpDTCon) return g_lpDevice ? BltExD3D(lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags) : 0;
  if (!DDClipRects(lpDst, &dx, &dy, &dw, &dh, lpSrc, &sx, &sy, &sw, &sh)) return 0;
  IDirectDrawSurface7* dst = DDSurfaceOf(lpDst);
  IDirectDrawSurface7* src = DDSurfaceOf(lpSrc);
  if (!dst || !src) return 0;
  RECT rd = {dx, dy, dx + dw, dy + dh};
  RECT rs = {sx, sy, sx + sw, sy + sh};
  return dst->Blt(&rd, src, &rs, DDBLT_WAIT | (dwFlags == 1 ? DDBLT_KEYSRC : 0), nullptr);
}

int DDBltTint(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
              uint32_t dwFlags, const DDTINT& tint) {
  return DDBltExTint(lpDst, dx, dy, nWidth, nHeight, lpSrc, sx, sy, nWidth, nHeight, dwFlags, tint);
}

// Sets the tint for one blit only. The draw state is used or copied into the request before
// DDBltEx returns, so resetting it right after is correct in an open batch too. The reset goes to
// the defaults, not to what was set before the call.
int DDBltExTint(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                int sh, uint32_t dwFlags, const DDTINT& tint) {
  // The DirectDraw path has no vertex colour, so there the picture is drawn without its tint.
  if (!g_lpDTCon) return DDBltEx(lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
  DDSetVertexColor(tint.dwVertexColor);
  DDSetColorOp(tint.dwColorOp);
  const int result = DDBltEx(lpDst, dx, dy, dw, dh, lpSrc, sx, sy, sw, sh, dwFlags);
  DDResetVertexColor();
  DDResetColorOp();
  return result;
}

int DDClipRects(DDSURFACEDATA* lpDst, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrc, int* sx, int* sy,
                int* sw, int* sh) {
  if (!lpDst || !lpSrc) return 0;
  BLTRECTS r = {*dx, *dy, *dw, *dh, *sx, *sy, *sw, *sh};
  const int result = ClipBltRects(g_lpDTCon ? 1 : 0, lpDst->nWidth, lpDst->nHeight, lpSrc->nWidth, lpSrc->nHeight, r);
  *dx = r.dx;
  *dy = r.dy;
  *dw = r.dw;
  *dh = r.dh;
  *sx = r.sx;
  *sy = r.sy;
  *sw = r.sw;
  *sh = r.sh;
  // The rectangles have been written back even when this is 0, so a caller must not go on using
  // them as the ones it passed in.
  return result;
}

void DDMirrorSourceRect(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh) {
  // Only a record that refers to another through lpSrcSD is mirrored; for any other the rectangle
  // stays as given.
  if (!g_lpDTCon || !lpSrc || !lpSrc->lpSrcSD) return;
  MirrorSourceRect(lpSrc->nMirrorWidth, lpSrc->nMirrorHeight, *sx, *sy, *sw, *sh);
}

void DDSetVertexColor(uint32_t dwArgb) {
  if (g_lpDTCon) g_lpDTCon->dwVertexColor = dwArgb;
}
// White leaves the texture unchanged under the default D3DTOP_MODULATE, since each channel is
// multiplied by 1.
void DDResetVertexColor() { DDSetVertexColor(0xFFFFFFFF); }
void DDSetColorOp(uint32_t dwOp) {
  if (g_lpDTCon) g_lpDTCon->dwColorOp = dwOp;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(uint32_t dwOp) {
  if (g_lpDTCon) g_lpDTCon->dwAlphaOp = dwOp;
}
// By default alpha comes from the texture alone, so the alpha of a vertex colour has no effect
// until DDSetAlphaOp chooses an operation that reads it.
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

int DDBeginScene() {
  if (!g_lpDevice || !g_lpDTCon) return 0;
  // Every draw may call this without asking first: a scene already open counts as success and is
  // not begun twice.
  if (g_lpDTCon->bInScene) return 1;
  const HRESULT hr = g_lpDevice->BeginScene();
  if (FAILED(hr)) {
    WriteReportAndLog("BeginScene Err %lx", hr);
    return 0;
  }
  g_lpDTCon->bInScene = 1;
  // Every draw opens the scene, whatever its target: from here on the back
  // buffer may hold the next frame in the making, which a repaint of the
  // window from the presented frame must not overwrite.
  g_lpDTCon->bBackPresented = 0;
  return 1;
}

// Does nothing without an open scene, so it can be called whether or not anything was drawn.
void DDEndScene() {
  if (!g_lpDevice || !g_lpDTCon || !g_lpDTCon->bInScene) return;
  g_lpDevice->EndScene();
  g_lpDTCon->bInScene = 0;
}

// The first argument is ignored; index 0 is the only target used. Surfaces that are not render
// targets are refused before the device is asked.
int DDSetRenderTarget(int, DDSURFACEDATA* lpSD) {
  if (!g_lpDevice || !DDIsRenderTarget(lpSD) || !lpSD->lpDT->lpSurface) return 0;
  if (s_lpCurrentTarget == lpSD->lpDT->lpSurface) return 1;
  const HRESULT hr = g_lpDevice->SetRenderTarget(0, lpSD->lpDT->lpSurface);
  if (FAILED(hr)) {
    // After a failure the target is taken as unknown, so the next call asks the device again
    // instead of trusting the cached surface.
    s_lpCurrentTarget = nullptr;
    WriteReportAndLog("SetRenderTarget Err %lx (%s)", hr, lpSD->szFileName);
    return 0;
  }
  s_lpCurrentTarget = lpSD->lpDT->lpSurface;
  return 1;
}

// Starting a batch while another is open drops the requests queued so far without drawing them.
void DDBeginBatch(int bSort) {
  if (!g_lpDTCon) return;
  g_DrawBatch.bOpen = 1;
  g_DrawBatch.bSort = bSort;
  g_DrawBatch.queue.clear();
  g_DrawBatch.order.clear();
  g_DrawBatch.vertices.clear();
  g_DrawBatch.nSubmission = 0;
}

void DDBatchTexture(DDSURFACEDATA* lpSD) {
  if (!g_lpDTCon || !g_DrawBatch.bOpen || !g_DrawBatch.bSort || !lpSD) return;
  // Requests name the record really drawn, so register that one.
  DDResolveAlias(&lpSD);
  // A texture registered twice keeps its first place.
  for (const TEXTUREORDER& t : g_DrawBatch.order)
    if (t.lpSD == lpSD) return;
  // The key comes from the position in the list: the third texture gets BatchOrderKey(2).
  g_DrawBatch.order.push_back({lpSD, BatchOrderKey(static_cast<int>(g_DrawBatch.order.size()))});
}

void DDEndBatch() {
  if (!g_DrawBatch.bOpen) return;
  // The batch is closed even without a device or context; its requests are then dropped at the end
  // undrawn.
  g_DrawBatch.bOpen = 0;
  g_nBatchRunCount = 0;
  std::vector<DRAWREQUEST>& q = g_DrawBatch.queue;
  if (g_lpDTCon && g_lpDevice && !q.empty()) {
    DTCON& con = *g_lpDTCon;
    if (g_DrawBatch.bSort)
      std::stable_sort(q.begin(), q.end(), [](const DRAWREQUEST& a, const DRAWREQUEST& b) { return a.nKey < b.nKey; });
    // Each run is a first index and a count of neighbours with equal state, at most
    // kMaxQuadsPerRun. Sources A, A, B with the same state otherwise give (0, 2) and (2, 1), so
    // two draws in place of three.
    const auto runs =
        SplitRuns(static_cast<int>(q.size()), kMaxQuadsPerRun, [&](int a, int b) { return SameRun(q[a], q[b]); });
    std::vector<QUADVERTEX>& vertices = g_DrawBatch.vertices;
    for (const auto& run : runs) {
      const DRAWREQUEST& first = q[run.first];
      vertices.resize(static_cast<size_t>(run.second) * 4);
      for (int k = 0; k < run.second; ++k) {
        const DRAWREQUEST& req = q[run.first + k];
        BuildBltQuad(req.r, req.lpSrc->nTexWidth, req.lpSrc->nTexHeight, req.dwVertexColor, &vertices[k * 4]);
      }
      IDirect3DVertexBuffer9* vb = nullptr;
      IDirect3DIndexBuffer9* ib = nullptr;
      // A run without buffers is left out, and the following ones are still drawn.
      if (!DDCreateRunBuffers(vertices, &vb, &ib)) continue;
      if (DDBeginScene() && DDSetRenderTarget(0, first.lpDst)) {
        // The whole run is one draw call, so the rectangles of all its quads must be cleared
        // before it.
        for (int k = 0; k < run.second; ++k)
          ClearForOpaqueCopy(first.lpDst, first.lpSrc, q[run.first + k].r, first.dwFlags);
        SetTextureStage(first.dwColorOp, first.dwAlphaOp);
        g_lpDevice->SetTexture(0, first.lpSrc->lpDT->lpTexture);
        g_lpDevice->SetStreamSource(0, vb, 0, sizeof(QUADVERTEX));
        g_lpDevice->SetIndices(ib);
        g_lpDevice->SetFVF(kFvf);
        // One indexed draw per run: two triangles per quad.
        g_lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, run.second * 4, 0, run.second * 2);
        ++g_nBatchRunCount;
      }
      // The device lets go of the buffers before they are released, also when the run was not
      // drawn.
      g_lpDevice->SetIndices(nullptr);
      g_lpDevice->SetStreamSource(0, nullptr, 0, 0);
      vb->Release();
      ib->Release();
      DDSetRenderTarget(0, con.lpTargetSD);
    }
  }
  q.clear();
  g_DrawBatch.order.clear();
  g_DrawBatch.nSubmission = 0;
}
