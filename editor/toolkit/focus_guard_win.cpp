#include "editor/toolkit/focus_guard_win.h"

#include "editor/toolkit/focus_rules.h"

namespace {
HHOOK s_hFocusGuard = nullptr;

// The window that holds a child; none above a top-level window (whose
// GetParent is its owner, which the dialog manager's walk never climbs to).
HWND HolderOf(HWND window) {
  if (!window || !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return nullptr;
  return GetAncestor(window, GA_PARENT);
}

int IsShownAndEnabled(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE ? 1 : 0;
}

// The dialog manager may walk from any dialog that holds the window up to
// its top-level one: the whole way up must be open.
HWND TopOf(HWND window) { return window ? GetAncestor(window, GA_ROOT) : nullptr; }

// The window nobody sees that holds the focus window, or the window itself:
// the outermost hidden or disabled window inside its top-level one (a page
// the sheet hid since, a combobox disabled around its edit), else the
// control itself when it was hidden or disabled after it took the focus.
// Null when the author sees the window.
HWND ClosedWindowOf(HWND window) {
  if (HWND closed = OutermostClosedAbove(window, TopOf(window), HolderOf, IsShownAndEnabled)) return closed;
  return HolderOf(window) && !IsShownAndEnabled(window) ? window : nullptr;
}

LRESULT CALLBACK FocusGuardProc(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  HWND closed = code == MSGF_DIALOGBOX && msg && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && msg->hwnd
                    ? ClosedWindowOf(msg->hwnd)
                    : nullptr;
  if (!closed) return CallNextHookEx(s_hFocusGuard, code, wParam, lParam);
  // The key came to a window that nobody sees: the focus comes out to the
  // controls around the closed window, and only a key that types nothing
  // goes there (focus_rules.h).
  HWND top = TopOf(msg->hwnd);
  HWND around = HolderOf(closed);
  if (around && FocusFirstControl(top, around, around) && KeyFollowsFocusOut(msg->message, msg->wParam)) {
    HWND focus = GetFocus();
    if (focus && focus != msg->hwnd && IsFocusReachable(focus)) PostMessageA(focus, msg->message, msg->wParam, msg->lParam);
  }
  return 1;
}
}  // namespace

int IsFocusReachable(HWND window) {
  return IsMnemonicWalkFinite(window, TopOf(window), HolderOf, IsShownAndEnabled);
}

int IsFocusInView(HWND window) { return window && IsWindow(window) && !ClosedWindowOf(window) ? 1 : 0; }

int FocusFirstControl(HWND dialog, HWND container, HWND fallback) {
  HWND first = container ? GetNextDlgTabItem(container, nullptr, FALSE) : nullptr;
  if (first && (first == container || !IsChild(container, first) || !IsFocusReachable(first))) first = nullptr;
  HWND target = first ? first : fallback;
  if (!target) return 0;
  if (dialog && dialog != target && IsChild(dialog, target))
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
  else
    SetFocus(target);
  HWND focus = GetFocus();
  return focus && IsFocusReachable(focus) ? 1 : 0;
}

void InstallFocusGuard() {
  if (!s_hFocusGuard) s_hFocusGuard = SetWindowsHookExA(WH_MSGFILTER, FocusGuardProc, nullptr, GetCurrentThreadId());
}

void RemoveFocusGuard() {
  if (s_hFocusGuard) UnhookWindowsHookEx(s_hFocusGuard);
  s_hFocusGuard = nullptr;
}
