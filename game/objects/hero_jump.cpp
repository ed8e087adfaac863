// The hero's jump under the jump command: held keys, the cut on release, the
// riding jump and landing.
#include <cstdlib>

#include "game/objects/cmd_run.h"
#include "game/objects/hero.h"
#include "game/objects/cmd_util.h"
#include "game/objects/key_cond.h"
#include "game/objects/play_hooks.h"

namespace {

// Types 1 and 2 are held while the last key condition of the running flow
// holds; a flow without key conditions never holds.
int KeyHeld(const cHero& hero, int type) {
  if (type == JUMP_FIXED) return 1;
  const cFlowRun* flow = FlowContext().lpFlow;
  if (!flow || flow->m_vKeyCond.empty() || !hero.m_pInput) return 0;
  return KeyCondHoldsNow(*flow->m_vKeyCond.back(), *hero.m_pInput);
}

int FlowHasKeyConds() {
  const cFlowRun* flow = FlowContext().lpFlow;
  return flow && !flow->m_vKeyCond.empty();
}

}  // namespace

// The height of a type-2 jump in half cells: high from `fast` pixels per
// substep of inertia on, low up to `slow`, in proportion between.
int SpeedJumpHeight(double inertia, int fastParam, int highHalfCells, int slowParam, int lowHalfCells) {
  const double d = g_Stage.m_SubStepsF * 10;
  const double fast = fastParam / d, slow = slowParam / d;
  const double v = std::abs(inertia);
  if (v >= fast) return highHalfCells;
  if (v <= slow) return lowHalfCells;
  return static_cast<int>(lowHalfCells + (highHalfCells - lowHalfCells) * v / fast);
}

void cHero::Jump(cCmdRun* rc) {
  if (!rc || !rc->m_lpCmd || m_bFlying || m_bJumpRan) return;
  cEdCommand& cmd = *rc->m_lpCmd;
  const int type = cmd.m_Params.At(0);
  const int held = KeyHeld(*this, type);
  if (type == JUMP_BY_SPEED) {
    const int h = SpeedJumpHeight(m_dInertiaX, cmd.m_Params.At(1), cmd.m_Params.At(2), cmd.m_Params.At(3),
                                  cmd.m_Params.At(4));
    rc->m_dSpeed = JumpSpeedForHeight(h);
  }
  const int n = g_Stage.m_SubSteps;
  int32_t& started = StartedFlag(*rc);

  if (held && !m_bNoJump) {
    ++m_nJumpHold;
    if (m_nJumpHold >= rc->m_nDuration && (!m_bJumpTop || m_bRiding) && m_bJumpReady && !m_bHeadHit &&
        (m_dVy < 0 || m_bRiding)) {
      m_bJumpTop = 1;
      m_bJumpReady = 0;
    } else if (!m_bInAir && m_nJumpHold <= n && (!m_bJumpTop || m_bRiding) && m_bJumpReady && !m_bHeadHit &&
               !m_bKnocked && !started) {
      m_bJumping = 1;
      if (!m_bRiding) {
        m_dVy = rc->m_dSpeed;
        started = 1;
        ScenePlayDbSe(cmd.m_Sound);
      } else if (SceneSubstep() == n) {
        // Leaving a block character in the last substep keeps the jump clear
        // of the carrier's own motion in this frame.
        m_bRiding = 0;
        m_dVy = rc->m_dSpeed * 1.02;
        started = 1;
        ScenePlayDbSe(cmd.m_Sound);
      }
    }
  } else {
    if (m_nJumpHold > 0 && m_nJumpHold < rc->m_nDuration && !m_bJumpTop && !m_bHeadHit && !m_bNoJump &&
        !m_bKnocked) {
      m_bRiding = 0;
      if (m_dVy < 0) m_dVy *= 0.3;
      m_bJumpTop = 1;
    }
    m_nJumpHold = 0;
    m_bJumpReady = 1;
    m_bHeadHit = 0;
  }

  if (IsGrounded() && m_dVy >= 0) {
    const int keyed = FlowHasKeyConds();
    if (!keyed || !held) {
      m_nJumpHold = 0;
      m_bJumpReady = 1;
      m_bHeadHit = 0;
      m_bKnocked = 0;
      if (!keyed)
        started = 0;
      else
        rc->m_nTimer = 0;
    }
  }
  m_bJumpRan = 1;
}
