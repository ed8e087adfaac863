#pragma once
// The drawing layer: one interface of DD functions over two back ends,
// Direct3D 9 (textured quads) and DirectDraw 7 (exclusive full screen with a
// flipping chain, or a window with a clipper). Every function asks which back
// end runs (g_lpDTCon exists only on Direct3D, g_lpDD only on DirectDraw) and
// takes its own path; a function without meaning in one back end does nothing
// there or writes a "...未対応" line to the trace log.
//
// Colours are palette numbers 0-255 (on Direct3D number 0 is transparent);
// blit flags: 0 copies everything, 1 leaves out the source's transparent pixels.

#include <windows.h>
#include <ddraw.h>
#include <d3d9.h>

#include <list>
#include <string>
#include <vector>

#include "foundation/checked.h"
#include "media/draw_math.h"
#include "media/draw_table.h"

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

// A surface record. All zero = empty.
struct DDSURFACEDATA {
  DTDATA* lpDT;
  DDRAWDATA* lpDD;
  char szName[260];
  int nWidth, nHeight;        // requested size
  int nTexWidth, nTexHeight;  // real size of texture or surface
  char szFileName[260];       // "E" or "" = blank
  int bSystemMemory;
  int nMirrorWidth, nMirrorHeight;
  DDSURFACEDATA* lpSrcSD;  // alias records: the record drawn instead (Direct3D)
  int bLost;               // re-created after a loss: the owner redraws and clears it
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

// A tint for one draw (Direct3D; DirectDraw ignores it).
struct DDTINT {
  DWORD dwVertexColor;
  DWORD dwColorOp;
};

typedef cCheckedVector<DDSURFACEDATA> cSurfaceVector;
typedef cCheckedList<DDSURFACEDATA> cSurfaceList;
typedef cCheckedVector<DDSURFACEINFO> cSurfaceInfoVector;
typedef cCheckedList<DDSURFACEINFO> cSurfaceInfoList;

// ---- Layer state ------------------------------------------------------------

// Settings given to DDInit.
extern int g_bUseD3D;
extern HWND g_hDDWnd;
extern int g_nScreenWidth, g_nScreenHeight;
extern int g_nBpp, g_nBytePerPixel;
extern int g_nVSync;
extern int g_nWindowMode;  // 0 exclusive full screen, 1 window
extern int g_nBackCount;
extern int g_nFps;
extern int g_bRefreshSync;
extern DDSURFACEDATA* g_lpSurfaceTable;
extern DDSURFACEINFO* g_lpSurfaceInfo;
extern int g_nSurfaceCount;
// Client area in screen coordinates (the DirectDraw window present blits there;
// the main window refreshes it on WM_MOVE).
extern RECT g_rcClient;
// System.ini DD_VideoStretch as the game shell resolved it (not read by the layer).
extern int g_nDDVideoStretch;

extern int g_bDDInit;     // set by a successful DDInit, cleared by DDEnd
extern int g_bDDStarted;  // set with it, never cleared

// Direct3D.
extern IDirect3D9* g_lpD3D;
extern IDirect3DDevice9* g_lpDevice;
extern DTCON* g_lpDTCon;
// DirectDraw.
extern IDirectDraw7* g_lpDD;
extern IDirectDrawClipper* g_lpDDClipper;
extern IDirectDrawPalette* g_lpDDPalette;
extern DDCON* g_lpDDCon;

// Records the layer owns.
extern DDSURFACEDATA BackBuffer;     // both back ends
extern DDSURFACEDATA VirBackBuffer;  // Direct3D
extern DDSURFACEDATA WorkSD;         // Direct3D
extern DDSURFACEDATA PrimarySD;      // DirectDraw primary surface
extern DDSURFACEDATA FadeSD;         // DirectDraw, system memory, screen size

// The surface table of the system bitmaps.
extern DDSURFACEDATA g_SysSD[kSysSurfaceCount];
extern DDSURFACEINFO g_SysSDInfo[kSysSurfaceCount];

// Every Direct3D record whose texture the layer created, in creation order.
extern std::list<DDSURFACEDATA*> g_TextureList;

// Palette and transparent colour.
extern PALETTEENTRY g_LoadedPalette[256];
extern PALETTEENTRY g_ScreenPalette[256];
extern DWORD g_dwTransPixel;

// Pixel layouts: what the layer writes into surfaces, and the Direct3D back
// buffer on 16-bit screens.
extern PIXELCHANNELS g_PixelFormat;
extern PIXELCHANNELS g_BackPixelFormat;

// ---- Start and back ends -----------------------------------------------------

bool DDInit(int bUseD3D, HWND hWnd, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackCount, int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos,
            int nCount);
int DDInitDirect3D(HWND hWnd, int nWidth, int nHeight, int nBpp);
void DDSetDefaultStates();
int DDInitFullScreen(HWND hWnd, int nWidth, int nHeight, int nBpp, int nBackCount);
int DDInitWindow(HWND hWnd);
bool DDInitErrorText(int nCode);
void DDEnd();
int DDFlip(int nFps, int bShowTiming, DDSURFACEDATA* lpTimingSD);
void DDSetVirtualBackBuffer(int bOn);
int DDRedirectTarget(DDSURFACEDATA** lplpSD);
void DDCopyVirtualBackBuffer(DDSURFACEDATA* lpBack, DDSURFACEDATA* lpVirBack);

// Without vsync DDFlip paces with the frame clock's WaitNextFrame; a started
// layer gives the frame clock its Direct3D query and frame-rate text output.

// Back end in use (both 0 before the start and after DDEnd).
inline bool DDIsDirect3D() { return g_lpDTCon != nullptr; }
inline bool DDIsDirectDraw() { return g_lpDD != nullptr; }

// ---- Surfaces ------------------------------------------------------------------

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int bSystemMemory,
                     int nMemoryType, int bAlias, int bRecreate);
// 0 done; 4 surface not created; 8 bitmap not loaded or copied; negative: texture not created.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* lpszFile, int bColorKey, int nBpp,
                            int bSystemMemory, int nMemoryType, int bAlias, int bPalIndex, int nMirrorWidth,
                            int nMirrorHeight, int bRecreate);
bool DDCheckSurfaceResult(int nCode);
bool LoadSystemBitmaps(DDSURFACEDATA* lpSurfaces, const int* lpRows, int nCount);
bool DDAddSurface(cSurfaceVector& records, cSurfaceInfoVector& infos, int nWidth, int nHeight, int bColorKey,
                  int bSystemMemory, int nMemoryType, int bAlias);
bool DDAddSurfaceToList(cSurfaceList& records, cSurfaceInfoList& infos, int nWidth, int nHeight, int bColorKey,
                        int bSystemMemory, int nMemoryType, int bAlias);
bool DDInsertSurface(cSurfaceList& records, cSurfaceInfoList& infos, int nIndex, int nWidth, int nHeight,
                     int bColorKey, int bSystemMemory, int nMemoryType, int bAlias);
int DDRemoveSurface(cSurfaceList& records, cSurfaceInfoList& infos, DDSURFACEDATA* lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(cSurfaceVector& records);
void DDReleaseSurfaceList(cSurfaceList& records);
void DDResolveAlias(DDSURFACEDATA** lplpSD);
bool DDBuildMirror(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, int nMirrorWidth, int nMirrorHeight);
void DDAdjustTextureSize(int* lpWidth, int* lpHeight);
bool DDCheckTextureSize(int nWidth, int nHeight);
bool DDLock(DDSURFACEDATA* lpSD, DDSURFACEDESC2* lpDesc, void** lplpBits, int nBpp);

// Fills the system table (InitSurfaceTable) and points the alias rows of
// g_SysSD at their sources (LinkSurfaceAliases).
void InitSurfaceTable();
void LinkSurfaceAliases();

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

// ---- Blits and batches -------------------------------------------------------

int DDBlt(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
          DWORD dwFlags);
int DDBltEx(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
            int sh, DWORD dwFlags);
int DDBltTint(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
              DWORD dwFlags, const DDTINT& tint);
int DDBltExTint(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                int sh, DWORD dwFlags, const DDTINT& tint);
int DDClipRects(DDSURFACEDATA* lpDst, int* dx, int* dy, int* dw, int* dh, DDSURFACEDATA* lpSrc, int* sx, int* sy,
                int* sw, int* sh);
void DDMirrorSourceRect(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh);
void DDSetVertexColor(DWORD dwArgb);
void DDResetVertexColor();
void DDSetColorOp(DWORD dwOp);
void DDResetColorOp();
void DDSetAlphaOp(DWORD dwOp);
void DDResetAlphaOp();
int DDBeginScene();
void DDEndScene();
int DDSetRenderTarget(int nIgnored, DDSURFACEDATA* lpSD);
void DDBeginBatch(int bSort);
void DDBatchTexture(DDSURFACEDATA* lpSD);
void DDEndBatch();

// ---- Fills, pixels, debug text -------------------------------------------------

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwPalNum);
void DDFillSurface(DDSURFACEDATA* lpSD, DWORD dwPalNum);
void DDFillRectD3D(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor);
void DDFillSurfaceD3D(DDSURFACEDATA* lpSD, DWORD dwColor);
void DDBeginFillBatch();
void DDEndFillBatch();
void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, DWORD dwPalNum);
void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, DWORD dwPalNum);
void DDDrawDebugText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheet,
                     const char* lpszText);
void DDDrawDebugTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpSheet,
                      const char* lpszFormat, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 7, 8)))
#endif
    ;

// ---- Device loss, dialog mode, message boxes ------------------------------------

int DDRestoreSurface();
bool DDRestore();
int DDDialogMode(int bOn);
int DDMesBox(const char* lpszText, const char* lpszCaption, UINT uType);
// The font layer keeps its own font list. A device reset calls onLostDevice
// (OnLostDevice of every D3DX font and sprite) before the reset, and both
// restores call onRestore (cFont::Restore of every font) afterwards.
typedef void (*DDFontDeviceFn)();
void DDSetFontDeviceHooks(DDFontDeviceFn onLostDevice, DDFontDeviceFn onRestore);
// Makes MessageBoxSafe show its boxes through DDMesBox while the layer runs full screen.
void DDInstallMessageBoxHandler();

// ---- Bitmaps, palette, transparent colour ---------------------------------------

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* lpszFile, int nBpp, int bPalIndex, int nMirrorWidth,
                int nMirrorHeight);
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
int DDBitmapExceeds(int* lpbExceeds, const char* lpszFile, int nMaxWidth, int nMaxHeight);
int DDBuildPalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD);
bool DDLoadPaletteFromFile(PALETTEENTRY* lpPalette, const char* lpszFile, int nUnused);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);
int DDSetTransmit(const char* lpszFile);
DWORD PalNumToRGB(DWORD dwPalNum);
