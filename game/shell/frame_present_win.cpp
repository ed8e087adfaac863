#include "game/shell/frame_present.h"

#include <windows.h>

#include <atomic>
#include <cstring>

#include "foundation/win/window.h"
#include "game/shell/presented_frame.h"
#include "media/draw.h"
#include "media/font.h"


namespace {
IDirectDrawSurface7* SurfaceOf(DDSURFACEDATA* record) {
  return record && record->lpDD ? record->lpDD->lpDDSurface : nullptr;
}

int HasFile(const DDSURFACEDATA* record) {
  return record->szFileName[0] && strcmp(record->szFileName, "E") != 0 ? 1 : 0;
}

// The last frame presented in a DirectDraw window. The back buffer is no
// picture to repaint the window from: the drawing thread may be halfway
// through the next frame, which would flash on the screen (the title at full
// brightness before its fade from black).
cPresentedFrame s_Presented;
DDSURFACEDATA s_PresentedSD = {};

// Direct3D: the device belongs to the thread that draws. The window thread
// asks it for a repaint, which it presents while it waits between frames.
std::atomic<int> s_bRepaintAsked{0};
// Direct3D in a window: a frame is on the screen that a repaint can restore.
std::atomic<int> s_bFrameShown{0};

void KeepPresentedFrame(IDirectDrawSurface7* back, RECT src) {
  s_Presented.Keep([] { DDCreateSurface(&s_PresentedSD, g_nScreenWidth, g_nScreenHeight, 0, 0, 0, 0, 0); },
                   [&] {
                     IDirectDrawSurface7* kept = SurfaceOf(&s_PresentedSD);
                     if (!kept) return false;
                     if (kept->IsLost() == DDERR_SURFACELOST) kept->Restore();
                     return SUCCEEDED(kept->Blt(&src, back, &src, DDBLT_WAIT, nullptr));
                   });
}
}  // namespace

void PresentDirectDrawWindow(int waitForBlank) {
  IDirectDrawSurface7* primary = SurfaceOf(&PrimarySD);
  IDirectDrawSurface7* back = SurfaceOf(&BackBuffer);
  if (!g_lpDD || !primary || !back) return;
  if (waitForBlank) g_lpDD->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
  RECT src = {0, 0, g_nScreenWidth, g_nScreenHeight};
  // Kept before it is shown: a repaint that finds the copy busy leaves the
  // window to the copy onto the screen that follows.
  KeepPresentedFrame(back, src);
  primary->Blt(&g_rcClient, back, &src, DDBLT_WAIT, nullptr);
}

void PresentDirect3D(int frameRate) {
  // Every present shows the whole window, and so answers a repaint asked
  // before it.
  s_bRepaintAsked = 0;
  if (DDFlip(frameRate, 0, nullptr)) {
    s_bFrameShown = g_nWindowMode == 1 ? 1 : 0;
    return;
  }
  if (g_nWindowMode == 1) RequestDeviceRestore();
}

int RepaintPresentedFrame() {
  if (DDIsDirect3D()) {
    s_bRepaintAsked = 1;
    return 0;
  }
  IDirectDrawSurface7* primary = SurfaceOf(&PrimarySD);
  if (!primary) return 0;
  return s_Presented.Repaint([primary] {
    IDirectDrawSurface7* kept = SurfaceOf(&s_PresentedSD);
    if (!kept || kept->IsLost() == DDERR_SURFACELOST) return false;
    RECT src = {0, 0, g_nScreenWidth, g_nScreenHeight};
    return SUCCEEDED(primary->Blt(&g_rcClient, kept, &src, DDBLT_WAIT, nullptr));
  });
}

int RepaintCoversWindow() { return DDIsDirect3D() && s_bFrameShown ? 1 : 0; }

void ShowAskedRepaint() {
  if (s_bRepaintAsked.exchange(0)) DDPresentAgain();
}

void ReleasePresentedFrame() {
  s_Presented.Release([] { DDReleaseSurface(&s_PresentedSD); });
  s_bRepaintAsked = 0;
  s_bFrameShown = 0;
}

void PresentDirectDrawFullScreen(int copy) {
  IDirectDrawSurface7* primary = SurfaceOf(&PrimarySD);
  IDirectDrawSurface7* back = SurfaceOf(&BackBuffer);
  if (!primary || !back) return;
  if (!copy) {
    primary->Flip(nullptr, DDFLIP_WAIT);
    return;
  }
  RECT r = {0, 0, 640, 480};
  primary->Blt(&r, back, &r, DDBLT_WAIT, nullptr);
}

int IsPrimarySurfaceLost() {
  IDirectDrawSurface7* primary = SurfaceOf(&PrimarySD);
  return primary && primary->IsLost() == DDERR_SURFACELOST ? 1 : 0;
}

void RequestDeviceRestore() {
  if (HWND main = GetMainWindow()) SendMessageA(main, WM_RESTOREDEVICE, 0, 0);
}

int RestoreSurface(DDSURFACEDATA* record) {
  IDirectDrawSurface7* surface = SurfaceOf(record);
  if (!surface || surface->IsLost() != DDERR_SURFACELOST) return 1;
  surface->Restore();
  if (record->bSystemMemory) return 1;
  record->bLost = 1;
  // A surface made without a file (a page a scene draws) has nothing to
  // reload: its owner sees the lost flag and draws it again.
  if (!HasFile(record)) return 1;
  return DDReloadSurface(record, g_nBpp) ? 1 : 0;
}

int RestoreSurface(cSurfaceVector& records) {
  for (DDSURFACEDATA& r : records)
    if (!RestoreSurface(&r)) return 0;
  return 1;
}

int RestoreSurface(cSurfaceList& records) {
  for (DDSURFACEDATA& r : records)
    if (!RestoreSurface(&r)) return 0;
  return 1;
}

int RestoreFontSurfaces(DDSURFACEDATA* caches, int count) {
  for (int i = 0; i < count; ++i) {
    IDirectDrawSurface7* surface = SurfaceOf(&caches[i]);
    if (!surface || surface->IsLost() != DDERR_SURFACELOST) continue;
    surface->Restore();
    if (!caches[i].bSystemMemory) DrawDigitCache(&caches[i], &g_Fonts[i]);
  }
  return 1;
}
