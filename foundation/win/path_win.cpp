/*
 * Converts paths in place between relative and absolute form, measured against the process's
 * current directory. The string versions work through a fixed buffer and the char versions. On
 * failure the argument keeps its text.
 */
#include "foundation/win/path_win.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstring>

#include "foundation/path.h"

int MakeRelativePath(char* path) {
  if (!path) return 0;
  if (PathIsRelativeA(path)) return 1;
  char current[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(MAX_PATH, current);
  if (n == 0 || n >= MAX_PATH) return 0;
  char relative[MAX_PATH] = {};
  // Fails when the two paths share no root, as on different drives.
  if (!PathRelativePathToA(relative, current, FILE_ATTRIBUTE_DIRECTORY, path, FILE_ATTRIBUTE_NORMAL)) return 0;
  // The result can be longer than the input, so the caller's buffer needs MAX_PATH bytes: from
  // C:\a\b, C:\c.txt becomes ..\..\c.txt.
  strcpy(path, relative);
  return 1;
}

int MakeRelativePath(std::string& path) {
  if (path.size() >= kMaxPath) return 0;
  char buf[kMaxPath];
  strcpy(buf, path.c_str());
  if (!MakeRelativePath(buf)) return 0;
  path = buf;
  return 1;
}

int MakeAbsolutePath(char* path) {
  if (!path) return 0;
  if (!PathIsRelativeA(path)) return 1;
  char current[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(MAX_PATH, current);
  if (n == 0 || n >= MAX_PATH) return 0;
  char full[MAX_PATH] = {};
  DWORD len = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  // A full path that does not fit the 260-byte buffer leaves the path alone.
  if (len == 0 || len >= MAX_PATH) return 0;
  strcpy(path, full);
  return 1;
}

int MakeAbsolutePath(std::string& path) {
  if (path.size() >= kMaxPath) return 0;
  char buf[kMaxPath];
  strcpy(buf, path.c_str());
  if (!MakeAbsolutePath(buf)) return 0;
  path = buf;
  return 1;
}
