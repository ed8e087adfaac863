// The globals of stage play and the hooks of play_hooks.h and cmd_hooks.h
// that the stage scene and the progress record own.
#include "datamodel/system_data.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_run.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/stage_cond.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

// Holds the shared lists of stage play and answers free-function hooks by forwarding each to the
// current scene (g_lpStageScene), the progress record or an installed entry of s_Passes. While no
// scene exists, getters that return references hand out the idle objects below and scene setters
// do nothing. Hooks that rest on a pass test its entry first, so play also runs with entries left
// empty.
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
// Sized by kStageVarCount so that indexes below that count stay valid without a scene. Nothing
// here resets it, so a value written while idle remains.
cCheckedVector<int32_t> s_IdleVars(kStageVarCount, 0);
int32_t s_IdleTime = 0;
// Faction lists that stay empty while no stage scene exists.
cCheckedVector<std::list<cChara*>> s_IdleFactions(kGroupCount);

// The constructor runs during static initialisation. The three positions must stay defined above
// s_InitMenuPositions, because objects of one source file are constructed in order of definition.
struct cMenuPositions {
  cMenuPositions() {
    g_PauseMenuPos = {320, 272};
    g_RetryMenuPos = {320, 272};
    g_RankingViewPos = {184, 64};
  }
} s_InitMenuPositions;
}  // namespace

// Replaces the whole table, so an entry left null in the argument drops one installed earlier. To
// change a single entry, write through StagePasses().
void SetStagePasses(const cStagePasses& passes) { s_Passes = passes; }
cStagePasses& StagePasses() { return s_Passes; }

cStageScene* StageScene() { return g_lpStageScene; }

// Both branches are lvalues of one type, so the caller gets the real axis and not a copy. Fetch it
// again after a scene change instead of keeping the reference.
cScrollAxis& SceneScrollX() { return g_lpStageScene ? g_lpStageScene->m_ScrollX : s_IdleX; }
cScrollAxis& SceneScrollY() { return g_lpStageScene ? g_lpStageScene->m_ScrollY : s_IdleY; }
int SceneStageEndRequest() { return g_lpStageScene ? g_lpStageScene->m_nStageEndRequest : 0; }
cFlowContext& FlowContext() { return s_FlowContext; }
cCheckedVector<int32_t>& SceneStageVars() { return g_lpStageScene ? g_lpStageScene->m_vStageVar : s_IdleVars; }
int& SceneTimeLeft() { return g_lpStageScene ? g_lpStageScene->m_nTimeLeft : s_IdleTime; }
void SceneRequestHpDeathCheck() {
  if (g_lpStageScene) g_lpStageScene->m_bCheckHpDeaths = 1;
}
// Axis 0 is horizontal; any other value selects the vertical axis.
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
// Without a scene the condition counts as met.
int SceneCheckFlowCond(cFlowRun& flow, cChara& chara) {
  return g_lpStageScene ? g_lpStageScene->CheckFlowCond(flow, chara) : 1;
}
int SceneRangeBlink() { return g_lpStageScene ? g_lpStageScene->m_nFrame : 0; }
void SceneBuildSightMask(cChara& chara) {
  if (s_Passes.lpfnBuildSightMask) s_Passes.lpfnBuildSightMask(chara);
}
int BlockHitKindAt(int index, int faction) {
  // The cell is looked up before the pass is tested, so the index must lie in the grid even when
  // no pass is installed.
  const cBlockCell& cell = g_BlockGrid.At(index);
  return s_Passes.lpfnBlockHitKind ? s_Passes.lpfnBlockHitKind(cell, faction) : 0;
}
int BlockCellHolds(const cBlockCell& cell) {
  return g_lpStageScene ? g_lpStageScene->CheckBlockCond(const_cast<cBlockCell&>(cell)) : 1;
}
// Searches only g_CharaList, so heroes are not found. The pointer stays valid until that list
// element is erased.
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
// A result of 0 can also mean that there is no hero or no pass.
int GiveItemToHero(cItemObj& item) {
  if (Player.empty() || !s_Passes.lpfnGiveItem) return 0;
  return s_Passes.lpfnGiveItem(Player.At(P1), item);
}

// ---- What the command handlers reach of the scene and the progress record ----------------

int SceneQuitRequested() { return g_lpStageScene ? g_lpStageScene->m_bQuit : 0; }
int SceneNoTimeLimit() { return g_lpStageScene ? g_lpStageScene->m_bNoTimeLimit : 0; }
void SceneSetStageEndRequest(int request) {
  if (g_lpStageScene) g_lpStageScene->m_nStageEndRequest = request;
}
void SceneSetNextStage(int number, const std::string& name) {
  if (!g_lpStageScene) return;
  g_lpStageScene->m_nNextStageNo = number;
  g_lpStageScene->m_strNextStage.assign(name);
}
// The list is chosen before At, so nothing is copied and the faction must be a valid index in
// either case.
std::list<cChara*>& SceneFactionCharas(int faction) {
  return (g_lpStageScene ? g_lpStageScene->m_vCharaGroupIndex : s_IdleFactions).At(faction);
}
int SceneCheckCondList(const cCheckedVector<cCond>& conds, int mode, cChara& chara) {
  return CheckCondList(g_lpStageScene, conds, mode, &chara);
}
int SceneIsPlaceBlocked(cChara& chara) {
  return s_Passes.lpfnIsPlaceBlocked ? s_Passes.lpfnIsPlaceBlocked(chara) : 0;
}
// The job runner posts the start message to every job it starts (a job
// drops it), so a message and a wait start alike.
void SceneRunPauseJob(const cJobWait& wait, int) {
  if (!g_lpStageScene) return;
  // Stored before the job starts, since MsgWindowJob counts m_JobWait down in place. With no delay
  // and no key wait, nFrames 2 presents two frames and ends on the third pass.
  g_lpStageScene->m_JobWait = wait;
  g_lpStageScene->RunMsgWindowJob();
}

cSurfaceList& ScenePictureSurfaces() { return g_PictureSurfaces; }
cSurfaceInfoList& ScenePictureInfos() { return g_PictureInfos; }

int ProgressStageNumber() { return g_Progress.m_nStageNo; }
void ProgressSetMapPosition(int x, int y, int facing) {
  g_Progress.m_nMapX = x;
  g_Progress.m_nMapY = y;
  g_Progress.m_nMapDir = facing;
}
// The position and facing are overwritten even when on is 0.
void ProgressSetStartOverride(int on, int x, int y, int facing) {
  g_Progress.m_bStartOverride = on;
  g_Progress.m_nStartX = x;
  g_Progress.m_nStartY = y;
  g_Progress.m_nStartDir = facing;
}
