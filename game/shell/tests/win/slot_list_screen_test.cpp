// The save-slot list as the title shows it, drawn on both real back ends from
// the generated project folder and kept as a screenshot in assets_work/.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/msgbox.h"
#include "game/shell/save_data.h"
#include "media/draw.h"
#include "media/font.h"
#include "tools/testing/screen_shot.h"

namespace {

// Counts message boxes while the save-slot list is painted over the title picture on each real
// drawing back end and written to a bitmap. The one test starts the screen, loads its pictures and
// fonts, draws, saves and then releases it all. It checks only that these steps succeed and that
// no box appeared; nothing compares the picture itself.
int s_nBoxes = 0;
int CountBox(const char*, const char*, unsigned int) {
  ++s_nBoxes;
  return IDOK;
}

class SlotListScreen : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(BackEnds, SlotListScreen, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

TEST_P(SlotListScreen, RowsOfNumbersAndSaveTimes) {
  // Both parameter values run through this counter, so each run starts again from zero.
  s_nBoxes = 0;
  SetMessageBoxHandler(CountBox);
  HWND hWnd = testing_util::CreateScreenWindow("TessalySlotListTest");
  ASSERT_TRUE(testing_util::StartScreen(GetParam(), hWnd));
  const int rows[] = {SYSSD_WINDOW, SYSSD_TITLE, 49, 50};
  ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 4));
  SetDefaultFontInfo(g_FontInfo);
  ASSERT_EQ(1, CreateFonts(g_Fonts, g_FontInfo, kFontCount));

  cCheckedVector<cSaveSlot> list(kSaveSlotCount);
  const cSaveTime times[] = {{2024, 5, 1, 6, 7, 8, 9, 0}, {2024, 12, 2, 31, 23, 59, 0, 0}, {2025, 1, 3, 2, 0, 5, 0, 0}};
  // Slots 2 and 3 stay empty between filled ones, so the picture shows both kinds of row side by
  // side.
  const int filled[] = {0, 1, 4};
  for (int i = 0; i < 3; ++i) {
    list.At(filled[i]).m_bHasData = 1;
    list.At(filled[i]).m_Time = times[i];
  }
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[SYSSD_TITLE], 0, 0, 0);
  DrawSlotList(&BackBuffer, 160, 120, list, 0, 10);
  // Drawn after the list, since a later blit lands on top.
  DDBlt(&BackBuffer, 144, 120 + 16, 16, 16, &g_SysSD[49], 64, 0, 1);  // the small cursor on row 2
  ASSERT_TRUE(testing_util::SaveScreen(GetParam() ? "..\\assets_work\\screen_d3d_slots.bmp"
                                                  : "..\\assets_work\\screen_dd_slots.bmp"));

  for (cFont& f : g_Fonts) f.Release();
  testing_util::EndScreen();
  DestroyWindow(hWnd);
  SetMessageBoxHandler(nullptr);
  EXPECT_EQ(0, s_nBoxes);
}

}  // namespace
