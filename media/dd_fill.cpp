// Fills, the fill batch, single pixels, circles and debug text.
#include <cstdarg>
#include <cstdio>

#include "foundation/log.h"
#include "media/dd_internal.h"

namespace {

// Must match QUADVERTEX field for field, since the draws below use sizeof(QUADVERTEX) as the
// stride.
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct FILLREQUEST {
  DDSURFACEDATA* lpDst;
  int x, y, w, h;
  DWORD dwColor;
};

// Holds fills between DDBeginFillBatch and DDEndFillBatch in drawing order, so later ones cover
// earlier ones. The queue keeps bare record pointers, so a destination must outlive the batch.
struct FILLBATCH {
  int bOpen = 0;
  std::vector<FILLREQUEST> queue;
  std::vector<QUADVERTEX> vertices;
} g_FillBatch;

// DirectDraw path. dwValue reaches the surface unconverted, so it must already be a raw pixel
// value of that surface.
void ColorFillDD(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwValue) {
  if (!lpSD || !lpSD->lpDD || !lpSD->lpDD->lpDDSurface) return;
  if (!ClipFillRect(lpSD->nWidth, lpSD->nHeight, x, y, w, h)) return;
  RECT rc = {x, y, x + w, y + h};
  DDBLTFX fx = {};
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = dwValue;
  lpSD->lpDD->lpDDSurface->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// Fill of a record that is not a render target: through a lock.
void FillByLock(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor) {
  cSurfaceLock lock;
  if (!lock.Lock(lpSD, g_nBpp)) return;
  const DDSURFACEDATA* sd = lock.GetSD();
  // The size comes from the locked record, since its rows are the ones written. Leaving early is
  // fine because the lock's destructor unlocks.
  if (!ClipFillRect(sd->nWidth, sd->nHeight, x, y, w, h)) return;
  if (g_nBpp == 16) {
    // Converts in two steps, because a 16-bit full-screen back buffer is R5G6B5 while textures are
    // A1R5G5B5: red sits at 0xF800 in the one and 0x7C00 in the other.
    WORD value = static_cast<WORD>(ArgbTo16(dwColor, g_PixelFormat));
    if (DDIsFullScreenBack16(sd)) value = static_cast<WORD>(TexelToBack16(value, g_PixelFormat, g_BackPixelFormat));
    for (int j = y; j < y + h; ++j) {
      WORD* row = reinterpret_cast<WORD*>(lock.Row(j));
      for (int i = x; i < x + w; ++i) row[i] = value;
    }
    return;
  }
  for (int j = y; j < y + h; ++j) {
    DWORD* row = reinterpret_cast<DWORD*>(lock.Row(j));
    for (int i = x; i < x + w; ++i) row[i] = dwColor;
  }
}

// SELECTARG2 keeps the bound texture out of the colour. The states stay set afterwards, so later
// draws must set their own.
void SetFillStage(DWORD dwArg2) {
  IDirect3DDevice9* d = g_lpDevice;
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, dwArg2);
}

void DrawFillQuad(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor) {
  QUADVERTEX v[4];
  BuildFillQuad(x, y, w, h, dwColor, v);
  // The quad goes through the destination's own vertex buffer and overwrites the vertices it held.
  if (!lpSD->lpDT->lpVB || !DDFillVertexBuffer(lpSD, v)) return;
  if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return;
  IDirect3DDevice9* d = g_lpDevice;
  // Colour and alpha both come from the texture factor here, not from the vertices.
  d->SetRenderState(D3DRS_TEXTUREFACTOR, dwColor);
  SetFillStage(D3DTA_TFACTOR);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  d->SetStreamSource(0, lpSD->lpDT->lpVB, 0, sizeof(QUADVERTEX));
  d->SetFVF(kFvf);
  d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
}

void FillRectD3D(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor) {
  // Alias first, then redirection: the size, lpDT and target checks below must belong to the
  // record that is really drawn into.
  DDResolveAlias(&lpSD);
  DDRedirectTarget(&lpSD);
  if (!lpSD->lpDT) return;
  if (!DDIsRenderTarget(lpSD)) {
    FillByLock(lpSD, x, y, w, h, dwColor);
    return;
  }
  if (!ClipFillRect(lpSD->nWidth, lpSD->nHeight, x, y, w, h)) return;
  const DWORD trans = DDDestTransColor(lpSD);
  if (lpSD->lpDT->bColorKey && (g_nBpp == 16 || g_nBpp == 32) && dwColor == trans) {
    // A transparent fill replaces pixels; blending would leave them.
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpSD)) return;
    // Right and bottom are exclusive: x = 10 with w = 5 clears columns 10 to 14.
    const D3DRECT rc = {x, y, x + w, y + h};
    g_lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, dwColor, 1.0f, 0);
    DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
    return;
  }
  // Only blended fills of render targets are queued; locked and transparent fills above are
  // carried out at once.
  if (g_FillBatch.bOpen) {
    g_FillBatch.queue.push_back({lpSD, x, y, w, h, dwColor});
    return;
  }
  DrawFillQuad(lpSD, x, y, w, h, dwColor);
}

}  // namespace

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum) {
  if (!lpSD) return;
  if (g_lpDTCon) {
    DDFillRectD3D(lpSD, x, y, w, h, PalNumToRGB(dwPalNum));  // logs and gives 0 above 255
    return;
  }
  ColorFillDD(lpSD, x, y, w, h, PalNumToRGB(dwPalNum));
}

void DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum) {
  if (lpSD) DDFillRect(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwPalNum);
}

void DDFillRectD3D(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor) {
  if (!lpSD) return;
  if (g_lpDTCon) {
    // With Direct3D chosen but no device, the fill is dropped and does not fall back to
    // DirectDraw.
    if (g_lpDevice) FillRectD3D(lpSD, x, y, w, h, dwColor);
    return;
  }
  ColorFillDD(lpSD, x, y, w, h, dwColor);
}

void DDFillSurfaceD3D(DDSURFACEDATA* lpSD, uint32_t dwColor) {
  if (lpSD) DDFillRectD3D(lpSD, 0, 0, lpSD->nWidth, lpSD->nHeight, dwColor);
}

// Does nothing on DirectDraw, where fills go straight to Blt. Batches do not nest: a second begin
// empties the queue.
void DDBeginFillBatch() {
  if (!g_lpDTCon) return;
  g_FillBatch.bOpen = 1;
  g_FillBatch.queue.clear();
  g_FillBatch.vertices.clear();
}

void DDEndFillBatch() {
  if (!g_FillBatch.bOpen) return;
  g_FillBatch.bOpen = 0;
  std::vector<FILLREQUEST>& q = g_FillBatch.queue;
  if (g_lpDTCon && g_lpDevice && !q.empty()) {
    // Runs are pairs of start and count and keep the queue's order. Destinations A, A, B, A give
    // (0,2), (2,1), (3,1), so fills of one target are not moved past those of another.
    const auto runs = SplitRuns(static_cast<int>(q.size()), kMaxQuadsPerRun,
                                [&](int a, int b) { return q[a].lpDst == q[b].lpDst; });
    std::vector<QUADVERTEX>& vertices = g_FillBatch.vertices;
    for (const auto& run : runs) {
      vertices.resize(static_cast<size_t>(run.second) * 4);
      for (int k = 0; k < run.second; ++k) {
        const FILLREQUEST& f = q[run.first + k];
        BuildFillQuad(f.x, f.y, f.w, f.h, f.dwColor, &vertices[k * 4]);
      }
      IDirect3DVertexBuffer9* vb = nullptr;
      IDirect3DIndexBuffer9* ib = nullptr;
      // A run without buffers is skipped; the following runs are still drawn.
      if (!DDCreateRunBuffers(vertices, &vb, &ib)) continue;
      DDSURFACEDATA* lpDst = q[run.first].lpDst;
      if (DDBeginScene() && DDSetRenderTarget(0, lpDst)) {
        IDirect3DDevice9* d = g_lpDevice;
        // One call draws many colours, so they come from the vertices; the texture factor could
        // hold only one.
        SetFillStage(D3DTA_DIFFUSE);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        d->SetTexture(0, WorkSD.lpDT ? WorkSD.lpDT->lpTexture : nullptr);
        d->SetStreamSource(0, vb, 0, sizeof(QUADVERTEX));
        d->SetIndices(ib);
        d->SetFVF(kFvf);
        // Each fill has 4 vertices and 2 triangles: a run of 3 passes 12 vertices and 6 triangles.
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, run.second * 4, 0, run.second * 2);
      }
      // The device holds references to bound buffers, so they are unbound before Release;
      // otherwise they would live on until something else was bound.
      g_lpDevice->SetIndices(nullptr);
      g_lpDevice->SetStreamSource(0, nullptr, 0, 0);
      vb->Release();
      ib->Release();
      DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
    }
  }
  // Emptied even when nothing could be drawn, so no record pointers outlive the batch.
  q.clear();
}

void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, uint32_t dwPalNum) {
  if (!lpSD || x < 0 || y < 0 || x >= lpSD->nWidth || y >= lpSD->nHeight) return;
  if (g_lpDTCon) {
    // A pixel is a 1 x 1 fill, so it joins an open fill batch.
    DDFillRect(lpSD, x, y, 1, 1, dwPalNum);
    return;
  }
  ColorFillDD(lpSD, x, y, 1, 1, PalNumToRGB(dwPalNum));
}

void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, uint32_t dwPalNum) {
  // DDSetPixel drops points outside the surface, so a circle may overhang its edges.
  for (const POINT2& p : CirclePoints(cx, cy, r)) DDSetPixel(lpSD, p.x, p.y, dwPalNum);
}

void DDDrawDebugText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheet,
                     const char* lpszText) {
  if (g_lpDTCon) DDBeginBatch(0);
  for (const DEBUGGLYPH& g : LayoutDebugText(lpszText, x, y, cw, ch, g_nScreenWidth))
    DDBlt(lpDst, g.x, g.y, cw, ch, lpSheet, g.sx, g.sy, 1);
  if (g_lpDTCon) DDEndBatch();
}

void DDDrawDebugTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheet,
                      const char* lpszFormat, ...) {
  char text[256];
  va_list args;
  va_start(args, lpszFormat);
  // Longer text is cut to 255 characters plus the terminating null.
  vsnprintf(text, sizeof(text), lpszFormat, args);
  va_end(args);
  DDDrawDebugText(lpDst, x, y, cw, ch, lpSheet, text);
}
