/*
 * Works out the rectangles that make up each effect and issues them as calls on a cFxBlitter,
 * without touching pixels itself. Nothing is kept between calls, so any movement comes from the
 * phase, offset or distance that the caller passes in. Loops over slices or spans are bracketed by
 * BeginBatch and EndBatch, and the frame by BeginFills and EndFills. Several products are formed
 * in 64 bits so that extreme sizes do not overflow.
 */
#include "media/fx_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "media/fx_fade.h"

void FxDrawFrame(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int thickness, int colour) {
  if (thickness <= 0) return;
  b.BeginFills();
  // The four bars lie inside w x h and overlap at the corners.
  b.Fill(dst, x, y, w, thickness, colour);
  b.Fill(dst, x, y + h - thickness, w, thickness, colour);
  b.Fill(dst, x, y, thickness, h, colour);
  b.Fill(dst, x + w - thickness, y, thickness, h, colour);
  b.EndFills();
}

void FxBltFramed(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface src, int thickness,
                 int colour) {
  b.Blt(dst, x, y, w, h, src, 0, 0, 0);
  // The rectangle grows by the thickness on every side, so the frame surrounds the picture instead
  // of covering it: w = 100 and thickness 2 give a frame 104 wide.
  FxDrawFrame(b, dst, x - thickness, y - thickness, w + 2 * thickness, h + 2 * thickness, thickness, colour);
}

void FxDrawNumber(cFxBlitter& b, FxSurface dst, int x, int y, int digitW, int digitH, FxSurface strip,
                  int stripX, int stripY, int flags, int value, int minDigits, int centre) {
  uint32_t v = value < 0 ? 0 : static_cast<uint32_t>(value);
  int digits[10];
  int n = 0;
  // The body runs at least once, so 0 still yields one digit. Digits are stored lowest first, and
  // ten are enough for the largest 32-bit int.
  do {
    digits[n++] = static_cast<int>(v % 10);
    v /= 10;
  } while (v != 0 && n < 10);
  // Missing digits become empty room, not zeros. For value 7, minDigits 3 and digitW 8, x moves by
  // 16, or by 8 when centred.
  if (n < minDigits) x += centre ? (minDigits - n) * digitW / 2 : (minDigits - n) * digitW;
  for (int i = n - 1; i >= 0; --i) {
    b.Blt(dst, x, y, digitW, digitH, strip, stripX + digits[i] * digitW, stripY, flags);
    x += digitW;
  }
}

void FxBltWave(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int waves, double amplitude,
               int phase, int thickness, FxSurface src, int sx, int sy, int flags, int columns) {
  const int length = columns ? w : h;
  if (thickness <= 0 || length <= 0) return;
  // Converts degrees to radians and multiplies by the number of waves, so s running through 360
  // covers all of them.
  const double k = waves * kFxFadeDegToRad;
  const double step = thickness * 360.0 / length;
  double s = 0;
  b.BeginBatch();
  for (int i = 0; static_cast<int64_t>(i) * thickness < length; ++i) {
    // Advanced before use, so the first slice is already one step past `phase`.
    s += step;
    const int shift = static_cast<int>(amplitude * std::sin(k * (phase + s)));
    const int at = i * thickness;
    // The last slice takes what is left: a length of 25 in slices of 10 gives 10, 10 and 5.
    const int size = std::min(thickness, length - at);
    if (columns)
      b.Blt(dst, x + at, y + shift, size, h, src, sx + at, sy, flags);
    else
      b.Blt(dst, x + shift, y + at, w, size, src, sx, sy + at, flags);
  }
  b.EndBatch();
}

void FxBltSplit(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, int thickness, int offset,
                FxSurface src, int sx, int sy, int flags, int columns) {
  // Without a usable thickness the picture is drawn whole and unshifted, since the stripe loop
  // would never advance.
  if (thickness <= 0) {
    b.Blt(dst, x, y, w, h, src, sx, sy, flags);
    return;
  }
  const int length = columns ? w : h;
  b.BeginBatch();
  // Odd stripes first, then the even ones.
  for (int parity = 1; parity >= 0; --parity) {
    // Neighbouring stripes move in opposite directions: odd ones by -offset, even ones by +offset.
    const int shift = parity ? -offset : offset;
    for (int i = parity; static_cast<int64_t>(i) * thickness < length; i += 2) {
      const int at = i * thickness;
      const int size = std::min(thickness, length - at);
      if (columns)
        b.Blt(dst, x + at, y + shift, size, h, src, sx + at, sy, flags);
      else
        b.Blt(dst, x + shift, y + at, w, size, src, sx, sy + at, flags);
    }
  }
  b.EndBatch();
}

namespace {
int FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // Plain division rounds towards zero; this corrects it downwards when the signs differ, so -1 /
  // 50 gives -1 and not 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}
}  // namespace

// Shows a card turning by squeezing the full source rectangle into a narrower (mode 0) or lower
// (mode 1) destination that stays centred. One full turn, front to front, takes a phase of about
// twice the size.
void FxBltTurn(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface front, int fx, int fy,
               FxSurface back, int bx, int by, int sw, int sh, int flags, int phase, int mode) {
  if (mode != 0 && mode != 1) return;
  const int size = mode == 0 ? w : h;
  // Half of the size is the divisor; a card thinner than 2 has nothing to turn.
  if (size < 2) return;
  const int u = size / 2;
  // Floor division keeps the same pattern for negative phases.
  const int q = FloorDiv(phase, u);
  const int r = static_cast<int>(static_cast<int64_t>(phase) - static_cast<int64_t>(q) * u);
  // The inset grows in even half-steps and shrinks in odd ones. For w = 100, phase 10 gives inset
  // 10 and width 80; phase 60 gives inset 39 and width 22. Comparing with 0 also works for a
  // negative q, where an odd value leaves -1.
  const int inset = (q % 2 == 0) ? r : u - r - 1;
  // The face changes where the card is thinnest: with size 100, phases 50 to 149 show the back and
  // 150 shows the front again.
  const bool showBack = (FloorDiv(static_cast<int64_t>(phase) + u, size) & 1) != 0;
  FxSurface src = showBack ? back : front;
  const int sx = showBack ? bx : fx, sy = showBack ? by : fy;
  if (mode == 0)
    b.BltScaled(dst, x + inset, y, w - 2 * inset, h, src, sx, sy, sw, sh, flags);
  else
    b.BltScaled(dst, x, y + inset, w, h - 2 * inset, src, sx, sy, sw, sh, flags);
}

void FxBltBurst(cFxBlitter& b, FxSurface dst, int x, int y, int w, int h, FxSurface src, int sx, int sy,
                int distance, int flags) {
  // The halves round down, so w = 101 gives quarters 50 wide. A distance of 0 puts them edge to
  // edge.
  const int w2 = w >> 1, h2 = h >> 1, d = distance;
  b.BeginBatch();
  b.Blt(dst, x - d, y - d, w2, h2, src, sx, sy, flags);
  b.Blt(dst, x + w2 + d, y - d, w2, h2, src, sx + w2, sy, flags);
  b.Blt(dst, x - d, y + h2 + d, w2, h2, src, sx, sy + h2, flags);
  b.Blt(dst, x + w2 + d, y + h2 + d, w2, h2, src, sx + w2, sy + h2, flags);
  b.EndBatch();
}

namespace {

// One span or band of the circle: the half-chord at row offset `at`, drawn
// `rows` high from row offset `top`, clipped to [left, right) of the source.
void CircleSpan(cFxBlitter& b, FxSurface dst, int cx, int cy, int radius, int at, int top, int rows,
                FxSurface src, int scx, int scy, int left, int right, int flags, int scaled) {
  const int64_t rest = static_cast<int64_t>(radius) * radius - static_cast<int64_t>(at) * at;
  // Rows beyond the radius have no chord.
  if (rest < 0) return;
  int64_t c = -static_cast<int64_t>(std::sqrt(static_cast<double>(rest)));
  // A chord that reaches the full radius is shortened by one on each side: radius 10 at row 0
  // gives a width of 18, not 20.
  if (-c >= radius) c += 1;
  int64_t t = static_cast<int64_t>(scx) + c, width = -2 * c;
  if (t < left) {
    // Clipping on the left takes the lost columns off the width too, so the right edge stays put:
    // t = -3 and width 10 become 0 and 7.
    width -= left - t;
    t = left;
  }
  if (t + width > right) width = right - t;
  if (width <= 0) return;
  // Inside [left, right) of the source, so t and width fit an int again.
  const int st = static_cast<int>(t), sw = static_cast<int>(width);
  // The destination follows the clipped source column, so clipping never slides the picture
  // sideways.
  const int dx = cx + (st - scx);
  if (scaled)
    b.BltScaled(dst, dx, cy + top, sw, rows, src, st, scy + top, sw, rows, flags);
  else
    b.Blt(dst, dx, cy + top, sw, rows, src, st, scy + top, flags);
}

}  // namespace

void FxBltCircle(cFxBlitter& b, FxSurface dst, int cx, int cy, int halfW, int halfH, int radius, int step,
                 FxSurface src, int scx, int scy, int srcWidth, int flags, int scaled) {
  if (radius <= 0 || step <= 0) return;
  // The source surface and the halfW window limit the columns together; CircleSpan cuts each span
  // to this range.
  const int left = std::max(0, scx - halfW);
  const int right = std::min(srcWidth, scx + halfW);
  b.BeginBatch();
  if (step == 1) {
    // Rows at or below half height are skipped without a visit, so a huge radius costs nothing.
    for (int i = std::min(radius - 1, halfH - 1); i >= -radius; --i) {
      if (i < -halfH) break;
      CircleSpan(b, dst, cx, cy, radius, i, i, 1, src, scx, scy, left, right, flags, scaled);
    }
  } else {
    int64_t start = static_cast<int64_t>(radius) - step;
    // Skips whole steps down to the first offset below halfH, without looping over them. Radius
    // 100, step 8 and halfH 50 start at 92 and jump by 48 to 44.
    if (start >= halfH) start -= ((start - halfH) / step + 1) * step;
    for (int off = static_cast<int>(start); off >= -radius; off -= step) {
      if (off <= -halfH - step) break;
      // A band that would pass the lower edge is moved up to end there, and later bands continue
      // from the moved offset: 44 becomes 42, then 34 follows.
      if (off + step > halfH) off = halfH - step;
      // A band starting above the top edge is moved down to it and may overlap the one before; the
      // next offset then meets the break above.
      if (off < -halfH) off = -halfH;
      // The chord of the band's middle row, drawn over the whole band.
      CircleSpan(b, dst, cx, cy, radius, off + step / 2, off, step, src, scx, scy, left, right, flags, scaled);
    }
  }
  b.EndBatch();
}
