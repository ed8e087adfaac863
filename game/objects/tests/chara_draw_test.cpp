// A character on the null drawing layer: which blits its effects make, the
// blink and pause rules, death displays, the change gauges, the animation
// frame and cell it shows.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "game/objects/chara.h"
#include "game/objects/chara_effect_draw.h"
#include "game/objects/graphic_source.h"
#include "game/objects/stage_chara.h"
#include "game/objects/tests/play_double.h"
#include "media/null/null_media.h"

namespace {

// Screen position of the image's top left corner, which the blit checks below are worked out from.
constexpr int kLeft = 100, kTop = 60;

// Runs one character on the null layer and reads the recorded calls back. The usual order is
// AddEffect, Make, Start on the effect and then Frame. Make must come after changes to m_Rec,
// because the character takes its settings from the record at set-up. Frame empties the log first,
// so the log holds the calls of a single frame.
class CharaDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlay(40, 30, 1);
    // Entry 0 stands for no effect, so the first effect a test adds gets id 1.
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    Database.m_CharaEffect.assign(1, cDbCharaEffect());
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
    // Character sheet 1 (set B, both facings) holds every cell asked for.
    for (int row : {22, 23}) g_SysSD[row].nWidth = 640, g_SysSD[row].nHeight = 480;
    // Whatever the start-up calls may have logged is dropped before recording begins, so counts
    // start from zero.
    g_NullLog.Clear();
    g_NullLog.m_bRecord = 1;
  }
  // Puts back the globals that tests change: the colour depth that the 8-bit test lowers and the
  // sheet sizes, including row 49, which the gauge test sets.
  void TearDown() override {
    g_NullLog.m_bRecord = 0;
    g_NullLog.Clear();
    DDEnd();
    g_nBpp = 32;
    for (int row : {22, 23, 49}) g_SysSD[row].nWidth = g_SysSD[row].nHeight = 0;
  }
  // Appends an effect and returns its id. The first parameter is a time in units of six frames;
  // for kinds that run between two values, p2 and p3 are the start and the end.
  int AddEffect(int kind, int time, int p2, int p3, int p4 = 0, int p5 = 0) {
    cDbCharaEffect e;
    e.m_Kind = kind;
    const int p[5] = {time, p2, p3, p4, p5};
    for (int i = 0; i < 5; ++i) e.m_Param[i] = p[i];
    Database.m_CharaEffect.push_back(e);
    // The state tables are built from the entries and their work copies, so both steps must be
    // repeated after an entry is added and before Start uses the new id.
    Database.MakeWorkCopies();
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesReversed);
    return static_cast<int>(Database.m_CharaEffect.size()) - 1;
  }
  // A 32 x 32 character (scale 1) or an enlarged one, its image at (kLeft, kTop).
  void Make(int scale = 1) {
    // The scale goes into the record as well as the image size, while the base size stays 32.
    // Scale 2 gives a 64 x 64 image drawn from a 32 x 32 cell.
    m_Rec.m_Giant = static_cast<int8_t>(scale);
    m_Chara.SetUp(&m_Rec, 0, 0, 0);
    m_Chara.m_nImageW = m_Chara.m_nImageH = 32 * scale;
    m_Chara.m_nBaseImageW = m_Chara.m_nBaseImageH = 32;
    // Positions are kept in scene coordinates. Adding the scroll position makes the image land on
    // (kLeft, kTop) on screen wherever the scene is scrolled to.
    m_Chara.m_dX = SceneScrollX().m_dPos + kLeft;
    m_Chara.m_dY = SceneScrollY().m_dPos + kTop;
  }
  std::vector<std::string> Funcs() const {
    std::vector<std::string> names;
    for (const NULLCALL& c : g_NullLog.m_Calls) names.push_back(c.lpszFunc);
    return names;
  }
  // Blits onto the back buffer in the last frame.
  int Shown() const {
    int n = 0;
    // The comparison counts as 1 or 0. Blits into work surfaces have another destination and add
    // nothing.
    for (const NULLCALL& c : g_NullLog.m_Calls) n += c.lpDst == &BackBuffer;
    return n;
  }
  void Frame(int frozen = 0) {
    g_NullLog.Clear();
    m_Chara.DrawChara(&BackBuffer, frozen);
  }
  cEdChara m_Rec;
  cChara m_Chara;
};

// Starts the listed effects at scale 1 and 2 and checks the one blit that reaches the back buffer,
// and whether a work surface was filled before it. Kind 6 is left to the blink test, since its
// first frames draw nothing.
TEST_F(CharaDrawTest, EveryKindDrawsThroughItsBlit) {
  struct Case {
    int kind, p2, p3, p4, p5;
    const char* blit;  // the call that puts the image on the back buffer
  } cases[] = {
      {0, 0, 0, 0, 0, "DDBlt"},           {1, 0, 32, 0, 0, "DDBltBurst"},    {2, 0, 32, 4, 0, "DDBltSplit"},
      {3, 0, 32, 4, 0, "DDBltSplit"},     {4, 0, 32, 2, 2, "DDBltWave"},     {5, 0, 32, 2, 2, "DDBltWave"},
      {7, 0, 1440, 0, 0, "DDBltRotate"},  {8, 0, 1440, 0, 0, "DDBltRotate"}, {9, 0, 256, 0, 0, "DDBltTurn"},
      {10, 32, 0, 2, 0, "DDBltCircle"},   {11, 32, 64, 0, 0, "DDBltEx"},     {12, 100, 5, 3, 0, "DDBltLens"},
      {13, 1, 4, 40, 0, "DDBltColorChange"}, {14, 9999, 0, 0, 0, "DDBltHalfAlpha"}, {15, 1, 8, 0, 0, "DDBltMosaic"},
      {16, 1, 4, 0, 0, "DDBltBlur"},
  };
  for (const Case& c : cases) {
    for (int scale : {1, 2}) {
      // A fresh set-up for each pass empties the effect table and the log; the TearDown at the end
      // of the loop body pairs with it. Both run inside the pair the test framework makes itself.
      SetUp();
      Make(scale);
      // Kind 0 is tested as id 0, the state of a character without an effect.
      const int id = c.kind ? AddEffect(c.kind, 10, c.p2, c.p3, c.p4, c.p5) : 0;
      m_Chara.m_CharaEffect.Start(id, 0, 0);
      Frame();
      const std::string name = std::to_string(c.kind) + " x" + std::to_string(scale);
      // Keeps just the calls that draw to the screen, so passes through work surfaces don't
      // disturb the count.
      const std::vector<NULLCALL> onScreen = [&] {
        std::vector<NULLCALL> v;
        for (const NULLCALL& call : g_NullLog.m_Calls)
          if (call.lpDst == &BackBuffer) v.push_back(call);
        return v;
      }();
      // Asserted rather than expected, because the lines below index the first element.
      ASSERT_EQ(1u, onScreen.size()) << name;
      // DirectDraw turns an enlarged "回転A" at its own size and stretches the result.
      const bool stretchedLast = scale > 1 && (c.kind == 0 || c.kind == 7);
      EXPECT_STREQ(stretchedLast ? "DDBltEx" : c.blit, onScreen[0].lpszFunc) << name;
      // Position is compared just for these kinds, whose blit is given the image's corner. A
      // rotation, for one, is given a centre point instead.
      if (c.kind == 0 || (c.kind >= 1 && c.kind <= 5) || c.kind == 13 || c.kind == 14) {
        EXPECT_EQ(kLeft, onScreen[0].x) << name;
        EXPECT_EQ(kTop, onScreen[0].y) << name;
      }
      // An enlarged image is stretched into the effect's work surface first.
      const bool stretched = g_NullLog.m_Calls.size() > 1 && g_NullLog.m_Calls[0].lpDst != &BackBuffer;
      // At scale 2, kinds 0, 9 and 11 reach the screen without a work surface. The lens, kind 12,
      // needs one even at scale 1.
      const bool stretches = (scale > 1 && c.kind != 0 && c.kind != 9 && c.kind != 11) || c.kind == 12;
      EXPECT_EQ(stretches, stretched) << name;
      if (c.kind) {
        EXPECT_EQ(id, m_Chara.m_CharaEffect.m_sId) << name;
      }
      TearDown();
    }
  }
}

// Work squares are cleared to what the blit that reads them leaves out; on
// DirectDraw that is the colour key, not the palette's first colour. An
// enlarged "回転A" is stretched from system memory unless the video card may
// stretch, and its square is cleared one pixel past the right and bottom edges
// that a smoothing stretch reads.
TEST_F(CharaDrawTest, WorkSquaresAreClearedToTheColourKey) {
  // The turned cases clear 46 pixels: the diagonal of a 32 pixel image is 45.25, cut to 45, and
  // one more pixel is cleared for the smoothing stretch.
  struct Case {
    const char* name;
    int d3d, videoStretch, kind, scale;
    const char* fill;
    uint32_t value;
    int row, side;  // the cleared work surface and its side
  } cases[] = {
      {"turned x2", 0, 0, 7, 2, "DDFillRectD3D", 0x123456u, kCharaLensWork, 46},
      {"turned x3", 0, 0, 7, 3, "DDFillRectD3D", 0x123456u, kCharaLensWork, 46},
      {"turned x2, video stretch", 0, 1, 7, 2, "DDFillRectD3D", 0x123456u, kCharaFxWork, 46},
      {"lens", 0, 0, 12, 1, "DDFillRectD3D", 0x123456u, kCharaLensWork, 2 * 22},
      {"lens on Direct3D", 1, 0, 12, 1, "DDFillRect", 0u, kCharaLensWork, 4 * 22},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(DDInit(c.d3d, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
    // A key other than 0 lets the test tell a fill with the key from the plain 0 fill expected on
    // Direct3D.
    g_dwTransPixel = 0x123456u;
    g_nDDVideoStretch = c.videoStretch;
    Make(c.scale);
    // Kind 7 runs from 30 to 1440 and the lens from 100 to 5. The table isn't reset between cases,
    // so each case starts the entry it has just appended.
    m_Chara.m_CharaEffect.Start(AddEffect(c.kind, 10, c.kind == 7 ? 30 : 100, c.kind == 7 ? 1440 : 5), 0, 0);
    Frame();
    const std::vector<NULLCALL> fills = g_NullLog.Calls(c.fill);
    ASSERT_EQ(1u, fills.size()) << c.name;
    EXPECT_EQ(&g_SysSD[c.row], fills[0].lpDst) << c.name;
    EXPECT_EQ(0, fills[0].x) << c.name;
    EXPECT_EQ(c.side, fills[0].w) << c.name;
    EXPECT_EQ(c.side, fills[0].h) << c.name;
    EXPECT_EQ(c.value, fills[0].dwValue) << c.name;
    // The lens makes no turn, so the checks that follow hold for kind 7 alone.
    if (c.kind != 7) continue;
    // The image turns in the square's centre, and the square's 45 pixels are
    // stretched over 1.41 times the draw size, centred on the image.
    const std::vector<NULLCALL> turns = g_NullLog.Calls("DDBltRotate");
    ASSERT_EQ(1u, turns.size()) << c.name;
    EXPECT_EQ(&g_SysSD[c.row], turns[0].lpDst) << c.name;
    // The centre of a 45 pixel square, 45 / 2 rounded down.
    EXPECT_EQ(22, turns[0].x) << c.name;
    const std::vector<NULLCALL> shown = g_NullLog.Calls("DDBltEx");
    ASSERT_EQ(1u, shown.size()) << c.name;
    EXPECT_EQ(&g_SysSD[c.row], shown[0].lpSrc) << c.name;
    EXPECT_EQ(45, shown[0].sw) << c.name;
    // At scale 2 the side is 1.414 x 64 = 90.5, cut to 90, and x is 100 + 32 - 45 = 87. At scale 3
    // it is 135, and x is 100 + 48 - 67 = 81.
    const int side = static_cast<int>(1.4142135623730951 * 32 * c.scale);
    EXPECT_EQ(side, shown[0].w) << c.name;
    EXPECT_EQ(kLeft + 16 * c.scale - side / 2, shown[0].x) << c.name;
  }
  // TearDown doesn't reset these two, so they are put back here for the tests that follow.
  g_nDDVideoStretch = 0;
  g_dwTransPixel = 0;
}

// With 8 bits per pixel the blur effect draws through the colour change blit. Comparing the whole
// list also shows that no second call is made.
TEST_F(CharaDrawTest, BlurTakesAColourOnEightBitScreens) {
  g_nBpp = 8;
  Make();
  m_Chara.m_CharaEffect.Start(AddEffect(16, 10, 1, 4), 0, 0);
  Frame();
  EXPECT_EQ((std::vector<std::string>{"DDBltColorChange"}), Funcs());
}

TEST_F(CharaDrawTest, BlinkStartsHiddenAndHalfTransparencyHoldsForItsTime) {
  Make();
  // Time 10 is 60 frames and the second parameter, 2, is the number of frames between switches, so
  // the eight frames watched stay well inside the run.
  m_Chara.m_CharaEffect.Start(AddEffect(6, 10, 2, 0), 0, 0);
  std::vector<int> shown;
  for (int f = 0; f < 8; ++f) {
    Frame();
    shown.push_back(Shown());
  }
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1}), shown);

  m_Chara.m_CharaEffect.Start(AddEffect(14, 3, 9999, 0), 0, 0);
  int frames = 0;
  // The limit of 100 keeps a run that doesn't end from hanging the test.
  while (m_Chara.m_CharaEffect.m_sId != 0 && frames < 100) {
    Frame();
    // This holds for the ending frame too: it still draws half transparent although the id is 0
    // afterwards. The plain blit comes one frame later.
    EXPECT_EQ((std::vector<std::string>{"DDBltHalfAlpha"}), Funcs()) << frames;
    ++frames;
  }
  EXPECT_EQ(19, frames);  // 18 frames and the one that ends it
  Frame();
  EXPECT_EQ((std::vector<std::string>{"DDBlt"}), Funcs());
}

TEST_F(CharaDrawTest, FrozenFramesKeepEffectAndAnimation) {
  Database.m_AnimeSet.At(0).m_Anime.assign(1, cDbAnime());
  cCheckedVector<cDbAnimeFrame>& frames = Database.m_AnimeSet.At(0).m_Anime.At(0).m_Frames;
  frames.assign(2, cDbAnimeFrame());
  // Time 1 is a tenth of a second, or 6 frames, so the two cells alternate in a 12 frame loop.
  frames.At(0).m_Frame = 0, frames.At(0).m_Time = 1;
  frames.At(1).m_Frame = 1, frames.At(1).m_Time = 1;
  Make();
  m_Chara.m_CharaEffect.Start(AddEffect(1, 10, 0, 32), 0, 0);
  // Nine frames leave both the effect and the animation in mid-run: the value is about 9 x 32 / 60
  // = 4.8, so any step made while frozen would show.
  for (int f = 0; f < 9; ++f) Frame();
  const double value = m_Chara.m_CharaEffect.m_State.m_dValue;
  const NULLCALL before = g_NullLog.m_Calls.at(0);
  // Twenty frozen frames are more than one full loop of the animation, so a running one would
  // change the source x on the way.
  for (int f = 0; f < 20; ++f) {
    Frame(1);
    ASSERT_EQ(1u, g_NullLog.m_Calls.size());
    EXPECT_EQ(before.sx, g_NullLog.m_Calls[0].sx) << f;
  }
  EXPECT_DOUBLE_EQ(value, m_Chara.m_CharaEffect.m_State.m_dValue);
  // Asking for the frame with the frozen flag set mustn't advance the animation, so two calls in a
  // row agree.
  EXPECT_EQ(m_Chara.ChooseAnimFrame(1), m_Chara.ChooseAnimFrame(1));
  // A single unfrozen frame has to move the value on again, which shows the freeze left the run
  // itself intact.
  Frame();
  EXPECT_GT(m_Chara.m_CharaEffect.m_State.m_dValue, value);
}

TEST_F(CharaDrawTest, HiddenCharactersRunTheirEffectWithoutDrawing) {
  Make();
  // Time 1 gives 6 frames: the effect is still there after six calls and ends in the seventh, just
  // as it would for a visible character.
  const int id = AddEffect(11, 1, 32, 64);
  m_Chara.m_CharaEffect.Start(id, 0, 0);
  m_Chara.m_bHidden = 1;
  for (int f = 0; f < 6; ++f) {
    Frame();
    EXPECT_TRUE(g_NullLog.m_Calls.empty());
  }
  EXPECT_EQ(id, m_Chara.m_CharaEffect.m_sId);
  Frame();
  EXPECT_EQ(0, m_Chara.m_CharaEffect.m_sId);
  m_Chara.m_bHidden = 0;
  m_Rec.m_Transparent = 1;
  // The transparent flag sits in the record, so the character has to be set up again to take it
  // over.
  Make();
  m_Chara.m_CharaEffect.Start(id, 0, 0);
  Frame();
  EXPECT_TRUE(g_NullLog.m_Calls.empty());
  // The value has left its start of 32, so the effect was stepped although nothing was drawn.
  EXPECT_GT(m_Chara.m_CharaEffect.m_State.m_dValue, 32);
}

// DrawDying answers nonzero once the death display is over. A computer character is finished when
// its effect is, while the hero is held for a further 60 calls.
TEST_F(CharaDrawTest, DeathDisplays) {
  const int burst = AddEffect(1, 1, 0, 32);  // 6 frames
  const int none = AddEffect(0, 1, 0, 0);    // a kind that never ends
  struct Case {
    const char* name;
    // Control 0 is the hero and 1 a computer character. The hero's 67 calls are 6 frames of the
    // effect, the one that ends it and the 60 of waiting.
    int control, effect, frozen;
    int frames;  // calls before the one that reports the end; -1 never within 200
  } cases[] = {
      {"computer without an effect goes at once", 1, 0, 0, 0},
      {"computer with its effect", 1, burst, 0, 6},
      {"computer with an effect that never ends", 1, none, 0, 0},
      {"hero waits about a second", 0, 0, 0, 60},
      {"hero after its effect", 0, burst, 0, 67},
      {"paused hero waits on", 0, 0, 1, -1},
      {"paused computer keeps its effect", 1, burst, 1, -1},
  };
  for (const Case& c : cases) {
    m_Rec.m_Operator = static_cast<int8_t>(c.control);
    Make();
    m_Chara.m_bDead = 1;
    m_Chara.m_CharaEffect.Start(c.effect, 0, 0);
    // Stays -1 when no call reports the end, which is what the paused cases expect.
    int frames = -1;
    for (int n = 0; n < 200; ++n)
      if (m_Chara.DrawDying(&BackBuffer, c.frozen)) {
        frames = n;
        break;
      }
    EXPECT_EQ(c.frames, frames) << c.name;
  }
}

TEST_F(CharaDrawTest, GaugeChangePieceVanishesInItsLastSixtyFrames) {
  struct Case {
    // The gauge rows lie elsewhere on a sheet of another height: from 208 in steps of 2 on the 256
    // high one, from 128 in steps of 16 on the 208 high one.
    int sheetHeight, base, step;
  } sheets[] = {{256, 208, 2}, {208, 128, 16}};
  for (const Case& s : sheets) {
    for (int delta : {-20, 20}) {
      m_Rec.m_Hp = 100;
      Make();
      g_SysSD[49].nHeight = s.sheetHeight;
      // The gauge is drawn without DrawChara here, so the image rectangle has to be filled in by
      // hand. Its right and bottom edges are inclusive, hence + 31.
      m_Chara.m_rcImage = cScreenRect{kLeft, kTop, kLeft + 31, kTop + 31};
      m_Chara.m_nHp = 60;
      m_Chara.StartHpGauge(delta);  // 10 pixels
      std::vector<int> pieces;
      int frames = 0;
      for (; frames < 200; ++frames) {
        g_NullLog.Clear();
        m_Chara.DrawHpGauge(&BackBuffer);
        const std::vector<NULLCALL> calls = g_NullLog.Calls("DDBlt");
        // The first frame without a blit means the gauge's time has run out; the loop counter then
        // holds the frames it was visible.
        if (calls.empty()) break;
        ASSERT_GE(calls.size(), 2u);
        // The gauge is 50 pixels wide and centred on the image, so it starts at 100 + 16 - 25 =
        // 91, three pixels above the image's top.
        EXPECT_EQ(kLeft + 16 - 25, calls[0].x);
        EXPECT_EQ(kTop - 3, calls[0].y);
        EXPECT_EQ(s.base, calls[0].sy);
        EXPECT_EQ(s.base + s.step, calls[1].sy);  // 60 of 100 is above the warning
        // 60 of 100 hit points on a 50 pixel gauge.
        EXPECT_EQ(30, calls[1].w);
        // A third blit is present just while some of the change piece is left.
        if (calls.size() == 3) {
          const NULLCALL& piece = calls[2];
          EXPECT_EQ(s.base + (delta > 0 ? 4 : 3) * s.step, piece.sy);
          // A gain is marked inside the bar, ending at its right end; a loss is marked just beyond
          // that end. With 10 pixels the piece starts at 91 + 30 - 10 = 111 or at 121.
          EXPECT_EQ(delta > 0 ? kLeft - 9 + 30 - piece.w : kLeft - 9 + 30, piece.x);
          pieces.push_back(piece.w);
        }
      }
      EXPECT_EQ(120, frames);
      ASSERT_FALSE(pieces.empty());
      EXPECT_EQ(10, pieces.front());
      // The gauge shows for 120 frames but the piece in no more than half of them.
      EXPECT_LE(pieces.size(), 60u);
    }
  }
  // At the warning the bar takes its other row; a dead character shows none.
  g_SystemData.m_StatusItems.At(2).m_BarLimit = 25;
  g_SystemData.m_StatusItems.At(2).m_BarUnit = 1;
  // Exactly at the limit already counts as the warning, so row 2 is used instead of row 1. The 208
  // high sheet of the last pass is still set.
  m_Chara.m_nHp = 25;
  m_Chara.StartHpGauge(-5);
  g_NullLog.Clear();
  m_Chara.DrawHpGauge(&BackBuffer);
  EXPECT_EQ(128 + 2 * 16, g_NullLog.Calls("DDBlt").at(1).sy);
  m_Chara.m_bDead = 1;
  g_NullLog.Clear();
  m_Chara.DrawHpGauge(&BackBuffer);
  EXPECT_TRUE(g_NullLog.m_Calls.empty());
}

TEST_F(CharaDrawTest, CommandAnimationsChooseTheFrame) {
  Make();
  // Makes an animation that shows one cell for a long time, so the cell number returned tells
  // which list entry was chosen.
  const auto anime = [](int value, int timed, int count, int stopped) {
    cCharaAnime a;
    a.m_Anim.SetPatterns(cCheckedVector<AnimPatternSteps>(1, AnimPatternSteps{AnimStep{value, 100, 0}}));
    a.m_Anim.Start(0, 1);
    a.m_bTimed = timed;
    a.m_nCount = count;
    a.m_bStopped = stopped;
    return a;
  };
  // The choice falls on the running timed animation with the lowest count, here 3 before 4 and 9.
  // Counts below zero go before the others, and among them the one nearer zero wins: -1 beats both
  // -2 and 2.
  struct Case {
    const char* name;
    std::vector<cCharaAnime> list;
    int frame;
  } cases[] = {
      {"own animation", {}, 0},
      {"untimed one", {anime(5, 0, 0, 0)}, 5},
      {"stopped ones count not", {anime(5, 0, 0, 1)}, 0},
      {"the timed one nearest its end", {anime(5, 1, 9, 0), anime(6, 1, 3, 0), anime(7, 1, 4, 0)}, 6},
      {"a timed one over an untimed one", {anime(5, 0, 0, 0), anime(6, 1, 50, 0)}, 6},
      {"the later of two run-out ones", {anime(5, 1, -2, 0), anime(6, 1, -1, 0), anime(7, 1, 2, 0)}, 6},
  };
  for (const Case& c : cases) {
    m_Chara.m_lstAnime.assign(c.list.begin(), c.list.end());
    // The frozen flag keeps the counts as the case set them while the choice is made.
    EXPECT_EQ(c.frame, m_Chara.ChooseAnimFrame(1)) << c.name;
  }
  // An animation that reaches its end is dropped; the others count down.
  m_Chara.m_lstAnime.clear();
  cCharaAnime ending;
  // One step of length 1 followed by the end mark, so a single unfrozen call finishes it.
  ending.m_Anim.SetPatterns(cCheckedVector<AnimPatternSteps>(1, AnimPatternSteps{AnimStep{3, 1, 0}, AnimStep{ANIM_END, 0, 0}}));
  ending.m_Anim.Start(0, 1);
  m_Chara.m_lstAnime.push_back(ending);
  m_Chara.m_lstAnime.push_back(anime(4, 1, 5, 0));
  m_Chara.ChooseAnimFrame(0);
  ASSERT_EQ(1u, m_Chara.m_lstAnime.size());
  EXPECT_EQ(4, m_Chara.m_lstAnime.front().m_nCount);
}

TEST_F(CharaDrawTest, CellOffsetsAndTheInvincibleTint) {
  cDbAnimeSet& set = Database.m_AnimeSet.At(0);
  // The shifts are separate powers of two, so the sum tells which were added: 10 + 1 + 2 + 4 = 17
  // for a flying, blocking, invincible character.
  set.m_FlyShift = 1, set.m_BlockShift = 2, set.m_InvincibleShift = 4;
  g_FlashColors[3] = DDTINT{0xFFAA0000u, 7};
  m_Rec.m_GraphicShift = 10;
  m_Rec.m_InvincibleColor = 3;
  struct Case {
    // The tint needs invincibility, Direct3D and the system's effect switch together. The cell
    // offset depends on invincibility alone, so the last two cases still give 14.
    int fly, block, invincible, d3d, effectSwitch;
    int cell, tinted;
  } cases[] = {
      {0, 0, 0, 1, 1, 10, 0}, {1, 0, 0, 1, 1, 11, 0}, {1, 1, 1, 1, 1, 17, 1},
      {0, 0, 1, 0, 1, 14, 0}, {0, 0, 1, 1, 0, 14, 0},
  };
  for (const Case& c : cases) {
    DDInit(c.d3d, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0);
    g_SystemData.m_InvincibleEffect = c.effectSwitch;
    m_Rec.m_Fly = static_cast<int8_t>(c.fly);
    m_Rec.m_IsBlock = static_cast<int8_t>(c.block);
    m_Rec.m_Invincible = static_cast<int8_t>(c.invincible);
    Make();
    // Starting from -1 shows that GetCell writes the flag in the untinted cases too.
    int tinted = -1;
    DDTINT tint{};
    EXPECT_EQ(c.cell, m_Chara.GetCell(tinted, tint));
    EXPECT_EQ(c.tinted, tinted);
    if (c.tinted) {
      EXPECT_EQ(0xFFAA0000u, tint.dwVertexColor);
    }
    g_NullLog.Clear();
    m_Chara.DrawChara(&BackBuffer, 0);
    EXPECT_EQ((std::vector<std::string>{c.tinted ? "DDBltTint" : "DDBlt"}), Funcs());
  }
  m_Rec.m_InvincibleColor = 0;
  Make();
  int tinted = -1;
  DDTINT tint{};
  m_Chara.GetCell(tinted, tint);
  EXPECT_EQ(0, tinted) << "colour 0 is none";
}

TEST_F(CharaDrawTest, MarksAndPins) {
  m_Rec.m_MarkShow = 1;
  m_Rec.m_MarkNo = 17;
  Make();
  // Pinning x replaces the scene position on that axis alone: the image goes to 300 while y stays
  // at kTop.
  m_Chara.m_bPinX = 1;
  m_Chara.m_nPinX = 300;
  Frame();
  const std::vector<NULLCALL> blits = g_NullLog.Calls("DDBlt");
  ASSERT_EQ(2u, blits.size());
  EXPECT_EQ(300, blits[0].x);
  EXPECT_EQ(kTop, blits[0].y);
  EXPECT_EQ(32, blits[1].sx);  // mark 17: column 1, row 2
  EXPECT_EQ(64, blits[1].sy);
  // The mark follows the pinned position, not the scene one, and is drawn after the image.
  EXPECT_EQ(300, blits[1].x);

  Make(3);
  Frame();
  const std::vector<NULLCALL> stretched = g_NullLog.Calls("DDBltEx");
  ASSERT_EQ(2u, stretched.size());
  EXPECT_EQ(&g_SysSD[44], stretched[1].lpSrc);
  // At scale 3 the 32 pixel mark is stretched to 96, the same size as the image under it.
  EXPECT_EQ(96, stretched[1].w);
  EXPECT_EQ(32, stretched[1].sw);
}

// The item a character carries shows over its head for 32 frames of every
// 96, from its 64th frame on screen.
TEST_F(CharaDrawTest, CarriedItemIconShowsThirtyTwoFramesInNinetySix) {
  cStageChara carrier;
  carrier.m_CarriedItem.m_bCarried = 1;
  carrier.m_CarriedItem.m_Item.m_GraphicSource = GRAPHIC_ITEM;
  carrier.m_CarriedItem.m_Item.m_GraphicNo = 1;
  carrier.m_bOnScreen = 1;
  std::vector<int> shown;
  // Two full periods of 96 frames, so the repeat is checked as well as the first showing.
  for (int frame = 1; frame <= 192; ++frame) {
    g_NullLog.Clear();
    carrier.DrawCarriedItemIcon(&BackBuffer);
    if (!g_NullLog.m_Calls.empty()) shown.push_back(frame);
  }
  // Frames are collected in rising order, so 64 entries with these four corner values can only be
  // the unbroken ranges 64 to 95 and 160 to 191.
  ASSERT_EQ(shown.size(), 64u);
  EXPECT_EQ(shown.at(0), 64);
  EXPECT_EQ(shown.at(31), 95);
  EXPECT_EQ(shown.at(32), 160);
  EXPECT_EQ(shown.at(63), 191);
}

}  // namespace
