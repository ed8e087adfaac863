#include "editor/toolkit/modal_box_win.h"

#include <windows.h>

#include "editor/toolkit/modal_scope_win.h"
#include "foundation/msgbox.h"
#include "foundation/win/msgbox_win.h"

int EditorMessageBox(const char* text, const char* caption, unsigned int type) {
  // A box owned by the main window alone left the palettes, sheets and world
  // map open to clicks while it asked: under the save question of Ctrl+O a
  // right click opened a data sheet, which the next stage then closed with
  // its edits.
  void* owner = nullptr;
  const HWND hwnd = GetMessageBoxOwner(&owner) ? static_cast<HWND>(owner) : GetActiveWindow();
  cModalScope hold(hwnd);
  return WindowsMessageBox(text, caption, type);
}
