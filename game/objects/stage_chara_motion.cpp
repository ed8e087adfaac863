// A placed character's update of a substep, its steps in x and y and its jump.
#include "datamodel/system_data.h"
#include "game/objects/chara_update.h"
#include "game/objects/cmd_run.h"
#include "game/objects/cmd_util.h"
#include "game/objects/play_hooks.h"
#include "game/objects/stage_chara.h"

namespace {

// A clamped axis counts as standing still, so a character that follows the auto scroll is not
// pushed on by it.
double AxisSpeed(const cScrollAxis& axis) { return axis.m_bClamped ? 0 : axis.m_dAutoSpeed; }

}  // namespace

int cStageChara::StepX() {
  // A knock replaces the speed, and the inertia waits without decaying until the knock is over.
  if (m_dKnockX != 0) {
    m_dVx = m_dKnockX;
  } else if (m_dInertiaX != 0) {
    DecayInertia(m_dInertiaX, m_bInertiaDecayX);
    m_dVx += m_dInertiaX;
  }
  const int r = MoveByVx(2);
  UpdateX();
  return r == CLAMP_WORLD ? 4 : r;
}

int cStageChara::StepY() {
  ApplyKnockY();
  if (m_dKnockY == 0 && m_bFlying && m_dInertiaY != 0) {
    DecayInertia(m_dInertiaY, m_bInertiaDecayY);
    m_dVy += m_dInertiaY;
  }
  const int r = MoveByVy(2);
  UpdateY();
  // A flyer is gone at either world edge in y. A walker is lost only below, and any other result
  // is passed on as it is.
  if (m_bFlying) return r == CLAMP_WORLD || r == CLAMP_WORLD_BELOW ? 8 : r;
  return r == CLAMP_STAGE_BELOW || r == CLAMP_WORLD_BELOW ? 7 : r;
}

int cStageChara::Update(int deathMode) {
  BeginCharaUpdate(*this);

  // A walker keeps its y speed: gravity accumulates in it.
  if (!g_SystemData.m_CompatAutoScroll && m_bAutoScrollSync) {
    // The speed is set afresh in each update, before UpdateFlows runs the character's commands, so
    // nothing is left over from the last one.
    m_dVx = AxisSpeed(SceneScrollX());
    if (m_bFlying) m_dVy = AxisSpeed(SceneScrollY());
  } else {
    m_dVx = 0;
    if (m_bFlying) m_dVy = 0;
  }

  if (UpdateFlows(*this, deathMode)) return 1;
  RestAnimeWhenStill(*this);
  return m_nHp <= 0 ? 1 : 0;
}

void cStageChara::Jump(cCmdRun* rc) {
  if (!rc || !rc->m_lpCmd) return;
  // The request lives in rc across updates: it waits for a free moment, starts once, then waits
  // for the landing.
  const int free = !m_bInAir && !m_bHeadHit && !m_bKnocked && m_nAirCount == 0;
  int32_t& started = StartedFlag(*rc);
  auto start = [&]() {
    started = 1;
    ScenePlayDbSe(rc->m_lpCmd->m_Sound);
    m_dVy = rc->m_dSpeed;
    m_bJumping = m_bJumpTop = 1;
    m_bRiding = 0;
  };
  // In this mode a jump that cannot start at once is dropped, with no waiting and no landing step.
  if (g_SystemData.m_CompatComputerJump) {
    if (free) start();
    return;
  }
  auto finish = [&]() {
    rc->m_nTimer = 0;
    m_bHeadHit = 0;
    m_bKnocked = 0;
  };
  if (started) {
    if (IsGrounded()) finish();
  } else if (free) {
    // With 2 substeps the wait ends when the counter reaches 8.
    start();
  } else if (FrameCounter(*rc) >= 4 * g_Stage.m_SubSteps) {
    // Asked to jump in the air, the character never jumps late on landing.
    started = 1;
    finish();
  }
}
