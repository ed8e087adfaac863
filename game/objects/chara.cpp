/*
 * Carries a stage character from set-up through motion, contact, HP and SP changes, and
 * knock-back. SetUp comes first because it sizes the target, group and variable vectors; InitLinks
 * then fills the links that DetachLinks later undoes from both ends. Position changes go into m_dX
 * and m_dY and are followed by the virtual UpdateX or UpdateY, which do nothing in this base
 * class. A hit enters through ApplyImpact, ApplyKnockY folds its vertical part into m_dVy, and the
 * decay methods wear it off. Speeds are per substep, so much of the arithmetic scales by the
 * substep values in g_Stage.
 */
#include "game/objects/chara.h"

#include <algorithm>
#include <cmath>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kGroupSlots = 27;  // flow groups 1..26 ("A".."Z"); 0 unused
constexpr int kCharaVars = 9;

int Trunc(double v) { return static_cast<int>(v); }

template <class T>
void AddOnce(cCheckedVector<T>& v, const T& e) {
  if (std::find(v.begin(), v.end(), e) == v.end()) v.push_back(e);
}

}  // namespace

// The vectors start empty here and get their fixed sizes in SetUp, so indexed access to target
// slots, group flags or variables has to wait until SetUp has run.
cChara::cChara()
    : m_bDetached(0),
      m_lpOwner(nullptr),
      m_bOwnerAttack(0),
      m_nAttackFlowId(0),
      m_nNextFlowId(0),
      m_bGroupEndPending(0),
      m_bFlowRemovePending(0),
      m_dPlaceX(0),
      m_dPlaceY(0),
      m_bMoveAnime(0),
      m_dKnockX(0),
      m_dKnockY(0),
      m_bKnocked(0),
      m_dPrevKnockY(0),
      m_bNoGravity(0),
      m_nFallState(0),
      m_bInAir(0),
      m_bJumpTop(0),
      m_bJumping(0),
      m_bHeadHit(0),
      m_bOnBlock(0),
      m_nWallSide(0),
      m_lpFootCell(nullptr),
      m_lpLastFootCell(nullptr),
      m_nAirCount(0),
      m_nCrushGrace(0),
      m_bPinX(0),
      m_bPinY(0),
      m_nPinX(0),
      m_nPinY(0),
      m_bDead(0),
      LRUD{},
      m_bJustLeftRide(0),
      m_bRiding(0),
      m_nRideId(0),
      m_dRideX(0),
      m_dRideY(0),
      m_bPushed(0),
      m_dSaved{},
      m_nHp(0),
      m_HpGauge{},
      m_nSp(0),
      m_SpGauge{},
      m_nInvincible(0),
      m_nDeathFrames(0),
      m_bRemove(0),
      m_nSightDots(0),
      m_bHidden(0),
      m_rcBody{},
      m_BodyBox{},
      m_BodyBoxBase{},
      m_rcShotHit{},
      m_ShotHitBox{},
      m_ShotHitBoxBase{} {}

cChara::~cChara() {
  // Always, not only before a death: links made to a dead character while its
  // death display ran must not outlive it either.
  DetachLinks();
}

// ---- Virtual slots ------------------------------------------------------------------

void cChara::AdjustForScale(int newScale, int oldScale) {
  if (newScale == oldScale) return;
  const int d = newScale - oldScale;
  // The image grows upwards from where its bottom stood. Old projects moved
  // enlarged characters by their box height instead.
  if (g_SystemData.m_CompatGiantFlyer) {
    // This branch counts the whole base box height per scale step: going from 1 to 3 with a height
    // of 30 raises the character by 60 pixels.
    m_dY -= d * m_nBaseHeight;
  } else {
    m_dY -= d * (m_nBaseImageH - m_nBaseImageOfsY);
  }
  UpdateY();
}

void cChara::MoveCenterTo(int x, int y) {
  MoveCenterX(x);
  MoveCenterY(y);
}

namespace {

void StopCommand(cCmdRun* rc) {
  if (!rc) return;
  rc->m_dVx = 0;
  rc->m_dVy = 0;
}

}  // namespace

void cChara::WarpTo(int x, int y, cCmdRun* rc) {
  MoveCenterTo(x, y);
  StopCommand(rc);
}

// Moves by the distance between the wanted and the present image centre. That distance is a whole
// number, so the fraction in m_dX survives the move.
void cChara::MoveCenterX(int x) {
  const int c = m_rcImage.left + m_nImageW / 2;
  m_dX += x - c;
  UpdateX();
}

void cChara::WarpX(int x, cCmdRun* rc) {
  MoveCenterX(x);
  StopCommand(rc);
}

void cChara::MoveCenterY(int y) {
  const int c = m_rcImage.top + m_nImageH / 2;
  m_dY += y - c;
  UpdateY();
}

void cChara::WarpY(int y, cCmdRun* rc) {
  MoveCenterY(y);
  StopCommand(rc);
}

// The self check matters because the assignment would otherwise be followed by a needless relink
// of flows that already point into this definition.
void cChara::CopyFrom(const cChara& src) {
  if (&src == this) return;
  cChara::operator=(src);
  // The copied running flows still point into the source's definition.
  RelinkFlows();
}

cItemObj* cChara::GetCarriedItem() { return nullptr; }
int cChara::UpdateX() { return 0; }
int cChara::UpdateY() { return 0; }
int cChara::StepX() { return 0; }
int cChara::StepY() { return 0; }
int cChara::Update(int) { return 0; }
void cChara::Jump(cCmdRun*) {}

// ---- Set-up -------------------------------------------------------------------------

void cChara::SetUp(const cEdChara* record, double x, double y, int clone) {
  // Links are dropped here without telling the characters and shots at the other end, so a
  // character that is already linked needs DetachLinks first. InitLinks must follow, not precede,
  // because it writes slot 0 of the vector sized here.
  m_sClone = static_cast<int16_t>(clone);
  m_vBackLink.clear();
  m_vShotLink.clear();
  m_vTarget.assign(kTargetSlots, nullptr);
  m_lpOwner = nullptr;
  m_nInvincible = 0;
  m_nNextFlowId = 0;
  m_vGroupRunning.assign(kGroupSlots, 0);
  m_vGroupEnded.assign(kGroupSlots, 0);
  m_vGroupStarted.assign(kGroupSlots, 0);
  m_bGroupEndPending = 0;
  m_bFlowRemovePending = 0;
  m_dPlaceX = x;
  m_dPlaceY = y;

  m_dKnockX = m_dKnockY = m_dPrevKnockY = 0;
  m_bKnocked = 0;
  m_bMoveAnime = 0;
  m_bNoGravity = 0;
  // A new character counts as airborne until a contact such as HitBlockBelow clears m_bInAir.
  m_nFallState = -1;
  m_bInAir = 1;
  m_bJumpTop = m_bJumping = 0;
  m_bHeadHit = 0;
  m_bOnBlock = 0;
  m_nWallSide = 0;
  m_lpFootCell = m_lpLastFootCell = nullptr;
  m_nAirCount = 0;
  m_nCrushGrace = 0;
  m_bPinX = m_bPinY = 0;
  m_nPinX = m_nPinY = 0;
  m_bDead = 0;
  m_bJustLeftRide = 0;
  m_bRiding = 0;
  m_nRideId = 0;
  m_dRideX = 0;
  m_dRideY = 0;
  ClearLRUD();
  m_HpGauge = cGauge{};
  m_SpGauge = cGauge{};
  m_vVar.assign(kCharaVars, 0);

  // Without a record the character keeps its definition and its HP and SP.
  if (record) {
    m_Data = *record;
    m_nHp = m_Data.m_Hp;
    m_nSp = m_Data.m_Sp;
  }

  m_bRemove = 0;
  m_bHidden = 0;
  // From here on values are derived from m_Data, so the record has to be copied first. Without a
  // record they are derived again from the definition kept.
  m_bAutoScrollSync = m_Data.m_ScrollSync;
  m_nSightDots = HalfCellsToDots(m_Data.m_SightRange);
  m_dInertiaDecel = PercentSpeed(m_Data.m_Stopping);

  m_CharaEffect.Reset();
  m_nDeathFrames = 0;
  if (m_Data.m_InitEffect != 0) m_CharaEffect.Start(m_Data.m_InitEffect, m_Data.m_InitEffectPlay, m_Data.m_InitEffectLoop);

  m_lstInvincibleFrom.clear();
  // Forced, because the id passed is the one already stored in m_Data; without force the call
  // would return early and build no patterns.
  SetAnimeSet(m_Data.m_AnimeSet, 1);
  m_lstAnime.clear();
  m_bOwnerAttack = 0;
  m_nAttackFlowId = 0;
}

void cChara::SetAnimeSet(int id, int force) {
  if (!force && id == m_Data.m_AnimeSet) return;
  m_Data.m_AnimeSet = static_cast<int16_t>(id);
  // A bad id is reported by the checked access and shows animation set 0.
  const cDbAnimeSet& set = Database.m_AnimeSet.At(m_Data.m_AnimeSet);
  // Each animation becomes one pattern whose frame times are multiplied by 6, so a time of 5 lasts
  // 30 ticks. The closing ANIM_LOOP step is added even to an animation without frames, so no
  // pattern is empty.
  cCheckedVector<AnimPatternSteps> patterns;
  for (const cDbAnime& anime : set.m_Anime) {
    AnimPatternSteps steps;
    for (const cDbAnimeFrame& f : anime.m_Frames) steps.push_back(AnimStep{f.m_Frame, f.m_Time * 6, 1});
    steps.push_back(AnimStep{ANIM_LOOP, 0, 1});
    patterns.push_back(steps);
  }
  // Pattern, step and tick start again at 0.
  m_Anim.SetPatterns(patterns);
}

// Each link is stored at both ends: the pointer here and a back link at the other character, which
// lets that character clear the pointer when it goes. AddOnce keeps a repeated call from
// registering the same pair twice. Both hero and owner may be null.
void cChara::InitLinks(cChara* owner) {
  cChara* hero = Player1Hero();
  m_vTarget.At(0) = hero;
  if (hero) AddOnce(hero->m_vBackLink, cBackLink{this, 0});
  m_lpOwner = owner;
  if (owner) AddOnce(owner->m_vBackLink, cBackLink{this, kLinkOwner});
}

// Offsets are measured within a 32-pixel cell, with the image offset taken out. With no image
// offset, a 20 x 24 box gets x = 16 - 10 = 6, and y = 32 - 24 = 8 when bottom-aligned or 16 - 12 =
// 4 when centred.
void cChara::SetHitBoxOffsets(int bottomAligned, int width, int height) {
  cBoxOffset box;
  box.x = 16 - m_nImageOfsX - (width >> 1);
  box.y = bottomAligned ? 32 - m_nImageOfsY - height : 16 - m_nImageOfsY - (height >> 1);
  box.w = width;
  box.h = height;
  m_BodyBox = box;
  m_BodyBoxBase = box;
}

// ---- Blocks, gravity, riding ----------------------------------------------------------

void cChara::HitBlockBelow() {
  // Landing ends the fall, the jump and the knocked state together. For a bottom edge at 100.5 the
  // correction is 100 % 32 + 1 = 5, giving 95.5, just short of the boundary at 96.
  m_dVy = 0;
  m_dInertiaY = 0;
  LRUD[LRUD_DOWN] = 1;
  m_bInAir = 0;
  m_bJumpTop = m_bJumping = 0;
  m_bKnocked = 0;
  m_nAirCount = 0;
  if (m_Data.m_Operator == 1) m_bHeadHit = 0;
  // The bottom edge ends just above the cell boundary it crossed.
  m_dY -= Trunc(m_dBottom) % 32 + 1;
  // The triggers come after the position is corrected and refreshed, so they are raised for a
  // character already outside the block.
  UpdateY();
  RaiseTrigger(TRIGGER_HIT_BLOCK);
  RaiseTrigger(TRIGGER_BLOCK_UP_DOWN);
  RaiseTrigger(TRIGGER_BLOCK_BELOW);
}

void cChara::HitBlockAbove() {
  // Hitting a ceiling marks the rise as over. A top at 60.5 moves down by 32 - 28 = 4 to 64.5; a
  // top exactly on a boundary moves a whole cell, so call this only when the top really is inside
  // the block.
  m_bJumpTop = m_bJumping = 1;
  LRUD[LRUD_UP] = 1;
  m_bHeadHit = 1;
  m_dVy = 0;
  m_dInertiaY = 0;
  m_dY += 32 - Trunc(m_dY) % 32;
  UpdateY();
  RaiseTrigger(TRIGGER_HIT_BLOCK);
  RaiseTrigger(TRIGGER_BLOCK_UP_DOWN);
  RaiseTrigger(TRIGGER_BLOCK_ABOVE);
}

void cChara::ClearLRUD() {
  for (int32_t& side : LRUD) side = 0;
  m_bPushed = 0;
}

void cChara::ApplyGravity() {
  // An upward knock-back suspends gravity until DecayKnockY has brought it to 0.
  if (m_bFlying || m_bRiding || m_bNoGravity || m_dKnockY < 0) return;
  m_dVy += g_Stage.m_StepGravity;
}

// Having a foot cell is not enough: its block must still meet its appearance conditions, so a
// block that vanishes stops supporting the character.
int cChara::IsGrounded() const {
  if (m_bRiding) return 1;
  return m_bOnBlock && m_lpFootCell && BlockCellHolds(*m_lpFootCell);
}

void cChara::LeaveRide(int setJustLeft) {
  m_bRiding = 0;
  // With a vertical knock-back active, m_dVy may already contain it. ApplyKnockY will subtract
  // that old share, so clearing the speed here would throw the sum off.
  if (m_dKnockY == 0) m_dVy = 0;
  if (setJustLeft) m_bJustLeftRide = 1;
}

// Holds one position only, and a second save overwrites it. The body, shot and image rectangles
// are not included.
void cChara::SavePosition() {
  m_dSaved[0] = m_dX;
  m_dSaved[1] = m_dY;
  m_dSaved[2] = m_dRight;
  m_dSaved[3] = m_dBottom;
}

void cChara::RestorePosition() {
  m_dX = m_dSaved[0];
  m_dY = m_dSaved[1];
  m_dRight = m_dSaved[2];
  m_dBottom = m_dSaved[3];
}

// ---- HP and SP -------------------------------------------------------------------------

namespace {

// Adds delta to value within 0..max; a rise is first cut to what is missing.
void ChangeWithin(int32_t& value, int delta, int32_t max, int& applied) {
  // 64-bit arithmetic keeps the sum from overflowing. At 90 of 100, +30 is applied as +10. A loss
  // is not cut: at 10, -30 leaves 0 but reports -30. If value already exceeds max, a rise turns
  // into the drop back to max.
  int64_t d = delta;
  if (d > 0) d = std::min<int64_t>(d, static_cast<int64_t>(max) - value);
  int64_t v = value + d;
  if (v > max) v = max;
  if (v < 0) v = 0;
  value = static_cast<int32_t>(v);
  applied = static_cast<int>(d);
}

// Called after the change, so value is the new amount. With 30 of 100 left after losing 20,
// m_nStart is 15 pixels, m_dDelta is -10 and m_dStep is -1/6. A max of 0 or less starts nothing,
// which also avoids dividing by zero.
void StartGauge(cGauge& g, int delta, int32_t value, int32_t max) {
  if (delta == 0 || max <= 0) return;
  g.m_nTimer = kGaugeFrames;
  g.m_nStart = static_cast<int32_t>(static_cast<int64_t>(value) * kGaugeLength / max);
  g.m_dDelta = delta * static_cast<double>(kGaugeLength) / max;
  g.m_dStep = g.m_dDelta / 60.0;
}

}  // namespace

int cChara::ChangeHp(int delta, int ignoreInvincible, int showGauge) {
  // The definition's invincible flag stops losses and zero changes but lets healing through. The
  // timed invincibility of m_nInvincible is not consulted here.
  if (!ignoreInvincible && delta < 1 && m_Data.m_Invincible) return 0;
  int applied = 0;
  ChangeWithin(m_nHp, delta, m_Data.m_Hp, applied);
  if (m_nHp > 0) {
    if (showGauge) StartHpGauge(applied);
    return 0;
  }
  m_nHp = 0;
  return 1;
}

int cChara::ChangeSp(int delta, int showGauge) {
  int applied = 0;
  ChangeWithin(m_nSp, delta, m_Data.m_Sp, applied);
  if (m_nSp > 0) {
    if (showGauge) StartSpGauge(applied);
  } else {
    m_nSp = 0;
  }
  return m_Data.m_Sp < 1 ? 1 : 0;
}

void cChara::StartHpGauge(int delta) { StartGauge(m_HpGauge, delta, m_nHp, m_Data.m_Hp); }
void cChara::StartSpGauge(int delta) { StartGauge(m_SpGauge, delta, m_nSp, m_Data.m_Sp); }

// ---- Knock-back ---------------------------------------------------------------------------

namespace {

// Values within 1e-08 of zero count as no direction, so rounding remnants never count as opposing
// a knock-back.
int SignOf(double v) { return v > 1e-08 ? 1 : v < -1e-08 ? -1 : 0; }
bool Opposite(double a, double b) { return SignOf(a) * SignOf(b) < 0; }

// Stops at 0 instead of overshooting: 0.3 with a step of 0.5 becomes 0, not -0.2, so the value
// cannot swing from side to side.
void DecayTowardZero(double& v, double step) {
  if (v > 0) {
    v -= step;
    if (v < 0) v = 0;
  } else if (v < 0) {
    v += step;
    if (v > 0) v = 0;
  }
}

}  // namespace

void cChara::ApplyImpact(int strength, double srcVx, double srcVy) {
  // Only the low byte counts, read as signed, so 255 acts as -1. Resistance works towards 0 from
  // either side and cannot reverse the push: 10 against 4 gives 6, -10 against 4 gives -6, and 10
  // against 15 gives 0. A negative resistance strengthens it, up to 20.
  const int8_t s8 = static_cast<int8_t>(strength);
  if (s8 == 0) return;
  const int resist = m_Data.m_ImpactResist;
  int s = 0;
  if (s8 < 0) {
    s = std::clamp(s8 + resist, -20, 0);
  } else {
    s = std::clamp(s8 - resist, 0, 20);
  }
  CalcImpactSpeeds(m_dKnockX, m_dKnockY, s, srcVx, srcVy);
  // Whatever runs against the new knock-back stops.
  if (Opposite(m_dInertiaX, m_dKnockX)) m_dInertiaX = 0;
  if (Opposite(m_dInertiaY, m_dKnockY)) m_dInertiaY = 0;
  if (Opposite(m_dVy, m_dKnockY)) m_dVy = 0;
  m_bKnocked = 1;
}

void cChara::ImpactFromBody(const cChara& other) {
  // The threshold is the speed gained by falling for m_SubSteps8 substeps. Upward speeds are below
  // it too, so a non-flying attacker that is rising adds no vertical push either.
  double vy = other.m_dVy;
  // A walking attacker's fall speed does not push: only a real stomp does.
  if (!other.m_Data.m_Fly && vy < g_Stage.m_SubSteps8 * g_Stage.m_StepGravity) vy = 0;
  ApplyImpact(other.m_Data.m_BodyImpact, other.m_dVx, vy);
}

void cChara::ImpactFromShot(const cShot& shot) {
  const cShotHit hit = DescribeShotHit(shot);
  ApplyImpact(hit.nImpact, hit.dDirX, hit.dDirY);
}

void cChara::ApplyKnockY() {
  // m_dPrevKnockY is the share already contained in m_dVy, so the old share is swapped for the new
  // one instead of piling up: with m_dVy 3, previous -5 and present -4, the result is 3 + 5 - 4 =
  // 4. A downward knock on a grounded character is cancelled.
  if (m_dKnockY != 0) {
    if (m_bFlying) {
      m_dVy += m_dKnockY;
    } else if (m_dKnockY > 0 && IsGrounded()) {
      m_dKnockY = 0;
    } else {
      m_dVy = m_dVy - m_dPrevKnockY + m_dKnockY;
    }
  }
  m_dPrevKnockY = m_dKnockY;
}

// One step is 1 / m_SubStepsF, so m_SubStepsF calls take 1.0 off the speed whatever the substep
// count.
void cChara::DecayKnockX() { DecayTowardZero(m_dKnockX, 1.0 / g_Stage.m_SubStepsF); }
void cChara::DecayKnockY() { DecayTowardZero(m_dKnockY, 1.0 / g_Stage.m_SubStepsF); }

// ---- Jumps and units ---------------------------------------------------------------------------

double cChara::JumpSpeedForHeight(int halfCells) const {
  // Solves v * v + g * v = 2 * g * h for the negative, upward root, which fits gravity being added
  // before each step. With g = 1 and 31 half cells, h is 496 and v is -32; the steps -31, -30 ...
  // -1 add up to 496.
  const double h = halfCells * 16.0;
  const double g = g_Stage.m_StepGravity;
  // A negative height jumps no height rather than giving no number at all.
  const double radicand = std::max(0.0, (8 * h + g) * g);
  double v = (-g - std::sqrt(radicand)) * 0.5;
  // Operator 0 gets a factor that depends on gravity; with m_Gravity at 2 it is 0.94.
  if (m_Data.m_Operator == 0) v *= 0.99 - g_Stage.m_Gravity * 0.025;
  return v;
}

int cChara::JumpTimeForHeight(int halfCells) const {
  // Substeps to the top plus one frame's worth, turned into frames and then into units of six
  // frames, plus one. With 4 substeps, step gravity 1 and v = -32: 36 / 4 = 9, 9 / 6 = 1, result
  // 2. Step gravity is a divisor and must not be 0.
  const double v = JumpSpeedForHeight(halfCells);
  const int b = g_Stage.m_SubSteps;
  const int s = Trunc(g_Stage.m_SubStepsF - v / g_Stage.m_StepGravity);
  return s / b / 6 + 1;
}

// Divided by the squared substep count, as a change of speed per substep needs: 100 with
// m_SubStepsSq at 16 gives 0.0625.
double cChara::PercentSpeed(int value) { return value * 0.01 / g_Stage.m_SubStepsSq; }

// Columns count from the inner edge of the scroll margin: margin 2 and column 3 give 5 * 32 = 160,
// plus the image offset and 0.5. That is the place for scale 1, so the scale correction has to
// come after it.
void cChara::PlaceAtCellX(int column) {
  m_dX = (SceneScrollX().m_nMargin + column) * 32 + m_nBaseImageOfsX + 0.5;
  KeepCentreX(m_Data.m_Giant, 1);
  UpdateX();
}

void cChara::PlaceAtCellY(int row) {
  m_dY = (SceneScrollY().m_nMargin + row) * 32 + m_nBaseImageOfsY;
  AdjustForScale(m_Data.m_Giant, 1);
  // Needed even after AdjustForScale, which returns before its own UpdateY when the scale is 1.
  UpdateY();
}

void cChara::PlaceAtCell(int column, int row) {
  PlaceAtCellX(column);
  PlaceAtCellY(row);
}
