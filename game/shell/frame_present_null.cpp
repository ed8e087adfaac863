// Presenting on the null back end of the native build: there is no screen to
// show the frame on, and no window thread to ask for a device reset.
#include "game/shell/frame_present.h"

void PresentDirectDrawWindow(int) {}
void PresentDirect3D(int frameRate) {
  if (!DDFlip(frameRate, 0, nullptr) && g_nWindowMode == 1) RequestDeviceRestore();
}
int RepaintPresentedFrame() { return 0; }
int RepaintCoversWindow() { return 0; }
void ShowAskedRepaint() {}
void ReleasePresentedFrame() {}
void PresentDirectDrawFullScreen(int) {}

// The null layer restores lost surfaces through DDRestore, which a frame step
// calls whenever this answers 1; it answers without work when nothing is lost.
int IsPrimarySurfaceLost() { return 1; }

void RequestDeviceRestore() { DDRestoreSurface(); }

// DDRestore brings back the surface table; the null layer's other records
// have no pixels to reload, so a lost one is as usable as before.
int RestoreSurface(DDSURFACEDATA*) { return 1; }
int RestoreSurface(cSurfaceVector&) { return 1; }
int RestoreSurface(cSurfaceList&) { return 1; }
int RestoreFontSurfaces(DDSURFACEDATA*, int) { return 1; }
