#include "game/stage/distance_ranges.h"

#include <list>

#include "datamodel/cond.h"
#include "game/objects/display_colour.h"
#include "game/objects/stage_chara.h"
#include "game/shell/game_globals.h"
#include "game/stage/stage_scene.h"

namespace {
constexpr int kViewW = 640, kViewH = 480;
constexpr int kDistanceCond = 7;
enum { RANGE_HIDDEN = 0, RANGE_EDITOR_ONLY = 2 };
enum { DIRECTION_LAST_AXIS = 5, DIRECTION_CIRCLE = 6 };
// DirectDraw draws a wider circle at this radius on the work surface and
// scales it up: one scaled blit instead of a fill per point.
constexpr int kWorkRadius = 64;
constexpr uint32_t kColourKey = 1;

int s_nBlink = 0;

// The character's image rectangle where the frame shows it: its place now,
// or its pin on the screen. The rectangle the play keeps is left alone.
cScreenRect ShownImage(cChara& c) {
  const cScreenRect kept = c.m_rcImage;
  c.RefreshScreenRect();
  cScreenRect r = c.m_rcImage;
  c.m_rcImage = kept;
  if (c.m_bPinX) {
    r.left = c.m_nPinX;
    r.right = c.m_nPinX + c.m_nImageW - 1;
  }
  if (c.m_bPinY) {
    r.top = c.m_nPinY;
    r.bottom = c.m_nPinY + c.m_nImageH - 1;
  }
  return r;
}

void DrawCircle(DDSURFACEDATA* target, int cx, int cy, int d, uint32_t colour) {
  DDSURFACEDATA* work = &g_SysSD[SYSSD_CIRCLE_WORK];
  if (d <= kWorkRadius || DDIsDirect3D() || !DDHasSurface(work)) {
    // Direct3D draws the points of the circle in one batch.
    DDBeginFillBatch();
    DDDrawCircle(target, cx, cy, d, colour);
    DDEndFillBatch();
    return;
  }
  const int side = 2 * kWorkRadius + 1;
  DDFillSurface(work, 0);
  DDDrawCircle(work, kWorkRadius, kWorkRadius, kWorkRadius, colour);
  DDBltEx(target, cx - d, cy - d, 2 * d, 2 * d, work, 0, 0, side, side, kColourKey);
}

void DrawConds(DDSURFACEDATA* target, cChara& c, const cCheckedVector<cCond>& conds, int blink) {
  for (const cCond& cond : conds)
    if (cond.m_Kind == kDistanceCond) DrawDistanceRange(target, c, cond, blink);
}
}  // namespace

void DrawDistanceRange(DDSURFACEDATA* target, cChara& c, const cCond& cond, int blink) {
  const int mode = cond.m_LeftKind;
  if (mode == RANGE_HIDDEN || (mode == RANGE_EDITOR_ONLY && !g_bStartedByEditor)) return;
  if (!cond.m_RightKind && !c.m_bActive) return;  // "自分が出現していなくても表示"
  if (!cond.m_RightObject && (c.m_Data.m_Transparent || c.m_bHidden)) return;  // "自分が透明でも表示"
  const uint32_t colour = BlinkColour(DisplayColourBase(static_cast<uint8_t>(cond.m_LeftItem)), blink);
  const cScreenRect image = ShownImage(c);
  const int dir = cond.m_Direction;
  if (dir >= 0 && dir <= DIRECTION_LAST_AXIS) {
    cRangeTest t{};
    const int vertical = c.DistanceAxis(cond, image, t);
    int low = 0, high = 0;
    CalcRangeBounds(low, high, t.nStart, t.nSize, t.nExtLow, t.nExtHigh, t.bWhole);
    for (const int at : {low, high}) {
      if (vertical) DDFillRect(target, 0, at, kViewW, 1, colour);
      else DDFillRect(target, at, 0, 1, kViewH, colour);
    }
  } else if (dir == DIRECTION_CIRCLE) {
    // Around the centre of the box, as the condition measures.
    const int cx = image.left + c.m_nImageOfsX + static_cast<int>((c.m_dRight - c.m_dX) / 2);
    const int cy = image.top + c.m_nImageOfsY + static_cast<int>((c.m_dBottom - c.m_dY) / 2);
    DrawCircle(target, cx, cy, cChara::DistanceReach(cond), colour);
  }
}

void DrawDistanceRanges(cStageScene& scene, DDSURFACEDATA* target) {
  const int blink = s_nBlink;
  if (!DisplayColoursAnimated()) s_nBlink = (s_nBlink + 1) % kDisplayBlinkFrames;
  for (std::list<cChara*>& group : scene.m_vCharaGroupIndex) {
    for (cChara* c : group) {
      if (!c || c->m_bDead || !c->IsOnScreen()) continue;
      // Only a placed or summoned character appears by its conditions.
      if (const cStageChara* placed = dynamic_cast<const cStageChara*>(c))
        if (!(placed->m_Data.m_AppearLatch && placed->m_bAppeared))
          DrawConds(target, *c, placed->m_Data.m_AppearConds, blink);
      for (const cFlowRun& f : c->m_vFlow) {
        // A kept flow that passed once tests its conditions no more.
        if (!f.m_lpFlow || (f.m_lpFlow->m_LatchConds && f.m_bCondPassed)) continue;
        DrawConds(target, *c, f.m_lpFlow->m_StartConds, blink);
      }
    }
  }
}

int DistanceRangeBlink() { return s_nBlink; }
void ResetDistanceRangeBlink() { s_nBlink = 0; }
