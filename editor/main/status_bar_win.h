#pragma once
// The status bars of the map and palette windows, whose texts are set from
// their paint paths.
#include <windows.h>

// Sets the text of a status bar's part (SB_SIMPLEID for a simple bar) unless
// the bar shows that text already: setting it repaints the bar, and the paint
// paths run after every message, the idle step's among them.
void ShowStatusText(HWND bar, int part, const char* text);
