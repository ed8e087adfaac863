#pragma once
// The running display objects of a stage: message windows, effect and
// picture instances, the running screen effect and the screen colour. Their
// behaviour and drawing belong to the message-window, effect and screen
// effect code; the stage scene owns the lists and resets them at every start.
#include <cstdint>

#include "foundation/str.h"
#include "game/stage/scr_effect.h"
#include "game/stage/screen_colour.h"

class cMsgWindow {
 public:
  int32_t m_nId = 0;
  int32_t m_nX = 0, m_nY = 0, m_nW = 0, m_nH = 0;
  cString m_strText;
  int32_t m_nSurface = -1;  // its surface in the message-window pool
  int32_t m_bEnded = 0;
};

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
