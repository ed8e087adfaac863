// Starting and ending the null drawing layer, presenting, device loss and the
// full-screen message box.
#include <cstdio>
#include <cstring>

#include "foundation/bitmap_file.h"
#include "foundation/log.h"
#include "foundation/sysinfo.h"
#include "media/draw_math.h"
#include "media/media_backend.h"
#include "media/null/null_internal.h"

// Imitates a Direct3D or DirectDraw session without a device. DDInit ends a running session, keeps
// the new settings and lets one of the two start functions choose pixel formats and set up the
// screen-sized records; DDEnd releases those and the surface table. The number held here says
// which back end is live, and most behaviour branches on it. NullLoseDevice simulates a loss by
// setting flags, which DDRestoreSurface answers on Direct3D and DDRestore on DirectDraw, both
// rebuilding records through Recreate.
int g_nNullBackEnd = NULLBACK_NONE;
int g_bNullVirtualBack = 0;

namespace {

int s_bDeviceLost = 0;   // Direct3D: until DDRestoreSurface
int s_bPrimaryLost = 0;  // DirectDraw: until DDRestore

// Fills in a screen record by hand. It attaches neither lpDT nor lpDD, so the start functions must
// do that themselves, or NullHasSurface would answer false for the record.
void OwnRecord(DDSURFACEDATA& sd, const char* lpszName, int w, int h, int bSystemMemory) {
  snprintf(sd.szName, sizeof(sd.szName), "%s", lpszName);
  sd.nWidth = sd.nTexWidth = w;
  sd.nHeight = sd.nTexHeight = h;
  sd.bSystemMemory = bSystemMemory;
}

// Only 32 and 16 bits are accepted. Another depth returns before the back end number is set, so
// the layer still counts as not started.
bool StartDirect3D(int nWidth, int nHeight, int nBpp) {
  if (nBpp == 32) {
    g_PixelFormat = g_BackPixelFormat = kPixelFormatARGB32;
  } else if (nBpp == 16) {
    g_PixelFormat = kPixelFormatA1R5G5B5;
    g_BackPixelFormat = g_nWindowMode == 1 ? kPixelFormatA1R5G5B5 : kPixelFormatR5G6B5;
  } else {
    return false;
  }
  // Set before the surfaces are created, so that code asking DDIsDirect3D meanwhile gets the right
  // answer.
  g_nNullBackEnd = NULLBACK_D3D;
  g_bNullVirtualBack = 0;
  // An existing DTDATA is reused and overwritten whole: creation number 0, no colour key, a render
  // target, loaded. The loaded mark is what lets blits to the back buffer pass NullHasSurface.
  if (!BackBuffer.lpDT) BackBuffer.lpDT = new DTDATA{};
  *BackBuffer.lpDT = DTDATA{0, DTMEMORYTYPE_VIDEO_RT, 0, 1, 1};
  OwnRecord(BackBuffer, "BackBuffer", nWidth, nHeight, 0);
  DDCreateSurface(&VirBackBuffer, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  DDCreateSurface(&WorkSD, nWidth, nHeight, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  snprintf(VirBackBuffer.szName, sizeof(VirBackBuffer.szName), "VirBackBuffer");
  snprintf(WorkSD.szName, sizeof(WorkSD.szName), "WorkSD");
  return true;
}

bool StartDirectDraw(int nWidth, int nHeight, int nBpp) {
  if (nBpp != 8 && nBpp != 16 && nBpp != 24 && nBpp != 32) return false;
  // Only 16 bits gets a format of its own; 8 and 24 bits take the 32-bit one, so g_nBpp and not
  // the format tells those depths apart.
  g_PixelFormat = g_BackPixelFormat = nBpp == 16 ? kPixelFormatR5G6B5 : kPixelFormatARGB32;
  g_nNullBackEnd = NULLBACK_DD;
  for (DDSURFACEDATA* sd : {&PrimarySD, &BackBuffer}) {
    if (!sd->lpDD) sd->lpDD = new DDRAWDATA{};
    // The DDRAWDATA may be left from before, so a stale loss mark is cleared.
    sd->lpDD->bLost = 0;
  }
  OwnRecord(PrimarySD, "PrimarySD", nWidth, nHeight, 0);
  OwnRecord(BackBuffer, "BackBuffer", nWidth, nHeight, 0);
  DDCreateSurface(&FadeSD, nWidth, nHeight, 0, 1, 0, 0, 0);
  return true;
}

// A file name of "E" counts as no file, just as an empty one does; Recreate then treats the record
// as blank.
bool HasFile(const DDSURFACEDATA* lpSD) { return lpSD->szFileName[0] && strcmp(lpSD->szFileName, "E") != 0; }

// A record re-created after a loss: a bitmap is read again, a blank record
// is marked for its owner to redraw.
void Recreate(DDSURFACEDATA* lpSD, int nMemoryType, int bColorKey) {
  if (HasFile(lpSD)) {
    // The name is copied first because the loader is handed the same record that holds it and may
    // rewrite the field while reading.
    const std::string file = lpSD->szFileName;
    if (DDCreateSurfaceFromFile(lpSD, file.c_str(), bColorKey, g_nBpp, lpSD->bSystemMemory, nMemoryType, 0, 0,
                                lpSD->nMirrorWidth, lpSD->nMirrorHeight, 1) != 0)
      WriteLog("Err");
    return;
  }
  lpSD->bLost = 1;
}

bool IsLostDD(const DDSURFACEDATA* lpSD) { return lpSD->lpDD && lpSD->lpDD->bLost; }

}  // namespace

bool DDInit(int bUseD3D, WNDHANDLE, int nWidth, int nHeight, int nBpp, int nVSync, int nWindowMode,
            int nBackCount, int nFps, int bRefreshSync, DDSURFACEDATA* lpSurfaces, DDSURFACEINFO* lpInfos,
            int nCount) {
  // This must precede DDKeepStartSettings, since DDEnd walks the surface table of the session
  // being closed, not the one passed in now.
  if (g_nNullBackEnd != NULLBACK_NONE) DDEnd();
  DDKeepStartSettings(bUseD3D, nWidth, nHeight, nBpp, nVSync, nWindowMode, nBackCount, nFps, bRefreshSync, lpSurfaces,
                      lpInfos, nCount);
  WriteReportAndLog("VSync : %d", nVSync);
  s_bDeviceLost = s_bPrimaryLost = 0;
  g_nNullFontCount = 0;

  bool started = false;
  // Direct3D is tried whatever the window mode; DirectDraw starts only with mode 0 or 1. A refusal
  // leaves the back end at none, and DDInit returns false.
  if (bUseD3D) started = StartDirect3D(nWidth, nHeight, nBpp);
  else if (nWindowMode == 0 || nWindowMode == 1) started = StartDirectDraw(nWidth, nHeight, nBpp);
  if (!started) return false;
  // No device to ask: both back ends refuse what DirectDraw would.
  SetLargestBitmapSides(kLargestDirectDrawSide, kLargestDirectDrawSide);
  g_bDDInit = 1;
  g_bDDStarted = 1;
  return true;
}

void DDEnd() {
  g_bDDInit = 0;
  SetLargestBitmapSides(0, 0);
  // The table pointer is part of the loop condition, so a session without a table releases nothing
  // here.
  for (int i = 0; g_lpSurfaceTable && i < g_nSurfaceCount; ++i) DDReleaseSurface(&g_lpSurfaceTable[i]);
  for (DDSURFACEDATA* sd : {&BackBuffer, &VirBackBuffer, &WorkSD, &PrimarySD, &FadeSD}) DDReleaseSurface(sd);
  // Reset only after the releases, so that they still run with the back end that created the
  // surfaces.
  g_nNullBackEnd = NULLBACK_NONE;
  g_bNullVirtualBack = 0;
  s_bDeviceLost = s_bPrimaryLost = 0;
}

bool DDIsDirect3D() { return g_nNullBackEnd == NULLBACK_D3D; }
bool DDIsDirectDraw() { return g_nNullBackEnd == NULLBACK_DD; }
int DDIsVirtualBackBuffer() { return DDIsDirect3D() && g_bNullVirtualBack ? 1 : 0; }
void DDSetTextureErrorText(const char*) {}

// Headless play runs as fast as it is stepped: presenting never waits.
int DDFlip(int, int, DDSURFACEDATA*) {
  // Only Direct3D reports a loss through the flip; DirectDraw answers 1 even while its primary is
  // lost.
  if (!DDIsDirect3D()) return 1;
  return s_bDeviceLost ? 0 : 1;
}

// No window to show a frame in.
int DDPresentAgain() { return 0; }

void DDSetVirtualBackBuffer(int bOn) {
  if (DDIsDirect3D()) g_bNullVirtualBack = bOn;
}

void NullLoseDevice() {
  if (DDIsDirect3D()) {
    s_bDeviceLost = 1;
    return;
  }
  if (!DDIsDirectDraw()) return;
  s_bPrimaryLost = 1;
  for (DDSURFACEDATA* sd : {&PrimarySD, &BackBuffer, &FadeSD}) {
    if (sd->lpDD) sd->lpDD->bLost = 1;
  }
  // FadeSD may also be in this list; setting its flag twice changes nothing.
  for (DDSURFACEDATA* sd : NullRecords()) {
    if (sd->lpDD) sd->lpDD->bLost = 1;
  }
}

int DDRestoreSurface() {
  WriteLog("Restore In");
  if (!DDIsDirect3D()) {
    WriteLog("DDではDDRestoreSurfaceは未対応");
    return 1;
  }
  if (!s_bDeviceLost) {
    WriteLog("復旧失敗…リセット可能な状態ではありません…");
    return 0;
  }
  // A copy: re-reading a bitmap may not add records, but the list must not
  // change under the walk either way.
  const std::vector<DDSURFACEDATA*> records = NullRecords();
  for (DDSURFACEDATA* sd : records) {
    // Memory type and colour key are passed by value, so they outlive the DTDATA if the loader
    // replaces it.
    if (sd->lpDT) Recreate(sd, sd->lpDT->nMemoryType, sd->lpDT->bColorKey);
  }
  // The loss ends even when a bitmap could not be read again: Recreate only logs that, and the
  // answer is still 1.
  s_bDeviceLost = 0;
  WriteLog("Restore Out");
  return 1;
}

bool DDRestore() {
  if (DDIsDirect3D()) {
    WriteLog("D3DではDDRestoreは未対応");
    return true;
  }
  if (!s_bPrimaryLost) return true;
  s_bPrimaryLost = 0;
  for (DDSURFACEDATA* sd : {&PrimarySD, &BackBuffer}) {
    if (sd->lpDD) sd->lpDD->bLost = 0;
  }
  for (int i = 0; g_lpSurfaceTable && i < g_nSurfaceCount; ++i) {
    DDSURFACEDATA* sd = &g_lpSurfaceTable[i];
    if (!IsLostDD(sd)) continue;
    sd->lpDD->bLost = 0;
    // A record in system memory only has its loss mark cleared; its bitmap is not read again, nor
    // is it marked for redrawing.
    if (sd->bSystemMemory) continue;
    // DDRAWDATA keeps no memory type or colour key, so fixed values are passed here, unlike in
    // DDRestoreSurface.
    Recreate(sd, 0, 1);
  }
  return true;
}

int DDDialogMode(int) { return 1; }

int DDMesBox(const char* lpszText, const char* lpszCaption, unsigned int uType) {
  // Null parts become empty, so caption "A" without a text is logged as "A: ".
  std::string text = lpszCaption ? lpszCaption : "";
  text += ": ";
  text += lpszText ? lpszText : "";
  NullLogText(NULLCALL_BOX, "DDMesBox", nullptr, 0, 0, 0, 0, uType, text);
  return 1;
}

// There is no video memory to count: callers treat a total of 0 as unknown.
void GetVideoMemoryMB(int* lpnFree, int* lpnTotal) {
  if (lpnFree) *lpnFree = 0;
  if (lpnTotal) *lpnTotal = 0;
}
