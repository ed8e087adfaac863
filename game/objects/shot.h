#pragma once
// cShot: a shot that the "ショット" command fires, or a sword that the "ソード"
// command holds in front of its owner for the length of its sword type's
// positions. Both live in the stage scene's shot list; the scene's contact
// pass hits them against characters. This file holds the object itself: its
// start from a formation point, its movement types, its block test and the
// sword's positions. Where the points come from is game/stage/shot_formation.h.
#include <cstdint>
#include <list>

#include "datamodel/shot.h"
#include "game/objects/game_obj.h"

class cChara;
struct DDSURFACEDATA;

// Command kinds that make shot objects.
constexpr int kCmdKindShot = 11;
constexpr int kCmdKindSword = 12;

// Resolved direction codes of the "方向" list.
enum eShotDir {
  SHOTDIR_LEFT = 2,
  SHOTDIR_RIGHT = 3,
  SHOTDIR_UP = 6,
  SHOTDIR_DOWN = 7,
  SHOTDIR_UP_LEFT = 8,
  SHOTDIR_DOWN_LEFT = 9,
  SHOTDIR_UP_RIGHT = 10,
  SHOTDIR_DOWN_RIGHT = 11,
};

// A "方向" value (0 "前" .. 12 "入力方向") against the user's facing and player
// 1's held direction; values outside the list count as "前".
int ResolveShotDirection(int direction, const cGameObj& user);
// Degrees of a resolved code (0 left, 90 up, 180 right, 270 down); 0 for
// every other code.
int ShotDirAngle(int code);

// A cell of the shot sheets.
constexpr int kShotCell = 16;

// The working record of one formation call.
struct SHOTSPAWN {
  int32_t nClone = 0;
  double dSpeed = 0;  // pixels per frame: divided by the substeps at Init
  int32_t nAngle = 0;  // angle offset, degrees
  int32_t nDistance = 0;  // half cells
  int32_t nLife = 0;  // tenths of a second
  double dVx = 0, dVy = 0;  // pixels per frame
  int32_t nX = 0, nY = 0;  // where the next object goes, world pixels
  int32_t nBaseX = 0, nBaseY = 0;
  int32_t nStepX = 0, nStepY = 0;
  int32_t nW = 0, nH = 0;
  int32_t nOffsetX = 0, nOffsetY = 0;
  int32_t nDir = SHOTDIR_LEFT;
};

class cShot : public cGameObj {
 public:
  cShot();
  // A copy holds the same links, but the lists of the target and owner name
  // the original: the copy's owner links itself (LinkTarget, LinkOwner).
  cShot(const cShot& other) = default;
  cShot& operator=(const cShot& other) = default;
  // Leaves the link lists of its target and owner.
  ~cShot() override;

  void CopyFrom(const cGameObj& src) override;
  void ScaleAttackBoxes(int scale) override;                 // 3
  void AdjustForScale(int newScale, int oldScale) override;  // 4
  void OnMovedX() override;                                  // 5
  void OnMovedY() override;                                  // 6

  // kind 11 a shot, 12 a sword. A record scale of 0 counts as 1.
  void Init(int serial, cChara& user, int kind, const cEdShot& record, const SHOTSPAWN& spawn);
  void SetAccelVector(double vx, double vy);
  // 1 = the shot leaves the scene.
  int Update();
  int UpdateSword();
  void SteerToward(const cChara& target);
  void MoveX();
  void MoveY();
  // 1 when a cell under the shot is solid for its faction.
  int HitsBlock() const;
  // frozen: the animation does not advance.
  void Draw(DDSURFACEDATA* target, int frozen);

  // The links this shot keeps in its target's and owner's lists.
  void LinkTarget();
  void LinkOwner();
  void UnlinkAll();

  int32_t m_nOwnerSerial;
  int32_t m_bShot;  // 1 shot, 0 sword
  int32_t m_nDistanceLeft;
  int32_t m_nLifeLeft;
  int32_t m_nSubCount;  // sword: updates on the current position; wave: 1 once started
  int32_t m_nCount;  // movement-type updates; sword: the current position
  double m_dAccel;
  double m_dMoveSpeed;
  double m_dVX, m_dVY;  // the shot's own velocity, pixels per update
  int32_t m_bAccel;
  int32_t m_nTurnAt;
  int32_t m_nHomingEndAt;
  int32_t m_bMoveDone;
  double m_dWavePhase;
  double m_dWaveSin, m_dWaveCos;
  double m_dAx, m_dAy;  // per-update acceleration
  double m_dHitL, m_dHitT, m_dHitR, m_dHitB;  // world pixels
  int32_t m_nHitX, m_nHitY, m_nHitW, m_nHitH;  // relative to the position, scaled
  int32_t m_nHitBaseX, m_nHitBaseY, m_nHitBaseW, m_nHitBaseH;
  std::list<cChara*> m_HitList;  // hit once each
  cEdShot m_Shot;
  cChara* m_lpTarget;
  cChara* m_lpOwner;
  int32_t m_bSpent;  // the contact pass passes it by
  int32_t m_bAttack;
  uint8_t m_nFlowId;  // 0 all, 1..26 "A".."Z"

  // Movement types (ShotMoveTable).
  void MoveStraight() {}
  void MoveAimHero();
  void MoveAimNearest();
  void MoveAimTarget();
  void MoveHomeHero();
  void MoveHomeNearest();
  void MoveHomeTarget();
  void MoveWave();
  void MoveFall();

 private:
  // Who a movement type aims at, asked after the shot's screen rectangle is
  // refreshed: the nearest-character searches measure from it.
  typedef const cChara* (cShot::*TargetFn)() const;
  const cChara* HeroTarget() const;
  const cChara* NearestForAim() const;
  const cChara* NearestForHoming() const;
  const cChara* LiveTarget() const;

  void StartMoveType(int homing);
  void AimOnce(TargetFn find);
  void Home(TargetFn find);
  void StopAtEnd();
};

// Movement types 0-9 of a shot: the type's entry runs every update until the
// type has done its work. Types 5 and 7 share one entry.
typedef void (cShot::*ShotMoveFn)();
constexpr int kShotMoveCount = 10;
extern const ShotMoveFn ShotMoveTable[kShotMoveCount];

// The character's screen rectangle by its own rule (the hero has one of its
// own).

// A character of the stage by serial number: the heroes first, then the
// character list; null when there is none.
cChara* FindCharaBySerial(int serial);
