#pragma once
// Whether the dialog manager's search for a key's mnemonic can end. It looks
// for the control whose "&" letter is the key by walking the dialog's windows
// in order from the one the key came to: into the children of every shown
// and enabled window, on to the next sibling, up to the parent when the
// siblings run out, round again from the dialog's first child, until it is
// back where it began. It never goes into a hidden or disabled window, so a
// key that comes to a window inside one (the focus left on a page the sheet
// has hidden since, or in a combobox disabled around its edit) sends it
// round for ever, with the editor's one thread, and every unsaved edit.
// Portable; the editor's message filter and its sheets apply it
// (focus_guard_win.h).

// 1 when the walk from `from` comes back to it: every window above it, up to
// `dialog` (not included), is shown and enabled; 1 as well for a window that
// is not inside the dialog, which the dialog manager leaves alone.
// `parentOf(w)`: the window that holds w as a child, a null window above a
// top-level window; `isOpen(w)`: 1 when w is shown and enabled.
template <class Window, class ParentOf, class IsOpen>
int IsMnemonicWalkFinite(Window from, Window dialog, ParentOf parentOf, IsOpen isOpen) {
  int open = 1;
  for (Window w = from; w && w != dialog;) {
    w = parentOf(w);
    if (w == dialog) return open;
    if (w && !isOpen(w)) open = 0;
  }
  return 1;
}

// The outermost window between `from` and `dialog` that is hidden or
// disabled, or a null window when there is none: the focus goes back out to
// its parent's controls.
template <class Window, class ParentOf, class IsOpen>
Window OutermostClosedAbove(Window from, Window dialog, ParentOf parentOf, IsOpen isOpen) {
  Window closed{};
  for (Window w = from; w && w != dialog;) {
    w = parentOf(w);
    if (w && w != dialog && !isOpen(w)) closed = w;
  }
  return closed;
}

// Whether a key that came to a window nobody sees goes on to the control the
// focus came out to. The author pressed it without a visible focus, so it
// was meant for no control there: a key that only looks up a mnemonic or a
// menu (with Alt), moves the focus (Tab), cancels (Esc) or is a function key
// does what it would have done; any other would type into or change a
// control the author never chose (a letter into an empty name box, an arrow
// in a list), and only brings the focus back into view.
// `message` and `key`: the window message of the key and its wParam.
inline int KeyFollowsFocusOut(unsigned message, unsigned long long key) {
  enum : unsigned { kKeyDown = 0x100, kSysKeyDown = 0x104, kSysKeyUp = 0x105, kSysChar = 0x106 };
  enum : unsigned long long { kTab = 0x09, kEscape = 0x1B, kF1 = 0x70, kF24 = 0x87 };
  if (message == kSysKeyDown || message == kSysKeyUp || message == kSysChar) return 1;
  if (message != kKeyDown) return 0;
  return key == kTab || key == kEscape || (key >= kF1 && key <= kF24) ? 1 : 0;
}
