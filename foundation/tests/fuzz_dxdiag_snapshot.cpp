// Arbitrary bytes as a display snapshot and as the kept file: each is taken
// whole or not at all, and what is taken packs back to the same bytes.
#include <cstdint>
#include <algorithm>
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
  // The same bytes as a kept file, named as the first bytes say when they can.
  std::string name;
  if (size >= 4) name.assign(bytes + 4, std::min<size_t>(size - 4, data[0]));
  if (UnpackKeptDisplay(bytes, size, name, &snap) && PackKeptDisplay(name, snap) != std::string(bytes, size)) abort();
  ClearAllocLimit();
  return 0;
}
