#pragma once
// Test play: saving what the game program needs and starting it, and the
// notifications with which the game program reports its start and end.
#include <cstdint>

// Presses within this many milliseconds of a start are taken for a second
// press of the same key and ignored.
constexpr uint32_t kTestPlayRepeatMs = 3000;

// A test play of the open stage (0) or of the whole game (1); 1 when the game
// program was started.
int StartTestPlay(int wholeGame);

// The game program's copy-data notification of kind `kind`: 0 the game
// ended (or failed to start), 1 it started; other kinds are ignored.
void OnGameNotification(uintptr_t kind);

// The watch of the test play's game process (the ports call it while they
// watch one): a game that crashed or was killed sent no end notification,
// and the end of its process ends the test play instead. Whichever of the
// two signs comes first gives back what the test play took; the other then
// finds nothing to do.
void PollTestPlay();

// A stage that loads on the worker keeps the message pump running, and the
// game's end may be heard meanwhile; what the end gives back (the history
// made anew from the stage, the main window activated) must not touch the
// stage the worker is filling. While a hold lasts an end is only noted, and
// the last hold to go ends the test play then.
class cTestPlayEndHold {
 public:
  cTestPlayEndHold();
  ~cTestPlayEndHold();
  cTestPlayEndHold(const cTestPlayEndHold&) = delete;
  cTestPlayEndHold& operator=(const cTestPlayEndHold&) = delete;
};
