// Under Wine: a test stage drawn by the stage scene on both drawing back ends
// from the generated project's pictures (two background layers, blocks,
// characters, the status window), read back at known places, with the
// screen colour and one screen effect of each family; the screens are kept
// in stage_screens\ for a person to look at. Over it, the ranges of two
// distance conditions: a horizontal one and a circle wider than the work
// surface that DirectDraw scales it from.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/shell/game_globals.h"
#include "game/stage/distance_ranges.h"
#include "game/stage/scr_effect.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/draw.h"
#include "media/font.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/testing/screen_read.h"
#include "tools/testing/screen_shot.h"

namespace {

using testing_util::cScreen;
using testing_util::Matches;
using testing_util::ReadScreen;
using testing_util::Rgb;

int s_nBoxes = 0;
int CountBox(const char*, const char*, unsigned int) {
  ++s_nBoxes;
  return IDOK;
}

uint32_t PalRgb(int n) {
  const DDPALENTRY& e = g_LoadedPalette[n];
  return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

void KeepScreen(const char* name) {
  CreateDirectoryA("..\\stage_screens", nullptr);
  EXPECT_TRUE(testing_util::SaveScreen((std::string("..\\stage_screens\\") + name).c_str()));
}

// Character drawing stands in here: each character's cell of Character1.bmp
// at its screen rectangle (the real drawing is the character code's).
struct cDrawn {
  int x, y, row;
};
std::vector<cDrawn> s_Drawn;
void DrawCell(cChara& c, int row) {
  c.CalcScreenRect();
  DDBlt(&BackBuffer, c.m_rcImage.left, c.m_rcImage.top, 32, 32, &g_SysSD[SYSSD_CHARACTER], 0, row * 32, 1);
  s_Drawn.push_back({c.m_rcImage.left, c.m_rcImage.top, row});
}

constexpr int kBlockGraphic = 4;  // grey stone
constexpr int kFloorRow = 13;

cStage TestStage() {
  cStage s = MakeStage(40, 15, 4, 12);
  for (int x = 0; x < 40; ++x) {
    cEdBlock b;
    b.m_GraphicNo = kBlockGraphic;
    b.m_X = static_cast<int16_t>(x);
    b.m_Y = kFloorRow;
    s.m_BlockGrid.push_back(b);
  }
  PlaceEnemy(s, 8, 12);
  PlaceEnemy(s, 11, 12);
  s.m_Backs.assign(2, cStageBack());
  s.m_Backs.At(0).m_Image = "bmp\\back\\Sky.bmp";
  s.m_Backs.At(0).m_ScrollSpeedX = 0.5;
  s.m_Backs.At(1).m_Image = "bmp\\back\\Hills.bmp";
  s.m_Backs.At(1).m_ScrollSpeedX = 1.0;
  s.m_UseTimeLimit = 1;
  s.m_TimeLimit = 120;
  return s;
}

class StageFrameScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    s_nBoxes = 0;
    s_Drawn.clear();
    SetMessageBoxHandler(CountBox);
    m_hWnd = testing_util::CreateScreenWindow("TessalyStageFrameTest");
    ResetPlayGlobals();
    ASSERT_TRUE(testing_util::StartScreen(GetParam(), m_hWnd));
    SetDefaultFontInfo(g_FontInfo);
    for (FONTINFO& f : g_FontInfo) f.nCache = 0;
    ASSERT_EQ(1, CreateFonts(g_Fonts, g_FontInfo, kFontCount));

    g_SystemData.m_StatusItems.assign(kStatusItemCount, cStatusItem());
    for (cStatusItem& it : g_SystemData.m_StatusItems) {
      it.m_Show = 1;
      it.m_ShowSymbol = 1;
      it.m_Digits = 6;
      it.m_ShowNumber = 1;
    }
    m_lpScene = new cStageScene();
    g_lpStageScene = m_lpScene;
    cStagePasses p;
    InstallFramePasses(p);
    p.lpfnDrawHero = [](cHero& h, int) { DrawCell(h, 1); };
    p.lpfnDrawChara = [](cStageChara& c, int) { return DrawCell(c, 3), 0; };
    SetStagePasses(p);
    UseStage(TestStage());
    ASSERT_EQ(1, EnterStageSurfaces(*m_lpScene, 0));
    m_lpScene->SetStage(0, 1);
    m_lpScene->m_nStep = 2;
  }
  void TearDown() override {
    g_lpStageScene = nullptr;
    delete m_lpScene;
    SetStagePasses(cStagePasses());
    for (cFont& f : g_Fonts) f.Release();
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(0, s_nBoxes);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      s_Drawn.clear();
      m_lpScene->Draw(1, 0, 1, 0);
    }
  }
  std::string Name(const char* what) const { return std::string(GetParam() ? "d3d_" : "dd_") + what + ".bmp"; }

  HWND m_hWnd = nullptr;
  cStageScene* m_lpScene = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, StageFrameScreen, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

TEST_P(StageFrameScreen, BlocksCharactersBackgroundsStatusAndColour) {
  Frames(3);
  const cScreen s = ReadScreen();
  ASSERT_FALSE(s.pixels.empty());
  KeepScreen(Name("frame").c_str());
  const cBmp8 block = ReadBmp8("bmp\\Block.bmp"), chara = ReadBmp8("bmp\\Character1.bmp");
  const cBmp8 status = ReadBmp8("bmp\\StatusWindow.bmp"), acc = ReadBmp8("bmp\\Accessory.bmp");
  const cBmp8 sky = ReadBmp8("bmp\\back\\Sky.bmp"), word = ReadBmp8("bmp\\Word.bmp");
  ASSERT_TRUE(block.ok && chara.ok && status.ok && acc.ok && sky.ok && word.ok);

  // A floor cell under the camera's fifth column.
  const int camX = static_cast<int>(m_lpScene->m_ScrollX.m_dPos), camY = static_cast<int>(m_lpScene->m_ScrollY.m_dPos);
  const int column = ((camX >> 5) + 5), cellX = column * 32 - camX, cellY = (kFloorRow + 10) * 32 - camY;
  ASSERT_GE(cellY, 20);
  ASSERT_LE(cellY + 32, 480);
  EXPECT_GT(Matches(s, block, (kBlockGraphic / 15) * 32, (kBlockGraphic % 15) * 32, 32, 32, cellX, cellY), 0.99);

  // The hero and both characters, each at its cell.
  ASSERT_EQ(s_Drawn.size(), 3u);
  for (const cDrawn& d : s_Drawn) {
    if (d.x < 0 || d.x > 608 || d.y < 0 || d.y > 448) continue;
    EXPECT_GT(Matches(s, chara, 0, d.row * 32, 32, 32, d.x, d.y), 0.99) << d.x << "," << d.y;
  }

  // The status window: its background before the first entry, the HP symbol.
  const int gap = StatusGap(g_SystemData.m_StatusItems);
  ASSERT_GT(gap, 0);
  EXPECT_GT(Matches(s, status, 0, 0, gap, 20, 0, 0), 0.99);
  const int hpX = gap + 2 * (StatusEntryWidth(g_SystemData.m_StatusItems.At(0), 0) + gap);
  EXPECT_GT(Matches(s, acc, 32, 32, 16, 16, hpX, 3), 0.99);
  // The remaining time, 120, from the time digits of Word.bmp.
  EXPECT_GT(Matches(s, word, 32, 160, 32, 32, 272, 24), 0.99);
  EXPECT_GT(Matches(s, word, 64, 160, 32, 32, 304, 24), 0.99);

  // The sky at half the camera's speed, above the hills' transparent top.
  auto wrap = [](int v, int n) { return (v % n + n) % n; };
  const int sx = wrap(BackgroundSourceOffset(m_lpScene->m_ScrollX.m_dPos, 0, 0, 0.5, 1), sky.w);
  const int sy = wrap(BackgroundSourceOffset(m_lpScene->m_ScrollY.m_dPos, 0, 0, 0.1, 0), sky.h);
  int same = 0, total = 0;
  for (int x = 0; x < 640; x += 7, ++total) same += s.At(x, 60) == Rgb(sky, (x + sx) % sky.w, (60 + sy) % sky.h);
  EXPECT_GT(same * 10, total * 9);

  // The screen colour: full red at once. Direct3D lays it over the frame;
  // DirectDraw on 32 bits has no colour blend and shows the frame as it is.
  cEdCommand red;
  red.m_Params.assign(8, 0);
  red.m_Params.At(0) = 255;
  red.m_Params.At(3) = 100;
  m_lpScene->m_ScreenColour.Set(red);
  Frames(1);
  const cScreen tinted = ReadScreen();
  KeepScreen(Name("colour").c_str());
  if (GetParam()) {
    const uint32_t c = tinted.At(cellX + 16, cellY + 16);
    EXPECT_GE((c >> 16) & 255, 250u);
    EXPECT_LE((c >> 8) & 255, 3u);
    EXPECT_LE(c & 255, 3u);
  } else {
    EXPECT_EQ(tinted.At(cellX + 16, cellY + 16), s.At(cellX + 16, cellY + 16));
  }
}

TEST_P(StageFrameScreen, DistanceRangesLineAndCircle) {
  Frames(1);
  const cScreen plain = ReadScreen();
  ASSERT_FALSE(plain.pixels.empty());
  // The second character: a horizontal range of 3 half cells and 4 dots in
  // display colour 0, a circle of 10 half cells in colour 1.
  cStageChara& c = *std::next(g_CharaList.begin());
  cCond line;
  line.m_Kind = 7;
  line.m_Value = 3;
  line.m_RightVar = 4;
  line.m_LeftKind = 1;
  cCond circle = line;
  circle.m_Direction = 6;
  circle.m_Value = 10;
  circle.m_RightVar = 0;
  circle.m_LeftItem = 1;
  c.m_Data.m_AppearConds.push_back(line);
  c.m_Data.m_AppearConds.push_back(circle);
  ResetDistanceRangeBlink();
  Frames(1);
  const cScreen s = ReadScreen();
  ASSERT_FALSE(s.pixels.empty());
  KeepScreen(Name("ranges").c_str());
  const uint32_t lineColour = PalRgb(208), circleColour = PalRgb(212);

  // The lines stand 52 pixels outside the image on both sides, down the whole
  // screen below the status window.
  const int low = c.m_rcImage.left - 52, high = c.m_rcImage.right + 1 + 52;
  ASSERT_GT(low, 0);
  ASSERT_LT(high, 639);
  for (int y : {100, 200, 470}) {
    EXPECT_EQ(s.At(low, y), lineColour) << y;
    EXPECT_EQ(s.At(high, y), lineColour) << y;
    EXPECT_EQ(s.At(low + 1, y), plain.At(low + 1, y)) << y;
    EXPECT_EQ(s.At(high - 1, y), plain.At(high - 1, y)) << y;
  }

  // The circle round the box centre, radius 160: its colour within two
  // pixels of the radius left, right and above (DirectDraw scales a circle of
  // 129 pixels to 320), the inside as it was.
  const int camX = static_cast<int>(m_lpScene->m_ScrollX.m_dPos), camY = static_cast<int>(m_lpScene->m_ScrollY.m_dPos);
  const int cx = static_cast<int>((c.m_dX + c.m_dRight) / 2) - camX;
  const int cy = static_cast<int>((c.m_dY + c.m_dBottom) / 2) - camY;
  ASSERT_GT(cy - 160, 60);
  auto colourNear = [&](int x0, int y0, int dx, int dy) {
    for (int k = -3; k <= 3; ++k) {
      const int x = x0 + k * dx, y = y0 + k * dy;
      if (x >= 0 && x < 640 && y >= 0 && y < 480 && s.At(x, y) == circleColour) return true;
    }
    return false;
  };
  if (cx + 160 < 640) {
    EXPECT_TRUE(colourNear(cx + 160, cy, 1, 0)) << "right";
  }
  if (cx - 160 >= 0) {
    EXPECT_TRUE(colourNear(cx - 160, cy, 1, 0)) << "left";
  }
  EXPECT_TRUE(colourNear(cx, cy - 160, 0, 1)) << "top";
  for (int r : {0, 60, 120}) {
    EXPECT_EQ(s.At(cx, cy - r), plain.At(cx, cy - r)) << r;
    if (cx + r != low && cx + r != high && cx + r < 640) {
      EXPECT_EQ(s.At(cx + r, cy - 30), plain.At(cx + r, cy - 30)) << r;
    }
  }
}

TEST_P(StageFrameScreen, OneScreenEffectOfEachFamily) {
  const uint32_t back = PalRgb(16);
  struct Case {
    int kind;
    std::vector<int> params;
    const char* name;
  };
  const Case cases[] = {
      {SCREFFECT_MOVE, {4, 0, 0, 640, 0}, "move"},   {SCREFFECT_SHAKE_X, {10, 8, 4}, "shake"},
      {SCREFFECT_SPLIT_X, {10, 0, 640, 15}, "split"}, {SCREFFECT_WAVE_Y, {10, 0, 40, 4, 10}, "wave"},
      {SCREFFECT_BLINK, {10, 10}, "blink"},           {SCREFFECT_ROTATE, {10, 0, 1440}, "rotate"},
      {SCREFFECT_CIRCLE, {10, 640, 0, 8}, "circle"},  {SCREFFECT_ZOOM, {10, 640, 1280}, "zoom"},
      {SCREFFECT_LENS, {10, 1500, 5, 0, 0}, "lens"},  {SCREFFECT_MOSAIC, {10, 1, 60}, "mosaic"},
  };
  for (const Case& c : cases) {
    UseScrEffect(c.kind, c.params);
    m_lpScene->m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
    Frames(12);
    EXPECT_TRUE(m_lpScene->m_ScrEffect.IsRunning()) << c.name;
    KeepScreen(Name(c.name).c_str());
    const cScreen s = ReadScreen();
    ASSERT_FALSE(s.pixels.empty()) << c.name;
    if (c.kind == SCREFFECT_MOVE) {
      // Halfway: the left half uncovered, the frame moved right.
      EXPECT_EQ(s.At(5, 240), back);
      EXPECT_EQ(s.At(200, 400), back);
      EXPECT_NE(s.At(600, 100), back);
    }
    if (c.kind == SCREFFECT_CIRCLE) {
      EXPECT_EQ(s.At(630, 100), back) << "outside the circle";
    }
    // Stopping brings the plain frame back at once.
    m_lpScene->m_ScrEffect.Start(0, 0, 0);
    DDSetVirtualBackBuffer(0);
    Frames(1);
    EXPECT_FALSE(m_lpScene->m_ScrEffect.IsRunning());
  }
  // The move runs to its end by itself.
  UseScrEffect(SCREFFECT_MOVE, {2, 0, 0, 640, 0});
  m_lpScene->m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
  Frames(20);
  EXPECT_FALSE(m_lpScene->m_ScrEffect.IsRunning());
  EXPECT_EQ(DDIsVirtualBackBuffer(), 0);
}

}  // namespace
