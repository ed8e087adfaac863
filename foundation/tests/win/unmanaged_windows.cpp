// Under Wine on Xvfb no window manager runs, and Wine waits two seconds for
// one each time a managed window hides or closes. This program tells Wine (for
// itself only) to leave its windows unmanaged; the display driver reads that
// when a process starts, so ctest runs it once beforehand without tests.
// On Windows this does nothing.
#include <windows.h>

#include <string>

namespace {
bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

int LeaveWindowsUnmanaged() {
  if (!RunningUnderWine()) return 0;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe = path;
  size_t slash = exe.find_last_of("\\/");
  if (slash != std::string::npos) exe.erase(0, slash + 1);
  std::string key = "Software\\Wine\\AppDefaults\\" + exe + "\\X11 Driver";
  HKEY h;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return 0;
  RegSetValueExA(h, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(h);
  return 1;
}

const int s_bUnmanaged = LeaveWindowsUnmanaged();
}  // namespace
