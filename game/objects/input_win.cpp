// The keyboard and joysticks of Windows as an input source.
#include <windows.h>
#include <mmsystem.h>

#include "game/objects/input.h"
#include "game/objects/input_win.h"

namespace {

// Answers the key and joystick polls of the input record straight from the Win32 calls, keeping no
// state between them.
class cWinInput : public cInputSource {
 public:
  int IsKeyDown(int vk) override { return (GetAsyncKeyState(vk) & 0x8000) ? 1 : 0; }

  int ReadJoystick(int id, cJoyState& state) override {
    JOYINFOEX ji{};
    // joyGetPosEx needs the structure's size filled in before the call.
    ji.dwSize = sizeof(JOYINFOEX);  // 52
    ji.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;  // 0x83
    const MMRESULT r = joyGetPosEx(static_cast<UINT>(id), &ji);
    // A failed poll leaves the caller's state untouched.
    if (r != JOYERR_NOERROR) return static_cast<int>(r);
    state.dwXpos = ji.dwXpos;
    state.dwYpos = ji.dwYpos;
    state.dwButtons = ji.dwButtons;
    return 0;
  }
};

cWinInput s_WinInput;

}  // namespace

void UseKeyboardAndJoysticks() { SetInputSource(&s_WinInput); }
