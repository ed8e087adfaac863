/*
 * Keeps the world map editor's pen, brush and selection together with an undo and redo history
 * made of whole copies of the chip grid and the placed events. Each direction has a chip list and
 * an event list, and entries at the same position belong together, so both are always pushed,
 * popped and cleared as a pair. PushSnapshot fills a direction; Undo and Redo share Restore, which
 * first pushes the current map onto the opposite direction. Switching the palette mode swaps the
 * live pen fields through m_ModeSettings.
 */
#include "editor/project/world_edit_state.h"

#include <algorithm>

#include "editor/main/editor_ports.h"

cWorldEditState g_WorldEditState;

namespace {
// What a snapshot is counted as: a grid element, a placed event, a page.
constexpr int64_t kBytesPerCell = 4;
constexpr int64_t kBytesPerEvent = 76;
constexpr int64_t kBytesPerPage = 16;

// Runs before a push, so a list never exceeds the depth: with three snapshots stored, one is
// erased and the push brings it back to three.
template <class T>
void DropOldest(std::vector<T>& list) {
  while (static_cast<int>(list.size()) >= kWorldUndoDepth) list.erase(list.begin());
}
}  // namespace

// The brush gets its full 150 x 200 entries before Reset runs, since Reset already writes entry
// (0, 0).
cWorldEditState::cWorldEditState() : m_Brush(static_cast<size_t>(kWorldBrushRows) * kWorldBrushCols, 0) { Reset(); }

void cWorldEditState::Reset() {
  m_nPaletteMode = WORLD_MODE_CHIPS;
  m_nPen = 0;
  m_bRange = 0;
  m_nSelectIndex = 0;
  m_nLastTemplateRow = 0;
  // Only entry (0, 0) is rewritten; older brush entries stay but lie outside the 1 x 1 size.
  SetSingleBrush(0);
  m_nDragX = m_nDragY = -1;
  m_bDragging = 0;
  m_bPopupEvent = 0;
  m_bClipValid = 0;
  ClearHistory();
}

void cWorldEditState::SetSingleBrush(int32_t kind) {
  BrushAt(0, 0) = kind;
  SetBrushSize(1, 1);
}

// The upper bounds keep every BrushAt index inside m_Brush, at most 149 * 200 + 199 = 29999. Zero
// is allowed and makes a brush that paints nothing.
void cWorldEditState::SetBrushSize(int width, int height) {
  m_nBrushWidth = std::clamp(width, 0, kWorldBrushCols);
  m_nBrushHeight = std::clamp(height, 0, kWorldBrushRows);
}

int cWorldEditState::SetPaletteMode(int mode) {
  mode = mode == WORLD_MODE_EVENTS ? WORLD_MODE_EVENTS : WORLD_MODE_CHIPS;
  if (mode == m_nPaletteMode) return 0;
  // Saving must precede restoring, because both work on the same live fields.
  SaveModeSettings(m_nPaletteMode);
  RestoreModeSettings(mode);
  m_nPaletteMode = mode;
  return 1;
}

void cWorldEditState::SetPenMode(int pen) {
  m_nPen = pen;
  if (pen == 0) m_bRange = 0;
}

// Only the brush's size is kept per mode; the chip kinds in m_Brush are shared.
void cWorldEditState::SaveModeSettings(int mode) {
  cWorldModeSettings& s = m_ModeSettings[mode == WORLD_MODE_EVENTS ? 1 : 0];
  s.nPen = m_nPen;
  s.bRange = m_bRange;
  s.nSelectIndex = m_nSelectIndex;
  s.nLastTemplateRow = m_nLastTemplateRow;
  s.nBrushWidth = m_nBrushWidth;
  s.nBrushHeight = m_nBrushHeight;
}

void cWorldEditState::RestoreModeSettings(int mode) {
  const cWorldModeSettings& s = m_ModeSettings[mode == WORLD_MODE_EVENTS ? 1 : 0];
  m_nPen = s.nPen;
  m_bRange = s.bRange;
  m_nSelectIndex = s.nSelectIndex;
  m_nLastTemplateRow = s.nLastTemplateRow;
  SetBrushSize(s.nBrushWidth, s.nBrushHeight);
}

int64_t cWorldEditState::SnapshotSize(const cCheckedVector<int32_t>& cells, const cCheckedVector<cWorldEvent>& events) {
  // A 100 x 100 grid with two events of three pages each counts as 40000 + 152 + 96 = 40248 bytes.
  int64_t size = kBytesPerCell * static_cast<int64_t>(cells.size()) + kBytesPerEvent * static_cast<int64_t>(events.size());
  for (const cWorldEvent& e : events) size += kBytesPerPage * static_cast<int64_t>(e.m_Pages.size());
  return size;
}

int cWorldEditState::PushSnapshot(cWorldCellSnapshots& chipList, cWorldEventSnapshots& eventList,
                                  const cCheckedVector<int32_t>& cells, const cCheckedVector<cWorldEvent>& events) {
  // An exact fit is refused too.
  if (SnapshotSize(cells, events) >= EditorPorts().FreeMemory()) {
    ClearHistory();
    return 0;
  }
  DropOldest(chipList);
  DropOldest(eventList);
  chipList.push_back(cells);
  eventList.push_back(events);
  return 1;
}

int cWorldEditState::Restore(cWorldCellSnapshots& fromChips, cWorldEventSnapshots& fromEvents,
                             cWorldCellSnapshots& toChips, cWorldEventSnapshots& toEvents,
                             cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events) {
  if (fromChips.empty() || fromEvents.empty()) return 0;
  // Short of memory the history is gone, and with it what was to restore.
  if (!PushSnapshot(toChips, toEvents, cells, events)) return 0;
  // The current map was copied by the push above, so the swap leaves only its duplicate in the
  // entry that is popped next.
  cells.swap(fromChips.back());
  events.swap(fromEvents.back());
  fromChips.pop_back();
  fromEvents.pop_back();
  return 1;
}

int cWorldEditState::Undo(cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events) {
  return Restore(m_UndoChips, m_UndoEvents, m_RedoChips, m_RedoEvents, cells, events);
}

int cWorldEditState::Redo(cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events) {
  return Restore(m_RedoChips, m_RedoEvents, m_UndoChips, m_UndoEvents, cells, events);
}

void cWorldEditState::ClearHistory() {
  m_UndoChips.clear();
  m_RedoChips.clear();
  m_UndoEvents.clear();
  m_RedoEvents.clear();
}
