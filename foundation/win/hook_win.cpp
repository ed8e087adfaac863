#include "foundation/win/hook.h"

#include <imm.h>

#include "foundation/msgbox.h"

namespace {
HHOOK s_hHook = nullptr;
int s_bCtrlHeld = 0;
const char kHookProp[] = "cHook";

cHook* HookOf(HWND hwnd) {
  if (!hwnd) return nullptr;
  cHook* hook = static_cast<cHook*>(GetPropA(hwnd, kHookProp));
  return hook && hook->m_hWnd == hwnd ? hook : nullptr;
}

// 1 while the input method composes text in the window.
int Composing(HWND hwnd) {
  HIMC imc = ImmGetContext(hwnd);
  if (!imc) {
    DebugErrorBoxF("Err ImmGetContext");
    return 0;
  }
  LONG len = ImmGetCompositionStringA(imc, GCS_COMPSTR, nullptr, 0);
  ImmReleaseContext(hwnd, imc);
  return len > 0 ? 1 : 0;
}

int IsDroppedCombo(HWND hwnd) {
  char name[16] = {};
  if (!hwnd || !GetClassNameA(hwnd, name, sizeof(name)) || lstrcmpiA(name, "ComboBox") != 0) return 0;
  return SendMessageA(hwnd, CB_GETDROPPEDSTATE, 0, 0) ? 1 : 0;
}

// 1 while the focus is in a combobox whose list is dropped (a drop-down
// combobox gives the focus to its edit): Escape and Enter close that list
// and are its alone.
int FocusOnDroppedList() {
  HWND focus = GetFocus();
  return focus && (IsDroppedCombo(focus) || IsDroppedCombo(GetParent(focus))) ? 1 : 0;
}

// A window that has the focus itself gets its keys from the queue, all but
// the presses that the dialog manager turns into its OK and Cancel or takes
// for its navigation (Space, the arrows). A copy of any other would give it
// the key twice: the map cleared a selection twice for one Q, into two undo
// steps, End scrolled two pages, and F5 asked for a second test play.
int ReachesByItself(const cHook* hook, WPARAM key, int released) {
  if (GetFocus() != hook->m_hWnd) return 0;
  if (released) return 1;
  switch (key) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_EXECUTE:
    case VK_CANCEL:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      return 0;
    default:
      return 1;
  }
}

void PostKeyDown(const cHook* hook, WPARAM key, LPARAM data) {
  // A modeless dialog leaves Ctrl combinations to the editor's accelerators.
  if (hook->m_bModeless && s_bCtrlHeld) return;
  if (ReachesByItself(hook, key, 0)) return;
  PostMessageA(hook->m_hWnd, WM_KEYDOWN, key, data);
}

void HandleKey(cHook* hook, WPARAM key, LPARAM data) {
  if (data & 0x80000000) {
    if (!(hook->m_bModeless && s_bCtrlHeld) && !ReachesByItself(hook, key, 1))
      PostMessageA(hook->m_hWnd, WM_KEYUP, key, data);
    return;
  }
  if (key == VK_TAB) return;
  // Handed on, the dialog would take them for its Cancel or OK and end
  // while the author only closed a list.
  if ((key == VK_ESCAPE || key == VK_RETURN) && FocusOnDroppedList()) return;
  if (key == VK_RETURN) {
    if (Composing(hook->m_hWnd)) return;
    PostKeyDown(hook, key, data);
    return;
  }
  int composing = Composing(hook->m_hWnd);
  if (!composing && IsHookKey(static_cast<int>(key))) {
    if (!ReachesByItself(hook, key, 0)) PostMessageA(hook->m_hWnd, WM_HOOKKEY, key, data);
    return;
  }
  // Space, arrows and Delete steer the composition: they stay with the input
  // method and the edit.
  if (composing && IsHookKey(static_cast<int>(key))) return;
  PostKeyDown(hook, key, data);
}
}  // namespace

int IsHookKey(int virtualKey) {
  if (virtualKey == VK_SPACE || virtualKey == VK_DELETE) return 1;
  if (virtualKey >= VK_LEFT && virtualKey <= VK_DOWN) return 1;
  return virtualKey >= VK_F1 && virtualKey <= VK_F8 ? 1 : 0;
}

cHook::~cHook() {
  if (m_hWnd && IsWindow(m_hWnd) && GetPropA(m_hWnd, kHookProp) == this) RemovePropA(m_hWnd, kHookProp);
}

int cHook::KeyboardHook(HWND hwnd, int modeless) {
  m_hWnd = hwnd;
  m_bModeless = modeless;
  SetPropA(hwnd, kHookProp, this);
  if (!s_hHook) s_hHook = SetWindowsHookExA(WH_KEYBOARD, HookProc, nullptr, GetCurrentThreadId());
  return s_hHook ? 1 : 0;
}

LRESULT CALLBACK cHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && code != HC_NOREMOVE) {
    // Ctrl is followed in every window of the thread: released in one
    // without a hook (a file dialog), it would stay held for the dialogs,
    // whose modeless ones then took no key at all.
    if (wParam == VK_CONTROL) s_bCtrlHeld = (lParam & 0x80000000) ? 0 : 1;
    cHook* hook = HookOf(GetActiveWindow());
    if (hook) HandleKey(hook, wParam, lParam);
  }
  return CallNextHookEx(s_hHook, code, wParam, lParam);
}

void RemoveKeyboardHook() {
  if (!s_hHook) return;
  UnhookWindowsHookEx(s_hHook);
  s_hHook = nullptr;
}

int IsKeyboardHookInstalled() { return s_hHook ? 1 : 0; }

int IsHookCtrlHeld() { return s_bCtrlHeld; }
