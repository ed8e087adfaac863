#pragma once
// Field-group inheritance of the palette records (blocks, characters, items).
// A record names an inherit source, an entry of the common palette or of the
// current stage's palette, and one flag per field group; a set flag copies that
// group from the source. Entry 0 of every palette list is blank and never a
// source, so index 0 means none.
//
// The palettes themselves belong to the palette and stage code: it tells this
// code which lists are current with SetCurrentPalette.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "datamodel/inherit_flags.h"
#include "foundation/checked.h"

class cEdBlock;
class cEdChara;
class cEdItem;

enum eInheritKind : int8_t { INHERIT_NONE = 0, INHERIT_COMMON = 1, INHERIT_STAGE = 2 };
enum eRecordType : int8_t { RECORD_BLOCK = 0, RECORD_CHARA = 1, RECORD_ITEM = 2 };


constexpr int kBlockGroupCount = 11;
constexpr int kCharaGroupCount = 37;
constexpr int kItemGroupCount = 13;

// The three lists of one palette. A null list counts as an empty one.
struct cPaletteLists {
  cCheckedVector<cEdBlock>* lpBlocks = nullptr;
  cCheckedVector<cEdChara>* lpCharas = nullptr;
  cCheckedVector<cEdItem>* lpItems = nullptr;
};

// kind INHERIT_COMMON: the project's common palette; INHERIT_STAGE: the palette
// of the stage being edited or played. Other kinds are ignored.
void SetCurrentPalette(int kind, const cPaletteLists& lists);
const cPaletteLists& GetCurrentPalette(int kind);  // empty lists for other kinds

// While a palette list is read, the entries not read yet are no inherit
// source: an entry that names a later entry of its own list keeps the values
// stored with it (a saved palette stores the inherited values) instead of
// taking that entry's defaults. One list per thread at a time.
class cPaletteListRead {
 public:
  explicit cPaletteListRead(const void* list);
  ~cPaletteListRead();
  void Next();  // one more entry has been read
  cPaletteListRead(const cPaletteListRead&) = delete;
  cPaletteListRead& operator=(const cPaletteListRead&) = delete;
};

// Makes a palette current for as long as the object lives and then restores
// the one before, so that no current palette is left pointing at a palette
// that was only loaded, saved or checked in passing.
class cCurrentPaletteScope {
 public:
  cCurrentPaletteScope(int kind, const cPaletteLists& lists) : m_nKind(kind), m_Previous(GetCurrentPalette(kind)) {
    SetCurrentPalette(kind, lists);
  }
  ~cCurrentPaletteScope() { SetCurrentPalette(m_nKind, m_Previous); }
  cCurrentPaletteScope(const cCurrentPaletteScope&) = delete;
  cCurrentPaletteScope& operator=(const cCurrentPaletteScope&) = delete;

 private:
  int m_nKind;
  cPaletteLists m_Previous;
};

// The list of record type T in the current palette of that kind, or null.
template <class T>
cCheckedVector<T>* CurrentPaletteList(int kind);
template <>
cCheckedVector<cEdBlock>* CurrentPaletteList<cEdBlock>(int kind);
template <>
cCheckedVector<cEdChara>* CurrentPaletteList<cEdChara>(int kind);
template <>
cCheckedVector<cEdItem>* CurrentPaletteList<cEdItem>(int kind);

// Number of entries of record type `type` in the current palette of `kind`
// (1 common, 2 stage); 0 for any other kind or a missing list.
int PaletteSize(int kind, int type);

// True when `index` names an entry of a list of `size` entries. The index is
// taken as the unsigned 16-bit number it is stored as, so a negative index is
// out of range and never reaches At(-1).
inline bool PaletteIndexValid(int16_t index, int size) {
  return static_cast<uint16_t>(index) < static_cast<uint32_t>(size < 0 ? 0 : size);
}

// The inheritance of one record: copies every flagged group (only as many as
// the kind has, and only as many as there are flags) from its source. A source
// index beyond its list drops the kind and copies nothing.
template <class T>
void ApplyInheritTo(T& record);

// Sets the inherit source of a record and applies it. An out-of-range source
// clears kind, index and every flag; otherwise the flags become `defFlags`.
// `type` is the record type (RECORD_BLOCK ...) matching T.
template <class T>
void SetInheritSource(T& record, int8_t type, int8_t kind, int16_t index, std::vector<int8_t> defFlags);

// The flag vector as the palette records store it: u32 count, one byte per
// flag. Loading bounds the count by the bytes left in the file.
void LoadInheritFlags(FILE* fp, cInheritFlags& flags);
void SaveInheritFlags(FILE* fp, const cInheritFlags& flags);

// Shot graphics gained an entry at version 219: numbers of older files move up
// by one, held at 119.
int16_t ShiftOldShotGraphic(int16_t no);

// The source check of Validate: a kind 1 or 2 whose index lies beyond its
// list loses kind and index. Load runs it before the inheritance too, so that
// a record read with a vanished source keeps neither kind nor index.
void DropBadInheritSource(int8_t& kind, int16_t& index, int type);
