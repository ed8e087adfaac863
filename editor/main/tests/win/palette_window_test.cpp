// The palette windows under Wine: the six windows and their places, the pen
// buttons of both scopes, selecting with the mouse and the frames it leaves,
// the right-click menu's states, the wheel, and the number of entries and
// the data move dialog from the menu.
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datamodel/prj_option.h"
#include "editor/main/input_dialogs.h"
#include "editor/main/main_commands.h"
#include "editor/main/tests/palette_names.h"
#include "editor/main/tests/win/stage_edit_fixture.h"
#include "editor/main/palette_rules.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/modal_box_win.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"

using namespace editor_win_test;
using editor_test::Names;
using editor_test::NameBlocks;

namespace {

std::string StatusText(cPaletteWindow* w) {
  char text[128] = {};
  SendMessageA(w->GetStatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

// The middle of entry i's cell on the screen.
POINT EntryPoint(cPaletteWindow* w, int i) {
  const LayoutRect& u = w->GetUsableArea();
  POINT p = {u.left + i % 8 * 32 + 16, u.top + (i / 8 - w->m_nTopRow) * 32 + 16};
  ClientToScreen(w->GetHwnd(), &p);
  return p;
}

class PaletteWindowTest : public cStageEditTest {};

TEST_F(PaletteWindowTest, SixWindowsBesideTheMainWindowShowingTheirLayer) {
  ForgetPlacements();
  OpenStage(20, 15);
  const char* captions[2][3] = {{"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
                                {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"}};
  for (int scope = 0; scope < 2; ++scope)
    for (int kind = 0; kind < 3; ++kind) {
      cPaletteWindow* w = Palette(scope, kind);
      ASSERT_NE(w, nullptr);
      char text[64] = {};
      GetWindowTextA(w->GetHwnd(), text, sizeof(text));
      EXPECT_STREQ(text, captions[scope][kind]);
      EXPECT_EQ(IsWindowVisible(w->GetHwnd()) != 0, kind == 0) << scope << kind;
      EXPECT_EQ(w->GetUsableArea().Width(), 256);
      EXPECT_EQ(SendMessageA(w->GetToolBar(), TB_BUTTONCOUNT, 0, 0), 8);
      EXPECT_NE(GetMenu(w->GetHwnd()), nullptr);
    }
  RECT main = {}, common = {}, stage = {};
  GetWindowRect(g_pMainEditWindow->GetHwnd(), &main);
  GetWindowRect(Palette(0, 0)->GetHwnd(), &common);
  GetWindowRect(Palette(1, 0)->GetHwnd(), &stage);
  EXPECT_EQ(common.left, main.right + 8);
  EXPECT_EQ(common.top, main.top + 8);
  EXPECT_EQ(stage.left, main.right + 8);
  EXPECT_EQ(stage.top, common.bottom) << "below its common sibling";
  // Fitted to the entries: a stage palette of two entries shows one row.
  EXPECT_EQ(Palette(1, 0)->DrawHeight(), 32);

  SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, 40055, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(Palette(0, 1)->GetHwnd()));
  EXPECT_TRUE(IsWindowVisible(Palette(1, 1)->GetHwnd()));
  EXPECT_FALSE(IsWindowVisible(Palette(1, 0)->GetHwnd()));
}

TEST_F(PaletteWindowTest, ThePenButtonsOfBothScopesAgree) {
  OpenStage(20, 15);
  SendMessageA(Palette(0, 0)->GetHwnd(), WM_COMMAND, 40046, 0);
  Pump();
  EXPECT_EQ(g_EditHistory.m_nPen, 2);
  EXPECT_EQ(g_EditHistory.m_nDrawMode, 2);
  for (int scope = 0; scope < 2; ++scope) {
    HWND bar = Palette(scope, 0)->GetToolBar();
    EXPECT_TRUE(SendMessageA(bar, TB_ISBUTTONCHECKED, 40046, 0)) << scope;
    EXPECT_FALSE(SendMessageA(bar, TB_ISBUTTONCHECKED, 40044, 0)) << scope;
  }
  SendMessageA(Palette(1, 0)->GetHwnd(), WM_COMMAND, 40140, 0);
  Pump();
  EXPECT_EQ(g_EditHistory.m_nRightClickMode, 1);
  EXPECT_TRUE(SendMessageA(Palette(0, 0)->GetToolBar(), TB_ISBUTTONCHECKED, 40140, 0));
  // A layer switch marks the pen in the new layer's windows.
  SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, 40056, 0);
  Pump();
  EXPECT_TRUE(SendMessageA(Palette(1, 2)->GetToolBar(), TB_ISBUTTONCHECKED, 40046, 0));
}

TEST_F(PaletteWindowTest, AClickSelectsAndTheFramesShowTheSelectionAndTheCut) {
  ForgetPlacements();
  OpenStage(20, 15, [] {
    NameBlocks(Stage.m_PalBlocks, 12, "s");
    NameBlocks(CommonPalette.m_Blocks, 12, "c");
  });
  cPaletteWindow* stage = Palette(1, 0);
  cPaletteWindow* common = Palette(0, 0);
  MoveTo(EntryPoint(stage, 9), MOUSEEVENTF_LEFTDOWN);
  MoveTo(EntryPoint(stage, 9), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(g_nEditScope, 1);
  EXPECT_EQ(g_nEditIndex, 9);
  EXPECT_EQ(g_EditHistory.m_PenBlock.At(0).m_Name, "s9");
  EXPECT_EQ(StatusText(stage), "9 : s9");
  EXPECT_EQ(StatusText(common), "") << "the selection is the stage window's";

  g_nEditIndex = 4;
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40142, 0);  // cut entry 4
  g_nEditIndex = 9;
  stage->OnPaint();
  const cGdiBitmap& b = stage->GetSurface();
  // The selection (entry 9: column 1, row 1): a solid white frame.
  int solid = 0;
  for (int y = 36; y < 60; ++y) solid += PixelAt(b, 32, y) == 0xFFFFFF || PixelAt(b, 33, y) == 0xFFFFFF;
  EXPECT_EQ(solid, 24);
  // The cut entry (column 4, row 0): a dotted one.
  int dots = 0, gaps = 0;
  for (int y = 4; y < 28; ++y) (PixelAt(b, 128, y) == 0xFFFFFF ? dots : gaps) += 1;
  EXPECT_GT(dots, 6);
  EXPECT_GT(gaps, 6);
  // Nothing of the sort in the common window.
  common->OnPaint();
  int lit = 0;
  for (int y = 0; y < common->DrawHeight(); ++y)
    for (int x = 0; x < 256; ++x) lit += PixelAt(common->GetSurface(), x, y) != 0;
  EXPECT_EQ(lit, 0);
}

// The click that activates a palette window gave its scroll bar the focus,
// whose thumb then blinked with the caret; so did a click on the bar.
TEST_F(PaletteWindowTest, AClickLeavesTheScrollBarWithoutTheFocus) {
  // A window four rows high over a palette of thirteen rows.
  ForgetPlacements();
  EditConfig.m_Windows[kWinStageBlocks].Set(700, 200, 256, 128);
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 100, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  const HWND bar = stage->GetScrollBar(1)->GetHwnd();
  ASSERT_NE(bar, nullptr);
  auto barIsQuiet = [&](const char* when) {
    PumpIdleUntil([] { return false; }, 50);
    EXPECT_NE(GetFocus(), bar) << when;
    EXPECT_NE(CaretWindow(), bar) << when;
  };
  ASSERT_NE(GetForegroundWindow(), stage->GetHwnd());
  MoveTo(EntryPoint(stage, 9), MOUSEEVENTF_LEFTDOWN);
  MoveTo(EntryPoint(stage, 9), MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(g_nEditIndex, 9);
  EXPECT_EQ(GetForegroundWindow(), stage->GetHwnd());
  barIsQuiet("after a click on an entry");
  RECT r = {};
  GetWindowRect(bar, &r);
  const POINT down = {(r.left + r.right) / 2, r.bottom - 4};
  // Pressed and released at once: the bar's own loop, which runs while the
  // button is held, takes the release from the queue.
  RestBeforePress(down, MOUSEEVENTF_LEFTDOWN);
  INPUT click[2] = {game_test::MouseAt(MOUSEEVENTF_LEFTDOWN, down), game_test::MouseAt(MOUSEEVENTF_LEFTUP, down)};
  SendInput(2, click, sizeof(INPUT));
  EXPECT_TRUE(PumpIdleUntil([&] { return stage->m_nTopRow == 1 && ButtonsSeen(MOUSEEVENTF_LEFTUP); }))
      << "the click on the arrow scrolls";
  barIsQuiet("after a click on the bar's arrow");
  // The main window, active again, and the palette once more.
  SetForegroundWindow(g_pMainEditWindow->GetHwnd());
  Pump();
  MoveTo(EntryPoint(stage, 10), MOUSEEVENTF_LEFTDOWN);
  MoveTo(EntryPoint(stage, 10), MOUSEEVENTF_LEFTUP);
  barIsQuiet("after another click on an entry");
}

TEST_F(PaletteWindowTest, TheRightClickMenuOffersWhatTheEntryAllows) {
  ForgetPlacements();
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 10, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40140, 0);
  SetForegroundWindow(stage->GetHwnd());
  Pump();
  g_nEditScope = 1;
  g_nEditIndex = 5;
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40142, 0);  // cut entry 5

  auto menuAt = [&](int entry) {
    std::vector<int> enabled;
    WhenModal([&] {
      for (int id : {40141, 40142, 40143, 40144, 40145, 40146, 40147, 40151, 40152})
        if (!(GetMenuState(stage->m_hPopupMenu, id, MF_BYCOMMAND) & MF_GRAYED)) enabled.push_back(id);
      EndMenu();
    }, [] {
      HWND menu = FindWindowA("#32768", nullptr);
      return menu && IsWindowVisible(menu);
    });
    MoveTo(EntryPoint(stage, entry), MOUSEEVENTF_RIGHTDOWN);
    MoveTo(EntryPoint(stage, entry), MOUSEEVENTF_RIGHTUP);
    PumpUntil([&] { return !TimerStep().step; }, 25000);
    return enabled;
  };
  EXPECT_EQ(menuAt(2), (std::vector<int>{40141, 40142, 40143, 40145, 40146, 40147, 40151, 40152}))
      << "a cut record can only be inserted";
  EXPECT_EQ(g_nEditIndex, 2) << "the right click selected the entry";
  EXPECT_EQ(menuAt(0), (std::vector<int>{40151, 40152}));
  menuAt(2);
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40147, 0);
  Pump();
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s5 s2 s3 s4 s6 s7 s8 s9");
  EXPECT_EQ(g_EditHistory.m_Clipboard.m_bHasCopy, 0);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

// An ordinary right click, pressed and released at once, opens the menu as
// a held one does.
TEST_F(PaletteWindowTest, AQuickRightClickOpensTheMenu) {
  ForgetPlacements();
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 10, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40140, 0);
  SetForegroundWindow(stage->GetHwnd());
  Pump();
  const POINT p = EntryPoint(stage, 3);
  // The pointer rests there, seen by the window: the warp's motion is behind
  // it. A pointer already there moves nothing; a pixel's move brings a message.
  auto seen = [&] { return stage->IndexAtMouse() == 3; };
  MoveTo(p);
  for (int i = 0; i < 20 && !PumpIdleUntil(seen, 150); ++i) SendMouse(0, POINT{p.x + (i % 2 ? 0 : 1), p.y});
  ASSERT_TRUE(seen());
  PumpIdleUntil([] { return false; }, 150);
  auto menuShown = [] {
    HWND menu = FindWindowA("#32768", nullptr);
    return menu && IsWindowVisible(menu);
  };
  bool shown = false;
  WhenModal([&] {
    shown = menuShown();
    if (shown) EndMenu();
  }, menuShown);
  INPUT click[2] = {game_test::MouseAt(MOUSEEVENTF_RIGHTDOWN, p), game_test::MouseAt(MOUSEEVENTF_RIGHTUP, p)};
  SendInput(2, click, sizeof(INPUT));
  PumpUntil([&] { return !TimerStep().step; }, 25000);
  EXPECT_TRUE(shown);
  EXPECT_EQ(g_nEditIndex, 3) << "the right click selected the entry";
}

// While the main window asks a question, the palettes take no clicks: under
// Ctrl+O's save question a right click on an entry opened its data sheet,
// which the next stage then closed with its edits.
TEST_F(PaletteWindowTest, APaletteTakesNoClickWhileTheMainWindowAsks) {
  ForgetPlacements();
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 10, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  SendMessageA(stage->GetHwnd(), WM_COMMAND, CMD_RCLICK_EDITS, 0);
  g_EditHistory.m_bModified = 1;
  cRealBoxes realBoxes;
  const POINT entry = EntryPoint(stage, 3);
  int asked = 0, paletteEnabled = -1, commonEnabled = -1;
  WhenModal([&] {
    HWND box = ThreadWindowWithCaption("保存確認");
    asked = box != nullptr;
    paletteEnabled = IsWindowEnabled(stage->GetHwnd()) != FALSE;
    commonEnabled = IsWindowEnabled(Palette(0, 0)->GetHwnd()) != FALSE;
    INPUT click[2] = {game_test::MouseAt(MOUSEEVENTF_RIGHTDOWN, entry), game_test::MouseAt(MOUSEEVENTF_RIGHTUP, entry)};
    SendInput(2, click, sizeof(INPUT));
    // A sheet the click opened shows at once; a refused click leaves
    // nothing to wait for.
    PumpUntil([&] { return stage->m_pBlockSheet != nullptr; }, 2000);
    if (box) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  }, [] { return ThreadWindowWithCaption("保存確認") != nullptr; });
  SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, CMD_KEY_OPEN, 0);
  PumpUntil([&] { return !TimerStep().step; }, 25000);
  const bool opened = stage->m_pBlockSheet != nullptr;
  if (opened) {
    PropSheet_PressButton(stage->m_pBlockSheet->GetHwnd(), PSBTN_CANCEL);
    PumpUntil([&] { return stage->m_pBlockSheet == nullptr; });
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(paletteEnabled, 0) << "the stage palette took clicks under the question";
  EXPECT_EQ(commonEnabled, 0) << "the common palette took clicks under the question";
  EXPECT_FALSE(opened) << "a right click under the question opened the data sheet";
  // Cancelled: the stage stays, and so do the windows as they were.
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_TRUE(IsWindowEnabled(stage->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(Palette(0, 0)->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(Palette(1, 1)->GetHwnd())) << "a hidden palette";
}

// Whether this thread has taken a right click that came after `toggled`
// (the button's toggle bit before it): pressed and let go.
bool RightClickTaken(SHORT toggled) {
  const SHORT state = GetKeyState(VK_RBUTTON);
  return (state & 1) != toggled && state >= 0;
}

// While a file chooser waits, the other windows take no clicks: a right
// click on a stage palette entry under Ctrl+O's chooser opened its data
// sheet, whose applied edit the stage chosen then closed, and nothing asked.
// Afterwards every window is as it was, and the main window, active again,
// takes F5 at once (after Save As no window was active).
TEST_F(PaletteWindowTest, NoWindowTakesAClickWhileAFileChooserWaits) {
  ForgetPlacements();
  OpenStage(20, 15, [] {
    NameBlocks(Stage.m_PalBlocks, 10, "s");
    // A player, for the test play.
    cEdChara& player = Stage.m_CharaGrid.At(Stage.CellIndex(3, 2));
    player.m_GraphicNo = 1;
    player.m_Operator = 0;
  });
  cPaletteWindow* stage = Palette(1, 0);
  SendMessageA(stage->GetHwnd(), WM_COMMAND, CMD_RCLICK_EDITS, 0);
  const cEditorPorts ports = EditorPorts();
  static int s_nStarts;
  s_nStarts = 0;
  EditorPorts().StartProgram = [](void*, const char*, const char*, void**) -> intptr_t {
    ++s_nStarts;
    return 42;
  };
  testing_util::WriteAll("Game.exe", {'M', 'Z'});
  const cPrjOption options = PrjOption;
  PrjOption.m_AutoFindGame = 0;
  PrjOption.m_GamePath = "Game.exe";
  // A window the author could not use before the chooser stays so after it.
  HWND common = Palette(0, 0)->GetHwnd();
  EnableWindow(common, FALSE);
  const char* saved = "data\\mapq\\saved_as.mapq_776";
  DeleteFileA(saved);
  struct {
    const char* name;
    int command;
    const char* caption;
    const char* answer;  // null: cancelled
  } cases[] = {
      {"open", CMD_KEY_OPEN, "読み込むファイルの選択", nullptr},
      {"save as", CMD_SAVE_AS, "保存先のファイルの選択", "saved_as"},
  };
  for (const auto& c : cases) {
    const POINT entry = EntryPoint(stage, 3);
    int found = 0, stageEnabled = -1, mainEnabled = -1;
    WhenModal([&] {
      HWND chooser = ThreadWindowWithCaption(c.caption);
      found = chooser != nullptr;
      stageEnabled = IsWindowEnabled(stage->GetHwnd()) != FALSE;
      mainEnabled = IsWindowEnabled(g_pMainEditWindow->GetHwnd()) != FALSE;
      const SHORT toggled = GetKeyState(VK_RBUTTON) & 1;
      INPUT click[2] = {game_test::MouseAt(MOUSEEVENTF_RIGHTDOWN, entry),
                        game_test::MouseAt(MOUSEEVENTF_RIGHTUP, entry)};
      SendInput(2, click, sizeof(INPUT));
      PumpUntil([&] { return RightClickTaken(toggled); });
      Pump();
      // What the author did in the sheet the click opened.
      if (stage->m_pBlockSheet) PropSheet_PressButton(stage->m_pBlockSheet->GetHwnd(), PSBTN_APPLYNOW);
      if (!chooser) return;
      if (c.answer) {
        const int box = GetDlgItem(chooser, edt1) ? edt1 : cmb13;
        SetDlgItemTextA(chooser, box, c.answer);
      }
      PostMessageA(chooser, WM_COMMAND, c.answer ? IDOK : IDCANCEL, 0);
    }, [&] { return ThreadWindowWithCaption(c.caption) != nullptr; });
    SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, c.command, 0);
    PumpUntil([&] { return !TimerStep().step; }, 25000);
    Pump();
    const bool opened = stage->m_pBlockSheet != nullptr;
    if (opened) {
      PropSheet_PressButton(stage->m_pBlockSheet->GetHwnd(), PSBTN_CANCEL);
      PumpUntil([&] { return stage->m_pBlockSheet == nullptr; });
    }
    EXPECT_EQ(found, 1) << c.name;
    EXPECT_EQ(stageEnabled, 0) << c.name << ": the stage palette took clicks under the chooser";
    EXPECT_EQ(mainEnabled, 0) << c.name;
    EXPECT_FALSE(opened) << c.name << ": a right click under the chooser opened the data sheet";
    EXPECT_TRUE(IsWindowEnabled(stage->GetHwnd())) << c.name;
    EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd())) << c.name;
    EXPECT_FALSE(IsWindowEnabled(common)) << c.name << ": a window disabled before is given back as it was";
    EXPECT_TRUE(IsWindowEnabled(Palette(1, 1)->GetHwnd())) << c.name << ": a hidden palette";
  }
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_TRUE(FileExists(saved));
  EXPECT_EQ(GetActiveWindow(), g_pMainEditWindow->GetHwnd()) << "no window active after Save As";
  PressKeys({VK_F5});
  EXPECT_EQ(s_nStarts, 1) << "F5 right after Save As";
  g_bGameRunning = 0;
  EnableWindow(common, TRUE);
  EditorPorts() = ports;
  PrjOption = options;
  DeleteFileA(saved);
}

// A cut entry inserted in the other scope's palette leaves its own window
// fitted to the entries that remain.
TEST_F(PaletteWindowTest, ThePaletteACutLeavesIsFittedAgain) {
  ForgetPlacements();
  OpenStage(20, 15, [] {
    NameBlocks(CommonPalette.m_Blocks, 9, "c");
    NameBlocks(Stage.m_PalBlocks, 4, "s");
  });
  cPaletteWindow* common = Palette(0, 0);
  cPaletteWindow* stage = Palette(1, 0);
  ASSERT_EQ(common->DrawHeight(), 64) << "nine entries: two rows";
  g_nEditScope = 0;
  g_nEditIndex = 3;
  SendMessageA(common->GetHwnd(), WM_COMMAND, 40142, 0);
  g_nEditScope = 1;
  g_nEditIndex = 1;
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40147, 0);
  Pump();
  EXPECT_EQ(Names(CommonPalette.m_Blocks), "c0 c1 c2 c4 c5 c6 c7 c8");
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 c3 s1 s2 s3");
  EXPECT_EQ(common->DrawHeight(), 32) << "eight entries: one row";
}

TEST_F(PaletteWindowTest, TheWheelScrollsRows) {
  // A window four rows high over a palette of thirteen rows.
  ForgetPlacements();
  EditConfig.m_Windows[kWinStageBlocks].Set(700, 200, 256, 128);
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 100, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  ASSERT_EQ(stage->DrawHeight(), 128);
  auto wheel = [&](int delta) {
    SendMessageA(stage->GetHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0);
    Pump();
  };
  for (int i = 0; i < 6; ++i) wheel(-360);
  EXPECT_EQ(stage->m_nTopRow, 6) << "toward the author: one row a message";
  wheel(360);
  EXPECT_EQ(stage->m_nTopRow, 3) << "three notches away: three rows";
  for (int i = 0; i < 20; ++i) wheel(-120);
  EXPECT_EQ(stage->m_nTopRow, 13 - 4) << "the last rows at the bottom";
}

// Both dialogs hold the editor's other windows while they wait and give
// them back as they were: a window the author could not use before (the
// common palette here) stays so, where the dialogs enabled every window of
// the list at their end.
TEST_F(PaletteWindowTest, TheMenusNumberOfEntriesAndDataMove) {
  OpenStage(20, 15, [] { NameBlocks(Stage.m_PalBlocks, 10, "s"); });
  cPaletteWindow* stage = Palette(1, 0);
  g_nEditScope = 1;
  stage->SelectIndex(7);
  HWND common = Palette(0, 0)->GetHwnd();
  EnableWindow(common, FALSE);

  // データの移動: 2..4 to 8.
  bool destEnabledForDelete = true;
  WhenModal([&] {
    HWND dialog = ThreadWindowWithCaption("データの移動");
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, 1040);
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1040, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    destEnabledForDelete = IsWindowEnabled(GetDlgItem(dialog, 1005)) != 0;
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1040, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SetDlgItemTextA(dialog, 1038, "2");
    SetDlgItemTextA(dialog, 1004, "4");
    SetDlgItemTextA(dialog, 1005, "8");
    RECT r = {};
    GetWindowRect(dialog, &r);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen(r, "data_move_dialog");
    SendMessageA(dialog, WM_COMMAND, 1000, 0);
  }, [] { return ThreadWindowWithCaption("データの移動") != nullptr; });
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40089, 0);
  Pump();
  EXPECT_FALSE(destEnabledForDelete);
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s5 s6 s7 s2 s3 s4 s8 s9");
  EXPECT_TRUE(IsWindowEnabled(stage->GetHwnd())) << "the windows are given back";
  EXPECT_FALSE(IsWindowEnabled(common)) << "a window disabled before is given back as it was";

  // Escape ends it as ｷｬﾝｾﾙ does: nothing moves.
  bool cancelShown = false;
  WhenModal([&] {
    HWND dialog = ThreadWindowWithCaption("データの移動");
    ASSERT_NE(dialog, nullptr);
    cancelShown = IsWindowVisible(GetDlgItem(dialog, 1001)) != 0;
    SetDlgItemTextA(dialog, 1038, "5");
    SetDlgItemTextA(dialog, 1004, "7");
    SetDlgItemTextA(dialog, 1005, "2");
    SetFocus(GetDlgItem(dialog, 1038));
    PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  }, [] { return ThreadWindowWithCaption("データの移動") != nullptr; });
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40089, 0);
  Pump();
  EXPECT_TRUE(cancelShown);
  EXPECT_EQ(Names(Stage.m_PalBlocks), "s0 s1 s5 s6 s7 s2 s3 s4 s8 s9");
  EXPECT_EQ(ThreadWindowWithCaption("データの移動"), nullptr);
  EXPECT_TRUE(IsWindowEnabled(stage->GetHwnd()));

  // データ数の変更: 10 -> 4 entries.
  std::string caption;
  int mainEnabled = -1;
  WhenModal([&] {
    ASSERT_NE(g_pInputDialog, nullptr);
    mainEnabled = IsWindowEnabled(g_pMainEditWindow->GetHwnd()) != FALSE;
    char text[64] = {};
    GetWindowTextA(g_pInputDialog->GetHwnd(), text, sizeof(text));
    caption = text;
    SetDlgItemTextA(g_pInputDialog->GetHwnd(), 1003, "3");
    SendMessageA(g_pInputDialog->GetHwnd(), WM_COMMAND, 1000, 0);
  }, [] { return g_pInputDialog && IsWindowVisible(g_pInputDialog->GetHwnd()); });
  SendMessageA(stage->GetHwnd(), WM_COMMAND, 40088, 0);
  Pump();
  EXPECT_EQ(caption, "データ数");
  EXPECT_EQ(mainEnabled, 0) << "the main window took clicks under the dialog";
  EXPECT_TRUE(IsWindowEnabled(g_pMainEditWindow->GetHwnd()));
  EXPECT_FALSE(IsWindowEnabled(common)) << "a window disabled before is given back as it was";
  EnableWindow(common, TRUE);
  EXPECT_EQ(Stage.m_PalBlocks.size(), 4u);
  EXPECT_EQ(g_nEditIndex, 0) << "a selection beyond the entries becomes entry 0";
  EXPECT_TRUE(IsWindowEnabled(stage->GetHwnd()));
  EXPECT_EQ(stage->DrawHeight(), 32);
}

// ---- the main window's keys from the palette windows

// The main window's messages counted on their way in: the commands it was
// sent and the keys that reached it. Commands in `swallow` stop here.
class cMainWatch {
 public:
  explicit cMainWatch(HWND main) : m_hMain(main) {
    Live() = this;
    m_lpOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~cMainWatch() {
    SetWindowLongPtrA(m_hMain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOld));
    Live() = nullptr;
  }
  cMainWatch(const cMainWatch&) = delete;
  cMainWatch& operator=(const cMainWatch&) = delete;

  std::map<int, int> commands, keys;
  std::set<int> swallow;

 private:
  static cMainWatch*& Live() {
    static cMainWatch* s_lpLive = nullptr;
    return s_lpLive;
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cMainWatch* w = Live();
    if (message == WM_COMMAND) {
      ++w->commands[LOWORD(wParam)];
      if (w->swallow.count(LOWORD(wParam))) return 0;
    }
    if (message == WM_KEYDOWN) ++w->keys[static_cast<int>(wParam)];
    return CallWindowProcA(w->m_lpOld, hwnd, message, wParam, lParam);
  }
  HWND m_hMain;
  WNDPROC m_lpOld = nullptr;
};

// The palette window active with the focus on itself, as a click on its
// caption leaves it.
void FocusPalette(cPaletteWindow* w) {
  SetForegroundWindow(w->GetHwnd());
  SetFocus(w->GetHwnd());
  Pump();
  ASSERT_EQ(GetActiveWindow(), w->GetHwnd());
  ASSERT_EQ(GetFocus(), w->GetHwnd());
}

// The layer whose palette windows show, as its menu item sets it.
void ShowLayer(int layer) {
  SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, CMD_LAYER_BLOCK + layer, 0);
  Pump();
}

int BoxesWith(const char* text) {
  int n = 0;
  for (const std::string& s : Boxes().shown) n += s.find(text) != std::string::npos;
  return n;
}

// A test play is asked for at every press: the game program is found, and
// the stage has no player, so each attempt ends at once with its box and lets
// the next through (no program is started). The common palette's writes are
// counted.
class PaletteKeysTest : public PaletteWindowTest {
 protected:
  void SetUp() override {
    PaletteWindowTest::SetUp();
    m_Ports = EditorPorts();
    m_nAutoFind = PrjOption.m_AutoFindGame;
    m_GamePath = PrjOption.m_GamePath;
    testing_util::WriteAll("Game.exe", {'M', 'Z'});
    PrjOption.m_AutoFindGame = 0;
    PrjOption.m_GamePath = "Game.exe";
    PaletteWrites() = 0;
    cEditorPorts& p = EditorPorts();
    p.StartProgram = [](void*, const char*, const char*, void**) -> intptr_t { return 2; };
    p.WriteCommonPalette = [](const char*) { return ++PaletteWrites(), 1; };
  }
  void TearDown() override {
    EditorPorts() = m_Ports;
    PrjOption.m_AutoFindGame = m_nAutoFind;
    PrjOption.m_GamePath = m_GamePath;
    PaletteWindowTest::TearDown();
  }
  static int& PaletteWrites() {
    static int s_nWrites = 0;
    return s_nWrites;
  }

  cEditorPorts m_Ports;
  int m_nAutoFind = 1;
  cString m_GamePath;
};

TEST_F(PaletteKeysTest, EveryKeyOfTheMainWindowActsOnceFromEachPaletteWindow) {
  OpenStage(20, 15);
  cMainWatch watch(g_pMainEditWindow->GetHwnd());
  struct Key {
    const char* name;
    std::vector<WORD> keys;
    int command;                     // what the main window is sent (0: none)
    std::function<void()> prepare;   // a state in which the key has work
    std::function<int()> done;       // how often the key's work was done
  };
  const std::vector<Key> keys = {
      {"F5", {VK_F5}, CMD_KEY_F5, nullptr, [] { return BoxesWith("プレイヤーが配置されていません！"); }},
      {"Ctrl+T", {VK_CONTROL, 'T'}, CMD_KEY_TEST_PLAY, nullptr,
       [] { return BoxesWith("プレイヤーが配置されていません！"); }},
      {"F7", {VK_F7}, CMD_KEY_WHOLE_GAME, nullptr, [] { return BoxesWith("プレイヤーが配置されていません！"); }},
      {"Ctrl+G", {VK_CONTROL, 'G'}, CMD_KEY_WHOLE_GAME, nullptr,
       [] { return BoxesWith("プレイヤーが配置されていません！"); }},
      {"Ctrl+S", {VK_CONTROL, 'S'}, CMD_KEY_SAVE, nullptr, [] { return PaletteWrites(); }},
      {"Ctrl+Z", {VK_CONTROL, 'Z'}, CMD_KEY_UNDO,
       [] {
         for (int i = 0; i < 2; ++i) g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
       },
       [] { return g_EditHistory.m_nRedoLevel; }},
      {"Ctrl+Y", {VK_CONTROL, 'Y'}, CMD_KEY_REDO,
       [] {
         for (int i = 0; i < 2; ++i) g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
         for (int i = 0; i < 2; ++i) g_EditHistory.Undo(Stage);
       },
       [] { return 2 - g_EditHistory.m_nRedoLevel; }},
  };
  for (int layer = 0; layer < 3; ++layer)
    for (int scope = 0; scope < 2; ++scope) {
      ShowLayer(layer);
      cPaletteWindow* palette = Palette(scope, layer);
      char caption[64] = {};
      GetWindowTextA(palette->GetHwnd(), caption, sizeof(caption));
      // The window as the author left it: a cell clicked, or its caption.
      if (layer == 0) {
        MoveTo(EntryPoint(palette, 1), MOUSEEVENTF_LEFTDOWN);
        MoveTo(EntryPoint(palette, 1), MOUSEEVENTF_LEFTUP);
        ASSERT_EQ(GetFocus(), palette->GetHwnd()) << caption;
      }
      for (const Key& k : keys) {
        ASSERT_NO_FATAL_FAILURE(FocusPalette(palette)) << caption;
        if (k.prepare) k.prepare();
        watch.commands.clear();
        const int before = k.done();
        switch (k.keys.size()) {
          case 1: PressKeys({k.keys[0]}); break;
          default: PressKeys({k.keys[0], k.keys[1]}); break;
        }
        PumpIdleUntil([] { return false; }, 50);
        EXPECT_EQ(k.done() - before, 1) << k.name << " in " << caption;
        EXPECT_EQ(watch.commands[k.command], 1) << k.name << " in " << caption;
      }
      // Space: the next layer, as in the main window.
      ASSERT_NO_FATAL_FAILURE(FocusPalette(palette)) << caption;
      watch.keys.clear();
      PressKeys({VK_SPACE});
      PumpIdleUntil([] { return false; }, 50);
      EXPECT_EQ(g_EditHistory.m_nLayer, (layer + 1) % 3) << "Space in " << caption;
      EXPECT_EQ(watch.keys[VK_SPACE], 1) << "Space in " << caption;
    }
}

// Every key of the main window's table: the command it gives there reaches
// the main window once from each palette window, or, for the keys the main
// window leaves alone (the list keys, Space as a command), does nothing.
TEST_F(PaletteKeysTest, TheWholeKeyTableOfTheMainWindowWorksInEachPaletteWindow) {
  OpenStage(20, 15);
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
  CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
  const std::set<int> mainActs = {CMD_KEY_NEW,  CMD_KEY_OPEN, CMD_KEY_SAVE,       CMD_KEY_TEST_PLAY,
                                  CMD_KEY_REDO, CMD_KEY_UNDO, CMD_KEY_WHOLE_GAME, CMD_KEY_F5};
  const std::set<int> mainIgnores = {ID_LIST1_CUT,    ID_LIST1_COPY,  ID_LIST1_PASTE, ID_LIST1_APPEND,
                                     ID_LIST1_CLEAR,  ID_KEY1_CTRL_D, ID_KEY1_SPACE};
  size_t acting = 0;
  for (const ACCEL& a : entries) {
    EXPECT_TRUE(mainActs.count(a.cmd) || mainIgnores.count(a.cmd)) << "key " << a.key << " gives " << a.cmd;
    acting += mainActs.count(a.cmd);
  }
  EXPECT_EQ(acting, mainActs.size());
  cMainWatch watch(g_pMainEditWindow->GetHwnd());
  watch.swallow = mainActs;  // their work is the other test's; no dialog opens here
  for (int layer = 0; layer < 3; ++layer)
    for (int scope = 0; scope < 2; ++scope) {
      ShowLayer(layer);
      cPaletteWindow* palette = Palette(scope, layer);
      for (const ACCEL& a : entries) {
        if (a.key == VK_SPACE) continue;  // the layer, the other test's
        ASSERT_NO_FATAL_FAILURE(FocusPalette(palette));
        watch.commands.clear();
        if (a.fVirt & FCONTROL)
          PressKeys({VK_CONTROL, a.key});
        else
          PressKeys({a.key});
        PumpIdleUntil([] { return false; }, 30);
        EXPECT_EQ(watch.commands[a.cmd], mainActs.count(a.cmd) ? 1 : 0)
            << "key " << a.key << " (" << a.cmd << ") in palette " << scope << "," << layer;
      }
    }
}

}  // namespace
