/*
 * Runs the pixel kernels on small in-memory surfaces at 8, 16, 24 and 32 bits and compares the
 * pixels they leave. Expected values come from worked numbers, from a slow plain version of the
 * same calculation, or from a source whose pixels name their own position. Surf owns the memory
 * and gives the kernels a view of it; D3D and DD build the mode that decides the channel layout,
 * which source pixels count as transparent and what becomes of the top byte. Destinations usually
 * start with a recognisable fill, so a pixel that should stay untouched can be told from one that
 * was written.
 */
#include <gtest/gtest.h>

#include <limits>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "media/fx_kernels.h"

namespace {

// A surface of exactly width x height pixels (with a pitch wider than the row,
// as locked surfaces have), so ASan catches any write outside it.
struct Surf {
  // v points into this buffer. Moving a Surf keeps the buffer and so the pointer, but a copy's
  // view would still point at the first object's bytes.
  std::vector<uint8_t> bytes;
  FxPixelView v;
  Surf(int w, int h, int bpp, uint32_t fill = 0) {
    int pitch = w * bpp / 8 + 4;
    // The last row gets no padding, so the buffer ends right after its last pixel. For 8 x 8 at 16
    // bits the pitch is 20 and the size 20 x 7 + 16 = 156 bytes. The height must be at least 1.
    bytes.assign(static_cast<size_t>(pitch) * (h - 1) + w * bpp / 8, 0);
    v = FxPixelView{bytes.data(), pitch, w, h, bpp};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
  uint32_t Get(int x, int y) const { return FxGetPixel(v.Row(y) + x * (v.nBpp / 8), v.nBpp / 8); }
  void Set(int x, int y, uint32_t p) { FxPutPixel(v.Row(y) + x * (v.nBpp / 8), v.nBpp / 8, p); }
};

// The order is the shifts of red, green, blue and alpha, then their maximum values in the same
// order. A maximum of 0 means the channel is absent.
const FxChannels kTex16 = {10, 5, 0, 15, 31, 31, 31, 1};    // A1R5G5B5
const FxChannels kBack16 = {11, 5, 0, 16, 31, 63, 31, 0};   // R5G6B5, full-screen back buffer
const FxChannels kRgb565 = {11, 5, 0, 0, 31, 63, 31, 0};    // DirectDraw 16 bits
const FxChannels kRgb32 = {16, 8, 0, 24, 255, 255, 255, 255};

// back set to 1 makes 16-bit results come out in the layout of Back, with six bits of green, while
// the source is still read through Fmt.
FxMode D3D(const FxChannels& fmt, int back = 0) {
  FxMode m;
  m.nBackEnd = kFxDirect3D;
  m.Fmt = fmt;
  m.Back = kBack16;
  m.bFullScreenBack = back;
  return m;
}
// The back end stays at the default of FxMode, which these tests use as DirectDraw. Transparency
// is then a match with one colour instead of an alpha test.
FxMode DD(const FxChannels& fmt, uint32_t trans) {
  FxMode m;
  m.Fmt = fmt;
  m.dwTransPixel = trans;
  return m;
}

// On Direct3D at 16 bits, bit 15 or bit 13 alone makes a pixel opaque, while 0x5FFF, with both
// clear and the other bits set, is transparent. At 32 bits a zero top byte is enough, whatever the
// colour. DirectDraw compares with the transparent colour, and one differing bit makes the pixel
// opaque.
TEST(FxTransparency, ByBackEndAndDepth) {
  FxMode d3d = D3D(kTex16);
  EXPECT_TRUE(FxIsTransparent(d3d, 2, 0x0000));
  EXPECT_FALSE(FxIsTransparent(d3d, 2, 0x2000));  // a red bit counts, as in the blits
  EXPECT_TRUE(FxIsTransparent(d3d, 2, 0x5FFF));
  EXPECT_FALSE(FxIsTransparent(d3d, 2, 0x8000));
  EXPECT_TRUE(FxIsTransparent(d3d, 4, 0x00FFFFFF));
  EXPECT_FALSE(FxIsTransparent(d3d, 4, 0x01000000));
  FxMode dd = DD(kRgb32, 0x00FF00FF);
  EXPECT_TRUE(FxIsTransparent(dd, 4, 0x00FF00FF));
  EXPECT_FALSE(FxIsTransparent(dd, 4, 0x00FF00FE));
  EXPECT_TRUE(FxIsTransparent(dd, 3, 0x00FF00FF));
}

// Each level roughly halves what is left of the source, so white over a colour channel of 0 gives
// 127, 63 and 31 at levels 1, 2 and 3; at level 5 just the colour remains. Direct3D takes the
// colour on a 0-255 scale even at 16 bits, whereas DirectDraw takes it in channel units, hence 31
// for full red.
TEST(FxColorChange, LevelsAtEachDepth) {
  const FxPalEntry red = {255, 0, 0, 0};
  struct Case {
    const char* name;
    FxMode mode;
    int bpp;
    FxPalEntry colour;
    int level;
    uint32_t white, expect;
    uint32_t fill = 0;  // destination before the call
  } cases[] = {
      {"d3d32 level 1", D3D(kRgb32), 32, red, 1, 0xFFFFFFFF, 0xFFFF7F7F},
      {"d3d32 level 5 is the colour", D3D(kRgb32), 32, red, 5, 0xFF123456, 0xFFFF0000},
      {"d3d32 level 2", D3D(kRgb32), 32, red, 2, 0xFFFFFFFF, 0xFFFF3F3F},  // 0.25098 x 255 = 64.0 in float -> 63 or 64
      {"d3d16 level 1", D3D(kTex16), 16, red, 1, 0xFFFF, 0x8000 | 31 << 10 | 15 << 5 | 15},
      {"d3d16 back level 1", D3D(kTex16, 1), 16, red, 1, 0xFFFF, 31 << 11 | 31 << 5 | 15},
      {"dd16 level 1", DD(kRgb565, 0), 16, {31, 0, 0, 0}, 1, 0xFFFF, 31 << 11 | 31 << 5 | 15},
      {"dd16 level 2", DD(kRgb565, 0), 16, {31, 0, 0, 0}, 2, 0xFFFF, 31 << 11 | 15 << 5 | 7},
      {"dd32 keeps byte 3", DD(kRgb32, 0), 32, red, 1, 0xEEFFFFFF, 0x12FF7F7F, 0x12000000},
      {"dd32 level 3", DD(kRgb32, 0), 32, red, 3, 0x00FFFFFF, 0x00FF1F1F},
      {"dd24 level 1", DD(kRgb32, 0), 24, red, 1, 0xFFFFFF, 0xFF7F7F},
  };
  for (const Case& c : cases) {
    Surf src(4, 4, c.bpp, c.white), dst(4, 4, c.bpp, c.fill);
    // The 2 x 2 rectangle goes to (1,1) of a 4 x 4 surface, which leaves a border all round to
    // show any write outside it.
    FxColorChange(dst.v, src.v, FxRect{1, 1, 2, 2, 0, 0}, 0, c.colour, nullptr, 0, c.level, c.mode);
    uint32_t got = dst.Get(1, 1);
    if (std::string(c.name) == "d3d32 level 2") {
      // f = 64 x 0.003921569 in float: the green and blue may land on 63 or 64.
      EXPECT_TRUE(got == 0xFFFF3F3F || got == 0xFFFF4040) << c.name << std::hex << got;
    } else {
      EXPECT_EQ(got, c.expect) << c.name << " got " << std::hex << got;
    }
    EXPECT_EQ(dst.Get(0, 0), c.fill) << c.name;  // outside the rectangle
    EXPECT_EQ(dst.Get(3, 3), c.fill) << c.name;
  }
}

// The 32-bit rows compute with arithmetic, the 24-bit ones through tables of
// the written formulas: both must agree on every level and colour.
TEST(FxColorChange, ThirtyTwoBitArithmeticMatchesTheTables) {
  std::mt19937 rng(3);
  Surf src24(64, 4, 24), src32(64, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 64; ++x) {
      // The added bit keeps the top byte from being 0, so the 32-bit pixel is opaque under the
      // alpha rule. The 24-bit surface gets the same colour without that byte.
      uint32_t p = rng() | 0x01000000;
      src24.Set(x, y, p & 0xFFFFFF);
      src32.Set(x, y, p);
    }
  for (FxMode m : {D3D(kRgb32), DD(kRgb32, 0xFFFFFFFF)})
    for (int level = 1; level <= 20; ++level) {
      const FxPalEntry colour = {uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), 0};
      // The 0x5A in the top byte shows who owns it: Direct3D replaces it with 0xFF, DirectDraw
      // leaves it as it was.
      Surf d24(64, 4, 24), d32(64, 4, 32, 0x5A000000);
      FxColorChange(d24.v, src24.v, FxRect{0, 0, 64, 4, 0, 0}, 0, colour, nullptr, 0, level, m);
      FxColorChange(d32.v, src32.v, FxRect{0, 0, 64, 4, 0, 0}, 0, colour, nullptr, 0, level, m);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
          ASSERT_EQ(d32.Get(x, y) & 0xFFFFFF, d24.Get(x, y)) << "level " << level << " back end " << m.nBackEnd;
          ASSERT_EQ(d32.Get(x, y) >> 24, m.nBackEnd == kFxDirect3D ? 0xFFu : 0x5Au);
        }
    }
  // The fade without a palette, the same way.
  for (int level : {0, 1, 77, 128, 255, 256}) {
    Surf d24(64, 4, 24), d32(64, 4, 32, 0x5A000000);
    FxFadeUnPal(d24.v, src24.v, level, 12, 200, 99, DD(kRgb32, 0));
    FxFadeUnPal(d32.v, src32.v, level, 12, 200, 99, DD(kRgb32, 0));
    for (int x = 0; x < 64; ++x) ASSERT_EQ(d32.Get(x, 2), 0x5A000000u | d24.Get(x, 2)) << level;
  }
}

// Level 0 leaves even the opaque pixel alone. At level 1 the opaque one changes and the pixel with
// alpha 0 is passed over because flags is 1.
TEST(FxColorChange, LevelZeroAndTransparentSourceDrawNothing) {
  Surf src(2, 1, 32, 0xFFFFFFFF), dst(2, 1, 32, 0x11111111);
  src.Set(1, 0, 0x00FFFFFF);  // alpha 0
  FxColorChange(dst.v, src.v, FxRect{0, 0, 2, 1, 0, 0}, 1, {255, 0, 0, 0}, nullptr, 0, 0, D3D(kRgb32));
  EXPECT_EQ(dst.Get(0, 0), 0x11111111u);
  FxColorChange(dst.v, src.v, FxRect{0, 0, 2, 1, 0, 0}, 1, {255, 0, 0, 0}, nullptr, 0, 1, D3D(kRgb32));
  EXPECT_EQ(dst.Get(0, 0), 0xFFFF7F7Fu);
  EXPECT_EQ(dst.Get(1, 0), 0x11111111u);
}

// A palette index cannot be mixed by arithmetic, so each level is one more lookup at index x 256 +
// c. Level 2 for index L is table[table[L x 256 + 31] x 256 + 31].
TEST(FxColorChange, EightBitsWalksTheBlendTableLevelTimes) {
  std::vector<uint8_t> table(65536);
  std::mt19937 rng(5);
  for (auto& b : table) b = uint8_t(rng());
  const uint8_t c = 31;
  Surf src(256, 1, 8), dst(256, 1, 8);
  for (int i = 0; i < 256; ++i) src.Set(i, 0, i);
  // With 256 possible indexes a chain must repeat within 256 lookups, so 1000 goes well into the
  // repeating part. A shortcut that uses the cycle has to land on the same index as the plain
  // walk.
  for (int level : {1, 2, 7, 1000}) {
    FxColorChange(dst.v, src.v, FxRect{0, 0, 256, 1, 0, 0}, 1, {0, 0, 0, 0}, table.data(), c, level,
                  DD(kRgb32, 9));
    for (int L = 0; L < 256; ++L) {
      uint32_t e = uint32_t(L);
      for (int k = 0; k < level; ++k) e = table[e * 256 + c];
      if (L == 9) continue;  // transparent, skipped with flags 1
      ASSERT_EQ(dst.Get(L, 0), e) << "level " << level << " index " << L;
    }
  }
}

// The kernel averages source and destination, rounding down. For the back buffer the five-bit
// green is doubled first: (31 x 2 + 63) >> 1 = 62. At 32 bits 0xFF and 0 give 0x7F.
TEST(FxAlpha, HalfAndHalfByDepth) {
  // 16-bit full-screen back buffer: texture green 31 over back-buffer green 63 gives 62.
  {
    Surf src(1, 1, 16, 0x8000 | 31 << 5), dst(1, 1, 16, 63 << 5);
    FxAlpha(dst.v, src.v, FxRect{0, 0, 1, 1, 0, 0}, 1, nullptr, D3D(kTex16, 1));
    EXPECT_EQ((dst.Get(0, 0) >> 5) & 63, 62u);
  }
  {
    Surf src(1, 1, 32, 0x00FF0000 | 0x01000000), dst(1, 1, 32, 0x000000FF);
    FxAlpha(dst.v, src.v, FxRect{0, 0, 1, 1, 0, 0}, 0, nullptr, D3D(kRgb32));
    EXPECT_EQ(dst.Get(0, 0), 0xFF7F007Fu);
  }
  {  // DirectDraw 32: a transparent destination takes the source; byte 3 is kept.
    Surf src(2, 1, 32, 0x00808080), dst(2, 1, 32, 0x33000000);
    // Mixing with the transparent colour would leave a tinted edge, so such a destination pixel
    // receives the source unmixed.
    dst.Set(1, 0, 0x00FF00FF);  // transparent colour
    FxAlpha(dst.v, src.v, FxRect{0, 0, 2, 1, 0, 0}, 1, nullptr, DD(kRgb32, 0x00FF00FF));
    EXPECT_EQ(dst.Get(0, 0), 0x33404040u);
    EXPECT_EQ(dst.Get(1, 0), 0x00808080u);
  }
  {  // DirectDraw 16 through the 0-255 scale.
    Surf src(1, 1, 16, 31 << 11), dst(1, 1, 16, 0);
    dst.Set(0, 0, 1);  // not transparent (transparent is 0xF81F)
    FxAlpha(dst.v, src.v, FxRect{0, 0, 1, 1, 0, 0}, 1, nullptr, DD(kRgb565, 0xF81F));
    EXPECT_EQ(dst.Get(0, 0), uint32_t(15 << 11 | 0 << 5 | 0));  // ((255+0)>>1) x 31 / 255 = 15; blue (8+0)>>1=4 -> 0
  }
}

// At 8 bits, index 0 plays the empty role on both surfaces, although the mode names 200 as its
// transparent colour. Two used indexes are looked up with the destination as row: table[3 x 256 +
// 6] = 5.
TEST(FxAlpha, EightBitsEmptyIndexAndBlendTable) {
  std::vector<uint8_t> table(65536);
  for (int i = 0; i < 65536; ++i) table[i] = uint8_t((i >> 8) ^ (i & 255));
  Surf src(3, 1, 8), dst(3, 1, 8);
  src.Set(0, 0, 5), src.Set(1, 0, 0), src.Set(2, 0, 6);
  dst.Set(0, 0, 0), dst.Set(1, 0, 7), dst.Set(2, 0, 3);
  FxAlpha(dst.v, src.v, FxRect{0, 0, 3, 1, 0, 0}, 1, table.data(), DD(kRgb32, 200));
  EXPECT_EQ(dst.Get(0, 0), 5u);       // empty destination takes the source
  EXPECT_EQ(dst.Get(1, 0), 7u);       // source 0 left out with flags 1
  EXPECT_EQ(dst.Get(2, 0), 3u ^ 6u);  // table[D x 256 + S]
}

// The blur as plainly written: every window pixel read for every pixel.
void ReferenceBlur(Surf& dst, const Surf& src, const FxRect& rc, int rh, int rv, int flags, const FxMode& m) {
  const int B = src.v.nBpp / 8;
  // Gives channel k, 0 for red to 2 for blue. At 16 bits it stays in its own units, so the sums
  // are averaged without scaling to 0-255.
  auto read = [&](uint32_t p, int k) -> int {
    if (B == 2) {
      const int sh[] = {m.Fmt.nShiftR, m.Fmt.nShiftG, m.Fmt.nShiftB};
      const int mx[] = {m.Fmt.nMaxR, m.Fmt.nMaxG, m.Fmt.nMaxB};
      return (p >> sh[k]) & mx[k];
    }
    return (p >> (16 - 8 * k)) & 255;
  };
  std::vector<uint32_t> out;
  for (int r = 0; r < rc.h; ++r)
    for (int c = 0; c < rc.w; ++c) {
      int dx = rc.x + c, dy = rc.y + r;
      // A pixel is produced just where both its destination and its source position exist; the
      // window of a valid pixel may still hang over an edge.
      if (!dst.v.Inside(dx, dy) || !src.v.Inside(rc.sx + c, rc.sy + r)) continue;
      if (flags == 1 && FxIsTransparent(m, B, src.Get(rc.sx + c, rc.sy + r))) continue;
      long sum[3] = {0, 0, 0}, n = 0;
      for (int wr = r - rv; wr <= r + rv - 1; ++wr)
        for (int wc = c - rh; wc <= c + rh - 1; ++wc) {
          if (wr < 0 || wc < 0 || wr >= rc.h || wc >= rc.w) continue;
          if (!src.v.Inside(rc.sx + wc, rc.sy + wr)) continue;
          uint32_t p = src.Get(rc.sx + wc, rc.sy + wr);
          if (flags == 1 && FxIsTransparent(m, B, p)) continue;
          for (int k = 0; k < 3; ++k) sum[k] += read(p, k);
          ++n;
        }
      if (n == 0) continue;
      uint32_t a[3] = {uint32_t(sum[0] / n), uint32_t(sum[1] / n), uint32_t(sum[2] / n)};
      uint32_t px;
      if (B == 2) {
        // The back buffer has six bits of green and the texture five, so the average is doubled to
        // keep its brightness.
        if (m.nBackEnd == kFxDirect3D && m.bFullScreenBack)
          px = a[0] << m.Back.nShiftR | (a[1] * 2) << m.Back.nShiftG | a[2] << m.Back.nShiftB;
        else
          px = a[0] << m.Fmt.nShiftR | a[1] << m.Fmt.nShiftG | a[2] << m.Fmt.nShiftB |
               (m.nBackEnd == kFxDirect3D ? (uint32_t(m.Fmt.nMaxA & 1) << m.Fmt.nShiftA) : 0);
      } else {
        // Direct3D results become opaque; DirectDraw keeps the byte already in the destination,
        // which is why it is read back here.
        uint32_t top = B == 4 ? (m.nBackEnd == kFxDirect3D ? 0xFF000000u : dst.Get(dx, dy) & 0xFF000000u) : 0;
        px = top | a[0] << 16 | a[1] << 8 | a[2];
      }
      dst.Set(dx, dy, px);
    }
}

TEST(FxBlur, RadiusOneAveragesTheBlockEndingAtThePixel) {
  Surf src(3, 3, 32), dst(3, 3, 32, 0xEEEEEEEE);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src.Set(x, y, 0xFF000000u | uint32_t(10 * (y * 3 + x)));
  // The centre pixel averages (0 + 10 + 30 + 40) / 4 = 20. At the top right the row above is cut
  // off, leaving (10 + 20) / 2 = 15.
  FxBlur(dst.v, src.v, FxRect{0, 0, 3, 3, 0, 0}, 1, 1, 0, D3D(kRgb32));
  EXPECT_EQ(dst.Get(0, 0) & 255, 0u);              // keeps its own colour
  EXPECT_EQ(dst.Get(1, 1) & 255, (0 + 10 + 30 + 40) / 4u);
  EXPECT_EQ(dst.Get(2, 0) & 255, (10 + 20) / 2u);
  EXPECT_EQ(dst.Get(1, 1) >> 24, 255u);
}

// A transparent centre is not written at all, even though opaque neighbours could supply an
// average. The return values separate two cases: a radius of 0 gives 1, 8-bit surfaces give 0.
TEST(FxBlur, TransparentCentreStaysAndNeighboursAreLeftOut) {
  Surf src(2, 2, 32, 0xFF0000FF), dst(2, 2, 32, 0x12345678);
  src.Set(1, 1, 0x00000000);
  src.Set(0, 1, 0xFF000001);
  FxBlur(dst.v, src.v, FxRect{0, 0, 2, 2, 0, 0}, 1, 1, 1, D3D(kRgb32));
  EXPECT_EQ(dst.Get(1, 1), 0x12345678u);
  EXPECT_EQ(dst.Get(1, 0), 0xFF0000FFu);
  EXPECT_EQ(FxBlur(dst.v, src.v, FxRect{0, 0, 2, 2, 0, 0}, 0, 3, 0, D3D(kRgb32)), 1);
  Surf s8(2, 2, 8), d8(2, 2, 8);
  EXPECT_EQ(FxBlur(d8.v, s8.v, FxRect{0, 0, 2, 2, 0, 0}, 1, 1, 0, DD(kRgb32, 0)), 0);
}

// A sliding window adds the column or row coming in and subtracts the one going out, so an error
// would carry on to later pixels. Random pixels with about a fifth set to the transparent colour
// exercise both the sums and the count. The rectangles hang over several edges and shift the
// source, since that is where pixels enter and leave at uneven times.
TEST(FxBlur, SlidingWindowMatchesThePlainSums) {
  std::mt19937 rng(11);
  struct Mode {
    FxMode m;
    int bpp;
  } modes[] = {{D3D(kRgb32), 32}, {DD(kRgb32, 0x00FF00FF), 32}, {D3D(kTex16), 16},
               {D3D(kTex16, 1), 16}, {DD(kRgb565, 0xF81F), 16}, {DD(kRgb32, 0xFF00FF), 24}};
  struct Geo {
    int rh, rv;
    FxRect rc;
  } geos[] = {{1, 1, {2, 3, 20, 17, 1, 0}},  {4, 4, {0, 0, 24, 24, 0, 0}}, {3, 1, {-3, 5, 30, 9, 2, 2}},
              {1, 5, {10, -4, 19, 30, 0, 0}}, {9, 9, {0, 0, 24, 24, 0, 0}}, {2, 3, {5, 5, 12, 12, -4, 17}}};
  for (const Mode& md : modes)
    for (const Geo& g : geos)
      for (int flags : {0, 1}) {
        Surf src(24, 24, md.bpp), dst(24, 24, md.bpp), ref(24, 24, md.bpp);
        for (int y = 0; y < 24; ++y)
          for (int x = 0; x < 24; ++x) {
            uint32_t p = rng();
            if (rng() % 5 == 0) p = md.m.dwTransPixel;
            if (md.m.nBackEnd == kFxDirect3D && rng() % 5 == 0) p &= md.bpp == 16 ? 0x7FFF : 0x00FFFFFF;
            if (md.bpp == 24) p &= 0xFFFFFF;
            if (md.bpp == 16) p &= 0xFFFF;
            src.Set(x, y, p);
            // Both destinations get the same random start, so pixels that must be skipped and top
            // bytes that must be kept also take part in the byte comparison.
            uint32_t d = rng();
            dst.Set(x, y, d);
            ref.Set(x, y, d);
          }
        FxBlur(dst.v, src.v, g.rc, g.rh, g.rv, flags, md.m);
        ReferenceBlur(ref, src, g.rc, g.rh, g.rv, flags, md.m);
        ASSERT_EQ(dst.bytes, ref.bytes) << "bpp " << md.bpp << " back end " << md.m.nBackEnd << " radii "
                                        << g.rh << "," << g.rv << " flags " << flags;
      }
}

// Adding a width to positions like these overflows int, and signed overflow is undefined, so
// clipping needs wider arithmetic or subtraction. Each rectangle misses the destination or the
// source completely: the one at the lowest int, for example, ends at -1.
TEST(FxBlur, RectanglesAtTheEndsOfTheIntegersWriteNothingOutside) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const FxRect rects[] = {{kMax - 3, 0, 8, 8, 0, 0}, {0, kMax - 1, 8, 8, 0, 0}, {kMin, kMin, kMax, kMax, 0, 0},
                          {-2, 9, kMax, 8, kMin + 3, 0}, {2, 2, 8, 8, kMax, 0}, {kMax, kMax, kMax, kMax, kMax, kMax}};
  for (int bpp : {16, 24, 32})
    for (const FxRect& rc : rects)
      for (int r : {1, 4, 20}) {
        Surf src(8, 8, bpp, 0x00102030), dst(8, 8, bpp, 0);
        FxBlur(dst.v, src.v, rc, r, r, 0, bpp == 16 ? D3D(kTex16) : D3D(kRgb32));
        EXPECT_EQ(dst.bytes, Surf(8, 8, bpp, 0).bytes) << bpp << " " << rc.x << " " << r;
      }
  // Near the edge of the destination only the columns inside are written.
  Surf src(8, 8, 32, 0x00102030), dst(8, 8, 32, 0);
  FxBlur(dst.v, src.v, FxRect{6, 0, 8, 1, 0, 0}, 1, 1, 0, D3D(kRgb32));
  EXPECT_EQ(dst.Get(5, 0), 0u);
  EXPECT_EQ(dst.Get(6, 0), 0xFF102030u);
  EXPECT_EQ(dst.Get(7, 0), 0xFF102030u);
}

// Blocks start at multiples of 5 from the rectangle's corner, and each pixel holds its row and
// column, so a result tells which pixel it came from. On Direct3D the pixel (5,9) shows (5,5), the
// corner of its block.
TEST(FxMosaic, BlocksOfFiveOnThirtyTwo) {
  Surf src(32, 32, 32), dst(32, 32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) src.Set(x, y, 0x01000000u | uint32_t(y << 8 | x));
  FxMosaic(dst.v, src.v, FxRect{0, 0, 32, 32, 0, 0}, 5, 0, D3D(kRgb32));
  // Top-left sampling: 7 x 7 blocks, the last ones 2 pixels wide (columns 30, 31).
  EXPECT_EQ(dst.Get(4, 4), 0xFF000000u);
  EXPECT_EQ(dst.Get(5, 9), 0xFF000000u | 5 << 8 | 5);
  EXPECT_EQ(dst.Get(31, 31), 0xFF000000u | 30 << 8 | 30);
  EXPECT_EQ(dst.Get(29, 0), 0xFF000000u | 25);
  // DirectDraw averages: the last column of blocks holds columns 30 and 31.
  Surf ddst(32, 32, 32, 0x77000000);
  // Averaging yields the middle of the block: columns 0 to 4 give 2, columns 5 to 9 give 7. The
  // incomplete blocks at the edge divide by the pixels they really hold.
  FxMosaic(ddst.v, src.v, FxRect{0, 0, 32, 32, 0, 0}, 5, 0, DD(kRgb32, 0xFFFFFFFF));
  EXPECT_EQ(ddst.Get(31, 31), 0x77000000u | 30 << 8 | 30);  // (30 + 31) / 2 = 30
  EXPECT_EQ(ddst.Get(0, 0), 0x77000000u | 2 << 8 | 2);
  EXPECT_EQ(ddst.Get(9, 27), 0x77000000u | 27 << 8 | 7);  // rows 25-29, columns 5-9
  // Size 0 draws nothing.
  Surf none(32, 32, 32, 5);
  FxMosaic(none.v, src.v, FxRect{0, 0, 32, 32, 0, 0}, 0, 0, D3D(kRgb32));
  EXPECT_EQ(none.Get(3, 3), 5u);
}

// At 8 bits the corner pixel decides for its whole block: because it is transparent, the opaque 3s
// beside it are not drawn either.
TEST(FxMosaic, TransparencyAndEightBits) {
  Surf src(4, 2, 8, 3), dst(4, 2, 8, 0);
  src.Set(2, 0, 9);  // transparent top-left of the second block
  FxMosaic(dst.v, src.v, FxRect{0, 0, 4, 2, 0, 0}, 2, 1, DD(kRgb32, 9));
  EXPECT_EQ(dst.Get(1, 1), 3u);
  EXPECT_EQ(dst.Get(3, 1), 0u);
  // DirectDraw 16: the average of a block with one transparent pixel leaves it out.
  Surf s16(2, 1, 16, 0), d16(2, 1, 16, 0x1234);
  s16.Set(0, 0, 0xF81F);
  s16.Set(1, 0, 31 << 11);
  FxMosaic(d16.v, s16.v, FxRect{0, 0, 2, 1, 0, 0}, 2, 1, DD(kRgb565, 0xF81F));
  // The averaged colour also fills the place of the transparent pixel, since the block is written
  // as a whole from the one pixel that counted.
  EXPECT_EQ(d16.Get(0, 0), uint32_t(31 << 11));
}

// Lens source: each pixel holds its own position, so the destination shows where it read.
Surf PositionSource(int w, int h) {
  // x takes the low 12 bits and y the next 12, so coordinates must stay below 4096. The top byte
  // is set throughout, which makes even position (0,0) differ from an untouched 0.
  Surf s(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, 0xFF000000u | uint32_t(y << 12 | x));
  return s;
}
int ReadX(uint32_t p) { return int(p & 0xFFF); }
int ReadY(uint32_t p) { return int((p >> 12) & 0xFFF); }

TEST(FxLens, MagnifiesTowardsTheCentre) {
  Surf src = PositionSource(64, 64);
  struct Case {
    int r, v, dx, sdx;
  } cases[] = {{16, 100, 0, 0}, {16, 100, 10, 10}, {16, 5, 15, 13}, {16, 5, -15, -12}, {16, 5, 0, 0}};
  for (const Case& c : cases) {
    Surf dst(64, 64, 32, 0);
    FxLens(dst.v, 32, 32, c.r, c.v, src.v, 32, 32, 0, 0, DD(kRgb32, 0));
    EXPECT_EQ(ReadX(dst.Get(32 + c.dx, 32)) - 32, c.sdx) << c.r << "/" << c.v << " at " << c.dx;
    EXPECT_EQ(ReadY(dst.Get(32 + c.dx, 32)), 32);
  }
  // r 10, v 100: F = 100 = v, nothing drawn.
  Surf dst(64, 64, 32, 0);
  FxLens(dst.v, 32, 32, 10, 100, src.v, 32, 32, 0, 0, DD(kRgb32, 0));
  EXPECT_EQ(dst.Get(32, 32), 0u);
}

// The lenses partly off the destination must still show the same source positions in what remains.
// With v 0 the offsets inside collapse to the centre, while on the rim Z is 0 and the offset is
// used unchanged.
TEST(FxLens, EveryPixelReadsWhereTheFormulaSays) {
  Surf src = PositionSource(128, 128);
  struct Case {
    int r, v, cx, cy;
  } cases[] = {{16, 5, 40, 40}, {30, 100, 64, 64}, {20, 0, 10, 60}, {25, 17, 70, 5}};
  for (const Case& c : cases) {
    Surf dst(80, 80, 32, 0);
    FxLens(dst.v, c.cx, c.cy, c.r, c.v, src.v, 64, 64, 0, 0, DD(kRgb32, 0));
    const int F = int(std::sqrt(double(c.r) * c.r + double(c.v) * c.v));
    for (int dy = -c.r; dy <= c.r; ++dy)
      for (int dx = -c.r; dx <= c.r; ++dx) {
        if (!dst.v.Inside(c.cx + dx, c.cy + dy)) continue;
        const uint32_t got = dst.Get(c.cx + dx, c.cy + dy);
        if (dx * dx + dy * dy > c.r * c.r) {
          ASSERT_EQ(got, 0u);
          continue;
        }
        // F is at least r, even after truncation, so inside the circle the root is taken of a
        // number that is not negative.
        const double Z = std::sqrt(double(F * F - dx * dx - dy * dy));
        int sdx = dx, sdy = dy;
        if (Z != 0) sdx = int(double(dx) * c.v / Z + 0.5), sdy = int(double(dy) * c.v / Z + 0.5);
        ASSERT_EQ(ReadX(got), 64 + sdx) << c.r << "/" << c.v << " at " << dx << "," << dy;
        ASSERT_EQ(ReadY(got), 64 + sdy) << c.r << "/" << c.v << " at " << dx << "," << dy;
      }
  }
}

TEST(FxLens, ClearFlagEmptiesTheCornersOnDirect3D) {
  Surf src = PositionSource(40, 40);
  Surf dst(40, 40, 32, 0xFFABCDEF);
  // The square runs from 20 - 16 = 4 to 36. Its corner lies 16 away on both axes, and 512 is more
  // than 256, so it is outside the circle and gets cleared.
  FxLens(dst.v, 20, 20, 16, 5, src.v, 20, 20, 0, 1, D3D(kRgb32));
  EXPECT_EQ(dst.Get(4, 4), 0u);             // corner of the square, outside the circle
  EXPECT_EQ(dst.Get(3, 3), 0xFFABCDEFu);    // outside the square
  EXPECT_EQ(ReadX(dst.Get(20, 20)), 20);
  // A lens half off the destination stays inside it.
  Surf small(10, 10, 32, 0);
  FxLens(small.v, 0, 9, 16, 5, src.v, 20, 20, 0, 1, D3D(kRgb32));
  EXPECT_EQ(ReadX(small.Get(0, 9)), 20);
}

// A centre far off the destination with a radius to match: the offsets that
// reach it end at the int limit, and only those pixels are drawn.
TEST(FxLens, AReachEndingAtTheIntLimitDrawsWhatItReaches) {
  Surf src = PositionSource(16, 16);
  // Destination column 0 is then at offset INT_MAX - 3 and column 3 at INT_MAX. An int counter
  // could not step past that last offset without overflowing, and the squares need 64 bits.
  const int far = -(INT_MAX - 3);
  for (bool alongY : {false, true}) {
    Surf dst(4, 4, 32, 0);
    FxLens(dst.v, alongY ? 0 : far, alongY ? far : 0, INT_MAX, 0, src.v, 5, 5, 0, 0, DD(kRgb32, 0));
    // The first three offsets are inside the circle and read the centre; the
    // last, on its rim, would read beyond the source.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dst.Get(alongY ? 0 : k, alongY ? k : 0), src.Get(5, 5)) << alongY << k;
    EXPECT_EQ(dst.Get(alongY ? 0 : 3, alongY ? 3 : 0), 0u) << alongY;
  }
}

// The pivot (16,8) of the rectangle lands on (40,40), so its corner is at (24,32). Whole turns in
// both directions must reproduce every pixel, and the count of 512 shows that no edge row or
// column is lost or doubled.
TEST(FxRotate, QuarterTurnsAndFullTurns) {
  Surf src = PositionSource(40, 20);
  // 0 and 1440 degrees: the 32 x 16 rectangle at (4, 2) copied to (x - 16, y - 8).
  for (int angle : {0, 1440, -360}) {
    Surf dst(80, 80, 32, 0);
    FxRotate(dst.v, 40, 40, 32, 16, 16, 8, angle, src.v, 4, 2, 0, DD(kRgb32, 0));
    int drawn = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x)
        if (dst.Get(x, y)) {
          ++drawn;
          ASSERT_EQ(ReadX(dst.Get(x, y)), x - 24 + 4) << angle;
          ASSERT_EQ(ReadY(dst.Get(x, y)), y - 32 + 2) << angle;
        }
    EXPECT_EQ(drawn, 32 * 16) << angle;
  }
  // 90 degrees: 16 wide and 32 high around the same pivot; source (dx, dy) lands at (-dy, dx).
  Surf dst(80, 80, 32, 0);
  // Source rows -8 to 7 about the pivot become columns 48 down to 33, and source columns -16 to 15
  // become rows 24 to 55.
  FxRotate(dst.v, 40, 40, 32, 16, 16, 8, 90, src.v, 4, 2, 0, DD(kRgb32, 0));
  int x0 = 80, x1 = -1, y0 = 80, y1 = -1;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      if (dst.Get(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_EQ(ReadX(dst.Get(x, y)) - 4 - 16, y - 40);
        ASSERT_EQ(ReadY(dst.Get(x, y)) - 2 - 8, -(x - 40));
      }
  EXPECT_EQ(x1 - x0 + 1, 16);
  EXPECT_EQ(y1 - y0 + 1, 32);
}

// The pivot sits in the middle of the 4 x 4 picture, so it covers destination (0,0) to (3,3) and
// pixel (1,1) falls on the transparent one.
TEST(FxRotate, TransparentSourceLeavesTheDestinationAndClipsAtEdges) {
  Surf src(4, 4, 16, 0x1111), dst(6, 6, 16, 0x2222);
  src.Set(1, 1, 0xF81F);
  FxRotate(dst.v, 2, 2, 4, 4, 2, 2, 0, src.v, 0, 0, 1, DD(kRgb565, 0xF81F));
  EXPECT_EQ(dst.Get(1, 1), 0x2222u);
  EXPECT_EQ(dst.Get(0, 0), 0x1111u);
  // Pivot far off the destination and a rectangle beyond the source: no write outside.
  Surf big(3, 3, 16, 0);
  // These two calls have no expected pixels; they rely on the exactly sized buffers to expose a
  // read or write beyond either surface.
  FxRotate(big.v, -5, 1, 40, 40, 20, 20, 33, src.v, 2, 2, 0, DD(kRgb565, 0xF81F));
  FxRotate(big.v, 1, 1, 40, 40, 20, 20, 33, src.v, -2, -2, 0, DD(kRgb565, 0xF81F));
}

// The level weighs the source out of 256 and the given colour gets the rest: at 128 with black,
// 0x40 becomes 0x20. The fade covers the whole destination and takes no rectangle.
TEST(FxFadeUnPal, EndsAndDepths) {
  Surf src(3, 2, 32, 0x00406080), dst(3, 2, 32, 0x99000000);
  FxFadeUnPal(dst.v, src.v, 256, 0, 0, 0, DD(kRgb32, 0));
  EXPECT_EQ(dst.Get(2, 1), 0x99406080u);
  FxFadeUnPal(dst.v, src.v, 0, 10, 20, 30, DD(kRgb32, 0));
  EXPECT_EQ(dst.Get(2, 1), 0x990A141Eu);
  FxFadeUnPal(dst.v, src.v, 128, 0, 0, 0, DD(kRgb32, 0));
  EXPECT_EQ(dst.Get(0, 0), 0x99203040u);
  Surf s16(2, 2, 16, 31 << 11 | 63 << 5 | 31), d16(2, 2, 16, 0);
  FxFadeUnPal(d16.v, s16.v, 256, 0, 0, 0, DD(kRgb565, 0));
  EXPECT_EQ(d16.Get(1, 1), uint32_t(31 << 11 | 63 << 5 | 31));
  FxFadeUnPal(d16.v, s16.v, 0, 0, 0, 0, DD(kRgb565, 0));
  EXPECT_EQ(d16.Get(1, 1), 0u);
  // A source smaller than the destination is read only where it exists.
  Surf tiny(1, 1, 32, 0x00FFFFFF);
  FxFadeUnPal(dst.v, tiny.v, 256, 0, 0, 0, DD(kRgb32, 0));
  EXPECT_EQ(dst.Get(0, 0), 0x99FFFFFFu);
  // This pixel still holds the result of the fade at 128 above, so the calls on dst have to stay
  // in this order.
  EXPECT_EQ(dst.Get(1, 0), 0x99203040u);
}

// Offsets can leave little in common: the last rectangle shares just 2 x 2 pixels, as the source
// starts at 6 of 8. All results go into one destination, so the final check merely shows that
// something was drawn.
TEST(FxKernels, RectanglesPartlyOffBothSurfacesStayInside) {
  // ASan is the judge here: every kernel on rectangles hanging off each side.
  Surf src(8, 8, 32, 0xFF102030), dst(8, 8, 32, 0);
  std::vector<uint8_t> table(65536, 1);
  const FxRect rects[] = {{-4, -4, 10, 10, 0, 0}, {4, 4, 10, 10, -3, 5}, {0, 0, 100, 100, 6, 6}};
  for (const FxRect& rc : rects)
    for (FxMode m : {D3D(kRgb32), DD(kRgb32, 0)}) {
      FxColorChange(dst.v, src.v, rc, 1, {1, 2, 3, 0}, table.data(), 3, 2, m);
      FxAlpha(dst.v, src.v, rc, 1, table.data(), m);
      FxBlur(dst.v, src.v, rc, 4, 4, 1, m);
      FxMosaic(dst.v, src.v, rc, 3, 1, m);
    }
  EXPECT_NE(dst.Get(0, 0), 0u);
}

}  // namespace
