#pragma once
// The running display objects of a stage: message windows, effect and
// picture instances, the running screen effect and the screen colour. Their
// behaviour and drawing belong to the message-window, effect and screen
// effect code; the stage scene owns the lists and resets them at every start.
#include <cstdint>

#include "foundation/str.h"
#include "game/stage/effect_run.h"
#include "game/stage/picture_run.h"

class cMsgWindow {
 public:
  int32_t m_nId = 0;
  int32_t m_nX = 0, m_nY = 0, m_nW = 0, m_nH = 0;
  cString m_strText;
  int32_t m_nSurface = -1;  // its surface in the message-window pool
  int32_t m_bEnded = 0;
};

struct cScrEffectRun {
  int32_t m_bActive = 0;  // first word: nonzero while a screen effect runs
  int32_t m_nEffect = 0;
  int32_t m_nFrame = 0;
  int32_t m_nFrames = 0;
  void Reset() { *this = cScrEffectRun(); }
};

struct cScreenColour {
  int32_t m_nColour = 0;
  int32_t m_nAlpha = 0;
  int32_t m_nTarget = 0;
  int32_t m_nFrames = 0;
  int32_t m_nPrevAlpha = 255;  // saved previous alpha
  void Reset() {
    *this = cScreenColour();
    m_nPrevAlpha = 255;
  }
};
