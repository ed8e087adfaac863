#include <gtest/gtest.h>

#include "game/objects/status_ops.h"
#include "game/shell/save_data.h"
#include "game/stage/block_collision.h"
#include "game/stage/stage_cond.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/tests/stage_fixture.h"

namespace {
TEST(StageCond, Comparisons) {
  struct Case {
    int v, a, op, expected;
  } cases[] = {
      {5, 5, 0, 1}, {5, 4, 1, 1}, {5, 5, 2, 1}, {4, 5, 3, 1}, {6, 5, 4, 1}, {4, 5, 5, 1},
      {7, 0, 6, 1},   // every value is a multiple of 0
      {7, 0, 7, 0},   // and none is "not a multiple" of it
      {-6, 3, 6, 1},  // the absolute value counts
      {-7, 3, 7, 1}, {INT32_MIN, 2, 6, 1}, {5, 5, 8, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareCondValue(c.v, c.a, c.op), c.expected) << c.v << " " << c.op << " " << c.a;
}

TEST(StageCond, ListModesAndEmptyLists) {
  ResetPlayGlobals();
  cCheckedVector<cCond> list;
  EXPECT_EQ(CheckCondList(nullptr, list, 0, nullptr), 1);
  EXPECT_EQ(CheckCondList(nullptr, list, 1, nullptr), 0);
  cCond yes, no;
  yes.m_Kind = no.m_Kind = 1;
  yes.m_LeftVar = no.m_LeftVar = 3;
  g_Progress.m_vCommonVar.At(3) = 9;
  yes.m_Value = 9;
  no.m_Value = 8;
  list = {yes, no};
  EXPECT_EQ(CheckCondList(nullptr, list, 0, nullptr), 0);
  EXPECT_EQ(CheckCondList(nullptr, list, 1, nullptr), 1);
  EXPECT_EQ(CheckCondList(nullptr, list, 2, nullptr), 0);
  cCond bad = yes;
  bad.m_Kind = 9;
  EXPECT_EQ(CheckCond(nullptr, bad, nullptr), 0);
}

TEST(StageCond, LatchedBlockConditionStaysMet) {
  ResetPlayGlobals();
  cStageScene scene;
  cBlockCell cell;
  cCond c;
  c.m_Kind = 2;
  c.m_LeftVar = 1;
  c.m_Value = 1;
  cell.m_AppearConds = {c};
  cell.m_AppearCombine = 1;  // "any": an empty list would fail, this one is evaluated
  cell.m_AppearLatch = 1;
  EXPECT_EQ(scene.CheckBlockCond(cell), 0);
  scene.m_vStageVar.At(1) = 1;
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);
  scene.m_vStageVar.At(1) = 0;
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);
  cell.m_AppearConds.clear();
  cell.m_bLatched = 0;
  EXPECT_EQ(scene.CheckBlockCond(cell), 1);  // an empty list is met in either mode
}

TEST(StageCond, TimeLimitTicksEverySixtyPlaySteps) {
  ResetPlayGlobals();
  UseStage(MakeStage(20, 15, 1, 1));
  cStageScene scene;
  g_lpStageScene = &scene;
  scene.SetStage(0, 1);
  scene.m_bNoTimeLimit = 0;
  scene.m_nTimeLeft = 2;
  int ticks = 0, out = 0;
  for (int f = 1; f <= 120; ++f) {
    const int before = scene.m_nTimeLeft;
    out = scene.StepTimeLimit(-1);
    if (scene.m_nTimeLeft != before) {
      ++ticks;
      EXPECT_EQ(f % 60, 0) << f;
    }
  }
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(out, 1);
  g_lpStageScene = nullptr;
}
}  // namespace

// The stage scene gives status conditions (kind 4) to the characters' own
// status tests: a condition on the hero's HP holds as its HP does.
TEST(StageCond, StatusConditionsReadTheCharacter) {
  ResetPlayGlobals();
  UseStage(MakeStage(20, 15, 1, 1));
  cStageScene scene;
  g_lpStageScene = &scene;
  scene.SetStage(0, 1);
  cHero& hero = Player.At(0);
  cCond c;
  c.m_Kind = 4;
  c.m_LeftItem = STATUS_HP;
  c.m_Compare = 0;
  for (const int hp : {10, 11}) {
    c.m_Value = hp;
    EXPECT_EQ(CheckCond(&scene, c, &hero), hero.m_nHp == hp ? 1 : 0) << "HP " << hero.m_nHp << " against " << hp;
  }
  g_lpStageScene = nullptr;
}

// ---- The hero's block action and block item -------------------------------------------------

namespace {

int g_nItemsGiven = 0;
int g_nGiveResult = 0;
int CountItem(cHero&, cItemObj&) {
  ++g_nItemsGiven;
  return g_nGiveResult;
}

class BlockEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    cStage s = MakeStage(40, 15, 2, 5);
    s.m_Gravity = 0.5;
    cEdItem coin;
    coin.m_GraphicNo = 3;
    s.m_PalItems.assign(1, coin);
    UseStage(s);
    g_lpStageScene = &m_Scene;
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
    cStagePasses p;
    InstallBlockPasses(p);
    p.lpfnGiveItem = CountItem;
    SetStagePasses(p);
    g_nItemsGiven = g_nGiveResult = 0;
    m_Cells[0].m_GraphicNo = m_Cells[1].m_GraphicNo = 5;
  }
  void TearDown() override { g_lpStageScene = nullptr; }
  cHero& Hero() { return Player.At(P1); }
  // The hero stands on cell `i` after standing on `prev` (-1 none) when the
  // substep began.
  void Stand(int i, int prev) {
    Hero().m_lpFootCell = Hero().m_lpLastFootCell = i < 0 ? nullptr : &m_Cells[i];
    Hero().m_lpPrevFootCell = prev < 0 ? nullptr : &m_Cells[prev];
    Hero().m_bInAir = 0;
  }

  cStageScene m_Scene;
  cBlockCell m_Cells[2];
};

TEST_F(BlockEventTest, BlockActions) {
  cHero& h = Hero();
  const int n = g_Stage.m_SubSteps;
  // "ジャンプ X=高さ(hbl)": the jump of that height at once.
  m_Cells[0].m_Action = 1;
  m_Cells[0].m_ActionX = 4;
  Stand(0, 0);
  h.m_dVy = 0;
  m_Scene.HeroBlockAction(h);
  EXPECT_DOUBLE_EQ(h.m_dVy, h.JumpSpeedForHeight(4));
  EXPECT_EQ(h.m_bJumping, 1);
  EXPECT_EQ(h.m_nJumpHold, h.JumpTimeForHeight(4));
  // While a speed action counts down, a jump block does not jump again.
  h.m_dVy = 0;
  h.m_bJumping = 0;
  h.m_nBlockAction = 3;
  h.m_dBlockActionValue = 0.5;
  h.m_nBlockActionTimer = 2;
  h.m_dVx = 4;
  m_Scene.HeroBlockAction(h);
  EXPECT_EQ(h.m_dVy, 0);
  EXPECT_EQ(h.m_bJumping, 0);
  EXPECT_DOUBLE_EQ(h.m_dVx, 2) << "the running action goes on";
  // "ジャンプ禁止", then any other action allows jumps again.
  h.m_nBlockActionTimer = 0;
  m_Cells[0].m_Action = 2;
  m_Scene.HeroBlockAction(h);
  EXPECT_EQ(h.m_bNoJump, 1);
  // "移動速度変更 X=％" for one frame; its end presses the hero onto the block.
  m_Cells[0].m_Action = 3;
  m_Cells[0].m_ActionX = 50;
  for (int s = 0; s < n; ++s) {
    h.m_dVx = 4;
    h.m_dVy = 0;
    m_Scene.HeroBlockAction(h);
    EXPECT_DOUBLE_EQ(h.m_dVx, 2);
  }
  EXPECT_EQ(h.m_bNoJump, 0);
  EXPECT_EQ(h.m_nBlockActionTimer, 0);
  EXPECT_DOUBLE_EQ(h.m_dVy, 1.0);
  // "左移動 X=移動速度": the speed goes left and a rightward inertia stops.
  m_Cells[0].m_Action = 4;
  m_Cells[0].m_ActionX = 20;
  h.m_dVx = 0;
  h.m_dInertiaX = 3;
  m_Scene.HeroBlockAction(h);
  EXPECT_DOUBLE_EQ(h.m_dVx, -20 * 0.1 / g_Stage.m_SubStepsF);
  EXPECT_EQ(h.m_dInertiaX, 0);
  // A flying hero has no block actions.
  h.m_nBlockActionTimer = 0;
  m_Cells[0].m_Action = 1;
  h.m_bFlying = 1;
  h.m_dVy = 0;
  m_Scene.HeroBlockAction(h);
  EXPECT_EQ(h.m_dVy, 0);
}

TEST_F(BlockEventTest, BlockItemsOncePerCellOrSecond) {
  cHero& h = Hero();
  for (cBlockCell& c : m_Cells) {
    c.m_ItemKind = 2;
    c.m_ItemIndex = 0;
  }
  Stand(0, -1);
  EXPECT_EQ(m_Scene.HeroBlockItem(h), 0);
  EXPECT_EQ(g_nItemsGiven, 1);
  const int second = g_Stage.m_SubSteps * 60;
  EXPECT_EQ(h.m_nBlockItemCooldown, second - 1) << "a second, counting this substep";
  // Standing on, also through a substep with nothing under the feet:
  // nothing until the second has passed.
  Stand(0, 0);
  h.m_dVy = 0;
  m_Scene.HeroBlockItem(h);
  h.m_lpFootCell = nullptr;
  m_Scene.HeroBlockItem(h);
  EXPECT_EQ(g_nItemsGiven, 1);
  EXPECT_EQ(h.m_nBlockItemCooldown, second - 3);
  EXPECT_EQ(h.m_dVy, 0);
  // Stepping onto the next block ends the wait and presses the hero onto it;
  // the block gives its item in the next substep.
  Stand(1, 0);
  m_Scene.HeroBlockItem(h);
  EXPECT_EQ(g_nItemsGiven, 1);
  EXPECT_EQ(h.m_nBlockItemCooldown, 0);
  EXPECT_DOUBLE_EQ(h.m_dVy, 1.0);
  Stand(1, 1);
  m_Scene.HeroBlockItem(h);
  EXPECT_EQ(g_nItemsGiven, 2);
  // In the air the wait ends too; an item that ends the stage is answered at once.
  h.m_bInAir = 1;
  m_Scene.HeroBlockItem(h);
  EXPECT_EQ(h.m_nBlockItemCooldown, 0);
  Stand(1, 1);
  g_nGiveResult = 2;
  EXPECT_EQ(m_Scene.HeroBlockItem(h), 2);
}

// Played: the hero walks over a row of item blocks and takes one item per
// block, not one per second.
TEST_F(BlockEventTest, WalkingOverARowOfItemBlocks) {
  cEdBlock block;
  block.m_GraphicNo = 5;
  block.m_BlockType = 1;
  block.m_ItemKind = 2;
  block.m_ItemIndex = 0;
  for (int x = 0; x < 40; ++x) {
    block.m_X = static_cast<int16_t>(x);
    block.m_Y = 6;
    g_Stage.m_BlockGrid.push_back(block);
  }
  TakeStageSnapshot(g_Stage, g_StageSnapshot);
  m_Scene.SetStage(1, 1);
  cStagePasses p;
  InstallBlockPasses(p);
  p.lpfnGiveItem = CountItem;
  SetStagePasses(p);
  cHero& h = Player.At(P1);
  for (int f = 0; f < 30; ++f) m_Scene.StepPlay();  // lands on the first block
  g_nItemsGiven = 0;
  const int startCell = static_cast<int>(h.m_dX + h.m_nWidth / 2) >> 5;
  for (int f = 0; f < 64; ++f) {
    h.m_dInertiaX = 2.0 / g_Stage.m_SubStepsF;  // 2 pixels a frame to the right
    h.m_dInertiaDecel = 0;
    m_Scene.StepPlay();
  }
  const int cells = (static_cast<int>(h.m_dX + h.m_nWidth / 2) >> 5) - startCell;
  EXPECT_EQ(cells, 4);
  EXPECT_EQ(g_nItemsGiven, cells);
}

}  // namespace
