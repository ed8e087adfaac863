// Under Wine: characters of the generated project drawn through every
// character effect on both real back ends, plain and enlarged, read back from
// the back buffer and kept as screenshots (assets_work\screen_*_chara.bmp).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "foundation/msgbox.h"
#include "game/objects/chara.h"
#include "game/objects/tests/play_double.h"
#include "media/draw.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/testing/screen_read.h"
#include "tools/testing/screen_shot.h"

namespace {

constexpr int kBackColour = 16;
constexpr int kKinds = 17;
constexpr int kGraphic = 1;  // the first character of Character1.bmp

int s_nBoxes = 0;
int CountBox(const char*, const char*, unsigned int) {
  ++s_nBoxes;
  return IDOK;
}

// Effect kind k with its starting parameters: time 2 s, the value half-way
// after the frames drawn here.
cDbCharaEffect Effect(int kind) {
  static const int params[kKinds][4] = {
      {0, 0, 0, 0}, {0, 16, 0, 0},  {0, 16, 4, 0},    {0, 16, 4, 0},   {0, 16, 2, 2},   {0, 16, 2, 2},
      {2, 0, 0, 0}, {0, 720, 0, 0}, {0, 720, 0, 0},   {0, 256, 0, 0},  {32, 8, 2, 0},   {32, 64, 0, 0},
      {100, 5, 0, 0}, {4, 4, 28, 0}, {9999, 0, 0, 0}, {4, 4, 0, 0},   {2, 2, 0, 0},
  };
  cDbCharaEffect e;
  e.m_Kind = kind;
  e.m_Param[0] = 20;
  for (int i = 0; i < 4; ++i) e.m_Param[i + 1] = params[kind][i];
  return e;
}

using testing_util::cScreen;

// Pixels of the rectangle that differ from `colour`.
int Differing(const cScreen& s, int x, int y, int w, int h, uint32_t colour) {
  int n = 0;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) n += s.At(px, py) != colour;
  return n;
}

uint32_t Rgb(const cBmp8& bmp, int index) {
  const size_t i = size_t(index) * 4;
  return (uint32_t(bmp.table[i + 2]) << 16) | (uint32_t(bmp.table[i + 1]) << 8) | bmp.table[i];
}

class CharaScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    s_nBoxes = 0;
    SetMessageBoxHandler(CountBox);
    m_hWnd = testing_util::CreateScreenWindow("TessalyCharaScreen");
    ASSERT_TRUE(testing_util::StartScreen(GetParam(), m_hWnd));
    std::vector<int> rows;
    for (int r = 4; r <= 39; ++r) rows.push_back(r);
    for (int r : {43, 44, 49, 63, 64, 65, 66, 67, 68, 69, 70}) rows.push_back(r);
    ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows.data(), static_cast<int>(rows.size())));

    ResetPlay(40, 30, 1);
    Database.m_AnimeSet.assign(1, cDbAnimeSet());
    Database.m_CharaEffect.assign(1, cDbCharaEffect());
    for (int k = 1; k < kKinds; ++k) Database.m_CharaEffect.push_back(Effect(k));
    Database.MakeWorkCopies();
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesReversed);
  }
  void TearDown() override {
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
    EXPECT_EQ(0, s_nBoxes) << "message boxes";
  }
  HWND m_hWnd = nullptr;
};

// Kind k, plain in the top rows (32 x 32 in cells of 80 x 80) and enlarged
// twice in the rows below.
struct cSlot {
  int x, y, scale;
};
cSlot SlotOf(int kind, int scale) {
  const int col = kind % 6, row = kind / 6;
  return scale == 1 ? cSlot{24 + col * 104, 24 + row * 72, 1} : cSlot{16 + col * 104, 256 + row * 72, 2};
}

TEST_P(CharaScreen, EveryEffectDrawsTheCharacter) {
  std::vector<cChara> charas(2 * kKinds);
  for (int k = 0; k < kKinds; ++k) {
    for (int s : {1, 2}) {
      cEdChara rec;
      rec.m_GraphicSource = 1;
      rec.m_GraphicNo = kGraphic;
      rec.m_Giant = static_cast<int8_t>(s);
      cChara& c = charas[size_t(2 * k + s - 1)];
      c.SetUp(&rec, 0, 0, 0);
      c.m_nImageW = c.m_nImageH = 32 * s;
      c.m_nBaseImageW = c.m_nBaseImageH = 32;
      const cSlot slot = SlotOf(k, s);
      c.m_dX = SceneScrollX().m_dPos + slot.x;
      c.m_dY = SceneScrollY().m_dPos + slot.y;
      c.m_CharaEffect.Start(k, 0, 0);
    }
  }
  // 63 frames: half-way through the effects' 2 seconds, blinks shown.
  for (int f = 0; f < 63; ++f) {
    DDFillSurface(&BackBuffer, kBackColour);
    for (cChara& c : charas) c.DrawChara(&BackBuffer, 0);
  }
  const cScreen screen = testing_util::ReadScreen();
  ASSERT_FALSE(screen.pixels.empty());
  ASSERT_TRUE(testing_util::SaveScreen(GetParam() ? "..\\assets_work\\screen_d3d_chara.bmp"
                                                  : "..\\assets_work\\screen_dd_chara.bmp"));

  const cBmp8 sheet = ReadBmp8("bmp\\Character1.bmp"), palette = ReadBmp8("bmp\\plt\\Palette.bmp");
  ASSERT_TRUE(sheet.ok && palette.ok);
  const uint32_t back = screen.At(0, 0);
  EXPECT_EQ(Rgb(sheet, kBackColour), back);
  // The plain character is its cell, pixel for pixel.
  const cSlot plain = SlotOf(0, 1);
  int cellPixels = 0, same = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int index = sheet.At(x, kGraphic * 32 + y);
      if (index == 0) continue;
      ++cellPixels;
      same += screen.At(plain.x + x, plain.y + y) == Rgb(sheet, index);
    }
  ASSERT_GT(cellPixels, 50);
  EXPECT_GT(same, cellPixels * 99 / 100);
  // Every effect leaves a picture around its place, and nothing far from it.
  for (int k = 0; k < kKinds; ++k)
    for (int s : {1, 2}) {
      const cSlot slot = SlotOf(k, s);
      const int size = 32 * s;
      EXPECT_GT(Differing(screen, slot.x - 16, slot.y - 16, size + 32, size + 32, back), 20)
          << "kind " << k << " x" << s;
    }
  EXPECT_EQ(0, Differing(screen, 0, 212, 640, 22, back));
  // Half transparency mixes the character with what lies behind it.
  const cSlot half = SlotOf(14, 1);
  int mixed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int index = sheet.At(x, kGraphic * 32 + y);
      const uint32_t p = screen.At(half.x + x, half.y + y);
      mixed += index != 0 && p != back && p != Rgb(sheet, index);
    }
  EXPECT_GT(mixed, cellPixels / 2);
}

// "回転A" enlarged two and three times over a background that is in no
// character: every angle leaves the background whole around the character,
// and inside its square only the background and the cell's own colours, never
// the transparent colour or a blend with it. DirectDraw turns the image at its
// own size in a work square and stretches the square; with DD_VideoStretch on
// the video card stretches it (and may smooth it), so there only the square's
// rim, away from the character, is asked to stay background. A burst drawn
// first leaves its own stretched image in the effect work surface.
TEST_P(CharaScreen, TurnedEnlargedCharacterLeavesNoKeyFringe) {
  constexpr int kBack = 120;
  const int d3d = GetParam();
  const cBmp8 sheet = ReadBmp8("bmp\\Character1.bmp");
  ASSERT_TRUE(sheet.ok);
  std::vector<uint32_t> cellColours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int index = sheet.At(x, kGraphic * 32 + y);
      if (index != 0) cellColours.push_back(Rgb(sheet, index));
    }
  const uint32_t key = Rgb(sheet, 0);
  struct cPlaced {
    int scale, x, y;
  } placed[] = {{3, 460, 300}, {2, 80, 80}, {3, 300, 80}};
  const int kinds[] = {1, 7, 7};
  for (int videoStretch : {0, 1}) {
    if (d3d && videoStretch) continue;  // a DirectDraw setting
    g_nDDVideoStretch = videoStretch;
    std::vector<cChara> charas(3);
    for (int i = 0; i < 3; ++i) {
      cEdChara rec;
      rec.m_GraphicSource = 1;
      rec.m_GraphicNo = kGraphic;
      rec.m_Giant = static_cast<int8_t>(placed[i].scale);
      cChara& c = charas[size_t(i)];
      c.SetUp(&rec, 0, 0, 0);
      c.m_nImageW = c.m_nImageH = 32 * placed[i].scale;
      c.m_nBaseImageW = c.m_nBaseImageH = 32;
      c.m_dX = SceneScrollX().m_dPos + placed[i].x;
      c.m_dY = SceneScrollY().m_dPos + placed[i].y;
      c.m_CharaEffect.Start(kinds[i], 0, 0);  // "回転A": 0 to 720 degrees in 120 frames
    }
    for (int f = 0; f < 24; ++f) {  // 0 to 138 degrees
      const int angle = static_cast<int>(charas[1].m_CharaEffect.m_State.m_dValue);
      DDFillSurface(&BackBuffer, kBack);
      for (cChara& c : charas) c.DrawChara(&BackBuffer, 0);
      const cScreen screen = testing_util::ReadScreen();
      ASSERT_FALSE(screen.pixels.empty());
      if (f == 7) {
        char path[96];
        snprintf(path, sizeof(path), "..\\assets_work\\screen_%s_turned_chara.bmp",
                 d3d ? "d3d" : videoStretch ? "dd_video" : "dd");
        ASSERT_TRUE(testing_util::SaveScreen(path));
      }
      const uint32_t back = screen.At(0, 0);
      ASSERT_NE(key, back);
      for (int i = 1; i < 3; ++i) {
        const cPlaced& p = placed[i];
        const int w = 32 * p.scale;
        const int shown = static_cast<int>(1.4142135623730951 * w);
        const int left = p.x + w / 2 - shown / 2, top = p.y + w / 2 - shown / 2;
        const std::string at = "x" + std::to_string(p.scale) + " at " + std::to_string(angle) + " degrees, stretch " +
                               std::to_string(videoStretch);
        int outside = 0, foreign = 0, keyed = 0, drawn = 0, rim = 0;
        for (int y = top - 8; y < top + shown + 8; ++y)
          for (int x = left - 8; x < left + shown + 8; ++x) {
            const uint32_t c = screen.At(x, y);
            const bool in = x >= left && x < left + shown && y >= top && y < top + shown;
            keyed += c == key;
            if (!in) {
              outside += c != back;
              continue;
            }
            drawn += c != back;
            foreign += c != back && std::find(cellColours.begin(), cellColours.end(), c) == cellColours.end();
            const bool ring = x < left + 4 || x >= left + shown - 4 || y < top + 4 || y >= top + shown - 4;
            rim += ring && c != back;
          }
        EXPECT_EQ(0, keyed) << at;
        EXPECT_EQ(0, outside) << at;
        EXPECT_GT(drawn, static_cast<int>(cellColours.size()) * p.scale * p.scale / 2) << at;
        if (!videoStretch) {
          EXPECT_EQ(0, foreign) << at;
        }
        if (angle % 90 == 0) {
          EXPECT_EQ(0, rim) << at;
        }
      }
    }
  }
  g_nDDVideoStretch = 0;
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CharaScreen, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

}  // namespace
