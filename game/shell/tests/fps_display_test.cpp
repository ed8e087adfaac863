/*
 * Checks that the average changes only when a block of 16 samples is complete and keeps its
 * previous value in between.
 */
#include <gtest/gtest.h>

#include "game/shell/fps_display.h"

namespace {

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
