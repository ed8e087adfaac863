#include "game/shell/safe_save.h"

#include <string>

#include "foundation/file_io.h"
#include "foundation/record.h"

int SaveRecordReplacing(cSerialRecord& record, const char* path) {
  if (!path || !*path) return 0;
  const std::string temp = std::string(path) + ".tmp";
  if (!record.SaveFile(temp.c_str())) {
    DeleteFileAt(temp.c_str());
    return 0;
  }
  // Renaming onto an existing file fails on Windows: the old file goes first.
  if (FileExists(path) && !DeleteFileAt(path)) {
    DeleteFileAt(temp.c_str());
    return 0;
  }
  return MoveFileTo(temp.c_str(), path);
}
