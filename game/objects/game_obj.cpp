/*
 * Keeps an object's box, speeds and image rectangle consistent while it moves on the stage. A move
 * caps the speed, adds it to m_dX or m_dY and passes through ClampX or ClampY, which hold the box
 * in range and then refresh the far edge and the cell indices. The screen, area and block tests
 * read those derived values, so code that writes a position directly must clamp before it asks
 * them. CalcScreenRect turns the position and the current scroll into m_rcImage. The free
 * functions at the end do wave and range arithmetic without touching an object.
 */
#include "game/objects/game_obj.h"

#include <cmath>

#include "datamodel/system_data.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kViewW = 640;
constexpr int kViewH = 480;
constexpr double kPi = 3.14159265358979323846;

// Rounds toward zero, so -0.5 becomes 0 and not -1.
int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

cGameObj::cGameObj()
    : m_nSerial(0),
      m_nLife(0),
      m_bRight(0),
      m_sClone(0),
      m_nGraphic(0),
      m_nGraphicSheet(0),
      m_Anim(),
      m_rcImage{0, 0, 0, 0},
      m_nImageOfsX(0),
      m_nImageOfsY(0),
      m_nImageW(0),
      m_nImageH(0),
      m_nBaseImageOfsX(0),
      m_nBaseImageOfsY(0),
      m_nBaseImageW(0),
      m_nBaseImageH(0),
      m_nControl(0),
      m_nPlayerNo(0),
      m_nFaction(0),
      m_dX(0),
      m_dY(0),
      m_dRight(0),
      m_dBottom(0),
      m_nCellL(0),
      m_nCellT(0),
      m_nCellR(0),
      m_nCellB(0),
      m_dVx(0),
      m_dVy(0),
      m_dInertiaX(0),
      m_dInertiaY(0),
      m_dInertiaDecel(0),
      m_bInertiaDecayX(0),
      m_bInertiaDecayY(0),
      m_bAutoScrollSync(0),
      m_nWidth(0),
      m_nHeight(0),
      m_nBaseWidth(0),
      m_nBaseHeight(0),
      m_bFlying(0),
      m_nBlockMode(0),
      m_bActive(0),
      m_bOnScreen(0),
      m_bAppeared(0) {}

cGameObj::~cGameObj() = default;

void cGameObj::CopyFrom(const cGameObj& src) {
  // The qualified call copies the base members alone; whatever a derived class adds keeps its
  // value.
  if (&src != this) cGameObj::operator=(src);
}

// Empty defaults for the virtual hooks. ClampX, ClampY and ApplyScaleChange call the scale and
// moved hooks for every object, so plain objects need a body that does nothing.
void cGameObj::ScaleAttackBoxes(int) {}
void cGameObj::AdjustForScale(int, int) {}
void cGameObj::OnMovedX() {}
void cGameObj::OnMovedY() {}
void cGameObj::MoveCenterTo(int, int) {}
void cGameObj::WarpTo(int, int, cCmdRun*) {}
void cGameObj::MoveCenterX(int) {}
void cGameObj::WarpX(int, cCmdRun*) {}
void cGameObj::MoveCenterY(int) {}
void cGameObj::WarpY(int, cCmdRun*) {}

void cGameObj::Init(int serial, int control, int playerNo, int faction, int graphic, const int* const* patterns,
                    int startPattern, int imageOfsX, int imageOfsY, int boxW, int boxH, int imageW, int imageH,
                    int facingRight, int flightMode, int clone) {
  m_nSerial = serial;
  m_nControl = control;
  m_nPlayerNo = playerNo;
  m_nFaction = faction;
  m_nGraphic = graphic;
  // The base copies stay unscaled. SetScale multiplies from them, so repeated changes of scale do
  // not accumulate.
  m_nImageOfsX = m_nBaseImageOfsX = imageOfsX;
  m_nImageOfsY = m_nBaseImageOfsY = imageOfsY;
  m_nWidth = m_nBaseWidth = boxW;
  m_nHeight = m_nBaseHeight = boxH;
  m_nImageW = m_nBaseImageW = imageW;
  m_nImageH = m_nBaseImageH = imageH;
  m_bRight = facingRight;
  m_sClone = static_cast<int16_t>(clone);
  m_nLife = kLifeUnlimited;
  // With null patterns m_Anim keeps its state and startPattern is ignored.
  if (patterns) {
    m_Anim.Set(patterns);
    m_Anim.Start(startPattern, 1);
  }
  m_dVx = m_dVy = 0;
  m_dInertiaX = m_dInertiaY = 0;
  m_bActive = 0;
  m_bOnScreen = 0;
  m_bAppeared = 0;
  SetFlightMode(flightMode);
}

void cGameObj::SetFlightMode(int mode) {
  static const struct {
    int32_t bFlying;
    uint8_t nBlockMode;
  } kModes[4] = {{0, BLOCKMODE_HIT}, {1, BLOCKMODE_PASS}, {1, BLOCKMODE_HIT}, {1, BLOCKMODE_DIE}};
  // A mode outside 0 to 3 leaves the current flight and block settings as they are.
  if (mode < 0 || mode > 3) return;
  m_bFlying = kModes[mode].bFlying;
  m_nBlockMode = kModes[mode].nBlockMode;
}

// ---- Scale ---------------------------------------------------------------------

void cGameObj::SetScale(int newScale, int oldScale) {
  if (newScale == oldScale) return;
  m_nWidth = newScale * m_nBaseWidth;
  m_nHeight = newScale * m_nBaseHeight;
  m_nImageOfsX = newScale * m_nBaseImageOfsX;
  m_nImageOfsY = newScale * m_nBaseImageOfsY;
  m_nImageW = newScale * m_nBaseImageW;
  m_nImageH = newScale * m_nBaseImageH;
  // Comes after the sizes, because the clamp inside reads the new m_nWidth.
  ApplyScaleChange(newScale, oldScale);
}

void cGameObj::KeepCentreX(int newScale, int oldScale) {
  // Moves the left edge by half the growth. With a base width of 32 going from scale 1 to 2, x =
  // 100 becomes 84, and the centre of the 64-pixel box stays at 116. The clamp can still shift it
  // at the world's edge.
  m_dX -= (newScale - oldScale) * (m_nBaseWidth >> 1);
  ClampX(2);
}

void cGameObj::ApplyScaleChange(int newScale, int oldScale) {
  KeepCentreX(newScale, oldScale);
  AdjustForScale(newScale, oldScale);
  ScaleAttackBoxes(newScale);
}

// ---- Clamps and motion -------------------------------------------------------------

namespace {

// One axis of ClampX and ClampY. `below` is what the far side adds to the
// code: 0 for x, which reports both sides alike, 3 for y (codes 4, 5, 6).
int ClampAxis(double& p, int size, const cScrollAxis& a, int mode, int below) {
  // The last pixel covered, while the upper limits are exclusive: a box of 32 against a limit of
  // 640 is set to 608 and ends on 639.
  const double far = p + size - 1;
  switch (mode) {
    // Mode 0 holds the box in the scroll range and does not report that it did.
    case 0:
      if (p < a.m_nLow) {
        p = a.m_nLow;
      } else if (far >= a.m_nHigh) {
        p = a.m_nHigh - size;
      }
      return CLAMP_INSIDE;
    // Mode 1 holds the box in the stage and reports leaving the scroll range. A box that had to be
    // put back reports CLAMP_INSIDE.
    case 1:
      if (p < a.m_nBase) {
        p = a.m_nBase;
        return CLAMP_INSIDE;
      }
      if (far >= a.m_nFull) {
        p = a.m_nFull - size;
        return CLAMP_INSIDE;
      }
      if (p < a.m_nLow) return CLAMP_SCROLL;
      if (far >= a.m_nHigh) return CLAMP_SCROLL + below;
      return CLAMP_INSIDE;
    // Mode 2 holds the box in the world. Tests run from the outermost range inward, so the code
    // names the farthest limit passed.
    case 2:
      if (p < 0) {
        p = 0;
        return CLAMP_WORLD;
      }
      if (far >= a.m_nWorld) {
        p = a.m_nWorld - size;
        return CLAMP_WORLD + below;
      }
      if (p < a.m_nBase) return CLAMP_STAGE;
      if (far >= a.m_nFull) return CLAMP_STAGE + below;
      if (p < a.m_nLow) return CLAMP_SCROLL;
      if (far >= a.m_nHigh) return CLAMP_SCROLL + below;
      return CLAMP_INSIDE;
    default:
      return CLAMP_INSIDE;
  }
}

}  // namespace

int cGameObj::ClampX(int mode) {
  const int code = ClampAxis(m_dX, m_nWidth, SceneScrollX(), mode, 0);
  m_dRight = m_dX + m_nWidth - 1;
  // The hook sees the new m_dX and m_dRight, but the cell columns still belong to the previous
  // position.
  OnMovedX();
  // Cells are 32 pixels wide: a box from 100 to 131 covers columns 3 and 4.
  m_nCellL = Trunc(m_dX) >> 5;
  m_nCellR = Trunc(m_dRight) >> 5;
  return code;
}

int cGameObj::ClampY(int mode) {
  const int code = ClampAxis(m_dY, m_nHeight, SceneScrollY(), mode, CLAMP_SCROLL_BELOW - CLAMP_SCROLL);
  m_dBottom = m_dY + m_nHeight - 1;
  OnMovedY();
  m_nCellT = Trunc(m_dY) >> 5;
  m_nCellB = Trunc(m_dBottom) >> 5;
  return code;
}

namespace {

void LimitSpeed(double& v) {
  const double limit = g_Stage.m_StepSpeedLimit;
  if (v > limit) {
    v = limit;
  } else if (v < -limit) {
    v = -limit;
  }
}

}  // namespace

int cGameObj::MoveByVx(int mode) {
  // The cap is written back to m_dVx, so the excess is gone for later substeps too. A clamp that
  // stops the box leaves the speed alone.
  LimitSpeed(m_dVx);
  m_dX += m_dVx;
  const int r = ClampX(mode);
  return r >= CLAMP_SCROLL && r <= CLAMP_WORLD ? r : CLAMP_INSIDE;
}

int cGameObj::MoveByVy(int mode) {
  LimitSpeed(m_dVy);
  m_dY += m_dVy;
  const int r = ClampY(mode);
  return r >= CLAMP_SCROLL && r <= CLAMP_WORLD_BELOW ? r : CLAMP_INSIDE;
}

void cGameObj::AddGravity() {
  if (!m_bFlying) m_dVy += g_Stage.m_StepGravity;
}

void cGameObj::DecayInertia(double& v, int enabled) const {
  if (!enabled) return;
  if (v > 0) {
    v -= m_dInertiaDecel;
    // Stops at zero instead of reversing: 0.3 with a deceleration of 0.5 gives 0, not -0.2.
    if (v < 0) v = 0;
  } else if (v < 0) {
    v += m_dInertiaDecel;
    if (v > 0) v = 0;
  }
}

// ---- Screen and areas ----------------------------------------------------------------

void cGameObj::CalcScreenRect() {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  // Flying objects that ride the auto-scroll are placed against the exact
  // view position, the others against the whole pixel of the view.
  if (!m_bFlying) {
    m_rcImage.left = Trunc((m_dX - m_nImageOfsX) - Trunc(ax.m_dPos));
  } else if (!ax.AutoScrolls()) {
    // Truncating both terms separately differs from truncating their difference: x = 100.2 with
    // the view at 10.5 gives 90 here, but 89 in the synchronised branch below.
    m_rcImage.left = Trunc(m_dX) - Trunc(ax.m_dPos) - m_nImageOfsX;
  } else if (m_bAutoScrollSync) {
    m_rcImage.left = Trunc(m_dX - ax.m_dPos) - m_nImageOfsX;
  } else {
    m_rcImage.left = Trunc((m_dX - m_nImageOfsX) - Trunc(ax.m_dPos));
  }
  m_rcImage.right = m_rcImage.left + m_nImageW - 1;
  if (!m_bFlying) {
    m_rcImage.top = Trunc((m_dY - m_nImageOfsY) - Trunc(ay.m_dPos));
  } else if (!ay.AutoScrolls()) {
    m_rcImage.top = Trunc(m_dY) - Trunc(ay.m_dPos) - m_nImageOfsY;
  } else {
    // Unlike the horizontal case, this does not depend on m_bAutoScrollSync, and it adds one
    // pixel.
    m_rcImage.top = Trunc(m_dY - ay.m_dPos) - m_nImageOfsY + 1;
  }
  m_rcImage.bottom = m_rcImage.top + m_nImageH - 1;
}

int cGameObj::IsOnScreenAxes(int skipX, int skipY) const {
  if (!skipX) {
    const double px = SceneScrollX().m_dPos;
    // Tests the box, not the image. A right edge exactly on the view's left edge still counts as
    // visible; a left edge at px + 640 does not.
    if (!(m_dRight >= px && px + kViewW > m_dX)) return 0;
  }
  if (!skipY) {
    const double py = SceneScrollY().m_dPos;
    if (!(m_dBottom >= py && py + kViewH > m_dY)) return 0;
  }
  return 1;
}

int cGameObj::IsOnScreen() const { return IsOnScreenAxes(0, 0); }

int cGameObj::IsInArea(int world) const {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  // The whole box must lie inside, either in the world or, below, in the stage.
  if (world) return 0 <= m_dX && m_dRight < ax.m_nWorld && 0 <= m_dY && m_dBottom < ay.m_nWorld;
  return ax.m_nBase <= m_dX && m_dRight < ax.m_nFull && ay.m_nBase <= m_dY && m_dBottom < ay.m_nFull;
}

int cGameObj::IntersectsRect(double left, double top, double right, double bottom) const {
  return m_dX <= right && m_dRight >= left && m_dY <= bottom && m_dBottom >= top;
}

int cGameObj::IsOutsideVanishArea(const cAutoVanish& area) const {
  // Relies on the stored flag, which is not recomputed here.
  if (m_bOnScreen) return 0;
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  const double px = ax.m_dPos;
  const double py = ay.m_dPos;
  // Margins are in cells: with the view at 1000 and a margin of 2, the object vanishes once its
  // right edge is at 936 or less.
  if (area.m_VanishLeft && m_dRight <= Trunc(px - 32.0 * area.m_MarginLeft)) return 1;
  if (area.m_VanishRight && m_dX >= Trunc(px + 32.0 * area.m_MarginRight + kViewW)) return 1;
  if (area.m_VanishBottom && m_dY >= Trunc(py + 32.0 * area.m_MarginBottom + kViewH)) return 1;
  if (area.m_VanishTop && m_dBottom <= Trunc(py - 32.0 * area.m_MarginTop)) return 1;
  // The world's edge counts whatever the side flags say. The comparisons include the exact
  // positions where clamp mode 2 leaves a box, 0 and m_nWorld - 1.
  return m_dX <= 0 || m_dRight >= ax.m_nWorld - 1 || m_dY <= 0 || m_dBottom >= ay.m_nWorld - 1;
}

int cGameObj::TouchesBlock() const {
  const int shift = SceneScrollX().m_nShift;
  const int corners[4][2] = {{m_nCellL, m_nCellT}, {m_nCellL, m_nCellB}, {m_nCellR, m_nCellT}, {m_nCellR, m_nCellB}};
  // Looks up the four corner cells from the last clamp; a row takes 1 << shift entries in the
  // block index.
  for (const auto& c : corners)
    if (BlockHitKindAt((c[1] << shift) + c[0], m_nFaction) != 0) return 1;
  return 0;
}

// ---- Impacts, waves, ranges ------------------------------------------------------------------

void cGameObj::CalcImpactSpeeds(double& outX, double& outY, int strength, double dirX, double dirY) const {
  // Zero strength leaves the outputs untouched, so the caller must have set them; a zero direction
  // clears them.
  if (strength == 0) return;
  const double s = std::fabs(dirX) + std::fabs(dirY);
  if (s == 0) {
    outX = outY = 0;
    return;
  }
  const int n = g_Stage.m_SubSteps;
  // The start speed that, losing 1/n per substep, travels about 16 pixels
  // (a half cell) per unit of strength.
  auto start = [n](double c) {
    if (c == 0) return 0.0;
    // Positive root of n*v*v + v = 32*|c|, which makes the distance v*(n*v + 1)/2 equal 16*|c|.
    // For n = 1 and c = 1, v is about 5.18.
    const double v = (std::sqrt(1 + 128.0 * n * std::fabs(c)) - 1) / (2.0 * n);
    return c < 0 ? -v : v;
  };
  outX = start(strength * dirX / s);
  outY = start(strength * dirY / s);
}

namespace {

void AdvancePhase(double& phase, double step) {
  // Phase counts in 1/n degrees. A single subtraction wraps it, so a step must stay below a full
  // turn. Wrapping shifts the wave's angle by f full circles, which is seamless for whole f.
  const double turn = 360.0 * g_Stage.m_SubStepsF;
  phase += step;
  if (phase >= turn) phase -= turn;
}

}  // namespace

double WaveSpeed(double a, double f, double& phase, double step, double offset) {
  const double n = g_Stage.m_SubStepsF;
  const double k = f * kPi / 180.0;
  // Derivative of a*sin(k*(phase/n + offset)), divided by n for one substep. It uses the phase
  // before the advance.
  const double v = k * std::cos(k * (phase / n + offset)) * a / n;
  AdvancePhase(phase, step);
  return v;
}

double WaveAccel(double a, double f, double& phase, double step, double offset) {
  const double n = g_Stage.m_SubStepsF;
  const double k = f * kPi / 180.0;
  // Second derivative of the same sine, hence the second division by n.
  const double v = -(a * k * k * std::sin(k * (phase / n + offset))) / (n * n);
  AdvancePhase(phase, step);
  return v;
}

void CalcRangeBounds(int& low, int& high, int start, int size, int extLow, int extHigh, int whole) {
  const int h = size >> 1;
  const int c = start + h;
  low = c;
  high = c;
  // Without extensions the range is the full image, or just its centre if whole is unset. An
  // extended side starts at the image edge, the other stays at the centre: start 100, size 32 and
  // extLow 64 give 36 to 116.
  if (whole && extLow == 0 && extHigh == 0) {
    low = c - h;
    high = c + h;
  } else {
    if (extLow) low = c - h;
    if (extHigh) high = c + h;
  }
  low -= extLow;
  high += extHigh;
}

int cGameObj::IsInRange(const cRangeTest& t) const {
  int low = 0;
  int high = 0;
  CalcRangeBounds(low, high, t.nStart, t.nSize, t.nExtLow, t.nExtHigh, t.bWhole);
  const int m = t.nMargin;
  // The margin shrinks the target at both ends before the overlap test.
  const int loose = low <= t.nTargetHigh - m && t.nTargetLow + m <= high;
  if (g_SystemData.m_CompatDistanceCond || !t.bTargetOnBottom || !t.lpTarget) return loose;
  // A box standing on its image bottom may reach its image's top edge in full.
  const int hb = Trunc(t.lpTarget->m_dBottom - t.lpTarget->m_dY);
  // Compares box height plus margin with the image height. A box of 28 with margin 4 in an image
  // of 32 passes on to the test below, where a range starting at 100 reaches a target edge at 102
  // that the margin would have put at 98.
  if (hb + m + 1 < t.lpTarget->m_nImageH) return loose;
  return low <= t.nTargetHigh && t.nTargetLow + m <= high;
}

// With 4 substeps per frame, 240 per second becomes 1 per substep.
double PerSecondToPerSubstep(double value) { return value / g_Stage.m_SubStepsF / 60.0; }
