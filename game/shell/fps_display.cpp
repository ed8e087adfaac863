/*
 * Averages frame work times over blocks of 16 samples and places the frame-rate text.
 */
#include "game/shell/fps_display.h"

#include <cstring>

void AddFpsSample(uint32_t elapsedMs) {
  g_FpsSamples[g_nFpsSampleIndex] = elapsedMs;
  if (++g_nFpsSampleIndex < kFpsSampleCount) return;
  g_nFpsSampleIndex = 0;
  uint32_t sum = 0;
  for (uint32_t s : g_FpsSamples) sum += s;
  // Whole milliseconds, rounded down: a sum of 270 gives 16. Until the next block is full, this
  // value stays.
  g_nFpsAverage = static_cast<int32_t>(sum / kFpsSampleCount);
}

void ResetFpsSamples() {
  memset(g_FpsSamples, 0, sizeof(g_FpsSamples));
  g_nFpsSampleIndex = 0;
  g_nFpsAverage = 0;
}

cFpsTextPlace FpsTextPlace(int showFps) {
  if (showFps == 0) return {0, 0, 0, 0, 0};
  if (showFps == 2) return {1, 0, 0, 549, 469};
  return {1, 1, 1, 495, 463};
}
