// The movement commands: the velocity of the first substep and of the later
// ones, handed to the character through ApplyVelocity; cancelling movement,
// turning and jumping.
#include <cmath>
#include <cstdint>

#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"

namespace {

// Degrees to radians and back as stored games computed them (pi taken as
// 3.14159265358979).
constexpr double kRadToDeg = 57.29577951308239;
constexpr double kDegToRadRush = 0.017453292519943278;

enum eSetType { SET_DIRECTION = 0, SET_TARGET = 1 };
enum eRotation { ROTATE_CW = 0, ROTATE_CCW = 1, ROTATE_CCW_IF_RIGHT = 2, ROTATE_CW_IF_RIGHT = 3 };
enum eFacingParam {
  FACE_LEFT = 0,
  FACE_RIGHT = 1,
  FACE_TARGET_FIRST = 2,
  FACE_TARGET_LAST = 9,
  FACE_WALL = 10,
  FACE_AWAY_FROM_WALL = 11,
};

void Unpin(cChara& c) { c.m_bPinX = c.m_bPinY = 0; }

// The low 16 bits of a whole number of degrees, signed.
int Trunc16(double v) {
  // The cast drops the fraction, so 224.9 becomes 224; the unsigned steps then keep the low 16
  // bits, so 40000 becomes -25536.
  const int64_t t = static_cast<int64_t>(v);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(t)));
}

// A rush with an angle turns the aimed velocity by that angle.
void TurnRush(cChara& c, cCmdRun& rc) {
  const double s = rc.m_dSpeed;
  // Adding 180 gives the reverse heading, which the minus signs undo: for a flyer, (4, 0) at speed
  // 4 with angle 30 has beta 210 and becomes about (3.46, 2). The compatible branch swaps the
  // atan2 arguments and gives about (-3.46, 2) for the same input.
  if (!g_SystemData.m_CompatChargeAngle) {
    const int beta = Trunc16(std::atan2(rc.m_dVy, rc.m_dVx) * kRadToDeg + 180) + rc.m_nAngle;
    rc.m_dVx = -s * std::cos(beta * kDegToRadRush);
    if (c.m_bFlying) rc.m_dVy = -s * std::sin(beta * kDegToRadRush);
  } else {
    const int beta = rc.m_nAngle + Trunc16(std::atan2(rc.m_dVx, rc.m_dVy) * kRadToDeg + 90);
    rc.m_dVx = s * std::cos(beta * kDegToRadRush);
    if (c.m_bFlying) rc.m_dVy = -s * std::sin(beta * kDegToRadRush);
  }
}

// The point a mover aims at: the target's image centre moved by the target
// offset on the axes the movement may use.
void AimPoint(const cChara& target, const cCmdRun& rc, double& x, double& y) {
  // Both must be set first: GetAimPoint writes only x under m_NoMoveY and only y under m_NoMoveX,
  // so the other axis keeps the plain image centre.
  x = target.ImageCentreX();
  y = target.ImageCentreY();
  target.GetAimPoint(x, y, rc);
}

}  // namespace

void CmdStraightMove(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  Unpin(c);
  // The velocity is worked out once and kept in rc, so later substeps do not follow a target that
  // moves. The angle has to be resolved before m_nAngle is tested.
  if (!StartedFlag(rc)) {
    StartedFlag(rc) = 1;
    c.ResolveAngle(rc);
    if (m->m_DirMode == SET_TARGET) {
      c.ResolveTargetOffset(rc);
      c.VelocityToTarget(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc.m_dSpeed, rc.m_nTargetX, rc.m_nTargetY, *m,
                         rc.m_nTimer);
    } else if (rc.m_nAngle != 0) {
      c.VelocityByDirectionAngle(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc.m_dSpeed, rc.m_cDir, rc.m_nAngle);
    } else {
      c.VelocityByDirection(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc.m_dSpeed, rc.m_cDir);
    }
    if (!c.m_bFlying) rc.m_dVy = 0;
  } else {
    if (!c.m_bFlying) rc.m_dVy = 0;
    // m_nLastFacing is saved after ApplyVelocity, so only a turn made between two runs counts, and
    // it reverses the stored velocity once: 3 becomes -3 and stays so until the next turn.
    if (m->m_ReverseOnTurn && c.m_Data.m_FixedDir && c.m_bRight != rc.m_nLastFacing) {
      rc.m_dVx = -rc.m_dVx;
      rc.m_dVy = -rc.m_dVy;
    }
  }
  if (!g_SystemData.m_CompatMoveLock) {
    if (m->m_NoMoveX) rc.m_dVx = 0;
    if (m->m_NoMoveY) rc.m_dVy = 0;
  }
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc, *m, 0);
  rc.m_nLastFacing = c.m_bRight;
}

void CmdGroundTurnBack(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m || c.m_bFlying) return;
  Unpin(c);
  if (c.m_dKnockX != 0 || c.m_dKnockY != 0) {
    // Knocked back: keep walking the way it faces, no turning.
    rc.m_dVy = 0;
    rc.m_nFacing = 0;
    rc.m_dVx = rc.m_dSpeed * c.FacingSign();
  } else {
    c.GroundTurnBack(rc);
  }
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc, *m, 1);
}

void CmdCircleMove(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m || rc.m_nRadius == 0) return;
  Unpin(c);
  if (!StartedFlag(rc)) {
    StartedFlag(rc) = 1;
    rc.m_dAngleX = rc.m_dAngleY = rc.m_nStartAngle;
  }
  // The two directions differ only in the y phase, 90 or 270. Modes 2 and 3 read the facing on
  // each substep, so a turn midway also reverses the circling.
  bool ccw = rc.m_cDir == ROTATE_CCW;
  if (rc.m_cDir == ROTATE_CCW_IF_RIGHT) ccw = c.m_bRight != 0;
  if (rc.m_cDir == ROTATE_CW_IF_RIGHT) ccw = c.m_bRight == 0;
  const double phaseY = ccw ? 90 : 270;
  const double w = rc.m_dSpeed;
  rc.m_dVx = 0;
  rc.m_dVy = 0;
  if (!m->m_NoMoveX) rc.m_dVx = -WaveSpeed(rc.m_nRadius, 1, rc.m_dAngleX, w, 0) * w;
  if (c.m_bFlying && !m->m_NoMoveY) rc.m_dVy = -WaveSpeed(rc.m_nRadius, 1, rc.m_dAngleY, w, phaseY) * w;
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, 0, rc, *m, 0);
}

void CmdRushMove(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  Unpin(c);
  if (!StartedFlag(rc)) {
    // Set before the target is tested, so a rush that finds no target does not look again; later
    // substeps apply the stored zero velocity.
    StartedFlag(rc) = 1;
    c.ResolveAngle(rc);
    c.ResolveTargetOffset(rc);
    rc.m_dVx = 0;
    rc.m_dVy = 0;
    cChara* target = c.m_vTarget.At(m->m_Target);
    // Nothing to rush at: the command keeps still for its time.
    if (!target || target->m_bDead) return;
    if (c.m_bFlying) {
      double x = 0;
      double y = 0;
      AimPoint(*target, rc, x, y);
      c.AimAtTarget(rc, *m, target, x, y);
    } else if (!m->m_NoMoveX) {
      // A walker only picks a side: own centre 100, target centre 160 and offset -20 compare 100
      // with 140, so it runs right at full speed. Equal positions count as left.
      SolveChaseX(rc.m_dVx, rc.m_dVy, rc.m_nFacing, target, c.ImageCentreX(),
                  target->ImageCentreX() + rc.m_nTargetX, rc.m_dSpeed, c.m_bAutoScrollSync, 0);
    }
    if (rc.m_nAngle != 0) TurnRush(c, rc);
  }
  if (!c.m_bFlying) rc.m_dVy = 0;
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc, *m, 0);
}

void CmdHomingMove(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  cChara* target = c.m_vTarget.At(m->m_Target);
  if (!target || target->m_bDead) return;
  if (!c.m_bFlying && m->m_NoMoveX) return;
  Unpin(c);
  if (!StartedFlag(rc)) {
    StartedFlag(rc) = 1;
    c.ResolveTargetOffset(rc);
  }
  const int interval = rc.m_nRadius;
  int32_t& frame = FrameCounter(rc);
  double x = 0;
  double y = 0;
  AimPoint(*target, rc, x, y);
  if (!c.m_bFlying) {
    rc.m_dVy = 0;
    x = target->ImageCentreX() + rc.m_nTargetX;
  }
  // Steer toward where the target was one interval ago.
  bool aim = interval == 0;
  // With interval 10, frame 0 stores P0 and aims at it, frame 10 aims at P0 again and stores P10,
  // and frame 20 aims at P10. Between these frames the last velocity is kept. Interval 0 aims on
  // every substep.
  if (interval > 0 && frame == 0) {
    rc.m_lstPoints.clear();
    rc.m_lstPoints.push_back(cRunPoint{x, y});
    aim = true;
  } else if (interval > 0 && frame % interval == 0) {
    const cRunPoint then = rc.m_lstPoints.empty() ? cRunPoint{x, y} : rc.m_lstPoints.front();
    rc.m_lstPoints.push_back(cRunPoint{x, y});
    if (!rc.m_lstPoints.empty()) rc.m_lstPoints.pop_front();
    x = then.dX;
    y = then.dY;
    aim = true;
  }
  if (aim) {
    // For a walker m_NoJitter doubles as the arrival switch: with speed 4 and 3 pixels left,
    // SolveChaseX reports arrival and SnapOnArrival warps it onto the point.
    if (c.m_bFlying)
      c.AimAtTarget(rc, *m, target, x, y);
    else
      c.ChaseX(rc, target, x, c.m_bAutoScrollSync, m->m_NoJitter);
  }
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc, *m, 0);
  ++frame;
}

void CmdScreenReturnMove(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  Unpin(c);
  c.ScreenReturn(rc, rc.m_cDir);
  if (!c.m_bFlying) rc.m_dVy = 0;
  c.ApplyVelocity(rc.m_dVx, rc.m_dVy, rc.m_nFacing, rc, *m, 0);
  ++FrameCounter(rc);
}

// BeginCharaUpdate clears m_bNoGravity, so the flag has to be set again on every run for gravity
// to stay off while the command lasts.
void CmdStopMove(cChara& c, cCmdRun&) {
  c.m_dKnockX = c.m_dKnockY = 0;
  c.m_dVx = c.m_dVy = 0;
  c.m_dInertiaX = c.m_dInertiaY = 0;
  Unpin(c);
  // "※歩行キャラに対して実行する場合、重力も無効化されるので地に足が着かなくなる"
  c.m_bNoGravity = 1;
}

void CmdFacing(cChara& c, cCmdRun& rc) {
  // "※このコマンドは向き固定時のみ有効"
  if (!c.m_Data.m_FixedDir) return;
  int32_t& frame = FrameCounter(rc);
  if (frame == 0) {
    const cEdCommand& cmd = *rc.m_lpCmd;
    PlayDbSe(cmd.m_Sound);
    const int p = CmdParam(cmd, 0);
    if (p == FACE_LEFT) {
      c.m_bRight = 0;
    } else if (p == FACE_RIGHT) {
      c.m_bRight = 1;
    } else if (p >= FACE_TARGET_FIRST && p <= FACE_TARGET_LAST) {
      // Values 2 to 9 are pairs over targets 0 to 3, even for toward and odd for away: 5 gives
      // target 1, away.
      const cChara* t = c.m_vTarget.At((p - FACE_TARGET_FIRST) / 2);
      if (!t) return;
      const bool right = t->m_dX + t->m_nWidth / 2.0 > c.m_dX + c.m_nWidth / 2.0;
      const bool toward = (p - FACE_TARGET_FIRST) % 2 == 0;
      c.m_bRight = right == toward ? 1 : 0;
    } else if (p == FACE_WALL || p == FACE_AWAY_FROM_WALL) {
      // Any other wall side leaves the facing alone. Side 1 with FACE_WALL and side 0 with
      // FACE_AWAY_FROM_WALL both turn the character right.
      if (c.m_nWallSide == 0 || c.m_nWallSide == 1)
        c.m_bRight = (c.m_nWallSide == 1) == (p == FACE_WALL) ? 1 : 0;
    }
  }
  // Wrapping to 0 makes a long command set the facing again every tenth of a second.
  if (++frame >= TenthSubsteps()) frame = 0;
}

void CmdJump(cChara& c, cCmdRun& rc) {
  Unpin(c);
  c.Jump(&rc);
  ++FrameCounter(rc);
}
