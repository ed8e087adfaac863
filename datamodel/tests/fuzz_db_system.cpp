// Loads arbitrary bytes as System.dat, with its upgrade of older versions.
#include <cstdint>

#include "datamodel/system_data.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cSystemData sd;
    sd.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
