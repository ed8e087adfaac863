#pragma once
// Rows of the comboboxes that choose a database or palette entry by number.
#include <string>
#include <vector>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "foundation/str.h"

// One row per table entry from `start` on: the row of entry i is "%s %s" of
// offset + i with at least `digits` digits (zero-padded) and the entry's name;
// the row of entry `start` is `first` instead when one is given. A combobox
// filled from it maps its row p to the value start + p, so `first` stands for
// entry `start` (typically entry 0, "なし").
template <class T>
void MakeNameList(std::vector<cString>& out, const cCheckedVector<T>& table, const char* first, int start, int digits,
                  int offset) {
  out.clear();
  for (int i = start; i < static_cast<int>(table.size()); ++i) {
    if (i == start && first)
      out.emplace_back(first);
    else
      out.emplace_back(FormatString("%0*d %s", digits, offset + i, table.At(i).m_Name.c_str()));
  }
}

// Palette entries 1 to count - 1 as "%03d %s"; entry 0 is fixed and never
// offered. Filled into comboboxes with offset 1 (row p is entry p + 1).
template <class T>
void MakePaletteNameList(std::vector<cString>& out, const cCheckedVector<T>& entries) {
  MakeNameList(out, entries, nullptr, 1, 3, 0);
}

inline void MakeCharaNameList(std::vector<cString>& out, const cCheckedVector<cEdChara>& entries) {
  MakePaletteNameList(out, entries);
}
inline void MakeItemNameList(std::vector<cString>& out, const cCheckedVector<cEdItem>& entries) {
  MakePaletteNameList(out, entries);
}
inline void MakeBlockNameList(std::vector<cString>& out, const cCheckedVector<cEdBlock>& entries) {
  MakePaletteNameList(out, entries);
}
