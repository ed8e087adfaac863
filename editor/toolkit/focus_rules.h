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
