// Each per-pixel effect over a 640 x 480 32-bit surface, as a ratio to a memcpy
// of the same bytes measured in the same run.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_util.h"
#include "media/fx_kernels.h"

// Fills a source surface with repeatable noise, times a plain copy of it as the yardstick, then
// runs a table of effect calls and prints each time beside its multiple of the copy. The effects
// share one source, one target and two mode records, which the table's closures capture by
// reference.
int main() {
  const int W = 640, H = 480, pitch = W * 4;
  std::vector<uint8_t> a(static_cast<size_t>(pitch) * H), b(a.size());
  uint32_t seed = 1;
  for (size_t i = 0; i < a.size(); ++i) {
    // The fixed seed gives the same picture on every run, and the unsigned product simply wraps.
    // The first step yields 2745024, whose bits from 16 up give the byte 41.
    seed = seed * 214013 + 2531011;
    a[i] = static_cast<uint8_t>(seed >> 16);
  }
  for (size_t i = 3; i < a.size(); i += 4) a[i] |= 1;  // opaque for Direct3D
  FxPixelView src{a.data(), pitch, W, H, 32}, dst{b.data(), pitch, W, H, 32};
  FxMode d3d;
  d3d.nBackEnd = kFxDirect3D;
  d3d.Fmt = {16, 8, 0, 24, 255, 255, 255, 255};
  // Copied after Fmt is set, so both modes use the same channel layout.
  FxMode dd = d3d;
  dd.nBackEnd = kFxDirectDraw;
  // Red and blue full, green zero in that layout. No source pixel equals this value in all 32
  // bits, since the top byte was made nonzero above.
  dd.dwTransPixel = 0x00FF00FF;
  const FxRect all = {0, 0, W, H, 0, 0};
  const int runs = 30;

  // Divides every ratio below, so an error here would shift them all; it gets 90 tries against 30
  // for each effect.
  const double copy = BestMs(runs * 3, [&] { memcpy(b.data(), a.data(), a.size()); });
  printf("surface 640 x 480 x 32 bits (%zu bytes); memcpy %.4f ms\n", a.size(), copy);
  struct Item {
    const char* name;
    std::function<void()> fn;
  } items[] = {
      {"colour change level 2 (Direct3D)", [&] { FxColorChange(dst, src, all, 1, {255, 0, 0, 0}, nullptr, 0, 2, d3d); }},
      {"colour change level 2 (DirectDraw)", [&] { FxColorChange(dst, src, all, 1, {255, 0, 0, 0}, nullptr, 0, 2, dd); }},
      {"half alpha (Direct3D)", [&] { FxAlpha(dst, src, all, 1, nullptr, d3d); }},
      {"half alpha (DirectDraw)", [&] { FxAlpha(dst, src, all, 1, nullptr, dd); }},
      {"blur radius 1", [&] { FxBlur(dst, src, all, 1, 1, 1, d3d); }},
      {"blur radius 4", [&] { FxBlur(dst, src, all, 4, 4, 1, d3d); }},
      {"blur radius 4 (DirectDraw)", [&] { FxBlur(dst, src, all, 4, 4, 1, dd); }},
      {"mosaic 8 (Direct3D, sampled)", [&] { FxMosaic(dst, src, all, 8, 1, d3d); }},
      {"mosaic 8 (DirectDraw, averaged)", [&] { FxMosaic(dst, src, all, 8, 1, dd); }},
      {"lens r 240 v 50", [&] { FxLens(dst, 320, 240, 240, 50, src, 320, 240, 1, 0, dd); }},
      {"rotate 30 degrees", [&] { FxRotate(dst, 320, 240, W, H, W / 2, H / 2, 30, src, 0, 0, 1, dd); }},
      {"fade without palette", [&] { FxFadeUnPal(dst, src, 100, 0, 0, 0, dd); }},
  };
  for (const Item& it : items) {
    const double ms = BestMs(runs, it.fn);
    // An effect of 0.30 ms against a copy of 0.10 ms prints 3.00x.
    printf("%-36s %8.4f ms  %6.2fx memcpy\n", it.name, ms, ms / copy);
  }
  return 0;
}
