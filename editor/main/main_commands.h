#pragma once
// The rules of the main editor window: its command map, which menu items and
// toolbar buttons a state enables, where the view starts and how the wheel
// scrolls it, the services that other windows call on it, and the closing of
// an object data sheet. The window (main_edit_window.h) binds the controls
// and calls these; they reach the window through the edit state's view.
#include <cstdint>

class cStage;

// Command ids of menu 128, toolbar 124 and accelerator table 105.
enum eMainCommand {
  CMD_KEY_NEW = 40003,
  CMD_KEY_OPEN = 40004,
  CMD_KEY_SAVE = 40005,
  CMD_KEY_TEST_PLAY = 40006,
  CMD_KEY_REDO = 40010,
  CMD_KEY_UNDO = 40011,
  CMD_STAGE_SETTINGS = 40013,
  CMD_TOOL_BLOCK = 40048,
  CMD_TOOL_CHARA = 40049,
  CMD_TOOL_ITEM = 40050,
  CMD_UNDO = 40052,
  CMD_REDO = 40053,
  CMD_LAYER_BLOCK = 40054,
  CMD_LAYER_CHARA = 40055,
  CMD_LAYER_ITEM = 40056,
  CMD_CLEAR_BLOCKS = 40057,
  CMD_CLEAR_CHARAS = 40058,
  CMD_CLEAR_ITEMS = 40059,
  CMD_TEST_PLAY = 40060,
  CMD_BITMAP_TOOL = 40061,
  CMD_PRJ_OPTION = 40062,
  CMD_DATABASE = 40063,
  CMD_WORLD_MAP = 40064,
  CMD_OPEN = 40074,
  CMD_SAVE_AS = 40076,
  CMD_SAVE = 40077,
  CMD_NEW = 40079,
  CMD_TOOL_TEST_PLAY = 40081,
  CMD_LOAD_STAGE_PALETTE = 40083,
  CMD_SAVE_STAGE_PALETTE = 40084,
  CMD_STAGE_OPTIONS = 40085,
  CMD_SYSTEM = 40122,
  CMD_SAVE_COMMON = 40129,
  CMD_CLOSE = 40130,
  CMD_WHOLE_GAME = 40131,
  CMD_KEY_WHOLE_GAME = 40133,
  CMD_TOOL_WHOLE_GAME = 40134,
  CMD_SHOW_COMMON_PALETTE = 40148,
  CMD_SHOW_STAGE_PALETTE = 40149,
  CMD_SHOW_GROUP_INFO = 40150,
  CMD_CLEAR_ALL = 40161,
  CMD_KEY_F5 = 40165,
};

// 1 for a command that does nothing while no stage is open.
int CommandNeedsStage(int command);

// 1 for a command of the main window's keys (accelerator table 105) that the
// main window acts on: its tool windows carry the same table and pass these
// on to it, so that every key does there what it does in the main window.
int IsMainKeyCommand(int command);

// Enabled state of a menu item or toolbar button for this state: 1 enabled,
// 0 greyed, -1 for an id whose state the window does not manage.
int MenuItemEnabled(int command, int stageOpen);
int ToolbarButtonEnabled(int command, int stageOpen);
// The menu items and toolbar buttons whose state follows the stage, ended by 0.
extern const int kMainMenuItems[];
extern const int kMainToolbarButtons[];

// The layer's menu item and toolbar button.
int LayerMenuItem(int layer);
int LayerToolbarButton(int layer);

// The view's top-left cell that puts the player near the middle of a 20 x 15
// view; (0, 0) when no player is placed.
void ScrollForPlayer(const cStage& stage, int* x, int* y);
// Cells a WM_MOUSEWHEEL's wParam scrolls the view by: one notch away from the
// author -1, any turn toward the author +1.
int WheelScrollCells(uintptr_t wParam);
// Whether the wheel scrolls vertically: the stage's wheel direction 1, or 0
// with Ctrl held.
int WheelScrollsVertically(int wheelDirection, int ctrlHeld);

// Runs a command of the map; 1 when the id is one of the map's.
int RunMainCommand(int command);

// Services of the main editor window for the data sheets, settings sheets
// and the stage map: an undo snapshot of the layers named by the flags (1
// blocks, 2 characters, 4 items), and of one layer.
void PushUndo(int flags);
void PushUndoForLayer(int layer);
// The snapshot of an edit of the map: all layers with Shift, else the
// current one.
void PushUndoForEdit(int shift);
// Every placed object of the named layers becomes an empty record; the grids
// keep their size.
void ClearPlacements(cStage& stage, int flags);
// After a new, opened, closed or reloaded stage: the history starts again,
// the window is built anew, and the stage counts as unchanged (a recovered
// one as changed).
void AfterStageChange();

// An object data sheet of kind `kind` (0 block, 1 character, 2 item) ended.
void OnDataSheetClosed(int kind);
// The pen record of a kind becomes a copy of the selected palette entry
// (g_nEditScope, g_nEditIndex), inheriting from it as the project options say.
void LoadPenRecord(int scope, int kind);
