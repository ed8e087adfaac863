#include "foundation/unread_files.h"

#include <cstring>
#include <mutex>
#include <new>

#include "foundation/lasting.h"
#include "foundation/safe_save.h"
#include "foundation/text.h"

namespace {
// One block for each file, taken as its load fails and given back when it is
// forgotten; the table itself is never destroyed: windows save their
// settings as the program ends, after the C++ runtime may have destroyed
// other objects. Forgetting takes no memory, so that a save that wrote its
// file cannot fail afterwards for want of it. No mark is dropped for room,
// however many files fail in a run (a backup program may hold a whole folder
// of rankings): a forgotten mark would let a save of the program's own go
// over a file it could not read.
struct cMark {
  cMark* lpNext;
  // The name's bytes as the system compares them (cNameBytes), ended by a zero.
  char* Key() { return reinterpret_cast<char*>(this + 1); }
};
struct cUnreadFiles {
  std::mutex lock;
  cMark* lpFirst = nullptr;
  // A mark could not be kept for want of memory: which file it was is not
  // known, so every file counts as unread for the rest of the run.
  bool bMarkLost = false;
};
cUnreadFiles& Unread() { return Lasting<cUnreadFiles>(); }

// The bytes of a name as the system compares it: one separator, letters of
// either case alike (the bytes of double-byte characters as they stand).
class cNameBytes {
 public:
  explicit cNameBytes(const char* name) : m_lpAt(reinterpret_cast<const unsigned char*>(name)) {}
  // The next byte; 0 at the end.
  char Next() {
    const unsigned char c = *m_lpAt;
    if (!c) return 0;
    ++m_lpAt;
    if (m_bTrail) {
      m_bTrail = false;
      return static_cast<char>(c);
    }
    if (IsLeadByte(c) && *m_lpAt) {
      m_bTrail = true;
      return static_cast<char>(c);
    }
    if (c == '/') return '\\';
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }

 private:
  const unsigned char* m_lpAt;
  bool m_bTrail = false;
};

bool SameName(const char* key, const char* path) {
  cNameBytes name(path);
  for (;; ++key) {
    const char c = name.Next();
    if (*key != c) return false;
    if (!c) return true;
  }
}

// The link that points at the mark of `path`; the list's end when it has none.
cMark** Find(cUnreadFiles& files, const char* path) {
  cMark** at = &files.lpFirst;
  while (*at && !SameName((*at)->Key(), path)) at = &(*at)->lpNext;
  return at;
}

void Mark(cUnreadFiles& files, cMark** end, const char* path) {
  const size_t n = strlen(path);
  void* room = ::operator new(sizeof(cMark) + n + 1, std::nothrow);
  if (!room) {
    files.bMarkLost = true;
    return;
  }
  cMark* mark = new (room) cMark{nullptr};
  cNameBytes name(path);
  for (char* key = mark->Key(); (*key = name.Next()) != 0; ++key) {
  }
  *end = mark;
}
}  // namespace

void NoteLoadResult(const char* path, int read) {
  if (!path || !*path) return;
  cUnreadFiles& files = Unread();
  std::lock_guard<std::mutex> hold(files.lock);
  cMark** at = Find(files, path);
  if (read == LOAD_FAILED) {
    if (!*at) Mark(files, at, path);
  } else if (cMark* mark = *at) {
    *at = mark->lpNext;
    ::operator delete(mark);
  }
}

const char* const kUnreadMarksLostText =
    "メモリが不足して、読み込めなかったファイルを覚えておけなくなったため、自動で行う保存をすべて止めています。"
    "起動し直すと、また保存されます。";

int IsUnreadFile(const char* path) {
  if (!path || !*path) return 0;
  cUnreadFiles& files = Unread();
  std::lock_guard<std::mutex> hold(files.lock);
  if (*Find(files, path)) return 1;
  return files.bMarkLost ? kUnreadMarksLost : 0;
}

void ForgetUnreadFile(const char* path) { NoteLoadResult(path, LOAD_WHOLE); }

int AutoSaveRecordFile(cSerialRecord& record, const char* path, const FileCheckFn& check) {
  if (IsUnreadFile(path)) return -1;
  return SaveRecordFileSafely(record, path, check);
}
