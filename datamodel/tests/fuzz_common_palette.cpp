// Loads arbitrary bytes as the common palette.
#include <cstdint>

#include "datamodel/globals.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cPalette p;
    p.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
