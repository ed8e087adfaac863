#pragma once
// cWorldEditState: the world map editor's state between its windows: the
// palette mode (chips or events) and each mode's pen settings, the brush of
// chip kinds, the selected chip or template, the right-button range, the
// event clipboard, and the undo and redo history of the chip grid and the
// placed events. Portable: the window and its palettes read and change it,
// and the rules of world_map_rules.h run on it.
#include <cstdint>
#include <vector>

#include "datamodel/world_map.h"
#include "foundation/checked.h"

// The brush holds at most the largest map the settings allow.
constexpr int kWorldBrushRows = 150;
constexpr int kWorldBrushCols = 200;
// The history keeps this many snapshots per direction.
constexpr int kWorldUndoDepth = 3;

enum eWorldPaletteMode { WORLD_MODE_CHIPS = 0, WORLD_MODE_EVENTS = 1 };

// What a palette mode remembers while the other one is in use.
struct cWorldModeSettings {
  int nPen = 0;
  int bRange = 0;
  int nSelectIndex = 0;
  int nLastTemplateRow = 0;
  int nBrushWidth = 1;
  int nBrushHeight = 1;
};

using cWorldCellSnapshots = std::vector<cCheckedVector<int32_t>>;
using cWorldEventSnapshots = std::vector<cCheckedVector<cWorldEvent>>;

class cWorldEditState {
 public:
  cWorldEditState();

  int m_nPaletteMode = WORLD_MODE_CHIPS;
  int m_nPen = 0;
  // Set while a right-button range selection is active.
  int m_bRange = 0;
  // Chip kinds by row and column; an entry that is no chip kind leaves its
  // cell as it is.
  std::vector<int32_t> m_Brush;
  int m_nBrushWidth = 1;
  int m_nBrushHeight = 1;
  // The chip kind (chip mode) or template (event mode); -1 none.
  int m_nSelectIndex = 0;
  // The event palette's list row to select when it opens again.
  int m_nLastTemplateRow = 0;
  int m_nDragX = -1, m_nDragY = -1;
  int m_bDragging = 0;
  // A copy of the selected template: what the pen places.
  cWorldEvent m_CurTemplate;
  // Set while the popup menu's cell holds a placed event.
  int m_bPopupEvent = 0;
  // The event of the map's cut and copy, and the template list's clipboard,
  // which outlives the event palette.
  cWorldEvent m_ClipEvent;
  int m_bClipValid = 0;
  cEdVector<cWorldEvent> m_TemplateClipboard;
  // The event the pen or the popup menu is about to place.
  cWorldEvent m_WorkEvent;
  cWorldModeSettings m_ModeSettings[2];
  // The oldest snapshot first; the chip and event lists are kept in step.
  cWorldCellSnapshots m_UndoChips, m_RedoChips;
  cWorldEventSnapshots m_UndoEvents, m_RedoEvents;

  // As the world map window opens: chip mode, pen 0, chip 0, a 1 x 1 brush,
  // no drag, popup event or clipboard event, no history. What each mode
  // kept stays, so the event mode comes back with the template it had.
  void Reset();
  int32_t& BrushAt(int row, int column) { return m_Brush[static_cast<size_t>(row) * kWorldBrushCols + column]; }
  int32_t BrushAt(int row, int column) const {
    return m_Brush[static_cast<size_t>(row) * kWorldBrushCols + column];
  }
  // A brush of one chip kind (or, with -1, of nothing).
  void SetSingleBrush(int32_t kind);
  void SetBrushSize(int width, int height);

  // Switches the mode, keeping each mode's pen settings; 1 when it changed.
  int SetPaletteMode(int mode);
  int TogglePaletteMode() { return SetPaletteMode(m_nPaletteMode == WORLD_MODE_CHIPS ? 1 : 0); }
  // Pen 0 also ends a range selection.
  void SetPenMode(int pen);
  void SaveModeSettings(int mode);
  void RestoreModeSettings(int mode);

  // The bytes a snapshot of this grid and these events is counted as.
  static int64_t SnapshotSize(const cCheckedVector<int32_t>& cells, const cCheckedVector<cWorldEvent>& events);
  // A copy of the grid and the events at the end of the two lists, dropping
  // their oldest entries beyond the depth; when free memory cannot hold it
  // the whole history goes instead. 1 when stored.
  int PushSnapshot(cWorldCellSnapshots& chipList, cWorldEventSnapshots& eventList,
                   const cCheckedVector<int32_t>& cells, const cCheckedVector<cWorldEvent>& events);
  // The last undo (redo) snapshot replaces the grid and events, which go to
  // the other direction; 1 when one was restored.
  int Undo(cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events);
  int Redo(cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events);
  void ClearHistory();
  int CanUndo() const { return m_UndoChips.empty() ? 0 : 1; }
  int CanRedo() const { return m_RedoChips.empty() ? 0 : 1; }

 private:
  int Restore(cWorldCellSnapshots& fromChips, cWorldEventSnapshots& fromEvents, cWorldCellSnapshots& toChips,
              cWorldEventSnapshots& toEvents, cCheckedVector<int32_t>& cells, cCheckedVector<cWorldEvent>& events);
};

// The one state of the world map editor.
extern cWorldEditState g_WorldEditState;
