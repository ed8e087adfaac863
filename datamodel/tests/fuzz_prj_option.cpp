// Loads arbitrary bytes as the project options.
#include <cstdint>

#include "datamodel/prj_option.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cPrjOption o;
    o.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
