#pragma once
// cStageScene, scene 4: plays one stage. It owns the runtime of the stage
// (scroll axes, shot list, group indexes, message windows, effects, timers and
// counters) and runs it through its steps: fade-in, start banner, play, pause
// menu, stage clear, retry menu, game over and exit. Everything runs on the
// game thread; message windows, game waits and the ranking display run as
// jobs on worker threads while the game thread waits for them.
#include <cstdint>
#include <list>
#include <memory>

#include "datamodel/cond.h"
#include "datamodel/system_data.h"
#include "foundation/checked.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/hero.h"
#include "game/objects/item_obj.h"
#include "game/objects/scroll_axis.h"
#include "game/objects/shot.h"
#include "game/objects/stage_chara.h"
#include "game/shell/scene.h"
#include "game/stage/block_grid.h"
#include "game/stage/stage_display.h"
#include "game/stage/stage_progress.h"

class cContactIndex;
class cEdShot;
class cInput;
class cFlowRun;
class cSaveData;

// Stage-wide containers.
extern std::list<cStageChara> g_CharaList;
extern std::list<cItemObj> g_ItemList;
extern cCheckedVector<cHero> Player;  // element P1 = 0 is player 1
constexpr int P1 = 0;
extern cCheckedVector<cInput> g_Inputs;  // element 0 is player 1

// Where the stage's menus and the ranking display stand; the menus replace x
// by the left edge of their centred window before drawing.
struct cMenuPos {
  int32_t x;
  int32_t y;
};
extern cMenuPos g_PauseMenuPos, g_RetryMenuPos, g_RankingViewPos;

constexpr int kGroupCount = 8;
constexpr int kActivationGroups = 60;
constexpr int kNoLifeLimit = 2147483647;

// The play mode of the title menu that replays a recorded play.
constexpr int kPlayModeReplay = 4;

class cStageScene : public cScene, public cStageProgress {
 public:
  cStageScene();
  ~cStageScene() override;

  void RunFrame() override;
  void Enter() override;
  void FadeIn() override;
  cStageScene* AsStageScene() override { return this; }
  void SetFps(int fps) override { m_nFps = fps; }
  void Exit() override;

  void StepBanner();
  void StepPlay();
  void StepPause();
  // The four pause entries with the ones this kind of play allows enabled.
  void BuildPauseMenu();
  void StepClear();
  void StepRetryMenu();
  void StepGameOver();

  void Draw(int live, int freeze, int hud, int hint);
  // The scene's own layers of the frame (stage_frame.cpp, status_display.cpp,
  // screen_colour.cpp, scr_effect_draw.cpp).
  void ScrollBackgrounds();
  void DrawBackgrounds(DDSURFACEDATA* target, int key);
  void DrawBlocks(DDSURFACEDATA* target, int front);
  void DrawPictures(DDSURFACEDATA* target, int front, int freeze);
  void DrawStatusWindow(DDSURFACEDATA* target);
  void DrawTimeLimit(DDSURFACEDATA* target, int hud);
  void StepScreenEffect(int freeze);
  void StepScreenColour(int freeze);
  void BuildShotSheets();
  void ClearPictures();
  void DrawHero(int freeze);
  int DrawChara(cStageChara& chara, int freeze);

  void BeginEntry();
  int LoseLife(cSaveData& progress);
  void SetStage(int restore, int newEntry);

  // Object creation (placements and summons).
  void CreatePlacedChara(std::list<cStageChara>& list, int cellX, int cellY, int& id, const cEdChara& record,
                         const cItemObj* carried);
  void CreatePlacedItem(std::list<cItemObj>& list, int cellX, int cellY, int& id, const cEdItem& record);
  void SummonChara(std::list<cStageChara>& list, double x, double y, int faction, int facing, const cEdShot& param,
                   const cEdChara& definition, int& id, cChara* summoner);
  void SummonItem(std::list<cItemObj>& list, double x, double y, const cEdShot& param, const cEdItem& definition,
                  int& id);
  int SummonBlock(double x, double y, const cEdShot& param, const cEdBlock& definition);
  int BlockSummonOverlap(int index, int column, int row, const cEdShot& param);

  // Conditions and events.
  int CheckBlockCond(cBlockCell& cell);
  int CheckCharaAppear(cStageChara& chara);
  int CheckItemAppear(cItemObj& item);
  int CheckFlowCond(cFlowRun& flow, cChara& chara);
  void ActivateObjects();
  int CheckPauseKey();
  int StepTimeLimit(int delta);
  void CountPlayTime();
  int HeroBlockAction(cHero& hero);
  int HeroBlockItem(cHero& hero);

  // Collision on the block grid and the screen edges (block_collision.cpp):
  // a result of 2 means the object dies.
  int BlockHitKind(const cBlockCell& cell, int faction);
  int FindBlockOnLine(cChara& obj, int x1, int y1, int x2, int y2);
  int FindBlockUnderFeet(cChara& obj);
  int FindBlockAtCorners(int left, int top, int right, int bottom, int faction);
  int CheckBlocksX(cChara& obj);
  int RecheckBlocksX(cChara& obj);
  int CheckBlockLeft(cChara& obj);
  int CheckBlockRight(cChara& obj);
  int CheckBlocksY(cChara& obj);
  int RecheckBlocksY(cChara& obj);
  int CheckBlockAbove(cChara& obj);
  int CheckBlockBelow(cChara& obj);
  void ClampToScreenX(cChara& obj);
  int ClampToScreenY(cChara& obj);
  int IsPlaceBlocked(cChara& obj);
  int FindBlockCharaAt(cChara& obj, std::list<cStageChara>& list);
  // Block characters and riding (block_chara.cpp).
  int ResolveBlockCharas(cChara& obj, std::list<cStageChara>& list);
  int CarryRider(cChara& obj, std::list<cStageChara>& list);
  void PushOutOfBlockCharas(cChara& obj, std::list<cStageChara>& list, int vertical);
  int IsOnRiddenBlockChara(cChara& obj);
  cStageChara* FindBlockCharaUnderFeet(cChara& obj);
  int TouchesBlockChara(cChara& obj, std::list<cStageChara>& list, const cChara* excluded);
  int IsEnclosedByBlockCharas(cChara& obj, const double earlier[4]);

  // Contacts, damage and deaths (contacts.cpp, deaths.cpp, item_pickup.cpp):
  // 0 play goes on, 1 the stage is cleared, 2 the hero dies.
  int ResolveContacts(std::list<cStageChara>& list);
  int SweepDeaths();
  int OnCharaDeath(cStageChara& chara, std::list<cStageChara>& list);
  int KillChara(cChara& chara);
  int PickUpItems(cHero& hero);
  // The totals of a cleared stage, extra lives and ranking places (stage_totals.cpp).
  void EndStageTotals();
  void AddStageTotals();

  // Removals and the stage end.
  // Detaches every link, drops it from its group index and destroys it; the
  // iterator after it.
  std::list<cStageChara>::iterator EraseChara(std::list<cStageChara>::iterator it);
  // The shot list and its faction index (stage_shots.cpp): AddShot stores a
  // copy; EraseShot destroys one and returns the node after it.
  cShot& AddShot(const cShot& shot);
  std::list<cShot>::iterator EraseShot(std::list<cShot>::iterator it);
  void EndStage();
  // The running job on the pause thread, then back on the game thread.
  void RunMsgWindowJob();
  void RunRankingViewJob();

  int32_t m_nSavedStep = 0, m_nSavedSubStep = 0;
  int32_t m_nStageEndRequest = 0;
  cScrollAxis m_ScrollX, m_ScrollY;
  std::list<cShot> m_ShotList;
  cCheckedVector<std::list<cChara*>> m_vCharaGroupIndex;
  cCheckedVector<std::list<cShot*>> m_vShotGroupIndex;
  std::list<cMsgWindow> m_MsgWindowList;
  std::list<cEffectRun> m_EffectList;
  std::list<cPictureRun> m_PictureList;
  cScrEffectRun m_ScrEffect;
  cScreenColour m_ScreenColour;
  cJobWait m_JobWait;
  volatile int32_t m_bQuit = 0;
  int32_t m_nHeroCount = 0;
  int32_t m_nSubstep = 0;
  int32_t m_nSubstepTotal = 0;
  cCheckedVector<int32_t> m_vShotCheck;
  int32_t m_nTimeLeft = 0;
  int32_t m_bNoTimeLimit = 0;
  int32_t m_nPlayFrames = 0;
  int32_t m_nPlayTime = 0;
  int32_t m_nBannerTick = 0, m_nBannerTick2 = 0;
  uint32_t m_nSeed = 0;
  int32_t m_bReleaseButtons = 0;
  int32_t m_bItemMessage = 0;
  int32_t m_bCheckHpDeaths = 0;
  // Set while ResolveContacts runs: shots removed meanwhile are only marked spent.
  int32_t m_bInContactPass = 0;
  // The contact pass's columns of each group, kept for their storage.
  std::unique_ptr<cContactIndex> m_lpContactIndex;
  cCheckedVector<int32_t> m_vStageVar;
  cCheckedVector<char> m_vActivationGroup;
  int32_t m_nNextCharaId = 0, m_nNextItemId = 0;
  cCheckedVector<int32_t> m_vToggledCells;
  int32_t m_bVanishEnemy = 0, m_bVanishBlockEnemy = 0, m_bVanishItem = 0;
  int32_t m_nFps = 0;
  // Set while a frame is drawn: block conditions then run on the drawing's
  // own generator (m_nDrawRandom) and never latch, so that how often a frame
  // is drawn (a pause menu, a frozen frame) never changes what play does.
  int32_t m_bDrawing = 0;
  uint32_t m_nDrawRandom = 1;
  int32_t m_nFrame = 0;
  // m_bNewRecord, m_vRankPos, m_vRankValue, m_bRankRegistered: cStageProgress.
  int32_t m_bShowStatus = 0;
  cCheckedVector<cCmd> m_vPauseMenu;
  // The serial numbers of shots (characters and items count in
  // m_nNextCharaId and m_nNextItemId).
  int32_t m_nNextShotId = 0;

 protected:
  void StoreHeroStocks() override;
  void ShowRegisteredNotice() override;

 private:
  // One substep of the play step; 0 go on, 1 the frame ends.
  int RunSubstep(int s);
  int HeroSubstep();
  int CharaSubsteps(int blockCharas);
  void ShotSubstep(int s);
  void RemovalAreas();
  void KillHero(const char* cause);
  // The contact pass: one shot or body against a group, in list order
  // (contacts.cpp); 0 or the play step's result.
  cContactIndex& ContactIndex();
  int ShotAgainstCharas(cShot& shot, std::list<cChara*>& charas, int group, int& ends);
  int BodyAgainstCharas(cChara& body, std::list<cChara*>& charas, int group);
  int CharaDies(std::list<cStageChara>::iterator it, int playSound);
  // A character whose hit points a command brought to 0, after its death
  // handling answered r: removed, or, with the death-effect switch on, left
  // dying with the enemy death sound. 1 when the frame ends.
  int SettleCommandDeath(std::list<cStageChara>::iterator it, int r);
  void ReadPlayInput();
  // Cursor over the shown entries; the chosen entry's index, or -1.
  int MenuInput(const cCheckedVector<cCmd>& menu);
  void DrawCentredText(const char* text, int y);
  void DrawMenu(cMenuPos& pos, const cCheckedVector<cCmd>& menu);
  void RunJob(int ranking);
};

cStageScene* StageScene();

// Where the seed of a recorded play comes from (the clock by default; the
// headless runner fixes it).
typedef uint32_t (*SeedFn)();
void SetStageSeedSource(SeedFn fn);
// Which of n substeps test characters against shots at precision p; the
// number of entries the spacing set.
int ShotCheckSubsteps(cCheckedVector<int32_t>& out, int n, int p);
