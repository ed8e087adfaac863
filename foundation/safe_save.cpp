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
#include "foundation/str.h"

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
  snprintf(t_szFailure, sizeof(t_szFailure), "%s", reason);
  t_bNotOpened = notOpened;
  return 0;
}
int Fail(const std::string& reason, bool notOpened = false) { return Fail(reason.c_str(), notOpened); }

const char* const kChangedMeanwhile =
    "保存の途中で他のプログラムがファイルを書き換えました。ファイルには書き込んでいません。もう一度保存して下さい。";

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
  cChangedBytes(const char* path, bool exists) : m_Path(path), m_Temp(std::string(path) + ".tmp"), m_bExists(exists) {
    if (!exists) return;
    // Asked before the file is held: the hold keeps this check's own opening
    // for writing out too.
    m_lpBlocked = UnwritableReason(path);
    m_lpOld = OpenFileHeld(path, &m_bHeld);
    m_bSame = m_lpOld != nullptr;
  }
  ~cChangedBytes() {
    if (m_lpOld) fclose(m_lpOld);
    if (m_lpOut) CloseStream(m_lpOut);
    if (!m_bTempMade) return;
    try {
      DeleteFileAt(m_Temp.c_str());
    } catch (...) {
      // Out of memory even for the path: the next save removes it.
    }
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
    FILE* now = OpenFile(m_Path, "rb");
    if (!now) return Fail(kChangedMeanwhile);
    m_Compare.resize(1 << 16);
    cByteDigest seen;
    uint64_t bytes = 0;
    for (size_t n; (n = fread(m_Compare.data(), 1, m_Compare.size(), now)) > 0; bytes += n)
      seen.Add(m_Compare.data(), n);
    const bool same = !ferror(now) && bytes == m_nMatched && seen.Value() == m_Matched.Value();
    fclose(now);
    return same ? 1 : Fail(kChangedMeanwhile);
  }

  bool OpenTemp() {
    // One that cannot be read may be the only copy of an earlier save that
    // never reached its place: it is not this save's to remove.
    if (const char* why = UnreadableReason(m_Temp.c_str())) {
      m_Failure = FormatString("一時ファイル %s を読み込めないため、削除せずに残しました（前回の保存の内容が入っている可能性があります）。\n%s",
                               m_Temp.c_str(), why);
      m_bNotOpened = true;
      return false;
    }
    m_lpOut = RemoveLeftover(m_Temp.c_str()) ? OpenFile(m_Temp.c_str(), "wb") : nullptr;
    m_bTempMade = m_lpOut != nullptr;
    if (!m_lpOut) {
      m_Failure = FormatString(
          "一時ファイル %s を作成できません。フォルダーに書き込めないか、ディスクの空き容量が足りない可能性があります。",
          m_Temp.c_str());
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
    rewind(m_lpOld);
    std::vector<char> buf(1 << 16);
    cByteDigest copied;
    for (uint64_t left = m_nMatched; left > 0;) {
      const size_t n = left < buf.size() ? static_cast<size_t>(left) : buf.size();
      if (fread(buf.data(), 1, n, m_lpOld) != n) {
        m_Failure = ferror(m_lpOld) ? "元のファイルを読み込めません。元のファイルはそのままです。" : kChangedMeanwhile;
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
      fclose(m_lpOld);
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
  uint64_t m_nMatched = 0;
  cByteDigest m_Matched;
  std::vector<char> m_Compare;
  std::string m_Failure;
};

// The save itself: it may throw, and whatever it made goes as it unwinds.
int SaveChanged(const char* path, bool exists, const std::function<int(FILE*)>& fill) {
  cChangedBytes changed(path, exists);
  int written = StreamWrittenBytes(fill, [&changed](const char* p, size_t n) { changed.Take(p, n); });
  // Without a thread for the comparison the bytes go to the temporary file
  // first and are compared there.
  if (written < 0) written = changed.WriteAll(fill);
  // A writer that failed leaves nothing behind (the destructor removes what
  // was written of the temporary file).
  if (!written) return Fail(changed.Failure().empty() ? WriteFailureReason(exists) : changed.Failure().c_str());
  return changed.Finish();
}

int SaveCaptured(const char* path, bool dataFile, const std::function<int(FILE*)>& write) {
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
    return SaveChanged(path, exists, fill);
  } catch (const std::bad_alloc&) {
    return Fail(OutOfMemoryReason(exists));
  } catch (...) {
    return Fail(exists ? "保存する内容を作れませんでした。元のファイルはそのままです。" : "保存する内容を作れませんでした。");
  }
}

}  // namespace

int RemoveLeftover(const char* path) {
  if (!FileExists(path)) return 1;
  if (IsFolder(path)) return 0;  // not ours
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
  if (!FileExists(path)) return nullptr;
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

int SaveDataFileSafely(const char* path, const std::function<int(FILE*)>& write) {
  return SaveCaptured(path, true, write);
}

int SaveFileSafely(const char* path, const std::function<int(FILE*)>& write) {
  return SaveCaptured(path, false, write);
}

int CopyFileSafely(const char* from, const char* to) {
  FILE* in = OpenFile(from, "rb");
  const auto unreadable = [from] {
    t_szFailure[0] = 0;
    return Fail(FormatString("%s を読み込めません。", from ? from : ""));
  };
  if (!in) return unreadable();
  bool readFailed = false;
  const int saved = SaveFileSafely(to, [in, &readFailed](FILE* out) {
    std::vector<char> buf(1 << 16);
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), in)) > 0)
      if (fwrite(buf.data(), 1, n, out) != n) return 0;
    readFailed = ferror(in) != 0;
    return readFailed ? 0 : 1;
  });
  fclose(in);
  return readFailed ? unreadable() : saved;
}

int SaveRecordFileSafely(cSerialRecord& record, const char* path) {
  return SaveDataFileSafely(path, [&record](FILE* fp) {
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

std::string DamagedFileName(const char* path) {
  if (!path || !*path) return std::string();
  for (int n = 1; n < 100; ++n) {
    const std::string aside = AsideFileName(path, "_damaged", n);
    if (!FileExists(aside.c_str())) return aside;
  }
  return std::string();
}

std::string KeepDamagedFile(const char* path) {
  const std::string aside = DamagedFileName(path);
  if (aside.empty() || !MoveFileTo(path, aside.c_str())) return std::string();
  return aside;
}
