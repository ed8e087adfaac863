#pragma once
// Whether a list box draws its rows when asked to paint: one whose drawing
// was switched off and never on again paints nothing, and shows blank.
#include <windows.h>

inline bool ListDrawsRows(HWND list) {
  RECT r = {};
  GetClientRect(list, &r);
  HDC screen = GetDC(list);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  ReleaseDC(list, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF unpainted = RGB(255, 0, 255);
  HBRUSH brush = CreateSolidBrush(unpainted);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SendMessageA(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  bool painted = false;
  for (int y = 0; y < r.bottom && !painted; y += 2)
    for (int x = 0; x < r.right && !painted; x += 2) painted = GetPixel(dc, x, y) != unpainted;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return painted;
}
