#include <windows.h>

#include "editor/toolkit/gdi_bitmap.h"
#include "foundation/win/window.h"

uint8_t g_GdiPalette[256][4];

namespace {
struct DIBINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

void FillColourTable(DIBINFO& info) {
  for (int i = 0; i < 256; ++i) {
    RGBQUAD& q = info.bmiColors[i];
    q.rgbBlue = g_GdiPalette[i][0];
    q.rgbGreen = g_GdiPalette[i][1];
    q.rgbRed = g_GdiPalette[i][2];
    q.rgbReserved = g_GdiPalette[i][3];
  }
  // Masks draw with black and white at the ends of the table.
  info.bmiColors[0].rgbBlue = info.bmiColors[0].rgbGreen = info.bmiColors[0].rgbRed = 0;
  info.bmiColors[255].rgbBlue = info.bmiColors[255].rgbGreen = info.bmiColors[255].rgbRed = 255;
}
}  // namespace

int cGdiBitmap::Create(int width, int height, int depth, int mask) {
  DIBINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(depth);
  info.bmiHeader.biCompression = BI_RGB;
  if (depth == 8) {
    info.bmiHeader.biClrUsed = 256;
    FillColourTable(info);
  }
  for (int i = 0; i < (mask ? 2 : 1); ++i) {
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) {
      if (bitmap) DeleteObject(bitmap);
      Release();
      return 0;
    }
    Surface& s = m_Surface[i];
    s.hDC = dc;
    s.hBitmap = bitmap;
    s.hOldBitmap = SelectObject(dc, bitmap);
    s.bReady = 1;
    (i == 0 ? m_lpPixels : m_lpMaskPixels) = bits;
  }
  BitBlt(m_Surface[0].hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
  m_nWidth = width;
  m_nHeight = height;
  return 1;
}

int cGdiBitmap::Blt(int x, int y, int width, int height, const cGdiBitmap& src, int srcX, int srcY, int maskOff) {
  HDC dst = m_Surface[0].hDC;
  HDC image = src.m_Surface[0].hDC;
  if (!dst || !image) return 0;
  HDC mask = src.m_Surface[1].hDC;
  if (mask && !maskOff) {
    BitBlt(dst, x, y, width, height, mask, srcX, srcY, SRCAND);
    return BitBlt(dst, x, y, width, height, image, srcX, srcY, SRCPAINT);
  }
  return BitBlt(dst, x, y, width, height, image, srcX, srcY, SRCCOPY);
}
