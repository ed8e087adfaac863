// System sound n through the main window's sound service: the window thread
// plays it and SendMessage returns once it has started.
#include "game/objects/cmd_hooks.h"
#include "game/shell/game_window.h"

void PlaySe(int n) { SendMessageA(g_hMainWnd, WM_PLAYSE, static_cast<WPARAM>(n), 0); }
