#include "foundation/path.h"

#include <cstdio>
#include <cstring>

#include "foundation/file_io.h"

namespace {
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void CopyOut(char* out, const std::string& s) {
  size_t n = s.size() < kMaxPath - 1 ? s.size() : kMaxPath - 1;
  memcpy(out, s.data(), n);
  out[n] = '\0';
}
}  // namespace

size_t FileNameStart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsLeadByte(c) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') start = i + 1;
  }
  return start;
}

int ChangeExtension(std::string& out, const char* path, const char* extension) {
  std::string p = path ? path : "";
  // Only the file-name part: "data.old\stage" keeps its folder name.
  size_t start = FileNameStart(p);
  size_t dot = p.rfind('.');
  if (dot == std::string::npos || dot < start) {
    out = p;
    return 0;
  }
  out = p.substr(0, dot + 1) + (extension ? extension : "");
  return 1;
}

int ChangeExtension(char* out, const char* path, const char* extension) {
  std::string s;
  int r = ChangeExtension(s, path, extension);
  CopyOut(out, s);
  return r;
}

int FindNewestNumberedFile(std::string& out, const char* path, const char* extension) {
  std::string base;
  ChangeExtension(base, path, extension);
  char name[kMaxPath + 16];
  for (int n = 999; n >= 0; --n) {
    snprintf(name, sizeof(name), "%s_%d%d%d", base.c_str(), n / 100, n / 10 % 10, n % 10);
    if (FileExists(name)) {
      out = name;
      return 1;
    }
  }
  return 0;
}

int FindNewestNumberedFile(char* out, const char* path, const char* extension) {
  std::string s;
  if (!FindNewestNumberedFile(s, path, extension)) return 0;
  CopyOut(out, s);
  return 1;
}
