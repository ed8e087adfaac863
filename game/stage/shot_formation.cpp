// The formations of shots and summons, the aimed angle and the fire point,
// and the volley of the shot command with its clones.
#include "game/stage/shot_formation.h"

#include <cmath>

#include "datamodel/shot.h"
#include "datamodel/system_data.h"
#include "foundation/random.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_run.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_scene.h"

namespace {

constexpr double kK = 0.7071067811865476;  // the square root of one half
constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenW = 640, kScreenH = 480;
// Values of m_AimOrigin; Reference() treats any other value like REF_SELF.
enum eReference { REF_TARGET = 0, REF_HERO = 1, REF_SELF = 2 };

// Cuts towards zero, so -2.7 becomes -2, not -3.
int Trunc(double v) { return static_cast<int>(v); }
double Rad(double deg) { return deg * kPi / 180.0; }
int ScrollX() { return Trunc(SceneScrollX().m_dPos); }
int ScrollY() { return Trunc(SceneScrollY().m_dPos); }

// Speed v along a resolved direction (the diagonals share it on both axes).
void DirVelocity(int dir, double v, SHOTSPAWN& s) {
  // Scaled so that a diagonal shot is as fast as a straight one: v 2 gives about 1.414 on each
  // axis. Screen y grows downwards, so up is negative.
  const double k = kK * v;
  switch (dir) {
    case SHOTDIR_RIGHT: s.dVx = v, s.dVy = 0; break;
    case SHOTDIR_UP: s.dVx = 0, s.dVy = -v; break;
    case SHOTDIR_DOWN: s.dVx = 0, s.dVy = v; break;
    case SHOTDIR_UP_LEFT: s.dVx = -k, s.dVy = -k; break;
    case SHOTDIR_DOWN_LEFT: s.dVx = -k, s.dVy = k; break;
    case SHOTDIR_UP_RIGHT: s.dVx = k, s.dVy = -k; break;
    case SHOTDIR_DOWN_RIGHT: s.dVx = k, s.dVy = k; break;
    default: s.dVx = -v, s.dVy = 0; break;
  }
}

// Speed v along an angle (0 left, 90 up). The rounding left by the cosine of
// a right angle is no speed: it would turn a shot that flies straight up or
// down by the sign of the rounding.
double Exact(double c) { return std::fabs(c) < 1e-12 ? 0.0 : c; }
// Both parts are negated because angle 0 points left and y grows downwards: 0 gives (-v, 0), 90
// gives (0, -v), 180 gives (v, 0).
void AngleVelocity(double deg, double v, SHOTSPAWN& s) {
  s.dVx = -Exact(std::cos(Rad(deg))) * v;
  s.dVy = -Exact(std::sin(Rad(deg))) * v;
}

// One formation call: the user's screen box (L, T, R, B, W, H), the scroll
// position and the record.
class cFormation {
 public:
  cFormation(cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, const ShotPlaceFn& place)
      : m_User(user), m_Shot(shot), s(spawn), m_Place(place) {
    // The box is in screen pixels; SX and SY are added later to reach world pixels.
    L = user.m_rcImage.left;
    T = user.m_rcImage.top;
    R = user.m_rcImage.right;
    B = user.m_rcImage.bottom;
    W = user.m_nImageW;
    H = user.m_nImageH;
    SX = ScrollX();
    SY = ScrollY();
    w = spawn.nW;
    h = spawn.nH;
    n = shot.m_Count;
    // The first parameter as a gap in units of 16 pixels. Fan reads the same parameter as degrees
    // and Ring as a radius.
    S = shot.m_FormationParams[0] * 16;
    m_bAim = shot.m_AimAtTarget != 0;
    m_bFirePoint = shot.m_OffsetByAngle != 0;
    m_bTurned = spawn.nAngle != 0 || m_bAim;
  }

  // "直進A": a row across the direction, centred on the user.
  void Row() {
    if (!m_bTurned) {
      PlainRow(n);
      DirVelocity(s.nDir, s.dSpeed, s);
    } else if (!m_bFirePoint) {
      PlainRow(n);
      // Only the velocity turns here; the row stays where PlainRow put it. theta is worked out
      // before dSpeed is read, since Aim may replace the speed.
      const double theta = (m_bAim ? Aim(s.nBaseX + (w >> 1), s.nBaseY + (h >> 1)) : DirAngle()) + s.nAngle;
      AngleVelocity(theta, s.dSpeed, s);
    } else {
      // The row turns about the fire point beside the user.
      const double theta0 = (m_bAim ? Aim(CentreX() + s.nOffsetX, CentreY() + s.nOffsetY) : DirAngle()) + s.nAngle;
      int bx = 0, by = 0;
      RotateFirePoint(m_User, w, h, theta0, bx, by);
      const double theta =
          m_bAim ? Aim(bx + (w >> 1) + s.nOffsetX, by + (h >> 1) + s.nOffsetY) + s.nAngle : theta0;
      const double sn = std::sin(Rad(theta)), cs = std::cos(Rad(theta));
      const double spanX = (n - 1) * ((S >> 1) + (w >> 1)), spanY = (n - 1) * ((S >> 1) + (h >> 1));
      // The step runs at right angles to theta and the base lies half the row away from the fire
      // point. sign flips both together, so it changes the end the row starts from, not its
      // centre. At theta 0 with n 3, S 16 and h 16, the objects sit at by + 32, by and by - 32.
      const int sign = (sn >= 0) == (cs >= 0) ? 1 : -1;
      s.nBaseX = Trunc(bx - sign * sn * spanX) + s.nOffsetX;
      s.nStepX = Trunc(sign * sn * (S + w));
      s.nBaseY = Trunc(by + sign * cs * spanY) + s.nOffsetY;
      s.nStepY = Trunc(-sign * cs * (S + h));
      AngleVelocity(theta, s.dSpeed, s);
    }
    Line(n);
  }

  // "直進B": a column standing on the user's bottom line, growing upwards.
  void Column() {
    const int left = L - w + 1, right = R + 1;
    switch (s.nDir) {
      case SHOTDIR_RIGHT: case SHOTDIR_UP_RIGHT: case SHOTDIR_DOWN_RIGHT: s.nBaseX = right; break;
      // Straight up or down names no side, so the user's facing picks it.
      case SHOTDIR_UP: case SHOTDIR_DOWN: s.nBaseX = m_User.m_bRight ? right : left; break;
      default: s.nBaseX = left; break;
    }
    // The lowest object ends on the user's bottom line and the others go up from it: with B 199, h
    // 16 and S 16 the tops are 184, 152 and 120, before scroll and offset.
    s.nBaseY = B - h + 1;
    s.nStepX = 0;
    s.nStepY = -(S + h);
    s.nBaseX += SX + s.nOffsetX;
    s.nBaseY += SY + s.nOffsetY;
    if (!m_bTurned) {
      DirVelocity(s.nDir, s.dSpeed, s);
    } else {
      // The aim is taken from the lowest object, and the whole column shares that one velocity.
      const double theta = (m_bAim ? Aim(s.nBaseX + (w >> 1), s.nBaseY + (h >> 1)) : DirAngle()) + s.nAngle;
      AngleVelocity(theta, s.dSpeed, s);
    }
    Line(n);
  }

  // "拡散": a fan from one point, centred on the direction or the target.
  void Fan() {
    if (m_bTurned && m_bFirePoint) {
      const double a = (m_bAim ? Aim(CentreX() + s.nOffsetX, CentreY() + s.nOffsetY) : DirAngle()) + s.nAngle;
      RotateFirePoint(m_User, w, h, a, s.nBaseX, s.nBaseY);
      s.nBaseX += s.nOffsetX;
      s.nBaseY += s.nOffsetY;
    } else {
      // With a count of 1 the gap terms drop out of the base point, so the fan's degrees, which S
      // took as a gap, do not shift it.
      PlainRow(1);
    }
    const double centre = m_bAim ? Aim(s.nBaseX + (w >> 1), s.nBaseY + (h >> 1)) : DirAngle();
    const double spread = m_Shot.m_FormationParams[0];
    s.nX = s.nBaseX;
    s.nY = s.nBaseY;
    for (int k = 0; k < n; ++k) {
      // The angles lie evenly on both sides of the centre: n 3 and spread 20 give -20, 0 and +20.
      // nAngle is added here because centre leaves it out.
      AngleVelocity(centre + s.nAngle - spread * (n - 1) / 2.0 + k * spread, s.dSpeed, s);
      m_Place(s);
    }
  }

  // "落雷": rows entering from the screen edge behind the direction, lined up
  // with the reference object.
  void Thunder() {
    // Without a reference object nothing is placed.
    const cChara* ref = Reference();
    if (!ref) return;
    const int pcx = ref->ImageCentreX(), pcy = ref->ImageCentreY();
    const int gap = g_SystemData.m_CompatThunderShot ? 0 : S;
    // Each of the rows holds n objects, so n * rows are placed. f is half the breadth of all rows
    // and centres them on the reference: 3 rows 32 apart give f 32, hence -32, 0 and +32.
    const int rows = m_Shot.m_FormationParams[1];
    const int c = m_Shot.m_FormationParams[2] * 16;
    const int f = (rows - 1) * c / 2;
    const int kc = Trunc(kK * c), kf = Trunc(kK * f);
    int x = 0, y = 0, stepX = 0, stepY = 0, rowX = 0, rowY = 0, shiftX = 0, shiftY = 0;
    switch (s.nDir) {
      case SHOTDIR_RIGHT: x = 0; y = pcy - (h >> 1); stepX = w + gap; rowY = c; shiftY = -f; break;
      case SHOTDIR_UP: x = pcx - (w >> 1); y = kScreenH - h; stepY = -(h + gap); rowX = c; shiftX = -f; break;
      case SHOTDIR_DOWN: x = pcx - (w >> 1); y = 0; stepY = h + gap; rowX = c; shiftX = -f; break;
      case SHOTDIR_UP_LEFT: {
        // Follows the diagonal from the reference back to the screen edge it meets first. With the
        // centre at (600, 100), the right edge is 40 away and the bottom 380, so the object's
        // lower right corner goes to (640, 140). The other diagonals work the same way with their
        // own edges.
        const int F = kScreenW - pcx, G = kScreenH - pcy;
        if (F < G) x = kScreenW - w, y = pcy + F - h;
        else x = pcx + G - w, y = kScreenH - h;
        stepX = -Trunc(kK * (w + gap)), stepY = -Trunc(kK * (h + gap));
        rowX = kc, rowY = -kc, shiftX = -kf, shiftY = kf;
        break;
      }
      case SHOTDIR_DOWN_LEFT: {
        const int E = kScreenW - pcx;
        if (E < pcy) x = kScreenW - w, y = pcy - E;
        else x = pcx + pcy - w, y = 0;
        stepX = -Trunc(kK * (w + gap)), stepY = Trunc(kK * (h + gap));
        rowX = kc, rowY = kc, shiftX = -kf, shiftY = -kf;
        break;
      }
      case SHOTDIR_UP_RIGHT: {
        const int E = kScreenH - pcy;
        if (pcx < E) x = 0, y = pcy + pcx - h;
        else x = pcx - E, y = kScreenH - h;
        stepX = Trunc(kK * (w + gap)), stepY = -Trunc(kK * (h + gap));
        rowX = kc, rowY = kc, shiftX = -kf, shiftY = -kf;
        break;
      }
      case SHOTDIR_DOWN_RIGHT:
        if (pcx < pcy) x = 0, y = pcy - pcx;
        else x = pcx - pcy, y = 0;
        stepX = Trunc(kK * (w + gap)), stepY = Trunc(kK * (h + gap));
        rowX = kc, rowY = -kc, shiftX = -kf, shiftY = kf;
        break;
      default: x = kScreenW - w; y = pcy - (h >> 1); stepX = -(w + gap); rowY = c; shiftY = -f; break;
    }
    if (rows >= 2) {
      x += shiftX;
      y += shiftY;
    }
    // Up to here the points were screen positions; the scroll makes them world positions.
    s.nBaseX = x + SX + s.nOffsetX;
    s.nBaseY = y + SY + s.nOffsetY;
    s.nStepX = stepX;
    s.nStepY = stepY;
    // This formation does not aim at the target: the velocity comes from the direction and the
    // angle offset, which leaves the rows themselves unturned.
    if (s.nAngle == 0) DirVelocity(s.nDir, s.dSpeed, s);
    else AngleVelocity(DirAngle() + s.nAngle, s.dSpeed, s);
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k < rows; ++k) {
        s.nX = s.nBaseX + i * stepX + k * rowX;
        s.nY = s.nBaseY + i * stepY + k * rowY;
        m_Place(s);
      }
    }
  }

  // "爆発": every object from the user's centre, evenly round the circle.
  void Burst() {
    s.nX = s.nBaseX = CentreX() - (w >> 1) + s.nOffsetX;
    s.nY = s.nBaseY = CentreY() - (h >> 1) + s.nOffsetY;
    for (int k = 0; k < n; ++k) {
      // n 4 gives steps of 0, 90, 180 and 270 degrees from the starting angle. With n 0 the loop
      // does not run, so nothing is divided by zero.
      AngleVelocity(DirAngle() + s.nAngle + k * 360.0 / n, s.dSpeed, s);
      m_Place(s);
    }
  }

  // "包囲": a ring round the reference object, every object moving to its
  // centre.
  void Ring() {
    const cChara* ref = Reference();
    if (!ref || n <= 0) return;
    const double d = m_Shot.m_FormationParams[0] * 16.0;
    s.nBaseX = ref->ImageCentreX() + SX - (w >> 1) + s.nOffsetX;
    s.nBaseY = ref->ImageCentreY() + SY - (h >> 1) + s.nOffsetY;
    for (int k = 0; k < n; ++k) {
      const double u = DirAngle() + s.nAngle + k * 360.0 / n;
      // The point lies at plus cosine and sine, while AngleVelocity negates both, so the object
      // heads for the centre: at u 0 it starts d pixels to the right and moves left.
      s.nX = s.nBaseX + Trunc(d * std::cos(Rad(u)) + 0.5);
      s.nY = s.nBaseY + Trunc(d * std::sin(Rad(u)) + 0.5);
      AngleVelocity(u, s.dSpeed, s);
      m_Place(s);
    }
  }

 private:
  int CentreX() const { return L + (W >> 1) + SX; }
  int CentreY() const { return T + (H >> 1) + SY; }
  double DirAngle() const { return ShotDirAngle(s.nDir); }
  int Aim(int x, int y) { return AimAngle(m_User, m_Shot, s, x, y); }

  const cChara* Reference() const {
    switch (m_Shot.m_AimOrigin) {
      // The slot may hold no target; Thunder and Ring test the result for null.
      case REF_TARGET: return m_User.m_vTarget.At(m_Shot.m_AimTarget);
      case REF_HERO: return Player1Hero();
      default: return &m_User;
    }
  }

  // The n objects from the base point, one step apart.
  void Line(int count) {
    // place gets the same record each time with only the point changed, so a callback must copy
    // whatever it wants to keep.
    for (int i = 0; i < count; ++i) {
      s.nX = s.nBaseX + i * s.nStepX;
      s.nY = s.nBaseY + i * s.nStepY;
      m_Place(s);
    }
  }

  // The "直進A" placement of `count` objects (stage pixels, offsets added).
  void PlainRow(int count) {
    // Half the gaps and half the objects are taken off the user's centre: three objects of 16 with
    // gaps of 16 span 80 pixels and start 40 above it.
    const int acrossY = T + (H >> 1) - ((count - 1) * S >> 1) - (count * h >> 1);
    const int acrossX = L + (W >> 1) - ((count - 1) * S >> 1) - (count * w >> 1);
    const double spanX = kK * (count - 1) * ((S >> 1) + (w >> 1));
    const double spanY = kK * (count - 1) * ((S >> 1) + (h >> 1));
    // For the diagonals the object's centre is moved out from the user's by 0.7071 of the touching
    // distance on each axis. With L 100, W 32 and w 16, rightX is 124.
    const int leftX = Trunc(L + (W >> 1) - kK * ((W >> 1) + (w >> 1) - 1) - (w >> 1));
    const int rightX = Trunc(L + (W >> 1) + kK * (W - (W >> 1) + (w >> 1)) - (w >> 1));
    const int upY = Trunc(T + (H >> 1) - kK * ((H >> 1) + (h >> 1)) - (h >> 1));
    const int downY = Trunc(T + (H >> 1) + kK * (H - (H >> 1) + (h >> 1)) - (h >> 1));
    const int diagX = Trunc(kK * (S + w)), diagY = Trunc(kK * (S + h));
    int& bx = s.nBaseX;
    int& by = s.nBaseY;
    s.nStepX = s.nStepY = 0;
    switch (s.nDir) {
      case SHOTDIR_RIGHT: bx = R + 1; by = acrossY; s.nStepY = S + h; break;
      case SHOTDIR_UP: bx = acrossX; by = T - h; s.nStepX = S + w; break;
      case SHOTDIR_DOWN: bx = acrossX; by = B + 1; s.nStepX = S + w; break;
      case SHOTDIR_UP_LEFT:
        // A diagonal row runs across the flight: for up-left it starts at the lower left end, half
        // a row from the middle, and climbs to the right.
        bx = Trunc(leftX - spanX), by = Trunc(upY + spanY), s.nStepX = diagX, s.nStepY = -diagY;
        break;
      case SHOTDIR_DOWN_LEFT:
        bx = Trunc(leftX - spanX), by = Trunc(downY - spanY), s.nStepX = diagX, s.nStepY = diagY;
        break;
      case SHOTDIR_UP_RIGHT:
        bx = Trunc(rightX - spanX), by = Trunc(upY - spanY), s.nStepX = diagX, s.nStepY = diagY;
        break;
      case SHOTDIR_DOWN_RIGHT:
        bx = Trunc(rightX - spanX), by = Trunc(downY + spanY), s.nStepX = diagX, s.nStepY = -diagY;
        break;
      default: bx = L - w + 1; by = acrossY; s.nStepY = S + h; break;
    }
    bx += SX + s.nOffsetX;
    by += SY + s.nOffsetY;
  }

  cChara& m_User;
  const cEdShot& m_Shot;
  SHOTSPAWN& s;
  const ShotPlaceFn& m_Place;
  int L = 0, T = 0, R = 0, B = 0, W = 0, H = 0, SX = 0, SY = 0;
  int w = 0, h = 0, n = 0, S = 0;
  bool m_bAim = false, m_bFirePoint = false, m_bTurned = false;
};

// Turns a member function into the plain function the table needs. A new cFormation is built per
// call, so each clone reads the user's box and the scroll afresh.
template <void (cFormation::*Step)()>
void Formation(cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, const ShotPlaceFn& place) {
  cFormation f(user, shot, spawn, place);
  (f.*Step)();
}

// The angle offset of a clone: mirrored for a right-facing user when the
// record says so, plus the random spread.
int CloneAngle(const cChara& user, const cEdShot& shot, int clone) {
  // An offset of 30 with 10 per clone gives clone 2 an angle of 50, or 310 when mirrored. The
  // spread is added after mirroring, and a random number is drawn only if it is not 0.
  int angle = shot.m_AngleOffset + clone * shot.m_AngleOffsetPerClone;
  if (shot.m_MirrorRotation && user.m_bRight) angle = 360 - angle;
  if (shot.m_SpreadAngle != 0) angle += RandRange(-shot.m_SpreadAngle, shot.m_SpreadAngle);
  return angle;
}

void CloneOffsets(const cChara& user, const cEdShot& shot, int clone, SHOTSPAWN& spawn) {
  spawn.nOffsetX = clone * shot.m_OffsetXPerClone + shot.m_OffsetX;
  spawn.nOffsetY = clone * shot.m_OffsetYPerClone + shot.m_OffsetY;
  // Mirrors the sum, so the share of the clone and the fixed offset change side together.
  if (user.m_bRight && shot.m_MirrorOffsetX) spawn.nOffsetX = -spawn.nOffsetX;
  if (user.m_bRight && shot.m_MirrorOffsetY) spawn.nOffsetY = -spawn.nOffsetY;
}

void RefreshIfComputer(cChara* c) {
  // Accepts null, as a target slot may be empty.
  if (c && c->m_nControl == 1) c->RefreshScreenRect();
}

}  // namespace

// m_Formation indexes this table directly, so the entries must stay in the order of its values.
const ShotFormationFn ShotFormationTable[kFormationCount] = {
    Formation<&cFormation::Row>,     Formation<&cFormation::Column>, Formation<&cFormation::Fan>,
    Formation<&cFormation::Thunder>, Formation<&cFormation::Burst>,  Formation<&cFormation::Ring>,
};

void RunShotFormation(cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, const ShotPlaceFn& place) {
  if (shot.m_Formation >= 0 && shot.m_Formation < kFormationCount)
    ShotFormationTable[shot.m_Formation](user, shot, spawn, place);
}

int AimAngle(const cChara& user, const cEdShot& shot, SHOTSPAWN& spawn, int fromX, int fromY) {
  const cChara* target = user.m_vTarget.At(shot.m_AimTarget);
  // Without a target the user's facing counts, not spawn.nDir: 180 is right, 0 is left.
  if (!target) return user.m_bRight ? 180 : 0;
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  const int sx = ScrollX(), sy = ScrollY();
  if ((ax.AutoScrolls() || ay.AutoScrolls()) && !shot.m_SyncScroll && target->m_bAutoScrollSync) {
    // Lead a target that rides the scroll: the clone's speed, solved against
    // the target's motion.
    const double D = g_Stage.m_SubStepsF > 0 ? g_Stage.m_SubStepsF : 1.0;
    const double d = shot.m_Speed + spawn.nClone * shot.m_SpeedPerClone;
    double vx = 0, vy = 0;
    int facing = 0;
    SolveChase(vx, vy, facing, target, fromX - sx, fromY - sy, target->ImageCentreX(), target->ImageCentreY(),
               d * 0.1 / D, 0, 1, 0);
    // The solved motion is per substep; times D it is the speed per frame. It replaces the
    // caller's dSpeed, so callers have to read dSpeed after the angle.
    spawn.dSpeed = std::sqrt(vx * vx + vy * vy) * D;
    return Trunc(std::atan2(vy, vx) * 180.0 / kPi + 180.0);
  }
  const double tx = target->ImageCentreX() + sx, ty = target->ImageCentreY() + sy;
  // atan2 measures 0 as right, and the half turn makes 0 left: a target 100 right and 100 above
  // gives -45 + 180 = 135. One straight to the left comes out as 360 rather than 0.
  return Trunc(std::atan2(ty - fromY, tx - fromX) * 180.0 / kPi + 180.0 + 0.5);
}

void RotateFirePoint(const cChara& user, int w, int h, double angle, int& x, int& y) {
  const int W = user.m_nImageW, H = user.m_nImageH;
  const double cx = user.m_rcImage.left + (W >> 1) + ScrollX();
  const double cy = user.m_rcImage.top + (H >> 1) + ScrollY();
  const double r = kK * (H - (H >> 1) + (h >> 1));
  const double t = kK * (W - (W >> 1) + (w >> 1));
  // At 45 degrees past a half turn the two radii combine into the distance at which object and
  // user touch. With a 32 x 32 user and a 16 x 16 object, angle 0 puts the object's left edge at
  // about cx - 32 and angle 90 its top at about cy - 32.
  const double phi = Rad(angle + 225.0);
  x = Trunc(cx + r * std::sin(phi) + t * std::cos(phi) - (w >> 1));
  y = Trunc(cy + t * std::sin(phi) - r * std::cos(phi) - (h >> 1));
}

SHOTSPAWN SummonSpawn(const cChara& user, const cEdShot& shot, int w, int h) {
  SHOTSPAWN spawn;
  spawn.dSpeed = 1.0;
  spawn.nDir = ResolveShotDirection(shot.m_Direction, user);
  spawn.nW = w;
  spawn.nH = h;
  CloneOffsets(user, shot, 0, spawn);
  return spawn;
}

void FireShots(cChara& user, cCmdRun& rc, const cEdShot& shot) {
  SHOTSPAWN spawn;
  spawn.nDir = ResolveShotDirection(shot.m_Direction, user);
  // Sizes below 1 count as 1; a value of 3 makes objects of 48 x 48 pixels.
  const int scale = shot.m_Giant < 1 ? 1 : shot.m_Giant;
  spawn.nW = spawn.nH = 16 * scale;
  // The boxes are brought up to date first, because the formation and the aim read them. A target
  // used for both aiming and moving is refreshed once.
  RefreshIfComputer(&user);
  cChara* aimed = user.m_vTarget.At(shot.m_AimTarget);
  cChara* moved = user.m_vTarget.At(shot.m_MoveTarget);
  RefreshIfComputer(aimed);
  if (moved != aimed) RefreshIfComputer(moved);
  // The record keeps speed in tenths: 25 means 2.5 pixels per frame.
  spawn.dSpeed = shot.m_Speed * 0.1;
  spawn.nDistance = shot.m_Range;
  spawn.nLife = shot.m_Life;
  const ShotPlaceFn place = [&](const SHOTSPAWN& s) { SpawnShotObject(user, rc, shot, s); };
  spawn.nAngle = CloneAngle(user, shot, 0);
  // Runs once more than the number of clones, since pass 0 is the shot itself: 2 clones give three
  // passes.
  for (int i = 0; i <= shot.m_ClonesPerShot; ++i) {
    spawn.nClone = i;
    CloneOffsets(user, shot, i, spawn);
    RunShotFormation(user, shot, spawn, place);
    // The next clone is prepared after every clone, the last one too (its
    // spread is drawn all the same).
    spawn.nAngle = CloneAngle(user, shot, i + 1);
    // Speed, range and life build up from pass to pass, while the angle and offsets are worked out
    // anew from the clone's index.
    spawn.dSpeed += shot.m_SpeedPerClone * 0.1;
    spawn.nDistance += shot.m_RangePerClone;
    spawn.nLife += shot.m_LifePerClone;
  }
}

void SpawnShotObject(cChara& user, cCmdRun& rc, const cEdShot& shot, const SHOTSPAWN& spawn) {
  cStageScene* scene = g_lpStageScene;
  if (!scene || !rc.m_lpCmd || rc.m_lpCmd->m_Kind != kCmdKindShot) return;
  cShot made;
  made.Init(scene->m_nNextShotId, user, kCmdKindShot, shot, spawn);
  // Links are made on the stored shot, not on made, which is gone when this function returns.
  cShot& stored = scene->AddShot(made);
  ++scene->m_nNextShotId;
  const int type = stored.m_Shot.m_MoveType;
  // Only these two move types keep the target, and it is linked; for the rest the pointer is
  // cleared, so no unlinked target remains.
  if ((type == 3 || type == 6) && stored.m_lpTarget) stored.LinkTarget();
  else stored.m_lpTarget = nullptr;
  if (stored.m_lpOwner) stored.LinkOwner();
}
