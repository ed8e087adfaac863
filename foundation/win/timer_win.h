#pragma once
// The system timer behind the frame clock: timeGetTime milliseconds, Sleep, and
// the 1 ms timer resolution that the pacing loops' Sleep(1) needs.
#include <cstdint>

uint32_t TimeGetTimeMs();
// Installs timeGetTime and Sleep as the frame clock (foundation/frame_clock.h).
void UseSystemTimer();
// timeBeginPeriod(1) / timeEndPeriod(1); each begin needs its end at shutdown.
void BeginTimerResolution();
void EndTimerResolution();
