/*
 * Keeps a stack of menu positions and moves the top one by direction bits. Every change of depth
 * is followed by Relink, so m_lpCur and m_lpPrev point into the vector's current storage. Move and
 * MoveScroll then update the indices and derived coordinates through m_lpCur.
 */
#include "media/menu_cursor.h"

#include <algorithm>

cMenuCursor g_MenuCursor;

const int g_SeVolumeTable[kSeVolumeSteps] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};

int SeVolumeOverride(int setting) {
  setting = std::clamp(setting, 0, kSeVolumeSteps - 1);
  return g_SeVolumeTable[setting];
}

int CursorSeCount(int dir, int mode) {
  int n = 0;
  if ((mode & 1) && (dir & (DIR_LEFT | DIR_RIGHT))) ++n;
  if ((mode & 2) && (dir & (DIR_UP | DIR_DOWN))) ++n;
  return n;
}

cMenuCursor::cMenuCursor() { Reset(); }

// The level pointers go stale whenever the vector grows or shrinks.
void cMenuCursor::Relink() {
  int n = Levels();
  m_lpCur = &m_Levels.At(n - 1);
  m_lpPrev = n >= 2 ? &m_Levels.At(n - 2) : nullptr;
}

void cMenuCursor::Reset() {
  m_Levels.assign(1, MENUPOS{});
  Relink();
}

void cMenuCursor::Push(int copy) {
  m_Levels.push_back(MENUPOS{});
  // Reads by index, since push_back may have moved the storage and m_lpCur is stale until Relink.
  if (copy == 1 && Levels() >= 2) m_Levels.At(Levels() - 1) = m_Levels.At(Levels() - 2);
  Relink();
}

// The last level is never removed. Mode 0 zeroes the uncovered level, mode 2 gives it the popped
// position, and other modes leave it as it was.
void cMenuCursor::Pop(int mode) {
  if (Levels() < 2) return;
  MENUPOS popped = m_Levels.back();
  m_Levels.pop_back();
  Relink();
  if (mode == 0) *m_lpCur = MENUPOS{};
  if (mode == 2) *m_lpCur = popped;
}

namespace {
// An index that leaves 0..count - 1 comes back at the other end.
int Wrap(int index, int count) {
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}
}  // namespace

void cMenuCursor::Move(int dir, int x0, int y0, int pitchX, int pitchY, int cols, int rows) {
  if (cols < 0 || rows < 0) return;
  MENUPOS& p = *m_lpCur;
  if (dir & DIR_LEFT)
    --p.nCol;
  else if (dir & DIR_RIGHT)
    ++p.nCol;
  // Tested apart from left/right, so a diagonal moves both indices.
  if (dir & DIR_UP)
    --p.nRow;
  else if (dir & DIR_DOWN)
    ++p.nRow;
  p.nCol = Wrap(p.nCol, cols);
  p.nRow = Wrap(p.nRow, rows);
  p.nX = x0 + pitchX * p.nCol;
  p.nY = y0 + pitchY * p.nRow;
}

void cMenuCursor::MoveScroll(int dir, int vertical, int* top, int origin, int pitch, int other, int visible,
                             int total, int pageSteps) {
  MENUPOS& p = *m_lpCur;
  int& index = vertical == 1 ? p.nRow : p.nCol;
  int& t = *top;
  if (dir & DIR_UP) {
    if (index == t) --t;
    --index;
  } else if (dir & DIR_DOWN) {
    // The window scrolls only when the cursor is already on its last visible entry.
    if (index - t >= visible - 1) ++t;
    ++index;
  }
  if (pageSteps) {
    if (dir & DIR_RIGHT) {
      if (t == total - visible) {
        index = total - 1;
      } else {
        // Paging overlaps by one entry: with 5 visible, top 0 and index 2 become 4 and 6.
        t += visible - 1;
        index += visible - 1;
      }
    } else if (dir & DIR_LEFT) {
      if (t == 0) {
        index = 0;
      } else {
        t -= visible - 1;
        index -= visible - 1;
      }
    }
  }
  // Steps and pages may overshoot; clamping stops them at the ends instead of wrapping as Move
  // does. With total 20 and visible 5, top 18 becomes 15.
  index = std::clamp(index, 0, std::max(total - 1, 0));
  t = std::clamp(t, 0, std::max(total - visible, 0));
  int along = origin + pitch * (index - t);
  if (vertical == 1) {
    p.nY = along;
    p.nX = other;
  } else {
    p.nX = along;
    p.nY = other;
  }
}
