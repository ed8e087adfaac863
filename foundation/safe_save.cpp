#include "foundation/safe_save.h"

#include <string>

#include "foundation/file_io.h"
#include "foundation/path.h"
#include "foundation/record.h"

int ReplaceFileWith(const char* from, const char* to) {
  if (!from || !to || !*from || !*to) return 0;
  if (MoveFileTo(from, to)) return 1;
  // The C library of Windows does not rename onto an existing file.
  if (!FileExists(to)) return 0;
  const std::string aside = std::string(to) + ".old";
  DeleteFileAt(aside.c_str());
  if (!MoveFileTo(to, aside.c_str())) return 0;
  if (MoveFileTo(from, to)) {
    DeleteFileAt(aside.c_str());
    return 1;
  }
  MoveFileTo(aside.c_str(), to);
  return 0;
}

namespace {

// Lets `write` fill "<path>.tmp", made by `create`, and moves it over `path`.
int SaveThroughTemp(const char* path, FILE* (*create)(const char*), const std::function<int(FILE*)>& write) {
  if (!path || !*path) return 0;
  const std::string temp = std::string(path) + ".tmp";
  FILE* fp = create(temp.c_str());
  if (!fp) return 0;
  int ok = write(fp) ? 1 : 0;
  if (ferror(fp)) ok = 0;
  if (fclose(fp) != 0) ok = 0;
  if (ok && ReplaceFileWith(temp.c_str(), path)) return 1;
  DeleteFileAt(temp.c_str());
  return 0;
}

FILE* CreatePlainFile(const char* path) { return OpenFile(path, "wb"); }

}  // namespace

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
