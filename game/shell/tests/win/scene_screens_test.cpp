// Under Wine: the title, the world map and the options scene drawn from the
// generated project folder on both drawing back ends, read back at the cursor
// and at a menu row, and kept as screenshots (shell_screens\) for a person to
// look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "game/shell/challenge_scene.h"
#include "game/shell/option_data.h"
#include "game/shell/tests/shell_double.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_rules.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/world_menu_scene.h"
#include "media/draw.h"
#include "media/font.h"
#include "media/menu_cursor.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/testing/screen_read.h"
#include "tools/testing/screen_shot.h"

namespace {

using testing_util::cScreen;
using testing_util::Matches;
using testing_util::ReadScreen;
using testing_util::Rgb;

HWND CreateTestWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyShellScreens";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA("TessalyShellScreens", "scenes", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                            rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  return hWnd;
}

void SaveScreen(const cScreen& s, const std::string& path) {
  std::vector<uint8_t> b(54, 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(54 + 640 * 3 * 480), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 640, 4);
  put(22, 480, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 479; y >= 0; --y)
    for (int x = 0; x < 640; ++x) {
      const uint32_t c = s.At(x, y);
      b.push_back(uint8_t(c));
      b.push_back(uint8_t(c >> 8));
      b.push_back(uint8_t(c >> 16));
    }
  CreateDirectoryA("..\\shell_screens", nullptr);
  testing_util::WriteAll("..\\shell_screens\\" + path, b);
}

class SceneScreens : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    m_hWnd = CreateTestWindow();
    ASSERT_TRUE(testing_util::StartScreen(GetParam(), m_hWnd));
    SetDefaultFontInfo(g_FontInfo);
    for (FONTINFO& f : g_FontInfo) f.nCache = 0;
    ASSERT_EQ(1, CreateFonts(g_Fonts, g_FontInfo, kFontCount));
  }
  void TearDown() override {
    g_SceneManager.DeleteScenes();
    for (cFont& f : g_Fonts) f.Release();
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
    for (const std::string& box : g_FakeShell.vBoxes) ADD_FAILURE() << "message box: " << box;
  }
  // Runs the scene's fade-in, then the frames of `input`, and reads the screen.
  cScreen Show(int scene, std::vector<std::pair<int, int>> input) {
    g_SceneManager.m_nScene = scene;
    EXPECT_TRUE(RunUntilStep(1, 200));
    for (auto& in : input) RunFrame(in.first, in.second);
    return ReadScreen();
  }
  std::string Name(const char* scene) const { return std::string(GetParam() ? "d3d_" : "dd_") + scene + ".bmp"; }
  HWND m_hWnd = nullptr;
};

TEST_P(SceneScreens, TitleMenuAndCursor) {
  const cScreen s = Show(SCENE_TITLE, {{DIR_DOWN, 0}, {DIR_DOWN, 0}, {0, 0}});
  ASSERT_FALSE(s.pixels.empty());
  SaveScreen(s, Name("title"));
  const cBmp8 acc = ReadBmp8("bmp\\Accessory.bmp"), modes = ReadBmp8("bmp\\GameMode.bmp");
  const cBmp8 title = ReadBmp8("bmp\\Title.bmp");
  ASSERT_TRUE(acc.ok && modes.ok && title.ok);
  const int x = 288 - modes.w / 2;
  EXPECT_EQ(x, cTitleScene::m_nTitleMenuX);
  // The large cursor on row 2, the strip of "チャレンジ" beside it.
  EXPECT_GT(Matches(s, acc, 0, 0, 32, 32, x, 240 + 64), 0.99);
  EXPECT_GT(Matches(s, modes, 0, 64, modes.w, 32, x + 32, 240 + 64), 0.99);
  EXPECT_GT(Matches(s, modes, 0, 0, modes.w, 32, x + 32, 240), 0.99);
  // Around the menu the title picture shows.
  EXPECT_EQ(Rgb(title, 20, 20), s.At(20, 20));
}

TEST_P(SceneScreens, WorldMapHeroChipsAndEvent) {
  WorldMap.SetDefault();
  WorldMap.SetSize(30, 20);
  for (int32_t& c : WorldMap.m_Cells) c = 5;
  cWorldEvent e;
  e.m_Pages.resize(1);
  e.m_Pages[0].m_EntryType = PAGE_WORLD;
  e.m_Pages[0].m_WorldNo = 0;
  e.m_Pages[0].m_EntryGraphic = 1;
  e.m_Pages[0].m_WorldName = "はじまりの城";
  WorldMap.PlaceEvent(e, 12, 10);
  g_SystemData.m_StoryLivesOnMap = 1;
  g_FakeProgress.nMapX = 10;
  g_FakeProgress.nMapY = 10;
  g_FakeProgress.nRestLives = 3;
  const cScreen s = Show(SCENE_WORLDMAP, {{DIR_RIGHT, 0}, {0, 0}});
  ASSERT_FALSE(s.pixels.empty());
  SaveScreen(s, Name("worldmap"));
  const cBmp8 acc = ReadBmp8("bmp\\Accessory.bmp"), chips = ReadBmp8("bmp\\WorldMapChip.bmp");
  const cBmp8 events = ReadBmp8("bmp\\WorldEvent.bmp");
  ASSERT_TRUE(acc.ok && chips.ok && events.ok);
  // The hero faces right at the centre; grass (chip 5) in the top left cell;
  // the cleared castle one cell right of the hero.
  const double right1 = Matches(s, acc, 0, 96, 32, 32, 288, 224), right2 = Matches(s, acc, 32, 96, 32, 32, 288, 224);
  EXPECT_GT(std::max(right1, right2), 0.99);
  EXPECT_GT(Matches(s, chips, 0, 32, 32, 32, 0, 0), 0.99);
  EXPECT_GT(Matches(s, events, 32, 32, 32, 32, 320, 224), 0.99);
  // The lives icon in its window at the top right.
  EXPECT_GT(Matches(s, acc, 0, 48, 16, 16, 605 - 16, 19), 0.99);
}

TEST_P(SceneScreens, OptionsRowsAndCursor) {
  const cScreen s = Show(SCENE_OPTION, {{DIR_DOWN, 0}, {0, 0}});
  ASSERT_FALSE(s.pixels.empty());
  SaveScreen(s, Name("options"));
  const cBmp8 acc = ReadBmp8("bmp\\Accessory.bmp"), window = ReadBmp8("bmp\\Window.bmp");
  ASSERT_TRUE(acc.ok && window.ok);
  // The small cursor on the "BGM" row.
  EXPECT_GT(Matches(s, acc, 64, 0, 16, 16, 48, 112), 0.99);
  // Text on that row, plain window below the menu.
  int inked = 0, plain = 0;
  for (int x = 64; x < 64 + 48; ++x)
    for (int y = 112; y < 128; ++y) inked += s.At(x, y) != Rgb(window, x - 1, y - 1);
  for (int x = 64; x < 300; ++x)
    for (int y = 300; y < 316; ++y) plain += s.At(x, y) == Rgb(window, x - 1, y - 1);
  EXPECT_GT(inked, 20);
  EXPECT_EQ((300 - 64) * 16, plain);
  // "ON" of the music switch in the value column.
  int value = 0;
  for (int x = 208; x < 240; ++x)
    for (int y = 112; y < 128; ++y) value += s.At(x, y) != Rgb(window, x - 1, y - 1);
  EXPECT_GT(value, 10);
}

// The two list menus: the world-map menu's framed command list and the
// challenge select's world rows, each with its cursor on the second row.
TEST_P(SceneScreens, WorldMenuAndChallengeCursors) {
  const cBmp8 acc = ReadBmp8("bmp\\Accessory.bmp");
  ASSERT_TRUE(acc.ok);
  const cScreen menu = Show(SCENE_WORLDMENU, {{DIR_DOWN, 0}, {0, 0}});
  ASSERT_FALSE(menu.pixels.empty());
  SaveScreen(menu, Name("worldmenu"));
  EXPECT_GT(Matches(menu, acc, 64, 0, 16, 16, cWorldMenuScene::kMenuX, cWorldMenuScene::kMenuY + 16), 0.99);
  // Outside the menu window the blank colour of the page.
  EXPECT_EQ(menu.At(10, 10), menu.At(630, 470));

  g_SceneManager.DeleteScenes();
  g_MenuCursor.Reset();
  g_FakeProgress.nChallengeReached = 3;
  g_FakeProgress.vChallengeCleared.assign(3, 0);
  g_FakeProgress.vChallengeCleared[0] = 1;
  const cScreen select = Show(SCENE_CHALLENGE, {{DIR_DOWN, 0}, {0, 0}});
  ASSERT_FALSE(select.pixels.empty());
  SaveScreen(select, Name("challenge"));
  EXPECT_GT(Matches(select, acc, 0, 0, 32, 32, 32, cChallengeScene::kListY + cChallengeScene::kRowHeight), 0.99);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SceneScreens, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });

}  // namespace
