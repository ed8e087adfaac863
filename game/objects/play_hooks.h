#pragma once
// What the game objects call of stage play without owning it. Each function
// is defined once by the code that owns the state (named with it); until that
// code exists the object tests define them (tests/play_double.cpp), so the
// objects never carry a pretend version of someone else's rules.
#include "datamodel/stage.h"
#include "game/objects/scroll_axis.h"

class cChara;
class cItemObj;
class cShot;
struct cBlockCell;

// The stage being played, a game global of the shell (g_Stage).
extern cStage g_Stage;

// ---- Stage scene (g_lpStageScene) ---------------------------------------------------

cScrollAxis& SceneScrollX();  // m_ScrollX
cScrollAxis& SceneScrollY();  // m_ScrollY
// m_nStageEndRequest: 0 none, 1 the stage is cleared, 2 the hero dies.
int SceneStageEndRequest();
// An effect instance of Effect entry `effect` over the given world rectangle,
// sized by `scale`, appended to the scene's effect list.
void SceneAddHitEffect(int effect, double left, double top, double right, double bottom, int scale);

// ---- Block grid (g_BlockGrid) ------------------------------------------------------

// Hit kind (0 none, 1 solid, 2 deadly) of the cell at a grid index for an
// object of that faction, through the grid's bounds-checked access.
int BlockHitKindAt(int index, int faction);
// The cell's appearance conditions hold (or have latched).
int BlockCellHolds(const cBlockCell& cell);

// ---- Heroes, progress and pickup -----------------------------------------------------

// Player 1's hero (element 0 of Player); null when there is none.
cChara* Player1Hero();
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
