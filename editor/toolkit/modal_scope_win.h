#pragma once
// The editor's modal windows: while one waits (a message box, a file
// chooser, a dialog of the main window, the wait window, a data sheet), the
// editor's other windows take no clicks or keys; afterwards they are as they
// were, and one of them has the activation. The rules are modal_rules.h.
#include <windows.h>

#include <vector>

class cWindowList;

// The thread's shown, enabled windows but `keep`'s own (its top-level
// window; null: none) disabled, for as long as the object lives or until
// Release; exactly those are enabled again, in the reverse order. With
// `list`, its hidden, enabled windows too: a window that a modeless holder
// (a data sheet) outlives may be shown meanwhile. Every allocation comes
// before the first window is disabled: once one is, the object gives it
// back, whatever fails.
class cWindowHold {
 public:
  explicit cWindowHold(HWND keep, const cWindowList* list = nullptr);
  ~cWindowHold() { Release(); }
  cWindowHold(const cWindowHold&) = delete;
  cWindowHold& operator=(const cWindowHold&) = delete;
  void Release();

 private:
  std::vector<HWND> m_Held;
};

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
  cWindowHold m_Hold;
};

// 1 while a modal window of the editor waits for the author (a box, a file
// chooser, a modal dialog, the wait window of a long operation).
int IsModalWindowWaiting();

// The shown windows and sheets of a window list hidden for as long as the
// object lives; exactly those are shown again.
class cListWindowsHidden {
 public:
  explicit cListWindowsHidden(cWindowList* list);
  ~cListWindowsHidden();
  cListWindowsHidden(const cListWindowsHidden&) = delete;
  cListWindowsHidden& operator=(const cListWindowsHidden&) = delete;

 private:
  std::vector<HWND> m_Hidden;
};

// Brings the editor forward with `wanted` active, or, while `wanted` is
// disabled under a box or dialog that waits or hidden under a sheet, that
// window; a palette in front of the window it serves leaves the activation
// to that window. No window comes above one that waits.
void ActivateEditorWindow(HWND wanted);

// The editor's window the author is in (as a test play starts), to be
// given the activation back later.
struct ACTIVENOTE {
  HWND hWindow = nullptr;
  // Its owner when the author works in that too (a palette's main window).
  HWND hOwner = nullptr;
};
ACTIVENOTE NoteActiveWindow();
// The noted window activated as ActivateEditorWindow does; its owner when it
// is gone, `fallback` when both are.
void GiveActivationBack(const ACTIVENOTE& note, HWND fallback);

// Every modal window of the framework (each dialog's DoModal, the file
// choosers) holds the editor's windows as the boxes do, for as long as it
// waits.
void InstallModalHolds();
