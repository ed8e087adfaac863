#pragma once
// What a modal window of the editor (a message box, a file chooser, a
// dialog, the wait window) does to the editor's other windows while it
// waits, and which window takes the activation when the editor comes
// forward or a modal window has gone. Portable; the editor's windows apply
// it (modal_scope_win.h).
#include <vector>

// The windows to disable while a modal window waits: every shown, enabled
// one of `windows` but `owner` (null: none), whose modal loop disables it
// and gives it back itself, with the activation. They are given back in the
// reverse order, and only these: a window the author could not use before
// stays so. `isOpen(w)`: 1 when w is shown and enabled.
template <class Window, class IsOpen>
std::vector<Window> WindowsToHold(const std::vector<Window>& windows, Window owner, IsOpen isOpen) {
  std::vector<Window> held;
  for (const Window& w : windows)
    if (w != owner && isOpen(w)) held.push_back(w);
  return held;
}

// The window that takes the activation when the editor comes forward (the
// end of a test play) or gets it back (a modal window gone while every
// other was disabled): `wanted` when the author can use it; otherwise the
// front-most window the author can use, which is the box or dialog that
// waits over a disabled `wanted`, or the sheet over hidden ones, so that no
// window comes above one that waits and the keys go where the author looks.
// A palette lies above the window it serves (the world map's above the
// world map): its owner, when the author can use that too, takes the
// activation in its place, with the keys of the window the author edits.
// `wanted` again when none can (a minimised editor comes back through it).
// `frontToBack`: the editor's windows, front first; `canTake(w)`: 1 when w
// is shown and enabled and the author works in it; `ownerOf(w)`: the window
// that owns w (null: none).
template <class Window, class CanTake, class OwnerOf>
Window WindowToActivate(const std::vector<Window>& frontToBack, Window wanted, CanTake canTake, OwnerOf ownerOf) {
  if (wanted && canTake(wanted)) return wanted;
  for (const Window& w : frontToBack) {
    if (!canTake(w)) continue;
    Window take = w;
    // Owners form no cycle; the bound only keeps a broken model finite.
    size_t steps = frontToBack.size();
    for (Window o = ownerOf(take); o && canTake(o) && steps; o = ownerOf(o), --steps) take = o;
    return take;
  }
  return wanted;
}

// The window that had the activation when it was noted (as a test play
// started), to be given it back later: `had` while it exists, else the
// window that owned it (a palette gone with a rebuild, its main window) while
// that exists, else `fallback`. `exists(w)`: 1 while w is a window.
template <class Window, class Exists>
Window WindowToGiveBack(Window had, Window hadOwner, Window fallback, Exists exists) {
  if (had && exists(had)) return had;
  if (hadOwner && exists(hadOwner)) return hadOwner;
  return fallback;
}
