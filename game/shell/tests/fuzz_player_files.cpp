// The player's settings files as any bytes: Window.dat, Boot.dat, Option.dat.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/log.h"
#include "game/shell/player_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kPath = "fuzz_player_file.dat";
  FILE* fp = fopen(kPath, "wb");
  if (!fp) return 0;
  fwrite(data, 1, size, fp);
  fclose(fp);
  cGameWindowPos pos;
  LoadGameWindowPos(&pos, kPath, 1920, 1080);
  if (pos.m_nX < 0 || pos.m_nX > 1920 || pos.m_nY < 0 || pos.m_nY > 1080) __builtin_trap();
  cBootData boot;
  boot.LoadFile(kPath);
  cOptionData options;
  options.LoadFile(kPath);
  SeVolumeForLevel(options.m_nSeLevel);
  return 0;
}
