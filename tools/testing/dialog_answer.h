#pragma once
// Windows tests: answers the next file dialog of the given title from another
// thread, as a person would. With a name it confirms, typing the name first
// unless `typeName` is false (the dialog's own offer is confirmed then); with
// a null name it cancels. The name the dialog offered is kept, and with
// `list` the names its file list shows.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <string>
#include <vector>

namespace testing_util {

class cDialogAnswer {
 public:
  cDialogAnswer(const char* title, const char* name, bool typeName = true, bool list = false)
      : m_strTitle(title), m_strName(name ? name : ""), m_bOk(name != nullptr), m_bType(typeName), m_bList(list) {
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
  // The names of the file list when the dialog was answered (with `list`).
  const std::vector<std::string>& Listed() const { return m_vListed; }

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
      if (self->m_bList) self->m_vListed = ListedNames(dlg);
      if (self->m_bOk && self->m_bType) SetDlgItemTextA(dlg, box, self->m_strName.c_str());
      PostMessageA(dlg, WM_COMMAND, self->m_bOk ? IDOK : IDCANCEL, 0);
    }
    return 0;
  }
  // The file list of the dialog: the list box of an old-style dialog, or the
  // list view of an Explorer-style one. The dialog may belong to another
  // process: the list view writes an item's text into memory of its own
  // process, so the request and the text travel through a block there.
  static std::vector<std::string> ListedNames(HWND dlg) {
    std::vector<std::string> names;
    HWND box = GetDlgItem(dlg, lst1);
    if (box && IsWindowVisible(box)) {
      const int n = static_cast<int>(SendMessageA(box, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char text[MAX_PATH] = {};
        if (SendMessageA(box, LB_GETTEXTLEN, i, 0) < MAX_PATH) SendMessageA(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        names.push_back(text);
      }
      return names;
    }
    HWND view = nullptr;
    EnumChildWindows(
        dlg,
        [](HWND child, LPARAM found) -> BOOL {
          char cls[32] = {};
          GetClassNameA(child, cls, sizeof(cls));
          if (lstrcmpiA(cls, WC_LISTVIEWA) != 0) return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&view));
    if (!view) return names;
    // The view fills itself from the folder: a moment to do so.
    for (int i = 0; i < 50 && SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) == 0; ++i) Sleep(20);
    DWORD pid = 0;
    GetWindowThreadProcessId(view, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return names;
    const SIZE_T size = sizeof(LVITEMA) + MAX_PATH;
    char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
      const int n = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = remote + sizeof(LVITEMA);
        item.cchTextMax = MAX_PATH;
        char text[MAX_PATH] = {};
        SIZE_T moved = 0;
        if (!WriteProcessMemory(process, remote, &item, sizeof(item), &moved)) break;
        SendMessageA(view, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(remote));
        if (!ReadProcessMemory(process, remote + sizeof(LVITEMA), text, MAX_PATH - 1, &moved)) break;
        names.push_back(text);
      }
      VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return names;
  }

  std::string m_strTitle, m_strName;
  bool m_bOk, m_bType, m_bList;
  std::vector<std::string> m_vListed;
  volatile bool m_bFound = false;
  std::string m_strOffered;
  HANDLE m_hThread = nullptr;
};

}  // namespace testing_util
