// The range display of distance conditions on the null back end, read from
// the lines and circles it records: where each direction draws, when a range
// is shown, its colour and blink, and which conditions of a character count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/cond.h"
#include "datamodel/system_data.h"
#include "game/objects/stage_chara.h"
#include "game/shell/game_globals.h"
#include "game/stage/distance_ranges.h"
#include "game/stage/play_digest.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/null/null_media.h"

namespace {

// A range of 3 half cells and 4 dots.
constexpr int kReach = 3 * 16 + 4;

cCond DistanceCond(int direction, int halfCells = 3, int dots = 4) {
  cCond c;
  c.m_Kind = 7;
  c.m_Direction = static_cast<int8_t>(direction);
  c.m_Value = halfCells;
  c.m_RightVar = static_cast<int16_t>(dots);
  c.m_LeftKind = 1;     // shown
  c.m_LeftItem = 2;     // the third display colour
  c.m_RightKind = 1;    // also before it appears
  c.m_RightObject = 1;  // also while transparent
  return c;
}

// What one range drew: its lines (x or y of each) and its circles.
struct cDrawn {
  std::vector<NULLCALL> fills, circles, scaled;
};

cDrawn Recorded() {
  cDrawn d;
  for (const NULLCALL& c : g_NullLog.m_Calls) {
    if (c.lpDst != &BackBuffer) continue;
    if (std::string(c.lpszFunc) == "DDFillRect") d.fills.push_back(c);
    if (std::string(c.lpszFunc) == "DDDrawCircle") d.circles.push_back(c);
    if (std::string(c.lpszFunc) == "DDBltEx") d.scaled.push_back(c);
  }
  return d;
}

// Parameter: 1 Direct3D, 0 DirectDraw.
class DistanceRanges : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    ResetDistanceRangeBlink();
    InitSurfaceTable();
    LinkSurfaceAliases();
    ASSERT_TRUE(DDInit(GetParam(), nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    const int row = SYSSD_CIRCLE_WORK;
    ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, &row, 1));
    g_lpStageScene = &m_Scene;
    cStagePasses p;
    InstallFramePasses(p);
    p.lpfnEnterStage = nullptr;
    SetStagePasses(p);
    cStage s = MakeStage(40, 20, 5, 5);
    PlaceEnemy(s, 9, 6);
    UseStage(s);
    m_Scene.SetStage(0, 1);
    m_Scene.m_nStep = 2;
    g_bStartedByEditor = 0;
    ASSERT_EQ(g_CharaList.size(), 1u);
    cStageChara& c = Enemy();
    c.m_bActive = 1;
    c.m_bRight = 0;
    c.CalcScreenRect();
    ASSERT_EQ(c.m_nImageW, 32);
    ASSERT_EQ(c.m_nImageH, 32);
    ASSERT_TRUE(c.IsOnScreen());
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_lpStageScene = nullptr;
    g_bStartedByEditor = 0;
    SetStagePasses(cStagePasses());
    DDReleaseSurface(&g_SysSD[SYSSD_CIRCLE_WORK]);
    DDEnd();
  }
  static cStageChara& Enemy() { return g_CharaList.front(); }
  cDrawn DrawOne(const cCond& cond, int blink = 0) {
    g_NullLog.Clear();
    DrawDistanceRange(&BackBuffer, Enemy(), cond, blink);
    return Recorded();
  }
  cDrawn DrawAll() {
    g_NullLog.Clear();
    DrawDistanceRanges(m_Scene, &BackBuffer);
    return Recorded();
  }

  cStageScene m_Scene;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, DistanceRanges, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

TEST_P(DistanceRanges, EachDirectionDrawsItsLinesAtTheEdgesOfTheRange) {
  cStageChara& c = Enemy();
  const int left = c.m_rcImage.left, top = c.m_rcImage.top;
  // The image is 32 wide and high; its centre is 16 in.
  struct Case {
    int direction, facingRight;
    int vertical;
    int low, high;  // relative to the image's left or top
  } cases[] = {
      {0, 0, 0, -kReach, 32 + kReach}, {0, 1, 0, -kReach, 32 + kReach},  // both sides
      {1, 1, 0, 16, 32 + kReach},      {1, 0, 0, -kReach, 16},           // ahead
      {2, 1, 0, -kReach, 16},          {2, 0, 0, 16, 32 + kReach},       // behind
      {3, 0, 1, -kReach, 32 + kReach},                                   // above and below
      {4, 0, 1, -kReach, 16},          {4, 1, 1, 16, 32 + kReach},       // "前Y"
      {5, 0, 1, 16, 32 + kReach},      {5, 1, 1, -kReach, 16},           // "後Y"
  };
  for (const Case& t : cases) {
    c.m_bRight = t.facingRight;
    const cDrawn d = DrawOne(DistanceCond(t.direction));
    const std::string what = "direction " + std::to_string(t.direction) + " facing " + std::to_string(t.facingRight);
    ASSERT_EQ(d.fills.size(), 2u) << what;
    EXPECT_TRUE(d.circles.empty()) << what;
    const int origin = t.vertical ? top : left;
    for (int i = 0; i < 2; ++i) {
      const NULLCALL& f = d.fills[i];
      EXPECT_EQ(t.vertical ? f.y : f.x, origin + (i ? t.high : t.low)) << what;
      EXPECT_EQ(t.vertical ? f.x : f.y, 0) << what;
      EXPECT_EQ(f.w, t.vertical ? 640 : 1) << what;
      EXPECT_EQ(f.h, t.vertical ? 1 : 480) << what;
      EXPECT_EQ(f.dwValue, 216u) << what;
    }
  }
  // The play's own rectangle is what the condition measures: drawing leaves it.
  c.m_rcImage.left += 5;
  const cScreenRect kept = c.m_rcImage;
  DrawOne(DistanceCond(0));
  EXPECT_EQ(c.m_rcImage.left, kept.left);
}

TEST_P(DistanceRanges, TheCircleGoesRoundTheBoxCentreAndAWideOneIsScaledOnDirectDraw) {
  cStageChara& c = Enemy();
  const int camX = static_cast<int>(m_Scene.m_ScrollX.m_dPos), camY = static_cast<int>(m_Scene.m_ScrollY.m_dPos);
  const int cx = static_cast<int>((c.m_dX + c.m_dRight) / 2) - camX;
  const int cy = static_cast<int>((c.m_dY + c.m_dBottom) / 2) - camY;
  struct Case {
    int halfCells, dots;
    int scaled;  // drawn small on the work surface and scaled up
  } cases[] = {{3, 4, 0}, {4, 0, 0}, {4, 1, !GetParam()}, {12, -3, !GetParam()}, {0, 0, 0}};
  for (const Case& t : cases) {
    const int d = t.halfCells * 16 + t.dots;
    const cDrawn drawn = DrawOne(DistanceCond(6, t.halfCells, t.dots));
    const std::string what = "radius " + std::to_string(d);
    EXPECT_TRUE(drawn.fills.empty()) << what;
    if (t.scaled) {
      ASSERT_EQ(drawn.scaled.size(), 1u) << what;
      const NULLCALL& b = drawn.scaled[0];
      EXPECT_EQ(b.lpSrc, &g_SysSD[SYSSD_CIRCLE_WORK]) << what;
      EXPECT_EQ(b.x, cx - d) << what;
      EXPECT_EQ(b.y, cy - d) << what;
      EXPECT_EQ(b.w, 2 * d) << what;
      EXPECT_EQ(b.h, 2 * d) << what;
      EXPECT_EQ(b.sw, 129) << what;
      EXPECT_EQ(b.sh, 129) << what;
      EXPECT_EQ(b.dwValue, 1u) << what;
      // The work surface is cleared, then gets the circle of radius 64.
      const auto clears = g_NullLog.Calls("DDFillSurface");
      const auto small = g_NullLog.Calls("DDDrawCircle");
      ASSERT_EQ(clears.size(), 1u) << what;
      EXPECT_EQ(clears[0].lpDst, &g_SysSD[SYSSD_CIRCLE_WORK]) << what;
      EXPECT_EQ(clears[0].dwValue, 0u) << what;
      ASSERT_EQ(small.size(), 1u) << what;
      EXPECT_EQ(small[0].lpDst, &g_SysSD[SYSSD_CIRCLE_WORK]) << what;
      EXPECT_EQ(small[0].x, 0) << what;
      EXPECT_EQ(small[0].w, 129) << what;
    } else {
      EXPECT_TRUE(drawn.scaled.empty()) << what;
      ASSERT_EQ(drawn.circles.size(), 1u) << what;
      // The null layer records a circle as its bounding square.
      EXPECT_EQ(drawn.circles[0].x, cx - d) << what;
      EXPECT_EQ(drawn.circles[0].y, cy - d) << what;
      EXPECT_EQ(drawn.circles[0].w, 2 * d + 1) << what;
      EXPECT_EQ(drawn.circles[0].dwValue, 216u) << what;
    }
  }
}

TEST_P(DistanceRanges, ShownByItsModeAndSwitches) {
  cStageChara& c = Enemy();
  struct Case {
    int mode, editor;
    int notAppearedSwitch, transparentSwitch;
    int active, transparent, hidden;
    int shown;
  } cases[] = {
      {0, 0, 1, 1, 1, 0, 0, 0}, {0, 1, 1, 1, 1, 0, 0, 0},  // "表示しない"
      {1, 0, 1, 1, 1, 0, 0, 1}, {1, 1, 1, 1, 1, 0, 0, 1},  // "表示する"
      {2, 0, 1, 1, 1, 0, 0, 0}, {2, 1, 1, 1, 1, 0, 0, 1},  // "テストプレイ時のみ表示"
      {1, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 0, 0, 1},  // not appeared
      {1, 0, 0, 1, 1, 0, 0, 1},
      {1, 0, 1, 0, 1, 1, 0, 0}, {1, 0, 1, 1, 1, 1, 0, 1},  // transparent
      {1, 0, 1, 0, 1, 0, 1, 0}, {1, 0, 1, 1, 1, 0, 1, 1},  // hidden for this update
  };
  for (const Case& t : cases) {
    cCond cond = DistanceCond(0);
    cond.m_LeftKind = static_cast<int8_t>(t.mode);
    cond.m_RightKind = static_cast<int8_t>(t.notAppearedSwitch);
    cond.m_RightObject = static_cast<int8_t>(t.transparentSwitch);
    g_bStartedByEditor = t.editor;
    c.m_bActive = t.active;
    c.m_Data.m_Transparent = static_cast<int8_t>(t.transparent);
    c.m_bHidden = t.hidden;
    const cDrawn d = DrawOne(cond);
    EXPECT_EQ(d.fills.size(), t.shown ? 2u : 0u)
        << "mode " << t.mode << " editor " << t.editor << " switches " << t.notAppearedSwitch << t.transparentSwitch
        << " active " << t.active << " transparent " << t.transparent << " hidden " << t.hidden;
  }
}

TEST_P(DistanceRanges, TheBlinkStepsThroughTheGroupUnlessThePaletteBlinks) {
  cStageChara& c = Enemy();
  c.m_Data.m_AppearConds.push_back(DistanceCond(0));
  std::vector<int> blinks;
  std::vector<uint32_t> colours;
  for (int frame = 0; frame < 34; ++frame) {
    blinks.push_back(DistanceRangeBlink());
    const cDrawn d = DrawAll();
    ASSERT_EQ(d.fills.size(), 2u);
    colours.push_back(d.fills[0].dwValue);
  }
  for (int frame = 0; frame < 34; ++frame) {
    EXPECT_EQ(blinks[frame], frame % 32) << frame;
    EXPECT_EQ(colours[frame], 216u + (frame % 32) / 8) << frame;
  }
  // A 256-colour screen whose palette animation runs: the counter stays and
  // the colour is the group's first entry.
  g_nBpp = 8;
  g_SystemData.m_ColorAnim8Bit = 1;
  const int at = DistanceRangeBlink();
  ASSERT_NE(at, 0);
  for (int frame = 0; frame < 3; ++frame) {
    const cDrawn d = DrawAll();
    ASSERT_EQ(d.fills.size(), 2u);
    EXPECT_EQ(d.fills[0].dwValue, 216u);
    EXPECT_EQ(DistanceRangeBlink(), at);
  }
  // Without the animation the 256-colour screen blinks by the counter.
  g_SystemData.m_ColorAnim8Bit = 0;
  EXPECT_EQ(DrawAll().fills[0].dwValue, 216u + at / 8);
  EXPECT_EQ(DistanceRangeBlink(), at + 1);
  g_nBpp = 32;
}

TEST_P(DistanceRanges, WhichConditionsOfACharacterAreDrawn) {
  cStageChara& c = Enemy();
  c.m_Data.m_AppearConds.push_back(DistanceCond(0));
  cCond variable;
  variable.m_Kind = 1;
  c.m_Data.m_AppearConds.push_back(variable);
  cEdFlow flow;
  flow.m_StartConds.push_back(DistanceCond(3));
  flow.m_LatchConds = 1;
  c.m_Data.m_Flows.push_back(flow);
  c.SetFlows(c.m_Data.m_Flows, 0, 0);
  ASSERT_EQ(c.m_vFlow.size(), 1u);
  auto lines = [](const cDrawn& d) {
    std::string s;
    for (const NULLCALL& f : d.fills) s += f.w == 1 ? 'x' : 'y';
    return s;
  };
  // Appearance first, then the flows; only distance conditions.
  EXPECT_EQ(lines(DrawAll()), "xxyy");
  // A kept appearance that has latched is no longer tested.
  c.m_Data.m_AppearLatch = 1;
  c.m_bAppeared = 1;
  EXPECT_EQ(lines(DrawAll()), "yy");
  c.m_Data.m_AppearLatch = 0;
  EXPECT_EQ(lines(DrawAll()), "xxyy");
  // Nor is a kept flow whose conditions have passed once.
  c.m_vFlow.At(0).m_bCondPassed = 1;
  EXPECT_EQ(lines(DrawAll()), "xx");
  c.m_vFlow.At(0).m_lpFlow->m_LatchConds = 0;
  EXPECT_EQ(lines(DrawAll()), "xxyy");
  // Dead or off screen: nothing.
  c.m_bDead = 1;
  EXPECT_EQ(lines(DrawAll()), "");
  c.m_bDead = 0;
  const double x = c.m_dX;
  c.m_dX += 2000;
  c.m_dRight += 2000;
  EXPECT_EQ(lines(DrawAll()), "");
  c.m_dX = x;
  c.m_dRight = x + c.m_nWidth - 1;
  // The hero's flows count too; it has no appearance of its own.
  cHero& hero = Player.At(P1);
  hero.m_Data.m_AppearConds.push_back(DistanceCond(0));
  hero.m_Data.m_Flows.push_back(flow);
  hero.SetFlows(hero.m_Data.m_Flows, 0, 0);
  c.m_bDead = 1;
  EXPECT_EQ(lines(DrawAll()), "yy");
}

TEST_P(DistanceRanges, TheFrameDrawsThemAndLeavesThePlayAsItWas) {
  cStageChara& c = Enemy();
  c.m_Data.m_AppearConds.push_back(DistanceCond(6, 10, 0));
  c.m_Data.m_AppearConds.push_back(DistanceCond(1));
  const std::string before = DigestPlayState();
  for (int i = 0; i < 2; ++i) {
    g_NullLog.Clear();
    m_Scene.Draw(1, 0, 1, 0);
    const cDrawn d = Recorded();
    int lines = 0;
    for (const NULLCALL& f : d.fills) lines += f.w == 1 && f.h == 480 && f.dwValue >= 216 && f.dwValue < 220;
    EXPECT_EQ(lines, 2) << "frame " << i;
    EXPECT_EQ(d.circles.size() + d.scaled.size(), 1u) << "frame " << i;
  }
  EXPECT_EQ(DigestPlayState(), before);
}

}  // namespace
