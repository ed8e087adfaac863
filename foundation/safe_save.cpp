#include "foundation/safe_save.h"

#include <cstdio>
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

int Fail(const std::string& reason) {
  snprintf(t_szFailure, sizeof(t_szFailure), "%s", reason.c_str());
  return 0;
}

// Takes the new bytes of a file as the writer makes them and compares them
// with the old file; only from the first byte that differs on are they
// written, to the temporary file, which first gets the equal bytes before it
// from the old file. So a file that would get the bytes it holds is never
// touched (an unchanged file cannot fail on a full disk or as read-only), and
// the new bytes need not all be held in memory (a stage runs to tens of
// megabytes).
class cChangedBytes {
 public:
  cChangedBytes(const char* path, bool exists) : m_Path(path), m_Temp(std::string(path) + ".tmp"), m_bExists(exists) {
    m_lpOld = exists ? OpenFile(path, "rb") : nullptr;
    m_bSame = m_lpOld != nullptr;
  }
  ~cChangedBytes() {
    if (m_lpOld) fclose(m_lpOld);
    if (m_lpOut) {
      CloseStream(m_lpOut);
      DeleteFileAt(m_Temp.c_str());
    }
  }

  void Take(const char* p, size_t n) {
    if (!m_Failure.empty()) return;  // the rest only drains
    if (m_bSame) {
      m_Compare.resize(n);
      if (fread(m_Compare.data(), 1, n, m_lpOld) == n && memcmp(m_Compare.data(), p, n) == 0) {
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

  // The writer straight into the temporary file, nothing compared.
  int WriteAll(const std::function<int(FILE*)>& fill) {
    m_bSame = false;
    if (!Begin()) return 1;  // Finish tells why
    return fill(m_lpOut) ? 1 : 0;
  }

  // After the last byte: 1 when the file holds the new bytes (unchanged, or
  // replaced by them); 0 with the reason kept.
  int Finish() {
    if (m_Failure.empty() && m_bSame) {
      // Equal so far: the old file must end here too.
      if (fgetc(m_lpOld) == EOF && !ferror(m_lpOld)) return 1;
      m_bSame = false;
    }
    if (m_Failure.empty() && !m_lpOut) Begin();
    if (!m_Failure.empty()) return Fail(m_Failure);
    FILE* out = m_lpOut;
    m_lpOut = nullptr;
    if (!CloseCommittedFile(out)) {
      DeleteFileAt(m_Temp.c_str());
      return Fail(WriteFailureReason(m_bExists));
    }
    if (m_lpOld) {
      fclose(m_lpOld);
      m_lpOld = nullptr;
    }
    if (ReplaceFileWith(m_Temp.c_str(), m_Path)) return 1;
    DeleteFileAt(m_Temp.c_str());
    return Fail(m_bExists ? "新しい内容でファイルを置き換えられません。他のプログラムが使用している可能性があります。元のファイルはそのままです。"
                          : "ファイルを作成できません。");
  }

 private:
  // The file changes: it must be writable, and the temporary file gets the
  // bytes that matched so far.
  bool Begin() {
    if (m_bExists)
      if (const char* blocked = UnwritableReason(m_Path)) {
        m_Failure = blocked;
        return false;
      }
    m_lpOut = RemoveLeftover(m_Temp.c_str()) ? OpenFile(m_Temp.c_str(), "wb") : nullptr;
    if (!m_lpOut) {
      m_Failure = FormatString(
          "一時ファイル %s を作成できません。フォルダーに書き込めないか、ディスクの空き容量が足りない可能性があります。",
          m_Temp.c_str());
      return false;
    }
    UseStreamBuffer(m_lpOut, 1 << 16);
    if (m_nMatched == 0) return true;
    rewind(m_lpOld);
    std::vector<char> buf(1 << 16);
    for (uint64_t left = m_nMatched; left > 0;) {
      const size_t n = left < buf.size() ? static_cast<size_t>(left) : buf.size();
      if (fread(buf.data(), 1, n, m_lpOld) != n) {
        m_Failure = "元のファイルを読み込めません。元のファイルはそのままです。";
        return false;
      }
      if (fwrite(buf.data(), 1, n, m_lpOut) != n) {
        m_Failure = WriteFailureReason(m_bExists);
        return false;
      }
      left -= n;
    }
    return true;
  }

  const char* m_Path;
  std::string m_Temp;
  bool m_bExists;
  FILE* m_lpOld = nullptr;
  FILE* m_lpOut = nullptr;
  bool m_bSame = false;
  uint64_t m_nMatched = 0;
  std::vector<char> m_Compare;
  std::string m_Failure;
};

int SaveCaptured(const char* path, bool dataFile, const std::function<int(FILE*)>& write) {
  t_szFailure[0] = 0;
  if (!path || !*path) return Fail("保存先のファイル名がありません。");
  const bool exists = FileExists(path) != 0;
  const auto fill = [&](FILE* fp) {
    if (dataFile) WriteValue(fp, g_dwDataVersion);
    return write(fp);
  };
  cChangedBytes changed(path, exists);
  int written = StreamWrittenBytes(fill, [&changed](const char* p, size_t n) { changed.Take(p, n); });
  // Without a thread for the comparison the bytes go to the temporary file
  // straight away.
  if (written < 0) written = changed.WriteAll(fill);
  // A writer that failed leaves nothing behind (the destructor removes what
  // was written of the temporary file).
  if (!written) return Fail(WriteFailureReason(exists));
  return changed.Finish();
}

}  // namespace

int RemoveLeftover(const char* path) {
  if (!FileExists(path)) return 1;
  if (IsFolder(path)) return 0;  // not ours
  if (DeleteFileAt(path)) return 1;
  return MakeFileWritable(path) && DeleteFileAt(path);
}

const char* SaveFailureReason() { return t_szFailure; }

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
  std::string bytes;
  FILE* fp = OpenFile(from, "rb");
  if (fp) {
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) bytes.append(buf, n);
    const bool failed = ferror(fp) != 0;
    fclose(fp);
    if (failed) fp = nullptr;
  }
  if (!fp) {
    t_szFailure[0] = 0;
    return Fail(FormatString("%s を読み込めません。", from ? from : ""));
  }
  return SaveFileSafely(
      to, [&bytes](FILE* out) { return fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 1 : 0; });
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
