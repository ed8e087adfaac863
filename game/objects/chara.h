#pragma once
// cChara: the runtime part shared by every character of a stage (placed and
// summoned characters, heroes): its own copy of its definition, its running
// flows, links to other characters and shots, hit and skill points with their
// change gauges, knock-back, character variables, the animation set and the
// animations commands start, and the running character effect. Derived
// classes give it its per-frame update, its steps in x and y and its jump.
#include <cstdint>
#include <list>

#include "datamodel/chara.h"
#include "foundation/checked.h"
#include "game/objects/chara_effect_run.h"
#include "game/objects/flow_run.h"
#include "game/objects/game_obj.h"
#include "media/draw_base.h"

class cItemObj;
class cShot;
struct cBlockCell;
struct cShotHit;

// A character that holds another in target slot 0..3, or as its owner (slot 4).
struct cBackLink {
  cChara* lpChara;
  int32_t nSlot;
  bool operator==(const cBackLink& o) const { return lpChara == o.lpChara && nSlot == o.nSlot; }
};
constexpr int kLinkOwner = 4;
constexpr int kTargetSlots = 4;

// A shot whose target (kind 0) or owner (kind 4) this character is.
struct cShotLink {
  cShot* lpShot;
  int32_t nKind;
  bool operator==(const cShotLink& o) const { return lpShot == o.lpShot && nKind == o.nKind; }
};

// Invincibility against one attacker, in updates.
struct cInvincibleFrom {
  const cGameObj* lpFrom;
  int32_t nLeft;
};

struct cBoxOffset {
  int32_t x, y, w, h;  // relative to the object's position
};

struct cRectD {
  double left, top, right, bottom;
};

// An HP or SP change gauge; 50 pixels stand for the whole maximum.
struct cGauge {
  int32_t m_nTimer;   // frames left; 120 when started
  double m_dDelta;    // length of the change, pixels
  double m_dStep;     // per frame: delta / 60
  int32_t m_nStart;   // bar length at the start, pixels
};
constexpr int kGaugeLength = 50;
constexpr int kGaugeFrames = 120;

// Flow triggers raised by the character core and its damage.
enum eCharaTrigger {
  TRIGGER_ALWAYS = 0,
  TRIGGER_DAMAGED = 1,
  TRIGGER_IMPACTED = 2,
  TRIGGER_DIED = 3,
  TRIGGER_HIT_BLOCK = 9,
  TRIGGER_BLOCK_UP_DOWN = 13,
  TRIGGER_BLOCK_ABOVE = 14,
  TRIGGER_BLOCK_BELOW = 15,
  TRIGGER_ATTACK_DAMAGED = 18,
  TRIGGER_ATTACK_IMPACTED = 19,
};

class cChara : public cGameObj {
 public:
  cChara();
  ~cChara() override;

  void AdjustForScale(int newScale, int oldScale) override;  // slot 4: keeps the feet
  void MoveCenterTo(int x, int y) override;           // 7
  void WarpTo(int x, int y, cCmdRun* rc) override;    // 8
  void MoveCenterX(int x) override;                   // 9
  void WarpX(int x, cCmdRun* rc) override;            // 10
  void MoveCenterY(int y) override;                   // 11
  void WarpY(int y, cCmdRun* rc) override;            // 12
  using cGameObj::CopyFrom;
  virtual void CopyFrom(const cChara& src);           // 13
  virtual cItemObj* GetCarriedItem();                 // 14
  virtual int UpdateX();                              // 15
  virtual int UpdateY();                              // 16
  virtual int StepX();                                // 17
  virtual int StepY();                                // 18
  virtual int Update(int deathMode);                  // 19: 1 = remove
  virtual void Jump(cCmdRun* rc);                     // 20

  // record null: the definition, HP and SP stay as they are.
  void SetUp(const cEdChara* record, double x, double y, int clone);
  void SetAnimeSet(int id, int force);
  void InitLinks(cChara* owner);
  void SetHitBoxOffsets(int bottomAligned, int width, int height);

  void HitBlockBelow();
  void HitBlockAbove();
  void ClearLRUD();
  void ApplyGravity();
  int IsGrounded() const;
  void LeaveRide(int setJustLeft);
  void SavePosition();
  void RestorePosition();

  // 1 when HP is 0 afterwards.
  int ChangeHp(int delta, int ignoreInvincible, int showGauge);
  // 1 when the maximum SP is below 1.
  int ChangeSp(int delta, int showGauge);
  void StartHpGauge(int delta);
  void StartSpGauge(int delta);

  void ApplyImpact(int strength, double srcVx, double srcVy);
  void ImpactFromBody(const cChara& other);
  void ImpactFromShot(const cShot& shot);
  void ApplyKnockY();
  void DecayKnockX();
  void DecayKnockY();

  double JumpSpeedForHeight(int halfCells) const;
  int JumpTimeForHeight(int halfCells) const;
  static int HalfCellsToDots(int n) { return n * 16; }
  static double PercentSpeed(int value);

  void PlaceAtCellX(int column);
  void PlaceAtCellY(int row);
  void PlaceAtCell(int column, int row);

  // Damage, invincibility and death.
  void SetInvincible();
  void SetInvincibleAgainst(const cGameObj* from);
  void TickInvincible();
  int IsInvincible() const { return m_nInvincible > 0; }
  int IsInvincibleAgainst(const cGameObj* from) const;
  int TakeBodyDamage(const cChara& attacker);
  void RaiseBodyDamageTriggers(cChara& attacker);
  int TakeShotDamage(const cShot& shot);
  void RaiseShotDamageTriggers(const cShot& shot);
  int TakeShotDamage(const cShotHit& hit);
  void RaiseShotDamageTriggers(const cShotHit& hit);
  // 1 when the stage must end now.
  int Kill();
  void DetachLinks();

  // Drawing (game/objects/chara_draw.cpp). frozen: the game is paused, so
  // animations and effects keep their state and the same image is drawn.
  void DrawChara(DDSURFACEDATA* target, int frozen);
  // 1 when the death display has finished.
  int DrawDying(DDSURFACEDATA* target, int frozen);
  // A character that is not drawn still runs its effect.
  void StepCharaEffect(int frozen);
  int ChooseAnimFrame(int frozen);
  // The cell of the character's graphic in its present state; tinted is 1
  // when an invincible character flashes in `tint`.
  int GetCell(int& tinted, DDTINT& tint) const;
  void DrawHpGauge(DDSURFACEDATA* target);
  void DrawSpGauge(DDSURFACEDATA* target);
  // The screen rectangle before drawing; the hero places its own.
  virtual void RefreshScreenRect();
  // The command animations a flow started: removed; removed when run out and
  // stopped otherwise; started again.
  void RemoveFlowAnimes(int flowId);
  void EndFlowAnimes(int flowId);
  void ResumeFlowAnimes(int flowId);

  // Flows (the flow code defines these).
  void RaiseTrigger(int trigger);
  void FireFlows(int trigger, cChara* other, int flowId);
  void RelinkFlows();
  // insert 0: the running flows are rebuilt from m_Data's flows (`records`
  // must be them). insert 1: copies of `records` join the definition at
  // `position` (appended when that is no valid index).
  void SetFlows(const cCheckedVector<cEdFlow>& records, int insert, int position);
  void CopyFlows(const cChara& other);
  void RemoveFlow(int index);
  // ID 0 removes every flow and command animation (0); another ID every flow
  // with that ID (-1).
  int RemoveFlowsById(int id);
  void ResetFlowGuards();
  void StartFlowAnimes();
  // Condition kinds 5, 6 and 7 on this character.
  int TestStatus2(const cCond& cond) const;
  int TestStatus3(const cCond& cond) const;
  int TestDistance(const cCond& cond) const;
  // The reach of a distance condition in pixels (half cells and dots).
  static int DistanceReach(const cCond& cond);
  // This character's side of a distance condition of direction 0-5 on its
  // axis, measured on the image rectangle `image`: where the range starts,
  // how wide the character is and how far the range reaches on each side.
  // 1 for the vertical axis. The range display draws what the test measures.
  int DistanceAxis(const cCond& cond, const cScreenRect& image, cRangeTest& test) const;

  // Movement helpers of the movement commands. Facing results: 0 keep, 1 face
  // left, 2 face right.
  void ResolveAngle(cCmdRun& rc) const;
  void ResolveTargetOffset(cCmdRun& rc) const;
  int ResolveDirection(int code, int fromInput, int flying) const;
  void VelocityByDirection(double& vx, double& vy, int& facing, double v, int code) const;
  void VelocityByDirectionAngle(double& vx, double& vy, int& facing, double v, int code, int angle) const;
  void VelocityToTarget(double& vx, double& vy, int& facing, double v, int targetX, int targetY, const cEdMove& m,
                        int& timerOut) const;
  void GroundTurnBack(cCmdRun& rc);
  // The pursuit solver the disable switches choose; 1 on arrival.
  int AimAtTarget(cCmdRun& rc, const cEdMove& m, cGameObj* ref, double x, double y);
  void ScreenReturn(cCmdRun& rc, int code) const;
  void ApplyVelocity(double vx, double vy, int facing, cCmdRun& rc, const cEdMove& m, int forceFacing);

  int32_t m_bDetached;
  cCheckedVector<cChara*> m_vTarget;  // target slots 1..4
  cChara* m_lpOwner;
  cCheckedVector<cBackLink> m_vBackLink;
  cCheckedVector<cShotLink> m_vShotLink;
  int32_t m_bOwnerAttack;
  uint8_t m_nAttackFlowId;
  cEdChara m_Data;
  int32_t m_nNextFlowId;
  cCheckedVector<cFlowRun> m_vFlow;
  cCheckedVector<uint8_t> m_vGroupRunning;  // per flow group 1..26
  cCheckedVector<uint8_t> m_vGroupEnded;
  cCheckedVector<uint8_t> m_vGroupStarted;
  int32_t m_bGroupEndPending;
  int32_t m_bFlowRemovePending;
  double m_dPlaceX, m_dPlaceY;
  int32_t m_bMoveAnime;  // a movement command moved it with the moving animation
  double m_dKnockX, m_dKnockY;  // pixels per substep
  int32_t m_bKnocked;
  double m_dPrevKnockY;
  int32_t m_bNoGravity;
  int32_t m_nFallState;
  int32_t m_bInAir;
  int32_t m_bJumpTop;   // first jump flag: the rise is over
  int32_t m_bJumping;   // second jump flag: a jump is under way
  int32_t m_bHeadHit;
  int32_t m_bOnBlock;
  int32_t m_nWallSide;  // 0 after a left-side block hit, 1 after a right-side one
  cBlockCell* m_lpFootCell;
  cBlockCell* m_lpLastFootCell;
  int32_t m_nAirCount;  // substeps without ground
  int32_t m_nCrushGrace;
  int32_t m_bPinX, m_bPinY;
  int32_t m_nPinX, m_nPinY;  // screen position of a pinned character
  int32_t m_bDead;
  int32_t LRUD[4];  // a block touched on the left, right, upper and lower side
  int32_t m_bJustLeftRide;
  int32_t m_bRiding;
  int32_t m_nRideId;
  double m_dRideX, m_dRideY;  // the ridden character's position at the last riding step
  int32_t m_bPushed;  // a block character pushed it sideways in this substep
  double m_dSaved[4];  // x, y, right, bottom
  int32_t m_nHp;
  cGauge m_HpGauge;
  int32_t m_nSp;
  cGauge m_SpGauge;
  cCheckedVector<int32_t> m_vVar;  // キャラ変数 1..9
  int32_t m_nInvincible;  // updates
  std::list<cInvincibleFrom> m_lstInvincibleFrom;
  cCheckedList<cCharaAnime> m_lstAnime;
  cCharaEffectRun m_CharaEffect;
  int32_t m_nDeathFrames;  // frames a dead hero without a death effect has waited
  int32_t m_bRemove;
  int32_t m_nSightDots;
  int32_t m_bHidden;  // display switched off for this update
  cRectD m_rcBody;
  cBoxOffset m_BodyBox, m_BodyBoxBase;
  cRectD m_rcShotHit;
  cBoxOffset m_ShotHitBox, m_ShotHitBoxBase;

 protected:
  cChara(const cChara&) = default;
  cChara& operator=(const cChara&) = default;
};

enum eLRUD { LRUD_LEFT = 0, LRUD_RIGHT = 1, LRUD_UP = 2, LRUD_DOWN = 3 };
