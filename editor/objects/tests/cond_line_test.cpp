/*
 * Checks the one-line text that FormatConditionLine writes for a condition, first with numbers
 * inside their tables and then with numbers outside them. A case starts from Cond, which sets just
 * the kind, changes the fields it needs and passes the result through Line. The wording also
 * depends on globals: the variable names, the system flag descriptions and whether a character
 * sheet is open. The fixture fills the names and descriptions before a test, and afterwards clears
 * the names and resets the sheet pointer.
 */
#include "editor/objects/cond_line.h"

#include <gtest/gtest.h>

#include <string>

#include "datamodel/command_kinds.h"
#include "datamodel/globals.h"
#include "editor/main/editor_globals.h"

namespace {

// Fields other than the kind keep their constructed values, and the cases lean on that: one that
// sets no value and no comparison reads "0 である". The kind is stored in 8 signed bits, so -1
// survives the cast.
cCond Cond(int kind) {
  cCond c;
  c.m_Kind = static_cast<int8_t>(kind);
  return c;
}

class CondLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The system's scroll flags take their option names from these tables, so this must run before
    // a line about 縦スクロール is formatted.
    FillSystemFlagDescs(ScrollTypeNames, ScrollTypeNames);
    CommonVarNames.resize(kCommonVarCount);
    // Entries 5 and 12 get names because the cases refer to them; they show up as "005 coin" and
    // "012 door".
    CommonVarNames[5].m_VarName = "coin";
    Stage.m_VarNames.resize(kStageVarCount);
    Stage.m_VarNames[12].m_VarName = "door";
  }
  void TearDown() override {
    CommonVarNames.clear();
    Stage.m_VarNames.clear();
    // The last test points this at a local vector. Left set, it would dangle and later tests would
    // read target 0 as 自分.
    g_pCharaSheet = nullptr;
  }
  static std::string Line(const cCond& c) {
    cString out;
    FormatConditionLine(out, c);
    return out;
  }
};

TEST_F(CondLineTest, EveryKindReadsAsOneLine) {
  struct Case {
    const char* what;
    cCond cond;
    const char* line;
  };
  // The generic parameter takes a different lambda per case, and the comma operators inside those
  // lambdas set several fields in one statement.
  auto with = [](int kind, auto set) {
    cCond c = Cond(kind);
    set(c);
    return c;
  };
  // For values, comparisons 0 to 4 read である, でない, 以上, 以下 and より上. The right side is a constant for
  // kind 0, a random range for 1, a target's status for 2 and a variable for 3. Target 5 is the
  // system, whose name is left out, so its score reads "スコア が 100 より上". States and distances word
  // their comparison differently: 1 gives でないなら and 外.
  const Case cases[] = {
      {"common variable", with(1, [](cCond& c) { c.m_LeftVar = 5, c.m_Value = 3, c.m_Compare = 2; }),
       "コモン変数条件 ： 「005 coin」 が 3 以上"},
      {"stage variable", with(2, [](cCond& c) { c.m_LeftVar = 12, c.m_Value = -1, c.m_Compare = 1; }),
       "ステージ変数条件 ： 「012 door」 が -1 でない"},
      {"character variable 1 is entry 0", with(3, [](cCond& c) { c.m_LeftVar = 1, c.m_Value = 4; }),
       "キャラ変数条件 ： キャラ変数 「1 キャラ変数-1」が 4 である"},
      {"a random comparison",
       with(4, [](cCond& c) { c.m_LeftItem = 1, c.m_RightKind = 1, c.m_RandomMin = 10, c.m_RandomMax = 20, c.m_Compare = 3; }),
       "ステータス条件 ： 主人公 の HP が 10～20 以下"},
      {"a percentage", with(4, [](cCond& c) { c.m_LeftItem = 1, c.m_Value = 50, c.m_Percent = 1, c.m_Compare = 2; }),
       "ステータス条件 ： 主人公 の HP が 50% 以上"},
      {"the system target", with(4, [](cCond& c) { c.m_LeftObject = 5, c.m_LeftItem = 3, c.m_Value = 100, c.m_Compare = 4; }),
       "ステータス条件 ： スコア が 100 より上"},
      {"a character variable of a target",
       with(4, [](cCond& c) { c.m_LeftObject = 2, c.m_LeftItem = 0, c.m_LeftVar = 3, c.m_Value = 1; }),
       "ステータス条件 ： ターゲット2 の 「3 キャラ変数-3」 が 1 である"},
      {"a variable against a target's status",
       with(4, [](cCond& c) { c.m_LeftKind = 1, c.m_LeftVar = 5, c.m_RightKind = 2, c.m_RightObject = 1, c.m_RightItem = 2; }),
       "ステータス条件 ： 「005 coin」が ターゲット1 の SP である"},
      {"a status against a stage variable",
       with(4, [](cCond& c) { c.m_LeftObject = 5, c.m_LeftItem = 0, c.m_RightKind = 3, c.m_RightScope = 1, c.m_RightVar = 12; }),
       "ステータス条件 ： 時間 が 「012 door」 である"},
      {"巨大化 counts from 1: value 1 is its first option",
       with(5, [](cCond& c) { c.m_LeftItem = 5, c.m_LeftVar = 1; }), "ステータス条件2 ： 主人公 の 巨大化 が しない である"},
      {"a scroll flag", with(5, [](cCond& c) { c.m_LeftObject = 5, c.m_LeftItem = 1, c.m_LeftVar = 1, c.m_Compare = 1; }),
       "ステータス条件2 ： 縦スクロール が オートスクロール でない"},
      {"a state", with(6, [](cCond& c) { c.m_LeftObject = 3, c.m_LeftItem = 2, c.m_Compare = 1; }),
       "ステータス条件3 ： ターゲット3 が ブロックに乗っている(ブロックキャラも含む) でないなら"},
      {"a distance", with(7, [](cCond& c) { c.m_LeftObject = 0, c.m_Direction = 6, c.m_Value = 10, c.m_Compare = 1; }),
       "距離条件 ： 主人公 が 円 10 外"},
      {"no kind yet", Cond(0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.cond), c.line) << c.what;
}

// A bad number replaces just its own part with "?" and the rest of the line is still written. An
// unknown kind has no layout to fill, so the whole line is "?", unlike kind 0, which gives an
// empty line.
TEST_F(CondLineTest, NumbersOutsideTheirTablesShowAQuestionMark) {
  struct Case {
    const char* what;
    cCond cond;
    const char* line;
  };
  auto with = [](int kind, auto set) {
    cCond c = Cond(kind);
    set(c);
    return c;
  };
  // Variable numbers stay visible when the name can't be found, as in "1000 ?", while a character
  // variable outside 1 to 8 loses its number too. 巨大化 is tried with 0, just below its first value,
  // and 透明 with 2, just past its options.
  const Case cases[] = {
      {"kind 8", Cond(8), "?"},
      {"kind -1", Cond(-1), "?"},
      {"character variable 0", with(3, [](cCond& c) { c.m_LeftVar = 0; }), "キャラ変数条件 ： キャラ変数 「?」が 0 である"},
      {"character variable 9", with(3, [](cCond& c) { c.m_LeftVar = 9, c.m_Compare = 8; }),
       "キャラ変数条件 ： キャラ変数 「?」が 0 ?"},
      {"comparison -1", with(1, [](cCond& c) { c.m_LeftVar = 1000, c.m_Compare = -1; }),
       "コモン変数条件 ： 「1000 ?」 が 0 ?"},
      {"target 6, status 15", with(4, [](cCond& c) { c.m_LeftObject = 6, c.m_LeftItem = 15, c.m_RightKind = 4; }),
       "ステータス条件 ： ? の ? が ? である"},
      {"system status 5", with(4, [](cCond& c) { c.m_LeftObject = 5, c.m_LeftItem = 5; }), "ステータス条件 ： ? が 0 である"},
      {"variable scope 2", with(4, [](cCond& c) { c.m_LeftKind = 1, c.m_LeftScope = 2, c.m_LeftVar = 1; }),
       "ステータス条件 ： 「001 ?」が 0 である"},
      {"flag 7", with(5, [](cCond& c) { c.m_LeftItem = 7; }), "ステータス条件2 ： 主人公 の ? が ? である"},
      {"a value past the options", with(5, [](cCond& c) { c.m_LeftItem = 1, c.m_LeftVar = 2; }),
       "ステータス条件2 ： 主人公 の 透明 が ? である"},
      {"巨大化 value 0", with(5, [](cCond& c) { c.m_LeftItem = 5, c.m_LeftVar = 0; }),
       "ステータス条件2 ： 主人公 の 巨大化 が ? である"},
      {"scroll flag 2", with(5, [](cCond& c) { c.m_LeftObject = 5, c.m_LeftItem = 2; }), "ステータス条件2 ： ? が ? である"},
      {"state 5, truth 2", with(6, [](cCond& c) { c.m_LeftItem = 5, c.m_Compare = 2; }), "ステータス条件3 ： 主人公 が ? ?"},
      {"distance target 5, direction 7", with(7, [](cCond& c) { c.m_LeftObject = 5, c.m_Direction = 7; }),
       "距離条件 ： ? が ? 0 以内"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.cond), c.line) << c.what;
}

TEST_F(CondLineTest, ACharacterSheetNamesTargetZeroSelf) {
  std::vector<cString> names;
  // The second argument decides whether システム is added as the sixth name, at index 5.
  MakeTargetNameList(names, 0);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            (std::vector<std::string>{"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4"}));
  // Any open character sheet will do; only the pointer is read.
  g_pCharaSheet = reinterpret_cast<cCharaDataSheet*>(&names);
  // The filled vector is passed again and ends with six names, not eleven, so the call replaces
  // the old contents.
  MakeTargetNameList(names, 1);
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], "自分");
  EXPECT_EQ(names[5], "システム");
  // A fresh condition of kind 6 has target 0, state 0 and comparison 0, so this shows that the
  // formatted line follows the open sheet as the name list does.
  cCond c = Cond(6);
  EXPECT_EQ(Line(c), "ステータス条件3 ： 自分 が 左向き なら");
}

}  // namespace
