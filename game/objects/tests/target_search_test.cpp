/*
 * Checks how a target is picked from a list of characters: by distance under a screen mode, by the
 * first one passing a filter, by homing rules, or by id. The fixture lays four characters around
 * (0, 0) so that a nearer one is always off screen or inactive, and two tie. Each test then
 * changes factions, flags or variables to shift the winner, and compares pointers to see which
 * character was returned. A null result means that nobody qualified.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "game/objects/target_search.h"
#include "game/objects/tests/play_double.h"

namespace {

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay();
    for (int i = 0; i < 4; ++i) {
      m_C[i].SetUp(&m_Rec, 0, 0, 0);
      // Serials start at 1, so excluding serial 1 as "self" leaves out m_C[0].
      m_C[i].m_nSerial = i + 1;
      m_C[i].m_nFaction = 1;
      m_C[i].m_nImageW = m_C[i].m_nImageH = 32;
      m_C[i].m_bActive = 1;
      m_List.push_back(&m_C[i]);
    }
    // From (0, 0): c0 at distance 100 on screen, c1 at 40 off screen,
    // c2 at 100 on screen (ties with c0), c3 at 10 and inactive.
    Put(0, 84, -16, 1);
    Put(1, 24, -16, 0);
    Put(2, -16, 84, 1);
    Put(3, -6, -16, 1);
    // It is the nearest of all, so any search that forgot the active flag would return it.
    m_C[3].m_bActive = 0;
  }
  // The right and bottom edges are inclusive, hence 31 for a 32-dot image. The centre lies 16 from
  // the left and top: left 84, top -16 gives (100, 0).
  void Put(int i, int left, int top, int onScreen) {
    m_C[i].m_rcImage = cScreenRect{left, top, left + 31, top + 31};
    m_C[i].m_bOnScreen = onScreen;
  }

  cEdChara m_Rec;
  cChara m_C[4];
  std::list<cChara*> m_List;
};

TEST_F(SearchTest, NearestByModeOnScreenFirstAndEarlierOnTies) {
  cTargetFilter all;
  EXPECT_EQ(&m_C[0], FindNearestChara(0, 0, m_List, NEAREST_SCREEN_FIRST, all));
  EXPECT_EQ(&m_C[1], FindNearestChara(0, 0, m_List, NEAREST_ACTIVE, all));
  EXPECT_EQ(&m_C[0], FindNearestChara(0, 0, m_List, NEAREST_SCREEN_ONLY, all));
  EXPECT_EQ(nullptr, FindNearestChara(0, 0, m_List, 3, all));
  EXPECT_EQ(nullptr, FindNearestChara(0, 0, m_List, -1, all));

  // With no on-screen character left, mode 0 takes the off-screen one and mode 2 none.
  cTargetFilter notScreen;
  // Serial 1 removes c0 and the faction test removes c2, which leaves only the off-screen c1 among
  // the active ones.
  notScreen.bExcludeSelf = 1;
  notScreen.nSelf = 1;
  m_C[2].m_nFaction = 2;
  notScreen.bFaction = 1;
  notScreen.nFaction = 1;
  EXPECT_EQ(&m_C[1], FindNearestChara(0, 0, m_List, NEAREST_SCREEN_FIRST, notScreen));
  EXPECT_EQ(nullptr, FindNearestChara(0, 0, m_List, NEAREST_SCREEN_ONLY, notScreen));

  // A character by value in a list works the same.
  std::list<cChara> byValue;
  // The list is empty, so null is the right answer; the call also proves that a list of objects
  // compiles as well as one of pointers.
  EXPECT_EQ(nullptr, FindNearestChara(0, 0, byValue, NEAREST_ACTIVE, all));
}

TEST_F(SearchTest, FiltersLeaveOutTheDeadTheInvincibleAndBlocks) {
  // Invincibility 1 is dropped only by noHit and 2 only by noPass, while the dead are dropped even
  // by a filter that asks for nothing.
  cTargetFilter noHit, noPass, noBlock, none;
  noHit.bNoInvincibleHit = 1;
  noPass.bNoInvinciblePass = 1;
  noBlock.bNoBlock = 1;
  const struct {
    int invincible, block, dead;
    const cTargetFilter* filter;
    int kept;
  } cases[] = {
      {1, 0, 0, &noHit, 0}, {1, 0, 0, &noPass, 1}, {2, 0, 0, &noPass, 0}, {2, 0, 0, &noHit, 1},
      {0, 1, 0, &noBlock, 0}, {0, 1, 0, &none, 1}, {0, 0, 1, &none, 0},
  };
  cChara& t = m_C[0];
  std::list<cChara*> one{&t};
  for (const auto& c : cases) {
    // All three fields are set on every round, so no case inherits a state from the one before.
    t.m_Data.m_Invincible = static_cast<int8_t>(c.invincible);
    t.m_Data.m_IsBlock = static_cast<int8_t>(c.block);
    t.m_bDead = c.dead;
    EXPECT_EQ(c.kept ? &t : nullptr, FindFirstTarget(one, *c.filter)) << c.invincible << c.block << c.dead;
  }
}

TEST_F(SearchTest, VariableFilterUsesTheConditionComparisons) {
  m_C[0].m_vVar[2] = -9;
  const struct {
    // -9 is a multiple of 3, and 0 counts as dividing everything, so code 6 passes for both and
    // code 7 fails for 0. The unknown code 8 rejects the character.
    int compare, value, pass;
  } cases[] = {{0, -9, 1}, {1, -9, 0}, {2, -10, 1}, {5, -9, 0}, {6, 3, 1}, {6, 0, 1}, {7, 0, 0}, {7, 4, 1}, {8, 0, 0}};
  std::list<cChara*> one{&m_C[0]};
  for (const auto& c : cases) {
    cTargetFilter f;
    f.bVar = 1;
    f.nVar = 2;
    f.nCompare = c.compare;
    f.nValue = c.value;
    EXPECT_EQ(c.pass ? &m_C[0] : nullptr, FindFirstTarget(one, f)) << c.compare << " " << c.value;
  }
}

TEST_F(SearchTest, HomingSparesOffScreenCharactersWhenTheStageDoes) {
  // Value 2 takes c0 and c2 out of homing, so the result hangs on the off-screen c1 alone: spared
  // while the stage flag is set, found once it is cleared.
  m_C[0].m_Data.m_Invincible = 2;
  m_C[2].m_Data.m_Invincible = 2;
  g_Stage.m_NoDamageOffScreen = 1;
  EXPECT_EQ(nullptr, FindNearestForHoming(0, 0, m_List));
  g_Stage.m_NoDamageOffScreen = 0;
  EXPECT_EQ(&m_C[1], FindNearestForHoming(0, 0, m_List));

  // From an object's image centre.
  cGameObj from;
  from.m_nImageW = from.m_nImageH = 32;
  // This rectangle is centred on (0, 0), so the object's search must agree with the one above.
  from.m_rcImage = cScreenRect{-16, -16, 15, 15};
  EXPECT_EQ(&m_C[1], from.FindNearestTarget(m_List));
}

TEST_F(SearchTest, ByIdTakesTheNewestEntryThatPasses) {
  // Later entries are newer. The last one has the right id but no character and must be skipped,
  // which makes c1 the newest; with serial 2 excluded the search falls back to c0.
  std::vector<cCharaIdEntry> table{{&m_C[0], 5}, {&m_C[1], 5}, {&m_C[2], 6}, {nullptr, 5}};
  cTargetFilter all;
  EXPECT_EQ(&m_C[1], FindTargetById(table, 5, all));
  cTargetFilter notSecond;
  notSecond.bExcludeSelf = 1;
  notSecond.nSelf = 2;
  EXPECT_EQ(&m_C[0], FindTargetById(table, 5, notSecond));
  EXPECT_EQ(nullptr, FindTargetById(table, 7, all));
}

}  // namespace
