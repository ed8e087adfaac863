/*
 * Plays tables of timed values, one tick per Advance. Set or SetPatterns loads the patterns and
 * rewinds, Start and Change choose one, and Advance moves on when the current step's duration is
 * used up, obeying a control step it lands on.
 */
#include "foundation/anim.h"

void cAnimPattern::Set(const int* const* tables) {
  if (!tables) return;
  m_Patterns.clear();
  m_nPattern = m_nStep = m_nTick = 0;
  for (const int* const* t = tables; *t; ++t) {
    AnimPatternSteps steps;
    for (const int* triple = *t;; triple += 3) {
      AnimStep step;
      step.nValue = triple[0];
      step.nDuration = triple[1];
      step.nHold = triple[2] & 0xFF;
      steps.push_back(step);
      // The control step is stored before the copy stops; it is the table's only end mark.
      if (step.nValue < 0) break;
    }
    m_Patterns.push_back(steps);
  }
}

void cAnimPattern::SetPatterns(const cCheckedVector<AnimPatternSteps>& patterns) {
  m_Patterns = patterns;
  m_nPattern = m_nStep = m_nTick = 0;
  for (AnimPatternSteps& steps : m_Patterns) {
    if (steps.empty()) steps.push_back(AnimStep{ANIM_END, 0, 0});
  }
}

AnimStep& cAnimPattern::Current() { return m_Patterns.At(m_nPattern).At(m_nStep); }

int cAnimPattern::Start(int pattern, int force) {
  if (!force && !m_Patterns.empty() && Current().nHold) return 0;
  m_nPattern = pattern;
  m_nStep = 0;
  m_nTick = 0;
  return 1;
}

int cAnimPattern::Change(int pattern, int force) {
  if (pattern == m_nPattern) return 1;
  return Start(pattern, force);
}

int cAnimPattern::Advance() {
  if (m_Patterns.empty()) return 0;
  ++m_nTick;
  // A duration of 3 returns the same value for two calls and moves on at the third; 0 and 1 both
  // move on at the next call.
  if (m_nTick < Current().nDuration) return Current().nValue;
  m_nTick = 0;
  // A pattern may hold nothing but its control step, and a -1 may stand first:
  // the step index never leaves the pattern, whatever the table says.
  int steps = static_cast<int>(m_Patterns.At(m_nPattern).size());
  if (m_nStep + 1 < steps) ++m_nStep;
  const AnimStep& step = Current();
  switch (step.nValue) {
    case ANIM_JUMP:
      // Forced, since Current() is now the jump step, whose own hold flag could refuse the start.
      Start(step.nDuration, 1);
      break;
    case ANIM_LOOP:
      m_nStep = 0;
      break;
    case ANIM_HOLD_LAST:
      // With the tick back at 0, the last real step runs its duration again and returns here, so
      // its value repeats.
      if (m_nStep > 0) --m_nStep;
      break;
    default:
      break;
  }
  return Current().nValue;
}

int cAnimPattern::GetValue() {
  if (m_Patterns.empty()) return 0;
  return Current().nValue;
}
