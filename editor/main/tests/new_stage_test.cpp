// The new stage: from a template file or cleared, with each palette choice,
// and every failure leaving the open stage as it was.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/new_stage.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"

using namespace editor_test;

namespace {

void SaveNamedStage(const char* path, const char* name, int width) {
  // A local stage is saved, so the global Stage is not touched.
  cStage s;
  s.SetSize(width, 15, 0, 0);
  s.Normalize();
  s.m_Name = name;
  ASSERT_EQ(s.SaveFile(path), 1);
}

// An open, modified stage with a history of one step, as the author has it.
void OpenSomeStage() {
  // The history is started after the block is placed and then gets one step, so its undo level is
  // 1. ExpectOpenStageKept compares with the values set here, so the two must change together.
  Stage.Clear();
  Stage.SetSize(30, 15, 0, 0);
  Stage.Normalize();
  Stage.m_Name = "open";
  Stage.m_BlockGrid.At(0) = Block(4);
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.m_StagePath = "data\\mapq\\open.mapq_776";
  g_EditHistory.InitHistory(Stage);
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
}

void ExpectOpenStageKept() {
  EXPECT_EQ(Stage.m_Name, "open");
  EXPECT_EQ(Stage.m_Width, 30);
  EXPECT_EQ(Stage.m_BlockGrid.At(0).m_GraphicNo, 4);
  EXPECT_EQ(g_EditHistory.m_StagePath, "data\\mapq\\open.mapq_776");
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1) << "the history stays";
  // The wait window has to be closed again on the failing path too.
  EXPECT_EQ(Ports().waitOpen, 0);
}

cEditConfig Config(const char* templatePath, int palette, const char* paletteFile = "") {
  cEditConfig c;
  c.m_NewStageTemplate = templatePath;
  c.m_NewStagePalette = palette;
  c.m_NewStagePalFile = paletteFile;
  return c;
}

TEST(NewStage, AnEmptyTemplateGivesAClearedStageThatIsOpenAndUntitled) {
  cEditorFixture f("new_cleared");
  OpenSomeStage();
  // The open stage is 30 wide, has a name and holds block 4 in cell 0, so the width of 20, the
  // empty name and the empty cell checked below cannot be left over from it.
  ASSERT_EQ(MakeNewStage(Config("", NEWPAL_EMPTY)), 1);
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(Stage.m_Height, 15);
  EXPECT_EQ(Stage.m_Name, "");
  EXPECT_EQ(Stage.m_BlockGrid.At(0).m_GraphicNo, 0);
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(g_EditHistory.m_StagePath, "");
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0) << "the old stage's snapshots are gone";
  // Choice 1: one default entry per kind, padded to two by the normalisation.
  EXPECT_EQ(Stage.m_PalBlocks.size(), 2u);
  EXPECT_EQ(Stage.m_PalCharas.size(), 2u);
  EXPECT_EQ(Stage.m_PalItems.size(), 2u);
  EXPECT_TRUE(FileExists(ProjectPaths[kPathEditConfig].c_str())) << "the settings are kept for the next run";
  EXPECT_EQ(Ports().waitOpen, 0);
  EXPECT_EQ(Ports().waitOpenedTimes, 1);
  EXPECT_TRUE(Boxes().shown.empty());
}

TEST(NewStage, TheNewestVersionOfTheTemplateIsRead) {
  cEditorFixture f("new_newest");
  SaveNamedStage("data\\mapq\\t.mapq_700", "v700", 25);
  SaveNamedStage("data\\mapq\\t.mapq_776", "v776", 40);
  // The settings name the 700 file while a 776 file of the same name lies beside it. The differing
  // width shows that the content, not just the name, comes from the newer one.
  ASSERT_EQ(MakeNewStage(Config("data\\mapq\\t.mapq_700", NEWPAL_TEMPLATE)), 1);
  EXPECT_EQ(Stage.m_Name, "v776");
  EXPECT_EQ(Stage.m_Width, 40);
}

TEST(NewStage, CopyingTheCommonPaletteInheritsEachEntryAsTheProjectSays) {
  cEditorFixture f("new_common");
  CommonPalette.m_Blocks.resize(10);
  CommonPalette.m_Charas.resize(10);
  for (int i = 1; i < 10; ++i) {
    // Block entries get 101 to 109 and character entries 201 to 209, while entry 0 of both keeps
    // its defaults.
    CommonPalette.m_Blocks.At(i).m_GraphicNo = static_cast<int16_t>(100 + i);
    CommonPalette.m_Charas.At(i).m_GraphicNo = static_cast<int16_t>(200 + i);
  }
  // Stage palette entries of blocks inherit everything from the common
  // palette; characters do not inherit (the project's default).
  PrjOption.m_DefInheritKind[0][0] = 1;
  for (auto& flag : PrjOption.m_DefInheritCheck[0][0]) flag = 1;
  ASSERT_EQ(MakeNewStage(Config("", NEWPAL_COMMON)), 1);
  ASSERT_EQ(Stage.m_PalBlocks.size(), 10u);
  EXPECT_EQ(Stage.m_PalBlocks.At(0).m_GraphicNo, 0) << "entry 0 holds defaults";
  EXPECT_EQ(Stage.m_PalBlocks.At(0).m_InheritKind, 0);
  for (int i = 1; i < 10; ++i) {
    const cEdBlock& b = Stage.m_PalBlocks.At(i);
    // Kind 1 with index i links the entry to entry i of the common palette, and the project's
    // flags are copied with it. The graphic is filled in as well, so the entry itself already
    // holds 100 + i.
    EXPECT_EQ(b.m_InheritKind, 1) << i;
    EXPECT_EQ(b.m_InheritIndex, i) << i;
    EXPECT_EQ(b.m_GraphicNo, 100 + i) << i;
    EXPECT_EQ(std::vector<int8_t>(b.m_bbInherit.begin(), b.m_bbInherit.end()),
              std::vector<int8_t>(PrjOption.m_DefInheritCheck[0][0].begin(), PrjOption.m_DefInheritCheck[0][0].end()));
  }
  ASSERT_EQ(Stage.m_PalCharas.size(), 10u);
  EXPECT_EQ(Stage.m_PalCharas.At(3).m_InheritKind, 0);
  EXPECT_EQ(Stage.m_PalCharas.At(3).m_GraphicNo, 203) << "a copy, with no source";
}

TEST(NewStage, APaletteFileReplacesTheTemplatesPalette) {
  cEditorFixture f("new_palette_file");
  cStage source;
  source.Normalize();
  source.m_PalBlocks.resize(5);
  source.m_PalBlocks.At(4).m_GraphicNo = 44;
  ASSERT_EQ(source.SavePalette("data\\setq\\p.setq"), 1);
  ASSERT_EQ(MakeNewStage(Config("", NEWPAL_FILE, "data\\setq\\p.setq")), 1);
  // Five entries cannot be mistaken for the two that a cleared stage has after normalisation.
  ASSERT_EQ(Stage.m_PalBlocks.size(), 5u);
  EXPECT_EQ(Stage.m_PalBlocks.At(4).m_GraphicNo, 44);
}

TEST(NewStage, AMissingFileIsNamedAndChangesNothing) {
  cEditorFixture f("new_missing");
  struct {
    const char* templatePath;
    int palette;
    const char* paletteFile;
    const char* message;
  } cases[] = {
      {"", NEWPAL_FILE, "data\\setq\\none.setq", "ステージパレットファイル data\\setq\\none.setq が見つかりません！"},
      {"data\\mapq\\none.mapq_776", NEWPAL_EMPTY, "", "ステージファイル data\\mapq\\none.mapq_776 が見つかりません！"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh box script and a fresh stage, so that a message or a change from the
    // case before cannot pass for this one's.
    Boxes() = cBoxScript();
    OpenSomeStage();
    // In the first case the template is empty and only the palette file is missing, so that must
    // be noticed before the open stage is given up.
    EXPECT_EQ(MakeNewStage(Config(c.templatePath, c.palette, c.paletteFile)), 0);
    EXPECT_TRUE(Shown(c.message)) << c.message;
    ExpectOpenStageKept();
  }
}

// A template or palette file that is there but not whole is named after the
// wait window has closed, and changes nothing; so is a template that cannot
// be read at all (a width no stage has).
TEST(NewStage, ADamagedFileIsNamedOnceTheWaitIsOverAndChangesNothing) {
  cEditorFixture f("new_damaged");
  SaveNamedStage("data\\mapq\\t.mapq_776", "t", 20);
  const testing_util::Bytes stage = testing_util::ReadAll("data\\mapq\\t.mapq_776");
  testing_util::Bytes wide = stage;
  // The width is stored low byte first: 0x0F + 0x27 * 256 = 15 + 9984 = 9999. The file keeps its
  // full length, so it does not fail as one cut short.
  wide[8] = 0x0F;
  wide[9] = 0x27;  // 9999 cells wide
  cStage source;
  source.Normalize();
  source.m_PalBlocks.resize(5);
  ASSERT_EQ(source.SavePalette("data\\setq\\p.setq"), 1);
  const testing_util::Bytes palette = testing_util::ReadAll("data\\setq\\p.setq");
  auto half = [](const testing_util::Bytes& b) {
    return testing_util::Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2));
  };
  const char* const kStageBox = "エラー|ステージファイル data\\mapq\\bad.mapq_776 が破損しているため開けません！\nファイルは変更していません。";
  const char* const kPaletteBox =
      "エラー|ステージパレット data\\setq\\bad.setq が破損しているため読み込めません！\nファイルは変更していません。";
  struct Case {
    const char* file;
    testing_util::Bytes bytes;
    int palette;
    const char* box;
  } cases[] = {
      {"data\\mapq\\bad.mapq_776", half(stage), NEWPAL_EMPTY, kStageBox},
      {"data\\mapq\\bad.mapq_776", wide, NEWPAL_EMPTY, kStageBox},
      {"data\\setq\\bad.setq", half(palette), NEWPAL_FILE, kPaletteBox},
      {"data\\setq\\bad.setq", testing_util::Bytes(), NEWPAL_FILE, kPaletteBox},
  };
  for (const Case& c : cases) {
    Boxes() = cBoxScript();
    OpenSomeStage();
    ASSERT_TRUE(testing_util::WriteAll(c.file, c.bytes));
    // The damaged file goes in as the template or as the palette, and the other path stays empty.
    // The palette cases thus begin from a cleared stage and involve no template file.
    const bool fromStage = c.palette != NEWPAL_FILE;
    EXPECT_EQ(MakeNewStage(Config(fromStage ? c.file : "", c.palette, fromStage ? "" : c.file)), 0);
    ASSERT_EQ(Boxes().shown.size(), 1u) << c.box;
    EXPECT_EQ(Boxes().shown[0], c.box);
    EXPECT_EQ(Boxes().overWait[0], 0) << "the wait window closed before the box";
    // The box says that the file was not changed; the bytes are read back to hold it to that.
    EXPECT_EQ(testing_util::ReadAll(c.file), c.bytes);
    ExpectOpenStageKept();
    DeleteFileAt(c.file);
  }
}

TEST(NewStage, TheDiscardQuestionIsAskedOnlyForAnOpenStage) {
  cEditorFixture f("new_question");
  // With no stage open there is nothing to discard, so the result is 1 without a box.
  EXPECT_EQ(ConfirmDiscardStage(), 1);
  EXPECT_TRUE(Boxes().shown.empty());
  g_EditHistory.m_bStageOpen = 1;
  // The answers are used in order: No gives 0, which keeps the stage, and Yes gives 1. Two boxes
  // in the end mean one for each of these calls.
  Boxes().answers = {kNo, kYes};
  EXPECT_EQ(ConfirmDiscardStage(), 0);
  EXPECT_EQ(ConfirmDiscardStage(), 1);
  ASSERT_EQ(Boxes().shown.size(), 2u);
  EXPECT_EQ(Boxes().shown[0], "新規作成の確認|現在のステージは破棄されます。\n新規作成しますか？\n");
}

}  // namespace
