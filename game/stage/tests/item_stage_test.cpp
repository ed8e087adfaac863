// Items given by "アイテムの取得" in a stage: the palette's definition runs on
// player 1's hero, a flow change the hero's own flow brings waits for its
// flows, and a definition that gives itself ends.
#include <gtest/gtest.h>

#include "datamodel/arrange.h"
#include "datamodel/command_kinds.h"
#include "game/objects/arrange_run.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_run.h"
#include "game/objects/item_effects.h"
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"
#include "game/stage/item_passes.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

cEdCommand Cmd(int variant, int kind, std::vector<int32_t> params) {
  cEdCommand c;
  c.m_Variant = static_cast<int8_t>(variant);
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Params.assign(params.begin(), params.end());
  c.m_Params.resize(20, 0);
  return c;
}

class ItemStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
    InstallItemPasses(StagePasses());
    if (ArrangeParamTable.empty()) BuildArrangeParamTable();
  }
  void TearDown() override { g_lpStageScene = nullptr; }

  // A stage whose palette item 0 has `effects`; the hero runs `flows`.
  cHero& Start(std::vector<cEdCommand> effects, std::vector<cEdFlow> flows) {
    cStage s = MakeStage(40, 30, 10, 10);
    cEdItem item;
    item.m_GraphicNo = 3;
    item.m_Effects.assign(effects.begin(), effects.end());
    s.m_PalItems.assign(1, item);
    UseStage(s);
    m_Scene.SetStage(0, 1);
    cHero& hero = Player.At(P1);
    hero.m_Data.m_Flows.assign(flows.begin(), flows.end());
    hero.SetFlows(hero.m_Data.m_Flows, 0, 0);
    return hero;
  }
  // One substep of the hero as the play step runs it.
  void Step(cHero& hero) {
    hero.ResetFlowGuards();
    hero.RaiseTrigger(0);
    hero.Update(0);
  }

  cStageScene m_Scene;
};

cEdFlow FlowOf(std::vector<cEdCommand> commands, int id) {
  cEdFlow f;
  f.m_Timing = 0;
  f.m_Id = static_cast<int8_t>(id);
  f.m_KeyConds.clear();
  f.m_StartConds.clear();
  f.m_Commands.assign(commands.begin(), commands.end());
  return f;
}

TEST_F(ItemStageTest, FlowChangeFromTheHerosOwnFlowAppliesAfterIt) {
  // The hero's flow gives stage item 0, which removes every flow of the hero.
  const cEdCommand get = Cmd(0, CMD_GET_ITEM, {1, 0});
  cHero& hero = Start({Cmd(1, ITEM_EFFECT_FLOW_CHANGE, {FLOWCHANGE_REMOVE, 0})}, {FlowOf({get}, 1), FlowOf({}, 2)});
  ASSERT_EQ(hero.m_vFlow.size(), 2u);
  Step(hero);
  EXPECT_TRUE(hero.m_vFlow.empty()) << "applied in the same update, after the flows";
  EXPECT_TRUE(hero.m_vPendingFlowChange.empty());
  EXPECT_EQ(m_Scene.m_nStageEndRequest, 0);
}

TEST_F(ItemStageTest, PaletteDefinitionRunsOnTheHeroAndKeepsItsArranges) {
  // "アレンジ" adds common variable 1 to the clear's stage number (arrange
  // entry 0 of "ステージクリア") in the palette's own definition.
  const cEdCommand arrange = Cmd(1, ITEM_EFFECT_ARRANGE, {CMD_STAGE_CLEAR, 0, ARRANGE_ADD, 0, 1});
  const cEdCommand clear = Cmd(1, ITEM_EFFECT_STAGE_CLEAR, {1, 2});
  cHero& hero = Start({arrange, clear}, {});
  g_Progress.m_vCommonVar.At(1) = 5;
  for (int stage : {7, 12}) {
    EXPECT_EQ(HeroRunItemEffects(1, 0), 1);
    EXPECT_EQ(m_Scene.m_nNextStageNo, stage);
  }
  EXPECT_EQ(g_Stage.m_PalItems.At(0).m_Effects.At(1).m_Params.At(1), 12);
  EXPECT_TRUE(HeroItemArrangeList().empty());
  EXPECT_EQ(&HeroItemArrangeList(), &hero.m_lstItemArrange);
  RestoreArrangedItems();
  EXPECT_EQ(g_Stage.m_PalItems.At(0).m_Effects.At(1).m_Params.At(1), 2) << "the next start takes it back";
}

TEST_F(ItemStageTest, DefinitionThatGivesItselfEnds) {
  const cEdCommand self = Cmd(1, CMD_GET_ITEM - 15, {1, 0});
  const cEdCommand hp = Cmd(1, ITEM_EFFECT_STATUS_OP, {0, 0, 0, 0, 1, 1, 0, 1});
  cHero& hero = Start({hp, self}, {});
  hero.m_Data.m_Hp = 1000;
  hero.m_nHp = 10;
  EXPECT_EQ(HeroRunItemEffects(1, 0), 0);
  EXPECT_EQ(hero.m_nHp, 26) << "16 nested runs, then the chain gives nothing";
}

}  // namespace
