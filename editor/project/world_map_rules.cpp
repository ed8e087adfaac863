/*
 * Turns menu commands, mouse actions and popup choices into changes of the global WorldMap, using
 * the pen, brush and clipboards in g_WorldEditState. An undo snapshot has to be taken before the
 * change it covers, since undo puts back exactly what was copied. When the event dialog is
 * involved, its OK takes that snapshot through CommitWorldEvent, so the code that opens it takes
 * none itself. Effects on windows go through WorldView(), which always returns a usable object.
 * g_bWorldMapModified links the edits to the save and close questions.
 */
#include "editor/project/world_map_rules.h"

#include <algorithm>
#include <cstdlib>

#include "datamodel/edit_config.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "foundation/long_list.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"

int g_bWorldMapModified = 0;

namespace {
// These equal the Win32 MB_ and ID values, so the rules can use them without including windows.h.
constexpr unsigned kMbOk = 0x0, kMbYesNoCancel = 0x3, kMbYesNo = 0x4;
constexpr int kIdCancel = 2, kIdYes = 6, kIdNo = 7;

// Not owned here; null makes WorldView() fall back to its do-nothing view.
cWorldMapView* s_lpView = nullptr;

cWorldEditState& State() { return g_WorldEditState; }
void* Owner() { return WorldView().GetOwnerWindow(); }
const char* WorldMapPath() { return ProjectPaths[kPathWorldMap].c_str(); }

// A brush entry of -1, or one past the chip list, fails this test and leaves the map cell
// unchanged.
int IsChipKind(int32_t value) { return value >= 0 && value < static_cast<int32_t>(WorldMap.m_Chips.size()) ? 1 : 0; }

// The working event before it is placed at (x, y): numbered as the options
// say, the event now on that cell not counting since the new one replaces it.
void NumberWorkEvent(int x, int y) {
  // With the option off the event keeps the numbers it was copied with.
  if (!EditConfig.m_EventAutoNumber) return;
  WorldMap.AssignWorldNumbers(&State().m_WorkEvent, WorldMap.FindEvent(x, y));
}

void PlaceWorkEvent(int x, int y) { WorldMap.PlaceEvent(State().m_WorkEvent, x, y); }

// The pen's event at one cell.
void PlaceEventAt(int x, int y) {
  cWorldEditState& s = State();
  // Editing a placed event takes precedence over placing a new one, and the dialog's OK has then
  // done all the work.
  if (EditConfig.m_EventEditPlaced) {
    if (cWorldEvent* placed = WorldMap.FindEvent(x, y)) {
      WorldView().EditEvent(placed);
      return;
    }
  }
  // Numbering and the dialog work on this copy, so the selected template itself stays unchanged
  // for the next cell.
  s.m_WorkEvent = s.m_CurTemplate;
  NumberWorkEvent(x, y);
  if (EditConfig.m_EventEditBefore) {
    // The dialog's OK has taken the snapshot; a cancel leaves the map.
    if (WorldView().EditEvent(&s.m_WorkEvent)) PlaceWorkEvent(x, y);
    return;
  }
  PlaceWorkEvent(x, y);
}

// Whether a left press at the cell will open the event dialog, whose OK
// takes the snapshot then.
int PressOpensDialog(int x, int y) {
  // These tests mirror the branches of PlaceEventAt and must change with them; otherwise a press
  // would take two snapshots or none.
  if (EditConfig.m_EventEditPlaced && WorldMap.HasEventAt(x, y)) return 1;
  return EditConfig.m_EventEditBefore ? 1 : 0;
}

void AskAndClear(const char* question, int events) {
  if (MessageBoxOwned(Owner(), question, "データクリアの確認", kMbYesNo) != kIdYes) return;
  // Taken only after Yes, so a declined question leaves the redo history alone.
  WorldMapPushUndo();
  if (events)
    WorldMap.m_Events.clear();
  else
    WorldMap.ClearChips();
  g_bWorldMapModified = 1;
}

void RunSettings() {
  if (!WorldView().RunSettingsDialog()) return;
  AfterWorldSettings();
}

// The popup's event into the map's clipboard and the template list's.
void CopyToClipboards(const cWorldEvent& e) {
  cWorldEditState& s = State();
  s.m_ClipEvent = e;
  s.m_bClipValid = 1;
  // Replaces the whole template clipboard with this single event.
  s.m_TemplateClipboard.assign(1, e);
}
}  // namespace

void SetWorldMapView(cWorldMapView* view) { s_lpView = view; }
cWorldMapView* GetWorldMapView() { return s_lpView; }

cWorldMapView& WorldView() {
  // With no window installed, its EditEvent returns 0, which callers treat as a cancel.
  static cWorldMapView s_None;
  return s_lpView ? *s_lpView : s_None;
}

int IsWorldCell(int x, int y) { return x >= 0 && y >= 0 && x < WorldMap.m_Width && y < WorldMap.m_Height ? 1 : 0; }

// ---- history

void WorldMapPushUndo() {
  cWorldEditState& s = State();
  // If memory is short the push empties the history instead, and the caller's change still goes
  // ahead without an undo step.
  s.PushSnapshot(s.m_UndoChips, s.m_UndoEvents, WorldMap.m_Cells, WorldMap.m_Events);
  // A new edit makes the undone states unreachable, so redo must not bring them back over it.
  s.m_RedoChips.clear();
  s.m_RedoEvents.clear();
  WorldView().UpdateUndoButtons();
}

int WorldMapUndo() {
  const int done = State().Undo(WorldMap.m_Cells, WorldMap.m_Events);
  // Updated even when nothing was restored, because a refused snapshot may have emptied the
  // history.
  WorldView().UpdateUndoButtons();
  // Going back to the state last saved also counts as a change.
  if (done) g_bWorldMapModified = 1;
  return done;
}

int WorldMapRedo() {
  const int done = State().Redo(WorldMap.m_Cells, WorldMap.m_Events);
  WorldView().UpdateUndoButtons();
  if (done) g_bWorldMapModified = 1;
  return done;
}

// ---- files

int SaveWorldMap() {
  // Written beside the old file and moved over it once complete: a failed
  // save leaves the last saved map, and the changes stay marked.
  if (!SaveRecordFileSafely(WorldMap, WorldMapPath(), RecordFileCheck<cWorldMap>)) {
    MessageBoxOwned(Owner(), SaveFailureText(WorldMapPath()).c_str(), "エラー", kMbOk);
    return 0;
  }
  g_bWorldMapModified = 0;
  return 1;
}

int AskSaveWorldMap() {
  if (!g_bWorldMapModified) return 1;
  const int answer =
      MessageBoxOwned(Owner(), "ワールドマップが変更された可能性があります。\n保存しますか？", "保存確認", kMbYesNoCancel);
  if (answer == kIdCancel) return 0;
  // A failed save returns 0, which keeps the window open with its changes.
  if (answer == kIdYes) return SaveWorldMap();
  if (answer == kIdNo) {
    // The changes go back to the map as last saved only when that reads
    // whole (what a cut save left beside it settled first, as at the
    // editor's start): what a half read gave would pass for the saved map.
    cWorldMap saved;
    const int read = LoadSavedRecord(saved, WorldMapPath());
    // Recovery notices are shown whether or not the read succeeded.
    const std::vector<std::string> settled = TakeSettledNotices();
    if (!settled.empty())
      MessageBoxOwned(Owner(), BoxListText(settled, "\n\n", "ファイルの復旧").c_str(), "ファイルの復旧", kMbOk);
    if (read != LOAD_WHOLE) {
      std::string text = FormatString(read == LOAD_DAMAGED || read == LOAD_UNREADABLE
                                          ? "%s が破損しているため、変更を取り消せません。変更はそのまま残っています。"
                                          : "%s を読み込めないため、変更を取り消せません。変更はそのまま残っています。",
                                      WorldMapPath());
      text += SettleFailureLine(read);
      MessageBoxOwned(Owner(), text.c_str(), "エラー", kMbOk);
      return 0;
    }
    WorldMap = saved;
    g_bWorldMapModified = 0;
    // The restored map may name another background picture than the discarded one.
    WorldView().ReloadBackground();
  }
  return 1;
}

// ---- commands

void WorldSetPaletteMode(int mode) {
  State().SetPaletteMode(mode);
  WorldView().ShowPaletteMode(State().m_nPaletteMode);
  // Comes last, after the palette has opened, so the map ends up with the focus.
  WorldView().FocusMap();
}

// The result says only that the id was recognised: a failed save or an undo with no history still
// gives 1.
int RunWorldMapCommand(int command) {
  switch (command) {
    case WCMD_SAVE:
    case WCMD_KEY_SAVE:
      SaveWorldMap();
      return 1;
    case WCMD_EXIT:
      WorldView().CloseWindow();
      return 1;
    case WCMD_UNDO:
    case WCMD_KEY_UNDO:
      WorldMapUndo();
      return 1;
    case WCMD_REDO:
    case WCMD_KEY_REDO:
      WorldMapRedo();
      return 1;
    case WCMD_MODE_CHIPS:
    case WCMD_TB_CHIPS:
      WorldSetPaletteMode(WORLD_MODE_CHIPS);
      return 1;
    case WCMD_MODE_EVENTS:
    case WCMD_TB_EVENTS:
      WorldSetPaletteMode(WORLD_MODE_EVENTS);
      return 1;
    case WCMD_CLEAR_CHIPS:
      AskAndClear("全てのマップチップをクリアしますか？", 0);
      return 1;
    case WCMD_CLEAR_EVENTS:
      AskAndClear("全てのイベントをクリアしますか？", 1);
      return 1;
    case WCMD_SETTINGS:
      RunSettings();
      return 1;
    default:
      return 0;
  }
}

int IsWorldKeyCommand(int command) {
  return command == WCMD_KEY_SAVE || command == WCMD_KEY_UNDO || command == WCMD_KEY_REDO ? 1 : 0;
}

void AfterWorldSettings() {
  WorldMap.Normalize();
  WorldView().ApplyMapSize();
  WorldView().RefreshPalette();
  // Snapshots hold cells but no width or height: 100 cells from a 10 x 10 map would not fit one
  // resized to 12 x 10.
  State().ClearHistory();
  WorldView().UpdateUndoButtons();
  g_bWorldMapModified = 1;
}

// ---- mouse

void WorldMapMouse(int action, int leftHeld, int x, int y) {
  const int press = action == WORLD_MOUSE_LDOWN || action == WORLD_MOUSE_RDOWN;
  // A press of either button marks the map before it is known whether anything changes.
  if (press) g_bWorldMapModified = 1;
  WorldPaint(action, leftHeld, x, y);
  // Event mode has no range selection, so a right press there leaves the brush and the selected
  // template alone.
  if (State().m_nPaletteMode == WORLD_MODE_CHIPS) WorldSelectRange(action, x, y);
  if (press) WorldView().FocusMap();
}

void WorldPaint(int action, int leftHeld, int x, int y) {
  cWorldEditState& s = State();
  const int events = s.m_nPaletteMode == WORLD_MODE_EVENTS;
  // One snapshot per press and none for the moves that follow, so a whole dragged stroke is undone
  // in one step.
  if (action == WORLD_MOUSE_LDOWN && (!events || !PressOpensDialog(x, y))) WorldMapPushUndo();
  if (action != WORLD_MOUSE_LDOWN && !(action == WORLD_MOUSE_MOVE && leftHeld)) return;
  // In chip mode -1 is normal after a range selection, and the brush still paints.
  if (events && s.m_nSelectIndex == -1) return;
  for (int i = 0; i < s.m_nBrushHeight && y + i < WorldMap.m_Height; ++i)
    for (int j = 0; j < s.m_nBrushWidth && x + j < WorldMap.m_Width; ++j) {
      // The loop conditions stop at the right and bottom edges; this also skips negative cells. A
      // brush three wide at x = 8 on a map ten wide paints columns 8 and 9.
      if (!IsWorldCell(x + j, y + i)) continue;
      if (events) {
        PlaceEventAt(x + j, y + i);
        continue;
      }
      const int32_t kind = s.BrushAt(i, j);
      if (IsChipKind(kind)) WorldMap.m_Cells.At(WorldMap.CellIndex(x + j, y + i)) = kind;
    }
  WorldView().RefreshPalette();
}

void WorldSelectRange(int action, int x, int y) {
  cWorldEditState& s = State();
  if (action == WORLD_MOUSE_RDOWN) {
    s.m_nDragX = x;
    s.m_nDragY = y;
    s.m_bRange = 1;
    // The brush will come from the map, so no single chip is selected any more.
    s.m_nSelectIndex = -1;
    s.m_bDragging = 1;
    WorldView().RefreshPalette();
    return;
  }
  // A release without a right press before it is ignored.
  if (action == WORLD_MOUSE_RUP && s.m_bDragging) EndWorldRange(x, y);
}

void EndWorldRange(int x, int y) {
  cWorldEditState& s = State();
  // Both corners count, in whichever direction the drag went: from (5, 2) to (3, 4) gives a 3 x 3
  // brush with its top left at (3, 2). The size is clamped before the copy, so the loops below
  // stay inside the brush.
  s.SetBrushSize(std::abs(x - s.m_nDragX) + 1, std::abs(y - s.m_nDragY) + 1);
  if (s.m_nPaletteMode == WORLD_MODE_CHIPS) {
    const int left = std::min(x, s.m_nDragX), top = std::min(y, s.m_nDragY);
    // Cells beyond the map hold no chip kind: painting leaves them.
    for (int i = 0; i < s.m_nBrushHeight; ++i)
      for (int j = 0; j < s.m_nBrushWidth; ++j)
        s.BrushAt(i, j) = IsWorldCell(left + j, top + i) ? WorldMap.m_Cells.At(WorldMap.CellIndex(left + j, top + i)) : -1;
  }
  // The pen does not change; the call is made because pen 0 also clears the range flag set by the
  // press.
  s.SetPenMode(s.m_nPen);
  s.m_bDragging = 0;
}

// ---- popup menu

cWorldPopupStates PrepareWorldPopup(int x, int y) {
  cWorldEditState& s = State();
  cWorldPopupStates p;
  s.m_bPopupEvent = WorldMap.HasEventAt(x, y);
  p.bEdit = p.bCut = p.bCopy = p.bDelete = s.m_bPopupEvent;
  // A cell beyond the map takes no event: the next save would drop it.
  const int onMap = IsWorldCell(x, y);
  p.bPaste = onMap && s.m_bClipValid;
  p.bNew = onMap;
  return p;
}

int RunWorldPopupCommand(int command, int x, int y) {
  cWorldEditState& s = State();
  // Points into the map's own event list, or is null for a cell without an event.
  cWorldEvent* e = WorldMap.FindEvent(x, y);
  switch (command) {
    case WPOP_EDIT:
      if (e) WorldView().EditEvent(e);
      return 1;
    case WPOP_CUT:
      if (!e) return 1;
      WorldMapPushUndo();
      // Must come before the removal, which takes away the event e points to.
      CopyToClipboards(*e);
      WorldMap.RemoveEventsAt(x, y);
      g_bWorldMapModified = 1;
      return 1;
    case WPOP_COPY:
      if (e) CopyToClipboards(*e);
      return 1;
    case WPOP_PASTE:
      // Checked again here, so the command does not depend on the menu entry having been disabled.
      if (!s.m_bClipValid || !IsWorldCell(x, y)) return 1;
      WorldMapPushUndo();
      s.m_WorkEvent = s.m_ClipEvent;
      NumberWorkEvent(x, y);
      PlaceWorkEvent(x, y);
      g_bWorldMapModified = 1;
      return 1;
    case WPOP_NEW:
      if (!IsWorldCell(x, y)) return 1;
      s.m_WorkEvent.SetDefault();
      NumberWorkEvent(x, y);
      // No snapshot or flag is set here, because the dialog's OK has already gone through
      // CommitWorldEvent.
      if (WorldView().EditEvent(&s.m_WorkEvent)) PlaceWorkEvent(x, y);
      return 1;
    case WPOP_DELETE:
      if (!e) return 1;
      WorldMapPushUndo();
      WorldMap.RemoveEventsAt(x, y);
      g_bWorldMapModified = 1;
      return 1;
    default:
      return 0;
  }
}

// ---- event dialog and palette

void CommitWorldEvent(const cWorldEvent& working, cWorldEvent* target) {
  // Must precede the assignment, as the target may be an event on the map. With a null target only
  // the snapshot and the flag remain.
  WorldMapPushUndo();
  if (target) *target = working;
  g_bWorldMapModified = 1;
}

void SelectWorldTemplate(int row, int index) {
  cWorldEditState& s = State();
  s.m_nLastTemplateRow = row;
  if (index < 0 || index >= static_cast<int>(WorldMap.m_Templates.size())) {
    s.m_nSelectIndex = -1;
    // A 0 x 0 brush leaves WorldPaint no cells to visit.
    s.SetBrushSize(0, 0);
  } else {
    s.m_nSelectIndex = index;
    // This is a copy, so later edits to the template list reach the pen only when a template is
    // selected again.
    s.m_CurTemplate = WorldMap.m_Templates.At(index);
    s.SetBrushSize(1, 1);
  }
  g_bWorldMapModified = 1;
}

void TakeTemplateClipboard() {
  cWorldEditState& s = State();
  // An empty list leaves the map's own clipboard event as it was.
  if (s.m_TemplateClipboard.empty()) return;
  s.m_ClipEvent = s.m_TemplateClipboard.At(0);
  s.m_bClipValid = 1;
}
