#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/window_layout.h"

namespace {
WindowMetrics Metrics() {
  WindowMetrics m;
  m.cyCaption = 19;
  m.cxFrame = m.cyFrame = 4;
  m.cxDlgFrame = m.cyDlgFrame = 3;
  m.cxBorder = m.cyBorder = 1;
  m.cxVScroll = 17;
  m.cyHScroll = 16;
  m.cyMenu = 20;
  return m;
}
}  // namespace

TEST(WindowLayoutTest, GameLayoutUsesTheWholeClientArea) {
  WindowLayout l;
  l.nClientWidth = 640;
  l.nClientHeight = 480;
  l.nMinWidth = l.nMinHeight = 100;
  l.nMaxWidth = 640;
  l.nMaxHeight = 480;
  // WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
  l.dwStyle = 0x80880000u | 0x00400000u | 0x00020000u | 0x00010000u;
  LayoutRects r = DeriveLayoutRects(l, Metrics());
  EXPECT_EQ(r.InitClient.Width(), 640);
  EXPECT_EQ(r.MinClient.Height(), 100);
  EXPECT_EQ(r.MaxClient.Height(), 480);
  LayoutRect u = ComputeUsableArea(l, 640, 480, Metrics());
  EXPECT_EQ(u.left, 0);
  EXPECT_EQ(u.top, 0);
  EXPECT_EQ(u.Width(), 640);
  EXPECT_EQ(u.Height(), 480);
  // WS_BORDER and WS_DLGFRAME make a caption, with the dialog frame around.
  FrameAllowance f = ComputeFrameAllowance(l.dwStyle, 0, Metrics());
  EXPECT_EQ(f.top, 19 + 3);
  EXPECT_EQ(f.left, 3);
  EXPECT_EQ(f.right, 3);
  EXPECT_EQ(f.bottom, 3);
}

TEST(WindowLayoutTest, ToolBarsStatusBarAndScrollControls) {
  WindowLayout l;
  l.nClientWidth = 300;
  l.nClientHeight = 200;
  l.nMinWidth = 50;
  l.nMinHeight = 40;
  l.nToolBarRows = 2;
  l.nStatusBarMode = 1;
  LayoutRect u = ComputeUsableArea(l, 300, 276, Metrics());
  EXPECT_EQ(u.top, 56);
  EXPECT_EQ(u.Height(), 276 - 76);
  EXPECT_EQ(u.Width(), 300);
  LayoutRects r = DeriveLayoutRects(l, Metrics());
  EXPECT_EQ(r.InitClient.Height(), 200 + 56 + 20);
  EXPECT_EQ(r.MinClient.Height(), 40 + 76);

  // Mode 2 counts the status bar in the tracking sizes only.
  l.nStatusBarMode = 2;
  l.nToolBarRows = 0;
  l.nScrollCtrl = kScrollCtrlHorz | kScrollCtrlVert;
  u = ComputeUsableArea(l, 300, 200, Metrics());
  EXPECT_EQ(u.Width(), 300 - 17);
  EXPECT_EQ(u.Height(), 200 - 16);
  r = DeriveLayoutRects(l, Metrics());
  EXPECT_EQ(r.InitClient.Width(), 317);
  EXPECT_EQ(r.InitClient.Height(), 200 + 16 + 20);
}

// The editor hands over the bar heights it measured before its windows exist.
TEST(WindowLayoutTest, HandedOverBarHeights) {
  WindowLayout l;
  l.nClientWidth = 300;
  l.nClientHeight = 200;
  l.nToolBarRows = 1;
  l.nStatusBarMode = 1;
  SetWindowBarHeights(31, 23);
  LayoutRect u = ComputeUsableArea(l, 300, 254, Metrics());
  LayoutRects r = DeriveLayoutRects(l, Metrics());
  SetWindowBarHeights(-1, 25);  // a negative height stays
  const int toolBar = GetToolBarRowHeight(), statusBar = GetStatusBarHeight();
  SetWindowBarHeights(kToolBarRowHeight, kStatusBarHeight);
  EXPECT_EQ(u.top, 31);
  EXPECT_EQ(u.Height(), 254 - 31 - 23);
  EXPECT_EQ(r.InitClient.Height(), 200 + 31 + 23);
  EXPECT_EQ(toolBar, 31);
  EXPECT_EQ(statusBar, 25);
}

TEST(WindowLayoutTest, FrameAllowances) {
  WindowMetrics m = Metrics();
  struct Case {
    uint32_t style;
    int menu, left, right, top, bottom;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {kStyleCaption | kStyleThickFrame, 1, 4, 4, 19 + 4 + 20, 4},
      {kStyleDlgFrame, 0, 3, 3, 3, 3},  // a dialog frame alone is no caption
      {kStyleBorder, 0, 1, 1, 1, 1},
      {kStyleThickFrame | kStyleVScroll | kStyleHScroll, 0, 4, 4 + 17, 4, 4 + 16},
  };
  for (const Case& c : cases) {
    FrameAllowance f = ComputeFrameAllowance(c.style, c.menu, m);
    EXPECT_EQ(f.left, c.left) << c.style;
    EXPECT_EQ(f.right, c.right) << c.style;
    EXPECT_EQ(f.top, c.top) << c.style;
    EXPECT_EQ(f.bottom, c.bottom) << c.style;
  }
}

// A saved place on the monitors there are now: the whole window (646 x 509,
// the game's) on the work area of the monitor it is on, else of the nearest.
TEST(WindowLayoutTest, PlacementKeepsTheWindowOnAMonitorThatExists) {
  const LayoutRect primary{0, 0, 1024, 738};  // a taskbar along the bottom
  const LayoutRect right{1024, 0, 2304, 1024}, left{-1280, -200, 0, 824};
  const LayoutRect withBars{60, 30, 1024, 768};  // taskbars along the left and the top
  const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    std::vector<LayoutRect> areas;
    int x, y, w, h, ex, ey;
  } cases[] = {
      {"inside", {primary}, 100, 100, 646, 509, 100, 100},
      {"touching the edges", {primary}, 378, 229, 646, 509, 378, 229},
      {"far off right and below", {primary}, 9000, 9000, 646, 509, 378, 229},
      {"partly off right", {primary}, 900, 100, 646, 509, 378, 100},
      {"negative", {primary}, -500, -300, 646, 509, 0, 0},
      {"negative under taskbars", {withBars}, -500, -300, 646, 509, 60, 30},
      {"the largest numbers", {primary}, kMax, kMin, 646, 509, 378, 0},
      {"on a second monitor that is gone", {primary}, 1500, 200, 646, 509, 378, 200},
      {"on a second monitor that is there", {primary, right}, 1500, 200, 646, 509, 1500, 200},
      {"across two monitors: the one with more of it", {primary, right}, 900, 100, 646, 509, 1024, 100},
      {"on a monitor left of the first", {primary, left}, -900, -100, 646, 509, -900, -100},
      {"beyond the left monitor", {primary, left}, -9000, 100, 646, 509, -1280, 100},
      {"below the left monitor, nearer to it", {primary, left}, -700, 2000, 646, 509, -700, 315},
      {"larger than the work area", {primary}, 10, 10, 2000, 900, 0, 0},
      {"larger, far off", {withBars}, 5000, -5000, 2000, 900, 60, 30},
      {"no monitor", {}, 9000, -9000, 646, 509, 9000, -9000},
      {"an empty work area is none", {LayoutRect{}, primary}, 9000, 9000, 646, 509, 378, 229},
      {"a work area of every number", {LayoutRect{kMin, kMin, kMax, kMax}}, 100, -100, 646, 509, 100, -100},
      {"at the end of that work area", {LayoutRect{kMin, kMin, kMax, kMax}}, kMax, kMin, 646, 509, kMax - 646, kMin},
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    PlaceOnWorkAreas(x, y, c.w, c.h, c.areas);
    EXPECT_EQ(x, c.ex) << c.what;
    EXPECT_EQ(y, c.ey) << c.what;
  }
}

// A stored client size of the game's window (640 x 480, at least 100 x 100;
// its resizable frame 8 x 27) that the window cannot use gives way to the
// usual size, fitted to the work area it stands on.
TEST(WindowLayoutTest, AStoredClientSizeTheWindowCannotUseGivesWayToTheUsualOne) {
  WindowLayout game;
  game.nClientWidth = 640;
  game.nClientHeight = 480;
  game.nMinWidth = game.nMinHeight = 100;
  const FrameAllowance frame{4, 4, 23, 4};
  const LayoutRect primary{0, 0, 1024, 738}, right{1024, 0, 2304, 1024};
  const int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    std::vector<LayoutRect> areas;
    int x, y, w, h, ew, eh;
  } cases[] = {
      {"the usual size", {primary}, 100, 100, 640, 480, 640, 480},
      {"a larger one", {primary}, 100, 50, 800, 600, 800, 600},
      {"the smallest", {primary}, 100, 50, 100, 100, 100, 100},
      {"the whole work area", {primary}, 0, 0, 1016, 711, 1016, 711},
      {"nothing", {primary}, 100, 100, 0, 0, 640, 480},
      {"a caption alone", {primary}, 100, 100, 108, 0, 640, 480},
      {"narrower than the smallest", {primary}, 100, 100, 99, 480, 640, 480},
      {"negative", {primary}, 100, 100, -640, -480, 640, 480},
      {"the largest numbers", {primary}, 100, 100, kMax, kMax, 640, 480},
      {"the smallest numbers", {primary}, kMin, kMin, kMin, kMin, 640, 480},
      {"a pixel wider than the work area", {primary}, 0, 0, 1017, 711, 640, 480},
      {"a pixel higher than the work area", {primary}, 0, 0, 1016, 712, 640, 480},
      {"on a larger second monitor", {primary, right}, 1100, 0, 1200, 900, 1200, 900},
      {"on a larger second monitor that is gone", {primary}, 1100, 0, 1200, 900, 640, 480},
      // The usual size does not fit either: the height sets the scale.
      {"on a small screen", {LayoutRect{0, 0, 640, 480}}, 0, 0, 0, 0, 604, 453},
      {"on a narrow screen", {LayoutRect{0, 0, 400, 900}}, 0, 0, 0, 0, 392, 294},
      {"on a tiny screen", {LayoutRect{0, 0, 50, 50}}, 0, 0, 0, 0, 100, 100},
      {"without a monitor", {}, 0, 0, 0, 0, 640, 480},
      {"without a monitor, large", {}, 0, 0, 5000, 5000, 5000, 5000},
      {"without a monitor, too large for the frame", {}, 0, 0, kMax - 8, kMax - 26, 640, 480},
      {"on a work area of every number", {LayoutRect{kMin, kMin, kMax, kMax}}, 0, 0, 5000, 5000, 5000, 5000},
      {"too large for the frame on that work area", {LayoutRect{kMin, kMin, kMax, kMax}}, 0, 0, kMax, 100, 640, 480},
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    FitClientSize(w, h, c.x, c.y, game, frame, c.areas);
    EXPECT_EQ(w, c.ew) << c.what;
    EXPECT_EQ(h, c.eh) << c.what;
  }
}

TEST(WindowLayoutTest, PlacementPointNextToAnotherWindow) {
  int x, y;
  PlacementPoint(x, y, LayoutRect{100, 50, 500, 450}, 400, 380, 200, 100, 1);
  EXPECT_EQ(x, 100 + 200 - 100);
  EXPECT_EQ(y, 50 + 190 - 50);
  PlacementPoint(x, y, LayoutRect{100, 50, 500, 450}, 400, 380, 200, 100, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

// The main window's view: 384 x 160 to 640 x 480. Wine's sizing loop leaves a
// drag to the largest size a pixel short, and such sizes were stored.
TEST(WindowLayoutTest, GripSizesReachTheirLimits) {
  struct Case {
    int size, min, max, expect;
  } cases[] = {
      {639, 384, 640, 640}, {640, 384, 640, 640}, {700, 384, 640, 640},
      {479, 160, 480, 480}, {385, 384, 640, 384}, {100, 384, 640, 384},
      {500, 384, 640, 500}, {638, 384, 640, 638}, {386, 384, 640, 386},
      {272, 273, 273, 273},  // a window of one width keeps it
  };
  for (const Case& c : cases) EXPECT_EQ(GripSize(c.size, c.min, c.max), c.expect) << c.size << " in " << c.min;

  // A drag of the bottom right grip to the largest size (665 x 591 with the
  // frame) that stopped a pixel short on both axes: the right and bottom
  // edges give way. A drag of the top left edge moves the top left corner.
  const LayoutRect grip = SizingRect({54, 73, 54 + 664, 73 + 590}, 0, 0, 409, 271, 665, 591);
  EXPECT_EQ(grip.left, 54);
  EXPECT_EQ(grip.top, 73);
  EXPECT_EQ(grip.Width(), 665);
  EXPECT_EQ(grip.Height(), 591);
  const LayoutRect corner = SizingRect({100, 100, 500, 360}, 1, 1, 409, 271, 665, 591);
  EXPECT_EQ(corner.right, 500);
  EXPECT_EQ(corner.bottom, 360);
  EXPECT_EQ(corner.left, 500 - 409);
  EXPECT_EQ(corner.top, 360 - 271);
  const LayoutRect within = SizingRect({10, 20, 510, 420}, 1, 0, 409, 271, 665, 591);
  EXPECT_EQ(within.left, 10);
  EXPECT_EQ(within.Width(), 500);
  EXPECT_EQ(within.Height(), 400);
}

// Scrolling a row of cells never shows space past the last cell, whatever
// the view's size: the bar's last position is cells minus the cells the view
// shows any part of, and its page the whole cells it shows.
TEST(WindowLayoutTest, CellScrollingStopsAtTheLastCell) {
  struct Case {
    int cells, view, max, page, lastPos;
  } cases[] = {
      {60, 640, 59, 20, 40},  // whole cells: the range of every cell
      {60, 639, 58, 19, 40},  // a pixel short: the 20th cell is all but shown
      {40, 479, 38, 14, 25},
      {40, 480, 39, 15, 25},
      {60, 400, 58, 12, 47},  // 12.5 cells
      {20, 640, 19, 20, 0},   // the stage fits the view
      {20, 639, 18, 19, 0},   // nearly fits: no position shows the space after it
      {12, 640, 11, 20, 0},
      {1, 640, 0, 20, 0},
      {0, 640, 0, 20, 0},
      {10, 20, 9, 0, 9},      // a view smaller than a cell: no page
  };
  for (const Case& c : cases) {
    const CellScroll s = CellScrollLimits(c.cells, c.view, 32);
    EXPECT_EQ(s.nMax, c.max) << c.cells << " cells in " << c.view;
    EXPECT_EQ(s.nPage, c.page) << c.cells << " cells in " << c.view;
    // The position a scroll bar ends at: nMax - nPage + 1, at least 0.
    const int last = s.nPage > 0 ? s.nMax - s.nPage + 1 : s.nMax;
    EXPECT_EQ(last < 0 ? 0 : last, c.lastPos) << c.cells << " cells in " << c.view;
    // The view at that position ends at the last cell's far edge or before.
    if (c.lastPos > 0) {
      EXPECT_GE(c.cells * 32, (c.lastPos * 32) + c.view) << c.cells << " cells in " << c.view;
    }
  }
}
