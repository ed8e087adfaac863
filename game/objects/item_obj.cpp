#include "game/objects/item_obj.h"

namespace {
// Row offset 0 for 15 frames, then 1 for 15 frames, round and round.
const int kItemSteps[] = {0, 15, 0, 1, 15, 0, ANIM_LOOP, 0, 0};
const int* const kItemPattern[] = {kItemSteps, nullptr};
constexpr int kCell = 32;
}  // namespace

cItemObj::cItemObj() = default;
cItemObj::cItemObj(const cItemObj& other) : cGameObj(other), m_Item(other.m_Item), m_bCarried(other.m_bCarried), m_bTaken(other.m_bTaken), m_bAppearLatched(other.m_bAppearLatched) {}
cItemObj& cItemObj::operator=(const cItemObj& other) {
  cGameObj::operator=(other);
  m_Item = other.m_Item;
  m_bCarried = other.m_bCarried;
  m_bTaken = other.m_bTaken;
  m_bAppearLatched = other.m_bAppearLatched;
  return *this;
}

void cItemObj::Init(int serial, const cEdItem& record, double x, double y) {
  m_Item = record;
  const int scale = m_Item.m_Giant < 1 ? 1 : m_Item.m_Giant;
  cGameObj::Init(serial, 1, 0, 0, m_Item.m_GraphicNo, kItemPattern, 0, 0, 0, kCell, kCell, kCell, kCell, 0, 0, 0);
  m_dX = x - kCell / 2;
  m_dY = y - kCell / 2;
  m_dRight = m_dX + kCell;
  m_dBottom = m_dY + kCell;
  if (scale != 1) SetScale(scale, 1);
  m_bTaken = 0;
  m_bCarried = 0;
}
