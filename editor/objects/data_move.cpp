/*
 * Moves, copies or deletes a range of palette entries. The Move template does the work on one
 * vector; ApplyDataMove picks the palette, runs it through ApplyTo, then brings selection,
 * inheritance, clipboard and modified flag into line. Inheritance has to be applied after the
 * vector has changed, since it refers to entries by index.
 */
#include "editor/objects/data_move.h"

#include <algorithm>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"

// The order follows eDataMoveOperation, because the dialog uses the chosen row as the operation.
const cString DataMoveOperationNames[] = {"移動", "コピー＆挿入", "削除", ""};

namespace {

template <class T>
int Move(cCheckedVector<T>& list, int operation, int first, int last, int dest) {
  const int count = static_cast<int>(list.size());
  first = std::max(first, 1);
  last = std::min(last, count - 1);
  const int n = last - first + 1;
  // Catches a reversed range, an empty vector and one holding only entry 0. Past this point count
  // is at least 2, which the clamp below needs for valid bounds.
  if (n <= 0) return 0;
  dest = std::clamp(dest, 1, count);
  switch (operation) {
    case DATA_MOVE: {
      if (dest >= first && dest <= last + 1) return 0;
      cCheckedVector<T> moved(list.begin() + first, list.begin() + last + 1);
      EraseAt(list, first, n);
      // dest counts in the old numbering, so a later destination shifts down by the n erased
      // entries. Moving 2..4 to 7 inserts at 4, giving 0 1 5 6 2 3 4 7.
      const int at = dest < first ? dest : dest - n;
      for (int i = 0; i < n; ++i) InsertAt(list, at + i, moved[static_cast<size_t>(i)]);
      return 1;
    }
    case DATA_COPY_INSERT: {
      // Copied out first, because inserting shifts the source when dest lies at or before it or
      // inside it.
      cCheckedVector<T> copies(list.begin() + first, list.begin() + last + 1);
      for (int i = 0; i < n; ++i) InsertAt(list, dest + i, copies[static_cast<size_t>(i)]);
      return 1;
    }
    case DATA_DELETE:
      EraseAt(list, first, n);
      return 1;
    default:
      return 0;
  }
}

template <class T>
void ApplyTo(cCheckedVector<T>& list, int stage, int operation, int first, int last, int dest) {
  Move(list, operation, first, last, dest);
  // The selection stays inside the entries of its own palette.
  const int count = static_cast<int>(list.size());
  if (g_nEditScope == stage && g_nEditIndex >= count) g_nEditIndex = count - 1;
}

}  // namespace

int MovePaletteEntries(cCheckedVector<cEdBlock>& list, int operation, int first, int last, int dest) {
  return Move(list, operation, first, last, dest);
}
int MovePaletteEntries(cCheckedVector<cEdChara>& list, int operation, int first, int last, int dest) {
  return Move(list, operation, first, last, dest);
}
int MovePaletteEntries(cCheckedVector<cEdItem>& list, int operation, int first, int last, int dest) {
  return Move(list, operation, first, last, dest);
}

void ApplyDataMove(int stage, int kind, int operation, int first, int last, int dest) {
  // Reduced to 0 or 1 because ApplyTo compares it with g_nEditScope.
  stage = stage ? 1 : 0;
  switch (kind) {
    case 0:
      ApplyTo(stage ? Stage.m_PalBlocks : CommonPalette.m_Blocks, stage, operation, first, last, dest);
      if (stage)
        Stage.ReapplyPlacedInheritBlocks();
      else
        Stage.ReapplyInheritBlocks();
      break;
    case 1:
      ApplyTo(stage ? Stage.m_PalCharas : CommonPalette.m_Charas, stage, operation, first, last, dest);
      if (stage)
        Stage.ReapplyPlacedInheritCharas();
      else
        Stage.ReapplyInheritCharas();
      break;
    default:
      ApplyTo(stage ? Stage.m_PalItems : CommonPalette.m_Items, stage, operation, first, last, dest);
      if (stage)
        Stage.ReapplyPlacedInheritItems();
      else
        Stage.ReapplyInheritItems();
      break;
  }
  g_EditHistory.ClearPaletteClipboard();
  if (stage)
    g_EditHistory.m_bModified = 1;
  else
    g_EditHistory.m_bCommonModified = 1;
}
