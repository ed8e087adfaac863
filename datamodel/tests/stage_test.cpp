#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"

using namespace stage_test;

namespace {

TEST(Stage, ClearedStageHoldsTheDefaults) {
  cStage s;
  EXPECT_EQ(s.m_Width, 20);
  EXPECT_EQ(s.m_Height, 15);
  EXPECT_EQ(s.m_Pitch, 32);
  EXPECT_EQ(s.m_PitchShift, 5);
  EXPECT_EQ(s.m_PixelWidth, 640);
  EXPECT_EQ(s.m_PixelHeight, 480);
  EXPECT_EQ(s.m_BlockGrid.size(), 32u * 15u);
  ASSERT_EQ(s.m_Backs.size(), 1u);
  EXPECT_EQ(s.m_Backs.At(0).m_UseColor, 1);
  EXPECT_EQ(s.m_Backs.At(0).m_ColorNo, 16);
  EXPECT_EQ(s.m_RankItems, (cCheckedVector<int32_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(s.m_HitLevel, 10);
  EXPECT_EQ(s.m_SubSteps, 0);  // derived values come with Normalize
  EXPECT_EQ(s.m_VarNames.size(), 1000u);
  EXPECT_EQ(s.m_AutoVanish.At(VANISH_ENEMY_SHOT).m_MarginTop, 10);
  EXPECT_EQ(s.m_AutoVanish.At(VANISH_HERO_SHOT).m_VanishBottom, 1);
  EXPECT_EQ(s.m_AutoVanish.At(VANISH_ITEM).m_VanishLeft, 0);
  EXPECT_EQ(s.m_EnemyWalkCharaW, 12);
  EXPECT_EQ(s.m_EnemyShotW, 30);
  s.Normalize();
  EXPECT_EQ(s.m_SubSteps, 10);
  EXPECT_DOUBLE_EQ(s.m_SpeedLimit, 60.0);
  EXPECT_DOUBLE_EQ(s.m_StepGravity, 0.004);
  EXPECT_EQ(s.m_PalBlocks.size(), 2u);  // entry 1 from the project's default block
  EXPECT_EQ(s.m_PalBlocks.At(1).m_GraphicNo, 1);
}

TEST(Stage, HitLevels) {
  struct Case {
    int32_t level, stored, steps;
    double limit, stepLimit;
  } cases[] = {
      {1, 1, 1, 6.0, 6.0},    {10, 10, 10, 60.0, 6.0}, {11, 11, 1, 60.0, 60.0}, {19, 19, 9, 60.0, 60.0 / 9},
      {0, 1, 1, 6.0, 6.0},    {-7, 1, 1, 6.0, 6.0},    {20, 19, 9, 60.0, 60.0 / 9},
  };
  for (const Case& c : cases) {
    cStage s;
    s.SetHitLevel(c.level);
    EXPECT_EQ(s.m_HitLevel, c.stored) << c.level;
    EXPECT_EQ(s.m_SubSteps, c.steps) << c.level;
    EXPECT_EQ(s.m_SubSteps8, c.steps * 8);
    EXPECT_EQ(s.m_SubSteps6, c.steps * 6);
    EXPECT_DOUBLE_EQ(s.m_SpeedLimit, c.limit) << c.level;
    EXPECT_DOUBLE_EQ(s.m_StepSpeedLimit, c.stepLimit) << c.level;
    EXPECT_DOUBLE_EQ(s.m_StepGravity, 0.4 / (c.steps * c.steps)) << c.level;
  }
}

// Marks every cell with its column and row in the block's frame number.
void MarkCells(cStage& s) {
  for (int32_t y = 0; y < s.m_Height; ++y)
    for (int32_t x = 0; x < s.m_Width; ++x) s.m_BlockGrid.At(s.CellIndex(x, y)) = Block(static_cast<int16_t>(1 + x + 100 * y));
}
int16_t BlockAt(cStage& s, int32_t x, int32_t y) { return s.m_BlockGrid.At(s.CellIndex(x, y)).m_GraphicNo; }

TEST(Stage, SetSizeKeepsOrShiftsObjects) {
  cStage s;
  MarkCells(s);
  ASSERT_EQ(s.SetSize(33, 15, 0, 0), 1);
  EXPECT_EQ(s.m_Pitch, 64);
  EXPECT_EQ(s.m_PitchShift, 6);
  EXPECT_EQ(s.m_PixelWidth, 33 * 32);
  EXPECT_EQ(BlockAt(s, 19, 14), 1 + 19 + 1400);
  EXPECT_EQ(BlockAt(s, 20, 0), 0);

  cStage wide;
  MarkCells(wide);
  ASSERT_EQ(wide.SetSize(30, 15, 1, 0), 1);  // grows at the left
  EXPECT_EQ(BlockAt(wide, 10, 3), 1 + 0 + 300);
  EXPECT_EQ(BlockAt(wide, 29, 3), 1 + 19 + 300);
  EXPECT_EQ(BlockAt(wide, 9, 3), 0);
  MarkCells(wide);
  ASSERT_EQ(wide.SetSize(20, 15, 1, 0), 1);  // the 10 leftmost columns go
  EXPECT_EQ(BlockAt(wide, 0, 3), 1 + 10 + 300);
  EXPECT_EQ(BlockAt(wide, 19, 3), 1 + 29 + 300);

  cStage tall;
  MarkCells(tall);
  ASSERT_EQ(tall.SetSize(20, 20, 0, 1), 1);  // grows at the top
  EXPECT_EQ(BlockAt(tall, 4, 5), 1 + 4);
  ASSERT_EQ(tall.SetSize(20, 15, 0, 1), 1);
  EXPECT_EQ(BlockAt(tall, 4, 0), 1 + 4);
}

TEST(Stage, SetSizeRefusesImpossibleSizes) {
  cStage s;
  MarkCells(s);
  for (auto [w, h] : {std::pair{0, 15}, {20, 0}, {-1, 15}, {20, -3}, {kStageMaxSize + 1, 15}}) {
    EXPECT_EQ(s.SetSize(w, h, 0, 0), 0);
    EXPECT_EQ(s.m_Width, 20);
    EXPECT_EQ(s.m_Height, 15);
    EXPECT_EQ(BlockAt(s, 19, 14), 1 + 19 + 1400);
  }
}

TEST(Stage, CutOffPlayerIsRescuedWithoutReplacingAnyone) {
  cStage s;
  cEdChara p = Player();
  s.m_CharaGrid.At(s.CellIndex(18, 3)) = p;
  ASSERT_EQ(s.SetSize(10, 15, 0, 0), 1);
  EXPECT_EQ(s.FindPlayer().x, 0);
  EXPECT_EQ(s.FindPlayer().y, 0);

  // Cell (0, 0) holds an enemy: the player takes the next free cell.
  cStage t;
  t.m_CharaGrid.At(0) = Enemy();
  t.m_CharaGrid.At(t.CellIndex(18, 3)) = p;
  ASSERT_EQ(t.SetSize(10, 15, 0, 0), 1);
  EXPECT_EQ(t.m_CharaGrid.At(0).m_Operator, 1);
  EXPECT_EQ(t.FindPlayer().x, 1);

  // Cut at the left: a player at the right edge survives by shifting; one in
  // the cut-off columns moves to the first free surviving cell.
  cStage u;
  u.m_CharaGrid.At(u.CellIndex(19, 2)) = p;
  ASSERT_EQ(u.SetSize(15, 15, 1, 0), 1);
  EXPECT_EQ(u.FindPlayer().x, 14);
  EXPECT_EQ(u.FindPlayer().y, 2);
  cStage v;
  v.m_CharaGrid.At(v.CellIndex(2, 2)) = p;
  ASSERT_EQ(v.SetSize(15, 15, 1, 0), 1);
  EXPECT_EQ(v.FindPlayer().x, 0);
  EXPECT_EQ(v.FindPlayer().y, 0);

  // Every surviving cell taken: the resize is refused rather than lose anyone.
  cStage full;
  ASSERT_EQ(full.SetSize(20, 2, 0, 0), 1);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 20; ++x) full.m_CharaGrid.At(full.CellIndex(x, y)) = Enemy();
  full.m_CharaGrid.At(full.CellIndex(19, 1)) = p;
  EXPECT_EQ(full.SetSize(20, 1, 0, 0), 0);
  EXPECT_EQ(full.m_Height, 2);
  EXPECT_EQ(full.FindPlayer().x, 19);
}

TEST(Stage, NormalizeClampsScrollLimits) {
  cStage s;
  s.m_ScrollMinX = 5;
  s.m_ScrollMaxX = 40;
  s.m_ScrollMinY = -3;
  s.Normalize();
  EXPECT_EQ(s.m_ScrollMinX, 0);
  EXPECT_EQ(s.m_ScrollMaxX, 19);
  EXPECT_EQ(s.m_ScrollMinY, -3);
  cStage wide;
  wide.SetSize(25, 15, 0, 0);
  wide.m_ScrollMinX = 5;
  wide.m_HitLevel = 0;
  wide.m_Bgm = -1;
  wide.Normalize();
  EXPECT_EQ(wide.m_ScrollMinX, 5);
  EXPECT_EQ(wide.m_HitLevel, 1);
  EXPECT_EQ(wide.m_Bgm, 0);
}

TEST(Stage, PlayersStayUnique) {
  cStage s;
  cEdChara p = Player();
  s.PlaceChara(s.CellIndex(4, 4), p);
  cEdChara p2 = Player();
  p2.m_bbInherit.assign(kCharaGroupCount, 1);
  s.PlaceChara(s.CellIndex(6, 2), p2);
  EXPECT_EQ(p2.m_bbInherit.At(1), 0);  // the caller's record loses the operator group
  EXPECT_EQ(p2.m_bbInherit.At(2), 1);
  EXPECT_FALSE(s.m_CharaGrid.At(s.CellIndex(4, 4)).IsUsed());
  EXPECT_EQ(s.FindPlayer().x, 6);

  // A computer character on the player's cell moves the player to the first free cell.
  s.m_CharaGrid.At(0) = Enemy();
  cEdChara e = Enemy(9);
  s.PlaceChara(s.CellIndex(6, 2), e);
  EXPECT_EQ(s.m_CharaGrid.At(s.CellIndex(6, 2)).m_GraphicNo, 9);
  EXPECT_EQ(s.FindPlayer().x, 1);
  EXPECT_EQ(s.FindPlayer().y, 0);
  EXPECT_EQ(s.m_CharaGrid.At(0).m_Operator, 1);

  // A second player placed on the player's own cell replaces it.
  cEdChara p3 = Chara(8, 0);
  s.PlaceChara(s.CellIndex(1, 0), p3);
  EXPECT_EQ(s.m_CharaGrid.At(s.CellIndex(1, 0)).m_GraphicNo, 8);
  int players = 0;
  for (const cEdChara& c : s.m_CharaGrid) players += c.IsUsed() && c.m_Operator == 0;
  EXPECT_EQ(players, 1);

  // A record not in use placed on the player's cell moves the player too.
  cEdChara unused;
  s.PlaceChara(s.CellIndex(1, 0), unused);
  EXPECT_FALSE(s.m_CharaGrid.At(s.CellIndex(1, 0)).IsUsed());
  EXPECT_EQ(s.FindPlayer().x, 2);
  EXPECT_EQ(s.FindPlayer().y, 0);
}

TEST(Stage, PlayerOnAFullGridKeepsItsCell) {
  cStage s;
  ASSERT_EQ(s.SetSize(2, 2, 0, 0), 1);
  for (int i = 0; i < 4; ++i) s.m_CharaGrid.At(s.CellIndex(i % 2, i / 2)) = Enemy(static_cast<int16_t>(10 + i));
  s.m_CharaGrid.At(s.CellIndex(1, 1)) = Player();
  cEdChara e = Enemy(9);
  s.PlaceChara(s.CellIndex(1, 1), e);
  EXPECT_EQ(s.FindPlayer().x, 1);  // nowhere to go: nothing is placed
  EXPECT_EQ(s.FindPlayer().y, 1);
  EXPECT_EQ(s.m_CharaGrid.At(0).m_GraphicNo, 10);  // and cell 0 keeps its character
}

TEST(Stage, CheckingAnotherStageLeavesTheCurrentPaletteAlone) {
  Stage.MakeCurrent();
  {
    cStage other;
    other.Normalize();
    other.ValidateAll(1);
    cPalette common;
    common.Normalize();
  }
  EXPECT_EQ(GetCurrentPalette(INHERIT_STAGE).lpBlocks, &Stage.m_PalBlocks);
  EXPECT_EQ(GetCurrentPalette(INHERIT_COMMON).lpCharas, &CommonPalette.m_Charas);
}

TEST(Stage, RemoveExtraPlayersKeepsTheLast) {
  cStage s;
  s.m_CharaGrid.At(s.CellIndex(5, 1)) = Player();
  s.m_CharaGrid.At(s.CellIndex(2, 3)) = Player();
  s.m_CharaGrid.At(s.CellIndex(0, 3)) = Player();
  s.m_CharaGrid.At(s.CellIndex(9, 9)) = Enemy();
  EXPECT_EQ(s.HasPlayer(), 1);
  s.RemoveExtraPlayers();
  EXPECT_FALSE(s.m_CharaGrid.At(s.CellIndex(5, 1)).IsUsed());
  EXPECT_FALSE(s.m_CharaGrid.At(s.CellIndex(0, 3)).IsUsed());
  EXPECT_TRUE(s.m_CharaGrid.At(s.CellIndex(2, 3)).IsUsed());
  EXPECT_TRUE(s.m_CharaGrid.At(s.CellIndex(9, 9)).IsUsed());
  cStage none;
  EXPECT_EQ(none.HasPlayer(), 0);
  EXPECT_EQ(none.FindPlayer().x, -1);
}

TEST(Stage, CopySettingsFrom) {
  cStage src;
  src.SetSize(40, 20, 0, 0);
  src.m_Name = "洞窟";
  src.m_Gravity = 0.5;
  src.m_RankItems.At(2) = 0;
  src.m_Backs.resize(3);
  src.m_VarNames.At(7).m_VarName = "鍵";
  src.m_AutoVanish.At(VANISH_ITEM).m_MarginLeft = 4;
  cStage dst;
  dst.CopySettingsFrom(src, 1);
  EXPECT_EQ(dst.m_Name, "洞窟");
  EXPECT_EQ(dst.m_Width, 40);
  EXPECT_DOUBLE_EQ(dst.m_Gravity, 0.5);
  EXPECT_EQ(dst.m_RankItems.At(2), 0);
  EXPECT_EQ(dst.m_Backs.size(), 3u);
  EXPECT_EQ(dst.m_VarNames.At(7).m_VarName, "鍵");
  EXPECT_EQ(dst.m_AutoVanish.At(VANISH_ITEM).m_MarginLeft, 4);
  EXPECT_TRUE(dst.m_BlockGrid.empty());
  EXPECT_TRUE(dst.m_PalItems.empty());
  cStage keep;
  keep.CopySettingsFrom(src, 0);
  EXPECT_EQ(keep.m_BlockGrid.size(), 32u * 15u);
}

TEST(Stage, OptionListsEndWithAnEmptyText) {
  int n = 0;
  while (*HitLevelNames[n]) ++n;
  EXPECT_EQ(n, 19);
  n = 0;
  while (*RangeColorNames[n]) ++n;
  EXPECT_EQ(n, 8);
}
}  // namespace
