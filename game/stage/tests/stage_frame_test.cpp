// The stage frame on the null back end: screen effects, backgrounds, the
// status window, the screen colour and the remaining time, read from the
// calls the frame makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/command.h"
#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "foundation/frame_clock.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/scr_effect.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/font_base.h"
#include "media/null/null_media.h"

namespace {

constexpr int kWork1 = SYSSD_WORK + 2;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    InitSurfaceTable();
    LinkSurfaceAliases();
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    g_lpStageScene = &m_Scene;
    cStagePasses p;
    InstallFramePasses(p);
    p.lpfnEnterStage = nullptr;
    SetStagePasses(p);
    UseStage(MakeStage(40, 20, 5, 5));
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_lpStageScene = nullptr;
    SetStagePasses(cStagePasses());
    DDEnd();
  }

  // The frame drawn back from the first work surface by the last effect frame.
  static std::vector<NULLCALL> CopiesBack(const char* func = "DDBlt") {
    std::vector<NULLCALL> out;
    for (const NULLCALL& c : g_NullLog.Calls(func))
      if (c.lpDst == &BackBuffer && c.lpSrc && c.lpSrc >= &g_SysSD[SYSSD_WORK]) out.push_back(c);
    return out;
  }
  int Frame(int frozen = 0) {
    g_NullLog.Clear();
    m_Scene.StepScreenEffect(frozen);
    return m_Scene.m_ScrEffect.IsRunning();
  }

  cStageScene m_Scene;
};

TEST_F(FrameTest, MoveSlidesTheFrameOutAndLeavesTheBackgroundColour) {
  UseScrEffect(SCREFFECT_MOVE, {10, 0, 0, 640, 0});  // one second
  m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
  std::vector<int> xs;
  int frames = 0;
  while (Frame() && frames < 200) {
    ++frames;
    const auto copies = CopiesBack();
    ASSERT_EQ(copies.size(), 1u);
    xs.push_back(copies[0].x);
    EXPECT_EQ(copies[0].y, 0);
    // The uncovered part shows the background colour.
    const auto fills = g_NullLog.Calls("DDFillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].dwValue, 16u);
  }
  // The value runs from 0 to the time in sixths of a tenth, and the end
  // comes when its whole part has passed the time.
  // A frame shows the place its previous step computed.
  EXPECT_EQ(frames, 66);
  EXPECT_EQ(xs.front(), 0);
  EXPECT_NEAR(xs[31], 320, 1);
  EXPECT_NEAR(xs[61], 640, 1);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  // Finished: the next frame is drawn as it is.
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(CopiesBack().empty());
}

TEST_F(FrameTest, ShakeCrossesTheAmplitudeAsOftenAsAskedThenEnds) {
  UseScrEffect(SCREFFECT_SHAKE_X, {10, 4, 4});
  m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
  int rightTurns = 0, leftTurns = 0, frames = 0, lastA = 0, widest = 0;
  while (Frame() && frames < 200) {
    ++frames;
    const cScrEffectRun& r = m_Scene.m_ScrEffect;
    if (r.m_nA != lastA) (r.m_nA ? rightTurns : leftTurns) += 1;
    lastA = r.m_nA;
    widest = std::max(widest, static_cast<int>(std::abs(r.m_dOffset)));
  }
  EXPECT_EQ(widest, 4);
  EXPECT_EQ(rightTurns, 4);
  EXPECT_GE(leftTurns, 3);
  EXPECT_LE(frames, 66);
  EXPECT_GE(frames, 60);
}

TEST_F(FrameTest, ZoomKeepsHalvesOrDoublesAroundTheHero) {
  struct Case {
    int width;
    int dx, dy, dw, dh;  // destination on the back buffer
    int sw, sh;          // source window
  };
  const Case cases[] = {
      {640, 0, 0, 640, 480, 640, 480},
      {1280, 0, 0, 640, 480, 320, 240},
      {320, 160, 120, 320, 240, 640, 480},
  };
  for (const Case& c : cases) {
    UseScrEffect(SCREFFECT_ZOOM, {10, c.width, c.width});
    m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
    Frame();
    const auto copies = CopiesBack("DDBltEx");
    ASSERT_EQ(copies.size(), 1u) << c.width;
    const NULLCALL& b = copies[0];
    EXPECT_EQ(b.x, c.dx) << c.width;
    EXPECT_EQ(b.y, c.dy) << c.width;
    EXPECT_EQ(b.w, c.dw) << c.width;
    EXPECT_EQ(b.h, c.dh) << c.width;
    EXPECT_EQ(b.sw, c.sw) << c.width;
    EXPECT_EQ(b.sh, c.sh) << c.width;
    if (c.width == 1280) {
      // The quarter around the hero, kept inside the screen.
      const cHero& h = Player.At(P1);
      EXPECT_EQ(b.sx, std::clamp(h.ImageCentreX() - 160, 0, 320));
      EXPECT_EQ(b.sy, std::clamp(h.ImageCentreY() - 120, 0, 240));
    }
    // Only a smaller picture leaves a border to fill.
    EXPECT_EQ(g_NullLog.Calls("DDFillRect").empty(), c.width >= 640) << c.width;
  }
}

TEST_F(FrameTest, StepRunsModesHoldsAndRepeats) {
  // A split from 0 to 60 over one tenth: 10 units a frame.
  struct Case {
    int mode, repeat, start, end;
    int frames;  // until it ends; 0 = still running after 100
  };
  const Case cases[] = {
      {SCREFFECT_NORMAL, 0, 0, 60, 7},     // ends when the value passes 60
      {SCREFFECT_REVERSED, 0, 0, 60, 7},   // from 60 down, ends below 0
      {SCREFFECT_PINGPONG, 0, 0, 60, 14},  // there and back
      {SCREFFECT_PINGPONG, 1, 0, 60, 0},   // never ends
      {SCREFFECT_NORMAL, 1, 0, 60, 0},
      {SCREFFECT_NORMAL, 0, 30, 30, 7},    // start = end holds for the time
  };
  for (const Case& c : cases) {
    UseScrEffect(SCREFFECT_SPLIT_X, {1, c.start, c.end, 15});
    // Built once more, as every start-up of a test does: the same states.
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
    cScrEffectRun& r = m_Scene.m_ScrEffect;
    r.Start(1, c.mode, c.repeat);
    const double first = r.m_dValue;
    EXPECT_EQ(first, c.mode == SCREFFECT_REVERSED ? c.end : c.start);
    int frames = 0;
    while (Frame() && frames < 100) ++frames;
    EXPECT_EQ(c.frames ? frames + 1 : 0, c.frames) << c.mode << " " << c.repeat << " " << c.start;
  }
  // A frozen frame draws but does not move the value.
  UseScrEffect(SCREFFECT_SPLIT_X, {1, 0, 60, 15});
  m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
  Frame(1);
  EXPECT_EQ(m_Scene.m_ScrEffect.m_dValue, 0);
  EXPECT_EQ(g_NullLog.Calls("DDBltSplit").size(), 1u);
}

TEST_F(FrameTest, StopReturnsTheFrameToNormalAtOnce) {
  UseScrEffect(SCREFFECT_WAVE_X, {100, 0, 40, 4, 8});
  ASSERT_EQ(SceneStartScrEffect(1, 0, 1), 1);
  m_Scene.Draw(1, 0, 1, 0);
  EXPECT_EQ(g_NullLog.Calls("DDBltWave").size(), 1u);
  EXPECT_EQ(DDIsVirtualBackBuffer(), 1);
  EXPECT_EQ(SceneStartScrEffect(0, 0, 0), 0);
  g_NullLog.Clear();
  m_Scene.Draw(1, 0, 1, 0);
  EXPECT_TRUE(g_NullLog.Calls("DDBltWave").empty());
  EXPECT_TRUE(CopiesBack().empty());
}

TEST_F(FrameTest, EveryKindDrawsOnceAndTheBlinkStartsHidden) {
  const std::vector<int> params[SCREFFECT_KINDS] = {
      {10},       {10, 0, 0, 640, 0}, {10, 4, 4},        {10, 4, 4},     {10, 0, 640, 15},
      {10, 0, 480, 20}, {10, 0, 640, 4, 8}, {10, 0, 480, 4, 10}, {10, 10}, {10, 0, 1440},
      {10, 640, 0, 8}, {10, 640, 1280}, {10, 1500, 5, 0, 0}, {10, 1, 60}};
  const char* const drawn[SCREFFECT_KINDS] = {nullptr,       "DDBlt",      "DDBlt",       "DDBlt",
                                              "DDBltSplit",  "DDBltSplit", "DDBltWave",   "DDBltWave",
                                              nullptr,       "DDBltRotate", "DDBltCircle", "DDBltEx",
                                              "DDBltLens",   "DDBltMosaic"};
  for (int kind = 1; kind < SCREFFECT_KINDS; ++kind) {
    UseScrEffect(kind, params[kind]);
    m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
    Frame();
    int onScreen = 0;
    for (const NULLCALL& c : g_NullLog.Calls(drawn[kind] ? drawn[kind] : "")) onScreen += c.lpDst == &BackBuffer;
    if (drawn[kind]) EXPECT_EQ(onScreen, 1) << kind;
    EXPECT_TRUE(m_Scene.m_ScrEffect.IsRunning()) << kind;
  }
  // The blink draws the backgrounds over the objects, then shows them after
  // its interval (the first period counts from 0, so it is one frame longer).
  UseScrEffect(SCREFFECT_BLINK, {10, 3});
  m_Scene.m_ScrEffect.Start(1, SCREFFECT_NORMAL, 0);
  std::vector<int> hidden;
  for (int i = 0; i < 8; ++i) {
    Frame();
    hidden.push_back(g_NullLog.Calls("DDFillRect").empty() ? 0 : 1);  // no layer: the colour 16 fill
  }
  EXPECT_EQ(hidden, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 1}));
}

TEST_F(FrameTest, BackgroundsParallaxDriftAndFallBackToColour16) {
  // Factor 0.5 moves at half the camera's speed; with auto-scroll the layer
  // drifts by its speed whatever the camera does.
  struct Case {
    double camera, drift;
    int autoScroll;
    double factor;
    int rounded, offset;
  };
  for (const Case& c : {Case{320, 0, 0, 0.5, 1, 0}, Case{520, 0, 0, 0.5, 1, 100}, Case{521.6, 0, 0, 0.5, 1, 101},
                        Case{521.6, 0, 0, 0.5, 0, 100}, Case{520, 0, 0, 1.0, 1, 200}, Case{520, -30, 1, 0.5, 1, 170},
                        Case{520, -30, 1, 3.0, 0, 170}})
    EXPECT_EQ(BackgroundSourceOffset(c.camera, c.drift, c.autoScroll, c.factor, c.rounded), c.offset) << c.camera;

  g_Stage.m_Backs.assign(2, cStageBack());
  g_Stage.m_Backs.At(0).m_InFront = 1;  // no layer behind everything
  g_Stage.m_Backs.At(0).m_UseColor = 1;
  g_Stage.m_Backs.At(0).m_ColorNo = 40;
  g_Stage.m_Backs.At(1).m_AutoScrollX = 1;
  g_Stage.m_Backs.At(1).m_ScrollSpeedX = 2.5;
  m_Scene.DrawBackgrounds(&BackBuffer, 0);
  auto fills = g_NullLog.Calls("DDFillRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].dwValue, 16u);
  g_NullLog.Clear();
  m_Scene.DrawBackgrounds(&BackBuffer, 1);
  fills = g_NullLog.Calls("DDFillRect");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].dwValue, 40u);
  // The drift runs every drawn frame, the camera standing still.
  for (int i = 0; i < 4; ++i) m_Scene.ScrollBackgrounds();
  EXPECT_DOUBLE_EQ(g_Stage.m_Backs.At(1).m_AutoPosX, -10.0);
  EXPECT_DOUBLE_EQ(g_Stage.m_Backs.At(0).m_AutoPosX, 0.0);
}

TEST_F(FrameTest, StatusWindowSpacesFiveSymbolsAndShowsInfiniteLives) {
  cCheckedVector<cStatusItem>& items = g_SystemData.m_StatusItems;
  items.assign(kStatusItemCount, cStatusItem());
  for (cStatusItem& it : items) {
    it.m_Show = 1;
    it.m_ShowSymbol = 1;
    it.m_Digits = 6;
  }
  // Three numbers of 16 + 6 x 16 and two gauges of 16 + 50.
  const int sum = 3 * (16 + 96) + 2 * (16 + 50);
  EXPECT_EQ(StatusGap(items), (638 - sum) / 6);
  g_Progress.m_nRestLives = kInfiniteLives;
  m_Scene.m_bShowStatus = 1;
  m_Scene.DrawStatusWindow(&BackBuffer);
  std::vector<int> symbols;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
    if (c.lpSrc == &g_SysSD[49] && c.sy == 32) symbols.push_back(c.x);
  const int gap = (638 - sum) / 6;
  const std::vector<int> expected = {gap, 2 * gap + 112, 3 * gap + 224, 4 * gap + 290, 5 * gap + 356};
  EXPECT_EQ(symbols, expected);
  bool dash = false;
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) dash = dash || (c.strText == "-" && c.x == expected[4] + 16);
  EXPECT_TRUE(dash);

  // Labels instead: "%s-" for infinite lives; no shown entry draws nothing.
  items.At(4).m_ShowSymbol = 0;
  items.At(4).m_Label = "残";
  g_NullLog.Clear();
  m_Scene.DrawStatusWindow(&BackBuffer);
  bool labelled = false;
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) labelled = labelled || c.strText == "残-";
  EXPECT_TRUE(labelled);
  for (cStatusItem& it : items) it.m_Show = 0;
  g_NullLog.Clear();
  m_Scene.DrawStatusWindow(&BackBuffer);
  EXPECT_EQ(g_NullLog.m_Calls.size(), 0u);
}

TEST_F(FrameTest, GaugesFillByTheValueAndTurnLowAtTheThreshold) {
  cCheckedVector<cStatusItem>& items = g_SystemData.m_StatusItems;
  items.assign(kStatusItemCount, cStatusItem());
  items.At(2).m_Show = 1;
  items.At(2).m_ShowSymbol = 1;
  items.At(2).m_BarUnit = 1;
  items.At(2).m_BarLimit = 25;
  m_Scene.m_bShowStatus = 1;
  cHero& hero = Player.At(P1);
  hero.m_Data.m_Hp = 100;
  struct Case {
    int hp, width, row;
  };
  for (const Case& c : {Case{100, 50, 144}, Case{26, 13, 144}, Case{25, 12, 160}, Case{-5, 0, 0}, Case{150, 50, 144}}) {
    hero.m_nHp = c.hp;
    g_NullLog.Clear();
    m_Scene.DrawStatusWindow(&BackBuffer);
    int width = 0, row = 0;
    for (const NULLCALL& b : g_NullLog.Calls("DDBlt"))
      if (b.lpSrc == &g_SysSD[49] && b.sy >= 144) width = b.w, row = b.sy;
    EXPECT_EQ(width, c.width) << c.hp;
    EXPECT_EQ(row, c.row) << c.hp;
  }
}

// The HP and SP gauges are drawn with the characters' front parts, after the
// blocks and backgrounds in front of the characters.
TEST_F(FrameTest, GaugesShowOverTheFrontBlocksAndBackgrounds) {
  g_Stage.m_Backs.assign(1, cStageBack());
  g_Stage.m_Backs.At(0).m_InFront = 1;
  g_Stage.m_Backs.At(0).m_UseColor = 1;
  g_Stage.m_Backs.At(0).m_ColorNo = 40;
  cHero& hero = Player.At(P1);
  hero.m_HpGauge.m_nTimer = 100;
  const int column = static_cast<int>(hero.m_dX) >> 5, row = static_cast<int>(hero.m_dY) >> 5;
  cBlockCell& cell = g_BlockGrid.At((row << m_Scene.m_ScrollX.m_nShift) + column);
  cell.m_GraphicNo = 4;
  cell.m_DrawInFront = 1;
  g_NullLog.Clear();
  m_Scene.Draw(1, 0, 1, 0);
  hero.CalcScreenRect();
  int block = -1, back = -1, gauge = -1;
  for (int i = 0; i < static_cast<int>(g_NullLog.m_Calls.size()); ++i) {
    const NULLCALL& c = g_NullLog.m_Calls[static_cast<size_t>(i)];
    if (c.lpSrc == &g_SysSD[2] || c.lpSrc == &g_SysSD[3]) block = i;
    if (std::string(c.lpszFunc) == "DDFillRect" && c.dwValue == 40u) back = i;
    if (c.lpSrc == &g_SysSD[49] && c.y == hero.m_rcImage.top - 3 && gauge < 0) gauge = i;
  }
  ASSERT_GE(block, 0);
  ASSERT_GE(back, 0);
  ASSERT_GE(gauge, 0);
  EXPECT_GT(gauge, block);
  EXPECT_GT(gauge, back);
}

// The start banner's stage number is drawn with Word.bmp's 32 x 32 digits
// of row 128, right of "STAGE".
TEST_F(FrameTest, StageNumberInTheBannersDigits) {
  g_bStartedByEditor = 0;
  g_Stage.m_ShowStageBanner = 1;
  g_Stage.m_ShowReady = 0;
  g_Progress.m_nStageNo = 12;
  m_Scene.m_nStep = 1;
  g_NullLog.Clear();
  m_Scene.StepBanner();
  const std::vector<NULLCALL> numbers = g_NullLog.Calls("DDDrawNumber");
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0].strText, "12");
  EXPECT_EQ(numbers[0].lpSrc, &g_SysSD[51]);
  EXPECT_EQ((std::vector<int>{numbers[0].x, numbers[0].y, numbers[0].w, numbers[0].sx, numbers[0].sy}),
            (std::vector<int>{384, 224, 32, 0, 128}));
  for (const NULLCALL& c : g_NullLog.Calls("cFont::Draw")) EXPECT_NE(c.strText, "12");
}

TEST_F(FrameTest, TimeDisplayWarnsOncePerSecondInTheWarningTime) {
  static std::vector<int> sounds;
  sounds.clear();
  cMenuLinks links;
  links.lpfnPlaySe = [](int n) { sounds.push_back(n); };
  SetMenuLinks(links);
  g_Stage.m_WarnTime = 20;
  m_Scene.m_bNoTimeLimit = 0;
  struct Case {
    int left, hud, divided, sounds;
  };
  for (const Case& c : {Case{20, 1, 1, 1}, Case{21, 1, 1, 0}, Case{20, 0, 1, 0}, Case{20, 1, 0, 0}, Case{0, 1, 1, 0}}) {
    sounds.clear();
    m_Scene.m_nTimeLeft = c.left;
    FrameDivider(0, 0);
    if (!c.divided) FrameDivider(1, 60);
    g_NullLog.Clear();
    m_Scene.DrawTimeLimit(&BackBuffer, c.hud);
    EXPECT_EQ(static_cast<int>(sounds.size()), c.sounds) << c.left << " " << c.hud << " " << c.divided;
    if (c.sounds) EXPECT_EQ(sounds[0], 13);
    ASSERT_EQ(g_NullLog.Calls("DDDrawNumber").size(), 1u);
  }
  m_Scene.m_bNoTimeLimit = 1;
  g_NullLog.Clear();
  m_Scene.DrawTimeLimit(&BackBuffer, 1);
  EXPECT_TRUE(g_NullLog.Calls("DDDrawNumber").empty());
  SetMenuLinks(cMenuLinks());
}

TEST_F(FrameTest, ScreenColourTintsFadesBackAndFlashes) {
  cEdCommand cmd;
  cmd.m_Params.assign(8, 0);
  auto set = [&](std::vector<int> v) {
    for (size_t i = 0; i < v.size(); ++i) cmd.m_Params.At(static_cast<int>(i)) = v[i];
    m_Scene.m_ScreenColour.Set(cmd);
  };
  auto alphas = [&](int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      g_NullLog.Clear();
      m_Scene.StepScreenColour(0);
      const auto calls = g_NullLog.Calls("DDChangeColor");
      out.push_back(calls.empty() ? 255 : static_cast<int>(calls[0].dwValue >> 24));
    }
    return out;
  };
  // A restore with nothing to restore does nothing on Direct3D.
  set({0, 0, 0, 0, 1, 1, 0, 0});
  EXPECT_FALSE(m_Scene.m_ScreenColour.m_bActive);
  // Red at 100 % over one tenth (6 frames), then it stays; the weight is
  // truncated from 100 x 2.55, which a double holds just below 255.
  set({255, 0, 0, 100, 0, 1, 0, 0});
  EXPECT_EQ(alphas(8), (std::vector<int>{255, 213, 171, 128, 86, 43, 1, 1}));
  EXPECT_TRUE(m_Scene.m_ScreenColour.m_bActive);
  // Back to normal from the tint on screen.
  set({0, 0, 0, 0, 1, 1, 0, 0});
  EXPECT_EQ(alphas(8), (std::vector<int>{1, 43, 85, 128, 170, 212, 255, 255}));
  EXPECT_FALSE(m_Scene.m_ScreenColour.m_bActive);
  // Two flashes of one tenth at 50 %.
  set({255, 255, 255, 50, 0, 1, 1, 2});
  const std::vector<int> flashes = alphas(16);
  EXPECT_EQ(flashes[6], 255);
  EXPECT_EQ(flashes[13], 255);
  EXPECT_EQ(flashes[3], 255 - static_cast<int>(50 * 2.55 * 3 / 6));
  EXPECT_FALSE(m_Scene.m_ScreenColour.m_bActive);
  // Frozen frames draw the colour without moving on.
  set({0, 0, 255, 100, 0, 1, 0, 0});
  m_Scene.StepScreenColour(0);
  m_Scene.StepScreenColour(1);
  m_Scene.StepScreenColour(1);
  EXPECT_EQ(m_Scene.m_ScreenColour.m_nCounter, 1);
}

}  // namespace
