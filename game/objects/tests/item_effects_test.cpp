// An item's effect list run on the hero: where it stops, how its messages
// follow each other, what its arranges leave behind, its flow changes and
// the picture that rises over the hero.
#include <gtest/gtest.h>

#include <vector>

#include "datamodel/database.h"
#include "game/objects/arrange_run.h"
#include "game/objects/hero.h"
#include "game/objects/item_effects.h"
#include "game/objects/status_ops.h"
#include "game/objects/tests/cmd_fixture.h"

namespace {

cEdCommand Effect(int kind, std::vector<int32_t> params = {}) {
  cEdCommand c = Command(kind, std::move(params));
  c.m_Variant = 1;
  return c;
}
// "ステータスの操作": the hero's HP changed by `delta`.
cEdCommand Hp(int delta) {
  return Effect(ITEM_EFFECT_STATUS_OP, {0, 0, 0, 0, STATUS_HP, delta < 0 ? STATUSOP_SUB : STATUSOP_ADD, 0,
                                        delta < 0 ? -delta : delta});
}
// "ステージクリア" to the stage of a number.
cEdCommand ClearTo(int stage) { return Effect(ITEM_EFFECT_STAGE_CLEAR, {1, stage}); }
// "メッセージ" shown without pausing the game.
cEdCommand Message() {
  cEdCommand c = Effect(ITEM_EFFECT_MESSAGE);
  c.m_Text = "A";
  return c;
}
cEdCommand ChangeFlows(int mode, int id, std::vector<cEdFlow> flows = {}) {
  cEdCommand c = Effect(ITEM_EFFECT_FLOW_CHANGE, {mode, id});
  c.m_Flows.assign(flows.begin(), flows.end());
  return c;
}

class ItemEffectTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    cEdChara rec;
    rec.m_Operator = 0;
    rec.m_Hp = 50;
    m_Hero.Init(7, rec, 20 * 32 + 16, 20 * 32 + 16);
    g_Play.lpHero = &m_Hero;
  }
  void TearDown() override {
    g_Play.lpHero = nullptr;
    CmdTest::TearDown();
  }

  int Take(cCheckedVector<cEdCommand>& effects) { return m_Hero.ApplyItemEffects(effects); }

  // The IDs of the hero's flows, in order.
  std::vector<int> FlowIds() const {
    std::vector<int> ids;
    for (const cFlowRun& f : m_Hero.m_vFlow) ids.push_back(f.m_lpFlow ? f.m_lpFlow->m_Id : -1);
    return ids;
  }
  void GiveFlows(std::vector<cEdFlow> flows) {
    m_Hero.m_Data.m_Flows.assign(flows.begin(), flows.end());
    m_Hero.SetFlows(m_Hero.m_Data.m_Flows, 0, 0);
  }

  cHero m_Hero;
};

TEST_F(ItemEffectTest, ListStopsAtDeathOrStageEnd) {
  struct {
    const char* name;
    std::vector<cEdCommand> effects;
    int result;
    int hp;
    int nextStage;  // -1: the clear did not run
  } cases[] = {
      {"HP - 100 before a clear on 50 HP", {Hp(-100), ClearTo(4)}, 2, 0, -1},
      {"a clear before more effects", {ClearTo(4), Hp(-10)}, 1, 50, 4},
      {"effects that end nothing", {Hp(-10), Hp(-10)}, 0, 30, -1},
      {"a kind outside the table does nothing", {Effect(99), Hp(-10)}, 0, 40, -1},
      {"a loop left in the list does nothing", {Effect(ITEM_EFFECT_LOOP, {3, 1}), Hp(-10)}, 0, 40, -1},
  };
  for (auto& c : cases) {
    m_Hero.m_nHp = 50;
    g_Cmd.nNextStage = -1;
    g_Play.nStageEndRequest = 0;
    cCheckedVector<cEdCommand> list(c.effects.begin(), c.effects.end());
    EXPECT_EQ(Take(list), c.result) << c.name;
    EXPECT_EQ(m_Hero.m_nHp, c.hp) << c.name;
    EXPECT_EQ(g_Cmd.nNextStage, c.nextStage) << c.name;
    EXPECT_EQ(g_Play.nStageEndRequest, c.nextStage >= 0 ? 1 : 0) << c.name;
  }
}

TEST_F(ItemEffectTest, LaterMessagesOfAnItemFollowTheFirst) {
  cCheckedVector<cEdCommand> two{Message(), Message()};
  EXPECT_EQ(Take(two), 0);
  cCheckedVector<cEdCommand> one{Message()};
  EXPECT_EQ(Take(one), 0);
  ASSERT_EQ(g_Cmd.Windows.size(), 3u);
  EXPECT_EQ(g_Cmd.Windows[0].Setup.bConsecutive, 0);
  EXPECT_EQ(g_Cmd.Windows[1].Setup.bConsecutive, 1) << "the second message of the item";
  EXPECT_EQ(g_Cmd.Windows[2].Setup.bConsecutive, 0) << "the next item opens its own";
}

TEST_F(ItemEffectTest, ArrangesStayInTheListThatRan) {
  // A repeatable item: "アレンジ" adds common variable 1 to the clear's
  // stage number, in the item's own list, every time it is taken.
  g_Play.CommonVars.At(1) = 3;
  cCheckedVector<cEdCommand> item{Effect(ITEM_EFFECT_ARRANGE, {CMD_STAGE_CLEAR, 0, ARRANGE_ADD, 0, 1}), ClearTo(2)};
  for (int stage : {5, 8}) {
    EXPECT_EQ(Take(item), 1);
    EXPECT_EQ(g_Cmd.nNextStage, stage);
    EXPECT_EQ(item[1].m_Params[1], stage);
    EXPECT_TRUE(g_Cmd.ItemArranges.empty()) << "the entries are used up";
  }
}

TEST_F(ItemEffectTest, FlowChangeModes) {
  const cEdFlow added = Flow(0, {}, 3);
  struct {
    const char* name;
    int mode, id;
    std::vector<int> ids;
  } cases[] = {
      {"追加 appends", FLOWCHANGE_ADD, 0, {1, 2, 3}},
      {"変更 of an ID appends after removing it", FLOWCHANGE_REPLACE, 1, {2, 3}},
      {"変更 of every flow", FLOWCHANGE_REPLACE, 0, {3}},
      {"削除 of an ID", FLOWCHANGE_REMOVE, 2, {1}},
      {"削除 of every flow leaves none", FLOWCHANGE_REMOVE, 0, {}},
      {"the ID is read as a byte", FLOWCHANGE_REMOVE, 257, {2}},
      {"an unknown mode", 5, 0, {1, 2}},
  };
  for (const auto& c : cases) {
    GiveFlows({Flow(0, {}, 1), Flow(0, {}, 2)});
    EXPECT_EQ(FlowChange(m_Hero, ChangeFlows(c.mode, c.id, {added}), 0), 0);
    EXPECT_EQ(FlowIds(), c.ids) << c.name;
  }
}

TEST_F(ItemEffectTest, FlowChangeWaitsWhileTheHerosFlowsRun) {
  GiveFlows({Flow(0, {}, 1)});
  g_Play.Context.lpChara = &m_Hero;
  cCheckedVector<cEdCommand> item{ChangeFlows(FLOWCHANGE_REMOVE, 0)};
  EXPECT_EQ(Take(item), 0);
  EXPECT_EQ(FlowIds(), std::vector<int>{1}) << "not in the middle of the hero's flows";
  ASSERT_EQ(m_Hero.m_vPendingFlowChange.size(), 1u);
  EXPECT_EQ(m_Hero.m_vPendingFlowChange[0].m_Params[0], FLOWCHANGE_REMOVE);

  // The hero's update hands it over directly once its flows are done.
  FlowChange(m_Hero, m_Hero.m_vPendingFlowChange[0], 1);
  EXPECT_TRUE(FlowIds().empty());

  // Another character's flow gives the item: the change applies at once.
  cCmdTestChara other;
  Place(other, 300, 300);
  GiveFlows({Flow(0, {}, 1)});
  m_Hero.m_vPendingFlowChange.clear();
  g_Play.Context.lpChara = &other;
  EXPECT_EQ(Take(item), 0);
  EXPECT_TRUE(FlowIds().empty());
  EXPECT_TRUE(m_Hero.m_vPendingFlowChange.empty());
  g_Play.Context = cFlowContext();
}

TEST_F(ItemEffectTest, PickupIconShowsTheItemsPicture) {
  m_Hero.ShowPickupIcon(2, 17, 3);
  ASSERT_EQ(g_Cmd.Icons.size(), 1u);
  EXPECT_EQ(g_Cmd.Icons[0], (std::vector<int>{2, 2, 17, 3})) << "a graphic icon of kind 2";
}

}  // namespace
