/*
 * Turns drawing requests into numbers without keeping any state: results come back through return
 * values and reference parameters. ClipBltRects trims a BLTRECTS in place through the per-axis
 * helpers, and BuildBltQuad turns such a clipped rectangle into four vertices. The texture
 * functions work as a pair, one rounding a size up and the other finding the largest size that
 * survives the rounding. The colour functions move channels between 0-255 and a PIXELCHANNELS
 * layout, whose maxima double as bit masks.
 */
#include "media/draw_math.h"

#include <algorithm>
#include <bit>

namespace {

// Scales a length by num / den with truncation, in 64 bits so that large
// sizes never overflow.
int ScaleTrunc(int value, int num, int den) {
  if (den == 0) return 0;
  return static_cast<int>(static_cast<int64_t>(value) * num / den);
}

// Same-size clip of one axis: source [s, s + n) inside [0, srcSize), then
// destination d inside [0, dstSize).
void ClipSameAxis(int dstSize, int srcSize, int& d, int& s, int& n) {
  // Cutting the left source edge leaves d where it is; only the length shrinks. The length may end
  // at zero or below, which ClipBltRects tests at its end.
  if (s < 0) {
    n += s;
    s = 0;
  }
  if (s + n > srcSize) n = srcSize - s;
  // d is negative here, so s moves forward and n shrinks by the same amount. With d = -5, s = 10,
  // n = 20 the result is d = 0, s = 15, n = 15.
  if (d < 0) {
    s -= d;
    n += d;
    d = 0;
  }
  if (d + n > dstSize) n = dstSize - d;
}

// Scaled clip of one axis against the source; dn scales with what remains.
void ClipScaledSourceAxis(int bD3D, int srcSize, int& s, int& n, int& dn) {
  int lo = s, hi = s + n;
  // A mirrored side starts at its right or bottom edge and runs backwards, so the ends are swapped
  // for clipping and the sign is restored afterwards. s = 32, n = -16 covers 16 to 32. Without
  // bD3D a negative n gives before < 0 and so dn = 0, which rejects the blit.
  const bool mirrored = bD3D && n < 0;
  if (mirrored) std::swap(lo, hi);
  const int before = hi - lo;
  lo = std::max(lo, 0);
  hi = std::min(hi, srcSize);
  const int remain = hi - lo;
  if (mirrored) {
    s = hi;
    n = -remain;
  } else {
    s = lo;
    n = remain;
  }
  if (remain <= 0 || before <= 0) {
    dn = 0;
    return;
  }
  // The destination keeps its scale: s = -8, n = 32, dn = 64 leaves 24 of 32 source pixels, so dn
  // becomes 64 * 24 / 32 = 48.
  dn = ScaleTrunc(dn, remain, before);
}

// DirectDraw scaled clip of one destination axis.
bool ClipScaledDestAxis(int dstSize, int& d, int& dn, int& s, int& n) {
  if (d < 0) {
    if (d + dn < 0 || dn == 0) return false;
    // The cut is converted into source pixels while dn still holds the full length. d = -16, dn =
    // 64, n = 32 cuts 8 source pixels, leaving n = 24 and dn = 48.
    const int cut = ScaleTrunc(-d, n, dn);
    s += cut;
    n -= cut;
    dn += d;
    d = 0;
  }
  if (d + dn > dstSize) {
    if (d >= dstSize || dn == 0) return false;
    // n must be computed before dn is overwritten, since the old dn is the divisor. d = 600, dn =
    // 80, n = 40 on a side of 640 gives n = 20, dn = 40.
    n = ScaleTrunc(dstSize - d, n, dn);
    dn = dstSize - d;
  }
  return true;
}

}  // namespace

int ClipBltRects(int bD3D, int nDestWidth, int nDestHeight, int nSrcWidth, int nSrcHeight, BLTRECTS& r) {
  if (r.dw <= 0 || r.dh <= 0 || r.sw == 0 || r.sh == 0) return 0;
  // Equal sizes imply positive source sides, because dw and dh were just checked, so mirrored
  // blits take the scaled branch. The unscaled branch clips without division and therefore without
  // rounding.
  if (r.sw == r.dw && r.sh == r.dh) {
    ClipSameAxis(nDestWidth, nSrcWidth, r.dx, r.sx, r.sw);
    ClipSameAxis(nDestHeight, nSrcHeight, r.dy, r.sy, r.sh);
    r.dw = r.sw;
    r.dh = r.sh;
  } else {
    ClipScaledSourceAxis(bD3D, nSrcWidth, r.sx, r.sw, r.dw);
    ClipScaledSourceAxis(bD3D, nSrcHeight, r.sy, r.sh, r.dh);
    if (r.sw == 0 || r.sh == 0 || r.dw <= 0 || r.dh <= 0) return 0;
    if (!bD3D) {
      if (!ClipScaledDestAxis(nDestWidth, r.dx, r.dw, r.sx, r.sw)) return 0;
      if (!ClipScaledDestAxis(nDestHeight, r.dy, r.dh, r.sy, r.sh)) return 0;
    }
  }
  // Truncation in the destination clip can shrink a source side to 0 although destination pixels
  // remain: one source pixel stretched to 64, with 10 visible, gives 10 * 1 / 64 = 0. Such a blit
  // is dropped here.
  const bool swOk = bD3D ? r.sw != 0 : r.sw > 0;
  const bool shOk = bD3D ? r.sh != 0 : r.sh > 0;
  return swOk && shOk && r.dw > 0 && r.dh > 0 ? 1 : 0;
}

// The negated size makes the blit run backwards from the new origin, the mirrored form
// ClipBltRects accepts under bD3D. A side longer than its cell is left alone.
void MirrorSourceRect(int nMirrorWidth, int nMirrorHeight, int& sx, int& sy, int& sw, int& sh) {
  auto axis = [](int m, int& s, int& n) {
    if (m <= 0 || n > m) return;
    // A side as long as the cell flips in place even when s is off a cell boundary: s = 40, n = 32
    // becomes 72 and -32, the same pixels.
    if (n == m) {
      s += m;
    } else {
      // The distance from the cell's left edge becomes the distance from its right edge. With m =
      // 32, s = 36, n = 16 the offset is 4, so s = 60 and n = -16, covering 44 to 60.
      s = s + m - 2 * (s % m);
    }
    n = -n;
  };
  axis(nMirrorWidth, sx, sw);
  axis(nMirrorHeight, sy, sh);
}

bool ClipFillRect(int nWidth, int nHeight, int& x, int& y, int& w, int& h) {
  auto axis = [](int size, int& p, int& n) {
    if (p < 0) {
      n += p;
      p = 0;
    }
    // Written as size - p so that p + n is never formed. A rectangle wholly outside ends with n at
    // zero or below, which the return value reports.
    if (n > size - p) n = size - p;
  };
  axis(nWidth, x, w);
  axis(nHeight, y, h);
  return w > 0 && h > 0;
}

bool ScaledSourceOffset(int off, int nDestSize, int nSrcSize, int& u) {
  if (nDestSize <= 0) return false;
  u = static_cast<int>(static_cast<int64_t>(off) * nSrcSize / nDestSize);
  // Mirrored offsets count down from -1, so the truncated value is moved by one: nSrcSize = -4,
  // nDestSize = 8 maps off 0 to -1 and off 7 to -3 - 1 = -4, both inside the range.
  if (nSrcSize < 0) {
    u -= 1;
    return u < 0 && u >= nSrcSize;
  }
  return u >= 0 && u < nSrcSize;
}

// The loop stops at the highest set bit: for 100, top reaches 64 and the result is 128. Powers of
// two, zero and negative values return unchanged.
int RoundUpPow2(int n) {
  if (n <= 0 || (n & (n - 1)) == 0) return n;
  unsigned top = 1;
  while (top <= static_cast<unsigned>(n) / 2) top <<= 1;
  return static_cast<int>(top * 2);
}

void AdjustTextureSize(int bPow2, int bSquareOnly, int& w, int& h) {
  if (bPow2) {
    w = RoundUpPow2(w);
    h = RoundUpPow2(h);
  }
  // Squaring after rounding keeps the power of two, as the larger side already is one: 100 x 40
  // becomes 128 x 64, then 128 x 128.
  if (bSquareOnly) {
    const int side = std::max(w, h);
    w = h = side;
  }
}

void LargestPictureSides(int bPow2, int bSquareOnly, int nMaxTexWidth, int nMaxTexHeight, int& w, int& h) {
  w = nMaxTexWidth > 0 ? nMaxTexWidth : kLargestDirectDrawSide;
  h = nMaxTexHeight > 0 ? nMaxTexHeight : kLargestDirectDrawSide;
  if (bPow2) {
    // A side rounds up to a power of two: the largest within the limit.
    w = static_cast<int>(std::bit_floor(static_cast<unsigned>(w)));
    h = static_cast<int>(std::bit_floor(static_cast<unsigned>(h)));
  }
  if (bSquareOnly) w = h = std::min(w, h);
}

void BuildBltQuad(const BLTRECTS& r, int nTexWidth, int nTexHeight, uint32_t color, QUADVERTEX out[4]) {
  // Direct3D 9 and earlier place pixel centres on whole coordinates, so the half-pixel shift lines
  // texels up with pixels in an unscaled copy.
  const float x0 = r.dx - 0.5f, y0 = r.dy - 0.5f;
  const float x1 = x0 + r.dw, y1 = y0 + r.dh;
  const float tw = nTexWidth > 0 ? static_cast<float>(nTexWidth) : 1.0f;
  const float th = nTexHeight > 0 ? static_cast<float>(nTexHeight) : 1.0f;
  // A negative sw makes u1 smaller than u0, which flips the picture: sx = 64, sw = -32 on a
  // 128-wide texture runs from 0.5 to 0.25.
  const float u0 = r.sx / tw, u1 = (r.sx + r.sw) / tw;
  const float v0 = r.sy / th, v1 = (r.sy + r.sh) / th;
  out[0] = {x0, y0, 0.0f, 1.0f, color, u0, v0};
  out[1] = {x0, y1, 0.0f, 1.0f, color, u0, v1};
  out[2] = {x1, y0, 0.0f, 1.0f, color, u1, v0};
  out[3] = {x1, y1, 0.0f, 1.0f, color, u1, v1};
}

void BuildFillQuad(int x, int y, int w, int h, uint32_t color, QUADVERTEX out[4]) {
  const float x0 = x - 0.5f, y0 = y - 0.5f;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  out[0] = {x0, y0, 0.0f, 1.0f, color, 0.0f, 0.0f};
  out[1] = {x0, y0 + fh, 0.0f, 1.0f, color, 0.0f, fh};
  out[2] = {x0 + fw, y0, 0.0f, 1.0f, color, fw, 0.0f};
  out[3] = {x0 + fw, y0 + fh, 0.0f, 1.0f, color, fw, fh};
}

uint32_t PackRawChannels(int r, int g, int b, const PIXELCHANNELS& f) {
  return (uint32_t(b & f.nMaxB) << f.nShiftB) | (uint32_t(g & f.nMaxG) << f.nShiftG) |
         (uint32_t(r & f.nMaxR) << f.nShiftR);
}

// Components must lie in 0-255, because nothing masks the result and a larger one would spill into
// the neighbouring channel. 255 reaches the maximum exactly; 128 in five bits gives 15.
uint32_t PackScaledChannels(int r, int g, int b, const PIXELCHANNELS& f) {
  return (uint32_t(b * f.nMaxB / 255) << f.nShiftB) | (uint32_t(g * f.nMaxG / 255) << f.nShiftG) |
         (uint32_t(r * f.nMaxR / 255) << f.nShiftR);
}

int ChannelTo255(uint32_t pixel, int shift, int max) {
  // A layout without alpha has a maximum of 0, which would otherwise be the divisor.
  if (max <= 0) return 0;
  return static_cast<int>(((pixel >> shift) & uint32_t(max)) * 255 / uint32_t(max));
}

uint32_t BitmapPixelTo16(int r, int g, int b, int keyR, int keyG, int keyB, uint32_t transPixel,
                         const PIXELCHANNELS& f) {
  // The key is compared at full 8-bit precision, before packing makes different colours equal.
  if (r == keyR && g == keyG && b == keyB) return transPixel;
  uint32_t value = PackScaledChannels(r, g, b, f);
  if (value != transPixel) return value;
  // Adding 1 to a full blue channel would carry into the next one, so the value steps down
  // instead. With blue in the lowest bits of R5G6B5 and transPixel 0xF81F, the colour 255, 2, 255
  // packs to 0xF81F and becomes 0xF81E.
  const bool blueFull = ((value >> f.nShiftB) & uint32_t(f.nMaxB)) == uint32_t(f.nMaxB);
  return blueFull ? value - 1 : value + 1;
}

uint32_t TruncatedPixel(uint32_t argb, const PIXELCHANNELS& f) {
  // A channel of n bits keeps the top n of the 8: max + 1 is 2^n.
  auto place = [](uint32_t v, int shift, int max) { return (v * uint32_t(max + 1) >> 8) << shift; };
  // Differs from the scaling by 255 in PackScaledChannels: 200 in five bits gives 200 * 32 / 256 =
  // 25 here but 24 there.
  return place((argb >> 16) & 255, f.nShiftR, f.nMaxR) | place((argb >> 8) & 255, f.nShiftG, f.nMaxG) |
         place(argb & 255, f.nShiftB, f.nMaxB);
}

uint32_t ArgbTo16(uint32_t argb, const PIXELCHANNELS& f) {
  const uint32_t a = argb >> 24, r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
  // With one alpha bit only a = 255 sets it, since 254 / 255 truncates to 0.
  return (a * uint32_t(f.nMaxA) / 255 << f.nShiftA) | (r * uint32_t(f.nMaxR) / 255 << f.nShiftR) |
         (g * uint32_t(f.nMaxG) / 255 << f.nShiftG) | (b * uint32_t(f.nMaxB) / 255 << f.nShiftB);
}

uint32_t TexelToBack16(uint32_t pixel, const PIXELCHANNELS& tex, const PIXELCHANNELS& back) {
  const uint32_t r = (pixel >> tex.nShiftR) & uint32_t(tex.nMaxR);
  const uint32_t g = (pixel >> tex.nShiftG) & uint32_t(tex.nMaxG);
  const uint32_t b = (pixel >> tex.nShiftB) & uint32_t(tex.nMaxB);
  // Doubling fits a five-bit green to six bits, so 31 becomes 62 and the lowest green bit stays
  // clear.
  return (r << back.nShiftR) | ((g * 2) << back.nShiftG) | (b << back.nShiftB);
}

void ChannelFromMask(uint32_t mask, int nBitCount, int& shift, int& max) {
  shift = 0;
  while (shift < nBitCount && shift < 32 && !(mask & (1u << shift))) ++shift;
  // The maximum is right only for a mask of adjacent bits: 0x07E0 gives shift 5 and maximum 63. An
  // empty mask gives maximum 0, and the test avoids an undefined shift by 32.
  max = shift < 32 ? static_cast<int>(mask >> shift) : 0;
}

std::vector<POINT2> CirclePoints(int cx, int cy, int r) {
  std::vector<POINT2> points;
  if (r < 1) return points;
  int a = 0, b = r, d = 3 - 2 * r;
  // One octant is walked and reflected eight ways; d decides whether b steps inwards. Points
  // repeat where a is 0 or equals b, so r = 1 yields eight entries for four pixels.
  while (a <= b) {
    const POINT2 eight[8] = {{cx + a, cy + b}, {cx + a, cy - b}, {cx - a, cy + b}, {cx - a, cy - b},
                             {cx + b, cy + a}, {cx + b, cy - a}, {cx - b, cy + a}, {cx - b, cy - a}};
    points.insert(points.end(), eight, eight + 8);
    if (d < 0) {
      d += 4 * a + 6;
    } else {
      d += 4 * (a - b) + 10;
      b -= 1;
    }
    a += 1;
  }
  return points;
}

int DebugTextRow(unsigned char c) {
  // Two byte ranges are moved to other rows: 0xA6-0xBF to rows 0 and 1, 0xC0-0xDD to rows 8 and 9.
  // Other bytes use their high four bits.
  if (c >= 0xA6 && c <= 0xBF) return (c >> 4) - 10;
  if (c >= 0xC0 && c <= 0xDD) return (c >> 4) - 4;
  return c >> 4;
}

std::vector<DEBUGGLYPH> LayoutDebugText(const char* text, int x, int y, int cw, int ch, int nScreenWidth) {
  std::vector<DEBUGGLYPH> glyphs;
  if (!text) return glyphs;
  int offset = 0;
  // Bytes are read unsigned so that values from 0x80 up give valid rows and columns.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '\n') {
      y += ch;
      offset = 0;
      continue;
    }
    glyphs.push_back({x + offset, y, (*p & 15) * cw, DebugTextRow(*p) * ch});
    offset += cw;
    // The offset counts from x, so cells of 8 on a width of 640 wrap after 80 glyphs wherever the
    // line starts. A line feed directly after a wrap moves down once more.
    if (cw > 0 && offset >= nScreenWidth) {
      y += ch;
      offset = 0;
    }
  }
  return glyphs;
}
