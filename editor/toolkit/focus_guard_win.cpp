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

LRESULT CALLBACK FocusGuardProc(int code, WPARAM wParam, LPARAM lParam) {
  MSG* msg = reinterpret_cast<MSG*>(lParam);
  if (code != MSGF_DIALOGBOX || !msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !msg->hwnd ||
      IsFocusReachable(msg->hwnd))
    return CallNextHookEx(s_hFocusGuard, code, wParam, lParam);
  // The key came to a window that nobody sees (the focus left behind in a
  // page or control hidden or disabled since): the focus comes out to the
  // controls around the outermost closed window, and the key goes there.
  HWND top = TopOf(msg->hwnd);
  HWND closed = OutermostClosedAbove(msg->hwnd, top, HolderOf, IsShownAndEnabled);
  HWND around = closed ? HolderOf(closed) : nullptr;
  if (around && FocusFirstControl(top, around, around)) {
    HWND focus = GetFocus();
    if (focus && focus != msg->hwnd && IsFocusReachable(focus)) PostMessageA(focus, msg->message, msg->wParam, msg->lParam);
  }
  return 1;
}
}  // namespace

int IsFocusReachable(HWND window) {
  return IsMnemonicWalkFinite(window, TopOf(window), HolderOf, IsShownAndEnabled);
}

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
