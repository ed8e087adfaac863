// The contact pass of a substep: shots against the characters of other
// factions, shots cancelling shots, and body contacts between characters.
// Groups are walked in faction order and each group's list in insertion
// order, so which of several simultaneous contacts comes first is fixed.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "datamodel/system_data.h"
#include "game/objects/play_hooks.h"
#include "game/stage/block_collision.h"
#include "game/stage/contact_columns.h"
#include "game/stage/contact_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {
enum { SE_DAMAGE = 7, SE_ENEMY_DEATH = 9 };
enum { TRIGGER_TOUCHED = 4, TRIGGER_SHOT_HIT = 7, TRIGGER_ATTACK_HIT = 20 };

// Clears the scene's in-contact-pass flag however the pass ends.
class cPassFlag {
 public:
  explicit cPassFlag(int32_t& flag) : m_rFlag(flag) { m_rFlag = 1; }
  ~cPassFlag() { m_rFlag = 0; }
  cPassFlag(const cPassFlag&) = delete;
  cPassFlag& operator=(const cPassFlag&) = delete;

 private:
  int32_t& m_rFlag;
};

// Inclusive edges: boxes that share a pixel row or column touch.
bool Overlaps(const cRectD& a, double left, double top, double right, double bottom) {
  return a.left <= right && left <= a.right && a.top <= bottom && top <= a.bottom;
}
bool Overlaps(const cGameObj& a, const cGameObj& b) {
  return a.m_dX <= b.m_dRight && b.m_dX <= a.m_dRight && a.m_dY <= b.m_dBottom && b.m_dY <= a.m_dBottom;
}

bool OffScreenSpared(const cGameObj& obj) { return g_Stage.m_NoDamageOffScreen && !obj.m_bOnScreen; }

bool Eligible(const cChara& c) { return c.m_bActive && !c.m_bDead && !OffScreenSpared(c); }

bool GivesItem(const cShot& shot) { return shot.m_Shot.m_ItemPalette != 0; }

// The firing character: the hero first, then the stage's characters.
cChara* ShotOwner(const cShot& shot) {
  if (shot.m_nOwnerSerial < 0) return nullptr;
  cChara* hero = Player1Hero();
  if (hero && hero->m_nSerial == shot.m_nOwnerSerial) return hero;
  return SceneCharaBySerial(shot.m_nOwnerSerial);
}

std::list<cShot>::iterator ShotNode(std::list<cShot>& list, const cShot* shot) {
  return std::find_if(list.begin(), list.end(), [shot](const cShot& s) { return &s == shot; });
}

// A touch raises trigger 4 on `who`; a summon whose attacks count for its
// owner names the owner, and the owner hears that its attack landed.
void RaiseTouched(cChara& who, cChara& partner) {
  if (partner.m_lpOwner && partner.m_bOwnerAttack) {
    cChara* owner = partner.m_lpOwner;
    who.FireFlows(TRIGGER_TOUCHED, owner, 0);
    owner->FireFlows(TRIGGER_ATTACK_HIT, &who, partner.m_nAttackFlowId);
  } else {
    who.FireFlows(TRIGGER_TOUCHED, &partner, 0);
  }
}

bool HasBodyPower(const cChara& c) { return c.m_Data.m_BodyPower != 0 || c.m_Data.m_BodyImpact != 0; }

// What a pair did: nothing (its boxes or checks ruled it out); triggers,
// damage, knock-back speeds and invincibility, which move no box and change no
// group; or a death or an item handed over, whose flows and effects may move
// or summon anything. Above 0, the play step's result that ends the pass.
constexpr int kPairNone = -1;
constexpr int kPairRan = -2;
constexpr int kPairMoved = -3;

// Groups smaller than this are walked whole: their columns would cost more
// than they save.
int s_nColumnsFrom = 16;

int ShotMeetsChara(cStageScene& scene, cShot& m, cChara* n, int& ends) {
  // The box test first: it rules out nearly every pair.
  if (!Overlaps(n->m_rcShotHit, m.m_dX, m.m_dY, m.m_dRight, m.m_dBottom)) return kPairNone;
  if (!Eligible(*n) || n->m_Data.m_Invincible == 2) return kPairNone;
  if (std::find(m.m_HitList.begin(), m.m_HitList.end(), n) != m.m_HitList.end()) return kPairNone;
  const bool effective = m.m_Shot.m_Power != 0 || m.m_Shot.m_Impact != 0 || GivesItem(m);
  if (effective && n->IsInvincible()) return kPairNone;
  const bool counts = effective || !g_SystemData.m_CompatNoEffectShot;
  cChara* owner = ShotOwner(m);
  n->FireFlows(TRIGGER_SHOT_HIT, owner, 0);
  if (owner && m.m_bAttack) owner->FireFlows(TRIGGER_ATTACK_HIT, n, m.m_nFlowId);
  if (!counts) return kPairRan;
  cShotHit hit = DescribeShotHit(m);
  hit.lpOwner = owner;
  const int died = n->TakeShotDamage(hit);
  n->RaiseShotDamageTriggers(hit);
  int done = kPairRan;
  if (died) {
    if (n->m_nControl == 1) MenuSe(SE_ENEMY_DEATH);
    if (const int r = scene.KillChara(*n)) return r;
    done = kPairMoved;
  } else {
    MenuSe(SE_DAMAGE);
    if (effective) n->SetInvincible();
  }
  const int pierces = n->m_Data.m_IsBlock ? m.m_Shot.m_PierceBlockChara : m.m_Shot.m_PierceChara;
  if (!m.m_bShot || pierces) m.m_HitList.push_back(n);
  else ends = 1;
  if (GivesItem(m)) {
    if (const cEdItem* def = PaletteItem(m.m_Shot.m_ItemPalette, m.m_Shot.m_Item)) {
      cItemObj item;
      item.Init(0, *def, 0);
      item.m_bActive = 1;  // handed over at once, never placed
      if (const int r = ApplyItemToHero(&item, Player.At(P1))) return r;
      done = kPairMoved;
    }
  }
  return done;
}

// Of two shots that meet, at least one vanishing on shots: of two that both
// vanish the weaker level goes (both on equal levels); of one that does, that
// one. True when s goes.
bool ShotMeetsShot(const cShot& r, const cShot& s, bool& rGoes) {
  const int rv = r.m_Shot.m_VanishOnShot, sv = s.m_Shot.m_VanishOnShot;
  if ((!rv && !sv) || !Overlaps(r, s)) return false;
  if (rv && sv) {
    rGoes = rGoes || r.m_Shot.m_VanishValue <= s.m_Shot.m_VanishValue;
    return s.m_Shot.m_VanishValue <= r.m_Shot.m_VanishValue;
  }
  rGoes = rGoes || rv;
  return sv != 0;
}

int BodyMeetsBody(cStageScene& scene, cChara* p, cChara* r) {
  if (!Overlaps(p->m_rcBody, r->m_rcBody.left, r->m_rcBody.top, r->m_rcBody.right, r->m_rcBody.bottom))
    return kPairNone;
  if (!Eligible(*r) || r->m_Data.m_IsBlock) return kPairNone;
  const int a = p->IsInvincibleAgainst(r);
  const int b = r->IsInvincibleAgainst(p);
  if (a && b) return kPairNone;
  if (!a) RaiseTouched(*p, *r);
  if (!b) RaiseTouched(*r, *p);
  const bool hitP = !a && HasBodyPower(*r);
  const bool hitR = !b && HasBodyPower(*p);
  int diedP = 0, diedR = 0;
  if (g_SystemData.m_CompatDamageTiming) {
    if (hitP) diedP = p->TakeBodyDamage(*r), p->RaiseBodyDamageTriggers(*r);
    if (hitR) diedR = r->TakeBodyDamage(*p), r->RaiseBodyDamageTriggers(*p);
  } else {
    if (hitP) diedP = p->TakeBodyDamage(*r);
    if (hitR) diedR = r->TakeBodyDamage(*p);
    if (hitP) p->RaiseBodyDamageTriggers(*r);
    if (hitR) r->RaiseBodyDamageTriggers(*p);
  }
  if (!hitP && !hitR) return kPairRan;
  MenuSe(SE_DAMAGE);
  const auto settle = [&scene](cChara& side, int died, cChara& partner) {
    if (!died) {
      side.SetInvincibleAgainst(&partner);
      return 0;
    }
    if (side.m_nControl == 1) MenuSe(SE_ENEMY_DEATH);
    return scene.KillChara(side);
  };
  if (hitP)
    if (const int res = settle(*p, diedP, *r)) return res;
  if (hitR)
    if (const int res = settle(*r, diedR, *p)) return res;
  return diedP || diedR ? kPairMoved : kPairRan;
}
}  // namespace

void SetContactColumnsFrom(int members) { s_nColumnsFrom = members; }

cContactIndex::cCharaColumns* cContactIndex::Charas(std::list<cChara*>& group, int q, int body) {
  if (static_cast<int64_t>(group.size()) < s_nColumnsFrom) return nullptr;
  cCharaColumns& g = (body ? m_vBody : m_vShotHit)[static_cast<size_t>(q)];
  if (g.nEpoch == m_nEpoch) return &g;
  g.nEpoch = m_nEpoch;
  g.lpGroup = &group;
  g.nBody = body;
  g.vNodes.clear();
  g.vSpans.clear();
  for (auto it = group.begin(); it != group.end(); ++it) {
    const cRectD& box = body ? (*it)->m_rcBody : (*it)->m_rcShotHit;
    g.vNodes.push_back(it);
    g.vSpans.push_back(cContactColumns::cSpan{box.left, box.right});
  }
  g.Columns.Build(g.vSpans);
  return &g;
}

bool cContactIndex::Holds() const {
  for (const std::vector<cCharaColumns>* kind : {&m_vShotHit, &m_vBody}) {
    for (const cCharaColumns& g : *kind) {
      if (g.nEpoch != m_nEpoch) continue;
      size_t i = 0;
      for (auto it = g.lpGroup->begin(); it != g.lpGroup->end(); ++it, ++i) {
        if (i == g.vNodes.size() || g.vNodes[i] != it) return false;
        const cRectD& box = g.nBody ? (*it)->m_rcBody : (*it)->m_rcShotHit;
        const cContactColumns::cSpan& s = g.vSpans[i];
        if (memcmp(&box.left, &s.dLeft, sizeof(double)) != 0 || memcmp(&box.right, &s.dRight, sizeof(double)) != 0)
          return false;
      }
      if (i != g.vNodes.size()) return false;
    }
  }
  return true;
}

cContactIndex::cShotColumns* cContactIndex::Shots(std::list<cShot*>& group) {
  if (static_cast<int64_t>(group.size()) < s_nColumnsFrom) return nullptr;
  cShotColumns& g = m_Shots;
  g.vShots.assign(group.begin(), group.end());
  g.vGone.assign(g.vShots.size(), 0);
  g.vSpans.clear();
  for (const cShot* s : g.vShots) g.vSpans.push_back(cContactColumns::cSpan{s->m_dX, s->m_dRight});
  g.Columns.Build(g.vSpans);
  return &g;
}

cContactIndex& cStageScene::ContactIndex() {
  if (!m_lpContactIndex) m_lpContactIndex = std::make_unique<cContactIndex>(kGroupCount);
  return *m_lpContactIndex;
}

namespace {
// One shot or body against a group in list order: the candidates of the
// group's columns while nothing has moved, then the live list from the member
// after the pair that moved something. `done` ends the walk (the shot spent,
// the body dead). 0 or the play step's result.
template <class Meet, class Done>
int WalkGroup(cContactIndex& index, cContactIndex::cCharaColumns* g, std::list<cChara*>& charas, double left,
              double right, Meet meet, Done done) {
  auto it = charas.begin();
  if (g) {
    g->Columns.Candidates(left, right, index.m_vCandidates);
    bool moved = false;
    for (const int32_t k : index.m_vCandidates) {
      if (done()) return 0;
      const auto node = g->vNodes[static_cast<size_t>(k)];
      const int r = meet(*node);
      if (r == kPairNone) continue;
      if (r == kPairRan) {
        assert(index.Holds());
        continue;
      }
      index.Stale();
      if (r > 0) return r;
      it = std::next(node);
      moved = true;
      break;
    }
    if (!moved) return 0;
  }
  for (; it != charas.end(); ++it) {
    if (done()) break;
    const int r = meet(*it);
    if (r == kPairMoved) index.Stale();
    if (r > 0) return r;
  }
  return 0;
}
}  // namespace

int cStageScene::ShotAgainstCharas(cShot& m, std::list<cChara*>& charas, int q, int& ends) {
  cContactIndex& index = ContactIndex();
  return WalkGroup(
      index, index.Charas(charas, q, 0), charas, m.m_dX, m.m_dRight,
      [&](cChara* n) { return ShotMeetsChara(*this, m, n, ends); }, [&m] { return m.m_bSpent != 0; });
}

int cStageScene::BodyAgainstCharas(cChara& p, std::list<cChara*>& charas, int q) {
  cContactIndex& index = ContactIndex();
  // A character that died in an earlier pair touches nothing more.
  return WalkGroup(
      index, index.Charas(charas, q, 1), charas, p.m_rcBody.left, p.m_rcBody.right,
      [&](cChara* r) { return BodyMeetsBody(*this, &p, r); }, [&p] { return p.m_bDead != 0; });
}

int cStageScene::ResolveContacts(std::list<cStageChara>& list) {
  static_cast<void>(list);  // the faction groups hold the same characters
  cPassFlag inPass(m_bInContactPass);
  cContactIndex& index = ContactIndex();
  // What moved since the last pass.
  index.Stale();

  // Shots against characters, in the substeps the stage's precision picks.
  const bool testShots = g_Stage.m_ShotPrecision == 0 || m_vShotCheck.At(m_nSubstep - 1) != 0;
  if (testShots) {
    for (int p = 0; p < kGroupCount; ++p) {
      std::list<cShot*>& shots = m_vShotGroupIndex.At(p);
      for (int q = 0; q < kGroupCount && !shots.empty(); ++q) {
        std::list<cChara*>& charas = m_vCharaGroupIndex.At(q);
        if (q == p || charas.empty()) continue;
        for (auto sit = shots.begin(); sit != shots.end();) {
          cShot& m = **sit;
          ++sit;
          if (m.m_bSpent || OffScreenSpared(m)) continue;
          int ends = 0;
          if (const int r = ShotAgainstCharas(m, charas, q, ends)) {
            index.Stale();
            return r;
          }
          if (ends && !m.m_bSpent) {
            auto node = ShotNode(m_ShotList, &m);
            if (node != m_ShotList.end()) {
              EraseShot(node);
              index.Stale();
            }
          }
        }
      }
    }
  }

  // Spent shots leave the lists.
  for (auto it = m_ShotList.begin(); it != m_ShotList.end();) {
    auto next = std::next(it);
    if (it->m_bSpent) EraseShot(it);
    it = next;
  }

  // Shots cancelling shots. Removing a shot runs nothing else, so the columns
  // of the second group hold through its pairs, with the shots gone marked.
  for (int j = 0; j < kGroupCount; ++j) {
    std::list<cShot*>& first = m_vShotGroupIndex.At(j);
    for (int k = j + 1; k < kGroupCount && !first.empty(); ++k) {
      std::list<cShot*>& second = m_vShotGroupIndex.At(k);
      if (second.empty()) continue;
      cContactIndex::cShotColumns* g = index.Shots(second);
      for (auto rit = first.begin(); rit != first.end();) {
        cShot* r = *rit;
        ++rit;
        bool rGoes = false;
        if (g) {
          std::vector<int32_t>& candidates = index.m_vCandidates;
          g->Columns.Candidates(r->m_dX, r->m_dRight, candidates);
          for (const int32_t c : candidates) {
            if (g->vGone[static_cast<size_t>(c)]) continue;
            cShot* s = g->vShots[static_cast<size_t>(c)];
            if (!ShotMeetsShot(*r, *s, rGoes)) continue;
            g->vGone[static_cast<size_t>(c)] = 1;
            EraseShot(ShotNode(m_ShotList, s));
          }
        } else {
          for (auto sit = second.begin(); sit != second.end();) {
            cShot* s = *sit;
            ++sit;
            if (ShotMeetsShot(*r, *s, rGoes)) EraseShot(ShotNode(m_ShotList, s));
          }
        }
        if (rGoes) EraseShot(ShotNode(m_ShotList, r));
      }
    }
  }
  index.Stale();

  // Body contacts between the characters of two factions.
  for (int i = 0; i < kGroupCount; ++i) {
    std::list<cChara*>& left = m_vCharaGroupIndex.At(i);
    for (int j = i + 1; j < kGroupCount && !left.empty(); ++j) {
      std::list<cChara*>& right = m_vCharaGroupIndex.At(j);
      if (right.empty()) continue;
      for (cChara* p : left) {
        if (!Eligible(*p) || p->m_Data.m_IsBlock) continue;
        if (const int r = BodyAgainstCharas(*p, right, j)) return r;
      }
    }
  }
  return 0;
}
