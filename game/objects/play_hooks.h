#pragma once
// What the game objects call of stage play without owning it. Each function
// is defined once by the code that owns the state (named with it); until that
// code exists the object tests define them (tests/play_double.cpp), so the
// objects never carry a pretend version of someone else's rules.
#include "datamodel/stage.h"
#include "foundation/anim.h"
#include "foundation/checked.h"
#include "game/objects/scroll_axis.h"
#include "media/draw_base.h"

class cInput;

class cChara;
class cEdCommand;
class cFlowRun;
class cItemObj;
struct cFlowContext;
class cShot;
struct cBlockCell;

// The stage being played, a game global of the shell (g_Stage).
extern cStage g_Stage;

// The flashing colours of invincible characters on Direct3D, entries 1-9,
// which the shell animates every frame (game/shell/palette_anim.h).
constexpr int kFlashColorCount = 10;
extern DDTINT g_FlashColors[kFlashColorCount];

// ---- Stage scene (g_lpStageScene) ---------------------------------------------------

cScrollAxis& SceneScrollX();  // m_ScrollX
cScrollAxis& SceneScrollY();  // m_ScrollY
// m_nStageEndRequest: 0 none, 1 the stage is cleared, 2 the hero dies.
int SceneStageEndRequest();
// The current character, flow and command (cmd_run.h).
cFlowContext& FlowContext();
// m_vStageVar: the 1000 stage variables.
cCheckedVector<int32_t>& SceneStageVars();
// m_nTimeLeft: seconds, 0..999.
int& SceneTimeLeft();
// m_bCheckHpDeaths: a character other than the running one may have died.
void SceneRequestHpDeathCheck();
// m_bCheckHpDeaths := 0: a character's update starts.
void SceneClearHpDeathCheck();
// m_nSubstep: the substep of the frame being played, 1..n.
int SceneSubstep();
// Sound entry n of the database (PlayDbSe); 0 plays nothing.
void ScenePlayDbSe(int n);
// The "フローの変更" item effect on a character (FlowChange of the item
// effects); direct: it applies now, not after the character's own flows.
void SceneFlowChange(cChara& chara, const cEdCommand& command, int direct);
// m_bItemMessage: a message of the item being taken is already shown, so
// the next one follows it without opening.
int& SceneItemMessageFlag();
// Switches an axis (0 x, 1 y) to auto-scroll at `speed` when `on`
// (cScrollAxis::SetAutoScroll).
void SceneSetAutoScroll(int axis, int on, int speed);
// cStageScene::CheckFlowCond: the flow's basic conditions with its
// once-passed latch, for the flow's character.
int SceneCheckFlowCond(cFlowRun& flow, cChara& chara);
// The blink counter of the distance-range display and whether the game runs
// as a test play from the editor.
int SceneRangeBlink();
int SceneIsTestPlay();
// Rebuilds the darkness mask from the hero's sight (BuildSightMask).
void SceneBuildSightMask(cChara& chara);
// An effect instance of Effect entry `effect` over the given world rectangle,
// sized by `scale`, appended to the scene's effect list.
void SceneAddHitEffect(int effect, double left, double top, double right, double bottom, int scale);

// ---- Block grid (g_BlockGrid) ------------------------------------------------------

// Hit kind (0 none, 1 solid, 2 deadly) of the cell at a grid index for an
// object of that faction, through the grid's bounds-checked access.
int BlockHitKindAt(int index, int faction);
// The cell's appearance conditions hold (or have latched).
int BlockCellHolds(const cBlockCell& cell);

// The character of g_CharaList with this serial number; null when it is gone.
cChara* SceneCharaBySerial(int serial);

// ---- Start-up tables --------------------------------------------------------------

// The animation pattern of Anime entry `id` (g_AnimePatterns, checked access).
const AnimPatternSteps& AnimePatternOf(int id);

// ---- Heroes, progress and pickup -----------------------------------------------------

// Player 1's hero (element 0 of Player); null when there is none.
cChara* Player1Hero();
// g_Inputs[n]: element 0 is player 1.
cInput& PlayerInput(int n);
// m_vCommonVar of g_Progress.
cCheckedVector<int32_t>& ProgressCommonVars();
// The remaining lives of g_Progress (999999 = unlimited).
int& ProgressLives();
// The score that defeated characters add to (m_nStageScore of g_Progress).
int& ProgressStageScore();
// The item pickup of stage play: player 1's hero takes `item` at once.
// Nonzero when that ends the stage.
int GiveItemToHero(cItemObj& item);

// ---- Shots and swords ------------------------------------------------------------------

// What a hit on a character needs of a shot or sword.
struct cShotHit {
  int nPower;   // 威力
  int nImpact;  // 衝撃(hbl), -20..20
  int nEffect;  // Effect entry shown on a hit, 0 none
  int nScale;
  double dLeft, dTop, dRight, dBottom;  // hit rectangle, world pixels
  double dDirX, dDirY;  // direction of the impact: a sword's facing sign and 0, a shot's speeds
  cChara* lpOwner;
  int bAttack;  // the owner's attack triggers fire
  int nFlowId;  // their flow ID filter
};
cShotHit DescribeShotHit(const cShot& shot);
// A character that dies drops its links: kind 0 clears the shot's target,
// kind 4 its owner.
void ClearShotLink(cShot& shot, int kind);
