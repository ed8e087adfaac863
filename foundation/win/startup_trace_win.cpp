#include "foundation/win/startup_trace.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

namespace {

// Read once: the marks come from the window thread and the game thread, and
// the variable does not change while the program runs.
const char* TracePath() {
  static char s_szPath[MAX_PATH];
  static const int s_bSet = [] {
    const DWORD n = GetEnvironmentVariableA("TESSALY_STARTUP", s_szPath, sizeof(s_szPath));
    return n > 0 && n < sizeof(s_szPath) ? 1 : 0;
  }();
  return s_bSet ? s_szPath : nullptr;
}

uint64_t FileTimeValue(const FILETIME& t) {
  return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

uint32_t MsSinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  GetSystemTimePreciseAsFileTime(&now);
  const uint64_t start = FileTimeValue(created), end = FileTimeValue(now);
  return end > start ? static_cast<uint32_t>((end - start) / 10000) : 0;
}

uint32_t WorkingSetKiB() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof(counters);
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
  return static_cast<uint32_t>(counters.WorkingSetSize / 1024);
}

void AppendLine(const char* lpszLine) {
  const char* path = TracePath();
  if (!path) return;
  // One write per line with the file opened for appending keeps the lines of
  // two threads whole.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, lpszLine, static_cast<DWORD>(strlen(lpszLine)), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

void MarkStartup(const char* lpszName) {
  if (!TracePath()) return;
  char line[160];
  snprintf(line, sizeof(line), "%s\t%u\t%u\n", lpszName, MsSinceProcessStart(), WorkingSetKiB());
  AppendLine(line);
}

void MarkStartupBytes(const char* lpszName, uint64_t nBytes) {
  if (!TracePath()) return;
  char line[160];
  snprintf(line, sizeof(line), "%s\t%llu\n", lpszName, static_cast<unsigned long long>(nBytes));
  AppendLine(line);
}
