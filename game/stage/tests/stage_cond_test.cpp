#include <gtest/gtest.h>

#include "game/objects/status_ops.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_cond.h"
#include "game/stage/stage_scene.h"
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
