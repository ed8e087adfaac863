#pragma once
// The passes of stage play that other parts of the game own: collision on
// the block grid and the screen edges, riding, contacts and deaths, the
// stage-end totals, shots, item pickup and the pieces of the frame drawing.
// The stage scene calls them in the order of a frame; each part installs its
// entries when it joins (SetStagePasses). An entry left empty means the pass
// is not in the game yet: play goes on (result 0) and nothing is drawn.
#include <cstdint>

#include "foundation/checked.h"

class cChara;
class cCond;
class cEdCommand;
class cHero;
class cItemObj;
class cShot;
class cStageChara;
class cStageScene;
struct cBlockCell;
struct cPictureRun;
struct DDSURFACEDATA;

// The placed characters' own activity tests (cStageChara::CheckInView and
// CheckActive).
int CharaInViewPass(cStageChara& chara, cCheckedVector<char>& groups);
int CharaActingPass(cStageChara& chara, cCheckedVector<char>& groups);

struct cStagePasses {
  // The activity range of a character (it may set its group's flag) and
  // whether it acts in this frame; without them every appearing character acts.
  int (*lpfnCharaInView)(cStageChara& chara, cCheckedVector<char>& groups) = CharaInViewPass;
  int (*lpfnCharaActing)(cStageChara& chara, cCheckedVector<char>& groups) = CharaActingPass;

  // The main window's music service (WM_PLAYBGM with the stage slot);
  // returns when the window thread has handled it.
  void (*lpfnPlayStageMusic)(int index) = nullptr;

  // Status condition (condition kind 4) on a character.
  int (*lpfnStatusCond)(const cCond& cond, cChara& chara) = nullptr;

  // Block grid and screen edges: 2 = the object dies.
  int (*lpfnCheckBlocksX)(cChara& chara) = nullptr;
  int (*lpfnCheckBlocksY)(cChara& chara) = nullptr;
  int (*lpfnRecheckBlocksX)(cChara& chara) = nullptr;
  int (*lpfnRecheckBlocksY)(cChara& chara) = nullptr;
  int (*lpfnClampToScreenX)(cChara& chara) = nullptr;
  int (*lpfnClampToScreenY)(cChara& chara) = nullptr;
  void (*lpfnCarryRider)(cChara& chara) = nullptr;
  // A hit-kind block at the character's corner cells, or a block character.
  int (*lpfnIsPlaceBlocked)(cChara& chara) = nullptr;
  // Hit kind of a cell for a faction: 0 none, 1 solid, 2 deadly.
  int (*lpfnBlockHitKind)(const cBlockCell& cell, int faction) = nullptr;
  // The cell under the character's feet, or null.
  cBlockCell* (*lpfnStandingCell)(cChara& chara) = nullptr;

  // Contacts and deaths: 0 play goes on, 1 the stage is cleared, 2 the hero
  // (or, for a character's own passes, the character) dies.
  int (*lpfnHeroContacts)(cHero& hero) = nullptr;
  int (*lpfnCharaContacts)(cStageChara& chara) = nullptr;
  // Death of a character: score, carried item, death effect, and what that
  // causes (the stage end, the hero's death). 0 play goes on; 1 the stage is
  // cleared and the character goes at once; 2 the hero died in its place.
  int (*lpfnCharaDeath)(cStageChara& chara) = nullptr;
  // The HP death check of every character after a status operation.
  int (*lpfnHpDeathCheck)() = nullptr;
  int (*lpfnHeroVersusObjects)(cHero& hero) = nullptr;
  int (*lpfnItemPickup)(cHero& hero) = nullptr;
  // The hero takes an item at once (its effects run).
  int (*lpfnGiveItem)(cHero& hero, cItemObj& item) = nullptr;
  // Stage-end totals: the clear sound, totals, extra lives, ranking values.
  void (*lpfnStageEnd)(cStageScene& scene) = nullptr;
  // The "フローの変更" item effect on a character.
  void (*lpfnFlowChange)(cChara& chara, const cEdCommand& command, int direct) = nullptr;
  // Sound entry n of the database.
  void (*lpfnPlayDbSe)(int n) = nullptr;

  // Shots: nonzero = the shot is erased.
  int (*lpfnShotUpdate)(cShot& shot) = nullptr;
  void (*lpfnShotMove)(cShot& shot) = nullptr;
  int (*lpfnShotHitsBlock)(cShot& shot) = nullptr;

  // Drawing (front 0 behind the characters, 1 in front).
  void (*lpfnDrawBackgrounds)(cStageScene& scene, int front) = nullptr;
  void (*lpfnDrawBlocks)(cStageScene& scene, int front) = nullptr;
  void (*lpfnDrawHero)(cHero& hero, int freeze) = nullptr;
  // 1 when the hero's death effect has ended (called while it is dead).
  int (*lpfnDrawHeroDeath)(cHero& hero, int freeze) = nullptr;
  void (*lpfnDrawItem)(cItemObj& item, int freeze) = nullptr;
  // 1 when the character's death effect has ended.
  int (*lpfnDrawChara)(cStageChara& chara, int freeze) = nullptr;
  void (*lpfnDrawShot)(cShot& shot, int freeze) = nullptr;
  // One picture instance on the target from its surface (null when it has
  // none); 1 when it has finished and leaves the list.
  int (*lpfnDrawPicture)(cPictureRun& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface, int freeze) = nullptr;
  // The ranges of distance conditions, over the backgrounds in front.
  void (*lpfnDrawDistanceRanges)(cStageScene& scene) = nullptr;
  // Effects and message windows: each draws its instances and drops the
  // ended ones.
  void (*lpfnDrawEffects)(cStageScene& scene, int freeze) = nullptr;
  void (*lpfnDrawMsgWindows)(cStageScene& scene, int freeze) = nullptr;
  void (*lpfnDrawScreenEffect)(cStageScene& scene, int freeze) = nullptr;
  void (*lpfnDrawStatus)(cStageScene& scene, int hud) = nullptr;
  // The per-stage pictures that a lost surface took (the padded shot sheets).
  void (*lpfnReloadStageImages)() = nullptr;
  // The ranking result of this clear and the ranking table of a kind.
  void (*lpfnDrawClearRanking)(cStageScene& scene, int x, int y) = nullptr;
  void (*lpfnDrawRankingTable)(cStageScene& scene, int kind, int x, int y) = nullptr;
  void (*lpfnBuildSightMask)(cChara& chara) = nullptr;
  // Entering the scene: the stage's surfaces (all of them, or only the
  // backgrounds when the stage is entered again); 0 when they cannot be made.
  int (*lpfnEnterStage)(cStageScene& scene, int again) = nullptr;
  // The ranking table of this stage for the record kind.
  void (*lpfnLoadStageRanking)() = nullptr;
  // Free play of a single stage file starts it again after its exit; 0 failed.
  int (*lpfnRestartFreeStage)(const char* path) = nullptr;
  // The colour animation of the frame.
  void (*lpfnAnimatePalette)() = nullptr;
  // A pause-thread job (0 message windows and waits, 1 the ranking display),
  // returning when it has ended; without a runner a job ends at once.
  void (*lpfnRunJob)(cStageScene& scene, int ranking) = nullptr;
  // Releases the picture and message-window surfaces of the last play.
  void (*lpfnClearDisplaySurfaces)() = nullptr;
  // 256-colour screens: the saved palette back on the display.
  void (*lpfnRestorePalette)() = nullptr;
};

void SetStagePasses(const cStagePasses& passes);
cStagePasses& StagePasses();
