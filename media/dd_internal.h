#pragma once
// Helpers shared by the files of the drawing layer; not part of its interface.

#include <string>

// Error boxes, the debugging box and the out-of-memory stop of the layer are
// the foundation's (ErrorBoxF, DebugErrorBoxF, OutOfMemory).
#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "media/draw.h"

// WM_CLOSE to the game window the layer was started with.
void DDCloseMainWindow();

// A bitmap file loaded as a bottom-up DIB section, released on destruction.
// The section is made by the program's own reader (CreateBottomUpSection,
// foundation/win/dib_file_win.h), whatever the file's kind: both back ends
// draw the pixels that reader made.
class cDibFile {
 public:
  explicit cDibFile(const char* lpszFile);
  ~cDibFile();
  cDibFile(const cDibFile&) = delete;
  cDibFile& operator=(const cDibFile&) = delete;

  bool IsLoaded() const { return m_hBitmap != nullptr; }
  // The file is there but its header promises more than it holds; never loaded.
  bool IsDamaged() const { return m_nCheck == BITMAPFILE_DAMAGED; }
  HBITMAP Handle() const { return m_hBitmap; }
  int Width() const { return m_Dib.dsBm.bmWidth; }
  int Height() const { return m_Dib.dsBm.bmHeight; }
  int BitCount() const { return m_Dib.dsBm.bmBitsPixel; }
  int Stride() const { return m_Dib.dsBm.bmWidthBytes; }
  // Row y of the picture counted from the top (DIB rows are stored bottom-up).
  const BYTE* PictureRow(int y) const;
  // The colour table of an 8-bit bitmap (256 entries; false for other depths).
  bool ReadColorTable(RGBQUAD table[256]) const;

 private:
  HBITMAP m_hBitmap = nullptr;
  DIBSECTION m_Dib = {};
  int m_nCheck = BITMAPFILE_MISSING;
};

// CopyBitmap from a file loaded already (the creation from a file sizes its
// surface by the same section).
bool DDCopyDib(DDSURFACEDATA* lpSD, const cDibFile& dib, const char* lpszFile, int nBpp, int bPalIndex,
               int nMirrorWidth, int nMirrorHeight);

// Transparent colour a draw or fill leaves in a destination: the key colour
// for BackBuffer, the transparent texel for every other record.
DWORD DDDestTransColor(const DDSURFACEDATA* lpSD);
// The Direct3D 16-bit full-screen back buffer (R5G6B5 while textures are A1R5G5B5).
bool DDIsFullScreenBack16(const DDSURFACEDATA* lpSD);
// Direct3D records that are drawn by the device rather than through locks.
inline bool DDIsRenderTarget(const DDSURFACEDATA* lpSD) {
  return lpSD && lpSD->lpDT && (lpSD->lpDT->bRenderTarget || lpSD == &BackBuffer);
}
// Writes 4 vertices into a record's own vertex buffer.
bool DDFillVertexBuffer(DDSURFACEDATA* lpSD, const QUADVERTEX v[4]);
// Creates the 112-byte vertex buffer of a record.
HRESULT DDCreateQuadBuffer(IDirect3DVertexBuffer9** lplpVB);
// Vertex and index buffers holding the quads of one run (references the
// caller releases). DDReleaseRunBuffers lets the shared buffers go (before a
// device reset and at the end of the layer).
void DDReleaseRunBuffers();
bool DDCreateRunBuffers(const std::vector<QUADVERTEX>& vertices, IDirect3DVertexBuffer9** lplpVB,
                        IDirect3DIndexBuffer9** lplpIB);

// The record the fill and blit paths really write: alias resolved, BackBuffer
// redirected to the virtual back buffer.
DDSURFACEDATA* DDTargetOf(DDSURFACEDATA* lpSD);

// Frees the Direct3D part's device objects (texture, surfaces, buffers).
void DDReleaseDeviceObjects(DTDATA* lpDT, bool bKeepVB);

// The device's render target is cached to skip redundant switches; a reset or
// the end of the layer forgets it.
void DDForgetRenderTarget();

// The copy of the frame last presented in a window (DTCON::lpPresented) lives
// in the device's memory: released before a reset and at the end of the layer,
// made again at the next present.
void DDReleasePresentedCopy();

// Asks the device whether it can be reset; tests replace it to drive the
// reset path on a display that never loses the device.
typedef HRESULT (*DDCooperativeLevelFn)();
extern DDCooperativeLevelFn g_pfnTestCooperativeLevel;

// Number of quads drawn by the last DDEndBatch runs (for tests and benches).
extern int g_nBatchRunCount;
