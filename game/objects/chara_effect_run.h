#pragma once
// The running character effect of a character and the animations its flows'
// commands start. The character core holds and resets them; starting,
// stepping and drawing them is the character drawing's.
#include <cstdint>

#include "datamodel/db_records.h"
#include "foundation/anim.h"

// Effect state as it is precomputed once per CharaEffect entry.
struct cCharaEffectState {
  int32_t m_nIndex = 0;
  const cDbCharaEffect* m_lpEntry = nullptr;
  int32_t m_nStart = 0;
  int32_t m_nEnd = 0;
  double m_dValue = 0;
  double m_dStep = 0;
  double m_dHold = 0;
  int32_t m_nTime = 0;  // tenths of a second
  int32_t m_nFrame = 0;
  int32_t m_bToggle = 0;
};

class cCharaEffectRun {
 public:
  int16_t m_sId = 0;  // 0: none
  const cDbCharaEffect* m_lpEntry = nullptr;
  int32_t m_nMode = 0;  // 0 forward, 1 reversed, 2 forward then reversed
  int32_t m_bRepeat = 0;
  int32_t m_bReversed = 0;
  int32_t m_nSpare = 0;
  cCharaEffectState m_State;

  // No effect and the state at its start.
  void Reset() { *this = cCharaEffectRun(); }
  void Start(int id, int mode, int repeat);
};

// An animation started by a command of a running flow.
struct cCharaAnime {
  cAnimPattern m_Anim;
  int32_t m_bTimed = 0;
  int32_t m_nCount = 0;
  int32_t m_nCount2 = 0;
  int32_t m_nFlowId = 0;
  int32_t m_bStopped = 0;
};
