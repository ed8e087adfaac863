// The player's settings files as any bytes: Window.dat, Boot.dat, Option.dat.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/log.h"
#include "game/shell/player_files.h"
#include "media/menu_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kPath = "fuzz_player_file.dat";
  FILE* fp = fopen(kPath, "wb");
  if (!fp) return 0;
  fwrite(data, 1, size, fp);
  fclose(fp);
  cGameWindowPos pos;
  LoadGameWindowPos(&pos, kPath);
  // Whatever place and size the file holds, the window lands on the screen.
  pos.ClampTo(pos.m_nClientWidth, pos.m_nClientHeight, {LayoutRect{0, 0, 1920, 1080}});
  const int64_t maxX = std::max<int64_t>(0, 1920 - static_cast<int64_t>(std::max(pos.m_nClientWidth, 0)));
  const int64_t maxY = std::max<int64_t>(0, 1080 - static_cast<int64_t>(std::max(pos.m_nClientHeight, 0)));
  if (pos.m_nX < 0 || pos.m_nX > maxX || pos.m_nY < 0 || pos.m_nY > maxY) __builtin_trap();
  cBootData boot;
  boot.LoadFile(kPath);
  cOptionData options;
  LoadOptionData(options, kPath);
  SeVolumeOverride(options.m_nSeLevel);
  return 0;
}
