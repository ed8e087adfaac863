#pragma once
// Millisecond clock, frame pacing and frame-rate measurement. All times are
// 32-bit milliseconds that wrap like timeGetTime; differences are taken
// unsigned so that the wrap after 49.7 days does not stall the pacing.
//
// The clock is injectable: tests install a fake one and never sleep. The
// windows programs install timeGetTime (foundation/win/timer_win.h); the default
// is the monotonic clock of the C library.
#include <cstdint>

typedef uint32_t (*ClockFn)();
typedef void (*SleepFn)(uint32_t ms);

// Null restores the defaults.
void SetClock(ClockFn now, SleepFn sleep);
uint32_t GetClockMs();
// Sleep(ms) of the installed clock; pacing loops call it with 1 between tries.
void SleepMs(uint32_t ms);

// The drawing layer tells whether the Direct3D back end exists and draws the
// frame-rate overlay through its debug text output. Null: no back end, nothing
// drawn.
typedef int (*Direct3DQueryFn)();
typedef void (*DebugTextFn)(void* surface, int x, int y, const char* text);
void SetFramePacingHooks(Direct3DQueryFn direct3dExists, DebugTextFn drawDebugText);

// Stores and returns the start of the frame step.
uint32_t StartFrameClock();
// With update, the time since StartFrameClock is measured and stored; the
// stored value is returned.
uint32_t FrameElapsed(int update);
// Mode 0 resets the shared counter (0); mode 2 answers whether it is 0; any
// other mode counts a call and answers 1 (restarting) on every n-th.
int FrameDivider(int mode, uint32_t n);
// With count, counts a frame; answers the frames of the last whole second.
uint32_t CountFps(int count);
// DirectDraw pacing: false while the next frame is not due; fps 0 never waits.
bool RateLimit(uint32_t fps);
// Direct3D pacing: frame k of each window is due at base + k * 1000 / fps; with
// showInfo and a surface, the frame-rate line is drawn on it.
bool WaitNextFrame(uint32_t fps, int showInfo, void* surface);

// The averages of the overlay (frame rate, step time), for display elsewhere.
uint32_t GetAverageFps();
uint32_t GetAverageStepTime();

// Forgets every pacing state, as at program start (tests).
void ResetFrameClocks();
