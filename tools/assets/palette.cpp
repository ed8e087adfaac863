/*
 * Computes the 256 colours once and derives the variants and mixing tables from them. Build fills
 * the entries from the key colours and throws if two come out equal; ProjectPalette runs it on
 * first use and keeps the result. VariantPalette works on a copy and moves only the ramp entries
 * 16 to 207, while BlendTable searches a given palette for the entry nearest to the average of
 * each pair.
 */
#include "palette.h"

#include <cstdlib>
#include <stdexcept>

namespace assets {
namespace {

// Gives a at t = 0 and exactly b at t = n; multiplying before dividing keeps the steps in between
// from being lost.
Rgb Lerp(Rgb a, Rgb b, int t, int n) {
  return {uint8_t(a.r + (b.r - a.r) * t / n), uint8_t(a.g + (b.g - a.g) * t / n), uint8_t(a.b + (b.b - a.b) * t / n)};
}

struct RampKeys {
  Rgb dark, mid, light;
};

// Darks lean cool and lights lean warm, as pixel artists shade.
const RampKeys kRamps[kRampCount] = {
    {{0, 0, 0}, {120, 120, 120}, {240, 240, 240}},       // grey, 16 = black
    {{44, 8, 20}, {216, 44, 44}, {255, 206, 188}},       // red
    {{52, 18, 10}, {236, 116, 36}, {255, 226, 172}},     // orange
    {{54, 34, 10}, {240, 192, 36}, {255, 252, 204}},     // gold
    {{22, 40, 10}, {150, 206, 42}, {234, 255, 186}},     // lime
    {{8, 34, 22}, {46, 166, 70}, {202, 255, 204}},       // green
    {{6, 32, 42}, {30, 166, 160}, {196, 255, 242}},      // teal
    {{18, 30, 66}, {70, 150, 232}, {218, 240, 255}},     // sky
    {{10, 8, 50}, {50, 74, 204}, {194, 202, 255}},       // blue
    {{26, 8, 44}, {138, 66, 202}, {234, 202, 255}},      // purple
    {{50, 8, 34}, {226, 82, 162}, {255, 210, 234}},      // pink
    {{42, 22, 14}, {178, 106, 66}, {255, 226, 196}},     // skin and wood
};

// Row k fills the group of four at kAnimFirst + 4 * k, so the rows must keep the order of
// kAnimWater to kAnimWarn. No colour here may equal another palette entry, or Build throws.
const Rgb kAnim[32] = {
    {40, 100, 200},  {56, 128, 228},  {104, 172, 248}, {72, 140, 236},   // water
    {200, 40, 16},   {240, 96, 24},   {255, 184, 64},  {232, 64, 20},    // lava
    {200, 152, 24},  {240, 200, 48},  {255, 248, 200}, {232, 176, 40},   // gold sparkle
    {255, 64, 64},   {64, 224, 64},   {64, 112, 255},  {255, 224, 64},   // rainbow
    {24, 120, 48},   {56, 184, 80},   {144, 248, 144}, {40, 152, 64},    // green glow
    {120, 40, 184},  {176, 80, 232},  {232, 176, 255}, {152, 64, 216},   // magic
    {251, 251, 251}, {200, 200, 208}, {152, 152, 160}, {204, 204, 212},  // white flash
    {255, 40, 40},   {201, 24, 24},   {120, 16, 16},   {202, 28, 28},    // warning
};

Palette Build() {
  Palette p{};
  p[kClear] = {255, 0, 255};
  const Rgb ui[15] = {{252, 252, 252}, {255, 0, 0},   {0, 255, 0},   {0, 0, 255},  {255, 255, 0},
                      {0, 255, 255},   {255, 128, 0}, {255, 96, 208}, {128, 128, 136}, {66, 22, 24},
                      {18, 48, 26},    {18, 24, 66},  {42, 16, 58},  {58, 32, 16}, {20, 16, 28}};
  for (int i = 0; i < 15; ++i) p[1 + i] = ui[i];
  for (int r = 0; r < kRampCount; ++r)
    for (int s = 0; s < 16; ++s) {
      const RampKeys& k = kRamps[r];
      // Shade 8 is the mid colour itself: 8 steps lead up to it and 7 lead on to the light key.
      // Red at shade 4 has a red part of 44 + 172 * 4 / 8 = 130.
      p[R(r, s)] = s <= 8 ? Lerp(k.dark, k.mid, s, 8) : Lerp(k.mid, k.light, s - 8, 7);
    }
  // Replaces the grey ramp just computed with exact multiples of 16, from 0 to 240, so shade 0,
  // entry 16, is pure black.
  for (int s = 0; s < 16; ++s) p[R(kGrey, s)] = {uint8_t(16 * s), uint8_t(16 * s), uint8_t(16 * s)};
  for (int i = 0; i < 32; ++i) p[kAnimFirst + i] = kAnim[i];
  p[kFrameColor] = {224, 232, 255};
  p[kTextColor] = {255, 255, 255};
  for (int i = 0; i < 12; ++i) p[kWinFirst + i] = Lerp({14, 20, 64}, {54, 80, 168}, i, 11);
  p[kShadow] = {8, 8, 18};
  p[kCream] = {252, 246, 236};
  // Every colour must be unique: the 24-bit loaders key on the transparent
  // colour's exact value, and the palette-index maps look colours up.
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < i; ++j)
      if (p[i] == p[j]) throw std::logic_error("palette colours are not unique");
  return p;
}

}  // namespace

const Palette& ProjectPalette() {
  static const Palette p = Build();
  return p;
}

Palette VariantPalette(int n) {
  Palette p = ProjectPalette();
  const Palette& base = ProjectPalette();
  for (int i = 0; i < 192; ++i) {
    // For n = 1 entry 16 takes the colour of entry 32, and the last ramp wraps round to the first.
    // For n = 14 each ramp becomes a copy of ramp 2.
    const int from = n < 12 ? (i + n * 16) % 192 : (n - 12) * 16 + i % 16;
    p[16 + i] = base[16 + from];
  }
  return p;
}

std::vector<uint8_t> BlendTable(const Palette& pal) {
  std::vector<uint8_t> t(65536);
  auto usable = [](int i) { return i != kClear && (i < kAnimFirst || i > kAnimFirst + 31); };
  for (int a = 0; a < 256; ++a)
    for (int b = a; b < 256; ++b) {
      // Stands when a equals b, even for an animated entry.
      int best = a;
      if (a == kClear) {
        best = b;
      } else if (a != b) {
        const int r = (pal[a].r + pal[b].r) / 2, g = (pal[a].g + pal[b].g) / 2, bl = (pal[a].b + pal[b].b) / 2;
        int bestDist = 1 << 30;
        for (int i = 1; i < 256; ++i) {
          if (!usable(i)) continue;
          const int dr = pal[i].r - r, dg = pal[i].g - g, db = pal[i].b - bl;
          // Weighted as the eye sees: green counts most, blue least.
          const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
          // Strictly less, so the lowest index wins a tie.
          if (d < bestDist) {
            bestDist = d;
            best = i;
          }
        }
      }
      // The mix is symmetric, so only pairs with b >= a are searched and each result is stored
      // both ways.
      t[a * 256 + b] = uint8_t(best);
      t[b * 256 + a] = uint8_t(best);
    }
  return t;
}

}  // namespace assets
