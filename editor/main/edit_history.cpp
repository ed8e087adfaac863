#include "editor/main/edit_history.h"

#include <algorithm>
#include <utility>

#include "datamodel/inherit.h"
#include "datamodel/stage.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "foundation/msgbox.h"

cEditHistory g_EditHistory;
cMenuCursor g_MapCursor;

namespace {
// Pens 0..4 draw in modes 0, 1, 2, 3, 3: editing parameters clicks like a fill.
constexpr int kDrawModeOfPen[] = {0, 1, 2, 3, 3};

template <class T>
void ResetToOne(cCheckedVector<T>& v) {
  cCheckedVector<T>().swap(v);
  v.resize(1);
}

// A cell of a layer, in the stage's grid or in a snapshot: what it holds,
// and the whole record copied out, the cell's own column, row and carried
// item with it.
template <class T>
const T& Held(const cCheckedVector<T>& list, size_t i) {
  return list[i];
}
template <class T>
const T& Held(const cRecordGrid<T>& grid, size_t i) {
  return grid.Shared(i);
}
template <class T>
void CopyCell(const cCheckedVector<T>& list, size_t i, T& out) {
  out = list[i];
}
template <class T>
void CopyCell(const cRecordGrid<T>& grid, size_t i, T& out) {
  grid.CopyCell(i, out);
}

// A layer between a grid and a snapshot: cells in use are copied whole, an
// empty source only empties the target, so that empty cells cost nothing. A
// slot gets its storage with its first snapshot of the layer, as a copy of
// the whole grid: making records is what costs, and a history whose edits
// never touch a layer never holds its records.
// Between the stage's grid and a snapshot's plain list; a cell of the target
// that is empty already is left as it is, so that the grid's empty cells keep
// sharing their record.
template <class To, class From>
void CopyLayer(To& to, const From& from, const cStage& stage) {
  if (to.size() != from.size()) {
    To whole;
    whole.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) CopyCell(from, i, whole[i]);
    to.swap(whole);
    return;
  }
  for (int32_t y = 0; y < stage.m_Height; ++y) {
    const size_t row = static_cast<size_t>(stage.CellIndex(0, y));
    for (int32_t x = 0; x < stage.m_Width; ++x) {
      const size_t i = row + static_cast<size_t>(x);
      if (i >= from.size()) return;
      if (Held(from, i).IsUsed())
        CopyCell(from, i, to[i]);
      else if (Held(to, i).IsUsed())
        to[i].m_GraphicNo = 0;
    }
  }
}

// The grids of the stage and one slot of snapshot lists, layer by layer.
template <class F>
void ForEachLayer(int flags, F&& f) {
  if (flags & UNDO_BLOCKS) f(LAYER_BLOCK);
  if (flags & UNDO_CHARAS) f(LAYER_CHARA);
  if (flags & UNDO_ITEMS) f(LAYER_ITEM);
}

void CopyStageToSlot(cSnapshotLists& lists, size_t slot, int flags, cStage& stage) {
  ForEachLayer(flags, [&](int layer) {
    if (layer == LAYER_BLOCK) CopyLayer(lists.m_Blocks[slot], stage.m_BlockGrid, stage);
    if (layer == LAYER_CHARA) CopyLayer(lists.m_Charas[slot], stage.m_CharaGrid, stage);
    if (layer == LAYER_ITEM) CopyLayer(lists.m_Items[slot], stage.m_ItemGrid, stage);
  });
}

void CopySlotToStage(cSnapshotLists& lists, size_t slot, int flags, cStage& stage) {
  ForEachLayer(flags, [&](int layer) {
    if (layer == LAYER_BLOCK) CopyLayer(stage.m_BlockGrid, lists.m_Blocks[slot], stage);
    if (layer == LAYER_CHARA) CopyLayer(stage.m_CharaGrid, lists.m_Charas[slot], stage);
    if (layer == LAYER_ITEM) CopyLayer(stage.m_ItemGrid, lists.m_Items[slot], stage);
  });
}

// Slot storage moves instead of being copied: slot `to` takes slot `from`'s
// grids and flags, the slots between shift by one toward `from`.
void MoveSlot(cSnapshotLists& lists, int from, int to) {
  if (from == to) return;
  auto move = [from, to](auto& v) {
    if (from > to)
      std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    else
      std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  };
  move(lists.m_Blocks);
  move(lists.m_Charas);
  move(lists.m_Items);
  move(lists.m_Flags);
}

template <class T>
void ReapplyUsed(cRecordGrid<T>& grid) {
  grid.ForEachRecord([](T& r) {
    if (r.IsUsed()) r.ApplyInherit();
  });
}

// Snapshots hold resolved copies: what they restore follows the palettes as
// they are now.
void ReapplyInheritance(cStage& stage, int flags) {
  cCurrentPaletteScope scope(INHERIT_STAGE, stage.Lists());
  ForEachLayer(flags, [&](int layer) {
    if (layer == LAYER_BLOCK) ReapplyUsed(stage.m_BlockGrid);
    if (layer == LAYER_CHARA) ReapplyUsed(stage.m_CharaGrid);
    if (layer == LAYER_ITEM) ReapplyUsed(stage.m_ItemGrid);
  });
}
}  // namespace

void cSnapshotLists::Clear() {
  cSnapshotSlots<cEdBlock>().swap(m_Blocks);
  cSnapshotSlots<cEdChara>().swap(m_Charas);
  cSnapshotSlots<cEdItem>().swap(m_Items);
  m_Flags.clear();
}

cEditHistory::cEditHistory() { Reset(); }

cMainEditorView& cEditHistory::View() const {
  static cMainEditorView s_NoView;
  return m_lpView ? *m_lpView : s_NoView;
}

void cEditHistory::Reset() {
  m_bStageOpen = 0;
  m_bModified = 0;
  m_bCommonModified = 0;
  m_nLayer = m_nPrevLayer = LAYER_BLOCK;
  m_bLayerSwitched = 0;
  m_nPen = m_nDrawMode = m_nRightClickMode = 0;
  g_nEditScope = 0;
  g_nEditIndex = 0;
  m_nStampWidth = m_nStampHeight = 1;
  m_nSelectX = m_nSelectY = -1;
  m_bDragging = 0;
  for (cLayerSelection& s : m_LayerSelection) s = cLayerSelection();
  g_pEditBlock = nullptr;
  g_pEditChara = nullptr;
  g_pEditItem = nullptr;
  g_pBlockSheet = nullptr;
  g_pCharaSheet = nullptr;
  g_pItemSheet = nullptr;
  ClearPaletteClipboard();
  ResetToOne(m_PenBlock);
  ResetToOne(m_PenChara);
  ResetToOne(m_PenItem);
  m_StagePath.clear();
  m_DamagedFile.clear();
}

void cEditHistory::SetLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) return;
  if (layer != m_nLayer) {
    cLayerSelection& old = m_LayerSelection[m_nLayer];
    old.nIndex = g_nEditIndex;
    old.nStampWidth = m_nStampWidth;
    old.nStampHeight = m_nStampHeight;
    const cLayerSelection& next = m_LayerSelection[layer];
    g_nEditIndex = next.nIndex;
    m_nStampWidth = next.nStampWidth;
    m_nStampHeight = next.nStampHeight;
  }
  m_nLayer = layer;
  View().ShowLayer(layer);
  SetPen(m_nPen);
  View().MarkPen(layer, m_nPen);
  ClearPaletteClipboard();
}

void cEditHistory::SetLayerKeepPrevious(int layer) {
  m_nPrevLayer = m_nLayer;
  m_bLayerSwitched = 1;
  SetLayer(layer);
}

void cEditHistory::NextLayer() { SetLayer((m_nLayer + 1) % LAYER_COUNT); }

void cEditHistory::SetPen(int pen) {
  if (pen < 0 || pen > 4) pen = 0;
  m_nPen = pen;
  m_nDrawMode = kDrawModeOfPen[pen];
}

void cEditHistory::ClearHistory() {
  m_Undo.Clear();
  m_Redo.Clear();
  m_nUndoLevel = m_nRedoLevel = 0;
}

int cEditHistory::InitHistory(int undoCount, int pitch, int height) {
  ClearHistory();
  int64_t n = undoCount;
  if (n <= 0 || pitch <= 0 || height <= 0) return n < 0 ? 0 : static_cast<int>(n);
  const int64_t s = kSnapshotBytesPerCell * pitch * height;
  const int64_t f = EditorPorts().FreeMemory();
  if (f < s * (2 * n + 1)) {
    n = std::max<int64_t>(0, (f - s) / (2 * s));
    DebugErrorBoxF("元に戻せる回数を %d回 に強制変更！", static_cast<int>(n));
    if (n == 0) return 0;
  }
  for (cSnapshotLists* lists : {&m_Undo, &m_Redo}) {
    lists->m_Blocks.resize(static_cast<size_t>(n));
    lists->m_Charas.resize(static_cast<size_t>(n));
    lists->m_Items.resize(static_cast<size_t>(n));
    lists->m_Flags.assign(static_cast<size_t>(n), 0);
  }
  return static_cast<int>(n);
}

int cEditHistory::InitHistory(cStage& stage) {
  const int n = InitHistory(stage.m_UndoCount, stage.m_Pitch, stage.m_Height);
  if (n < stage.m_UndoCount) stage.m_UndoCount = n;
  return n;
}

// The stage's undo count, within the slots the lists were sized for: the
// stage options may have raised it since.
int cEditHistory::ActiveCount(const cStage& stage) const {
  return std::min(stage.m_UndoCount, GetUndoCount());
}

void cEditHistory::PushSnapshot(cStage& stage, int flags, cSnapshotLists& lists, int& level) {
  const int count = ActiveCount(stage);
  if (count <= 0 || g_bGameRunning) return;
  level = std::min(level, count);
  // Every slot moves one place older; the oldest falls off when all are in
  // use, and its storage takes the new snapshot.
  MoveSlot(lists, std::min(level, count - 1), 0);
  lists.m_Flags[0] = flags;
  CopyStageToSlot(lists, 0, flags, stage);
  if (level < count) ++level;
}

void cEditHistory::PushUndo(cStage& stage, int flags) {
  PushSnapshot(stage, flags, m_Undo, m_nUndoLevel);
  m_nRedoLevel = 0;
}

int cEditHistory::Restore(cStage& stage, cSnapshotLists& from, int& fromLevel, cSnapshotLists& to, int& toLevel) {
  const int count = ActiveCount(stage);
  if (count <= 0 || fromLevel <= 0) return 0;
  fromLevel = std::min(fromLevel, count);
  const int flags = from.m_Flags[0];
  PushSnapshot(stage, flags, to, toLevel);
  CopySlotToStage(from, 0, flags, stage);
  ReapplyInheritance(stage, flags);
  MoveSlot(from, 0, fromLevel - 1);
  --fromLevel;
  return 1;
}

int cEditHistory::Undo(cStage& stage) { return Restore(stage, m_Undo, m_nUndoLevel, m_Redo, m_nRedoLevel); }

int cEditHistory::Redo(cStage& stage) { return Restore(stage, m_Redo, m_nRedoLevel, m_Undo, m_nUndoLevel); }
