// The sound calls of game code: system sound n and database sound n, both
// played by the main window's sound service (PlaySe). Each program links this
// file itself, beside its own PlaySe, since the libraries that call it come
// after the shell on the link line.
#include <cstdint>

#include "game/objects/cmd_hooks.h"

namespace {
// Database sound k is entry k + 16 of the sound table, after the system sounds 0-16.
constexpr int kDbSoundBase = 16;
}  // namespace

void PlayDbSe(int16_t n) {
  if (n != 0) PlaySe(n + kDbSoundBase);
}
