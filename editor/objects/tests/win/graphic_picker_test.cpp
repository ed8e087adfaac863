// The graphic cell picker on the editor's composed palette images: the cell
// a click picks, the close box, the kind without a picker, and what it shows.
#include "editor/objects/graphic_picker_win.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/objects/graphic_picker.h"
#include "editor/objects/tests/win/dialog_script.h"

using namespace editor_win_test;
using namespace objects_test;

namespace {

// Any depth: the palette images are 8-bit, the picker's surface 32-bit.
COLORREF Pixel(const cGdiBitmap& b, int x, int y) { return GetPixel(b.GetDC(), x, y); }

class GraphicPickerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test opens a picker without the
  // main window it needs as owner.
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
    Script().Clear();
    // The frame follows the pointer: the keys and the picture decide alone.
    ParkPointer();
  }
  void TearDown() override { Script().Clear(); }
};

TEST_F(GraphicPickerTest, AClickPicksTheCellUnderIt) {
  struct Case {
    // Cells are 32 pixels square and numbered down the columns, 15 to a column. (40, 5) is column
    // 1, row 0: 15. (250, 470) is column 7, row 14: 7 * 15 + 14 = 119.
    int x, y, cell;
  } cases[] = {{5, 5, 0}, {5, 40, 1}, {40, 5, 15}, {250, 470, 119}};
  for (const Case& c : cases) {
    // -5 is no cell number, so a picker that leaves the variable alone is noticed.
    int16_t picked = -5;
    Script().Then("グラフィック", [&](HWND dialog) {
      // Posted, not sent: the click ends the dialog, and this way it is handled after the script
      // step has returned.
      PostMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    });
    EXPECT_EQ(OpenGraphicPicker(&picked, PICKER_SHEET_MARK, g_pMainEditWindow, nullptr), 1);
    EXPECT_EQ(picked, c.cell) << c.x << "," << c.y;
  }
}

TEST_F(GraphicPickerTest, TheCloseBoxAndEscapeLeaveTheNumber) {
  for (bool escape : {false, true}) {
    int16_t picked = 7;
    Script().Then("グラフィック", [&](HWND dialog) {
      if (escape)
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      else
        CloseBox(dialog);
    });
    EXPECT_EQ(PickGraphic(&picked, GRAPHIC_SHEET_ITEM, g_pMainEditWindow, nullptr), 0);
    EXPECT_EQ(picked, 7);
  }
}

TEST_F(GraphicPickerTest, TheKeysMoveTheFrameAndEnterPicks) {
  int16_t picked = 16;  // column 1, row 1
  Script().Then("グラフィック", [&](HWND dialog) {
    // Sent one after another, so all five moves are done before the posted IDOK is handled. From
    // column 1, row 1 the frame goes to (2,1), (2,2), (2,3), (1,3) and ends on (1,2).
    for (WPARAM key : {VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT, VK_UP}) SendMessageA(dialog, WM_KEYDOWN, key, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(OpenGraphicPicker(&picked, PICKER_SHEET_BLOCK, g_pMainEditWindow, nullptr), 1);
  EXPECT_EQ(picked, 15 + 2);
}

TEST_F(GraphicPickerTest, SpecialBitmapsOpenNoPicker) {
  int16_t picked = 3;
  // Were a picker to open, this would close it; it must stay unused.
  Script().Then("グラフィック", CloseBox);
  EXPECT_EQ(PickGraphic(&picked, GRAPHIC_SHEET_SPECIAL, g_pMainEditWindow, nullptr), 0);
  EXPECT_EQ(picked, 3);
  // The step still waits, which proves that no picker opened. TearDown drops it.
  EXPECT_FALSE(Script().Done());
}

TEST_F(GraphicPickerTest, ItShowsTheSheetWithAWhiteFrameOnTheCell) {
  for (int sheet = 0; sheet < PICKER_SHEET_COUNT; ++sheet) {
    int16_t picked = 17;  // column 1, row 2: the frame at (32, 64)
    int width = 0, height = 0, same = 0, total = 0, frame = 0;
    Script().Then("グラフィック", [&](HWND dialog) {
      auto* picker = static_cast<cGraphicPickerDialog*>(cDialog::FromWindow(dialog));
      RECT client = {};
      GetClientRect(dialog, &client);
      width = client.right;
      height = client.bottom;
      // Painted by a direct call, so the surface is complete before its pixels are read.
      picker->OnPaint();
      const cGdiBitmap& shown = picker->GetSurface();
      // The palette images follow one another in the order of the sheets, starting with the block
      // palette.
      const cGdiBitmap& image = g_ToolBitmaps[TOOLBMP_PALETTE_BLOCK + sheet];
      // Every seventh pixel each way is compared, apart from the chosen cell, where the frame
      // hides the image. That is 69 * 37 = 2553 samples less 20 in the cell, so 2533.
      for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 256; x += 7)
          if (!(x >= 32 && x < 64 && y >= 64 && y < 96)) {
            ++total;
            same += Pixel(shown, x, y) == Pixel(image, x, y);
          }
      // Looks one pixel inside the cell's left and top edges, leaving out 4 pixels at each end.
      // Both edges must be white at each of the 24 steps to reach 24.
      for (int i = 4; i < 28; ++i) frame += Pixel(shown, 33, 64 + i) == RGB(255, 255, 255) && Pixel(shown, 32 + i, 65) == RGB(255, 255, 255);
      if (sheet == 0) game_test::SavePng(Painted(dialog), "graphic_picker");
      CloseBox(dialog);
    });
    OpenGraphicPicker(&picked, sheet, g_pMainEditWindow, nullptr);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 480);
    EXPECT_EQ(same, total) << "sheet " << sheet;
    EXPECT_EQ(frame, 24) << "sheet " << sheet;
  }
}

}  // namespace
