// The darkness outside the hero's sight: a mask larger than the screen by
// the sight range on every side, black with a transparent hole of the
// sight's shape in its middle. The hero's drawing puts the part around it
// over the frame.
#include <cmath>

#include "foundation/log.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_scene.h"
#include "media/draw_base.h"

DDSURFACEDATA g_SightMaskSD;
DDSURFACEDATA g_SightCircleSD;

namespace {
constexpr uint32_t kDark = 16;
enum { SIGHT_CIRCLE = 1, SIGHT_CIRCLE_AHEAD = 2, SIGHT_SQUARE = 3, SIGHT_SQUARE_AHEAD = 4 };

bool Create(DDSURFACEDATA* sd, int w, int h) {
  if (DDCreateSurface(sd, w, h, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0)) return true;
  WriteLogF("BuildSightMask: surface %d x %d not created", w, h);
  CloseMainWindow(CLOSE_POST);
  return false;
}
}  // namespace

void BuildSightMask(DDSURFACEDATA* mask, DDSURFACEDATA* circle) {
  DDReleaseSurface(mask);
  DDReleaseSurface(circle);
  if (Player.empty()) return;
  const cHero& hero = Player.At(P1);
  const int r = hero.m_nSightDots > 0 ? hero.m_nSightDots : 0;
  const int w = 1280 + 2 * r, h = 960 + 2 * r;
  if (!Create(mask, w, h)) return;
  DDFillSurface(mask, kDark);
  if (r == 0) return;
  const int shape = hero.m_Data.m_Sight;
  const int left = w / 2 - r, top = h / 2 - r;
  if (shape == SIGHT_SQUARE || shape == SIGHT_SQUARE_AHEAD) {
    DDFillRect(mask, left, top, 2 * r, 2 * r, 0);
    return;
  }
  if (shape != SIGHT_CIRCLE && shape != SIGHT_CIRCLE_AHEAD) return;
  if (!Create(circle, 2 * r, 2 * r)) return;
  DDFillSurface(circle, 0);
  // The circle row by row: each row of the hole as wide as the circle there.
  for (int y = 0; y < 2 * r; ++y) {
    const double dy = y + 0.5 - r;
    const int half = static_cast<int>(std::sqrt(static_cast<double>(r) * r - dy * dy) + 0.5);
    if (half > 0) DDBlt(mask, left + r - half, top + y, 2 * half, 1, circle, r - half, y, 0);
  }
}
