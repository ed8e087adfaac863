#pragma once
// Helpers shared by the files of the drawing layer; not part of its interface.

#include <string>

// Error boxes, the debugging box and the out-of-memory stop of the layer are
// the foundation's (ErrorBoxF, DebugErrorBoxF, OutOfMemory).
#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "media/bitmap_pixels.h"
#include "media/draw.h"

// WM_CLOSE to the game window the layer was started with.
void DDCloseMainWindow();

// A bitmap file read by the program's own reader (ReadBitmapPixels,
// media/bitmap_pixels.h: its bottom-up DIB, its table and masks), whatever the
// file's kind: both back ends draw the pixels that reader made, through the
// same conversion of each row (PictureRowArgb), never the system's.
class cDibFile {
 public:
  explicit cDibFile(const char* lpszFile);
  cDibFile(const cDibFile&) = delete;
  cDibFile& operator=(const cDibFile&) = delete;

  bool IsLoaded() const { return m_bLoaded; }
  // The file is there but its header promises more than it holds; never loaded.
  bool IsDamaged() const { return m_nCheck == BITMAPFILE_DAMAGED; }
  // Why it did not load, an eBitmapFileCheck.
  int Check() const { return m_nCheck; }
  int Width() const { return m_Pic.nWidth; }
  int Height() const { return m_Pic.nHeight; }
  int BitCount() const { return m_Pic.Dib.nBitCount; }
  const BITMAPPIXELS& Pixels() const { return m_Pic; }
  // Row y of the picture counted from the top, as stored (indexes of 8 bits).
  const BYTE* PictureRow(int y) const;
  // The colour table of an 8-bit bitmap (256 entries; false for other depths).
  bool ReadColorTable(RGBQUAD table[256]) const;

 private:
  BITMAPPIXELS m_Pic;
  bool m_bLoaded = false;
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
