#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>

// The C library opens every file sharing it for writing too. A file that a
// save compares with its new bytes is opened sharing it for reading only, so
// that no other program rewrites it between the comparison and the copy of
// its unchanged start. Null when that cannot be had (another program has it
// open for writing, or it cannot be opened at all).
FILE* SystemOpenHeld(const char* path) {
  const HANDLE h =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return nullptr;
  }
  FILE* fp = _fdopen(fd, "rb");
  if (!fp) _close(fd);
  return fp;
}
