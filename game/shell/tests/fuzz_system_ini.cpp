// System.ini as any bytes, read from a file as the game reads it: the parser
// stays inside its buffers and settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "datamodel/system_data.h"
#include "game/shell/system_ini.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cSystemData s_System;
  cSystemIni ini;
  SetSystemIniDefaults(&ini, s_System.m_IniKeys);
  ReadSystemIni(WriteFuzzInput(data, size).c_str(), &ini, s_System.m_IniKeys);
  // The stage name is always a terminated text inside its buffer.
  volatile size_t n = 0;
  while (n < sizeof(ini.m_szFreeStage) && ini.m_szFreeStage[n]) n = n + 1;
  if (n >= sizeof(ini.m_szFreeStage)) __builtin_trap();
  return 0;
}
