#pragma once
// Settings that Wine reads for one program when it starts (its AppDefaults
// key), written by the test programs themselves. Nothing happens on Windows.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace testing_util {

inline bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// A string value under HKEY_CURRENT_USER. A run that writes it for the next
// start passes without a test, so a failure says why on its own.
inline bool SetUserString(const std::string& key, const char* name, const char* value) {
  HKEY h;
  LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr);
  if (status == ERROR_SUCCESS) {
    status = RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(strlen(value) + 1));
    RegCloseKey(h);
  }
  if (status != ERROR_SUCCESS)
    fprintf(stderr, "cannot write HKEY_CURRENT_USER\\%s, %s = %s: error %ld\n", key.c_str(), name, value, status);
  return status == ERROR_SUCCESS;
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
