// The rules of the stage settings sheet and the stage options: hidden widths,
// memory figures, the store of a new size, the enable tables, the list rows;
// the undo count and wheel direction of the options.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "datamodel/globals.h"
#include "editor/main/stage_options.h"
#include "editor/main/stage_settings.h"
#include "editor/main/tests/editor_test_util.h"
#include "tools/make_default/sample_game.h"

using namespace editor_test;

namespace {

TEST(StageSettings, HiddenWidthsKeepEachLimitWithinTheStage) {
  struct {
    int w, h, left, right, top, bottom;
    cHiddenWidths hidden;
  } cases[] = {
      {20, 15, 3, 19, 0, 14, {0, 0, 0, 0}},        // a limit past the stage shows what the stage allows
      {100, 15, 0, 60, 0, 14, {0, 39, 0, 0}},      // columns 61..99 are beyond the right limit
      {100, 60, 30, 511, 45, 20, {30, 0, 45, 39}},
      {5, 3, 4, 19, 2, 14, {0, 0, 0, 0}},          // the edits take 1, the stage is at least a screen
  };
  for (const auto& c : cases) {
    const cHiddenWidths h = HiddenWidths(c.w, c.h, c.left, c.right, c.top, c.bottom);
    EXPECT_EQ(h.nLeft, c.hidden.nLeft) << c.w << "x" << c.h;
    EXPECT_EQ(h.nRight, c.hidden.nRight) << c.w << "x" << c.h;
    EXPECT_EQ(h.nTop, c.hidden.nTop) << c.w << "x" << c.h;
    EXPECT_EQ(h.nBottom, c.hidden.nBottom) << c.w << "x" << c.h;
  }
  EXPECT_EQ(HiddenWidthText(39), "隠れる幅 39(bl)");
}

TEST(StageSettings, MemoryFiguresCountSignedAndWarnBelowTheUndoCount) {
  const int64_t s20 = StageSnapshotBytes(20, 15), s100 = StageSnapshotBytes(100, 60);
  EXPECT_EQ(s20, kSnapshotBytesPerCell * 32 * 15);
  EXPECT_EQ(s100, kSnapshotBytesPerCell * 128 * 60) << "the grid's pitch is the width's power of two";
  // Plenty of memory: many steps fit.
  cStageMemory m = StageMemoryFigures(100, 60, 20, 15, 100 * s100);
  EXPECT_EQ(m.nUsed, 2 * s100);
  EXPECT_EQ(m.nLimit, s20 + 100 * s100);
  EXPECT_EQ(m.nPossible, (m.nLimit - m.nUsed) / s100);
  EXPECT_EQ(UndoWarningText(9, m.nPossible), "");
  // The new size needs more than there is: no step, and the warning.
  m = StageMemoryFigures(512, 512, 20, 15, 1024);
  EXPECT_GT(m.nUsed, m.nLimit);
  EXPECT_EQ(m.nPossible, 0);
  EXPECT_EQ(UndoWarningText(1, m.nPossible), "※元に戻せる回数 1 → 0");
  EXPECT_EQ(UndoWarningText(0, 0), "") << "an undo count of 0 needs nothing";
  // A width below the minimum counts as the stored 20.
  EXPECT_EQ(StageMemoryFigures(5, 3, 20, 15, 0).nUsed, 2 * s20);
  const cStageMemory shown = {2048 * 1024, int64_t{5} << 40, 0};
  EXPECT_EQ(StageMemoryText(shown), "     2048 KB\r\n4294967295 KB\r\n") << "kept within the figure's width";
}

TEST(StageSettings, ANewSizeIsStoredWithinTheMemoryAndFailuresLeaveTheStage) {
  cEditorFixture f("stage_size");
  Stage.SetSize(30, 20, 0, 0);
  Stage.m_BlockGrid.At(Stage.CellIndex(29, 19)) = Block(7);
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.InitHistory(Stage);
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);

  // Below the minimum: 20 x 15 is stored; a shrink needs no memory.
  Ports().freeMemory = 0;
  EXPECT_EQ(StoreStageSize(Stage, 5, 3, 0, 0, 1), SIZE_CHANGED);
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(Stage.m_Height, 15);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0) << "the snapshots went first";
  EXPECT_EQ(Ports().waitOpen, 0);
  EXPECT_EQ(StoreStageSize(Stage, 20, 15, 0, 0, 1), SIZE_UNCHANGED);

  // A growth needs twice the new snapshot.
  Stage.m_BlockGrid.At(Stage.CellIndex(19, 14)) = Block(9);
  const int64_t s = StageSnapshotBytes(40, 15);
  Ports().freeMemory = 2 * s - 1;
  EXPECT_EQ(StoreStageSize(Stage, 40, 15, 0, 0, 1), SIZE_NO_MEMORY);
  EXPECT_TRUE(Shown("エラー|メモリ不足により、サイズの変更に失敗しました！"));
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(StoreStageSize(Stage, 40, 15, 0, 0, 0), SIZE_NO_MEMORY);
  EXPECT_EQ(Boxes().shown.size(), 1u) << "a second pass of one apply does not say it again";
  Ports().freeMemory = 2 * s;
  EXPECT_EQ(StoreStageSize(Stage, 40, 15, 1, 0, 1), SIZE_CHANGED);
  EXPECT_EQ(Stage.m_Width, 40);
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(39, 14)).m_GraphicNo, 9) << "grown to the left";

  // A resize the stage refuses (every surviving cell holds a character and
  // the player is cut off) is reported; the stage keeps size and placements.
  Boxes() = cBoxScript();
  for (int32_t y = 0; y < 15; ++y)
    for (int32_t x = 0; x < 40; ++x) Stage.m_CharaGrid.At(Stage.CellIndex(x, y)) = Chara(7, 1);
  Stage.m_CharaGrid.At(Stage.CellIndex(39, 14)) = Chara(5, 0);
  EXPECT_EQ(StoreStageSize(Stage, 20, 15, 0, 0, 1), SIZE_FAILED);
  EXPECT_TRUE(Shown("エラー|サイズの変更に失敗しました！"));
  EXPECT_EQ(Stage.m_Width, 40);
  EXPECT_EQ(Stage.FindPlayer().x, 39);
  EXPECT_EQ(Ports().waitOpen, 0);
}

TEST(StageSettings, EnableTablesFollowTheirSwitches) {
  // Basic page: each limit switch its edit and hidden width, the time limit
  // its two edits, "no wait after a clear" the five ranking boxes.
  auto on = Evaluate(kStageBasicRules, {{1265, 1}, {1266, 0}, {1267, 1}, {1268, 0}, {1269, 1}, {1285, 1}});
  ExpectEnabled(on, {{11214, 1}, {1429, 1}, {11216, 0}, {1430, 0}, {1258, 1}, {1262, 1}});
  for (uint16_t id : kStageRankBoxes) {
    EXPECT_EQ(on[id].bEnabled, 0) << id;
    EXPECT_EQ(on[id].bClear, 0) << "the ranking kinds keep their values";
  }
  auto off = Evaluate(kStageBasicRules, {});
  for (uint16_t id : kStageRankBoxes) EXPECT_EQ(off[id].bEnabled, 1) << id;
  EXPECT_EQ(off[1258].bEnabled, 0);

  // Advanced page: every removal switch its margin.
  std::map<int, int> states;
  for (int g = 0; g < 5; ++g) states[kVanishRows[g].awSwitch[g % 4]] = 1;
  auto vanish = Evaluate(kStageAdvancedRules, states);
  ASSERT_EQ(vanish.size(), 20u);
  for (int g = 0; g < 5; ++g)
    for (int e = 0; e < 4; ++e) EXPECT_EQ(vanish[kVanishRows[g].awMargin[e]].bEnabled, e == g % 4 ? 1 : 0);

  // Advanced page 2: a range shown not at all has no colour.
  auto display = Evaluate(kStageAdvanced2Rules, {{1318, 0}, {1268, 1}, {1274, 2}, {1278, 0}});
  ExpectEnabled(display, {{1319, 0}, {1269, 1}, {1275, 1}, {1279, 0}});

  // Background dialog: a colour layer has no image and no scrolling.
  auto colour = Evaluate(kBackRules, {{IDC_BK_USE_COLOR, 1}});
  auto image = Evaluate(kBackRules, {{IDC_BK_USE_COLOR, 0}});
  for (int id : {IDC_BK_IMAGE, IDC_BK_BROWSE, IDC_BK_SPEED_X, IDC_BK_SPEED_Y, IDC_BK_AUTO_X, IDC_BK_AUTO_Y}) {
    EXPECT_EQ(colour[id].bEnabled, 0) << id;
    EXPECT_EQ(image[id].bEnabled, 1) << id;
  }
  EXPECT_EQ(colour[IDC_BK_COLOR].bEnabled, 1);
  EXPECT_EQ(image[IDC_BK_COLOR].bEnabled, 0);
}

TEST(StageSettings, EveryControlIsBoundOnceAndHitRangesShowTheirDefaults) {
  std::set<int> basic, advanced2;
  auto once = [](std::set<int>& ids, int id) { EXPECT_TRUE(ids.insert(id).second) << id; };
  once(basic, kStageNameBind.wID);
  for (const auto& b : kStageBasicEdits) once(basic, b.wID);
  for (const auto& b : kStageBasicChecks) once(basic, b.wID);
  for (const auto& b : kStageScrollCombos) once(basic, b.wID);
  for (const auto& b : kStageResizeCombos) once(basic, b.wID);
  for (uint16_t id : kStageRankBoxes) once(basic, id);
  once(basic, kStageGravityBind.wID);
  for (const auto& r : kHitRangeRows) {
    once(advanced2, r.wWidth);
    once(advanced2, r.wHeight);
    if (r.wPos) once(advanced2, r.wPos);
  }
  for (const auto& b : kHitDisplayCombos) once(advanced2, b.wID);

  const cStage defaults;
  EXPECT_EQ(HitRangeLabel("歩行時：対ブロック", kHitRangeRows[0], defaults), "歩行時：対ブロック (16,24,下)");
  EXPECT_EQ(HitRangeLabel("飛行時：対キャラ", kHitRangeRows[3], defaults), "飛行時：対キャラ (16,16,中)");
  EXPECT_EQ(HitRangeLabel("対ショット", kHitRangeRows[5], defaults), "対ショット (12,8)");
  EXPECT_EQ(HitRangeLabel("対キャラ", kHitRangeRows[8], defaults), "対キャラ (12,24,下)");
}

TEST(StageSettings, BackgroundRowsShowTheColourOrTheImage) {
  cStageBack colour;
  colour.m_UseColor = 1;
  colour.m_ColorNo = 42;
  cStageBack image;
  image.m_ShowAtStart = 0;
  image.m_Image = "bmp\\back\\sky.bmp";
  cString text;
  StageBackRowText(text, 0, &colour);
  EXPECT_EQ(text, "○ 色番号42");
  StageBackRowText(text, 1, &image);
  EXPECT_EQ(text, "‐ bmp\\back\\sky.bmp");
}

TEST(StageOptions, TheUndoCountNeedsMemoryOnlyToGrow) {
  cEditorFixture f("stage_options");
  Stage.SetSize(200, 100, 0, 0);
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.InitHistory(Stage);
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  ASSERT_EQ(g_EditHistory.m_nUndoLevel, 1);

  // 1 -> 9 without the memory: the count stays, the wheel and the modified
  // flag are stored, and the history goes on.
  Ports().freeMemory = kSnapshotBytesPerCell * Stage.m_Pitch * Stage.m_Height * 8 * 2 - 1;
  ApplyStageOptions(Stage, 9, 1);
  EXPECT_EQ(Stage.m_UndoCount, 1);
  EXPECT_EQ(Stage.m_WheelDir, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_TRUE(Shown("エラー|メモリ不足により、「元に戻せる回数」が変更できませんでした！"));
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);

  // With the memory: raised, and the history restarts.
  Ports().freeMemory = int64_t{1} << 40;
  ApplyStageOptions(Stage, 9, 0);
  EXPECT_EQ(Stage.m_UndoCount, 9);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 9);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);

  // Lowering never needs memory and also restarts the history.
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  Ports().freeMemory = 0;
  Boxes() = cBoxScript();
  ApplyStageOptions(Stage, 0, 0);
  EXPECT_EQ(Stage.m_UndoCount, 0);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
  EXPECT_TRUE(Boxes().shown.empty());

  // OK without a change still marks the stage modified.
  g_EditHistory.m_bModified = 0;
  ApplyStageOptions(Stage, 0, 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_GT(f.m_View.refreshes, 0);
}

// The sheet's edits keep a value within their range: the template's stages
// hold values that the sheet's OK leaves as they are, so a stage opened and
// applied unchanged saves back to the same bytes.
TEST(StageSettings, TheTemplateStagesKeepTheirValuesThroughTheSheet) {
  stage_test::cProjectFolder folder("sheet_template_stages");
  ASSERT_EQ(WriteSampleProject(), 1);
  int stages = 0;
  for (const auto& e : std::filesystem::directory_iterator("default/mapq")) {
    cStage stage;
    const std::string path = "default\\mapq\\" + e.path().filename().string();
    ASSERT_EQ(stage.LoadFile(path.c_str()), 1) << path;
    ++stages;
    for (const auto& bind : kStageBasicEdits) {
      const int32_t value = stage.*bind.lpField;
      EXPECT_TRUE(value >= bind.Min && value <= bind.Max) << path << " control " << bind.wID << ": " << value;
    }
  }
  EXPECT_GE(stages, 6);
}

}  // namespace
