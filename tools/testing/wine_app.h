#pragma once
// Settings that Wine reads for one program when it starts (its AppDefaults
// key), written by the test programs themselves. Nothing happens on Windows.
#include <windows.h>

#include <cstring>
#include <string>

namespace testing_util {

inline bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// A string value under HKEY_CURRENT_USER.
inline bool SetUserString(const std::string& key, const char* name, const char* value) {
  HKEY h;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  RegCloseKey(h);
  return true;
}

// "Software\Wine\AppDefaults\<this program's file name>\<section>".
inline std::string AppDefaultsKey(const char* section) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string exe = path;
  size_t slash = exe.find_last_of("\\/");
  if (slash != std::string::npos) exe.erase(0, slash + 1);
  return "Software\\Wine\\AppDefaults\\" + exe + "\\" + section;
}

}  // namespace testing_util
