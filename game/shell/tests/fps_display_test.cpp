#include <gtest/gtest.h>

#include "game/shell/fps_display.h"

namespace {

TEST(FpsDisplay, PlacementByShowFps) {
  struct Case {
    int showFps, shown, framed, font, x, y;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {2, 1, 0, 0, 549, 469},  // plain text, font 0
      {1, 1, 1, 1, 495, 463},  // framed window, font 1
      {3, 1, 1, 1, 495, 463},
      {-1, 1, 1, 1, 495, 463},
  };
  for (const Case& c : cases) {
    const cFpsTextPlace p = FpsTextPlace(c.showFps);
    EXPECT_EQ(c.shown, p.bShown) << c.showFps;
    if (!c.shown) continue;
    EXPECT_EQ(c.framed, p.bFramed) << c.showFps;
    EXPECT_EQ(c.font, p.nFont) << c.showFps;
    EXPECT_EQ(c.x, p.x) << c.showFps;
    EXPECT_EQ(c.y, p.y) << c.showFps;
  }
}

TEST(FpsDisplay, AverageRefreshesEverySixteenFrames) {
  ResetFpsSamples();
  for (int i = 0; i < 15; ++i) AddFpsSample(10);
  EXPECT_EQ(0, g_nFpsAverage);
  AddFpsSample(25);  // (15 x 10 + 25) / 16 = 10.9, rounded down
  EXPECT_EQ(10, g_nFpsAverage);
  EXPECT_EQ(0, g_nFpsSampleIndex);
  for (int i = 0; i < 15; ++i) AddFpsSample(40);
  EXPECT_EQ(10, g_nFpsAverage);
  AddFpsSample(40);
  EXPECT_EQ(40, g_nFpsAverage);
}

}  // namespace
