#include "editor/toolkit/modal_box_win.h"

#include <windows.h>

#include <vector>

#include "foundation/msgbox.h"
#include "foundation/win/msgbox_win.h"

namespace {
struct cDisabled {
  HWND hKeep;
  std::vector<HWND> windows;
};

// The thread's shown and enabled top-level windows, but the box's owner
// (the box disables and enables that one itself, and gives it the
// activation back), disabled and noted.
BOOL CALLBACK DisableOther(HWND window, LPARAM lParam) {
  cDisabled* d = reinterpret_cast<cDisabled*>(lParam);
  if (window == d->hKeep || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  EnableWindow(window, FALSE);
  d->windows.push_back(window);
  return TRUE;
}
}  // namespace

int EditorMessageBox(const char* text, const char* caption, unsigned int type) {
  // A box owned by the main window alone left the palettes, sheets and world
  // map open to clicks while it asked: under the save question of Ctrl+O a
  // right click opened a data sheet, which the next stage then closed with
  // its edits.
  void* owner = nullptr;
  HWND hwnd = GetMessageBoxOwner(&owner) ? static_cast<HWND>(owner) : GetActiveWindow();
  cDisabled disabled = {hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(&disabled));
  const int answer = WindowsMessageBox(text, caption, type);
  for (auto it = disabled.windows.rbegin(); it != disabled.windows.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  return answer;
}
