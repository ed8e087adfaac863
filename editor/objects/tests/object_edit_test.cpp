// Which record an edit mode writes, stepping through a palette copy, and
// the write-back on apply, on a real stage and the common palette.
#include "editor/objects/object_edit.h"

#include <gtest/gtest.h>

#include "datamodel/option_lists.h"
#include "datamodel/tests/stage_test_util.h"
#include "editor/main/main_commands.h"

namespace {

cEdBlock Named(const char* name, int16_t graphic = 1) {
  cEdBlock b = stage_test::Block(graphic);
  b.m_Name = name;
  return b;
}

// A block that takes its name from a palette entry.
cEdBlock NameFrom(int8_t kind, int16_t index) {
  // The name starts as "own" although flag 0, the name's group, is set, so a test can tell whether
  // an apply really carried the source's name over.
  cEdBlock b = Named("own");
  b.m_InheritKind = kind;
  b.m_InheritIndex = index;
  b.m_bbInherit.At(0) = 1;
  return b;
}

// The model works on the global stage, palettes, project options and edit history, so SetUp builds
// a known state of them and TearDown puts back the default block and empties the rest.
class ObjectEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CommonPalette.SetDefault();
    // Entry 0 is a filler: the entries that can be edited start at 1, so "c1" has index 1.
    CommonPalette.m_Blocks.assign({cEdBlock(), Named("c1"), Named("c2"), Named("c3")});
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(20, 15, 0, 0), 1);
    Stage.m_PalBlocks.assign({cEdBlock(), Named("s1"), Named("s2")});
    Stage.m_UndoCount = 3;
    g_EditHistory.Reset();
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.InitHistory(Stage);
    m_DefaultBlock = PrjOption.m_DefBlock;
  }
  void TearDown() override {
    PrjOption.m_DefBlock = m_DefaultBlock;
    g_EditHistory.Reset();
    Stage.Clear();
    CommonPalette.SetDefault();
  }
  // What an opener does.
  static void Open(cObjectEditModel<cEdBlock>& model, int mode, cEdBlock* record, int index) {
    // Begin takes no arguments; the edit target reaches the model through these three globals, so
    // they must be set before the call.
    g_nEditMode = mode;
    g_pEditBlock = record;
    g_nEditIndex = index;
    model.Begin();
  }
  cEdBlock& Cell(int x, int y) { return Stage.m_BlockGrid.At(Stage.CellIndex(x, y)); }

  cEdBlock m_DefaultBlock;
};

TEST_F(ObjectEditTest, APlacedBlockIsWrittenAfterAnUndoSnapshot) {
  Cell(2, 3) = Named("placed");
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_PLACED, &Cell(2, 3), 0);
  EXPECT_FALSE(model.CanStep());
  model.m_Work.m_Name = "edited";
  EXPECT_EQ(Cell(2, 3).m_Name, "placed") << "nothing before apply";
  model.Apply();
  EXPECT_EQ(Cell(2, 3).m_Name, "edited");
  // Apply takes the snapshot before it writes the cell, otherwise the Undo below would give back
  // "edited".
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
  ASSERT_EQ(g_EditHistory.Undo(Stage), 1);
  EXPECT_EQ(Cell(2, 3).m_Name, "placed");
}

TEST_F(ObjectEditTest, AStagePaletteEntryReachesThePlacedBlocksThatInheritFromIt) {
  // Both cells name index 2 but in different palettes, so a write-back that compared the index
  // alone would wrongly rename the second one.
  Cell(1, 1) = NameFrom(INHERIT_STAGE, 2);
  Cell(1, 2) = NameFrom(INHERIT_COMMON, 2);
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(2), 2);
  model.m_Work.m_Name = "s2 new";
  model.Apply();
  EXPECT_EQ(Stage.m_PalBlocks.At(2).m_Name, "s2 new");
  EXPECT_EQ(Cell(1, 1).m_Name, "s2 new");
  EXPECT_EQ(Cell(1, 2).m_Name, "own") << "the common palette did not change";
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
  // Writing a palette entry marks the stage as modified but adds no undo level, unlike writing a
  // placed block.
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);

  // Closing the sheet makes the entry the pen, inheriting as the project
  // options say for objects placed from the stage palette.
  OnDataSheetClosed(LAYER_BLOCK);
  const cEdBlock& pen = g_EditHistory.m_PenBlock.At(0);
  EXPECT_EQ(pen.m_Name, "s2 new");
  EXPECT_EQ(pen.m_InheritKind, PrjOption.m_DefInheritKind[2][0]);
  EXPECT_EQ(pen.m_InheritIndex, 2);
  const cCheckedVector<int8_t>& defaults = PrjOption.m_DefInheritCheck[2][0];
  // Passing both ends of both ranges makes a difference in length fail as well as a difference in
  // a flag.
  EXPECT_TRUE(std::equal(pen.m_bbInherit.begin(), pen.m_bbInherit.end(), defaults.begin(), defaults.end()));
}

// The change has two ways to a cell: directly from common entry 3, or through stage entry 1, which
// itself inherits from it. The second works only if the stage entries are brought up to date
// before the cells that inherit from them.
TEST_F(ObjectEditTest, ACommonEntryReachesStageEntriesAndPlacedBlocksThatInheritFromIt) {
  Stage.m_PalBlocks.At(1) = NameFrom(INHERIT_COMMON, 3);
  Cell(4, 4) = NameFrom(INHERIT_COMMON, 3);
  Cell(5, 4) = NameFrom(INHERIT_STAGE, 1);
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(3), 3);
  model.m_Work.m_Name = "c3 new";
  model.Apply();
  EXPECT_EQ(CommonPalette.m_Blocks.At(3).m_Name, "c3 new");
  EXPECT_EQ(Stage.m_PalBlocks.At(1).m_Name, "c3 new");
  EXPECT_EQ(Cell(4, 4).m_Name, "c3 new");
  EXPECT_EQ(Cell(5, 4).m_Name, "c3 new") << "through the stage entry";
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
}

TEST_F(ObjectEditTest, TheProjectDefaultIsWrittenAndNothingElse) {
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_DEFAULT, &PrjOption.m_DefBlock, 0);
  model.m_Work.m_Name = "default";
  model.Apply();
  EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "default");
  // One sum covers both modified flags and the undo level: the default belongs to neither the
  // stage nor the common palette.
  EXPECT_EQ(g_EditHistory.m_bModified + g_EditHistory.m_bCommonModified + g_EditHistory.m_nUndoLevel, 0);
}

TEST_F(ObjectEditTest, SteppingWrapsWithinEntryOneToTheLast) {
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(3), 3);
  // The palette has indices 0 to 3, so a step forward from 3 wraps to 1 and passes over the filler
  // at 0.
  model.Step(+1);
  EXPECT_EQ(g_nEditIndex, 1) << "→ on the last";
  EXPECT_EQ(model.m_Work.m_Name, "c1");
  // After a step the global record pointer refers to the model's own copy, so it must not be used
  // once the model is gone.
  EXPECT_EQ(g_pEditBlock, &model.m_PaletteCopy.At(1)) << "the copy's entry, not the palette's";
  model.Step(-1);
  EXPECT_EQ(g_nEditIndex, 3) << "← on entry 1";
  model.Step(-1);
  EXPECT_EQ(g_nEditIndex, 2);

  // Entries 0 and 1 only: both ways stay on 1.
  Stage.m_PalBlocks.resize(2);
  Open(model, EDITMODE_STAGE_PALETTE, &Stage.m_PalBlocks.At(1), 1);
  for (int delta : {+1, -1, +1}) {
    model.Step(delta);
    EXPECT_EQ(g_nEditIndex, 1);
    EXPECT_EQ(model.m_Work.m_Name, "s1");
  }
}

// Each Step stores m_Work in the palette copy before it loads the next entry. The palette itself
// is replaced only by Apply.
TEST_F(ObjectEditTest, CancelAfterStepsLeavesThePaletteAndApplyWritesEveryStep) {
  const cCheckedVector<cEdBlock> before = CommonPalette.m_Blocks;
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1);
  model.m_Work.m_Name = "one";
  model.Step(+1);
  model.m_Work.m_Name = "two";
  model.Step(+1);
  model.m_Work.m_Name = "three";
  // Cancel: the model goes without Apply.
  EXPECT_TRUE(CommonPalette.m_Blocks == before);

  // The same model is still at entry 3 with "three" in m_Work, which no step has stored; Apply has
  // to store it before it writes the copy back.
  model.Apply();
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "one");
  EXPECT_EQ(CommonPalette.m_Blocks.At(2).m_Name, "two");
  EXPECT_EQ(CommonPalette.m_Blocks.At(3).m_Name, "three");
}

TEST_F(ObjectEditTest, ACloseGivesBackTheModeAndTheEntryItEdits) {
  cObjectEditModel<cEdBlock> model;
  Open(model, EDITMODE_COMMON_PALETTE, &CommonPalette.m_Blocks.At(1), 1);
  model.Step(+1);
  // A newer opener set another target meanwhile.
  g_nEditMode = EDITMODE_PLACED;
  // 7 lies outside the four-entry palette, so it cannot be mistaken for an index the model reached
  // by stepping.
  g_nEditIndex = 7;
  model.RestoreEditTarget();
  EXPECT_EQ(g_nEditMode, EDITMODE_COMMON_PALETTE);
  EXPECT_EQ(g_nEditIndex, 2) << "the entry stepped to";

  // The project default has no index to give back, so RestoreEditTarget leaves g_nEditIndex at
  // whatever it finds.
  Open(model, EDITMODE_DEFAULT, &PrjOption.m_DefBlock, 0);
  g_nEditIndex = 7;
  model.RestoreEditTarget();
  EXPECT_EQ(g_nEditMode, EDITMODE_DEFAULT);
  EXPECT_EQ(g_nEditIndex, 7) << "no entry outside the palettes";
}

// The lists shrink with what a record may refer to: a placed block has three inherit choices, a
// stage entry two, and the modes with locked inheritance keep a single row. Row 1 of the stage
// entry's list is the common palette, so a row number has a meaning only together with its mode.
TEST(ObjectEditChoicesTest, InheritAndItemPalettesByMode) {
  for (int mode : {EDITMODE_PLACED, EDITMODE_STAGE_PALETTE}) EXPECT_EQ(InheritLocked(mode), 0) << mode;
  for (int mode : {EDITMODE_COMMON_PALETTE, EDITMODE_DEFAULT}) EXPECT_EQ(InheritLocked(mode), 1) << mode;
  EXPECT_EQ(OptionCount(InheritChoicesOfMode(EDITMODE_PLACED)), 3);
  EXPECT_EQ(OptionCount(InheritChoicesOfMode(EDITMODE_STAGE_PALETTE)), 2);
  EXPECT_STREQ(InheritChoicesOfMode(EDITMODE_STAGE_PALETTE)[1], "コモンパレット");
  EXPECT_EQ(OptionCount(InheritChoicesOfMode(EDITMODE_COMMON_PALETTE)), 1);
  EXPECT_EQ(OptionCount(InheritChoicesOfMode(EDITMODE_DEFAULT)), 1);
  EXPECT_EQ(OptionCount(ItemSourceChoicesOfMode(EDITMODE_PLACED)), 3);
  EXPECT_EQ(OptionCount(ItemSourceChoicesOfMode(EDITMODE_STAGE_PALETTE)), 3);
  EXPECT_EQ(OptionCount(ItemSourceChoicesOfMode(EDITMODE_COMMON_PALETTE)), 2);
  EXPECT_EQ(OptionCount(ItemSourceChoicesOfMode(EDITMODE_DEFAULT)), 2);
}

}  // namespace
