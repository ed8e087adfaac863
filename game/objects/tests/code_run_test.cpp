// The code line of "コードの実行" run for a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "game/objects/code_run.h"
#include "game/objects/tests/flow_fixture.h"

namespace {

// A call of the code language's random function: "C1 = <name>(<args>". It is
// the authors' function, drawn from the play's own generator (foundation/
// random.h), not the C library's.
std::string CallRandom(const char* args) { return std::string("C1 = rand") + "(" + args; }

class CodeTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Build(m_Chara, {});
  }
  int C(int n) { return g_Play.CommonVars.At(n); }
  cFlowTestChara m_Chara;
};

TEST_F(CodeTest, Assignments) {
  struct {
    const char* code;
    int compat;
    int c1;
  } cases[] = {
      {"C1 = 1 + 2 * 3", 0, 7},
      {"C1 = 1 + 2 * 3", 1, 7},
      {"C1 = 1 + 2 + 3", 0, 6},
      {"C1 = 1 + 2 + 3", 1, 3},
      {"C1 = 10 - 4 - 3", 0, 3},
      {"C1 = ( 2 + 3 ) * 4", 0, 20},
      {"C1 = (2 + 3) * (1 + 1)", 0, 10},
      {"C1 = -7 / 2", 0, -3},
      {"C1 = -7 % 2", 0, -1},
      {"C1 = 5000000", 0, 999999},
      {"C1 = 2000000000 + 2000000000", 0, -999999},  // wraps as 32-bit
      {"C1 = 0 - 2147483647 - 2", 0, 999999},
      {"C1 = 65536 * 65536 + 3", 0, 3},
      {"C1=5", 0, 0},  // one word: common variable 1, nothing assigned
      {"C1 = S1 + 4", 0, 4},
      {"C1 = abc(5)", 0, 0},
  };
  for (auto& t : cases) {
    g_SystemData.m_CompatCodeOperator = t.compat;
    g_Play.CommonVars.At(1) = 0;
    EXPECT_EQ(RunCode(t.code, m_Chara), 1) << t.code;
    EXPECT_EQ(C(1), t.c1) << t.code << " old order " << t.compat;
  }
  EXPECT_TRUE(g_Boxes.empty());
}

TEST_F(CodeTest, Errors) {
  struct {
    std::string code;
    const char* box;
  } cases[] = {
      {"C1 = (1 / 0)", "0除算が行われました！(1 / 0)"},
      {CallRandom("1)"), "関数 rand の引数が不正です！"},
      {CallRandom("1,2,3)"), "関数 rand の引数が不正です！"},
      {CallRandom("1,2"), "関数 rand で\")\"が見つかりません！"},
      {"C1 = (1 + 2", "\")\"が見つかりません！"},
      {"C1 = abc(5", "\")\"が見つかりません！"},  // an unknown call left open
      {"C1 = abc((5)", "\")\"が見つかりません！"},
      {"foo.hp = 1", "オブジェクト \"foo.\" が認識できません！"},
      {"5 = 3", "代入先が不正です！"},
  };
  for (auto& t : cases) {
    g_Boxes.clear();
    g_Play.CommonVars.At(1) = 9;
    EXPECT_EQ(RunCode(t.code, m_Chara), 0) << t.code;
    ASSERT_EQ(g_Boxes.size(), 1u) << t.code;
    EXPECT_EQ(g_Boxes[0], t.box);
  }
  // The failed bracket still yields 0 to the assignment around it.
  g_Play.CommonVars.At(1) = 9;
  RunCode("C1 = (1 / 0)", m_Chara);
  EXPECT_EQ(C(1), 0);
}

// The range works in either order, and the numbers are the play's: the same
// seed of the game's generator gives the same draws, as a replay needs.
TEST_F(CodeTest, RandomRangeInEitherOrderFromThePlaysGenerator) {
  const std::string code = CallRandom("3, 1)");
  std::vector<int> draws[2];
  for (std::vector<int>& run : draws) {
    SeedRandom(5);
    for (int i = 0; i < 200; ++i) {
      ASSERT_EQ(RunCode(code, m_Chara), 1);
      ASSERT_GE(C(1), 1);
      ASSERT_LE(C(1), 3);
      run.push_back(C(1));
    }
  }
  EXPECT_EQ(draws[0], draws[1]);
  int seen[4] = {};
  for (int v : draws[0]) ++seen[v];
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(CodeTest, StatusesAndTheirSideEffects) {
  m_Chara.m_nHp = 0;
  RunCode("mhp = 5", m_Chara);
  EXPECT_EQ(m_Chara.m_Data.m_Hp, 5);
  EXPECT_EQ(m_Chara.m_nHp, 1);

  RunCode("cid = 300", m_Chara);
  EXPECT_EQ(m_Chara.m_Data.m_CharaId, 99);
  RunCode("imp = -50", m_Chara);
  EXPECT_EQ(m_Chara.m_Data.m_BodyImpact, -20);
  RunCode("v3 = 12", m_Chara);
  EXPECT_EQ(m_Chara.m_vVar[3], 12);

  // Full HP stays full and starts no gauge.
  m_Chara.m_nHp = 5;
  m_Chara.m_HpGauge = cGauge{};
  RunCode("hp = hp + 10", m_Chara);
  EXPECT_EQ(m_Chara.m_nHp, 5);
  EXPECT_EQ(m_Chara.m_HpGauge.m_nTimer, 0);
  RunCode("hp = hp - 2", m_Chara);
  EXPECT_EQ(m_Chara.m_nHp, 3);
  EXPECT_GT(m_Chara.m_HpGauge.m_nTimer, 0);
}

TEST_F(CodeTest, TargetsAndThePlayer) {
  // An empty slot ends the line silently.
  EXPECT_EQ(RunCode("tg.hp = 0", m_Chara), 0);
  EXPECT_TRUE(g_Boxes.empty());
  EXPECT_EQ(m_Chara.m_nHp, 100);

  cFlowTestChara other;
  Build(other, {});
  SetTargetSlot(m_Chara, 1, &other);
  EXPECT_EQ(RunCode("tg2.hp = 0", m_Chara), 1);
  EXPECT_EQ(other.m_nHp, 0);
  EXPECT_EQ(g_Play.nHpDeathChecks, 1);
  g_Play.lpHero = &other;
  RunCode("C2 = pl.msp + my.hp", m_Chara);
  EXPECT_EQ(C(2), 150);
}

TEST_F(CodeTest, SystemValues) {
  g_Play.nLives = 999999;
  EXPECT_EQ(RunCode("life = 3", m_Chara), 1);
  EXPECT_EQ(g_Play.nLives, 999999);
  RunCode("C1 = life", m_Chara);
  EXPECT_EQ(C(1), 0);
  g_Play.nLives = 2;
  RunCode("life = 300", m_Chara);
  EXPECT_EQ(g_Play.nLives, 99);

  g_Stage.m_ScrollTypeX = 1;
  RunCode("scrlx = 900", m_Chara);
  EXPECT_EQ(g_Stage.m_AutoSpeedX, 480);
  ASSERT_EQ(g_Play.AutoScrolls.size(), 1u);
  EXPECT_EQ(g_Play.AutoScrolls[0].nSpeed, 480);
  EXPECT_EQ(g_Play.AutoScrolls[0].bOn, 1);

  g_Play.nTimeLeft = 40;
  RunCode("sys.time = sys.time - 50", m_Chara);
  EXPECT_EQ(g_Play.nTimeLeft, 0);
  // A character status has no character after "sys.".
  EXPECT_EQ(RunCode("sys.hp = 1", m_Chara), 0);
}

}  // namespace
