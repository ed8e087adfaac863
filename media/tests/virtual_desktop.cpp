// Wine changes display modes only inside a virtual desktop of its own. This
// program asks Wine (for itself only) to run in one; Wine reads that when a
// process starts, so ctest runs it once beforehand without tests. On Windows
// this does nothing.
#include <windows.h>

#include <string>

namespace {
bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool SetString(const std::string& key, const char* name, const char* value) {
  HKEY h;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  RegCloseKey(h);
  return true;
}

int RunInAVirtualDesktop() {
  if (!RunningUnderWine()) return 0;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe = path;
  size_t slash = exe.find_last_of("\\/");
  if (slash != std::string::npos) exe.erase(0, slash + 1);
  return SetString("Software\\Wine\\Explorer\\Desktops", "Tessaly", "1024x768") &&
                 SetString("Software\\Wine\\AppDefaults\\" + exe + "\\Explorer", "Desktop", "Tessaly")
             ? 1
             : 0;
}

const int s_bVirtualDesktop = RunInAVirtualDesktop();
}  // namespace
