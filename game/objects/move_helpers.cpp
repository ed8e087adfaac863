// The arithmetic the movement commands share: angles, target offsets,
// directions and the velocities they give, turning back on the ground,
// aiming, returning into the screen and applying a velocity.
#include <algorithm>
#include <cmath>

#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/key_cond.h"
#include "game/objects/play_hooks.h"

namespace {

// Codes 0, 1, 4 and 5 depend on the facing and 12 on input, so they need ResolveDirection before
// use; the rest are fixed screen directions. VelocityByDirectionAngle tests the range DIR_LEFT to
// DIR_DOWN_RIGHT, so the order of the values matters.
enum {
  DIR_FRONT = 0,
  DIR_BACK = 1,
  DIR_LEFT = 2,
  DIR_RIGHT = 3,
  DIR_FRONT_Y = 4,
  DIR_BACK_Y = 5,
  DIR_UP = 6,
  DIR_DOWN = 7,
  DIR_UP_LEFT = 8,
  DIR_DOWN_LEFT = 9,
  DIR_UP_RIGHT = 10,
  DIR_DOWN_RIGHT = 11,
  DIR_INPUT = 12,
};

constexpr double kPi = 3.14159265358979323846;

// Direction codes of the direction logs in key order; neutral and "any" read
// as the front.
const int kInputDirection[kDirLogCount] = {-1, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN,
                                           DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT, -1};

// A facing request is 1 for left, 2 for right and 0 for no turn, the values ApplyVelocity acts on.
int FacingOf(int code) {
  switch (code) {
    case DIR_LEFT:
    case DIR_UP_LEFT:
    case DIR_DOWN_LEFT: return 1;
    case DIR_RIGHT:
    case DIR_UP_RIGHT:
    case DIR_DOWN_RIGHT: return 2;
    default: return 0;
  }
}

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

// Angle 30 with 45 per clone gives clone 2 an angle of 120, or 240 when mirrored. The loop only
// brings values down: a mirrored 0 becomes 360 and then 0, while a negative result stays negative.
void cChara::ResolveAngle(cCmdRun& rc) const {
  const cEdMove* m = rc.Move();
  if (!m) return;
  int angle = m->m_Angle + m->m_AnglePerClone * m_sClone;
  if (m->m_MirrorRotation && m_Data.m_FaceRight) angle = 360 - angle;
  while (angle >= 360) angle -= 360;
  rc.m_nAngle = angle;
}

// Cells of 32 pixels plus single pixels: 2 cells and 5 dots give 69, or -69 when that axis is
// mirrored.
void cChara::ResolveTargetOffset(cCmdRun& rc) const {
  const cEdMove* m = rc.Move();
  if (!m) return;
  int x = m->m_TargetXBl * 32 + m->m_TargetXDot;
  int y = m->m_TargetYBl * 32 + m->m_TargetYDot;
  if (m_Data.m_FaceRight) {
    if (m->m_MirrorX) x = -x;
    if (m->m_MirrorY) y = -y;
  }
  rc.m_nTargetX = x;
  rc.m_nTargetY = y;
}

int cChara::ResolveDirection(int code, int fromInput, int flying) const {
  switch (code) {
    case DIR_FRONT: return m_bRight ? DIR_RIGHT : DIR_LEFT;
    case DIR_BACK: return m_bRight ? DIR_LEFT : DIR_RIGHT;
    case DIR_FRONT_Y: return m_bRight ? DIR_DOWN : DIR_UP;
    case DIR_BACK_Y: return m_bRight ? DIR_UP : DIR_DOWN;
    case DIR_INPUT: {
      // Key 0 maps to no direction, so a missing flow, a neutral log and a key outside the
      // direction logs all end as the front.
      int key = 0;
      if (fromInput) {
        key = NewestPressedDirection(PlayerInput(0));
      } else if (const cFlowRun* f = FlowContext().lpFlow) {
        key = f->m_nKeyStart;
      }
      int d = key >= 0 && key < kDirLogCount ? kInputDirection[key] : -1;
      if (d < 0) return m_bRight ? DIR_RIGHT : DIR_LEFT;
      // On the ground a diagonal input counts as its horizontal part, so it gets the full speed
      // and not the diagonal share. Plain up and down pass through unchanged.
      if (!flying) {
        if (d == DIR_UP_LEFT || d == DIR_DOWN_LEFT) d = DIR_LEFT;
        if (d == DIR_UP_RIGHT || d == DIR_DOWN_RIGHT) d = DIR_RIGHT;
      }
      return d;
    }
    default: return code;
  }
}

// A diagonal puts v / sqrt(2) on each axis so the total stays v: 10 gives about 7.07 each way. On
// the ground the vertical part is dropped without making up the horizontal one, and straight up or
// down gives no motion.
void cChara::VelocityByDirection(double& vx, double& vy, int& facing, double v, int code) const {
  vx = 0;
  vy = 0;
  const int d = ResolveDirection(code, 0, m_bFlying);
  const double vk = v * g_dInvSqrt2;
  int result = facing;
  switch (d) {
    case DIR_LEFT: vx = -v; result = 1; break;
    case DIR_RIGHT: vx = v; result = 2; break;
    case DIR_UP:
      if (m_bFlying) vy = -v;
      result = 0;
      break;
    case DIR_DOWN:
      if (m_bFlying) vy = v;
      result = 0;
      break;
    case DIR_UP_LEFT:
      vx = -vk;
      if (m_bFlying) vy = -vk;
      result = 1;
      break;
    case DIR_DOWN_LEFT:
      vx = -vk;
      if (m_bFlying) vy = vk;
      result = 1;
      break;
    case DIR_UP_RIGHT:
      vx = vk;
      if (m_bFlying) vy = -vk;
      result = 2;
      break;
    case DIR_DOWN_RIGHT:
      vx = vk;
      if (m_bFlying) vy = vk;
      result = 2;
      break;
    default: return;
  }
  if (!m_Data.m_FixedDir) facing = result;
}

void cChara::VelocityByDirectionAngle(double& vx, double& vy, int& facing, double v, int code, int angle) const {
  // Angles start at left and run clockwise on screen: left 0, up 90, right 180, down 270. With y
  // growing downwards both components are negated, so up gives cos 0 and sin 1, hence vy = -v.
  const int d = ResolveDirection(code, 0, m_bFlying);
  int base = 0;
  switch (d) {
    case DIR_RIGHT: base = 180; break;
    case DIR_UP: base = 90; break;
    case DIR_DOWN: base = 270; break;
    case DIR_UP_LEFT: base = 45; break;
    case DIR_DOWN_LEFT: base = 315; break;
    case DIR_UP_RIGHT: base = 135; break;
    case DIR_DOWN_RIGHT: base = 225; break;
    default: base = 0; break;
  }
  // The facing follows the base direction alone; an added angle that swings the velocity to the
  // other side does not turn the character.
  if (!m_Data.m_FixedDir && d >= DIR_LEFT && d <= DIR_DOWN_RIGHT) facing = FacingOf(d);
  const double theta = (base + angle) * kPi / 180.0;
  vx = -std::cos(theta) * v;
  vy = m_bFlying ? -std::sin(theta) * v : 0;
}

void cChara::VelocityToTarget(double& vx, double& vy, int& facing, double v, int tx, int ty, const cEdMove& m,
                              int& timerOut) const {
  const double cx = m_dX + m_nWidth / 2;
  const double cy = m_dY + m_nHeight / 2;
  double dx = 0;
  double dy = 0;
  switch (m.m_TargetMode) {
    case 0:
      dx = tx + m_dPlaceX - cx;
      dy = ty + m_dPlaceY - cy;
      break;
    case 1:
      // Mode 1 takes the offset itself as the path, wherever the character stands; the other modes
      // measure from its centre to a point.
      dx = tx;
      dy = ty;
      break;
    case 2:
      dx = SceneScrollX().m_nMargin * 32 + 16 + tx - cx;
      dy = SceneScrollY().m_nMargin * 32 + 16 + ty - cy;
      break;
    default:
      dx = tx + SceneScrollX().m_dPos + 16 - cx;
      dy = ty + SceneScrollY().m_dPos + 16 - cy;
      break;
  }
  // An unused axis drops out before the distance is taken, so the other axis gets the whole speed.
  // The m_NoMove flags act after the division and only remove their share: for dx 30, dy 40 and v
  // 5, barring x leaves vy at 4, while not using x gives 5.
  if (!m.m_UseTargetX) dx = 0;
  if (!m.m_UseTargetY) dy = 0;
  const double dist = std::sqrt(dx * dx + dy * dy);
  vx = 0;
  vy = 0;
  // Already there: dividing by the distance is impossible, and timerOut keeps the caller's value.
  if (dist == 0) {
    if (!m_Data.m_FixedDir) facing = 0;
    return;
  }
  if (!m.m_NoMoveX) vx = dx / dist * v;
  if (!m.m_NoMoveY) vy = dy / dist * v;
  if (!m_Data.m_FixedDir) facing = vx < -1e-08 ? 1 : vx > 1e-08 ? 2 : 0;
  if (m.m_UntilTarget && v != 0) {
    // Updates needed to arrive: 50 pixels at speed 5 take 10. The cap comes before the cast
    // because a double beyond the int range has no defined conversion.
    timerOut = static_cast<int>(std::min(dist / std::fabs(v), 2147483647.0));
    // With less than one update's travel left, a full step would overshoot the target, so the axes
    // in use stop.
    if (m.m_NoJitter && timerOut < 1) {
      if (m.m_UseTargetX && !m.m_NoMoveX) {
        vx = 0;
        facing = 0;
      }
      if (m.m_UseTargetY && !m.m_NoMoveY) vy = 0;
    }
  }
}

void cChara::GroundTurnBack(cCmdRun& rc) {
  const double v = rc.m_dSpeed;
  rc.m_dVy = 0;
  rc.m_nFacing = 0;
  rc.m_dVx = m_bRight ? v : -v;
  // Just off a ride, the character reverses and takes on the ride's displacement from m_dRideX.
  // The flag is cleared below, so this happens once per dismount.
  if (m_bJustLeftRide) {
    rc.m_nFacing = m_bRight ? 1 : 2;
    rc.m_dVx = -rc.m_dVx;
    if (const cChara* rode = SceneCharaBySerial(m_nRideId)) {
      const double delta = rode->m_dX - m_dRideX;
      // A ride that moved the way the character now turns counts double. Facing right with speed
      // 2, a ride displaced by -3 gives -2 - 6 = -8, while +3 gives -2 + 3 = 1.
      if ((m_bRight && delta < 0) || (!m_bRight && delta > 0))
        rc.m_dVx += 2 * delta;
      else
        rc.m_dVx += delta;
    }
    m_bJustLeftRide = 0;
    return;
  }
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  // The row just under the feet: a bottom of 415 gives 416 / 32 = 13. It is held to the last row
  // so that the grid index stays inside the grid at the bottom of the world.
  const int row = std::min(Trunc(m_dBottom + 1.1) / 32, ay.m_nCells - 1);
  const auto solid = [&](double x) { return BlockHitKindAt((row << ax.m_nShift) + Trunc(x) / 32, m_nFaction) == 1; };
  const bool left = solid(m_dX);
  const bool right = solid(m_dRight);
  // Ground under one end only means an edge, so the facing request points back to the supported
  // side. With ground under both ends or neither there is no turn, and m_dVx still follows the old
  // facing here.
  if (left && !right) rc.m_nFacing = 1;
  else if (right && !left) rc.m_nFacing = 2;
}

int cChara::AimAtTarget(cCmdRun& rc, const cEdMove& m, cGameObj* ref, double x, double y) {
  if (m.m_NoMoveX && m.m_NoMoveY) {
    // Nothing may move: no velocity and no turn.
    rc.m_dVx = 0;
    rc.m_dVy = 0;
    rc.m_nFacing = 0;
    return 0;
  }
  // With one axis barred, the chase is solved for the other axis alone. The result of the chosen
  // chase is passed on to the caller.
  if (m.m_NoMoveX) return ChaseY(rc, ref, y, m_bAutoScrollSync, m.m_NoJitter);
  if (m.m_NoMoveY) return ChaseX(rc, ref, x, m_bAutoScrollSync, m.m_NoJitter);
  return ChaseTarget(rc, ref, x, y, m_bAutoScrollSync, m.m_NoJitter);
}

void cChara::ScreenReturn(cCmdRun& rc, int code) const {
  int d = code;
  if (code == DIR_FRONT || code == DIR_BACK || code == DIR_FRONT_Y || code == DIR_BACK_Y)
    d = ResolveDirection(code, 0, 1);
  const bool wantLeft = d == DIR_LEFT || d == DIR_UP_LEFT || d == DIR_DOWN_LEFT;
  const bool wantRight = d == DIR_RIGHT || d == DIR_UP_RIGHT || d == DIR_DOWN_RIGHT;
  const bool wantUp = d == DIR_UP || d == DIR_UP_LEFT || d == DIR_UP_RIGHT;
  const bool wantDown = d == DIR_DOWN || d == DIR_DOWN_LEFT || d == DIR_DOWN_RIGHT;
  const double v = rc.m_dSpeed;
  rc.m_dVx = 0;
  rc.m_dVy = 0;
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  const int left = m_rcImage.left;
  const int right = m_rcImage.right;
  const int top = m_rcImage.top;
  const int bottom = m_rcImage.bottom;
  // 608 and 448 are the 640 by 480 view less one cell of 32, so only a character with less than
  // about a cell in view is moved. The horizontal axis alone chooses between this branch and the
  // scrolling one.
  if (ax.m_dAutoSpeed == 0 || ax.m_bClamped) {
    if (wantLeft && left > 608) rc.m_dVx = -v;
    else if (wantRight && right < 32) rc.m_dVx = v;
    if (wantUp && top > 448) rc.m_dVy = -v;
    else if (wantDown && bottom < 32) rc.m_dVy = v;
    return;
  }
  const double sx = ax.m_dAutoSpeed;
  const double sy = ay.m_dAutoSpeed;
  const double px = ax.m_dPos;
  const double py = ay.m_dPos;
  const double wx = ax.m_nWorld;
  const double wy = ay.m_nWorld;
  // The scroll speed is added so that v counts relative to the moving view: with sx 2 and v 5,
  // returning left gives -3 and returning right 7. The position tests require room for the view to
  // scroll.
  if (wantLeft && left > 608 - std::fabs(sx + 1) && px > 0 && px + sx <= wx - 640) rc.m_dVx = sx - v;
  else if (wantRight && right < std::fabs(sx + 1) + 32 && px + sx > 0 && px < wx - 640) rc.m_dVx = sx + v;
  if (wantUp && top > 448 - std::fabs(sy + 1) && py > 0 && py + sy <= wy - 480) rc.m_dVy = sy - v;
  else if (wantDown && bottom < std::fabs(sy + 1) + 32 && py + sy > 0 && py < wy - 480) rc.m_dVy = sy + v;
}

void cChara::ApplyVelocity(double vx, double vy, int facing, cCmdRun& rc, const cEdMove& m, int forceFacing) {
  // forceFacing overrides a fixed direction but not the move's own m_KeepFacing.
  if ((!m_Data.m_FixedDir || forceFacing) && !m.m_KeepFacing) {
    if (facing == 1) m_bRight = 0;
    if (facing == 2) m_bRight = 1;
  }
  if (!m.m_Inertia) {
    m_dVx += vx;
    m_dVy += vy;
  } else {
    const double b = std::max(1.0, g_Stage.m_SubStepsF);
    // Inertia gains a sixtieth of the speed, shared among the substeps: v 6 with one substep adds
    // 0.1 per call. Pushing against the current inertia scales that by m_TurnFactor; otherwise,
    // also at zero, the decay flag is cleared. The sum is held within plus or minus m_dMaxSpeed.
    auto push = [&](double v, double& inertia, int32_t& decay) {
      double a = v / b / 60;
      if ((inertia < 0 && v > 0) || (inertia > 0 && v < 0))
        a *= m.m_TurnFactor;
      else
        decay = 0;
      const double most = std::fabs(rc.m_dMaxSpeed);
      inertia = std::min(most, std::max(-most, inertia + a));
    };
    push(vx, m_dInertiaX, m_bInertiaDecayX);
    push(vy, m_dInertiaY, m_bInertiaDecayY);
  }
  if (!m.m_NoMoveAnime) {
    m_bMoveAnime = 1;
    // Every step of an animation set's pattern is locked, so only a forced
    // switch leaves the standing pattern; the moving one already running
    // goes on instead of starting over each substep.
    m_Anim.Change(m_bFlying ? 3 : 1, 1);
  }
}
