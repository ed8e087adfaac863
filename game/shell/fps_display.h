#pragma once
// The frame-rate text of System.ini's ShowFps: the frames shown in the last
// second and the average work time of a frame, refreshed every 16 frames.
#include <cstdint>

constexpr int kFpsSampleCount = 16;

extern uint32_t g_FpsSamples[kFpsSampleCount];  // frame work times, ms
extern int32_t g_nFpsSampleIndex;
extern int32_t g_nFpsAverage;

// Stores one frame's work time; every 16th sample refreshes the average.
void AddFpsSample(uint32_t elapsedMs);
void ResetFpsSamples();

// Where and how the text goes for a ShowFps value.
struct cFpsTextPlace {
  int bShown;
  int bFramed;  // framed window of font 1, else plain text of font 0
  int nFont;
  int x, y;
};
cFpsTextPlace FpsTextPlace(int showFps);

// "FPS%2d(%2d)" with the frames of the last second and the average.
constexpr const char* kFpsTextFormat = "FPS%2d(%2d)";
