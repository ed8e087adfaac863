// Under Wine: a message window rendered into its pool surface and drawn on
// the real back buffer of both back ends, read back (the text colour inside
// the frame, the frame colour around it) and kept as a screenshot
// (msg_screens\) for a person to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/msg_measure.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/draw.h"
#include "media/font.h"
#include "tools/testing/screen_read.h"
#include "tools/testing/screen_shot.h"

namespace {

uint32_t PaletteRgb(int index) {
  const DDPALENTRY& e = g_LoadedPalette[index];
  return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

class MsgWindowScreens : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    m_hWnd = testing_util::CreateScreenWindow("TessalyMsgWindows");
    ASSERT_TRUE(testing_util::StartScreen(GetParam(), m_hWnd));
    SetDefaultFontInfo(g_FontInfo);
    for (FONTINFO& f : g_FontInfo) f.nCache = 0;
    ASSERT_EQ(1, CreateFonts(g_Fonts, g_FontInfo, kFontCount));
    m_lpScene = new cStageScene();
    g_lpStageScene = m_lpScene;
    UseStage(MakeStage(40, 20, 2, 5));
    m_lpScene->SetStage(0, 1);
  }
  void TearDown() override {
    ClearMsgWindows(m_lpScene->m_MsgWindowList);
    g_lpStageScene = nullptr;
    delete m_lpScene;
    for (cFont& f : g_Fonts) f.Release();
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
  }
  HWND m_hWnd = nullptr;
  cStageScene* m_lpScene = nullptr;
};

TEST_P(MsgWindowScreens, AFramedMessageShowsItsTextInsideItsFrame) {
  g_Progress.m_vCommonVar.At(5) = 7;
  cMsgSetup s;
  s.strText = "メッセージ窓\nHP #C5_3z. / #C1000.";
  s.bVariables = 1;
  s.bFrame = 1;
  s.bAutoAdjust = 1;
  s.nPosition = MSGPOS_SCREEN_CENTRE;
  s.nDisplayTime = MSGTIME_STAGE;
  ASSERT_NE(MsgWindowInsert(0, s), 0);
  const cMsgWindow& win = m_lpScene->m_MsgWindowList.front();
  EXPECT_EQ(win.m_strText, "メッセージ窓\nHP 007 / #C1000.");
  ASSERT_NE(win.m_lpSurface, nullptr);
  // Two lines of 16-pixel cells, the widest of 16 characters, plus 2.
  EXPECT_EQ(win.m_nWidth, 16 * 16 + 2);
  EXPECT_EQ(win.m_nHeight, 2 * 16 + 2);

  // The opening grows the frame for 9 frames; the 10th shows the window.
  for (int f = 0; f < 10; ++f) {
    DDFillSurface(&BackBuffer, 16);
    DrawMsgWindows(*m_lpScene, 0);
  }
  const std::vector<uint32_t> px = testing_util::ReadScreen().pixels;
  ASSERT_EQ(px.size(), 640u * 480u);
  CreateDirectoryA("..\\msg_screens", nullptr);
  EXPECT_TRUE(testing_util::SaveScreen(GetParam() ? "..\\msg_screens\\d3d_message.bmp" : "..\\msg_screens\\dd_message.bmp"));

  const int x = 320 - (win.m_nWidth >> 1), y = 240 - (win.m_nHeight >> 1);
  const uint32_t text = PaletteRgb(g_FontInfo[1].nColor);
  const uint32_t frame = PaletteRgb(g_FontInfo[1].nFrameColor);
  const uint32_t back = px[0];
  int textInside = 0, litInside = 0, changedOutside = 0, frameOnEdge = 0;
  for (int py = 0; py < 480; ++py)
    for (int pxl = 0; pxl < 640; ++pxl) {
      const uint32_t c = px[size_t(py) * 640 + size_t(pxl)];
      const bool inWindow = pxl >= x && pxl < x + win.m_nWidth && py >= y && py < y + win.m_nHeight;
      const bool inside = pxl > x && pxl < x + win.m_nWidth - 1 && py > y && py < y + win.m_nHeight - 1;
      if (!inWindow) changedOutside += c != back;
      if (inside) {
        textInside += c == text;
        // Glyph pixels: brighter than the window picture's dark ground.
        litInside += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 0x60;
      }
      const bool edge = (pxl == x || pxl == x + win.m_nWidth - 1) && py >= y && py < y + win.m_nHeight;
      if (edge && c == frame) ++frameOnEdge;
    }
  EXPECT_GT(litInside, 200) << "the text shows inside the frame";
  EXPECT_GT(textInside, 200) << "the text is drawn in the font's colour";
  EXPECT_EQ(changedOutside, 0) << "the screen outside the window is left alone";
  EXPECT_GT(frameOnEdge, win.m_nHeight) << "the frame stands at the window's left and right edges";
}

// A font that draws through GDI is measured by GDI's extents, line by line.
TEST_P(MsgWindowScreens, AProportionalFontIsMeasuredByItsTextExtents) {
  FONTINFO info = g_FontInfo[1];
  info.nPitch = 0;
  cFont font;
  ASSERT_EQ(1, font.Create(&info, nullptr, nullptr));
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0, wi = 0, hi = 0;
  MeasureMsgText(font, "WWWW", &w1, &h1);
  MeasureMsgText(font, "WWWW\niii\n", &w2, &h2);
  MeasureMsgText(font, "iiii", &wi, &hi);
  EXPECT_GT(w1, 0);
  EXPECT_EQ(w2, w1);
  EXPECT_EQ(h2, 3 * info.nLineHeight);
  EXPECT_EQ(h1, info.nLineHeight);
  EXPECT_LE(wi, w1);
  font.Release();
}

INSTANTIATE_TEST_SUITE_P(BackEnds, MsgWindowScreens, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

}  // namespace
