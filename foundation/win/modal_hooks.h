#pragma once
// Around every modal window the framework runs (a dialog's DoModal, the file
// choosers): a program whose other windows must take no clicks or keys while
// one waits installs these (the editor, whose palettes and sheets are
// windows of their own); the game leaves them unset.
#include <windows.h>

struct ModalHooks {
  void (*Enter)(HWND owner) = nullptr;  // as the modal window begins, with its owner
  void (*Leave)() = nullptr;            // once it has gone
};
void SetModalHooks(const ModalHooks& hooks);

// Enter as it begins, Leave as it ends.
class cModalHooksScope {
 public:
  explicit cModalHooksScope(HWND owner);
  ~cModalHooksScope();
  cModalHooksScope(const cModalHooksScope&) = delete;
  cModalHooksScope& operator=(const cModalHooksScope&) = delete;
};
