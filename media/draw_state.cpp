// State of the drawing layer that its callers read, shared by every back end.
#include "media/media_backend.h"

int g_bUseD3D = 0;
int g_nScreenWidth = 640, g_nScreenHeight = 480;
int g_nBpp = 32, g_nBytePerPixel = 4;
int g_nVSync = 0;
int g_nWindowMode = 1;
int g_nBackCount = 1;
int g_nFps = 60;
int g_bRefreshSync = 0;
DDSURFACEDATA* g_lpSurfaceTable = nullptr;
DDSURFACEINFO* g_lpSurfaceInfo = nullptr;
int g_nSurfaceCount = 0;
int g_nDDVideoStretch = 0;

int g_bDDInit = 0;
int g_bDDStarted = 0;

DDSURFACEDATA BackBuffer = {};
DDSURFACEDATA VirBackBuffer = {};
DDSURFACEDATA WorkSD = {};
DDSURFACEDATA PrimarySD = {};
DDSURFACEDATA FadeSD = {};

DDSURFACEDATA g_SysSD[kSysSurfaceCount] = {};
DDSURFACEINFO g_SysSDInfo[kSysSurfaceCount] = {};

DDPALENTRY g_LoadedPalette[256] = {};
DDPALENTRY g_ScreenPalette[256] = {};
uint32_t g_dwTransPixel = 0;

PIXELCHANNELS g_PixelFormat = kPixelFormatARGB32;
PIXELCHANNELS g_BackPixelFormat = kPixelFormatARGB32;

// The two table pointers are stored, not the records behind them, so the caller's arrays must
// outlive their use through these globals.
void DDKeepStartSettings(int bUseD3D, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode, int nBackCount,
                         int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos, int nCount) {
  g_bUseD3D = bUseD3D;
  g_nScreenWidth = nWidth;
  g_nScreenHeight = nHeight;
  g_nBpp = nBpp;
  // Whole bytes per pixel: 32 gives 4, 16 gives 2.
  g_nBytePerPixel = nBpp / 8;
  g_nVSync = nVSync;
  g_nWindowMode = nWindowMode;
  g_nBackCount = nBackCount;
  g_nFps = nFps;
  g_bRefreshSync = bRefreshSync;
  g_lpSurfaceTable = lpSurfaces;
  g_lpSurfaceInfo = lpInfos;
  g_nSurfaceCount = nCount;
}

// Fills only the creation entries; the surface records in g_SysSD are left untouched.
void InitSurfaceTable() { FillSysSurfaceTable(g_SysSDInfo); }

// Points each alias row at its source record and clears the link of the others, so it can be run
// again. The links are addresses inside the static g_SysSD array and hold however often the
// records' contents change.
void LinkSurfaceAliases() {
  for (int row = 0; row < kSysSurfaceCount; ++row) {
    const int src = SysSurfaceAliasSource(row);
    g_SysSD[row].lpSrcSD = src >= 0 ? &g_SysSD[src] : nullptr;
  }
}
