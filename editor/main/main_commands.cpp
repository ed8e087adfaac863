/*
 * Turns the command ids of the main editor window's menu, toolbar and keys into actions on the
 * stage, and decides which controls a given state enables. RunMainCommand is the way in: it drops
 * a command that needs an open stage while none is open, then calls a helper or a service that
 * changes Stage, g_EditHistory or EditConfig and shows the result through View(). A clear takes
 * its undo snapshot before it empties the grids. New, open and close end in AfterStageChange,
 * which restarts the history and asks for a new window. The table lookups and the scroll
 * arithmetic keep no state of their own.
 */
#include "editor/main/main_commands.h"

#include <algorithm>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/palette.h"
#include "datamodel/project_paths.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/palette_rules.h"
#include "editor/main/stage_files.h"
#include "editor/main/test_play.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

namespace {
// Win32's MB_YESNO and IDYES, written out because this file includes no windows.h itself.
constexpr unsigned kMbYesNo = 0x4;
constexpr int kIdYes = 6;

// Fetched anew on each use: the main window registers itself as the view when constructed and
// leaves when destroyed, so a reference kept across a rebuild of the window would dangle.
cMainEditorView& View() { return g_EditHistory.View(); }

// Key commands have ids of their own that the enable tables below don't list, so greying a menu
// item doesn't stop its key. This list does: RunMainCommand checks it before acting. A new command
// that needs the stage belongs here under each of its ids.
const int kNeedsStage[] = {CMD_KEY_SAVE,         CMD_SAVE,          CMD_SAVE_AS,          CMD_KEY_UNDO,
                           CMD_UNDO,             CMD_KEY_REDO,      CMD_REDO,             CMD_TOOL_BLOCK,
                           CMD_TOOL_CHARA,       CMD_TOOL_ITEM,     CMD_LAYER_BLOCK,      CMD_LAYER_CHARA,
                           CMD_LAYER_ITEM,       CMD_STAGE_SETTINGS, CMD_LOAD_STAGE_PALETTE, CMD_SAVE_STAGE_PALETTE,
                           CMD_STAGE_OPTIONS,    CMD_SHOW_COMMON_PALETTE, CMD_SHOW_STAGE_PALETTE,
                           CMD_SHOW_GROUP_INFO,  CMD_KEY_TEST_PLAY, CMD_TEST_PLAY,        CMD_TOOL_TEST_PLAY,
                           CMD_KEY_F5};

// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+T, Ctrl+Y, Ctrl+Z, Ctrl+G and F5. Space is the
// window's key-down (the layer), not its command.
const int kMainKeyCommands[] = {CMD_KEY_NEW,  CMD_KEY_OPEN, CMD_KEY_SAVE,       CMD_KEY_TEST_PLAY,
                                CMD_KEY_REDO, CMD_KEY_UNDO, CMD_KEY_WHOLE_GAME, CMD_KEY_F5};

// Together with kMenuWithStage this must cover the ids of kMainMenuItems. An id missing from both
// gets -1 from MenuItemEnabled, and the window then leaves that item's state alone.
const int kMenuAlways[] = {CMD_NEW, CMD_OPEN, CMD_SAVE_COMMON, CMD_DATABASE, CMD_WORLD_MAP,
                           CMD_SYSTEM, CMD_PRJ_OPTION, CMD_WHOLE_GAME, CMD_BITMAP_TOOL};
const int kMenuWithStage[] = {CMD_CLOSE,         CMD_SAVE_AS,        CMD_SAVE,           CMD_UNDO,
                              CMD_REDO,          CMD_LAYER_BLOCK,    CMD_LAYER_CHARA,    CMD_LAYER_ITEM,
                              CMD_CLEAR_BLOCKS,  CMD_CLEAR_CHARAS,   CMD_CLEAR_ITEMS,    CMD_STAGE_SETTINGS,
                              CMD_LOAD_STAGE_PALETTE, CMD_SAVE_STAGE_PALETTE, CMD_STAGE_OPTIONS, CMD_TEST_PLAY};
const int kToolbarAlways[] = {CMD_NEW, CMD_OPEN, CMD_TOOL_WHOLE_GAME};
const int kToolbarWithStage[] = {CMD_SAVE,       CMD_UNDO,      CMD_REDO,     CMD_TOOL_BLOCK,
                                 CMD_TOOL_CHARA, CMD_TOOL_ITEM, CMD_TOOL_TEST_PLAY};

// Taking the array by reference lets N be deduced, so the search covers the whole table and a bare
// pointer doesn't compile.
template <size_t N>
bool In(const int (&list)[N], int id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// A layer that is neither characters nor items counts as blocks, so the result is never 0.
int UndoFlagOfLayer(int layer) { return layer == LAYER_CHARA ? UNDO_CHARAS : layer == LAYER_ITEM ? UNDO_ITEMS : UNDO_BLOCKS; }


// The focus goes back to the main window, where the keys handled by its WM_KEYDOWN arrive again.
void SetLayerCommand(int layer) {
  g_EditHistory.SetLayer(layer);
  View().FocusMain();
}

// The buttons are refreshed even if nothing changed, but the stage is marked modified only when a
// step was really taken. An undo that returns to the saved content still counts as a modification.
void UndoOrRedo(int redo) {
  const int changed = redo ? g_EditHistory.Redo(Stage) : g_EditHistory.Undo(Stage);
  View().RefreshUndoRedo();
  View().RedrawPalettes();
  if (changed) g_EditHistory.m_bModified = 1;
}

void AskAndClear(const char* question, int flags) {
  if (MessageBoxOwned(View().GetOwnerWindow(), question, "データクリアの確認", kMbYesNo) != kIdYes) return;
  // The snapshot comes before the clear and takes the same flags, so one undo brings back what the
  // clear removed. Answering anything but Yes leaves both history and stage untouched.
  PushUndo(flags);
  ClearPlacements(Stage, flags);
  g_EditHistory.m_bModified = 1;
}

// The three palette windows of a scope share one shown flag (the editor
// configuration keeps them equal); the block window's stands for them.
void TogglePaletteWindows(int command, const int (&windows)[3]) {
  cWindowPos* pos = EditConfig.m_Windows;
  // Each flag is flipped on its own, so three equal flags stay equal: 1, 1, 1 becomes 0, 0, 0.
  for (int w : windows) pos[w].m_Visible = pos[w].m_Visible ? 0 : 1;
  SaveEditConfig();
  View().SetMenuCheck(command, pos[windows[0]].m_Visible);
  // The windows array is in layer order (block, character, item), so the layer number is the
  // index. Just the current layer's window is shown or hidden now; the other two take up their new
  // flag when their layer is shown.
  const int current = windows[g_EditHistory.m_nLayer];
  View().ShowToolWindow(current, pos[current].m_Visible);
}

// The flag and the menu check change on any layer, but the window itself belongs to the character
// layer. On another layer the new setting takes effect at the next switch to characters.
void ToggleGroupInfo() {
  cWindowPos& pos = EditConfig.m_Windows[kWinCharaGroups];
  pos.m_Visible = pos.m_Visible ? 0 : 1;
  SaveEditConfig();
  View().SetMenuCheck(CMD_SHOW_GROUP_INFO, pos.m_Visible);
  if (g_EditHistory.m_nLayer == LAYER_CHARA) View().ShowToolWindow(kWinCharaGroups, pos.m_Visible);
}

void CloseStage() {
  // Closing discards the stage: what the author wants kept is saved first.
  if (!AskSaveStageBeforeClose()) return;
  View().ShowWaitCursor(1);
  // The open flag must be down before AfterStageChange: the undo buttons, and later the rebuilt
  // window's menu, toolbar and scroll position, are worked out from it. Clearing the damaged
  // file's name makes the empty stage count as unmodified.
  g_EditHistory.m_bStageOpen = 0;
  g_EditHistory.m_StagePath.clear();
  g_EditHistory.m_DamagedFile.clear();
  Stage.Clear();
  AfterStageChange();
  View().ShowWaitCursor(0);
}

void OpenStageCommand() {
  // The stage loads on the worker while messages run, and the save question
  // and the chooser wait in loops of their own: a test play that ends
  // meanwhile gives back what it took once the command is over, the stage
  // whole and no box left to come up over.
  cTestPlayEndHold hold;
  if (!AskSaveStageBeforeClose()) return;
  // A failed load closed the stage: the window follows either way.
  if (OpenStage() != 0) AfterStageChange();
}

// Goes back to the layer that was current before a temporary switch. The flag drops before
// SetLayer runs, so a further call does nothing unless the flag has been raised again.
void ReturnToPreviousLayer() {
  cEditHistory& h = g_EditHistory;
  if (!h.m_bLayerSwitched) return;
  h.m_bLayerSwitched = 0;
  h.SetLayer(h.m_nPrevLayer);
}
}  // namespace

// The same ids as kMenuAlways and kMenuWithStage combined. The window walks this list up to the 0,
// so an id put only into those tables would never have its state set.
const int kMainMenuItems[] = {CMD_NEW,           CMD_OPEN,          CMD_SAVE_COMMON,    CMD_DATABASE,
                              CMD_WORLD_MAP,     CMD_SYSTEM,        CMD_PRJ_OPTION,     CMD_WHOLE_GAME,
                              CMD_BITMAP_TOOL,   CMD_CLOSE,         CMD_SAVE_AS,        CMD_SAVE,
                              CMD_UNDO,          CMD_REDO,          CMD_LAYER_BLOCK,    CMD_LAYER_CHARA,
                              CMD_LAYER_ITEM,    CMD_CLEAR_BLOCKS,  CMD_CLEAR_CHARAS,   CMD_CLEAR_ITEMS,
                              CMD_STAGE_SETTINGS, CMD_LOAD_STAGE_PALETTE, CMD_SAVE_STAGE_PALETTE,
                              CMD_STAGE_OPTIONS, CMD_TEST_PLAY,     0};
const int kMainToolbarButtons[] = {CMD_NEW,        CMD_OPEN,      CMD_TOOL_WHOLE_GAME, CMD_SAVE,  CMD_UNDO,
                                   CMD_REDO,       CMD_TOOL_BLOCK, CMD_TOOL_CHARA,     CMD_TOOL_ITEM,
                                   CMD_TOOL_TEST_PLAY, 0};

int CommandNeedsStage(int command) { return In(kNeedsStage, command) ? 1 : 0; }

int IsMainKeyCommand(int command) { return In(kMainKeyCommands, command) ? 1 : 0; }

// Undo and redo follow just the open stage here; RefreshUndoRedo then narrows them by the
// history's levels.
int MenuItemEnabled(int command, int stageOpen) {
  if (In(kMenuAlways, command)) return 1;
  if (In(kMenuWithStage, command)) return stageOpen ? 1 : 0;
  return -1;
}

int ToolbarButtonEnabled(int command, int stageOpen) {
  if (In(kToolbarAlways, command)) return 1;
  if (In(kToolbarWithStage, command)) return stageOpen ? 1 : 0;
  return -1;
}

// Relies on the three ids being consecutive in layer order: layer 1 gives 40055 here and 40049 for
// the toolbar. A layer out of range is clamped, so 7 gives the item entry.
int LayerMenuItem(int layer) { return CMD_LAYER_BLOCK + std::clamp(layer, 0, 2); }
int LayerToolbarButton(int layer) { return CMD_TOOL_BLOCK + std::clamp(layer, 0, 2); }

void ScrollForPlayer(const cStage& stage, int* x, int* y) {
  *x = *y = 0;
  // A negative coordinate means that no player is placed. Otherwise the limit by stage size comes
  // first and the one at 0 last, so a stage smaller than the view yields 0, not a negative start.
  // With the player at (30, 12) in a 100 x 15 stage, x is min(20, 80) = 20 and y is min(5, 0) = 0.
  const cCellPos p = stage.FindPlayer();
  if (p.x < 0 || p.y < 0) return;
  *x = std::max(0, std::min(p.x - 10, stage.m_Width - 20));
  *y = std::max(0, std::min(p.y - 7, stage.m_Height - 15));
}

int WheelScrollCells(uintptr_t wParam) {
  // The high word read as unsigned: a turn toward the author is a large
  // number, which counts as one notch the other way.
  int n = static_cast<int>(((wParam >> 16) & 0xFFFF) / 120);
  // One notch away gives 120 / 120 = 1 and returns -1. One notch toward the author is -120, read
  // as 65416; 65416 / 120 = 545 is above 9, becomes -1 and returns 1. A turn away of less than 120
  // gives 0 and doesn't scroll.
  if (n < 0 || n > 9) n = -1;
  return -n;
}

// The result doubles as the scroll bar index, 1 vertical and 0 horizontal. Ctrl swaps the axis:
// direction 1 with Ctrl gives 0.
int WheelScrollsVertically(int wheelDirection, int ctrlHeld) {
  const int vertical = wheelDirection == 1 ? 1 : 0;
  return ctrlHeld ? 1 - vertical : vertical;
}

// Call it before the change, since it records Stage as it is now. The refresh lets the undo button
// follow the new level.
void PushUndo(int flags) {
  g_EditHistory.PushUndo(Stage, flags);
  View().RefreshUndoRedo();
}

void PushUndoForLayer(int layer) { PushUndo(UndoFlagOfLayer(layer)); }

void PushUndoForEdit(int shift) { PushUndo(shift ? UNDO_ALL : UndoFlagOfLayer(g_EditHistory.m_nLayer)); }

// The flags are bits and can be combined: 5 empties blocks and items. Each grid's own size is
// passed back to Reset, so cell indices stay valid. No snapshot is taken here; that is the
// caller's job.
void ClearPlacements(cStage& stage, int flags) {
  if (flags & UNDO_BLOCKS) Reset(stage.m_BlockGrid, static_cast<int>(stage.m_BlockGrid.size()));
  if (flags & UNDO_CHARAS) Reset(stage.m_CharaGrid, static_cast<int>(stage.m_CharaGrid.size()));
  if (flags & UNDO_ITEMS) Reset(stage.m_ItemGrid, static_cast<int>(stage.m_ItemGrid.size()));
}

// Stage, the open flag and the damaged file's name must have their new values before this runs.
// RequestRebuild only posts a message, so the current window lives on until the command has
// returned.
void AfterStageChange() {
  g_EditHistory.InitHistory(Stage);
  View().RefreshUndoRedo();
  View().RequestRebuild();
  // A stage recovered from a damaged file differs from its file: it is to be saved.
  g_EditHistory.m_bModified = g_EditHistory.m_DamagedFile.empty() ? 0 : 1;
}

void LoadPenRecord(int scope, int kind) {
  // The selection is the entry the sheet edited, in its own palette.
  g_nEditScope = scope ? 1 : 0;
  cPaletteRules(scope, kind).LoadPenRecord();
}

// The layer goes back first because ShowEditorWindows shows the palettes of the current layer, and
// the hold on the other windows ends before any of them is activated. g_nEditMode tells where the
// sheet was opened: 1 from the stage palette, 2 from the common one, and those two also reload the
// pen from the edited entry. In mode 3 the editor windows stay hidden.
void OnDataSheetClosed(int kind) {
  ReturnToPreviousLayer();
  View().GiveSheetHoldBack();
  if (g_nEditMode != 3) {
    View().ShowEditorWindows();
    View().RedrawPalettes();
  }
  switch (g_nEditMode) {
    case 0:
      View().ActivateMain();
      break;
    case 1:
    case 2: {
      const int scope = g_nEditMode == 1 ? 1 : 0;
      View().ActivatePaletteWindow(scope, kind);
      LoadPenRecord(scope, kind);
      break;
    }
    default:
      // The sheet it opened over (the project options, with the main window
      // hidden under it) takes the activation back: it came back enabled,
      // and Escape went nowhere until the author clicked it.
      View().ActivateMain();
      break;
  }
  ReturnToPreviousLayer();
}

// Returns 1 for a known id even if nothing happened, as with no stage open or a cancelled dialog;
// 0 means only that the id isn't in the map.
int RunMainCommand(int command) {
  cEditHistory& h = g_EditHistory;
  if (CommandNeedsStage(command) && !h.m_bStageOpen) return 1;
  static const int kCommonWindows[3] = {kWinCommonBlocks, kWinCommonCharas, kWinCommonItems};
  static const int kStageWindows[3] = {kWinStageBlocks, kWinStageCharas, kWinStageItems};
  switch (command) {
    case CMD_KEY_NEW:
    case CMD_NEW:
      if (View().RunNewStageDialog()) AfterStageChange();
      return 1;
    case CMD_KEY_OPEN:
    case CMD_OPEN:
      OpenStageCommand();
      return 1;
    case CMD_CLOSE:
      CloseStage();
      return 1;
    case CMD_KEY_SAVE:
    case CMD_SAVE:
      // The common palette is saved along with the stage here and in Save As. SaveStage gets 1 for
      // Save and 0 for Save As.
      SaveCommonPalette();
      SaveStage(1);
      View().UpdateTitle();
      View().ActivateMain();
      return 1;
    case CMD_SAVE_AS:
      SaveCommonPalette();
      SaveStage(0);
      View().UpdateTitle();
      return 1;
    case CMD_SAVE_COMMON:
      SaveCommonPalette();
      return 1;
    case CMD_KEY_UNDO:
    case CMD_UNDO:
      WriteLogF("Undo !!! LOWORD(wParam) = %d", command);
      UndoOrRedo(0);
      return 1;
    case CMD_KEY_REDO:
    case CMD_REDO:
      UndoOrRedo(1);
      return 1;
    case CMD_TOOL_BLOCK:
    case CMD_LAYER_BLOCK:
      SetLayerCommand(LAYER_BLOCK);
      return 1;
    case CMD_TOOL_CHARA:
    case CMD_LAYER_CHARA:
      SetLayerCommand(LAYER_CHARA);
      return 1;
    case CMD_TOOL_ITEM:
    case CMD_LAYER_ITEM:
      SetLayerCommand(LAYER_ITEM);
      return 1;
    case CMD_CLEAR_ALL:
      AskAndClear("全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？", UNDO_ALL);
      return 1;
    case CMD_CLEAR_BLOCKS:
      AskAndClear("全てのブロックをクリアしますか？", UNDO_BLOCKS);
      return 1;
    case CMD_CLEAR_CHARAS:
      AskAndClear("全てのキャラをクリアしますか？", UNDO_CHARAS);
      return 1;
    case CMD_CLEAR_ITEMS:
      AskAndClear("全てのアイテムをクリアしますか？", UNDO_ITEMS);
      return 1;
    case CMD_SHOW_COMMON_PALETTE:
      TogglePaletteWindows(command, kCommonWindows);
      return 1;
    case CMD_SHOW_STAGE_PALETTE:
      TogglePaletteWindows(command, kStageWindows);
      return 1;
    case CMD_SHOW_GROUP_INFO:
      ToggleGroupInfo();
      return 1;
    case CMD_STAGE_SETTINGS:
      View().OpenStageSettings();
      return 1;
    case CMD_LOAD_STAGE_PALETTE:
      // AfterStageChange isn't used here because it would mark an undamaged stage as unmodified,
      // while the loaded palette differs from what the stage file holds.
      if (LoadStagePalette()) {
        h.InitHistory(Stage);
        View().RefreshUndoRedo();
        View().RequestRebuild();
        h.m_bModified = 1;
      }
      return 1;
    case CMD_SAVE_STAGE_PALETTE:
      SaveStagePalette();
      return 1;
    case CMD_STAGE_OPTIONS:
      View().RunStageOptionDialog();
      return 1;
    case CMD_DATABASE:
      View().OpenDatabaseWindow();
      return 1;
    case CMD_WORLD_MAP:
      View().OpenWorldMapWindow();
      return 1;
    case CMD_SYSTEM:
      View().OpenSystemSettings();
      return 1;
    case CMD_PRJ_OPTION:
      View().OpenPrjOptionSheet();
      return 1;
    case CMD_KEY_TEST_PLAY:
    case CMD_TEST_PLAY:
    case CMD_TOOL_TEST_PLAY:
    case CMD_KEY_F5:
      StartTestPlay(0);
      return 1;
    case CMD_WHOLE_GAME:
    case CMD_KEY_WHOLE_GAME:
    case CMD_TOOL_WHOLE_GAME:
      StartTestPlay(1);
      return 1;
    case CMD_BITMAP_TOOL:
      View().RunBitmapTool();
      return 1;
    default:
      return 0;
  }
}
