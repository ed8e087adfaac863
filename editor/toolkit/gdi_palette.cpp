#include "editor/toolkit/gdi_palette.h"

#include <algorithm>
#include <cstdio>

#include "editor/toolkit/bmp_image.h"
#include "foundation/bitmap_file.h"
#include "foundation/file_io.h"

uint8_t g_GdiPalette[256][4];
uint32_t g_GdiTransColor;
uint8_t g_GdiTransIndex;
uint8_t g_GdiMaskIndex;
uint32_t g_GdiTransColor24;

namespace {
// Index of the first entry of a colour, or -1.
int FindPaletteColour(uint8_t blue, uint8_t green, uint8_t red) {
  for (int i = 0; i < 256; ++i)
    if (g_GdiPalette[i][0] == blue && g_GdiPalette[i][1] == green && g_GdiPalette[i][2] == red) return i;
  return -1;
}
}  // namespace

int ReadBmpPalette(uint8_t (*palette)[4], const char* fileName, int* check) {
  int result = BITMAPFILE_MISSING;
  if (!check) check = &result;
  *check = BITMAPFILE_MISSING;
  if (!palette || !fileName) return 0;
  // The largest info header, fields and 256 entries: the table lies within.
  std::vector<uint8_t> head;
  int64_t size = 0;
  if (!ReadBitmapHead(fileName, &head, &size)) return 0;
  // The whole file against its header: a palette picture cut short is refused, not half read.
  *check = ReadBmpColourTable(head.data(), head.size(), size, palette);
  return *check == BITMAPFILE_OK ? 1 : 0;
}

int LoadGdiPalette(const char* fileName, int* check) { return ReadBmpPalette(g_GdiPalette, fileName, check); }

void SetGdiTransColor(const uint32_t* colour) {
  if (!colour) return;
  g_GdiTransColor = *colour;
  int index = FindPaletteColour(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
  if (index >= 0) g_GdiTransIndex = static_cast<uint8_t>(index);
}

void SetGdiTransColor24(const uint32_t* colour) {
  if (colour) g_GdiTransColor24 = *colour;
}

void SetGdiMaskIndex(const uint8_t* bgr) {
  if (!bgr) return;
  int index = FindPaletteColour(bgr[0], bgr[1], bgr[2]);
  if (index >= 0) g_GdiMaskIndex = static_cast<uint8_t>(index);
}
