// Loop expansion, triggers and the life of flows and commands.
#include <gtest/gtest.h>

#include "game/objects/tests/flow_fixture.h"

namespace {

// Commands are told apart by their time.
std::vector<int> Tags(const cCheckedVector<cEdCommand>& v) {
  // A loop shows as -1, which no expected list holds, so the expansion has to remove the loop
  // commands as well as copy their blocks.
  std::vector<int> out;
  for (const cEdCommand& c : v) out.push_back(c.m_Kind == CMD_LOOP ? -1 : c.m_Time);
  return out;
}

cCheckedVector<cEdCommand> Cmds(std::initializer_list<cEdCommand> list) { return cCheckedVector<cEdCommand>(list); }

TEST(ExpandLoops, RepeatsTheFollowingCommands) {
  const cEdCommand A = MakeCmd(CMD_WAIT, 1), B = MakeCmd(CMD_WAIT, 2), C = MakeCmd(CMD_WAIT, 3),
                   D = MakeCmd(CMD_WAIT, 4);
  // The count is the total of runs: a loop of 3 over two commands turns 2, 3 into 2, 3, 2, 3, 2,
  // 3. A block that asks for nine commands with two left takes the two. In the nested case the
  // outer block of three holds A, the inner loop and B; one round gives 1, 2, 2, and two rounds
  // give the six expected. Negative numbers act like a block run once.
  struct {
    const char* name;
    cCheckedVector<cEdCommand> in;
    std::vector<int> out;
  } cases[] = {
      {"N 2, M 3", Cmds({A, MakeLoop(3, 2), B, C, D}), {1, 2, 3, 2, 3, 2, 3, 4}},
      {"trailing loop", Cmds({A, B, MakeLoop(5, 1)}), {1, 2}},
      {"N past the end", Cmds({A, MakeLoop(2, 9), B, C}), {1, 2, 3, 2, 3}},
      {"M 1 leaves the block once", Cmds({A, MakeLoop(1, 1), B}), {1, 2}},
      {"loop in a loop", Cmds({MakeLoop(2, 3), A, MakeLoop(2, 1), B}), {1, 2, 2, 1, 2, 2}},
      {"negative counts", Cmds({A, MakeLoop(-7, -3), B}), {1, 2}},
  };
  for (auto& c : cases) {
    ExpandLoops(c.in);
    EXPECT_EQ(Tags(c.in), c.out) << c.name;
  }
}

TEST(ExpandLoops, CountsFromAFileNeverGrowWithoutBound) {
  // Five nested loops of 99 would ask for 99^5 copies.
  cCheckedVector<cEdCommand> v;
  for (int i = 0; i < 5; ++i) v.push_back(MakeLoop(1000000, 2000000));
  v.push_back(MakeCmd(CMD_WAIT, 7));
  ExpandLoops(v);
  // The list must end at the limit, but the lower bound of 1000 shows that the loops were still
  // expanded up to it and not simply dropped.
  EXPECT_LE(v.size(), static_cast<size_t>(kMaxExpandedCommands));
  EXPECT_GT(v.size(), 1000u);
  // MakeLoop gives its command time 0, so a loop left unexpanded in the cut list would fail here.
  for (const cEdCommand& c : v) EXPECT_EQ(c.m_Time, 7);
}

// ---- Triggers --------------------------------------------------------------------------

TEST_F(FlowTest, OneAlwaysFlowOfAGroupRunsAtATime) {
  cFlowTestChara c;
  // Both flows belong to group 1 and start on the same trigger, so only the first in order may
  // take the group.
  Build(c, {MakeFlow(TRIGGER_ALWAYS, {MakeCmd(CMD_WAIT, 0)}, 1),
            MakeFlow(TRIGGER_ALWAYS, {MakeCmd(CMD_WAIT, 0)}, 1)});
  c.ResetFlowGuards();
  c.RaiseTrigger(TRIGGER_ALWAYS);
  EXPECT_TRUE(c.m_vFlow[0].m_bRunning);
  EXPECT_FALSE(c.m_vFlow[1].m_bRunning);
  // A wait of time 0 ends on its first substep, which frees the group again while the frame still
  // goes on.
  UpdateFlows(c, 0);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
  EXPECT_EQ(c.m_vGroupRunning[1], 0);
  // The group started in this frame: its next flow waits for the next frame.
  c.RaiseTrigger(TRIGGER_ALWAYS);
  EXPECT_FALSE(c.m_vFlow[1].m_bRunning);

  // With its conditions failing, the first flow no longer claims the group in the new frame, and
  // the second one gets its turn.
  g_Play.FlowConds[c.m_vFlow[0].m_lpFlow] = 0;
  c.ResetFlowGuards();
  c.RaiseTrigger(TRIGGER_ALWAYS);
  EXPECT_TRUE(c.m_vFlow[1].m_bRunning);
}

TEST_F(FlowTest, RunOnceGuardAgainstTheJudgeSwitch) {
  // Two frames of three substeps each run under both settings of the switch: first with conditions
  // that fail, then with conditions that hold.
  for (int compat : {0, 1}) {
    g_SystemData.m_CompatFlowCheck = compat;
    g_HandlerCalls.clear();
    cFlowTestChara c;
    Build(c, {MakeFlow(TRIGGER_ALWAYS, {MakeCmd(CMD_WAIT, 0)})});
    // Conditions that fail are tested once a frame, under the old rule on
    // every substep.
    g_Play.FlowConds[c.m_vFlow[0].m_lpFlow] = 0;
    g_Play.nFlowCondChecks = 0;
    RunFrame(c, 3);
    EXPECT_EQ(g_Play.nFlowCondChecks, compat ? 3 : 1) << "judge switch " << compat;
    // A flow that started and ended in one substep is not started again in its frame.
    g_Play.FlowConds[c.m_vFlow[0].m_lpFlow] = 1;
    RunFrame(c, 3);
    // The wait ends in the substep that starts it, so a second start within the three substeps
    // would show as a second call.
    EXPECT_EQ(g_HandlerCalls.size(), 1u) << "judge switch " << compat;
  }
}

TEST_F(FlowTest, TimingOfTheFlowOperationIsNeverFired) {
  cFlowTestChara c;
  Build(c, {MakeFlow(22, {MakeCmd(CMD_WAIT, 0)})});
  // The loop ends with 22 itself, so even a direct firing of the flow's own timing must leave it
  // idle.
  for (int t = 0; t <= 22; ++t) c.FireFlows(t, nullptr, 0);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
}

TEST_F(FlowTest, IdFilter) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)}, 0, 3), MakeFlow(16, {MakeCmd(CMD_WAIT, 1)}, 0, 5)});
  // Id 3 starts only the flow that carries it. Id 0 below is no filter: it reaches the flow with
  // id 5 as well.
  c.FireFlows(16, nullptr, 3);
  EXPECT_TRUE(c.m_vFlow[0].m_bRunning);
  EXPECT_FALSE(c.m_vFlow[1].m_bRunning);
  c.FireFlows(16, nullptr, 0);
  EXPECT_TRUE(c.m_vFlow[1].m_bRunning);
}

TEST_F(FlowTest, TemporaryTargetIsRestoredWhenTheConditionsFail) {
  cFlowTestChara c, old, other;
  Build(old, {});
  Build(other, {});
  cEdFlow flow = MakeFlow(4, {MakeCmd(CMD_WAIT, 1)});
  // These two fields make slot 2 take the character passed to FireFlows. The change may last only
  // if the flow really starts.
  flow.m_SetTargetX = 1;
  flow.m_TargetX = 2;
  Build(c, {flow});
  SetTargetSlot(c, 2, &old);
  g_Play.FlowConds[c.m_vFlow[0].m_lpFlow] = 0;
  c.FireFlows(4, &other, 0);
  // Both ends of the link are checked: the slot points to the old target again, the old one still
  // has its single back link, and the rejected one keeps none.
  EXPECT_EQ(c.m_vTarget[2], &old);
  EXPECT_TRUE(other.m_vBackLink.empty());
  EXPECT_EQ(old.m_vBackLink.size(), 1u);

  g_Play.FlowConds[c.m_vFlow[0].m_lpFlow] = 1;
  // A new frame's guards, so that the failed test before cannot hold back the second firing.
  c.ResetFlowGuards();
  c.FireFlows(4, &other, 0);
  EXPECT_EQ(c.m_vTarget[2], &other);
  EXPECT_TRUE(old.m_vBackLink.empty());
  EXPECT_TRUE(c.m_vFlow[0].m_bRunning);
}

TEST_F(FlowTest, RemovingAFlowRenumbersTheOthers) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)}), MakeFlow(16, {MakeCmd(CMD_WAIT, 2)}),
            MakeFlow(17, {MakeCmd(CMD_WAIT, 3)})});
  c.FireFlows(17, nullptr, 0);
  // The id belongs to the flow, not to its place: the running flow moves from index 2 to index 1
  // and must keep it.
  const int id = c.m_vFlow[2].m_nId;
  c.RemoveFlow(0);
  ASSERT_EQ(c.m_vFlow.size(), 2u);
  ASSERT_EQ(c.m_Data.m_Flows.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(c.m_vFlow[i].m_nIndex, i);
    // Erasing an element shifts the definitions behind it in memory, so the pointers to flows and
    // commands must be set again. A stale one would read the neighbour's data or run past the end.
    EXPECT_EQ(c.m_vFlow[i].m_lpFlow, &c.m_Data.m_Flows[i]);
    EXPECT_EQ(c.m_vFlow[i].m_vCmd[0].m_lpCmd, &c.m_Data.m_Flows[i].m_Commands[0]);
  }
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
  // The running state moves along with the flow: the one that started at index 2 goes on at index
  // 1.
  EXPECT_TRUE(c.m_vFlow[1].m_bRunning);
  EXPECT_EQ(c.m_vFlow[1].m_nId, id);
  EXPECT_EQ(c.m_vFlow[1].m_vCmd[0].m_lpCmd->m_Time, 3);
}

TEST_F(FlowTest, InsertedFlowsJoinTheDefinition) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)}), MakeFlow(16, {MakeCmd(CMD_WAIT, 2)})});
  cEdFlow held = MakeFlow(16, {MakeCmd(CMD_WAIT, 9)});
  held.m_KeyRepeat = 1;
  // Inserting at index 1 puts the two new flows between the old ones, hence the times 1, 8, 9, 2.
  // The old flow behind them moves to index 3, and its pointers have to follow.
  c.SetFlows(cCheckedVector<cEdFlow>{MakeFlow(16, {MakeCmd(CMD_WAIT, 8)}), held}, 1, 1);
  ASSERT_EQ(c.m_vFlow.size(), 4u);
  const int times[] = {1, 8, 9, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.m_vFlow[i].m_lpFlow, &c.m_Data.m_Flows[i]);
    EXPECT_EQ(c.m_vFlow[i].m_vCmd[0].m_lpCmd->m_Time, times[i]);
  }
  // A flow without m_KeyRepeat enters with its keys counted as matched before, one with
  // m_KeyRepeat does not.
  EXPECT_EQ(c.m_vFlow[1].m_bKeyMatchedBefore, 1);
  EXPECT_EQ(c.m_vFlow[2].m_bKeyMatchedBefore, 0);
  // An index past the end appends.
  c.SetFlows(cCheckedVector<cEdFlow>{MakeFlow(16, {MakeCmd(CMD_WAIT, 5)})}, 1, 99);
  EXPECT_EQ(c.m_vFlow[4].m_vCmd[0].m_lpCmd->m_Time, 5);
  // MakeFlow left the id of all five flows at 0, so this one call empties the list. The result is
  // 0 even so, not a count of removed flows.
  EXPECT_EQ(c.RemoveFlowsById(0), 0);
  EXPECT_TRUE(c.m_vFlow.empty());
}

// ---- Running commands ----------------------------------------------------------------

// Substeps until the flow started by trigger 16 has ended.
int SubstepsToFinish(cFlowTestChara& c) {
  // The flow under test must be the first one and use timing 16. The limit of 1000 turns a flow
  // that never ends into a failed comparison instead of a hang.
  c.FireFlows(16, nullptr, 0);
  int n = 0;
  while (c.m_vFlow[0].m_bRunning && n < 1000) {
    UpdateFlows(c, 0);
    ++n;
  }
  return n;
}

TEST_F(FlowTest, CommandDurations) {
  // Commands in sequence take a substep each even at time 0, while parallel ones share one: three
  // waits need 3 substeps or 1, with 3 calls either way. One unit of time is 6 substeps at level 1
  // and 12 at level 2, and the handler is called on each of them.
  struct {
    const char* name;
    int hitLevel;
    std::vector<cEdCommand> cmds;
    int substeps;
    size_t calls;
  } cases[] = {
      {"time 0 runs once", 1, {MakeCmd(CMD_WAIT, 0)}, 1, 1},
      {"three sequential", 1, {MakeCmd(CMD_WAIT, 0), MakeCmd(CMD_WAIT, 0), MakeCmd(CMD_WAIT, 0)}, 3, 3},
      {"three parallel", 1, {MakeCmd(CMD_WAIT, 0, 1), MakeCmd(CMD_WAIT, 0, 1), MakeCmd(CMD_WAIT, 0, 1)}, 1, 3},
      {"time 1 at two substeps", 2, {MakeCmd(CMD_WAIT, 1)}, 12, 12},
  };
  for (auto& t : cases) {
    // The level has to be set before Build, because the durations are worked out when the flows
    // are set up.
    ResetPlay(40, 30, t.hitLevel);
    g_HandlerCalls.clear();
    cFlowTestChara c;
    Build(c, {MakeFlow(16, t.cmds)});
    EXPECT_EQ(SubstepsToFinish(c), t.substeps) << t.name;
    EXPECT_EQ(g_HandlerCalls.size(), t.calls) << t.name;
  }
}

TEST_F(FlowTest, PausedFlowKeepsItsTimers) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)})});  // 6 substeps
  c.FireFlows(16, nullptr, 0);
  UpdateFlows(c, 0);
  UpdateFlows(c, 0);
  PauseFlow(c.m_vFlow[0]);
  for (int i = 0; i < 10; ++i) UpdateFlows(c, 0);
  // Two of the six substeps are used up, so four remain. The ten updates during the pause take
  // nothing off and call no handler.
  EXPECT_EQ(c.m_vFlow[0].m_vCmd[0].m_nTimer, 4);
  EXPECT_TRUE(c.m_vFlow[0].m_bRunning);
  ResumeFlow(c.m_vFlow[0]);
  int n = 0;
  while (c.m_vFlow[0].m_bRunning && n < 100) UpdateFlows(c, 0), ++n;
  EXPECT_EQ(n, 4);
  EXPECT_EQ(g_HandlerCalls.size(), 6u);
}

TEST_F(FlowTest, StoppedFlowIsNeverFiredAgain) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)})});
  // Unlike a pause, a stop is final: the flow has never run here, and its trigger still cannot
  // start it.
  StopFlow(c.m_vFlow[0], c);
  c.FireFlows(16, nullptr, 0);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
}

cEdCommand MoveCmd(int kind, int time, int mode, int speed, int distance) {
  cEdCommand c = MakeCmd(kind, time);
  // The move data must exist before its fields are written. Mode 2 takes speed and distance and
  // derives the time, mode 1 takes time and distance and derives the speed.
  c.NewEdMove();
  c.m_Move->m_SetMode = static_cast<int8_t>(mode);
  c.m_Move->m_Speed = static_cast<int16_t>(speed);
  c.m_Move->m_Distance = static_cast<int16_t>(distance);
  return c;
}

TEST_F(FlowTest, TimeSpeedAndDistance) {
  // Time 5 would be 30 substeps, which stays only where the speed is 0 and no time can be derived
  // from it. Time 2 is 12 substeps, so 3 half cells, 48 pixels, need 4 pixels in each. At time 0
  // there is nothing to divide by, and the speed is the whole 48.
  struct {
    const char* name;
    int compat;
    cEdCommand cmd;
    int duration;
    double speed;
  } cases[] = {
      // 2 half cells = 32 pixels at 1 pixel per substep.
      {"speed and distance", 0, MoveCmd(CMD_LINE_MOVE, 5, 2, 10, 2), 32, 1.0},
      {"negative speed", 0, MoveCmd(CMD_LINE_MOVE, 5, 2, -10, 2), 32, -1.0},
      {"negative speed, old rule", 1, MoveCmd(CMD_LINE_MOVE, 5, 2, -10, 2), -32, -1.0},
      {"speed 0 keeps the time", 0, MoveCmd(CMD_LINE_MOVE, 5, 2, 0, 2), 30, 0.0},
      {"time and distance", 0, MoveCmd(CMD_LINE_MOVE, 2, 1, 10, 3), 12, 4.0},
      {"time 0 covers the distance at once", 0, MoveCmd(CMD_LINE_MOVE, 0, 1, 10, 3), 0, 48.0},
  };
  for (auto& t : cases) {
    g_SystemData.m_CompatNegativeSpeed = t.compat;
    cFlowTestChara c;
    Build(c, {MakeFlow(16, {t.cmd})});
    // Read straight after Build, with no trigger fired: duration and speed are ready before the
    // flow starts.
    const cCmdRun& rc = c.m_vFlow[0].m_vCmd[0];
    EXPECT_EQ(rc.m_nDuration, t.duration) << t.name;
    EXPECT_DOUBLE_EQ(rc.m_dSpeed, t.speed) << t.name;
  }
  // The old rule's negative duration ends the command on its first substep.
  g_SystemData.m_CompatNegativeSpeed = 1;
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MoveCmd(CMD_LINE_MOVE, 5, 2, -10, 2)})});
  EXPECT_EQ(SubstepsToFinish(c), 1);
}

TEST_F(FlowTest, CircleRadiusIsLimited) {
  cEdCommand circle = MoveCmd(CMD_CIRCLE_MOVE, 1, 0, 10, 90);
  // For a circle this field gives the radius in half cells: 25 would be 400 pixels, and the limit
  // holds it at 20, which is 320. The 90 in the distance is spread over the 6 substeps of time 1,
  // 15 in each.
  circle.m_Move->m_Homing = 25;
  circle.m_Move->m_Angle = 0;
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {circle})});
  EXPECT_EQ(c.m_vFlow[0].m_vCmd[0].m_nRadius, 20 * 16);
  EXPECT_DOUBLE_EQ(c.m_vFlow[0].m_vCmd[0].m_dSpeed, 90.0 / 6);
}

TEST_F(FlowTest, StageStartFlowRunsItsParallelCommandsAtOnce) {
  cFlowTestChara c;
  Build(c, {MakeFlow(21, {MakeCmd(CMD_CODE, 0, 1), MakeCmd(CMD_WAIT, 5), MakeCmd(CMD_SOUND, 0, 1)})});
  c.RaiseTrigger(21);
  // UpdateFlows has not run: RaiseTrigger calls the handlers itself. The wait between them is not
  // parallel and is passed over, without cutting off the sound behind it.
  ASSERT_EQ(g_HandlerCalls.size(), 2u);
  EXPECT_EQ(g_HandlerCalls[0].nKind, CMD_CODE);
  EXPECT_EQ(g_HandlerCalls[1].nKind, CMD_SOUND);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
}

TEST_F(FlowTest, TriggerRaisedByACommandLeavesTheRunningFlowAlone) {
  // The handler table takes a lambda without captures, and such a lambda can still reach a static
  // variable.
  static cFlowTestChara* s_Other;
  cFlowTestChara c, other;
  Build(other, {MakeFlow(1, {MakeCmd(CMD_WAIT, 1)})});
  Build(c, {MakeFlow(16, {MakeCmd(CMD_STATUS_OP, 0, 1), MakeCmd(CMD_WAIT, 0, 1)})});
  s_Other = &other;
  // This replaces the recording handler for the one kind, so only the wait of `c` appears in
  // g_HandlerCalls.
  CmdHandlerTable[CMD_STATUS_OP] = [](cChara&, cCmdRun&) { s_Other->RaiseTrigger(1); };
  c.FireFlows(16, nullptr, 0);
  UpdateFlows(c, 0);
  EXPECT_TRUE(other.m_vFlow[0].m_bRunning);
  ASSERT_EQ(g_HandlerCalls.size(), 1u);  // the parallel wait ran in the same substep
  EXPECT_EQ(g_HandlerCalls[0].lpChara, &c);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
}

TEST_F(FlowTest, DeathEndsTheFlowStep) {
  cFlowTestChara c;
  Build(c, {MakeFlow(16, {MakeCmd(CMD_WAIT, 1)}), MakeFlow(16, {MakeCmd(CMD_WAIT, 2)})});
  c.FireFlows(16, nullptr, 0);
  // The HP is already 0 when the step begins, yet the first flow's command is still called. The
  // death is noticed after it, the second flow is not reached, and UpdateFlows returns 1.
  c.m_nHp = 0;
  EXPECT_EQ(UpdateFlows(c, 0), 1);
  ASSERT_EQ(g_HandlerCalls.size(), 1u);
  // The context must not keep pointing to a character that may be gone after its death.
  EXPECT_EQ(FlowContext().lpChara, nullptr);
}

TEST_F(FlowTest, StatusAndDistanceConditions) {
  cFlowTestChara c, other;
  Build(c, {}, 640, 640);
  Build(other, {}, 680, 640);
  c.CalcScreenRect();
  other.CalcScreenRect();
  // Object 1 reads target slot 0, which is still empty. The comparison value 1 turns the answer
  // round, so "exists" gives 0, then 1, and 0 again once the slot is filled.
  cCond cond;
  cond.m_LeftObject = 1;
  cond.m_LeftItem = 4;  // exists
  EXPECT_EQ(c.TestStatus3(cond), 0);
  cond.m_Compare = 1;
  EXPECT_EQ(c.TestStatus3(cond), 1);
  SetTargetSlot(c, 0, &other);
  EXPECT_EQ(c.TestStatus3(cond), 0);
  cond.m_LeftItem = 1;  // facing right
  cond.m_Compare = 0;
  other.m_bRight = 1;
  EXPECT_EQ(c.TestStatus3(cond), 1);

  // The target stands 40 pixels to the right at the same height. Direction 1 depends on the
  // facing: the same 2 half cells pass facing right and fail facing left. Direction 6 fails with 2
  // half cells and passes with 3, and a distance of 0 in direction 0 does not reach.
  struct {
    int direction;
    int halfCells;
    int facingRight;
    int in;
  } cases[] = {{0, 2, 0, 1}, {0, 0, 0, 0}, {1, 2, 1, 1}, {1, 2, 0, 0}, {2, 2, 0, 1}, {6, 2, 0, 0}, {6, 3, 0, 1}};
  cCond dist;
  dist.m_Kind = 7;
  dist.m_LeftObject = 1;
  for (auto t : cases) {
    dist.m_Direction = static_cast<int8_t>(t.direction);
    dist.m_Value = t.halfCells;
    c.m_bRight = t.facingRight;
    EXPECT_EQ(c.TestDistance(dist), t.in) << "direction " << t.direction << ", " << t.halfCells << " half cells";
  }
}

}  // namespace
