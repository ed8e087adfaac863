/*
 * Puts Windows calls behind the editor's ports. InstallWindowsPorts overwrites the table's entries
 * except the two file writers, which keep their defaults. Starting a program also starts a timer
 * that polls the test play until ReleaseProgram stops it, so a process handed out by StartProgram
 * has to come back there.
 */
#include "editor/main/editor_ports_win.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "editor/main/editor_ports.h"
#include "editor/main/frame_window.h"
#include "editor/main/input_dialogs.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/program_files_win.h"
#include "editor/main/test_play.h"
#include "editor/toolkit/file_helpers_win.h"
#include "foundation/path.h"
#include "foundation/win/filedlg.h"
#include "foundation/win/path_win.h"

namespace {
int64_t FreeMemory() {
  const uint64_t free = GetAvailPhysMemory();
  // Clamped, since a larger unsigned value would turn negative in the signed result.
  return free > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(free);
}

int ChooseOpen(void* owner, std::string* path, const char* folder, const char* title, const char* filter,
               const char* defaultExtension) {
  char buffer[kMaxPath] = {};
  if (!OpenFileDialog(static_cast<HWND>(owner), buffer, kMaxPath, folder, title, filter, defaultExtension, 0, nullptr))
    return 0;
  *path = buffer;
  return 1;
}

int ChooseSave(void* owner, std::string* path, const char* folder, const char* title, const char* filter,
               const char* defaultExtension) {
  char buffer[kMaxPath] = {};
  // Preloads the offered name; one longer than the buffer is cut but still ends in a zero byte.
  snprintf(buffer, sizeof(buffer), "%s", path->c_str());
  if (!SaveFileDialog(static_cast<HWND>(owner), buffer, folder, title, filter, defaultExtension,
                      path->empty() ? 0 : 1))
    return 0;
  *path = buffer;
  return 1;
}

void OpenWait(const char* message, const char* caption) {
  // Before the main editor window exists, the frame window owns the wait window.
  cWindow* owner = g_pMainEditWindow ? static_cast<cWindow*>(g_pMainEditWindow) : &g_FrameWindow;
  OpenWaitMessage(owner, &g_WindowList, message, caption, owner, nullptr, 1);
}

int MakeRelative(std::string* path) { return MakeRelativePath(*path); }

// The game's process is looked at this often while a test play runs: a game
// that crashed or was killed tells the editor nothing.
constexpr UINT kGameWatchMs = 250;
// Id of the one watch timer; 0 while none runs.
UINT_PTR s_nGameWatch = 0;

void CALLBACK WatchGame(HWND, UINT, UINT_PTR, DWORD) { PollTestPlay(); }

intptr_t StartProgram(void* owner, const char* program, const char* argument, void** process) {
  // As the plain shell start, with the process kept.
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof(info);
  // Keeps the process handle for the watch and silences the shell's own error box, so reporting a
  // failure is left to the caller.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.hwnd = static_cast<HWND>(owner);
  info.lpVerb = "open";
  info.lpFile = program;
  info.lpParameters = argument;
  info.nShow = SW_SHOW;
  const BOOL started = ShellExecuteExA(&info);
  const intptr_t result = reinterpret_cast<intptr_t>(info.hInstApp);
  if (!started || result <= 32) {
    if (info.hProcess) CloseHandle(info.hProcess);
    // A failed start must not look like success: error 2 is returned as it is, but a failure that
    // left 42 in hInstApp gives 0.
    return result <= 32 ? result : 0;
  }
  *process = info.hProcess;
  // The shell can succeed without giving a process, and then there is nothing to watch. A timer
  // without a window gets its id from the system, and its callback runs from the message loop.
  if (info.hProcess && !s_nGameWatch) s_nGameWatch = SetTimer(nullptr, 0, kGameWatchMs, WatchGame);
  return result;
}

// A timeout of zero only tests the process and returns at once.
int ProgramEnded(void* process) { return WaitForSingleObject(static_cast<HANDLE>(process), 0) == WAIT_OBJECT_0 ? 1 : 0; }

void ReleaseProgram(void* process) {
  if (s_nGameWatch) KillTimer(nullptr, s_nGameWatch);
  // Zeroed so that the next start sets a new timer.
  s_nGameWatch = 0;
  CloseHandle(static_cast<HANDLE>(process));
}

int ListPrograms(std::vector<cString>* names) {
  char folder[kMaxPath] = {};
  if (!GetCurrentDirectoryA(kMaxPath, folder)) return 0;
  // Collected apart, so a failed listing adds nothing to the caller's names.
  std::vector<cString> found;
  if (!ListFilesByExtension(&found, folder, "exe")) return 0;
  for (cString& f : found) {
    GetFileNamePart(f);
    names->push_back(f);
  }
  return names->empty() ? 0 : 1;
}

int ReadProgramString(const char* program, int number, std::u16string* text) {
  // The loader searches its own folders for a bare name before the current
  // one: a program of that name beside the editor or in the system folder
  // would be read instead of the listed one.
  char full[kMaxPath] = {};
  const DWORD length = GetFullPathNameA(program, kMaxPath, full, nullptr);
  // A result of kMaxPath or more is the size needed, meaning the buffer holds no usable path.
  if (length == 0 || length >= kMaxPath) return 0;
  // Mapped as data, so none of the program's code runs.
  HMODULE module = LoadLibraryExA(full, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return 0;
  wchar_t* read = LoadStringResource(module, number);
  FreeLibrary(module);
  if (!read) return 0;
  // wchar_t has 16 bits on Windows, so the units match char16_t; the text is a separate array,
  // still valid after FreeLibrary and deleted here.
  text->assign(reinterpret_cast<const char16_t*>(read));
  delete[] read;
  return 1;
}
}  // namespace

void InstallWindowsPorts() {
  // This call fills in the defaults first if nobody has yet, so they cannot later overwrite the
  // entries set below.
  cEditorPorts& p = EditorPorts();
  p.FreeMemory = FreeMemory;
  p.ChooseOpenFile = ChooseOpen;
  p.ChooseSaveFile = ChooseSave;
  p.OpenWait = OpenWait;
  p.CloseWait = CloseWaitMessage;
  p.MakeRelative = MakeRelative;
  p.StartProgram = StartProgram;
  p.ProgramEnded = ProgramEnded;
  p.ReleaseProgram = ReleaseProgram;
  p.ListProgramFiles = ListPrograms;
  p.ReadProgramString = ReadProgramString;
}
