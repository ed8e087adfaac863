/*
 * Checks the rules for editing conditions without opening a dialog: the defaults of a new
 * condition, which controls a choice of source and comparand enables, and the rows of the name
 * lists. The functions take plain numbers and fill a structure or vector owned by the caller. The
 * lists also read globals, so the system flag descriptions must be filled before flags are listed,
 * and the last test sizes and clears the common variable names itself.
 */
#include "editor/objects/cond_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "datamodel/globals.h"
#include "datamodel/stage.h"

namespace {

// Plain strings let a whole list be compared with literals in one expectation.
std::vector<std::string> Rows(const std::vector<cString>& v) { return {v.begin(), v.end()}; }

TEST(CondRulesTest, NewConditionsStartWithTheirDefaults) {
  // Kinds 1 to 3 compare a variable, and they start at 1 because the variable lists begin there,
  // not at 0.
  for (int kind : {1, 2, 3}) {
    cCond c;
    SetNewCondDefaults(c, kind);
    EXPECT_EQ(c.m_LeftVar, 1) << kind;
  }
  cCond status;
  SetNewCondDefaults(status, 4);
  EXPECT_EQ(status.m_LeftVar, 1);
  EXPECT_EQ(status.m_RightVar, 1);
  cCond flag;
  SetNewCondDefaults(flag, 5);
  EXPECT_EQ(flag.m_LeftItem, 1) << "透明";
  cCond distance;
  SetNewCondDefaults(distance, 7);
  EXPECT_EQ(distance.m_Value, 10);
  // The right variable is 0 here, while a status condition of kind 4 starts it at 1.
  EXPECT_EQ(distance.m_RightVar, 0);
  EXPECT_EQ(distance.m_RightKind, 1);
  EXPECT_EQ(distance.m_RightObject, 1);
}

TEST(CondRulesTest, TheStatusDialogEnablesBySourceAndComparand) {
  struct Case {
    const char* what;
    cStatusCondChoice choice;
    // left target+status, scope, var, rename, var list; constant, random,
    // right target+status, right scope, right var, right rename, right list
    int l, ls, lv, lr, llist, k, r, rt, rs, rv, rr, rlist;
  };
  // The arguments are kind, target, status and scope, first for the left side and then for the
  // right. Left kind 0 is a target's status and 1 a variable; right kinds 0 to 3 are a constant, a
  // random value, a status and a variable.
  auto choice = [](int lk, int lt, int lst, int lsc, int rk, int rt, int rst, int rsc) {
    cStatusCondChoice c;
    c.nLeftKind = lk, c.nLeftTarget = lt, c.nLeftStatus = lst, c.nLeftScope = lsc;
    c.nRightKind = rk, c.nRightTarget = rt, c.nRightStatus = rst, c.nRightScope = rsc;
    return c;
  };
  // Status 0 of a character target is a character variable, so it enables the variable box but
  // neither scope nor rename. For target 5, status 0 is 時間 and needs no variable. Scope counts
  // only for a variable source: the fourth case passes right scope 1 with a status and still gets
  // the character list.
  const Case cases[] = {
      {"HP against a constant", choice(0, 0, 1, 0, 0, 0, 0, 0), 1, 0, 0, 0, CONDVAR_NONE, 1, 0, 0, 0, 0, 0, CONDVAR_NONE},
      {"a character variable against a random value", choice(0, 2, 0, 0, 1, 0, 0, 0), 1, 0, 1, 0, CONDVAR_CHARA, 0, 1, 0,
       0, 0, 0, CONDVAR_NONE},
      {"the system's status 0 has no variable", choice(0, 5, 0, 0, 2, 5, 0, 0), 1, 0, 0, 0, CONDVAR_NONE, 0, 0, 1, 0, 0,
       0, CONDVAR_NONE},
      {"a stage variable against a status's character variable", choice(1, 0, 0, 1, 2, 3, 0, 1), 0, 1, 1, 1,
       CONDVAR_STAGE, 0, 0, 1, 0, 1, 0, CONDVAR_CHARA},
      {"a common variable against a stage variable", choice(1, 0, 0, 0, 3, 0, 0, 1), 0, 1, 1, 1, CONDVAR_COMMON, 0, 0, 0,
       1, 1, 1, CONDVAR_STAGE},
  };
  for (const Case& c : cases) {
    const cStatusCondEnables e = StatusCondEnables(c.choice);
    EXPECT_EQ(e.bLeftTarget, c.l) << c.what;
    // Target and status are switched together, so one expected value serves both; the right side
    // does the same with rt.
    EXPECT_EQ(e.bLeftStatus, c.l) << c.what;
    EXPECT_EQ(e.bLeftScope, c.ls) << c.what;
    EXPECT_EQ(e.bLeftVar, c.lv) << c.what;
    EXPECT_EQ(e.bLeftRename, c.lr) << c.what;
    EXPECT_EQ(e.nLeftVarList, c.llist) << c.what;
    EXPECT_EQ(e.bConstant, c.k) << c.what;
    EXPECT_EQ(e.bRandom, c.r) << c.what;
    EXPECT_EQ(e.bRightTarget, c.rt) << c.what;
    EXPECT_EQ(e.bRightStatus, c.rt) << c.what;
    EXPECT_EQ(e.bRightScope, c.rs) << c.what;
    EXPECT_EQ(e.bRightVar, c.rv) << c.what;
    EXPECT_EQ(e.bRightRename, c.rr) << c.what;
    EXPECT_EQ(e.nRightVarList, c.rlist) << c.what;
  }
}

TEST(CondRulesTest, TheTargetDecidesTheStatusesAndFlags) {
  std::vector<cString> rows;
  MakeStatusNameList(rows, 0);
  EXPECT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[1], "HP");
  MakeStatusNameList(rows, 5);
  EXPECT_EQ(Rows(rows), (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
  EXPECT_EQ(CondStatusDesc(1)->bPercentInCond, 1);
  EXPECT_EQ(CondStatusDesc(5)->bPercentInCond, 0) << "キャラID";
  // The 15 statuses have indexes 0 to 14, so 15 is the first without a description.
  EXPECT_EQ(CondStatusDesc(15), nullptr);

  FillSystemFlagDescs(ScrollTypeNames, ScrollTypeNames);
  // Starting at -1 shows that the call really writes the offset.
  int offset = -1;
  MakeFlagNameList(rows, 0, &offset);
  // The offset is the number of the first row: row 0 is flag 1, 透明, which is also the flag a new
  // condition of kind 5 starts with.
  EXPECT_EQ(offset, 1);
  EXPECT_EQ(rows.size(), 6u) << "消滅 is not offered";
  EXPECT_EQ(rows[0], "透明");
  MakeFlagNameList(rows, 5, &offset);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(Rows(rows), (std::vector<std::string>{"横スクロール", "縦スクロール"}));
  MakeFlagValueList(rows, 0, 5, &offset);
  EXPECT_EQ(offset, 1) << "巨大化 counts from 1";
  EXPECT_EQ(rows[0], "しない");
  MakeFlagValueList(rows, 5, 1, &offset);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(rows.size(), 2u);
  // The system has just flags 0 and 1, so flag 2 leaves the list empty instead of keeping the
  // earlier rows.
  MakeFlagValueList(rows, 5, 2, &offset);
  EXPECT_TRUE(rows.empty());
}

TEST(CondRulesTest, VariableListsStartAtVariableOne) {
  // Four entries give three rows, since entry 0 is skipped. An unnamed variable keeps its number
  // and the space after it.
  CommonVarNames.resize(4);
  CommonVarNames[1].m_VarName = "a";
  std::vector<cString> rows;
  MakeCondVarNameList(rows, CONDVAR_COMMON);
  EXPECT_EQ(Rows(rows), (std::vector<std::string>{"001 a", "002 ", "003 "}));
  MakeCondVarNameList(rows, CONDVAR_CHARA);
  EXPECT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "1 キャラ変数-1");
  MakeCondVarNameList(rows, CONDVAR_NONE);
  EXPECT_TRUE(rows.empty());
  // The names are global, so they are cleared for the tests that follow. The checks above don't
  // abort the test, so this line is reached even when one fails.
  CommonVarNames.clear();
}

}  // namespace
