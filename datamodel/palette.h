#pragma once
// cPalette: the project's common palette (data\CommonPalette.csetq), the block,
// character and item definitions from which every stage is painted. Entry 0
// of each list is blank; common palette entries never inherit.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "foundation/checked.h"
#include "foundation/record.h"

class cPalette : public cSerialRecord {
 public:
  cCheckedVector<cEdBlock> m_Blocks;
  cCheckedVector<cEdChara> m_Charas;
  cCheckedVector<cEdItem> m_Items;

  cPalette();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Normalize();
  void ValidateEntries(int withRefs);
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // Makes this palette the one that common-palette inheritance reads.
  void MakeCurrent();
  cPaletteLists Lists();
};

// Operations on the palette lists and the stage grids.
// Inserts a copy before `index`; appends when the index is at or past the end.
template <class T>
void InsertAt(cCheckedVector<T>& list, int index, const T& record) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    list.push_back(record);
    return;
  }
  list.insert(list.begin() + index, record);
}

// Erases the entry at `index` `count` times; 0 as soon as the index is at or
// past the end.
template <class T>
int EraseAt(cCheckedVector<T>& list, int index, int count) {
  for (int i = 0; i < count; ++i) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
    list.erase(list.begin() + index);
  }
  return 1;
}

// Empties the list, releasing its storage, and fills it with n default records.
template <class List>
void Reset(List& list, int n) {
  List().swap(list);
  list.resize(static_cast<size_t>(n < 0 ? 0 : n));
}

// Reads one palette list as files store it (u32 count, then the bodies). The
// list holds all its entries before the first is read, so that an entry
// inheriting from a later entry of the same list keeps its source, and keeps
// its stored values until that entry is read. A damaged count makes no more
// entries than the rest of the file could hold (every palette record takes at
// least 20 bytes).
template <class T>
void LoadPaletteList(FILE* fp, cCheckedVector<T>& list) {
  constexpr int64_t kMinRecordBytes = 20;
  const uint32_t n = ReadCount(fp);
  const int64_t most = BytesLeft(fp) / kMinRecordBytes;
  if (static_cast<int64_t>(n) > most) NoteLoadFault();
  Reset(list, static_cast<int>(std::min<int64_t>(n, most)));
  cPaletteListRead reading(&list);
  for (T& r : list) {
    if (AtFileEnd(fp)) break;
    r.Load(fp);
    reading.Next();
  }
}
template <class T>
void SavePaletteList(FILE* fp, cCheckedVector<T>& list) {
  SaveRecordVector(fp, list);
}

// The program's common palette (one global object).
cPalette& GetCommonPalette();
