/*
 * Tests the rules for the dialogs of commands that change what is displayed: vanishing, graphics,
 * effects, pictures, screen colour and arrangement parameters. The functions take plain choices
 * such as a sheet, a position or a kind, and return enable flags, number ranges or list rows, so
 * no window is needed. The arrange test builds its parameter table before it asks for rows.
 */
#include "editor/commands/show_cmd_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/arrange.h"

TEST(ShowCmdRulesTest, VanishFiltersOnlyForCharactersAndShots) {
  // Indexed by target: 0 and 1 have the filters, 2 to 5 do not.
  const int expected[] = {1, 1, 0, 0, 0, 0};
  for (int target = 0; target < 6; ++target) EXPECT_EQ(VanishFiltersEnabled(target), expected[target]) << target;
}

TEST(ShowCmdRulesTest, GraphicRangesBySheet) {
  struct Case {
    int nSheet, nExc;
    // The offset range is symmetrical, so one maximum serves for both ends. On sheet 4 the cell
    // limit comes from the table: 5 entries give 1 to 4, as entry 0 is not offered.
    int bCell, nCellMax, bOffset, nOffsetMax, bPicker;
  } cases[] = {
      {0, 5, 1, 119, 0, 999, 1},  // ブロック
      {1, 5, 1, 119, 1, 19, 1},   // キャラ
      {2, 5, 1, 119, 0, 999, 1},  // アイテム
      {3, 5, 1, 119, 0, 999, 1},  // ショット
      {4, 5, 1, 4, 1, 239, 0},    // 専用bmp of 4 entries past 0
  };
  for (const Case& c : cases) {
    const cGraphicCmdRange r = GraphicCmdRange(c.nSheet, c.nExc);
    EXPECT_EQ(r.bCell, c.bCell) << c.nSheet;
    EXPECT_EQ(r.nCellMin, 1) << c.nSheet;
    EXPECT_EQ(r.nCellMax, c.nCellMax) << c.nSheet;
    EXPECT_EQ(r.bOffset, c.bOffset) << c.nSheet;
    EXPECT_EQ(r.nOffsetMax, c.nOffsetMax) << c.nSheet;
    EXPECT_EQ(-r.nOffsetMin, c.nOffsetMax) << c.nSheet;
    EXPECT_EQ(r.bPicker, c.bPicker) << c.nSheet;
  }
  // A table of entry 0 alone offers nothing: the number is disabled and keeps
  // whatever it holds, never a range of 1 .. 0.
  for (int count : {0, 1}) {
    const cGraphicCmdRange r = GraphicCmdRange(4, count);
    EXPECT_FALSE(r.bCell);
    EXPECT_LE(r.nCellMin, r.nCellMax);
    // The disabled range must still take in 0 to 119, so that a number kept from another sheet is
    // not pushed to a new value.
    EXPECT_LE(r.nCellMin, 0);
    EXPECT_GE(r.nCellMax, 119);
  }
}

// Effect 0 switches both groups off whatever the position. With an effect chosen the placement is
// on, and the coordinates also need position 3 or 4: position 2 is not enough.
TEST(ShowCmdRulesTest, EffectPlacement) {
  struct Case {
    int nEffect, nPos, bPlacement, bCoords;
  } cases[] = {{0, 3, 0, 0}, {0, 0, 0, 0}, {1, 0, 1, 0}, {2, 1, 1, 0}, {1, 2, 1, 0}, {1, 3, 1, 1}, {5, 4, 1, 1}};
  for (const Case& c : cases) {
    const cEffectCmdEnables e = EffectCmdEnables(c.nEffect, c.nPos);
    EXPECT_EQ(e.bPlacement, c.bPlacement) << c.nEffect << "/" << c.nPos;
    EXPECT_EQ(e.bCoordinates, c.bCoords) << c.nEffect << "/" << c.nPos;
  }
}

TEST(ShowCmdRulesTest, PictureByRowTimeAndInstant) {
  struct Case {
    const char* lpWhat;
    // The values stand for the row, the ID switch, the position, the time type and the instant
    // switch. Row 0 erases, which leaves just the ID usable. Time type 0 waits for a key and
    // forces the pause on, 1 lasts until the stage ends and forces it off, and 2 runs for a set
    // time and leaves the pause to the user.
    cPictureCmdState s;
    int bId, bPlacement, bCoords, bFollow, bTime, bInstant, bPause, nPause, bOne;
  } cases[] = {
      {"erase with an ID", {0, 1, 3, 2, 0}, 1, 0, 0, 0, 0, 0, 0, PAUSE_KEEP, 0},
      {"erase without", {0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, PAUSE_KEEP, 0},
      {"until a key", {1, 0, 0, 0, 1}, 0, 1, 0, 0, 0, 0, 0, PAUSE_ON, 0},
      {"until the stage ends", {2, 1, 4, 1, 0}, 1, 1, 1, 1, 0, 0, 0, PAUSE_OFF, 0},
      {"for a time", {1, 0, 3, 2, 0}, 0, 1, 1, 1, 1, 1, 1, PAUSE_KEEP, 0},
      {"instant", {1, 0, 1, 2, 1}, 0, 1, 0, 1, 0, 1, 1, PAUSE_KEEP, 1},
  };
  for (const Case& c : cases) {
    const cPictureCmdEnables e = PictureCmdEnables(c.s);
    EXPECT_EQ(e.bId, c.bId) << c.lpWhat;
    EXPECT_EQ(e.bPlacement, c.bPlacement) << c.lpWhat;
    EXPECT_EQ(e.bCoordinates, c.bCoords) << c.lpWhat;
    EXPECT_EQ(e.bFollow, c.bFollow) << c.lpWhat;
    EXPECT_EQ(e.bTime, c.bTime) << c.lpWhat;
    EXPECT_EQ(e.bInstant, c.bInstant) << c.lpWhat;
    EXPECT_EQ(e.bPause, c.bPause) << c.lpWhat;
    EXPECT_EQ(e.nPauseForced, c.nPause) << c.lpWhat;
    EXPECT_EQ(e.bTimeIsOne, c.bOne) << c.lpWhat;
  }
}

TEST(ShowCmdRulesTest, ScreenColourRestoreAndFlashes) {
  // Restoring overrides the flash argument: the count stays off although the second value is 1,
  // and the instant box must be unticked as well as disabled.
  cScreenColorEnables e = ScreenColorEnables(1, 1);
  EXPECT_FALSE(e.bColor || e.bInstant || e.bFlashCount);
  EXPECT_TRUE(e.bUncheckInstant);
  e = ScreenColorEnables(0, 0);
  EXPECT_TRUE(e.bColor && e.bInstant);
  EXPECT_FALSE(e.bFlashCount || e.bUncheckInstant);
  EXPECT_TRUE(ScreenColorEnables(0, 1).bFlashCount);
}

TEST(ShowCmdRulesTest, ArrangeRowsByKind) {
  BuildArrangeParamTable();
  std::vector<cString> rows;
  EXPECT_EQ(MakeArrangeParamRows(rows, 34), 1);
  // The size is asserted before rows[0] is read.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::string(rows[0].c_str()), "背景番号");
  EXPECT_EQ(MakeArrangeParamRows(rows, 11), 1);
  EXPECT_EQ(rows.size(), 29u);
  EXPECT_EQ(MakeArrangeParamRows(rows, 2), 1);
  EXPECT_EQ(std::string(rows[4].c_str()), "角度");
  // A kind without parameters returns 0 but still fills the list with one row saying so, replacing
  // the rows of the kind before it.
  for (int kind : {1, 23, 39, 0, 40, -1}) {
    EXPECT_EQ(MakeArrangeParamRows(rows, kind), 0) << kind;
    ASSERT_EQ(rows.size(), 1u) << kind;
    EXPECT_EQ(std::string(rows[0].c_str()), "×　非対応") << kind;
  }
  MakeArrangeVarRows(rows, 2);
  // Eight rather than nine shows that the row left by the loop was replaced, not added to.
  EXPECT_EQ(rows.size(), 8u);
}

// An index past the end falls to the last row: 5 with two rows becomes 1. One below the lowest
// value is raised to it. With no rows there is nothing to clamp to, so 7 stays 7.
TEST(ShowCmdRulesTest, StoredValuesPastTheRowsAreClamped) {
  EXPECT_EQ(ClampToRows(5, 0, 2), 1);   // kind 2's sixth row, kind 34 has one
  EXPECT_EQ(ClampToRows(0, 1, 10), 1);
  EXPECT_EQ(ClampToRows(4, 1, 10), 4);
  EXPECT_EQ(ClampToRows(7, 0, 0), 7);
}
