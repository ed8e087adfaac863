#include "foundation/file_io.h"

#include "foundation/text.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#else
#include <unistd.h>
#endif

std::string NativePath(const char* path) {
  std::string s = path ? path : "";
#ifndef _WIN32
  // Shift-JIS trail bytes can be 0x5C; skip them so only real separators change.
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '\\') s[i] = '/';
  }
#endif
  return s;
}

FILE* OpenFile(const char* path, const char* mode) {
  if (!path) return nullptr;
  return fopen(NativePath(path).c_str(), mode);
}

int FileExists(const char* path) {
  if (!path || !*path) return 0;
  struct stat st;
  return stat(NativePath(path).c_str(), &st) == 0 ? 1 : 0;
}

int IsFolder(const char* path) {
  if (!path || !*path) return 0;
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 1 : 0;
}

int MakeFolder(const char* path) {
  if (!path || !*path) return 0;
#ifdef _WIN32
  return _mkdir(NativePath(path).c_str()) == 0 ? 1 : 0;
#else
  return mkdir(NativePath(path).c_str(), 0777) == 0 ? 1 : 0;
#endif
}

int DeleteFileAt(const char* path) {
  if (!path || !*path) return 0;
  return remove(NativePath(path).c_str()) == 0 ? 1 : 0;
}

int MoveFileTo(const char* from, const char* to) {
  if (!from || !to) return 0;
  return rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 ? 1 : 0;
}

int IsReadOnlyFile(const char* path) {
  if (!path || !*path) return 0;
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
#ifdef _WIN32
  return (st.st_mode & _S_IWRITE) ? 0 : 1;
#else
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) ? 0 : 1;
#endif
}

int MakeFileWritable(const char* path) {
  if (!path || !*path) return 0;
#ifdef _WIN32
  return _chmod(NativePath(path).c_str(), _S_IREAD | _S_IWRITE) == 0 ? 1 : 0;
#else
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
  return chmod(NativePath(path).c_str(), st.st_mode | S_IWUSR) == 0 ? 1 : 0;
#endif
}

namespace {
thread_local unsigned t_nRefills = 0;
}  // namespace

unsigned StreamRefills() { return t_nRefills; }

size_t ReadBytesDirect(FILE* fp, void* dst, size_t size) {
  ++t_nRefills;
#ifdef _WIN32
  return fread(dst, 1, size, fp);
#else
  return fread_unlocked(dst, 1, size, fp);
#endif
}

size_t WriteBytesDirect(FILE* fp, const void* src, size_t size) {
  ++t_nRefills;
#ifdef _WIN32
  return fwrite(src, 1, size, fp);
#else
  return fwrite_unlocked(src, 1, size, fp);
#endif
}

bool AtStreamEnd(FILE* fp) {
  const char* at = nullptr;
  if (BufferedInput(fp, &at) > 0) return false;
  ++t_nRefills;
#ifdef _WIN32
  int c = _getc_nolock(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#else
  int c = getc_unlocked(fp);
  if (c == EOF) return true;
  ungetc(c, fp);
#endif
  return false;
}

#ifdef __GLIBC__
// glibc takes the size of its buffers from the file system (4 KiB, a system
// call per 4 KiB of a file) and ignores the size asked for unless the buffer
// comes with it; the buffers given are ours to free after the stream's end.
namespace {
struct cStreamBuffer {
  FILE* fp;
  char* lpBuf;
};
std::mutex s_BufferLock;
std::vector<cStreamBuffer>& StreamBuffers() {
  static std::vector<cStreamBuffer>* s_Buffers = new std::vector<cStreamBuffer>;
  return *s_Buffers;
}
}  // namespace

void UseStreamBuffer(FILE* fp, size_t size) {
  if (!fp) return;
  char* buf = static_cast<char*>(malloc(size));
  if (!buf) return;
  if (setvbuf(fp, buf, _IOFBF, size) != 0) {
    free(buf);
    return;
  }
  std::lock_guard<std::mutex> hold(s_BufferLock);
  for (cStreamBuffer& b : StreamBuffers())
    if (b.fp == fp) {
      // Its stream was closed by plain fclose: this one lives at its address.
      free(b.lpBuf);
      b.lpBuf = buf;
      return;
    }
  StreamBuffers().push_back(cStreamBuffer{fp, buf});
}

int CloseStream(FILE* fp) {
  if (!fp) return 0;
  char* buf = nullptr;
  {
    // Taken out while the stream is still open: no other stream can have its
    // address yet.
    std::lock_guard<std::mutex> hold(s_BufferLock);
    std::vector<cStreamBuffer>& all = StreamBuffers();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].fp == fp) {
        buf = all[i].lpBuf;
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  const int result = fclose(fp);
  free(buf);
  return result;
}
#else
void UseStreamBuffer(FILE* fp, size_t size) {
  if (fp) setvbuf(fp, nullptr, _IOFBF, size);
}

int CloseStream(FILE* fp) { return fp ? fclose(fp) : 0; }
#endif

int64_t BytesLeft(FILE* fp) {
  if (!fp) return 0;
#ifdef _WIN32
  int64_t pos = _ftelli64(fp);
  struct _stat64 st;
  if (pos < 0 || _fstat64(_fileno(fp), &st) != 0) return 0;
#else
  int64_t pos = ftello(fp);
  struct stat st;
  if (pos < 0 || fstat(fileno(fp), &st) != 0) return 0;
#endif
  int64_t left = static_cast<int64_t>(st.st_size) - pos;
  return left > 0 ? left : 0;
}
