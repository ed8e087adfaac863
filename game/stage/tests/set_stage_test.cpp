/*
 * Checks what SetStage builds from a stage definition and what later summons add to it. The stage
 * tests make a 20 x 15 stage, edit its placements where needed, hand it to UseStage and then call
 * SetStage on the fixture's scene. Results are read from the scene and from the global grid and
 * lists, which the tests share. Summons come last, as they work on the stage already set. The
 * substep distribution is tested alone, without a stage.
 */
#include <gtest/gtest.h>

#include "datamodel/shot.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {
class SetStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
  }
  // The scene is a member of the fixture and dies with it, so the global pointer must not outlive
  // the test.
  void TearDown() override { g_lpStageScene = nullptr; }
  cStageScene m_Scene;
};

// The width with its margins is 20 + 2 * 10 = 40 cells, rounded up to 64 = 1 << 6 so that a row
// can be found by shifting. The height, 15 + 20 = 35, is not rounded.
TEST_F(SetStageTest, GridPitchIsAPowerOfTwo) {
  UseStage(MakeStage(20, 15, 1, 1));
  m_Scene.SetStage(0, 1);
  EXPECT_EQ(m_Scene.m_ScrollX.m_nPitch, 64);
  EXPECT_EQ(m_Scene.m_ScrollX.m_nShift, 6);
  EXPECT_EQ(m_Scene.m_ScrollY.m_nPitch, 35);
  EXPECT_EQ(g_BlockGrid.size(), 35u * 64u);
}

// With n 10 and p 3 the marks lie 10 / 3 = 3 apart and stop after three, so 9 stays unmarked. A p
// of 0, or one above n, marks every substep.
TEST(ShotCheck, Distribution) {
  struct Case {
    int n, p;
    std::vector<int> set;
  } cases[] = {{10, 3, {0, 3, 6}}, {4, 3, {0, 1, 2}}, {4, 0, {0, 1, 2, 3}}, {2, 5, {0, 1}}, {0, 3, {}}};
  for (const Case& c : cases) {
    cCheckedVector<int32_t> out;
    ShotCheckSubsteps(out, c.n, c.p);
    std::vector<int> set;
    for (int i = 0; i < static_cast<int>(out.size()); ++i)
      if (out[static_cast<size_t>(i)]) set.push_back(i);
    EXPECT_EQ(set, c.set) << "n " << c.n << " p " << c.p;
  }
}

TEST_F(SetStageTest, CarriedItemIsNotCreatedTwice) {
  cStage s = MakeStage(20, 15, 1, 1);
  cEdItem item;
  item.m_GraphicNo = 1;
  item.m_X = 6;
  item.m_Y = 6;
  s.m_ItemGrid.push_back(item);
  item.m_X = 8;
  s.m_ItemGrid.push_back(item);
  // Ordinal 0 is the first entry of m_ItemGrid, the one on the enemy's own cell.
  PlaceEnemy(s, 6, 6).m_ItemOrdinal = 0;
  UseStage(s);
  m_Scene.SetStage(0, 1);
  ASSERT_EQ(g_CharaList.size(), 1u);
  EXPECT_NE(g_CharaList.front().GetCarriedItem(), nullptr);
  ASSERT_EQ(g_ItemList.size(), 1u);
  const cItemObj& left = g_ItemList.front();
  EXPECT_EQ(static_cast<int>(left.m_dX) - left.m_nImageOfsX, (8 + 10) * 32) << "the item of column 8";
}

// The hero carries no item: an item on the hero's placement cell stays an
// item of the stage instead of being lost.
TEST_F(SetStageTest, AnItemOnTheHerosCellStaysInTheStage) {
  cStage s = MakeStage(20, 15, 1, 1);
  cEdItem item;
  item.m_GraphicNo = 1;
  item.m_X = 1;
  item.m_Y = 1;
  s.m_ItemGrid.push_back(item);
  s.m_CharaGrid.At(0).m_ItemOrdinal = 0;
  UseStage(s);
  m_Scene.SetStage(0, 1);
  EXPECT_TRUE(g_CharaList.empty());
  EXPECT_EQ(g_ItemList.size(), 1u);
}

TEST_F(SetStageTest, ClonesOutsideTheStageAreSkipped) {
  cStage s = MakeStage(20, 15, 1, 1);
  // The world is the stage with 10 cells of margin on every side. Copies at
  // columns 19, 27 (in the margin) and 35 (past it): the last one is skipped.
  cEdChara& e = PlaceEnemy(s, 19, 5);
  e.m_CloneCount = 2;
  e.m_OffsetXPerClone = 8 * 32;
  UseStage(s);
  m_Scene.SetStage(0, 1);
  ASSERT_EQ(g_CharaList.size(), 2u);
  EXPECT_EQ(g_CharaList.front().m_sClone, 0);
  EXPECT_EQ(g_CharaList.back().m_sClone, 1);
  // The skipped copy uses up no id.
  EXPECT_EQ(m_Scene.m_nNextCharaId, 3);  // the hero and two characters

  cStage t = MakeStage(20, 15, 1, 1);
  cEdChara& f = PlaceEnemy(t, 5, 5);
  f.m_CloneCount = 2;
  f.m_OffsetXPerClone = 32;
  UseStage(t);
  // Copies at columns 5, 6 and 7 all fit. The count also shows that a second SetStage replaces the
  // characters of the first instead of adding to them.
  m_Scene.SetStage(0, 1);
  EXPECT_EQ(g_CharaList.size(), 3u);
}

int AlwaysBlocked(cChara&) { return 1; }

TEST_F(SetStageTest, SummonOntoABlockedPlaceUsesNoId) {
  UseStage(MakeStage(20, 15, 1, 1));
  m_Scene.SetStage(0, 1);
  cStagePasses p;
  p.lpfnIsPlaceBlocked = AlwaysBlocked;
  SetStagePasses(p);
  cEdShot param;
  cEdChara def;
  def.m_GraphicNo = 2;
  int id = 5;
  m_Scene.SummonChara(g_CharaList, 400, 400, 1, 0, param, def, id, nullptr);
  // The id is advanced by the call itself, and only when a character is really made: 5 stays 5
  // here and becomes 6 below.
  EXPECT_EQ(id, 5);
  EXPECT_TRUE(g_CharaList.empty());
  SetStagePasses(cStagePasses());
  param.m_UseRange = 1;
  param.m_Range = 5;
  m_Scene.SummonChara(g_CharaList, 400, 400, 1, 0, param, def, id, nullptr);
  EXPECT_EQ(id, 6);
  ASSERT_EQ(g_CharaList.size(), 1u);
  // Each unit of range lasts 6 frames of m_SubSteps updates, so a range of 5 gives 30 frames.
  EXPECT_EQ(g_CharaList.front().m_nLife, 5 * g_Stage.m_SubSteps * 6);
}

TEST_F(SetStageTest, ToggleSummonChangesACellOnce) {
  UseStage(MakeStage(20, 15, 1, 1));
  m_Scene.SetStage(0, 1);
  cEdShot param;
  param.m_BlockSummonType = 2;
  cEdBlock block;
  block.m_GraphicNo = 4;
  const double x = 15 * 32, y = 15 * 32;
  m_Scene.m_vToggledCells.clear();
  EXPECT_EQ(m_Scene.SummonBlock(x, y, param, block), 0);
  // A second toggle at the same spot would undo the first; the cell must still hold graphic 4
  // afterwards.
  EXPECT_EQ(m_Scene.SummonBlock(x, y, param, block), 0);
  // Row 15 and column 15 with a shift of 6 give cell 15 * 64 + 15 = 975.
  const int c = (15 << m_Scene.m_ScrollX.m_nShift) + 15;
  EXPECT_EQ(g_BlockGrid.At(c).m_GraphicNo, 4);
}
}  // namespace

// A placed or summoned character is built on the side and copied into the
// list: its running flows must point into the list element's own definition.
TEST_F(SetStageTest, PlacedCharactersRunTheirOwnFlows) {
  cStage s = MakeStage(20, 15, 1, 1);
  cEdChara& enemy = PlaceEnemy(s, 6, 6);
  cEdFlow flow;
  enemy.m_Flows.assign(2, flow);
  UseStage(s);
  m_Scene.SetStage(0, 1);
  ASSERT_EQ(g_CharaList.size(), 1u);
  cStageChara& c = g_CharaList.front();
  ASSERT_EQ(c.m_vFlow.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(c.m_vFlow.At(i).m_lpFlow, &c.m_Data.m_Flows.At(i));
}
