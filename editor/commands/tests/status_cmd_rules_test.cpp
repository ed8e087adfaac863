/*
 * Tests the rules of the dialogs that change a status, a variable or a flag. A cStatusCondChoice
 * describes both sides of the operation; StatusOpEnables turns it into enabled options and
 * variable lists, and StatusOpValueRange into limits. The same status number means different
 * things for different owners, because owner 5, the system, has its own table, so many cases pair
 * a character with the system.
 */
#include "editor/commands/status_cmd_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Values for the kind of the left side; the next enum holds those for the right side.
enum { kStatus = 0, kVariable = 1 };
enum { kConstant = 0, kRandom = 1, kRightStatus = 2, kRightVariable = 3 };

// Sets the left side alone. The scope and the right side keep their defaults until a test assigns
// them.
cStatusCondChoice Left(int kind, int owner, int status) {
  cStatusCondChoice c;
  c.nLeftKind = kind;
  c.nLeftTarget = owner;
  c.nLeftStatus = status;
  return c;
}

}  // namespace

// Status 2 is SP for target 4 but the scroll speed for owner 5, so the bar and the invincibility
// option vanish with the change of owner. HP and SP offer the percent mode in place of the plain
// percent option that defence and variables have.
TEST(StatusOpRulesTest, OptionsFollowTheLeftStatus) {
  struct Case {
    const char* lpWhat;
    int nKind, nOwner, nStatus;
    int bPercent, bMode, bBar, bInvincible;
  } cases[] = {
      {"HP of self", kStatus, 0, 1, 0, 1, 1, 1},
      {"SP of target 4", kStatus, 4, 2, 0, 1, 1, 1},
      {"character ID", kStatus, 0, 5, 0, 0, 0, 1},
      {"defence", kStatus, 2, 11, 1, 0, 0, 1},
      {"Z", kStatus, 1, 6, 0, 0, 0, 1},
      // The system's statuses are not a character's: no bar, no invincibility.
      {"system SP row (scroll speed)", kStatus, 5, 2, 1, 0, 0, 0},
      {"system time", kStatus, 5, 0, 1, 0, 0, 0},
      {"a variable", kVariable, 0, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const cStatusOpEnables e = StatusOpEnables(Left(c.nKind, c.nOwner, c.nStatus));
    EXPECT_EQ(e.bPercent, c.bPercent) << c.lpWhat;
    EXPECT_EQ(e.bPercentMode, c.bMode) << c.lpWhat;
    EXPECT_EQ(e.bBar, c.bBar) << c.lpWhat;
    EXPECT_EQ(e.bNoEffectIfInvincible, c.bInvincible) << c.lpWhat;
  }
}

// Status 0 of a character opens its character variables, which have no scope and cannot be
// renamed. A variable on either side has both, and its scope picks the list: 0 for common, 1 for
// stage.
TEST(StatusOpRulesTest, SidesAndVariableLists) {
  cStatusCondChoice c = Left(kStatus, 0, 0);  // キャラ変数 of self
  c.nRightKind = kRandom;
  cStatusOpEnables e = StatusOpEnables(c);
  EXPECT_TRUE(e.Sides.bLeftTarget && e.Sides.bLeftStatus && e.Sides.bLeftVar);
  EXPECT_FALSE(e.Sides.bLeftScope || e.Sides.bLeftRename);
  EXPECT_EQ(e.Sides.nLeftVarList, CONDVAR_CHARA);
  EXPECT_TRUE(e.Sides.bRandom);
  EXPECT_FALSE(e.Sides.bConstant || e.Sides.bRightTarget || e.Sides.bRightScope || e.Sides.bRightVar);

  c = Left(kVariable, 0, 0);
  c.nLeftScope = 1;
  c.nRightKind = kRightVariable;
  c.nRightScope = 0;
  e = StatusOpEnables(c);
  EXPECT_FALSE(e.Sides.bLeftTarget || e.Sides.bLeftStatus);
  EXPECT_EQ(e.Sides.nLeftVarList, CONDVAR_STAGE);
  EXPECT_TRUE(e.Sides.bLeftRename && e.Sides.bRightRename && e.Sides.bRightScope);
  EXPECT_EQ(e.Sides.nRightVarList, CONDVAR_COMMON);

  // The system has no character variables: its row 0 is 時間.
  c = Left(kStatus, 5, 0);
  c.nRightKind = kRightStatus;
  // The right side has status 0 too, but a character owns it, so it does get the character
  // variable list.
  c.nRightTarget = 1;
  c.nRightStatus = 0;
  e = StatusOpEnables(c);
  EXPECT_EQ(e.Sides.nLeftVarList, CONDVAR_NONE);
  EXPECT_EQ(e.Sides.nRightVarList, CONDVAR_CHARA);
  EXPECT_FALSE(e.Sides.bRightRename);
}

// The limits mirror each other except for status 7, which runs from -121 to 119. The last row uses
// number 5 as a variable and gets the wide range, not the 99 that status 5 has for a character.
TEST(StatusOpRulesTest, ValueRangesComeFromTheOwnersTable) {
  struct Case {
    int nKind, nOwner, nStatus;
    int32_t nMin, nMax;
  } cases[] = {
      {kStatus, 0, 1, -999999, 999999},  // HP
      {kStatus, 3, 5, -99, 99},          // キャラID
      {kStatus, 0, 7, -121, 119},        // マーク番号
      {kStatus, 5, 0, -999, 999},        // 時間
      {kStatus, 5, 1, -480, 480},        // 横スクロール速度
      {kStatus, 5, 3, -999999, 999999},  // スコア
      {kStatus, 5, 4, -99, 99},          // 残り人数
      {kVariable, 0, 5, -999999, 999999},
  };
  for (const Case& c : cases) {
    int32_t min = 0, max = 0;
    StatusOpValueRange(Left(c.nKind, c.nOwner, c.nStatus), &min, &max);
    EXPECT_EQ(min, c.nMin) << c.nOwner << " " << c.nStatus;
    EXPECT_EQ(max, c.nMax) << c.nOwner << " " << c.nStatus;
  }
}

// The system has five rows, so 9 becomes 4. A character has fifteen, so 9 stays and 20 becomes 14.
// Negative indexes go to 0.
TEST(StatusOpRulesTest, StatusIndexFitsTheOwnersRows) {
  EXPECT_EQ(ClampStatusIndex(5, 9), 4);
  EXPECT_EQ(ClampStatusIndex(5, 3), 3);
  EXPECT_EQ(ClampStatusIndex(0, 9), 9);
  EXPECT_EQ(ClampStatusIndex(0, 20), 14);
  EXPECT_EQ(ClampStatusIndex(2, -1), 0);
}

TEST(StatusOp2RulesTest, FlagRowsAndMinimums) {
  std::vector<cString> rows;
  MakeCommandFlagNameList(rows, 0);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(std::string(rows[0].c_str()), "消滅");
  EXPECT_EQ(std::string(rows[5].c_str()), "巨大化");
  // The minimum depends on the flag: row 5, 巨大化, starts at 1 and row 1 at 0.
  EXPECT_EQ(CommandFlagMin(0, 5), 1);
  EXPECT_EQ(CommandFlagMin(3, 1), 0);
  MakeCommandFlagNameList(rows, 5);
  EXPECT_EQ(rows.size(), 2u);
  // Row 7 lies past the system's two rows and must still give a minimum of 0.
  EXPECT_EQ(CommandFlagMin(5, 7), 0);
}
