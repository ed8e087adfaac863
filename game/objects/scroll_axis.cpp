/*
 * Moves one axis of the view and keeps it within its limits: SetRange and SetAutoScroll set the
 * bounds and the speed, and Step applies that speed and then clamps.
 */
#include "game/objects/scroll_axis.h"

#include <algorithm>

#include "game/objects/play_hooks.h"

void cScrollAxis::Clamp() {
  if (m_nLow > m_dPos) {
    m_dPos = m_nLow;
    m_bClamped = 1;
  } else if (m_dPos + m_nView >= m_nHigh) {
    m_dPos = m_nHigh - m_nView;
    // A range narrower than the view rests on its low end.
    if (m_dPos < m_nLow) m_dPos = m_nLow;
    m_bClamped = 1;
  } else {
    m_bClamped = 0;
  }
}

void cScrollAxis::Step() {
  m_dPos += m_dAutoSpeed;
  Clamp();
}

void cScrollAxis::SetAutoScroll(int on, int speed) {
  if (on && g_Stage.m_SubStepsF > 0) {
    m_bAuto = 1;
    // Speed 25 with 2 substeps gives 1.25 pixels per Step.
    m_dAutoSpeed = speed * 0.1 / g_Stage.m_SubStepsF;
  } else {
    m_bAuto = 0;
    m_dAutoSpeed = 0.0;
  }
}

void cScrollAxis::SetRange(int low, int high, int lowOn, int highOn) {
  m_nLow = lowOn ? m_nBase + low * 32 : m_nBase;
  m_nHigh = highOn ? std::max(m_nBase + (high + 1) * 32, m_nLow) : m_nFull;
}
