#pragma once
// Keys and the focus kept where the dialog manager can find them
// (focus_rules.h): a sheet that brings another page to the front takes the
// focus along onto it, and a message filter of the editor's thread moves the
// focus out of a hidden or disabled window that a key comes to, onto a
// control that the author can see, before any dialog's keyboard handling
// looks for its mnemonic; the key goes on there only when it types nothing.
#include <windows.h>

// 1 when the dialog manager's walk from the window comes back to it: every
// window that holds it, below its top-level window, is shown and enabled.
int IsFocusReachable(HWND window);
// 1 when the author sees the window as one that can have the focus: it is
// reachable, and a control is itself shown and enabled.
int IsFocusInView(HWND window);
// The focus on the first control of `container` (a page, a dialog) that
// takes it from the Tab key, through `dialog` so that it moves its default
// button with it; on `fallback` when there is none. 1 when the focus can be
// reached afterwards.
int FocusFirstControl(HWND dialog, HWND container, HWND fallback);
// The message filter of this thread, once; every modal loop of the thread
// (dialog boxes, menus' dialogs) passes keys through it as well.
void InstallFocusGuard();
void RemoveFocusGuard();
