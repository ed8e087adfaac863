/*
 * Supplies the handler that shows message boxes through MessageBoxA, falling back to the active
 * window when GetMessageBoxOwner reports no owner.
 */
#include "foundation/win/msgbox_win.h"

#include <windows.h>

#include "foundation/msgbox.h"

int WindowsMessageBox(const char* text, const char* caption, unsigned int type) {
  void* owner = nullptr;
  const HWND hwnd = GetMessageBoxOwner(&owner) ? static_cast<HWND>(owner) : GetActiveWindow();
  return MessageBoxA(hwnd, text, caption, type);
}

void InstallWindowsMessageBox() { SetMessageBoxHandler(WindowsMessageBox); }
