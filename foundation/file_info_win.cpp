#include <windows.h>

#include <cerrno>
#include <cstdint>

namespace {
// Nothing at the path: no file there, or no folder on its way.
bool NothingThere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
         error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE || error == ERROR_DIRECTORY;
}

int ErrnoOf(DWORD error) {
  if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return EACCES;
  return NothingThere(error) ? ENOENT : EIO;
}
}  // namespace

// One question for the kind, size and time of a path: the C library's stat
// keeps whole seconds only (two saves within one second would look equally
// old), and asks the system more than once. The kinds are file_io.h's
// eFileKind.
int SystemFileFacts(const char* path, int64_t* bytes, int64_t* modified, int* error) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) {
    const DWORD code = GetLastError();
    *error = ErrnoOf(code);
    return NothingThere(code) ? 0 : -1;
  }
  // 100-nanosecond ticks since 1601.
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  *modified = (static_cast<int64_t>(ticks) - 116444736000000000LL) * 100;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return 2;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return 3;
  *bytes = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  return 1;
}

namespace {
// 1 identified, 0 nothing there, -1 unknown.
int Identify(const char* path, BY_HANDLE_FILE_INFORMATION* info) {
  HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return NothingThere(GetLastError()) ? 0 : -1;
  const bool ok = GetFileInformationByHandle(h, info) != 0;
  CloseHandle(h);
  return ok ? 1 : -1;
}
}  // namespace

// Names alone cannot tell: a relative and an absolute path, or two spellings
// of one folder, name the same file. -1 when it could not be found out.
int SystemSameFile(const char* a, const char* b) {
  BY_HANDLE_FILE_INFORMATION ia, ib;
  const int ka = Identify(a, &ia), kb = Identify(b, &ib);
  if (ka < 0 || kb < 0) return -1;
  if (ka == 0 || kb == 0) return 0;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
                 ia.nFileIndexLow == ib.nFileIndexLow
             ? 1
             : 0;
}
