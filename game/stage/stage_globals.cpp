// The globals of stage play and the hooks of play_hooks.h that the stage
// scene owns.
#include "datamodel/system_data.h"
#include "game/objects/cmd_run.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

std::list<cStageChara> g_CharaList;
std::list<cItemObj> g_ItemList;
cCheckedVector<cHero> Player;
cCheckedVector<cBlockCell> g_BlockGrid;
cMenuPos g_PauseMenuPos, g_RetryMenuPos, g_RankingViewPos;

namespace {
cStagePasses s_Passes;
cFlowContext s_FlowContext;
// The scene's own axes stand in while no stage scene exists (a scroll
// position is never read then, but the references must stay valid).
cScrollAxis s_IdleX, s_IdleY;
cCheckedVector<int32_t> s_IdleVars(kStageVarCount, 0);
int32_t s_IdleTime = 0;

struct cMenuPositions {
  cMenuPositions() {
    g_PauseMenuPos = {320, 272};
    g_RetryMenuPos = {320, 272};
    g_RankingViewPos = {184, 64};
  }
} s_InitMenuPositions;
}  // namespace

void SetStagePasses(const cStagePasses& passes) { s_Passes = passes; }
cStagePasses& StagePasses() { return s_Passes; }

cStageScene* StageScene() { return g_lpStageScene; }

cScrollAxis& SceneScrollX() { return g_lpStageScene ? g_lpStageScene->m_ScrollX : s_IdleX; }
cScrollAxis& SceneScrollY() { return g_lpStageScene ? g_lpStageScene->m_ScrollY : s_IdleY; }
int SceneStageEndRequest() { return g_lpStageScene ? g_lpStageScene->m_nStageEndRequest : 0; }
cFlowContext& FlowContext() { return s_FlowContext; }
cCheckedVector<int32_t>& SceneStageVars() { return g_lpStageScene ? g_lpStageScene->m_vStageVar : s_IdleVars; }
int& SceneTimeLeft() { return g_lpStageScene ? g_lpStageScene->m_nTimeLeft : s_IdleTime; }
void SceneRequestHpDeathCheck() {
  if (g_lpStageScene) g_lpStageScene->m_bCheckHpDeaths = 1;
}
void SceneSetAutoScroll(int axis, int on, int speed) {
  if (!g_lpStageScene) return;
  (axis == 0 ? g_lpStageScene->m_ScrollX : g_lpStageScene->m_ScrollY).SetAutoScroll(on, speed);
}
void SceneClearHpDeathCheck() {
  if (g_lpStageScene) g_lpStageScene->m_bCheckHpDeaths = 0;
}
int SceneSubstep() { return g_lpStageScene ? g_lpStageScene->m_nSubstep : 0; }
void ScenePlayDbSe(int n) {
  if (n != 0 && s_Passes.lpfnPlayDbSe) s_Passes.lpfnPlayDbSe(n);
}
void SceneFlowChange(cChara& chara, const cEdCommand& command, int direct) {
  if (s_Passes.lpfnFlowChange) s_Passes.lpfnFlowChange(chara, command, direct);
}
int SceneCheckFlowCond(cFlowRun& flow, cChara& chara) {
  return g_lpStageScene ? g_lpStageScene->CheckFlowCond(flow, chara) : 1;
}
int SceneRangeBlink() { return g_lpStageScene ? g_lpStageScene->m_nFrame : 0; }
void SceneBuildSightMask(cChara& chara) {
  if (s_Passes.lpfnBuildSightMask) s_Passes.lpfnBuildSightMask(chara);
}
void SceneAddHitEffect(int effect, double left, double top, double right, double bottom, int scale) {
  if (!g_lpStageScene || effect == 0) return;
  cEffectRun e;
  e.m_nEffect = effect;
  e.m_dX = left;
  e.m_dY = top;
  e.m_nW = static_cast<int32_t>((right - left) * scale / 100.0);
  e.m_nH = static_cast<int32_t>((bottom - top) * scale / 100.0);
  g_lpStageScene->m_EffectList.push_back(e);
}

int BlockHitKindAt(int index, int faction) {
  const cBlockCell& cell = g_BlockGrid.At(index);
  return s_Passes.lpfnBlockHitKind ? s_Passes.lpfnBlockHitKind(cell, faction) : 0;
}
int BlockCellHolds(const cBlockCell& cell) {
  return g_lpStageScene ? g_lpStageScene->CheckBlockCond(const_cast<cBlockCell&>(cell)) : 1;
}
cChara* SceneCharaBySerial(int serial) {
  for (cStageChara& c : g_CharaList)
    if (c.m_nSerial == serial) return &c;
  return nullptr;
}

cChara* Player1Hero() { return Player.empty() ? nullptr : &Player.At(P1); }
int IsKeyHeld(int vk) { return GetInputSource().IsKeyDown(vk) ? 1 : 0; }
cCheckedVector<int32_t>& ProgressCommonVars() { return g_Progress.m_vCommonVar; }
int& ProgressLives() { return g_Progress.m_nRestLives; }
int& ProgressStageScore() { return g_Progress.m_nStageScore; }
int GiveItemToHero(cItemObj& item) {
  if (Player.empty() || !s_Passes.lpfnGiveItem) return 0;
  return s_Passes.lpfnGiveItem(Player.At(P1), item);
}
