// Arrange entries applied to the next command of a flow or an item.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "game/objects/arrange_run.h"
#include "game/objects/tests/flow_fixture.h"

namespace {

constexpr int kAngle = 4;  // "角度" of a straight movement

// The source picks where the operand is read (0 common, 1 stage, 2 character variables) and var is
// the index there.
cArrangeEntry Entry(int kind, int param, int op, int source, int var) {
  return cArrangeEntry{kind, param, op, source, var};
}

cEdCommand LineMove(int angle) {
  cEdCommand c = MakeCmd(CMD_LINE_MOVE, 1);
  c.NewEdMove();
  c.m_Move->m_Angle = static_cast<int16_t>(angle);
  return c;
}

// Results are held within -7200 to 7200 and must not wrap on the way. 7000 x 1227134 is
// 8589938000, which cut to 32 bits would be 3408 and pass for a valid angle, yet 7200 is expected.
// Percentages round halves away from zero: 50 percent of 5 is 2.5, so 3, and of -5 it is -3.
TEST_F(FlowTest, ArrangeOperations) {
  struct {
    const char* name;
    int start;
    int op;
    int operand;
    int result;
  } cases[] = {
      {"set", 30, ARRANGE_SET, 5, 5},
      {"divide by 0", 30, ARRANGE_DIV, 0, 30},
      {"remainder by 0", 30, ARRANGE_MOD, 0, 30},
      {"percent 50 of 5", 5, ARRANGE_PERCENT, 50, 3},
      {"percent 50 of -5", -5, ARRANGE_PERCENT, 50, -3},
      {"product past the bound", -3, ARRANGE_MUL, 999999, -7200},
      {"product that wraps to a small value", 7000, ARRANGE_MUL, 1227134, 7200},
      {"sum past the bound", 7000, ARRANGE_ADD, 2147483647, 7200},
  };
  cFlowTestChara c;
  Build(c, {});
  for (auto& t : cases) {
    cEdCommand cmd = LineMove(t.start);
    // The operand sits at index 1 because common variable 0 is not usable, as the next test shows.
    g_Play.CommonVars.At(1) = t.operand;
    ApplyArrange(cmd, Entry(CMD_LINE_MOVE, kAngle, t.op, 0, 1), c);
    EXPECT_EQ(cmd.m_Move->m_Angle, t.result) << t.name;
  }
}

TEST_F(FlowTest, ArrangeEntriesThatDoNotApply) {
  cFlowTestChara c;
  Build(c, {});
  c.m_vVar.At(0) = 9;
  // With 9 in common variable 0 as well, an entry that wrongly read it would turn the angle from 1
  // to 9.
  g_Play.CommonVars.At(0) = 9;
  cEdCommand cmd = LineMove(1);
  ApplyArrange(cmd, Entry(CMD_SHOT, kAngle, ARRANGE_SET, 2, 0), c);         // another kind
  ApplyArrange(cmd, Entry(CMD_LINE_MOVE, kAngle, ARRANGE_SET, 0, 0), c);    // common variable 0
  ApplyArrange(cmd, Entry(CMD_LINE_MOVE, kAngle, ARRANGE_SET, 1, 1000), c); // past the stage variables
  EXPECT_EQ(cmd.m_Move->m_Angle, 1);
  ApplyArrange(cmd, Entry(CMD_LINE_MOVE, kAngle, ARRANGE_SET, 2, 0), c);    // character variable 0 is one
  EXPECT_EQ(cmd.m_Move->m_Angle, 9);
}

TEST_F(FlowTest, ArrangesOfAFlowAccumulateAndAreUsedOnce) {
  cEdCommand arrange = MakeCmd(CMD_ARRANGE, 0);
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {arrange, arrange, LineMove(0), MakeCmd(CMD_WAIT, 0), LineMove(0)})});
  cFlowRun& f = c.m_vFlow[0];
  // Entries work in list order on the same command: set to 5, then add 3, gives 8. The other order
  // would give 5.
  f.m_lstArrange.push_back(Entry(CMD_LINE_MOVE, kAngle, ARRANGE_SET, 0, 1));
  f.m_lstArrange.push_back(Entry(CMD_LINE_MOVE, kAngle, ARRANGE_ADD, 0, 2));
  g_Play.CommonVars.At(1) = 5;
  g_Play.CommonVars.At(2) = 3;
  // StartCommand is called directly here, so the character and the flow whose list it uses have to
  // be put in the context by hand.
  FlowContext().lpChara = &c;
  FlowContext().lpFlow = &f;
  StartCommand(f.m_vCmd[0]);  // an arrange leaves the list alone
  EXPECT_EQ(f.m_lstArrange.size(), 2u);
  StartCommand(f.m_vCmd[2]);
  EXPECT_EQ(c.m_Data.m_Flows[0].m_Commands[2].m_Move->m_Angle, 8);
  EXPECT_TRUE(f.m_lstArrange.empty());

  // A list consumed by a command of another kind changes nothing.
  f.m_lstArrange.push_back(Entry(CMD_LINE_MOVE, kAngle, ARRANGE_SET, 0, 1));
  // The wait empties the list although its kind does not match, so the movement started next keeps
  // its 0.
  StartCommand(f.m_vCmd[3]);
  StartCommand(f.m_vCmd[4]);
  EXPECT_EQ(c.m_Data.m_Flows[0].m_Commands[4].m_Move->m_Angle, 0);
  // The context still points at c and its flow, which are gone once the test returns.
  FlowContext() = cFlowContext();
}

TEST_F(FlowTest, AnArrangedAngleGrowsOnEveryRun) {
  // The arrange handler queues its own parameters.
  CmdHandlerTable[CMD_ARRANGE] = [](cChara&, cCmdRun& rc) {
    FlowContext().lpFlow->m_lstArrange.push_back(rc.m_lpCmd->m_Params);
  };
  cEdCommand arrange = MakeCmd(CMD_ARRANGE, 0);
  // Same order as in Entry: add common variable 1 to the angle.
  arrange.m_Params.assign({CMD_LINE_MOVE, kAngle, ARRANGE_ADD, 0, 1});
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {arrange, LineMove(0)})});
  g_Play.CommonVars.At(1) = 10;
  for (int run = 1; run <= 2; ++run) {
    c.ResetFlowGuards();
    c.FireFlows(16, nullptr, 0);
    while (c.m_vFlow[0].m_bRunning) UpdateFlows(c, 0);
    // The sum is written into the character's own command data, so run 1 makes 0 + 10 = 10 and run
    // 2 starts from there and makes 20.
    EXPECT_EQ(c.m_Data.m_Flows[0].m_Commands[1].m_Move->m_Angle, 10 * run);
  }
}

TEST_F(FlowTest, ItemArrangeLastsThePlayAndIsUndoneAtTheNextStart) {
  cEdItem item;
  cEdCommand clear = MakeCmd(2, 0);  // item effect "ステージクリア"
  clear.m_Variant = 1;
  clear.m_Params.assign(10, 0);
  // Parameter 0 of a stage clear entry lands in m_Params[1] of the item effect, so that is the
  // value the checks watch.
  clear.m_Params[1] = 2;
  item.m_Effects.assign(1, clear);
  CommonPalette.m_Items.assign(2, item);
  g_Stage.m_PalItems.assign(1, item);
  cFlowTestChara hero;
  Build(hero, {});
  g_Play.CommonVars.At(1) = 3;
  const cArrangeList list = {Entry(CMD_STAGE_CLEAR, 0, ARRANGE_ADD, 0, 1)};
  ApplyItemArrange(CommonPalette.m_Items[1].m_Effects[0], hero, list);
  ApplyItemArrange(CommonPalette.m_Items[1].m_Effects[0], hero, list);  // the item is taken again
  ApplyItemArrange(g_Stage.m_PalItems[0].m_Effects[0], hero, list);
  // 2 + 3 + 3: the second pickup adds to the already arranged 5, not to the original 2.
  EXPECT_EQ(CommonPalette.m_Items[1].m_Effects[0].m_Params[1], 8);
  EXPECT_EQ(g_Stage.m_PalItems[0].m_Effects[0].m_Params[1], 5);

  // The value kept for an item must be the one before its first arrange. Keeping it anew at the
  // second pickup would bring back 5 here.
  RestoreArrangedItems();
  EXPECT_EQ(CommonPalette.m_Items[1].m_Effects[0].m_Params[1], 2);
  EXPECT_EQ(g_Stage.m_PalItems[0].m_Effects[0].m_Params[1], 2);

  // A new stage's palette is not the one that was changed.
  ApplyItemArrange(g_Stage.m_PalItems[0].m_Effects[0], hero, list);
  // Once the stage's entries are forgotten, the restore passes its palette by and the arranged 5
  // stays.
  ForgetStageArrangedItems();
  RestoreArrangedItems();
  EXPECT_EQ(g_Stage.m_PalItems[0].m_Effects[0].m_Params[1], 5);
  // The palettes are global, so the items are removed before another test can see them.
  CommonPalette.m_Items.clear();
  g_Stage.m_PalItems.clear();
}

}  // namespace
