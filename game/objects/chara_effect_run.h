#pragma once
// The running character effect of a character and the animations its flows'
// commands start. An effect's value runs from its start to its end over its
// time, once per drawn frame; every CharaEffect entry is precomputed at
// start-up into a forward and a reversed state, which a run copies.
#include <cstdint>

#include "datamodel/db_records.h"
#include "foundation/anim.h"
#include "foundation/checked.h"

// Effect state as it is precomputed once per CharaEffect entry.
struct cCharaEffectState {
  int32_t m_nIndex = 0;
  const cDbCharaEffect* m_lpEntry = nullptr;
  int32_t m_nStart = 0;
  int32_t m_nEnd = 0;
  double m_dValue = 0;
  double m_dStep = 0;  // per drawn frame
  double m_dHold = 0;  // tenths of a second held so far
  int32_t m_nTime = 0;  // tenths of a second
  int32_t m_nFrame = 0;  // wave phase in degrees, or frames of a blink interval
  int32_t m_bToggle = 0;  // blinks: the image is shown (点滅) or left out (半透明)
};

typedef cCheckedVector<cCharaEffectState> cCharaEffectStates;

// Forward states of every CharaEffect entry, and the states with start and
// end exchanged ("反転実行").
extern cCharaEffectStates g_CharaEffectStates;
extern cCharaEffectStates g_CharaEffectStatesReversed;

// Run modes.
enum eCharaEffectMode { CHARAEFFECT_FORWARD = 0, CHARAEFFECT_REVERSED = 1, CHARAEFFECT_PINGPONG = 2 };

class cCharaEffectRun {
 public:
  int16_t m_sId = 0;  // 0: none
  const cDbCharaEffect* m_lpEntry = nullptr;
  int32_t m_nMode = 0;  // eCharaEffectMode
  int32_t m_bRepeat = 0;
  int32_t m_bReversed = 0;  // the reversed table is in use
  cCharaEffectState m_State;

  // No effect and the state at its start.
  void Reset() { *this = cCharaEffectRun(); }
  // Id 0 stops the effect; another id is read from the tables with checked access.
  void Start(int id, int mode, int repeat);
  // Once per drawn frame that is not frozen; 1 when the run has finished.
  int Step();
  // The same effect from its start again; ping-pong turns round.
  void Restart();
  void CopyFrom(const cCharaEffectState& state);
};

// One entry of the forward (reversed 0) or reversed table. The reversed
// state reads the database's working copy, whose entry is made from the
// database entry with start and end exchanged.
void PrecomputeCharaEffect(cCharaEffectState& state, int index, int reversed);
// Both tables for every entry of the database's CharaEffect table.
void BuildCharaEffectStates(cCharaEffectStates& normal, cCharaEffectStates& reversed);

// An animation started by a command of a running flow.
struct cCharaAnime {
  cAnimPattern m_Anim;
  int32_t m_bTimed = 0;
  int32_t m_nCount = 0;
  int32_t m_nCount2 = 0;
  int32_t m_nFlowId = 0;
  int32_t m_bStopped = 0;
};
