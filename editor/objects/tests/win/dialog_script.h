#pragma once
// Modal dialogs driven on the test's own thread: each step waits for a
// visible dialog of its caption and then acts on it, from a thread timer
// that every message loop of the thread (the modal loops too) dispatches.
// A step that opens a further modal dialog lets the next step run inside
// that dialog's loop.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>

namespace objects_test {

class cDialogScript {
 public:
  using Action = std::function<void(HWND)>;

  static cDialogScript& Get() {
    static cDialogScript s_Script;
    return s_Script;
  }
  // Steps run in the order given; the script runs until every step ran.
  void Then(const std::string& caption, Action act) {
    m_Steps.push_back({caption, std::move(act)});
    if (!m_nTimer) m_nTimer = SetTimer(nullptr, 0, 5, &cDialogScript::Tick);
  }
  bool Done() const { return m_Steps.empty(); }
  // Steps that never found their dialog are dropped.
  void Clear() {
    m_Steps.clear();
    m_Seen.clear();
    Stop();
  }
  // The captions of the dialogs the steps found, in order.
  std::deque<std::string> m_Seen;

 private:
  struct Step {
    std::string caption;
    Action act;
  };
  static HWND FindShown(const std::string& caption) {
    HWND h = FindWindowA("#32770", caption.c_str());
    DWORD pid = 0;
    if (h) GetWindowThreadProcessId(h, &pid);
    return h && IsWindowVisible(h) && pid == GetCurrentProcessId() ? h : nullptr;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    cDialogScript& s = Get();
    if (s.m_Steps.empty()) {
      s.Stop();
      return;
    }
    HWND dialog = FindShown(s.m_Steps.front().caption);
    if (!dialog) return;
    Step step = std::move(s.m_Steps.front());
    s.m_Steps.pop_front();
    s.m_Seen.push_back(step.caption);
    step.act(dialog);
  }
  void Stop() {
    if (m_nTimer) KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
  }
  std::deque<Step> m_Steps;
  UINT_PTR m_nTimer = 0;
};

inline cDialogScript& Script() { return cDialogScript::Get(); }

// Common actions.
inline void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void CloseBox(HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }
// Lets the dialog paint and the display show it, for a screenshot: the
// thread's messages for a moment.
inline void LetItShow(DWORD ms = 300) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    GdiFlush();
    Sleep(10);
  }
}

}  // namespace objects_test
