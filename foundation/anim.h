#pragma once
// cAnimPattern: the table-driven sequencer behind every game object's animation
// cell. Each pattern ends with a control step (negative value):
//   -1 holds the last real step for ever, -2 loops to step 0,
//   -3 jumps to the pattern whose index stands in the step's duration;
//   any other negative value (the game's -4 end mark) is yielded as it is.
#include <cstdint>

#include "foundation/checked.h"

struct AnimStep {
  int32_t nValue = 0;
  int32_t nDuration = 0;
  int32_t nHold = 0;
};

typedef cCheckedVector<AnimStep> AnimPatternSteps;

enum {
  ANIM_HOLD_LAST = -1,
  ANIM_LOOP = -2,
  ANIM_JUMP = -3,
  ANIM_END = -4,
};

class cAnimPattern {
 public:
  // Pattern tables: per pattern a static array of {value, duration, flags}
  // triples up to and including its control step; the set is a null-terminated
  // array of pointers. The hold flag is the low byte of flags. Null: nothing.
  void Set(const int* const* tables);
  // The same from ready-made patterns (a copy of a database entry's steps).
  // A pattern without steps gets an end step, so that every pattern has one.
  void SetPatterns(const cCheckedVector<AnimPatternSteps>& patterns);
  // Refused (0) while the current step holds, unless forced.
  int Start(int pattern, int force);
  // 1 at once when the pattern is already current; else as Start.
  int Change(int pattern, int force);
  // One tick; answers the value of the current step afterwards (0 without
  // patterns).
  int Advance();
  int GetValue();

  int GetPattern() const { return m_nPattern; }
  int GetStep() const { return m_nStep; }
  int GetTick() const { return m_nTick; }
  int GetPatternCount() const { return static_cast<int>(m_Patterns.size()); }

 private:
  AnimStep& Current();

  cCheckedVector<AnimPatternSteps> m_Patterns;
  int32_t m_nPattern = 0;
  int32_t m_nStep = 0;
  int32_t m_nTick = 0;
};
