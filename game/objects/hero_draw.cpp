// What is drawn of the hero beside the character itself: the hit-box display
// and the darkness of its sight.
#include <algorithm>

#include "game/objects/display_colour.h"
#include "game/objects/hero.h"

namespace {

constexpr int kViewW = 640;
constexpr int kViewH = 480;
constexpr uint32_t kColourKey = 1;

}  // namespace

void cHero::DrawBoxDisplay(DDSURFACEDATA* target) {
  for (cBoxDisplay& e : m_vBoxDisplay) {
    if (e.nKind == 0) continue;
    e.x = m_rcImage.left + m_nImageOfsX;
    e.y = m_rcImage.top + m_nImageOfsY;
    const cBoxOffset* box = e.nType == BOX_BODY ? &m_BodyBox : e.nType == BOX_ITEM ? &m_ItemBox
                                                : e.nType == BOX_SHOT ? &m_ShotHitBox
                                                                      : nullptr;
    if (box) {
      e.x += box->x;
      e.y += box->y;
    }
    const uint32_t colour = BlinkColour(static_cast<uint32_t>(e.nColour), e.nCounter);
    if (e.nKind == 1) {
      DDFillRect(target, e.x, e.y, e.w, e.h, colour);
    } else if (e.nKind == 2 && e.w > 0 && e.h > 0) {
      DDFillRect(target, e.x, e.y, e.w, 1, colour);
      DDFillRect(target, e.x, e.y + e.h - 1, e.w, 1, colour);
      DDFillRect(target, e.x, e.y, 1, e.h, colour);
      DDFillRect(target, e.x + e.w - 1, e.y, 1, e.h, colour);
    }
    if (++e.nCounter >= kDisplayBlinkFrames) e.nCounter = 0;
  }
}

void cHero::DrawSightMask(DDSURFACEDATA* target, DDSURFACEDATA* mask) {
  if (!target || !mask || m_Data.m_Sight == 0) return;
  const int w = mask->nWidth, h = mask->nHeight;
  int sx = (w >> 1) - (m_nImageW >> 1) - m_rcImage.left;
  int sy = (h >> 1) - (m_nImageH >> 1) - m_rcImage.top;
  if (m_Data.m_Sight == 2 || m_Data.m_Sight == 4) {
    const int s = FacingSign();
    sx += s * (m_nImageW >> 1) - s * m_nSightDots;
  }
  sx = std::min(std::max(sx, 0), w - kViewW);
  sy = std::min(std::max(sy, 0), h - kViewH);
  DDBlt(target, 0, 0, kViewW, kViewH, mask, sx, sy, kColourKey);
}
