// The main editor window's command map and its rules.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/main_commands.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/file_io.h"

using namespace editor_test;

namespace {

// Puts the editor in the state of an open stage without reading a file; the path is just a name.
// It has to run after the fixture is built, which resets all of this, and it sets the undo count
// before InitHistory reads it.
void OpenStageInMemory() {
  Stage.Normalize();
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.m_StagePath = "data\\mapq\\a.mapq_776";
  Stage.m_UndoCount = 3;
  g_EditHistory.InitHistory(Stage);
}

TEST(MainCommands, WithoutAStageTheStageCommandsDoNothingAndAreGreyed) {
  cEditorFixture f("commands_no_stage");
  Stage.m_UndoCount = 3;
  g_EditHistory.InitHistory(Stage);
  // A game that can be found is offered, so that no start in the loop below is owed to the missing
  // stage and not to a failed search.
  Ports().programs = {"Game.exe"};
  Ports().strings = {{"Game.exe", u"GAME"}};
  const int stageCommands[] = {CMD_KEY_SAVE, CMD_SAVE,      CMD_SAVE_AS,  CMD_KEY_UNDO,          CMD_UNDO,
                               CMD_REDO,     CMD_TOOL_ITEM, CMD_LAYER_CHARA, CMD_SHOW_COMMON_PALETTE,
                               CMD_SHOW_GROUP_INFO, CMD_KEY_TEST_PLAY, CMD_TEST_PLAY, CMD_KEY_F5,
                               CMD_LOAD_STAGE_PALETTE, CMD_SAVE_STAGE_PALETTE};
  for (int id : stageCommands) {
    // The result tells whether the command is known, not whether it did anything: a stage command
    // without a stage still gives 1, and the unknown 12345 further down gives 0.
    EXPECT_EQ(RunMainCommand(id), 1);
    EXPECT_EQ(CommandNeedsStage(id), 1) << id;
  }
  EXPECT_EQ(Ports().stageWrites + Ports().paletteWrites, 0);
  EXPECT_TRUE(Ports().starts.empty());
  EXPECT_EQ(g_EditHistory.m_nLayer, 0);
  EXPECT_TRUE(f.m_View.checks.empty());
  EXPECT_TRUE(Boxes().shown.empty());

  // The whole game starts without a stage.
  EXPECT_EQ(RunMainCommand(CMD_KEY_WHOLE_GAME), 1);
  EXPECT_EQ(Ports().starts.size(), 1u);
  EXPECT_EQ(RunMainCommand(12345), 0);

  for (int id : {CMD_SAVE, CMD_UNDO, CMD_REDO, CMD_LAYER_BLOCK, CMD_CLOSE, CMD_TEST_PLAY, CMD_STAGE_SETTINGS})
    EXPECT_EQ(MenuItemEnabled(id, 0), 0) << id;
  for (int id : {CMD_NEW, CMD_OPEN, CMD_SAVE_COMMON, CMD_DATABASE, CMD_WORLD_MAP, CMD_WHOLE_GAME, CMD_BITMAP_TOOL})
    EXPECT_EQ(MenuItemEnabled(id, 0), 1) << id;
  for (int id : {CMD_SAVE, CMD_UNDO, CMD_TOOL_BLOCK, CMD_TOOL_TEST_PLAY}) {
    EXPECT_EQ(ToolbarButtonEnabled(id, 0), 0) << id;
    EXPECT_EQ(ToolbarButtonEnabled(id, 1), 1) << id;
  }
  for (int id : {CMD_NEW, CMD_OPEN, CMD_TOOL_WHOLE_GAME}) EXPECT_EQ(ToolbarButtonEnabled(id, 0), 1) << id;
  EXPECT_EQ(MenuItemEnabled(CMD_CLEAR_ALL, 0), -1) << "left as the menu has it";
}

// The player is put in the middle of a view of 20 x 15 cells, kept inside the stage. Player (50,
// 40) gives 50 - 10 = 40 and 40 - 7 = 33; player (99, 59) would give 89 and 52, which are held at
// 100 - 20 = 80 and 60 - 15 = 45.
TEST(MainCommands, TheViewStartsNearThePlayer) {
  cEditorFixture f("commands_scroll");
  struct Case {
    int width, height, px, py, wantX, wantY;
  } cases[] = {
      {20, 15, 3, 2, 0, 0},
      {100, 60, 50, 40, 40, 33},
      {100, 60, 99, 59, 80, 45},
      {100, 60, -1, -1, 0, 0},  // no player
  };
  for (const Case& c : cases) {
    // The stage is cleared for each case, so that the player of the case before is gone when the
    // last one expects none.
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(c.width, c.height, 0, 0), 1);
    if (c.px >= 0) Stage.m_CharaGrid.At(Stage.CellIndex(c.px, c.py)) = Chara(5, 0);
    // Starting from -1 makes an expected 0 prove that the function set both values.
    int x = -1, y = -1;
    ScrollForPlayer(Stage, &x, &y);
    EXPECT_EQ(x, c.wantX) << c.px;
    EXPECT_EQ(y, c.wantY) << c.py;
  }
}

TEST(MainCommands, TheWheelScrollsOneCellPerNotch) {
  // The wheel distance is the signed high word of the message parameter. The cast to 16 bits keeps
  // a negative distance from spilling beyond that word: -120 becomes 0xFF88, then 0xFF880000.
  auto wheel = [](int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; };
  EXPECT_EQ(WheelScrollCells(wheel(120)), -1);
  EXPECT_EQ(WheelScrollCells(wheel(240)), -2);
  EXPECT_EQ(WheelScrollCells(wheel(-120)), 1);
  EXPECT_EQ(WheelScrollCells(wheel(-360)), 1);
  EXPECT_EQ(WheelScrollCells(wheel(60)), 0);
  EXPECT_EQ(WheelScrollCells(wheel(120) | 0x0008), -1) << "the key bits of the low word";
  // The result is 1 when exactly one of the two arguments is set; both together cancel out.
  EXPECT_EQ(WheelScrollsVertically(0, 0), 0);
  EXPECT_EQ(WheelScrollsVertically(0, 1), 1);
  EXPECT_EQ(WheelScrollsVertically(1, 0), 1);
  EXPECT_EQ(WheelScrollsVertically(1, 1), 0);
}

TEST(MainCommands, ClearsAskAndRecordTheirLayers) {
  struct Case {
    // The flags are the layers the snapshot must hold, one bit each: 1 blocks, 2 characters, 4
    // items, and 7 for all three.
    int command, flags;
  } cases[] = {{CMD_CLEAR_ALL, 7}, {CMD_CLEAR_BLOCKS, 1}, {CMD_CLEAR_CHARAS, 2}, {CMD_CLEAR_ITEMS, 4}};
  for (const Case& c : cases) {
    // The fixture is built inside the loop, so each command starts with an empty history, no boxes
    // shown and a fresh view.
    cEditorFixture f("commands_clear");
    OpenStageInMemory();
    auto fill = [] {
      Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)) = Block(2);
      Stage.m_CharaGrid.At(Stage.CellIndex(1, 1)) = Chara(3, 1);
      Stage.m_ItemGrid.At(Stage.CellIndex(1, 1)) = Item(4);
    };
    fill();
    Boxes().answers = {kNo};
    RunMainCommand(c.command);
    EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0) << "declined: no snapshot";
    EXPECT_EQ(g_EditHistory.m_bModified, 0);

    Boxes().answers = {kYes};
    RunMainCommand(c.command);
    // One box comes from the declined run and one from the accepted run; the clear asks once each
    // time.
    EXPECT_EQ(Boxes().shown.size(), 2u);
    ASSERT_EQ(g_EditHistory.m_nUndoLevel, 1);
    EXPECT_EQ(g_EditHistory.m_Undo.m_Flags.At(0), c.flags);
    EXPECT_EQ(g_EditHistory.m_bModified, 1);
    EXPECT_EQ(f.m_View.refreshes, 1);
    const int cell = Stage.CellIndex(1, 1);
    // A layer whose bit is not in the flags must keep its graphic: after clearing blocks alone,
    // the character 3 and the item 4 are still there.
    EXPECT_EQ(Stage.m_BlockGrid.At(cell).m_GraphicNo, c.flags & 1 ? 0 : 2);
    EXPECT_EQ(Stage.m_CharaGrid.At(cell).m_GraphicNo, c.flags & 2 ? 0 : 3);
    EXPECT_EQ(Stage.m_ItemGrid.At(cell).m_GraphicNo, c.flags & 4 ? 0 : 4);
    // Clearing empties the cells but keeps the grid at its full size, pitch times height, which
    // cell indexes depend on.
    EXPECT_EQ(Stage.m_BlockGrid.size(), static_cast<size_t>(Stage.m_Pitch * Stage.m_Height));
    RunMainCommand(CMD_UNDO);
    // The three graphics are 2 + 3 + 4 = 9 again, whichever layers were cleared.
    EXPECT_EQ(Stage.m_BlockGrid.At(cell).m_GraphicNo + Stage.m_CharaGrid.At(cell).m_GraphicNo +
                  Stage.m_ItemGrid.At(cell).m_GraphicNo,
              9);
  }
}

TEST(MainCommands, ClosingOrOpeningAnotherStageAsksFirst) {
  cEditorFixture f("commands_close");
  OpenStageInMemory();
  g_EditHistory.m_bModified = 1;
  // Each answer is taken from the queue by one box. Cancel leaves the stage open, and no rebuild
  // of the windows is asked for.
  Boxes().answers = {kCancel};
  RunMainCommand(CMD_CLOSE);
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(f.m_View.rebuilds, 0);
  Boxes().answers = {kCancel};
  RunMainCommand(CMD_KEY_OPEN);
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(Boxes().shown.size(), 2u);

  // The common palette outlives the stage: its question waits for the
  // editor's own close, and cannot stop a stage from closing.
  g_EditHistory.m_bCommonModified = 1;
  Boxes().shown.clear();
  // The first answer declines saving the stage. The second is there for a question about the
  // common palette: if that were asked, two boxes would show and the cancel would be used up.
  Boxes().answers = {kNo, kCancel};
  RunMainCommand(CMD_CLOSE);
  EXPECT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 0);
  EXPECT_TRUE(g_EditHistory.m_StagePath.empty());
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  EXPECT_EQ(f.m_View.rebuilds, 1);
  EXPECT_EQ(Stage.m_Width, 20);

  Boxes().shown.clear();
  // An empty answer cancels the file dialog. The common palette is still modified at this point,
  // yet opening asks nothing about it and writes nothing.
  Ports().openAnswers = {""};
  RunMainCommand(CMD_KEY_OPEN);
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(Ports().paletteWrites, 0);
}

TEST(MainCommands, PaletteWindowsShowAndHideByScope) {
  cEditorFixture f("commands_windows");
  OpenStageInMemory();
  g_EditHistory.SetLayer(LAYER_CHARA);
  EditConfig.SetDefault();
  // The command toggles, so the expected state is 1 minus whatever the default configuration
  // gives.
  const int32_t before = EditConfig.m_Windows[kWinStageBlocks].m_Visible;
  RunMainCommand(CMD_SHOW_STAGE_PALETTE);
  for (int w : {kWinStageBlocks, kWinStageCharas, kWinStageItems})
    EXPECT_EQ(EditConfig.m_Windows[w].m_Visible, 1 - before);
  EXPECT_EQ(f.m_View.checks[CMD_SHOW_STAGE_PALETTE], 1 - before);
  // All three windows change their stored state, but only the one of the current layer, characters
  // here, is shown or hidden on the screen.
  EXPECT_EQ(f.m_View.toolWindows.size(), 1u);
  EXPECT_EQ(f.m_View.toolWindows[kWinStageCharas], 1 - before);
  EXPECT_TRUE(FileExists(ProjectPaths[kPathEditConfig].c_str()));

  RunMainCommand(CMD_SHOW_GROUP_INFO);
  EXPECT_EQ(f.m_View.toolWindows.count(kWinCharaGroups), 1u);
  g_EditHistory.SetLayer(LAYER_ITEM);
  // The recorded map keeps earlier calls, so it is emptied before the check that nothing is shown
  // with the item layer.
  f.m_View.toolWindows.clear();
  RunMainCommand(CMD_SHOW_GROUP_INFO);
  EXPECT_TRUE(f.m_View.toolWindows.empty()) << "the overview shows with the character layer only";
}

TEST(MainCommands, AClosedPaletteEntrySheetLoadsThePen) {
  cEditorFixture f("commands_sheet_closed");
  OpenStageInMemory();
  Stage.m_PalItems.resize(4);
  Stage.m_PalItems.At(3).m_GraphicNo = 12;
  Stage.m_PalItems.At(3).m_Name = "鍵";
  g_EditHistory.SetLayer(LAYER_ITEM);
  // Mode 1 with index 3 is entry 3 of the stage palette, as the palette window activated below
  // shows: scope 1 times 10 plus the item layer.
  g_nEditMode = 1;
  g_nEditIndex = 3;
  OnDataSheetClosed(LAYER_ITEM);
  EXPECT_EQ(g_EditHistory.m_nLayer, LAYER_ITEM);
  // The view starts this value at -1, so 0 proves that the hold on the windows was given back.
  EXPECT_EQ(f.m_View.sheetHold, 0);
  EXPECT_EQ(f.m_View.activePalette, 10 + LAYER_ITEM);
  const cEdItem& pen = g_EditHistory.m_PenItem.At(0);
  EXPECT_EQ(pen.m_GraphicNo, 12);
  // The pen refers to the palette entry it was loaded from: the kind of inheritance comes from the
  // project options and the index is the entry's own number.
  EXPECT_EQ(pen.m_InheritKind, PrjOption.m_DefInheritKind[2][LAYER_ITEM]);
  EXPECT_EQ(pen.m_InheritIndex, 3);

  // A placed object's sheet that switched the layer switches it back and
  // brings the main window to the front.
  g_EditHistory.SetLayer(LAYER_BLOCK);
  // This call notes the block layer as the one to return to, so the order of the two switches
  // matters.
  g_EditHistory.SetLayerKeepPrevious(LAYER_ITEM);
  g_nEditMode = 0;
  OnDataSheetClosed(LAYER_ITEM);
  EXPECT_EQ(f.m_View.activations, 1);
  EXPECT_EQ(g_EditHistory.m_nLayer, LAYER_BLOCK);

  // A default record's sheet gives the activation back to the window it
  // opened over, the main window or the sheet that waits over it.
  g_nEditMode = 3;
  // The main window is activated once more, which makes the count 2.
  OnDataSheetClosed(LAYER_BLOCK);
  EXPECT_EQ(f.m_View.activations, 2);
  // The mode is a global that the fixture does not assign itself, so it is put back to 0 for the
  // tests that follow.
  g_nEditMode = 0;
}

}  // namespace
