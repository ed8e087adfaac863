#pragma once
// The rules of the world map editor window: its commands, the pen that paints
// chips and places events, the right-button range that copies a brush, the
// event popup menu, undo and redo, clearing, saving and the close question.
// They work on the global world map and g_WorldEditState and reach the
// windows through a cWorldMapView, which the world map window installs while
// it exists; tests install a recording one.
#include "editor/project/world_edit_state.h"

class cWorldMapView {
 public:
  virtual ~cWorldMapView() = default;

  // The window that owns questions and messages (an HWND; null: none).
  virtual void* GetOwnerWindow() { return nullptr; }
  // The palette menu items and toolbar buttons show the mode, and the mode's
  // palette opens in place of the other.
  virtual void ShowPaletteMode(int /*mode*/) {}
  // The chip palette repaints, or the event palette redraws its list.
  virtual void RefreshPalette() {}
  virtual void UpdateUndoButtons() {}
  virtual void RedrawMap() {}
  virtual void FocusMap() {}
  // The event dialog on the event, modal; nonzero on OK, when the dialog has
  // taken the undo snapshot and stored the event (CommitWorldEvent).
  virtual int EditEvent(cWorldEvent* /*event*/) { return 0; }
  // The settings dialog, modal, the window and its palette hidden and
  // disabled meanwhile; nonzero on OK.
  virtual int RunSettingsDialog() { return 0; }
  // The scroll ranges follow the map's size.
  virtual void ApplyMapSize() {}
  // The background picture follows the map's background path.
  virtual void ReloadBackground() {}
  // The window closes (its close question first).
  virtual void CloseWindow() {}
};

void SetWorldMapView(cWorldMapView* view);
cWorldMapView* GetWorldMapView();
// The installed view, or one that does nothing.
cWorldMapView& WorldView();

// Unsaved changes of the world map.
extern int g_bWorldMapModified;

// Commands of menu 155, the toolbar and key table 105 in the window.
enum eWorldCommand {
  WCMD_KEY_SAVE = 40005,
  WCMD_KEY_REDO = 40010,
  WCMD_KEY_UNDO = 40011,
  WCMD_SAVE = 40015,
  WCMD_UNDO = 40052,
  WCMD_REDO = 40053,
  WCMD_EXIT = 40055,
  WCMD_SETTINGS = 40056,
  WCMD_CLEAR_CHIPS = 40066,
  WCMD_CLEAR_EVENTS = 40068,
  WCMD_MODE_CHIPS = 40073,
  WCMD_MODE_EVENTS = 40050,
  WCMD_TB_CHIPS = 40071,
  WCMD_TB_EVENTS = 40072,
};

// Commands of the event popup menu (163).
enum eWorldPopupCommand {
  WPOP_EDIT = 50059,
  WPOP_CUT = 40038,
  WPOP_COPY = 40039,
  WPOP_PASTE = 40040,
  WPOP_NEW = 40028,
  WPOP_DELETE = 40043,
};

// Runs a command of the window; 1 when the id is one of its commands.
int RunWorldMapCommand(int command);
// 1 for the commands of the window's key table that the window acts on
// (Ctrl+S, Ctrl+Z, Ctrl+Y): its palettes hand them on to it.
int IsWorldKeyCommand(int command);

// A snapshot of the grid and the placed events for undo; the redo history ends.
void WorldMapPushUndo();
int WorldMapUndo();
int WorldMapRedo();
// Switches the palette mode (and its palette); the window keeps the focus.
void WorldSetPaletteMode(int mode);

// data\WorldMap.dat written completely, the modified flag cleared; 0 after a
// message naming the file, the flag kept.
int SaveWorldMap();
// The close question for unsaved changes: 1 when the window may close. No
// reads the saved map back, discarding the changes.
int AskSaveWorldMap();

// Mouse actions over the map, with the cursor cell (which may lie beyond the
// map when the map is smaller than the view).
enum eWorldMouse {
  WORLD_MOUSE_MOVE = 0,
  WORLD_MOUSE_LDOWN,
  WORLD_MOUSE_LUP,
  WORLD_MOUSE_RDOWN,
  WORLD_MOUSE_RUP,
};
void WorldMapMouse(int action, int leftHeld, int x, int y);
// The pen: chips or events at the brush's cells from (x, y), within the map.
void WorldPaint(int action, int leftHeld, int x, int y);
// The right-button range of chip mode: its start, and its end at (x, y),
// which copies the map's cells into the brush.
void WorldSelectRange(int action, int x, int y);
void EndWorldRange(int x, int y);

// The event popup menu on a cell: which entries it offers. Also notes the
// cell's event as the popup event.
struct cWorldPopupStates {
  int bEdit = 0, bCut = 0, bCopy = 0, bPaste = 0, bNew = 0, bDelete = 0;
};
cWorldPopupStates PrepareWorldPopup(int x, int y);
// A command of the popup menu on its cell; 1 when the id is one of the menu's.
int RunWorldPopupCommand(int command, int x, int y);

// The event dialog's OK: the snapshot, the edited event over its target,
// the map marked modified.
void CommitWorldEvent(const cWorldEvent& working, cWorldEvent* target);
// After the settings dialog's OK: the map normalised (events outside it
// removed), the window sized again, the history emptied.
void AfterWorldSettings();

// The event palette's choice: the list's row and the template it shows (-1
// none); the pen places a copy of that template.
void SelectWorldTemplate(int row, int index);
// After a cut or copy in the template list: its first entry becomes the
// map's clipboard event.
void TakeTemplateClipboard();

// 1 when the cell lies on the map.
int IsWorldCell(int x, int y);
