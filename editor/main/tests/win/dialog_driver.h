#pragma once
// Modal dialogs answered as an author would: the dialog is found by its
// caption from a thread of its own and driven there, while the dialog's
// thread keeps running its modal loop.
#include <windows.h>

#include <functional>
#include <string>

namespace editor_win_test {

// Runs `act` on the dialog of that caption once it is up; waits at most
// `ms` for it to show.
class cDialogDriver {
 public:
  cDialogDriver(const char* caption, std::function<void(HWND)> act, DWORD ms = 10000)
      : m_strCaption(caption), m_Act(std::move(act)), m_dwWait(ms) {
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~cDialogDriver() {
    WaitForSingleObject(m_hThread, m_dwWait + 10000);
    CloseHandle(m_hThread);
  }
  cDialogDriver(const cDialogDriver&) = delete;
  cDialogDriver& operator=(const cDialogDriver&) = delete;
  bool Found() const { return m_bFound; }

 private:
  static DWORD WINAPI Run(void* arg) {
    auto* self = static_cast<cDialogDriver*>(arg);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < self->m_dwWait) {
      HWND dialog = FindWindowA("#32770", self->m_strCaption.c_str());
      if (dialog && IsWindowVisible(dialog)) {
        self->m_bFound = true;
        // The dialog's thread answers once it waits in its message loop: its
        // start (focus, selection) has ended, however slow the machine.
        SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, self->m_dwWait, nullptr);
        self->m_Act(dialog);
        return 0;
      }
      Sleep(2);
    }
    return 0;
  }
  std::string m_strCaption;
  std::function<void(HWND)> m_Act;
  DWORD m_dwWait;
  volatile bool m_bFound = false;
  HANDLE m_hThread = nullptr;
};

inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

inline std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}

// Keys typed into an edit of the dialog, through its window procedure, over
// its whole text.
inline void TypeInto(HWND dialog, int id, const char* keys) {
  HWND edit = GetDlgItem(dialog, id);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char* p = keys; *p; ++p) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

}  // namespace editor_win_test
