#pragma once
// The rules by which start-up turns System.ini and the project's colour
// settings into a display mode, and the check that refuses a mode the back
// end cannot show. No Windows calls: the caller passes what it asked of the
// system (desktop depth, Windows version).

// Window flag and vertical sync in use.
struct cWindowAndVSync {
  int bWindowed;
  int nVSync;
};
// windowMode and vsync as System.ini gives them; vistaOrLater: Windows 6.0 or
// later, where an automatic vsync in DirectDraw full screen is off.
cWindowAndVSync ResolveWindowAndVSync(int direct3D, int windowMode, int vsync, int vistaOrLater);

// The colour depth: System.ini's Bpp when set, the desktop's in a window,
// else the project's full-screen choice for the back end (Direct3D: 0 = 32,
// 1 = 16; DirectDraw: 0 = 32, 1 = 16, 2 = 8 in palette colour mode only).
int ChooseScreenBpp(int iniBpp, int windowed, int desktopBpp, int direct3D, int d3dDepthChoice, int ddDepthChoice,
                    int paletteColorMode);

enum eDisplayModeCheck {
  DISPLAY_MODE_OK = 0,
  DISPLAY_MODE_BAD_WINDOW = 1,  // a window whose depth differs from the desktop's
  DISPLAY_MODE_BAD = 2,
};
eDisplayModeCheck CheckDisplayMode(int direct3D, int windowed, int bpp, int desktopBpp, int paletteColorMode);
// The error box text of a refused mode; null for DISPLAY_MODE_OK.
const char* DisplayModeErrorText(eDisplayModeCheck check);

// Starts the drawing back end; a Direct3D start that fails ends that back end
// (endDirect3D) and tries DirectDraw with the same settings, without a message.
// *direct3D ends as the back end in use; 1 when one runs.
template <class Start, class End>
int StartBackEndWithFallback(int* direct3D, Start start, End endDirect3D) {
  if (start(*direct3D)) return 1;
  if (!*direct3D) return 0;
  endDirect3D();
  *direct3D = 0;
  return start(0) ? 1 : 0;
}
