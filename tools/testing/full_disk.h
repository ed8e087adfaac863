#pragma once
// A file system of a few megabytes of the test's own, which the test fills
// up: saves meet a disk that is really full, the system's own failure as an
// author meets it, through the C library of the running system.
// scripts/full-disk-run mounts it and names it in TESSALY_FULL_DISK; without
// it the tests that need it are skipped.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file_io.h"

namespace testing_util {

class cFullDisk {
 public:
  cFullDisk() : m_Old(std::filesystem::current_path()) {
    const char* dir = getenv("TESSALY_FULL_DISK");
    m_bReady = dir && *dir;
    if (m_bReady) std::filesystem::current_path(dir);
  }
  ~cFullDisk() {
    Free();
    std::filesystem::current_path(m_Old);
  }
  bool Ready() const { return m_bReady; }
  static const char* Skipped() { return "needs a small file system of its own: scripts/full-disk-run"; }

  // Takes every byte that is left, in ever smaller writes.
  void Fill() {
    FILE* fp = OpenFile(kFiller, "wb");
    if (!fp) return;
    setvbuf(fp, nullptr, _IONBF, 0);
    std::vector<char> block(1 << 20, 'x');
    for (size_t size = block.size(); size > 0; size /= 2)
      while (fwrite(block.data(), 1, size, fp) == size) {
      }
    fclose(fp);
  }
  void Free() { DeleteFileAt(kFiller); }

 private:
  static constexpr const char* kFiller = "filler.bin";
  std::filesystem::path m_Old;
  bool m_bReady = false;
};

}  // namespace testing_util
