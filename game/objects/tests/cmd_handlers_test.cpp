// Handlers of the commands that fire, operate flows, choose targets, make
// things vanish and change the stage, run through the real handler table.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "game/objects/tests/cmd_fixture.h"

namespace {

// These are the values of the operation command's first two parameters: what to do, then which
// flows to do it to.
enum { FLOW_START = 0, FLOW_END = 1, FLOW_PAUSE = 2, FLOW_RESUME = 3, FLOW_DELETE = 4, FLOW_STOP = 5 };
enum { SCOPE_THIS = 0, SCOPE_OTHERS = 1, SCOPE_ID = 2 };
constexpr int kTimingOperated = 22;

// Gives the command a shot record of its own. The firing hooks ignore its contents, but the sword
// command takes its sword type from m_MoveType.
cEdCommand WithShot(cEdCommand c) {
  c.m_Shot = std::make_shared<cEdShot>();
  return c;
}

TEST_F(CmdTest, WaitLastsItsTimeInSubsteps) {
  Stage(2);
  cCmdTestChara c;
  Place(c, 640, 640);
  cEdCommand wait = Command(CMD_WAIT, {}, 3);
  cCmdRun rc;
  // A tenth of a second is 6 frames, so 3 tenths at 2 substeps a frame take 3 * 6 * 2 = 36 steps.
  EXPECT_EQ(36, RunCommand(c, wait, rc));
  cEdCommand instant = Command(CMD_WAIT, {}, 0);
  // Even a time of 0 takes one step, the one that reports the command finished.
  EXPECT_EQ(1, RunCommand(c, instant, rc));
}

// The number of volleys follows the time alone, with at least one for time 0. Time 5 at 3 substeps
// a frame runs 5 * 6 * 3 = 90 substeps and still fires 5 times, not 15.
TEST_F(CmdTest, RepeatedFiringOncePerTenth) {
  const struct {
    int kind, time, substeps, volleys;
  } cases[] = {
      {CMD_SHOT, 2, 1, 2}, {CMD_SHOT, 0, 1, 1},         {CMD_SHOT, 2, 2, 2},
      {CMD_SHOT, 5, 3, 5}, {CMD_BLOCK_SUMMON, 3, 1, 3}, {CMD_CHARA_SUMMON, 1, 2, 1},
      {CMD_ITEM_SUMMON, 4, 1, 4},
  };
  for (const auto& k : cases) {
    // SetUp runs once for the whole table, so the volleys and sounds of the previous case have to
    // be cleared here.
    ResetCmdDouble();
    Stage(k.substeps);
    cCmdTestChara c;
    Place(c, 640, 640);
    cEdCommand fire = WithShot(Command(k.kind, {}, k.time));
    // Has to be nonzero: Command sets the sound to 0, and PlayDbSe does not record 0.
    fire.m_Sound = 3;
    cCmdRun rc;
    RunCommand(c, fire, rc);
    ASSERT_EQ(static_cast<size_t>(k.volleys), g_Cmd.Volleys.size()) << k.kind << " time " << k.time;
    EXPECT_EQ(k.kind, g_Cmd.Volleys[0].nKind);
    EXPECT_EQ(static_cast<size_t>(k.volleys), g_Cmd.DbSe.size()) << "a sound with every volley";
  }
}

TEST_F(CmdTest, OneSwordPerCommandOfItsTypesFirstPosition) {
  Database.m_SwordType.resize(3);
  Database.m_SwordType[2].m_Positions.resize(2);
  // Only the first position gets a size, so a sword taken from the second one would not measure 40
  // by 20.
  Database.m_SwordType[2].m_Positions[0].m_Width = 40;
  Database.m_SwordType[2].m_Positions[0].m_Height = 20;
  cCmdTestChara c;
  Place(c, 640, 640);
  cEdCommand sword = WithShot(Command(CMD_SWORD, {}, 5));
  sword.m_Shot->m_MoveType = 2;
  cCmdRun rc;
  // The command lasts its full time, 5 * 6 = 30 substeps, yet adds its sword just once, unlike the
  // firing commands above.
  EXPECT_EQ(30, RunCommand(c, sword, rc));
  ASSERT_EQ(1u, g_Cmd.Swords.size());
  EXPECT_EQ(std::make_pair(40, 20), g_Cmd.Swords[0]);
}

// ---- Flow operations ---------------------------------------------------------------------

class FlowOpTest : public CmdTest {
 protected:
  // Flow 0 runs the operation; flows 1 and 2 wait 1 tenth each, flow 2 of
  // timing 22 (started only by an operation).
  void Build(cCmdTestChara& c, int op, int scope, int id = 0, int whose = 0) {
    // With whose 0 the operation works on the character's own flows; 1 to 4 name a target slot.
    // Flows 1 and 2 below share ID 4, so one operation by ID reaches both.
    cEdCommand operation = Command(CMD_FLOW_OP, {op, scope, id, whose});
    Place(c, 640, 640, 1, 0,
          {Flow(kTimingOperated, {operation}), Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 1)}, 4),
           Flow(kTimingOperated, {Command(CMD_WAIT, {}, 1)}, 4)});
  }
  // Runs flow 0 of c (the operation) as the current flow.
  void Operate(cCmdTestChara& c) {
    // Flow 0 is started and stepped directly instead of through Run, so the operation is carried
    // out without flows 1 and 2 advancing, and their state afterwards is the operation's work
    // alone.
    StartFlowAt(c, 0);
    // StartFlowAt has cleared the context on its way out, so the character must be set again
    // before the step.
    FlowContext().lpChara = &c;
    StepFlow(c.m_vFlow[0]);
    FlowContext() = cFlowContext();
  }
  void StartFlowAt(cCmdTestChara& c, int i) {
    FlowContext().lpChara = &c;
    StartFlow(c.m_vFlow[i]);
    FlowContext() = cFlowContext();
  }
};

TEST_F(FlowOpTest, ScopesAndWhose) {
  cCmdTestChara c, t;
  Build(c, FLOW_END, SCOPE_OTHERS);
  StartFlowAt(c, 1);
  StartFlowAt(c, 2);
  Operate(c);
  EXPECT_FALSE(c.m_vFlow[1].m_bRunning);
  EXPECT_FALSE(c.m_vFlow[2].m_bRunning);

  // 全て with whose "ターゲット1": the running character's own flows, and only
  // when the slot holds someone.
  Build(c, FLOW_END, SCOPE_OTHERS, 0, 1);
  StartFlowAt(c, 1);
  Operate(c);
  EXPECT_TRUE(c.m_vFlow[1].m_bRunning) << "empty slot";
  Place(t, 700, 640, 1, 0, {Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 1)}, 4)});
  c.m_vTarget[0] = &t;
  StartFlowAt(t, 0);
  Operate(c);
  EXPECT_FALSE(c.m_vFlow[1].m_bRunning);
  EXPECT_TRUE(t.m_vFlow[0].m_bRunning);

  // By ID on the character in each target slot.
  for (int whose = 1; whose <= 4; ++whose) {
    Build(c, FLOW_END, SCOPE_ID, 4, whose);
    // The command counts slots from 1 and m_vTarget from 0: whose 4 reads m_vTarget[3].
    c.m_vTarget[whose - 1] = &t;
    StartFlowAt(c, 1);
    // The flows with ID 4 run on both characters, so the checks below show that the operation
    // reached the target and passed over its own character.
    StartFlowAt(t, 0);
    Operate(c);
    EXPECT_FALSE(t.m_vFlow[0].m_bRunning) << whose;
    EXPECT_TRUE(c.m_vFlow[1].m_bRunning) << whose;
  }

  // This flow: ends itself and breaks its step.
  Build(c, FLOW_END, SCOPE_THIS);
  Operate(c);
  EXPECT_FALSE(c.m_vFlow[0].m_bRunning);
  EXPECT_TRUE(c.m_vFlow[0].m_bBreak);
}

TEST_F(FlowOpTest, StartLeavesPausedAndStoppedFlowsAsThey) {
  cCmdTestChara c;
  Build(c, FLOW_START, SCOPE_ID, 4);
  // Flow 2 is paused before it has ever been started. The start then sets it running but leaves
  // the pause in place, so the two flags are independent.
  PauseFlow(c.m_vFlow[2]);
  Operate(c);
  EXPECT_TRUE(c.m_vFlow[2].m_bRunning) << "a flow of timing 22 starts this way";
  EXPECT_TRUE(c.m_vFlow[2].m_bPaused);
  EXPECT_EQ(0, c.m_vFlow[2].m_vCmd[0].m_nTimer);
  Run(c, 3);
  EXPECT_EQ(0, c.m_vFlow[2].m_vCmd[0].m_nTimer) << "paused: never stepped";
  ResumeFlow(c.m_vFlow[2]);
  Run(c, 1);
  // One tenth is 6 substeps here, and one has been used, which leaves 5. A timer still at 0, as
  // above, shows that the wait never began.
  EXPECT_EQ(5, c.m_vFlow[2].m_vCmd[0].m_nTimer) << "runs after 再開";

  Build(c, FLOW_STOP, SCOPE_ID, 4);
  Operate(c);
  EXPECT_TRUE(c.m_vFlow[1].m_bStopped);
  Build(c, FLOW_START, SCOPE_ID, 4);
  // Flow 0 holds one operation at a time and now carries the start, so the stop mark is put on by
  // hand.
  c.m_vFlow[1].m_bStopped = 1;
  Operate(c);
  Run(c, 3);
  EXPECT_EQ(0, c.m_vFlow[1].m_vCmd[0].m_nTimer) << "a stopped flow never runs again";
}

TEST_F(FlowOpTest, AStartedFlowBelongsToItsOwnCharacter) {
  cCmdTestChara t, c;
  cEdFlow grouped = Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 1)}, 4);
  // The group makes ownership visible: running flows are counted per group on a character. While
  // the operation runs, the current character is c, so a start that relied on the flow context
  // would raise c's count instead of t's.
  grouped.m_Group = 2;
  Place(t, 700, 640, 1, 0, {grouped});
  Build(c, FLOW_START, SCOPE_ID, 4, 1);
  c.m_vTarget[0] = &t;
  Operate(c);
  EXPECT_TRUE(t.m_vFlow[0].m_bRunning);
  EXPECT_EQ(1, t.m_vGroupRunning[2]);
  EXPECT_EQ(0, c.m_vGroupRunning[2]);
}

TEST_F(FlowOpTest, DeleteByIdOnATargetAndOnItself) {
  cCmdTestChara c, t;
  // The first flow keeps the default ID 0 and is the one that must survive the deletion by ID 4.
  Place(t, 700, 640, 1, 0,
        {Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 1)}), Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 1)}, 4),
         Flow(TRIGGER_ALWAYS, {Command(CMD_WAIT, {}, 2)}, 4)});
  Build(c, FLOW_DELETE, SCOPE_ID, 4, 1);
  c.m_vTarget[0] = &t;
  Operate(c);
  // A target's flows go at once, from the running list and from the flow records in m_Data alike,
  // so that both lists stay the same length.
  ASSERT_EQ(1u, t.m_vFlow.size());
  EXPECT_EQ(1u, t.m_Data.m_Flows.size());

  Build(c, FLOW_DELETE, SCOPE_ID, 4);
  Operate(c);
  // Flow 0 is being stepped from this very list, so erasing entries now would pull it from under
  // the step. The flows are only marked, and the pending flag asks for the removal later.
  EXPECT_EQ(3u, c.m_vFlow.size()) << "its own flows go after its flow step";
  EXPECT_TRUE(c.m_vFlow[1].m_bRemove && c.m_vFlow[2].m_bRemove);
  EXPECT_TRUE(c.m_bFlowRemovePending);

  // Flow 0 itself has ID 0, the default, and is still not marked: 0 means that a flow has no ID.
  Build(c, FLOW_DELETE, SCOPE_ID, 0);
  Operate(c);
  EXPECT_FALSE(c.m_bFlowRemovePending) << "ID 0 matches no flow";
}

TEST_F(FlowOpTest, ConditionsThatDoNotHoldStopEvenAStart) {
  cCmdTestChara c;
  Build(c, FLOW_START, SCOPE_ID, 4);
  // Place hands SetFlows the flows in m_Data, so a condition added here after Build still reaches
  // the command that Operate runs.
  cEdCommand& op = c.m_Data.m_Flows[0].m_Commands[0];
  op.NewCondList();
  op.m_CondList->m_Enabled = 1;
  g_Cmd.bCondListHolds = 0;
  Operate(c);
  EXPECT_FALSE(c.m_vFlow[2].m_bRunning);
  // The count shows that the flow stayed idle because the conditions were asked and refused, not
  // because the operation was never reached.
  EXPECT_EQ(1, g_Cmd.nCondListChecks);
}

TEST_F(FlowOpTest, PauseStopsTheFlowsAnimationsAndResumeRestartsThem) {
  cCmdTestChara c;
  Build(c, FLOW_PAUSE, SCOPE_ID, 4);
  StartFlowAt(c, 1);
  // Animations are tied to a flow by this ID, not by its position in the list.
  const int id = c.m_vFlow[1].m_nId;
  cCharaAnime spent, running, foreign;
  // Both belong to flow 1, but spent keeps its default count and is treated as run out, while
  // running has 5 left. The third animation gets an ID that flow 1 does not have, so it must be
  // left alone.
  spent.m_nFlowId = running.m_nFlowId = id;
  running.m_nCount = 5;
  foreign.m_nFlowId = id + 100;
  c.m_lstAnime.assign({spent, running, foreign});
  Operate(c);
  ASSERT_EQ(2u, c.m_lstAnime.size()) << "the run-out animation is removed";
  // With spent gone, the front is the flow's own animation and the back is the foreign one.
  EXPECT_TRUE(c.m_lstAnime.front().m_bStopped);
  EXPECT_FALSE(c.m_lstAnime.back().m_bStopped);
  EXPECT_TRUE(c.m_vFlow[1].m_bPaused);

  Build(c, FLOW_RESUME, SCOPE_ID, 4);
  cCharaAnime stopped;
  // Read after Build, because a rebuilt flow need not keep the ID it had before.
  stopped.m_nFlowId = c.m_vFlow[1].m_nId;
  stopped.m_bStopped = 1;
  c.m_lstAnime.assign({stopped});
  Operate(c);
  EXPECT_FALSE(c.m_lstAnime.front().m_bStopped);
}

// ---- Targets -------------------------------------------------------------------------------

TEST_F(CmdTest, TargetSettingKeepsOrEmptiesWhenNoneIsFound) {
  cCmdTestChara c, a, b;
  Place(c, 640, 640);
  Place(a, 700, 640);
  Place(b, 900, 640);
  // The farther character comes first in the list: b is 260 away and a is 60, so taking the first
  // entry instead of the nearest would fail.
  g_Cmd.Factions[2] = {&b, &a};
  a.m_nFaction = b.m_nFaction = 2;
  // Nearest of faction 2 into slot 2.
  cEdCommand nearest = Command(CMD_TARGET, {1, 2, 2, 0, 1, 1});
  cCmdRun rc;
  RunCommand(c, nearest, rc);
  EXPECT_EQ(&a, c.m_vTarget[1]);
  // The target holds a link back to the character and the slot index, 1 for the second slot, and
  // holds it exactly once. This is how a character that goes away can find the slots that point at
  // it.
  EXPECT_EQ(1, std::count(a.m_vBackLink.begin(), a.m_vBackLink.end(), cBackLink{&c, 1}));

  // Faction 5 is empty: "ターゲットを変更しない" keeps a, "ターゲット無し" empties.
  cEdCommand keep = Command(CMD_TARGET, {1, 2, 5, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
  RunCommand(c, keep, rc);
  EXPECT_EQ(&a, c.m_vTarget[1]);
  // The same search without the trailing parameters, which Command fills with 0; that selects
  // emptying the slot.
  cEdCommand empty = Command(CMD_TARGET, {1, 2, 5, 0, 1, 1});
  RunCommand(c, empty, rc);
  EXPECT_EQ(nullptr, c.m_vTarget[1]);
  EXPECT_TRUE(a.m_vBackLink.empty()) << "the old target forgets the slot";

  // All factions by キャラID, then the last child.
  b.m_Data.m_CharaId = 7;
  cEdCommand byId = Command(CMD_TARGET, {0, 3, 0, 1, 0, 1, 0, 0, 0, 1, 7});
  RunCommand(c, byId, rc);
  EXPECT_EQ(&b, c.m_vTarget[0]);
  // The order of linking decides who is newest: b first, then a. With a dead, the plain last child
  // is still a, while the search for a living one has to go back to b.
  b.InitLinks(&c);
  a.InitLinks(&c);
  a.m_bDead = 1;
  cEdCommand lastChild = Command(CMD_TARGET, {2, 5});
  RunCommand(c, lastChild, rc);
  EXPECT_EQ(&a, c.m_vTarget[2]) << "the last child, without tests";
  cEdCommand liveChild = Command(CMD_TARGET, {3, 6});
  RunCommand(c, liveChild, rc);
  EXPECT_EQ(&b, c.m_vTarget[3]) << "the newest child that is not dead";
}

// ---- Vanishing -----------------------------------------------------------------------------

TEST_F(CmdTest, VanishingDescendantsGoesDepthFirstWithinTheCap) {
  // root -> b -> {c1, c2}: each child's shots first, then its children, then itself.
  cCmdTestChara root, b, c1, c2;
  Place(root, 640, 640);
  for (cCmdTestChara* x : {&b, &c1, &c2}) Place(*x, 700, 640);
  b.InitLinks(&root);
  c1.InitLinks(&b);
  c2.InitLinks(&b);
  // The second number tells what the link means: with 4 the character owns the shot, with 0 the
  // shot is only aimed at it. That is why shot 4, linked to c2 below, must survive.
  b.m_vShotLink.push_back({CmdFakeShot(1), 4});
  c1.m_vShotLink.push_back({CmdFakeShot(2), 4});
  c2.m_vShotLink.push_back({CmdFakeShot(3), 4});
  c2.m_vShotLink.push_back({CmdFakeShot(4), 0});
  std::vector<std::vector<int>> seen;  // shot, b removed, c1 removed
  g_Cmd.Shots[3].bActive = 1;
  cEdCommand vanish = Command(CMD_VANISH, {5});
  cCmdRun rc;
  struct Probe {
    static void Record(std::vector<std::vector<int>>& out, int shot, const cChara& b, const cChara& c1) {
      out.push_back({shot, b.m_bRemove, c1.m_bRemove});
    }
  };
  // The hook calls this before the shot is marked, so the flags recorded are those at the moment
  // each shot goes.
  g_Cmd.OnShotRemoved = [&](int shot) { Probe::Record(seen, shot, b, c1); };
  RunCommand(root, vanish, rc);
  // Shot 1 goes while b is still there, then shot 2 before its owner c1. When shot 3 goes, c1 is
  // already removed, but b still waits for c2, its last child. A parent removed before its
  // children would show a 1 in the middle column.
  EXPECT_EQ((std::vector<std::vector<int>>{{1, 0, 0}, {2, 0, 0}, {3, 0, 1}}), seen);
  EXPECT_TRUE(b.m_bRemove && c1.m_bRemove && c2.m_bRemove);
  EXPECT_FALSE(root.m_bRemove);
  // What remains is the link to shot 4, the one aimed at c2.
  EXPECT_EQ(1u, c2.m_vShotLink.size()) << "the erased shot leaves its owner's links";
  EXPECT_FALSE(g_Cmd.Shots[4].bErased) << "a shot aimed at c2 is not c2's";

  // A chain of 1003 generations: the last two stay.
  std::deque<cCmdTestChara> chain(1003);
  cChara* parent = &root;
  // Cuts off b and its children from the first half, so the chain is the root's only line of
  // descent.
  root.m_vBackLink.clear();
  for (cCmdTestChara& x : chain) {
    // These characters do not go through Place, so the fields the vanishing depends on are set by
    // hand. Control 1 matters because a player's character would lose its HP instead of being
    // removed.
    x.m_bActive = 1;
    x.m_nControl = 1;
    x.InitLinks(parent);
    parent = &x;
  }
  cEdCommand descendants = Command(CMD_VANISH, {2});
  RunCommand(root, descendants, rc);
  // chain[0] is generation 1, so index 1000 is generation 1001 and the deepest one the cap lets
  // through; indices 1001 and 1002 lie beyond it.
  EXPECT_TRUE(chain[1000].m_bRemove) << "generation 1001";
  EXPECT_FALSE(chain[1001].m_bRemove);
  EXPECT_FALSE(chain[1002].m_bRemove);
}

TEST_F(CmdTest, VanishingByFactionAndShots) {
  cCmdTestChara c, on, off, hero;
  Place(c, 640, 640);
  Place(on, 700, 640);
  Place(off, 700, 640);
  Place(hero, 700, 640, 0);
  // Place puts every character on screen, so this one is taken off by hand. It keeps the same
  // position as on, which leaves the flag as the only difference between the two.
  off.m_bOnScreen = 0;
  g_Cmd.Factions[3] = {&on, &off, &hero};
  cEdCommand onScreen = Command(CMD_VANISH, {0, 3, 0});
  cCmdRun rc;
  RunCommand(c, onScreen, rc);
  EXPECT_TRUE(on.m_bRemove);
  EXPECT_FALSE(off.m_bRemove);
  EXPECT_EQ(0, hero.m_nHp) << "a player's character loses its HP";
  EXPECT_FALSE(hero.m_bRemove);
  EXPECT_EQ(2, g_Play.nHpDeathChecks);

  // The third parameter arrives inverted: 1 in the command reaches the hook as onScreenOnly 0, so
  // shots off screen go too. In the faction case above, 0 spared the character off screen.
  cEdCommand shots = Command(CMD_VANISH, {1, 6, 1});
  RunCommand(c, shots, rc);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 0}}), g_Cmd.FactionShotRemovals);

  // While the scene walks its shots they are only flagged, and stay linked.
  c.m_vShotLink.push_back({CmdFakeShot(5), 4});
  g_Cmd.bWalkingShots = 1;
  cEdCommand own = Command(CMD_VANISH, {3});
  RunCommand(c, own, rc);
  EXPECT_TRUE(g_Cmd.Shots[5].bFlagged);
  // The hook answered 0, so the handler must not drop the link: the shot still exists until the
  // walk is over.
  EXPECT_EQ(1u, c.m_vShotLink.size());
}

// ---- Arranges, backgrounds, statuses 2, stage clear, items ---------------------------------------

TEST_F(CmdTest, ArrangesAccumulateForTheNextCommand) {
  g_Stage.m_Backs.resize(3);
  for (cStageBack& b : g_Stage.m_Backs) b.m_ShowAtStart = 1;
  g_Play.CommonVars[1] = 1;
  // Background number 0 + 1 + 1 = 2 is toggled.
  const cEdCommand add = Command(CMD_ARRANGE, {CMD_BACKGROUND, 0, 1, 0, 1});
  cCmdTestChara c;
  Place(c, 640, 640, 1, 0, {Flow(TRIGGER_ALWAYS, {add, add, Command(CMD_BACKGROUND, {0, 2})})});
  // One command runs per substep: after two, both arranges wait in the flow's list. The third
  // substep runs the background command, which uses them up and leaves the list empty.
  Run(c, 2);
  EXPECT_EQ(2u, c.m_vFlow[0].m_lstArrange.size());
  Run(c, 1);
  // Background numbers start at 1, so number 2 is index 1, and toggling turns its 1 into 0.
  EXPECT_EQ((std::vector<int>{1, 0, 1}),
            (std::vector<int>{g_Stage.m_Backs[0].m_ShowAtStart, g_Stage.m_Backs[1].m_ShowAtStart,
                              g_Stage.m_Backs[2].m_ShowAtStart}));
  EXPECT_TRUE(c.m_vFlow[0].m_lstArrange.empty());

  // An item effect's arrange goes to player 1's list.
  cEdCommand itemArrange = Command(23, {CMD_BACKGROUND, 0, 1, 0, 1});
  // The variant marks the command as part of an item effect. It runs here without a flow, so there
  // is no flow list to hold the arrange, and the hero's item list takes it.
  itemArrange.m_Variant = 1;
  cCmdRun rc;
  RunCommand(c, itemArrange, rc);
  EXPECT_EQ(1u, g_Cmd.ItemArranges.size());
}

TEST_F(CmdTest, BackgroundNumbersOutsideTheListChangeNothing) {
  g_Stage.m_Backs.resize(2);
  // The two start out different, so a toggle that hit either one by mistake would show up.
  g_Stage.m_Backs[0].m_ShowAtStart = 1;
  g_Stage.m_Backs[1].m_ShowAtStart = 0;
  cCmdTestChara c;
  Place(c, 640, 640);
  cCmdRun rc;
  // One below the first number, one past the last and a negative one. Valid numbers here are 1 and
  // 2.
  for (int n : {0, 3, -1}) {
    cEdCommand back = Command(CMD_BACKGROUND, {n, 2});
    RunCommand(c, back, rc);
  }
  EXPECT_EQ(1, g_Stage.m_Backs[0].m_ShowAtStart);
  EXPECT_EQ(0, g_Stage.m_Backs[1].m_ShowAtStart);
  // The same kind of command with a valid number does take effect; 0 as the second parameter shows
  // the background, where 2 toggled it.
  cEdCommand show = Command(CMD_BACKGROUND, {2, 0});
  RunCommand(c, show, rc);
  EXPECT_EQ(1, g_Stage.m_Backs[1].m_ShowAtStart);
}

TEST_F(CmdTest, SwitchStatuses) {
  cCmdTestChara c, hero;
  Place(c, 640, 640);
  Place(hero, 800, 640, 0);
  g_Play.lpHero = &hero;
  cCmdRun rc;
  cEdCommand fly = Command(CMD_STATUS_OP2, {0, 3, 1});
  RunCommand(c, fly, rc);
  EXPECT_TRUE(g_Cmd.FlyingSwitches.empty()) << "※「飛行」の変更は主人公のみ有効";
  // The same command now runs on the character that g_Play.lpHero names, and the switch goes
  // through the hook.
  RunCommand(hero, fly, rc);
  EXPECT_EQ(std::vector<int>{1}, g_Cmd.FlyingSwitches);

  cEdCommand giant = Command(CMD_STATUS_OP2, {0, 5, 2});
  RunCommand(c, giant, rc);
  EXPECT_EQ(2, c.m_Data.m_Giant);
  // The status is stored, but the width stays at the 32 given by Place, and the hook that rebuilds
  // the size is not called, because c is not the hero.
  EXPECT_EQ(32, c.m_nWidth);
  EXPECT_EQ(0, g_Cmd.nSizeRebuilds);

  // A first parameter of 2 names a target slot, and nobody is in it. The command must then do
  // nothing rather than fall back on c.
  cEdCommand emptySlot = Command(CMD_STATUS_OP2, {2, 4, 1});
  RunCommand(c, emptySlot, rc);
  EXPECT_EQ(0, c.m_Data.m_Invincible);

  // Set beforehand so that the speed of the automatic scroll started below can be traced to the
  // stage.
  g_Stage.m_AutoSpeedY = 12;
  // A first parameter of 5 addresses the stage instead of a character: the vertical scroll type
  // changes, and a scroll on axis 1 is started.
  cEdCommand scroll = Command(CMD_STATUS_OP2, {5, 1, 1});
  RunCommand(c, scroll, rc);
  EXPECT_EQ(1, g_Stage.m_ScrollTypeY);
  ASSERT_EQ(1u, g_Play.AutoScrolls.size());
  EXPECT_EQ(1, g_Play.AutoScrolls[0].nAxis);
  EXPECT_EQ(12, g_Play.AutoScrolls[0].nSpeed);
}

TEST_F(CmdTest, StageClearChoosesTheNextStage) {
  WorldMap.m_Width = 20;
  WorldMap.m_Height = 15;
  g_Cmd.nStageNumber = 4;
  cCmdTestChara c, hero;
  Place(c, 640, 640);
  Place(hero, 800, 640, 0);
  hero.m_bRight = 1;
  g_Play.lpHero = &hero;
  cCmdRun rc;
  cEdCommand byPath = Command(CMD_STAGE_CLEAR, {2, 0, 1, 30, 7, 1, 3, 9, 2});
  byPath.m_Text = "data\\mapq\\boss.mapq";
  RunCommand(c, byPath, rc);
  // A stage chosen by path keeps the current number, 4. The name is passed on without its last
  // four characters, so the dot of the ending stays.
  EXPECT_EQ(4, g_Cmd.nNextStage);
  EXPECT_EQ("data\\mapq\\boss.", g_Cmd.strNextStage);
  // The requested column 30 lies outside a map 20 wide and is clamped to 19, the last column; row
  // 7 fits into 15 and stays.
  EXPECT_EQ((std::vector<int>{19, 7, 0}), g_Cmd.MapPosition);
  EXPECT_EQ((std::vector<int>{1, 3, 9, 1}), g_Cmd.StartOverride);
  EXPECT_EQ(1, g_Play.nStageEndRequest);

  cEdCommand next = Command(CMD_STAGE_CLEAR, {0});
  RunCommand(c, next, rc);
  // Mode 0 goes on to the stage after the current one, 4 + 1 = 5.
  EXPECT_EQ(5, g_Cmd.nNextStage);
  EXPECT_EQ("", g_Cmd.strNextStage);
  // The override is passed on as off even though this command asks for none, so the one from the
  // previous command does not linger.
  EXPECT_EQ(0, g_Cmd.StartOverride[0]);
  cEdCommand world = Command(CMD_STAGE_CLEAR, {3});
  RunCommand(c, world, rc);
  EXPECT_EQ(0, g_Cmd.nNextStage);
}

TEST_F(CmdTest, ItemGetEndsTheStageOnlyWhenTheItemSaysSo) {
  cCmdTestChara c;
  Place(c, 640, 640);
  cCmdRun rc;
  // A request is already standing, so the test can tell a result of 0 that leaves it alone from
  // one that writes 0 over it.
  g_Play.nStageEndRequest = 1;
  cEdCommand get = Command(CMD_GET_ITEM, {1, 5});
  RunCommand(c, get, rc);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 5}}), g_Cmd.ItemEffects);
  EXPECT_EQ(1, g_Play.nStageEndRequest) << "a clear asked for earlier stands";
  // A nonzero result from the item becomes the new request and replaces the earlier 1.
  g_Cmd.nItemResult = 2;
  RunCommand(c, get, rc);
  EXPECT_EQ(2, g_Play.nStageEndRequest);
}

TEST_F(CmdTest, GraphicAnimationAndEffects) {
  cCmdTestChara c;
  Place(c, 640, 640);
  cCmdRun rc;
  cEdCommand graphic = Command(CMD_GRAPHIC, {1, 33, -5});
  RunCommand(c, graphic, rc);
  // The change goes to the fields used for drawing and to the character's own record in m_Data, so
  // both have to be checked.
  EXPECT_EQ(33, c.m_nGraphic);
  EXPECT_EQ(1, c.m_nGraphicSheet);
  EXPECT_EQ(33, c.m_Data.m_GraphicNo);
  EXPECT_EQ(-5, c.m_Data.m_GraphicShift);

  // Three copies make pattern number 2 valid. Its first step shows value 7, and the second loops
  // back to step 0.
  g_Play.AnimePatterns.assign(3, AnimPatternSteps{AnimStep{7, 6, 1}, AnimStep{ANIM_LOOP, 0, 1}});
  cEdCommand anime = Command(CMD_ANIME, {2});
  RunCommand(c, anime, rc);
  ASSERT_EQ(1u, c.m_lstAnime.size());
  // RunCommand works outside any flow, so the animation gets -1 and no flow operation can match it
  // by ID.
  EXPECT_EQ(-1, c.m_lstAnime.front().m_nFlowId) << "no flow is current";
  EXPECT_EQ(7, c.m_lstAnime.front().m_Anim.GetValue());

  cEdCommand screen = Command(CMD_SCR_EFFECT, {4, 1, 1});
  RunCommand(c, screen, rc);
  EXPECT_EQ((std::vector<int>{4, 1, 1}), g_Cmd.ScrEffects);
  cEdCommand chara = Command(CMD_CHARA_EFFECT, {6, 2, 0});
  RunCommand(c, chara, rc);
  EXPECT_EQ((std::vector<int>{6, 2, 0}), EffectOf(c));

  cEdCommand bgm = Command(CMD_BGM, {3, 1});
  RunCommand(c, bgm, rc);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 1}}), g_Cmd.Bgm);
  c.m_bOnScreen = 0;
  cEdCommand sound = Command(CMD_SOUND, {9});
  RunCommand(c, sound, rc);
  EXPECT_TRUE(g_Cmd.DbSe.empty()) << "off screen";
  // Keeping quiet off screen is already on when the command is built, as the silent run above
  // shows. With it off, the same command is heard from the same place.
  sound.m_NoSoundOffScreen = 0;
  RunCommand(c, sound, rc);
  EXPECT_EQ(std::vector<int>{9}, g_Cmd.DbSe);
}

}  // namespace
