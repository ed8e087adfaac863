// Arbitrary bytes as a .wav file for the sound-effect loader.
#include <cstdint>

#include "media/wave.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  WAVEDATA wd;
  if (DS_LoadWave(path.c_str(), &wd)) FreeWave(&wd);
  ClearAllocLimit();
  return 0;
}
