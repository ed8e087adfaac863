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

int PaletteOfPicture(const BITMAPPIXELS& pic, uint8_t (*palette)[4], uint32_t* topLeft) {
  const BOTTOMUPDIB& dib = pic.Dib;
  if (pic.nWidth <= 0 || pic.nHeight <= 0) return 0;
  uint8_t read[256][4] = {};
  uint32_t corner = 0;
  if (dib.nBitCount == 8) {
    // The table ends the DIB's header, in entries of blue, green, red and the reserved byte.
    const size_t count = static_cast<size_t>(std::clamp(dib.nColourCount, 0, 256));
    memcpy(read, dib.Info.data() + dib.Info.size() - 4 * count, 4 * count);
    const uint8_t* entry = read[dib.RowFromTop(0)[0]];
    corner = uint32_t(entry[0]) | uint32_t(entry[1]) << 8 | uint32_t(entry[2]) << 16;
  } else {
    const int squareRight = PaletteSquareX(255) + 1, squareBottom = PaletteSquareY(255) + 1;
    if (pic.nWidth < squareRight || pic.nHeight < squareBottom) return 0;
    std::vector<uint32_t> row(static_cast<size_t>(pic.nWidth));
    PictureRowArgb(pic, 0, row.data());
    corner = row[0] & 0xFFFFFF;
    for (int n = 0; n < 256; ++n) {
      if (n % 16 == 0) PictureRowArgb(pic, PaletteSquareY(n), row.data());
      const uint32_t c = row[static_cast<size_t>(PaletteSquareX(n))];
      read[n][0] = static_cast<uint8_t>(c);
      read[n][1] = static_cast<uint8_t>(c >> 8);
      read[n][2] = static_cast<uint8_t>(c >> 16);
    }
  }
  memcpy(palette, read, sizeof(read));
  if (topLeft) *topLeft = corner;
  return 1;
}

int ReadBmpPalette(uint8_t (*palette)[4], const char* fileName, int* check, uint32_t* topLeft) {
  int result = BITMAPFILE_MISSING;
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
