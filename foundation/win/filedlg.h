#pragma once
// The common open and save dialogs. They must work while the game draws full
// screen: the drawing layer installs hooks that ask for the classic dialog
// there and take care of its palette around the dialog. Each runs as a modal
// window of the framework (foundation/win/modal_hooks.h).
#include <windows.h>

#include <string>
#include <vector>

struct FileDialogHooks {
  // 1 when the dialog needs the classic form (full screen on Windows 6.0 or
  // later): it then gets a hook procedure that does nothing.
  int (*UseClassicDialog)() = nullptr;
  // Around the dialog, whether it was confirmed or cancelled (the first
  // palette entry black in 8-bit mode, and restored afterwards).
  void (*BeforeDialog)() = nullptr;
  void (*AfterDialog)() = nullptr;
};
void SetFileDialogHooks(const FileDialogHooks& hooks);
const FileDialogHooks& GetFileDialogHooks();

// 1 when a file was chosen. With several files chosen, each one becomes an
// entry "<folder>\<name>" of files; with one, the buffer's text.
int OpenFileDialog(HWND owner, char* buffer, int bufferLength, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiSelect,
                   std::vector<std::string>* files);

// buffer holds 260 bytes; it is cleared unless keepName is set. Asks before
// overwriting an existing file.
int SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keepName);

// The flags of the two dialogs.
DWORD OpenFileDialogFlags(int multiSelect);
DWORD SaveFileDialogFlags();

// Splits the result buffer of a multi-selection into full paths.
std::vector<std::string> SplitMultiSelection(const char* buffer, int bufferLength);
