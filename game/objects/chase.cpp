// Pursuit of a point: straight flight towards (or away from) it, and the lead
// that lets an object keep pace with a point carried along by the auto-scroll.
#include <cmath>

#include "datamodel/system_data.h"
#include "game/objects/flow_run.h"
#include "game/objects/game_obj.h"
#include "game/objects/play_hooks.h"

namespace {

int FacingOf(double vx) { return vx < 0 ? 1 : vx > 0 ? 2 : 0; }

// Older projects let aimed movement drift with the auto-scroll.
bool CompatAutoScroll() { return g_SystemData.m_CompatAutoScroll != 0; }

void AddAutoScroll(double& vx, double& vy, double sign) {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  if (ax.AutoScrolls()) vx += sign * ax.m_dAutoSpeed;
  if (ay.AutoScrolls()) vy += sign * ay.m_dAutoSpeed;
}

enum eLead { LEAD_DONE, LEAD_NONE, LEAD_ENDED };

// Solves for the velocity of length V whose motion relative to a point moving
// at (sa, sb) points along (da, db), a being the axis with the larger
// difference. With the point faster than the pursuer there is no such
// velocity, and the direct one stays.
eLead LeadAlong(double da, double db, double sa, double sb, double V, double& va, double& vb) {
  const double k = db / da;
  const double W = 1 + k * k;
  const double Y = (2 * db * db * sa - 2 * da * db * sb) / (da * da);
  const double R = (da * sb - db * sa) * (da * sb - db * sa);
  const double D = Y * Y - 4 * W * (R / (da * da) - V * V);
  if (D < 0) return LEAD_NONE;
  double u = (Y + std::sqrt(D)) / (2 * W);
  if (da < 0) u = -u;
  va = u;
  if (sa - va == 0) return LEAD_ENDED;
  const double t = -da / (sa - va);
  if (t == 0) return LEAD_ENDED;
  vb = (db + sb * t) / t;
  return LEAD_DONE;
}

eLead Lead(double& vx, double& vy, double fromX, double fromY, double toX, double toY) {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  const double sx = ax.m_bClamped ? 0 : ax.m_dAutoSpeed;
  const double sy = ay.m_bClamped ? 0 : ay.m_dAutoSpeed;
  const double dx = toX - fromX;
  const double dy = toY - fromY;
  const double V = std::sqrt(vx * vx + vy * vy);
  if (std::fabs(dy) < std::fabs(dx)) return LeadAlong(dx, dy, sx, sy, V, vx, vy);
  // Both differences are 0: nothing to lead.
  if (dy == 0) return LEAD_ENDED;
  return LeadAlong(dy, dx, sy, sx, V, vy, vx);
}

}  // namespace

int SolveChase(double& vx, double& vy, int& facing, const cGameObj* ref, double fromX, double fromY, double toX,
               double toY, double v, int keepScreen, int noFlee, int arrival) {
  vx = vy = 0;
  const double dx = toX - fromX;
  const double dy = toY - fromY;
  const bool refSync = ref && ref->m_bAutoScrollSync;
  if (!noFlee && v < 0) {
    // Fleeing moves diagonally away on both axes, whatever the angle.
    const double s = -v * g_dInvSqrt2;
    vx = fromX < toX ? -s : s;
    vy = fromY < toY ? -s : s;
    facing = FacingOf(vx);
    if (CompatAutoScroll()) {
      AddAutoScroll(vx, vy, 1);
    } else if (ref && ((keepScreen && !refSync) || (!keepScreen && refSync))) {
      AddAutoScroll(vx, vy, -1);
    }
    return 0;
  }
  double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) d = 1;
  vx = v * dx / d;
  vy = v * dy / d;
  if (CompatAutoScroll()) {
    AddAutoScroll(vx, vy, 1);
  } else if (ref && keepScreen && !refSync) {
    AddAutoScroll(vx, vy, -1);
  } else if (ref && !keepScreen && refSync && (SceneScrollX().AutoScrolls() || SceneScrollY().AutoScrolls())) {
    if (Lead(vx, vy, fromX, fromY, toX, toY) == LEAD_ENDED) return 0;
  }
  facing = FacingOf(vx);
  return arrival && std::fabs(dx) <= std::fabs(v) && std::fabs(dy) <= std::fabs(v) ? 1 : 0;
}

int SolveChaseX(double& vx, double& vy, int& facing, const cGameObj* ref, double fromX, double toX, double v,
                int keepScreen, int arrival) {
  if (fromX < toX) {
    facing = 2;
    vx = v;
  } else {
    facing = 1;
    vx = -v;
  }
  const cScrollAxis& ax = SceneScrollX();
  if (!keepScreen && ref && ref->m_bAutoScrollSync && CompatAutoScroll() && ax.AutoScrolls()) vx += ax.m_dAutoSpeed;
  vy = 0;
  return arrival && std::fabs(v) > std::fabs(fromX - toX) ? 1 : 0;
}

int SolveChaseY(double& vx, double& vy, int& facing, const cGameObj* ref, double fromY, double toY, double v,
                int keepScreen, int arrival) {
  vy = fromY < toY ? v : -v;
  facing = 0;
  const cScrollAxis& ay = SceneScrollY();
  if (!keepScreen && ref && ref->m_bAutoScrollSync && CompatAutoScroll() && ay.AutoScrolls()) vy += ay.m_dAutoSpeed;
  vx = 0;
  return arrival && std::fabs(v) > std::fabs(fromY - toY) ? 1 : 0;
}

namespace {

// Prevent jitter: an object that arrives is put exactly on the point, both
// screen rectangles taken afresh.
template <class Warp>
int SnapOnArrival(int arrived, cCmdRun& rc, cGameObj& self, cGameObj* ref, Warp warp) {
  const cEdMove* m = rc.Move();
  if (arrived != 1 || !m || !m->m_NoJitter) return arrived;
  self.CalcScreenRect();
  if (ref) ref->CalcScreenRect();
  warp();
  return arrived;
}

}  // namespace

int cGameObj::ChaseTarget(cCmdRun& rc, cGameObj* ref, double x, double y, int keepScreen, int arrival) {
  const int r = SolveChase(rc.m_dVx, rc.m_dVy, rc.m_nFacing, ref, ImageCentreX(), ImageCentreY(), x, y, rc.m_dSpeed,
                           keepScreen, 0, arrival);
  return SnapOnArrival(r, rc, *this, ref, [&] { WarpTo(static_cast<int>(x), static_cast<int>(y), &rc); });
}

int cGameObj::ChaseX(cCmdRun& rc, cGameObj* ref, double x, int keepScreen, int arrival) {
  const int r = SolveChaseX(rc.m_dVx, rc.m_dVy, rc.m_nFacing, ref, ImageCentreX(), x, rc.m_dSpeed, keepScreen, arrival);
  return SnapOnArrival(r, rc, *this, ref, [&] { WarpX(static_cast<int>(x), &rc); });
}

int cGameObj::ChaseY(cCmdRun& rc, cGameObj* ref, double y, int keepScreen, int arrival) {
  const int r = SolveChaseY(rc.m_dVx, rc.m_dVy, rc.m_nFacing, ref, ImageCentreY(), y, rc.m_dSpeed, keepScreen, arrival);
  return SnapOnArrival(r, rc, *this, ref, [&] { WarpY(static_cast<int>(y), &rc); });
}

void cGameObj::GetAimPoint(double& x, double& y, const cCmdRun& rc) const {
  const cEdMove* m = rc.Move();
  const int noX = m && m->m_NoMoveX;
  const int noY = m && m->m_NoMoveY;
  const double cx = ImageCentreX();
  const double cy = ImageCentreY();
  if (noY) {
    x = cx + rc.m_nTargetX;
  } else if (noX) {
    y = cy + rc.m_nTargetY;
  } else {
    x = cx + rc.m_nTargetX;
    y = cy + rc.m_nTargetY;
  }
}
