/*
 * Steps fade angles, turns them into blend strengths, and blends, rotates, converts or loads
 * colour tables. An angle moved by FxFade::Advance passes through a sine in FxFadeLevel, whose 0
 * to 256 range matches the weight that FxBlendPalette takes. The palette functions work on arrays
 * owned by the caller and keep no state of their own.
 */
#include "media/fx_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/file_io.h"
#include "media/draw_math.h"

int FxFade::Advance(double speed) {
  // A speed of 0, below 0 or not a number would never end the fade and hold
  // the scene forever; such a fade ends in one step.
  if (!(speed > 0)) speed = 90.0;
  if (m_bOut) {
    if (m_dAngle > 0) {
      // Reaching the end still returns 0, so the end angle can be drawn once. From 90 with speed
      // 30 the angles are 60, 30 and 0; the fourth call resets to 90 and returns 1.
      m_dAngle = std::max(0.0, m_dAngle - speed);
      return 0;
    }
    m_dAngle = 90.0;
    return 1;
  }
  if (m_dAngle < 90) {
    m_dAngle = std::min(90.0, m_dAngle + speed);
    return 0;
  }
  m_dAngle = 0.0;
  return 1;
}

int FxFadeLevel(double angle) { return static_cast<int>(256 * std::sin(angle * kFxFadeDegToRad)); }

// Runs opposite to FxFadeLevel: 255 at angle 0 and 0 at 90.
int FxFadeAlpha(double angle) { return 255 - static_cast<int>(255 * std::sin(angle * kFxFadeDegToRad)); }

void FxBlendPalette(FxPalEntry* dst, int first, int last, int weight, uint8_t r, uint8_t g, uint8_t b,
                    const FxPalEntry* src) {
  first = std::max(first, 0);
  last = std::min(last, 255);
  if (first > last) return;
  weight = std::clamp(weight, 0, 256);
  // The two weights add up to 256, so the shift by 8 cannot pass 255: source 200 at weight 128
  // over colour 0 gives 100.
  const int u = 256 - weight;
  for (int k = first; k <= last; ++k) {
    // The entry is copied before it is written, so dst and src may be the same palette.
    const FxPalEntry s = src[k];
    dst[k].r = static_cast<uint8_t>((s.r * weight + r * u) >> 8);
    dst[k].g = static_cast<uint8_t>((s.g * weight + g * u) >> 8);
    dst[k].b = static_cast<uint8_t>((s.b * weight + b * u) >> 8);
    dst[k].flags = 1;
  }
}

void FxRotatePalette(FxPalEntry* dst, int first, int last, int count, int direction,
                     const FxPalEntry* src) {
  if (dst != src) std::copy(src, src + 256, dst);
  if (first < 0 || last > 255 || first > last || count < 1) return;
  const int n = last - first + 1;
  count %= n;
  if (count == 0) return;
  // For the range 10..13 and a count of 1, direction 0 moves entry 13 to 10 and the others up one;
  // direction 1 moves entry 10 to 13. Other directions leave the plain copy.
  if (direction == 0)
    std::rotate(dst + first, dst + last + 1 - count, dst + last + 1);
  else if (direction == 1)
    std::rotate(dst + first, dst + first + count, dst + last + 1);
}

uint16_t FxPalToRGB16(const FxPalEntry& e, const FxChannels& f) {
  // The masks keep only the low bits, so a 0-255 value does not scale down: with a maximum of 31,
  // 32 becomes 0.
  return static_cast<uint16_t>((e.b & f.nMaxB) << f.nShiftB | (e.g & f.nMaxG) << f.nShiftG |
                               (e.r & f.nMaxR) << f.nShiftR);
}

void FxChannelFromMask(uint32_t mask, int bitCount, int32_t* shift, int32_t* max) {
  int s = 0, m = 0;
  ChannelFromMask(mask, bitCount, s, m);
  *shift = s;
  *max = m;
}

void FxPaletteFromSquare(FxPalEntry* pal, const FxPixelView& v, const FxMode& mode) {
  const int bytes = v.BytesPerPixel();
  if (!v.lpBits || (bytes != 2 && bytes != 3 && bytes != 4)) return;
  const FxChannels& f = mode.Fmt;
  const bool d3d = mode.nBackEnd == kFxDirect3D;
  // The maxima are divisors below.
  if (bytes == 2 && (f.nMaxR <= 0 || f.nMaxG <= 0 || f.nMaxB <= 0)) return;
  for (int n = 0; n < 256; ++n) {
    const int x = PaletteSquareX(n), y = PaletteSquareY(n);
    // Entries whose pixel lies outside the view keep their old colour.
    if (!v.Inside(x, y)) continue;
    const uint32_t p = FxGetPixel(v.Row(y) + x * bytes, bytes);
    FxPalEntry& e = pal[n];
    const int r = (p >> f.nShiftR) & f.nMaxR, g = (p >> f.nShiftG) & f.nMaxG, b = (p >> f.nShiftB) & f.nMaxB;
    if (bytes == 2 && d3d) {
      if (((p >> f.nShiftA) & f.nMaxA) == 0) continue;
      // Stretches the channel to 0-255: 16 of 31 becomes 131.
      e.r = static_cast<uint8_t>(r * 255 / f.nMaxR);
      e.g = static_cast<uint8_t>(g * 255 / f.nMaxG);
      e.b = static_cast<uint8_t>(b * 255 / f.nMaxB);
    } else if (bytes == 2) {
      // DirectDraw keeps channel-range values, so the entry turns back into its pixel.
      e.r = static_cast<uint8_t>(r), e.g = static_cast<uint8_t>(g), e.b = static_cast<uint8_t>(b);
    } else {
      if (d3d && (p >> 24) == 0) continue;
      e.r = static_cast<uint8_t>(p >> 16), e.g = static_cast<uint8_t>(p >> 8), e.b = static_cast<uint8_t>(p);
      if (bytes == 4) e.flags = static_cast<uint8_t>(p >> 24);
    }
  }
}

int FxLoadRawFile(uint8_t* buffer, const char* path) {
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return 0;
  // Read aside first: a short file leaves the table in use as it was.
  std::vector<uint8_t> bytes(kFxBlendTableSize);
  const size_t got = ReadBytes(fp, bytes.data(), bytes.size());
  fclose(fp);
  if (got != bytes.size()) return 0;
  std::copy(bytes.begin(), bytes.end(), buffer);
  return 1;
}
