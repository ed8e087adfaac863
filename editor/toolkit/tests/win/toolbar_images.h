#pragma once
// What a toolbar shows of its images: one image of its image list drawn with
// its mask over a plain background, as 0xRRGGBB pixels row by row.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <vector>

struct cToolbarImage {
  int nWidth = 0, nHeight = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(nWidth) + size_t(x)]; }
};

inline cToolbarImage DrawToolbarImage(HWND toolBar, int index, uint32_t background) {
  cToolbarImage img;
  HIMAGELIST list = reinterpret_cast<HIMAGELIST>(SendMessageA(toolBar, TB_GETIMAGELIST, 0, 0));
  if (!list || !ImageList_GetIconSize(list, &img.nWidth, &img.nHeight)) return img;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = img.nWidth;
  bi.bmiHeader.biHeight = -img.nHeight;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) {
    DeleteDC(dc);
    return img;
  }
  HGDIOBJ old = SelectObject(dc, dib);
  auto* p = static_cast<uint32_t*>(bits);
  const size_t n = size_t(img.nWidth) * size_t(img.nHeight);
  for (size_t i = 0; i < n; ++i) p[i] = background;
  ImageList_Draw(list, index, dc, 0, 0, ILD_TRANSPARENT);
  GdiFlush();
  img.pixels.assign(p, p + n);
  for (uint32_t& v : img.pixels) v &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return img;
}
