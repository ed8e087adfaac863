/*
 * Settles window flag, vertical sync and colour depth from plain values, then judges the result.
 * The functions keep no state, so each answer depends on the arguments alone.
 */
#include "game/shell/display_mode.h"

cWindowAndVSync ResolveWindowAndVSync(int direct3D, int windowMode, int vsync, int vistaOrLater) {
  // Direct3D gets no automatic setting: 2 and above become 1.
  if (direct3D) return {windowMode != 0 ? 1 : 0, vsync >= 2 ? 1 : vsync};
  // DirectDraw presents a window by a blit, which never waits for the blank.
  if (windowMode != 0) return {1, 0};
  // Newer systems compose the desktop; waiting there costs more than it gains.
  if (vsync >= 2) return {0, vistaOrLater ? 0 : 1};
  return {0, vsync};
}

int ChooseScreenBpp(int iniBpp, int windowed, int desktopBpp, int direct3D, int d3dDepthChoice, int ddDepthChoice,
                    int paletteColorMode) {
  // Returned untested: a value such as 24 passes here and is refused by CheckDisplayMode.
  if (iniBpp != 0) return iniBpp;
  if (windowed) return desktopBpp;
  if (direct3D) return d3dDepthChoice == 1 ? 16 : 32;
  switch (ddDepthChoice) {
    case 0: return 32;
    case 1: return 16;
    case 2: return paletteColorMode ? 8 : 32;
    default: return 32;
  }
}

eDisplayModeCheck CheckDisplayMode(int direct3D, int windowed, int bpp, int desktopBpp, int paletteColorMode) {
  int allowed = bpp == 16 || bpp == 32 || (!direct3D && paletteColorMode && bpp == 8);
  // A 16-bit window on a 32-bit desktop fails here; 8 bits fail in a window even when the desktop
  // matches.
  if (windowed && (bpp == 8 || bpp != desktopBpp)) allowed = 0;
  if (allowed) return DISPLAY_MODE_OK;
  return windowed && (bpp == 16 || bpp == 32) ? DISPLAY_MODE_BAD_WINDOW : DISPLAY_MODE_BAD;
}

const char* DisplayModeErrorText(eDisplayModeCheck check) {
  switch (check) {
    case DISPLAY_MODE_BAD_WINDOW:
      return "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
    case DISPLAY_MODE_BAD: return "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";
    default: return nullptr;
  }
}
