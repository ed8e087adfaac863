#include "editor/main/status_bar_win.h"

#include <commctrl.h>

#include <cstring>

void ShowStatusText(HWND bar, int part, const char* text) {
  if (!bar) return;
  char shown[256] = {};
  const WPARAM index = static_cast<WPARAM>(part);
  if (LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, index, 0)) < sizeof(shown))
    SendMessageA(bar, SB_GETTEXTA, index, reinterpret_cast<LPARAM>(shown));
  if (strcmp(text, shown) != 0) SendMessageA(bar, SB_SETTEXTA, index, reinterpret_cast<LPARAM>(text));
}
