// Loads arbitrary bytes as a stage file.
#include <cstdint>
#include <cstring>

#include "datamodel/tests/fuzz_stage_util.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
int32_t ReadI32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return static_cast<int32_t>(v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The grids of a stage cost the same whatever the file holds; the largest
  // ones (512 x 512 cells) are measured by the benchmark. Here the size stays
  // small so that the fuzzer spends its time on the readers.
  if (size >= 24) {
    const int64_t w = ReadI32(data + 8), h = ReadI32(data + 20);
    if (w > 0 && h > 0 && w * h > 8 * 8) return 0;
  }
  std::string path = WriteFuzzInput(data, size);
  // A copy of its own for each input, freed at its end: libFuzzer looks for
  // leaks whenever an input leaves more allocations than it freed.
  cStage s(FuzzStartStage());
  SetAllocLimitForInput(size);
  s.LoadFile(path.c_str());
  ClearAllocLimit();
  return 0;
}
