/*
 * Edits one list of blocks, characters or items, in the stage palette or the common one, and keeps
 * pen, clipboard and selection in step with it. A cPaletteRules points at its list; Visit runs a
 * generic step on that list and cKind supplies the globals of the same record type. Commands enter
 * through RunEntryCommand, which changes the list, marks its owner modified and calls Refresh to
 * validate, reapply inheritance and redraw. g_nEditScope and g_nEditIndex are shared between the
 * palettes, so the scope is compared with m_bStage before the index is taken as one of this list.
 */
#include "editor/main/palette_rules.h"

#include <algorithm>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/inherit.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/main_commands.h"

namespace {

// Project-option situations of the default inheritance.
constexpr int kPlaceStageEntry = 0;
// The situations are the first index into m_DefInheritKind and m_DefInheritCheck; this one and the
// next apply to a record loaded into the pen.
constexpr int kPlaceFromCommon = 1;
constexpr int kPlaceFromStage = 2;

cEditHistory& H() { return g_EditHistory; }
cPaletteClipboard& Clip() { return g_EditHistory.m_Clipboard; }

// What the rules need of each record kind.
template <class T>
struct cKind;
template <>
struct cKind<cEdBlock> {
  static constexpr int8_t kType = RECORD_BLOCK;
  static const cEdBlock& Default() { return PrjOption.m_DefBlock; }
  static cEdBlock& Copy() { return Clip().m_CopyBlock; }
  static cCheckedVector<cEdBlock>& Pen() { return H().m_PenBlock; }
  // Returned as a reference to the global pointer, so that OpenDataSheet can aim it at a list
  // entry by assignment.
  static cEdBlock*& Edit() { return g_pEditBlock; }
  static void ReapplyAll() { Stage.ReapplyInheritBlocks(); }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritBlocks(); }
};
template <>
struct cKind<cEdChara> {
  static constexpr int8_t kType = RECORD_CHARA;
  static const cEdChara& Default() { return PrjOption.m_DefChara; }
  static cEdChara& Copy() { return Clip().m_CopyChara; }
  static cCheckedVector<cEdChara>& Pen() { return H().m_PenChara; }
  static cEdChara*& Edit() { return g_pEditChara; }
  static void ReapplyAll() { Stage.ReapplyInheritCharas(); }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritCharas(); }
};
template <>
struct cKind<cEdItem> {
  static constexpr int8_t kType = RECORD_ITEM;
  static const cEdItem& Default() { return PrjOption.m_DefItem; }
  static cEdItem& Copy() { return Clip().m_CopyItem; }
  static cCheckedVector<cEdItem>& Pen() { return H().m_PenItem; }
  static cEdItem*& Edit() { return g_pEditItem; }
  static void ReapplyAll() { Stage.ReapplyInheritItems(); }
  static void ReapplyPlaced() { Stage.ReapplyPlacedInheritItems(); }
};

std::vector<int8_t> DefaultFlags(int place, int kind) {
  const cCheckedVector<int8_t>& f = PrjOption.m_DefInheritCheck[place][kind];
  return std::vector<int8_t>(f.begin(), f.end());
}

// A record inherits from entry `index` as the project options say for the
// situation.
template <class T>
void InheritAsProjectSays(T& record, int place, int kind, int index) {
  // The entry number is narrowed to 16 bits, so it must not exceed 32767.
  SetInheritSource(record, cKind<T>::kType, static_cast<int8_t>(PrjOption.m_DefInheritKind[place][kind]),
                   static_cast<int16_t>(index), DefaultFlags(place, kind));
}

// f(list) on the window's vector.
template <class F>
void Visit(const cPaletteRules& r, F&& f) {
  // The constructor sets one of the three pointers, and the others have to be null for f to run
  // once. The callback is still compiled for all three record types.
  if (r.m_pBlocks) f(*r.m_pBlocks);
  if (r.m_pCharas) f(*r.m_pCharas);
  if (r.m_pItems) f(*r.m_pItems);
}

}  // namespace

int PenOfCommand(int command) {
  switch (command) {
    case CMD_PEN_NORMAL: return 0;
    case CMD_PEN_LINE: return 1;
    case CMD_PEN_RECT: return 2;
    case CMD_PEN_FILL: return 3;
    case CMD_PEN_PARAMETERS: return 4;
    default: return -1;
  }
}

int PenCommand(int pen) {
  // The order must match the numbers PenOfCommand returns.
  static const int kCommands[] = {CMD_PEN_NORMAL, CMD_PEN_LINE, CMD_PEN_RECT, CMD_PEN_FILL, CMD_PEN_PARAMETERS};
  return kCommands[std::clamp(pen, 0, 4)];
}

// The scope is reduced to 0 or 1 because it is compared directly with g_nEditScope. The pointers
// aim at the vectors themselves, not at entries, so they survive a list that grows or shrinks.
cPaletteRules::cPaletteRules(int stage, int kind) : m_bStage(stage ? 1 : 0), m_nKind(std::clamp(kind, 0, 2)) {
  switch (m_nKind) {
    case 0: m_pBlocks = m_bStage ? &Stage.m_PalBlocks : &CommonPalette.m_Blocks; break;
    case 1: m_pCharas = m_bStage ? &Stage.m_PalCharas : &CommonPalette.m_Charas; break;
    default: m_pItems = m_bStage ? &Stage.m_PalItems : &CommonPalette.m_Items; break;
  }
}

int cPaletteRules::GetCount() const {
  int n = 0;
  Visit(*this, [&](const auto& list) { n = static_cast<int>(list.size()); });
  return n;
}

int cPaletteRules::IndexAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= kPaletteWidth) return -1;
  // Column 2 in the second visible row with m_nTopRow 3 gives 2 plus four full rows. The result
  // may lie past the last entry; callers check it against GetCount.
  return x / kPaletteCell + (y / kPaletteCell + m_nTopRow) * kPaletteColumns;
}

int cPaletteRules::SelectIndex(int index) {
  if (index < 0 || index >= GetCount()) return 0;
  // Scope and index are set first, because LoadPenRecord reads both and returns if the scope is
  // another palette's.
  g_nEditScope = m_bStage;
  g_nEditIndex = index;
  LoadPenRecord();
  return 1;
}

void cPaletteRules::LoadPenRecord() {
  if (g_nEditIndex < 0 || g_nEditScope != m_bStage) return;
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    cCheckedVector<T>& pen = cKind<T>::Pen();
    if (pen.empty()) pen.resize(1);
    if (static_cast<size_t>(g_nEditIndex) < list.size()) {
      pen[0] = list[static_cast<size_t>(g_nEditIndex)];
      // The pen's record is made to inherit from the selected entry, not just copied from it, as
      // the options say for the palette it came from.
      InheritAsProjectSays(pen[0], g_nEditScope == 0 ? kPlaceFromCommon : kPlaceFromStage, m_nKind, g_nEditIndex);
    } else {
      // A selection past the end, as after the count was reduced, falls back to entry 0, or to a
      // default record if the list is empty.
      g_nEditIndex = 0;
      pen[0] = list.empty() ? T() : list[0];
    }
  });
  // The pen now holds a single record, so a larger stamp picked up from the map must not keep its
  // size.
  H().m_nStampWidth = H().m_nStampHeight = 1;
}

int cPaletteRules::OpenDataSheet(int index) {
  if (index < 0 || index >= GetCount()) return 0;
  g_nEditScope = m_bStage;
  g_nEditIndex = index;
  H().m_nStampWidth = H().m_nStampHeight = 1;
  g_nEditMode = m_bStage ? 1 : 2;
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    cCheckedVector<T>& pen = cKind<T>::Pen();
    if (pen.empty()) pen.resize(1);
    pen[0] = list[static_cast<size_t>(index)];
    // The sheet works on the list entry itself, so the list must not be resized while this pointer
    // is in use.
    cKind<T>::Edit() = &list[static_cast<size_t>(index)];
  });
  H().View().HoldWindowsForSheet();
  if (BuildDataSheet()) return 1;
  // No sheet to edit in: the windows stay usable.
  H().View().GiveSheetHoldBack();
  return 0;
}

void cPaletteRules::CopyEntry(int index) {
  if (index < 0 || index >= GetCount()) return;
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    cKind<T>::Copy() = list[static_cast<size_t>(index)];
  });
  // Only the record and its kind are stored here; RunEntryCommand adds the index, the scope and
  // the cut flag.
  Clip().m_nCopyKind = m_nKind;
}

void cPaletteRules::PasteEntry(int index) {
  const int count = GetCount();
  if (count <= 0 || index < 0) return;
  // An index past the end means the last entry: with 5 entries, index 9 becomes 4.
  if (index >= count) index = count - 1;
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    T& entry = list[static_cast<size_t>(index)];
    entry = cKind<T>::Copy();
    // The common palette never inherits; the stage palette only from the
    // common one.
    if (!m_bStage || entry.m_InheritKind == INHERIT_STAGE) entry.m_InheritKind = INHERIT_NONE;
  });
}

void cPaletteRules::InsertNewEntry(int index) {
  const int before = GetCount();
  // A negative index, or one past the end, appends.
  const int at = index < 0 || index >= before ? before : index;
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    InsertAt(list, at, cKind<T>::Default());
    // A new stage entry refers to the common entry of its own number.
    if (m_bStage) InheritAsProjectSays(list[static_cast<size_t>(at)], kPlaceStageEntry, m_nKind, at);
  });
  cPaletteClipboard& clip = Clip();
  // An insertion at or before the copied entry pushes it down by one, so its remembered number
  // follows: inserting at 3 turns 5 into 6.
  if (clip.Holds(m_nKind) && clip.m_bCopyStage == m_bStage && at <= clip.m_nCopyIndex) ++clip.m_nCopyIndex;
}

void cPaletteRules::InsertCopiedEntry(int index) {
  cPaletteClipboard& clip = Clip();
  if (!clip.Holds(m_nKind)) return;
  const int before = GetCount();
  const int at = index < 0 || index >= before ? before : index;
  // The insertion comes first and corrects m_nCopyIndex, so the deletion below still finds the cut
  // entry. With entry 5 cut and inserted at 3, the original is deleted at 6 and the new one stays
  // at 3.
  InsertNewEntry(at);
  PasteEntry(at);
  // A plain copy stays on the clipboard and can be inserted again.
  if (!clip.m_bCut) return;
  // The cut entry leaves its own palette: this one, or the other scope's.
  if (clip.m_bCopyStage == m_bStage) {
    DeleteEntry(clip.m_nCopyIndex);
  } else if (cPaletteRules* window = OtherScope()) {
    // That palette's window has one row less to show.
    window->DeleteEntry(clip.m_nCopyIndex);
    window->Refit();
    MarkModified(clip.m_bCopyStage);
  } else {
    // With no window for the other palette, a temporary rules object removes the entry from the
    // same global list.
    cPaletteRules source(clip.m_bCopyStage, m_nKind);
    source.DeleteEntry(clip.m_nCopyIndex);
    MarkModified(clip.m_bCopyStage);
  }
  // A cut is used up by one insertion.
  clip.m_bCut = clip.m_bHasCopy = 0;
}

void cPaletteRules::DeleteEntry(int index) {
  // Entry 0 is the palette's fixed first entry.
  if (index <= 0 || index >= GetCount()) return;
  Visit(*this, [&](auto& list) { EraseAt(list, index, 1); });
  cPaletteClipboard& clip = Clip();
  if (clip.Holds(m_nKind) && clip.m_bCopyStage == m_bStage) {
    // Deleting the copied entry empties the clipboard; deleting one before it lowers the
    // remembered number.
    if (clip.m_nCopyIndex == index)
      clip.m_bHasCopy = clip.m_bCut = 0;
    else if (index < clip.m_nCopyIndex)
      --clip.m_nCopyIndex;
  }
  if (g_nEditScope != m_bStage || g_nEditIndex <= 0) return;
  if (g_nEditIndex == index) {
    g_nEditIndex = 0;
    LoadPenRecord();
  } else if (index < g_nEditIndex) {
    // The selection stays on the same record: with 7 selected, deleting 4 leaves 6. The pen is
    // loaded again because it inherits by entry number.
    --g_nEditIndex;
    LoadPenRecord();
  }
}

void cPaletteRules::ChangeCount(int count) {
  const int before = GetCount();
  // Entry 0 has to remain, so the count does not go below 1.
  count = std::max(1, count);
  Visit(*this, [&](auto& list) {
    using T = typename std::remove_reference_t<decltype(list)>::value_type;
    list.resize(static_cast<size_t>(count), cKind<T>::Default());
    if (!m_bStage) {
      cKind<T>::ReapplyAll();
      // This leaves the callback alone; the marking and refreshing after Visit still happen.
      return;
    }
    // Runs only when the list has grown, and gives the added entries their inheritance from the
    // common entries of the same number.
    for (int i = before; i < count; ++i) InheritAsProjectSays(list[static_cast<size_t>(i)], kPlaceStageEntry, m_nKind, i);
    cKind<T>::ReapplyPlaced();
  });
  MarkModified(m_bStage);
  // The remembered copy index may no longer fit the resized list.
  H().ClearPaletteClipboard();
  Refresh(1);
}

void cPaletteRules::Refresh(int loadPen) {
  {
    // The common palette is the current one for the validation; the inner block ends that scope
    // before the windows are redrawn.
    cCurrentPaletteScope scope(INHERIT_COMMON, CommonPalette.Lists());
    CommonPalette.ValidateEntries(1);
    Stage.ValidateAll(1);
    Stage.ReapplyInheritBlocks();
    Stage.ReapplyInheritCharas();
    Stage.ReapplyInheritItems();
  }
  Refit();
  H().View().RedrawMap();
  if (loadPen) LoadPenRecord();
}

// Takes the scope as a parameter because InsertCopiedEntry also marks the palette that a cut entry
// came from.
void cPaletteRules::MarkModified(int stage) {
  if (stage)
    H().m_bModified = 1;
  else
    H().m_bCommonModified = 1;
}

int cPaletteRules::RunEntryCommand(int command) {
  cPaletteClipboard& clip = Clip();
  const int index = g_nEditIndex;
  // The commands on the selected entry: one of this window's, never entry 0.
  const bool selected = g_nEditScope == m_bStage && index > 0 && index < GetCount();
  // Cases that break go on to the shared marking and refresh at the end. Those that return 1 have
  // done their own or had nothing to do; 0 is left for commands that are not handled here.
  switch (command) {
    case CMD_ENTRY_EDIT:
      if (!selected) return 1;
      OpenDataSheet(index);
      Refresh(0);
      H().ClearPaletteClipboard();
      return 1;
    case CMD_ENTRY_CUT:
    case CMD_ENTRY_COPY:
      if (!selected) return 1;
      CopyEntry(index);
      clip.m_bHasCopy = 1;
      clip.m_nCopyIndex = index;
      clip.m_bCopyStage = g_nEditScope;
      // Cutting removes nothing yet; the entry leaves its palette when InsertCopiedEntry places
      // it.
      clip.m_bCut = command == CMD_ENTRY_CUT ? 1 : 0;
      return 1;
    case CMD_ENTRY_PASTE:
      // A cut record can only be inserted.
      if (!selected || !clip.Holds(m_nKind) || clip.m_bCut) return 1;
      PasteEntry(index);
      break;
    case CMD_ENTRY_DELETE:
      if (!selected) return 1;
      DeleteEntry(index);
      break;
    case CMD_ENTRY_INSERT:
      if (!selected) return 1;
      InsertNewEntry(index);
      break;
    case CMD_ENTRY_INSERT_COPY:
      if (!selected || !clip.Holds(m_nKind)) return 1;
      InsertCopiedEntry(index);
      break;
    case CMD_ENTRY_APPEND_COPY:
    case CMD_ENTRY_APPEND:
      if (command == CMD_ENTRY_APPEND_COPY && !clip.Holds(m_nKind)) return 1;
      // After the last entry, however many there are.
      if (command == CMD_ENTRY_APPEND_COPY)
        InsertCopiedEntry(GetCount());
      else
        InsertNewEntry(GetCount());
      MarkModified(m_bStage);
      Refresh(0);
      return 1;
    case CMD_PALETTE_COUNT: {
      // The dialog works with the highest entry number: 10 entries show 9, and an answer of 12
      // makes 13 entries.
      int value = GetCount() - 1;
      if (AskCount(&value)) ChangeCount(value + 1);
      return 1;
    }
    case CMD_PALETTE_MOVE:
      RunDataMove();
      Refresh(1);
      return 1;
    default:
      return 0;
  }
  MarkModified(m_bStage);
  Refresh(1);
  return 1;
}

void cPaletteRules::OnRightClick(int index) {
  if (H().m_nRightClickMode != 0) {
    MarkModified(m_bStage);
    return;
  }
  if (index <= 0 || index >= GetCount()) return;
  OpenDataSheet(index);
  H().m_bModified = 1;
}

int cPaletteRules::PopupItemEnabled(int command, int index) const {
  const cPaletteClipboard& clip = Clip();
  const int held = clip.Holds(m_nKind);
  switch (command) {
    case CMD_ENTRY_APPEND:
      return 1;
    case CMD_ENTRY_APPEND_COPY:
      return held;
    case CMD_ENTRY_PASTE:
      // The same conditions as in RunEntryCommand: entry 0 is fixed, and a cut record can be
      // inserted but not pasted over another.
      return index > 0 && held && !clip.m_bCut ? 1 : 0;
    case CMD_ENTRY_INSERT_COPY:
      return index > 0 && held ? 1 : 0;
    case CMD_ENTRY_EDIT:
    case CMD_ENTRY_CUT:
    case CMD_ENTRY_COPY:
    case CMD_ENTRY_INSERT:
    case CMD_ENTRY_DELETE:
      return index > 0 ? 1 : 0;
    default:
      return 0;
  }
}

cString cPaletteRules::StatusText() const {
  cString text;
  // Empty when the selection belongs to the other palette or lies outside the list.
  if (g_nEditScope != m_bStage || g_nEditIndex < 0 || g_nEditIndex >= GetCount()) return text;
  Visit(*this, [&](const auto& list) {
    text.Format("%d : %s", g_nEditIndex, list[static_cast<size_t>(g_nEditIndex)].m_Name.c_str());
  });
  return text;
}

// The last row may scroll up to the top: two full rows plus one entry give 2.
int cPaletteRules::ScrollMax() const { return std::max(0, (GetCount() - 1) / kPaletteColumns); }

int PaletteFitHeight(int count, int available) {
  // Rounds up to whole rows, so one entry beyond a full row gives 2, and an empty list still
  // counts as one.
  const int rows = std::max(1, (count - 1) / kPaletteColumns + 1);
  const int h = std::min({rows * kPaletteCell, kPaletteMaxHeight, available});
  // The minimum is applied last, so the result can be larger than the available height.
  return std::max(kPaletteMinHeight, h);
}

int PaletteWheelRows(uintptr_t wParam) { return WheelScrollCells(wParam); }
