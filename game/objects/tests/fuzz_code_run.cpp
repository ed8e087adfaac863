// Any text as the code line of a character on a small stage: no fault, no hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/objects/cmd_run.h"
#include "game/objects/code_run.h"
#include "game/objects/tests/play_double.h"
#include "foundation/msgbox.h"

namespace {

class cFuzzChara : public cChara {};

int Quiet(const char*, const char*, unsigned int) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool s_Ready = [] {
    SetMessageBoxHandler(Quiet);
    ResetPlay(20, 15, 1);
    return true;
  }();
  (void)s_Ready;
  cEdChara rec;
  rec.m_Hp = 50;
  rec.m_Sp = 10;
  cFuzzChara self;
  cFuzzChara other;  // goes first and drops its links
  self.SetUp(&rec, 400, 400, 0);
  other.SetUp(&rec, 500, 400, 0);
  SetTargetSlot(self, 1, &other);
  g_Play.lpHero = &other;
  g_Play.nLives = size % 2 ? 999999 : 3;
  RunCode(std::string(reinterpret_cast<const char*>(data), size), self);
  g_Play.lpHero = nullptr;
  return 0;
}
