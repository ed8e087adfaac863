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
  // Step 100: the channel reads 0, 100, 200, 200 (turned), 100, then 100
  // again, turned at the bottom: the next rise shows the next colour.
  const uint32_t expected[] = {
      0xFF000000u, 0xFF640000u, 0xFFC80000u, 0xFFC80000u, 0xFF640000u,  // red
      0xFF006400u, 0xFF00C800u, 0xFF00C800u, 0xFF006400u,               // green
      0xFF000064u, 0xFF0000C8u, 0xFF0000C8u, 0xFF000064u,               // blue
      0xFF646400u, 0xFFC8C800u, 0xFFC8C800u, 0xFF646400u,               // yellow
      0xFF640000u, 0xFFC80000u,                                         // red again
  };
  for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i) {
    anim.Step(100, colors);
    EXPECT_EQ(expected[i], colors[9].dwVertexColor) << "frame " << i;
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

TEST(PaletteVariants, RotateOrRepeatAndKeepTheRest) {
  // Entry i holds i in red, so each row names the entry a variant put there.
  struct Row {
    int variant, entry, source;
  } rows[] = {
      {0, 16, 16},   {0, 207, 207},                 // unchanged
      {1, 16, 32},   {1, 191, 207}, {1, 192, 16},   {1, 207, 31},  // turned by one ramp
      {11, 16, 192}, {11, 31, 207}, {11, 32, 16},   {11, 207, 191},
      {12, 16, 16},  {12, 47, 31},  {12, 200, 24},  // ramp 0 everywhere
      {13, 16, 32},  {13, 207, 47},                 // ramp 1 everywhere
      {23, 16, 192}, {23, 100, 196},                // ramp 11 everywhere
      {24, 16, 192}, {99, 207, 207}, {-3, 16, 16},  // outside 0-23: the nearest
  };
  for (const Row& r : rows) {
    FxPalEntry pal[256];
    for (int i = 0; i < 256; ++i) pal[i] = FxPalEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
    MakePaletteVariant(pal, r.variant);
    EXPECT_EQ(r.source, pal[r.entry].r) << "variant " << r.variant << " entry " << r.entry;
    EXPECT_EQ(255 - r.source, pal[r.entry].g) << "variant " << r.variant << " entry " << r.entry;
    // The fixed colours and the animated groups stay whatever the variant.
    for (int i : {0, 15, 208, 239, 240, 255}) EXPECT_EQ(i, pal[i].r) << "variant " << r.variant << " entry " << i;
  }
}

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
