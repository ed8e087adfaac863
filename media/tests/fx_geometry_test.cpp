/*
 * Runs the drawing geometry against a recorder instead of real surfaces and compares the resulting
 * calls as text. cRecorder turns each blit, fill and bracket call into one line, so position,
 * size, source, flags and order are checked together. Tests about shape use Blits to drop the
 * bracket lines; tests about bracketing or about drawing nothing look at calls itself. A fresh
 * recorder is used for each drawing being compared, because lines pile up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/fx_geometry.h"

namespace {

// These integers serve just for their distinct addresses, which stand in for surface handles; the
// recorder compares them and does not look behind them.
int g_front, g_back, g_dst;
FxSurface kFront = &g_front, kBack = &g_back, kDst = &g_dst;
const char* Name(FxSurface s) { return s == kFront ? "front" : s == kBack ? "back" : "?"; }

// Records every call as a line of text: what would be drawn, in order.
class cRecorder : public cFxBlitter {
 public:
  std::vector<std::string> calls;
  void Blt(FxSurface, int x, int y, int w, int h, FxSurface src, int sx, int sy, int flags) override {
    calls.push_back(Fmt("blt %d,%d %dx%d from %s %d,%d f%d", x, y, w, h, Name(src), sx, sy, flags));
  }
  void BltScaled(FxSurface, int x, int y, int w, int h, FxSurface src, int sx, int sy, int sw, int sh,
                 int flags) override {
    calls.push_back(Fmt("scaled %d,%d %dx%d from %s %d,%d %dx%d f%d", x, y, w, h, Name(src), sx, sy, sw, sh, flags));
  }
  void Fill(FxSurface, int x, int y, int w, int h, int colour) override {
    calls.push_back(Fmt("fill %d,%d %dx%d c%d", x, y, w, h, colour));
  }
  void BeginFills() override { calls.push_back("fills{"); }
  void EndFills() override { calls.push_back("}fills"); }
  void BeginBatch() override { calls.push_back("batch{"); }
  void EndBatch() override { calls.push_back("}batch"); }

  // rfind with position 0 can match just at the start of the text, so this is a prefix test. It
  // leaves out fills and batch brackets.
  std::vector<std::string> Blits() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("blt", 0) == 0 || c.rfind("scaled", 0) == 0) out.push_back(c);
    return out;
  }

 private:
  template <class... A>
  static std::string Fmt(const char* f, A... a) {
    // Nine numbers of at most 11 characters and the fixed words fit well within 200; anything
    // longer would be cut by snprintf, not overrun.
    char buf[200];
    snprintf(buf, sizeof(buf), f, a...);
    return buf;
  }
};

// The frame lies inside the rectangle: the bottom bar is at 20 + 50 - 3 = 67 and the right one at
// 10 + 100 - 3 = 107. The side bars run the full height, so the corners are filled twice.
TEST(FxGeometry, FrameInsideAndFramedOutside) {
  cRecorder r;
  FxDrawFrame(r, kDst, 10, 20, 100, 50, 3, 7);
  std::vector<std::string> expect = {"fills{", "fill 10,20 100x3 c7", "fill 10,67 100x3 c7",
                                     "fill 10,20 3x50 c7", "fill 107,20 3x50 c7", "}fills"};
  EXPECT_EQ(r.calls, expect);
  cRecorder f;
  // Here the frame goes round the picture, so the rectangle grows by the thickness on each side: x
  // 10 - 2 = 8, width 100 + 4 = 104. The blit comes first, then the bracketed fills.
  FxBltFramed(f, kDst, 10, 20, 100, 50, kFront, 2, 7);
  ASSERT_EQ(f.calls.size(), 7u);
  EXPECT_EQ(f.calls[0], "blt 10,20 100x50 from front 0,0 f0");
  EXPECT_EQ(f.calls[2], "fill 8,18 104x2 c7");
}

// Digit d is cut from the strip at d x 8. With three places asked for, a single 7 moves right by
// two cells, 16 pixels, or by half of that when centred; no zeros are drawn in front. A number
// longer than the minimum is not shifted.
TEST(FxGeometry, NumbersShiftAndNeverWrap) {
  struct Case {
    int value, minDigits, centre;
    std::vector<std::string> expect;
  } cases[] = {
      {7, 3, 0, {"blt 16,0 8x10 from front 56,0 f1"}},
      {7, 3, 1, {"blt 8,0 8x10 from front 56,0 f1"}},
      {0, 0, 0, {"blt 0,0 8x10 from front 0,0 f1"}},
      {-5, 0, 0, {"blt 0,0 8x10 from front 0,0 f1"}},  // drawn as 0
      {305, 2, 0, {"blt 0,0 8x10 from front 24,0 f1", "blt 8,0 8x10 from front 0,0 f1", "blt 16,0 8x10 from front 40,0 f1"}},
  };
  for (const Case& c : cases) {
    cRecorder r;
    FxDrawNumber(r, kDst, 0, 0, 8, 10, kFront, 0, 0, 1, c.value, c.minDigits, c.centre);
    EXPECT_EQ(r.calls, c.expect) << c.value;
  }
  cRecorder big;
  FxDrawNumber(big, kDst, 0, 0, 8, 10, kFront, 0, 0, 1, 2147483647, 0, 0);
  EXPECT_EQ(big.calls.size(), 10u);
  cRecorder low;
  // The lowest int has no positive counterpart, so it must be caught as negative before any sign
  // change. It is drawn as a single 0.
  FxDrawNumber(low, kDst, 0, 0, 8, 10, kFront, 0, 0, 1, -2147483647 - 1, 0, 0);
  EXPECT_EQ(low.calls.size(), 1u);
}

// 32 rows in slices of 3 make ten full slices and one of 2 rows. The source row advances with the
// destination row, while the sine moves just the destination column.
TEST(FxGeometry, WaveSlices) {
  cRecorder r;
  FxBltWave(r, kDst, 100, 50, 40, 32, 1, 10.0, 0, 3, kFront, 5, 6, 1, 0);
  std::vector<std::string> b = r.Blits();
  ASSERT_EQ(b.size(), 11u);
  EXPECT_EQ(r.calls.front(), "batch{");
  EXPECT_EQ(r.calls.back(), "}batch");
  // First slice already uses 3 x 360 / 32 = 33.75 degrees: trunc(10 sin 33.75) = 5.
  EXPECT_EQ(b[0], "blt 105,50 40x3 from front 5,6 f1");
  EXPECT_EQ(b[10], "blt 101,80 40x2 from front 5,36 f1");  // last slice 2 rows, s = 371.25
  cRecorder c;
  // Slices are columns here and shift vertically. Each adds 4 x 360 / 8 = 180 degrees to the start
  // of 90, giving sin 270 = -1 and sin 450 = 1, so -4 and then 4.
  FxBltWave(c, kDst, 0, 0, 8, 4, 1, 4.0, 90, 4, kFront, 0, 0, 0, 1);
  EXPECT_EQ(c.Blits(), std::vector<std::string>({"blt 0,-4 4x4 from front 0,0 f0", "blt 4,4 4x4 from front 4,0 f0"}));
  cRecorder none;
  FxBltWave(none, kDst, 0, 0, 8, 4, 1, 4.0, 90, 0, kFront, 0, 0, 0, 1);
  FxBltWave(none, kDst, 0, 0, 8, 0, 1, 4.0, 90, 2, kFront, 0, 0, 0, 0);
  EXPECT_TRUE(none.calls.empty());
}

// Rows 0, 11 and 22 start the stripes, the last one cut to 10 rows. Stripe 1 goes left by 4 and is
// drawn before stripes 0 and 2, which go right by 4. The order decides what ends up on top where
// stripes overlap.
TEST(FxGeometry, SplitStripesOddFirst) {
  cRecorder r;
  FxBltSplit(r, kDst, 10, 0, 20, 32, 11, 4, kFront, 0, 0, 1, 0);
  EXPECT_EQ(r.Blits(), std::vector<std::string>({"blt 6,11 20x11 from front 0,11 f1",
                                                 "blt 14,0 20x11 from front 0,0 f1",
                                                 "blt 14,22 20x10 from front 0,22 f1"}));
  cRecorder c;
  FxBltSplit(c, kDst, 0, 10, 4, 2, 3, 1, kFront, 0, 0, 1, 1);
  EXPECT_EQ(c.Blits(), std::vector<std::string>({"blt 3,9 1x2 from front 3,0 f1", "blt 0,11 3x2 from front 0,0 f1"}));
  cRecorder plain;
  // A stripe size of 0 cannot divide anything, so the picture is drawn in one piece and without
  // batch brackets.
  FxBltSplit(plain, kDst, 1, 2, 20, 32, 0, 4, kFront, 3, 4, 1, 0);
  EXPECT_EQ(plain.calls, std::vector<std::string>({"blt 1,2 20x32 from front 3,4 f1"}));
}

// A full turn takes 64 phases at width 32. Going from phase 0 to 15 the card narrows by one pixel
// on both sides, 32 - 2 x 15 = 2, then the back widens again. The second half runs the same way
// from back to front, and negative phases wrap.
TEST(FxGeometry, TurningCard) {
  struct Case {
    int phase;
    const char* expect;
  } cases[] = {
      {0, "scaled 0,0 32x16 from front 1,2 32x16 f1"},   {15, "scaled 15,0 2x16 from front 1,2 32x16 f1"},
      {16, "scaled 15,0 2x16 from back 3,4 32x16 f1"},   {31, "scaled 0,0 32x16 from back 3,4 32x16 f1"},
      {32, "scaled 0,0 32x16 from back 3,4 32x16 f1"},   {48, "scaled 15,0 2x16 from front 1,2 32x16 f1"},
      {64, "scaled 0,0 32x16 from front 1,2 32x16 f1"},  {-1, "scaled 0,0 32x16 from front 1,2 32x16 f1"},  // as phase 63
      {-16, "scaled 15,0 2x16 from front 1,2 32x16 f1"},  // as phase 48
  };
  for (const Case& c : cases) {
    cRecorder r;
    FxBltTurn(r, kDst, 0, 0, 32, 16, kFront, 1, 2, kBack, 3, 4, 32, 16, 1, c.phase, 0);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], c.expect) << c.phase;
  }
  cRecorder v;
  // Turning about the other axis squeezes the height: 16 - 2 x 7 = 2, starting 7 rows down.
  FxBltTurn(v, kDst, 0, 0, 32, 16, kFront, 1, 2, kBack, 3, 4, 32, 16, 1, 7, 1);
  EXPECT_EQ(v.calls[0], "scaled 0,7 32x2 from front 1,2 32x16 f1");
  cRecorder none;
  for (int size : {0, 1, -4}) FxBltTurn(none, kDst, 0, 0, size, 16, kFront, 0, 0, kBack, 0, 0, 1, 1, 0, 5, 0);
  FxBltTurn(none, kDst, 0, 0, 32, 1, kFront, 0, 0, kBack, 0, 0, 1, 1, 0, 5, 1);
  FxBltTurn(none, kDst, 0, 0, 32, 16, kFront, 0, 0, kBack, 0, 0, 1, 1, 0, 5, 2);
  EXPECT_TRUE(none.calls.empty());
}

// Each quarter is 16 x 10 and moves 5 away from the middle on both axes: the right ones land at
// 100 + 16 + 5 = 121, the lower ones at 100 + 10 + 5 = 115.
TEST(FxGeometry, BurstQuarters) {
  cRecorder r;
  FxBltBurst(r, kDst, 100, 100, 32, 20, kFront, 4, 6, 5, 1);
  EXPECT_EQ(r.Blits(), std::vector<std::string>({"blt 95,95 16x10 from front 4,6 f1",
                                                 "blt 121,95 16x10 from front 20,6 f1",
                                                 "blt 95,115 16x10 from front 4,16 f1",
                                                 "blt 121,115 16x10 from front 20,16 f1"}));
}

TEST(FxGeometry, CircleSpans) {
  cRecorder r;
  FxBltCircle(r, kDst, 100, 100, 50, 50, 16, 1, kFront, 40, 40, 200, 1, 0);
  std::vector<std::string> b = r.Blits();
  // Offsets 15 down to -16; the last has no width and is not handed on.
  ASSERT_EQ(b.size(), 31u);
  EXPECT_EQ(b[0], "blt 95,115 10x1 from front 35,55 f1");  // offset 15: sqrt(31) = 5
  EXPECT_EQ(b[15], "blt 85,100 30x1 from front 25,40 f1");  // offset 0: 30 wide
  EXPECT_EQ(b[16], "blt 85,99 30x1 from front 25,39 f1");   // offset -1
  // Clipped by the half size and the source's edge; Direct3D draws scaled.
  cRecorder c;
  // Left of the centre the source has just 2 columns, right of it the half size allows 4, so the
  // span is 6 wide and the destination starts at 100 - 2 = 98.
  FxBltCircle(c, kDst, 100, 100, 4, 2, 16, 1, kFront, 2, 40, 200, 0, 1);
  std::vector<std::string> cb = c.Blits();
  ASSERT_EQ(cb.size(), 4u);  // offsets 1, 0, -1, -2
  EXPECT_EQ(cb[0], "scaled 98,101 6x1 from front 0,41 6x1 f0");
  cRecorder none;
  FxBltCircle(none, kDst, 0, 0, 50, 50, 0, 1, kFront, 40, 40, 200, 0, 0);
  FxBltCircle(none, kDst, 0, 0, 50, 50, 10, 0, kFront, 40, 40, 200, 0, 0);
  EXPECT_TRUE(none.calls.empty());
}

TEST(FxGeometry, CircleBands) {
  cRecorder r;
  FxBltCircle(r, kDst, 0, 0, 50, 6, 16, 4, kFront, 40, 40, 200, 0, 0);
  std::vector<std::string> b = r.Blits();
  // Bands start at 12 and 8 (past half height 6, skipped), 4 moved up to 2, then -2, -6; -10 ends.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], "blt -15,2 30x4 from front 25,42 f0");  // middle row 4: sqrt(240) = 15
  EXPECT_EQ(b[1], "blt -15,-2 30x4 from front 25,38 f0");
  EXPECT_EQ(b[2], "blt -15,-6 30x4 from front 25,34 f0");
  cRecorder huge;
  // The bands have to start near the visible half height; walking down from the radius would take
  // hundreds of millions of steps. The radius squared is 4e18, which needs 64 bits.
  FxBltCircle(huge, kDst, 0, 0, 5, 5, 2000000000, 3, kFront, 40, 40, 200, 0, 0);
  EXPECT_LE(huge.calls.size(), 10u);
}

}  // namespace
