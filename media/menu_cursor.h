#pragma once
// The menu-cursor stack: one cursor position per open menu level, and the
// sound-effect volume table of the options. Portable.
#include <cstdint>

#include "foundation/checked.h"

struct MENUPOS {
  int32_t nCol;
  int32_t nRow;
  int32_t nX;
  int32_t nY;
};

// Input direction word of the player input.
enum : int {
  DIR_LEFT = 1,
  DIR_RIGHT = 2,
  DIR_UP = 4,
  DIR_DOWN = 8,
};

class cMenuCursor {
 public:
  MENUPOS* m_lpCur = nullptr;
  MENUPOS* m_lpPrev = nullptr;
  cCheckedVector<MENUPOS> m_Levels;

  cMenuCursor();
  void Reset();
  void Push(int copy);
  void Pop(int mode);
  void Move(int dir, int x0, int y0, int pitchX, int pitchY, int cols, int rows);
  void MoveScroll(int dir, int vertical, int* top, int origin, int pitch, int other, int visible, int total,
                  int pageSteps);
  int Levels() const { return static_cast<int>(m_Levels.size()); }

 private:
  void Relink();
};

extern cMenuCursor g_MenuCursor;

// How many times the cursor sound plays for this input and mode (0, 1 or 2):
// mode bit 1 sounds on left/right, bit 2 on up/down.
int CursorSeCount(int dir, int mode);

// Sound-effect volume setting 0-10 to the override volume of the sound table;
// 0 means no override (full volume).
constexpr int kSeVolumeSteps = 11;
extern const int g_SeVolumeTable[kSeVolumeSteps];
int SeVolumeOverride(int setting);
