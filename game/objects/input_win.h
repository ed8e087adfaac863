#pragma once
// Makes every cInput read the keyboard (GetAsyncKeyState) and the joysticks
// (joyGetPosEx). The game calls it once at start-up, before the first frame.
void UseKeyboardAndJoysticks();
