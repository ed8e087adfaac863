#pragma once
// Windows tests that draw a screen: their window, and the back buffer as a
// 24-bit bitmap file kept for a person to look at.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "media/draw.h"
#include "tools/testing/file_bytes.h"

namespace testing_util {

// A shown window with a 640 x 480 client area for the drawing layer.
inline HWND CreateScreenWindow(const char* className) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA(className, className, WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                            rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  return hWnd;
}

// The drawing layer started on a back end (1 Direct3D) over the system
// table, 640 x 480 windowed at 32 bits, with the project folder's palette and
// transparent colour; false on a failure.
inline bool StartScreen(int bUseD3D, HWND hWnd) {
  InitSurfaceTable();
  LinkSurfaceAliases();
  if (!DDInit(bUseD3D, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount)) return false;
  if (!DDLoadPaletteFromFile(g_LoadedPalette, "bmp\\plt\\Palette.bmp", 1)) return false;
  memcpy(g_ScreenPalette, g_LoadedPalette, sizeof(g_ScreenPalette));
  return DDSetTransmit("bmp\\plt\\Palette.bmp") == 1;
}

// The drawing layer ended after StartScreen: the system table's surfaces
// released first, so that the layer finds none left.
inline void EndScreen() {
  for (DDSURFACEDATA& sd : g_SysSD) DDReleaseSurface(&sd);
  LinkSurfaceAliases();
  DDEnd();
}

// false when the back buffer cannot be locked.
inline bool SaveScreen(const char* path) {
  cSurfaceLock lock;
  if (!lock.Lock(&BackBuffer, 32)) return false;
  std::vector<BYTE> b(54, 0);
  const int w = 640, h = 480, stride = w * 3;
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = BYTE(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(54 + stride * h), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(w), 4);
  put(22, uint32_t(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = h - 1; y >= 0; --y) {
    const DWORD* row = reinterpret_cast<const DWORD*>(lock.Row(y));
    for (int x = 0; x < w; ++x) {
      b.push_back(BYTE(row[x]));
      b.push_back(BYTE(row[x] >> 8));
      b.push_back(BYTE(row[x] >> 16));
    }
  }
  lock.Unlock();
  return WriteAll(path, b);
}

}  // namespace testing_util
