#include "foundation/safe_save.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/path.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "foundation/text.h"
#include "foundation/unread_files.h"

namespace {
// The reason of the thread's last failed save. Plain bytes, not a string
// object: windows save their settings as the program ends, after the C++
// runtime may already have destroyed the thread's objects (a string there
// was written after its buffer was freed, which broke the heap).
thread_local char t_szFailure[4096];
// The last failed save wrote nothing: its file or its temporary file could
// not be opened for writing.
thread_local bool t_bNotOpened = false;

// Allocates nothing: it also tells a lack of memory.
int Fail(const char* reason, bool notOpened = false) {
  CopyTextCut(t_szFailure, sizeof(t_szFailure), reason);
  t_bNotOpened = notOpened;
  return 0;
}
int Fail(const std::string& reason, bool notOpened = false) { return Fail(reason.c_str(), notOpened); }

const char* const kOldUnreadable = "元のファイルを読み込めません。元のファイルはそのままです。";
const char* const kChangedMeanwhile =
    "保存の途中で他のプログラムがファイルを書き換えました。ファイルには書き込んでいません。もう一度保存して下さい。";

std::string TempKeptText(const std::string& temp, const char* why) {
  return FormatString("一時ファイル %s を読み込めないため、削除せずに残しました（前回の保存の内容が入っている可能性があります）。\n%s",
                      temp.c_str(), why);
}

// The folder the file at `path` goes in; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const size_t start = FileNameStart(path);
  return start == 0 ? std::string() : path.substr(0, start - 1);
}

std::string FolderInTheWayText(const std::string& temp) {
  return FormatString("一時ファイルを作る場所に同じ名前のフォルダー %s があるため、保存できません。"
                      "このフォルダーを移すか名前を変えてから保存して下さい。",
                      temp.c_str());
}

// What an earlier save may have left at the temporary path: empty when
// nothing is there or it may go (read to its end by the file's own loader
// and no whole file in it, or for a copy, the very bytes of its source);
// otherwise why it stays. Asked before the writer starts and on the saving
// thread, which the loader then has to itself.
std::string JudgeLeftover(const std::string& temp, const FileCheckFn& check, const char* copyOf) {
  // What could not be asked after is not known to be free of a save.
  const cFileFacts facts = FileFacts(temp.c_str());
  if (facts.nKind == kFileAbsent) return std::string();
  if (!facts.Known()) return TempKeptText(temp, FactsFailureReason(facts));
  if (facts.nKind == kFileFolder) return FolderInTheWayText(temp);
  if (const char* why = UnreadableReason(temp.c_str())) return TempKeptText(temp, why);
  // An earlier copy of the same file holds nothing that this one does not.
  if (copyOf && FileBytesBegin(copyOf, temp.c_str(), true) == 1) return std::string();
  // The loader notes the version of what it reads: the program's own file
  // read last stays the one noted.
  const uint32_t version = g_dwFileVersion;
  struct cVersionKept {
    uint32_t dwVersion;
    ~cVersionKept() { g_dwFileVersion = dwVersion; }
  } kept{version};
  const int read = check ? check(temp.c_str()) : LOAD_FAILED;
  if (read == LOAD_WHOLE)
    return FormatString("一時ファイル %s に完了しなかった前回の保存の内容が残っているため、削除せずに残しました。"
                        "ファイルには書き込んでいません。",
                        temp.c_str());
  if (read == LOAD_FAILED) return TempKeptText(temp, kReadFailedText);
  return std::string();
}

// Why the temporary file could not be created: a folder in its place, a
// missing folder, or else the folder cannot be written or the disk is full.
std::string TempNotMadeText(const std::string& temp) {
  if (IsFolder(temp.c_str()) == 1) return FolderInTheWayText(temp);
  const std::string folder = FolderOf(temp);
  const int kind = folder.empty() ? kFileFolder : FileFacts(folder.c_str()).nKind;
  if (kind == kFileAbsent)
    return FormatString("保存先のフォルダー %s がありません。フォルダー名を確かめて下さい。", folder.c_str());
  if (kind == kFileRegular || kind == kFileOther)
    return FormatString("保存先のフォルダー %s がフォルダーではなくファイルです。", folder.c_str());
  return FormatString(
      "一時ファイル %s を作成できません。フォルダーに書き込めないか、ディスクの空き容量が足りない可能性があります。",
      temp.c_str());
}

std::string ReadBackFailedText(const char* why) {
  return FormatString("変更がないことを確かめるためにファイルを読み直しましたが、読み込めませんでした。"
                      "ファイルには書き込んでいません。もう一度保存して下さい。\n%s",
                      why);
}

const char* OutOfMemoryReason(bool keptOld) {
  return keptOld ? "メモリが不足しています。元のファイルはそのままです。" : "メモリが不足しています。";
}

// A digest of bytes that does not depend on the pieces they come in: the
// start of the old file that matched the new bytes is known again by it when
// it is copied, without holding its bytes (a stage runs to tens of megabytes).
class cByteDigest {
 public:
  void Add(const char* p, size_t n) {
    m_nBytes += n;
    if (m_nHeld) {
      const size_t k = std::min(n, sizeof(m_Held) - m_nHeld);
      memcpy(m_Held + m_nHeld, p, k);
      m_nHeld += k;
      p += k;
      n -= k;
      if (m_nHeld < sizeof(m_Held)) return;
      Block(m_Held);
      m_nHeld = 0;
    }
    for (; n >= sizeof(m_Held); p += sizeof(m_Held), n -= sizeof(m_Held)) Block(p);
    memcpy(m_Held, p, n);
    m_nHeld = n;
  }
  uint64_t Value() const {
    uint64_t h = m_nBytes * kPrime1;
    for (const uint64_t lane : m_Lane) h = (h ^ Round(0, lane)) * kPrime1 + kPrime2;
    for (size_t i = 0; i < m_nHeld; ++i) h = Rotate(h ^ (static_cast<uint8_t>(m_Held[i]) * kPrime2), 23) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    return h ^ (h >> 29);
  }

 private:
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
  static uint64_t Rotate(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
  static uint64_t Round(uint64_t acc, uint64_t word) { return Rotate(acc + word * kPrime2, 31) * kPrime1; }
  void Block(const char* p) {
    for (int i = 0; i < 4; ++i) {
      uint64_t word;
      memcpy(&word, p + 8 * i, 8);
      m_Lane[i] = Round(m_Lane[i], word);
    }
  }
  uint64_t m_Lane[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  char m_Held[32];
  size_t m_nHeld = 0;
  uint64_t m_nBytes = 0;
};

// Takes the new bytes of a file as the writer makes them and compares them
// with the old file; only from the first byte that differs on are they
// written, to the temporary file, which first gets the equal bytes before it
// from the old file. So a file that would get the bytes it holds is never
// touched (an unchanged file cannot fail on a full disk or as read-only), and
// the new bytes need not all be held in memory (a stage runs to tens of
// megabytes). The old file is held against other writers where the system
// can, and the start copied from it must be the start compared: the file
// written holds the writer's bytes and nothing else. Where it is not held, a
// file found unchanged must still hold the bytes compared once the compare
// is over.
class cChangedBytes {
 public:
  cChangedBytes(const char* path, bool exists, const FileCheckFn& check, const char* copyOf)
      : m_Path(path), m_Temp(std::string(path) + ".tmp"), m_bExists(exists) {
    m_TempKept = JudgeLeftover(m_Temp, check, copyOf);
    if (!exists) return;
    // Asked before the file is held: the hold keeps this check's own opening
    // for writing out too.
    m_lpBlocked = UnwritableReason(path);
    m_lpOld = OpenFileHeld(path, &m_bHeld);
    m_bSame = m_lpOld != nullptr;
  }
  ~cChangedBytes() {
    if (m_lpOld) CloseStream(m_lpOld);
    if (m_lpOut) CloseStream(m_lpOut);
    // Removed without allocating: also when memory ran out.
    if (m_bTempMade) DeleteFileAt(m_Temp.c_str());
  }
  cChangedBytes(const cChangedBytes&) = delete;
  cChangedBytes& operator=(const cChangedBytes&) = delete;

  void Take(const char* p, size_t n) {
    if (!m_Failure.empty()) return;  // the rest only drains
    if (m_bSame) {
      m_Compare.resize(n);
      if (fread(m_Compare.data(), 1, n, m_lpOld) == n && memcmp(m_Compare.data(), p, n) == 0) {
        m_Matched.Add(p, n);
        m_nMatched += n;
        return;
      }
      m_bSame = false;
      if (!Begin()) return;
    } else if (!m_lpOut && !Begin()) {
      return;
    }
    if (fwrite(p, 1, n, m_lpOut) != n) m_Failure = WriteFailureReason(m_bExists);
  }

  // The writer straight into the temporary file, which is compared with the
  // old file once it is complete.
  int WriteAll(const std::function<int(FILE*)>& fill) {
    m_bSame = false;
    m_bComparedAfter = true;
    if (!OpenTemp()) return 1;  // Finish tells why
    return fill(m_lpOut) ? 1 : 0;
  }

  // After the last byte: 1 when the file holds the new bytes (unchanged, or
  // replaced by them); 0 with the reason kept.
  int Finish() {
    if (m_bComparedAfter) return FinishCompared();
    if (m_Failure.empty() && m_bSame) {
      // Equal so far: the old file must end here too.
      if (fgetc(m_lpOld) == EOF && !ferror(m_lpOld)) return Unchanged();
      m_bSame = false;
    }
    if (m_Failure.empty() && !m_lpOut) Begin();
    if (!m_Failure.empty()) return Fail(m_Failure, m_bNotOpened);
    return Replace();
  }

  // What went wrong while the bytes were taken; empty when nothing did.
  const std::string& Failure() const { return m_Failure; }

 private:
  // The file changes: it must be writable, and the temporary file gets the
  // bytes that matched so far.
  bool Begin() {
    if (m_lpBlocked) {
      m_Failure = m_lpBlocked;
      m_bNotOpened = true;
      return false;
    }
    return OpenTemp() && CopyMatched();
  }

  // The old file held the writer's bytes all through the compare. Held, no
  // other program can have written, cut or replaced it since; otherwise what
  // the path names now is read once more, so that a file another program
  // changed while it was compared is not taken for the new one.
  int Unchanged() {
    if (m_bHeld) return 1;
    // Before the file is open: a lack of memory must not leave it open.
    m_Compare.resize(1 << 16);
    FILE* now = OpenFile(m_Path, "rb");
    if (!now) {
      // Gone is replaced; there but not opened says nothing of its bytes.
      if (FileExists(m_Path) == 0) return Fail(kChangedMeanwhile);
      const char* why = UnreadableReason(m_Path);
      return Fail(ReadBackFailedText(why ? why : kReadFailedText));
    }
    cByteDigest seen;
    uint64_t bytes = 0;
    for (size_t n; (n = fread(m_Compare.data(), 1, m_Compare.size(), now)) > 0; bytes += n)
      seen.Add(m_Compare.data(), n);
    const bool failed = ferror(now) != 0;
    const bool same = bytes == m_nMatched && seen.Value() == m_Matched.Value();
    fclose(now);
    if (failed) return Fail(ReadBackFailedText(kReadFailedText));
    return same ? 1 : Fail(kChangedMeanwhile);
  }

  bool OpenTemp() {
    // What an earlier save left there may be the only copy of a save that
    // never reached its place: it is not this save's to remove.
    if (!m_TempKept.empty()) {
      m_Failure = m_TempKept;
      m_bNotOpened = true;
      return false;
    }
    if (RemoveLeftover(m_Temp.c_str())) {
      // Nothing is there now: what the opening leaves is this save's, also
      // when it fails once the file is made (no memory for its stream).
      m_bTempMade = true;
      m_lpOut = OpenFile(m_Temp.c_str(), "wb");
    }
    if (!m_lpOut) {
      // Never a folder: the removal would take an empty one.
      m_bTempMade = m_bTempMade && IsFolder(m_Temp.c_str()) == 0;
      m_Failure = TempNotMadeText(m_Temp);
      m_bNotOpened = true;
      return false;
    }
    UseStreamBuffer(m_lpOut, 1 << 16);
    return true;
  }

  // The start that matched, copied from the old file: another program that
  // rewrote it since it was compared (where the file could not be held) fails
  // the save instead of lending the new file its bytes.
  bool CopyMatched() {
    if (m_nMatched == 0) return true;
    if (!SeekStream(m_lpOld, 0, SEEK_SET)) {
      m_Failure = kOldUnreadable;
      return false;
    }
    std::vector<char> buf(1 << 16);
    cByteDigest copied;
    for (uint64_t left = m_nMatched; left > 0;) {
      const size_t n = left < buf.size() ? static_cast<size_t>(left) : buf.size();
      if (fread(buf.data(), 1, n, m_lpOld) != n) {
        m_Failure = ferror(m_lpOld) ? kOldUnreadable : kChangedMeanwhile;
        return false;
      }
      copied.Add(buf.data(), n);
      if (fwrite(buf.data(), 1, n, m_lpOut) != n) {
        m_Failure = WriteFailureReason(m_bExists);
        return false;
      }
      left -= n;
    }
    if (copied.Value() == m_Matched.Value()) return true;
    m_Failure = kChangedMeanwhile;
    return false;
  }

  // The writer's bytes are all in the temporary file: it goes when they are
  // the old file's, and a file that may not be written over is refused only
  // when they are not.
  int FinishCompared() {
    if (!m_Failure.empty()) return Fail(m_Failure, m_bNotOpened);
    if (fflush(m_lpOut) != 0 || ferror(m_lpOut)) return Fail(WriteFailureReason(m_bExists));
    if (m_lpOld && FileBytesBegin(m_Path, m_Temp.c_str(), true) == 1) {
      FILE* out = m_lpOut;
      m_lpOut = nullptr;
      CloseStream(out);
      m_bTempMade = false;
      DeleteFileAt(m_Temp.c_str());
      return 1;
    }
    if (m_lpBlocked) return Fail(m_lpBlocked, true);
    return Replace();
  }

  // The temporary file on the disk, then in the file's place.
  int Replace() {
    FILE* out = m_lpOut;
    m_lpOut = nullptr;
    // Whatever fails from here leaves the temporary file to the destructor.
    if (!CloseCommittedFile(out)) return Fail(WriteFailureReason(m_bExists));
    if (m_lpOld) {
      CloseStream(m_lpOld);
      m_lpOld = nullptr;
    }
    if (ReplaceFileWith(m_Temp.c_str(), m_Path)) {
      m_bTempMade = false;
      return 1;
    }
    return Fail(m_bExists ? "新しい内容でファイルを置き換えられません。他のプログラムが使用している可能性があります。元のファイルはそのままです。"
                          : "ファイルを作成できません。");
  }

  const char* m_Path;
  std::string m_Temp;
  bool m_bExists;
  const char* m_lpBlocked = nullptr;  // why the old file may not be written over
  FILE* m_lpOld = nullptr;
  bool m_bHeld = false;  // no other program can write the old file while it is open
  FILE* m_lpOut = nullptr;
  bool m_bSame = false;
  bool m_bComparedAfter = false;
  bool m_bNotOpened = false;
  bool m_bTempMade = false;  // the temporary file is there and is ours to remove
  std::string m_TempKept;    // why what an earlier save left there stays
  uint64_t m_nMatched = 0;
  cByteDigest m_Matched;
  std::vector<char> m_Compare;
  std::string m_Failure;
};

// The save itself: it may throw, and whatever it made goes as it unwinds.
int SaveChanged(const char* path, bool exists, const FileCheckFn& check, const char* copyOf,
                const std::function<int(FILE*)>& fill) {
  cChangedBytes changed(path, exists, check, copyOf);
  int written = StreamWrittenBytes(fill, [&changed](const char* p, size_t n) { changed.Take(p, n); });
  // Without a thread for the comparison the bytes go to the temporary file
  // first and are compared there.
  if (written < 0) written = changed.WriteAll(fill);
  // A writer that failed leaves nothing behind (the destructor removes what
  // was written of the temporary file).
  if (!written) return Fail(changed.Failure().empty() ? WriteFailureReason(exists) : changed.Failure().c_str());
  return changed.Finish();
}

// `copyOf`: the file whose copy is saved, if it is one.
int SaveCaptured(const char* path, bool dataFile, const FileCheckFn& check, const std::function<int(FILE*)>& write,
                 const char* copyOf = nullptr) {
  t_szFailure[0] = 0;
  t_bNotOpened = false;
  if (!path || !*path) return Fail("保存先のファイル名がありません。");
  const auto fill = [&](FILE* fp) {
    if (dataFile) WriteValue(fp, g_dwDataVersion);
    return write(fp);
  };
  // Unknown until asked; a save that fails before that has touched nothing.
  bool exists = true;
  // A writer that throws (a large stage's writer out of memory), or a lack of
  // memory in the save itself, fails the save like any other failure: the
  // caller tells it, and the old file stays.
  try {
    exists = FileExists(path) != 0;
    if (!SaveChanged(path, exists, check, copyOf, fill)) return 0;
  } catch (const std::bad_alloc&) {
    return Fail(OutOfMemoryReason(exists));
  } catch (...) {
    return Fail(exists ? "保存する内容を作れませんでした。元のファイルはそのままです。" : "保存する内容を作れませんでした。");
  }
  // The file holds what the program holds: a load of it that failed before
  // no longer keeps the program's own saves away.
  ForgetUnreadFile(path);
  return 1;
}

}  // namespace

int RemoveLeftover(const char* path) {
  const cFileFacts facts = FileFacts(path);
  if (facts.nKind == kFileAbsent) return 1;
  if (facts.nKind != kFileRegular) return 0;  // not ours, or not known to be
  if (DeleteFileAt(path)) return 1;
  return MakeFileWritable(path) && DeleteFileAt(path);
}

const char* SaveFailureReason() { return t_szFailure; }

int SaveFailedToOpen() { return t_bNotOpened ? 1 : 0; }

std::string SaveFailureText(const char* path) {
  std::string text = FormatString("%s の保存に失敗しました！", path ? path : "");
  if (t_szFailure[0]) text += std::string("\n") + t_szFailure;
  return text;
}

const char* UnwritableReason(const char* path) {
  const cFileFacts facts = FileFacts(path);
  if (facts.nKind == kFileAbsent) return nullptr;
  if (!facts.Known()) return FactsFailureReason(facts);
  if (facts.nKind == kFileFolder)
    return "同じ名前のフォルダーがあるため、ファイルとして保存できません。フォルダーを移すか名前を変えてから保存して下さい。";
  if (IsReadOnlyFile(path)) return "ファイルが読み取り専用です。読み取り専用を解除してから保存して下さい。";
  FILE* fp = OpenFile(path, "r+b");
  if (!fp) return "ファイルに書き込めません。他のプログラムが使用しているか、書き込みが許可されていない可能性があります。";
  fclose(fp);
  return nullptr;
}

const char* WriteFailureReason(bool keptOld) {
  return keptOld ? "書き込み中にエラーが発生しました。ディスクの空き容量が足りない可能性があります。元のファイルはそのままです。"
                 : "書き込み中にエラーが発生しました。ディスクの空き容量が足りない可能性があります。";
}

int SaveDataFileSafely(const char* path, const FileCheckFn& check, const std::function<int(FILE*)>& write) {
  return SaveCaptured(path, true, check, write);
}

int SaveFileSafely(const char* path, const FileCheckFn& check, const std::function<int(FILE*)>& write) {
  return SaveCaptured(path, false, check, write);
}

int CopyFileSafely(const char* from, const char* to, const FileCheckFn& check) {
  FILE* in = OpenFile(from, "rb");
  const auto unreadable = [from] {
    t_szFailure[0] = 0;
    return Fail(FormatString("%s を読み込めません。", from ? from : ""));
  };
  if (!in) return unreadable();
  bool readFailed = false;
  const auto write = [in, &readFailed](FILE* out) {
    std::vector<char> buf(1 << 16);
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), in)) > 0)
      if (fwrite(buf.data(), 1, n, out) != n) return 0;
    readFailed = ferror(in) != 0;
    return readFailed ? 0 : 1;
  };
  const int saved = SaveCaptured(to, false, check, write, from);
  fclose(in);
  return readFailed ? unreadable() : saved;
}

int SaveRecordFileSafely(cSerialRecord& record, const char* path, const FileCheckFn& check) {
  return SaveDataFileSafely(path, check, [&record](FILE* fp) {
    record.Save(fp);
    return 1;
  });
}

std::string AsideFileName(const char* path, const char* word, int n) {
  if (!path || !*path) return std::string();
  std::string base = path, ext;
  if (GetExtension(ext, path)) {
    RemoveExtension(base);
    ext = "." + ext;
  }
  return base + word + (n == 1 ? std::string() : std::to_string(n)) + ext;
}

std::string KeepDamagedFile(const char* path) {
  const std::string aside = FreeAsideName(path, "_damaged");
  if (aside.empty() || !MoveFileTo(path, aside.c_str())) return std::string();
  return aside;
}
