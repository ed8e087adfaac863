#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "media/draw_math.h"
#include "media/draw_table.h"

namespace {

struct ClipCase {
  const char* name;
  int bD3D, destW, destH, srcW, srcH;
  BLTRECTS in;
  int result;
  BLTRECTS out;
};

TEST(ClipBltRects, Table) {
  const ClipCase cases[] = {
      {"inside", 0, 640, 480, 64, 64, {10, 10, 32, 32, 0, 0, 32, 32}, 1, {10, 10, 32, 32, 0, 0, 32, 32}},
      // Left of a DirectDraw destination: destination starts at 0, source moves right.
      {"left edge", 0, 640, 480, 64, 64, {-10, 0, 32, 32, 0, 0, 32, 32}, 1, {0, 0, 22, 32, 10, 0, 22, 32}},
      {"bottom right", 0, 640, 480, 64, 64, {630, 470, 32, 32, 0, 0, 32, 32}, 1, {630, 470, 10, 10, 0, 0, 10, 10}},
      {"source past its edge", 0, 640, 480, 40, 40, {0, 0, 32, 32, 20, 20, 32, 32}, 1, {0, 0, 20, 20, 20, 20, 20, 20}},
      {"fully outside", 0, 640, 480, 64, 64, {700, 0, 32, 32, 0, 0, 32, 32}, 0, {700, 0, 0, 32, 0, 0, 0, 32}},
      {"zero size", 0, 640, 480, 64, 64, {0, 0, 0, 32, 0, 0, 0, 32}, 0, {0, 0, 0, 32, 0, 0, 0, 32}},
      // 32 -> 64 scaled past the right edge: source shrinks in proportion (trunc).
      {"scaled right edge", 0, 640, 480, 64, 64, {600, 0, 64, 64, 0, 0, 32, 32}, 1, {600, 0, 40, 64, 0, 0, 20, 32}},
      {"scaled left edge", 0, 640, 480, 64, 64, {-16, 0, 64, 64, 0, 0, 32, 32}, 1, {0, 0, 48, 64, 8, 0, 24, 32}},
      {"scaled source clip", 0, 640, 480, 20, 64, {0, 0, 64, 64, 0, 0, 32, 32}, 1, {0, 0, 40, 64, 0, 0, 20, 32}},
      // Direct3D keeps destination clipping for the device.
      {"d3d scaled no dest clip", 1, 640, 480, 64, 64, {600, 0, 64, 64, 0, 0, 32, 32}, 1, {600, 0, 64, 64, 0, 0, 32, 32}},
      // Mirrored Direct3D side keeps its orientation: origin at the right edge.
      {"d3d mirrored", 1, 640, 480, 64, 64, {0, 0, 32, 32, 32, 0, -32, 32}, 1, {0, 0, 32, 32, 32, 0, -32, 32}},
      {"d3d mirrored clipped", 1, 640, 480, 20, 64, {0, 0, 64, 32, 32, 0, -32, 32}, 1, {0, 0, 40, 32, 20, 0, -20, 32}},
  };
  for (const ClipCase& c : cases) {
    BLTRECTS r = c.in;
    EXPECT_EQ(c.result, ClipBltRects(c.bD3D, c.destW, c.destH, c.srcW, c.srcH, r)) << c.name;
    if (!c.result) continue;
    EXPECT_EQ(0, memcmp(&r, &c.out, sizeof(r))) << c.name << ": " << r.dx << "," << r.dy << "," << r.dw << ","
                                                << r.dh << " / " << r.sx << "," << r.sy << "," << r.sw << "," << r.sh;
  }
}

TEST(MirrorSourceRect, Cells) {
  // Whole cell: read from its right edge leftwards.
  int sx = 64, sy = 0, sw = 32, sh = 16;
  MirrorSourceRect(32, 0, sx, sy, sw, sh);
  EXPECT_EQ(96, sx);
  EXPECT_EQ(-32, sw);
  EXPECT_EQ(16, sh);
  // Part of a cell: the mirrored position inside its own cell.
  sx = 36, sw = 8;
  MirrorSourceRect(32, 0, sx, sy, sw, sh);
  EXPECT_EQ(36 + 32 - 8, sx);
  EXPECT_EQ(-8, sw);
  // Wider than a cell: unchanged.
  sx = 0, sw = 64;
  MirrorSourceRect(32, 0, sx, sy, sw, sh);
  EXPECT_EQ(0, sx);
  EXPECT_EQ(64, sw);
}

TEST(MirrorPosition, InsideCells) {
  EXPECT_EQ(31, MirrorPosition(0, 32));
  EXPECT_EQ(0, MirrorPosition(31, 32));
  EXPECT_EQ(63, MirrorPosition(32, 32));
  // Columns 96-99 of a 100-wide bitmap land on 127-124: past the width.
  EXPECT_EQ(127, MirrorPosition(96, 32));
  EXPECT_EQ(5, MirrorPosition(5, 0));
}

TEST(ScaledSourceOffset, MirroredReadsEveryColumn) {
  // Same size mirrored: offsets -1 .. -32, all drawn, none outside.
  std::vector<int> us;
  for (int x = 0; x < 32; ++x) {
    int u = 0;
    ASSERT_TRUE(ScaledSourceOffset(x, 32, -32, u)) << x;
    us.push_back(u);
  }
  EXPECT_EQ(-1, us.front());
  EXPECT_EQ(-32, us.back());
  int u = 0;
  EXPECT_TRUE(ScaledSourceOffset(63, 64, 32, u));
  EXPECT_EQ(31, u);
  EXPECT_FALSE(ScaledSourceOffset(0, 0, 32, u));
}

TEST(TextureSize, Rules) {
  EXPECT_EQ(0, RoundUpPow2(0));
  EXPECT_EQ(1, RoundUpPow2(1));
  EXPECT_EQ(512, RoundUpPow2(300));
  EXPECT_EQ(256, RoundUpPow2(256));
  EXPECT_EQ(1024, RoundUpPow2(513));
  int w = 300, h = 200;
  AdjustTextureSize(1, 1, w, h);
  EXPECT_EQ(512, w);
  EXPECT_EQ(512, h);
  w = 300, h = 200;
  AdjustTextureSize(0, 1, w, h);
  EXPECT_EQ(300, h);
  w = 300, h = 200;
  AdjustTextureSize(1, 0, w, h);
  EXPECT_EQ(256, h);
}

// The largest picture whose texture fits a device's largest: every side up
// to it adjusts to a texture within it, one more does not.
TEST(TextureSize, LargestPictureFitsItsTexture) {
  const struct {
    int pow2, square, maxW, maxH, w, h;
  } cases[] = {
      {0, 0, 16384, 8192, 16384, 8192},
      {1, 0, 16384, 16384, 16384, 16384},
      {1, 0, 10000, 3000, 8192, 2048},
      {0, 1, 4096, 2048, 2048, 2048},
      {1, 1, 5000, 9000, 4096, 4096},
      {0, 0, 0, 0, kLargestDirectDrawSide, kLargestDirectDrawSide},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    LargestPictureSides(c.pow2, c.square, c.maxW, c.maxH, w, h);
    EXPECT_EQ(c.w, w) << c.maxW;
    EXPECT_EQ(c.h, h) << c.maxH;
    if (!c.maxW) continue;
    int tw = w, th = 1;
    AdjustTextureSize(c.pow2, c.square, tw, th);
    EXPECT_LE(tw, c.maxW);
    tw = w + 1, th = 1;
    AdjustTextureSize(c.pow2, c.square, tw, th);
    EXPECT_TRUE(tw > c.maxW || (c.square && tw > std::min(c.maxW, c.maxH)));
  }
}

TEST(BatchKeys, TexturesNeverOverlap) {
  // Unregistered first, then registration order, each in submission order,
  // however many requests were queued before.
  const int64_t unregisteredLate = BatchSortKey(0, 250000);
  const int64_t firstTexture = BatchSortKey(BatchOrderKey(0), 0);
  const int64_t firstTextureLate = BatchSortKey(BatchOrderKey(0), 250000);
  const int64_t secondTexture = BatchSortKey(BatchOrderKey(1), 0);
  EXPECT_LT(unregisteredLate, firstTexture);
  EXPECT_LT(firstTexture, firstTextureLate);
  EXPECT_LT(firstTextureLate, secondTexture);
  EXPECT_EQ(100000, BatchOrderKey(0));
  EXPECT_EQ(200000, BatchOrderKey(1));
}

TEST(SplitRuns, BreaksOnChangeAndLength) {
  const int ids[] = {1, 1, 2, 2, 2, 1};
  auto runs = SplitRuns(6, kMaxQuadsPerRun, [&](int a, int b) { return ids[a] == ids[b]; });
  ASSERT_EQ(3u, runs.size());
  EXPECT_EQ(std::make_pair(0, 2), runs[0]);
  EXPECT_EQ(std::make_pair(2, 3), runs[1]);
  EXPECT_EQ(std::make_pair(5, 1), runs[2]);
  // A long run is cut so that 16-bit indices never wrap.
  runs = SplitRuns(40000, kMaxQuadsPerRun, [](int, int) { return true; });
  ASSERT_EQ(3u, runs.size());
  EXPECT_EQ(16384, runs[0].second);
  EXPECT_EQ(16384, runs[1].second);
  EXPECT_EQ(40000 - 2 * 16384, runs[2].second);
  EXPECT_LE(kMaxQuadsPerRun * 4 - 1, 65535);
  EXPECT_TRUE(SplitRuns(0, 10, [](int, int) { return true; }).empty());
}

TEST(Quads, VerticesAndTextureCoordinates) {
  QUADVERTEX v[4];
  BuildBltQuad({10, 20, 32, 16, 32, 0, -32, 16}, 64, 32, 0xFFFFFFFF, v);
  EXPECT_FLOAT_EQ(9.5f, v[0].x);
  EXPECT_FLOAT_EQ(19.5f, v[0].y);
  EXPECT_FLOAT_EQ(35.5f, v[1].y);  // bottom-left
  EXPECT_FLOAT_EQ(41.5f, v[2].x);  // top-right
  // Mirrored: texture coordinates run from the right edge to the left.
  EXPECT_FLOAT_EQ(0.5f, v[0].u);
  EXPECT_FLOAT_EQ(0.0f, v[2].u);
  EXPECT_FLOAT_EQ(0.5f, v[3].v);
  BuildFillQuad(0, 0, 4, 2, 0x80FF0000, v);
  EXPECT_FLOAT_EQ(4.0f, v[3].u);
  EXPECT_FLOAT_EQ(2.0f, v[3].v);
  EXPECT_EQ(0x80FF0000u, v[3].color);
}

TEST(ClipFillRect, EdgesShortenTheRectangle) {
  int x = -10, y = 0, w = 710, h = 10;
  ASSERT_TRUE(ClipFillRect(640, 480, x, y, w, h));
  EXPECT_EQ(0, x);
  EXPECT_EQ(640, w);
  // Moving x right shrinks the width by as much.
  x = -10, y = -5, w = 20, h = 10;
  ASSERT_TRUE(ClipFillRect(640, 480, x, y, w, h));
  EXPECT_EQ(10, w);
  EXPECT_EQ(5, h);
  x = 700, w = 10;
  EXPECT_FALSE(ClipFillRect(640, 480, x, y, w, h));
}

TEST(Colours, Conversions) {
  // 16-bit DirectDraw palettes hold channel values: (31, 63, 31) is white in 5-6-5.
  EXPECT_EQ(0xFFFFu, PackRawChannels(31, 63, 31, kPixelFormatR5G6B5));
  EXPECT_EQ(0x7FFFu, PackScaledChannels(255, 255, 255, kPixelFormatA1R5G5B5));
  // The top bits of each channel, no alpha: exact at 8 bits a channel.
  EXPECT_EQ(0x00123456u, TruncatedPixel(0xFF123456u, kPixelFormatARGB32));
  EXPECT_EQ(0x7FFFu, TruncatedPixel(0xFFFFFFFFu, kPixelFormatA1R5G5B5));
  EXPECT_EQ(uint32_t(1 << 11 | 1 << 5 | 1), TruncatedPixel(0xFF0F070Fu, kPixelFormatR5G6B5));
  EXPECT_EQ(uint32_t(1 << 10), TruncatedPixel(0xFF0F0707u, kPixelFormatA1R5G5B5));
  EXPECT_EQ(0xFF102030u, OpaqueArgb(0x10, 0x20, 0x30));
  EXPECT_EQ(255, ChannelTo255(0x7C00, 10, 31));
  // Key colour becomes the transparent pixel; an opaque colour that lands on it moves by one.
  const PIXELCHANNELS& f = kPixelFormatR5G6B5;
  const uint32_t trans = PackScaledChannels(255, 0, 255, f);
  EXPECT_EQ(trans, BitmapPixelTo16(255, 0, 255, 255, 0, 255, trans, f));
  EXPECT_EQ(trans - 1, BitmapPixelTo16(255, 1, 255, 0, 255, 0, trans, f));  // blue full: one lower
  const uint32_t transDark = PackScaledChannels(0, 0, 0, f);
  EXPECT_EQ(transDark + 1, BitmapPixelTo16(1, 1, 1, 255, 0, 255, transDark, f));
  // A1R5G5B5 texel into the R5G6B5 back buffer: green doubled, alpha dropped.
  EXPECT_EQ(0xFFDFu, TexelToBack16(0xFFFF, kPixelFormatA1R5G5B5, kPixelFormatR5G6B5) | 0);
  EXPECT_EQ(0x8000u | 0x001Fu, ArgbTo16(0xFF0000FF, kPixelFormatA1R5G5B5));
  int shift = 0, max = 0;
  ChannelFromMask(0x07E0, 16, shift, max);
  EXPECT_EQ(5, shift);
  EXPECT_EQ(63, max);
  ChannelFromMask(0, 16, shift, max);
  EXPECT_EQ(0, max);
}

TEST(CirclePoints, RadiusRules) {
  EXPECT_TRUE(CirclePoints(5, 5, 0).empty());
  const auto one = CirclePoints(5, 5, 1);
  // r = 1: only the four points at distance 1, each twice.
  ASSERT_EQ(8u, one.size());
  for (const POINT2& p : one) EXPECT_EQ(1, abs(p.x - 5) + abs(p.y - 5));
  for (const POINT2& p : CirclePoints(0, 0, 10)) {
    const int d2 = p.x * p.x + p.y * p.y;
    EXPECT_GE(d2, 81);
    EXPECT_LE(d2, 121);
  }
}

TEST(DebugText, CellsAndLines) {
  EXPECT_EQ(4, DebugTextRow('A'));
  EXPECT_EQ(0, DebugTextRow(0xA6));  // katakana in rows 0-1
  EXPECT_EQ(1, DebugTextRow(0xBF));
  EXPECT_EQ(8, DebugTextRow(0xC0));  // and rows 8-9
  EXPECT_EQ(9, DebugTextRow(0xDD));
  auto glyphs = LayoutDebugText("A\nB", 3, 16, 8, 16, 640);
  ASSERT_EQ(2u, glyphs.size());
  EXPECT_EQ(1 * 8, glyphs[0].sx);
  EXPECT_EQ(4 * 16, glyphs[0].sy);
  EXPECT_EQ(3, glyphs[1].x);
  EXPECT_EQ(32, glyphs[1].y);
  // More than 80 cells of 8 continue on the next line at x.
  std::string line(81, 'x');
  glyphs = LayoutDebugText(line.c_str(), 0, 0, 8, 16, 640);
  EXPECT_EQ(632, glyphs[79].x);
  EXPECT_EQ(0, glyphs[80].x);
  EXPECT_EQ(16, glyphs[80].y);
}

TEST(SysSurfaceTable, RowsAndAliases) {
  DDSURFACEINFO t[kSysSurfaceCount];
  FillSysSurfaceTable(t);
  EXPECT_STREQ("bmp\\plt\\Palette.bmp", t[0].szFileName);
  EXPECT_EQ(1, t[0].bSystemMemory);
  EXPECT_EQ(0, t[0].bColorKey);
  EXPECT_STREQ("bmp\\Debug.bmp", t[1].szFileName);
  EXPECT_STREQ("bmp\\Character5.bmp", t[12].szFileName);
  EXPECT_EQ(1, t[12].bOptional);
  EXPECT_EQ(0, t[5].bOptional);
  EXPECT_EQ(32, t[13].nMirrorWidth);
  EXPECT_EQ(16, t[39].nMirrorWidth);
  EXPECT_EQ(256, t[63].nWidth);
  EXPECT_EQ(960, t[63].nHeight);
  EXPECT_EQ(256, t[64].nWidth);
  EXPECT_EQ(960, t[64].nHeight);
  EXPECT_STREQ("E", t[SYSSD_CIRCLE_WORK].szFileName);
  EXPECT_EQ(129, t[SYSSD_CIRCLE_WORK].nWidth);
  EXPECT_EQ(129, t[SYSSD_CIRCLE_WORK].nHeight);
  EXPECT_EQ(DTMEMORYTYPE_VIDEO_NORT, t[69].nMemoryType);
  EXPECT_EQ(DTMEMORYTYPE_SYSTEM, t[70].nMemoryType);
  for (int row = 0; row < kSysSurfaceCount; ++row) {
    const int src = SysSurfaceAliasSource(row);
    EXPECT_EQ(src >= 0 ? 1 : 0, t[row].bAlias) << row;
    if (src < 0) continue;
    EXPECT_STREQ(t[src].szFileName, t[row].szFileName) << row;
    EXPECT_EQ(0, t[src].bAlias) << row;
    EXPECT_EQ(0, t[row].bPalIndex);
  }
  EXPECT_EQ(2, SysSurfaceAliasSource(3));
  EXPECT_EQ(20, SysSurfaceAliasSource(21));
  EXPECT_EQ(4, SysSurfaceAliasSource(22));
  EXPECT_EQ(4, SysSurfaceAliasSource(23));
  EXPECT_EQ(20, SysSurfaceAliasSource(39));
  EXPECT_EQ(67, SysSurfaceAliasSource(68));
  EXPECT_EQ(-1, SysSurfaceAliasSource(42));
}

}  // namespace
