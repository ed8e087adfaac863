/*
 * Paces frames and measures their rate on one replaceable millisecond clock. The pacing functions
 * never sleep: they answer whether a frame is due, and the caller tries again. Their counters
 * share one state object, while the clock and the drawing hooks stand apart from it. The overlay
 * averages are fed by WaitNextFrame from the figures that FrameElapsed and CountFps stored, so
 * those must be called with a nonzero argument for the averages to move.
 */
#include "foundation/frame_clock.h"

#include <time.h>

#include <cstdio>

namespace {

uint32_t DefaultNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Computed in 64 bits and then cut, so the value wraps cleanly at 2^32 ms.
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                               static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

void DefaultSleep(uint32_t ms) {
  timespec ts;
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  nanosleep(&ts, nullptr);
}

ClockFn s_Now = DefaultNow;
SleepFn s_Sleep = DefaultSleep;
Direct3DQueryFn s_Direct3DExists = nullptr;
DebugTextFn s_DrawDebugText = nullptr;

constexpr int kRingSize = 16;

struct SampleRing {
  uint32_t adwSample[kRingSize] = {};
  int nPos = 0;
  uint32_t dwAverage = 0;

  // The average changes only when the ring fills, so it stays 0 for the first 15 samples and then
  // holds for 16 at a time.
  void Add(uint32_t value) {
    adwSample[nPos++] = value;
    if (nPos < kRingSize) return;
    nPos = 0;
    uint64_t sum = 0;
    for (uint32_t v : adwSample) sum += v;
    dwAverage = static_cast<uint32_t>(sum / kRingSize);
  }
};

// One set per program; the frame functions run on one thread at a time.
struct ClockState {
  uint32_t dwStepStart = 0;
  uint32_t dwStepTime = 0;
  uint32_t dwDivider = 0;

  bool bFpsStarted = false;
  uint32_t dwFpsStart = 0;
  uint32_t dwFpsCount = 0;
  uint32_t dwFps = 0;

  bool bRateStarted = false;
  uint32_t dwNextDue = 0;

  bool bWaitStarted = false;
  uint32_t dwTime_OneSec = 0;
  uint32_t nFrameCt_OneSec = 0;
  SampleRing StepRing;
  SampleRing FpsRing;
  // Lets one sample pair in per drawn overlay; without it, each refused try of a polling loop
  // would add the same figures again.
  bool bOverlayDrawn = true;
};
ClockState s_State;

}  // namespace

void SetClock(ClockFn now, SleepFn sleep) {
  s_Now = now ? now : DefaultNow;
  s_Sleep = sleep ? sleep : DefaultSleep;
}

uint32_t GetClockMs() { return s_Now(); }

void SleepMs(uint32_t ms) { s_Sleep(ms); }

void SetFramePacingHooks(Direct3DQueryFn direct3dExists, DebugTextFn drawDebugText) {
  s_Direct3DExists = direct3dExists;
  s_DrawDebugText = drawDebugText;
}

uint32_t StartFrameClock() {
  s_State.dwStepStart = s_Now();
  return s_State.dwStepStart;
}

uint32_t FrameElapsed(int update) {
  if (update) s_State.dwStepTime = s_Now() - s_State.dwStepStart;
  return s_State.dwStepTime;
}

int FrameDivider(int mode, uint32_t n) {
  if (mode == 0) {
    s_State.dwDivider = 0;
    return 0;
  }
  if (mode == 2) return s_State.dwDivider == 0 ? 1 : 0;
  // With n = 3 the answers run 0, 0, 1; n of 0 or 1 answers 1 on every call.
  ++s_State.dwDivider;
  if (s_State.dwDivider < n) return 0;
  s_State.dwDivider = 0;
  return 1;
}

uint32_t CountFps(int count) {
  ClockState& s = s_State;
  uint32_t now = s_Now();
  if (!s.bFpsStarted) {
    s.bFpsStarted = true;
    s.dwFpsStart = now;
  }
  if (!count) return s.dwFps;
  if (now - s.dwFpsStart > 999) {
    s.dwFps = s.dwFpsCount;
    s.dwFpsStart = now;
    s.dwFpsCount = 0;
    return s.dwFps;
  }
  ++s.dwFpsCount;
  return s.dwFps;
}

bool RateLimit(uint32_t fps) {
  ClockState& s = s_State;
  uint32_t now = s_Now();
  if (!s.bRateStarted) {
    s.bRateStarted = true;
    s.dwNextDue = now;
  }
  if (fps == 0) return true;
  // Signed difference: "now below the due time" survives the 32-bit wrap.
  if (static_cast<int32_t>(now - s.dwNextDue) < 0) return false;
  // Counted from now, not from the missed due time, so a late frame is not followed by a burst.
  // The division drops the fraction: 60 fps gives 16 ms.
  s.dwNextDue = now + 1000 / fps;
  return true;
}

bool WaitNextFrame(uint32_t fps, int showInfo, void* surface) {
  ClockState& s = s_State;
  if (!s_Direct3DExists || !s_Direct3DExists() || fps == 0) return true;
  uint32_t now = s_Now();
  if (!s.bWaitStarted) {
    s.bWaitStarted = true;
    s.dwTime_OneSec = now;
  }
  if (showInfo && surface && s.bOverlayDrawn) {
    s.bOverlayDrawn = false;
    s.StepRing.Add(FrameElapsed(0));
    s.FpsRing.Add(CountFps(0));
  }
  // Taken from the window's base, so fractions do not add up: at 60 fps frame 1 is due at 16.67
  // ms, passing at 17, and frame 3 at 50.
  double due = static_cast<double>(s.nFrameCt_OneSec) * 1000.0 / static_cast<double>(fps);
  if (due > static_cast<double>(now - s.dwTime_OneSec)) return false;
  ++s.nFrameCt_OneSec;
  if (s.nFrameCt_OneSec >= fps) {
    s.nFrameCt_OneSec = 0;
    s.dwTime_OneSec = now;
  }
  if (showInfo && surface) {
    char line[160];
    snprintf(line, sizeof(line), "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u", s.FpsRing.dwAverage,
             s.StepRing.dwAverage, s.dwTime_OneSec, s.nFrameCt_OneSec);
    if (s_DrawDebugText) s_DrawDebugText(surface, 0, 0, line);
    s.bOverlayDrawn = true;
  }
  return true;
}

uint32_t GetAverageFps() { return s_State.FpsRing.dwAverage; }
uint32_t GetAverageStepTime() { return s_State.StepRing.dwAverage; }

// The installed clock and hooks stay.
void ResetFrameClocks() { s_State = ClockState(); }
