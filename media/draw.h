#pragma once
// The drawing layer on Windows: the DD functions of media/draw_base.h over two
// back ends, Direct3D 9 (textured quads) and DirectDraw 7 (exclusive full
// screen with a flipping chain, or a window with a clipper), and what only
// those back ends have (COM objects, device records, locks). Every function
// asks which back end runs (g_lpDTCon exists only on Direct3D, g_lpDD only on
// DirectDraw) and takes its own path; a function without meaning in one back
// end does nothing there or writes a "...未対応" line to the trace log.

#include <windows.h>
#include <ddraw.h>
#include <d3d9.h>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "media/draw_base.h"

// Sent to the game's main window; its handler calls DDRestoreSurface.
constexpr UINT WM_RESTOREDEVICE = WM_USER + 100;  // 1124

// Direct3D part of a surface record.
struct DTDATA {
  int nIndex;  // creation number (BackBuffer 0)
  IDirect3DSurface9* lpSurface;        // level 0 (the swap chain's back buffer for BackBuffer)
  IDirect3DSurface9* lpSystemSurface;  // system-memory copy for reading render targets
  IDirect3DVertexBuffer9* lpVB;        // four vertices, used when drawn as a source
  IUnknown* lpReserved;                // never set; released when set
  IDirect3DTexture9* lpTexture;
  D3DSURFACE_DESC Desc;
  int nMemoryType;
  int bColorKey;
  int bRenderTarget;
  BYTE* lpPalIndex;  // palette-index map or null
};

// DirectDraw part of a surface record.
struct DDRAWDATA {
  IDirectDrawSurface7* lpDDSurface;
  BYTE* lpPalIndex;
};

// Direct3D device record.
struct DTCON {
  D3DFORMAT fmtBack;
  D3DFORMAT fmtTexture;
  D3DPRESENT_PARAMETERS d3dpp;
  UINT nAdapter;
  D3DDEVTYPE DevType;
  D3DFORMAT fmtDisplay;
  D3DCAPS9 Caps;
  int bPow2;
  int bSquareOnly;
  int bDynamicTex;
  int bVirtualBack;
  DDSURFACEDATA* lpTargetSD;
  int bDirectCopy;
  RGBTRIPLE rgbTransmit;
  RGBTRIPLE rgbTransmit16;
  DWORD dwTransTexel;
  DWORD dwKeyColor;
  WORD wTransmit_16;
  WORD wKeyPixel_16;
  int bInScene;
  // In a window: a copy of the frame last presented, for a repaint of the
  // window while no frames run (a render target of the back buffer's size
  // and format; the back buffer itself is undefined after a present).
  IDirect3DSurface9* lpPresented;
  // Nothing has been drawn since the frame in lpPresented was presented.
  int bBackPresented;
  DWORD dwVertexColor;
  DWORD dwColorOp;
  DWORD dwAlphaOp;
  int nNextIndex;
  int nFontCount;
  std::string strTextureErr;
};

// DirectDraw state record.
struct DDCON {
  RGBTRIPLE rgbTransmit;
  RGBTRIPLE rgbTransmit16;
  int nFontCount;
};

// ---- Layer state (Windows parts) ------------------------------------------------

extern HWND g_hDDWnd;
// Client area in screen coordinates (the DirectDraw window present blits there;
// the main window refreshes it on WM_MOVE).
extern RECT g_rcClient;
// Direct3D.
extern IDirect3D9* g_lpD3D;
extern IDirect3DDevice9* g_lpDevice;
extern DTCON* g_lpDTCon;
// DirectDraw.
extern IDirectDraw7* g_lpDD;
extern IDirectDrawClipper* g_lpDDClipper;
extern IDirectDrawPalette* g_lpDDPalette;
extern DDCON* g_lpDDCon;

// Every Direct3D record whose texture the layer created, in creation order.
extern std::list<DDSURFACEDATA*> g_TextureList;

// ---- Start and back ends -----------------------------------------------------

int DDInitDirect3D(HWND hWnd, int nWidth, int nHeight, int nBpp);
void DDSetDefaultStates();
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackCount);
int DDInitWindow(HWND hWnd);
bool DDInitErrorText(int nCode);
int DDRedirectTarget(DDSURFACEDATA** lplpSD);
void DDCopyVirtualBackBuffer(DDSURFACEDATA* lpBack, DDSURFACEDATA* lpVirBack);

// Without vsync DDFlip paces with the frame clock's WaitNextFrame; a started
// layer gives the frame clock its Direct3D query and frame-rate text output.

// ---- Surfaces ------------------------------------------------------------------

void DDResolveAlias(DDSURFACEDATA** lplpSD);
bool DDBuildMirror(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight);
void DDAdjustTextureSize(int* lpWidth, int* lpHeight);
bool DDCheckTextureSize(int nWidth, int nHeight);
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpBits, int nBpp);

// Pixel access to one record on either back end. Unlocks on destruction.
class cSurfaceLock {
 public:
  cSurfaceLock() = default;
  ~cSurfaceLock() { Unlock(); }
  cSurfaceLock(const cSurfaceLock&) = delete;
  cSurfaceLock& operator=(const cSurfaceLock&) = delete;

  bool Lock(DDSURFACEDATA* lpSD, int nBpp);
  void Unlock();

  DDSURFACEDATA* GetSD() const { return m_lpSD; }  // the record really locked (alias resolved)
  BYTE* GetBits() const { return m_lpBits; }
  int GetBpp() const { return m_nBpp; }
  int GetBytePerPixel() const { return m_nBytePerPixel; }
  int GetPitch() const { return m_nPitch; }  // in pixels
  BYTE* Row(int y) const { return m_lpBits + static_cast<ptrdiff_t>(y) * m_nPitch * m_nBytePerPixel; }

 private:
  DDSURFACEDATA* m_lpSD = nullptr;
  BYTE* m_lpBits = nullptr;
  int m_nBpp = 32;
  int m_nBytePerPixel = 4;
  int m_nPitch = 0;
};

// ---- Blits and batches (back-end internals) --------------------------------------

int DDClipRects(DDSURFACEDATA* lpDst, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrc, int* sx, int* sy,
                int* sw, int* sh);
void DDMirrorSourceRect(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh);
int DDBeginScene();
void DDEndScene();
int DDSetRenderTarget(int nIgnored, DDSURFACEDATA* lpSD);
void DDBatchTexture(DDSURFACEDATA* lpSD);

// ---- Device loss, message boxes --------------------------------------------------

// The font layer keeps its own font list. A device reset calls onLostDevice
// (cFont::OnLostDevice of every font) before the reset, and both restores
// call onRestore (cFont::Restore of every font) afterwards.
typedef void (*DDFontDeviceFn)();
void DDSetFontDeviceHooks(DDFontDeviceFn onLostDevice, DDFontDeviceFn onRestore);
// Makes MessageBoxSafe show its boxes through DDMesBox while the layer runs full screen.
void DDInstallMessageBoxHandler();

// ---- Bitmaps ---------------------------------------------------------------------

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* lpszFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight);
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
int DDBuildPalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD);

// The layer stores palettes in its own entry type; DirectDraw takes them as they are.
static_assert(sizeof(DDPALENTRY) == sizeof(PALETTEENTRY), "DDPALENTRY matches PALETTEENTRY");
static_assert(offsetof(DDPALENTRY, peRed) == offsetof(PALETTEENTRY, peRed) &&
                  offsetof(DDPALENTRY, peBlue) == offsetof(PALETTEENTRY, peBlue) &&
                  offsetof(DDPALENTRY, peFlags) == offsetof(PALETTEENTRY, peFlags),
              "DDPALENTRY matches PALETTEENTRY");
inline PALETTEENTRY* WinPalette(DDPALENTRY* p) { return reinterpret_cast<PALETTEENTRY*>(p); }
