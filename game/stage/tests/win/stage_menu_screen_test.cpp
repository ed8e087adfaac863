// Under Wine: the stage's own menus played with the keys of the headless
// tests on both drawing back ends, read back from the back buffer. The retry
// menu after a miss in the story goes down to "マップへ戻る" and back to the
// world map; the pause menu opens on "つづける". Each cursor stands in the
// first column of its entry's row. The screens are kept in stage_screens\.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/save_data.h"
#include "game/shell/scene.h"
#include "game/stage/headless_run.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/draw.h"
#include "media/font.h"
#include "media/menu_cursor.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/testing/screen_read.h"
#include "tools/testing/screen_shot.h"

namespace {

using testing_util::cScreen;

enum { STEP_PAUSE = 3, STEP_RETRY = 5 };
constexpr int kVkSpace = 0x20;

int s_nMenuBoxes = 0;
int CountMenuBox(const char*, const char*, unsigned int) {
  ++s_nMenuBoxes;
  return IDOK;
}

// A shown menu: where its window stood and the screen with the cursor on a row.
struct cMenuShot {
  int row = -1;
  int x = 0, y = 0;
  cScreen screen;
  std::string name;
};
std::vector<cMenuShot> s_Shots;
int s_nMenuStep = 0;
int s_nFrame = 0;
int s_nSpaceFrame = -1;
cScriptedInput s_Keys;
const char* s_lpszPrefix = "";

// After each frame: the first screen of the menu with the cursor on each row
// (the frame that opens a menu shows it from the next one, sub-state 1).
void TakeMenuShots(cStageScene& scene) {
  ++s_nFrame;
  s_Keys.SetKey(kVkSpace, s_nFrame == s_nSpaceFrame);
  if (scene.m_nStep != s_nMenuStep || scene.m_nSubStep != 1) return;
  const int row = g_MenuCursor.m_lpCur->nRow;
  for (const cMenuShot& s : s_Shots)
    if (s.row == row) return;
  const cMenuPos& pos = s_nMenuStep == STEP_RETRY ? g_RetryMenuPos : g_PauseMenuPos;
  cMenuShot shot;
  shot.row = row;
  shot.x = pos.x;
  shot.y = pos.y;
  shot.screen = testing_util::ReadScreen();
  shot.name = std::string(s_lpszPrefix) + (s_nMenuStep == STEP_RETRY ? "retry_menu_" : "pause_menu_") +
              std::to_string(row) + ".bmp";
  CreateDirectoryA("..\\stage_screens", nullptr);
  testing_util::SaveScreen(("..\\stage_screens\\" + shot.name).c_str());
  s_Shots.push_back(shot);
}

class StageMenuScreen : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    s_nMenuBoxes = 0;
    s_Shots.clear();
    s_nFrame = 0;
    s_nSpaceFrame = -1;
    s_Keys.ReleaseAll();
    s_lpszPrefix = GetParam() ? "d3d_" : "dd_";
    SetMessageBoxHandler(CountMenuBox);
    m_hWnd = testing_util::CreateScreenWindow("TessalyStageMenuTest");
    ResetPlayGlobals();
    ASSERT_TRUE(testing_util::StartScreen(GetParam(), m_hWnd));
    // The game's default glyph caches: off on Direct3D, on on DirectDraw.
    SetDefaultFontInfo(g_FontInfo);
    for (FONTINFO& f : g_FontInfo)
      if (f.nCache == 2) f.nCache = GetParam() ? 0 : 1;
    ASSERT_EQ(1, CreateFonts(g_Fonts, g_FontInfo, kFontCount));
    SetInputSource(&s_Keys);
    g_MenuCursor.Reset();
  }
  void TearDown() override {
    SetInputSource(nullptr);
    for (cFont& f : g_Fonts) f.Release();
    testing_util::EndScreen();
    DestroyWindow(m_hWnd);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(0, s_nMenuBoxes);
  }
  // The cursor picture at the first column of `row`, and text of the font's
  // colour in the rest of that row.
  static void ExpectCursorBesideEntry(const cMenuShot& shot, int row, int entryChars) {
    SCOPED_TRACE(shot.name);
    ASSERT_FALSE(shot.screen.pixels.empty());
    const cBmp8 acc = ReadBmp8("bmp\\Accessory.bmp");
    ASSERT_TRUE(acc.ok);
    const int y = shot.y + 16 * row;
    EXPECT_GT(testing_util::Matches(shot.screen, acc, 64, 0, 16, 16, shot.x, y), 0.99) << "no cursor at its row";
    const DDPALENTRY& e = g_LoadedPalette[g_FontInfo[1].nColor];
    const uint32_t text = (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
    int ink = 0;
    for (int py = y; py < y + 16; ++py)
      for (int px = shot.x + 16; px < shot.x + 16 + 16 * entryChars; ++px) ink += shot.screen.At(px, py) == text;
    EXPECT_GT(ink, 15 * entryChars) << "no entry text in the cursor's row";
  }
  HWND m_hWnd = nullptr;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, StageMenuScreen, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

// The keys of the native test: a miss, Down, Z, and the world map, with one
// life gone.
TEST_P(StageMenuScreen, RetryMenuAfterAMissGoesDownToTheMap) {
  g_SystemData.m_StoryMapOnDeath = 1;
  UseStage(FallingStage());
  g_Progress.m_nLives = 3;
  const std::vector<cHeadlessInput> keys = RetryMenuKeys(1);
  cHeadlessRun run;
  run.bTestPlay = 0;
  run.nPlayMode = PLAYMODE_STORY;
  run.nRecordKind = RECORD_STORY;
  run.nFrames = static_cast<int>(keys.size());
  run.lpfnAfterFrame = TakeMenuShots;
  s_nMenuStep = STEP_RETRY;
  RunStageHeadless(run, keys);
  EXPECT_EQ(g_SceneManager.m_nScene, SCENE_WORLDMAP);
  EXPECT_EQ(g_Progress.m_nRestLives, 1);
  ASSERT_EQ(s_Shots.size(), 2u) << "the cursor did not stand on both rows";
  ExpectCursorBesideEntry(s_Shots[0], 0, 4);  // "リトライ"
  ExpectCursorBesideEntry(s_Shots[1], 1, 6);  // "マップへ戻る"
}

// Space in a free play: the menu opens on "つづける", and Up moves to
// "しゅうりょう".
TEST_P(StageMenuScreen, PauseMenuOpensOnContinue) {
  UseStage(FallingStage());
  std::vector<cHeadlessInput> keys(12);
  keys[8] = {INPUT_UP, 0};
  cHeadlessRun run;
  run.nFrames = static_cast<int>(keys.size());
  run.lpfnAfterFrame = TakeMenuShots;
  s_nMenuStep = STEP_PAUSE;
  s_nSpaceFrame = 3;
  RunStageHeadless(run, keys);
  ASSERT_EQ(s_Shots.size(), 2u) << "the pause menu did not show both rows";
  ExpectCursorBesideEntry(s_Shots[0], 1, 4);  // "つづける"
  ExpectCursorBesideEntry(s_Shots[1], 0, 6);  // "しゅうりょう"
}

}  // namespace
