/*
 * Runs the open and save dialogs along one path: PrepareCommon fills the structure, the caller
 * adds its own flags, and RunDialog shows the dialog between the hooks. The hooks are one copy for
 * the whole program, so they must be set before a dialog opens to affect it. A cancelled dialog
 * and a failed one both give 0.
 */
#include "foundation/win/filedlg.h"

#include <commdlg.h>

#include <cstring>

#include "foundation/win/modal_hooks.h"

namespace {
FileDialogHooks s_Hooks;

UINT_PTR CALLBACK NoOpHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

HINSTANCE InstanceOf(HWND owner) {
  HINSTANCE h = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
  return h ? h : GetModuleHandleA(nullptr);
}

void PrepareCommon(OPENFILENAMEA& ofn, HWND owner, char* buffer, int bufferLength, const char* initialFolder,
                   const char* title, const char* filter, const char* defaultExtension) {
  memset(&ofn, 0, sizeof(ofn));
  // The old structure size: the dialog without the places bar, as both
  // programs always showed it.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  ofn.hwndOwner = owner;
  ofn.hInstance = InstanceOf(owner);
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = static_cast<DWORD>(bufferLength);
  ofn.lpstrInitialDir = initialFolder;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defaultExtension;
  // The hook flag is set before the callers add theirs, so they must use |= as well; a plain
  // assignment would drop it.
  if (s_Hooks.UseClassicDialog && s_Hooks.UseClassicDialog()) {
    ofn.Flags |= OFN_ENABLEHOOK;
    ofn.lpfnHook = NoOpHook;
  }
}

BOOL RunDialog(OPENFILENAMEA& ofn, bool save) {
  // Lives until the return, so the modal hooks enclose both dialog hooks: Enter runs before
  // BeforeDialog and Leave after AfterDialog.
  const cModalHooksScope modal(ofn.hwndOwner);
  if (s_Hooks.BeforeDialog) s_Hooks.BeforeDialog();
  BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (s_Hooks.AfterDialog) s_Hooks.AfterDialog();
  return ok;
}
}  // namespace

void SetFileDialogHooks(const FileDialogHooks& hooks) { s_Hooks = hooks; }
const FileDialogHooks& GetFileDialogHooks() { return s_Hooks; }

DWORD OpenFileDialogFlags(int multiSelect) {
  DWORD flags = OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (multiSelect) flags |= OFN_ALLOWMULTISELECT;
  return flags;
}

// Neither "the file must exist" nor multi-selection: both would keep the author
// from saving under a new name.
DWORD SaveFileDialogFlags() {
  return OFN_EXPLORER | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
}

std::vector<std::string> SplitMultiSelection(const char* buffer, int bufferLength) {
  std::vector<std::string> out;
  if (!buffer || bufferLength <= 0) return out;
  size_t limit = static_cast<size_t>(bufferLength);
  size_t folderLen = strnlen(buffer, limit);
  std::string folder(buffer, folderLen);
  // A multi-selection holds the folder, then the names, each ended by a zero, with an empty string
  // last. For "C:\a", "x", "y" folderLen is 4, the names start at 5, and the result is C:\a\x and
  // C:\a\y.
  size_t pos = folderLen + 1;
  while (pos < limit && buffer[pos]) {
    size_t len = strnlen(buffer + pos, limit - pos);
    out.push_back(folder + "\\" + std::string(buffer + pos, len));
    pos += len + 1;
  }
  // A single choice comes back as one full path with nothing after it, so the first string is
  // already the whole result.
  if (out.empty() && !folder.empty()) out.push_back(folder);
  return out;
}

int OpenFileDialog(HWND owner, char* buffer, int bufferLength, const char* initialFolder, const char* title,
                   const char* filter, const char* defaultExtension, int multiSelect,
                   std::vector<std::string>* files) {
  if (!buffer || bufferLength <= 0) return 0;
  // Cleared so that no old text is offered as a name or left behind the result for the splitter.
  memset(buffer, 0, static_cast<size_t>(bufferLength));
  OPENFILENAMEA ofn;
  PrepareCommon(ofn, owner, buffer, bufferLength, initialFolder, title, filter, defaultExtension);
  ofn.Flags |= OpenFileDialogFlags(multiSelect);
  if (!RunDialog(ofn, false)) return 0;
  if (files) *files = SplitMultiSelection(buffer, bufferLength);
  return 1;
}

int SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title, const char* filter,
                   const char* defaultExtension, int keepName) {
  if (!buffer) return 0;
  constexpr int kBufferLength = MAX_PATH;
  if (!keepName) memset(buffer, 0, kBufferLength);
  // With keepName the caller's text stays as the suggested name; this zero guarantees that it ends
  // inside the buffer.
  buffer[kBufferLength - 1] = '\0';
  char fileTitle[MAX_PATH] = {};
  OPENFILENAMEA ofn;
  PrepareCommon(ofn, owner, buffer, kBufferLength, initialFolder, title, filter, defaultExtension);
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = MAX_PATH;
  ofn.Flags |= SaveFileDialogFlags();
  return RunDialog(ofn, true) ? 1 : 0;
}
