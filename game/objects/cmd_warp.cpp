// "ワープ": the character jumps to a new place at once, and back again when
// that place is in a wall or outside what the view may show.
#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"

namespace {

enum eWarpSet { WARP_DIRECTION = 0, WARP_FROM_TARGET1 = 1, WARP_FROM_TARGET4 = 4, WARP_TARGET = 5 };
enum eWarpCoord { WARP_RELATIVE = 0, WARP_ABSOLUTE = 1, WARP_SCREEN = 2 };
enum { DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7, DIR_UP_LEFT = 8, DIR_DOWN_LEFT = 9, DIR_UP_RIGHT = 10,
       DIR_DOWN_RIGHT = 11 };

void MoveX(cChara& c, double dx) {
  c.m_dX += dx;
  c.UpdateX();
}

void MoveY(cChara& c, double dy) {
  c.m_dY += dy;
  c.UpdateY();
}

// Moves by d pixels in a resolved direction; false for a code that is none
// of the eight.
bool MoveInDirection(cChara& c, int code, double d) {
  const double k = d * g_dInvSqrt2;
  switch (code) {
    case DIR_LEFT: MoveX(c, -d); return true;
    case DIR_RIGHT: MoveX(c, d); return true;
    case DIR_UP: MoveY(c, -d); return true;
    case DIR_DOWN: MoveY(c, d); return true;
    case DIR_UP_LEFT: MoveX(c, -k); MoveY(c, -k); return true;
    case DIR_DOWN_LEFT: MoveX(c, -k); MoveY(c, k); return true;
    case DIR_UP_RIGHT: MoveX(c, k); MoveY(c, -k); return true;
    case DIR_DOWN_RIGHT: MoveX(c, k); MoveY(c, k); return true;
    default: return false;
  }
}

// The direction of the movement record for `who` (the input direction from
// player 1's keys now). Diagonals of the input stay diagonals, except for a
// walking character under the 7.20 behaviour.
int WarpDirection(const cChara& who, const cEdMove& m) {
  const int flying = g_SystemData.m_CompatInputWarp ? who.m_bFlying : 1;
  return who.ResolveDirection(m.m_Direction, 1, flying);
}

double WarpDistance(const cChara& c, const cEdMove& m) {
  return (m.m_Distance + m.m_DistancePerClone * c.m_sClone) * 16.0;
}

bool InsideScrollRange(const cChara& c) {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  return c.m_dX >= ax.m_nLow && c.m_dRight < ax.m_nHigh && c.m_dY >= ay.m_nLow && c.m_dBottom < ay.m_nHigh;
}

void WarpToTarget(cChara& c, const cEdMove& m) {
  int tx = m.m_TargetXBl * 32 + m.m_TargetXDot;
  int ty = m.m_TargetYBl * 32 + m.m_TargetYDot;
  if (c.m_bRight) {
    if (m.m_MirrorX) tx = -tx;
    if (m.m_MirrorY) ty = -ty;
  }
  switch (m.m_TargetMode) {
    case WARP_RELATIVE:
      MoveX(c, tx);
      MoveY(c, ty);
      break;
    case WARP_ABSOLUTE:
      c.PlaceAtCellX(m.m_TargetXBl);
      c.PlaceAtCellY(m.m_TargetYBl);
      MoveX(c, m.m_TargetXDot);
      MoveY(c, m.m_TargetYDot);
      break;
    case WARP_SCREEN:
      // The image's top-left corner lands on the screen point.
      c.m_dX = c.m_nImageOfsX + SceneScrollX().m_dPos + tx;
      c.UpdateX();
      c.m_dY = c.m_nImageOfsY + SceneScrollY().m_dPos + ty;
      c.UpdateY();
      break;
    default: break;
  }
}

}  // namespace

void CmdWarp(cChara& c, cCmdRun& rc) {
  const cEdMove* m = rc.Move();
  if (!m) return;
  c.m_bPinX = c.m_bPinY = 0;
  const double saved[4] = {c.m_dX, c.m_dY, c.m_dRight, c.m_dBottom};

  const int set = m->m_DirMode;
  if (set == WARP_DIRECTION) {
    MoveInDirection(c, WarpDirection(c, *m), WarpDistance(c, *m));
  } else if (set == WARP_TARGET) {
    WarpToTarget(c, *m);
  } else if (set >= WARP_FROM_TARGET1 && set <= WARP_FROM_TARGET4) {
    cChara* t = c.m_vTarget.At(set - WARP_FROM_TARGET1);
    if (!t) return;
    const int code = WarpDirection(*t, *m);
    if (code < DIR_LEFT || code > DIR_DOWN_RIGHT || (code > DIR_RIGHT && code < DIR_UP)) return;
    c.CalcScreenRect();
    t->CalcScreenRect();
    c.MoveCenterX(t->ImageCentreX());
    c.MoveCenterY(t->ImageCentreY());
    MoveInDirection(c, code, WarpDistance(c, *m));
  } else {
    return;
  }

  c.CalcScreenRect();
  if (!InsideScrollRange(c) || SceneIsPlaceBlocked(c)) {
    c.m_dX = saved[0];
    c.m_dY = saved[1];
    c.m_dRight = saved[2];
    c.m_dBottom = saved[3];
    c.UpdateX();
    c.UpdateY();
    c.CalcScreenRect();
  } else if (!c.m_bFlying) {
    c.m_dVy = 0;
  }
  if (set == WARP_TARGET && m->m_TargetMode == WARP_SCREEN) {
    // Drawn at this screen point for the rest of the frame, however the
    // view scrolls.
    c.m_bPinX = c.m_bPinY = 1;
    c.m_nPinX = c.m_rcImage.left;
    c.m_nPinY = c.m_rcImage.top;
  }
}
