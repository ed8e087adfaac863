// Effect and picture instances in the stage scene's lists: where a hit
// effect appears and how large, how effects play and end, and how pictures
// keep their screen spot and their time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "foundation/random.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/play_hooks.h"
#include "game/shell/game_globals.h"
#include "game/shell/startup_tables.h"
#include "game/stage/item_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/null/null_media.h"

namespace {

enum { kPlain = 1, kScaling = 2, kNoFrames = 3 };

class EffectPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    InstallItemPasses(StagePasses());
    // Entry 1: 32 x 32 in two frames of 1/10 s; entry 2 the same but it may
    // grow with its attacker; entry 3 has no frames.
    Database.m_Effect.assign(4, cDbEffect());
    for (int i : {kPlain, kScaling}) {
      cDbEffect& e = Database.m_Effect.At(i);
      e.m_CellWidth = e.m_CellHeight = 32;
      e.m_Frames.assign(2, cDbEffectFrame());
      e.m_Frames[0].m_Frame = 0;
      e.m_Frames[1].m_Frame = 1;
    }
    Database.m_Effect.At(kScaling).m_bAllowGiant = 1;
    Database.m_Effect.At(kNoFrames).m_Frames.clear();
    BuildStartupTables(Database);
    g_EffectSurfaces.assign(6, DDSURFACEDATA{});
    g_lpStageScene = &m_Scene;
    m_Scene.m_ScrollX.m_dPos = 320;
    m_Scene.m_ScrollY.m_dPos = 320;
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
    g_lpStageScene = nullptr;
    Database.m_Effect.clear();
    BuildStartupTables(Database);
  }

  // The blit of one picture drawn from a 40 x 30 bitmap; an empty call
  // (null name) when nothing was drawn.
  NULLCALL DrawPicture(cPictureRun& p, int frozen, int& finished) {
    DDSURFACEDATA sd{};
    sd.nWidth = 40;
    sd.nHeight = 30;
    g_NullLog.Clear();
    finished = p.Draw(&BackBuffer, &sd, frozen);
    return g_NullLog.m_Calls.empty() ? NULLCALL{} : g_NullLog.m_Calls[0];
  }

  cStageScene m_Scene;
};

TEST_F(EffectPictureTest, HitEffectStandsOverTheOverlapAndGrowsWithItsAttacker) {
  const cEffectBox a{100, 100, 131, 131};
  struct {
    const char* name;
    int effect, multiple;
    cEffectBox b;
    int size, scaled;
    int x, y;  // before the random offset of up to 4 x the multiple
    int spread;
  } cases[] = {
      {"overlapping boxes", kPlain, 1, {120, 110, 200, 200}, 32, 0, 120 + 6 - 16, 110 + 11 - 16, 4},
      {"boxes apart: around the stage's (0, 0)", kPlain, 1, {300, 300, 310, 310}, 32, 0, -16, -16, 4},
      {"attacker of size 3 on a growing entry", kScaling, 3, {120, 110, 200, 200}, 96, 1, 120 + 6 - 48,
       110 + 11 - 48, 12},
      {"attacker of size 3 on an entry that keeps its size", kPlain, 3, {120, 110, 200, 200}, 32, 0,
       120 + 6 - 16, 110 + 11 - 16, 4},
      {"attacker of size 1 on a growing entry", kScaling, 1, {120, 110, 200, 200}, 32, 0, 120 + 6 - 16,
       110 + 11 - 16, 4},
  };
  SeedRandom(12345);
  for (const auto& c : cases) {
    int low = 1000, high = -1000;
    for (int i = 0; i < 300; ++i) {
      cEffectRun e;
      e.Start(c.effect, a, c.b, c.multiple);
      ASSERT_EQ(e.m_nW, c.size) << c.name;
      ASSERT_EQ(e.m_nH, c.size) << c.name;
      ASSERT_EQ(e.m_bScaled, c.scaled) << c.name;
      const int dx = static_cast<int>(e.m_dX) - c.x;
      const int dy = static_cast<int>(e.m_dY) - c.y;
      low = std::min({low, dx, dy});
      high = std::max({high, dx, dy});
    }
    EXPECT_EQ(low, -c.spread) << c.name;
    EXPECT_EQ(high, c.spread) << c.name;
  }
}

TEST_F(EffectPictureTest, EffectsPlayTheirFramesAndLeaveTheList) {
  SceneAddEffect(kNoFrames, 400, 400, 32, 32, 0);
  SceneAddEffect(kPlain, 400, 380, 32, 32, 0);
  SceneAddEffect(kPlain, 400, 380, 64, 64, 1);  // scaled, plays in pause jobs too
  std::vector<int> counts;
  std::vector<int> frames;
  for (int draw = 0; draw < 14; ++draw) {
    g_NullLog.Clear();
    // Draws 3 and 4 are a pause job's.
    StagePasses().lpfnDrawEffects(m_Scene, draw == 3 || draw == 4);
    counts.push_back(static_cast<int>(m_Scene.m_EffectList.size()));
    const std::vector<NULLCALL> plain = g_NullLog.Calls("DDBlt");
    if (!plain.empty()) frames.push_back(plain[0].sx / 32);
    if (draw == 0) {
      ASSERT_EQ(plain.size(), 1u);
      EXPECT_EQ(plain[0].x, 80);
      EXPECT_EQ(plain[0].y, 60);
      const std::vector<NULLCALL> scaled = g_NullLog.Calls("DDBltEx");
      ASSERT_EQ(scaled.size(), 1u);
      EXPECT_EQ(scaled[0].w, 64);
      EXPECT_EQ(scaled[0].sw, 32) << "a scaled frame is stretched from the entry's cell";
      EXPECT_EQ(scaled[0].lpSrc, &g_EffectSurfaces.At(1)) << "from the system-memory copy";
    }
  }
  // The entry without frames goes on its first draw; two frames of 6 ticks
  // run out on the 12th advance, the unpaused one two draws later.
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(std::count(counts.begin(), counts.end(), 2), 11);
  EXPECT_EQ(counts.back(), 0);
  EXPECT_EQ(counts[11], 1);
  // The unpaused one stood still in the job's two draws: its second frame
  // comes with its 6th advance, draw 7.
  ASSERT_EQ(frames.size(), 13u);
  EXPECT_EQ(frames[6], 0);
  EXPECT_EQ(frames[7], 1);

  SceneAddEffect(kPlain, 0, 0, 32, 32, 0);
  SceneClearEffects();
  EXPECT_TRUE(m_Scene.m_EffectList.empty());
}

// Effects are drawn in the frame's one batch, unsorted, so that overlapping
// effects keep the order of their list whatever their pictures.
TEST_F(EffectPictureTest, EffectsDrawInTheFramesUnsortedBatchInListOrder) {
  UseStage(MakeStage(40, 30, 5, 5));
  m_Scene.SetStage(0, 1);
  SceneAddEffect(kPlain, 400, 380, 32, 32, 0);
  SceneAddEffect(kPlain, 420, 380, 64, 64, 0);  // scaled: from the entry's other surface
  SceneAddEffect(kPlain, 440, 380, 32, 32, 0);
  g_NullLog.Clear();
  m_Scene.Draw(1, 0, 1, 0);
  const std::vector<NULLCALL>& calls = g_NullLog.m_Calls;
  std::vector<int> effects;
  for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
    const NULLCALL& c = calls[static_cast<size_t>(i)];
    if (c.lpSrc == &g_EffectSurfaces.At(0) || c.lpSrc == &g_EffectSurfaces.At(1)) effects.push_back(i);
  }
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(calls[static_cast<size_t>(effects[0])].x, 400 - 320);
  EXPECT_EQ(calls[static_cast<size_t>(effects[1])].x, 420 - 320);
  EXPECT_EQ(calls[static_cast<size_t>(effects[2])].x, 440 - 320);
  int open = -1;
  for (int i = 0; i < effects[0]; ++i)
    if (std::string(calls[static_cast<size_t>(i)].lpszFunc) == "DDBeginBatch") open = i;
  ASSERT_GE(open, 0);
  EXPECT_EQ(calls[static_cast<size_t>(open)].dwValue, 0u) << "not sorted by texture";
  for (int i = open + 1; i < effects[2]; ++i) {
    const std::string f = calls[static_cast<size_t>(i)].lpszFunc;
    EXPECT_TRUE(f != "DDBeginBatch" && f != "DDEndBatch") << "one batch for every effect, call " << i;
  }
}

TEST_F(EffectPictureTest, InvalidEffectIdEndsWithoutDrawing) {
  for (int id : {kPlain | kEffectIdInvalid, 99}) {
    cEffectRun e;
    e.Place(id, 0, 0, 32, 32, 0);
    g_NullLog.Clear();
    EXPECT_EQ(e.Draw(&BackBuffer, 0), 1) << id;
    EXPECT_EQ(g_NullLog.Count(NULLCALL_BLIT), 0) << id;
  }
}

TEST_F(EffectPictureTest, FixedPictureKeepsItsScreenSpot) {
  // Shown at (400, 350) of the stage with the view at (320, 320); drawn after
  // the stage scrolled to (352.7, 330).
  cPictureRun scrolling, fixed, scaled;
  scrolling.Set(1, 400, 350, 40, 30, 0, 1, 100, 1, 0, 0, 0, 0);
  fixed.Set(1, 400, 350, 40, 30, 1, 1, 100, 1, 0, 0, 0, 0);
  scaled.Set(1, 400, 350, 80, 60, 0, 1, 200, 1, 0, 0, 0, 0);
  m_Scene.m_ScrollX.m_dPos = 352.7;
  m_Scene.m_ScrollY.m_dPos = 330;
  int finished = 0;
  const NULLCALL a = DrawPicture(scrolling, 0, finished);
  EXPECT_STREQ(a.lpszFunc, "DDBlt");
  EXPECT_EQ(a.x, 400 - 352) << "scrolls with the stage";
  EXPECT_EQ(a.y, 20);
  const NULLCALL b = DrawPicture(fixed, 0, finished);
  EXPECT_EQ(b.x, 80) << "stays where it was shown";
  EXPECT_EQ(b.y, 30);
  const NULLCALL c = DrawPicture(scaled, 0, finished);
  EXPECT_STREQ(c.lpszFunc, "DDBltEx");
  EXPECT_EQ(c.w, 80);
  EXPECT_EQ(c.sw, 40) << "the whole bitmap stretched";
  for (int frame = 0; frame < 100; ++frame) DrawPicture(fixed, frame % 2, finished);
  EXPECT_EQ(finished, 0) << "shown until the stage ends";
}

TEST_F(EffectPictureTest, TimedPictureCountsDownInPauseJobsOnlyWithPause) {
  cPictureRun plain, paused;
  plain.Set(1, 400, 350, 40, 30, 0, 1, 100, 2, 2, 0, 0, 0);
  paused.Set(1, 400, 350, 40, 30, 0, 1, 100, 2, 2, 1, 0, 0);
  // A pause job for another command draws three frames: only the picture
  // shown with pause counts them.
  std::vector<int> plainEnds, pausedEnds;
  for (int frame = 0; frame < 3; ++frame) {
    int finished = 0;
    EXPECT_STREQ(DrawPicture(plain, 1, finished).lpszFunc, "DDBlt");
    plainEnds.push_back(finished);
    DrawPicture(paused, 1, finished);
    pausedEnds.push_back(finished);
  }
  EXPECT_EQ(plainEnds, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pausedEnds, (std::vector<int>{0, 0, 1}));
  // Its own frames: two more, then it has run out without drawing.
  plainEnds.clear();
  for (int frame = 0; frame < 3; ++frame) {
    int finished = 0;
    const NULLCALL blit = DrawPicture(plain, 0, finished);
    plainEnds.push_back(finished);
    EXPECT_EQ(blit.lpszFunc == nullptr, finished == 1) << frame;
  }
  EXPECT_EQ(plainEnds, (std::vector<int>{0, 0, 1}));

  // A picture whose bitmap is gone only counts.
  cPictureRun lost;
  lost.Set(1, 0, 0, 40, 30, 0, 1, 100, 2, 1, 0, 0, 0);
  g_NullLog.Clear();
  EXPECT_EQ(lost.Draw(&BackBuffer, nullptr, 0), 0);
  EXPECT_EQ(lost.Draw(&BackBuffer, nullptr, 0), 1);
  EXPECT_EQ(g_NullLog.Count(NULLCALL_BLIT), 0);
}

TEST_F(EffectPictureTest, PictureListKeepsOrderAndTickets) {
  cPictureSetup s;
  s.bId = 1;
  for (int id : {1, 2, 3}) {
    s.nId = id;
    PictureInsert(PictureCount(), s);
  }
  s.nId = 9;
  const int ticket = PictureInsert(0, s);
  EXPECT_EQ(PictureFind(9), 0);
  EXPECT_EQ(PictureFind(3), 3);
  PictureErase(1);
  EXPECT_EQ(PictureFind(2), 1);
  PictureRemoveTicket(ticket);
  EXPECT_EQ(PictureFind(9), -1);
  EXPECT_EQ(PictureCount(), 2);
  PictureClear();
  EXPECT_EQ(PictureCount(), 0);
}

}  // namespace
