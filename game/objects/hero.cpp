#include "game/objects/hero.h"

#include "game/objects/play_hooks.h"

cHero::cHero() = default;
cHero::cHero(const cHero& other) : cChara(other) { *this = other; }
cHero& cHero::operator=(const cHero& other) {
  cChara::operator=(other);
  m_pInput = other.m_pInput;
  m_nJumpHold = other.m_nJumpHold;
  m_bJumpReady = other.m_bJumpReady;
  m_bNoJump = other.m_bNoJump;
  m_dBlockInertiaRate = other.m_dBlockInertiaRate;
  m_bJumpRan = other.m_bJumpRan;
  m_lstTouchedItems = other.m_lstTouchedItems;
  m_nBlockAction = other.m_nBlockAction;
  m_dBlockActionValue = other.m_dBlockActionValue;
  m_nBlockActionTimer = other.m_nBlockActionTimer;
  m_nBlockItemCooldown = other.m_nBlockItemCooldown;
  return *this;
}

void cHero::Init(int serial, const cEdChara& record, double x, double y) {
  constexpr int kCell = 32;
  const int scale = record.m_Giant < 1 ? 1 : record.m_Giant;
  cGameObj::Init(serial, 0, record.m_PlayerNo, record.m_Faction, record.m_GraphicNo, nullptr, 0, 0, 0, kCell, kCell,
                 kCell, kCell, record.m_FaceRight, record.m_Fly, 0);
  SetUp(&record, x, y, 0);
  m_dX = x - kCell / 2;
  m_dY = y - kCell / 2;
  m_dRight = m_dX + kCell;
  m_dBottom = m_dY + kCell;
  if (scale != 1) SetScale(scale, 1);
  m_pInput = &PlayerInput(record.m_PlayerNo);
  m_nJumpHold = 0;
  m_bJumpReady = 1;
  m_bNoJump = 0;
  m_dBlockInertiaRate = g_Stage.m_SubStepsF > 0 ? 4.0 / g_Stage.m_SubStepsF : 0;
  m_bJumpRan = 0;
  m_lstTouchedItems.clear();
  m_nBlockAction = 0;
  m_dBlockActionValue = 0;
  m_nBlockActionTimer = 0;
  m_nBlockItemCooldown = 0;
  m_bActive = 1;
  m_bOnScreen = 1;
}
