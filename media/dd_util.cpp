// Small helpers shared by the files of the drawing layer.
#include <cstdio>
#include <cstring>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "media/dd_internal.h"

namespace {

// Must match the layout of QUADVERTEX, since vertices are copied into the buffers as raw bytes.
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace

// Posting only queues the message, so the caller carries on before the window handles the close.
void DDCloseMainWindow() {
  if (g_hDDWnd) PostMessageA(g_hDDWnd, WM_CLOSE, 0, 0);
}

// On Direct3D the back buffer and the textures have separate transparent values. The test is by
// address, so VirBackBuffer gets the texel value.
DWORD DDDestTransColor(const DDSURFACEDATA* lpSD) {
  if (!g_lpDTCon) return g_dwTransPixel;
  return lpSD == &BackBuffer ? g_lpDTCon->dwKeyColor : g_lpDTCon->dwTransTexel;
}

bool DDIsFullScreenBack16(const DDSURFACEDATA* lpSD) {
  return g_lpDTCon && g_nBpp == 16 && g_nWindowMode != 1 && lpSD == &BackBuffer;
}

// The managed pool lets this buffer survive a device reset, unlike the shared run vertex buffer.
// The caller owns the reference.
HRESULT DDCreateQuadBuffer(IDirect3DVertexBuffer9** lplpVB) {
  *lplpVB = nullptr;
  if (!g_lpDevice) return E_FAIL;
  return g_lpDevice->CreateVertexBuffer(4 * sizeof(QUADVERTEX), D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_MANAGED, lplpVB,
                                        nullptr);
}

// Returns false for a record without a Direct3D part or without a vertex buffer.
bool DDFillVertexBuffer(DDSURFACEDATA* lpSD, const QUADVERTEX v[4]) {
  IDirect3DVertexBuffer9* vb = lpSD->lpDT ? lpSD->lpDT->lpVB : nullptr;
  if (!vb) return false;
  void* data = nullptr;
  if (FAILED(vb->Lock(0, 4 * sizeof(QUADVERTEX), &data, 0))) return false;
  memcpy(data, v, 4 * sizeof(QUADVERTEX));
  vb->Unlock();
  return true;
}

namespace {

// One dynamic vertex buffer and one index buffer serve every run: creating a
// buffer pair per run costs more than drawing it. The vertex buffer lives in
// the default pool, so a device reset must let go of it first.
IDirect3DVertexBuffer9* s_lpRunVB = nullptr;
IDirect3DIndexBuffer9* s_lpRunIB = nullptr;

bool CreateSharedRunBuffers() {
  if (s_lpRunVB && s_lpRunIB) return true;
  // If just one of the pair exists, it is released first so that creating both anew doesn't leak
  // it.
  DDReleaseRunBuffers();
  if (FAILED(g_lpDevice->CreateVertexBuffer(kMaxQuadsPerRun * 4 * sizeof(QUADVERTEX),
                                            D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kFvf, D3DPOOL_DEFAULT,
                                            &s_lpRunVB, nullptr))) {
    s_lpRunVB = nullptr;
    WriteReportAndLog("CreateVertexBuffer Err");
    return false;
  }
  void* data = nullptr;
  if (FAILED(g_lpDevice->CreateIndexBuffer(kMaxQuadsPerRun * 6 * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                           D3DPOOL_MANAGED, &s_lpRunIB, nullptr)) ||
      FAILED(s_lpRunIB->Lock(0, 0, &data, 0))) {
    WriteReportAndLog("CreateIndexBuffer Err");
    // Drops the vertex buffer too, so the next call starts from an empty pair.
    DDReleaseRunBuffers();
    return false;
  }
  // Quad k: vertices 4k..4k+3 in strip order (top-left, bottom-left,
  // top-right, bottom-right) drawn as two listed triangles.
  WORD* index = static_cast<WORD*>(data);
  for (int k = 0; k < kMaxQuadsPerRun; ++k) {
    // Indices are 16-bit, so kMaxQuadsPerRun must not exceed 16384 (65536 vertices).
    const WORD base = static_cast<WORD>(k * 4);
    // For k = 2 this gives 8, 9, 10 and 10, 9, 11; the swapped order keeps both triangles winding
    // the same way.
    const WORD quad[6] = {base, WORD(base + 1), WORD(base + 2), WORD(base + 2), WORD(base + 1), WORD(base + 3)};
    memcpy(index + k * 6, quad, sizeof(quad));
  }
  s_lpRunIB->Unlock();
  return true;
}

}  // namespace

// Gives up this file's references only. A caller still holding one from DDCreateRunBuffers keeps
// the buffer alive, which would make a device reset fail. Clearing the pointers makes repeated
// calls harmless.
void DDReleaseRunBuffers() {
  if (s_lpRunVB) s_lpRunVB->Release();
  if (s_lpRunIB) s_lpRunIB->Release();
  s_lpRunVB = nullptr;
  s_lpRunIB = nullptr;
}

// Every successful call hands out the same two buffers, so a run must be drawn before the next
// call replaces its vertices. On failure both outputs are null.
bool DDCreateRunBuffers(const std::vector<QUADVERTEX>& vertices, IDirect3DVertexBuffer9** lplpVB,
                        IDirect3DIndexBuffer9** lplpIB) {
  *lplpVB = nullptr;
  *lplpIB = nullptr;
  // An incomplete quad at the end is dropped: 11 vertices make 2 quads.
  const UINT quads = static_cast<UINT>(vertices.size() / 4);
  if (!g_lpDevice || quads == 0 || quads > static_cast<UINT>(kMaxQuadsPerRun)) return false;
  if (!CreateSharedRunBuffers()) return false;
  void* data = nullptr;
  const UINT bytes = quads * 4 * sizeof(QUADVERTEX);
  // Discarding gives fresh memory, so runs the device has not finished drawing keep their
  // vertices.
  if (FAILED(s_lpRunVB->Lock(0, bytes, &data, D3DLOCK_DISCARD))) return false;
  memcpy(data, vertices.data(), bytes);
  s_lpRunVB->Unlock();
  // The caller releases both buffers when done; these extra references keep the shared pair alive.
  s_lpRunVB->AddRef();
  s_lpRunIB->AddRef();
  *lplpVB = s_lpRunVB;
  *lplpIB = s_lpRunIB;
  return true;
}

// The alias is resolved first, so that the redirection sees the real record.
DDSURFACEDATA* DDTargetOf(DDSURFACEDATA* lpSD) {
  DDResolveAlias(&lpSD);
  DDRedirectTarget(&lpSD);
  return lpSD;
}
