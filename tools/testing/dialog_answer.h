#pragma once
// Windows tests: answers the next file dialog of the given title from another
// thread, as a person would. With a name it confirms, typing the name first
// unless `typeName` is false (the dialog's own offer is confirmed then); with
// a null name it cancels. The name the dialog offered is kept.
#include <windows.h>

#include <dlgs.h>

#include <string>

namespace testing_util {

class cDialogAnswer {
 public:
  cDialogAnswer(const char* title, const char* name, bool typeName = true)
      : m_strTitle(title), m_strName(name ? name : ""), m_bOk(name != nullptr), m_bType(typeName) {
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~cDialogAnswer() {
    WaitForSingleObject(m_hThread, 10000);
    CloseHandle(m_hThread);
  }
  cDialogAnswer(const cDialogAnswer&) = delete;
  cDialogAnswer& operator=(const cDialogAnswer&) = delete;

  bool Found() const { return m_bFound; }
  // Valid once the dialog has closed (the object's scope has ended its wait
  // or the dialog call returned).
  const std::string& Offered() const { return m_strOffered; }

 private:
  static DWORD WINAPI Run(void* arg) {
    auto* self = static_cast<cDialogAnswer*>(arg);
    for (int i = 0; i < 5000 && !self->m_bFound; ++i) {
      HWND dlg = FindWindowA("#32770", self->m_strTitle.c_str());
      if (!dlg) {
        Sleep(2);
        continue;
      }
      self->m_bFound = true;
      Sleep(50);  // let the dialog finish its start-up
      // The name box: an edit on older dialogs, a combobox on newer ones.
      char offered[MAX_PATH] = {};
      const int box = GetDlgItem(dlg, edt1) ? edt1 : cmb13;
      GetDlgItemTextA(dlg, box, offered, MAX_PATH);
      self->m_strOffered = offered;
      if (self->m_bOk && self->m_bType) SetDlgItemTextA(dlg, box, self->m_strName.c_str());
      PostMessageA(dlg, WM_COMMAND, self->m_bOk ? IDOK : IDCANCEL, 0);
    }
    return 0;
  }
  std::string m_strTitle, m_strName;
  bool m_bOk, m_bType;
  volatile bool m_bFound = false;
  std::string m_strOffered;
  HANDLE m_hThread = nullptr;
};

}  // namespace testing_util
