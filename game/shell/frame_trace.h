#pragma once
// The frame trace for tests that drive Game.exe: when TESSALY_FRAMES names a
// file, one line per presented frame is appended to it: the frame's number
// and the state it started from, the scene, its step and sub-step and the
// menu cursor's row,
//   <frame> <scene> <step> <sub-step> <row>
// e.g. "412 title slots 1 0", so that a test keeps step with the game's
// frames and waits for a scene instead of the clock. The frames of a stage's
// jobs (message windows, the ranking view) run on threads of their own while
// the game thread waits, and are not traced. Nothing is done without the
// variable. Windows code of the shell only: play never reads it.
#include <cstdint>

struct cTracedFrame {
  int32_t nScene;
  int32_t nStep;
  int32_t nSubStep;
  int32_t nRow;
};

// The state the next frame starts from.
cTracedFrame TracedFrame();
// One line for the frame just presented, which started from `start`.
void TraceFrame(const cTracedFrame& start);
