#pragma once
// The running screen effect of the stage scene: a ScrEffect database entry
// whose value runs from a start to an end over its time while the frame
// drawing transforms the finished picture with it. Every entry is
// precomputed at start-up into a normal and a reversed state (start and end
// exchanged); a start copies one of them.
#include <cstdint>

#include "foundation/checked.h"

class cDbScrEffect;
class cStageScene;

enum eScrEffectKind {
  SCREFFECT_NONE = 0,
  SCREFFECT_MOVE = 1,
  SCREFFECT_SHAKE_X = 2,
  SCREFFECT_SHAKE_Y = 3,
  SCREFFECT_SPLIT_X = 4,
  SCREFFECT_SPLIT_Y = 5,
  SCREFFECT_WAVE_X = 6,
  SCREFFECT_WAVE_Y = 7,
  SCREFFECT_BLINK = 8,
  SCREFFECT_ROTATE = 9,
  SCREFFECT_CIRCLE = 10,
  SCREFFECT_ZOOM = 11,
  SCREFFECT_LENS = 12,
  SCREFFECT_MOSAIC = 13,
  SCREFFECT_KINDS = 14,
};

// Run modes: 0 start to end, 1 end to start, 2 forward then reversed.
enum eScrEffectMode { SCREFFECT_NORMAL = 0, SCREFFECT_REVERSED = 1, SCREFFECT_PINGPONG = 2 };

struct cScrEffectRun {
  int16_t m_sId = 0;  // 0 = no effect runs
  const cDbScrEffect* m_lpEntry = nullptr;
  int32_t m_nMode = 0;
  int32_t m_bRepeat = 0;
  int32_t m_bReversed = 0;
  double m_dValue = 0;
  double m_dOffset = 0;  // shakes: the picture's displacement
  double m_dStep = 0;    // per frame
  // Move: current x; shakes: moving left; waves: phase; blink: frame counter.
  int32_t m_nA = 0;
  // Move: current y; blink: objects shown.
  int32_t m_nB = 0;
  int32_t m_bHold = 0;  // start equals end: the value stands for the time
  double m_dHold = 0;
  int32_t m_nTime = 0;  // tenths of a second

  bool IsRunning() const { return m_sId != 0; }
  void Reset() { *this = cScrEffectRun(); }
  // Replaces the running effect by entry `id` (0 stops it).
  void Start(int id, int mode, int repeat);
  // The same entry again from its start, mode 2 turning round.
  void Restart();
  void CopyFrom(const cScrEffectRun& state);
  // One frame of the value; 1 when the effect has finished.
  int Step(double start, double end, double step);
  // Parameter n (1..5) of the entry the state was computed from.
  int Param(int n) const;
};

typedef cCheckedVector<cScrEffectRun> cScrEffectStates;
extern cScrEffectStates g_ScrEffectStates;     // entries as written
extern cScrEffectStates g_ScrEffectStatesRev;  // start and end exchanged

void PrecomputeScrEffect(cScrEffectRun& state, int index, int reversed);
// Both tables from the database's ScrEffect table and its working copy.
void BuildScrEffectStates(cScrEffectStates& normal, cScrEffectStates& reversed);

// The handlers by kind: draw the effect over the finished frame (unless
// frozen, also step it); 1 when the effect has finished.
typedef int (*ScrEffectFunc)(cStageScene& scene, int frozen);
extern const ScrEffectFunc ScrEffectFuncs[SCREFFECT_KINDS];
