// The hero: its jump under held keys, riding and speed, the crush grace, the
// camera and falling out of the stage.
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "game/objects/hero.h"
#include "game/objects/cmd_util.h"
#include "game/objects/tests/play_double.h"
#include "game/stage/block_grid.h"

namespace {

constexpr int kZ = 11;  // the first button's key entry
constexpr int kN = 10;  // substeps per frame at hit level 10

class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    m_Rec.m_Operator = 0;
    m_Rec.m_Hp = 10;
    m_Hero.Init(1, m_Rec, 20 * 32 + 16, 20 * 32 + 16);
    m_Key.m_Keys.assign(kKeyEntryCount, 0);
    m_Key.m_Keys[kZ] = 1;
    m_Key.m_NoUpperLimit = 1;
    m_Flow = cFlowRun();
    m_Flow.m_vKeyCond.push_back(&m_Key);
    m_Cmd.m_Params.assign(8, 0);
    m_Cmd.m_Sound = 7;
    m_Rc = cCmdRun();
    m_Rc.m_lpCmd = &m_Cmd;
    m_Rc.m_nDuration = 60;
    g_Play.Inputs.At(0).ResetKeyLogs();
    m_Rc.m_dSpeed = -3;
    Land();
  }

  // A jump command of the type, run by a flow with a key condition on Z for
  // types 1 and 2.
  void UseType(int type) {
    m_Cmd.m_Params[0] = type;
    g_Play.Context.lpFlow = type == JUMP_FIXED ? nullptr : &m_Flow;
  }
  void Land() {
    m_Hero.m_bInAir = 0;
    m_Hero.m_bOnBlock = 1;
    m_Hero.m_lpFootCell = &m_Cell;
    m_Hero.m_dVy = 0;
  }
  void Lift() {
    m_Hero.m_bInAir = 1;
    m_Hero.m_bOnBlock = 0;
  }
  // One substep of the command with Z down or up.
  void Substep(int held) {
    cInput& in = g_Play.Inputs.At(0);
    in.m_wDir = 0;
    in.m_wButton = held ? 1 : 0;
    in.UpdateKeyLogs();
    m_Hero.m_bJumpRan = 0;
    m_Hero.Jump(&m_Rc);
  }

  cEdChara m_Rec;
  cHero m_Hero;
  cBlockCell m_Cell;
  cEdKeyCond m_Key;
  cFlowRun m_Flow;
  cEdCommand m_Cmd;
  cCmdRun m_Rc;
};

TEST_F(HeroTest, JumpStartsOnlyWithinAFrameOfThePress) {
  // The key goes down in the air; the hero lands after `air` substeps.
  struct {
    int air;
    int jumps;
  } cases[] = {{0, 1}, {kN - 1, 1}, {kN, 0}, {3 * kN, 0}};
  for (const auto& c : cases) {
    SetUp();
    UseType(JUMP_HELD);
    Lift();
    for (int i = 0; i < c.air; ++i) Substep(1);
    Land();
    Substep(1);
    EXPECT_EQ(m_Hero.m_dVy == m_Rc.m_dSpeed, c.jumps == 1) << c.air << " substeps in the air";
    EXPECT_EQ(StartedFlag(m_Rc), c.jumps) << c.air;
    EXPECT_EQ(g_Play.Sounds.size(), static_cast<size_t>(c.jumps)) << c.air;
  }
}

TEST_F(HeroTest, LettingGoDuringTheRiseCutsItOnce) {
  UseType(JUMP_HELD);
  Substep(1);
  ASSERT_EQ(m_Hero.m_dVy, -3);
  Lift();
  for (int i = 0; i < 5; ++i) Substep(1);
  Substep(0);
  EXPECT_DOUBLE_EQ(m_Hero.m_dVy, -3 * 0.3);
  EXPECT_EQ(m_Hero.m_bJumpTop, 1);
  Substep(0);
  Substep(1);
  Substep(0);
  EXPECT_DOUBLE_EQ(m_Hero.m_dVy, -3 * 0.3);

  // Held to the command's duration, the rise ends there at full speed and a
  // key still held starts nothing on landing.
  SetUp();
  UseType(JUMP_HELD);
  Substep(1);
  Lift();
  for (int i = 1; i < m_Rc.m_nDuration; ++i) Substep(1);
  EXPECT_EQ(m_Hero.m_bJumpTop, 1);
  EXPECT_EQ(m_Hero.m_bJumpReady, 0);
  EXPECT_EQ(m_Hero.m_dVy, -3);
  Land();
  StartedFlag(m_Rc) = 0;
  Substep(1);
  EXPECT_EQ(m_Hero.m_dVy, 0);
}

TEST_F(HeroTest, JumpHeightFollowsTheInertiaSpeed) {
  // n = 10: parameter 200 is 2 px per substep, 50 is 0.5.
  struct {
    double v;
    int fast, slow, height;
  } cases[] = {{3, 200, 50, 8}, {-2, 200, 50, 8}, {0.4, 200, 50, 2}, {1, 200, 50, 5}, {1.1, 200, 50, 5},
               {0.5, 200, 50, 2}, {0, 0, 0, 8}};
  for (const auto& c : cases)
    EXPECT_EQ(SpeedJumpHeight(c.v, c.fast, 8, c.slow, 2), c.height) << c.v << " px per substep";

  UseType(JUMP_BY_SPEED);
  m_Cmd.m_Params[1] = 200, m_Cmd.m_Params[2] = 8, m_Cmd.m_Params[3] = 50, m_Cmd.m_Params[4] = 2;
  m_Hero.m_dInertiaX = -1;
  Substep(1);
  EXPECT_DOUBLE_EQ(m_Rc.m_dSpeed, m_Hero.JumpSpeedForHeight(5));
  EXPECT_DOUBLE_EQ(m_Hero.m_dVy, m_Hero.JumpSpeedForHeight(5));
}

TEST_F(HeroTest, RidingJumpWaitsForTheLastSubstep) {
  UseType(JUMP_FIXED);
  m_Hero.m_bRiding = 1;
  for (int s = 1; s < kN; ++s) {
    g_Play.nSubstep = s;
    Substep(1);
    ASSERT_EQ(m_Hero.m_dVy, 0) << "substep " << s;
    ASSERT_EQ(m_Hero.m_bRiding, 1);
  }
  g_Play.nSubstep = kN;
  Substep(1);
  EXPECT_DOUBLE_EQ(m_Hero.m_dVy, -3 * 1.02);
  EXPECT_EQ(m_Hero.m_bRiding, 0);
  EXPECT_EQ(g_Play.Sounds, std::vector<int>{7});
}

TEST_F(HeroTest, FlightChangeGivesTwoUpdatesOfCrushGrace) {
  m_Hero.SetFlightState(1, 1);
  EXPECT_EQ(m_Hero.m_nCrushGrace, 2);
  EXPECT_EQ(m_Hero.m_nWidth, g_Stage.m_HeroFlyBlockW);
  m_Hero.Update(0);
  EXPECT_EQ(m_Hero.m_nCrushGrace, 1);
  m_Hero.Update(0);
  EXPECT_EQ(m_Hero.m_nCrushGrace, 0);
  m_Hero.Update(0);
  EXPECT_EQ(m_Hero.m_nCrushGrace, 0);
  m_Hero.SetFlightState(1, 1);  // no change, no grace
  EXPECT_EQ(m_Hero.m_nCrushGrace, 0);
  m_Hero.m_dVx = 2;
  m_Hero.SetFlightState(0, 1);
  EXPECT_EQ(m_Hero.m_nCrushGrace, 2);
  EXPECT_EQ(m_Hero.m_dVx, 0);  // a landing flyer stops
}

TEST_F(HeroTest, UpdateAppliesHandedFlowChangesAndRestsTheJump) {
  m_Hero.m_vPendingFlowChange.assign(2, cEdCommand());
  m_Hero.m_nJumpHold = 5;
  m_Hero.m_bJumpReady = 0;
  m_Hero.m_bHeadHit = 1;
  m_Hero.m_bRemove = 1;  // a removal is not the hero's end
  EXPECT_EQ(m_Hero.Update(0), 0);
  ASSERT_EQ(g_Play.FlowChanges.size(), 2u);
  EXPECT_EQ(g_Play.FlowChanges[0], std::make_pair(static_cast<cChara*>(&m_Hero), 1));
  EXPECT_TRUE(m_Hero.m_vPendingFlowChange.empty());
  EXPECT_EQ(m_Hero.m_nJumpHold, 0);
  EXPECT_EQ(m_Hero.m_bJumpReady, 1);
  EXPECT_EQ(m_Hero.m_bHeadHit, 0);
  m_Hero.m_nHp = 0;
  EXPECT_EQ(m_Hero.Update(0), 1);
}

TEST_F(HeroTest, CameraFollowsWithinItsLimits) {
  // 40 cells: the view may show world pixels 320..1600.
  cScrollAxis& x = g_Play.ScrollX;
  const int half = 320 - (m_Hero.m_nWidth >> 1);
  struct {
    double heroX, pos;
  } cases[] = {{330, 320}, {800, 800.0 - half}, {1590, 1600 - 640}};
  for (const auto& c : cases) {
    m_Hero.m_dX = c.heroX;
    m_Hero.UpdateX();
    EXPECT_EQ(x.m_dPos, c.pos) << c.heroX;
  }
  x.m_bAuto = 1;
  m_Hero.m_dX = 800;
  m_Hero.UpdateX();
  EXPECT_EQ(x.m_dPos, 1600 - 640);  // an auto-scrolling axis is the scene's
}

TEST_F(HeroTest, OnlyAWalkerFallsOutOfTheStage) {
  for (int flying : {0, 1}) {
    SetUp();
    m_Hero.SetFlightState(flying, 0);
    m_Hero.m_dY = g_Play.ScrollY.m_nFull - m_Hero.m_nHeight;
    m_Hero.m_dVy = 2;
    EXPECT_EQ(m_Hero.StepY() == 7, flying == 0) << "flying " << flying;
  }
}

TEST_F(HeroTest, EveryPlayerNumberReadsPlayerOnesInput) {
  for (int n : {0, 1, 5, -1}) EXPECT_EQ(&HeroInput(n), &g_Play.Inputs.At(0)) << n;
  m_Rec.m_PlayerNo = 3;
  m_Hero.Init(2, m_Rec, 100, 100);
  EXPECT_EQ(m_Hero.m_pInput, &g_Play.Inputs.At(0));
}

}  // namespace
