// System.ini as any bytes: the parser stays inside its buffers and settings.
#include <cstddef>
#include <cstdint>

#include "datamodel/system_data.h"
#include "game/shell/system_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cSystemData s_System;
  cSystemIni ini;
  SetSystemIniDefaults(&ini, s_System.m_IniKeys);
  ParseSystemIni(reinterpret_cast<const char*>(data), size, &ini, s_System.m_IniKeys);
  // The stage name is always a terminated text inside its buffer.
  volatile size_t n = 0;
  while (n < sizeof(ini.m_szFreeStage) && ini.m_szFreeStage[n]) n = n + 1;
  if (n >= sizeof(ini.m_szFreeStage)) __builtin_trap();
  return 0;
}
