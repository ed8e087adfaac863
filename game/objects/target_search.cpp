/*
 * Decides whether a character may be taken as a target: each condition switched on in the filter
 * can only reject, and the homing mode follows the stage's setting for damage off screen.
 */
#include "game/objects/target_search.h"

#include "datamodel/cond.h"
#include "game/objects/play_hooks.h"

int PassesTargetFilter(const cChara& c, const cTargetFilter& f) {
  // A dead character fails even a filter with nothing switched on.
  if (c.m_bDead) return 0;
  if (f.bFaction && c.m_nFaction != f.nFaction) return 0;
  if (f.bVar && !CompareCondValues(f.nCompare, c.m_vVar.At(f.nVar), f.nValue)) return 0;
  if (f.bExcludeSelf && c.m_nSerial == f.nSelf) return 0;
  if (f.bNoInvincibleHit && c.m_Data.m_Invincible == 1) return 0;
  if (f.bNoInvinciblePass && c.m_Data.m_Invincible == 2) return 0;
  if (f.bNoBlock && c.m_Data.m_IsBlock) return 0;
  if (f.bCharaId && c.m_Data.m_CharaId != f.nCharaId) return 0;
  return 1;
}

int NearestModeForHoming() { return g_Stage.m_NoDamageOffScreen ? NEAREST_SCREEN_ONLY : NEAREST_SCREEN_FIRST; }
