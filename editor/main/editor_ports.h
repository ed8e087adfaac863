#pragma once
// The editor's doors to the system that its rules go through, so that tests
// put their own in their place: free memory, the file choosers, the wait
// window, relative paths, the shell's start of a program, the program files
// of the project folder and their string resources, and the writers of the
// stage and the common palette. The windows build installs the real ones
// (InstallWindowsPorts, editor_ports_win.cpp); the defaults choose nothing,
// start nothing and report a large free memory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/str.h"

class cStage;

struct cEditorPorts {
  // Free physical memory in bytes.
  int64_t (*FreeMemory)();
  // The open-file chooser: 1 and the chosen path, 0 when cancelled. The filter
  // is pairs of description and pattern, each ended by a zero byte.
  int (*ChooseOpenFile)(void* owner, std::string* path, const char* folder, const char* title, const char* filter,
                        const char* defaultExtension);
  // The save-file chooser, which asks before overwriting; `path` comes in as
  // the name to offer (empty: none).
  int (*ChooseSaveFile)(void* owner, std::string* path, const char* folder, const char* title, const char* filter,
                        const char* defaultExtension);
  // The wait window with the wait cursor, and its end.
  void (*OpenWait)(const char* message, const char* caption);
  void (*CloseWait)();
  // A path relative to the project folder, in place; 0 and the path unchanged
  // when it has none (another drive).
  int (*MakeRelative)(std::string* path);
  // The shell's "open" of a program with one argument (null: none), shown
  // with SW_SHOW; the shell's result (above 32 on success). A started
  // program's process goes to `process` when the shell tells it (null
  // otherwise): it is watched, PollTestPlay running every so often, until
  // it is given to ReleaseProgram.
  intptr_t (*StartProgram)(void* owner, const char* program, const char* argument, void** process);
  // 1 once a process of StartProgram has ended.
  int (*ProgramEnded)(void* process);
  // Ends the watch of a process of StartProgram and lets go of it.
  void (*ReleaseProgram)(void* process);
  // The program files (*.exe) of the current folder, in listing order; 0
  // when there are none.
  int (*ListProgramFiles)(std::vector<cString>* names);
  // String `number` of a program's string table, read without running the
  // program; 0 when the program or the string cannot be read.
  int (*ReadProgramString)(const char* program, int number, std::u16string* text);
  // The writer of a stage file's records (after its version word, into the
  // stream the save gives) and of the whole common palette file; 1 when all
  // was written.
  int (*WriteStage)(cStage& stage, FILE* fp);
  int (*WriteCommonPalette)(const char* path);
};

cEditorPorts& EditorPorts();
// Every port back to its default.
void ResetEditorPorts();

// The wait window of the ports for as long as the object lives; Close ends
// it sooner (before a message box, say).
class cWaitScope {
 public:
  cWaitScope(const char* message, const char* caption) { EditorPorts().OpenWait(message, caption); }
  ~cWaitScope() { Close(); }
  void Close() {
    if (m_bOpen) EditorPorts().CloseWait();
    m_bOpen = false;
  }
  cWaitScope(const cWaitScope&) = delete;
  cWaitScope& operator=(const cWaitScope&) = delete;

 private:
  bool m_bOpen = true;
};

// A file chosen in the open-file chooser, as a path relative to the project
// folder: 0 when the author cancelled or the file has no relative path
// (another drive), which the settings that store paths cannot use.
int ChooseProjectFile(void* owner, const char* folder, const char* title, const char* filter,
                      const char* defaultExtension, std::string* path);
