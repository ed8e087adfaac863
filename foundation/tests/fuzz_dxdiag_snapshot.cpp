// Arbitrary bytes as a kept display snapshot: it is taken whole or not at
// all, and what is taken packs back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "foundation/dxdiag_snapshot.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetAllocLimitForInput(size);
  DxDiagSnapshot snap;
  const char* bytes = reinterpret_cast<const char*>(data);
  if (UnpackDxDiagSnapshot(bytes, size, &snap)) {
    if (PackDxDiagSnapshot(snap) != std::string(bytes, size)) abort();
    SnapshotDDIVersion(snap);
  }
  ClearAllocLimit();
  return 0;
}
