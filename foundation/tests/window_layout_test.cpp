#include <gtest/gtest.h>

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

TEST(WindowLayoutTest, PlacementClampsToTheWorkArea) {
  LayoutRect work{0, 0, 1024, 738};
  struct Case {
    int x, y, w, h, ex, ey;
  } cases[] = {
      {100, 100, 200, 100, 100, 100},
      {900, 100, 200, 100, 824, 100},   // past the right edge: ends there
      {824, 638, 200, 100, 824, 638},   // touching exactly: x + w >= right moves to right - w
      {-50, -10, 200, 100, 0, 0},
      {10, 10, 2000, 100, -976, 10},    // wider than the work area: ends at its right edge
      {-30, 10, 2000, 800, -976, -62},  // and so does one that starts left of it
  };
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    ClampToWorkArea(x, y, c.w, c.h, work);
    EXPECT_EQ(x, c.ex) << c.x;
    EXPECT_EQ(y, c.ey) << c.y;
  }
  int x, y;
  PlacementPoint(x, y, LayoutRect{100, 50, 500, 450}, 400, 380, 200, 100, 1);
  EXPECT_EQ(x, 100 + 200 - 100);
  EXPECT_EQ(y, 50 + 190 - 50);
  PlacementPoint(x, y, LayoutRect{100, 50, 500, 450}, 400, 380, 200, 100, 0);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}
