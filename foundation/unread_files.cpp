#include "foundation/unread_files.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/lasting.h"
#include "foundation/path.h"
#include "foundation/safe_save.h"

namespace {
std::mutex s_Lock;
// Kept beyond the program's end: windows save their settings as they go.
std::vector<std::string>& Unread() { return Lasting<std::vector<std::string>, struct cUnreadFilesTag>(); }

std::string Key(const char* path) { return FileNameKey(NativePath(path)); }
}  // namespace

void NoteLoadResult(const char* path, int read) {
  if (!path || !*path) return;
  const std::string key = Key(path);
  std::lock_guard<std::mutex> hold(s_Lock);
  std::vector<std::string>& unread = Unread();
  const auto at = std::find(unread.begin(), unread.end(), key);
  if (read == LOAD_FAILED) {
    if (at == unread.end()) unread.push_back(key);
  } else if (at != unread.end()) {
    unread.erase(at);
  }
}

int IsUnreadFile(const char* path) {
  if (!path || !*path) return 0;
  const std::string key = Key(path);
  std::lock_guard<std::mutex> hold(s_Lock);
  const std::vector<std::string>& unread = Unread();
  return std::find(unread.begin(), unread.end(), key) != unread.end() ? 1 : 0;
}

void ForgetUnreadFile(const char* path) { NoteLoadResult(path, LOAD_WHOLE); }

int AutoSaveRecordFile(cSerialRecord& record, const char* path, const FileCheckFn& check) {
  if (IsUnreadFile(path)) return -1;
  return SaveRecordFileSafely(record, path, check);
}

int ChosenSaveRecordFile(cSerialRecord& record, const char* path, const FileCheckFn& check) {
  if (!SaveRecordFileSafely(record, path, check)) return 0;
  ForgetUnreadFile(path);
  return 1;
}
