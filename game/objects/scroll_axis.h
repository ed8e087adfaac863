#pragma once
// One scroll axis of the stage scene (x or y), in world pixels. The world is
// the stage with a margin of 10 cells on every side; the scene steps and
// clamps the axes, the game objects read them to place and classify
// themselves.
#include <cstdint>

struct cScrollAxis {
  double m_dPos = 0;     // world pixel of the view's left or top edge
  int32_t m_bClamped = 0;  // the last clamp met a bound: auto-scroll is at its limit
  int32_t m_nAxis = 0;   // 0 x, 1 y
  int32_t m_nView = 640;
  int32_t m_nLow = 0;    // what the view may show: the position stays in
  int32_t m_nHigh = 0;   // [m_nLow, m_nHigh - m_nView]
  int32_t m_nBase = 320;  // world pixel of the stage's first cell
  int32_t m_nFull = 0;   // world pixel just past the stage's last cell
  int32_t m_nMargin = 10;  // cells
  int32_t m_nWorld = 0;  // stage size in pixels + 640
  int32_t m_nCells = 0;  // stage cells + 20
  int32_t m_nPitch = 0;  // x: the grid's row pitch (a power of two); y: m_nCells
  int32_t m_nShift = 0;  // x: log2 of the pitch; y: 0
  double m_dAutoSpeed = 0;
  int32_t m_bAuto = 0;

  // Keeps the position in its range; m_bClamped tells whether a bound was met.
  void Clamp();
  // One substep of auto-scroll, then Clamp.
  void Step();
  // speed: tenths of a pixel per frame.
  void SetAutoScroll(int on, int speed);
  // Limits in cells of the stage; a limit that is off is the stage's edge.
  void SetRange(int low, int high, int lowOn, int highOn);

  // Auto-scroll moves the view right now.
  bool AutoScrolls() const { return m_dAutoSpeed != 0 && !m_bClamped; }
};
