/*
 * Turns text grids into palette-indexed pictures and recolours them through 256-entry maps. A
 * grid's characters go through LegendColor into a cImage, which Sprite rings with an outline and
 * then doubles; HalfSize goes the other way for small versions. cColorMap starts as the identity,
 * takes changed entries from pairs or whole ramps, and applies them to a copy of the picture.
 */
#include "pixel_art.h"

#include "palette.h"

namespace assets {

uint8_t LegendColor(char c) {
  // Where a letter has both cases, the capital is a darker shade of the same ramp: 'r' is red 8,
  // 'R' red 5.
  switch (c) {
    case 'k': return kOutline;
    case 'x': return kBack;
    case 'w': return R(kGrey, 15);
    case 'W': return R(kGrey, 11);
    case 'g': return R(kGrey, 8);
    case 'G': return R(kGrey, 5);
    case 's': return R(kSkin, 13);
    case 'S': return R(kSkin, 10);
    case 'b': return R(kSkin, 6);
    case 'B': return R(kSkin, 3);
    case 'r': return R(kRed, 8);
    case 'R': return R(kRed, 5);
    case 'p': return R(kRed, 12);
    case 'o': return R(kOrange, 9);
    case 'O': return R(kOrange, 6);
    case 'y': return R(kGold, 10);
    case 'Y': return R(kGold, 7);
    case 'l': return R(kGold, 14);
    case 'e': return R(kGreen, 9);
    case 'E': return R(kGreen, 5);
    case 'i': return R(kGreen, 13);
    case 'u': return R(kBlue, 9);
    case 'U': return R(kBlue, 5);
    case 'n': return R(kBlue, 12);
    case 'c': return R(kSky, 11);
    case 'C': return R(kSky, 7);
    case 'v': return R(kPurple, 9);
    case 'V': return R(kPurple, 5);
    case 'a': return R(kPurple, 13);
    case 'm': return R(kPink, 10);
    case 'M': return R(kPink, 6);
    case 't': return R(kTeal, 9);
    case 'T': return R(kTeal, 5);
    case 'f': return R(kLime, 10);
    case 'F': return R(kLime, 6);
    default: return kClear;
  }
}

cImage FromGrid(const std::vector<std::string_view>& rows) {
  int w = 0;
  // The longest row sets the width, so a short row leaves its remaining pixels as the constructor
  // filled them.
  for (std::string_view r : rows) w = r.size() > size_t(w) ? int(r.size()) : w;
  cImage img(w, int(rows.size()));
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x) img.Set(x, y, LegendColor(rows[y][x]));
  return img;
}

// The explicit vector selects the other overload; passing rows straight on would call this
// function again without end.
cImage FromGrid(std::initializer_list<std::string_view> rows) { return FromGrid(std::vector<std::string_view>(rows)); }

void DrawGrid(cImage& img, int x, int y, std::initializer_list<std::string_view> rows) {
  img.BlitAll(FromGrid(rows), x, y, kClear);
}

void AddOutline(cImage& img, uint8_t color) {
  // Neighbours are read from an untouched copy. Reading img would count freshly drawn ring pixels
  // as ink, and the ring would spread to the right and downwards.
  const cImage src = img;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      if (src.Get(x, y) != kClear) continue;
      const bool edge = (src.Inside(x - 1, y) && src.Get(x - 1, y) != kClear) ||
                        (src.Inside(x + 1, y) && src.Get(x + 1, y) != kClear) ||
                        (src.Inside(x, y - 1) && src.Get(x, y - 1) != kClear) ||
                        (src.Inside(x, y + 1) && src.Get(x, y + 1) != kClear);
      if (edge) img.Set(x, y, color);
    }
}

cImage Sprite(const cImage& half) {
  cImage img = half;
  // Outlining before doubling makes the line two pixels thick, like the rest of the art.
  AddOutline(img, kOutline);
  return img.Scaled(2);
}

cImage HalfSize(const cImage& s) {
  cImage o(s.Width() / 2, s.Height() / 2, kClear);
  for (int y = 0; y < o.Height(); ++y)
    for (int x = 0; x < o.Width(); ++x) {
      uint8_t c = s.Get(2 * x, 2 * y);
      // Tries the block's pixels left to right, top to bottom, and stops at the first coloured
      // one: clear, clear, 5, 7 gives 5.
      for (int k = 0; k < 4 && c == kClear; ++k) c = s.Get(2 * x + k % 2, 2 * y + k / 2);
      o.Set(x, y, c);
    }
  return o;
}

cColorMap::cColorMap() {
  for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
}

cColorMap::cColorMap(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) : cColorMap() {
  for (const auto& p : pairs) map[p.first] = p.second;
}

cColorMap& cColorMap::Ramp(int from, int to) {
  // Entries are set, not composed: Ramp(a, b).Ramp(b, c) still sends a to b.
  for (int s = 0; s < 16; ++s) map[R(from, s)] = R(to, s);
  return *this;
}

cImage cColorMap::Apply(cImage img) const {
  img.Remap(map);
  return img;
}

cImage Brightened(const cImage& img) {
  cColorMap m;
  // Shades rise by 5 and stop at 15: 8 becomes 13, 12 becomes 15. The outline is set after this
  // loop so that its gold wins even if kOutline is a ramp entry.
  for (int r = 0; r < kRampCount; ++r)
    for (int s = 0; s < 16; ++s) m.map[R(r, s)] = R(r, s + 5 > 15 ? 15 : s + 5);
  m.map[kOutline] = R(kGold, 12);
  return m.Apply(img);
}

}  // namespace assets
