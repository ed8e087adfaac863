#pragma once
// The screen-colour change of the stage scene: a colour laid over the whole
// frame with a strength that grows over a time, flashes, or fades back to
// the normal picture. On Direct3D a colour of the frame's alpha; on 8-bit
// screens the palette blended toward the colour.
#include <cstdint>

class cEdCommand;

struct cScreenColour {
  int32_t m_bActive = 0;
  uint8_t m_cbRed = 0, m_cbGreen = 0, m_cbBlue = 0;
  int32_t m_nStrength = 0;  // percent
  int32_t m_bRestore = 0;   // fade back to the normal picture
  int32_t m_nTime = 0;      // frames
  int32_t m_bFlash = 0;
  int32_t m_nFlashCount = 0;
  int32_t m_nCounter = 0;
  int32_t m_nFlashCounter = 0;
  int32_t m_nAlpha = 0;  // last drawn; 255 shows the frame unchanged
  uint8_t m_cbPrevRed = 0, m_cbPrevGreen = 0, m_cbPrevBlue = 0;
  int32_t m_nPrevStrength = 0;
  int32_t m_nPrevTime = 0;
  int32_t m_nPrevAlpha = 255;
  int32_t m_bPaletteChanged = 0;

  void Reset() { *this = cScreenColour(); }
  // The command's R, G, B, strength, restore, time (1/10 s), flash, flash count.
  void Set(const cEdCommand& command);
  // One drawn frame: the alpha and colour to lay over it (alpha 255 = none).
  // Advances unless frozen; the state ends as its mode says.
  void Frame(int freeze, int& alpha, uint8_t& red, uint8_t& green, uint8_t& blue);
};
