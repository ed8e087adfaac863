#include "foundation/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "foundation/lasting.h"
#include "foundation/text.h"
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

#ifdef _WIN32
// file_replace_win.cpp: the system's own replacing move.
int SystemReplaceFile(const char* from, const char* to);
// file_hold_win.cpp: a file opened for reading that no one else may write.
FILE* SystemOpenHeld(const char* path);
// file_info_win.cpp: what the system tells of a path (an eFileKind; the size
// and the last write time in nanoseconds since 1970, and the errno of a
// question that failed), and whether two paths name one file (-1 unknown).
int SystemFileFacts(const char* path, int64_t* bytes, int64_t* modified, int* error);
int SystemSameFile(const char* a, const char* b);
#endif

std::atomic<int> g_nStreamWatch{0};

namespace {
// What the layer keeps of a stream: the buffer it gave it (glibc; ours to
// free once the stream is gone) and the stop of its read. Kept until the
// stream closes through the layer (CloseStream); a stream closed by plain
// fclose leaves its note to the next stream that the layer opens at its
// address, which drops it. Notes are found by the stream's address alone:
// their order decides nothing.
struct cStreamNote {
  FILE* fp;
  char* lpBuf;
  bool bStopped;
};
std::mutex s_NoteLock;
// Made in place at its first use, which allocates nothing (so that closing a
// stream never throws: a save closes its pipe with a thread still to join),
// and never destroyed (a save may come as the program ends).
std::vector<cStreamNote>& StreamNotes() { return Lasting<std::vector<cStreamNote>>(); }
// A stop that no memory could be had for stops every stream from then on:
// a reader that went on past its failure would take the rest of its file
// for noise, a field at a time.
bool s_bEveryStreamStopped = false;
// The stream that the faults failed, and the bytes taken from it since.
FILE* s_lpFaulted = nullptr;
uint64_t s_nTakenAfterFault = 0;

// (The lock held, as for everything below that touches the notes.)
cStreamNote* NoteOf(FILE* fp) {
  for (cStreamNote& n : StreamNotes())
    if (n.fp == fp) return &n;
  return nullptr;
}

bool Stopped(FILE* fp) {
  if (s_bEveryStreamStopped) return true;
  const cStreamNote* n = NoteOf(fp);
  return n && n->bStopped;
}

// Forgets the stream at `fp`: its buffer is returned, to be freed once the
// stream is closed.
char* DropNote(FILE* fp) {
  if (fp == s_lpFaulted) {
    s_lpFaulted = nullptr;
    --g_nStreamWatch;
  }
  std::vector<cStreamNote>& all = StreamNotes();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].fp == fp) {
      char* buf = all[i].lpBuf;
      if (all[i].bStopped) --g_nStreamWatch;
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
      return buf;
    }
  return nullptr;
}

// A stream that the layer has just opened: nothing kept of one that plain
// fclose closed at its address is its own.
FILE* FreshStream(FILE* fp) {
  if (!fp) return nullptr;
  char* buf = nullptr;
  {
    std::lock_guard<std::mutex> hold(s_NoteLock);
    buf = DropNote(fp);
  }
  free(buf);
  return fp;
}

void StopStream(FILE* fp) {
  std::lock_guard<std::mutex> hold(s_NoteLock);
  if (cStreamNote* n = NoteOf(fp)) {
    if (!n->bStopped) ++g_nStreamWatch;
    n->bStopped = true;
    return;
  }
  try {
    StreamNotes().push_back(cStreamNote{fp, nullptr, true});
    ++g_nStreamWatch;
  } catch (const std::bad_alloc&) {
    if (!s_bEveryStreamStopped) ++g_nStreamWatch;
    s_bEveryStreamStopped = true;
  }
}

// A fault the tests set failed the stream at `fp`: the bytes taken from it
// from now on are counted.
void NoteFaulted(FILE* fp) {
  if (!fp) return;
  std::lock_guard<std::mutex> hold(s_NoteLock);
  if (!s_lpFaulted) ++g_nStreamWatch;
  s_lpFaulted = fp;
}

bool IsFaulted(FILE* fp) {
  std::lock_guard<std::mutex> hold(s_NoteLock);
  return fp == s_lpFaulted;
}

void NoteTakenAfterFault(FILE* fp, size_t n) {
  std::lock_guard<std::mutex> hold(s_NoteLock);
  if (fp == s_lpFaulted) s_nTakenAfterFault += n;
}

cFileFaults s_Faults;
bool s_bFaults = false;

int s_nSteps = 0;

// The questions asked of the system so far, by kind, for the one that the
// faults fail.
std::atomic<int> s_nCalls[kFileCallKinds];

// True for the question that the faults fail: errno is set as the system's
// failing call would set it. `fp`: the stream it is about, if any.
bool CallFails(int call, FILE* fp = nullptr) {
  if (!s_bFaults) return false;
  const int n = s_nCalls[call].fetch_add(1);
  if (call != s_Faults.nFailCall || n != s_Faults.nFailCallAt) return false;
  NoteFaulted(fp);
  errno = s_Faults.nCallError;
  return true;
}

thread_local unsigned t_nStreamQueryFailures = 0;

// Every step that changes the disk passes here: under faults the process may
// end before it, as a kill would.
void DiskStep() {
  if (!s_bFaults || s_Faults.nKillAfterSteps < 0) return;
  if (s_nSteps++ >= s_Faults.nKillAfterSteps) {
    fflush(stdout);
    _exit(kKilledByFileFaults);
  }
}

bool MovesFail() {
  DiskStep();
  return s_bFaults && s_Faults.bFailMove;
}

bool DeletesFail() {
  DiskStep();
  return s_bFaults && s_Faults.bFailDelete;
}

#ifndef _WIN32
// The calls of each kind so far, for the one that the faults interrupt.
std::atomic<int> s_nWrites{0}, s_nOpens{0}, s_nCommits{0}, s_nRenames{0};

// True for the call that the faults interrupt: it fails, errno EINTR.
bool Interrupted(std::atomic<int>& calls, int which) {
  if (!s_bFaults || which < 0 || calls.fetch_add(1) != which) return false;
  errno = EINTR;
  return true;
}

// A signal that interrupts a call does not fail it: it is made again, as the
// reads of a save's pipe are.
int OpenAgain(const char* path, int flags) {
  for (;;) {
    const int fd = Interrupted(s_nOpens, s_Faults.nInterruptedOpen) ? -1 : open(path, flags, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int RenameAgain(const char* from, const char* to) {
  for (;;) {
    if (!Interrupted(s_nRenames, s_Faults.nInterruptedRename) && rename(from, to) == 0) return 1;
    if (errno != EINTR) return 0;
  }
}
#endif

// Puts what was written to the file behind `fd` on the disk.
int CommitFd(int fd) {
  if (s_bFaults && s_Faults.bFailCommit) {
    errno = EIO;
    return 0;
  }
#ifdef _WIN32
  return _commit(fd) == 0 ? 1 : 0;
#else
  for (;;) {
    if (!Interrupted(s_nCommits, s_Faults.nInterruptedCommit) && fsync(fd) == 0) return 1;
    if (errno != EINTR) return 0;
  }
#endif
}

// Set while CloseCommittedFile closes a stream of our own calls, which then
// puts its bytes on the disk before it closes.
thread_local bool t_bCommitting = false;

#ifdef __GLIBC__
// The C library gives up on a write that a signal interrupts, and what was in
// the stream's buffer is lost: a file opened for writing, and the pipe of a
// save, go through our own calls, which write again. Under faults they also
// take no more than the write budget allows.
struct cWrittenFile {
  int fd;
  bool bDisk;  // a file, not a pipe: the disk faults apply, and it can be committed
  bool bReadFails = false;  // a file opened for reading whose next read fails
  FILE* lpStream = nullptr;  // the stream made of these calls
};

ssize_t WrittenFileWrite(void* cookie, const char* buf, size_t size) {
  const cWrittenFile* f = static_cast<cWrittenFile*>(cookie);
  size_t n = size;
  if (f->bDisk && s_bFaults && s_Faults.nWriteBudget >= 0) {
    if (static_cast<int64_t>(n) > s_Faults.nWriteBudget) n = static_cast<size_t>(s_Faults.nWriteBudget);
    s_Faults.nWriteBudget -= static_cast<int64_t>(n);
  }
  size_t done = 0;
  while (done < n) {
    if (f->bDisk) DiskStep();
    const ssize_t w = Interrupted(s_nWrites, s_Faults.nInterruptedWrite) ? -1 : write(f->fd, buf + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  return static_cast<ssize_t>(done);
}

int WrittenFileSeek(void* cookie, off64_t* offset, int whence) {
  off64_t at;
  do
    at = CallFails(CALL_SEEK, static_cast<cWrittenFile*>(cookie)->lpStream)
             ? -1
             : lseek64(static_cast<cWrittenFile*>(cookie)->fd, *offset, whence);
  while (at < 0 && errno == EINTR);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int WrittenFileClose(void* cookie) {
  cWrittenFile* f = static_cast<cWrittenFile*>(cookie);
  int result = 0;
  // Under faults every file is put on the disk as it closes, so that a kill
  // after the close finds its bytes there.
  if (f->bDisk && (t_bCommitting || s_bFaults)) {
    DiskStep();
    if (!CommitFd(f->fd) && t_bCommitting) result = -1;
    DiskStep();
  }
  // The descriptor is gone even when a signal interrupts the close.
  if (close(f->fd) != 0 && errno != EINTR) result = -1;
  if (f->bDisk && s_bFaults && s_Faults.bFailClose) result = -1;
  delete f;
  return result;
}

// A file opened for reading while faults are set: a stream of our own calls
// on no disk to commit, so that every move and position asked of it (the C
// library's own too, as the system's lseek would fail) is a question the
// faults may fail, and its first read from the disk may fail.
ssize_t HookedRead(void* cookie, char* buf, size_t size) {
  cWrittenFile* f = static_cast<cWrittenFile*>(cookie);
  if (f->bReadFails) {
    f->bReadFails = false;
    NoteFaulted(f->lpStream);
    errno = s_Faults.nReadError;
    return -1;
  }
  return read(f->fd, buf, size);
}

// (A file opened to be read and written, "r+", is written in place where it
// stands: no disk step of a save.)
FILE* OpenHookedReader(const std::string& path, const char* mode, bool failRead) {
  const bool update = strchr(mode, '+') != nullptr;
  const int fd = OpenAgain(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return nullptr;
  cWrittenFile* f = new (std::nothrow) cWrittenFile{fd, false, failRead};
  cookie_io_functions_t calls = {HookedRead, update ? WrittenFileWrite : nullptr, WrittenFileSeek, WrittenFileClose};
  // (The C library reads a mode's "+" only right after its "r" or "rb".)
  FILE* fp = f ? fopencookie(f, update ? "r+" : "r", calls) : nullptr;
  if (!fp) {
    close(fd);
    delete f;
    errno = ENOMEM;
    return nullptr;
  }
  // The stream's own descriptor, so that its size can be asked as of any file.
  fp->_fileno = fd;
  f->lpStream = fp;
  return fp;
}

// A stream of our own calls on `fd`; null (the descriptor still open) when
// none could be made.
FILE* WrittenStream(int fd, const char* mode, bool disk) {
  cWrittenFile* f = new (std::nothrow) cWrittenFile{fd, disk};
  if (!f) return nullptr;
  cookie_io_functions_t calls = {nullptr, WrittenFileWrite, disk ? WrittenFileSeek : nullptr, WrittenFileClose};
  FILE* fp = fopencookie(f, mode, calls);
  if (!fp) {
    delete f;
    return nullptr;
  }
  f->lpStream = fp;
  return fp;
}

FILE* OpenWrittenFile(const std::string& path, const char* mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode[0] == 'a' ? O_APPEND : O_TRUNC);
  const int fd = OpenAgain(path.c_str(), flags);
  if (fd < 0) return nullptr;
  FILE* fp = WrittenStream(fd, mode, true);
  if (!fp) close(fd);
  return fp;
}
#endif
}  // namespace

namespace {
// The fault of a file that may not be read: its opening for reading fails
// as the system's own would.
bool ReadingRefused(const char* path, const char* mode) {
  if (!s_bFaults || !s_Faults.lpUnreadable || mode[0] != 'r') return false;
  if (NativePath(path) != NativePath(s_Faults.lpUnreadable)) return false;
  errno = EACCES;
#ifdef _WIN32
  _doserrno = 5;  // ERROR_ACCESS_DENIED
#endif
  return true;
}

// The flaky file's openings for reading: the one that fails, or the one
// whose first read is to fail.
int s_nFlakyOpenings = 0;
bool FlakyOpening(const char* path, const char* mode, bool* failRead) {
  *failRead = false;
  if (!s_bFaults || !s_Faults.lpFlaky || mode[0] != 'r') return false;
  if (NativePath(path) != NativePath(s_Faults.lpFlaky)) return false;
  const int n = s_nFlakyOpenings++;
  *failRead = n == s_Faults.nFailReadAt;
  if (n != s_Faults.nFailOpenAt) return false;
  errno = EACCES;
#ifdef _WIN32
  _doserrno = 5;  // ERROR_ACCESS_DENIED
#endif
  return true;
}

// The last opening for reading that failed on this thread, for the reason
// of a load that could not open its file. Plain bytes, as every state of a
// thread that a save or a load touches: windows save their settings as the
// program ends, after the C++ runtime may have destroyed the thread's
// objects. A path too long to keep is no path: no reason is given for it.
void MapSeparators(char* s, size_t n);

thread_local char t_szFailedOpen[1024];
thread_local int t_nFailedOpenError = 0;
thread_local unsigned long t_nFailedOpenSystemError = 0;

void NoteFailedOpen(const char* path) {
  t_nFailedOpenError = errno;
#ifdef _WIN32
  t_nFailedOpenSystemError = _doserrno;
#endif
  const size_t n = strlen(path);
  if (n >= sizeof(t_szFailedOpen)) {
    t_szFailedOpen[0] = '\0';
    return;
  }
  memcpy(t_szFailedOpen, path, n + 1);
  MapSeparators(t_szFailedOpen, n);
}

// The author's line for an opening for reading that failed with `error`
// (and, on Windows, the system's own code).
const char* OpenErrorReason(int error, unsigned long system) {
#ifdef _WIN32
  // The C library says "access denied" for a file that another program holds
  // too; the system's own code tells them apart.
  if (system == 32 || system == 33)  // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION
    return "他のプログラムが使用しているため、読み込めません。";
#else
  (void)system;
#endif
  if (error == EACCES || error == EPERM)
    return "ファイルの読み取りが許可されていません。ファイルのアクセス許可を確認して下さい。";
  return "ファイルを開けません。";
}
}  // namespace

int FileCallsMade(int call) { return call >= 0 && call < kFileCallKinds ? s_nCalls[call].load() : 0; }

unsigned StreamQueryFailures() { return t_nStreamQueryFailures; }

uint64_t BytesTakenAfterFault() {
  std::lock_guard<std::mutex> hold(s_NoteLock);
  return s_nTakenAfterFault;
}

bool StreamStopped(FILE* fp) {
  if (!fp || !AnyStreamWatched()) return false;
  std::lock_guard<std::mutex> hold(s_NoteLock);
  return Stopped(fp);
}

bool StreamWatched(FILE* fp) {
  if (!fp || !AnyStreamWatched()) return false;
  std::lock_guard<std::mutex> hold(s_NoteLock);
  return fp == s_lpFaulted || Stopped(fp);
}

void SetFileFaults(const cFileFaults* faults) {
  {
    std::lock_guard<std::mutex> hold(s_NoteLock);
    if (s_lpFaulted) {
      s_lpFaulted = nullptr;
      --g_nStreamWatch;
    }
    if (faults) s_nTakenAfterFault = 0;
  }
  s_nFlakyOpenings = 0;
  s_nSteps = 0;
  if (faults)
    for (std::atomic<int>& calls : s_nCalls) calls = 0;
#ifndef _WIN32
  for (std::atomic<int>* calls : {&s_nWrites, &s_nOpens, &s_nCommits, &s_nRenames}) *calls = 0;
#endif
  s_bFaults = faults != nullptr;
  s_Faults = faults ? *faults : cFileFaults{};
}

namespace {
// The separators of a path mapped in place for the running system.
void MapSeparators(char* s, size_t n) {
#ifndef _WIN32
  // Shift-JIS trail bytes can be 0x5C; skip them so only real separators change.
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '\\') s[i] = '/';
  }
#else
  (void)s;
  (void)n;
#endif
}
}  // namespace

std::string NativePath(const char* path) {
  std::string s = path ? path : "";
  MapSeparators(s.data(), s.size());
  return s;
}

namespace {
FILE* OpenNative(const char* path, const char* mode) {
  if (ReadingRefused(path, mode)) return nullptr;
  bool failRead = false;
  if (FlakyOpening(path, mode, &failRead)) return nullptr;
  const std::string native = NativePath(path);
#ifdef __GLIBC__
  if (mode[0] == 'r' && (failRead || s_bFaults)) return OpenHookedReader(native, mode, failRead);
  if ((mode[0] == 'w' || mode[0] == 'a') && !strchr(mode, '+')) return OpenWrittenFile(native, mode);
#endif
#ifdef _WIN32
  return fopen(native.c_str(), mode);
#else
  for (;;) {
    FILE* fp = Interrupted(s_nOpens, s_Faults.nInterruptedOpen) ? nullptr : fopen(native.c_str(), mode);
    if (fp || errno != EINTR) return fp;
  }
#endif
}
}  // namespace

FILE* OpenFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  FILE* fp = FreshStream(OpenNative(path, mode));
  if (!fp && mode[0] == 'r') NoteFailedOpen(path);
  return fp;
}

cFileFacts FileFacts(const char* path) {
  cFileFacts f;
  if (!path || !*path) {
    f.nKind = kFileAbsent;
    return f;
  }
  const std::string native = NativePath(path);
  for (;;) {
    if (CallFails(CALL_STAT)) {
      f.nError = errno;
    } else {
#ifdef _WIN32
      f.nKind = SystemFileFacts(native.c_str(), &f.nBytes, &f.nModified, &f.nError);
#else
      struct stat st;
      if (stat(native.c_str(), &st) == 0) {
        f.nKind = S_ISREG(st.st_mode) ? kFileRegular : S_ISDIR(st.st_mode) ? kFileFolder : kFileOther;
        if (f.nKind == kFileRegular) f.nBytes = static_cast<int64_t>(st.st_size);
        f.nModified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return f;
      }
      f.nError = errno;
      // Nothing there, or a file where a folder of the path should be.
      if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) f.nKind = kFileAbsent;
#endif
    }
    if (f.nKind != kFileUnknown || f.nError != EINTR) return f;
  }
}

const char* FactsFailureReason(const cFileFacts& facts) {
  if (facts.nError == EACCES || facts.nError == EPERM)
    return "ファイルの状態を確かめられません。フォルダーのアクセス許可を確認して下さい。";
  return "ファイルの状態を確かめられません。ディスクが応答しなかった可能性があります。";
}

int FileExists(const char* path) {
  const cFileFacts f = FileFacts(path);
  return f.Known() ? (f.Exists() ? 1 : 0) : -1;
}

int IsFolder(const char* path) {
  const cFileFacts f = FileFacts(path);
  return f.Known() ? (f.nKind == kFileFolder ? 1 : 0) : -1;
}

int MakeFolder(const char* path) {
  if (!path || !*path) return 0;
  DiskStep();
#ifdef _WIN32
  return _mkdir(NativePath(path).c_str()) == 0 ? 1 : 0;
#else
  return mkdir(NativePath(path).c_str(), 0777) == 0 ? 1 : 0;
#endif
}

int DeleteFileAt(const char* path) {
  if (!path || !*path || DeletesFail()) return 0;
  // Mapped without allocating: a save that ran out of memory still removes
  // the file it made.
  char native[1024];
  const size_t n = strlen(path);
  if (n >= sizeof(native)) return remove(NativePath(path).c_str()) == 0 ? 1 : 0;
  memcpy(native, path, n + 1);
  MapSeparators(native, n);
  return remove(native) == 0 ? 1 : 0;
}

int MoveFileTo(const char* from, const char* to) {
  if (!from || !to || MovesFail()) return 0;
#ifdef _WIN32
  // The C library's rename refuses an existing target here.
  return rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 ? 1 : 0;
#else
  // A name found free a moment ago may be taken now, or the question may
  // have failed: rename would replace what stands there.
  const std::string source = NativePath(from), target = NativePath(to);
  for (;;) {
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 1;
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOSYS) return 0;
    break;
  }
  // A file system that cannot refuse in the same step.
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 || errno != ENOENT) return 0;
  return RenameAgain(source.c_str(), target.c_str());
#endif
}

int ReplaceFileWith(const char* from, const char* to) {
  if (!from || !to || !*from || !*to || MovesFail()) return 0;
#ifdef _WIN32
  return SystemReplaceFile(from, to);
#else
  const std::string source = NativePath(from), target = NativePath(to);
  // The rename itself lives in the folder: without this a power cut may
  // still find the old file there. (Named before the rename: nothing after it
  // may fail.)
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  if (!RenameAgain(source.c_str(), target.c_str())) return 0;
  const int fd = OpenAgain(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    DiskStep();
    CommitFd(fd);
    close(fd);
  }
  return 1;
#endif
}

namespace {
// One pass over the folder's entries: 1 read to their end, 0 no such folder,
// -1 a question failed; EINTR (a signal) asks again.
int ReadFolder(const std::string& native, const std::string& folder, std::vector<std::string>* files,
               std::vector<std::string>* folders) {
  DIR* dir = nullptr;
  do
    dir = CallFails(CALL_OPENDIR) ? nullptr : opendir(native.c_str());
  while (!dir && errno == EINTR);
  if (!dir) return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
  std::string prefix = folder;
  if (prefix.back() != '/' && prefix.back() != '\\') prefix += '\\';
  int result = 1;
  for (;;) {
    errno = 0;
    const dirent* e = CallFails(CALL_READDIR) ? nullptr : readdir(dir);
    if (!e) {
      if (errno != 0) result = errno == EINTR ? -2 : -1;
      break;
    }
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const cFileFacts f = FileFacts((prefix + name).c_str());
    if (!f.Known()) {
      result = -1;
      break;
    }
    if (f.nKind == kFileRegular && files) files->push_back(name);
    if (f.nKind == kFileFolder && folders) folders->push_back(name);
  }
  closedir(dir);
  return result;
}
}  // namespace

int ListFolder(const char* folder, std::vector<std::string>* files, std::vector<std::string>* folders) {
  if (files) files->clear();
  if (folders) folders->clear();
  if (!folder || !*folder) return 0;
  const std::string native = NativePath(folder);
  int result;
  // A listing cut by a signal is made again from its start.
  while ((result = ReadFolder(native, folder, files, folders)) == -2) {
    if (files) files->clear();
    if (folders) folders->clear();
  }
  if (files) std::sort(files->begin(), files->end());
  if (folders) std::sort(folders->begin(), folders->end());
  return result;
}

int IsReadOnlyFile(const char* path) {
  if (!path || !*path) return 0;
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
#ifdef _WIN32
  return (st.st_mode & _S_IWRITE) ? 0 : 1;
#else
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? 0 : 1;
#endif
}

int MakeFileWritable(const char* path) {
  if (!path || !*path) return 0;
#ifdef _WIN32
  return _chmod(NativePath(path).c_str(), _S_IREAD | _S_IWRITE) == 0 ? 1 : 0;
#else
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
  return chmod(NativePath(path).c_str(), st.st_mode | S_IWUSR) == 0 ? 1 : 0;
#endif
}

namespace {
thread_local unsigned t_nRefills = 0;
}  // namespace

unsigned StreamRefills() { return t_nRefills; }

size_t ReadBytesDirect(FILE* fp, void* dst, size_t size) {
  // A stream whose read failed is read no further: the C libraries try the
  // disk again on the next call, and a read that then worked would hand the
  // reader the bytes after the ones it lost, each field one place late.
  if (StreamFailed(fp)) return 0;
  ++t_nRefills;
  // (Bytes that this read takes before a fault fails it came before it.)
  const bool counted = AnyStreamWatched() && IsFaulted(fp);
#ifdef _WIN32
  const size_t n = fread(dst, 1, size, fp);
#else
  const size_t n = fread_unlocked(dst, 1, size, fp);
#endif
  if (counted) NoteTakenAfterFault(fp, n);
  return n;
}

size_t WriteBytesDirect(FILE* fp, const void* src, size_t size) {
  ++t_nRefills;
#ifdef _WIN32
  return fwrite(src, 1, size, fp);
#else
  return fwrite_unlocked(src, 1, size, fp);
#endif
}

bool AtStreamEnd(FILE* fp) {
  const char* at = nullptr;
  if (BufferedInput(fp, &at) > 0) return false;
  // Nothing more is read after a failed read (ReadBytesDirect): a look
  // ahead must not refill the buffer behind the reader's back either.
  if (StreamFailed(fp)) return true;
  ++t_nRefills;
#ifdef _WIN32
  int c = _getc_nolock(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#else
  int c = getc_unlocked(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#endif
  return false;
}

#ifdef __GLIBC__
// glibc takes the size of its buffers from the file system (4 KiB, a system
// call per 4 KiB of a file) and ignores the size asked for unless the buffer
// comes with it; the buffers given are ours to free after the stream's end.
void UseStreamBuffer(FILE* fp, size_t size) {
  if (!fp) return;
  char* buf = static_cast<char*>(malloc(size));
  if (!buf) return;
  std::lock_guard<std::mutex> hold(s_NoteLock);
  // Room for its note first: a buffer the stream took must be found again.
  try {
    StreamNotes().reserve(StreamNotes().size() + 1);
  } catch (const std::bad_alloc&) {
    free(buf);
    return;
  }
  if (setvbuf(fp, buf, _IOFBF, size) != 0) {
    free(buf);
    return;
  }
  if (cStreamNote* n = NoteOf(fp)) {
    // Of a stream that plain fclose closed: this one, just opened, lives at
    // its address.
    free(n->lpBuf);
    n->lpBuf = buf;
    if (n->bStopped) --g_nStreamWatch;
    n->bStopped = false;
    return;
  }
  StreamNotes().push_back(cStreamNote{fp, buf, false});
}
#else
void UseStreamBuffer(FILE* fp, size_t size) {
  if (fp) setvbuf(fp, nullptr, _IOFBF, size);
}
#endif

int CloseStream(FILE* fp) {
  if (!fp) return 0;
  char* buf = nullptr;
  {
    // Taken out while the stream is still open: no other stream can have its
    // address yet.
    std::lock_guard<std::mutex> hold(s_NoteLock);
    buf = DropNote(fp);
  }
  const int result = fclose(fp);
  free(buf);
  return result;
}

int CloseWrittenFile(FILE* fp) {
  if (!fp) return 0;
  int ok = fflush(fp) == 0 && !StreamFailed(fp) ? 1 : 0;
  if (CloseStream(fp) != 0) ok = 0;
  return ok;
}

int CloseCommittedFile(FILE* fp) {
  if (!fp) return 0;
  int ok = fflush(fp) == 0 && !StreamFailed(fp) ? 1 : 0;
#ifdef _WIN32
  const int fd = _fileno(fp);
#else
  const int fd = fileno(fp);
#endif
  if (ok && fd >= 0) {
    DiskStep();
    if (!CommitFd(fd)) ok = 0;
  }
  DiskStep();
  // A stream of our own calls has no descriptor to show: it commits as it
  // closes.
  t_bCommitting = ok && fd < 0;
  if (CloseStream(fp) != 0) ok = 0;
  t_bCommitting = false;
  return ok;
}

int CommitFileAt(const char* path, bool* opened) {
  // Opened to be written, though nothing is: Windows puts on the disk only
  // through a handle that may write.
  FILE* fp = OpenFile(path, "r+b");
  if (opened) *opened = fp != nullptr;
  return CloseCommittedFile(fp);
}

namespace {
// What the faults do to the reads of one stream (cFileFaults), copied before
// its thread starts.
struct cPipeFaults {
  int64_t nFailAt = -1;
  int nFailures = 0;
  bool bInterrupted = false;
  int64_t nCallAt = -1;
  std::function<void()> onReached;
};

cPipeFaults PipeFaults() {
  cPipeFaults f;
  if (!s_bFaults) return f;
  f.nFailAt = s_Faults.nPipeReadFailsAt;
  f.nFailures = s_Faults.nPipeReadFailures;
  f.bInterrupted = s_Faults.bPipeReadInterrupted;
  f.nCallAt = s_Faults.nStreamedBeforeCall;
  f.onReached = s_Faults.onStreamed;
  return f;
}

// One read from the pipe: the bytes read, 0 at its end, -1 when it failed.
// A signal that interrupts the read does not end the stream: it reads again.
int64_t ReadPipe(int fd, char* buf, size_t size, int64_t taken, cPipeFaults& f) {
  // A fault lands on its byte exactly: the read before it stops short.
  for (const int64_t at : {f.nFailAt, f.nCallAt})
    if (at > taken && static_cast<uint64_t>(at - taken) < size) size = static_cast<size_t>(at - taken);
  for (;;) {
    int64_t n;
    if (taken == f.nFailAt && f.nFailures > 0) {
      --f.nFailures;
      errno = f.bInterrupted ? EINTR : EIO;
      n = -1;
    } else {
#ifdef _WIN32
      n = _read(fd, buf, static_cast<unsigned>(size));
#else
      n = read(fd, buf, size);
#endif
    }
    if (n >= 0 || errno != EINTR) return n;
  }
}

#ifndef _WIN32
// A write into a pipe whose reader has closed it raises SIGPIPE, which ends
// the process: while a stream is written into one, the signal is held back on
// this thread and taken here, so that the write just fails.
class cPipeSignalHeld {
 public:
  cPipeSignalHeld() {
    sigemptyset(&m_Pipe);
    sigaddset(&m_Pipe, SIGPIPE);
    m_bHeld = pthread_sigmask(SIG_BLOCK, &m_Pipe, &m_Before) == 0 && !sigismember(&m_Before, SIGPIPE);
  }
  ~cPipeSignalHeld() {
    if (!m_bHeld) return;
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
      const timespec none = {0, 0};
      sigtimedwait(&m_Pipe, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &m_Before, nullptr);
  }
  cPipeSignalHeld(const cPipeSignalHeld&) = delete;
  cPipeSignalHeld& operator=(const cPipeSignalHeld&) = delete;

 private:
  sigset_t m_Pipe, m_Before;
  bool m_bHeld = false;
};
#endif
}  // namespace

int StreamWrittenBytes(const std::function<int(FILE*)>& write, const std::function<void(const char*, size_t)>& take) {
  if (s_bFaults && s_Faults.bNoStreamThread) return -1;
  std::vector<char> buf(1 << 16);
  cPipeFaults faults = PipeFaults();
  int fds[2];
#ifdef _WIN32
  if (_pipe(fds, 1 << 16, _O_BINARY | _O_NOINHERIT) != 0) return -1;
  FILE* fp = _fdopen(fds[1], "wb");
#else
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
#ifdef __GLIBC__
  FILE* fp = WrittenStream(fds[1], "wb", false);
#else
  FILE* fp = fdopen(fds[1], "wb");
#endif
#endif
  fp = FreshStream(fp);
  if (!fp) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  // The reader empties the pipe while the writer fills it: a pipe holds only
  // a few pages. Whatever happens to it, it never leaves the writer waiting
  // for room: after a failure it drains the pipe without taking the bytes,
  // and when even that fails it closes its end, so that the writer's next
  // write fails. The read end is its own to close.
  bool readFailed = false;
  std::exception_ptr takeThrew;
  std::thread reader;
  try {
    reader = std::thread([&] {
      bool taking = true;
      int64_t taken = 0;
      for (;;) {
        if (taken == faults.nCallAt && faults.onReached) {
          faults.onReached();
          faults.onReached = nullptr;
        }
        const int64_t n = ReadPipe(fds[0], buf.data(), buf.size(), taken, faults);
        if (n == 0) break;
        if (n < 0) {
          readFailed = true;
          if (!taking) break;
          taking = false;
          continue;
        }
        taken += n;
        if (!taking) continue;
        try {
          take(buf.data(), static_cast<size_t>(n));
        } catch (...) {
          takeThrew = std::current_exception();
          taking = false;
        }
      }
      close(fds[0]);
    });
  } catch (...) {
    CloseStream(fp);
    close(fds[0]);
    return -1;
  }
  int ok = 0;
  std::exception_ptr writeThrew;
  {
#ifndef _WIN32
    const cPipeSignalHeld held;
#endif
    // The stream's end is the pipe's: the reader returns once it sees it.
    // However this block is left, the end is closed and the reader joined
    // (a thread that is not ends the program).
    struct cReaderJoin {
      std::thread& reader;
      FILE*& fp;
      ~cReaderJoin() {
        if (fp) CloseStream(fp);
        reader.join();
      }
    } join{reader, fp};
    try {
      UseStreamBuffer(fp, 1 << 16);
      ok = write(fp) ? 1 : 0;
    } catch (...) {
      writeThrew = std::current_exception();
    }
    if (!CloseWrittenFile(fp)) ok = 0;
    fp = nullptr;
  }
  if (writeThrew) std::rethrow_exception(writeThrew);
  if (takeThrew) std::rethrow_exception(takeThrew);
  return ok && !readFailed ? 1 : 0;
}

FILE* OpenFileHeld(const char* path, bool* held) {
  if (held) *held = false;
  if (!path) return nullptr;
#ifdef _WIN32
  if (FILE* fp = FreshStream(SystemOpenHeld(NativePath(path).c_str()))) {
    if (held) *held = true;
    return fp;
  }
#endif
  return OpenFile(path, "rb");
}

namespace {
// The stream's position; -1 when the system could not tell (a signal asks again).
int64_t AskPosition(FILE* fp) {
  int64_t pos;
  do {
#ifdef _WIN32
    pos = CallFails(CALL_SEEK, fp) ? -1 : _ftelli64(fp);
#else
    pos = CallFails(CALL_SEEK, fp) ? -1 : ftello(fp);
#endif
  } while (pos < 0 && errno == EINTR);
  return pos;
}

// The file's size; -1 when the system could not tell.
int64_t AskSize(FILE* fp) {
  for (;;) {
#ifdef _WIN32
    struct _stat64 st;
    if (!CallFails(CALL_FSTAT, fp) && _fstat64(_fileno(fp), &st) == 0) return static_cast<int64_t>(st.st_size);
#else
    struct stat st;
    if (!CallFails(CALL_FSTAT, fp) && fstat(fileno(fp), &st) == 0) return static_cast<int64_t>(st.st_size);
#endif
    if (errno != EINTR) return -1;
  }
}
}  // namespace

namespace {
// A question about a stream that failed ends its read, as a failed read
// does: the reader had decided what to read next from the answer it did not
// get (a bound, a place), so every byte it took after would be in the wrong
// place, and a list or a record would go on in noise to the file's end. The
// layer stops the stream, so that every reader stops at once (BufferedInput,
// ReadBytesDirect, AtStreamEnd, StreamFailed) in any C library; the failure
// is counted for the load that met it.
void QueryFailed(FILE* fp) {
  ++t_nStreamQueryFailures;
  StopStream(fp);
}
}  // namespace

int64_t BytesLeft(FILE* fp) {
  if (!fp || StreamFailed(fp)) return -1;
  const int64_t pos = AskPosition(fp);
  const int64_t size = pos < 0 ? -1 : AskSize(fp);
  if (size < 0) {
    QueryFailed(fp);
    return -1;
  }
  const int64_t left = size - pos;
  return left > 0 ? left : 0;
}

int64_t StreamPosition(FILE* fp) {
  if (!fp) return -1;
  const int64_t pos = AskPosition(fp);
  if (pos < 0) QueryFailed(fp);
  return pos;
}

int SeekStream(FILE* fp, int64_t offset, int whence) {
  if (!fp) return 0;
  for (;;) {
#ifdef _WIN32
    if (!CallFails(CALL_SEEK, fp) && _fseeki64(fp, offset, whence) == 0) return 1;
#else
    if (!CallFails(CALL_SEEK, fp) && fseeko(fp, static_cast<off_t>(offset), whence) == 0) return 1;
#endif
    if (errno != EINTR) break;
  }
  QueryFailed(fp);
  return 0;
}

int ReadFileBytes(const char* path, std::vector<uint8_t>* out, int* lpnWhy) {
  int why = FILEBYTES_NOT_OPENED;
  if (!lpnWhy) lpnWhy = &why;
  *lpnWhy = FILEBYTES_NOT_OPENED;
  out->clear();
  const cReadFile fp = OpenReadFile(path);
  if (!fp) return 0;
  *lpnWhy = FILEBYTES_NOT_READ;
  const int64_t size = BytesLeft(fp.get());
  if (size < 0 || static_cast<uint64_t>(size) > SIZE_MAX) return 0;
  try {
    out->resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    *lpnWhy = FILEBYTES_NO_MEMORY;
    return 0;
  }
  // An empty file has no bytes to read into (and no buffer to read them to).
  if (!out->empty() && (ReadBytes(fp.get(), out->data(), out->size()) != out->size() || StreamFailed(fp.get()))) {
    out->clear();
    return 0;
  }
  return 1;
}

const char* UnreadableReason(const char* path) {
  const cFileFacts f = FileFacts(path);
  if (!f.Known()) return FactsFailureReason(f);
  if (f.nKind != kFileRegular) return nullptr;
  FILE* fp = OpenFile(path, "rb");
  if (fp) {
    CloseStream(fp);
    return nullptr;
  }
  return OpenErrorReason(t_nFailedOpenError, t_nFailedOpenSystemError);
}

const char* OpenFailureReason(const char* path) {
  if (!path || !t_szFailedOpen[0] || NativePath(path) != t_szFailedOpen) return nullptr;
  return OpenErrorReason(t_nFailedOpenError, t_nFailedOpenSystemError);
}

int IsSameFile(const char* a, const char* b) {
  const cFileFacts fa = FileFacts(a), fb = FileFacts(b);
  if (!fa.Known() || !fb.Known()) return -1;
  if (!fa.Exists() || !fb.Exists()) return 0;
#ifdef _WIN32
  return SystemSameFile(NativePath(a).c_str(), NativePath(b).c_str());
#else
  struct stat sa, sb;
  for (const auto& [path, st] : {std::pair{a, &sa}, std::pair{b, &sb}})
    for (;;) {
      if (!CallFails(CALL_STAT) && stat(NativePath(path).c_str(), st) == 0) break;
      if (errno == EINTR) continue;
      return errno == ENOENT || errno == ENOTDIR ? 0 : -1;
    }
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 1 : 0;
#endif
}

int FileBytesBegin(const char* whole, const char* part, bool exact) {
  // Closed however the compare ends: a lack of memory (the second opening
  // maps its path) must not leave a file open, which on Windows can then be
  // neither replaced nor deleted. A file that is not there holds no bytes;
  // one that did not open holds unknown ones.
  const auto failed = [](int error) { return error == ENOENT || error == ENOTDIR ? 0 : -1; };
  std::vector<char> bw(1 << 16), bp(1 << 16);
  const cReadFile w = OpenReadFile(whole);
  if (!w) return failed(errno);
  const cReadFile p = OpenReadFile(part);
  if (!p) return failed(errno);
  int same = 1;
  for (;;) {
    const size_t np = fread(bp.data(), 1, bp.size(), p.get());
    const size_t nw = fread(bw.data(), 1, np, w.get());
    if (nw != np || memcmp(bw.data(), bp.data(), np) != 0) {
      same = 0;
      break;
    }
    if (np < bp.size()) break;
  }
  if (same && exact && fgetc(w.get()) != EOF) same = 0;
  if (ferror(p.get()) || ferror(w.get())) same = -1;
  return same;
}
