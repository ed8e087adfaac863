#pragma once
// cMsgWindow: one entry of the stage scene's message-window list. A text
// window of the message command (kind 1), the invisible timer of a game wait
// (kind 0), or a 16 x 16 icon rising over the hero: a picked-up graphic
// (kind 2) or the extra-life icon (kind 3). A text window renders its text
// once into a surface of the message-window pool (Off_Msg) and again when an
// automatically updated variable changes it.
#include <cstdint>

#include "foundation/str.h"
#include "game/objects/cmd_hooks.h"
#include "media/draw_base.h"

enum eMsgKind { MSGKIND_TIMER = 0, MSGKIND_TEXT = 1, MSGKIND_GRAPHIC = 2, MSGKIND_LIFE = 3 };
// "表示位置": screen centre; above, below, centre of the owner (1-3) or of
// player 1 (4-6); screen cells; stage cells.
enum eMsgPosition {
  MSGPOS_SCREEN_CENTRE = 0,
  MSGPOS_ABOVE_SELF = 1,
  MSGPOS_BELOW_SELF = 2,
  MSGPOS_CENTRE_SELF = 3,
  MSGPOS_ABOVE_HERO = 4,
  MSGPOS_BELOW_HERO = 5,
  MSGPOS_CENTRE_HERO = 6,
  MSGPOS_SCREEN = 7,
  MSGPOS_STAGE = 8,
};
// "表示時間": until the advance key, until the stage ends, for frames.
enum eMsgDisplayTime { MSGTIME_KEY = 0, MSGTIME_STAGE = 1, MSGTIME_FRAMES = 2 };

// Everything a window is set up with: the command's values and, for an
// icon, its graphic.
struct cMsgWindowSetup : cMsgSetup {
  int32_t nGraphicKind = 0, nGraphic = 0, nGraphicExtra = 0;
};

// What a window's position is computed from (the scroll position and the
// owner's box and image at the time of drawing).
struct cMsgPlaceInput {
  double dScrollX = 0, dScrollY = 0;
  int32_t nMarginX = 10, nMarginY = 10;  // margin cells of the scroll axes
  int32_t bOwner = 0;                    // the owner of modes 1-6 exists
  double dOwnerX = 0, dOwnerY = 0;       // its box position
  int32_t nImageOfsX = 0, nImageOfsY = 0, nImageW = 0, nImageH = 0;
};

class cMsgWindow {
 public:
  explicit cMsgWindow(const cMsgWindowSetup& setup);

  // keepSurface: the window renders into the surface it has (the same size).
  void Setup(const cMsgWindowSetup& setup, int keepSurface);
  // 1 when the window has finished (its surface is back in the pool). frozen:
  // the frame is drawn while play stands still (a pause job, a menu).
  int Draw(DDSURFACEDATA* target, int frozen);
  // The tags of `text` replaced by the variables' values.
  static void ExpandVariables(std::string& text);
  // The window size of a text: the widest line and the lines, plus 2.
  static void MeasureText(const char* text, int* w, int* h);
  // A surface of the window's size at `pos` of the pool (appended at or past
  // the end); the main window is asked to close when none can be made.
  void AcquireSurface(int pos);
  void Render(DDSURFACEDATA* surface);
  // Gives the window's surface back to the pool.
  void ReleaseSurface();
  // The screen position of this frame before auto-adjust; 0 when the owner
  // it follows has gone.
  int Place(const cMsgPlaceInput& in, int* x, int* y);
  // Keeps x, y inside the screen.
  static void AutoAdjust(int w, int h, int* x, int* y);

  DDSURFACEDATA* m_lpSurface = nullptr;  // in Off_Msg; null without one
  int32_t m_nKind = MSGKIND_TEXT;
  cString m_strText;    // as shown
  cString m_strSource;  // as given, for re-expansion
  int32_t m_nGraphicKind = 0, m_nGraphic = 0, m_nGraphicExtra = 0;
  int32_t m_bVariables = 0;
  int32_t m_bAutoUpdate = 0, m_nInterval = 0;  // frames
  int32_t m_bFrame = 0;
  int32_t m_nPosition = MSGPOS_SCREEN_CENTRE;
  int32_t m_nCellX = 0, m_nCellY = 0, m_nOffsetX = 0, m_nOffsetY = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bAutoAdjust = 0;
  int32_t m_nDisplayTime = MSGTIME_KEY;
  int32_t m_bFollow = 0;
  int32_t m_bStored = 0, m_nStoredX = 0, m_nStoredY = 0;
  int32_t m_bId = 0, m_nId = 0;
  int32_t m_nOwner = 0;  // serial number, 0 none
  int32_t m_nFramesLeft = 0;
  int32_t m_bPause = 0;
  int32_t m_bOpening = 0;
  double m_dOpening = 0;
  // The last position drawn: an icon whose owner has gone stays there.
  int32_t m_nLastX = 0, m_nLastY = 0;
  // Names the window for as long as it is listed.
  int32_t m_nTicket = 0;

 private:
  // Auto-update: the source text expanded again; a new size takes a new
  // surface at the same place of the pool.
  void Refresh();
  void DrawText(DDSURFACEDATA* target, int x, int y);
};

// Position of a surface record in the message-window pool; -1 when absent.
int MsgPoolPosition(const DDSURFACEDATA* surface);
