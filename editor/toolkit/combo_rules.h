#pragma once
// The arithmetic of a combobox bound to a value: item position p stands for
// the value offset + p, in the width of the bound type (an 8-bit value of
// offset 120 at position 10 is -126). Comparisons are signed, in that type.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "foundation/str.h"

template <class T>
T ComboPosToData(int offset, int pos) {
  return static_cast<T>(static_cast<int64_t>(offset) + pos);
}

// A value without an item gives a position outside 0..count-1.
template <class T>
int64_t ComboDataToPos(int offset, T value) {
  return static_cast<int64_t>(value) - offset;
}

// After a refill an item within the range must be selected: 1 and the value
// to select when the current one lies below the first item's (which includes
// no selection, offset - 1) or past the last item's; 0 when it may stay.
template <class T>
int ComboAdjustTarget(int offset, int count, T current, T* select) {
  T low = ComboPosToData<T>(offset, 0);
  T high = ComboPosToData<T>(offset, count - 1);
  if (current < low) {
    *select = low;
    return 1;
  }
  if (current > high) {
    *select = high;
    return 1;
  }
  return 0;
}

// The rows of a name table (texts ended by an empty one, index = value), as
// the string vector a combobox is filled from.
inline std::vector<cString> ComboRows(const char* const* names) {
  std::vector<cString> rows;
  for (int i = 0; names && names[i] && names[i][0]; ++i) rows.emplace_back(names[i]);
  return rows;
}

// The same rows made once per table and kept for the program's life: a
// combobox holds a pointer to its rows, and the tables are few and fixed,
// so a short search beats a map and every dialog shares one copy. A deque
// keeps the rows in place while others are added.
inline const std::vector<cString>* SharedComboRows(const char* const* names) {
  static std::deque<std::pair<const char* const*, std::vector<cString>>> s_Made;
  for (auto& m : s_Made)
    if (m.first == names) return &m.second;
  s_Made.emplace_back(names, ComboRows(names));
  return &s_Made.back().second;
}
