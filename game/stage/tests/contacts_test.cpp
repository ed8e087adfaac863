// Contacts, damage and deaths in stage play: body contacts, shots against
// characters and against shots, deaths that end the hero, item pickup, the
// order of the hero's checks with its death causes, and the totals of a
// cleared stage with extra lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "game/objects/flow_run.h"
#include "game/shell/game_globals.h"
#include "game/shell/ranking.h"
#include "game/shell/save_data.h"
#include "game/stage/block_collision.h"
#include "game/stage/contact_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"

namespace {

constexpr int kTouched = 4;
constexpr int kShotHit = 7;

std::vector<int> s_Sounds;  // system sounds played, in order
std::vector<int> s_DbSounds;

int Count(const std::vector<int>& v, int n) { return static_cast<int>(std::count(v.begin(), v.end(), n)); }

class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
    s_Sounds.clear();
    s_DbSounds.clear();
    cMenuLinks links;
    links.lpfnPlaySe = [](int n) { s_Sounds.push_back(n); };
    SetMenuLinks(links);
  }
  void TearDown() override {
    SetMenuLinks(cMenuLinks());
    g_CharaList.clear();
    g_lpStageScene = nullptr;
  }

  // A 40 x 20 stage, the hero at cell (1, 1) and `enemies` computer
  // characters of faction 1 placed from cell (10, 10) on, 3 cells apart.
  void Start(int enemies) {
    cStage s = MakeStage(40, 20, 1, 1);
    for (int i = 0; i < enemies; ++i) PlaceEnemy(s, 10 + 3 * i, 10).m_Faction = 1;
    UseStage(s);
    m_Scene.SetStage(0, 1);
    m_Scene.m_nSubstep = 1;
    s_Sounds.clear();
    s_DbSounds.clear();
    cStagePasses p;
    InstallBlockPasses(p);
    InstallContactPasses(p);
    p.lpfnPlayDbSe = [](int n) { s_DbSounds.push_back(n); };
    SetStagePasses(p);
    for (cStageChara& c : g_CharaList) m_vCharas.push_back(&c);
    Hero().m_nHp = 10;
    Place(Hero(), 0, 0);
  }
  cHero& Hero() { return Player.At(P1); }
  cStageChara& Chara(int i) { return *m_vCharas.at(static_cast<size_t>(i)); }

  // Active, on screen, its body and shot-hit boxes 32 x 32 at (x, y).
  static void Place(cChara& c, double x, double y) {
    c.m_bActive = 1;
    c.m_bOnScreen = 1;
    c.m_dX = x, c.m_dY = y, c.m_dRight = x + 31, c.m_dBottom = y + 31;
    c.m_rcBody = cRectD{x, y, x + 31, y + 31};
    c.m_rcShotHit = c.m_rcBody;
  }
  // Moves a character into another faction's group.
  void SetFaction(cChara& c, int faction) {
    m_Scene.m_vCharaGroupIndex.At(c.m_nFaction).remove(&c);
    c.m_nFaction = faction;
    m_Scene.m_vCharaGroupIndex.At(faction).push_back(&c);
  }
  // A shot of group `group` with a 16 x 16 box at (x, y).
  cShot& AddShot(int group, double x, double y, int power) {
    cShot& s = m_Scene.m_ShotList.emplace_back();
    s.m_nFaction = group;
    s.m_bActive = s.m_bOnScreen = 1;
    s.m_nOwnerSerial = -1;
    s.m_dX = x, s.m_dY = y, s.m_dRight = x + 15, s.m_dBottom = y + 15;
    s.m_Shot.m_Power = power;
    m_Scene.m_vShotGroupIndex.At(group).push_back(&s);
    return s;
  }
  bool Listed(const cShot* shot) {
    for (const cShot& s : m_Scene.m_ShotList)
      if (&s == shot) return true;
    return false;
  }
  static void Watch(cChara& c, std::initializer_list<int> timings) { WatchTriggers(c, timings); }
  static int Fired(const cChara& c, int timing) { return TriggerFired(c, timing); }
  cStageScene m_Scene;
  std::vector<cStageChara*> m_vCharas;
};

TEST_F(ContactTest, BodyContactsOnlyBetweenFactions) {
  struct Case {
    int factionA, factionB;
    int powerB;
    int touched, hpA;
  } cases[] = {
      {1, 1, 3, 0, 10},  // the same faction never touches
      {1, 2, 0, 1, 10},  // a touch without power: trigger 4 only
      {1, 2, 3, 1, 7},
      {2, 1, 3, 1, 7},   // either order of the groups
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.factionA << "/" << c.factionB << " power " << c.powerB);
    m_vCharas.clear();
    Start(2);
    cStageChara& a = Chara(0);
    cStageChara& b = Chara(1);
    SetFaction(a, c.factionA);
    SetFaction(b, c.factionB);
    Place(a, 600, 600);
    Place(b, 620, 610);
    a.m_nHp = b.m_nHp = 10;
    b.m_Data.m_BodyPower = c.powerB;
    Watch(a, {kTouched});
    Watch(b, {kTouched});
    EXPECT_EQ(m_Scene.ResolveContacts(g_CharaList), 0);
    EXPECT_EQ(Fired(a, kTouched), c.touched);
    EXPECT_EQ(Fired(b, kTouched), c.touched);
    EXPECT_EQ(a.m_nHp, c.hpA);
    EXPECT_EQ(Count(s_Sounds, 7), c.hpA < 10 ? 1 : 0);
    // The hit side is spared by the same attacker for a while.
    EXPECT_EQ(a.IsInvincibleAgainst(&b), c.hpA < 10 ? 1 : 0);
    EXPECT_EQ(m_Scene.m_bInContactPass, 0);
  }
}

TEST_F(ContactTest, ShotsHitEachCharacterOnce) {
  struct Case {
    const char* what;
    int isShot, pierce, block, pierceBlock;
    int hpAfterTwoPasses;
    bool stays;
  } cases[] = {
      {"plain shot", 1, 0, 0, 0, 7, false},
      {"piercing shot", 1, 1, 0, 0, 7, true},
      {"sword", 0, 0, 0, 0, 7, true},
      {"shot into a block character", 1, 1, 1, 0, 7, false},
      {"block-piercing shot", 1, 0, 1, 1, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_vCharas.clear();
    m_Scene.m_ShotList.clear();
    Start(1);
    cStageChara& n = Chara(0);
    Place(n, 600, 600);
    n.m_nHp = 10;
    n.m_Data.m_IsBlock = static_cast<int8_t>(c.block);
    Watch(n, {kShotHit});
    cShot& m = AddShot(0, 610, 610, 3);
    m.m_bShot = c.isShot;
    m.m_Shot.m_PierceChara = static_cast<int8_t>(c.pierce);
    m.m_Shot.m_PierceBlockChara = static_cast<int8_t>(c.pierceBlock);
    EXPECT_EQ(m_Scene.ResolveContacts(g_CharaList), 0);
    EXPECT_EQ(Fired(n, kShotHit), 1);
    EXPECT_EQ(m_Scene.ResolveContacts(g_CharaList), 0);
    EXPECT_EQ(n.m_nHp, c.hpAfterTwoPasses);
    EXPECT_EQ(Listed(&m), c.stays);
  }
}

TEST_F(ContactTest, ShotsSkipTheirOwnFactionAndInvincibleCharacters) {
  Start(1);
  cStageChara& n = Chara(0);
  Place(n, 600, 600);
  n.m_nHp = 10;
  AddShot(1, 610, 610, 3);  // the character's own faction
  n.m_Data.m_Invincible = 2;  // shots pass through
  AddShot(0, 610, 610, 3);
  m_Scene.ResolveContacts(g_CharaList);
  EXPECT_EQ(n.m_nHp, 10);
  EXPECT_EQ(m_Scene.m_ShotList.size(), 2u);
  n.m_Data.m_Invincible = 0;
  n.m_nInvincible = 5;  // the timer runs: effective shots do not count
  m_Scene.ResolveContacts(g_CharaList);
  EXPECT_EQ(n.m_nHp, 10);
}

TEST_F(ContactTest, EffectlessShotsFollowTheCompatibilitySwitch) {
  for (int compat : {0, 1}) {
    SCOPED_TRACE(compat);
    m_vCharas.clear();
    m_Scene.m_ShotList.clear();
    Start(1);
    g_SystemData.m_CompatNoEffectShot = compat;
    cStageChara& n = Chara(0);
    Place(n, 600, 600);
    Watch(n, {kShotHit});
    cShot& m = AddShot(0, 610, 610, 0);
    m_Scene.ResolveContacts(g_CharaList);
    EXPECT_EQ(Fired(n, kShotHit), 1);
    // Off: a hit without power (the damage sound, the shot ends) that leaves
    // the character open to the next one.
    EXPECT_EQ(Listed(&m), compat == 1);
    EXPECT_EQ(Count(s_Sounds, 7), compat == 1 ? 0 : 1);
    EXPECT_EQ(n.m_nInvincible, 0);
  }
}

TEST_F(ContactTest, CancellingShotsByLevel) {
  struct Case {
    int rVanish, rLevel, sVanish, sLevel;
    bool rStays, sStays;
  } cases[] = {
      {1, 3, 1, 3, false, false},  // equal levels: both go
      {1, 2, 1, 5, false, true},   // the weaker goes
      {1, 5, 1, 2, true, false},
      {1, 9, 0, 0, false, true},   // only the one that vanishes on shots
      {0, 0, 1, 9, true, false},
      {0, 0, 0, 0, true, true},
  };
  Start(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rLevel << " vs " << c.sLevel);
    m_Scene.m_ShotList.clear();
    for (auto& g : m_Scene.m_vShotGroupIndex) g.clear();
    cShot& r = AddShot(0, 600, 600, 1);
    cShot& s = AddShot(1, 605, 605, 1);
    r.m_Shot.m_VanishOnShot = static_cast<int8_t>(c.rVanish);
    r.m_Shot.m_VanishValue = static_cast<int8_t>(c.rLevel);
    s.m_Shot.m_VanishOnShot = static_cast<int8_t>(c.sVanish);
    s.m_Shot.m_VanishValue = static_cast<int8_t>(c.sLevel);
    m_Scene.ResolveContacts(g_CharaList);
    EXPECT_EQ(Listed(&r), c.rStays);
    EXPECT_EQ(Listed(&s), c.sStays);
    EXPECT_EQ(m_Scene.m_vShotGroupIndex.At(0).size() + m_Scene.m_vShotGroupIndex.At(1).size(),
              m_Scene.m_ShotList.size());
  }
}

TEST_F(ContactTest, APlayerControlledCharacterThatDiesTakesTheHero) {
  Start(2);
  cStageChara& ally = Chara(0);
  cStageChara& enemy = Chara(1);
  ally.m_nControl = 0;
  SetFaction(ally, 0);
  Place(ally, 600, 600);
  Place(enemy, 610, 600);
  ally.m_nHp = 2;
  enemy.m_Data.m_BodyPower = 5;
  EXPECT_EQ(m_Scene.ResolveContacts(g_CharaList), 2);
  EXPECT_EQ(m_Scene.KillChara(ally), 2);
  // The death of such a character through the play step's death entry kills the hero.
  EXPECT_EQ(m_Scene.OnCharaDeath(ally, g_CharaList), 2);
  EXPECT_EQ(Hero().m_bDead, 1);
  EXPECT_EQ(Count(s_Sounds, 8), 1);
}

TEST_F(ContactTest, EnemiesKilledByShotsScoreAndStayForTheirDeathEffect) {
  Start(1);
  cStageChara& n = Chara(0);
  Place(n, 600, 600);
  n.m_nHp = 2;
  n.m_Data.m_Score = 150;
  AddShot(0, 610, 610, 5);
  EXPECT_EQ(m_Scene.ResolveContacts(g_CharaList), 0);
  EXPECT_EQ(n.m_bDead, 1);
  EXPECT_EQ(g_Progress.m_nStageScore, 150);
  EXPECT_EQ(Count(s_Sounds, 9), 1);
  EXPECT_EQ(g_CharaList.size(), 1u);
  // A dying character is not killed again by the death sweep.
  EXPECT_EQ(m_Scene.SweepDeaths(), 0);
  EXPECT_EQ(g_Progress.m_nStageScore, 150);
}

TEST_F(ContactTest, DeathSweep) {
  struct Case {
    int heroHp, charaHp, effectSwitch;
    int result;
    size_t charasLeft;
  } cases[] = {
      {10, 5, 0, 0, 1},
      {10, 0, 0, 0, 0},  // removed at once
      {10, 0, 1, 0, 1},  // stays for its death effect
      {0, 0, 0, 1, 1},   // the hero first: the frame ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroHp << "/" << c.charaHp << "/" << c.effectSwitch);
    m_vCharas.clear();
    Start(1);
    g_SystemData.m_DeathEffectByCommand = c.effectSwitch;
    Hero().m_nHp = c.heroHp;
    Chara(0).m_nHp = c.charaHp;
    EXPECT_EQ(m_Scene.SweepDeaths(), c.result);
    EXPECT_EQ(g_CharaList.size(), c.charasLeft);
    EXPECT_EQ(Hero().m_bDead, c.heroHp <= 0 ? 1 : 0);
  }
}

TEST_F(ContactTest, ItemPickupByType) {
  struct Case {
    int type;
    int takesOverFourTouches;  // touch, touch, leave, touch
    bool listed;
  } cases[] = {
      {0, 1, false},  // once: removed
      {1, 2, true},   // again only after leaving it
      {2, 0, true},   // never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    m_vCharas.clear();
    g_ItemList.clear();
    s_DbSounds.clear();
    Start(0);
    cEdItem rec;
    rec.m_GraphicNo = 3;
    rec.m_PickupType = static_cast<int8_t>(c.type);
    rec.m_PickupSound = 4;
    cItemObj& item = g_ItemList.emplace_back();
    item.Init(77, rec, 0);
    item.m_dX = item.m_dY = 600;
    item.m_dRight = item.m_dBottom = 631;
    item.m_bActive = 1;
    cHero& hero = Hero();
    Watch(hero, {8});
    const cRectD on{600, 600, 631, 631}, off{0, 0, 10, 10};
    for (const cRectD& box : {on, on, off, on}) {
      hero.m_rcItem = box;
      EXPECT_EQ(m_Scene.PickUpItems(hero), 0);
    }
    EXPECT_EQ(static_cast<int>(s_DbSounds.size()), c.takesOverFourTouches);
    EXPECT_EQ(!g_ItemList.empty(), c.listed);
    EXPECT_EQ(Fired(hero, 8), c.type == 2 ? 0 : 1);
  }
}

TEST_F(ContactTest, ItemsThatCannotBeTakenDoNothing) {
  Start(0);
  cHero& hero = Hero();
  EXPECT_EQ(ApplyItemToHero(nullptr, hero), 0);
  cEdItem rec;
  rec.m_GraphicNo = 3;
  rec.m_PickupSound = 6;
  cItemObj item;
  item.Init(0, rec, 0);
  EXPECT_EQ(ApplyItemToHero(&item, hero), 0);  // not active
  item.m_bActive = 1;
  hero.m_nHp = 0;  // the effects leave the hero dead
  EXPECT_EQ(ApplyItemToHero(&item, hero), 2);
  EXPECT_EQ(s_DbSounds, std::vector<int>{6});
}

// ---- The hero's checks in a substep ------------------------------------------------------

struct ChainCase {
  const char* dieAt;  // pass (and its call number) that answers 2
  const char* squeezeAt;  // pass after which the hero is blocked on both sides
  const char* sideAt;  // pass after which one side is blocked
  int grace;
  const char* trace;  // the last death line, "" none
  const char* last;   // the last check that ran
  int fallsOut;       // the hero starts the substep below the stage
};
const ChainCase* s_Chain = nullptr;
std::vector<std::string> s_Calls;

int Probe(const char* name, cChara& c) {
  s_Calls.push_back(name);
  const std::string call =
      std::string(name) + "#" + std::to_string(std::count(s_Calls.begin(), s_Calls.end(), s_Calls.back()));
  if (std::string(s_Chain->squeezeAt) == name) c.LRUD[LRUD_LEFT] = c.LRUD[LRUD_RIGHT] = 1;
  if (std::string(s_Chain->sideAt) == name) c.LRUD[LRUD_LEFT] = c.LRUD[LRUD_UP] = 1;
  return std::string(s_Chain->dieAt) == call ? 2 : 0;
}

std::string LastDeathLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find("Dead") != std::string::npos) last = line;
  return last;
}

TEST_F(ContactTest, HeroChecksInOrderWithTheirDeathCauses) {
  const ChainCase cases[] = {
      {"blocksX#1", "", "", 0, "Dead 1", "blocksX"},
      {"", "", "", 0, "Dead 2", "clampX", 1},  // its fall leaves the stage: no y check runs
      {"clampY#1", "", "", 0, "Dead 3", "clampY"},
      {"blocksY#1", "", "", 0, "Dead 4", "blocksY"},
      {"clampY#2", "", "", 0, "Dead 5", "clampY"},
      {"", "blocksY", "", 0, "Dead SP", "clampY"},
      {"", "blocksY", "", 2, "", "recheckX"},  // the crush grace spares it
      {"contacts#1", "", "", 0, "Dead 6", "contacts"},
      {"contacts#1", "", "", 2, "", "contacts"},
      {"recheckX#1", "", "contacts", 0, "Dead 7", "recheckX"},
      {"recheckY#1", "", "contacts", 0, "Dead 8", "recheckY"},
      {"recheckY#1", "", "", 0, "", "contacts"},  // no side blocked: no recheck
      {"", "recheckX", "contacts", 0, "Dead 9", "recheckY"},
  };
  const std::string log = testing::TempDir() + "contacts_trace.txt";
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(std::string(c.dieAt) + " " + c.squeezeAt + " " + std::to_string(c.grace));
    m_vCharas.clear();
    Start(0);
    g_Stage.m_SubSteps = 1;
    m_Scene.m_nStep = 2;
    Hero().m_nCrushGrace = c.grace;
    if (c.fallsOut) Place(Hero(), 64, (g_Stage.m_Height + 10) * 32 + 8);
    s_Chain = &c;
    s_Calls.clear();
    cStagePasses p = StagePasses();
    p.lpfnClampToScreenX = [](cChara& h) { return Probe("clampX", h); };
    p.lpfnCheckBlocksX = [](cChara& h) { return Probe("blocksX", h); };
    p.lpfnClampToScreenY = [](cChara& h) { return Probe("clampY", h); };
    p.lpfnCheckBlocksY = [](cChara& h) { return Probe("blocksY", h); };
    p.lpfnHeroContacts = [](cHero& h) { return Probe("contacts", h); };
    p.lpfnRecheckBlocksX = [](cChara& h) { return Probe("recheckX", h); };
    p.lpfnRecheckBlocksY = [](cChara& h) { return Probe("recheckY", h); };
    SetStagePasses(p);
    std::remove(log.c_str());
    SetLogFile(1, log.c_str());
    m_Scene.StepPlay();
    SetLogFile(0, nullptr);
    EXPECT_EQ(LastDeathLine(log), c.trace);
    EXPECT_EQ(Hero().m_bDead, c.trace[0] ? 1 : 0);
    // Nothing of the chain runs after a death.
    EXPECT_EQ(s_Calls.back(), c.last);
  }
  const std::vector<std::string> order = {"clampX", "blocksX", "clampX", "clampY", "blocksY", "clampY", "contacts"};
  s_Calls.resize(std::min(s_Calls.size(), order.size()));
  EXPECT_EQ(s_Calls, order);
}

// ---- Stage totals ----------------------------------------------------------------------------

TEST_F(ContactTest, ExtraLivesForEveryStepOfScoreCrossed) {
  struct Case {
    int total, stage, perLife, lives, on;
    int livesAfter, sounds;
  } cases[] = {
      {9500, 21000, 10000, 2, 1, 5, 3},  // 9500 -> 30500: three steps
      {9999, 1, 10000, 2, 1, 3, 1},
      {10000, 9999, 10000, 2, 1, 2, 0},
      {9999, 0, 10000, 2, 1, 2, 0},
      {9500, 21000, 10000, 98, 1, 99, 3},  // never past 99
      {9500, 21000, 10000, kInfiniteLives, 1, kInfiniteLives, 0},
      {9500, 21000, 10000, 2, 0, 2, 0},   // the system switch is off
      {9500, 21000, 0, 2, 1, 2, 0},
  };
  Start(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << "+" << c.stage << " lives " << c.lives);
    s_Sounds.clear();
    g_Progress.m_nTotalScore = c.total;
    g_Progress.m_nStageScore = c.stage;
    g_Progress.m_nRestLives = c.lives;
    g_SystemData.m_ClearBonusLife = c.on;
    g_SystemData.m_ScorePerLife = c.perLife;
    m_Scene.AddStageTotals();
    EXPECT_EQ(g_Progress.m_nTotalScore, c.total + c.stage);
    EXPECT_EQ(g_Progress.m_nRestLives, c.livesAfter);
    EXPECT_EQ(Count(s_Sounds, 15), c.sounds);
  }
}

TEST_F(ContactTest, StageTotalsAndRankingValues) {
  Start(0);
  g_Progress.m_nStageScore = 300;
  g_Progress.m_nTotalTime = 10;
  m_Scene.m_bNoTimeLimit = 0;
  m_Scene.m_nTimeLeft = 40;
  m_Scene.m_nPlayTime = 1234;
  Hero().m_nHp = 7;
  Hero().m_nSp = 2;
  g_bTestPlay = 1;
  g_bStartedByEditor = 1;
  m_Scene.m_bNewRecord = 1;
  m_Scene.m_vRankPos.At(2) = 4;
  m_Scene.EndStageTotals();
  EXPECT_EQ(s_Sounds.front(), 14);
  EXPECT_EQ(g_Progress.m_nTotalTime, 50);
  EXPECT_EQ(g_Progress.m_nTotalClearTime, 1234);
  EXPECT_EQ(g_Progress.m_nTotalHp, 7);
  EXPECT_EQ(g_Progress.m_nTotalSp, 2);
  EXPECT_EQ(m_Scene.m_vRankValue.At(0), 300);
  EXPECT_EQ(m_Scene.m_vRankValue.At(2), 1234);
  // Started by the editor: values, but no ranking places.
  EXPECT_EQ(m_Scene.m_bNewRecord, 0);
  EXPECT_EQ(m_Scene.m_vRankPos.At(2), -1);
  m_Scene.m_bNoTimeLimit = 1;
  m_Scene.AddStageTotals();
  EXPECT_EQ(g_Progress.m_nTotalTime, 50);  // no time limit: nothing added
}

// A player's clear of the last stage, rankings on: the place of each result
// in its table, for the kinds both the system data and the stage rank.
TEST_F(ContactTest, RankPositionsOfAPlayersClear) {
  Start(0);
  g_bTestPlay = 0;
  g_bStartedByEditor = 0;
  g_SceneManager.m_bRanking = 1;
  g_SceneManager.m_nRecordKind = RECORD_STORY;
  m_Scene.m_nNextStageNo = 0;  // the last stage
  cRankSetting& kinds = g_SystemData.m_Rankings.At(RECORD_STORY);
  kinds.m_Items.assign(kRankItems, 1);
  kinds.m_Items.At(4) = 0;
  g_Stage.m_RankItems.assign(kRankItems, 1);
  g_Stage.m_RankItems.At(3) = 0;
  g_Ranking.Reset();
  // Scores 900, 500 and 100 ranked; the remaining-time table full of better times.
  cRankingTable& score = g_Ranking.m_Tables.At(0);
  for (int i = 0; i < 3; ++i) score.m_Entries.At(i) = cRankingEntry("A", 900 - 400 * i);
  for (cRankingEntry& e : g_Ranking.m_Tables.At(1).m_Entries) e = cRankingEntry("B", 999);
  g_Progress.m_nStageScore = 600;
  m_Scene.m_bNoTimeLimit = 0;
  m_Scene.m_nTimeLeft = 30;
  m_Scene.m_nPlayTime = 4000;
  m_Scene.EndStageTotals();
  const std::vector<int32_t> expected = {1, -1, 0, -1, -1};  // HP off in the stage, SP in the system data
  for (int k = 0; k < kRankItems; ++k) EXPECT_EQ(m_Scene.m_vRankPos.At(k), expected[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(m_Scene.m_bNewRecord, 1);
  EXPECT_EQ(m_Scene.m_vRankValue.At(0), 600);
  g_SceneManager.m_bRanking = 0;
  g_Ranking.Reset();
}

}  // namespace
