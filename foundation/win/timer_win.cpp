/*
 * Feeds the frame clock from timeGetTime and Sleep. Its 32-bit milliseconds wrap after about 49.7
 * days, so compare times by unsigned subtraction.
 */
#include "foundation/win/timer_win.h"

#include <windows.h>
#include <mmsystem.h>

#include "foundation/frame_clock.h"

namespace {
uint32_t NowTimeGetTime() { return timeGetTime(); }
void SleepWin(uint32_t ms) { Sleep(ms); }
}  // namespace

uint32_t TimeGetTimeMs() { return timeGetTime(); }

void UseSystemTimer() { SetClock(NowTimeGetTime, SleepWin); }

void BeginTimerResolution() { timeBeginPeriod(1); }

void EndTimerResolution() { timeEndPeriod(1); }
