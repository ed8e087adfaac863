/*
 * Create hands the object's pointer to the system, Proc stores it with the window and from then on
 * records each message before the framework's WndProc sees it. Tests post or send messages, drain
 * the queue with PumpMessages and count arrivals with Saw.
 */
#pragma once
// A plain top-level test window of the framework and a message pump.
#include <windows.h>

#include <vector>

#include "foundation/win/window.h"

class cTestWindow : public cTopLevelWindow {
 public:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      // Messages that come before WM_NCCREATE find no pointer and get the default handling. The
      // pointer is raw, so the object must outlive its window.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<cTestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self) {
      self->m_Messages.push_back(message);
      if (message == WM_CLOSE) return 0;  // tests look for it, nothing closes
      // WM_NCCREATE must reach DefWindowProcA even when handled: an answer of 0 would make
      // CreateWindowExA fail.
      if (self->WndProc(hwnd, message, wParam, lParam) && message != WM_NCCREATE) return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  void OnCreate(WPARAM, LPARAM) override { ++m_nCreated; }
  void OnPaint() override { ++m_nPainted; }

  HWND Create(const char* title, DWORD style, int x, int y, int w, int h) {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "TessalyTestWindow";
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      RegisterClassA(&wc);
      s_bRegistered = true;
    }
    return CreateWindowExA(0, "TessalyTestWindow", title, style, x, y, w, h, nullptr, nullptr,
                           GetModuleHandleA(nullptr), this);
  }

  int Saw(UINT message) const {
    int n = 0;
    for (UINT m : m_Messages) n += m == message;
    return n;
  }

  std::vector<UINT> m_Messages;
  int m_nCreated = 0;
  int m_nPainted = 0;
};

inline void PumpMessages() {
  MSG msg;
  // PeekMessageA does not wait, so the loop ends once the queue is empty.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
