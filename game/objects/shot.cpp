// The shot and sword objects: start from a formation point, the per-update
// step with the ten movement types, the block test and the sword's positions.
#include "game/objects/shot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/hero.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/objects/target_search.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Swords: frames 0, 1, 2 for 7 ticks each, then the end mark; shots: frames 0
// and 1 for 8 ticks each, round and round.
const int kSwordSteps[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, ANIM_END, 0, 0};
const int kShotSteps[] = {0, 8, 0, 1, 8, 0, ANIM_LOOP, 0, 0};
const int* const kShotPatterns[] = {kSwordSteps, kShotSteps, nullptr};
// These values index kShotPatterns, so the two must keep the same order.
enum { PATTERN_SWORD = 0, PATTERN_SHOT = 1 };

// Truncation that saturates instead of overflowing (a tiny speed makes a
// huge update count).
int TruncSat(double v) {
  // Only NaN differs from itself; it becomes 0 because casting it to int is undefined.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Falls back to 1 so that the divisions by the substep count below never meet a zero.
double SubstepsF() { return g_Stage.m_SubStepsF > 0 ? g_Stage.m_SubStepsF : 1.0; }

// The auto-scroll part of a scroll axis's motion; 0 while it is held at an edge.
double AutoScrollOf(const cScrollAxis& axis) { return axis.AutoScrolls() ? axis.m_dAutoSpeed : 0; }

const cChara* Alive(const cChara* c) { return c && !c->m_bDead ? c : nullptr; }

}  // namespace

// ---- Directions ---------------------------------------------------------------------------

int ResolveShotDirection(int direction, const cGameObj& user) {
  // The fallback for code 0, for unknown codes and for a keypad without a direction. Codes 4 and 5
  // also depend on the facing: 4 is down for a user facing right and up for one facing left.
  const int front = user.m_bRight ? SHOTDIR_RIGHT : SHOTDIR_LEFT;
  switch (direction) {
    case 1: return user.m_bRight ? SHOTDIR_LEFT : SHOTDIR_RIGHT;
    case 2: return SHOTDIR_LEFT;
    case 3: return SHOTDIR_RIGHT;
    case 4: return user.m_bRight ? SHOTDIR_DOWN : SHOTDIR_UP;
    case 5: return user.m_bRight ? SHOTDIR_UP : SHOTDIR_DOWN;
    case 6: return SHOTDIR_UP;
    case 7: return SHOTDIR_DOWN;
    case 8: return SHOTDIR_UP_LEFT;
    case 9: return SHOTDIR_DOWN_LEFT;
    case 10: return SHOTDIR_UP_RIGHT;
    case 11: return SHOTDIR_DOWN_RIGHT;
    case 12:
      // Keypad codes: 1 up-left, 2 up, 3 up-right .. 9 down-right.
      switch (KeypadFromDirection(PlayerInput(0))) {
        case 1: return SHOTDIR_UP_LEFT;
        case 2: return SHOTDIR_UP;
        case 3: return SHOTDIR_UP_RIGHT;
        case 4: return SHOTDIR_LEFT;
        case 6: return SHOTDIR_RIGHT;
        case 7: return SHOTDIR_DOWN_LEFT;
        case 8: return SHOTDIR_DOWN;
        case 9: return SHOTDIR_DOWN_RIGHT;
        default: return front;
      }
    default: return front;
  }
}

// Degrees run clockwise on screen from left at 0, through up at 90 and right at 180, to down at
// 270. Left and any unknown code share the default.
int ShotDirAngle(int code) {
  switch (code) {
    case SHOTDIR_RIGHT: return 180;
    case SHOTDIR_UP: return 90;
    case SHOTDIR_DOWN: return 270;
    case SHOTDIR_UP_LEFT: return 45;
    case SHOTDIR_DOWN_LEFT: return 315;
    case SHOTDIR_UP_RIGHT: return 135;
    case SHOTDIR_DOWN_RIGHT: return 225;
    default: return 0;
  }
}


// ---- Object -----------------------------------------------------------------------------

cShot::cShot()
    : m_nOwnerSerial(0),
      m_bShot(1),
      m_nDistanceLeft(0),
      m_nLifeLeft(0),
      m_nSubCount(0),
      m_nCount(0),
      m_dAccel(0),
      m_dMoveSpeed(0),
      m_dVX(0),
      m_dVY(0),
      m_bAccel(0),
      m_nTurnAt(0),
      m_nHomingEndAt(0),
      m_bMoveDone(0),
      m_dWavePhase(0),
      m_dWaveSin(0),
      m_dWaveCos(0),
      m_dAx(0),
      m_dAy(0),
      m_dHitL(0),
      m_dHitT(0),
      m_dHitR(0),
      m_dHitB(0),
      m_nHitX(0),
      m_nHitY(0),
      m_nHitW(0),
      m_nHitH(0),
      m_nHitBaseX(0),
      m_nHitBaseY(0),
      m_nHitBaseW(0),
      m_nHitBaseH(0),
      m_lpTarget(nullptr),
      m_lpOwner(nullptr),
      m_bSpent(0),
      m_bAttack(0),
      m_nFlowId(0) {}

// Characters keep raw pointers to the shots linked to them, so the links must go before the memory
// does.
cShot::~cShot() { UnlinkAll(); }

void cShot::CopyFrom(const cGameObj& src) {
  if (const cShot* s = dynamic_cast<const cShot*>(&src)) {
    *this = *s;
  } else {
    cGameObj::CopyFrom(src);
  }
}

// Works from the base box each time, so repeated scaling does not compound: a base width of 8 at
// scale 3 is 24, whatever the scale was before.
void cShot::ScaleAttackBoxes(int scale) {
  m_nHitX = m_nHitBaseX * scale;
  m_nHitY = m_nHitBaseY * scale;
  m_nHitW = m_nHitBaseW * scale;
  m_nHitH = m_nHitBaseH * scale;
}

void cShot::AdjustForScale(int newScale, int oldScale) {
  if (newScale == oldScale) return;
  // Moves up by half the added height so the vertical centre stays put: a base height of 32 going
  // from scale 1 to 3 grows by 64 and rises by 32.
  m_dY -= (newScale - oldScale) * (m_nBaseHeight >> 1);
  ClampY(2);
}

// The hit edges follow the truncated position and the right one is inclusive: X 100.7 with offset
// 4 and width 8 covers 104 to 111.
void cShot::OnMovedX() {
  m_dHitL = static_cast<int>(m_dX) + m_nHitX;
  m_dHitR = m_dHitL + m_nHitW - 1;
}

void cShot::OnMovedY() {
  m_dHitT = static_cast<int>(m_dY) + m_nHitY;
  m_dHitB = m_dHitT + m_nHitH - 1;
}

// ---- Links ---------------------------------------------------------------------------------

namespace {
// A pair of shot and kind is entered once at most, so RemoveLink needs to erase just one entry.
// The kind keeps apart the two links of a character that is both target and owner.
void AddLink(cChara* c, cShot* shot, int kind) {
  if (!c) return;
  const cShotLink link{shot, kind};
  if (std::find(c->m_vShotLink.begin(), c->m_vShotLink.end(), link) == c->m_vShotLink.end())
    c->m_vShotLink.push_back(link);
}
void RemoveLink(cChara* c, cShot* shot, int kind) {
  if (!c) return;
  const cShotLink link{shot, kind};
  const auto it = std::find(c->m_vShotLink.begin(), c->m_vShotLink.end(), link);
  if (it != c->m_vShotLink.end()) c->m_vShotLink.erase(it);
}
}  // namespace

// Init only stores the two pointers; these calls enter the shot in the characters' lists, and
// UnlinkAll takes it out again.
void cShot::LinkTarget() { AddLink(m_lpTarget, this, 0); }
void cShot::LinkOwner() { AddLink(m_lpOwner, this, kLinkOwner); }

// The pointers are cleared after their links are removed, so a second call, such as the
// destructor's, finds null and does nothing.
void cShot::UnlinkAll() {
  RemoveLink(m_lpTarget, this, 0);
  RemoveLink(m_lpOwner, this, kLinkOwner);
  m_lpTarget = nullptr;
  m_lpOwner = nullptr;
}

// ---- Init ----------------------------------------------------------------------------------

void cShot::Init(int serial, cChara& user, int kind, const cEdShot& record, const SHOTSPAWN& spawn) {
  // The shot works on its own m_Shot, which is adjusted here and again by StopAtEnd.
  m_Shot = record;
  // The scale multiplies every size, so 0 would leave an empty box.
  if (m_Shot.m_Giant == 0) m_Shot.m_Giant = 1;
  // A shot without horizontal speed takes the user's facing; otherwise the sign of the speed
  // decides.
  const int facing = spawn.dVx > 0 ? 1 : spawn.dVx == 0 ? (user.m_bRight ? 1 : 0) : 0;
  const int sword = kind == kCmdKindSword;
  int w = kShotCell, h = kShotCell;
  if (sword) {
    // For a sword m_MoveType is the sword type, not a movement type, and the first position gives
    // the starting size.
    const cDbSwordPosition& first = Database.m_SwordType.At(record.m_MoveType).m_Positions.At(0);
    w = first.m_Width;
    h = first.m_Height;
  }
  m_bShot = sword ? 0 : 1;
  m_nOwnerSerial = user.m_nSerial;
  // Must come before the base Init, which is handed the faction.
  if (m_Shot.m_SameFaction) m_Shot.m_Faction = static_cast<int8_t>(user.m_nFaction);
  cGameObj::Init(serial, user.m_nControl, user.m_nPlayerNo, m_Shot.m_Faction, m_Shot.m_Graphic, kShotPatterns,
                 sword ? PATTERN_SWORD : PATTERN_SHOT, 0, 0, w, h, kShotCell, kShotCell, facing, FLIGHT_PASS,
                 spawn.nClone);
  if (sword) {
    m_nHitBaseX = m_nHitBaseY = 0;
    m_nHitBaseW = w;
    m_nHitBaseH = h;
  } else {
    const int computer = user.m_nControl == 1;
    const int bw = computer ? g_Stage.m_EnemyShotCharaW : g_Stage.m_HeroShotCharaW;
    const int bh = computer ? g_Stage.m_EnemyShotCharaH : g_Stage.m_HeroShotCharaH;
    // Centres the hit box on pixel 8 of the cell: a width of 10 starts at 3 and ends at 12.
    m_nHitBaseX = 8 - (bw >> 1);
    m_nHitBaseY = 8 - (bh >> 1);
    m_nHitBaseW = bw;
    m_nHitBaseH = bh;
  }
  ScaleAttackBoxes(1);
  SetScale(m_Shot.m_Giant, 1);
  // The spawn point is set after scaling, so no shift made by the scaling carries over into it.
  m_dX = spawn.nX;
  ClampX(2);
  m_dY = spawn.nY;
  ClampY(2);

  const double D = SubstepsF();
  const int N = g_Stage.m_SubSteps;
  // Spawn speeds are per frame and are shared among its substeps: 6 with 3 substeps is 2 per
  // update.
  m_dVX = spawn.dVx / D;
  m_dVY = spawn.dVy / D;
  m_dAx = m_dAy = 0;
  if (m_Shot.m_UseAccel) {
    // Stored in tenths, with a share per clone: 30 with one substep gives 3.0. SetAccelVector
    // divides it further into the step for one update.
    m_dAccel = (m_Shot.m_Accel + spawn.nClone * m_Shot.m_AccelPerClone) * 0.1 / D;
    m_bAccel = 1;
    SetAccelVector(spawn.dVx, spawn.dVy);
  } else {
    m_dAccel = 0;
    m_bAccel = 0;
  }
  m_dVx = m_dVy = 0;
  m_bAutoScrollSync = m_Shot.m_SyncScroll;
  // Life counts down once per update, so a life of 10 with 2 substeps lasts 120 updates.
  m_nLifeLeft = m_Shot.m_UseLife ? spawn.nLife * 6 * N : 0;

  m_nDistanceLeft = 0;
  if (m_Shot.m_UseRange) {
    // The range is in units of 16 pixels, less the shot's own width. A distance of 10 with width
    // 16 leaves 144 pixels, which at 2 pixels per update take 72 updates.
    const double p = std::max(0.0, spawn.nDistance * 16.0 - m_nWidth);
    const double sp = std::fabs(spawn.dSpeed / D);
    int left;
    if (p > 0 && sp > 0) {
      left = TruncSat(p / sp);
    } else {
      // Without distance or speed the flight lasts one frame's updates, or fewer if a frame would
      // carry the shot past its own width. Zero speed cannot pass that test, so it never divides.
      left = TruncSat(D);
      if (TruncSat(D * sp) > m_nWidth) left = TruncSat(m_nWidth / sp);
    }
    if (left < D) {
      // Too short a flight for a whole frame: slowed to cover it in one.
      const double sum = std::fabs(spawn.dVx) + std::fabs(spawn.dVy);
      // The remaining distance is shared between the axes by their part of the summed speeds: 6
      // pixels in 2 updates along x alone give 3 each. A distance of 0 leaves the shot standing.
      m_dVX = sum > 0 ? (p / D) * spawn.dVx / sum : 0;
      m_dVY = sum > 0 ? (p / D) * spawn.dVy / sum : 0;
      left = TruncSat(D);
    }
    m_nDistanceLeft = left;
  }

  m_nSubCount = m_nCount = 0;
  m_nTurnAt = m_nHomingEndAt = 0;
  m_bMoveDone = 0;
  m_dMoveSpeed = 0;
  m_dWavePhase = m_dWaveSin = m_dWaveCos = 0;
  m_HitList.clear();
  m_lpTarget = user.m_vTarget.At(m_Shot.m_MoveTarget);
  m_lpOwner = &user;
  m_bSpent = 0;
  m_bAttack = m_Shot.m_Attack;
  m_nFlowId = static_cast<uint8_t>(m_Shot.m_ValidFlowId);
}

void cShot::SetAccelVector(double vx, double vy) {
  // m_dAccel is already divided by the substeps, and this divides by them once more: 3.0 with one
  // substep gives 0.05 per update, while the same record with two has 1.5 and gives 0.0125.
  const double step = m_dAccel / SubstepsF() / 60.0;
  // Both axes are normalised so that a diagonal gains no more than a straight flight: a velocity
  // of 3 and 4 with step 0.05 gives 0.03 and 0.04. A negative acceleration brakes.
  if (vx != 0 && vy != 0) {
    const double len = std::sqrt(vx * vx + vy * vy);
    m_dAx = vx / len * step;
    m_dAy = vy / len * step;
  } else if (vx != 0) {
    m_dAx = Sign(vx) * step;
    m_dAy = 0;
  } else if (vy != 0) {
    m_dAx = 0;
    m_dAy = Sign(vy) * step;
  } else {
    m_dAx = m_dAy = 0;
  }
}

// ---- Update --------------------------------------------------------------------------------

int cShot::Update() {
  // Returns 1 when the object is finished. For a shot, m_dVX and m_dVY are its own lasting
  // velocity, while m_dVx is rebuilt on every update as the scroll speed plus m_dVX; m_dVy is
  // rebuilt the same way only in flight.
  if (!m_bShot) return UpdateSword();
  if (!g_SystemData.m_CompatAutoScroll && m_bAutoScrollSync) {
    m_dVx = AutoScrollOf(SceneScrollX());
    if (m_bFlying) m_dVy = AutoScrollOf(SceneScrollY());
  } else {
    m_dVx = 0;
    // A falling shot is not reset here, because its m_dVy builds up from one update to the next.
    if (m_bFlying) m_dVy = 0;
  }
  if (!m_bMoveDone) {
    const int type = m_Shot.m_MoveType;
    // Type 0 just keeps its velocity and needs no call; the upper bound protects the table access.
    // The count rises after the call, so a movement type sees 0 on its first update.
    if (type > 0 && type < kShotMoveCount) (this->*ShotMoveTable[type])();
    ++m_nCount;
  }
  if (m_bAccel) {
    m_dVX += m_dAx;
    // Once falling, m_dVY is no longer added to the motion, so the acceleration has to go into
    // m_dVy directly.
    if (m_bFlying) m_dVY += m_dAy;
    else m_dVy += m_dAy;
  }
  m_dVx += m_dVX;
  if (m_bFlying) m_dVy += m_dVY;
  if (m_Shot.m_UseLife) {
    // Tested before counting down: a life of n survives n updates and ends on the next one.
    if (m_nLifeLeft <= 0) return 1;
    --m_nLifeLeft;
  }
  // The facing follows the total motion, auto-scroll included, and stays as it was when there is
  // none.
  if (m_dVx < 0) m_bRight = 0;
  else if (m_dVx > 0) m_bRight = 1;
  if (m_Shot.m_UseRange) {
    if (m_nDistanceLeft > 0) {
      // At 0 the counter stays there, so a shot kept at its end comes through StopAtEnd again on
      // every later update.
      --m_nDistanceLeft;
    } else {
      if (!m_Shot.m_KeepAtEnd) return 1;
      StopAtEnd();
    }
  }
  return 0;
}

void cShot::StopAtEnd() {
  // Update has already added this step's motion to m_dVx, so clearing the shot's own velocity is
  // not enough and m_dVx is rewritten below as well. A synced shot takes the speed of an axis that
  // is free to scroll.
  m_dVX = m_dVY = 0;
  m_Shot.m_MoveType = 0;
  m_bMoveDone = 1;
  if (m_bAutoScrollSync) {
    const cScrollAxis& ax = SceneScrollX();
    const cScrollAxis& ay = SceneScrollY();
    if (!ax.m_bClamped) m_dVx = ax.m_dAutoSpeed;
    if (m_bFlying && !ay.m_bClamped) m_dVy = ay.m_dAutoSpeed;
  } else {
    m_dVx = m_dVy = 0;
  }
}

// ---- Movement types --------------------------------------------------------------------------

const ShotMoveFn ShotMoveTable[kShotMoveCount] = {
    &cShot::MoveStraight,   &cShot::MoveAimHero,    &cShot::MoveAimNearest, &cShot::MoveAimTarget,
    &cShot::MoveHomeHero,   &cShot::MoveHomeNearest, &cShot::MoveHomeTarget, &cShot::MoveHomeNearest,
    &cShot::MoveWave,       &cShot::MoveFall,
};

void cShot::StartMoveType(int homing) {
  // Runs on the first update only, since Update raises the count after each call. It must precede
  // AimOnce and Home, which compare the count with the marks set here.
  if (m_nCount != 0) return;
  const double D = SubstepsF();
  m_dMoveSpeed = (m_Shot.m_Speed + m_sClone * m_Shot.m_SpeedPerClone) * 0.1 / D;
  const int p1 = m_Shot.m_MoveParams[0], p2 = m_Shot.m_MoveParams[1];
  // Turns a distance in units of 16 pixels into updates: 5 at a speed of 2 gives 80 / 2 = 40. A
  // zero distance or speed means turning at once.
  m_nTurnAt = p1 != 0 && m_dMoveSpeed != 0 ? TruncSat(p1 * 16 / m_dMoveSpeed) : 0;
  // A shot that does not move never reaches a homing end: it ends at once.
  if (homing) m_nHomingEndAt = p2 != 0 && m_dMoveSpeed != 0 ? TruncSat(p2 * 16 / m_dMoveSpeed) : 0;
}

void cShot::AimOnce(TargetFn find) {
  // Equality is enough because the count rises by one per update. At that moment the shot aims
  // once and the movement is done, target or not; without a target it flies on as before.
  if (m_nCount != m_nTurnAt) return;
  CalcScreenRect();
  if (const cChara* target = (this->*find)()) {
    int facing = 0;
    SolveChase(m_dVX, m_dVY, facing, target, ImageCentreX(), ImageCentreY(), target->ImageCentreX(),
               target->ImageCentreY(), m_dMoveSpeed, m_bAutoScrollSync, 0, 0);
    // The acceleration pointed along the old course and has to follow the new one.
    if (m_bAccel) SetAccelVector(m_dVX, m_dVY);
  }
  m_bMoveDone = 1;
}

void cShot::Home(TargetFn find) {
  // Both marks count from the start of the flight: turning at 40 and ending at 100 steers on
  // counts 40 to 99. An end at or before the turn means no steering at all.
  if (m_nCount >= m_nHomingEndAt) {
    m_bMoveDone = 1;
    return;
  }
  if (m_nCount < m_nTurnAt) return;
  CalcScreenRect();
  // The target is looked up anew on each update, so the nearest one may change in flight. While
  // there is none, the last course holds.
  if (const cChara* target = (this->*find)()) SteerToward(*target);
}

void cShot::SteerToward(const cChara& target) {
  double vx = 0, vy = 0;
  int facing = 0;
  SolveChase(vx, vy, facing, &target, ImageCentreX(), ImageCentreY(), target.ImageCentreX(), target.ImageCentreY(),
             m_dMoveSpeed, m_bAutoScrollSync, 0, 0);
  // Without acceleration the shot takes the solved velocity outright; with it, the acceleration is
  // also pointed at the target on each call.
  if (!m_bAccel) {
    m_dVX = vx;
    m_dVY = vy;
    return;
  }
  if (m_nSubCount == m_nTurnAt) {
    m_dVX = vx;
    m_dVY = vy;
  }
  SetAccelVector(vx, vy);
}

namespace {
const cChara* NearestOfFaction(const cShot& shot, int faction) {
  // Factions run from 0 to 7. Any other value gives no target, which AimOnce and Home treat as
  // keeping the course.
  if (faction < 0 || faction >= 8) return nullptr;
  return shot.FindNearestTarget(SceneFactionCharas(faction));
}
}  // namespace

const cChara* cShot::HeroTarget() const { return Player1Hero(); }
// "対象勢力" is the second parameter of the aiming type, the third of the homing ones.
const cChara* cShot::NearestForAim() const { return NearestOfFaction(*this, m_Shot.m_MoveParams[1]); }
const cChara* cShot::NearestForHoming() const { return NearestOfFaction(*this, m_Shot.m_MoveParams[2]); }
// A dead target counts as none, so a homing shot stops steering once its target dies.
const cChara* cShot::LiveTarget() const { return Alive(m_lpTarget); }

void cShot::MoveAimHero() {
  StartMoveType(0);
  AimOnce(&cShot::HeroTarget);
}

void cShot::MoveAimNearest() {
  StartMoveType(0);
  AimOnce(&cShot::NearestForAim);
}

void cShot::MoveAimTarget() {
  StartMoveType(0);
  AimOnce(&cShot::LiveTarget);
}

void cShot::MoveHomeHero() {
  StartMoveType(1);
  Home(&cShot::HeroTarget);
}

void cShot::MoveHomeNearest() {
  StartMoveType(1);
  Home(&cShot::NearestForHoming);
}

void cShot::MoveHomeTarget() {
  StartMoveType(1);
  Home(&cShot::LiveTarget);
}

// The first call adds a sideways speed at right angles to the flight; later calls add only the
// change in it, so the wave rides on the shot's own velocity. Here m_nSubCount merely marks that
// the first call is over.
void cShot::MoveWave() {
  const double D = SubstepsF();
  const double amplitude = m_Shot.m_MoveParams[0] * 16.0;
  const double freq = m_Shot.m_MoveParams[1];
  if (m_nSubCount == 0) {
    m_nSubCount = 1;
    // A wave without speed has no phase to run through: the shot flies on
    // straight.
    if (freq == 0) {
      m_bMoveDone = 1;
      return;
    }
    const double start = m_bRight ? m_Shot.m_MoveParams[2] : m_Shot.m_MoveParams[2] + 180.0;
    // Converts the start angle into updates: 90 degrees at frequency 3 with 2 substeps gives 2 *
    // 30 = 60. The test above keeps the divisor from being zero.
    m_dWavePhase = D * (start / freq);
    const double lateral = WaveSpeed(amplitude, freq, m_dWavePhase, 1, 0);
    double angle = std::atan2(m_dVY, m_dVX) * 180.0 / kPi;
    if (angle < 0) angle += 360.0;
    // The sideways axis is the flight angle less 90 degrees: a shot flying right has angle 0 and
    // gets cos 0 and sin -1, which is up on screen.
    const double dir = (angle - 90.0) * kPi / 180.0;
    m_dWaveCos = std::cos(dir);
    m_dWaveSin = std::sin(dir);
    m_dVX += lateral * m_dWaveCos;
    m_dVY += lateral * m_dWaveSin;
  } else {
    const double a = WaveAccel(amplitude, freq, m_dWavePhase, 1, 0);
    const double vx = m_dVX + a * m_dWaveCos;
    const double vy = m_dVY + a * m_dWaveSin;
    // A component about to change sign stops at 0 for one update: 0.1 with a change of -0.3
    // becomes 0, not -0.2. From 0 the next change passes, since the product of signs is then 0.
    m_dVX = Sign(vx) * Sign(m_dVX) < 0 ? 0 : vx;
    m_dVY = Sign(vy) * Sign(m_dVY) < 0 ? 0 : vy;
  }
  if (m_bAccel) SetAccelVector(m_dVX, m_dVY);
}

void cShot::MoveFall() {
  StartMoveType(0);
  if (m_nCount < m_nTurnAt) return;
  // Hands the vertical speed over to m_dVy before flight ends; from then on Update neither resets
  // m_dVy nor adds m_dVY.
  m_dVy = m_dVY;
  m_bFlying = 0;
  m_bMoveDone = 1;
}

// ---- Motion and blocks -------------------------------------------------------------------------

void cShot::MoveX() {
  if (m_dAx != 0) m_dVx += m_dAx;
  if (m_dVx != 0) MoveByVx(2);
}

void cShot::MoveY() {
  if (m_dAy != 0) m_dVy += m_dAy;
  if (m_dVy != 0) MoveByVy(2);
}

int cShot::HitsBlock() const {
  if (m_Shot.m_PierceBlock) return 0;
  const int shift = SceneScrollX().m_nShift;
  // Cells are 32 pixels and a row holds 1 << shift of them, hence the shifts. Any hit kind but 0
  // stops a shot, deadly cells included.
  const auto solid = [&](int x, int y) { return BlockHitKindAt(((y >> 5) << shift) + (x >> 5), m_nFaction) != 0; };
  const int left = static_cast<int>(m_dX), top = static_cast<int>(m_dY);
  const int right = static_cast<int>(m_dRight), bottom = static_cast<int>(m_dBottom);
  // Init makes shots square, so the width stands for the height too. A box no larger than a cell
  // cannot touch a cell without one of its corners lying in it.
  if (m_nWidth <= 32)
    return solid(left, top) || solid(left, bottom) || solid(right, top) || solid(right, bottom) ? 1 : 0;
  // A wide shot: a point every cell over its box, the last on its far edges.
  for (int y = top;; y = std::min(y + 32, bottom)) {
    // A box from 0 to 79 is sampled at 0, 32, 64 and 79. The minimum lands the last step exactly
    // on the edge, which also ends the loop.
    for (int x = left;; x = std::min(x + 32, right)) {
      if (solid(x, y)) return 1;
      if (x >= right) break;
    }
    if (y >= bottom) break;
  }
  return 0;
}

// ---- Swords -----------------------------------------------------------------------------------

int cShot::UpdateSword() {
  // The owner is looked up again by serial number, so the sword ends if that character is gone as
  // well as when it is dead.
  cChara* owner = m_lpOwner ? FindCharaBySerial(m_nOwnerSerial) : nullptr;
  if (!owner || owner->m_bDead) return 1;
  // The position below is taken from m_rcImage, so it must be current first.
  owner->RefreshScreenRect();
  m_bRight = owner->m_bRight;
  const cDbSwordType& type = Database.m_SwordType.At(m_Shot.m_MoveType);
  const cDbSwordPosition& pos = type.m_Positions.At(m_nCount);
  const int scale = m_Shot.m_Giant;
  // First update at this position: takes over its size, since each position of a sword type may
  // differ. m_nCount is the position and m_nSubCount the updates spent in it.
  if (m_nSubCount == 0) {
    m_nBaseImageW = m_nBaseWidth = m_nHitBaseW = pos.m_Width;
    m_nBaseImageH = m_nBaseHeight = m_nHitBaseH = pos.m_Height;
    m_nHitBaseX = m_nHitBaseY = 0;
    m_nImageW = m_nWidth = scale * pos.m_Width;
    m_nImageH = m_nHeight = scale * pos.m_Height;
    ScaleAttackBoxes(scale);
  }
  const int sx = static_cast<int>(SceneScrollX().m_dPos), sy = static_cast<int>(SceneScrollY().m_dPos);
  // m_rcImage is relative to the view; adding the scroll position gives world pixels, the space
  // m_dX and m_dY are in.
  const int L = owner->m_rcImage.left + sx, T = owner->m_rcImage.top + sy;
  const int R = owner->m_rcImage.right + sx, B = owner->m_rcImage.bottom + sy;
  const int W = owner->m_nImageW, H = owner->m_nImageH;
  const int w = m_nWidth, h = m_nHeight;
  const int inFront = owner->m_bRight ? R + 1 : L - w;
  const int behind = owner->m_bRight ? L - w : R + 1;
  // By default the sword touches the owner's front edge and is centred on its height: top 100,
  // owner height 40 and sword height 20 give y 110. Direction 1 puts it behind and turns it round,
  // 2 above and 3 below.
  int x = inFront, y = T + H / 2 - h / 2;
  switch (pos.m_Direction) {
    case 1:
      m_bRight = !owner->m_bRight;
      x = behind;
      break;
    case 2:
      x = L + W / 2 - w / 2;
      y = T - h;
      break;
    case 3:
      x = L + W / 2 - w / 2;
      y = B + 1;
      break;
    default:
      break;
  }
  int dx = scale * pos.m_ShiftX, dy = scale * pos.m_ShiftY;
  // The recorded shifts apply as they stand to an owner facing left; facing right negates those
  // with a flip flag.
  if (owner->m_bRight) {
    if (pos.m_bFlipX) dx = -dx;
    if (pos.m_bFlipY) dy = -dy;
  }
  m_dX = x + dx;
  ClampX(2);
  m_dY = y + dy;
  ClampY(2);
  // Counts before comparing, so a time of 1 with one substep holds the position for 7 updates and
  // moves on at the end of the seventh. Moving past the last position ends the sword, which keeps
  // m_nCount a valid index for the next update.
  if (++m_nSubCount > pos.m_Time * 6 * g_Stage.m_SubSteps) {
    m_nSubCount = 0;
    if (++m_nCount >= static_cast<int>(type.m_Positions.size())) return 1;
  }
  return 0;
}
