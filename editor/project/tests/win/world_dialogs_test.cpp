// The world map's event dialog, event palette and settings dialog, driven as
// an author would: each modal dialog is found by its caption and answered
// from a thread of its own while it runs.
#include <gtest/gtest.h>

#include <windows.h>

#include "datamodel/var_names.h"
#include "editor/main/tests/win/var_name_file.h"
#include "editor/project/tests/win/world_window_fixture.h"

using namespace world_win_test;

namespace {

// Checks that the world map's modal dialogs change WorldMap, g_WorldEditState and EditConfig only
// when they should. A cDialogDriver has to exist before the call that opens its dialog, because
// that call returns only once the dialog has ended. The driver's lambda works the controls, notes
// what it sees in captured locals and ends by posting command 1000 for OK or 1001 for Cancel. The
// expectations on those notes stand after the driver's block.
class WorldDialogsTest : public WorldWindowTest {};

// The world numbers 3 and 4 differ so that each page's list row can be told apart. Graphic 1 on
// the first page selects the second 32-pixel row of the event sheet, which is why the pixel checks
// add 32 to y.
cWorldEvent TwoPages() {
  cWorldEvent e;
  e.m_EvName = "城";
  e.m_Pages.resize(2);
  e.m_Pages.At(0).m_WorldNo = 3;
  e.m_Pages.At(0).m_EntryGraphic = 1;
  e.m_Pages.At(1).m_WorldNo = 4;
  return e;
}

TEST_F(WorldDialogsTest, TheEventDialogEditsItsPagesAndKeepsTheEventOnCancel) {
  cWorldEvent event = TwoPages();
  WorldMap.PlaceEvent(event, 3, 3);
  cWorldEvent* placed = WorldMap.FindEvent(3, 3);
  std::string rows[2], worldNo;
  BOOL worldNoEnabled = TRUE, worldNameEnabled = TRUE, passEnabled = TRUE;
  uint32_t previewBefore = 0, previewAfter = 0, cell1 = 0, cell0 = 0;
  const cGdiBitmap& sheet = g_ToolBitmaps[TOOLBMP_WORLD_EVENT];
  const uint32_t background = PaletteRgb(WorldMap.m_BgColor);
  // A pixel of the graphic's row whose two pictures differ.
  int px = -1, py = -1;
  // Cells are 32 x 32, with a graphic's two pictures side by side, so x and 32 + x are the same
  // spot in both. The break leaves only the inner loop; the px < 0 condition ends the outer one.
  for (int y = 4; y < 28 && px < 0; ++y)
    for (int x = 4; x < 28; ++x)
      if (SheetColour(sheet, x, 32 + y, background) != SheetColour(sheet, 32 + x, 32 + y, background)) {
        px = x;
        py = y;
        break;
      }
  ASSERT_GE(px, 0) << "the castle and its banner differ";
  {
    cDialogDriver d("イベント", [&](HWND dialog) {
      HWND pages = GetDlgItem(dialog, 1254);
      rows[0] = ListRow(pages, 0);
      rows[1] = ListRow(pages, 1);
      cPictureCtrl& preview = W()->m_pEventDialog->GetPreview();
      previewBefore = SurfacePixel(preview.m_Surface, px, py);
      // 道: the world number goes to 0, the world's fields off; the preview
      // shows the cleared picture.
      SelectCombo(dialog, 1033, 1);
      worldNo = game_test::ItemText(dialog, 1245);
      worldNoEnabled = IsWindowEnabled(GetDlgItem(dialog, 1245));
      worldNameEnabled = IsWindowEnabled(GetDlgItem(dialog, 1255));
      passEnabled = IsWindowEnabled(GetDlgItem(dialog, 1036));
      previewAfter = SurfacePixel(preview.m_Surface, px, py);
      // The expected colours come from the sheet itself, at the pixel chosen above: cell0 is the
      // first column's picture and cell1 the second's. The two are known to differ, so the preview
      // cannot match both.
      cell0 = SheetColour(sheet, px, 32 + py, background);
      cell1 = SheetColour(sheet, 32 + px, 32 + py, background);
      game_test::SavePng(GrabPainted({dialog}), "world_event_dialog");
      // Posted rather than sent, so the lambda can return without waiting for the dialog to handle
      // its own end.
      PostMessageA(dialog, WM_COMMAND, 1001, 0);
    });
    // Blocks while the dialog runs, then returns 0 for Cancel and 1 for OK.
    EXPECT_EQ(W()->EditEvent(placed), 0);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(rows[0], "ワールド番号 3");
  EXPECT_EQ(rows[1], "ワールド番号 4");
  EXPECT_EQ(previewBefore, cell0) << "world 3 shows the picture not yet cleared";
  EXPECT_EQ(worldNo, "0");
  EXPECT_FALSE(worldNoEnabled);
  EXPECT_FALSE(worldNameEnabled);
  EXPECT_FALSE(passEnabled);
  EXPECT_EQ(previewAfter, cell1) << "world number 0 shows the second column";
  placed = WorldMap.FindEvent(3, 3);
  EXPECT_EQ(placed->m_Pages.At(0).m_EntryType, 0) << "cancel leaves the event";
  EXPECT_EQ(placed->m_Pages.At(0).m_WorldNo, 3);
  EXPECT_FALSE(MenuEnabled(WCMD_UNDO));

  // OK stores every page field, a page more, and takes one undo step; a
  // variable renamed on the way is written at once.
  std::string conditionLine;
  bool namesOnDisk = false;
  {
    cDialogDriver d("イベント", [&](HWND dialog) {
      SelectCombo(dialog, 1249, 5);
      {
        // A second modal dialog opens from inside the first. The Click below does not come back
        // until the rename dialog has ended, so its driver is set up first.
        cDialogDriver rename("変数名の入力", [](HWND input) {
          SetText(input, 1003, "鍵");
          PostMessageA(input, WM_COMMAND, 1000, 0);
        });
        Click(dialog, 1250);
      }
      // Read before OK is posted, so a true result can only come from the rename itself and not
      // from storing the event.
      namesOnDisk = editor_win_test::CommonNamesOnDisk();
      char line[64] = {};
      SendDlgItemMessageA(dialog, 1249, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(line));
      conditionLine = line;
      SetText(dialog, 1002, "新しい城");
      SetText(dialog, 1255, "魔王の城");
      SelectCombo(dialog, 1244, 2);
      // The insertion comes after the edits, so they belong to the page that was first. That page
      // moves from index 0 to 1 of three, which is where the checks below look for it.
      Click(dialog, 1066);  // a page before the first
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    EXPECT_EQ(W()->EditEvent(placed), 1);
  }
  // Looked up again so that the checks read what the map now holds at the cell, not what the
  // earlier pointer refers to.
  placed = WorldMap.FindEvent(3, 3);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->m_EvName, "新しい城");
  ASSERT_EQ(placed->m_Pages.size(), 3u);
  EXPECT_EQ(placed->m_Pages.At(1).m_WorldName, "魔王の城");
  EXPECT_EQ(placed->m_Pages.At(1).m_GameClear, 2);
  EXPECT_EQ(placed->m_EvX, 3);
  EXPECT_EQ(placed->m_Pages.At(1).m_CondVar, 5);
  EXPECT_EQ(conditionLine, "005 鍵");
  cCheckedVector<cVarName> names;
  ASSERT_EQ(LoadVarNameFile(names, ProjectPaths[kPathVarNames].c_str()), 1);
  ASSERT_GT(names.size(), 5u);
  EXPECT_EQ(names.At(5).m_VarName, "鍵");
  EXPECT_TRUE(namesOnDisk) << "before OK";
  EXPECT_TRUE(MenuEnabled(WCMD_UNDO));
  EXPECT_EQ(g_bWorldMapModified, 1);
}

TEST_F(WorldDialogsTest, TheEventPaletteKeepsItsTemplatesOnCancelAndCountsThem) {
  Command(WCMD_MODE_EVENTS);
  ASSERT_NE(W()->m_pEventPalette, nullptr);
  HWND palette = W()->m_pEventPalette->GetHwnd();
  HWND list = GetDlgItem(palette, 1241);
  // 挿入, then cancel: the list is as it was.
  {
    cDialogDriver d("イベント", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, 1001, 0); });
    Click(palette, 1066);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(WorldMap.m_Templates.size(), 1u);
  EXPECT_EQ(ListRow(list, 0), "1 デフォルト");
  // ﾃﾞｰﾀ数 opens with the number of templates.
  std::string shown;
  {
    cDialogDriver d("データ数", [&](HWND dialog) {
      shown = game_test::ItemText(dialog, 1003);
      SetText(dialog, 1003, "3");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Click(palette, 11071);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(WorldMap.m_Templates.size(), 3u);
  // 挿入, then OK: a template more.
  {
    cDialogDriver d("イベント", [](HWND dialog) {
      SetText(dialog, 1002, "村");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Click(palette, 1066);
  }
  ASSERT_EQ(WorldMap.m_Templates.size(), 4u);
  EXPECT_EQ(WorldMap.m_Templates.At(g_WorldEditState.m_nSelectIndex).m_EvName, "村");
  EXPECT_EQ(g_WorldEditState.m_CurTemplate.m_EvName, "村");

  // The end row: no template, and a click places nothing.
  const int end = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) - 1;
  // LB_SETSEL sends no LBN_SELCHANGE to the parent, so the Notify below has to deliver it before
  // the palette can react. Index -1 with FALSE clears every row first, leaving the end row as the
  // only selection.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, end);
  SendMessageA(list, LB_SETCARETINDEX, end, 0);
  Notify(palette, 1241, LBN_SELCHANGE);
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, -1);
  LeftClick(8, 8);
  EXPECT_TRUE(WorldMap.m_Events.empty());

  // The placement options go to the configuration when clicked.
  SendDlgItemMessageA(palette, 1035, BM_SETCHECK, BST_UNCHECKED, 0);
  Click(palette, 1035);
  EXPECT_EQ(EditConfig.m_EventEditBefore, 0);
  SendDlgItemMessageA(palette, 1035, BM_SETCHECK, BST_CHECKED, 0);
  Click(palette, 1035);
  EXPECT_EQ(EditConfig.m_EventEditBefore, 1);
}

TEST_F(WorldDialogsTest, TheSettingsDialogChangesNothingUntilOk) {
  WorldMap.PlaceEvent(cWorldEvent(), 2, 2);
  // Cell 25,18 lies inside the 30 x 20 map set next but outside the 20 x 15 one chosen later,
  // while 2,2 fits both.
  WorldMap.PlaceEvent(cWorldEvent(), 25, 18);
  ASSERT_EQ(WorldMap.SetSize(30, 20), 1);
  W()->ApplyMapSize();
  std::string width;
  uint32_t preview16 = 0, preview100 = 0;
  BOOL worldShown = TRUE;
  {
    cDialogDriver d("ワールドマップの設定", [&](HWND dialog) {
      width = game_test::ItemText(dialog, 11210);
      worldShown = IsWindowVisible(World());
      cPictureCtrl& preview = W()->m_pSettingsDialog->GetPreview();
      preview16 = SurfacePixel(preview.m_Surface, 10, 10);
      // The same preview pixel is read before and after this change, which shows that the preview
      // follows the number field without OK.
      SetText(dialog, 1257, "100");
      preview100 = SurfacePixel(preview.m_Surface, 10, 10);
      // Gives Cancel a changed width to discard: the map must still be 30 wide afterwards.
      SetText(dialog, 11210, "50");
      game_test::SavePng(GrabPainted({dialog}), "world_settings_dialog");
      PostMessageA(dialog, WM_COMMAND, 1001, 0);
    });
    Command(WCMD_SETTINGS);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(width, "30");
  EXPECT_FALSE(worldShown) << "the window is hidden while the dialog runs";
  EXPECT_TRUE(IsWindowVisible(World()));
  EXPECT_TRUE(IsWindowEnabled(World()));
  EXPECT_EQ(preview16, PaletteRgb(16));
  EXPECT_EQ(preview100, PaletteRgb(100));
  EXPECT_EQ(WorldMap.m_Width, 30);
  EXPECT_EQ(WorldMap.m_BgColor, 16);
  EXPECT_EQ(WorldMap.m_Events.size(), 2u);

  // OK with a smaller map: the event beyond it goes, the history too.
  g_WorldEditState.SetSingleBrush(5);
  LeftClick(1, 1);
  {
    cDialogDriver d("ワールドマップの設定", [&](HWND dialog) {
      SetText(dialog, 11210, "20");
      SetText(dialog, 11211, "15");
      SetText(dialog, 1257, "40");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Command(WCMD_SETTINGS);
  }
  EXPECT_EQ(WorldMap.m_Width, 20);
  EXPECT_EQ(WorldMap.m_Height, 15);
  EXPECT_EQ(WorldMap.m_BgColor, 40);
  ASSERT_EQ(WorldMap.m_Events.size(), 1u);
  EXPECT_EQ(WorldMap.m_Events.At(0).m_EvX, 2);
  EXPECT_EQ(Chip(1, 1), 5);
  EXPECT_FALSE(MenuEnabled(WCMD_UNDO)) << "undo after the settings' OK does nothing";
  // The bar's maximum is the last column's index: width 20 gives 19.
  EXPECT_EQ(W()->GetScrollBar(0)->m_nMax, 19);
}

}  // namespace
