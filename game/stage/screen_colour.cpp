// The screen-colour change: the command's values, the weights per frame and
// their application on the drawing layer.
#include "game/stage/screen_colour.h"

#include <algorithm>

#include "datamodel/command.h"
#include "game/objects/cmd_util.h"
#include "game/stage/stage_scene.h"
#include "media/dd_fx_base.h"
#include "media/draw_base.h"

namespace {
// The modes that undo a colour in the layer itself: a restore with nothing
// to restore changes nothing there.
bool KeepsColourState() { return DDIsDirect3D() || g_nBpp == 8; }
}  // namespace

void cScreenColour::Set(const cEdCommand& c) {
  const int restore = CmdParam(c, 4) != 0;
  if (KeepsColourState() && restore && !m_bActive) return;
  m_cbPrevRed = m_cbRed;
  m_cbPrevGreen = m_cbGreen;
  m_cbPrevBlue = m_cbBlue;
  m_nPrevStrength = m_nStrength;
  m_nPrevTime = m_nTime;
  m_nPrevAlpha = m_nAlpha;
  m_cbRed = static_cast<uint8_t>(CmdParam(c, 0));
  m_cbGreen = static_cast<uint8_t>(CmdParam(c, 1));
  m_cbBlue = static_cast<uint8_t>(CmdParam(c, 2));
  m_nStrength = CmdParam(c, 3);
  m_bRestore = restore;
  m_nTime = CmdParam(c, 5) * 6;
  m_bFlash = CmdParam(c, 6) != 0;
  m_nFlashCount = CmdParam(c, 7);
  m_bActive = 1;
  m_nCounter = m_nFlashCounter = 0;
  if (!restore) {
    m_nAlpha = 0;
    m_bPaletteChanged = 1;
    return;
  }
  // The fade back starts from the tint now on screen.
  m_cbRed = m_cbPrevRed;
  m_cbGreen = m_cbPrevGreen;
  m_cbBlue = m_cbPrevBlue;
  m_nStrength = m_nPrevStrength;
  m_nAlpha = m_nPrevAlpha;
}

void cScreenColour::Frame(int freeze, int& alpha, uint8_t& red, uint8_t& green, uint8_t& blue) {
  red = m_cbRed;
  green = m_cbGreen;
  blue = m_cbBlue;
  const int counter = m_bFlash ? m_nCounter : std::min(m_nCounter, m_nTime);
  const double full = m_nStrength * 2.55;
  const double weight = m_nTime > 0 ? full * counter / m_nTime : full;
  alpha = 255 - static_cast<int>(weight);
  if (m_bFlash) {
    if (m_nTime <= 0 || m_nCounter >= m_nTime) {
      alpha = 255;
      if (!freeze) {
        m_nCounter = 0;
        if (++m_nFlashCounter >= m_nFlashCount) m_bActive = 0;
      }
      m_nAlpha = alpha;
      return;
    }
  } else if (m_bRestore) {
    alpha = m_nTime > 0 ? m_nPrevAlpha + (255 - m_nPrevAlpha) * counter / m_nTime : 255;
    if (m_nCounter >= m_nTime) m_bActive = 0;
  } else if (m_nCounter >= m_nTime && m_nStrength == 0) {
    m_bActive = 0;
  }
  m_nAlpha = alpha;
  if (!freeze && m_nCounter < m_nTime) ++m_nCounter;
}

void cStageScene::StepScreenColour(int freeze) {
  cScreenColour& s = m_ScreenColour;
  if (!s.m_bActive) return;
  if (!DDIsDirect3D() && g_nBpp != 8) {
    s.m_bActive = 0;
    return;
  }
  int alpha = 255;
  uint8_t r = 0, g = 0, b = 0;
  s.Frame(freeze, alpha, r, g, b);
  alpha = std::clamp(alpha, 0, 255);
  if (DDIsDirect3D()) {
    if (alpha < 255) DDChangeColor(&BackBuffer, 0, 0, 640, 480, alpha, r, g, b);
    return;
  }
  // 8 bits: the palette toward the colour (256 keeps an entry as it is).
  DDBlendPalette(g_ScreenPalette, 0, 255, alpha * 256 / 255, r, g, b, g_LoadedPalette);
  DDSetPaletteEntries(g_ScreenPalette, 0, 255);
}

void SceneSetScreenColour(const cEdCommand& command) {
  if (g_lpStageScene) g_lpStageScene->m_ScreenColour.Set(command);
}
