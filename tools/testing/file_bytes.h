#pragma once
// Small file helpers for tests: raw bytes in and out, and a fresh scratch folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/file_io.h"

namespace testing_util {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadAll(const std::string& path) {
  Bytes out;
  FILE* fp = OpenFile(path.c_str(), "rb");
  if (!fp) return out;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) out.insert(out.end(), buf, buf + n);
  fclose(fp);
  return out;
}

inline bool WriteAll(const std::string& path, const Bytes& bytes) {
  FILE* fp = OpenFile(path.c_str(), "wb");
  if (!fp) return false;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), fp);
  fclose(fp);
  return true;
}

// Takes away or gives back the right to write the file, as the read-only
// attribute does on Windows.
inline void SetReadOnly(const std::string& path, bool readOnly) {
  namespace fs = std::filesystem;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  std::error_code ec;
  fs::permissions(fs::path(NativePath(path.c_str())), readOnly ? write : fs::perms::owner_write,
                  readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
}

// A text file as the program meant it: the CRs of Windows text mode removed.
inline std::string ReadText(const std::string& path) {
  Bytes b = ReadAll(path);
  std::string s;
  for (uint8_t c : b)
    if (c != '\r') s.push_back(static_cast<char>(c));
  return s;
}

// Little-endian builders for hand-made old files.
inline void PutU32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU8(Bytes& b, uint8_t v) { b.push_back(v); }
inline void PutString(Bytes& b, const std::string& s) {
  PutU32(b, static_cast<uint32_t>(s.size() + 1));
  if (!s.empty()) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  }
}

// A fresh, empty folder below the working folder (ASCII names only).
inline std::string ScratchDir(const std::string& name) {
  std::string dir = "scratch_" + name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir;
}

// Runs a test inside a fresh scratch folder (ScratchDir) holding the given
// sub-folders, as the project folder of the program, and goes back to the
// folder it came from at the end.
class cScratchWork {
 public:
  explicit cScratchWork(const std::string& name, std::initializer_list<const char*> folders = {})
      : m_Old(std::filesystem::current_path()) {
    std::filesystem::current_path(ScratchDir(name));
    std::error_code ec;
    for (const char* f : folders) std::filesystem::create_directories(f, ec);
  }
  ~cScratchWork() { std::filesystem::current_path(m_Old); }
  cScratchWork(const cScratchWork&) = delete;
  cScratchWork& operator=(const cScratchWork&) = delete;

 private:
  std::filesystem::path m_Old;
};

}  // namespace testing_util
