#pragma once
// The keyboard hook of the dialogs: a thread hook that brings key presses to
// the active dialog even while its focused control would swallow them, and
// keeps its hands off text typed through the input method.
#include <windows.h>

// Posted to the dialog for the hook keys; the dialog turns it into WM_KEYDOWN.
constexpr UINT WM_HOOKKEY = 2024;

// Space, the arrow keys, Delete and F1 to F8.
int IsHookKey(int virtualKey);

class cHook {
 public:
  ~cHook();
  // Stores the object under the window property "cHook" and installs the
  // thread's hook unless it exists; 1 when the hook exists afterwards.
  int KeyboardHook(HWND hwnd, int modeless);

  // The hook procedure (public so that tests can feed it keys).
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
  int m_bModeless = 0;
};

// At program shutdown.
void RemoveKeyboardHook();
int IsKeyboardHookInstalled();
// Ctrl as the hook last saw it.
int IsHookCtrlHeld();
