// Invincibility after a hit, damage from bodies, shots and swords with the
// triggers that tell the character and the attacker's owner, and death.
#include <algorithm>
#include <cstdint>

#include "game/objects/chara.h"
#include "game/objects/play_hooks.h"

namespace {

constexpr int kScoreMax = 999999;
constexpr int kPowerMax = 999999;

// Power against defence; a power of 0 or below passes unchanged and heals.
int DamageValue(int power, int defence) {
  // Callers negate the result for ChangeHp, so a power of -15 becomes +15 HP whatever the defence.
  // Otherwise 120 against 20 gives 100, and 30 against 50 gives 0 rather than healing.
  if (power <= 0) return power;
  const int64_t p = static_cast<int64_t>(power) - defence;
  return static_cast<int>(std::clamp<int64_t>(p, 0, kPowerMax));
}

// If the rectangles do not meet, the result has its right edge left of its left edge, or its
// bottom above its top; no check is made here.
cRectD Overlap(const cRectD& a, double left, double top, double right, double bottom) {
  return cRectD{std::max(a.left, left), std::max(a.top, top), std::min(a.right, right), std::min(a.bottom, bottom)};
}

template <class T>
void EraseAll(cCheckedVector<T>& v, const T& e) {
  v.erase(std::remove(v.begin(), v.end(), e), v.end());
}

}  // namespace

// ---- Invincibility --------------------------------------------------------------------

void cChara::SetInvincible() {
  // Stage times are in frames but the counter runs in updates, so 60 frames at 4 substeps become
  // 240.
  const int frames = m_nControl == 0 ? g_Stage.m_HeroInvTime : g_Stage.m_EnemyInvTime;
  m_nInvincible = frames * g_Stage.m_SubSteps;
}

// Starts both protections: the general one against everybody and an entry for this attacker, which
// matters once the general one has run out. Entries are not merged, so one attacker can have
// several and the longest decides.
void cChara::SetInvincibleAgainst(const cGameObj* from) {
  SetInvincible();
  const int frames = m_nControl == 0 ? g_Stage.m_HeroSameInvTime : g_Stage.m_EnemySameInvTime;
  m_lstInvincibleFrom.push_back(cInvincibleFrom{from, frames * g_Stage.m_SubSteps});
}

void cChara::TickInvincible() {
  if (m_nInvincible > 0) --m_nInvincible;
  for (auto it = m_lstInvincibleFrom.begin(); it != m_lstInvincibleFrom.end();) {
    // Decremented before the test, so an entry with 1 left goes in this call, and one added with 0
    // still protects until the next call.
    if (--it->nLeft <= 0) {
      it = m_lstInvincibleFrom.erase(it);
    } else {
      ++it;
    }
  }
}

int cChara::IsInvincibleAgainst(const cGameObj* from) const {
  if (m_nInvincible > 0) return 1;
  for (const cInvincibleFrom& e : m_lstInvincibleFrom)
    if (e.lpFrom == from) return 1;
  return 0;
}

// ---- Damage ----------------------------------------------------------------------------

int cChara::TakeBodyDamage(const cChara& attacker) {
  // Works in the order HP, effect, push, and the push is applied even to a character that has just
  // died. The invincible flag in the definition only blocks the HP loss. The timers are not
  // checked here, and death is only reported: calling Kill is left to the caller.
  const int dead = ChangeHp(-DamageValue(attacker.m_Data.m_BodyPower, m_Data.m_Defence), 0, 1);
  if (attacker.m_Data.m_BodyEffect != 0) {
    const cRectD& b = attacker.m_rcBody;
    const cRectD o = Overlap(m_rcBody, b.left, b.top, b.right, b.bottom);
    SceneAddHitEffect(attacker.m_Data.m_BodyEffect, o.left, o.top, o.right, o.bottom, attacker.m_Data.m_Giant);
  }
  ImpactFromBody(attacker);
  return dead;
}

int cChara::TakeShotDamage(const cShot& shot) { return TakeShotDamage(DescribeShotHit(shot)); }

int cChara::TakeShotDamage(const cShotHit& hit) {
  const int dead = ChangeHp(-DamageValue(hit.nPower, m_Data.m_Defence), 0, 1);
  if (hit.nEffect != 0) {
    // Shots are measured against m_rcShotHit, not the body rectangle used for body contact.
    const cRectD o = Overlap(m_rcShotHit, hit.dLeft, hit.dTop, hit.dRight, hit.dBottom);
    SceneAddHitEffect(hit.nEffect, o.left, o.top, o.right, o.bottom, hit.nScale);
  }
  ApplyImpact(hit.nImpact, hit.dDirX, hit.dDirY);
  return dead;
}

void cChara::RaiseBodyDamageTriggers(cChara& attacker) {
  // A summon whose attacks count for its owner names the owner instead.
  cChara* owner = attacker.m_lpOwner && attacker.m_bOwnerAttack ? attacker.m_lpOwner : nullptr;
  auto raise = [&](int trigger, int ownerTrigger) {
    if (owner) {
      FireFlows(trigger, owner, 0);
      owner->FireFlows(ownerTrigger, this, attacker.m_nAttackFlowId);
    } else {
      FireFlows(trigger, &attacker, 0);
    }
  };
  // The attacker's settings decide, not the HP actually lost, so a hit fully absorbed by defence
  // still raises the damage trigger.
  if (attacker.m_Data.m_BodyPower != 0) raise(TRIGGER_DAMAGED, TRIGGER_ATTACK_DAMAGED);
  if (attacker.m_Data.m_BodyImpact != 0) raise(TRIGGER_IMPACTED, TRIGGER_ATTACK_IMPACTED);
}

void cChara::RaiseShotDamageTriggers(const cShot& shot) { RaiseShotDamageTriggers(DescribeShotHit(shot)); }

void cChara::RaiseShotDamageTriggers(const cShotHit& hit) {
  auto raise = [&](int trigger, int ownerTrigger) {
    // Fired even when the shot has no owner, in which case the flows get a null character. The
    // owner's own trigger also needs bAttack.
    FireFlows(trigger, hit.lpOwner, 0);
    if (hit.lpOwner && hit.bAttack) hit.lpOwner->FireFlows(ownerTrigger, this, hit.nFlowId);
  };
  if (hit.nPower != 0) raise(TRIGGER_DAMAGED, TRIGGER_ATTACK_DAMAGED);
  if (hit.nImpact != 0) raise(TRIGGER_IMPACTED, TRIGGER_ATTACK_IMPACTED);
}

// ---- Death -------------------------------------------------------------------------------

int cChara::Kill() {
  // The order matters: death flows run while target and owner links still exist, and links are cut
  // only afterwards. If the stage ends, the method returns before detaching, so m_bDead stays
  // unset and no death effect starts.
  RaiseTrigger(TRIGGER_DIED);
  // Death flows act at once.
  Update(1);
  int& score = ProgressStageScore();
  // Summed in 64 bits and then limited: 999990 + 50 gives 999999, and a negative score value
  // cannot take the total below 0.
  score = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(score) + m_Data.m_Score, 0, kScoreMax));
  int stageEnds = 0;
  if (cItemObj* item = GetCarriedItem()) stageEnds = GiveItemToHero(*item);
  if (SceneStageEndRequest() == 1 || stageEnds) return 1;
  DetachLinks();
  m_bDetached = 1;
  m_bDead = 1;
  m_CharaEffect.Start(m_Data.m_DeathEffect, m_Data.m_DeathEffectPlay, 0);
  return 0;
}

void cChara::DetachLinks() {
  // First clears the pointers others hold to this character, then removes its own entries from
  // their back-link lists. A character targeting itself has its slot nulled in this loop, so the
  // second one skips it. Everything ends up empty, so the destructor can repeat the call after
  // Kill.
  for (const cBackLink& link : m_vBackLink) {
    if (!link.lpChara) continue;
    if (link.nSlot >= 0 && link.nSlot < kTargetSlots) {
      link.lpChara->m_vTarget.At(link.nSlot) = nullptr;
    } else if (link.nSlot == kLinkOwner) {
      link.lpChara->m_lpOwner = nullptr;
    }
  }
  m_vBackLink.clear();
  for (int slot = 0; slot < static_cast<int>(m_vTarget.size()); ++slot) {
    cChara* target = m_vTarget.At(slot);
    if (!target) continue;
    EraseAll(target->m_vBackLink, cBackLink{this, slot});
    m_vTarget.At(slot) = nullptr;
  }
  if (m_lpOwner) {
    EraseAll(m_lpOwner->m_vBackLink, cBackLink{this, kLinkOwner});
    m_lpOwner = nullptr;
  }
  // ClearShotLink runs while this list is being walked, so it must not add to or remove from
  // m_vShotLink.
  for (const cShotLink& link : m_vShotLink)
    if (link.lpShot) ClearShotLink(*link.lpShot, link.nKind);
  m_vShotLink.clear();
}
