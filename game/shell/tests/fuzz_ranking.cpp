// Loads arbitrary bytes as a ranking file: every kind has its table
// afterwards, and results can be placed into what was read.
#include <cstdint>
#include <cstdlib>

#include "game/shell/ranking.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cRanking r;
    r.LoadFile(path.c_str());
    if (r.m_Tables.size() < static_cast<size_t>(kRankingKinds)) abort();
    for (int k = 0; k < kRankingKinds; ++k) {
      cRankingTable& t = r.m_Tables[static_cast<size_t>(k)];
      const size_t rows = t.m_Entries.size();
      t.Insert("zz", 1000 * k);
      if (t.m_Entries.size() != rows) abort();
    }
  }
  ClearAllocLimit();
  return 0;
}
