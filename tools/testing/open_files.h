#pragma once
// Whether a reader left its file open, for the tests of what a reader leaves
// when the memory runs out at each of its allocations in turn (failing_new.h).
#include <cstddef>
#include <string>

#ifndef _WIN32
#include <dirent.h>
#endif

#include "foundation/file_io.h"

namespace testing_util {

// The process's open descriptors (0 on Windows, which LeftOpen asks otherwise).
inline size_t OpenDescriptors() {
  size_t n = 0;
#ifndef _WIN32
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
#endif
  return n;
}

// On Windows an open file cannot be removed (the file is gone afterwards
// either way); elsewhere it holds a descriptor more than `before`
// (OpenDescriptors before the reader ran).
inline bool LeftOpen(const std::string& path, size_t before) {
#ifdef _WIN32
  (void)before;
  return DeleteFileAt(path.c_str()) != 1;
#else
  (void)path;
  return OpenDescriptors() != before;
#endif
}

}  // namespace testing_util
