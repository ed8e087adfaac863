#pragma once
// cPictureRun: a picture of the picture command in the stage scene's picture
// list. Its bitmap is the surface at the same position of the picture
// surface list. It stands at stage coordinates, or on a fixed screen spot.
#include <cstdint>

#include "media/draw_base.h"

struct cPictureRun {
  // displayTime: 0 until the advance key, 1 until the stage ends, 2 for
  // `frames` frames. fixed: the screen spot is taken now and kept.
  void Set(int index, double x, double y, int width, int height, int fixed, int front, int scale, int displayTime,
           int frames, int pause, int idOn, int id);
  // 1 when a timed picture has run out (nothing drawn), else 0. A timed
  // picture counts down in frames a pause job draws only when it paused.
  // Without a surface (its bitmap is gone) it only counts.
  int Draw(DDSURFACEDATA* target, DDSURFACEDATA* surface, int frozen);

  int32_t m_nPicture = 0;
  double m_dX = 0, m_dY = 0;
  int32_t m_nW = 0, m_nH = 0;
  int32_t m_bScaled = 0;
  int32_t m_bFront = 0;
  int32_t m_nDisplayTime = 0;
  int32_t m_nFramesLeft = 0;
  int32_t m_bPause = 0;
  int32_t m_bFixed = 0;
  int32_t m_nFixedX = 0, m_nFixedY = 0;
  int32_t m_bId = 0;
  int32_t m_nId = 0;
  int32_t m_nTicket = 0;  // names the picture for as long as it is listed
};

// The stage drawing's picture pass (cPictureRun::Draw): 1 when the picture
// has run out and leaves the list with its surface.
int DrawPicturePass(cPictureRun& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface, int freeze);
