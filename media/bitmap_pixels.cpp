/*
 * Turns a bitmap into rows of opaque 32-bit colours, and those into texels or a palette of 256
 * colours. Reading a picture first builds a bottom-up DIB, then takes out its colour table or
 * 16-bit masks once, so that PictureRowArgb can decode a row by lookup alone. Its rows are what
 * ArgbRowToTexels expects: the transparent key is compared with whole colours, alpha included. The
 * row functions check neither the row number nor the size of the output, which the caller must get
 * right.
 */
#include "media/bitmap_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/draw_math.h"

namespace {

// The nearest 5-bit value of a 0-255 component.
uint32_t Round5(uint32_t v) { return (v * 62 + 255) / 510; }

// The top byte is widened to unsigned before the shift, since a value of 128 or more would
// otherwise reach the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The table and masks of a made DIB, for its rows.
int TakeDib(BITMAPPIXELS* out) {
  const BOTTOMUPDIB& dib = out->Dib;
  out->nWidth = dib.nWidth;
  out->nHeight = dib.nHeight;
  // The system's loader unpacks runs into true colour, and narrows that as such.
  out->bIndexed = dib.nBitCount <= 8 && !dib.bFromRuns;
  // The table is the tail of Info at four bytes an entry: 16 colours start 64 bytes before its
  // end.
  const size_t tableAt = dib.Info.size() - static_cast<size_t>(dib.nColourCount) * 4;
  // An index past the colour table gives black, as a short table leaves it.
  for (int i = 0; i < 256; ++i) out->Table[i] = 0xFF000000u;
  // The fourth byte of an entry is masked off; the alpha of 255 comes from the fill above.
  for (int i = 0; i < dib.nColourCount; ++i) out->Table[i] |= Le32(&dib.Info[tableAt + 4 * i]) & 0xFFFFFF;
  if (dib.nBitCount == 16) {
    // A 40-byte info header has its compression at offset 16, where 3 means bit fields. Three
    // masks of four bytes then follow, hence the 52. Without them the pixels are 5-5-5.
    const bool fields = dib.Info.size() >= 52 && Le32(&dib.Info[16]) == 3;
    const uint32_t plain[3] = {0x7C00, 0x03E0, 0x001F};
    for (int i = 0; i < 3; ++i) out->Masks[i] = fields ? Le32(&dib.Info[40 + 4 * i]) : plain[i];
  }
  return 1;
}

}  // namespace

int DecodeBitmapPixels(const uint8_t* d, size_t n, BITMAPPIXELS* out) {
  *out = BITMAPPIXELS{};
  if (!MakeBottomUpDib(d, n, &out->Dib)) return 0;
  return TakeDib(out);
}

int ReadBitmapPixels(const char* lpszFile, BITMAPPIXELS* lpOut, int* lpnCheck) {
  *lpOut = BITMAPPIXELS{};
  const int check = ReadBottomUpDib(lpszFile, &lpOut->Dib);
  if (lpnCheck) *lpnCheck = check;
  if (check != BITMAPFILE_OK) return 0;
  return TakeDib(lpOut);
}

void PictureRowArgb(const BITMAPPIXELS& pic, int y, uint32_t* out) {
  const BOTTOMUPDIB& dib = pic.Dib;
  const size_t w = static_cast<size_t>(pic.nWidth);
  const uint8_t* src = dib.RowFromTop(y);
  const uint32_t* table = pic.Table;
  switch (dib.nBitCount) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
      for (size_t x = 0; x < w; ++x) out[x] = table[(src[x / 8] >> (7 - x % 8)) & 1];
      break;
    case 4:
      // Even columns are in the high half of the byte, odd ones in the low half.
      for (size_t x = 0; x < w; ++x) out[x] = table[x & 1 ? src[x / 2] & 15 : src[x / 2] >> 4];
      break;
    case 8:
      for (size_t x = 0; x < w; ++x) out[x] = table[src[x]];
      break;
    case 16:
      for (size_t x = 0; x < w; ++x) {
        const uint32_t p = src[2 * x] | src[2 * x + 1] << 8;
        out[x] = 0xFF000000u | uint32_t(BitFieldChannel(p, pic.Masks[0])) << 16 |
                 uint32_t(BitFieldChannel(p, pic.Masks[1])) << 8 | BitFieldChannel(p, pic.Masks[2]);
      }
      break;
    default: {  // 24 and 32 bits: blue, green, red
      // Steps of 3 or 4 bytes; the fourth byte of a 32-bit pixel is not read, and alpha is forced
      // to 255.
      const size_t step = static_cast<size_t>(dib.nBitCount / 8);
      for (size_t x = 0; x < w; ++x, src += step)
        out[x] = 0xFF000000u | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
  }
}

void ArgbRowToTexels(const uint32_t* src, int count, uint32_t key, int layout, int round, void* dst) {
  if (layout == TEXEL_A8R8G8B8) {
    uint32_t* out = static_cast<uint32_t*>(dst);
    for (int x = 0; x < count; ++x) out[x] = key && src[x] == key ? 0 : src[x];
    return;
  }
  uint16_t* out = static_cast<uint16_t*>(dst);
  for (int x = 0; x < count; ++x) {
    const uint32_t c = src[x];
    if (key && c == key) {
      out[x] = 0;
      continue;
    }
    const uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    // Bit 15 marks the texel opaque. A component of 7 becomes 0 when cut (7 >> 3) and 1 when
    // rounded (689 / 510).
    out[x] = static_cast<uint16_t>(round ? 0x8000u | (Round5(r) << 10) | (Round5(g) << 5) | Round5(b)
                                         : 0x8000u | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
}

int PaletteOfPicture(const BITMAPPIXELS& pic, uint8_t (*palette)[4], uint32_t* topLeft) {
  const BOTTOMUPDIB& dib = pic.Dib;
  if (pic.nWidth <= 0 || pic.nHeight <= 0) return 0;
  // Zeroed, so that entries the file's table lacks come out black, also when the corner pixel's
  // index lies past the table.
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
      // The square has 16 entries to a row, so a picture row is decoded once and serves the next
      // 16.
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
