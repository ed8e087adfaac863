/*
 * Sets up, places and draws the entries of the stage's message list. Setup expands the variables,
 * measures the text, takes a surface from Off_Msg and renders into it, in that order, because the
 * surface is made in the measured size. Each Draw counts the time down, refreshes changed
 * variables, asks Place for a position from the scroll and the owner, and copies the surface to
 * the target. When Draw returns 1 the surface is already released, and the caller only has to drop
 * the window.
 */
#include "game/stage/msg_window.h"

#include <string>

#include "foundation/checked.h"
#include "foundation/sysinfo.h"
#include "game/objects/chara.h"
#include "game/objects/graphic_source.h"
#include "game/objects/play_hooks.h"
#include "game/shell/game_globals.h"
#include "game/stage/msg_measure.h"
#include "game/stage/msg_text.h"
#include "game/stage/stage_scene.h"
#include "media/font_base.h"

namespace {

// The font of the message windows: 16-pixel characters.
constexpr int kMsgFont = 1;
// Accessory.bmp: the lives icon is its 16 x 16 cell at (0, 48).
constexpr int kAccessorySurface = 49;
constexpr int kIconSize = 16;
// Icons rise one pixel every 4 of their 30 frames.
constexpr int kIconFrames = 30;
// Frames of the opening animation of a framed window.
constexpr double kOpeningFrames = 10;

// Serves ExpandMsgVariables as its lookup. The number is the index itself, without subtracting 1,
// so a table of 100 entries answers up to 99. Stage variables need a scene.
int LookUpVariable(char kind, int n, int32_t* value) {
  const cCheckedVector<int32_t>* vars = nullptr;
  if (kind == 'C') vars = &ProgressCommonVars();
  else if (g_lpStageScene) vars = &g_lpStageScene->m_vStageVar;
  // A number past the variables that exist (an old save, a larger table in
  // the editor) is no index: the tag stays as written.
  if (!vars || n < 0 || static_cast<size_t>(n) >= vars->size()) return 0;
  *value = (*vars)[static_cast<size_t>(n)];
  return 1;
}

// The owner of modes 1-6: player 1 for the hero's modes, else the character
// (or hero) with the window's serial number.
const cChara* FindOwner(int position, int serial) {
  cChara* hero = Player1Hero();
  if (position >= MSGPOS_ABOVE_HERO) return hero;
  if (hero && hero->m_nSerial == serial) return hero;
  return SceneCharaBySerial(serial);
}

// True when less than a fifth of the video memory is free: of 512, 102 gives 510 and counts as
// short, 103 gives 515 and does not. A total of 0 never counts as short.
bool SystemMemoryForPool() {
  if (!DDIsDirectDraw()) return false;
  int free = 0, total = 0;
  GetVideoMemoryMB(&free, &total);
  return total != 0 && free * 5 < total;
}

}  // namespace

// Compares addresses, so the argument must be the pool's own record and not a copy.
int MsgPoolPosition(const DDSURFACEDATA* surface) {
  int pos = 0;
  for (const DDSURFACEDATA& sd : Off_Msg) {
    if (&sd == surface) return pos;
    ++pos;
  }
  return -1;
}

cMsgWindow::cMsgWindow(const cMsgWindowSetup& setup) { Setup(setup, 0); }

// With keepSurface 0 the old surface must have been released before, because AcquireSurface
// overwrites the pointer. With 1 the new text must measure the same as the old, which
// MsgWindowFits checks.
void cMsgWindow::Setup(const cMsgWindowSetup& s, int keepSurface) {
  m_nKind = s.nKind;
  m_strText.assign(s.strText.c_str());
  m_strSource.assign(s.strText.c_str());
  m_nGraphicKind = s.nGraphicKind;
  m_nGraphic = s.nGraphic;
  m_nGraphicExtra = s.nGraphicExtra;
  m_nPosition = s.nPosition;
  m_nCellX = s.nCellX;
  m_nCellY = s.nCellY;
  m_nOffsetX = s.nOffsetX;
  m_nOffsetY = s.nOffsetY;
  m_bAutoAdjust = s.bAutoAdjust;
  m_bFollow = s.bFollow;
  m_nDisplayTime = s.nDisplayTime;
  m_nFramesLeft = s.nFrames;
  m_bPause = s.bPause;
  m_nOwner = s.nOwner;
  m_bVariables = s.bVariables;
  m_bAutoUpdate = s.bAutoUpdate;
  m_nInterval = s.nInterval;
  m_bFrame = s.bFrame;
  m_bId = s.bId;
  m_nId = s.nId;
  // A window set up again works out its kept spot afresh on the next Draw.
  m_bStored = 0;

  if (m_bVariables) {
    std::string text = m_strText.c_str();
    ExpandVariables(text);
    m_strText.assign(text.c_str());
  }
  if (m_nKind == MSGKIND_TEXT) {
    MeasureText(m_strText.c_str(), &m_nWidth, &m_nHeight);
  } else if (m_nKind == MSGKIND_GRAPHIC || m_nKind == MSGKIND_LIFE) {
    m_nWidth = m_nHeight = kIconSize;
  } else {
    m_nWidth = m_nHeight = 0;
  }
  // A consecutive message follows the one before at once, without opening.
  m_bOpening = m_nDisplayTime == MSGTIME_KEY && !s.bConsecutive ? 1 : 0;
  m_dOpening = 0;
  if (m_nKind != MSGKIND_TEXT) return;
  if (!keepSurface) AcquireSurface(static_cast<int>(Off_Msg.size()));
  Render(m_lpSurface);
}

void cMsgWindow::ExpandVariables(std::string& text) { ExpandMsgVariables(text, LookUpVariable); }

// The added 2 leave one pixel on each side of the text, which Render draws from (1, 1): an 80 x 16
// text gives 82 x 18.
void cMsgWindow::MeasureText(const char* text, int* w, int* h) {
  MeasureMsgText(g_Fonts[kMsgFont], text, w, h);
  *w += 2;
  *h += 2;
}

// Reads m_nWidth and m_nHeight, and on failure leaves the pointer null, which Render and DrawText
// accept.
void cMsgWindow::AcquireSurface(int pos) {
  m_lpSurface = nullptr;
  const int sys = SystemMemoryForPool() ? 1 : 0;
  const int size = static_cast<int>(Off_Msg.size());
  const int at = pos < size ? pos : size;
  const bool made = at < size ? DDInsertSurface(Off_Msg, Off_MsgInfos, at, m_nWidth, m_nHeight, 1, sys, 0, 0)
                              : DDAddSurfaceToList(Off_Msg, Off_MsgInfos, m_nWidth, m_nHeight, 1, sys, 0, 0);
  DDSURFACEDATA* sd = &Off_Msg.At(at);
  if (!made) {
    // The failed record leaves the pool, so that pool positions stay the
    // windows' own; the game ends in order.
    DDRemoveSurface(Off_Msg, Off_MsgInfos, sd);
    CloseMainWindow(CLOSE_POST);
    return;
  }
  m_lpSurface = sd;
}

void cMsgWindow::ReleaseSurface() {
  if (m_lpSurface) DDRemoveSurface(Off_Msg, Off_MsgInfos, m_lpSurface);
  m_lpSurface = nullptr;
}

void cMsgWindow::Render(DDSURFACEDATA* surface) {
  if (!surface) return;
  cFont& font = g_Fonts[kMsgFont];
  // A surface taken again from the pool may hold an older window's text.
  DDFillSurface(surface, 0);
  if (m_bFrame)
    font.DrawInWindow(surface, 1, 1, 0, 0, m_strText.c_str(), 0);
  else
    font.Draw(surface, 1, 1, m_strText.c_str());
}

void cMsgWindow::Refresh() {
  // Starts from the source, since the replaced tags are gone from m_strText.
  std::string text = m_strSource.c_str();
  ExpandVariables(text);
  if (text == m_strText.c_str()) return;
  m_strText.assign(text.c_str());
  int w = 0, h = 0;
  MeasureText(m_strText.c_str(), &w, &h);
  if (w != m_nWidth || h != m_nHeight) {
    // The position has to be read before the release, which takes the record out of the pool.
    const int pos = m_lpSurface ? MsgPoolPosition(m_lpSurface) : static_cast<int>(Off_Msg.size());
    ReleaseSurface();
    m_nWidth = w;
    m_nHeight = h;
    AcquireSurface(pos);
  }
  Render(m_lpSurface);
}

// Leaves x and y untouched when it returns 0. Halves are cut by the shift: a 101-pixel window at
// the screen centre starts at 320 - 50 = 270.
int cMsgWindow::Place(const cMsgPlaceInput& in, int* x, int* y) {
  const int w = m_nWidth, h = m_nHeight;
  // Stage cells and kept stage positions go by the whole-pixel scroll; an
  // owner's box is taken from the scroll before its pixel is cut.
  const int sx = static_cast<int>(in.dScrollX), sy = static_cast<int>(in.dScrollY);
  int px = 0, py = 0;
  switch (m_nPosition) {
    case MSGPOS_SCREEN_CENTRE:
      px = m_nOffsetX - (w >> 1) + 320;
      py = m_nOffsetY - (h >> 1) + 240;
      break;
    case MSGPOS_SCREEN:
      px = m_nOffsetX + m_nCellX * 32;
      py = m_nOffsetY + m_nCellY * 32;
      break;
    case MSGPOS_STAGE:
      px = (m_nCellX + in.nMarginX) * 32 + m_nOffsetX - sx;
      py = (m_nCellY + in.nMarginY) * 32 + m_nOffsetY - sy;
      break;
    default: {
      // Tested even when a spot is already stored, so a text window ends with its owner in either
      // case.
      if (!in.bOwner) return 0;
      // An owner at 100.5 with the scroll at 10.75 gives 89; cutting both first would give 90.
      const int ox = static_cast<int>(in.dOwnerX - in.dScrollX);
      const int oy = static_cast<int>(in.dOwnerY - in.dScrollY);
      px = ox + (in.nImageW >> 1) - (w >> 1) - in.nImageOfsX + m_nOffsetX;
      switch (m_nPosition) {
        case MSGPOS_ABOVE_SELF:
        case MSGPOS_ABOVE_HERO: py = oy - in.nImageOfsY - h + m_nOffsetY; break;
        case MSGPOS_BELOW_SELF:
        case MSGPOS_BELOW_HERO: py = oy + in.nImageH - in.nImageOfsY + 1 + m_nOffsetY; break;
        default: py = oy + (in.nImageH >> 1) - (h >> 1) - in.nImageOfsY + m_nOffsetY; break;
      }
    }
  }
  const bool screenModes = m_nPosition == MSGPOS_SCREEN_CENTRE || m_nPosition == MSGPOS_SCREEN;
  if (!screenModes && m_bFollow) {
    // Stays on the screen spot where it first appeared.
    if (!m_bStored) {
      m_bStored = 1;
      m_nStoredX = px;
      m_nStoredY = py;
    }
    px = m_nStoredX;
    py = m_nStoredY;
  } else if (screenModes && !m_bFollow) {
    // Kept as a stage position: it scrolls with the stage.
    if (!m_bStored) {
      m_bStored = 1;
      // Placed at 100 with the scroll at 50 it keeps 150, and shows at 70 once the scroll is 80.
      m_nStoredX = px + sx;
      m_nStoredY = py + sy;
    }
    px = m_nStoredX - sx;
    py = m_nStoredY - sy;
  }
  *x = px;
  *y = py;
  return 1;
}

void cMsgWindow::AutoAdjust(int w, int h, int* x, int* y) {
  if (*x < 0) *x = 0;
  if (*x + w > 638) *x = 640 - w;
  if (*y <= 19) *y = 20;
  if (*y + h > 478) *y = 480 - h;
}

int cMsgWindow::Draw(DDSURFACEDATA* target, int frozen) {
  // A count of N gives N draws, and call N + 1 ends the window. While play is frozen the count
  // moves only with m_bPause.
  if (m_nDisplayTime == MSGTIME_FRAMES && (m_bPause || !frozen) && --m_nFramesLeft < 0) {
    ReleaseSurface();
    return 1;
  }
  cStageScene* scene = g_lpStageScene;
  // The interval is tested against 0 before the modulo divides by it. Refresh comes before Place
  // because a new size shifts centred windows.
  if (m_bAutoUpdate && m_nInterval != 0 && m_nKind == MSGKIND_TEXT && m_bVariables && scene &&
      scene->m_nFrame % m_nInterval == 0)
    Refresh();

  cMsgPlaceInput in;
  if (scene) {
    in.dScrollX = scene->m_ScrollX.m_dPos;
    in.dScrollY = scene->m_ScrollY.m_dPos;
    in.nMarginX = scene->m_ScrollX.m_nMargin;
    in.nMarginY = scene->m_ScrollY.m_nMargin;
  }
  if (m_nPosition >= MSGPOS_ABOVE_SELF && m_nPosition <= MSGPOS_CENTRE_HERO) {
    if (const cChara* owner = FindOwner(m_nPosition, m_nOwner)) {
      in.bOwner = 1;
      in.dOwnerX = owner->m_dX;
      in.dOwnerY = owner->m_dY;
      in.nImageOfsX = owner->m_nImageOfsX;
      in.nImageOfsY = owner->m_nImageOfsY;
      in.nImageW = owner->m_nImageW;
      in.nImageH = owner->m_nImageH;
    }
  }
  int x = m_nLastX, y = m_nLastY;
  if (!Place(in, &x, &y)) {
    // A text window ends with its owner; an icon goes on rising from the last spot.
    if (m_nKind == MSGKIND_TEXT) {
      ReleaseSurface();
      return 1;
    }
    x = m_nLastX;
    y = m_nLastY;
  } else {
    if (m_bAutoAdjust) AutoAdjust(m_nWidth, m_nHeight, &x, &y);
    m_nLastX = x;
    m_nLastY = y;
  }

  switch (m_nKind) {
    case MSGKIND_TEXT: DrawText(target, x, y); break;
    case MSGKIND_GRAPHIC:
      // The count was already lowered above: of 30 frames, the first draw has 29 left and rises 0,
      // the fourth has 26 and rises 1, the last has 0 and rises 7.
      DrawGraphicIcon(target, x, y - ((kIconFrames - m_nFramesLeft) >> 2), m_nGraphicKind, m_nGraphic, m_nGraphicExtra);
      break;
    case MSGKIND_LIFE:
      DDBlt(target, x, y - ((kIconFrames - m_nFramesLeft) >> 2), kIconSize, kIconSize, &g_SysSD[kAccessorySurface], 0,
            48, 1);
      break;
    default: break;
  }
  return 0;
}

void cMsgWindow::DrawText(DDSURFACEDATA* target, int x, int y) {
  if (m_lpSurface && m_lpSurface->bLost) {
    Render(m_lpSurface);
    m_lpSurface->bLost = 0;
  }
  if (m_strText.empty()) return;
  if (m_bOpening) {
    // Draws 1 to 9 are the opening and the tenth shows the text. Without a frame nothing is drawn
    // until then.
    m_dOpening += 1;
    if (m_dOpening < kOpeningFrames) {
      if (m_bFrame) {
        // The frame grows from the window's centre; the text waits for it.
        const double s = m_dOpening * 0.1;
        // At s = 0.5 a 100-pixel window at x 50 has its frame at 50 + 50 - 25 = 75, 50 wide.
        const int hw = m_nWidth >> 1, hh = m_nHeight >> 1;
        g_Fonts[kMsgFont].DrawWindow(target, static_cast<int>(x + hw - s * hw), static_cast<int>(y + hh - s * hh),
                                     static_cast<int>(s * m_nWidth), static_cast<int>(s * m_nHeight));
      }
      return;
    }
  }
  if (m_lpSurface) DDBlt(target, x, y, m_nWidth, m_nHeight, m_lpSurface, 0, 0, 1);
}
