// What the hero draws beside the character: the hit-box display and the
// window of the sight mask.
#include <gtest/gtest.h>

#include "datamodel/database.h"
#include "game/objects/hero.h"
#include "game/objects/tests/play_double.h"
#include "media/null/null_media.h"

namespace {

// The call log is global, so recording is switched on for each test and off again afterwards,
// leaving nothing behind for other tests.
class HeroDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 10);
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
  }
  void Make() {
    m_Hero.Init(1, m_Rec, 640, 560);
    // Set after Init so that the drawing tests have a fixed screen position. Both edges are
    // inclusive, so the image is 32 pixels wide and its centre is (320, 240).
    m_Hero.m_rcImage = cScreenRect{304, 224, 335, 255};
  }
  cEdChara m_Rec;
  cHero m_Hero;
  DDSURFACEDATA m_Target{};
};

TEST_F(HeroDrawTest, SmallerBoxesAreDrawnOverLargerOnes) {
  Make();
  m_Hero.DrawBoxDisplay(&m_Target);
  EXPECT_TRUE(g_NullLog.Calls("DDFillRect").empty());

  // An outlined 16 x 24 block box and a filled 8 x 8 body box.
  g_Stage.m_HeroWalkCharaW = g_Stage.m_HeroWalkCharaH = 8;
  g_Stage.m_HeroBlockBoxShow = 2, g_Stage.m_HeroBlockBoxColor = 0;
  g_Stage.m_HeroCharaBoxShow = 1, g_Stage.m_HeroCharaBoxColor = 1;
  Make();
  // Nine draws are needed to see a colour change: frames 0 to 7 give 208 and 212, and frame 8
  // gives 209 and 213.
  for (int frame = 0; frame < 9; ++frame) {
    g_NullLog.Clear();
    m_Hero.DrawBoxDisplay(&m_Target);
    const std::vector<NULLCALL> fills = g_NullLog.Calls("DDFillRect");
    // Four edges for the outline plus one filled box. The body box must come last, or the larger
    // box would cover it.
    ASSERT_EQ(fills.size(), 5u);
    const NULLCALL& body = fills.back();
    EXPECT_EQ(body.x, 304 + m_Hero.m_nImageOfsX + m_Hero.m_BodyBox.x);
    EXPECT_EQ(body.y, 224 + m_Hero.m_nImageOfsY + m_Hero.m_BodyBox.y);
    EXPECT_EQ(body.w, 8);
    EXPECT_EQ(body.dwValue, 212u + frame / 8) << frame;  // the colour cycles every 8 frames
    EXPECT_EQ(fills.front().dwValue, 208u + frame / 8);
  }
}

// Moving the source window right moves the mask left on the screen. With the hero at 320 and the
// mask's middle at 640, an unshifted window starts at 640 - 320 = 320. Facing left with range 4 it
// starts at 368, which puts the mask's middle at 272, 48 pixels ahead of the hero; facing right
// mirrors this.
TEST_F(HeroDrawTest, SightMaskWindowFollowsShapeAndFacing) {
  DDSURFACEDATA mask{};
  mask.nWidth = 1280;
  mask.nHeight = 960;
  m_Rec.m_SightRange = 4;  // 64 pixels ahead
  struct {
    int shape, right, sx;
  } cases[] = {{0, 1, -1}, {1, 0, 320}, {4, 0, 320 - 16 + 64}, {4, 1, 320 + 16 - 64}, {2, 1, 320 + 16 - 64}};
  for (const auto& c : cases) {
    m_Rec.m_Sight = static_cast<int8_t>(c.shape);
    m_Rec.m_FaceRight = static_cast<int8_t>(c.right);
    Make();
    g_NullLog.Clear();
    m_Hero.DrawSightMask(&m_Target, &mask);
    const std::vector<NULLCALL> blits = g_NullLog.Calls("DDBlt");
    if (c.sx < 0) {
      EXPECT_TRUE(blits.empty()) << "shape " << c.shape;
      continue;
    }
    ASSERT_EQ(blits.size(), 1u) << "shape " << c.shape;
    EXPECT_EQ(blits[0].sx, c.sx) << "shape " << c.shape << " facing right " << c.right;
    EXPECT_EQ(blits[0].sy, 240);
    EXPECT_EQ(blits[0].w, 640);
  }
  // Near the world's corner the window stays inside the mask.
  m_Rec.m_Sight = 1;
  Make();
  m_Hero.m_rcImage = cScreenRect{-400, 700, -369, 731};
  g_NullLog.Clear();
  m_Hero.DrawSightMask(&m_Target, &mask);
  ASSERT_EQ(g_NullLog.Calls("DDBlt").size(), 1u);
  // The image centre (-384, 716) would ask for a window at (1024, -236). It is held to 640, the
  // last start that fits 640 pixels into the mask, and to 0.
  EXPECT_EQ(g_NullLog.Calls("DDBlt")[0].sx, 1280 - 640);
  EXPECT_EQ(g_NullLog.Calls("DDBlt")[0].sy, 0);
}

}  // namespace
