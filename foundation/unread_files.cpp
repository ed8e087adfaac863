#include "foundation/unread_files.h"

#include <cstring>
#include <mutex>

#include "foundation/lasting.h"
#include "foundation/safe_save.h"
#include "foundation/text.h"

namespace {
// Plain bytes, and nothing allocated: a save that wrote its file must not
// fail afterwards for want of memory, and windows save their settings as the
// program ends, after the C++ runtime may have destroyed other objects.
constexpr size_t kKeyBytes = 1024;
constexpr int kMostFiles = 64;
struct cUnreadFiles {
  std::mutex lock;
  int nCount = 0;
  char aKeys[kMostFiles][kKeyBytes];
};
cUnreadFiles& Unread() { return Lasting<cUnreadFiles>(); }

// The name as the system compares it: one separator, letters of either case
// alike (the bytes of double-byte characters as they stand). False for a
// name too long to keep.
bool MakeKey(const char* path, char* key) {
  const size_t n = strlen(path);
  if (n >= kKeyBytes) return false;
  for (size_t i = 0; i <= n; ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    key[i] = c == '/' ? '\\' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    if (IsLeadByte(c) && i + 1 < n) {
      ++i;
      key[i] = path[i];
    }
  }
  return true;
}

int Find(const cUnreadFiles& files, const char* key) {
  for (int i = 0; i < files.nCount; ++i)
    if (strcmp(files.aKeys[i], key) == 0) return i;
  return -1;
}
}  // namespace

void NoteLoadResult(const char* path, int read) {
  char key[kKeyBytes];
  if (!path || !*path || !MakeKey(path, key)) return;
  cUnreadFiles& files = Unread();
  std::lock_guard<std::mutex> hold(files.lock);
  const int at = Find(files, key);
  if (read == LOAD_FAILED) {
    // Beyond the most kept, the oldest gives way: a program reads a few
    // files of its own, and each is noted again when read again.
    if (at >= 0) return;
    if (files.nCount == kMostFiles) {
      memmove(files.aKeys[0], files.aKeys[1], sizeof(files.aKeys[0]) * (kMostFiles - 1));
      --files.nCount;
    }
    memcpy(files.aKeys[files.nCount++], key, strlen(key) + 1);
  } else if (at >= 0) {
    memmove(files.aKeys[at], files.aKeys[at + 1], sizeof(files.aKeys[0]) * static_cast<size_t>(files.nCount - at - 1));
    --files.nCount;
  }
}

int IsUnreadFile(const char* path) {
  char key[kKeyBytes];
  if (!path || !*path || !MakeKey(path, key)) return 0;
  cUnreadFiles& files = Unread();
  std::lock_guard<std::mutex> hold(files.lock);
  return Find(files, key) >= 0 ? 1 : 0;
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
