#pragma once
// The drawing layer as its callers see it: surface records, the layer's state,
// and every DD function the game and the fonts call. No Windows header here:
// the Direct3D 9 / DirectDraw 7 back ends (media/draw.h) and the null back end
// of the native build (media/null/) implement the same declarations.
//
// Colours are palette numbers 0-255 (on Direct3D number 0 is transparent);
// blit flags: 0 copies everything, 1 leaves out the source's transparent pixels.

#include <cstdint>

#include "foundation/checked.h"
#include "foundation/window_handle.h"
#include "media/draw_math.h"
#include "media/draw_table.h"

// Back-end parts of a surface record; each back end defines its own.
struct DTDATA;
struct DDRAWDATA;

// A palette entry as the layer stores it (the layout of PALETTEENTRY).
struct DDPALENTRY {
  uint8_t peRed;
  uint8_t peGreen;
  uint8_t peBlue;
  uint8_t peFlags;
};
static_assert(sizeof(DDPALENTRY) == 4, "palette entry layout");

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

// A tint for one draw (Direct3D; DirectDraw ignores it).
struct DDTINT {
  uint32_t dwVertexColor;
  uint32_t dwColorOp;
};

typedef cCheckedVector<DDSURFACEDATA> cSurfaceVector;
typedef cCheckedList<DDSURFACEDATA> cSurfaceList;
typedef cCheckedVector<DDSURFACEINFO> cSurfaceInfoVector;
typedef cCheckedList<DDSURFACEINFO> cSurfaceInfoList;

// ---- Layer state ------------------------------------------------------------

// Settings given to DDInit.
extern int g_bUseD3D;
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
// System.ini DD_VideoStretch as the game shell resolved it (not read by the layer).
extern int g_nDDVideoStretch;

extern int g_bDDInit;     // set by a successful DDInit, cleared by DDEnd
extern int g_bDDStarted;  // set with it, never cleared

// Records the layer owns.
extern DDSURFACEDATA BackBuffer;     // both back ends
extern DDSURFACEDATA VirBackBuffer;  // Direct3D
extern DDSURFACEDATA WorkSD;         // Direct3D
extern DDSURFACEDATA PrimarySD;      // DirectDraw primary surface
extern DDSURFACEDATA FadeSD;         // DirectDraw, system memory, screen size

// The surface table of the system bitmaps.
extern DDSURFACEDATA g_SysSD[kSysSurfaceCount];
extern DDSURFACEINFO g_SysSDInfo[kSysSurfaceCount];

// Palette and transparent colour.
extern DDPALENTRY g_LoadedPalette[256];
extern DDPALENTRY g_ScreenPalette[256];
extern uint32_t g_dwTransPixel;

// Pixel layouts: what the layer writes into surfaces, and the Direct3D back
// buffer on 16-bit screens.
extern PIXELCHANNELS g_PixelFormat;
extern PIXELCHANNELS g_BackPixelFormat;

// ---- Start and back ends -----------------------------------------------------

bool DDInit(int bUseD3D, WNDHANDLE hWnd, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackCount, int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos,
            int nCount);
void DDEnd();
// 0 when the Direct3D device is lost.
int DDFlip(int nFps, int bShowTiming, DDSURFACEDATA* lpTimingSD);
// Direct3D in a window: the frame last presented, presented once more (DDFlip
// keeps a copy of each), for a window that was uncovered while no frames run.
// 0, and nothing shown, when something has been drawn since (the next DDFlip
// shows the window whole; the back buffer is left as the drawing left it),
// when the device is lost, in full screen and on DirectDraw.
int DDPresentAgain();
void DDSetVirtualBackBuffer(int bOn);

// Back end in use (both false before the start and after DDEnd).
bool DDIsDirect3D();
bool DDIsDirectDraw();
// Direct3D: drawing aimed at BackBuffer goes to VirBackBuffer.
int DDIsVirtualBackBuffer();
// The text shown when a texture cannot be created (Direct3D; kept until DDEnd).
void DDSetTextureErrorText(const char* lpszText);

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
// The record holds a picture: its texture, its surface or its DirectDraw surface
// exists (a row of the surface table that is not loaded yet holds none).
bool DDHasSurface(const DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(cSurfaceVector& records);
void DDReleaseSurfaceList(cSurfaceList& records);

// Fills the system table (InitSurfaceTable) and points the alias rows of
// g_SysSD at their sources (LinkSurfaceAliases).
void InitSurfaceTable();
void LinkSurfaceAliases();

// ---- Blits and batches -------------------------------------------------------

int DDBlt(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
          uint32_t dwFlags);
int DDBltEx(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
            int sh, uint32_t dwFlags);
int DDBltTint(DDSURFACEDATA* lpDst, int dx, int dy, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int sx, int sy,
              uint32_t dwFlags, const DDTINT& tint);
int DDBltExTint(DDSURFACEDATA* lpDst, int dx, int dy, int dw, int dh, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                int sh, uint32_t dwFlags, const DDTINT& tint);
void DDSetVertexColor(uint32_t dwArgb);
void DDResetVertexColor();
void DDSetColorOp(uint32_t dwOp);
void DDResetColorOp();
void DDSetAlphaOp(uint32_t dwOp);
void DDResetAlphaOp();
void DDBeginBatch(int bSort);
void DDEndBatch();

// ---- Fills, pixels, debug text -------------------------------------------------

void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwPalNum);
void DDFillSurface(DDSURFACEDATA* lpSD, uint32_t dwPalNum);
void DDFillRectD3D(DDSURFACEDATA* lpSD, int x, int y, int w, int h, uint32_t dwColor);
void DDFillSurfaceD3D(DDSURFACEDATA* lpSD, uint32_t dwColor);
void DDBeginFillBatch();
void DDEndFillBatch();
void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, uint32_t dwPalNum);
void DDDrawCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, uint32_t dwPalNum);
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
int DDMesBox(const char* lpszText, const char* lpszCaption, unsigned int uType);

// ---- Bitmaps, palette, transparent colour ---------------------------------------

// 1 with *lpbExceeds set when the bitmap is wider or higher than the limits
// (DirectDraw; Direct3D answers 1 and leaves it); 0 when it cannot be read.
int DDBitmapExceeds(int* lpbExceeds, const char* lpszFile, int nMaxWidth, int nMaxHeight);
bool DDLoadPaletteFromFile(DDPALENTRY* lpPalette, const char* lpszFile, int nUnused);
void DDSetTransmit(uint8_t cbRed, uint8_t cbGreen, uint8_t cbBlue);
int DDSetTransmit(const char* lpszFile);
uint32_t PalNumToRGB(uint32_t dwPalNum);
// Sets entries first..last of lpPalette on the DirectDraw palette of an 8-bit
// screen (the range is cut to 0..255); 0 when there is no such palette.
int DDSetPaletteEntries(const DDPALENTRY* lpPalette, int nFirst, int nLast);
