// What the controls of kinds 14 to 21 enable and force, by the choices shown.
#include "editor/commands/kinds14_21_rules.h"

#include <gtest/gtest.h>

namespace {

// The choice lists, in order, the item switch, lifetime, faction, attack, formation and the
// formation's target. The faction number opens only for faction 2, and the flow group only with
// the attack switch. For a character the target slot needs target 0 as well as a formation that
// aims; for an item the formation is enough, so 包囲 at the hero opens it.
TEST(SummonRules, EnablesFollowTheSwitchesAndTheFormation) {
  struct Case {
    const char* lpWhat;
    cSummonChoice Choice;
    int bLife, bFaction, bFlowGroup, bTarget, bSlot, p1, p2, p3;
  } cases[] = {
      {"直進A, all off", {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 1, 0, 0},
      {"lifetime, faction by number, attack", {0, 1, 2, 1, 0, 0}, 1, 1, 1, 0, 0, 1, 0, 0},
      {"faction like the user", {0, 0, 1, 0, 1, 0}, 0, 0, 0, 0, 0, 1, 0, 0},
      {"落雷 at the target", {0, 0, 0, 0, FORMATION_THUNDER, 0}, 0, 0, 0, 1, 1, 1, 1, 1},
      {"落雷 at the hero", {0, 0, 0, 0, FORMATION_THUNDER, 1}, 0, 0, 0, 1, 0, 1, 1, 1},
      {"包囲 at oneself", {0, 0, 0, 0, FORMATION_SURROUND, 2}, 0, 0, 0, 1, 0, 1, 0, 0},
      {"爆発 has no parameters", {0, 0, 0, 0, FORMATION_BURST, 0}, 0, 0, 0, 0, 0, 0, 0, 0},
      {"拡散", {0, 0, 0, 0, FORMATION_SPREAD, 0}, 0, 0, 0, 0, 0, 1, 0, 0},
      // The item summon has no faction or attack; its slot follows the
      // formation.
      {"item, faction and attack ignored", {1, 1, 2, 1, 0, 0}, 1, 0, 0, 0, 0, 1, 0, 0},
      {"item 包囲 at the hero", {1, 0, 0, 0, FORMATION_SURROUND, 1}, 0, 0, 0, 1, 1, 1, 0, 0},
      {"formation outside the table", {0, 0, 0, 0, 9, 0}, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A formation outside the table, such as 9, counts as one without parameters or target, so
    // everything that depends on it stays off.
    const cSummonEnables e = SummonEnables(c.Choice);
    EXPECT_EQ(e.bLife, c.bLife) << c.lpWhat;
    EXPECT_EQ(e.bFactionNumber, c.bFaction) << c.lpWhat;
    EXPECT_EQ(e.bFlowGroup, c.bFlowGroup) << c.lpWhat;
    EXPECT_EQ(e.bFormationTarget, c.bTarget) << c.lpWhat;
    EXPECT_EQ(e.bTargetSlot, c.bSlot) << c.lpWhat;
    EXPECT_EQ(e.abParam[0], c.p1) << c.lpWhat;
    EXPECT_EQ(e.abParam[1], c.p2) << c.lpWhat;
    EXPECT_EQ(e.abParam[2], c.p3) << c.lpWhat;
  }
}

TEST(SummonRules, FormationParametersAndTheirReset) {
  EXPECT_EQ(FormationParam(FORMATION_SPREAD, 0).label, "角度");
  EXPECT_EQ(FormationParam(FORMATION_SPREAD, 0).max, 180);
  // The minimum and default are both 1, so a reset never leaves this parameter at 0.
  const EffectParamDesc& rows = FormationParam(FORMATION_THUNDER, 1);
  EXPECT_EQ(rows.label, "列の数");
  EXPECT_EQ(rows.min, 1);
  EXPECT_EQ(rows.def, 1);
  // An empty label marks a parameter that does not exist. Formations and parameter positions
  // outside the table give the same answer, so callers can ask without checking the range first.
  EXPECT_TRUE(FormationParam(FORMATION_BURST, 0).label.empty());
  EXPECT_TRUE(FormationParam(-1, 0).label.empty());
  EXPECT_TRUE(FormationParam(0, 3).label.empty());

  // Opening lays out the stored formation without touching its values; a
  // later change to another one resets them.
  EXPECT_FALSE(FormationResetsParams(-1, FORMATION_THUNDER));
  // The -1 above stands for no formation laid out yet. Choosing the same formation again is no
  // change either, so values the user has entered survive it.
  EXPECT_FALSE(FormationResetsParams(FORMATION_THUNDER, FORMATION_THUNDER));
  EXPECT_TRUE(FormationResetsParams(FORMATION_SPREAD, FORMATION_THUNDER));
}

// With an owner other than 0 the scope choice is closed and forced to the ID, and the ID field
// opens at once: owner 1 with scope 0 still gives bId 1. The conditions follow their own switch
// whoever the owner is.
TEST(FlowOpRules, AnotherCharactersFlowsAreChosenById) {
  struct Case {
    int nCondOn, nOwner, nScope;
    int bConds, bScope, bId, nForce;
  } cases[] = {
      {1, 0, 0, 1, 1, 0, -1},
      {0, 0, 1, 0, 1, 0, -1},
      {1, 0, FLOWOP_SCOPE_BY_ID, 1, 1, 1, -1},
      {1, 1, 0, 1, 0, 1, FLOWOP_SCOPE_BY_ID},
      {0, 4, 1, 0, 0, 1, FLOWOP_SCOPE_BY_ID},
  };
  for (const Case& c : cases) {
    const cFlowOpEnables e = FlowOpEnables(c.nCondOn, c.nOwner, c.nScope);
    EXPECT_EQ(e.bConds, c.bConds) << c.nOwner << "," << c.nScope;
    EXPECT_EQ(e.bScope, c.bScope) << c.nOwner << "," << c.nScope;
    EXPECT_EQ(e.bId, c.bId) << c.nOwner << "," << c.nScope;
    // -1 means that the scope is left as the user set it.
    EXPECT_EQ(e.nForceScope, c.nForce) << c.nOwner << "," << c.nScope;
  }
}

// The number and the path each belong to one mode, and the other modes open neither. The two
// position fields depend only on their own switches, as the rows with different modes show.
TEST(StageClearRules, ModeAndSwitches) {
  struct Case {
    int nMode, nStart, nWorld;
    int bNumber, bPath, bStart, bWorld;
  } cases[] = {
      {CLEAR_NEXT, 0, 0, 0, 0, 0, 0},
      {CLEAR_BY_NUMBER, 1, 0, 1, 0, 1, 0},
      {CLEAR_BY_PATH, 0, 1, 0, 1, 0, 1},
      {CLEAR_WORLD, 1, 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const cStageClearEnables e = StageClearEnables(c.nMode, c.nStart, c.nWorld);
    EXPECT_EQ(e.bNumber, c.bNumber) << c.nMode;
    EXPECT_EQ(e.bPath, c.bPath) << c.nMode;
    EXPECT_EQ(e.bStartPos, c.bStart) << c.nMode;
    EXPECT_EQ(e.bWorldPos, c.bWorld) << c.nMode;
  }
}

// The choice lists, in order, erase, show variables, auto update, position, time mode, instant and
// ID. The expected results are built from one another below, so each differs from its base only in
// the fields named.
TEST(MessageRules, EraseTimeModeAndVariables) {
  struct Case {
    const char* lpWhat;
    cMessageChoice Choice;
    cMessageEnables Want;
  };
  // Turns on what any message that is not an erasure has open, whatever its other choices.
  auto on = [](cMessageEnables e) {
    e.bText = e.bShowVars = e.bWindow = e.bPos = e.bOffsets = e.bFit = e.bTimeMode = 1;
    return e;
  };
  cMessageEnables untilKey = on({});
  // Waiting for the key forces the pause on, and its box stays closed because bPause is not set.
  untilKey.nSetPause = 1;
  cMessageEnables untilEnd = on({});
  untilEnd.bFollow = 1;
  // Here the pause is forced off instead. The matching row also has the instant switch on, which
  // has no effect outside the mode by time.
  untilEnd.nSetPause = 0;
  cMessageEnables byTime = on({});
  // Only this mode leaves the pause to the user: the box opens and nSetPause keeps its initial
  // value.
  byTime.bFollow = byTime.bInstant = byTime.bPause = byTime.bTime = 1;
  cMessageEnables instant = byTime;
  instant.bTime = 0;
  // An instant message closes the time field and sets it to 1.
  instant.nSetTime = 1;
  // Auto update opens only when variables are shown; a row with auto update alone expects the
  // plain untilKey result.
  cMessageEnables vars = untilKey;
  vars.bAutoUpdate = 1;
  cMessageEnables autoVars = vars;
  autoVars.bInterval = 1;
  autoVars.bCoords = 1;
  autoVars.bId = 1;
  // Erasing closes everything and forces nothing, even with the other switches on. Only the ID can
  // still open, to choose which message to erase.
  cMessageEnables erase;
  cMessageEnables eraseWithId;
  eraseWithId.bId = 1;
  const Case cases[] = {
      {"until the key", {0, 0, 0, 0, MSGTIME_UNTIL_KEY, 0, 0}, untilKey},
      {"until the stage ends", {0, 0, 0, 0, MSGTIME_UNTIL_STAGE_END, 1, 0}, untilEnd},
      {"by time", {0, 0, 0, 0, MSGTIME_BY_TIME, 0, 0}, byTime},
      {"by time, instant", {0, 0, 0, 0, MSGTIME_BY_TIME, 1, 0}, instant},
      {"variables shown", {0, 1, 0, 0, MSGTIME_UNTIL_KEY, 0, 0}, vars},
      {"auto update without showing", {0, 0, 1, 0, MSGTIME_UNTIL_KEY, 0, 0}, untilKey},
      {"auto update, stage coords, id", {0, 1, 1, MSGPOS_STAGE_COORDS, MSGTIME_UNTIL_KEY, 0, 1}, autoVars},
      {"erase", {1, 1, 1, MSGPOS_SCREEN_COORDS, MSGTIME_BY_TIME, 1, 0}, erase},
      {"erase by id", {1, 0, 0, 0, MSGTIME_UNTIL_KEY, 0, 1}, eraseWithId},
  };
  for (const Case& c : cases) {
    const cMessageEnables e = MessageEnables(c.Choice);
    const cMessageEnables& w = c.Want;
    EXPECT_EQ(e.bText, w.bText) << c.lpWhat;
    EXPECT_EQ(e.bShowVars, w.bShowVars) << c.lpWhat;
    EXPECT_EQ(e.bAutoUpdate, w.bAutoUpdate) << c.lpWhat;
    EXPECT_EQ(e.bInterval, w.bInterval) << c.lpWhat;
    EXPECT_EQ(e.bWindow, w.bWindow) << c.lpWhat;
    EXPECT_EQ(e.bPos, w.bPos) << c.lpWhat;
    EXPECT_EQ(e.bCoords, w.bCoords) << c.lpWhat;
    EXPECT_EQ(e.bOffsets, w.bOffsets) << c.lpWhat;
    EXPECT_EQ(e.bFit, w.bFit) << c.lpWhat;
    EXPECT_EQ(e.bFollow, w.bFollow) << c.lpWhat;
    EXPECT_EQ(e.bTimeMode, w.bTimeMode) << c.lpWhat;
    EXPECT_EQ(e.bTime, w.bTime) << c.lpWhat;
    EXPECT_EQ(e.bInstant, w.bInstant) << c.lpWhat;
    EXPECT_EQ(e.bPause, w.bPause) << c.lpWhat;
    EXPECT_EQ(e.bId, w.bId) << c.lpWhat;
    EXPECT_EQ(e.nSetPause, w.nSetPause) << c.lpWhat;
    EXPECT_EQ(e.nSetTime, w.nSetTime) << c.lpWhat;
  }
  // The parallel flag is the opposite of the value passed in: 1 gives 0 and 0 gives 1.
  EXPECT_EQ(MessageParallel(1), 0);
  EXPECT_EQ(MessageParallel(0), 1);
}

// The coordinate kind counts only when warping to coordinates. There kind 0 opens the flips, while
// kinds 1 and 2 close them and also ask for them to be cleared. By direction the flips are closed
// but not cleared, so their values are kept.
TEST(WarpRules, DirectionOrCoordinatesAndTheFlips) {
  struct Case {
    int nMode, nCoord;
    int bDir, bCoords, bFlips, bClear;
  } cases[] = {
      {0, 1, 1, 0, 0, 0},
      {4, 0, 1, 0, 0, 0},
      {WARP_TO_COORDS, 0, 0, 1, 1, 0},
      {WARP_TO_COORDS, 1, 0, 1, 0, 1},
      {WARP_TO_COORDS, 2, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    const cWarpEnables e = WarpEnables(c.nMode, c.nCoord);
    EXPECT_EQ(e.bByDirection, c.bDir) << c.nMode << "," << c.nCoord;
    EXPECT_EQ(e.bByCoords, c.bCoords) << c.nMode << "," << c.nCoord;
    EXPECT_EQ(e.bFlips, c.bFlips) << c.nMode << "," << c.nCoord;
    EXPECT_EQ(e.bClearFlips, c.bClear) << c.nMode << "," << c.nCoord;
  }
}

// The fixed choices are given with the ID and variable switches on, to show that these open
// nothing without a search. The range belongs to the nearest character only. The faction needs the
// "all" switch off: the nearest character with it on has its filters open but not the faction.
TEST(TargetRules, FiltersOnlyForTheSearchingChoices) {
  struct Case {
    int nChoice, nAll, nId, nVar;
    int bRange, bFilters, bFaction, bId, bVar;
  } cases[] = {
      {0, 0, 1, 1, 0, 0, 0, 0, 0},  // 主人公
      {1, 0, 1, 1, 0, 0, 0, 0, 0},
      {TARGET_NEAREST, 0, 0, 0, 1, 1, 1, 0, 0},
      {TARGET_NEAREST, 1, 1, 1, 1, 1, 0, 1, 1},
      {TARGET_BY_ID, 0, 1, 0, 0, 1, 1, 1, 0},
      {4, 0, 1, 1, 0, 0, 0, 0, 0},
      {5, 0, 1, 1, 0, 0, 0, 0, 0},
      {TARGET_CHILD_BY_COND, 1, 0, 1, 0, 1, 0, 0, 1},
      {7, 0, 1, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const cTargetEnables e = TargetEnables(c.nChoice, c.nAll, c.nId, c.nVar);
    EXPECT_EQ(e.bRange, c.bRange) << c.nChoice;
    EXPECT_EQ(e.bFilters, c.bFilters) << c.nChoice;
    EXPECT_EQ(e.bFaction, c.bFaction) << c.nChoice;
    EXPECT_EQ(e.bCharaId, c.bId) << c.nChoice;
    EXPECT_EQ(e.bVarCond, c.bVar) << c.nChoice;
  }
}

}  // namespace
