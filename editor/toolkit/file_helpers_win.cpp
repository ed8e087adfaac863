/*
 * Wraps the system calls the editor needs for memory, file lists, dropped files, the folder dialog
 * and cursors, and defines the text functions of cCtrl. Most functions report failure as 0. The
 * file lists are appended to the caller's vector, which is not cleared first. AppendTextF formats
 * and hands over to AppendText, which reads the window's text, extends it and sets it again.
 */
#include "editor/toolkit/file_helpers_win.h"

#include <shlobj.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/toolkit/dialog_extras.h"
#include "editor/toolkit/file_helpers.h"
#include "editor/toolkit/modal_scope_win.h"
#include "foundation/path.h"
#include "foundation/win/dialog.h"
#include "foundation/win/path_win.h"

uint64_t GetAvailPhysMemory() {
  MEMORYSTATUSEX status = {};
  // The system call fails unless the structure's size is filled in beforehand.
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullAvailPhys;
}

int ListFilesByExtension(std::vector<cString>* files, const char* folder, const char* extension) {
  if (!files || !folder || !extension) return 0;
  std::string pattern;
  if (!JoinFolderPath(&pattern, folder, (std::string("*.") + extension).c_str())) return 0;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  // No matching file also ends here, so 0 can mean an empty result as well as a bad folder.
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    std::string path;
    // A path too long for JoinFolderPath is left out and the search goes on.
    if (JoinFolderPath(&path, folder, found.cFileName)) files->push_back(path);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return 1;
}

int GetDroppedFiles(HDROP drop, std::vector<cString>* files) {
  if (!drop) return 0;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && files; ++i) {
    UINT length = DragQueryFileA(drop, i, nullptr, 0);
    // The reported length excludes the terminating zero: the buffer gets one byte more for the
    // call and loses it again afterwards.
    std::string name(length + 1, '\0');
    DragQueryFileA(drop, i, name.data(), length + 1);
    name.resize(length);
    files->push_back(name);
  }
  // Releases the drop handle even when files is null; the caller must not use it again.
  DragFinish(drop);
  return static_cast<int>(count);
}

namespace {
int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  // TRUE tells the dialog that data is a path text, not an item list.
  if (message == BFFM_INITIALIZED) SendMessageA(hwnd, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}
}  // namespace

int BrowseForFolder(HWND owner, char* output, const char* initialFolder, const char* title) {
  if (!output) return 0;
  // The caller's buffer must hold kMaxPath bytes; it is emptied first, so a cancelled dialog
  // leaves an empty text.
  memset(output, 0, kMaxPath);
  char initial[kMaxPath] = {};
  if (initialFolder) snprintf(initial, sizeof(initial), "%s", initialFolder);
  MakeAbsolutePath(initial);
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &BrowseCallback;
  // A pointer to a local buffer is enough, because the dialog call returns only after the dialog
  // has closed.
  info.lParam = reinterpret_cast<LPARAM>(initial);
  LPITEMIDLIST chosen = nullptr;
  {
    cModalScope hold(owner);
    chosen = SHBrowseForFolderA(&info);
  }
  if (!chosen) return 0;
  int ok = SHGetPathFromIDListA(chosen, output) ? 1 : 0;
  // The shell allocated the item list for us.
  CoTaskMemFree(chosen);
  return ok;
}

int ConfirmExit(HWND window) {
  return MessageBoxSafe(window, "終了しますか？\n", "終了確認", MB_YESNO) == IDYES ? 1 : 0;
}

// The shape lasts only until the next SetCursor, which a mouse move over a window usually brings.
void SetWaitCursor() { SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

void SetArrowCursor() { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }

// ---- window texts of controls

void cCtrl::GetText(std::string* out) const {
  if (!out) return;
  char text[1024] = {};
  if (m_hWnd) GetWindowTextA(m_hWnd, text, sizeof(text));
  *out = text;
}

void cCtrl::AppendText(const char* text) {
  cString all;
  GetText(&all);
  all.append(text ? text : "");
  SetText(all.c_str());
}

void cCtrl::AppendTextF(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // Output beyond 1023 bytes is cut and still terminated; a null format appends nothing.
  vsnprintf(text, sizeof(text), format ? format : "", args);
  va_end(args);
  AppendText(text);
}
