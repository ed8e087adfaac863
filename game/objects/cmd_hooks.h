#pragma once
// What the command handlers call of stage play, shots, the hero, the
// presentation lists and the shell, beside game/objects/play_hooks.h. Each
// function is defined once by the code that owns the state, named with it
// (the stage scene and its progress record in game/stage, the sound calls in
// game/shell). The handler tests define them all instead
// (tests/cmd_double.cpp) and record every call.
#include <cstdint>
#include <list>
#include <string>

#include "game/objects/arrange_run.h"
#include "media/draw_base.h"

class cChara;
class cCmdRun;
class cCond;
class cEdCommand;
class cEdShot;
class cShot;

// ---- Stage scene (g_lpStageScene) ------------------------------------------------------

// m_bQuit: the game is closing; the presentation commands do nothing.
int SceneQuitRequested();
// m_bNoTimeLimit.
int SceneNoTimeLimit();
// m_nStageEndRequest := request (0 none, 1 clear, 2 the hero dies).
void SceneSetStageEndRequest(int request);
// The next-stage number and name that the stage clear reads (0 = none; the
// name ends in "." or is empty).
void SceneSetNextStage(int number, const std::string& name);
// m_vCharaGroupIndex[faction]: the characters of one faction, 0..7.
std::list<cChara*>& SceneFactionCharas(int faction);
// CheckCondList of the scene: the conditions combined by `mode` (0 all,
// 1 any) for the character.
int SceneCheckCondList(const cCheckedVector<cCond>& conds, int mode, cChara& chara);
// cStageScene::IsPlaceBlocked: the object's place overlaps a solid block or a
// block character.
int SceneIsPlaceBlocked(cChara& chara);
// cScrEffectRun::Start on m_ScrEffect; 1 when an effect runs afterwards.
int SceneStartScrEffect(int id, int mode, int loop);
// cScreenColour::Set on m_ScreenColour with the command's colour parameters.
void SceneSetScreenColour(const cEdCommand& command);
// PlayStageBgm: the loop flag into the progress record, the music request to
// the main window (index 0 stops it); returns when the request was handled.
void PlayStageBgm(int bgm, int loop);

// ---- Shots and summons ---------------------------------------------------------------------

// One volley of the command's shots into the scene's shot list (FireShots).
void SceneFireShots(cChara& user, cCmdRun& rc, const cEdShot& shot);
void SummonBlocks(cChara& user, cCmdRun& rc, const cEdShot& shot);
void SummonCharas(cChara& user, cCmdRun& rc, const cEdShot& shot);
void SummonItems(cChara& user, cCmdRun& rc, const cEdShot& shot);
// A sword of the command's shot record, `width` x `height` pixels (its sword
// type's first position): made with the scene's next shot serial number,
// appended to the shot list and linked to its owner (kind 4).
void SceneAddSword(cChara& owner, const cEdCommand& command, int width, int height);
// The shots of one faction's shot index that are active (and on screen with
// onScreenOnly) leave the scene: erased, or flagged while the scene walks
// its shots.
void SceneRemoveFactionShots(int faction, int onScreenOnly);
// m_bActive of a shot.
int ShotIsActive(const cShot& shot);
// Takes one shot out of the scene: 1 when it was erased now, 0 when the scene
// walks its shots and the shot is only flagged for removal.
int SceneRemoveShot(cShot& shot);

// ---- Player 1's hero --------------------------------------------------------------------

// The hero's flight setting (0 off, 1 passing blocks, 2 hitting them, 3
// dying on them).
void HeroSetFlying(cChara& hero, int mode);
// The state that hangs on the hero's size is rebuilt after a scale change.
void HeroRebuildSize(cChara& hero);
// Runs the effect list of item definition `index` of the common (0) or stage
// (1) palette for player 1. 0 go on, 1 the stage is cleared, 2 the hero dies.
int HeroRunItemEffects(int palette, int index);
// Player 1's item arrange list.
cArrangeList& HeroItemArrangeList();

// ---- Progress record (g_Progress) -----------------------------------------------------

int ProgressStageNumber();
// The hero's world-map cell and facing (0 down).
void ProgressSetMapPosition(int x, int y, int facing);
// The start position of the next stage: cell and facing (0 left, 1 right), or off.
void ProgressSetStartOverride(int on, int x, int y, int facing);

// ---- Message windows, effects and pictures ----------------------------------------------

// What a message window is set up with (cMsgWindow::Setup).
struct cMsgSetup {
  int32_t nKind = 1;  // 0 timer only, 1 text window
  std::string strText;
  int32_t nPosition = 0;
  int32_t nCellX = 0, nCellY = 0;
  int32_t nOffsetX = 0, nOffsetY = 0;
  int32_t bAutoAdjust = 0;
  int32_t bFollow = 0;
  int32_t nDisplayTime = 0;  // 0 until the advance key, 1 until the stage ends, 2 frames
  int32_t nFrames = 0;
  int32_t bPause = 0;
  int32_t nOwner = 0;  // serial number, 0 none
  int32_t bConsecutive = 0;
  int32_t bVariables = 0;
  int32_t bAutoUpdate = 0;
  int32_t nInterval = 0;
  int32_t bFrame = 0;
  int32_t bId = 0;
  int32_t nId = 0;
};

// m_MsgWindowList. Positions name windows only until the list changes; a
// ticket names one window for as long as it is listed (a pause job's
// drawing may remove finished windows and move the others).
// The position of the first window with its ID switch on and this ID; -1
// when there is none.
int MsgWindowFind(int id);
int MsgWindowCount();
// 1 when `setup`'s text, prepared and measured as the window would, has the
// size of the window at `pos`.
int MsgWindowFits(int pos, const cMsgSetup& setup);
// The window at `pos` set up again on its own surface; returns its ticket.
int MsgWindowReuse(int pos, const cMsgSetup& setup);
// A new window (a text window takes a surface from the pool) at `pos`, or
// appended for a position at or past the end; returns its ticket.
int MsgWindowInsert(int pos, const cMsgSetup& setup);
// The window at `pos` returns its own surface to the pool and leaves the list.
void MsgWindowRemoveAt(int pos);
// The same for the window of a ticket; nothing when it has already gone.
void MsgWindowRemoveTicket(int ticket);
// A 16 x 16 icon rising over player 1 for 30 frames: a picked-up graphic
// (kind 2, graphic kind, number and extra value) or the extra-life icon
// (kind 3). Appended; returns its ticket.
int MsgWindowAddIcon(int kind, int graphicKind, int graphic, int graphicExtra);

// m_EffectList.
void SceneClearEffects();
// cEffectRun::Place of Effect entry `index`, appended to m_EffectList.
void SceneAddEffect(int index, int x, int y, int w, int h, int pause);

// What a picture is made with (cPictureRun::Set).
struct cPictureSetup {
  int32_t nIndex = 0;
  int32_t nX = 0, nY = 0, nW = 0, nH = 0;
  int32_t bFollow = 0;
  int32_t bFront = 0;
  int32_t nScale = 100;
  int32_t nDisplayTime = 0;
  int32_t nFrames = 0;
  int32_t bPause = 0;
  int32_t bId = 0;
  int32_t nId = 0;
};

// The picture surfaces and their descriptions, in the order of m_PictureList.
cSurfaceList& ScenePictureSurfaces();
cSurfaceInfoList& ScenePictureInfos();
// m_PictureList: the first picture with its ID switch on and this ID, -1 none.
int PictureFind(int id);
int PictureCount();
// Takes the picture entry at `pos` out of m_PictureList (its surface is the
// caller's).
void PictureErase(int pos);
// A picture entry at `pos`, or appended for a position at or past the end;
// returns a ticket that names it for as long as it is listed.
int PictureInsert(int pos, const cPictureSetup& setup);
// Takes the picture of a ticket out of the list; nothing when it has gone.
void PictureRemoveTicket(int ticket);
void PictureClear();

// m_JobWait: what a pause job waits for.
struct cJobWait {
  int32_t nKind = 0;  // 0 game wait, 1 message, 2 effect, 3 picture, 4 extra life
  int32_t nDelay = 0;  // frames before the advance key counts
  int32_t bWaitKey = 0;
  int32_t nFrames = 0;
  int32_t nFifth = 0;
};
// Runs MsgWindowJob on the pause thread with `wait` as m_JobWait and returns
// when it has ended; the game thread is blocked meanwhile. postMessage: the
// job is told to start by WM_APP (messages).
void SceneRunPauseJob(const cJobWait& wait, int postMessage);

// ---- Shell ---------------------------------------------------------------------------------

// System sound n and database sound n (n + 16; 0 is none).
void PlaySe(int n);
void PlayDbSe(int16_t n);
