// The hero's camera, its steps in x and y and its update of a substep.
#include <algorithm>

#include "datamodel/system_data.h"
#include "game/objects/chara_update.h"
#include "game/objects/cmd_run.h"
#include "game/objects/hero.h"
#include "game/objects/play_hooks.h"

namespace {

int Trunc(double v) { return static_cast<int>(v); }

// The view follows the centre of the hero's box and stays inside the
// camera's limits; an auto-scrolling axis is moved by the scene instead.
void FollowWith(cScrollAxis& axis, double pos, int size) {
  if (axis.m_bAuto) return;
  const int half = axis.m_nView >> 1;
  axis.m_dPos = pos - (half - (size >> 1));
  if (axis.m_dPos < axis.m_nLow)
    axis.m_dPos = axis.m_nLow;
  else if (axis.m_dPos + axis.m_nView >= axis.m_nHigh)
    axis.m_dPos = axis.m_nHigh - axis.m_nView;
}

double AxisSpeed(const cScrollAxis& axis) { return axis.m_bClamped ? 0 : axis.m_dAutoSpeed; }

}  // namespace

int cHero::UpdateX() {
  FollowWith(SceneScrollX(), m_dX, m_nWidth);
  const int r = ClampX(m_bFlying ? 0 : 1);
  m_dRight = m_dX + m_nWidth - 1;
  return r;
}

int cHero::UpdateY() {
  FollowWith(SceneScrollY(), m_dY, m_nHeight);
  const int r = ClampY(m_bFlying ? 0 : 1);
  m_dBottom = m_dY + m_nHeight - 1;
  return r;
}

void cHero::CalcScreenRect() {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  m_rcImage.left = ax.m_bAuto ? Trunc(m_dX) - Trunc(ax.m_dPos) - m_nImageOfsX : Trunc(m_dX - ax.m_dPos - m_nImageOfsX);
  m_rcImage.right = m_rcImage.left + m_nImageW - 1;
  m_rcImage.top = ay.m_bAuto ? Trunc(m_dY) - Trunc(ay.m_dPos) - m_nImageOfsY : Trunc(m_dY - ay.m_dPos - m_nImageOfsY);
  m_rcImage.bottom = m_rcImage.top + m_nImageH - 1;
}

int cHero::StepX() {
  if (m_dKnockX != 0) {
    m_dVx = m_dKnockX;
  } else if (m_dInertiaX != 0) {
    DecayInertia(m_dInertiaX, m_bInertiaDecayX);
    if (m_nBlockActionTimer != 0 && m_nBlockAction == 3) {
      // The speed-change block works on the inertia, never turning it round.
      const double d = PerSecondToPerSubstep(m_dBlockInertiaRate) * (m_dBlockActionValue - 1);
      if (m_dInertiaX > 0) {
        m_dInertiaX += d;
        if (m_dInertiaX < 0) m_dInertiaX = 0;
      } else if (m_dInertiaX < 0) {
        m_dInertiaX -= d;
        if (m_dInertiaX > 0) m_dInertiaX = 0;
      }
    }
    m_dVx += m_dInertiaX;
  }
  const double limit = g_Stage.m_StepSpeedLimit;
  m_dVx = std::clamp(m_dVx, -limit, limit);
  m_dX += m_dVx;
  UpdateX();
  return 0;
}

int cHero::StepY() {
  ApplyKnockY();
  if (m_dKnockY == 0 && m_bFlying && m_dInertiaY != 0) {
    DecayInertia(m_dInertiaY, m_bInertiaDecayY);
    m_dVy += m_dInertiaY;
  }
  const int r = MoveByVy(m_bFlying ? 0 : 2);
  UpdateY();
  if (!m_bFlying && (r == CLAMP_STAGE_BELOW || r == CLAMP_WORLD_BELOW)) return 7;
  return r;
}

int cHero::Update(int deathMode) {
  BeginCharaUpdate(*this);

  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  if (g_SystemData.m_CompatAutoScroll) {
    if (m_bFlying) {
      m_dVx = AxisSpeed(ax);
      m_dVy = AxisSpeed(ay);
    } else {
      m_dVx = 0;
    }
  } else if (m_bAutoScrollSync) {
    m_dVx = AxisSpeed(ax);
    if (m_bFlying) m_dVy = AxisSpeed(ay);
  } else {
    m_dVx = 0;
    if (m_bFlying) m_dVy = 0;
  }

  m_bJumpRan = 0;

  // The hero's own flow step: a flow that removes the character does not
  // remove the hero; only its hit points end the update early.
  if (StepCharaFlows(*this, deathMode, 0)) return 1;

  // Flow changes handed over by items while the flows above ran.
  cCheckedVector<cEdCommand> pending;
  pending.swap(m_vPendingFlowChange);
  for (const cEdCommand& change : pending) SceneFlowChange(*this, change, 1);

  FinishFlowRemovals(*this);

  RestAnimeWhenStill(*this);
  if (!m_bJumpRan) {
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bHeadHit = 0;
  }
  return m_nHp <= 0 ? 1 : 0;
}
