// The stage editor's state and its undo and redo history.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/tests/editor_test_util.h"

using namespace editor_test;

namespace {


// One edit as the map makes it: a snapshot of the layers, then the change.
void EditBlock(int x, int16_t graphic) {
  // The snapshot has to be taken before the write, since an undo brings back what it holds. When
  // no snapshot is taken, because the undo count is 0 or the game runs, the write below still
  // happens.
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  Stage.m_BlockGrid.At(Stage.CellIndex(x, 0)) = Block(graphic);
}

TEST(EditHistory, UndoCountBoundsTheStepsBackAndRedoRetracesThem) {
  cEditorFixture f("history_steps");
  // InitHistory reads the wanted count from the stage, so it is set first. With room for three,
  // the snapshot of edit 4 pushes out that of edit 1, which held the empty cell.
  Stage.m_UndoCount = 3;
  ASSERT_EQ(g_EditHistory.InitHistory(Stage), 3);
  for (int16_t g = 1; g <= 4; ++g) EditBlock(0, g);  // edits 1..4 leave 1, 2, 3, 4
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 3);

  // Result and cell value alternate. The snapshots hold 3, 2 and 1, giving the pairs (1, 3), (1,
  // 2), (1, 1); the fourth undo returns 0 and leaves the 1 in place.
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(g_EditHistory.Undo(Stage));
    seen.push_back(BlockAt(0, 0));
  }
  // Three undos reach the state before edit 2; the fourth finds nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 1, 2, 1, 1, 0, 1}));
  EXPECT_EQ(g_EditHistory.m_nRedoLevel, 3);

  // Each redo gives one undo step back, so two of them raise the undo level from 0 to 2 and leave
  // one redo step, the one to value 4.
  ASSERT_EQ(g_EditHistory.Redo(Stage), 1);
  EXPECT_EQ(BlockAt(0, 0), 2);
  ASSERT_EQ(g_EditHistory.Redo(Stage), 1);
  EXPECT_EQ(BlockAt(0, 0), 3);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 2);

  // An edit after an undo ends the redo history.
  ASSERT_EQ(g_EditHistory.Undo(Stage), 1);
  // The edit goes to another cell, so its 9 cannot be confused with a value that a redo would
  // bring back to cell (0, 0).
  EditBlock(1, 9);
  EXPECT_EQ(g_EditHistory.m_nRedoLevel, 0);
  EXPECT_EQ(g_EditHistory.Redo(Stage), 0);
  EXPECT_EQ(BlockAt(1, 0), 9);
}

TEST(EditHistory, OnlyTheLayersOfTheSnapshotComeBack) {
  cEditorFixture f("history_layers");
  Stage.m_UndoCount = 2;
  g_EditHistory.InitHistory(Stage);
  Stage.m_BlockGrid.At(Stage.CellIndex(2, 2)) = Block(5);
  Stage.m_CharaGrid.At(Stage.CellIndex(2, 2)) = Chara(6, 1);

  // Only the block layer is in this snapshot. The character cleared two lines on is outside it, so
  // the undo returns block 5 but leaves the character at 0.
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  Stage.m_BlockGrid.At(Stage.CellIndex(2, 2)) = Block(0);
  Stage.m_CharaGrid.At(Stage.CellIndex(2, 2)) = Chara(0, 1);
  ASSERT_EQ(g_EditHistory.Undo(Stage), 1);
  EXPECT_EQ(BlockAt(2, 2), 5);
  EXPECT_EQ(CharaAt(2, 2), 0);

  // The character is set to 6 again so that the full snapshot holds block 5, character 6 and no
  // item, all different from what the edits below write.
  Stage.m_CharaGrid.At(Stage.CellIndex(2, 2)) = Chara(6, 1);
  g_EditHistory.PushUndo(Stage, UNDO_ALL);
  Stage.m_BlockGrid.At(Stage.CellIndex(2, 2)) = Block(0);
  Stage.m_CharaGrid.At(Stage.CellIndex(2, 2)) = Chara(7, 1);
  Stage.m_ItemGrid.At(Stage.CellIndex(3, 2)) = Item(4);
  ASSERT_EQ(g_EditHistory.Undo(Stage), 1);
  EXPECT_EQ(BlockAt(2, 2), 5);
  EXPECT_EQ(CharaAt(2, 2), 6);
  EXPECT_EQ(Stage.m_ItemGrid.At(Stage.CellIndex(3, 2)).m_GraphicNo, 0);
  // The redo snapshot held all three layers as they were before the undo.
  ASSERT_EQ(g_EditHistory.Redo(Stage), 1);
  EXPECT_EQ(CharaAt(2, 2), 7);
  EXPECT_EQ(Stage.m_ItemGrid.At(Stage.CellIndex(3, 2)).m_GraphicNo, 4);
}

// The count n is the largest for which 2n + 1 snapshots fit in free memory f, that is (f - s) / 2s
// rounded down, and no more than the stage asks for. With f = 7s this is 6s / 2s = 3; one byte
// less gives 2.
TEST(EditHistory, FreeMemoryLowersTheUndoCount) {
  cEditorFixture f("history_memory");
  // Memory is counted by the cells a row occupies in the grid, 32 here, and not by the 20 visible
  // ones.
  const int64_t s = kSnapshotBytesPerCell * 32 * 15;  // a 20 x 15 stage
  struct Case {
    int64_t freeBytes;
    int want;
  } cases[] = {
      {s * 7, 3},          // 2n + 1 snapshots fit
      {s * 7 - 1, 2},      // (f - s) / 2s = 2.99...
      {s * 3, 1},
      {s * 2, 0},          // (f - s) / 2s = 0.5
      {s - 1, 0},          // less than one snapshot: never negative
      {0, 0},
  };
  for (const Case& c : cases) {
    Ports().freeMemory = c.freeBytes;
    // InitHistory writes the lowered count back to the stage, so each case asks for 3 anew;
    // otherwise the result of the case before would cap it.
    Stage.m_UndoCount = 3;
    EXPECT_EQ(g_EditHistory.InitHistory(Stage), c.want) << c.freeBytes;
    EXPECT_EQ(Stage.m_UndoCount, c.want) << "the lowered count stays in the stage";
    EXPECT_EQ(g_EditHistory.GetUndoCount(), c.want);
  }
  // A 512 x 512 stage counts 609 MB a snapshot: 2n + 1 of them pass 32 bits.
  const int64_t big = kSnapshotBytesPerCell * 512 * 512;
  // One undo step needs three snapshots, and this is one byte short of them, so the request for 3
  // falls to 0.
  Ports().freeMemory = 3 * big - 1;
  EXPECT_EQ(g_EditHistory.InitHistory(3, 512, 512), 0);
  // With the history off nothing is taken.
  Ports().freeMemory = int64_t{1} << 40;
  Stage.m_UndoCount = 0;
  g_EditHistory.InitHistory(Stage);
  EditBlock(0, 3);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
  EXPECT_EQ(g_EditHistory.Undo(Stage), 0);
  EXPECT_EQ(BlockAt(0, 0), 3);
}

TEST(EditHistory, NoSnapshotWhileTheGameRuns) {
  cEditorFixture f("history_game");
  Stage.m_UndoCount = 3;
  g_EditHistory.InitHistory(Stage);
  // The flag is looked at when a snapshot is asked for, not in InitHistory: the history set up
  // above stays usable, and the first edit after the flag drops is recorded.
  g_bGameRunning = 1;
  EditBlock(0, 3);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
  g_bGameRunning = 0;
  EditBlock(0, 4);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
}

TEST(EditHistory, UndoGivesRestoredObjectsTheirPalettesCurrentValues) {
  cEditorFixture f("history_inherit");
  Stage.Normalize();
  Stage.m_UndoCount = 2;
  g_EditHistory.InitHistory(Stage);
  // The reference reaches into the stage palette, so the later rename changes the entry itself.
  // The placed block is a copy with the name "old" that inherits all its groups from entry 1, and
  // the snapshot holds it that way.
  cEdBlock& entry = Stage.m_PalBlocks.At(1);
  entry.m_GraphicNo = 3;
  entry.m_Name = "old";
  cEdBlock placed = entry;
  SetInheritSource(placed, RECORD_BLOCK, INHERIT_STAGE, 1, std::vector<int8_t>(kBlockGroupCount, 1));
  Stage.m_BlockGrid.At(Stage.CellIndex(4, 4)) = placed;

  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  Stage.m_BlockGrid.At(Stage.CellIndex(4, 4)) = Block(0);
  entry.m_Name = "new";
  ASSERT_EQ(g_EditHistory.Undo(Stage), 1);
  const cEdBlock& back = Stage.m_BlockGrid.At(Stage.CellIndex(4, 4));
  EXPECT_EQ(back.m_GraphicNo, 3);
  // The snapshot alone would give "old". The undo restores the object and then refreshes what it
  // inherits from the palette as it is now.
  EXPECT_EQ(back.m_Name, "new");
}

TEST(EditHistory, LayersKeepTheirStampAndSelection) {
  cEditorFixture f("history_layer_switch");
  cEditHistory& h = g_EditHistory;
  // The fixture starts on the block layer, so index 4 and the 3 x 2 stamp belong to it. They are
  // put aside on the switch, and a layer not yet visited starts at index 0 with a stamp of one
  // cell.
  g_nEditIndex = 4;
  h.m_nStampWidth = 3;
  h.m_nStampHeight = 2;
  h.m_Clipboard.m_bHasCopy = 1;
  h.SetLayer(LAYER_CHARA);
  EXPECT_EQ(g_nEditIndex, 0);
  EXPECT_EQ(h.m_nStampWidth, 1);
  EXPECT_EQ(h.m_Clipboard.m_bHasCopy, 0) << "a switch empties the palette clipboard";
  g_nEditIndex = 7;
  h.m_nStampWidth = 2;
  h.NextLayer();
  EXPECT_EQ(h.m_nLayer, LAYER_ITEM);
  // The item layer is the last, so the next one wraps round to the block layer and brings its own
  // index and stamp back.
  h.NextLayer();
  EXPECT_EQ(h.m_nLayer, LAYER_BLOCK);
  EXPECT_EQ(g_nEditIndex, 4);
  EXPECT_EQ(h.m_nStampWidth, 3);
  EXPECT_EQ(h.m_nStampHeight, 2);
  h.SetLayer(LAYER_CHARA);
  EXPECT_EQ(g_nEditIndex, 7);
  EXPECT_EQ(h.m_nStampWidth, 2);
  EXPECT_EQ(f.m_View.shownLayers, (std::vector<int>{1, 2, 0, 1}));

  h.SetLayerKeepPrevious(LAYER_ITEM);
  EXPECT_EQ(h.m_nPrevLayer, LAYER_CHARA);
  // Pens 3 and 4 share draw mode 3; the others have the mode of their own number.
  for (int pen : {0, 1, 2, 3, 4}) {
    h.SetPen(pen);
    EXPECT_EQ(h.m_nDrawMode, pen == 4 ? 3 : pen);
  }
}

TEST(EditHistory, ResetKeepsTheHistory) {
  cEditorFixture f("history_reset");
  cEditHistory& h = g_EditHistory;
  Stage.m_UndoCount = 2;
  h.InitHistory(Stage);
  EditBlock(0, 5);
  h.m_StagePath = "data\\mapq\\a.mapq_776";
  h.m_bStageOpen = h.m_bModified = h.m_bCommonModified = 1;
  h.SetLayer(LAYER_ITEM);
  h.SetPen(2);
  h.m_nStampWidth = 4;
  h.m_PenBlock.resize(8);
  // Reset puts the editing state back but leaves the snapshots, which is why the fixture calls
  // ClearHistory as well. The pen buffer shrinks to one cell along with the 1 x 1 stamp.
  h.Reset();
  EXPECT_TRUE(h.m_StagePath.empty());
  EXPECT_EQ(h.m_bStageOpen + h.m_bModified + h.m_bCommonModified, 0);
  EXPECT_EQ(h.m_nLayer, 0);
  EXPECT_EQ(h.m_nPen + h.m_nDrawMode, 0);
  EXPECT_EQ(h.m_nStampWidth * h.m_nStampHeight, 1);
  EXPECT_EQ(h.m_nSelectX, -1);
  EXPECT_EQ(h.m_PenBlock.size(), 1u);
  EXPECT_EQ(h.m_nUndoLevel, 1);
}

}  // namespace
