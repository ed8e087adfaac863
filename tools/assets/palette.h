#pragma once
// The project palette: 256 colours with fixed meanings that the game relies on
// (transparent colour, background, animated groups, window frame and text),
// twelve colour ramps for the pictures, the palette variants and their blend
// tables.
#include <array>
#include <cstdint>
#include <vector>

namespace assets {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
typedef std::array<Rgb, 256> Palette;

// Entries with a fixed meaning.
enum : uint8_t {
  kClear = 0,        // transparent colour (top-left pixel of the palette bitmap)
  kWhite = 1,        // UI colours 1-9
  kUiRed = 2,
  kUiGreen = 3,
  kUiBlue = 4,
  kUiYellow = 5,
  kUiCyan = 6,
  kUiOrange = 7,
  kUiPink = 8,
  kUiGrey = 9,
  kLineRed = 10,     // line colours 10-15, the darkest outlines of the pictures
  kLineGreen = 11,
  kLineBlue = 12,
  kLinePurple = 13,
  kLineBrown = 14,
  kOutline = 15,
  kBack = 16,        // black: behind everything, fades and menu pages
  kAnimFirst = 208,  // 8 groups of 4, rotated by the 8-bit palette animation
  kFrameColor = 240, // window frame of the fonts
  kTextColor = 241,  // text of the fonts
  kWinFirst = 242,   // 12 shades of the window background, dark to light
  kShadow = 254,
  kCream = 255,
};

// Colour ramps: entry 16 + 16 x ramp + shade, shade 0 darkest .. 15 lightest.
enum Ramp : int { kGrey, kRed, kOrange, kGold, kLime, kGreen, kTeal, kSky, kBlue, kPurple, kPink, kSkin, kRampCount };
constexpr uint8_t R(int ramp, int shade) { return uint8_t(16 + 16 * ramp + shade); }

// Animated groups (first entry of each group of four).
enum : uint8_t {
  kAnimWater = 208,
  kAnimLava = 212,
  kAnimGold = 216,
  kAnimRainbow = 220,
  kAnimGlow = 224,
  kAnimMagic = 228,
  kAnimFlash = 232,
  kAnimWarn = 236,
};

const Palette& ProjectPalette();
// The palette after the game's palette variant n (0-23): n < 12 rotates the
// ramps by n, n >= 12 repeats ramp n - 12 over all twelve.
Palette VariantPalette(int n);
// 256 x 256 indices: [a * 256 + b] is the entry nearest to the even mix of a
// and b. Mixing with entry 0 (an empty pixel) gives the other colour; animated
// entries are never chosen as a mix.
std::vector<uint8_t> BlendTable(const Palette& pal);

}  // namespace assets
