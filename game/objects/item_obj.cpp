// The runtime item: placing it on the stage, its size and its drawing.
#include "game/objects/item_obj.h"

#include "game/objects/cmd_run.h"
#include "game/objects/graphic_source.h"
#include "game/objects/play_hooks.h"
#include "media/draw_table.h"

namespace {
// Row offset 0 for 15 frames, then 1 for 15 frames, round and round.
const int kItemSteps[] = {0, 15, 0, 1, 15, 0, ANIM_LOOP, 0, 0};
const int* const kItemPattern[] = {kItemSteps, nullptr};
constexpr int kCell = 32;
constexpr int kCellsPerColumn = 15;
constexpr int kSysMarkB = SYSSD_MARK + 1;  // the system-memory copy of the mark sheet
}  // namespace

cItemObj::cItemObj() = default;
cItemObj::cItemObj(const cItemObj& other)
    : cGameObj(other),
      m_Item(other.m_Item),
      m_bCarried(other.m_bCarried),
      m_bTaken(other.m_bTaken) {}
cItemObj& cItemObj::operator=(const cItemObj& other) {
  cGameObj::operator=(other);
  m_Item = other.m_Item;
  m_bCarried = other.m_bCarried;
  m_bTaken = other.m_bTaken;
  return *this;
}

void cItemObj::AdjustForScale(int newScale, int oldScale) {
  if (newScale == oldScale) return;
  m_dY -= (newScale - oldScale) * (m_nBaseHeight + m_nBaseImageOfsY);
  ClampY(2);
}

void cItemObj::Init(int serial, const cEdItem& record, int carried) {
  m_Item = record;
  // Records of old files may hold size 0, which means normal size.
  if (m_Item.m_Giant == 0) m_Item.m_Giant = 1;
  const int w = g_Stage.m_ItemCharaW;
  const int h = g_Stage.m_ItemCharaH;
  cGameObj::Init(serial, 0, 0, 0, m_Item.m_GraphicNo, kItemPattern, 0, kCell / 2 - (w >> 1), kCell / 2 - (h >> 1), w,
                 h, kCell, kCell, 0, 1, 0);
  m_bAutoScrollSync = 0;
  m_bCarried = carried;
  m_bTaken = 0;
  if (carried) m_bActive = 1;
  else SetScale(m_Item.m_Giant, 1);
  ExpandLoops(m_Item.m_Effects);
}

void cItemObj::PlaceAtCell(int column, int row) {
  m_dX = (column + SceneScrollX().m_nMargin) * kCell + m_nBaseImageOfsX + 0.5;
  m_dY = (row + SceneScrollY().m_nMargin) * kCell + m_nBaseImageOfsY;
  ApplyScaleChange(m_Item.m_Giant, 1);
  ClampX(2);
  ClampY(2);
}

void cItemObj::Draw(DDSURFACEDATA* target, int frozen) {
  if (m_Item.m_Transparent) return;
  const int v = frozen ? m_Anim.GetValue() : m_Anim.Advance();
  cGraphicSource src{};
  SetGraphicSource(src, GRAPHIC_OWNER_ITEM, m_Item.m_GraphicSource, m_nGraphic, m_Item.m_GraphicFrame, this, v);
  const int giant = m_Item.m_Giant;
  const int x = m_rcImage.left;
  const int y = m_rcImage.top;
  // A prepared enlarged sheet of the item's own size, or a plain one at
  // normal size, is drawn cell for cell; anything else is stretched.
  if ((src.bGiant && src.nSize == giant) || (!src.bGiant && giant <= 1)) {
    DDBlt(target, x, y, m_nImageW, m_nImageH, src.lpSurface, src.nSrcX, src.nSrcY, 1);
  } else {
    const int s = src.nSize;
    DDBltEx(target, x, y, m_nImageW, m_nImageH, src.lpSurface, src.nSrcX, src.nSrcY, m_nBaseImageW * s,
            m_nBaseImageH * s, 1);
  }
  if (m_Item.m_MarkShow != 1) return;
  const int c = m_Item.m_MarkNo;
  DDSURFACEDATA* sheet = &g_SysSD[UseSheetSetA() ? SYSSD_MARK : kSysMarkB];
  const int sx = c / kCellsPerColumn * kCell;
  const int sy = c % kCellsPerColumn * kCell;
  if (giant > 1) DDBltEx(target, x, y, m_nImageW, m_nImageH, sheet, sx, sy, m_nBaseImageW, m_nBaseImageH, 1);
  else DDBlt(target, x, y, kCell, kCell, sheet, sx, sy, 1);
}
