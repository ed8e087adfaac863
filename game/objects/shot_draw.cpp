// Drawing a shot from the shot sheet and a sword from its sword type's
// pictures.
#include "datamodel/database.h"
#include "game/objects/graphic_source.h"
#include "game/objects/shot.h"
#include "media/draw_base.h"
#include "media/draw_table.h"

// Four surfaces per sword type n from 4n - 4: left, right, and the copies
// that DirectDraw stretches from. A game global of the shell.
extern cSurfaceVector g_SwordSurfaces;

namespace {
constexpr uint32_t kColourKey = 1;
}  // namespace

void cShot::Draw(DDSURFACEDATA* target, int frozen) {
  if (m_Shot.m_Transparent) return;
  CalcScreenRect();
  const int x = m_rcImage.left, y = m_rcImage.top;
  const int stretched = m_Shot.m_Giant > 1;
  if (m_bShot) {
    int f = frozen ? m_Anim.GetValue() : m_Anim.Advance();
    if (f < 0 || f > 1) f = 0;
    const int g = m_nGraphic < 0 ? 0 : m_nGraphic;
    const int sx = ((g / 30) * 2 + f) * kShotCell, sy = (g % 30) * kShotCell;
    DDSURFACEDATA* sheet = &g_SysSD[AltSurfaceIndex(SYSSD_SHOT + (m_bRight ? 1 : 0), stretched)];
    if (stretched) DDBltEx(target, x, y, m_nImageW, m_nImageH, sheet, sx, sy, kShotCell, kShotCell, kColourKey);
    else DDBlt(target, x, y, kShotCell, kShotCell, sheet, sx, sy, kColourKey);
    return;
  }
  const int type = m_Shot.m_MoveType;
  if (type < 1) return;
  const cDbSwordPosition& pos = Database.m_SwordType.At(type).m_Positions.At(m_nCount);
  const int base = 4 * type - 4 + (m_bRight ? 1 : 0);
  const int alt = stretched && DDIsDirectDraw() ? 2 : 0;
  DDSURFACEDATA* picture = &g_SwordSurfaces.At(base + alt);
  if (stretched) DDBltEx(target, x, y, m_nWidth, m_nHeight, picture, pos.m_SrcX, pos.m_SrcY, pos.m_Width, pos.m_Height, kColourKey);
  else DDBlt(target, x, y, pos.m_Width, pos.m_Height, picture, pos.m_SrcX, pos.m_SrcY, kColourKey);
}
