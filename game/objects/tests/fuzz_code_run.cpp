// Any text as the code line of a character on a small stage: no fault, no hang.
#include <cstddef>
#include <cstdint>
#include <string>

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
  static cFuzzChara s_Self, s_Other;
  cEdChara rec;
  rec.m_Hp = 50;
  rec.m_Sp = 10;
  s_Self.SetUp(&rec, 400, 400, 0);
  s_Other.SetUp(&rec, 500, 400, 0);
  s_Self.m_vTarget.At(1) = &s_Other;
  g_Play.lpHero = &s_Other;
  g_Play.nLives = size % 2 ? 999999 : 3;
  RunCode(std::string(reinterpret_cast<const char*>(data), size), s_Self);
  return 0;
}
