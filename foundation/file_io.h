#pragma once
// One door to the file system for portable code. Paths are Windows paths with
// backslashes ("data\database\Anime.dat"); the native build maps them to slashes
// so that the same code and tests run on both systems.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// fopen with the path mapped for the running system.
FILE* OpenFile(const char* path, const char* mode);

// Closes a stream that the layer opened, with what the layer keeps of it
// (its buffer, the stop of its read): fclose leaves that to the next stream
// the layer opens at the same address.
int CloseStream(FILE* fp);

// A file opened to be read ("rb"), closed however its reader ends (a lack
// of memory among the ways): on Windows a file left open can be neither
// replaced nor deleted, so every later save of it would fail.
typedef std::unique_ptr<FILE, int (*)(FILE*)> cReadFile;
inline cReadFile OpenReadFile(const char* path) { return cReadFile(OpenFile(path, "rb"), CloseStream); }

// What the file system tells of a path, asked in one call. A failed question
// is no answer: kFileUnknown (nError holds the error) is neither absent nor
// there, and whoever decides on the facts must not take it for either.
enum eFileKind { kFileUnknown = -1, kFileAbsent = 0, kFileRegular = 1, kFileFolder = 2, kFileOther = 3 };
struct cFileFacts {
  int nKind = kFileUnknown;
  int64_t nBytes = -1;     // a file's size; -1 unless kFileRegular
  int64_t nModified = -1;  // last written, in nanoseconds since 1970 (as finely as the file system keeps it)
  int nError = 0;          // the errno of the question that failed
  bool Known() const { return nKind != kFileUnknown; }
  bool Exists() const { return nKind != kFileAbsent && nKind != kFileUnknown; }
};
cFileFacts FileFacts(const char* path);
// Why the facts of a path could not be had, one line for the author.
const char* FactsFailureReason(const cFileFacts& facts);

// 1 when something of that name exists (a file or a folder), 0 when nothing
// does, -1 when that could not be found out (so that `if (FileExists(x))`
// never takes a failed question for a free name).
int FileExists(const char* path);
// 1 for a folder, 0 for anything else or nothing, -1 when unknown.
int IsFolder(const char* path);
int MakeFolder(const char* path);
int DeleteFileAt(const char* path);
// Moves a file or folder to a name that is free; a file already at `to` is
// never replaced (ReplaceFileWith does that). 1 on success.
int MoveFileTo(const char* from, const char* to);
// Moves `from` over `to` in one step, replacing a file there; a read-only
// `to` is refused on Windows. 1 on success.
int ReplaceFileWith(const char* from, const char* to);
// The names of the files and of the folders directly in `folder`, each sorted
// (either may be null): 1 when listed, 0 when there is no such folder, -1
// when it could not be listed whole (what was found is kept; nothing may be
// decided from a name missing there).
int ListFolder(const char* folder, std::vector<std::string>* files, std::vector<std::string>* folders);
// 1 when the file's read-only attribute is set (elsewhere: no write bit).
int IsReadOnlyFile(const char* path);
// Clears the read-only attribute; 1 when the file may be written afterwards.
int MakeFileWritable(const char* path);

// The path as the running system spells it.
std::string NativePath(const char* path);

// True for a stream whose read the layer stopped: a question about it
// failed (BytesLeft, StreamPosition, SeekStream), and nothing more is read
// from it through the layer, from its buffer or past it, until it closes.
// The stop is the layer's own, whatever the C library: the stream's own
// error stays as the C library set it, so that readers ask StreamFailed
// where they would ask ferror.
bool StreamStopped(FILE* fp);
inline bool StreamFailed(FILE* fp) { return ferror(fp) || StreamStopped(fp); }

// A stream whose every read the layer must see: its read is stopped, or a
// fault that the tests set failed it (BytesTakenAfterFault). Its buffer is
// not read in place. The count of such streams is nonzero while there is
// one, so that the reads in place below cost one load otherwise.
bool StreamWatched(FILE* fp);
extern std::atomic<int> g_nStreamWatch;
inline bool AnyStreamWatched() { return g_nStreamWatch.load(std::memory_order_relaxed) != 0; }

// Reading and writing in place in the stream's own buffer, as the C library's
// getc and putc macros do: no call per field for the many small fields of a
// record, and the stream stays exact for every other call on it (ftell, fseek,
// fread, fclose). The C libraries whose buffer layout is public get the fast
// path; on others every read is an fread, and so is every read of a
// watched stream.
#if defined(_WIN32) && !defined(_UCRT)
inline size_t BufferedInput(FILE* fp, const char** at) {
  if (AnyStreamWatched() && StreamWatched(fp)) return 0;
  if (fp->_flag & _IOWRT) return 0;
  *at = fp->_ptr;
  return fp->_cnt > 0 ? static_cast<size_t>(fp->_cnt) : 0;
}
inline void TakeBuffered(FILE* fp, size_t n) {
  fp->_ptr += n;
  fp->_cnt -= static_cast<int>(n);
}
inline size_t BufferedOutput(FILE* fp, char** at) {
  if (!(fp->_flag & _IOWRT)) return 0;
  *at = fp->_ptr;
  return fp->_cnt > 0 ? static_cast<size_t>(fp->_cnt) : 0;
}
inline void PutBuffered(FILE* fp, size_t n) {
  fp->_ptr += n;
  fp->_cnt -= static_cast<int>(n);
}
#elif defined(__GLIBC__)
inline size_t BufferedInput(FILE* fp, const char** at) {
  if (AnyStreamWatched() && StreamWatched(fp)) return 0;
  *at = fp->_IO_read_ptr;
  return fp->_IO_read_ptr < fp->_IO_read_end ? static_cast<size_t>(fp->_IO_read_end - fp->_IO_read_ptr) : 0;
}
inline void TakeBuffered(FILE* fp, size_t n) { fp->_IO_read_ptr += n; }
inline size_t BufferedOutput(FILE* fp, char** at) {
  *at = fp->_IO_write_ptr;
  return fp->_IO_write_ptr < fp->_IO_write_end ? static_cast<size_t>(fp->_IO_write_end - fp->_IO_write_ptr) : 0;
}
inline void PutBuffered(FILE* fp, size_t n) { fp->_IO_write_ptr += n; }
#else
inline size_t BufferedInput(FILE*, const char**) { return 0; }
inline void TakeBuffered(FILE*, size_t) {}
inline size_t BufferedOutput(FILE*, char**) { return 0; }
inline void PutBuffered(FILE*, size_t) {}
#endif

// fread and fwrite without the per-call stream lock where the C library has
// them unlocked; what the buffer cannot serve at once. A stream whose read
// failed (StreamFailed) reads nothing more: its reader ends at the first
// failure, never taking later bytes for the ones it lost.
size_t ReadBytesDirect(FILE* fp, void* dst, size_t size);
size_t WriteBytesDirect(FILE* fp, const void* src, size_t size);

// Counted per thread: every read and write that went past a stream's buffer,
// where the C library may have refilled or emptied it. While the count stands
// still, bytes seen in a buffer are still there, so a reader may keep a body it
// has just read in place instead of copying it while reading.
unsigned StreamRefills();

inline size_t ReadBytes(FILE* fp, void* dst, size_t size) {
  const char* at = nullptr;
  if (size <= BufferedInput(fp, &at)) {
    memcpy(dst, at, size);
    TakeBuffered(fp, size);
    return size;
  }
  return ReadBytesDirect(fp, dst, size);
}

inline size_t WriteBytes(FILE* fp, const void* src, size_t size) {
  char* at = nullptr;
  if (size <= BufferedOutput(fp, &at)) {
    memcpy(at, src, size);
    PutBuffered(fp, size);
    return size;
  }
  return WriteBytesDirect(fp, src, size);
}

// True when nothing is left to read, or nothing more may be (a read of the
// stream failed, or the layer stopped it).
bool AtStreamEnd(FILE* fp);

// The whole file at `path` into `out`: 1 when read to its end, 0 when it
// could not be opened, its size asked or its bytes read, or no memory could
// be had for them; lpnWhy (may be null) then tells which (FILEBYTES_*). The
// file is closed on every path.
enum eFileBytesFailure { FILEBYTES_NOT_OPENED = 0, FILEBYTES_NOT_READ = 1, FILEBYTES_NO_MEMORY = 2 };
int ReadFileBytes(const char* path, std::vector<uint8_t>* out, int* lpnWhy = nullptr);

// A buffer of `size` bytes for a stream just opened, for the C libraries that
// choose a smaller one; CloseStream closes the stream and frees it. A stream
// closed by plain fclose keeps its buffer until the layer opens a stream at
// its address, or a later stream there asks for one.
void UseStreamBuffer(FILE* fp, size_t size);

// Closes a stream that was written: 1 only when every byte reached the file.
// The stream's buffer is flushed and checked before the close, as Wine's C
// library reports a failure of the flush inside fclose as a success.
int CloseWrittenFile(FILE* fp);

// CloseWrittenFile, and the bytes put on the disk before the close: a file
// that is to replace another must survive a power cut once it has.
int CloseCommittedFile(FILE* fp);
// The bytes of the file at `path`, written earlier (by a save that was cut
// off before it put them there), put on the disk: a file that another
// program or a cut left is to replace one only once they are. 1 when they
// are there. `opened` (may be null) tells whether the file could be opened
// to be written, which putting them there takes.
int CommitFileAt(const char* path, bool* opened = nullptr);

// Lets `write` fill a stream whose bytes are handed to `take` as they come,
// on a thread of their own, instead of going to a file: a save compares them
// with the old file before it touches the disk. 1 when `write` returned
// non-zero and every byte arrived; 0 when it did not, or the stream broke
// (the call still returns: nothing waits for ever on a pipe no one empties);
// -1 when no pipe or thread could be made (nothing was written then). An
// exception from `write` or `take` is thrown again once the thread has ended.
int StreamWrittenBytes(const std::function<int(FILE*)>& write, const std::function<void(const char*, size_t)>& take);

// Opens a file for reading ("rb") and, where the system can (Windows), keeps
// other programs from writing, truncating or replacing it until it is closed;
// opened as OpenFile would when another program has it open for writing
// already. `held` (may be null) tells whether the hold was had.
FILE* OpenFileHeld(const char* path, bool* held = nullptr);

// What the file layer is told to fail, so that tests can put every saver
// through a full disk, a failing flush or close and a refused rename. The
// write budget and the failing close are obeyed where the C library lets a
// stream be made of our own calls (the native build); moves fail everywhere.
struct cFileFaults {
  int64_t nWriteBudget = -1;  // bytes that files opened for writing may still take; -1: no limit
  bool bFailClose = false;    // closing a file opened for writing fails
  bool bFailMove = false;     // every move and replace fails
  bool bFailDelete = false;   // every delete fails
  bool bFailCommit = false;   // every flush to the disk fails (EIO), as a disk whose write-back failed
  // The process ends (exit code kKilledByFileFaults) at the step of this
  // number, counted from 0 over every write, flush to the disk, close, move,
  // delete and new folder, before the step is done: a save cut off at any
  // moment, as a kill or a power cut would. -1: never.
  int nKillAfterSteps = -1;
  // The reads from the pipe of StreamWrittenBytes: once this many bytes were
  // read, the next nPipeReadFailures reads fail (-1: never), interrupted by a
  // signal (EINTR) when bPipeReadInterrupted.
  int64_t nPipeReadFailsAt = -1;
  int nPipeReadFailures = 1;
  bool bPipeReadInterrupted = false;
  // StreamWrittenBytes finds no pipe or thread, as when the system has none
  // left to give.
  bool bNoStreamThread = false;
  // Called on the thread that takes the bytes of StreamWrittenBytes once this
  // many were taken, before any more: another program acting in the middle of
  // a save. -1: never.
  int64_t nStreamedBeforeCall = -1;
  std::function<void()> onStreamed;
  // Opening the file of this path for reading fails, as it does for a file
  // without read permission. Null: none.
  const char* lpUnreadable = nullptr;
  // The file of this path fails once, as when another program holds it for a
  // moment or the disk answers with an error: of its openings for reading,
  // counted from 0, number nFailOpenAt fails (EACCES), and the first read
  // from the disk through number nFailReadAt fails with errno nReadError
  // (EIO, EACCES, EINTR; obeyed natively). -1: none.
  const char* lpFlaky = nullptr;
  int nFailOpenAt = -1;
  int nFailReadAt = -1;
  int nReadError = 5;  // EIO
  // Natively, the call of this number (counted from 0 over the calls of its
  // kind) is interrupted once by a signal (EINTR), as a signal may interrupt
  // any of them: writes into files and into a save's pipe, opens, flushes to
  // the disk, renames. -1: none.
  int nInterruptedWrite = -1;
  int nInterruptedOpen = -1;
  int nInterruptedCommit = -1;
  int nInterruptedRename = -1;
  // One of the questions the file layer asks the system fails once, in both
  // builds: of the calls of kind nFailCall (eFileCall), counted from 0, number
  // nFailCallAt fails with errno nCallError (EIO, EACCES; EINTR as a signal
  // would interrupt it). -1: none. The calls of each kind are counted from
  // SetFileFaults on, and the counts stay once the faults end
  // (FileCallsMade), so that a test can fail each in turn.
  int nFailCall = -1;
  int nFailCallAt = -1;
  int nCallError = 5;  // EIO
};
// The questions: a path's facts (stat; GetFileAttributesEx on Windows), an
// open stream's size (fstat, _fstat64), its position and its moves (ftello,
// fseeko, _ftelli64, _fseeki64, and the seeks of the layer's own streams,
// lseek), a folder's opening (opendir) and each of its entries (readdir).
enum eFileCall { CALL_STAT, CALL_FSTAT, CALL_SEEK, CALL_OPENDIR, CALL_READDIR, kFileCallKinds };
int FileCallsMade(int call);
// The bytes that readers took through the layer, from its buffer or past it,
// from the stream that the faults failed (a question about it or its read)
// after the failure: a reader that stops there takes none. (The stream is
// watched from then on: all it gives goes through ReadBytesDirect.) Counted
// from SetFileFaults on and kept once the faults end; the stream's count
// ends as it closes.
uint64_t BytesTakenAfterFault();
constexpr int kKilledByFileFaults = 86;
// Null ends the faults.
void SetFileFaults(const cFileFaults* faults);

// Bytes between the read position and the end of the file; -1 when that
// could not be found out, which is counted (StreamQueryFailures): a load
// that met it failed to read, it did not find damage. Loaders bound counts
// read from a file with it, so that a damaged file never makes them allocate
// more than the file could hold. A question that fails stops the stream's
// read (StreamStopped; nothing more is read from it through the layer), and
// the size of a stream whose read failed or stopped is not asked: -1,
// without a call of the system.
int64_t BytesLeft(FILE* fp);
// Counted per thread: the questions about an open stream that failed.
unsigned StreamQueryFailures();

// A stream's position, and a move of it (whence as fseek), asked of the
// system through the layer: -1 / 0 when the system could not answer, which
// is counted and stops the stream's read as for BytesLeft, so that a load
// that met it failed to read and found no damage. No reader asks the C
// library for a position by itself: its failure would read as a file of
// another shape.
int64_t StreamPosition(FILE* fp);
int SeekStream(FILE* fp, int64_t offset, int whence);

// Why the existing file at `path` cannot be opened for reading (no right to
// read it, held by another program), one line for the author; null when it
// can be, or when there is no file. When it cannot be found out whether there
// is one, that is the reason.
const char* UnreadableReason(const char* path);
// Why the last opening for reading of `path` on this thread failed, as
// UnreadableReason words it; null when the last one that failed was of
// another path, or none did.
const char* OpenFailureReason(const char* path);

// 1 when both paths name one existing file, 0 when they do not, -1 when
// that could not be found out.
int IsSameFile(const char* a, const char* b);

// 1 when the bytes of the file `part` are the first bytes of the file
// `whole`; with `exact`, all of them. 0 when they are not (or either is
// missing), -1 when either could not be read to the end that decides.
int FileBytesBegin(const char* whole, const char* part, bool exact);
