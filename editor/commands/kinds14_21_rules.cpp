/*
 * Each rule begins with a result struct whose header defaults mean "disabled" for the flags and
 * -1, "leave as it is", for the forced values, then switches on what the choice permits. An early
 * return therefore leaves the remaining controls disabled. The functions keep no state between
 * calls, so a dialog can ask again after any change and in any order.
 */
#include "editor/commands/kinds14_21_rules.h"

#include "datamodel/shot.h"

namespace {
int AimsAtTarget(int formation) { return formation == FORMATION_THUNDER || formation == FORMATION_SURROUND; }
}  // namespace

const EffectParamDesc& FormationParam(int formation, int index) {
  // Static because a reference to it is returned; an ordinary local would be gone by the time the
  // caller reads it.
  static const EffectParamDesc s_None;
  if (formation < 0 || formation >= kFormationCount || index < 0 || index >= 3) return s_None;
  return FormationParamTable[formation][index];
}

cSummonEnables SummonEnables(const cSummonChoice& c) {
  cSummonEnables e;
  e.bLife = c.bLifeOn ? 1 : 0;
  if (!c.bItem) {
    e.bFactionNumber = c.nFactionMode == 2;
    e.bFlowGroup = c.bAttack ? 1 : 0;
  }
  e.bFormationTarget = AimsAtTarget(c.nFormation);
  // A character summon aims at a target slot only when it aims at "ターゲット".
  e.bTargetSlot = e.bFormationTarget && (c.bItem || c.nFormationTarget == 0);
  // A formation outside the table disables all three edits, since the lookup then answers with the
  // empty label.
  for (int i = 0; i < 3; ++i) e.abParam[i] = !FormationParam(c.nFormation, i).label.empty();
  return e;
}

// Going from formation 2 to 3 gives 1; staying on 2, or opening with -1, gives 0 and keeps the
// edited values.
int FormationResetsParams(int remembered, int formation) { return remembered >= 0 && remembered != formation; }

cFlowOpEnables FlowOpEnables(int condOn, int owner, int scope) {
  cFlowOpEnables e;
  e.bConds = condOn ? 1 : 0;
  if (owner == FLOWOP_OWNER_SELF) {
    e.bScope = 1;
    e.bId = scope == FLOWOP_SCOPE_BY_ID;
  } else {
    // Another character's flows are only reachable by their id.
    e.nForceScope = FLOWOP_SCOPE_BY_ID;
    e.bId = 1;
  }
  return e;
}

cStageClearEnables StageClearEnables(int mode, int forceStart, int moveOnWorld) {
  cStageClearEnables e;
  e.bNumber = mode == CLEAR_BY_NUMBER;
  e.bPath = mode == CLEAR_BY_PATH;
  e.bStartPos = forceStart ? 1 : 0;
  e.bWorldPos = moveOnWorld ? 1 : 0;
  return e;
}

cMessageEnables MessageEnables(const cMessageChoice& c) {
  cMessageEnables e;
  e.bId = c.bUseId ? 1 : 0;
  // Erasing leaves just the id usable, and the pause and time keep what they show.
  if (c.bErase) return e;
  e.bText = e.bShowVars = e.bWindow = e.bPos = e.bOffsets = e.bFit = e.bTimeMode = 1;
  e.bAutoUpdate = c.bShowVars ? 1 : 0;
  // Both switches are tested because auto-update can remain ticked after the variables are turned
  // off.
  e.bInterval = c.bShowVars && c.bAutoUpdate;
  e.bCoords = c.nPos == MSGPOS_SCREEN_COORDS || c.nPos == MSGPOS_STAGE_COORDS;
  switch (c.nTimeMode) {
    case MSGTIME_UNTIL_KEY:
      // The game waits for the key: always paused.
      e.nSetPause = 1;
      break;
    case MSGTIME_UNTIL_STAGE_END:
      e.bFollow = 1;
      e.nSetPause = 0;
      break;
    default:
      e.bFollow = e.bInstant = e.bPause = 1;
      // An instant message shows time 1 with its edit disabled; otherwise the edit opens and the
      // shown time stays.
      if (c.bInstant)
        e.nSetTime = 1;
      else
        e.bTime = 1;
      break;
  }
  return e;
}

cWarpEnables WarpEnables(int mode, int coordType) {
  cWarpEnables e;
  if (mode != WARP_TO_COORDS) {
    e.bByDirection = 1;
    return e;
  }
  e.bByCoords = 1;
  // Only a relative target depends on the facing.
  e.bFlips = coordType == WARP_COORD_RELATIVE;
  // Set in coordinate mode alone: warping by direction returned earlier, with the flips disabled
  // but their ticks untouched.
  e.bClearFlips = !e.bFlips;
  return e;
}

cTargetEnables TargetEnables(int choice, int allFactions, int useCharaId, int useVarCond) {
  cTargetEnables e;
  if (choice != TARGET_NEAREST && choice != TARGET_BY_ID && choice != TARGET_CHILD_BY_COND) return e;
  e.bRange = choice == TARGET_NEAREST;
  e.bFilters = 1;
  e.bFaction = !allFactions;
  e.bCharaId = useCharaId ? 1 : 0;
  e.bVarCond = useVarCond ? 1 : 0;
  return e;
}
