#include "game/objects/hero.h"

#include <algorithm>

#include "game/objects/chara_update.h"
#include "game/objects/display_colour.h"
#include "game/objects/play_hooks.h"

cHero::cHero() = default;

cInput& HeroInput(int playerNo) {
  // A record may name any player number, but only player 1's input exists:
  // reading another index would close the game.
  (void)playerNo;
  return PlayerInput(0);
}

void cHero::Init(int serial, cEdChara& record, double x, double y) {
  if (record.m_Giant == 0) record.m_Giant = 1;
  SetUp(&record, x, y, 0);
  int ofsX = 0, ofsY = 0, w = 0, h = 0;
  HeroBoxSize(ofsX, ofsY, w, h);
  cGameObj::Init(serial, record.m_Operator, record.m_PlayerNo, record.m_Faction, record.m_GraphicNo, nullptr, 0, ofsX,
                 ofsY, w, h, 32, 32, 1, 0, 0);
  m_pInput = &HeroInput(record.m_PlayerNo);
  SetFlightState(record.m_Fly, 0);
  // The image centred on (x, y) until the stage places the hero on its cell.
  m_dX = x - 16 + m_nImageOfsX;
  m_dY = y - 16 + m_nImageOfsY;
  m_dRight = m_dX + m_nWidth - 1;
  m_dBottom = m_dY + m_nHeight - 1;
  SetScale(std::max<int>(1, m_Data.m_Giant), 1);
  m_bRight = m_Data.m_FaceRight;
  m_bHeadHit = 0;
  m_bNoJump = 0;
  m_nJumpHold = 0;
  m_bJumpReady = 1;
  m_dBlockInertiaRate = g_Stage.m_SubStepsF > 0 ? 4.0 / g_Stage.m_SubStepsF : 0;
  m_nBlockAction = 0;
  m_dBlockActionValue = 0;
  m_nBlockActionTimer = 0;
  m_nBlockItemCooldown = 0;
  m_lpPrevFootCell = nullptr;
  m_bJumpRan = 0;
  BuildBoxDisplay();
  m_lstTouchedItems.clear();
  m_vPendingFlowChange.clear();
  m_lstItemArrange.clear();
  SetFlows(m_Data.m_Flows, 0, -1);
}

void cHero::HeroBoxSize(int& imageOfsX, int& imageOfsY, int& w, int& h) const {
  const cStage& s = g_Stage;
  int bottom = 0;
  if (m_bFlying) {
    w = s.m_HeroFlyBlockW, h = s.m_HeroFlyBlockH, bottom = s.m_HeroFlyBlockPos;
  } else {
    w = s.m_HeroWalkBlockW, h = s.m_HeroWalkBlockH, bottom = s.m_HeroWalkBlockPos;
  }
  imageOfsX = (32 - w) >> 1;
  imageOfsY = bottom ? 32 - h : (32 - h) >> 1;
}

namespace {

int Trunc(double v) { return static_cast<int>(v); }

cBoxOffset CentredBox(int w, int h, int imageOfsX, int imageOfsY) {
  return cBoxOffset{16 - (w >> 1) - imageOfsX, 16 - (h >> 1) - imageOfsY, w, h};
}

}  // namespace

void cHero::SetFlightState(int flying, int rescale) {
  const cStage& s = g_Stage;
  const int wasFlying = m_bFlying;
  m_Data.m_Fly = static_cast<int8_t>(flying);
  SetFlightMode(flying);
  if (m_bFlying != wasFlying) m_nCrushGrace = 2;
  if (wasFlying && !m_bFlying) m_dVx = m_dVy = m_dInertiaX = m_dInertiaY = 0;

  int ofsX = 0, ofsY = 0, w = 0, h = 0;
  HeroBoxSize(ofsX, ofsY, w, h);
  m_nWidth = m_nBaseWidth = w;
  m_nHeight = m_nBaseHeight = h;
  m_nImageOfsX = m_nBaseImageOfsX = ofsX;
  m_nImageOfsY = m_nBaseImageOfsY = ofsY;
  m_nImageW = m_nBaseImageW = 32;
  m_nImageH = m_nBaseImageH = 32;

  switch (m_Data.m_BodyHitRange) {
    case 0:
      if (m_bFlying)
        SetHitBoxOffsets(s.m_HeroFlyCharaPos, s.m_HeroFlyCharaW, s.m_HeroFlyCharaH);
      else
        SetHitBoxOffsets(s.m_HeroWalkCharaPos, s.m_HeroWalkCharaW, s.m_HeroWalkCharaH);
      break;
    case 1: SetHitBoxOffsets(0, s.m_HeroShotW, s.m_HeroShotH); break;
    case 2: SetHitBoxOffsets(0, s.m_HeroShotCharaW, s.m_HeroShotCharaH); break;
    case 3: SetHitBoxOffsets(0, 32, 32); break;
    default: break;
  }
  m_ShotHitBox = m_ShotHitBoxBase = CentredBox(s.m_HeroShotW, s.m_HeroShotH, ofsX, ofsY);
  m_ItemBox = m_ItemBoxBase = CentredBox(s.m_HeroItemW, s.m_HeroItemH, ofsX, ofsY);

  if (rescale) {
    const int k = std::max<int>(1, m_Data.m_Giant);
    m_nWidth *= k;
    m_nHeight *= k;
    m_nImageOfsX *= k;
    m_nImageOfsY *= k;
    m_nImageW *= k;
    m_nImageH *= k;
    m_BodyBox = ScaledBox(m_BodyBox, k);
    m_ShotHitBox = ScaledBox(m_ShotHitBox, k);
    m_ItemBox = ScaledBox(m_ItemBox, k);
  }
  BuildBoxDisplay();
}

void cHero::BuildBoxDisplay() {
  const cStage& s = g_Stage;
  auto entry = [](int type, int kind, int colour, int w, int h) {
    return cBoxDisplay{type, kind, static_cast<int>(DisplayColourBase(colour)), 0, 0, w, h, 0};
  };
  m_vBoxDisplay.clear();
  m_vBoxDisplay.push_back(entry(BOX_BLOCK, s.m_HeroBlockBoxShow, s.m_HeroBlockBoxColor, m_nWidth, m_nHeight));
  m_vBoxDisplay.push_back(entry(BOX_ITEM, s.m_HeroItemBoxShow, s.m_HeroItemBoxColor, m_ItemBox.w, m_ItemBox.h));
  m_vBoxDisplay.push_back(entry(BOX_BODY, s.m_HeroCharaBoxShow, s.m_HeroCharaBoxColor, m_BodyBox.w, m_BodyBox.h));
  m_vBoxDisplay.push_back(entry(BOX_SHOT, s.m_HeroShotBoxShow, s.m_HeroShotBoxColor, m_ShotHitBox.w, m_ShotHitBox.h));
  // Larger boxes first, so that a smaller one is drawn over them; a stable
  // sort keeps the order of equal areas the same in every run.
  std::stable_sort(m_vBoxDisplay.begin(), m_vBoxDisplay.end(),
                   [](const cBoxDisplay& a, const cBoxDisplay& b) { return a.w * a.h > b.w * b.h; });
}

void cHero::ScaleAttackBoxes(int scale) {
  m_BodyBox = ScaledBox(m_BodyBoxBase, scale);
  m_ShotHitBox = ScaledBox(m_ShotHitBoxBase, scale);
  m_ItemBox = ScaledBox(m_ItemBoxBase, scale);
}

void cHero::OnMovedX() {
  const int x = Trunc(m_dX);
  PlaceRectX(m_rcBody, x, m_BodyBox);
  PlaceRectX(m_rcShotHit, x, m_ShotHitBox);
  PlaceRectX(m_rcItem, x, m_ItemBox);
}

void cHero::OnMovedY() {
  const int y = Trunc(m_dY);
  PlaceRectY(m_rcBody, y, m_BodyBox);
  PlaceRectY(m_rcShotHit, y, m_ShotHitBox);
  PlaceRectY(m_rcItem, y, m_ItemBox);
}

int cHero::IsNewTouch(int serial) const {
  return std::find(m_lstTouchedItems.begin(), m_lstTouchedItems.end(), serial) == m_lstTouchedItems.end() ? 1 : 0;
}

void cHero::ForgetTouch(int serial) { m_lstTouchedItems.remove(serial); }
