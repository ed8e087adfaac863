#pragma once
// Pixel art kept as text: one character per pixel, looked up in a legend of
// palette entries. Sprites are drawn at half size, outlined automatically and
// doubled, which keeps the grids small and the silhouettes clear.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assets {

// The shared legend: '.' and ' ' are transparent; see pixel_art.cpp for the rest.
uint8_t LegendColor(char c);

// Rows of equal length; characters outside the legend are transparent.
cImage FromGrid(std::initializer_list<std::string_view> rows);
cImage FromGrid(const std::vector<std::string_view>& rows);
// Draws the rows at (x, y) of an existing picture, transparent characters skipped.
void DrawGrid(cImage& img, int x, int y, std::initializer_list<std::string_view> rows);

// A one-pixel ring of `color` around every opaque region (4-neighbours).
void AddOutline(cImage& img, uint8_t color);
// A sprite from a half-size grid: outlined with the standard line colour and doubled.
cImage Sprite(const cImage& half);

// Half size, keeping the ink of each 2 x 2 block (outlines survive, an
// empty pixel does not win over a coloured one): small items and icons.
cImage HalfSize(const cImage& s);

// Palette maps for recolouring: every entry maps to itself except those given.
struct cColorMap {
  uint8_t map[256];
  cColorMap();
  cColorMap(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs);
  cColorMap& Ramp(int from, int to);  // every shade of one ramp onto another
  cImage Apply(cImage img) const;
};
// Brighter shades and a golden outline: the frames shown while invincible.
cImage Brightened(const cImage& img);

}  // namespace assets
