// The world map window's rules: the pen on chips and events, the range that
// copies a brush, the popup menu, undo, clearing, settings, saving and the
// close question.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/project/tests/world_test_util.h"
#include "editor/project/world_dialog_rules.h"
#include "foundation/file_io.h"

using namespace world_test;

namespace {

cWorldEditState& S() { return g_WorldEditState; }

void EventMode(int editPlaced, int editBefore, int autoNumber) {
  EditConfig.m_EventEditPlaced = editPlaced;
  EditConfig.m_EventEditBefore = editBefore;
  EditConfig.m_EventAutoNumber = autoNumber;
  WorldSetPaletteMode(WORLD_MODE_EVENTS);
  SelectWorldTemplate(0, 0);
}

TEST(WorldMapRules, ABrushCopiedAtTheEdgeKeepsOnlyTheMapsCells) {
  cWorldFixture f("world_brush_edge");
  // The map is 20 x 15; the view may show cells beyond it.
  SetChip(18, 13, 6);
  SetChip(19, 14, 7);
  RightDrag(18, 13, 21, 16);
  EXPECT_EQ(S().m_nSelectIndex, -1) << "the chip palette loses its highlight";
  EXPECT_EQ(S().m_bRange, 0);
  EXPECT_EQ(S().m_bDragging, 0);
  ASSERT_EQ(S().m_nBrushWidth, 4);
  ASSERT_EQ(S().m_nBrushHeight, 4);
  EXPECT_EQ(S().BrushAt(0, 0), 6);
  EXPECT_EQ(S().BrushAt(1, 1), 7);
  EXPECT_EQ(S().BrushAt(0, 2), -1) << "beyond the right edge";
  EXPECT_EQ(S().BrushAt(2, 0), -1) << "beyond the bottom edge";

  // Painting it elsewhere writes the copied cells only.
  SetChip(3, 3, 9);
  SetChip(5, 3, 9);
  Click(2, 2);
  EXPECT_EQ(Chip(2, 2), 6);
  EXPECT_EQ(Chip(3, 3), 7);
  EXPECT_EQ(Chip(5, 3), 9) << "a brush entry that is no chip kind leaves its cell";

  // Painting it at the map's edge writes the one cell inside.
  const cCheckedVector<int32_t> before = WorldMap.m_Cells;
  Click(19, 14);
  EXPECT_EQ(Chip(19, 14), 6);
  ASSERT_EQ(WorldMap.m_Cells.size(), before.size());
  int changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != WorldMap.m_Cells[i];
  EXPECT_EQ(changed, 1);
  // A range wholly beyond the map copies nothing that paints.
  SetChip(0, 0, 4);
  RightDrag(25, 16, 20, 15);
  Click(0, 0);
  EXPECT_EQ(Chip(0, 0), 4);
}

TEST(WorldMapRules, ThePenPaintsWhileDraggingAsOneUndoStep) {
  cWorldFixture f("world_pen_drag");
  S().SetSingleBrush(8);
  WorldMapMouse(WORLD_MOUSE_LDOWN, 1, 1, 1);
  EXPECT_EQ(g_bWorldMapModified, 1);
  WorldMapMouse(WORLD_MOUSE_MOVE, 1, 2, 1);
  WorldMapMouse(WORLD_MOUSE_MOVE, 1, 3, 1);
  WorldMapMouse(WORLD_MOUSE_LUP, 0, 3, 1);
  WorldMapMouse(WORLD_MOUSE_MOVE, 0, 4, 1);
  EXPECT_EQ(Chip(1, 1), 8);
  EXPECT_EQ(Chip(3, 1), 8);
  EXPECT_EQ(Chip(4, 1), 0) << "a move without the button paints nothing";
  ASSERT_EQ(RunWorldMapCommand(WCMD_KEY_UNDO), 1);
  EXPECT_EQ(Chip(1, 1), 0);
  EXPECT_EQ(Chip(3, 1), 0);
  EXPECT_EQ(S().CanUndo(), 0);
  RunWorldMapCommand(WCMD_REDO);
  EXPECT_EQ(Chip(3, 1), 8);
  // An invalid chip from the palette paints nothing either.
  S().SetSingleBrush(10);
  Click(6, 6);
  EXPECT_EQ(Chip(6, 6), 0);
}

TEST(WorldMapRules, PlacingEventsFollowsTheThreeOptions) {
  cWorldFixture f("world_events_place");
  WorldMap.m_Templates.At(0) = Event("村", 0);
  // Plain placement: copies of the template, numbered, one undo step each.
  EventMode(0, 0, 1);
  Click(2, 2);
  Click(4, 2);
  ASSERT_EQ(WorldMap.m_Events.size(), 2u);
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_EvName, "村");
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_Pages.At(0).m_WorldNo, 1);
  EXPECT_EQ(WorldMap.FindEvent(4, 2)->m_Pages.At(0).m_WorldNo, 2);
  EXPECT_TRUE(f.m_World.edited.empty());
  // Placing again on a cell replaces its event, and its number is free again.
  Click(2, 2);
  ASSERT_EQ(WorldMap.m_Events.size(), 2u);
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_Pages.At(0).m_WorldNo, 1) << "the event at the cell does not count";
  RunWorldMapCommand(WCMD_UNDO);
  RunWorldMapCommand(WCMD_UNDO);
  EXPECT_EQ(WorldMap.m_Events.size(), 1u);

  // Without numbering the template's number stays.
  EventMode(0, 0, 0);
  Click(6, 6);
  EXPECT_EQ(WorldMap.FindEvent(6, 6)->m_Pages.At(0).m_WorldNo, 0);

  // Edit before placing: cancel leaves the map as it was, OK places the
  // edited copy with one undo step, taken by the dialog.
  EventMode(0, 1, 1);
  const cCheckedVector<cWorldEvent> before = WorldMap.m_Events;
  const size_t undo = S().m_UndoChips.size();
  f.m_World.eventAnswers = {0};
  Click(8, 8);
  EXPECT_EQ(WorldMap.m_Events.size(), before.size());
  EXPECT_EQ(WorldMap.HasEventAt(8, 8), 0);
  EXPECT_EQ(S().m_UndoChips.size(), undo) << "no snapshot for a cancelled edit";
  ASSERT_EQ(f.m_World.edited.size(), 1u);
  EXPECT_EQ(f.m_World.edited[0].m_Pages.At(0).m_WorldNo, 2) << "numbered before the dialog";
  f.m_World.eventAnswers = {1};
  f.m_World.onEdit = [](cWorldEvent& e) { e.m_EvName = "城"; };
  Click(8, 8);
  ASSERT_NE(WorldMap.FindEvent(8, 8), nullptr);
  EXPECT_EQ(WorldMap.FindEvent(8, 8)->m_EvName, "城");
  EXPECT_EQ(S().m_UndoChips.size(), undo + 1);
  RunWorldMapCommand(WCMD_UNDO);
  EXPECT_EQ(WorldMap.HasEventAt(8, 8), 0);

  // Edit when placed: a click on an event edits it in place.
  EventMode(1, 0, 1);
  f.m_World.eventAnswers = {1};
  f.m_World.onEdit = [](cWorldEvent& e) { e.m_EvName = "港"; };
  Click(2, 2);
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_EvName, "港");
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_EvX, 2);
  f.m_World.eventAnswers = {0};
  const size_t count = WorldMap.m_Events.size(), undoNow = S().m_UndoChips.size();
  Click(2, 2);
  EXPECT_EQ(WorldMap.FindEvent(2, 2)->m_EvName, "港");
  EXPECT_EQ(WorldMap.m_Events.size(), count);
  EXPECT_EQ(S().m_UndoChips.size(), undoNow);
  // and an empty cell is placed on as usual.
  Click(10, 3);
  EXPECT_EQ(WorldMap.FindEvent(10, 3)->m_EvName, "村");
}

TEST(WorldMapRules, WithoutATemplateClicksPlaceNothing) {
  cWorldFixture f("world_no_template");
  EventMode(0, 0, 1);
  SelectWorldTemplate(1, -1);
  EXPECT_EQ(S().m_nSelectIndex, -1);
  EXPECT_EQ(S().m_nBrushWidth, 0);
  EXPECT_EQ(S().m_nLastTemplateRow, 1);
  Click(3, 3);
  WorldMapMouse(WORLD_MOUSE_MOVE, 1, 4, 3);
  EXPECT_TRUE(WorldMap.m_Events.empty());
  EditConfig.m_EventEditBefore = 1;
  Click(3, 3);
  EXPECT_TRUE(f.m_World.edited.empty());
  EXPECT_TRUE(WorldMap.m_Events.empty());
}

TEST(WorldMapRules, ThePopupOffersWhatItsCellAllows) {
  cWorldFixture f("world_popup");
  WorldSetPaletteMode(WORLD_MODE_EVENTS);
  WorldMap.PlaceEvent(Event("a", 3), 5, 5);
  struct Case {
    int x, y, clip;
    cWorldPopupStates want;
  } cases[] = {
      {1, 1, 0, {0, 0, 0, 0, 1, 0}},
      {1, 1, 1, {0, 0, 0, 1, 1, 0}},
      {5, 5, 0, {1, 1, 1, 0, 1, 1}},
      {5, 5, 1, {1, 1, 1, 1, 1, 1}},
      {20, 3, 1, {0, 0, 0, 0, 0, 0}},  // beyond the map
  };
  for (const Case& c : cases) {
    S().m_bClipValid = c.clip;
    const cWorldPopupStates p = PrepareWorldPopup(c.x, c.y);
    EXPECT_EQ(p.bEdit, c.want.bEdit) << c.x << "," << c.clip;
    EXPECT_EQ(p.bCut, c.want.bCut) << c.x;
    EXPECT_EQ(p.bCopy, c.want.bCopy) << c.x;
    EXPECT_EQ(p.bPaste, c.want.bPaste) << c.x << "," << c.clip;
    EXPECT_EQ(p.bNew, c.want.bNew) << c.x;
    EXPECT_EQ(p.bDelete, c.want.bDelete) << c.x;
    EXPECT_EQ(S().m_bPopupEvent, c.want.bEdit);
  }
}

TEST(WorldMapRules, ThePopupCommandsActOnTheirCell) {
  cWorldFixture f("world_popup_commands");
  EventMode(0, 0, 1);
  WorldMap.PlaceEvent(Event("a", 1), 5, 5);
  WorldMap.PlaceEvent(Event("b", 2), 6, 5);

  EXPECT_EQ(RunWorldPopupCommand(WPOP_COPY, 5, 5), 1);
  EXPECT_EQ(S().m_bClipValid, 1);
  EXPECT_EQ(S().m_ClipEvent.m_EvName, "a");
  ASSERT_EQ(S().m_TemplateClipboard.size(), 1u) << "the template list can paste it too";
  EXPECT_EQ(S().m_TemplateClipboard.At(0).m_EvName, "a");

  RunWorldPopupCommand(WPOP_PASTE, 1, 1);
  ASSERT_NE(WorldMap.FindEvent(1, 1), nullptr);
  EXPECT_EQ(WorldMap.FindEvent(1, 1)->m_Pages.At(0).m_WorldNo, 3);
  RunWorldPopupCommand(WPOP_PASTE, 6, 5);
  EXPECT_EQ(WorldMap.FindEvent(6, 5)->m_EvName, "a") << "pasting replaces the cell's event";
  EXPECT_EQ(WorldMap.FindEvent(6, 5)->m_Pages.At(0).m_WorldNo, 2) << "whose number is free";

  RunWorldPopupCommand(WPOP_CUT, 1, 1);
  EXPECT_EQ(WorldMap.HasEventAt(1, 1), 0);
  EXPECT_EQ(S().m_ClipEvent.m_EvX, 1);
  RunWorldPopupCommand(WPOP_DELETE, 5, 5);
  EXPECT_EQ(WorldMap.HasEventAt(5, 5), 0);
  RunWorldMapCommand(WCMD_UNDO);
  EXPECT_EQ(WorldMap.HasEventAt(5, 5), 1);
  RunWorldPopupCommand(WPOP_DELETE, 9, 9);  // no event: nothing to undo
  RunWorldMapCommand(WCMD_UNDO);
  EXPECT_EQ(WorldMap.HasEventAt(1, 1), 1);

  // New: a default event through the dialog; a cancel places nothing.
  f.m_World.eventAnswers = {0, 1};
  RunWorldPopupCommand(WPOP_NEW, 12, 2);
  EXPECT_EQ(WorldMap.HasEventAt(12, 2), 0);
  RunWorldPopupCommand(WPOP_NEW, 12, 2);
  ASSERT_NE(WorldMap.FindEvent(12, 2), nullptr);
  EXPECT_EQ(WorldMap.FindEvent(12, 2)->m_EvName, "");
  EXPECT_EQ(WorldMap.FindEvent(12, 2)->m_Pages.size(), 1u);

  f.m_World.eventAnswers = {1};
  f.m_World.onEdit = [](cWorldEvent& e) { e.m_EvName = "edited"; };
  RunWorldPopupCommand(WPOP_EDIT, 6, 5);
  EXPECT_EQ(WorldMap.FindEvent(6, 5)->m_EvName, "edited");
  EXPECT_EQ(RunWorldPopupCommand(12345, 6, 5), 0);
}

TEST(WorldMapRules, ClearingAsksAndCanBeUndone) {
  cWorldFixture f("world_clear");
  SetChip(1, 1, 5);
  WorldMap.PlaceEvent(Event("a", 1), 2, 2);
  Boxes().answers = {kNo};
  RunWorldMapCommand(WCMD_CLEAR_CHIPS);
  EXPECT_EQ(Boxes().shown.back(), "データクリアの確認|全てのマップチップをクリアしますか？");
  EXPECT_EQ(Chip(1, 1), 5);
  EXPECT_EQ(S().CanUndo(), 0);
  Boxes().answers = {kYes, kYes};
  RunWorldMapCommand(WCMD_CLEAR_CHIPS);
  EXPECT_EQ(Chip(1, 1), 0);
  EXPECT_EQ(WorldMap.m_Events.size(), 1u);
  RunWorldMapCommand(WCMD_CLEAR_EVENTS);
  EXPECT_EQ(Boxes().shown.back(), "データクリアの確認|全てのイベントをクリアしますか？");
  EXPECT_TRUE(WorldMap.m_Events.empty());
  EXPECT_EQ(WorldMap.m_Templates.size(), 1u) << "templates stay";
  EXPECT_EQ(g_bWorldMapModified, 1);
  RunWorldMapCommand(WCMD_UNDO);
  RunWorldMapCommand(WCMD_UNDO);
  EXPECT_EQ(Chip(1, 1), 5);
  EXPECT_EQ(WorldMap.m_Events.size(), 1u);
}

TEST(WorldMapRules, TheSettingsEmptyTheHistory) {
  cWorldFixture f("world_settings");
  ASSERT_EQ(WorldMap.SetSize(30, 20), 1);
  S().SetSingleBrush(3);
  Click(1, 1);
  ASSERT_EQ(S().CanUndo(), 1);
  WorldMap.PlaceEvent(Event("in", 1), 9, 9);
  WorldMap.PlaceEvent(Event("out", 2), 25, 17);
  f.m_World.settingsAnswer = 0;
  RunWorldMapCommand(WCMD_SETTINGS);
  EXPECT_EQ(S().CanUndo(), 1) << "cancelled: nothing changes";
  f.m_World.settingsAnswer = 1;
  f.m_World.onSettings = [] { ApplyWorldMapSettings(WorldMap, 20, 15); };
  g_bWorldMapModified = 0;
  RunWorldMapCommand(WCMD_SETTINGS);
  EXPECT_EQ(f.m_World.settingsRuns, 2);
  EXPECT_EQ(S().CanUndo(), 0);
  EXPECT_EQ(WorldMapUndo(), 0) << "undo after the settings' OK does nothing";
  EXPECT_EQ(Chip(1, 1), 3);
  EXPECT_EQ(g_bWorldMapModified, 1);
  EXPECT_EQ(f.m_World.sizeApplies, 1);
  ASSERT_EQ(WorldMap.m_Events.size(), 1u) << "the event beyond the smaller map is gone";
  EXPECT_EQ(WorldMap.m_Events.At(0).m_EvName, "in");
}

TEST(WorldMapRules, SavingAndTheCloseQuestion) {
  cWorldFixture f("world_save");
  // No question without changes.
  EXPECT_EQ(AskSaveWorldMap(), 1);
  EXPECT_TRUE(Boxes().shown.empty());

  SetChip(4, 4, 2);
  g_bWorldMapModified = 1;
  Boxes().answers = {kCancel};
  EXPECT_EQ(AskSaveWorldMap(), 0);
  EXPECT_EQ(Boxes().shown.back(), "保存確認|ワールドマップが変更された可能性があります。\n保存しますか？");
  EXPECT_EQ(Chip(4, 4), 2);
  // No restores the map as last saved.
  Boxes().answers = {kNo};
  EXPECT_EQ(AskSaveWorldMap(), 1);
  EXPECT_EQ(Chip(4, 4), 0);
  EXPECT_EQ(g_bWorldMapModified, 0);
  EXPECT_EQ(f.m_World.backgroundReloads, 1);
  // Yes saves.
  SetChip(4, 4, 2);
  g_bWorldMapModified = 1;
  Boxes().answers = {kYes};
  EXPECT_EQ(AskSaveWorldMap(), 1);
  EXPECT_EQ(g_bWorldMapModified, 0);
  cWorldMap back;
  ASSERT_EQ(back.LoadFile("data\\WorldMap.dat"), 1);
  EXPECT_EQ(back.m_Cells.At(back.CellIndex(4, 4)), 2);
  EXPECT_FALSE(std::filesystem::exists("data/WorldMap.dat.tmp"));
}

TEST(WorldMapRules, AFailedSaveNamesTheFileAndKeepsTheChanges) {
  cWorldFixture f("world_save_fails");
  SetChip(4, 4, 2);
  g_bWorldMapModified = 1;
  // A folder where the temporary file would go: the write cannot happen.
  std::filesystem::create_directories("data/WorldMap.dat.tmp");
  EXPECT_EQ(RunWorldMapCommand(WCMD_KEY_SAVE), 1);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0],
            "エラー|data\\WorldMap.dat の保存に失敗しました！\n一時ファイルを作る場所に同じ名前のフォルダー "
            "data\\WorldMap.dat.tmp があるため、保存できません。このフォルダーを移すか名前を変えてから保存して下さい。")
      << "the folder in the way named, not a full disk";
  EXPECT_EQ(g_bWorldMapModified, 1);
  cWorldMap back;
  ASSERT_EQ(back.LoadFile("data\\WorldMap.dat"), 1);
  EXPECT_EQ(back.m_Cells.At(back.CellIndex(4, 4)), 0) << "the saved map is as it was";
  // Yes to the close question keeps the window open when the save fails.
  Boxes().answers = {kYes};
  EXPECT_EQ(AskSaveWorldMap(), 0);
  EXPECT_EQ(g_bWorldMapModified, 1);
  EXPECT_EQ(Chip(4, 4), 2);
}

// No to the close question reads the map as last saved, as every load of it
// does: what a cut save left beside it is settled first, and a map that
// cannot be read whole takes no change back (the window stays, the changes
// with it) instead of showing what was read of it as the saved one.
TEST(WorldMapRules, TheChangesGoOnlyForAMapReadWhole) {
  cWorldFixture f("world_discard");
  cWorldMap saved;
  ASSERT_EQ(saved.LoadFile("data\\WorldMap.dat"), 1);
  // The last save, cut before its move: it is the map the changes go back to.
  saved.m_Cells.At(saved.CellIndex(6, 6)) = 5;
  ASSERT_EQ(saved.SaveFile("data\\WorldMap.dat.tmp"), 1);
  SetChip(4, 4, 2);
  g_bWorldMapModified = 1;
  Boxes().answers = {kNo};
  EXPECT_EQ(AskSaveWorldMap(), 1);
  EXPECT_EQ(Chip(4, 4), 0);
  EXPECT_EQ(Chip(6, 6), 5);
  EXPECT_FALSE(std::filesystem::exists("data/WorldMap.dat.tmp"));
  EXPECT_EQ(g_bWorldMapModified, 0);

  // A map cut short: nothing of it replaces the changes.
  const std::uintmax_t size = std::filesystem::file_size("data/WorldMap.dat");
  std::filesystem::resize_file("data/WorldMap.dat", size / 2);
  SetChip(4, 4, 2);
  g_bWorldMapModified = 1;
  Boxes().shown.clear();
  Boxes().answers = {kNo};
  EXPECT_EQ(AskSaveWorldMap(), 0);
  EXPECT_EQ(Chip(4, 4), 2);
  EXPECT_EQ(Chip(6, 6), 5);
  EXPECT_EQ(g_bWorldMapModified, 1);
  ASSERT_EQ(Boxes().shown.size(), 2u);
  EXPECT_NE(Boxes().shown[1].find("data\\WorldMap.dat"), std::string::npos) << Boxes().shown[1];
  EXPECT_EQ(std::filesystem::file_size("data/WorldMap.dat"), size / 2) << "the file is left as it is";
}

TEST(WorldMapRules, TheCommandsSwitchModesAndClose) {
  cWorldFixture f("world_commands");
  EXPECT_EQ(RunWorldMapCommand(WCMD_TB_EVENTS), 1);
  EXPECT_EQ(S().m_nPaletteMode, WORLD_MODE_EVENTS);
  EXPECT_EQ(RunWorldMapCommand(WCMD_MODE_CHIPS), 1);
  EXPECT_EQ(RunWorldMapCommand(WCMD_MODE_EVENTS), 1);
  EXPECT_EQ(RunWorldMapCommand(WCMD_TB_CHIPS), 1);
  EXPECT_EQ(f.m_World.modes, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(f.m_World.focuses, 4);
  RunWorldMapCommand(WCMD_EXIT);
  EXPECT_EQ(f.m_World.closes, 1);
  // The other keys of the window's table do nothing here.
  for (int id : {40001, 40008, 40009, 40133, 40163}) EXPECT_EQ(RunWorldMapCommand(id), 0) << id;
  // Undo with nothing to undo leaves the map unchanged and unmarked.
  g_bWorldMapModified = 0;
  EXPECT_EQ(RunWorldMapCommand(WCMD_UNDO), 1);
  EXPECT_EQ(g_bWorldMapModified, 0);
}

TEST(WorldMapRules, TemplateSelectionAndItsClipboard) {
  cWorldFixture f("world_template_select");
  WorldMap.m_Templates.push_back(Event("second", 7));
  SelectWorldTemplate(1, 1);
  EXPECT_EQ(S().m_nSelectIndex, 1);
  EXPECT_EQ(S().m_CurTemplate.m_EvName, "second");
  EXPECT_EQ(S().m_nBrushWidth, 1);
  EXPECT_EQ(S().m_nBrushHeight, 1);
  EXPECT_EQ(g_bWorldMapModified, 1);
  SelectWorldTemplate(2, 2);  // the end row
  EXPECT_EQ(S().m_nSelectIndex, -1);
  TakeTemplateClipboard();
  EXPECT_EQ(S().m_bClipValid, 0) << "nothing cut or copied yet";
  S().m_TemplateClipboard.assign(1, Event("clip", 0));
  TakeTemplateClipboard();
  EXPECT_EQ(S().m_bClipValid, 1);
  EXPECT_EQ(S().m_ClipEvent.m_EvName, "clip");
}

}  // namespace
