#include "foundation/win/msgbox_win.h"

#include <windows.h>

#include "foundation/msgbox.h"

int WindowsMessageBox(const char* text, const char* caption, unsigned int type) {
  return MessageBoxA(GetActiveWindow(), text, caption, type);
}

void InstallWindowsMessageBox() { SetMessageBoxHandler(WindowsMessageBox); }
