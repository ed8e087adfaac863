// Loads arbitrary bytes as a stage palette file.
#include <cstdint>

#include "datamodel/tests/fuzz_stage_util.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  // A copy of its own for each input, freed at its end: libFuzzer looks for
  // leaks whenever an input leaves more allocations than it freed.
  cStage s(FuzzStartStage());
  SetAllocLimitForInput(size);
  s.LoadPalette(path.c_str(), 1);
  s.Normalize();
  ClearAllocLimit();
  return 0;
}
