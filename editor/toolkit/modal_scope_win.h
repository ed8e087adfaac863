#pragma once
// The editor's modal windows: while one waits (a message box, a file
// chooser, a dialog of the main window, the wait window), the editor's other
// windows take no clicks or keys; afterwards they are as they were, and one
// of them has the activation. The rules are modal_rules.h.
#include <windows.h>

#include <vector>

class cModalScope {
 public:
  // `owner`: the modal window's owner, which its modal loop disables and
  // gives back itself; null for a modal window without a loop of its own
  // (the wait window), which holds every other window.
  explicit cModalScope(HWND owner);
  ~cModalScope();
  cModalScope(const cModalScope&) = delete;
  cModalScope& operator=(const cModalScope&) = delete;

 private:
  // The active window when the scope began, and the windows it disabled.
  HWND m_hHad = nullptr;
  std::vector<HWND> m_Held;
};

// Brings the editor forward with `wanted` active, or, while `wanted` is
// disabled under a box or dialog that waits or hidden under a sheet, that
// window: no window comes above one that waits.
void ActivateEditorWindow(HWND wanted);

// Every modal window of the framework (each dialog's DoModal, the file
// choosers) holds the editor's windows as the boxes do, for as long as it
// waits.
void InstallModalHolds();
