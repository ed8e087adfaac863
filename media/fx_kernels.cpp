#include "media/fx_kernels.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kRotDegToRad = 0.017453292519943278;

struct Span {
  int c0, c1, r0, r1;  // columns and rows of the rectangle that may be drawn
  bool Empty() const { return c0 >= c1 || r0 >= r1; }
};

// Rectangle columns/rows whose destination and source positions are both inside.
Span ClipRect(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc) {
  Span s;
  s.c0 = std::max({0, -rc.x, -rc.sx});
  s.r0 = std::max({0, -rc.y, -rc.sy});
  s.c1 = std::min({rc.w, dst.nWidth - rc.x, src.nWidth - rc.sx});
  s.r1 = std::min({rc.h, dst.nHeight - rc.y, src.nHeight - rc.sy});
  return s;
}

bool SameDepth(const FxPixelView& dst, const FxPixelView& src) {
  if (!dst.lpBits || !src.lpBits || dst.nBpp != src.nBpp) return false;
  return dst.nBpp == 8 || dst.nBpp == 16 || dst.nBpp == 24 || dst.nBpp == 32;
}

bool ChannelsUsable(const FxChannels& f) {
  return f.nMaxR > 0 && f.nMaxG > 0 && f.nMaxB > 0 && f.nMaxR <= 255 && f.nMaxG <= 255 &&
         f.nMaxB <= 255;
}

// Channel access of 16-bit pixels.
struct Ch16 {
  int sh[3], mx[3];
  explicit Ch16(const FxChannels& f)
      : sh{f.nShiftR, f.nShiftG, f.nShiftB}, mx{f.nMaxR, f.nMaxG, f.nMaxB} {}
  int Get(uint32_t p, int k) const { return static_cast<int>((p >> sh[k]) & mx[k]); }
};

uint32_t AlphaBit16(const FxChannels& f) {
  return static_cast<uint32_t>(f.nMaxA & 1) << f.nShiftA;
}

// A texture-layout pixel placed into the R5G6B5 full-screen back buffer.
uint32_t ToBack16(uint32_t s, const FxMode& m) {
  Ch16 t(m.Fmt);
  return static_cast<uint32_t>(t.Get(s, 0)) << m.Back.nShiftR |
         static_cast<uint32_t>(t.Get(s, 1) * 2) << m.Back.nShiftG |
         static_cast<uint32_t>(t.Get(s, 2)) << m.Back.nShiftB;
}

// Transparency as one mask and compare, decided once per call instead of per pixel.
struct TransTest {
  uint32_t mask, value;
  bool operator()(uint32_t v) const { return (v & mask) == value; }
};

TransTest FxTransTest(const FxMode& mode, int bytes) {
  if (mode.nBackEnd == kFxDirect3D) {
    if (bytes == 2) return TransTest{kTexel16Opaque, 0};
    if (bytes == 4) return TransTest{0xFF000000u, 0};
  }
  if (bytes == 3) return TransTest{0xFFFFFFu, mode.dwTransPixel & 0xFFFFFFu};
  return TransTest{0xFFFFFFFFu, mode.dwTransPixel};
}

// Runs fn(dstPixel, srcValue) over every drawable pixel of the rectangle; with
// flags 1, transparent source pixels are left out.
template <int B, class Fn>
void ForEachPixel(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags,
                  const FxMode& mode, Fn fn) {
  Span s = ClipRect(dst, src, rc);
  if (s.Empty()) return;
  const TransTest tt = flags == 1 ? FxTransTest(mode, B) : TransTest{0, 1};  // {0, 1}: never transparent
  for (int r = s.r0; r < s.r1; ++r) {
    uint8_t* d = dst.Row(rc.y + r) + (rc.x + s.c0) * B;
    const uint8_t* p = src.Row(rc.sy + r) + (rc.sx + s.c0) * B;
    for (int c = s.c0; c < s.c1; ++c, d += B, p += B) {
      uint32_t v = FxGetPixel(p, B);
      if (tt(v)) continue;
      fn(d, v);
    }
  }
}

// 32-bit rows written as out = fn(source, destination) everywhere, the
// destination kept where the source is transparent: no branch in the loop, so
// the compiler can work on several pixels at once.
template <class Fn>
void MapRows32(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags, const FxMode& mode,
               Fn fn) {
  Span s = ClipRect(dst, src, rc);
  if (s.Empty()) return;
  const TransTest tt = flags == 1 ? FxTransTest(mode, 4) : TransTest{0, 1};
  const int n = s.c1 - s.c0;
  for (int r = s.r0; r < s.r1; ++r) {
    uint8_t* __restrict d = dst.Row(rc.y + r) + (rc.x + s.c0) * 4;
    const uint8_t* __restrict p = src.Row(rc.sy + r) + (rc.sx + s.c0) * 4;
    for (int c = 0; c < n; ++c) {
      uint32_t S, D;
      memcpy(&S, p + 4 * c, 4);
      memcpy(&D, d + 4 * c, 4);
      const uint32_t out = (S & tt.mask) == tt.value ? D : fn(S, D);
      memcpy(d + 4 * c, &out, 4);
    }
  }
}

// Writes the low three bytes of v, keeping byte 3 of a 32-bit destination.
template <int B>
void PutRgbKeep(uint8_t* d, uint32_t v) {
  d[0] = static_cast<uint8_t>(v);
  d[1] = static_cast<uint8_t>(v >> 8);
  d[2] = static_cast<uint8_t>(v >> 16);
}

// (v + c) >> 1 applied n times. It settles after at most 9 steps (the
// difference to c halves each time), so huge levels cost no more than 9.
int RepeatHalfMix(int v, int c, int n) {
  for (int i = 0; i < std::min(n, 16); ++i) v = (v + c) >> 1;
  return v;
}

// L -> table[L * 256 + index] applied n times, as one 256-entry map built by
// repeated squaring, so any level costs at most 32 map compositions.
void BlendTablePower(const uint8_t* table, uint8_t index, int n, uint8_t out[256]) {
  uint8_t step[256], tmp[256];
  for (int i = 0; i < 256; ++i) {
    out[i] = static_cast<uint8_t>(i);
    step[i] = table[i * 256 + index];
  }
  while (n > 0) {
    if (n & 1)
      for (int i = 0; i < 256; ++i) out[i] = step[out[i]];
    for (int i = 0; i < 256; ++i) tmp[i] = step[step[i]];
    std::copy(tmp, tmp + 256, step);
    n >>= 1;
  }
}

int LevelFactor(int level) {
  static const int kFactor[] = {0, 128, 64, 32, 16};
  return level >= 1 && level <= 4 ? kFactor[level] : 0;
}

}  // namespace

bool FxIsTransparent(const FxMode& mode, int bytes, uint32_t s) { return FxTransTest(mode, bytes)(s); }

namespace {

uint32_t HalfBytes(uint32_t a, uint32_t b) {
  return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1) + (a & b & 0x010101);
}

void ColorChange32(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags, const int P[3],
                   int level, const FxMode& mode) {
  const uint32_t C = static_cast<uint32_t>(P[0]) << 16 | static_cast<uint32_t>(P[1]) << 8 | static_cast<uint32_t>(P[2]);
  if (mode.nBackEnd == kFxDirect3D) {
    if (level == 1) {
      MapRows32(dst, src, rc, flags, mode, [C](uint32_t S, uint32_t) { return 0xFF000000u | HalfBytes(S, C); });
      return;
    }
    // trunc(f x s + (1 - f) x C) in float, as the device formula has it, by table.
    const float f = static_cast<float>(LevelFactor(level)) * 0.003921569f;
    uint32_t lut[3][256];
    for (int k = 0; k < 3; ++k)
      for (int v = 0; v < 256; ++v)
        lut[k][v] = (static_cast<uint32_t>(static_cast<int>(f * v + (1 - f) * P[k])) & 0xFF) << (16 - 8 * k);
    MapRows32(dst, src, rc, flags, mode, [&lut](uint32_t S, uint32_t) {
      return 0xFF000000u | lut[0][(S >> 16) & 0xFF] | lut[1][(S >> 8) & 0xFF] | lut[2][S & 0xFF];
    });
    return;
  }
  // (v + c) >> 1 taken n times is (v + (2^n - 1) c) >> n.
  const int n = std::min(level, 16);
  const uint32_t add[3] = {((1u << n) - 1) * P[0], ((1u << n) - 1) * P[1], ((1u << n) - 1) * P[2]};
  MapRows32(dst, src, rc, flags, mode, [n, add](uint32_t S, uint32_t D) {
    const uint32_t r = (((S >> 16) & 0xFF) + add[0]) >> n;
    const uint32_t g = (((S >> 8) & 0xFF) + add[1]) >> n;
    const uint32_t b = ((S & 0xFF) + add[2]) >> n;
    return (D & 0xFF000000u) | r << 16 | g << 8 | b;
  });
}

}  // namespace

void FxColorChange(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags,
                   const FxPalEntry& colour, const uint8_t* table, uint8_t index, int level,
                   const FxMode& mode) {
  if (level <= 0 || !SameDepth(dst, src)) return;
  const int P[3] = {colour.r, colour.g, colour.b};
  const int bpp = dst.nBpp;
  if (bpp == 8) {
    if (mode.nBackEnd != kFxDirectDraw || !table) return;
    uint8_t map[256];
    BlendTablePower(table, index, level, map);
    ForEachPixel<1>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) { *d = map[s]; });
    return;
  }
  if (bpp == 16) {
    if (!ChannelsUsable(mode.Fmt)) return;
    Ch16 ch(mode.Fmt);
    uint16_t lut[3][256];
    if (mode.nBackEnd == kFxDirect3D) {
      const float f = static_cast<float>(LevelFactor(level)) * 0.003921569f;
      const bool back = mode.bFullScreenBack != 0;
      const Ch16 out(back ? mode.Back : mode.Fmt);
      for (int k = 0; k < 3; ++k) {
        const int C = P[k] * ch.mx[k] / 255;
        for (int s = 0; s <= ch.mx[k]; ++s) {
          int v;
          if (back && k == 1)
            v = level == 1 ? s + C : static_cast<int>(f * s + (1 - f) * C) * 2;
          else
            v = level == 1 ? (s + C) >> 1 : static_cast<int>(f * s + (1 - f) * C) & ch.mx[k];
          lut[k][s] = static_cast<uint16_t>(v << out.sh[k]);
        }
      }
      const uint32_t extra = back ? 0 : AlphaBit16(mode.Fmt);
      ForEachPixel<2>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
        FxPutPixel(d, 2, lut[0][ch.Get(s, 0)] | lut[1][ch.Get(s, 1)] | lut[2][ch.Get(s, 2)] | extra);
      });
      return;
    }
    // DirectDraw: palette entries hold channel-range values; mixing runs in 0-255.
    for (int k = 0; k < 3; ++k) {
      const int c = P[k] * 255 / ch.mx[k];
      for (int s = 0; s <= ch.mx[k]; ++s) {
        int v = RepeatHalfMix(s * 255 / ch.mx[k], c, level);
        lut[k][s] = static_cast<uint16_t>((v * ch.mx[k] / 255) << ch.sh[k]);
      }
    }
    ForEachPixel<2>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
      FxPutPixel(d, 2, lut[0][ch.Get(s, 0)] | lut[1][ch.Get(s, 1)] | lut[2][ch.Get(s, 2)]);
    });
    return;
  }
  // 24 and 32 bits: bytes 2, 1, 0 are red, green, blue. The 32-bit rows use
  // the same formulas as arithmetic instead of tables.
  if (bpp == 32) {
    ColorChange32(dst, src, rc, flags, P, level, mode);
    return;
  }
  uint32_t lut[3][256];
  const float f = static_cast<float>(LevelFactor(level)) * 0.003921569f;
  for (int k = 0; k < 3; ++k) {
    for (int s = 0; s < 256; ++s) {
      int v;
      if (mode.nBackEnd == kFxDirect3D)
        v = level == 1 ? (s + P[k]) >> 1 : static_cast<int>(f * s + (1 - f) * P[k]);
      else
        v = RepeatHalfMix(s, P[k], level);
      lut[k][s] = static_cast<uint32_t>(v & 0xFF) << (16 - 8 * k);
    }
  }
  ForEachPixel<3>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
    PutRgbKeep<3>(d, lut[0][(s >> 16) & 0xFF] | lut[1][(s >> 8) & 0xFF] | lut[2][s & 0xFF]);
  });
}

void FxAlpha(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int flags,
             const uint8_t* table, const FxMode& mode) {
  if (!SameDepth(dst, src)) return;
  const bool d3d = mode.nBackEnd == kFxDirect3D;
  switch (dst.nBpp) {
    case 8: {
      if (d3d || !table) return;
      // Index 0 stands for an empty pixel here, whatever the transparent colour.
      Span s = ClipRect(dst, src, rc);
      for (int r = s.r0; r < s.r1; ++r) {
        uint8_t* d = dst.Row(rc.y + r) + rc.x;
        const uint8_t* p = src.Row(rc.sy + r) + rc.sx;
        for (int c = s.c0; c < s.c1; ++c) {
          if (flags == 1 && p[c] == 0) continue;
          d[c] = d[c] == 0 ? p[c] : table[d[c] * 256 + p[c]];
        }
      }
      return;
    }
    case 16: {
      if (!ChannelsUsable(mode.Fmt)) return;
      Ch16 ch(mode.Fmt);
      if (d3d && mode.bFullScreenBack) {
        Ch16 bk(mode.Back);
        ForEachPixel<2>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
          uint32_t D = FxGetPixel(d, 2);
          uint32_t r = (ch.Get(s, 0) + bk.Get(D, 0)) >> 1;
          uint32_t g = (bk.Get(D, 1) + 2 * ch.Get(s, 1)) >> 1;
          uint32_t b = (ch.Get(s, 2) + bk.Get(D, 2)) >> 1;
          FxPutPixel(d, 2, r << bk.sh[0] | g << bk.sh[1] | b << bk.sh[2]);
        });
      } else if (d3d) {
        const uint32_t a = AlphaBit16(mode.Fmt);
        ForEachPixel<2>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
          uint32_t D = FxGetPixel(d, 2), out = a;
          for (int k = 0; k < 3; ++k) out |= static_cast<uint32_t>((ch.Get(s, k) + ch.Get(D, k)) >> 1) << ch.sh[k];
          FxPutPixel(d, 2, out);
        });
      } else {
        uint8_t up[3][256];
        uint8_t down[3][256];
        for (int k = 0; k < 3; ++k) {
          for (int v = 0; v <= ch.mx[k]; ++v) up[k][v] = static_cast<uint8_t>(v * 255 / ch.mx[k]);
          for (int v = 0; v < 256; ++v) down[k][v] = static_cast<uint8_t>(v * ch.mx[k] / 255);
        }
        ForEachPixel<2>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
          uint32_t D = FxGetPixel(d, 2);
          if (D == mode.dwTransPixel) {
            FxPutPixel(d, 2, s);
            return;
          }
          uint32_t out = 0;
          for (int k = 0; k < 3; ++k)
            out |= static_cast<uint32_t>(down[k][(up[k][ch.Get(D, k)] + up[k][ch.Get(s, k)]) >> 1]) << ch.sh[k];
          FxPutPixel(d, 2, out);
        });
      }
      return;
    }
    case 24:
    case 32: {
      // Per byte (S + D) >> 1 without carries between the bytes.
      if (dst.nBpp == 32 && d3d) {
        MapRows32(dst, src, rc, flags, mode, [&](uint32_t S, uint32_t D) { return 0xFF000000u | HalfBytes(S, D); });
        return;
      }
      const uint32_t trans = mode.dwTransPixel;
      if (dst.nBpp == 32) {
        MapRows32(dst, src, rc, flags, mode, [&](uint32_t S, uint32_t D) {
          return (D & 0xFF000000u) | (D == trans ? (S & 0xFFFFFF) : HalfBytes(S, D));
        });
        return;
      }
      auto blend = [&](uint8_t* d, uint32_t s, uint32_t D, bool empty) {
        (void)d;
        return empty ? (s & 0xFFFFFF) : HalfBytes(s, D);
      };
      ForEachPixel<3>(dst, src, rc, flags, mode, [&](uint8_t* d, uint32_t s) {
        uint32_t D = FxGetPixel(d, 3);
        PutRgbKeep<3>(d, blend(d, s, D, D == (trans & 0xFFFFFF)));
      });
      return;
    }
    default: return;
  }
}

namespace {

// How an effect reads channels from and writes an averaged colour into pixels of
// the current depth and back end.
struct ColourIo {
  Ch16 ch{FxChannels{}};
  // Writing: channel shifts, green multiplier (2 for the R5G6B5 back buffer),
  // bits always set, and the destination bits kept (byte 3 on DirectDraw).
  int ws[3] = {16, 8, 0};
  uint32_t gmul = 1, extra = 0, keep = 0;

  ColourIo(const FxMode& m, int bpp) : ch(m.Fmt) {
    const bool d3d = m.nBackEnd == kFxDirect3D;
    if (bpp == 2 * 8) {
      const bool back = d3d && m.bFullScreenBack;
      const FxChannels& w = back ? m.Back : m.Fmt;
      ws[0] = w.nShiftR, ws[1] = w.nShiftG, ws[2] = w.nShiftB;
      gmul = back ? 2 : 1;
      extra = d3d && !back ? AlphaBit16(m.Fmt) : 0;
    } else if (bpp == 32) {
      extra = d3d ? 0xFF000000u : 0;
      keep = d3d ? 0 : 0xFF000000u;
    }
  }
  template <int B>
  void Read(uint32_t p, int32_t out[3]) const {
    if (B == 2) {
      out[0] = ch.Get(p, 0), out[1] = ch.Get(p, 1), out[2] = ch.Get(p, 2);
    } else {
      out[0] = (p >> 16) & 0xFF, out[1] = (p >> 8) & 0xFF, out[2] = p & 0xFF;
    }
  }
  template <int B>
  void Write(uint8_t* d, uint32_t r, uint32_t g, uint32_t b) const {
    if (B == 2) {
      FxPutPixel(d, 2, r << ws[0] | (g * gmul) << ws[1] | b << ws[2] | extra);
    } else if (B == 4) {
      FxPutPixel(d, 4, (FxGetPixel(d, 4) & keep) | extra | r << 16 | g << 8 | b);
    } else {
      d[0] = static_cast<uint8_t>(b), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(r);
    }
  }
};

// Exact unsigned division by small counts as multiply and shift: with numerators
// below 2^20 and divisors up to 4096, ceil(2^32 / d) gives the true quotient.
constexpr int kRecipMax = 4096;

std::vector<uint64_t>& RecipTable() {
  static thread_local std::vector<uint64_t> table;
  if (table.empty()) {
    table.resize(kRecipMax + 1);
    table[0] = 0;
    for (uint64_t d = 1; d <= kRecipMax; ++d) table[d] = ((uint64_t{1} << 32) + d - 1) / d;
  }
  return table;
}

// Scratch rows reused between calls, so a blur of the whole screen allocates nothing.
struct BlurScratch {
  std::vector<int32_t> col;   // per column: window sums of red, green, blue and the count
  std::vector<int32_t> row;   // one decoded source row: red, green, blue, 1 when counted
};

BlurScratch& Scratch() {
  static thread_local BlurScratch s;
  return s;
}

// Offsets [lo, hi) of 0 .. n - 1 whose position origin + offset lies in
// [0, size). Computed in 64 bits: rectangles may start anywhere in int.
struct Extent {
  int lo, hi;
  bool Empty() const { return lo >= hi; }
};
Extent Within(int64_t origin, int64_t n, int64_t size) {
  const int64_t lo = std::max<int64_t>(0, -origin), hi = std::min<int64_t>(n, size - origin);
  return lo < hi ? Extent{static_cast<int>(lo), static_cast<int>(hi)} : Extent{0, 0};
}

// What a blur reads and writes: `rc` is the rectangle shrunk to the source's
// extent (its x and y unused); columns c0 .. c1 - 1 and rows r0 .. r1 - 1 of
// it have their destination inside the surface, column c0 at x0 and row r0 at
// y0. Clipping before any sum keeps every destination position in range.
struct BlurArea {
  FxRect rc;
  int c0, c1, r0, r1;
  int x0, y0;
};

// Decodes rectangle row r of the source (red, green, blue, counted) into `out`.
template <int B>
void DecodeRow(const FxPixelView& src, const FxRect& rc, int r, int flags, const FxMode& mode,
               const ColourIo& io, int32_t* out) {
  const int w = rc.w;
  std::fill(out, out + 4 * w, 0);
  const int y = rc.sy + r;
  if (y < 0 || y >= src.nHeight) return;
  int c0 = std::max(0, -rc.sx), c1 = std::min(w, src.nWidth - rc.sx);
  const uint8_t* p = src.Row(y) + (rc.sx + c0) * B;
  for (int c = c0; c < c1; ++c, p += B) {
    uint32_t v = FxGetPixel(p, B);
    if (flags == 1 && FxIsTransparent(mode, B, v)) continue;
    int32_t* o = out + 4 * c;
    if (B == 2) {
      io.Read<B>(v, o);
    } else {
      o[0] = (v >> 16) & 0xFF, o[1] = (v >> 8) & 0xFF, o[2] = v & 0xFF;
    }
    o[3] = 1;
  }
}

template <int B>
void BlurRows(const FxPixelView& dst, const FxPixelView& src, const BlurArea& area, int rh, int rv,
              int flags, const FxMode& mode) {
  const FxRect& rc = area.rc;
  const int w = rc.w, h = rc.h;
  ColourIo io(mode, B * 8);
  BlurScratch& S = Scratch();
  S.col.assign(4 * static_cast<size_t>(w), 0);
  S.row.resize(4 * static_cast<size_t>(w));
  int32_t* col = S.col.data();
  int32_t* row = S.row.data();
  const int maxCount = std::min(2 * rh, w) * std::min(2 * rv, h);
  const uint64_t* recip = maxCount <= kRecipMax ? RecipTable().data() : nullptr;

  auto addRow = [&](int r, int sign) {
    DecodeRow<B>(src, rc, r, flags, mode, io, row);
    if (sign > 0)
      for (int i = 0; i < 4 * w; ++i) col[i] += row[i];
    else
      for (int i = 0; i < 4 * w; ++i) col[i] -= row[i];
  };
  for (int r = 0; r < std::min(rv, h); ++r) addRow(r, 1);

  for (int r = 0; r < area.r1; ++r) {
    if (r > 0) {
      if (r + rv - 1 < h) addRow(r + rv - 1, 1);
      if (r - rv - 1 >= 0) addRow(r - rv - 1, -1);
    }
    if (r < area.r0) continue;
    // Window of columns c - rh .. c + rh - 1, slid along the row.
    int32_t sr = 0, sg = 0, sb = 0, sn = 0;
    for (int c = 0; c < std::min(rh, w); ++c)
      sr += col[4 * c], sg += col[4 * c + 1], sb += col[4 * c + 2], sn += col[4 * c + 3];
    const uint8_t* sp = src.Row(rc.sy + r);
    uint8_t* dp = dst.Row(area.y0 + (r - area.r0));
    for (int c = 0; c < area.c1; ++c) {
      if (c > 0) {
        int a = c + rh - 1, o = c - rh - 1;
        if (a < w) sr += col[4 * a], sg += col[4 * a + 1], sb += col[4 * a + 2], sn += col[4 * a + 3];
        if (o >= 0) sr -= col[4 * o], sg -= col[4 * o + 1], sb -= col[4 * o + 2], sn -= col[4 * o + 3];
      }
      if (c < area.c0 || sn == 0) continue;
      if (flags == 1 && FxIsTransparent(mode, B, FxGetPixel(sp + (rc.sx + c) * B, B))) continue;
      uint32_t ar, ag, ab;
      if (recip) {
        const uint64_t m = recip[sn];
        ar = static_cast<uint32_t>((static_cast<uint64_t>(sr) * m) >> 32);
        ag = static_cast<uint32_t>((static_cast<uint64_t>(sg) * m) >> 32);
        ab = static_cast<uint32_t>((static_cast<uint64_t>(sb) * m) >> 32);
      } else {
        ar = sr / sn, ag = sg / sn, ab = sb / sn;
      }
      io.Write<B>(dp + (area.x0 + (c - area.c0)) * B, ar, ag, ab);
    }
  }
}

// The blur for the game's radii: red, green, blue and the count packed as four
// 16-bit lanes of one 64-bit word, so a window step is one add and one
// subtract. Valid while a window sum cannot pass 65535: 4 rh rv x 255, so
// rh x rv <= 64. Each source row is decoded once into a ring of 2 rv rows;
// the row leaving the window is the one its successor overwrites.
constexpr int kPackedBlurMax = 64;

template <int B>
uint64_t PackPixel(uint32_t v, const ColourIo& io) {
  if (B == 2) {
    int32_t c[3];
    io.Read<B>(v, c);
    return uint64_t(c[0]) | uint64_t(c[1]) << 16 | uint64_t(c[2]) << 32 | uint64_t{1} << 48;
  }
  return uint64_t((v >> 16) & 0xFF) | uint64_t((v >> 8) & 0xFF) << 16 | uint64_t(v & 0xFF) << 32 | uint64_t{1} << 48;
}

template <int B>
void DecodePacked(const FxPixelView& src, const FxRect& rc, int r, int flags, const FxMode& mode,
                  const ColourIo& io, uint64_t* out) {
  const int y = rc.sy + r;
  if (r >= rc.h || y < 0 || y >= src.nHeight) {
    std::fill(out, out + rc.w, 0);
    return;
  }
  const int c0 = std::max(0, -rc.sx), c1 = std::max(c0, std::min(rc.w, src.nWidth - rc.sx));
  std::fill(out, out + c0, 0);
  std::fill(out + c1, out + rc.w, 0);
  const uint8_t* p = src.Row(y) + (rc.sx + c0) * B;
  if (flags == 1) {
    const TransTest tt = FxTransTest(mode, B);
    for (int c = c0; c < c1; ++c, p += B) {
      const uint32_t v = FxGetPixel(p, B);
      out[c] = tt(v) ? 0 : PackPixel<B>(v, io);
    }
  } else {
    for (int c = c0; c < c1; ++c, p += B) out[c] = PackPixel<B>(FxGetPixel(p, B), io);
  }
}

struct PackedScratch {
  std::vector<uint64_t> ring, col;
};

template <int B>
void BlurPacked(const FxPixelView& dst, const FxPixelView& src, const BlurArea& area, int rh, int rv, int flags,
                const FxMode& mode) {
  static thread_local PackedScratch S;
  const FxRect& rc = area.rc;
  const int w = rc.w, slots = 2 * rv;
  ColourIo io(mode, B * 8);
  S.ring.assign(static_cast<size_t>(slots) * w, 0);
  // Columns padded by rh + 1 zeros on each side, so the horizontal window never tests its ends.
  const int pad = rh + 1;
  S.col.assign(static_cast<size_t>(w) + 2 * pad, 0);
  uint64_t* col = S.col.data() + pad;
  const uint64_t* recip = RecipTable().data();

  auto enter = [&](int a) {
    uint64_t* slot = S.ring.data() + static_cast<size_t>(a % slots) * w;
    for (int c = 0; c < w; ++c) col[c] -= slot[c];
    DecodePacked<B>(src, rc, a, flags, mode, io, slot);
    for (int c = 0; c < w; ++c) col[c] += slot[c];
  };
  for (int a = 0; a < rv; ++a) enter(a);
  for (int r = 0; r < area.r1; ++r) {
    if (r > 0) enter(r + rv - 1);
    if (r < area.r0) continue;
    const uint64_t* centre = S.ring.data() + static_cast<size_t>(r % slots) * w;
    uint8_t* dp = dst.Row(area.y0 + (r - area.r0));
    uint64_t sum = 0;
    for (int c = 0; c < rh - 1; ++c) sum += col[c];
    // Only columns whose destination lies inside are written.
    for (int c = 0; c < area.c1; ++c) {
      sum += col[c + rh - 1];
      sum -= col[c - rh - 1];
      if (c < area.c0 || !(centre[c] >> 48)) continue;
      const uint64_t m = recip[sum >> 48];
      io.Write<B>(dp + (area.x0 + (c - area.c0)) * B, static_cast<uint32_t>(((sum & 0xFFFF) * m) >> 32),
               static_cast<uint32_t>((((sum >> 16) & 0xFFFF) * m) >> 32),
               static_cast<uint32_t>((((sum >> 32) & 0xFFFF) * m) >> 32));
    }
  }
}

}  // namespace

int FxBlur(const FxPixelView& dst, const FxPixelView& src, const FxRect& rect, int rh, int rv, int flags,
           const FxMode& mode) {
  if (rh <= 0 || rv <= 0 || !SameDepth(dst, src)) return 1;
  if (dst.nBpp == 8) return 0;
  // Columns and rows whose source lies outside add nothing to any window and
  // are never drawn, so the rectangle shrinks to the source's extent first;
  // the work and the scratch rows then stay within the source's size. Of what
  // remains only the part whose destination lies inside is written.
  const Extent sc = Within(rect.sx, rect.w, src.nWidth), sr = Within(rect.sy, rect.h, src.nHeight);
  if (sc.Empty() || sr.Empty()) return 1;
  const int64_t x = int64_t{rect.x} + sc.lo, y = int64_t{rect.y} + sr.lo;
  const Extent dc = Within(x, sc.hi - sc.lo, dst.nWidth), dr = Within(y, sr.hi - sr.lo, dst.nHeight);
  if (dc.Empty() || dr.Empty()) return 1;
  BlurArea area;
  area.rc = FxRect{0, 0, sc.hi - sc.lo, sr.hi - sr.lo, static_cast<int>(int64_t{rect.sx} + sc.lo),
                   static_cast<int>(int64_t{rect.sy} + sr.lo)};
  area.c0 = dc.lo, area.c1 = dc.hi, area.r0 = dr.lo, area.r1 = dr.hi;
  area.x0 = static_cast<int>(x + dc.lo), area.y0 = static_cast<int>(y + dr.lo);
  const FxRect& rc = area.rc;
  // A radius beyond the rectangle changes nothing, and the cap of 1024 keeps the
  // window sums (255 x 2rh x 2rv at most) inside 32 bits.
  rh = std::min({rh, rc.w, 1024});
  rv = std::min({rv, rc.h, 1024});
  const bool packed = rh * rv <= kPackedBlurMax;
  switch (dst.nBpp) {
    case 16:
      if (!ChannelsUsable(mode.Fmt)) return 1;
      if (packed) BlurPacked<2>(dst, src, area, rh, rv, flags, mode);
      else BlurRows<2>(dst, src, area, rh, rv, flags, mode);
      return 1;
    case 24:
      if (packed) BlurPacked<3>(dst, src, area, rh, rv, flags, mode);
      else BlurRows<3>(dst, src, area, rh, rv, flags, mode);
      return 1;
    case 32:
      if (packed) BlurPacked<4>(dst, src, area, rh, rv, flags, mode);
      else BlurRows<4>(dst, src, area, rh, rv, flags, mode);
      return 1;
    default: return 0;
  }
}

namespace {

// DirectDraw mosaic at 16, 24 and 32 bits: each block gets the average of its
// counted source pixels.
template <int B>
void MosaicAverage(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int block,
                   int flags, const FxMode& mode) {
  Ch16 ch(mode.Fmt);
  uint8_t up[3][256] = {};
  if (B == 2)
    for (int k = 0; k < 3; ++k)
      for (int v = 0; v <= ch.mx[k]; ++v) up[k][v] = static_cast<uint8_t>(v * 255 / ch.mx[k]);
  Span s = ClipRect(dst, src, rc);
  if (s.Empty()) return;
  // Blocks keep their grid from the rectangle's corner; only those touching the drawable span are visited.
  for (int64_t by = int64_t{s.r0} / block * block; by < s.r1; by += block) {
    const int r0 = std::max(static_cast<int>(by), s.r0), r1 = static_cast<int>(std::min<int64_t>(by + block, s.r1));
    for (int64_t bx = int64_t{s.c0} / block * block; bx < s.c1; bx += block) {
      const int c0 = std::max(static_cast<int>(bx), s.c0), c1 = static_cast<int>(std::min<int64_t>(bx + block, s.c1));
      if (r0 >= r1 || c0 >= c1) continue;
      // Pixels read and written coincide here: positions whose source or
      // destination is outside are neither counted nor drawn.
      uint32_t sum[3] = {0, 0, 0}, n = 0;
      for (int r = r0; r < r1; ++r) {
        const uint8_t* p = src.Row(rc.sy + r) + (rc.sx + c0) * B;
        for (int c = c0; c < c1; ++c, p += B) {
          uint32_t v = FxGetPixel(p, B);
          if (flags == 1 && FxIsTransparent(mode, B, v)) continue;
          if (B == 2) {
            sum[0] += up[0][ch.Get(v, 0)], sum[1] += up[1][ch.Get(v, 1)], sum[2] += up[2][ch.Get(v, 2)];
          } else {
            sum[0] += (v >> 16) & 0xFF, sum[1] += (v >> 8) & 0xFF, sum[2] += v & 0xFF;
          }
          ++n;
        }
      }
      if (n == 0) continue;
      uint32_t out;
      if (B == 2) {
        out = 0;
        for (int k = 0; k < 3; ++k) out |= (sum[k] / n * ch.mx[k] / 255) << ch.sh[k];
      } else {
        out = (sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n);
      }
      if (flags == 1 && FxIsTransparent(mode, B, out)) continue;
      for (int r = r0; r < r1; ++r) {
        uint8_t* d = dst.Row(rc.y + r) + (rc.x + c0) * B;
        for (int c = c0; c < c1; ++c, d += B) {
          if (B == 2) FxPutPixel(d, 2, out);
          else PutRgbKeep<B>(d, out);
        }
      }
    }
  }
}

// Direct3D and 8-bit DirectDraw mosaic: each block takes its top-left source pixel.
template <int B>
void MosaicSample(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int block,
                  int flags, const FxMode& mode) {
  const bool d3d = mode.nBackEnd == kFxDirect3D;
  Span s = ClipRect(dst, src, rc);
  if (s.Empty()) return;
  for (int64_t by = int64_t{s.r0} / block * block; by < s.r1; by += block) {
    const int r0 = std::max(static_cast<int>(by), s.r0), r1 = static_cast<int>(std::min<int64_t>(by + block, s.r1));
    for (int64_t bx = int64_t{s.c0} / block * block; bx < s.c1; bx += block) {
      const int c0 = std::max(static_cast<int>(bx), s.c0), c1 = static_cast<int>(std::min<int64_t>(bx + block, s.c1));
      if (r0 >= r1 || c0 >= c1) continue;
      // The block's top-left source pixel, which may lie outside when the block hangs off the source.
      const int64_t tx = rc.sx + bx, ty = rc.sy + by;
      if (tx < 0 || ty < 0 || tx >= src.nWidth || ty >= src.nHeight) continue;
      uint32_t v = FxGetPixel(src.Row(static_cast<int>(ty)) + tx * B, B);
      if (flags == 1 && FxIsTransparent(mode, B, v)) continue;
      if (d3d && B == 2 && mode.bFullScreenBack) v = ToBack16(v, mode);
      if (d3d && B == 4) v |= 0xFF000000u;
      for (int r = r0; r < r1; ++r) {
        uint8_t* d = dst.Row(rc.y + r) + (rc.x + c0) * B;
        for (int c = c0; c < c1; ++c, d += B) FxPutPixel(d, B, v);
      }
    }
  }
}

}  // namespace

void FxMosaic(const FxPixelView& dst, const FxPixelView& src, const FxRect& rc, int block, int flags,
              const FxMode& mode) {
  if (block <= 0 || !SameDepth(dst, src)) return;
  const bool d3d = mode.nBackEnd == kFxDirect3D;
  switch (dst.nBpp) {
    case 8:
      if (!d3d) MosaicSample<1>(dst, src, rc, block, flags, mode);
      return;
    case 16:
      if (d3d) MosaicSample<2>(dst, src, rc, block, flags, mode);
      else if (ChannelsUsable(mode.Fmt)) MosaicAverage<2>(dst, src, rc, block, flags, mode);
      return;
    case 24: MosaicAverage<3>(dst, src, rc, block, flags, mode); return;
    case 32:
      if (d3d) MosaicSample<4>(dst, src, rc, block, flags, mode);
      else MosaicAverage<4>(dst, src, rc, block, flags, mode);
      return;
    default: return;
  }
}

namespace {

template <int B>
void LensPixels(const FxPixelView& dst, int cx, int cy, int r, int v, int64_t F, const FxPixelView& src,
                int scx, int scy, int flags, int clear, const FxMode& mode) {
  const bool d3d = mode.nBackEnd == kFxDirect3D;
  const bool clearing = d3d && B == 4 && clear != 0;
  const int64_t r2 = static_cast<int64_t>(r) * r, F2 = F * F;
  // Only offsets that land inside the destination are visited.
  const int dy0 = static_cast<int>(std::max<int64_t>(-r, -static_cast<int64_t>(cy)));
  const int dy1 = static_cast<int>(std::min<int64_t>(r, static_cast<int64_t>(dst.nHeight) - 1 - cy));
  const int dx0 = static_cast<int>(std::max<int64_t>(-r, -static_cast<int64_t>(cx)));
  const int dx1 = static_cast<int>(std::min<int64_t>(r, static_cast<int64_t>(dst.nWidth) - 1 - cx));
  // The root and the two quotients depend on |dx| and |dy| only (a division
  // is exactly symmetric in the sign of its dividend), so they are worked out
  // once for a quarter of the square and shared by the four mirrored pixels.
  struct Quot {
    double qx, qy;
    int8_t kind;  // 0 inside the circle, 1 outside, 2 on a zero root
  };
  static thread_local std::vector<Quot> table;
  if (dx0 > dx1 || dy0 > dy1) return;
  // |dx| and |dy| run over [lo, hi]; a range that does not cross 0 starts above it.
  auto absRange = [](int a, int b, int* lo, int* hi) {
    *hi = std::max(std::abs(a), std::abs(b));
    *lo = (a <= 0 && b >= 0) ? 0 : std::min(std::abs(a), std::abs(b));
  };
  int axLo, axHi, ayLo, ayHi;
  absRange(dx0, dx1, &axLo, &axHi);
  absRange(dy0, dy1, &ayLo, &ayHi);
  const int tw = axHi - axLo + 1;
  table.resize(static_cast<size_t>(tw) * (ayHi - ayLo + 1));
  // The counters are wide: an offset range may end at the int limit (a centre
  // far off the surface with a radius to match), where ++ would overflow.
  for (int64_t j = ayLo; j <= ayHi; ++j)
    for (int64_t i = axLo; i <= axHi; ++i) {
      Quot& q = table[static_cast<size_t>(j - ayLo) * tw + static_cast<size_t>(i - axLo)];
      const int64_t d2 = i * i + j * j;
      if (d2 > r2) {
        q.kind = 1;
        continue;
      }
      const double Z = std::sqrt(static_cast<double>(F2 - d2));
      q.kind = Z == 0 ? 2 : 0;
      if (Z != 0) q.qx = static_cast<double>(i) * v / Z, q.qy = static_cast<double>(j) * v / Z;
    }
  for (int64_t dy = dy0; dy <= dy1; ++dy) {
    uint8_t* drow = dst.Row(static_cast<int>(cy + dy));
    const Quot* qrow = table.data() + static_cast<size_t>(std::abs(dy) - ayLo) * tw;
    for (int64_t dx = dx0; dx <= dx1; ++dx) {
      uint8_t* d = drow + (cx + dx) * B;
      const Quot& q = qrow[std::abs(dx) - axLo];
      if (q.kind == 1) {
        if (clearing) FxPutPixel(d, 4, 0);
        continue;
      }
      int64_t sdx = dx, sdy = dy;
      if (q.kind == 0) {
        sdx = static_cast<int64_t>((dx < 0 ? -q.qx : q.qx) + 0.5);
        sdy = static_cast<int64_t>((dy < 0 ? -q.qy : q.qy) + 0.5);
      }
      const int64_t px = scx + sdx, py = scy + sdy;
      if (px < 0 || py < 0 || px >= src.nWidth || py >= src.nHeight) {
        if (clearing) FxPutPixel(d, 4, 0);
        continue;
      }
      uint32_t S = FxGetPixel(src.Row(static_cast<int>(py)) + px * B, B);
      if (d3d && B == 2) {
        if (flags == 1 && FxIsTransparent(mode, 2, S)) continue;
        FxPutPixel(d, 2, mode.bFullScreenBack ? ToBack16(S, mode) : S);
      } else if (d3d && B == 4) {
        if ((S >> 24) != 0) FxPutPixel(d, 4, S);
        else if (clearing) FxPutPixel(d, 4, 0);
      } else {
        if (!FxIsTransparent(mode, B, S)) FxPutPixel(d, B, S);
      }
    }
  }
}

}  // namespace

void FxLens(const FxPixelView& dst, int cx, int cy, int r, int v, const FxPixelView& src, int scx,
            int scy, int flags, int clear, const FxMode& mode) {
  if (r < 0 || v < 0 || !SameDepth(dst, src)) return;
  // Radii near the int limit give an F beyond it.
  const int64_t F = static_cast<int64_t>(std::sqrt(static_cast<double>(r) * r + static_cast<double>(v) * v));
  if (v >= F) return;
  switch (dst.nBpp) {
    case 8: if (mode.nBackEnd == kFxDirectDraw) LensPixels<1>(dst, cx, cy, r, v, F, src, scx, scy, flags, clear, mode); break;
    case 16: LensPixels<2>(dst, cx, cy, r, v, F, src, scx, scy, flags, clear, mode); break;
    case 24: LensPixels<3>(dst, cx, cy, r, v, F, src, scx, scy, flags, clear, mode); break;
    case 32: LensPixels<4>(dst, cx, cy, r, v, F, src, scx, scy, flags, clear, mode); break;
    default: break;
  }
}

namespace {

template <int B>
void RotatePixels(const FxPixelView& dst, int x, int y, int w, int h, int px, int py, int angle,
                  const FxPixelView& src, int sx, int sy, int flags, const FxMode& mode) {
  const double rad = angle * kRotDegToRad;
  const int64_t sn = static_cast<int64_t>(1024 * std::sin(rad));
  const int64_t cs = static_cast<int64_t>(1024 * std::cos(rad));
  const int64_t isn = static_cast<int64_t>(1024 * std::sin(-rad));
  const int64_t ics = static_cast<int64_t>(1024 * std::cos(-rad));
  const int64_t PX = px, PY = py;
  const int64_t cx[4] = {-PX, w - PX - 1, -PX, w - PX - 1};
  const int64_t cy[4] = {-PY, -PY, h - PY - 1, h - PY - 1};
  int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
  for (int i = 0; i < 4; ++i) {
    const int64_t X = ((cs * cx[i] - sn * cy[i]) >> 10) + px;
    const int64_t Y = ((sn * cx[i] + cs * cy[i]) >> 10) + py;
    x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
  }
  x0 -= 2, y0 -= 2, x1 += 1, y1 += 1;
  // Destination positions outside the surface are never visited.
  x0 = std::max<int64_t>(x0, static_cast<int64_t>(px) - x);
  x1 = std::min<int64_t>(x1, static_cast<int64_t>(px) - x + dst.nWidth - 1);
  y0 = std::max<int64_t>(y0, static_cast<int64_t>(py) - y);
  y1 = std::min<int64_t>(y1, static_cast<int64_t>(py) - y + dst.nHeight - 1);
  // Source limits: inside the rectangle and inside the source surface.
  const int64_t uMax = std::min<int64_t>(w, static_cast<int64_t>(src.nWidth) - sx);
  const int64_t wMax = std::min<int64_t>(h, static_cast<int64_t>(src.nHeight) - sy);
  const int64_t uMin = std::max<int64_t>(0, -static_cast<int64_t>(sx));
  const int64_t wMin = std::max<int64_t>(0, -static_cast<int64_t>(sy));
  for (int64_t Y = y0; Y <= y1; ++Y) {
    const int64_t dy = Y - py;
    uint8_t* drow = dst.Row(static_cast<int>(y + dy));
    // The products along a row advance by one coefficient per column.
    int64_t ex = x0 - px;
    int64_t au = ics * ex - isn * dy, aw = isn * ex + ics * dy;
    for (int64_t X = x0; X <= x1; ++X, ++ex, au += ics, aw += isn) {
      const int64_t u = (au >> 10) + px, v = (aw >> 10) + py;
      if (u < uMin || u >= uMax || v < wMin || v >= wMax) continue;
      const uint32_t S = FxGetPixel(src.Row(static_cast<int>(sy + v)) + (sx + u) * B, B);
      if (flags == 1 && FxIsTransparent(mode, B, S)) continue;
      FxPutPixel(drow + (x + ex) * B, B, S);
    }
  }
}

}  // namespace

void FxRotate(const FxPixelView& dst, int x, int y, int w, int h, int px, int py, int angle,
              const FxPixelView& src, int sx, int sy, int flags, const FxMode& mode) {
  if (w <= 0 || h <= 0 || !SameDepth(dst, src)) return;
  switch (dst.nBpp) {
    case 8: if (mode.nBackEnd == kFxDirectDraw) RotatePixels<1>(dst, x, y, w, h, px, py, angle, src, sx, sy, flags, mode); break;
    case 16: RotatePixels<2>(dst, x, y, w, h, px, py, angle, src, sx, sy, flags, mode); break;
    case 24: RotatePixels<3>(dst, x, y, w, h, px, py, angle, src, sx, sy, flags, mode); break;
    case 32: RotatePixels<4>(dst, x, y, w, h, px, py, angle, src, sx, sy, flags, mode); break;
    default: break;
  }
}

void FxFadeUnPal(const FxPixelView& dst, const FxPixelView& src, int level, uint8_t r, uint8_t g,
                 uint8_t b, const FxMode& mode) {
  if (!SameDepth(dst, src) || dst.nBpp == 8) return;
  level = std::clamp(level, 0, 256);
  const int u = 256 - level;
  const int C[3] = {r, g, b};
  const FxRect rc = {0, 0, dst.nWidth, dst.nHeight, 0, 0};
  if (dst.nBpp == 16) {
    if (!ChannelsUsable(mode.Fmt)) return;
    Ch16 ch(mode.Fmt);
    uint16_t lut[3][256];
    for (int k = 0; k < 3; ++k)
      for (int s = 0; s <= ch.mx[k]; ++s) {
        const int v = s * 255 / ch.mx[k];
        const int m = (C[k] * u + level * v) >> 8;
        lut[k][s] = static_cast<uint16_t>((m * ch.mx[k] / 255) << ch.sh[k]);
      }
    ForEachPixel<2>(dst, src, rc, 0, mode, [&](uint8_t* d, uint32_t s) {
      FxPutPixel(d, 2, lut[0][ch.Get(s, 0)] | lut[1][ch.Get(s, 1)] | lut[2][ch.Get(s, 2)]);
    });
    return;
  }
  uint32_t lut[3][256];
  for (int k = 0; k < 3; ++k)
    for (int s = 0; s < 256; ++s) lut[k][s] = static_cast<uint32_t>((C[k] * u + level * s) >> 8) << (16 - 8 * k);
  if (dst.nBpp == 32) {
    const uint32_t add[3] = {static_cast<uint32_t>(C[0] * u), static_cast<uint32_t>(C[1] * u),
                             static_cast<uint32_t>(C[2] * u)};
    const uint32_t L = static_cast<uint32_t>(level);
    MapRows32(dst, src, rc, 0, mode, [add, L](uint32_t S, uint32_t D) {
      const uint32_t r = (add[0] + L * ((S >> 16) & 0xFF)) >> 8;
      const uint32_t g = (add[1] + L * ((S >> 8) & 0xFF)) >> 8;
      const uint32_t b = (add[2] + L * (S & 0xFF)) >> 8;
      return (D & 0xFF000000u) | r << 16 | g << 8 | b;
    });
  } else {
    ForEachPixel<3>(dst, src, rc, 0, mode, [&](uint8_t* d, uint32_t s) {
      PutRgbKeep<3>(d, lut[0][(s >> 16) & 0xFF] | lut[1][(s >> 8) & 0xFF] | lut[2][s & 0xFF]);
    });
  }
}
