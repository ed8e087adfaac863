// Effect animations of the database (bmp\effect\: frames side by side, each
// the entry's width and height) and the sword pictures (bmp\sword\: one
// picture per facing, the same rectangles in both).
#include <cmath>

#include "assets.h"
#include "pixel_art.h"

namespace assets {
namespace {

// Integer polar offsets for 16 directions, scaled by 1024.
const int kDir[16][2] = {{1024, 0},  {946, 392},  {724, 724},  {392, 946},  {0, 1024},  {-392, 946},
                         {-724, 724}, {-946, 392}, {-1024, 0}, {-946, -392}, {-724, -724}, {-392, -946},
                         {0, -1024}, {392, -946}, {724, -724}, {946, -392}};

// Frame f owns the columns from f * size to (f + 1) * size - 1. Every pixel starts as kClear, and
// the drawers below only add to that.
cImage Strip(int frames, int size) { return cImage(frames * size, size, kClear); }

// Eight rays, every second entry of kDir, whose ends both move outward: radius 3 to 8 in frame 0,
// 6 to 12 in frame 1. The inner end moves more slowly, so the rays grow longer as they fly.
cImage Hit() {
  cImage s = Strip(4, 32);
  for (int f = 0; f < 4; ++f) {
    const int cx = 32 * f + 16, r0 = 3 + 3 * f, r1 = 8 + 4 * f;
    for (int d = 0; d < 16; d += 2)
      s.Line(cx + kDir[d][0] * r0 / 1024, 16 + kDir[d][1] * r0 / 1024, cx + kDir[d][0] * r1 / 1024,
             16 + kDir[d][1] * r1 / 1024, f < 2 ? R(kGold, 14) : R(kGold, 10));
    if (f < 2) s.FillCircle(cx, 16, 5 - 2 * f, R(kGrey, 15));
  }
  return s;
}

cImage Explosion(int size, int frames) {
  cImage s = Strip(frames, size);
  const int c = size / 2;
  for (int f = 0; f < frames; ++f) {
    // The radius grows to exactly half a cell in the last frame. With size 32 and 6 frames it
    // starts at 16 * 2 / 7 = 4 and ends at 16 * 7 / 7 = 16.
    const int x0 = size * f + c, r = c * (f + 2) / (frames + 1);
    if (f < frames - 2) {
      // Largest disc first, since each smaller and brighter one is painted over it.
      s.FillCircle(x0, c, r, R(kOrange, 9));
      s.FillCircle(x0, c, r * 2 / 3, R(kGold, 12));
      s.FillCircle(x0, c, r / 3, R(kGrey, 15));
    } else {
      s.FillCircle(x0, c, r, R(kGrey, 6));
      s.FillCircle(x0 - r / 3, c - r / 3, r / 2, R(kGrey, 9));
    }
    // Directions 1, 5, 9 and 13 put four sparks a quarter turn apart, off the axes, just beyond
    // the edge of the ball.
    for (int d = 1; d < 16; d += 4) {
      const int px = x0 + kDir[d][0] * (r + 2) / 1024, py = c + kDir[d][1] * (r + 2) / 1024;
      s.FillCircle(px, py, size / 16, f < frames - 2 ? R(kOrange, 7) : R(kGrey, 5));
    }
  }
  return s;
}

cImage Smoke() {
  cImage s = Strip(4, 32);
  for (int f = 0; f < 4; ++f) {
    const int x0 = 32 * f + 16, r = 5 + 2 * f;
    // Three overlapping puffs: k = 1 sits in the middle and 3 pixels higher, the other two half a
    // radius to either side. The cloud rises 2 pixels and darkens two shades per frame.
    for (int k = 0; k < 3; ++k) s.FillCircle(x0 + (k - 1) * r / 2, 20 - 2 * f - (k % 2) * 3, r - k, R(kGrey, 12 - 2 * f));
  }
  return s;
}

cImage Sparkle() {
  cImage s = Strip(4, 32);
  for (int f = 0; f < 4; ++f) {
    const int x0 = 32 * f + 16, len = 4 + 3 * f, y0 = 16 - 2 * f;
    const uint8_t c = f < 3 ? R(kGold, 14) : R(kGold, 10);
    s.Line(x0 - len, y0, x0 + len, y0, c);
    s.Line(x0, y0 - len, x0, y0 + len, c);
    s.Set(x0, y0, R(kGrey, 15));
    s.FillRect(x0 - len / 2 - 6, y0 + 6, 2, 2, c);
    s.FillRect(x0 + len / 2 + 4, y0 - 7, 2, 2, c);
  }
  return s;
}

cImage Ring() {
  cImage s = Strip(5, 64);
  for (int f = 0; f < 5; ++f) {
    const int x0 = 64 * f + 32, r = 8 + 5 * f;
    // The hole is punched by filling with kClear, so the ring is made on a canvas of its own and
    // then copied into its cell.
    cImage ring(64, 64, kClear);
    ring.FillCircle(32, 32, r, R(kSky, 13 - 2 * f));
    ring.FillCircle(32, 32, r - 3, kClear);
    s.BlitAll(ring, x0 - 32, 0, kClear);
  }
  return s;
}

// Three sword positions, 32 x 32 each, for a hero facing left: raised,
// thrust forward, swung low.
cImage SwordLeft() {
  cImage s(96, 32, kClear);
  auto blade = [&](int x0, int y0, int x1, int y1) {
    s.Line(x0, y0, x1, y1, R(kGrey, 15));
    s.Line(x0 + 1, y0, x1 + 1, y1, R(kGrey, 11));
    s.Line(x0, y0 + 1, x1, y1 + 1, R(kGrey, 8));
  };
  blade(26, 28, 10, 4);
  s.FillRect(22, 24, 8, 3, R(kGold, 10));
  s.FillRect(26, 27, 3, 4, R(kSkin, 5));
  blade(32 + 28, 16, 32 + 2, 16);
  s.FillRect(32 + 24, 12, 3, 9, R(kGold, 10));
  s.FillRect(32 + 27, 15, 4, 3, R(kSkin, 5));
  blade(64 + 26, 4, 64 + 8, 26);
  s.FillRect(64 + 21, 5, 8, 3, R(kGold, 10));
  s.FillRect(64 + 26, 1, 3, 4, R(kSkin, 5));
  // The swing's trail.
  for (int a = 0; a < 4; ++a) s.Set(32 + 4 + 2 * a, 10 - a, R(kSky, 13));
  AddOutline(s, kOutline);
  return s;
}

// Mirrors each cell in place, so that cell k still holds pose k; mirroring the whole sheet at once
// would also reverse the order of the poses. Columns beyond the last full cell stay clear.
cImage MirrorCells(const cImage& s, int cell) {
  cImage o(s.Width(), s.Height(), kClear);
  for (int k = 0; k < s.Width() / cell; ++k) o.BlitAll(s.Crop(k * cell, 0, cell, s.Height()).MirrorX(), k * cell, 0, -1);
  return o;
}

}  // namespace

void WriteEffects(cOutput& out) {
  out.WriteBmp("bmp\\effect\\Hit.bmp", Hit());
  out.WriteBmp("bmp\\effect\\Explosion.bmp", Explosion(32, 6));
  out.WriteBmp("bmp\\effect\\BigExplosion.bmp", Explosion(64, 8));
  out.WriteBmp("bmp\\effect\\Smoke.bmp", Smoke());
  out.WriteBmp("bmp\\effect\\Sparkle.bmp", Sparkle());
  out.WriteBmp("bmp\\effect\\Ring.bmp", Ring());
  // Both facings come from one drawing, which keeps their rectangles equal.
  const cImage sword = SwordLeft();
  out.WriteBmp("bmp\\sword\\Sword.bmp", sword);
  out.WriteBmp("bmp\\sword\\SwordR.bmp", MirrorCells(sword, 32));
}

}  // namespace assets
