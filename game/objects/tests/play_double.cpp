/*
 * Answers the hooks the game objects call on the stage play, with g_Play as the single store
 * behind them. Tests put the answers into g_Play beforehand and read the recorded calls out of it
 * afterwards. Hooks that return a reference let the objects write straight into that store.
 * ResetPlay must run before each test, because the state is global and would otherwise carry over.
 */
#include "game/objects/tests/play_double.h"

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/graphic_source.h"

cStage g_Stage;
cSurfaceVector g_CharaSpSurfaces;
DDTINT g_FlashColors[kFlashColorCount];
cPlayDouble g_Play;

void ResetPlay(int widthCells, int heightCells, int hitLevel) {
  // Replacing the whole object drops old recordings and pointers such as the hero. It has to come
  // before the axes are filled, since they are part of it.
  g_Play = cPlayDouble();
  g_SystemData = cSystemData();
  g_Stage.m_Width = widthCells;
  g_Stage.m_Height = heightCells;
  g_Stage.m_Gravity = 0.4;
  g_Stage.SetHitLevel(hitLevel);
  // Character effects 1-7 exist, so that characters can start them.
  Database.m_CharaEffect.assign(8, cDbCharaEffect());
  // The work copies and the effect states are made after the effect list has its size. Its eight
  // entries are indexes 0 to 7.
  Database.MakeWorkCopies();
  BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesReversed);

  cScrollAxis& x = g_Play.ScrollX;
  x.m_nAxis = 0;
  x.m_nView = 640;
  // Ten cells of margin on each side: a stage 40 cells wide has 60 cells and a world of 1920
  // pixels, with the stage itself from 320 to 1600.
  x.m_nCells = widthCells + 20;
  x.m_nWorld = widthCells * 32 + 640;
  x.m_nShift = 0;
  while ((1 << x.m_nShift) < widthCells + 20) ++x.m_nShift;
  // The x pitch is the smallest power of two that holds the cells: 60 cells give a shift of 6 and
  // a pitch of 64.
  x.m_nPitch = 1 << x.m_nShift;
  x.m_nFull = (x.m_nCells - 10) * 32;
  x.m_nLow = 320;
  x.m_nHigh = 320 + widthCells * 32;
  x.m_dPos = 320;

  cScrollAxis& y = g_Play.ScrollY;
  y.m_nAxis = 1;
  y.m_nView = 480;
  // Unlike x, the y pitch is the plain cell count, 50 for a stage of 30 rows.
  y.m_nCells = y.m_nPitch = heightCells + 20;
  y.m_nWorld = heightCells * 32 + 640;
  y.m_nFull = (y.m_nCells - 10) * 32;
  y.m_nLow = 320;
  y.m_nHigh = 320 + heightCells * 32;
  y.m_dPos = 320;
}

const cShot* FakeShot(int n, const cShotHit& hit) {
  // Only the addresses of these bytes are used, as keys into g_Play.Shots. `n` must stay within 0
  // to 15, and using a number again replaces its earlier hit.
  static char s_Shots[16];
  const cShot* shot = reinterpret_cast<const cShot*>(&s_Shots[n]);
  g_Play.Shots[shot] = hit;
  return shot;
}

// ---- The hooks ------------------------------------------------------------------------

cScrollAxis& SceneScrollX() { return g_Play.ScrollX; }
cScrollAxis& SceneScrollY() { return g_Play.ScrollY; }
int SceneStageEndRequest() { return g_Play.nStageEndRequest; }

void SceneAddHitEffect(int effect, double left, double top, double right, double bottom, int scale) {
  g_Play.Effects.push_back(cHitEffectCall{effect, left, top, right, bottom, scale});
}

int BlockHitKindAt(int index, int) {
  g_Play.BlockProbes.push_back(index);
  // A cell no test has listed answers 0, but the probe is recorded either way.
  auto it = g_Play.BlockKinds.find(index);
  return it == g_Play.BlockKinds.end() ? 0 : it->second;
}

int BlockCellHolds(const cBlockCell&) { return g_Play.bBlockCellHolds; }

cChara* Player1Hero() { return g_Play.lpHero; }
int& ProgressStageScore() { return g_Play.nStageScore; }

int GiveItemToHero(cItemObj&) {
  ++g_Play.nItemGiven;
  return g_Play.nItemEndsStage;
}

// `at` throws for a shot that did not come from FakeShot since the last reset.
cShotHit DescribeShotHit(const cShot& shot) { return g_Play.Shots.at(&shot); }

void ClearShotLink(cShot& shot, int kind) { g_Play.ClearedShotLinks.emplace_back(&shot, kind); }

// ---- What flows, commands and code read of the scene and the progress ------------------

cFlowContext& FlowContext() { return g_Play.Context; }
cCheckedVector<int32_t>& SceneStageVars() { return g_Play.StageVars; }
int& SceneTimeLeft() { return g_Play.nTimeLeft; }
void SceneRequestHpDeathCheck() { ++g_Play.nHpDeathChecks; }
void SceneClearHpDeathCheck() { ++g_Play.nHpDeathClears; }
int SceneSubstep() { return g_Play.nSubstep; }
void ScenePlayDbSe(int n) { g_Play.Sounds.push_back(n); }
// Only records the request; the character's flows stay as they are.
void SceneFlowChange(cChara& chara, const cEdCommand&, int direct) {
  g_Play.FlowChanges.push_back({&chara, direct});
}
int& SceneItemMessageFlag() { return g_Play.bItemMessage; }
void SceneSetAutoScroll(int axis, int on, int speed) { g_Play.AutoScrolls.push_back({axis, on, speed}); }

int SceneCheckFlowCond(cFlowRun& flow, cChara&) {
  ++g_Play.nFlowCondChecks;
  // Results are looked up by the address of the flow record. A flow that is not listed passes, so
  // tests need only name the ones to hold back.
  auto it = g_Play.FlowConds.find(flow.m_lpFlow);
  return it == g_Play.FlowConds.end() ? 1 : it->second;
}

int SceneRangeBlink() { return 0; }
int SceneIsTestPlay() { return g_Play.bTestPlay; }
void SceneBuildSightMask(cChara&) { ++g_Play.nSightMasks; }
cInput& PlayerInput(int n) { return g_Play.Inputs.At(n); }
cCheckedVector<int32_t>& ProgressCommonVars() { return g_Play.CommonVars; }
int& ProgressLives() { return g_Play.nLives; }
const AnimPatternSteps& AnimePatternOf(int id) { return g_Play.AnimePatterns.At(id); }
cChara* SceneCharaBySerial(int serial) {
  // The first match in list order wins, and an unknown serial gives null.
  for (cChara* c : g_Play.Charas)
    if (c->m_nSerial == serial) return c;
  return nullptr;
}
