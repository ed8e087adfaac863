// Loads arbitrary bytes as GValInfo.dat.
#include <cstdint>

#include "datamodel/var_names.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  // Set only after WriteFuzzInput returns, so writing the input file does not count against the
  // limit derived from size.
  SetAllocLimitForInput(size);
  {
    cCheckedVector<cVarName> names;
    LoadVarNameFile(names, path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
