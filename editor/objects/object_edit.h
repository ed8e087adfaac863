#pragma once
// The pattern of the object data sheets (blocks, characters, items), apart
// from their windows. The opener sets the edit mode and the record
// (g_nEditMode, g_pEditBlock / g_pEditChara / g_pEditItem and, for a palette
// entry, g_nEditIndex; editor_globals.h) and builds the sheet; the sheet's
// pages edit a working record, never the record itself:
//
//   mode 0, a placed object: written back over the placed record, after an
//     undo snapshot of its layer; the stage counts as modified;
//   mode 1, a stage palette entry, and mode 2, a common palette entry: the
//     page keeps a copy of the whole palette list; ← and → store the working
//     record into the copy and step to the next entry of the copy (1 to the
//     last; entry 0 is never stepped to), so that every entry stepped over
//     reaches the palette on apply and none on cancel. Apply replaces the
//     palette list by the copy and re-applies the inheritance that reads it;
//     the stage (mode 1) or the common palette (mode 2) counts as modified;
//   mode 3, the project default: written back over the project options'
//     default record, a change of the options sheet that opened the data
//     sheet (written by its apply, taken back when it goes without).
#include <vector>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/main_commands.h"
#include "foundation/checked.h"

enum eEditMode {
  EDITMODE_PLACED = 0,
  EDITMODE_STAGE_PALETTE = 1,
  EDITMODE_COMMON_PALETTE = 2,
  EDITMODE_DEFAULT = 3,
};

// The appearance conditions copied or cut in a data sheet, for the next one
// (the block page and the character and item basic pages).
extern cEdVector<cCond> g_CondClipboard;

// Where each kind of record lives.
template <class T>
struct cObjectKindTraits;

template <>
struct cObjectKindTraits<cEdBlock> {
  static constexpr int kUndoFlags = UNDO_BLOCKS;
  static cEdBlock*& EditRecord() { return g_pEditBlock; }
  static cCheckedVector<cEdBlock>& StageList() { return Stage.m_PalBlocks; }
  static cCheckedVector<cEdBlock>& CommonList() { return CommonPalette.m_Blocks; }
  static cEdBlock& DefaultRecord() { return PrjOption.m_DefBlock; }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritBlocks(); }
  static void ReapplyFromCommon() { Stage.ReapplyInheritBlocks(); }
};
template <>
struct cObjectKindTraits<cEdChara> {
  static constexpr int kUndoFlags = UNDO_CHARAS;
  static cEdChara*& EditRecord() { return g_pEditChara; }
  static cCheckedVector<cEdChara>& StageList() { return Stage.m_PalCharas; }
  static cCheckedVector<cEdChara>& CommonList() { return CommonPalette.m_Charas; }
  static cEdChara& DefaultRecord() { return PrjOption.m_DefChara; }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritCharas(); }
  static void ReapplyFromCommon() { Stage.ReapplyInheritCharas(); }
};
template <>
struct cObjectKindTraits<cEdItem> {
  static constexpr int kUndoFlags = UNDO_ITEMS;
  static cEdItem*& EditRecord() { return g_pEditItem; }
  static cCheckedVector<cEdItem>& StageList() { return Stage.m_PalItems; }
  static cCheckedVector<cEdItem>& CommonList() { return CommonPalette.m_Items; }
  static cEdItem& DefaultRecord() { return PrjOption.m_DefItem; }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritItems(); }
  static void ReapplyFromCommon() { Stage.ReapplyInheritItems(); }
};

template <class T>
class cObjectEditModel {
 public:
  using Traits = cObjectKindTraits<T>;

  // Takes the edit mode and the record the opener set; in modes 1 and 2 the
  // page's copy of the palette list.
  // A page of a sheet whose palette copy another page holds passes 0.
  void Begin(int copyPalette = 1) {
    m_nMode = g_nEditMode;
    m_nIndex = g_nEditIndex;
    m_PaletteCopy.clear();
    if (IsPaletteMode() && copyPalette) m_PaletteCopy = PaletteList();
    Load();
  }
  // The working record from the edited record.
  void Load() {
    if (const T* record = Traits::EditRecord()) m_Work = *record;
  }

  int GetMode() const { return m_nMode; }
  // The palette index of the record shown (modes 1 and 2).
  int GetIndex() const { return m_nIndex; }
  int IsPaletteMode() const { return m_nMode == EDITMODE_STAGE_PALETTE || m_nMode == EDITMODE_COMMON_PALETTE; }
  // ← and → work on a palette of entries 0 and 1 at least, from an entry of
  // it; on the model's own copy, or on `copy` (another page's).
  int CanStep(const std::vector<T>* copy = nullptr) const {
    if (!copy) copy = &m_PaletteCopy;
    return IsPaletteMode() && copy->size() >= 2 && g_nEditIndex >= 0 && static_cast<size_t>(g_nEditIndex) < copy->size();
  }

  // The working record (with what the controls hold) goes into the copy;
  // the entry delta away, within 1 .. last, becomes the edited record.
  void Step(int delta, std::vector<T>* copy = nullptr) {
    if (!CanStep(copy)) return;
    if (!copy) copy = &m_PaletteCopy;
    (*copy)[static_cast<size_t>(g_nEditIndex)] = m_Work;
    const int last = static_cast<int>(copy->size()) - 1;
    int index = g_nEditIndex + delta;
    if (index < 1) index = last;
    if (index > last) index = 1;
    g_nEditIndex = m_nIndex = index;
    Traits::EditRecord() = &(*copy)[static_cast<size_t>(index)];
    Load();
  }
  // The entry that another page of the same sheet stepped to.
  void Follow(int index) { m_nIndex = index; }
  // A sheet's close is its own, whatever a newer opener has set since: the
  // mode and entry it edits go back into g_nEditMode and g_nEditIndex.
  void RestoreEditTarget() const {
    g_nEditMode = m_nMode;
    if (IsPaletteMode()) g_nEditIndex = m_nIndex;
  }

  // Writes the working record back as the mode says (with what the
  // controls hold stored into it first).
  void Apply() {
    switch (m_nMode) {
      case EDITMODE_PLACED:
        if (!Traits::EditRecord()) return;
        PushUndo(Traits::kUndoFlags);
        *Traits::EditRecord() = m_Work;
        g_EditHistory.m_bModified = 1;
        break;
      case EDITMODE_STAGE_PALETTE:
      case EDITMODE_COMMON_PALETTE:
        ApplyPalette();
        break;
      case EDITMODE_DEFAULT:
        Traits::DefaultRecord() = m_Work;
        break;
      default:
        break;
    }
  }

  T m_Work;
  cCheckedVector<T> m_PaletteCopy;

 private:
  cCheckedVector<T>& PaletteList() const {
    return m_nMode == EDITMODE_STAGE_PALETTE ? Traits::StageList() : Traits::CommonList();
  }
  int IndexInCopy() const { return g_nEditIndex >= 0 && static_cast<size_t>(g_nEditIndex) < m_PaletteCopy.size(); }

  void ApplyPalette() {
    if (IndexInCopy()) {
      m_PaletteCopy.At(g_nEditIndex) = m_Work;
    } else if (T* record = Traits::EditRecord()) {
      // An entry the palette no longer holds: only the record itself.
      *record = m_Work;
    }
    // The list object stays: the current palettes point at it.
    PaletteList() = m_PaletteCopy;
    if (m_nMode == EDITMODE_STAGE_PALETTE) {
      Traits::ReapplyPlaced();
      g_EditHistory.m_bModified = 1;
    } else {
      Traits::ReapplyFromCommon();
      g_EditHistory.m_bCommonModified = 1;
    }
  }

  int m_nMode = EDITMODE_PLACED;
  int m_nIndex = 0;
};

// A common palette entry and the project default inherit from nothing the
// author may pick: their source and entry controls stay disabled.
inline int InheritLocked(int mode) { return mode == EDITMODE_COMMON_PALETTE || mode == EDITMODE_DEFAULT; }

// The inherit palettes a record of a mode may name: "継承しない",
// "コモンパレット", "ステージパレット" for a placed object, without the stage
// palette for a stage palette entry, none for the common palette and the
// project default. Value = row.
const char* const* InheritChoicesOfMode(int mode);
// The palettes an acquired item may come from: the stage palette only for a
// placed object and a stage palette entry. Value = row.
const char* const* ItemSourceChoicesOfMode(int mode);
