#include "game/objects/stage_chara.h"

cStageChara::cStageChara() = default;

cStageChara::cStageChara(const cStageChara& other)
    : cChara(other),
      m_bInView(other.m_bInView),
      m_bActing(other.m_bActing),
      m_CarriedItem(other.m_CarriedItem),
      m_nIconTimer(other.m_nIconTimer),
      m_nCellX(other.m_nCellX),
      m_nCellY(other.m_nCellY),
      m_bVanishNoDeath(other.m_bVanishNoDeath),
      m_bAppearLatched(other.m_bAppearLatched) {}

cStageChara& cStageChara::operator=(const cStageChara& other) {
  cChara::operator=(other);
  m_bInView = other.m_bInView;
  m_bActing = other.m_bActing;
  m_CarriedItem = other.m_CarriedItem;
  m_nIconTimer = other.m_nIconTimer;
  m_nCellX = other.m_nCellX;
  m_nCellY = other.m_nCellY;
  m_bVanishNoDeath = other.m_bVanishNoDeath;
  m_bAppearLatched = other.m_bAppearLatched;
  return *this;
}

cItemObj* cStageChara::GetCarriedItem() { return m_CarriedItem.IsNone() ? nullptr : &m_CarriedItem; }

void cStageChara::Init(int serial, const cEdChara& record, const cItemObj* carried, double x, double y, int clone,
                       cChara* summoner) {
  constexpr int kCell = 32;
  const int scale = record.m_Giant < 1 ? 1 : record.m_Giant;
  cGameObj::Init(serial, record.m_Operator, record.m_PlayerNo, record.m_Faction, record.m_GraphicNo, nullptr, 0, 0, 0,
                 kCell, kCell, kCell, kCell, record.m_FaceRight, record.m_Fly, clone);
  SetUp(&record, x, y, clone);
  m_dX = x - kCell / 2;
  m_dY = y - kCell / 2;
  m_dRight = m_dX + kCell;
  m_dBottom = m_dY + kCell;
  if (scale != 1) SetScale(scale, 1);
  m_CarriedItem = carried ? *carried : cItemObj();
  m_CarriedItem.m_bCarried = carried ? 1 : 0;
  m_bInView = m_bActing = 0;
  m_nIconTimer = 0;
  m_bVanishNoDeath = 0;
  m_lpOwner = summoner;
}
