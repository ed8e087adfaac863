#pragma once
// The running display objects of a stage: message windows, effect and
// picture instances, the running screen effect and the screen colour. Their
// behaviour and drawing belong to the message-window, effect and screen
// effect code; the stage scene owns the lists and resets them at every start.
#include <cstdint>

#include "foundation/str.h"
#include "game/stage/effect_run.h"
#include "game/stage/msg_window.h"
#include "game/stage/picture_run.h"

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
