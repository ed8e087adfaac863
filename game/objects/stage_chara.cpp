/*
 * Gives a placed or summoned character its boxes, keeps them in step with its position and scale,
 * and decides whether it acts in a frame. Init picks the movement box from the stage's settings,
 * stores the unscaled base boxes and then sets the scale. ScaleAttackBoxes makes the working boxes
 * from those bases, and OnMovedX and OnMovedY turn the working boxes into rectangles at the
 * current position. CheckActive reads the in-view flag and the group marks that CheckInView
 * leaves, so CheckInView has to run for the whole group first.
 */
#include "game/objects/stage_chara.h"

#include <algorithm>

#include "game/objects/chara_update.h"
#include "game/objects/graphic_source.h"
#include "game/objects/play_hooks.h"

namespace {

// Cuts toward zero, so 0.5 and -0.5 both give pixel 0.
int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

cStageChara::cStageChara() = default;

// The pointer leads into this character and is good only as long as the character stays where it
// is.
cItemObj* cStageChara::GetCarriedItem() { return m_CarriedItem.IsNone() ? nullptr : &m_CarriedItem; }

void cStageChara::Init(int serial, const cEdChara& record, const cItemObj* carried, double x, double y, int clone,
                       cChara* summoner) {
  const cStage& s = g_Stage;
  SetUp(&record, x, y, clone);
  // A size multiple below 1 would shrink the boxes to nothing.
  if (m_Data.m_Giant < 1) m_Data.m_Giant = 1;
  // The links to the summoner are made once the character has its place in
  // the stage's list (InitLinks).
  m_lpOwner = summoner;

  // The movement box sits inside a 32 x 32 image: centred across, and either on the image's bottom
  // edge or centred in height. A box of 24 x 20 gives ofsX 4 and ofsY 12 at the bottom, or 6 when
  // centred. A block keeps the full image.
  int w = 32, h = 32, ofsX = 0, ofsY = 0;
  if (!m_Data.m_IsBlock) {
    const int bottom = m_Data.m_Fly ? s.m_EnemyFlyBlockPos : s.m_EnemyWalkBlockPos;
    w = m_Data.m_Fly ? s.m_EnemyFlyBlockW : s.m_EnemyWalkBlockW;
    h = m_Data.m_Fly ? s.m_EnemyFlyBlockH : s.m_EnemyWalkBlockH;
    ofsX = (32 - w) >> 1;
    ofsY = bottom ? 32 - h : (32 - h) >> 1;
  }
  cGameObj::Init(serial, record.m_Operator, record.m_PlayerNo, record.m_Faction, m_Data.m_GraphicNo, nullptr, 0, ofsX,
                 ofsY, w, h, 32, 32, m_Data.m_FaceRight, m_Data.m_Fly, clone);
  // x and y name the image's centre, so 16 leads back to its corner and the offset on to the box.
  // The far edges are inclusive: x 100, offset 4 and width 24 give 88 to 111.
  m_dX = x - 16 + ofsX;
  m_dY = y - 16 + ofsY;
  m_dRight = m_dX + m_nWidth - 1;
  m_dBottom = m_dY + m_nHeight - 1;

  if (m_Data.m_IsBlock) {
    // For a block these values do not survive a call of ScaleAttackBoxes, which uses the whole
    // block box instead of the bases.
    m_BodyBox = m_BodyBoxBase = cBoxOffset{0, 0, 0, 0};
    m_ShotHitBox = m_ShotHitBoxBase = cBoxOffset{0, 0, 32, 32};
  } else {
    switch (m_Data.m_BodyHitRange) {
      case 0:
        if (m_Data.m_Fly)
          SetHitBoxOffsets(s.m_EnemyFlyCharaPos, s.m_EnemyFlyCharaW, s.m_EnemyFlyCharaH);
        else
          SetHitBoxOffsets(s.m_EnemyWalkCharaPos, s.m_EnemyWalkCharaW, s.m_EnemyWalkCharaH);
        break;
      case 1: SetHitBoxOffsets(0, s.m_EnemyShotW, s.m_EnemyShotH); break;
      case 2: SetHitBoxOffsets(0, s.m_EnemyShotCharaW, s.m_EnemyShotCharaH); break;
      case 3: SetHitBoxOffsets(0, m_nImageW, m_nImageH); break;
      default: break;
    }
    const int sw = s.m_EnemyShotW, sh = s.m_EnemyShotH;
    // Offsets count from the movement box, not from the image, so ofsX and ofsY are taken off
    // again. With a width of 20 and ofsX 4 the offset is 2: the box starts at image pixel 6 and is
    // centred on 16.
    m_ShotHitBox = m_ShotHitBoxBase = cBoxOffset{16 - (sw >> 1) - ofsX, 16 - (sh >> 1) - ofsY, sw, sh};
  }
  SetScale(m_Data.m_Giant, 1);
  m_bActing = 0;
  m_nIconTimer = 0;
  m_CarriedItem = carried ? *carried : cItemObj();
  // A pointer to an empty item counts the same as no item at all.
  m_CarriedItem.m_bCarried = carried && !carried->IsNone() ? 1 : 0;
  // Active, so that the hero can take it when its carrier dies.
  m_CarriedItem.m_bActive = m_CarriedItem.m_bCarried;
  m_bRangeNoX = m_Data.m_ActRange == ACTRANGE_Y_ONLY || m_Data.m_ActRange == ACTRANGE_ALL;
  m_bRangeNoY = m_Data.m_ActRange == ACTRANGE_X_ONLY || m_Data.m_ActRange == ACTRANGE_ALL;
  m_bWasActive = 0;
  m_bInView = 0;
  m_bVanishNoDeath = 0;
  m_Anim.Start(m_Data.m_Fly ? 0 : 1, 1);
  SetFlows(m_Data.m_Flows, 0, -1);
}

void cStageChara::PlaceAtCell(int column, int row) {
  // The margin is counted in cells: column 5 with a margin of 2 starts at 224. The position is
  // laid out for scale 1 first, so ApplyScaleChange gets 1 as the old scale, and the clamping
  // comes last.
  m_dX = (column + SceneScrollX().m_nMargin) * 32 + m_nBaseImageOfsX + 0.5;
  m_dY = (row + SceneScrollY().m_nMargin) * 32 + m_nBaseImageOfsY;
  ApplyScaleChange(std::max<int>(1, m_Data.m_Giant), 1);
  UpdateX();
  UpdateY();
}

void cStageChara::ScaleAttackBoxes(int scale) {
  if (m_Data.m_IsBlock) {
    // A block character is hit and touched over its whole block box.
    m_BodyBox = m_ShotHitBox = cBoxOffset{0, 0, m_nWidth, m_nHeight};
    return;
  }
  // Scaling starts from the base boxes each time, so repeated scale changes do not build up.
  m_BodyBox = ScaledBox(m_BodyBoxBase, scale);
  m_ShotHitBox = ScaledBox(m_ShotHitBoxBase, scale);
}

void cStageChara::OnMovedX() {
  const int x = Trunc(m_dX);
  PlaceRectX(m_rcBody, x, m_BodyBox);
  PlaceRectX(m_rcShotHit, x, m_ShotHitBox);
}

void cStageChara::OnMovedY() {
  const int y = Trunc(m_dY);
  PlaceRectY(m_rcBody, y, m_BodyBox);
  PlaceRectY(m_rcShotHit, y, m_ShotHitBox);
}

int cStageChara::UpdateX() { return ClampX(2); }
int cStageChara::UpdateY() { return ClampY(2); }

int cStageChara::CheckInView(cCheckedVector<char>& groups) {
  if (!IsOnScreenAxes(m_bRangeNoX, m_bRangeNoY)) {
    m_bInView = 0;
    return 0;
  }
  m_bInView = 1;
  // The mark is only set here, never cleared, so a member out of view cannot undo what another
  // member has marked.
  if (m_Data.m_HasGroup) groups.At(m_Data.m_GroupNo) = 1;
  return 1;
}

int cStageChara::CheckActive(cCheckedVector<char>& groups) {
  const int groupInView = m_Data.m_HasGroup && groups.At(m_Data.m_GroupNo);
  // A walker that left its range in a jump or a fall lands before it stops.
  const int stillMoving = !m_bFlying && (m_bJumping || (m_bWasActive && m_bInAir));
  // Being in the air is not enough by itself: a walker out of range that has never acted and is
  // not jumping stays inactive.
  if (!m_bInView && !groupInView && !stillMoving) return 0;
  m_bWasActive = 1;
  // With this setting the first action lifts the range on both axes, from the next CheckInView on.
  if (m_Data.m_ActCombine == 1) m_bRangeNoX = m_bRangeNoY = 1;
  CalcScreenRect();
  return 1;
}

void cStageChara::DrawCarriedItemIcon(DDSURFACEDATA* target) {
  // Leaving before the count means the icon's cycle pauses while nothing can be shown.
  if (!m_CarriedItem.m_bCarried || !m_bOnScreen || m_Data.m_Transparent || m_CarriedItem.m_Item.m_Transparent) return;
  // A cycle of 96 frames whose last 32 show the icon (timer 64-95).
  if (++m_nIconTimer >= 96) m_nIconTimer = 0;
  if (m_nIconTimer >= 64) {
    const cEdItem& item = m_CarriedItem.m_Item;
    // A quarter of the item's width left of the centre suits an icon drawn at half size: with both
    // images 32 wide, it starts at left + 8.
    const int x = m_rcImage.left + m_nImageW / 2 - m_CarriedItem.m_nImageW / 4;
    const int y = m_rcImage.top - m_CarriedItem.m_nImageH / 2;
    DrawGraphicIcon(target, x, y, item.m_GraphicSource, item.m_GraphicNo, item.m_GraphicFrame);
  }
}
