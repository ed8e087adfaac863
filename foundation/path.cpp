/*
 * Takes path strings apart and rebuilds them as text; only the search for numbered files touches
 * the disk. FileNameStart finds where the file name begins, and the extension helpers accept a dot
 * only from there on. Several char-buffer versions run the std::string version first and then copy
 * the result out, cut to the fixed buffer size.
 */
#include "foundation/path.h"

#include <cstdio>
#include <cstring>

#include "foundation/file_io.h"
#include "foundation/text.h"

namespace {
constexpr size_t kMaxExtension = 29;

// `out` must have room for kMaxPath bytes: up to 259 of text and the terminator.
void CopyOut(char* out, const std::string& s) {
  size_t n = CutAtCharBoundary(s, kMaxPath - 1);
  memcpy(out, s.data(), n);
  out[n] = '\0';
}

// Position of the extension's dot in the file-name part, npos when none.
size_t ExtensionDot(const std::string& path) {
  size_t start = FileNameStart(path);
  // A plain byte search is enough here: Shift-JIS trail bytes start at 0x40, so none can equal '.'
  // (0x2E).
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return std::string::npos;
  return dot;
}
}  // namespace

size_t FileNameStart(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // A trail byte may be 0x5C, the same as a backslash, so both bytes of the character are
    // stepped over.
    if (IsDoubleByteAt(path.c_str() + i)) {
      ++i;
      continue;
    }
    char c = path[i];
    if (c == '\\') start = i + 1;
  }
  return start;
}

void GetFileNamePart(std::string& path) { path.erase(0, FileNameStart(path)); }

void GetFileNamePart(char* path) {
  if (!path) return;
  std::string s = path;
  size_t start = FileNameStart(s);
  // The ranges overlap, hence memmove; the + 1 brings the terminator along.
  memmove(path, path + start, s.size() - start + 1);
}

int ChangeExtension(std::string& out, const char* path, const char* extension) {
  // Working on a copy lets `path` point into `out`.
  std::string p = path ? path : "";
  size_t dot = ExtensionDot(p);
  if (dot == std::string::npos) {
    out = p;
    return 0;
  }
  // `extension` comes without a dot: "a.txt" with "bmp" gives "a.bmp", with "" it gives "a.".
  out = extension ? p.substr(0, dot + 1) + extension : p.substr(0, dot);
  return 1;
}

int ChangeExtension(char* out, const char* path, const char* extension) {
  std::string s;
  int r = ChangeExtension(s, path, extension);
  CopyOut(out, s);
  return r;
}

int RemoveExtension(std::string& path) {
  size_t dot = ExtensionDot(path);
  if (dot == std::string::npos) return 0;
  path.resize(dot);
  return 1;
}

int RemoveExtension(char* path) {
  if (!path) return 0;
  std::string s = path;
  size_t dot = ExtensionDot(s);
  if (dot == std::string::npos) return 0;
  path[dot] = '\0';
  return 1;
}

int GetExtension(std::string& out, const char* path) {
  std::string p = path ? path : "";
  size_t dot = ExtensionDot(p);
  if (dot == std::string::npos) {
    out.clear();
    return 0;
  }
  out = p.substr(dot + 1);
  return 1;
}

int GetExtension(char* out, const char* path) {
  std::string s;
  int r = GetExtension(s, path);
  CopyOut(out, s);
  return r;
}

int InsertNumberSuffix(char* out, const char* path, int d1, int d2) {
  std::string p = path ? path : "";
  size_t dot = ExtensionDot(p);
  if (dot == std::string::npos) {
    CopyOut(out, p);
    return 0;
  }
  std::string ext = p.substr(dot + 1);
  ext.resize(CutAtCharBoundary(ext, kMaxExtension));
  // Values outside 0-9 are clamped, so 12 becomes '9' and -1 becomes '0'.
  auto digit = [](int d) { return static_cast<char>('0' + (d < 0 ? 0 : d > 9 ? 9 : d)); };
  std::string s = p.substr(0, dot) + "_" + digit(d1) + digit(d2) + "." + ext;
  CopyOut(out, s);
  return 1;
}

int FindNewestNumberedFile(std::string& out, const char* path, const char* extension) {
  std::string base;
  ChangeExtension(base, path, extension);
  char name[kMaxPath + 16];
  // Newest means the highest number, not the file date. With no match, all 1000 names are tried.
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

std::string FileNameKey(const std::string& name) {
  std::string key = name;
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    // Trail bytes can fall in the range A-Z; lowering one would turn it into another character.
    if (IsLeadByte(c))
      ++i;
    else if (c >= 'A' && c <= 'Z')
      key[i] = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool SameFileName(const std::string& a, const std::string& b) {
  // Keys keep the length of their names, so differing sizes settle it without building them.
  return a.size() == b.size() && FileNameKey(a) == FileNameKey(b);
}
