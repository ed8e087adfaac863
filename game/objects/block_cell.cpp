// What one block cell is to collision and to drawing.
#include "game/objects/block_cell.h"

#include "game/objects/graphic_source.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kCellsPerColumn = 15;
constexpr int kSysMarkB = SYSSD_MARK + 1;  // the system-memory copy of the mark sheet

}  // namespace

const cEdBlock& EmptyBlock() {
  static const cEdBlock empty = [] {
    cEdBlock b;
    b.m_GraphicNo = 0;
    b.m_BlockType = 0;
    b.m_NoBlockSummon = 0;
    return b;
  }();
  return empty;
}

int cBlockCell::GetHitKind(int faction) const {
  if (!m_AppearConds.empty() && !BlockCellHolds(*this)) return BLOCKHIT_NONE;
  // The disabled faction is a byte on disk; 255 names no faction.
  if (faction == static_cast<uint8_t>(m_DisabledFaction)) return BLOCKHIT_NONE;
  return m_BlockType;
}

void cBlockCell::Draw(DDSURFACEDATA* target, int x, int y) const {
  cGraphicSource src{};
  SetGraphicSource(src, GRAPHIC_OWNER_VIEW, m_GraphicSource, m_GraphicNo, m_GraphicFrame, nullptr, 0);
  DDBlt(target, x, y, 32, 32, src.lpSurface, src.nSrcX, src.nSrcY, 1);
  if (m_MarkShow != 1) return;
  const int c = m_MarkNo;
  DDSURFACEDATA* sheet = &g_SysSD[UseSheetSetA() ? SYSSD_MARK : kSysMarkB];
  DDBlt(target, x, y, 32, 32, sheet, c / kCellsPerColumn * 32, c % kCellsPerColumn * 32, 1);
}
