/*
 * Checks how hits change a character's hit points, which triggers, effects and knockback they
 * cause, how long invincibility lasts, and what death or destruction undoes. The fixture builds a
 * victim, an attacker and an owner from one record, and g_Play logs triggers, effects and cleared
 * shot links for the tests to compare. Links between characters are entered by hand, so a pointer
 * and its matching back link have to be set as a pair.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/chara.h"
#include "game/objects/tests/play_double.h"

namespace {

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);
    m_Rec.m_Hp = 100;
    for (cChara* c : {&m_Victim, &m_Attacker, &m_Owner}) c->SetUp(&m_Rec, 0, 0, 0);
    m_Victim.m_Data.m_Defence = 20;
  }

  // Every trigger fired so far as {character, trigger, other party, flow id}.
  static std::vector<cTriggerCall> Fired() {
    // Reading empties the log, so a later call sees only what fired since.
    std::vector<cTriggerCall> t = g_Play.Triggers;
    g_Play.Triggers.clear();
    return t;
  }

  cEdChara m_Rec;
  // The owner outlives the characters that may point at it.
  cChara m_Owner, m_Attacker, m_Victim;
};

// Damage is power less the defence of 20, with a floor of 0: power 50 takes 100 to 70, while 5 and
// 20 take nothing. Negative power heals by its full amount, 60 to 90 for -30, but not past the
// record's 100.
TEST_F(DamageTest, PowerAgainstDefence) {
  const struct {
    int power, before, after;
  } cases[] = {{20, 100, 100}, {5, 100, 100},  {50, 100, 70},       {0, 100, 100},
               {-30, 60, 90},  {-1000, 60, 100}, {2000000000, 100, 0}};
  for (const auto& c : cases) {
    m_Victim.m_nHp = c.before;
    m_Attacker.m_Data.m_BodyPower = c.power;
    // The return value is 1 just when the hit leaves 0 hit points, which here only the huge power
    // does.
    EXPECT_EQ(c.after == 0, m_Victim.TakeBodyDamage(m_Attacker)) << c.power;
    EXPECT_EQ(c.after, m_Victim.m_nHp) << c.power;
  }
  // Healing ignores the defence.
  m_Victim.m_nHp = 50;
  EXPECT_EQ(0, m_Victim.TakeShotDamage(cShotHit{-10, 0, 0, 1, 0, 0, 0, 0, 0, 0, nullptr, 0, 0}));
  EXPECT_EQ(60, m_Victim.m_nHp);
}

TEST_F(DamageTest, BodyHitShowsTheEffectOverTheOverlapAndPushes) {
  m_Attacker.m_Data.m_BodyPower = 30;
  m_Attacker.m_Data.m_BodyEffect = 4;
  m_Attacker.m_Data.m_BodyImpact = 3;
  m_Attacker.m_Data.m_Giant = 2;
  m_Attacker.m_dVx = 1;
  // The effect covers the intersection of the two bodies: the larger left and top (120, 100) and
  // the smaller right and bottom (140, 130). Its scale comes from the attacker's m_Giant.
  m_Attacker.m_rcBody = cRectD{100, 100, 140, 140};
  m_Victim.m_rcBody = cRectD{120, 90, 160, 130};
  m_Victim.TakeBodyDamage(m_Attacker);
  ASSERT_EQ(1u, g_Play.Effects.size());
  const cHitEffectCall& e = g_Play.Effects[0];
  EXPECT_EQ(4, e.nEffect);
  EXPECT_EQ(120, e.dLeft);
  EXPECT_EQ(100, e.dTop);
  EXPECT_EQ(140, e.dRight);
  EXPECT_EQ(130, e.dBottom);
  EXPECT_EQ(2, e.nScale);
  // The attacker moves right and the victim's body lies further right, so the push has to be
  // positive.
  EXPECT_GT(m_Victim.m_dKnockX, 0);
  EXPECT_EQ(1, m_Victim.m_bKnocked);
}

TEST_F(DamageTest, BodyTriggersNameTheOwnerOfAnAttackingSummon) {
  m_Attacker.m_Data.m_BodyPower = 5;
  m_Attacker.m_Data.m_BodyImpact = 2;
  m_Attacker.m_lpOwner = &m_Owner;
  m_Attacker.m_nAttackFlowId = 3;

  // An owner alone changes nothing: until m_bOwnerAttack is set, the triggers name the attacker
  // itself. Trigger 1 stands for power and 2 for impact, and power 5 raises its trigger although
  // it is below the defence of 20.
  m_Victim.RaiseBodyDamageTriggers(m_Attacker);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 1, &m_Attacker, 0}, {&m_Victim, 2, &m_Attacker, 0}}), Fired());

  // Now the owner replaces the attacker as the other party and also gets triggers of its own, 18
  // for power and 19 for impact, carrying the attack flow id 3. Each follows the victim's trigger
  // for the same cause, so the order of the list matters.
  m_Attacker.m_bOwnerAttack = 1;
  m_Victim.RaiseBodyDamageTriggers(m_Attacker);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 1, &m_Owner, 0},
                                       {&m_Owner, 18, &m_Victim, 3},
                                       {&m_Victim, 2, &m_Owner, 0},
                                       {&m_Owner, 19, &m_Victim, 3}}),
            Fired());

  // Only what the attacker has: no power, no damage trigger.
  m_Attacker.m_Data.m_BodyPower = 0;
  m_Victim.RaiseBodyDamageTriggers(m_Attacker);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 2, &m_Owner, 0}, {&m_Owner, 19, &m_Victim, 3}}), Fired());
}

TEST_F(DamageTest, ShotTriggersWithAndWithoutAnOwner) {
  // The last three values are the owner, the owner attack flag and the flow id. With no owner the
  // flag has no effect, and the victim's trigger names nobody.
  const cShot* lone = FakeShot(0, cShotHit{10, 0, 0, 1, 0, 0, 0, 0, 0, 0, nullptr, 1, 5});
  m_Victim.RaiseShotDamageTriggers(*lone);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 1, nullptr, 0}}), Fired());

  // An impact of -4 still raises the impact triggers, so the sign does not matter, only that it is
  // not 0.
  const cShot* attack = FakeShot(1, cShotHit{10, -4, 0, 1, 0, 0, 0, 0, 0, 0, &m_Owner, 1, 5});
  m_Victim.RaiseShotDamageTriggers(*attack);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 1, &m_Owner, 0},
                                       {&m_Owner, 18, &m_Victim, 5},
                                       {&m_Victim, 2, &m_Owner, 0},
                                       {&m_Owner, 19, &m_Victim, 5}}),
            Fired());

  // Unlike a body hit, a shot names its owner even without the flag; the flag only decides whether
  // the owner gets 18 and 19.
  const cShot* plain = FakeShot(2, cShotHit{10, 0, 0, 1, 0, 0, 0, 0, 0, 0, &m_Owner, 0, 5});
  m_Victim.RaiseShotDamageTriggers(*plain);
  EXPECT_EQ((std::vector<cTriggerCall>{{&m_Victim, 1, &m_Owner, 0}}), Fired());
}

TEST_F(DamageTest, ShotDamageEffectAndImpact) {
  // The effect area is again an intersection: this box with the shot's 110, 90, 140, 105 gives
  // left 110 and bottom 105. Damage is 45 - 20 = 25, leaving 75.
  m_Victim.m_rcShotHit = cRectD{100, 100, 115, 115};
  const cShot* shot = FakeShot(3, cShotHit{45, 6, 9, 3, 110, 90, 140, 105, -1, 0, nullptr, 0, 0});
  EXPECT_EQ(0, m_Victim.TakeShotDamage(*shot));
  EXPECT_EQ(75, m_Victim.m_nHp);
  ASSERT_EQ(1u, g_Play.Effects.size());
  EXPECT_EQ(9, g_Play.Effects[0].nEffect);
  EXPECT_EQ(110, g_Play.Effects[0].dLeft);
  EXPECT_EQ(105, g_Play.Effects[0].dBottom);
  EXPECT_EQ(3, g_Play.Effects[0].nScale);
  EXPECT_LT(m_Victim.m_dKnockX, 0);  // a sword facing left pushes left
  EXPECT_EQ(0, m_Victim.m_dKnockY);
}

TEST_F(DamageTest, InvincibilityTimers) {
  g_Stage.m_HeroInvTime = 3;
  g_Stage.m_EnemyInvTime = 1;
  g_Stage.m_HeroSameInvTime = 2;
  g_Stage.m_EnemySameInvTime = 4;
  m_Victim.m_nControl = 0;
  // Control 0 takes the hero times. The 20 updates against the same attacker end before the
  // general 30, so the loop below runs for the longer of the two.
  m_Victim.SetInvincibleAgainst(&m_Attacker);
  EXPECT_EQ(30, m_Victim.m_nInvincible);  // 3 frames of 10 updates
  int updates = 0;
  while (m_Victim.IsInvincibleAgainst(&m_Attacker)) {
    m_Victim.TickInvincible();
    ++updates;
  }
  EXPECT_EQ(30, updates);
  EXPECT_EQ(0, m_Victim.IsInvincible());

  m_Attacker.m_nControl = 1;
  // Control 1 takes the enemy times, where the general 10 updates end first and the 40 against
  // m_Owner run on alone.
  m_Attacker.SetInvincibleAgainst(&m_Owner);
  EXPECT_EQ(10, m_Attacker.m_nInvincible);
  for (int i = 0; i < 10; ++i) m_Attacker.TickInvincible();
  EXPECT_EQ(0, m_Attacker.IsInvincible());
  EXPECT_EQ(1, m_Attacker.IsInvincibleAgainst(&m_Owner));  // 40 updates against that one
  EXPECT_EQ(0, m_Attacker.IsInvincibleAgainst(&m_Victim));
  for (int i = 0; i < 30; ++i) m_Attacker.TickInvincible();
  EXPECT_EQ(0, m_Attacker.IsInvincibleAgainst(&m_Owner));
  EXPECT_TRUE(m_Attacker.m_lstInvincibleFrom.empty());
  // A tick with nothing left must stay at 0 and not go negative.
  m_Attacker.TickInvincible();
  EXPECT_EQ(0, m_Attacker.m_nInvincible);
}

// The sum is held within 0 to 999999: 999990 + 50 stops at 999999 and 10 - 50 at 0.
TEST_F(DamageTest, KillAddsTheScoreWithinItsRange) {
  const struct {
    int before, score, after;
  } cases[] = {{100, 50, 150}, {999990, 50, 999999}, {10, -50, 0}, {0, 2000000000, 999999}};
  for (const auto& c : cases) {
    // Killing marks a character dead, so each case needs a new one.
    cChara v;
    v.SetUp(&m_Rec, 0, 0, 0);
    v.m_Data.m_Score = c.score;
    g_Play.nStageScore = c.before;
    EXPECT_EQ(0, v.Kill());
    EXPECT_EQ(c.after, g_Play.nStageScore);
  }
}

TEST_F(DamageTest, DeathDropsEveryLinkToTheCharacter) {
  m_Rec.m_DeathEffect = 6;
  m_Rec.m_DeathEffectPlay = 1;
  cChara v, targeter, summon, target;
  for (cChara* c : {&v, &targeter, &summon, &target}) c->SetUp(&m_Rec, 0, 0, 0);
  // targeter aims at v in slot 2; v summoned `summon`; v aims at target; v has an owner.
  targeter.m_vTarget[2] = &v;
  v.m_vBackLink.push_back(cBackLink{&targeter, 2});
  summon.m_lpOwner = &v;
  v.m_vBackLink.push_back(cBackLink{&summon, kLinkOwner});
  v.m_vTarget[0] = &target;
  target.m_vBackLink.push_back(cBackLink{&v, 0});
  // This entry belongs to targeter, so it has to survive when v's own entry is taken out of the
  // same list.
  target.m_vBackLink.push_back(cBackLink{&targeter, 1});
  v.m_lpOwner = &m_Owner;
  m_Owner.m_vBackLink.push_back(cBackLink{&v, kLinkOwner});
  cShot* aimed = const_cast<cShot*>(FakeShot(4, cShotHit{}));
  cShot* fired = const_cast<cShot*>(FakeShot(5, cShotHit{}));
  v.m_vShotLink.push_back(cShotLink{aimed, 0});
  v.m_vShotLink.push_back(cShotLink{fired, 4});

  EXPECT_EQ(0, v.Kill());
  // Trigger 3 is the first to fire on a death.
  EXPECT_EQ(3, Fired().at(0).nTrigger);
  EXPECT_EQ(nullptr, targeter.m_vTarget[2]);
  EXPECT_EQ(nullptr, summon.m_lpOwner);
  EXPECT_EQ(nullptr, v.m_vTarget[0]);
  EXPECT_EQ(nullptr, v.m_lpOwner);
  EXPECT_EQ((std::vector<cBackLink>{{&targeter, 1}}),
            std::vector<cBackLink>(target.m_vBackLink.begin(), target.m_vBackLink.end()));
  EXPECT_TRUE(m_Owner.m_vBackLink.empty());
  EXPECT_TRUE(v.m_vBackLink.empty());
  EXPECT_TRUE(v.m_vShotLink.empty());
  EXPECT_EQ((std::vector<std::pair<const cShot*, int>>{{aimed, 0}, {fired, 4}}), g_Play.ClearedShotLinks);
  EXPECT_EQ(1, v.m_bDead);
  EXPECT_EQ(1, v.m_bDetached);
  EXPECT_EQ((std::vector<int>{6, 1, 0}), EffectOf(v));
}

// A character that carries an item, as a placed character can.
class cCarrier : public cChara {
 public:
  // Only a non-null address is wanted. A single char lies behind it, so nothing on this path may
  // read a cItemObj through it.
  cItemObj* GetCarriedItem() override { return reinterpret_cast<cItemObj*>(&m_Item); }
  char m_Item = 0;
};

TEST_F(DamageTest, DeathThatEndsTheStageLeavesTheCharacterAsItWas) {
  cCarrier v;
  v.SetUp(&m_Rec, 0, 0, 0);
  v.m_Data.m_Score = 7;
  v.m_vTarget[0] = &m_Owner;
  m_Owner.m_vBackLink.push_back(cBackLink{&v, 0});

  g_Play.nItemEndsStage = 1;
  // When giving the item ends the stage, Kill returns 1 and stops before the character is marked
  // dead or its links are dropped.
  EXPECT_EQ(1, v.Kill());
  EXPECT_EQ(1, g_Play.nItemGiven);
  EXPECT_EQ(7, g_Play.nStageScore);  // the score counts all the same
  EXPECT_EQ(0, v.m_bDead);
  EXPECT_EQ(&m_Owner, v.m_vTarget[0]);
  EXPECT_EQ(0, v.m_CharaEffect.m_sId);

  g_Play.nItemEndsStage = 0;
  // A stage end request of 1 stops the death in the same way, without help from the item. The
  // character is still alive from the first attempt, so it can be used again.
  g_Play.nStageEndRequest = 1;
  EXPECT_EQ(1, v.Kill());
  EXPECT_EQ(0, v.m_bDead);
  EXPECT_EQ(1u, m_Owner.m_vBackLink.size());

  g_Play.nStageEndRequest = 2;  // the hero's death is no clear
  EXPECT_EQ(0, v.Kill());
  EXPECT_EQ(1, v.m_bDead);
  EXPECT_TRUE(m_Owner.m_vBackLink.empty());
}

TEST_F(DamageTest, DestroyingACharacterClearsWhatPointsAtIt) {
  cChara holder;
  holder.SetUp(&m_Rec, 0, 0, 0);
  {
    // The inner scope runs the destructor before the checks. No Kill is called, so the destructor
    // alone has to clear holder's slot 1, which would otherwise dangle, and remove the back link
    // for gone's slot 3.
    cChara gone;
    gone.SetUp(&m_Rec, 0, 0, 0);
    holder.m_vTarget[1] = &gone;
    gone.m_vBackLink.push_back(cBackLink{&holder, 1});
    gone.m_vTarget[3] = &holder;
    holder.m_vBackLink.push_back(cBackLink{&gone, 3});
  }
  EXPECT_EQ(nullptr, holder.m_vTarget[1]);
  EXPECT_TRUE(holder.m_vBackLink.empty());
}

}  // namespace
