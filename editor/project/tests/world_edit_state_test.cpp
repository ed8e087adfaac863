// The world map editor's state: each palette mode's pen settings and the
// three-deep history of the grid and the placed events.
#include <gtest/gtest.h>

#include "editor/project/tests/world_test_util.h"

using namespace world_test;

namespace {

// Exercises the editor state without a window, on small grids where one fill value marks the whole
// state. Edits push snapshots of the grid and events together; undo and redo then move the present
// onto the opposite stack before restoring. The pen settings are checked apart from this, by
// switching palette modes back and forth.
cCheckedVector<int32_t> Grid(int32_t fill) { return cCheckedVector<int32_t>(8, fill); }

TEST(WorldEditState, TheHistoryKeepsThreeStepsEachWay) {
  cEditorFixture f("world_history");
  cWorldEditState s;
  cCheckedVector<int32_t> cells = Grid(0);
  cCheckedVector<cWorldEvent> events;
  // Four edits, each snapshotting the state before it.
  for (int32_t v = 1; v <= 4; ++v) {
    ASSERT_EQ(s.PushSnapshot(s.m_UndoChips, s.m_UndoEvents, cells, events), 1);
    cells = Grid(v);
    events.push_back(Event("e", v));
  }
  ASSERT_EQ(s.m_UndoChips.size(), 3u) << "the fourth snapshot dropped the oldest";
  ASSERT_EQ(s.m_UndoEvents.size(), 3u);
  // The pushes saved states 0, 1, 2 and 3, and 0 was dropped, so from the present 4 the undos give
  // 3, 2, 1. The event count equals the fill value, which shows that both stacks move in step.
  for (int32_t want = 3; want >= 1; --want) {
    ASSERT_EQ(s.Undo(cells, events), 1);
    EXPECT_EQ(cells.At(0), want);
    EXPECT_EQ(static_cast<int32_t>(events.size()), want);
  }
  EXPECT_EQ(s.Undo(cells, events), 0) << "a fourth undo in a row does nothing";
  EXPECT_EQ(cells.At(0), 1);
  for (int32_t want = 2; want <= 4; ++want) {
    ASSERT_EQ(s.Redo(cells, events), 1);
    EXPECT_EQ(cells.At(0), want);
  }
  EXPECT_EQ(s.Redo(cells, events), 0);
  EXPECT_EQ(s.CanUndo(), 1);
}

TEST(WorldEditState, ShortOfMemoryTheHistoryGoes) {
  cEditorFixture f("world_history_memory");
  cWorldEditState s;
  cCheckedVector<int32_t> cells = Grid(0);
  cCheckedVector<cWorldEvent> events(2, cWorldEvent());
  // The first event keeps its one default page, which makes four pages with these three.
  events.At(1).m_Pages.resize(3);
  // 8 cells x 4 + 2 events x 76 + 4 pages x 16.
  EXPECT_EQ(cWorldEditState::SnapshotSize(cells, events), 32 + 152 + 64);
  ASSERT_EQ(s.PushSnapshot(s.m_UndoChips, s.m_UndoEvents, cells, events), 1);
  ASSERT_EQ(s.PushSnapshot(s.m_RedoChips, s.m_RedoEvents, cells, events), 1);
  // Exactly the 248 bytes a snapshot takes is already too little. The refused push empties both
  // histories, not just the one it was meant for.
  Ports().freeMemory = 248;
  EXPECT_EQ(s.PushSnapshot(s.m_UndoChips, s.m_UndoEvents, cells, events), 0);
  EXPECT_EQ(s.CanUndo(), 0);
  EXPECT_EQ(s.CanRedo(), 0);
  // An undo that cannot keep the present for redo restores nothing.
  Ports().freeMemory = int64_t{1} << 40;
  // The saved grid holds 7 and the present one 0, so a restore by the failing undo would show in
  // the cells.
  ASSERT_EQ(s.PushSnapshot(s.m_UndoChips, s.m_UndoEvents, Grid(7), events), 1);
  Ports().freeMemory = 10;
  EXPECT_EQ(s.Undo(cells, events), 0);
  EXPECT_EQ(cells.At(0), 0);
  EXPECT_EQ(s.CanUndo(), 0);
}

TEST(WorldEditState, EachPaletteModeKeepsItsPenSettings) {
  cWorldEditState s;
  s.m_nSelectIndex = 4;
  s.SetBrushSize(3, 2);
  s.m_bRange = 1;
  EXPECT_EQ(s.SetPaletteMode(WORLD_MODE_EVENTS), 1);
  EXPECT_EQ(s.m_nSelectIndex, 0) << "the event mode's own settings";
  EXPECT_EQ(s.m_nBrushWidth, 1);
  EXPECT_EQ(s.m_bRange, 0);
  s.m_nSelectIndex = 2;
  s.m_nLastTemplateRow = 2;
  EXPECT_EQ(s.SetPaletteMode(WORLD_MODE_EVENTS), 0);
  EXPECT_EQ(s.TogglePaletteMode(), 1);
  EXPECT_EQ(s.m_nPaletteMode, WORLD_MODE_CHIPS);
  EXPECT_EQ(s.m_nSelectIndex, 4);
  EXPECT_EQ(s.m_nBrushWidth, 3);
  EXPECT_EQ(s.m_nBrushHeight, 2);
  EXPECT_EQ(s.m_bRange, 1);
  s.SetPenMode(0);
  EXPECT_EQ(s.m_bRange, 0);
  s.TogglePaletteMode();
  EXPECT_EQ(s.m_nLastTemplateRow, 2);

  // Sizes are clamped at both ends, and 0 is allowed: a brush with no cells.
  s.SetBrushSize(500, -3);
  EXPECT_EQ(s.m_nBrushWidth, kWorldBrushCols);
  EXPECT_EQ(s.m_nBrushHeight, 0);
  // Reset runs in chip mode, so the event mode's settings are the stored ones and must survive it.
  s.TogglePaletteMode();
  s.Reset();
  EXPECT_EQ(s.m_nPaletteMode, WORLD_MODE_CHIPS);
  EXPECT_EQ(s.m_nBrushWidth, 1);
  EXPECT_EQ(s.BrushAt(0, 0), 0);
  EXPECT_EQ(s.m_bClipValid, 0);
  // The window opened again: the event mode still has its own settings.
  s.TogglePaletteMode();
  EXPECT_EQ(s.m_nSelectIndex, 2);
  EXPECT_EQ(s.m_nLastTemplateRow, 2);
}

}  // namespace
