// Every per-pixel effect with arbitrary rectangles, radii, angles and screen
// rules on small surfaces of each depth: nothing may read or write outside
// them, and no size in the input may make an effect allocate or loop beyond
// the surfaces' own size.
#include <cstdint>
#include <cstring>
#include <vector>

#include "media/fx_fade.h"
#include "media/fx_kernels.h"
#include "tools/fuzz/alloc_guard.h"

namespace {

struct Reader {
  const uint8_t* p;
  size_t n;
  int32_t Int() {
    int32_t v = 0;
    const size_t k = n < 4 ? n : 4;
    memcpy(&v, p, k);
    p += k, n -= k;
    return v;
  }
  // Mostly small values, sometimes extreme ones.
  int32_t Coord() {
    const int32_t v = Int();
    return (v & 0x300) == 0x300 ? v : (v % 97);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  static const int kDepths[] = {8, 16, 24, 32};
  const int bpp = kDepths[in.Int() & 3];
  const int dw = 1 + (in.Int() & 63), dh = 1 + (in.Int() & 63), sw = 1 + (in.Int() & 63), sh = 1 + (in.Int() & 63);
  const int bytes = bpp / 8;
  // Exact-size buffers, so ASan sees one byte past the last pixel.
  std::vector<uint8_t> db(static_cast<size_t>(dw) * dh * bytes), sb(static_cast<size_t>(sw) * sh * bytes);
  for (size_t i = 0; i < sb.size(); ++i) sb[i] = static_cast<uint8_t>(i * 37 + (i >> 3));
  FxPixelView dst{db.data(), dw * bytes, dw, dh, bpp}, src{sb.data(), sw * bytes, sw, sh, bpp};
  FxMode mode;
  mode.nBackEnd = in.Int() & 1;
  mode.Fmt = bpp == 16 ? FxChannels{10, 5, 0, 15, 31, 31, 31, 1} : FxChannels{16, 8, 0, 24, 255, 255, 255, 255};
  mode.Back = FxChannels{11, 5, 0, 16, 31, 63, 31, 0};
  mode.bFullScreenBack = in.Int() & 1;
  mode.dwTransPixel = static_cast<uint32_t>(in.Int());
  std::vector<uint8_t> table(65536, 3);

  SetAllocLimitForInput(size + 4 * (db.size() + sb.size()) + 65536);
  const FxRect rc = {in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord(), in.Coord()};
  const int flags = in.Int() & 1;
  const FxPalEntry colour = {1, 2, 3, 4};
  switch (in.Int() & 7) {
    case 0: FxColorChange(dst, src, rc, flags, colour, table.data(), 7, in.Coord(), mode); break;
    case 1: FxAlpha(dst, src, rc, flags, table.data(), mode); break;
    case 2: FxBlur(dst, src, rc, in.Coord(), in.Coord(), flags, mode); break;
    case 3: FxMosaic(dst, src, rc, in.Coord(), flags, mode); break;
    case 4: FxLens(dst, rc.x, rc.y, in.Coord(), in.Coord(), src, rc.sx, rc.sy, flags, in.Int() & 1, mode); break;
    case 5: FxRotate(dst, rc.x, rc.y, rc.w, rc.h, in.Coord(), in.Coord(), in.Int(), src, rc.sx, rc.sy, flags, mode); break;
    case 6: FxFadeUnPal(dst, src, in.Coord(), 9, 8, 7, mode); break;
    default: {
      FxPalEntry pal[256] = {};
      FxRotatePalette(pal, in.Coord(), in.Coord(), in.Coord(), in.Int() & 3, pal);
      FxBlendPalette(pal, in.Coord(), in.Coord(), in.Coord(), 1, 2, 3, pal);
      FxPaletteFromSquare(pal, src, mode);
      break;
    }
  }
  ClearAllocLimit();
  return 0;
}
