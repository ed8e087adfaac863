#pragma once
// Palettes of named entries for the palette tests: what moved where reads
// as a line of names.
#include <string>

#include "datamodel/block.h"
#include "foundation/checked.h"

namespace editor_test {

// n entries named prefix + 0, 1, ...; with a graphic each when asked (else
// their cells stay black).
inline void NameBlocks(cCheckedVector<cEdBlock>& list, int n, const char* prefix, bool graphics = false) {
  list.clear();
  for (int i = 0; i < n; ++i) {
    cEdBlock b;
    b.m_GraphicNo = static_cast<int16_t>(graphics ? i + 1 : 0);
    b.m_Name = prefix + std::to_string(i);
    list.push_back(b);
  }
}

template <class T>
std::string Names(const cCheckedVector<T>& list) {
  std::string out;
  for (const T& r : list) out += (out.empty() ? "" : " ") + r.m_Name;
  return out;
}

}  // namespace editor_test
