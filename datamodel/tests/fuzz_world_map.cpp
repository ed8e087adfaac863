// Loads arbitrary bytes as the world map.
#include <cstdint>

#include "datamodel/world_map.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  // The largest grid a file may ask for is a fixed cost, not one that grows
  // with what the file claims.
  SetAllocLimitForInput(size + (kWorldMapMaxSize * 2 * kWorldMapMaxSize * 4) / 256);
  {
    cWorldMap m;
    m.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
