/*
 * Holds the project palette and the transparency settings that bitmap making reads. A palette
 * comes from a picture file, and the setters turn a colour into the index of its entry. The
 * palette therefore has to be loaded before they are called: a later load does not look the
 * indices up again.
 */
#include "editor/toolkit/gdi_palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/bitmap_file.h"
#include "media/bitmap_pixels.h"
#include "media/draw_math.h"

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

int ReadBmpPalette(uint8_t (*palette)[4], const char* fileName, int* check, uint32_t* topLeft) {
  int result = BITMAPFILE_MISSING;
  // The steps below write their reason through the pointer, so a caller who wants none gets a
  // local one.
  if (!check) check = &result;
  *check = BITMAPFILE_MISSING;
  if (!palette || !fileName) return 0;
  // The whole picture against its header: a palette picture cut short is
  // refused, not half read.
  BITMAPPIXELS pic;
  if (!ReadBitmapPixels(fileName, &pic, check)) return 0;
  if (PaletteOfPicture(pic, palette, topLeft)) return 1;
  *check = kPaletteSquareMissing;
  return 0;
}

int LoadGdiPalette(const char* fileName, int* check, uint32_t* topLeft) {
  return ReadBmpPalette(g_GdiPalette, fileName, check, topLeft);
}

const char* PaletteCheckText(int check, const char* missing) {
  if (check == kPaletteSquareMissing)
    return "パレットの生成に失敗！\n%s は256色の画像ではなく、パレットの色を並べた部分（左上の横16×縦24ドット）もありません。\n"
           "256色のビットマップで保存し直して下さい。";
  return BitmapCheckText(check, missing);
}

void SetGdiTransColor(const uint32_t* colour) {
  if (!colour) return;
  g_GdiTransColor = *colour;
  // Blue is the lowest byte: 0x00FF0000 is looked up as blue 0, green 0, red 255.
  int index = FindPaletteColour(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
  if (index >= 0) g_GdiTransIndex = static_cast<uint8_t>(index);
}

void SetGdiTransColor24(const uint32_t* colour) {
  if (colour) g_GdiTransColor24 = *colour;
}

void SetGdiMaskIndex(const uint8_t* bgr) {
  if (!bgr) return;
  // A colour the palette lacks gives -1, which must not reach the cast: it would become index 255.
  int index = FindPaletteColour(bgr[0], bgr[1], bgr[2]);
  if (index >= 0) g_GdiMaskIndex = static_cast<uint8_t>(index);
}
