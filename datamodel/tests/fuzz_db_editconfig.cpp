// Loads arbitrary bytes as EditConfig.dat.
#include <cstdint>

#include "datamodel/edit_config.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    // The inner block destroys c before ClearAllocLimit runs, so its cleanup also happens under
    // the limit.
    cEditConfig c;
    c.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
