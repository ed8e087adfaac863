/*
 * Resolves where a palette record inherits from and copies the flagged field groups out of that
 * entry. Two registered sets of list pointers, common and stage, are shared by every thread and
 * serve both the range checks and the copying. SetInheritSource stores a choice and then runs the
 * record's ApplyInherit, which for items leads back to ApplyInheritTo. The palettes have to be
 * current before records are loaded or validated, since a source in a missing list counts as out
 * of range.
 */
#include "datamodel/inherit.h"

#include "datamodel/block.h"
#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "datamodel/record_io.h"
#include "foundation/msgbox.h"

namespace {
cPaletteLists s_Common;
cPaletteLists s_Stage;
const cPaletteLists s_None;

template <class T>
int ListSize(const cCheckedVector<T>* list) {
  return list ? static_cast<int>(list->size()) : 0;
}

// The list being read on this thread and how many of its entries are read.
thread_local const void* s_lpReadList = nullptr;
// Per thread, so a list read on one thread does not limit inheritance on another.
thread_local size_t s_nReadCount = 0;
}  // namespace

cPaletteListRead::cPaletteListRead(const void* list) {
  s_lpReadList = list;
  s_nReadCount = 0;
}

cPaletteListRead::~cPaletteListRead() {
  s_lpReadList = nullptr;
  s_nReadCount = 0;
}

// Belongs after an entry is complete: with 5 entries read, sources 0 to 4 are open, while entry 5,
// now being read, and later ones are not.
void cPaletteListRead::Next() { ++s_nReadCount; }

void SetCurrentPalette(int kind, const cPaletteLists& lists) {
  if (kind == INHERIT_COMMON) s_Common = lists;
  if (kind == INHERIT_STAGE) s_Stage = lists;
}

const cPaletteLists& GetCurrentPalette(int kind) {
  if (kind == INHERIT_COMMON) return s_Common;
  if (kind == INHERIT_STAGE) return s_Stage;
  return s_None;
}

template <>
cCheckedVector<cEdBlock>* CurrentPaletteList<cEdBlock>(int kind) {
  return GetCurrentPalette(kind).lpBlocks;
}
template <>
cCheckedVector<cEdChara>* CurrentPaletteList<cEdChara>(int kind) {
  return GetCurrentPalette(kind).lpCharas;
}
template <>
cCheckedVector<cEdItem>* CurrentPaletteList<cEdItem>(int kind) {
  return GetCurrentPalette(kind).lpItems;
}

int PaletteSize(int kind, int type) {
  const cPaletteLists& p = GetCurrentPalette(kind);
  switch (type) {
    case RECORD_BLOCK: return ListSize(p.lpBlocks);
    case RECORD_CHARA: return ListSize(p.lpCharas);
    case RECORD_ITEM: return ListSize(p.lpItems);
    default: return 0;
  }
}

// The common body of ApplyInherit of the three record kinds.
template <class T>
void ApplyInheritTo(T& rec) {
  if (rec.m_InheritIndex == 0) return;
  if (rec.m_InheritKind != INHERIT_COMMON && rec.m_InheritKind != INHERIT_STAGE) return;
  cCheckedVector<T>* list = CurrentPaletteList<T>(rec.m_InheritKind);
  const int size = ListSize(list);
  // A null list has size 0 and fails here too, so the At below never goes through a null pointer.
  if (!PaletteIndexValid(rec.m_InheritIndex, size)) {
    rec.m_InheritKind = INHERIT_NONE;
    return;
  }
  // Lists are compared by address, so a stage entry with a common source still copies while the
  // stage list is read. Kind and index stay, and a later ApplyInherit can do the copy.
  if (list == s_lpReadList && static_cast<uint16_t>(rec.m_InheritIndex) >= s_nReadCount) return;
  const T& src = list->At(static_cast<uint16_t>(rec.m_InheritIndex));
  // A record may name itself (a stage entry editing in place): copying a group
  // onto itself changes nothing, so no temporary is needed.
  if (&src == &rec) return;
  const int groups = static_cast<int>(rec.m_bbInherit.size()) < T::kGroupCount
                         ? static_cast<int>(rec.m_bbInherit.size())
                         : T::kGroupCount;
  for (int g = 0; g < groups; ++g)
    if (rec.m_bbInherit[static_cast<size_t>(g)]) rec.CopyGroup(g, src);
}

template void ApplyInheritTo<cEdBlock>(cEdBlock&);
template void ApplyInheritTo<cEdChara>(cEdChara&);
template void ApplyInheritTo<cEdItem>(cEdItem&);

template <class T>
void SetInheritSource(T& record, int8_t type, int8_t kind, int16_t index, std::vector<int8_t> defFlags) {
  bool outOfRange = false;
  // Other kinds skip the range check and are stored as given; ApplyInheritTo then ignores them.
  if (kind == INHERIT_COMMON || kind == INHERIT_STAGE)
    outOfRange = !PaletteIndexValid(index, PaletteSize(kind, type));
  if (outOfRange) {
    record.m_InheritKind = INHERIT_NONE;
    record.m_InheritIndex = 0;
    for (auto& f : record.m_bbInherit) f = 0;
  } else {
    record.m_InheritKind = kind;
    record.m_InheritIndex = index;
    if (record.m_bbInherit.size() != defFlags.size())
      DebugErrorBoxF("%s", "lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
    record.m_bbInherit.assign(defFlags.begin(), defFlags.end());
  }
  record.ApplyInherit();
}

template void SetInheritSource<cEdBlock>(cEdBlock&, int8_t, int8_t, int16_t, std::vector<int8_t>);
template void SetInheritSource<cEdChara>(cEdChara&, int8_t, int8_t, int16_t, std::vector<int8_t>);
template void SetInheritSource<cEdItem>(cEdItem&, int8_t, int8_t, int16_t, std::vector<int8_t>);

void LoadInheritFlags(FILE* fp, cInheritFlags& flags) { LoadValues(fp, flags); }

void SaveInheritFlags(FILE* fp, const cInheritFlags& flags) { SaveValues(fp, flags); }

// Shot graphics gained a first entry at version 219: older numbers move up.
int16_t ShiftOldShotGraphic(int16_t no) {
  // Added as int so that 32767 cannot wrap: 5 gives 6, while 118 and 119 both give 119.
  int v = no + 1;
  return static_cast<int16_t>(v >= 119 ? 119 : v);
}


void DropBadInheritSource(int8_t& kind, int16_t& index, int type) {
  if (kind != INHERIT_COMMON && kind != INHERIT_STAGE) return;
  // The flags stay as they are; index 0 alone is enough to stop the copying.
  if (PaletteIndexValid(index, PaletteSize(kind, type))) return;
  kind = INHERIT_NONE;
  index = 0;
}
