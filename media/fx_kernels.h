#pragma once
// Per-pixel effects on locked surfaces: colour change, half transparency, blur,
// mosaic, lens, rotation and the fade without a palette. Each works on plain
// pixel views, so the drawing layer only locks, calls and unlocks.
//
// Common rules: the depth is the destination's (8 bits on DirectDraw only, 16,
// 24 and 32); a view of another depth than the destination draws nothing. A
// pixel is written only when its destination position lies inside the
// destination and the source position it reads lies inside the source, so a
// rectangle partly off either surface never reaches outside them.
#include <cstdint>

#include "media/pixel_view.h"

// A destination rectangle (x, y, w, h) drawn from the same-sized rectangle at (sx, sy).
struct FxRect {
  int x, y, w, h, sx, sy;
};

// A palette entry as the layer stores it: red, green, blue, flags.
struct FxPalEntry {
  uint8_t r, g, b, flags;
};

// 1 when the source pixel s counts as transparent for effects with flags 1.
bool FxIsTransparent(const FxMode& mode, int bytes, uint32_t s);

// Colour change: mixes the source with the colour `colour` (palette entry of
// `index`); `level` 1-4 says how strong the colour is. `table` is the 8-bit blend
// table (256 x 256 palette indices; may be null on deeper screens).
void FxColorChange(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags,
                   const FxPalEntry& colour, const uint8_t* table, uint8_t index, int level,
                   const FxMode& mode);

// Half transparency: every drawn pixel becomes the half of source and destination.
void FxAlpha(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags,
             const uint8_t* table, const FxMode& mode);

// Blur: each pixel becomes the average of the 2rh x 2rv window that ends one past
// it (more neighbours above and to the left). Cost does not depend on the radii.
// Returns 0 (draws nothing) at 8 bits.
int FxBlur(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int rh, int rv, int flags,
           const FxMode& mode);

// Mosaic of square blocks of `block` pixels.
void FxMosaic(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int block, int flags,
              const FxMode& mode);

// Lens of radius r and distance v around (cx, cy), reading around (scx, scy).
void FxLens(const FxPixelView& dst, int cx, int cy, int r, int v, const FxPixelView& src, int scx,
            int scy, int flags, int clear, const FxMode& mode);

// Rotation of the source rectangle (sx, sy, w, h) by `angle` degrees about the
// pivot (px, py) of that rectangle; the pivot lands on (x, y).
void FxRotate(const FxPixelView& dst, int x, int y, int w, int h, int px, int py, int angle,
              const FxPixelView& src, int sx, int sy, int flags, const FxMode& mode);

// DirectDraw fade of a whole screen copy towards a colour: level 256 is the
// source, 0 the colour. 16, 24 and 32 bits.
void FxFadeUnPal(const FxPixelView& dst, const FxPixelView& src, int level, uint8_t r, uint8_t g,
                 uint8_t b, const FxMode& mode);
