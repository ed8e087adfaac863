// Loads arbitrary bytes as user_data\Option.dat: whatever the file holds, the
// options come out inside their ranges.
#include <cstdint>
#include <cstdlib>

#include "foundation/text.h"
#include "game/shell/option_data.h"
#include "tools/fuzz/alloc_guard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cOptionData o;
    if (LoadOptionData(o, path.c_str())) {
      if (o.m_nMenuColor < 0 || o.m_nMenuColor >= kMenuColorCount) abort();
      if (o.m_bBgm != 0 && o.m_bBgm != 1) abort();
      if (o.m_nSeLevel < 0 || o.m_nSeLevel >= kSeLevelCount) abort();
      if (o.m_nRankingEntryKind < 0 || o.m_nRankingEntryKind > 3) abort();
      if (CountChars(o.m_strRankingName.c_str()) > kRankingNameChars) abort();
    }
  }
  ClearAllocLimit();
  return 0;
}
