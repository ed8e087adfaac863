/*
 * Cuts, compares and joins paths as plain text, without asking the system whether they exist.
 */
#include "editor/toolkit/file_helpers.h"

#include <cstring>

#include "foundation/path.h"

void GetFolderPart(char* path) {
  if (!path) return;
  path[FileNameStart(path)] = '\0';
}

void GetFolderPart(std::string& path) { path.resize(FileNameStart(path)); }

int HasExtension(const char* path, const char* extension) {
  std::string found;
  if (!path || !extension || !GetExtension(found, path)) return 0;
  return found == extension ? 1 : 0;
}

int JoinFolderPath(std::string* out, const char* folder, const char* name) {
  if (!out || !folder || !name) return 0;
  std::string joined = std::string(folder) + "\\" + name;
  // The size leaves out the terminating zero, so a text of exactly kMaxPath bytes is already
  // refused. On failure out keeps its old content.
  if (joined.size() >= static_cast<size_t>(kMaxPath)) return 0;
  *out = joined;
  return 1;
}
