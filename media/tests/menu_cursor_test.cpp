/*
 * Drives a cMenuCursor through grid moves, scrolling list moves and its stack of levels, then
 * checks the two free functions for cursor sounds and volumes. Each test reads the position back
 * through m_lpCur, which follows the current level as levels are pushed and popped. Tests and
 * scroll cases start from a new cursor, so no position carries over between them.
 */
#include <gtest/gtest.h>

#include "media/menu_cursor.h"

TEST(MenuCursorTest, MoveWrapsAndPlacesTheCursor) {
  cMenuCursor c;
  // Up from row 0 wraps to the last of 3 rows, so nY = 96 + 2 * 16 = 128.
  c.Move(DIR_UP, 10, 96, 50, 16, 1, 3);
  EXPECT_EQ(c.m_lpCur->nRow, 2);
  EXPECT_EQ(c.m_lpCur->nY, 128);
  c.Move(DIR_DOWN, 10, 96, 50, 16, 1, 3);
  EXPECT_EQ(c.m_lpCur->nRow, 0);
  // Left wins over right, up over down.
  c.Move(DIR_LEFT | DIR_RIGHT | DIR_UP | DIR_DOWN, 10, 96, 50, 16, 4, 3);
  // Left from column 0 wraps to column 3 of 4, which puts nX at 10 + 3 * 50 = 160.
  EXPECT_EQ(c.m_lpCur->nCol, 3);
  EXPECT_EQ(c.m_lpCur->nRow, 2);
  EXPECT_EQ(c.m_lpCur->nX, 160);
  MENUPOS before = *c.m_lpCur;
  c.Move(DIR_DOWN, 0, 0, 1, 1, -1, 3);  // negative counts: nothing
  EXPECT_EQ(c.m_lpCur->nRow, before.nRow);
}

TEST(MenuCursorTest, MoveScrollCases) {
  struct Case {
    int dir, top, index, total, visible, page;
    int wantIndex, wantTop;
  };
  // A page step is one less than the visible rows, so one row stays in view: with 5 visible, index
  // 2 and top 0 become 6 and 4.
  const Case cases[] = {
      {DIR_RIGHT, 15, 17, 20, 5, 1, 19, 15},  // page down at the last page: last entry
      {DIR_RIGHT, 0, 2, 20, 5, 1, 6, 4},      // page down
      {DIR_LEFT, 0, 3, 20, 5, 1, 0, 0},       // page up at the top
      {DIR_LEFT, 8, 9, 20, 5, 1, 5, 4},       // page up
      {DIR_RIGHT, 0, 2, 20, 5, 0, 2, 0},      // no page steps
      {DIR_DOWN, 0, 4, 20, 5, 0, 5, 1},       // scrolls at the last visible row
      {DIR_UP, 3, 3, 20, 5, 0, 2, 2},         // scrolls at the top row
      {DIR_UP, 0, 0, 20, 5, 0, 0, 0},         // no wrap
      {DIR_DOWN, 1, 3, 3, 5, 0, 2, 0},        // fewer entries than rows
  };
  for (const Case& k : cases) {
    cMenuCursor c;
    c.m_lpCur->nRow = k.index;
    int top = k.top;
    c.MoveScroll(k.dir, 1, &top, 40, 16, 7, k.visible, k.total, k.page);
    EXPECT_EQ(c.m_lpCur->nRow, k.wantIndex) << k.dir << " " << k.index;
    EXPECT_EQ(top, k.wantTop) << k.dir << " " << k.index;
    // The height follows the row within the window, not the index in the list: index 6 with top 4
    // is drawn at 40 + 16 * 2 = 72.
    EXPECT_EQ(c.m_lpCur->nY, 40 + 16 * (k.wantIndex - k.wantTop));
    EXPECT_EQ(c.m_lpCur->nX, 7);
  }
}

TEST(MenuCursorTest, PushPopAndReset) {
  cMenuCursor c;
  c.Pop(0);  // one level: nothing
  EXPECT_EQ(c.Levels(), 1);
  EXPECT_EQ(c.m_lpPrev, nullptr);
  c.m_lpCur->nRow = 2;
  c.Push(0);
  EXPECT_EQ(c.m_lpCur->nRow, 0);
  EXPECT_EQ(c.m_lpPrev->nRow, 2);
  c.m_lpCur->nRow = 5;
  // Push(1) starts the new level from the current position, where Push(0) starts it at zero.
  c.Push(1);
  EXPECT_EQ(c.m_lpCur->nRow, 5);
  c.m_lpCur->nCol = 4;
  // Pop(2) carries the position down: column 4 was set only on the level being left.
  c.Pop(2);
  EXPECT_EQ(c.m_lpCur->nCol, 4);
  EXPECT_EQ(c.m_lpCur->nRow, 5);
  c.Pop(1);
  EXPECT_EQ(c.m_lpCur->nRow, 2);
  EXPECT_EQ(c.m_lpPrev, nullptr);
  c.Push(0);
  c.m_lpPrev->nRow = 9;
  c.Pop(0);
  EXPECT_EQ(c.m_lpCur->nRow, 0);
  c.Push(0);
  c.Push(0);
  c.m_lpCur->nX = 3;
  c.Reset();
  EXPECT_EQ(c.Levels(), 1);
  EXPECT_EQ(c.m_lpCur, &c.m_Levels[0]);
  EXPECT_EQ(c.m_lpCur->nX, 0);
}

TEST(MenuCursorTest, CursorSoundAndVolumeTable) {
  // The second argument selects which directions count: 1 sideways, 2 up and down, 3 both.
  EXPECT_EQ(CursorSeCount(DIR_LEFT, 1), 1);
  EXPECT_EQ(CursorSeCount(DIR_UP, 1), 0);
  EXPECT_EQ(CursorSeCount(DIR_DOWN, 2), 1);
  EXPECT_EQ(CursorSeCount(DIR_RIGHT | DIR_DOWN, 3), 2);
  EXPECT_EQ(SeVolumeOverride(0), -10000);
  EXPECT_EQ(SeVolumeOverride(4), -800);
  EXPECT_EQ(SeVolumeOverride(10), 0);
  // Out-of-range levels take the nearest end: 99 reads as 10, and -1 as 0.
  EXPECT_EQ(SeVolumeOverride(99), 0);
  EXPECT_EQ(SeVolumeOverride(-1), -10000);
}
