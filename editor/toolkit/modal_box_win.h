#pragma once
// The editor's message box: modal over every window of the editor, not over
// its owner alone.

// As the Windows message box behind MessageBoxSafe (foundation/win/
// msgbox_win.h), owned as MessageBoxOwned asks or by the active window,
// with the thread's other shown windows disabled while it waits for its
// answer and given back as they were.
int EditorMessageBox(const char* text, const char* caption, unsigned int type);
