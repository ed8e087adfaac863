#include "editor/main/status_bar_win.h"

#include <commctrl.h>

#include <cstring>

void ShowStatusText(HWND bar, int part, const char* text) {
  if (!bar) return;
  char shown[256] = {};
  // A simple bar's text is set as SB_SIMPLEID but read back as part 0.
  const WPARAM read = part == SB_SIMPLEID ? 0 : static_cast<WPARAM>(part);
  if (LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, read, 0)) < sizeof(shown))
    SendMessageA(bar, SB_GETTEXTA, read, reinterpret_cast<LPARAM>(shown));
  if (strcmp(text, shown) != 0) SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}
