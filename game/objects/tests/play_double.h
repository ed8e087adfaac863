#pragma once
// Stands in for the stage play that the game objects call (game/objects/
// play_hooks.h) while the stage scene, block grid, flows, shots, items and
// character drawing are not there: state the tests set, and every call the
// objects make recorded for the tests to read. Remove each part as its owner
// lands.
#include <map>
#include <string>
#include <vector>

#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"

struct cTriggerCall {
  cChara* lpChara;
  int nTrigger;
  cChara* lpOther;
  int nFlowId;
};

inline bool operator==(const cTriggerCall& a, const cTriggerCall& b) {
  return a.lpChara == b.lpChara && a.nTrigger == b.nTrigger && a.lpOther == b.lpOther && a.nFlowId == b.nFlowId;
}

struct cHitEffectCall {
  int nEffect;
  double dLeft, dTop, dRight, dBottom;
  int nScale;
};

struct cPlayDouble {
  cScrollAxis ScrollX;
  cScrollAxis ScrollY;
  int nStageEndRequest = 0;
  std::map<int, int> BlockKinds;  // grid index -> hit kind (all factions)
  std::vector<int> BlockProbes;   // indexes asked for, in order
  int bBlockCellHolds = 1;
  cChara* lpHero = nullptr;
  int nStageScore = 0;
  int nItemGiven = 0;
  int nItemEndsStage = 0;
  std::map<const cShot*, cShotHit> Shots;
  std::vector<std::pair<const cShot*, int>> ClearedShotLinks;
  std::vector<cTriggerCall> Triggers;
  std::vector<cHitEffectCall> Effects;
  int nRelinks = 0;

  // Flows, commands and code.
  cFlowContext Context;
  cCheckedVector<int32_t> StageVars = cCheckedVector<int32_t>(1000);
  cCheckedVector<int32_t> CommonVars = cCheckedVector<int32_t>(1001);
  int nTimeLeft = 0;
  int nLives = 3;
  int nHpDeathChecks = 0;
  int nHpDeathClears = 0;
  int nSubstep = 1;  // the scene's substep, 1..n
  int bItemMessage = 0;
  std::vector<int> Sounds;  // database sounds played
  std::vector<std::pair<cChara*, int>> FlowChanges;  // character, direct
  struct cAutoScrollCall {
    int nAxis, bOn, nSpeed;
  };
  std::vector<cAutoScrollCall> AutoScrolls;
  std::map<const cEdFlow*, int> FlowConds;  // basic-condition result per flow record (default 1)
  int nFlowCondChecks = 0;
  int bTestPlay = 0;
  int nSightMasks = 0;
  std::vector<cChara*> Charas;  // the stage's character list
  cCheckedVector<AnimPatternSteps> AnimePatterns = cCheckedVector<AnimPatternSteps>(1);
  cCheckedVector<cInput> Inputs = cCheckedVector<cInput>(2);
};

extern cPlayDouble g_Play;

// A fresh stage of w x h cells with n substeps per frame: axes filled as the
// stage scene fills them, the view at the stage's top-left.
void ResetPlay(int widthCells = 40, int heightCells = 30, int hitLevel = 10);

// A shot the hooks describe with `hit`; never dereferenced.
const cShot* FakeShot(int n, const cShotHit& hit);

// Id, mode and repeat flag of a character's running effect.
inline std::vector<int> EffectOf(const cChara& c) {
  return {c.m_CharaEffect.m_sId, c.m_CharaEffect.m_nMode, c.m_CharaEffect.m_bRepeat};
}
