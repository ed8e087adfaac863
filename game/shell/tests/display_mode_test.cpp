/*
 * Checks how the display mode is settled at start-up: window or full screen with vertical sync,
 * the colour depth, whether the resulting mode is accepted, and what happens when a back end fails
 * to start. The first three are tables of inputs with the expected answer, and a failing row
 * prints inputs that help to find it. The fallback test passes lambdas in place of real back ends,
 * so it opens no window or device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/shell/display_mode.h"

namespace {

struct VSyncCase {
  int direct3D, windowMode, vsync, vista;
  int windowed, vsyncOut;
};

// Under Direct3D an automatic setting resolves to 1 in either Windows column, as in {1, 0, 5, 1},
// while an explicit 0 stays 0. Window modes 1 and 2 both come out as windowed 1.
TEST(DisplayMode, WindowAndVSync) {
  const VSyncCase cases[] = {
      {1, 0, 2, 1, 0, 1}, {1, 1, 2, 0, 1, 1}, {1, 2, 0, 1, 1, 0}, {1, 0, 5, 1, 0, 1},
      {0, 1, 1, 0, 1, 0}, {0, 2, 2, 1, 1, 0},  // DirectDraw in a window never waits
      {0, 0, 2, 0, 0, 1}, {0, 0, 2, 1, 0, 0},  // full screen automatic: by Windows version
      {0, 0, 1, 1, 0, 1}, {0, 0, 0, 0, 0, 0},
  };
  for (const VSyncCase& c : cases) {
    const cWindowAndVSync r = ResolveWindowAndVSync(c.direct3D, c.windowMode, c.vsync, c.vista);
    // The inputs are printed without separators: a failure of the first row reads 1021.
    EXPECT_EQ(c.windowed, r.bWindowed) << c.direct3D << c.windowMode << c.vsync << c.vista;
    EXPECT_EQ(c.vsyncOut, r.nVSync) << c.direct3D << c.windowMode << c.vsync << c.vista;
  }
}

struct BppCase {
  int ini, windowed, desktop, direct3D, d3dChoice, ddChoice, palette;
  int bpp;
};

// The rows follow an order of precedence: a nonzero ini depth, then the desktop's depth for a
// window, then the choice belonging to the back end in use. Choices outside the known ones, 7 and
// 9 here, give 32.
TEST(DisplayMode, ColourDepthChoice) {
  const BppCase cases[] = {
      {24, 1, 32, 1, 0, 0, 1, 24},  // System.ini wins
      {0, 1, 16, 0, 0, 2, 1, 16},   // a window takes the desktop's
      {0, 0, 32, 1, 1, 0, 0, 16}, {0, 0, 32, 1, 0, 0, 0, 32}, {0, 0, 32, 1, 7, 0, 0, 32},
      {0, 0, 32, 0, 0, 1, 0, 16}, {0, 0, 32, 0, 0, 2, 1, 8},  {0, 0, 32, 0, 0, 2, 0, 32},
      {0, 0, 32, 0, 0, 9, 1, 32},
  };
  for (const BppCase& c : cases)
    EXPECT_EQ(c.bpp, ChooseScreenBpp(c.ini, c.windowed, c.desktop, c.direct3D, c.d3dChoice, c.ddChoice, c.palette))
        << c.ini << " " << c.windowed << " " << c.direct3D << " " << c.ddChoice;
}

struct CheckCase {
  int direct3D, windowed, bpp, desktop, palette;
  eDisplayModeCheck result;
};

// Full screen may differ from the desktop, so 32 on 24 passes, but a window must match it.
// Matching is not enough by itself: 24 on 24 in a window is still refused.
TEST(DisplayMode, ModeCheck) {
  const CheckCase cases[] = {
      {1, 0, 32, 24, 0, DISPLAY_MODE_OK},
      {1, 0, 16, 24, 1, DISPLAY_MODE_OK},
      {1, 0, 8, 8, 1, DISPLAY_MODE_BAD},  // Direct3D never draws 256 colours
      {0, 0, 8, 32, 1, DISPLAY_MODE_OK},
      {0, 0, 8, 32, 0, DISPLAY_MODE_BAD},  // 8 bits only in palette colour mode
      {0, 0, 24, 24, 1, DISPLAY_MODE_BAD},  // full screen 24 bits: general message
      {1, 1, 32, 32, 0, DISPLAY_MODE_OK},
      {1, 1, 16, 32, 0, DISPLAY_MODE_BAD_WINDOW},  // window 16 on a 32-bit desktop
      {0, 1, 32, 16, 1, DISPLAY_MODE_BAD_WINDOW},
      {0, 1, 8, 8, 1, DISPLAY_MODE_BAD},  // never 8 bits in a window
      {0, 1, 24, 24, 0, DISPLAY_MODE_BAD},
  };
  for (const CheckCase& c : cases)
    EXPECT_EQ(c.result, CheckDisplayMode(c.direct3D, c.windowed, c.bpp, c.desktop, c.palette))
        << c.direct3D << " " << c.windowed << " " << c.bpp << " " << c.desktop << " " << c.palette;
  // An accepted mode has no text, so a caller must test for null before using the result as a
  // string.
  EXPECT_EQ(nullptr, DisplayModeErrorText(DISPLAY_MODE_OK));
  EXPECT_NE(nullptr, strstr(DisplayModeErrorText(DISPLAY_MODE_BAD_WINDOW), "ウインドウモード"));
  EXPECT_EQ(nullptr, strstr(DisplayModeErrorText(DISPLAY_MODE_BAD), "ウインドウモード"));
}

TEST(DisplayMode, FailedDirect3DFallsBackToDirectDraw) {
  std::vector<int> tries;
  int ended = 0;
  int direct3D = 1;
  auto start = [&](int d3d) {
    tries.push_back(d3d);
    return d3d == 0;
  };
  // The flag is passed by address because the back end that finally runs is written back to it: 1
  // is tried and fails, the clean-up runs once, 0 succeeds and the flag ends as 0.
  EXPECT_EQ(1, StartBackEndWithFallback(&direct3D, start, [&] { ++ended; }));
  EXPECT_EQ(0, direct3D);
  EXPECT_EQ((std::vector<int>{1, 0}), tries);
  EXPECT_EQ(1, ended);

  // DirectDraw that fails is not tried again.
  tries.clear();
  direct3D = 0;
  EXPECT_EQ(0, StartBackEndWithFallback(&direct3D, [&](int d3d) {
    tries.push_back(d3d);
    return false;
  }, [&] { ++ended; }));
  EXPECT_EQ((std::vector<int>{0}), tries);
  // The counter was not reset, so still being 1 shows that the DirectDraw failure ran no clean-up.
  EXPECT_EQ(1, ended);
}

}  // namespace
