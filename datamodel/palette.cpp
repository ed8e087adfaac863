/*
 * Builds, loads, checks and saves the common palette's three lists. Loading and saving both pass
 * through Normalize, which fills short lists from the project options and validates the entries
 * with this palette set as the current one.
 */
#include "datamodel/palette.h"

#include <algorithm>

#include "datamodel/prj_option.h"

namespace {
// An empty list becomes a default entry 0 plus def at 1; a single entry is kept and def added.
// Longer lists stay as they are.
template <class T>
void ExtendList(cCheckedVector<T>& list, const T& def) {
  if (list.size() >= 2) return;
  list.resize(2);
  list.At(1) = def;
}

template <class T>
void ClearInheritFlags(cCheckedVector<T>& list) {
  for (T& r : list) std::fill(r.m_bbInherit.begin(), r.m_bbInherit.end(), int8_t{0});
}

template <class T>
void ResetEntryZero(cCheckedVector<T>& list) {
  if (!list.empty()) list.At(0).SetDefault();
}

template <class T>
void ValidateList(cCheckedVector<T>& list, int withRefs) {
  for (T& r : list) r.Validate();
  // References are checked in a second pass, after every entry of the list has been validated.
  if (!withRefs) return;
  for (T& r : list) r.ValidatePaletteRefs();
}
}  // namespace

cPalette::cPalette() {
  RegisterFields(kDataVersion);
  SetDefault();
}

// No fields are registered for any version; the lists are read and written separately.
void cPalette::RegisterFields(uint32_t) { ClearFields(); }

void cPalette::SetDefault() {
  Clear();
  Reset(m_Blocks, 1);
  Reset(m_Charas, 1);
  Reset(m_Items, 1);
}

// The result points at the member lists, so it must not outlive this palette.
cPaletteLists cPalette::Lists() {
  cPaletteLists lists;
  lists.lpBlocks = &m_Blocks;
  lists.lpCharas = &m_Charas;
  lists.lpItems = &m_Items;
  return lists;
}

void cPalette::MakeCurrent() { SetCurrentPalette(INHERIT_COMMON, Lists()); }

void cPalette::ValidateEntries(int withRefs) {
  ValidateList(m_Blocks, withRefs);
  ValidateList(m_Charas, withRefs);
  ValidateList(m_Items, withRefs);
}

void cPalette::Normalize() {
  const cPrjOption& opt = GetPrjOption();
  ExtendList(m_Blocks, opt.m_DefBlock);
  ExtendList(m_Charas, opt.m_DefChara);
  ExtendList(m_Items, opt.m_DefItem);
  // Entries validate against this palette, whichever palette is current.
  cCurrentPaletteScope scope(INHERIT_COMMON, Lists());
  // Per record: Validate then ValidatePaletteRefs, blocks, characters, items.
  for (cEdBlock& b : m_Blocks) b.Validate(), b.ValidatePaletteRefs();
  for (cEdChara& c : m_Charas) c.Validate(), c.ValidatePaletteRefs();
  for (cEdItem& i : m_Items) i.Validate(), i.ValidatePaletteRefs();
}

void cPalette::Load(FILE* fp) {
  {
    cCurrentPaletteScope scope(INHERIT_COMMON, Lists());
    cSerialRecord::Load(fp);
    LoadPaletteList(fp, m_Blocks);
    LoadPaletteList(fp, m_Charas);
    LoadPaletteList(fp, m_Items);
    // Whatever the file held in entry 0 is replaced by defaults.
    ResetEntryZero(m_Blocks);
    ResetEntryZero(m_Charas);
    ResetEntryZero(m_Items);
    ClearInheritFlags(m_Blocks);
    ClearInheritFlags(m_Charas);
    ClearInheritFlags(m_Items);
  }
  Normalize();
}

void cPalette::Save(FILE* fp) {
  // Saving can change the palette in memory: a one-entry list is written with two.
  Normalize();
  cSerialRecord::Save(fp);
  SavePaletteList(fp, m_Blocks);
  SavePaletteList(fp, m_Charas);
  SavePaletteList(fp, m_Items);
}
