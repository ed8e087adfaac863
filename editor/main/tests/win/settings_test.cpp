// The new stage dialog, the stage settings sheet, the stage options and the
// system settings sheet in the editor of the test's process, driven through
// their controls as an author would: each sheet opens once and takes many
// checks.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <mmsystem.h>
#include <prsht.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/main_commands.h"
#include "editor/main/stage_options.h"
#include "editor/main/stage_settings.h"
#include "editor/main/stage_settings_sheet.h"
#include "editor/main/system_settings.h"
#include "editor/main/system_settings_sheet.h"
#include "editor/main/tests/win/settings_fixture.h"
#include "media/bgm_base.h"
#include "media/midi_stream.h"
#include "tools/testing/file_bytes.h"

using namespace editor_win_test;
using namespace settings_test;

namespace {

TEST_F(SettingsTest, TheStageSettingsSheetStoresItsPagesAndKeepsTheStageWithinTheMemory) {
  OpenStage(30, 15);
  ASSERT_EQ(g_EditHistory.m_nUndoLevel, 1);
  Stage.m_Name = "first";
  Stage.m_Backs.assign(2, cStageBack());
  Stage.m_Backs.At(0).m_UseColor = 1;
  Stage.m_Backs.At(0).m_ColorNo = 42;
  Stage.m_Backs.At(1).m_Image = "bmp\\back\\sky.bmp";
  Command(CMD_STAGE_SETTINGS);
  cStageSettingsSheet* sheet = static_cast<cStageSettingsSheet*>(g_pMainEditWindow->m_pStageSettingsSheet);
  ASSERT_NE(sheet, nullptr);
  HWND hs = sheet->GetHwnd();
  ASSERT_TRUE(IsWindowVisible(hs));
  char caption[64] = {};
  GetWindowTextA(hs, caption, sizeof(caption));
  EXPECT_STREQ(caption, "ステージの設定");
  EXPECT_FALSE(IsWindowVisible(g_pMainEditWindow->GetHwnd())) << "the other windows wait hidden";
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0) << "opening empties the undo history";
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);

  HWND basic = Page(sheet, 0);
  ASSERT_EQ(basic, sheet->m_pBasicPage->GetHwnd());
  EXPECT_EQ(Text(basic, IDC_SB_NAME), "first");
  EXPECT_EQ(Text(basic, IDC_SB_WIDTH), "30");
  // The background rows, numbered, with the end row.
  const HWND list = GetDlgItem(basic, IDC_SB_BACKS);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  char row[128] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_NE(std::string(row).find("○ 色番号42"), std::string::npos) << row;
  SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
  EXPECT_NE(std::string(row).find("○ bmp\\back\\sky.bmp"), std::string::npos) << row;
  // Three rows at once, and the image row whole.
  RECT rows;
  GetClientRect(list, &rows);
  EXPECT_GE(rows.bottom / SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 3);
  {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    SIZE extent = {};
    GetTextExtentPoint32A(dc, row, static_cast<int>(strlen(row)), &extent);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    EXPECT_LE(extent.cx, rows.right) << row;
  }

  // Hidden widths: width 20 with the left limit at 3 hides nothing; width
  // 100 with the right limit at 60 hides 39 columns.
  EXPECT_FALSE(Enabled(basic, IDC_SB_MIN_X));
  Type(basic, IDC_SB_WIDTH, "20");
  Click(basic, IDC_SB_USE_MIN_X);
  EXPECT_TRUE(Enabled(basic, IDC_SB_MIN_X));
  EXPECT_TRUE(Enabled(basic, IDC_SB_HIDDEN_MIN_X));
  Type(basic, IDC_SB_MIN_X, "3");
  EXPECT_EQ(Text(basic, IDC_SB_HIDDEN_MIN_X), "隠れる幅 0(bl)");
  Type(basic, IDC_SB_WIDTH, "100");
  Click(basic, IDC_SB_USE_MAX_X);
  Type(basic, IDC_SB_MAX_X, "60");
  EXPECT_EQ(Text(basic, IDC_SB_HIDDEN_MAX_X), "隠れる幅 39(bl)");

  // No wait after a clear: the ranking boxes are disabled and keep their ticks.
  Click(basic, 1317);
  ASSERT_FALSE(Checked(basic, 1317));
  Click(basic, IDC_SB_NO_CLEAR_WAIT);
  for (uint16_t id : kStageRankBoxes) EXPECT_FALSE(Enabled(basic, id)) << id;
  EXPECT_TRUE(Checked(basic, 1316));
  EXPECT_FALSE(Checked(basic, 1317));

  // Memory: a size whose snapshots exceed the limit leaves no undo step.
  SetFreeMemory(1 << 20);
  Type(basic, IDC_SB_WIDTH, "512");
  Type(basic, IDC_SB_HEIGHT, "512");
  EXPECT_EQ(Text(basic, IDC_SB_UNDO_WARNING), "※元に戻せる回数 3 → 0");
  EXPECT_NE(Text(basic, IDC_SB_MEMORY).find("KB"), std::string::npos);

  // A refused growth: said once, the size kept, the other fields stored.
  Type(basic, IDC_SB_WIDTH, "40");
  Type(basic, IDC_SB_HEIGHT, "15");
  Type(basic, IDC_SB_NAME, "renamed");
  Apply(hs);
  EXPECT_EQ(Boxes().shown.size(), 1u);
  EXPECT_TRUE(Shown("メモリ不足により、サイズの変更に失敗しました！"));
  EXPECT_EQ(Stage.m_Width, 30);
  EXPECT_EQ(Text(basic, IDC_SB_WIDTH), "40") << "the page keeps what was typed";
  EXPECT_EQ(Text(basic, IDC_SB_HEIGHT), "15");
  EXPECT_EQ(Stage.m_Name, "renamed");
  EXPECT_EQ(Stage.m_NoClearWait, 1);
  EXPECT_EQ(Stage.m_RankItems.At(1), 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);

  // A shrink needs no memory; a width of 5 is stored as 20.
  Boxes() = cBoxes();
  SetFreeMemory(0);
  Type(basic, IDC_SB_WIDTH, "5");
  Apply(hs);
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(Stage.m_Height, 15);
  EXPECT_EQ(Text(basic, IDC_SB_WIDTH), "20");
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(Text(basic, IDC_SB_UNDO_WARNING), "※元に戻せる回数 3 → 0") << "nothing is free beside the stage";

  // The background list: "挿入" then ｷｬﾝｾﾙ leaves it; then OK adds a layer.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, 0);
  SendMessageA(basic, WM_COMMAND, MAKEWPARAM(IDC_SB_BACKS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  {
    cDialogDriver d("背景", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, 1001, 0); });
    Click(basic, IDC_SB_BACK_INSERT);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(sheet->m_pBasicPage->m_WorkBacks.size(), 2u);
  {
    bool colourEnabled = true, imageEnabled = true;
    cDialogDriver d("背景", [&](HWND dialog) {
      // A new layer is an image; the author makes it a colour.
      colourEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BK_COLOR)) != FALSE;
      SetDlgItemTextA(dialog, IDC_BK_IMAGE, "bmp\\back\\new.bmp");
      SendMessageA(GetDlgItem(dialog, IDC_BK_USE_COLOR), BM_CLICK, 0, 0);
      imageEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BK_IMAGE)) != FALSE;
      SetDlgItemTextA(dialog, IDC_BK_COLOR, "100");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Click(basic, IDC_SB_BACK_INSERT);
    EXPECT_TRUE(d.Found());
    EXPECT_FALSE(colourEnabled);
    EXPECT_FALSE(imageEnabled) << "a colour layer has no image";
  }
  ASSERT_EQ(sheet->m_pBasicPage->m_WorkBacks.size(), 3u);
  EXPECT_EQ(sheet->m_pBasicPage->m_WorkBacks.At(0).m_ColorNo, 100);
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_NE(std::string(row).find("色番号100"), std::string::npos) << row;
  RECT listClient;
  GetClientRect(list, &listClient);
  EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), listClient.right) << "the image row can be scrolled to";
  EXPECT_EQ(Stage.m_Backs.size(), 2u) << "the stage waits for the apply";

  // Music: "なし" plays nothing and says nothing.
  Choose(basic, IDC_SB_BGM, 0);
  Click(basic, IDC_SB_PLAY);
  EXPECT_TRUE(Boxes().shown.empty());
  KeepPicture(hs, "stage_settings_basic");

  // Advanced page: "レベル1 (速度制限=600)" is level 11.
  HWND advanced = Page(sheet, 1);
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(Row(advanced, 1271), Stage.m_HitLevel - 1);
  Choose(advanced, 1271, 10);
  // Enemy shots vanish at every edge of a new stage: a switch turned off
  // disables its margin.
  ASSERT_TRUE(Checked(advanced, 1450));
  EXPECT_TRUE(Enabled(advanced, 11239));
  Click(advanced, 1450);
  EXPECT_FALSE(Enabled(advanced, 11239));
  EXPECT_FALSE(Enabled(advanced, 11223)) << "enemies do not vanish by default";
  // Advanced page 2: a range that is not shown has no colour; the labels
  // name the defaults.
  HWND advanced2 = Page(sheet, 2);
  ASSERT_NE(advanced2, nullptr);
  EXPECT_EQ(Text(advanced2, 12862), "歩行時：対ブロック (16,24,下)");
  EXPECT_EQ(Text(advanced2, 1290), "対ショット (12,8)");
  Choose(advanced2, 1318, 0);
  EXPECT_FALSE(Enabled(advanced2, 1319));
  Choose(advanced2, 1318, 2);
  EXPECT_TRUE(Enabled(advanced2, 1319));
  Type(advanced2, 1312, "20");
  KeepPicture(hs, "stage_settings_advanced2");

  // OK stores all three pages; the editor comes back with a history again.
  SetFreeMemory(int64_t{1} << 40);
  CloseWithOk(hs, g_pMainEditWindow->m_pStageSettingsSheet);
  EXPECT_EQ(Stage.m_HitLevel, 11);
  EXPECT_EQ(Stage.m_AutoVanish.At(VANISH_ENEMY_SHOT).m_VanishLeft, 0);
  EXPECT_EQ(Stage.m_HeroBlockBoxShow, 2);
  EXPECT_EQ(Stage.m_HeroWalkBlockW, 20);
  ASSERT_EQ(Stage.m_Backs.size(), 3u);
  EXPECT_EQ(Stage.m_Backs.At(0).m_UseColor, 1);
  EXPECT_EQ(Stage.m_Backs.At(0).m_Image, "bmp\\back\\new.bmp") << "kept for when the colour is off";
  EXPECT_TRUE(IsWindowVisible(g_pMainEditWindow->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 3);
}

// Opening the sheet and showing its pages change nothing; a background
// deleted does, and so does a value typed after an apply.
TEST_F(SettingsTest, TheStageSettingsApplyFollowsWhatChanged) {
  OpenStage(20, 15);
  Stage.m_Backs.assign(2, cStageBack());
  Command(CMD_STAGE_SETTINGS);
  cStageSettingsSheet* sheet = static_cast<cStageSettingsSheet*>(g_pMainEditWindow->m_pStageSettingsSheet);
  ASSERT_NE(sheet, nullptr);
  HWND hs = sheet->GetHwnd();
  HWND apply = GetDlgItem(hs, 0x3021);
  for (int page : {1, 2, 0}) Page(sheet, page);
  EXPECT_FALSE(IsWindowEnabled(apply)) << "every page shown";
  HWND basic = Page(sheet, 0);
  Click(basic, IDC_SB_BACK_DELETE);
  EXPECT_TRUE(IsWindowEnabled(apply)) << "a background deleted";
  Apply(hs);
  EXPECT_FALSE(IsWindowEnabled(apply)) << "applied";
  EXPECT_EQ(Stage.m_Backs.size(), 1u);
  Type(basic, IDC_SB_NAME, "renamed");
  EXPECT_TRUE(IsWindowEnabled(apply)) << "a name typed";
  CloseWithOk(hs, g_pMainEditWindow->m_pStageSettingsSheet);
  EXPECT_EQ(Stage.m_Name, "renamed");
}

TEST_F(SettingsTest, TheStageOptionsKeepTheUndoCountWithoutTheMemory) {
  OpenStage(200, 100);
  Stage.m_UndoCount = 1;
  g_EditHistory.InitHistory(Stage);
  g_EditHistory.m_bModified = 0;
  SetFreeMemory(1 << 20);
  auto run = [&](const char* count, int wheel, int ok) {
    cDialogDriver d("ステージオプション", [=](HWND dialog) {
      SetDlgItemTextA(dialog, IDC_SO_UNDO_COUNT, count);
      SendDlgItemMessageA(dialog, IDC_SO_WHEEL, CB_SETCURSEL, static_cast<WPARAM>(wheel), 0);
      PostMessageA(dialog, WM_COMMAND, ok ? 1000 : 1001, 0);
    });
    Command(CMD_STAGE_OPTIONS);
    EXPECT_TRUE(d.Found());
  };
  run("9", 1, 1);
  EXPECT_EQ(Stage.m_UndoCount, 1);
  EXPECT_EQ(Stage.m_WheelDir, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_TRUE(Shown("メモリ不足により、「元に戻せる回数」が変更できませんでした！"));
  run("0", 0, 0);
  EXPECT_EQ(Stage.m_UndoCount, 1) << "ｷｬﾝｾﾙ stores nothing";
  EXPECT_EQ(Stage.m_WheelDir, 1);
  run("0", 0, 1);
  EXPECT_EQ(Stage.m_UndoCount, 0);
  EXPECT_EQ(g_pMainEditWindow->m_pStageOptionDialog, nullptr);
}

TEST_F(SettingsTest, TheNewStageDialogAsksBeforeItReplacesTheStage) {
  OpenStage(30, 15);
  Stage.m_Name = "kept";
  const cString oldTemplate = EditConfig.m_NewStageTemplate;
  auto run = [&](const char* templatePath, int palette) {
    cDialogDriver d("ステージの新規作成", [=](HWND dialog) {
      SetDlgItemTextA(dialog, 1247, templatePath);
      SendDlgItemMessageA(dialog, 1310, CB_SETCURSEL, static_cast<WPARAM>(palette), 0);
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1310, CBN_SELCHANGE), 0);
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Command(CMD_NEW);
    EXPECT_TRUE(d.Found());
  };
  // Only the palette file choice offers the file's path and its "参照";
  // then "No": neither the stage nor the settings change.
  Boxes().answers = {IDNO};
  std::vector<int> offered;
  {
    cDialogDriver d("ステージの新規作成", [&](HWND dialog) {
      SetDlgItemTextA(dialog, 1247, "");
      for (int row : {3, 0, 1, 2}) {
        SendDlgItemMessageA(dialog, 1310, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1310, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, 1310)));
        offered.push_back(Enabled(dialog, 1311) * 10 + Enabled(dialog, 1312));
      }
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    Command(CMD_NEW);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(offered, (std::vector<int>{11, 0, 0, 0}));
  EXPECT_TRUE(Shown("新規作成の確認|現在のステージは破棄されます。"));
  EXPECT_EQ(Stage.m_Name, "kept");
  EXPECT_EQ(EditConfig.m_NewStageTemplate, oldTemplate);
  // A missing template is named; the stage stays.
  Boxes() = cBoxes();
  Boxes().answers = {IDYES};
  run("data\\mapq\\missing.mapq_776", 1);
  EXPECT_TRUE(Shown("ステージファイル data\\mapq\\missing.mapq_776 が見つかりません！"));
  EXPECT_EQ(Stage.m_Name, "kept");
  EXPECT_EQ(Stage.m_Width, 30);
  // Yes with an empty template: a cleared, untitled stage.
  Boxes() = cBoxes();
  Boxes().answers = {IDYES};
  run("", 1);
  EXPECT_EQ(Stage.m_Width, 20);
  EXPECT_EQ(Stage.m_Name, "");
  EXPECT_EQ(g_EditHistory.m_StagePath, "");
  EXPECT_EQ(EditConfig.m_NewStageTemplate, "");
  EXPECT_EQ(EditConfig.m_NewStagePalette, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  EditConfig.m_NewStageTemplate = oldTemplate;
}

TEST_F(SettingsTest, TheSystemSheetStoresOnlyTheShownPagesAndSavesTheFile) {
  g_SystemData.SetDefault();
  g_SystemData.m_InvincibleSpeed = 40;
  Command(CMD_SYSTEM);
  cSystemSettingsSheet* sheet = static_cast<cSystemSettingsSheet*>(g_pMainEditWindow->m_pSystemSheet);
  ASSERT_NE(sheet, nullptr);
  HWND hs = sheet->GetHwnd();
  char caption[64] = {};
  GetWindowTextA(hs, caption, sizeof(caption));
  EXPECT_STREQ(caption, "システムの設定");

  // Page 1 alone: what pages 2 to 8 bind stays as the record holds it, and
  // so does a value page 1 cannot show (the effect's speed is 1 to 32).
  HWND page1 = Page(sheet, 0);
  EXPECT_EQ(Text(page1, 1329), "32");
  Type(page1, 1317, "タイトル");
  g_SystemData.m_ChallengeWorlds = 33;
  CloseWithOk(hs, g_pMainEditWindow->m_pSystemSheet);
  EXPECT_EQ(g_SystemData.m_GameTitle, "タイトル");
  EXPECT_EQ(g_SystemData.m_ChallengeWorlds, 33);
  EXPECT_EQ(g_SystemData.m_InvincibleSpeed, 40) << "not edited, not changed";
  g_SystemData.m_InvincibleSpeed = 16;
  EXPECT_TRUE(IsWindowVisible(g_pMainEditWindow->GetHwnd()));

  Command(CMD_SYSTEM);
  sheet = static_cast<cSystemSettingsSheet*>(g_pMainEditWindow->m_pSystemSheet);
  ASSERT_NE(sheet, nullptr);
  hs = sheet->GetHwnd();
  // The font preview follows the combobox at once.
  page1 = Page(sheet, 0);
  cGdiBitmap& preview = sheet->m_pPages[0]->m_Bound.m_Pictures.front().m_Ctrl.m_Surface;
  ASSERT_EQ(preview.m_nWidth, kFontPreviewWidth);
  ASSERT_EQ(preview.m_nHeight, kFontPreviewHeight);
  auto pixels = [&] {
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(preview.m_lpPixels);
    return std::vector<uint32_t>(p, p + size_t(preview.m_nWidth) * preview.m_nHeight);
  };
  const std::vector<uint32_t> before = pixels();
  int dark = 0;
  for (uint32_t p : before) dark += (p & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(dark, 100) << "the text is drawn";
  // The fixed-pitch face beside the proportional default.
  int other = 0;
  for (int i = 0; i < kFontNameCount && !other; ++i) other = FontNames[i] == std::string("ＭＳ ゴシック") ? i : 0;
  ASSERT_NE(other, g_SystemData.m_Font);
  Choose(page1, IDC_SYS_FONT, other);
  EXPECT_NE(pixels(), before) << "a new face, new pixels";
  // On the screen the new face keeps the preview's black frame.
  RECT frame;
  GetWindowRect(GetDlgItem(page1, IDC_SYS_FONT_PREVIEW), &frame);
  MapWindowPoints(nullptr, page1, reinterpret_cast<POINT*>(&frame), 2);
  const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
  ASSERT_EQ(fw, kFontPreviewWidth);
  const std::vector<uint32_t> shown = Painted(page1, frame).px;
  int notBlack = 0;
  for (int x = 0; x < fw; ++x) notBlack += (shown[size_t(x)] != 0) + (shown[size_t(fh - 1) * fw + x] != 0);
  for (int y = 0; y < fh; ++y) notBlack += (shown[size_t(y) * fw] != 0) + (shown[size_t(y) * fw + fw - 1] != 0);
  EXPECT_EQ(notBlack, 0) << "the frame is gone";
  EXPECT_FALSE(Enabled(page1, 1327)) << "the score per life waits for its switch";
  Click(page1, 1357);
  EXPECT_TRUE(Enabled(page1, 1327));
  KeepPicture(hs, "system_settings_1");

  // Page 2: the shared lives' dependents, and a disabled lives count saved.
  HWND page2 = Page(sheet, 1);
  ASSERT_TRUE(Checked(page2, 1320));
  ASSERT_TRUE(Checked(page2, 1356));
  Click(page2, 1320);
  for (int id : {1356, 1358}) {
    EXPECT_FALSE(Checked(page2, id)) << id;
    EXPECT_FALSE(Enabled(page2, id)) << id;
  }
  Click(page2, 1320);
  for (int id : {1356, 1358}) {
    EXPECT_FALSE(Checked(page2, id)) << id;
    EXPECT_TRUE(Enabled(page2, id)) << id;
  }
  ASSERT_TRUE(Checked(page2, 1327));
  EXPECT_FALSE(Enabled(page2, 1321));
  Type(page2, 1321, "7");

  // Page 3: the transparent colour only for 24-bit bitmaps, a reset only
  // with its stock box, and no music for "なし".
  HWND page3 = Page(sheet, 2);
  Choose(page3, 1409, 0);
  for (int id : {1410, 1412, 1414}) EXPECT_FALSE(Enabled(page3, id)) << id;
  Choose(page3, 1409, 1);
  for (int id : {1410, 1412, 1414}) EXPECT_TRUE(Enabled(page3, id)) << id;
  ASSERT_FALSE(Checked(page3, 1329));
  EXPECT_FALSE(Enabled(page3, 1459));
  Click(page3, 1329);
  EXPECT_TRUE(Enabled(page3, 1459));
  EXPECT_EQ(SendDlgItemMessageA(page3, 1349, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(Database.m_Bgm.size()));
  EXPECT_EQ(Text(page3, 1349), "なし");
  const int slot = g_Bgm.m_nCurSlot;
  Click(page3, 1350);
  EXPECT_EQ(g_Bgm.m_nCurSlot, slot);
  EXPECT_TRUE(Boxes().shown.empty());
  KeepPicture(hs, "system_settings_3");

  // Page 5: a term of 8 characters, of either width.
  HWND page5 = Page(sheet, 4);
  Type(page5, 1375, "あいうえおかきくけ");
  EXPECT_EQ(Text(page5, 1375), "あいうえおかきく");
  // Page 6: key 8 holds a text, the others numbers of 0 to 99.
  HWND page6 = Page(sheet, 5);
  Type(page6, 1442, "data\\mapq\\free.mapq_776");
  EXPECT_EQ(Text(page6, 1442), "data\\mapq\\free.mapq_776");
  Type(page6, 1423, "150");
  EXPECT_EQ(Text(page6, 1423), "150") << "as typed while the edit has the focus";
  SendMessageA(page6, WM_COMMAND, MAKEWPARAM(1423, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page6, 1423)));
  EXPECT_EQ(Text(page6, 1423), "99") << "within its limits once left";
  KeepPicture(hs, "system_settings_6");
  // Page 7: a compatibility switch reaches the file with Apply.
  HWND page7 = Page(sheet, 6);
  ASSERT_FALSE(Checked(page7, 1358));
  Click(page7, 1358);
  Apply(hs);
  cSystemData back;
  ASSERT_EQ(back.LoadFile(ProjectPaths[kPathSystem].c_str()), 1);
  EXPECT_EQ(back.m_CompatAutoScroll, 1);
  EXPECT_EQ(back.m_CompatGiantFlyer, 0);
  EXPECT_EQ(back.m_InitialLives.At(0), 7) << "a count behind ∞ is still saved";
  EXPECT_EQ(back.m_InfiniteLives.At(0), 1);
  EXPECT_EQ(back.m_StoryMapOnDeath, 0);
  EXPECT_EQ(back.m_Terms.At(0), "あいうえおかきく");
  EXPECT_EQ(back.m_IniKeys.At(kIniFreeStage).m_TextDefault, "data\\mapq\\free.mapq_776");
  EXPECT_EQ(back.m_IniKeys.At(kIniDirect3D).m_IntDefault, 99);
  EXPECT_EQ(back.m_BitmapFormat, 1);
  EXPECT_EQ(back.m_StockItems.At(2), 1);
  EXPECT_EQ(back.m_ClearBonusLife, 1);
  EXPECT_TRUE(Boxes().shown.empty());
  CloseWithOk(hs, g_pMainEditWindow->m_pSystemSheet);
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  g_SystemData.SetDefault();
  g_SystemData.SaveFile(ProjectPaths[kPathSystem].c_str());
}

// OK on a file that cannot be saved (read-only): the box says why, the sheet
// stays open with what the author did, and a later OK saves it.
TEST_F(SettingsTest, TheSystemSheetStaysOpenWhileItsFileCannotBeSaved) {
  g_SystemData.SetDefault();
  const std::string path = ProjectPaths[kPathSystem].c_str();
  ASSERT_EQ(SaveSystemData(), 1);
  const testing_util::Bytes before = testing_util::ReadAll(path);
  testing_util::SetReadOnly(path, true);
  Command(CMD_SYSTEM);
  cSystemSettingsSheet* sheet = static_cast<cSystemSettingsSheet*>(g_pMainEditWindow->m_pSystemSheet);
  ASSERT_NE(sheet, nullptr);
  const HWND hs = sheet->GetHwnd();
  Type(Page(sheet, 0), 1317, "まだ保存できない");
  PropSheet_PressButton(hs, PSBTN_OK);
  EXPECT_TRUE(PumpUntil([] { return !Boxes().shown.empty(); }, 15000));
  Pump();
  testing_util::SetReadOnly(path, false);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0], "エラー|data\\System.dat の保存に失敗しました！\nファイルが読み取り専用です。読み取り専用を"
                              "解除してから保存して下さい。");
  EXPECT_EQ(g_pMainEditWindow->m_pSystemSheet, sheet) << "the sheet stays open";
  EXPECT_TRUE(IsWindow(hs));
  EXPECT_EQ(testing_util::ReadAll(path), before);

  CloseWithOk(hs, g_pMainEditWindow->m_pSystemSheet);
  cSystemData back;
  ASSERT_EQ(back.LoadFile(path.c_str()), 1);
  EXPECT_EQ(back.m_GameTitle, "まだ保存できない");
  g_SystemData.SetDefault();
  SaveSystemData();
}

TEST_F(SettingsTest, PlayPlaysTheChosenMusicOrSaysWhyNot) {
  // A MIDI piece at the end of the table while the test runs.
  cDbBgm midi;
  midi.m_Name = "MIDI";
  midi.m_File = "bgm\\Title.mid";
  Database.m_Bgm.push_back(midi);
  const int midiRow = static_cast<int>(Database.m_Bgm.size()) - 1;
  g_SystemData.SetDefault();
  Command(CMD_SYSTEM);
  cSystemSettingsSheet* sheet = static_cast<cSystemSettingsSheet*>(g_pMainEditWindow->m_pSystemSheet);
  ASSERT_NE(sheet, nullptr);
  HWND page3 = Page(sheet, 2);
  Choose(page3, 1352, 1);
  Click(page3, 1351);
  EXPECT_EQ(g_Bgm.m_ChannelState.At(0), 1) << "the Ogg piece plays";
  EXPECT_TRUE(Boxes().shown.empty());
  // Twice: the second press comes after a refused piece, or over a playing one.
  const bool midiPlays = cMidiStream::MapperError() == MMSYSERR_NOERROR;
  Choose(page3, 1352, midiRow);
  for (size_t press = 1; press <= 2; ++press) {
    Click(page3, 1351);
    if (midiPlays) {
      EXPECT_EQ(g_Bgm.m_ChannelState.At(0), 2);
      EXPECT_TRUE(Boxes().shown.empty());
    } else {
      EXPECT_EQ(g_Bgm.m_ChannelState.At(0), 0);
      EXPECT_EQ(Boxes().shown, std::vector<std::string>(press, "エラー|読み込み失敗！")) << "no device plays it";
    }
  }
  Choose(page3, 1352, 1);
  Click(page3, 1351);
  EXPECT_EQ(g_Bgm.m_ChannelState.At(0), 1) << "the Ogg piece plays after the MIDI one";
  CloseWithOk(sheet->GetHwnd(), g_pMainEditWindow->m_pSystemSheet);
  Database.m_Bgm.resize(Database.m_Bgm.size() - 1);
  g_SystemData.SetDefault();
  g_SystemData.SaveFile(ProjectPaths[kPathSystem].c_str());
}

// However a sheet of the main window's menu closes, the main window has the
// focus afterwards, not the last tool window shown again (the group overview
// while the characters are the layer): F7 reaches it, and the click that
// would take the focus back does not paint on the map.
TEST_F(SettingsTest, ClosingASheetOfTheMenuGivesTheFocusBackToTheMainWindow) {
  SetFreeMemory(int64_t(1) << 40);
  OpenStage(20, 15);
  EditConfig.m_Windows[kWinCharaGroups].m_Visible = 1;
  Command(CMD_LAYER_CHARA);
  ASSERT_EQ(g_EditHistory.m_nLayer, 1);
  const HWND main = g_pMainEditWindow->GetHwnd();
  ASSERT_NE(g_pMainEditWindow->m_pGroupInfoWindow, nullptr);
  const HWND overview = g_pMainEditWindow->m_pGroupInfoWindow->GetHwnd();
  ASSERT_TRUE(IsWindowVisible(overview));
  struct {
    const char* name;
    int command;
    cPropSheet* cMainEditWindow::*slot;
    int button;
  } cases[] = {
      {"system OK", CMD_SYSTEM, &cMainEditWindow::m_pSystemSheet, PSBTN_OK},
      {"system cancel", CMD_SYSTEM, &cMainEditWindow::m_pSystemSheet, PSBTN_CANCEL},
      {"stage OK", CMD_STAGE_SETTINGS, &cMainEditWindow::m_pStageSettingsSheet, PSBTN_OK},
      {"stage cancel", CMD_STAGE_SETTINGS, &cMainEditWindow::m_pStageSettingsSheet, PSBTN_CANCEL},
      {"project OK", CMD_PRJ_OPTION, &cMainEditWindow::m_pPrjOptionSheet, PSBTN_OK},
      {"project cancel", CMD_PRJ_OPTION, &cMainEditWindow::m_pPrjOptionSheet, PSBTN_CANCEL},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetForegroundWindow(main);
    SetActiveWindow(main);
    Command(c.command);
    cPropSheet*& slot = g_pMainEditWindow->*c.slot;
    ASSERT_NE(slot, nullptr);
    const HWND sheet = slot->GetHwnd();
    SetForegroundWindow(sheet);
    Pump();
    PropSheet_PressButton(sheet, c.button);
    ASSERT_TRUE(PumpUntil(
        [&] {
          PostMessageA(cInProcessEditor::Get().Frame(), WM_NULL, 0, 0);
          return slot == nullptr;
        },
        15000));
    Pump();
    EXPECT_TRUE(IsWindowVisible(overview));
    EXPECT_EQ(GetActiveWindow(), main);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == main || IsChild(main, focus));
  }
  // A modal dialog of the menu, cancelled.
  {
    SCOPED_TRACE("stage options");
    cDialogDriver d("ステージオプション", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, 1001, 0); });
    Command(CMD_STAGE_OPTIONS);
    EXPECT_TRUE(d.Found());
    Pump();
    EXPECT_EQ(GetActiveWindow(), main);
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == main || IsChild(main, focus));
  }
  g_SystemData.SetDefault();
  g_SystemData.SaveFile(ProjectPaths[kPathSystem].c_str());
}

}  // namespace
