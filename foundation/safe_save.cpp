#include "foundation/safe_save.h"

#include <cstdio>
#include <string>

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

// 1 when the two files hold the same bytes.
int SameBytes(const char* a, const char* b) {
  FILE* fa = OpenFile(a, "rb");
  if (!fa) return 0;
  FILE* fb = OpenFile(b, "rb");
  if (!fb) {
    fclose(fa);
    return 0;
  }
  char bufA[16384], bufB[16384];
  int same = 1;
  for (;;) {
    const size_t na = fread(bufA, 1, sizeof(bufA), fa);
    const size_t nb = fread(bufB, 1, sizeof(bufB), fb);
    if (na != nb || memcmp(bufA, bufB, na) != 0) {
      same = 0;
      break;
    }
    if (na < sizeof(bufA)) break;
  }
  if (ferror(fa) || ferror(fb)) same = 0;
  fclose(fa);
  fclose(fb);
  return same;
}

// Lets `write` fill "<path>.tmp", made by `create`, and moves it over `path`.
int SaveThroughTemp(const char* path, FILE* (*create)(const char*), const std::function<int(FILE*)>& write) {
  t_szFailure[0] = 0;
  if (!path || !*path) return Fail("保存先のファイル名がありません。");
  const bool exists = FileExists(path) != 0;
  // A file that cannot be written over is refused, but only once its new
  // bytes are known: an unchanged file needs no writing.
  const char* blocked = exists ? UnwritableReason(path) : nullptr;
  const std::string temp = std::string(path) + ".tmp";
  FILE* fp = RemoveLeftover(temp.c_str()) ? create(temp.c_str()) : nullptr;
  if (!fp) {
    if (blocked) return Fail(blocked);
    return Fail(FormatString("一時ファイル %s を作成できません。フォルダーに書き込めないか、ディスクの空き容量が足りない可能性があります。",
                             temp.c_str()));
  }
  int ok = write(fp) ? 1 : 0;
  if (!CloseWrittenFile(fp)) ok = 0;
  if (!ok) {
    DeleteFileAt(temp.c_str());
    return Fail(blocked ? blocked : WriteFailureReason(exists));
  }
  if (exists && SameBytes(temp.c_str(), path)) {
    DeleteFileAt(temp.c_str());
    return 1;
  }
  if (blocked) {
    DeleteFileAt(temp.c_str());
    return Fail(blocked);
  }
  if (ReplaceFileWith(temp.c_str(), path)) return 1;
  DeleteFileAt(temp.c_str());
  return Fail(exists ? "新しい内容でファイルを置き換えられません。他のプログラムが使用している可能性があります。元のファイルはそのままです。"
                     : "ファイルを作成できません。");
}

FILE* CreatePlainFile(const char* path) { return OpenFile(path, "wb"); }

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
  return SaveThroughTemp(path, CreateDataFile, write);
}

int SaveFileSafely(const char* path, const std::function<int(FILE*)>& write) {
  return SaveThroughTemp(path, CreatePlainFile, write);
}

int SaveRecordFileSafely(cSerialRecord& record, const char* path) {
  return SaveDataFileSafely(path, [&record](FILE* fp) {
    record.Save(fp);
    return 1;
  });
}

std::string DamagedFileName(const char* path) {
  if (!path || !*path) return std::string();
  std::string base = path, ext;
  if (GetExtension(ext, path)) {
    RemoveExtension(base);
    ext = "." + ext;
  }
  for (int n = 1; n < 100; ++n) {
    const std::string aside = base + "_damaged" + (n == 1 ? std::string() : std::to_string(n)) + ext;
    if (!FileExists(aside.c_str())) return aside;
  }
  return std::string();
}

std::string KeepDamagedFile(const char* path) {
  const std::string aside = DamagedFileName(path);
  if (aside.empty() || !MoveFileTo(path, aside.c_str())) return std::string();
  return aside;
}
