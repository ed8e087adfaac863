// The stage's characters in the frame drawing: a dead computer character
// without a death effect leaves the list in the frame it is drawn dead, and a
// hero without one keeps play waiting for about a second.
#include <gtest/gtest.h>

#include "game/stage/chara_draw_passes.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

class CharaDrawPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    InstallCharaDrawPasses(StagePasses());
    g_lpStageScene = &m_Scene;
    cStage s = MakeStage(20, 15, 1, 1);
    PlaceEnemy(s, 5, 5);
    PlaceEnemy(s, 7, 5);
    UseStage(s);
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
    for (cStageChara& c : g_CharaList) c.m_bActive = 1;
  }
  void TearDown() override { g_lpStageScene = nullptr; }
  cStageScene m_Scene;
};

TEST_F(CharaDrawPassTest, DeadComputerCharacterLeavesAtOnce) {
  ASSERT_EQ(2u, g_CharaList.size());
  const int survivor = g_CharaList.back().m_nSerial;
  g_CharaList.front().m_bDead = 1;
  m_Scene.Draw(1, 0, 1, 0);
  ASSERT_EQ(1u, g_CharaList.size());
  EXPECT_EQ(survivor, g_CharaList.front().m_nSerial);
  // A paused frame lets one go as well: it has nothing left to show.
  g_CharaList.front().m_bDead = 1;
  m_Scene.Draw(0, 1, 0, 0);
  EXPECT_EQ(0u, g_CharaList.size());
}

TEST_F(CharaDrawPassTest, DeadHeroWaitsAboutASecond) {
  Player.At(P1).m_bDead = 1;
  int frames = 0;
  while (m_Scene.m_nStep == 2 && frames < 200) {
    m_Scene.Draw(1, 0, 1, 0);
    ++frames;
  }
  EXPECT_EQ(61, frames);  // more frames than the stage's 60 a second
  EXPECT_EQ(1, m_Scene.m_nStep) << "a test play starts the stage again";
}

TEST_F(CharaDrawPassTest, CarriedItemIconStepsOncePerFrame) {
  cStageChara& carrier = g_CharaList.front();
  carrier.m_CarriedItem.m_bCarried = 1;
  carrier.m_bOnScreen = 1;
  carrier.m_nIconTimer = 0;
  for (int i = 0; i < 10; ++i) m_Scene.Draw(1, 0, 1, 0);
  EXPECT_EQ(10, carrier.m_nIconTimer);
}

}  // namespace
