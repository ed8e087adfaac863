#pragma once
// The running display objects of a stage: message windows, effect and
// picture instances, the running screen effect and the screen colour. Their
// behaviour and drawing belong to the message-window, effect and screen
// effect code; the stage scene owns the lists and resets them at every start.
#include <cstdint>

#include "foundation/str.h"
#include "game/stage/msg_window.h"

struct cEffectRun {
  int32_t m_nEffect = 0;
  double m_dX = 0, m_dY = 0;  // world pixels
  int32_t m_nW = 0, m_nH = 0;
  int32_t m_nFrame = 0;
  int32_t m_bEnded = 0;
};

struct cPictureRun {
  int32_t m_nTicket = 0;  // names the picture for as long as it is listed
  int32_t m_bId = 0;
  int32_t m_nId = 0;
  int32_t m_nPicture = 0;
  int32_t m_nX = 0, m_nY = 0;
  int32_t m_bFront = 0;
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
