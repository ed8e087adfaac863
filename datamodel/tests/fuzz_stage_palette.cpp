// Loads arbitrary bytes as a stage palette file.
#include <cstdint>

#include "datamodel/globals.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cStage s;
    s.LoadPalette(path.c_str(), 1);
    s.Normalize();
  }
  ClearAllocLimit();
  return 0;
}
