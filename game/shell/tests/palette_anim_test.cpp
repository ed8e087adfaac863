#include <gtest/gtest.h>

#include "game/shell/palette_anim.h"

namespace {

TEST(PingPong, TurnsBeforeEitherLimit) {
  int32_t v = 0, falling = 0;
  std::vector<int> seen;
  int turnsAtBottom = 0;
  for (int i = 0; i < 12; ++i) {
    turnsAtBottom += StepPingPong(v, falling, 100, 0, 255);
    seen.push_back(v);
  }
  // 100, 200, then 300 is undone and the direction turns; 100, then 0 is undone.
  EXPECT_EQ((std::vector<int>{100, 200, 200, 100, 100, 200, 200, 100, 100, 200, 200, 100}), seen);
  EXPECT_EQ(2, turnsAtBottom);
}

TEST(PingPong, StepZeroStaysAndStepAboveRangeTurnsAtOnce) {
  int32_t v = 0, falling = 0;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(0, StepPingPong(v, falling, 0, 0, 255));
  EXPECT_EQ(0, v);
  EXPECT_EQ(0, falling);

  v = 0;
  falling = 0;
  EXPECT_EQ(0, StepPingPong(v, falling, 255, 0, 255));
  EXPECT_EQ(0, v);
  EXPECT_EQ(1, falling);
  EXPECT_EQ(1, StepPingPong(v, falling, 255, 0, 255));
  EXPECT_EQ(0, v);
  EXPECT_EQ(0, falling);
  EXPECT_EQ(0, StepPingPong(v, falling, 300, 0, 255));
  EXPECT_EQ(0, v);
}

TEST(FlashColors, ChannelsBuildTheirEntries) {
  cFlashAnimator anim;
  cFlashColor colors[kFlashColorCount] = {};
  anim.Step(64, colors);  // the start values: every channel 0
  EXPECT_EQ(0xFF000000u, colors[1].dwVertexColor);
  anim.Step(64, colors);  // every channel 64
  EXPECT_EQ(0xFF404040u, colors[1].dwVertexColor);
  EXPECT_EQ(kColorOpAdd, colors[1].dwColorOp);
  EXPECT_EQ(0xFF404040u, colors[2].dwVertexColor);
  EXPECT_EQ(kColorOpSubtract, colors[2].dwColorOp);
  EXPECT_EQ(0xFF400000u, colors[3].dwVertexColor);
  EXPECT_EQ(0xFF004000u, colors[4].dwVertexColor);
  EXPECT_EQ(0xFF000040u, colors[5].dwVertexColor);
  EXPECT_EQ(0xFF404000u, colors[6].dwVertexColor);
  EXPECT_EQ(0xFF400010u, colors[7].dwVertexColor);
  EXPECT_EQ(0xFF100040u, colors[8].dwVertexColor);
  EXPECT_EQ(0xFF400000u, colors[9].dwVertexColor);
  EXPECT_EQ(0u, colors[0].dwVertexColor);
}

TEST(FlashColors, FourColourEntryChangesPhaseAtTheBottom) {
  cFlashAnimator anim;
  cFlashColor colors[kFlashColorCount] = {};
  // Step 100: 0, 100, 200, 200 (turned), 100, 100 (turned at bottom) ...
  const uint32_t kMask[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFF00u};
  int phase = 0;
  int32_t v = 0, falling = 0;
  for (int i = 0; i < 30; ++i) {
    anim.Step(100, colors);
    const uint32_t expected = 0xFF000000u | (((static_cast<uint32_t>(v) * 0x010101u)) & kMask[phase]);
    EXPECT_EQ(expected, colors[9].dwVertexColor) << i;
    if (StepPingPong(v, falling, 100, 0, 255)) phase = (phase + 1) % 4;
  }
}

TEST(PaletteCycler, EverySixthCallTurnsEachGroup) {
  FxPalEntry pal[256] = {};
  for (int i = 0; i < 256; ++i) pal[i].r = static_cast<uint8_t>(i);
  cPaletteCycler cycler;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(0, cycler.Step(pal));
  EXPECT_EQ(208, pal[208].r);
  EXPECT_EQ(1, cycler.Step(pal));
  for (int g = 208; g < 240; g += 4) {
    EXPECT_EQ(g + 1, pal[g].r);
    EXPECT_EQ(g + 2, pal[g + 1].r);
    EXPECT_EQ(g + 3, pal[g + 2].r);
    EXPECT_EQ(g, pal[g + 3].r);
  }
  EXPECT_EQ(207, pal[207].r);
  EXPECT_EQ(240, pal[240].r);
}

class PaletteVariants : public testing::TestWithParam<int> {};

TEST_P(PaletteVariants, RotateOrRepeatAndKeepTheRest) {
  const int n = GetParam();
  FxPalEntry pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = FxPalEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
  MakePaletteVariant(pal, n);
  for (int i = 0; i < 256; ++i) {
    int source = i;
    if (i >= 16 && i <= 207) {
      const int v = n < 0 ? 0 : n > 23 ? 23 : n;
      source = v < 12 ? 16 + (i - 16 + v * 16) % 192 : (v - 11) * 16 + (i % 16);
    }
    EXPECT_EQ(source, pal[i].r) << "variant " << n << " entry " << i;
    EXPECT_EQ(255 - source, pal[i].g) << "variant " << n << " entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, PaletteVariants, testing::Values(0, 1, 11, 12, 13, 23, 24, 99, -3));

TEST(PaletteVariants, VariantOneMovesEntry32ToSixteen) {
  FxPalEntry pal[256];
  for (int i = 0; i < 256; ++i) pal[i] = FxPalEntry{static_cast<uint8_t>(i), 0, 0, 0};
  MakePaletteVariant(pal, 1);
  EXPECT_EQ(32, pal[16].r);
  EXPECT_EQ(16, pal[192].r);  // the first block went to the end of the range
  EXPECT_EQ(255, pal[255].r);
  MakePaletteVariant(pal, 12);  // the block at 16 repeated
  EXPECT_EQ(pal[16].r, pal[32].r);
  EXPECT_EQ(pal[31].r, pal[207].r);
}

}  // namespace
