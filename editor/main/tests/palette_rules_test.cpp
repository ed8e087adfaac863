// The rules of the palette windows: selection and stamp, the entry
// operations through the palette clipboard, the number of entries, the
// right-click menu's states, the status text and the scrolling figures.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/globals.h"
#include "editor/main/palette_rules.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/main/tests/palette_names.h"

using namespace editor_test;

namespace {

// Drives the palette rules without windows: a subclass answers the hooks that would need one and
// counts how often they run. Each test creates a fixture, fills the global palettes through
// Prepare, then builds one object per scope, with 1 as first argument for the stage palette and 0
// for the common one. Commands act on the selected entry, so SelectIndex comes before
// RunEntryCommand. Results are read back from globals that both scopes share: the selection, the
// clipboard, the pen block and the two modified flags.
class cTestPalette : public cPaletteRules {
 public:
  using cPaletteRules::cPaletteRules;
  // A negative countAnswer plays a cancelled question; zero or more is the number typed in.
  int sheets = 0, refits = 0, countAnswer = -1;
  // The window of the other scope, when the test has one.
  cTestPalette* other = nullptr;

 protected:
  void Refit() override { ++refits; }
  cPaletteRules* OtherScope() override { return other; }
  int AskCount(int* value) override {
    if (countAnswer < 0) return 0;
    *value = countAnswer;
    return 1;
  }
  int BuildDataSheet() override { return ++sheets; }
};

// A WM_MOUSEWHEEL's wParam for a turn of `delta`.
uintptr_t Wheel(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16; }

// Refills both palettes with numbered names (c0, c1 and so on, s0, s1 and so on), so a name shows
// where an entry began however far it has moved. Normalize runs first, because the names go into
// the stage it sets up.
void Prepare(int common, int stage) {
  Stage.Normalize();
  NameBlocks(CommonPalette.m_Blocks, common, "c", true);
  NameBlocks(Stage.m_PalBlocks, stage, "s", true);
  g_EditHistory.m_bStageOpen = 1;
}

TEST(PaletteRules, ACutEntryInsertedElsewhereInItsPaletteMoves) {
  cEditorFixture f("palette_cut_move");
  Prepare(4, 10);
  cTestPalette stage(1, 0);
  ASSERT_EQ(stage.SelectIndex(5), 1);
  stage.RunEntryCommand(CMD_ENTRY_CUT);
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s2 s3 s4 s5 s6 s7 s8 s9") << "a cut entry stays until inserted";
  EXPECT_EQ(stage.PopupItemEnabled(CMD_ENTRY_PASTE, 2), 0) << "a cut can only be inserted";
  EXPECT_EQ(stage.PopupItemEnabled(CMD_ENTRY_INSERT_COPY, 2), 1);
  const std::string before = Names(Stage.m_PalBlocks);
  stage.SelectIndex(2);
  // The command itself has to refuse a cut, since it can be run without the menu that greys it
  // out.
  stage.RunEntryCommand(CMD_ENTRY_PASTE);
  EXPECT_EQ(Names(Stage.m_PalBlocks), before);

  stage.RunEntryCommand(CMD_ENTRY_INSERT_COPY);
  // The entry leaves 5 and lands at 2, so s2 to s4 move up by one while s6 onward keep their
  // indexes.
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s5 s2 s3 s4 s6 s7 s8 s9");
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 0);
  EXPECT_EQ(g_nEditIndex, 2);
  // The selected index was 2 before the insertion too, so the pen must be reloaded even when the
  // number stays the same.
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_Name, "s5");
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_GT(stage.refits, 0);

  // A copy pastes over the selected entry and can be pasted again.
  stage.SelectIndex(7);
  stage.RunEntryCommand(CMD_ENTRY_COPY);
  EXPECT_EQ(stage.PopupItemEnabled(CMD_ENTRY_PASTE, 1), 1);
  stage.SelectIndex(1);
  stage.RunEntryCommand(CMD_ENTRY_PASTE);
  stage.RunEntryCommand(CMD_ENTRY_APPEND_COPY);
  // Index 1 was overwritten, which loses s1, and the append added a third s7 at the end.
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s7 s5 s2 s3 s4 s6 s7 s8 s9 s7");
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 1);
}

TEST(PaletteRules, ACutFromTheCommonPaletteKeepsOnlyACommonSourceInTheStagePalette) {
  cEditorFixture f("palette_cut_across");
  // Each pair is the source's inherit kind before the cut and the kind expected after the
  // insertion into the stage palette.
  const int cases[][2] = {{INHERIT_COMMON, INHERIT_COMMON}, {INHERIT_STAGE, INHERIT_NONE}, {INHERIT_NONE, INHERIT_NONE}};
  for (const auto& c : cases) {
    Prepare(6, 5);
    cEdBlock& source = CommonPalette.m_Blocks.At(3);
    source.m_InheritKind = static_cast<int8_t>(c[0]);
    source.m_InheritIndex = 2;
    source.m_bbInherit.assign(source.m_bbInherit.size(), 0);
    cTestPalette common(0, 0), stage(1, 0);
    // Without this link OtherScope returns null, and the stage object has no way to reach the
    // common one to refit it.
    stage.other = &common;
    common.SelectIndex(3);
    common.RunEntryCommand(CMD_ENTRY_CUT);
    stage.SelectIndex(2);
    // Taken after the cut and the selection, so the difference counts only what the insertion
    // causes.
    const int refits = common.refits;
    stage.RunEntryCommand(CMD_ENTRY_INSERT_COPY);
    EXPECT_EQ(common.refits, refits + 1) << "the palette that lost the entry is fitted again";
    EXPECT_EQ(Names(CommonPalette.m_Blocks), "c0 c1 c2 c4 c5");
    EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 c3 s2 s3 s4");
    EXPECT_EQ(Stage.m_PalBlocks.At(2).m_InheritKind, c[1]) << c[0];
    EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
    EXPECT_EQ(g_EditHistory.m_bModified, 1);
  }
  // Pasted into the common palette, an entry inherits from nothing.
  Prepare(6, 5);
  // Set to a kind other than none, so that the none found at the end must come from the insertion.
  Stage.m_PalBlocks.At(3).m_InheritKind = INHERIT_COMMON;
  cTestPalette common(0, 0), stage(1, 0);
  stage.SelectIndex(3);
  stage.RunEntryCommand(CMD_ENTRY_COPY);
  common.SelectIndex(1);
  common.RunEntryCommand(CMD_ENTRY_INSERT_COPY);
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_Name, "s3");
  EXPECT_EQ(CommonPalette.m_Blocks.At(1).m_InheritKind, INHERIT_NONE);
}

TEST(PaletteRules, DeletingMovesTheSelectionAndTheClipboardWithTheEntries) {
  cEditorFixture f("palette_delete");
  Prepare(4, 10);
  cTestPalette stage(1, 0);
  stage.SelectIndex(8);
  stage.RunEntryCommand(CMD_ENTRY_COPY);
  stage.SelectIndex(4);
  stage.RunEntryCommand(CMD_ENTRY_DELETE);
  EXPECT_EQ(g_nEditIndex, 0) << "the deleted selection becomes entry 0";
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_Name, "s0");
  // The copy was taken at 8; removing index 4 shifts that entry to 7, and the clipboard index has
  // to follow.
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_nCopyIndex, 7);

  stage.SelectIndex(6);
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_Name, "s7");
  stage.DeleteEntry(2);
  EXPECT_EQ(g_nEditIndex, 5) << "an entry before the selection: the same entry, one lower";
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_Name, "s7");
  // After the deletions of 4 and 2 the palette reads s0 s1 s3 s5 s6 s7 s8 s9, so index 6 is s8,
  // the copied entry.
  stage.DeleteEntry(6);
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 0) << "the copied entry itself went";
  stage.DeleteEntry(0);
  EXPECT_EQ(Stage.m_PalBlocks.At(0).m_Name, "s0") << "entry 0 stays";
  // Entry 0 offers the menu's appending commands only.
  for (int id : {CMD_ENTRY_EDIT, CMD_ENTRY_CUT, CMD_ENTRY_COPY, CMD_ENTRY_PASTE, CMD_ENTRY_INSERT, CMD_ENTRY_INSERT_COPY,
                 CMD_ENTRY_DELETE})
    EXPECT_EQ(stage.PopupItemEnabled(id, 0), 0) << id;
  EXPECT_EQ(stage.PopupItemEnabled(CMD_ENTRY_APPEND, 0), 1);
  // Appending a copy is off too, because the clipboard was emptied when its entry was deleted.
  EXPECT_EQ(stage.PopupItemEnabled(CMD_ENTRY_APPEND_COPY, 0), 0);
}

TEST(PaletteRules, TheNumberOfEntries) {
  cEditorFixture f("palette_count");
  Prepare(10, 10);
  cTestPalette stage(1, 0), common(0, 0);
  stage.SelectIndex(7);
  stage.RunEntryCommand(CMD_ENTRY_COPY);
  // The answer is the highest index, not the size: 3 leaves the four entries 0 to 3, and 7 further
  // down gives eight.
  stage.countAnswer = 3;
  stage.RunEntryCommand(CMD_PALETTE_COUNT);
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s2 s3");
  // Both the selection and the copy were at 7, which no longer exists, so the selection falls back
  // to 0 and the clipboard empties.
  EXPECT_EQ(g_nEditIndex, 0);
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);

  // New stage entries refer to the common entries of their own numbers.
  PrjOption.m_DefInheritKind[0][0] = INHERIT_COMMON;
  NameBlocks(Stage.m_PalBlocks, 5, "s", true);
  stage.countAnswer = 7;
  stage.RunEntryCommand(CMD_PALETTE_COUNT);
  ASSERT_EQ(Stage.m_PalBlocks.size(), 8u);
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(Stage.m_PalBlocks.At(i).m_InheritKind, INHERIT_COMMON) << i;
    EXPECT_EQ(Stage.m_PalBlocks.At(i).m_InheritIndex, i);
  }
  // Entry 4 was there before the growth, so the default kind must not be applied to it.
  EXPECT_EQ(Stage.m_PalBlocks.At(4).m_InheritKind, INHERIT_NONE);

  // A common palette's new entries are the project's default record; a
  // cancelled question changes nothing.
  PrjOption.m_DefBlock.m_Name = "default";
  common.countAnswer = 11;
  common.RunEntryCommand(CMD_PALETTE_COUNT);
  EXPECT_EQ(CommonPalette.m_Blocks.At(11).m_Name, "default");
  // The default kind for new stage entries is still INHERIT_COMMON here, and it must not reach the
  // common palette.
  EXPECT_EQ(CommonPalette.m_Blocks.At(11).m_InheritKind, INHERIT_NONE);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  common.countAnswer = -1;
  common.RunEntryCommand(CMD_PALETTE_COUNT);
  EXPECT_EQ(CommonPalette.m_Blocks.size(), 12u);
}

TEST(PaletteRules, ARightClickEditsAnyEntryButTheFirst) {
  cEditorFixture f("palette_right_click");
  Prepare(2, 2);
  cTestPalette stage(1, 0);
  EXPECT_EQ(stage.ScrollMax(), 0);
  stage.OnRightClick(0);
  // With two entries the valid indexes are 0 and 1, so 2 lies just past the end and is ignored
  // like entry 0.
  stage.OnRightClick(2);
  EXPECT_EQ(stage.sheets, 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  stage.OnRightClick(1);
  EXPECT_EQ(stage.sheets, 1);
  EXPECT_EQ(g_nEditMode, 1);
  // The sheet edits the palette's own entry, not a copy, which fits the palette counting as
  // modified at once.
  EXPECT_EQ(g_pEditBlock, &Stage.m_PalBlocks.At(1));
  EXPECT_EQ(f.m_View.sheetHold, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  // In menu mode a right click counts the palette as changed.
  g_EditHistory.SetRightClickMode(1);
  cTestPalette common(0, 0);
  common.OnRightClick(1);
  EXPECT_EQ(common.sheets, 0);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  g_nEditMode = 0;
}

TEST(PaletteRules, SelectionStampStatusAndScrolling) {
  cEditorFixture f("palette_select");
  Prepare(30, 12);
  cTestPalette common(0, 0), stage(1, 0);
  stage.m_nTopRow = 1;
  // Cells are 32 pixels wide and high, eight to a row: 40 / 32 is column 1, 70 / 32 is row 2, and
  // the top row adds 1, giving 25. The stage has only 12 entries, so IndexAt does not check the
  // count; SelectIndex does.
  EXPECT_EQ(stage.IndexAt(40, 70), 1 + 3 * 8);
  EXPECT_EQ(stage.IndexAt(256, 0), -1);
  EXPECT_EQ(stage.SelectIndex(12), 0) << "beyond the entries";
  ASSERT_EQ(stage.SelectIndex(3), 1);
  EXPECT_EQ(stage.StatusText(), "3 : s3");
  EXPECT_EQ(common.StatusText(), "") << "the selection is the stage window's";
  // The pen's inherit kind comes from the project options, in row 2 for a stage entry and row 1
  // for a common one.
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_InheritKind, PrjOption.m_DefInheritKind[2][0]);

  common.SelectIndex(20);
  const cEdBlock& pen = g_EditHistory.m_PenBlock.At(0);
  EXPECT_EQ(pen.m_Name, "c20");
  EXPECT_EQ(pen.m_InheritKind, PrjOption.m_DefInheritKind[1][0]);
  EXPECT_EQ(pen.m_InheritIndex, 20);
  EXPECT_EQ(g_EditHistory.m_nStampWidth * g_EditHistory.m_nStampHeight, 1);
  // Thirty entries at eight to a row take four rows, so the last row that can be on top is 3.
  EXPECT_EQ(common.ScrollMax(), 3);

  // One notch is 120, so 360 is three. Turning away scrolls up a row per notch, while the same
  // turn the other way gives a single row.
  EXPECT_EQ(PaletteWheelRows(Wheel(360)), -3) << "three notches away from the author";
  EXPECT_EQ(PaletteWheelRows(Wheel(-360)), 1) << "toward the author: one row";
  // Nine entries need two rows, hence 64. A thousand would need 125 rows but stop at 30, or 960.
  // Less room cuts the height to exactly what is available, 100 here, without rounding to whole
  // rows, but never below one row of 32.
  struct Fit {
    int count, available, height;
  } fits[] = {{1, 1000, 32}, {2, 1000, 32}, {9, 1000, 64}, {10, 1000, 64}, {1000, 2000, 960}, {100, 100, 100}, {100, 5, 32}};
  for (const Fit& c : fits) EXPECT_EQ(PaletteFitHeight(c.count, c.available), c.height) << c.count << " " << c.available;
}

}  // namespace
