// bmp\plt\Palette.bmp (the palette and the transparent colour), the editor's
// conversion palette Palette2.bmp, and the blend tables bmp\hbt\hbtNN.dat of
// the 24 palette variants.
#include <cstdio>

#include "assets.h"

namespace assets {

void WritePalette(cOutput& out) {
  // The layer reads entry n from the pixel in row 8 + n / 16, column n % 16;
  // the top-left pixel gives the transparent colour.
  cImage img(16, 24, kClear);
  for (int n = 0; n < 256; ++n) img.Set(n % 16, 8 + n / 16, uint8_t(n));
  out.WriteBmp("bmp\\plt\\Palette.bmp", img);
  out.WriteBmp("bmp\\plt\\Palette2.bmp", img);
  for (int n = 0; n < 24; ++n) {
    char name[32];
    snprintf(name, sizeof(name), "bmp\\hbt\\hbt%02d.dat", n);
    out.Write(name, BlendTable(VariantPalette(n)));
  }
}

}  // namespace assets
