#pragma once
// Modal dialogs driven on the test's own thread: each step waits for a
// visible dialog of its caption and then acts on it, from a thread timer
// that every message loop of the thread (the modal loops too) dispatches.
// A step that opens a further modal dialog lets the next step run inside
// that dialog's loop. A dialog that never comes fails the script instead of
// holding the test.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace editor_win_test {

class cDialogScript {
 public:
  using Action = std::function<void(HWND)>;

  static cDialogScript& Get() {
    static cDialogScript s_Script;
    return s_Script;
  }
  void Then(const std::string& caption, Action act) {
    m_Steps.push_back({caption, std::move(act)});
    m_nSince = GetTickCount();
    if (!m_nTimer) m_nTimer = SetTimer(nullptr, 0, 5, &cDialogScript::Tick);
  }
  bool Done() const { return m_Steps.empty() && !m_bTimedOut; }
  // While a step pumps messages itself, the next step waits for it to end.
  void Hold(bool hold) { m_nHeld += hold ? 1 : -1; }
  bool TimedOut() const { return m_bTimedOut; }
  void Clear() {
    m_Steps.clear();
    m_Seen.clear();
    m_bTimedOut = false;
    m_nHeld = 0;
    Stop();
  }
  // The captions of the dialogs the steps acted on, in order.
  std::vector<std::string> m_Seen;

  // A visible dialog of this process with the caption, or null.
  static HWND FindShown(const std::string& caption) {
    HWND h = FindWindowA("#32770", caption.c_str());
    DWORD pid = 0;
    if (h) GetWindowThreadProcessId(h, &pid);
    return h && IsWindowVisible(h) && pid == GetCurrentProcessId() ? h : nullptr;
  }

 private:
  struct Step {
    std::string caption;
    Action act;
  };
  // A dialog that never comes would hold its opener's modal loop for good:
  // after this long every dialog of the thread is closed and the script fails.
  static constexpr DWORD kGiveUpMs = 20000;

  static BOOL CALLBACK CloseDialog(HWND hwnd, LPARAM) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0) PostMessageA(hwnd, WM_CLOSE, 0, 0);
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    cDialogScript& s = Get();
    if (s.m_nHeld) return;
    if (s.m_Steps.empty()) {
      s.Stop();
      return;
    }
    HWND dialog = FindShown(s.m_Steps.front().caption);
    if (!dialog) {
      if (GetTickCount() - s.m_nSince < kGiveUpMs) return;
      s.m_bTimedOut = true;
      s.m_Steps.clear();
      EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
      return;
    }
    Step step = std::move(s.m_Steps.front());
    s.m_Steps.pop_front();
    s.m_Seen.push_back(step.caption);
    // A step that opens a further dialog runs the next step in its loop.
    s.m_nSince = GetTickCount();
    step.act(dialog);
    s.m_nSince = GetTickCount();
  }
  void Stop() {
    if (m_nTimer) KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
  }
  std::deque<Step> m_Steps;
  UINT_PTR m_nTimer = 0;
  DWORD m_nSince = 0;
  int m_nHeld = 0;
  bool m_bTimedOut = false;
};

}  // namespace editor_win_test
