// The world map window in the test's process: how it opens over the hidden
// editor and gives it back, the chip palette and the pen, the range brush,
// the event mode with its dialog, the popup of a real right click, the
// close question and minimising; the pictures of the map as drawn.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "editor/project/tests/win/world_window_fixture.h"
#include "foundation/file_io.h"

using namespace world_win_test;

namespace {

class WorldMapWindowTest : public WorldWindowTest {};

TEST_F(WorldMapWindowTest, ItOpensOverTheHiddenEditorAndGivesItBack) {
  HWND main = g_pMainEditWindow->GetHwnd();
  EXPECT_TRUE(IsWindowVisible(World()));
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_FALSE(IsWindowEnabled(main));
  EXPECT_EQ(g_nFrontWindow, 1);
  ASSERT_NE(W()->m_pChipPalette, nullptr);
  EXPECT_TRUE(IsWindowVisible(W()->m_pChipPalette->GetHwnd()));
  EXPECT_EQ(W()->m_pEventPalette, nullptr);
  EXPECT_TRUE(MenuChecked(WCMD_MODE_CHIPS));
  EXPECT_FALSE(MenuChecked(WCMD_MODE_EVENTS));
  EXPECT_TRUE(ButtonChecked(WCMD_TB_CHIPS));
  EXPECT_FALSE(MenuEnabled(WCMD_UNDO));
  EXPECT_FALSE(ButtonEnabled(WCMD_REDO));
  char title[64] = {};
  GetWindowTextA(World(), title, sizeof(title));
  EXPECT_STREQ(title, "ワールドマップ");
  // The client area is the map's 20 x 15 cells, with bars around it.
  EXPECT_EQ(W()->GetUsableArea().Width(), 640);
  EXPECT_EQ(W()->GetUsableArea().Height(), 480);

  // Escape and Enter do not close it; the close box without changes asks nothing.
  Command(IDCANCEL);
  Command(IDOK);
  EXPECT_TRUE(IsWindow(World()));
  EditConfig.m_Windows[kWinWorldMap].m_Saved = 0;
  RECT world, palette;
  GetWindowRect(World(), &world);
  GetWindowRect(W()->m_pChipPalette->GetHwnd(), &palette);
  EXPECT_EQ(palette.left, world.right) << "the chip palette opens beside the map";
  SendMessageA(World(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(W()->GetHwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(g_nFrontWindow, 0);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldMap].m_Saved, 1);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldMap].m_Width, 640);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldMap].m_X, world.left);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldChips].m_Saved, 1);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldChips].m_X, palette.left);
  EXPECT_EQ(EditConfig.m_Windows[kWinWorldChips].m_Y, palette.top);
}

// The windows that one action closes save their placements as they go: on a
// disk that refuses the configuration, the world map's close (its palette,
// then itself) and a rebuild of the main window's windows each say so once.
TEST_F(WorldMapWindowTest, OneCloseSaysARefusedConfigurationOnce) {
  auto configBoxes = [] {
    int n = 0;
    for (const std::string& box : Boxes().shown) n += box.find("EditConfig.dat") != std::string::npos;
    return n;
  };
  cFileFaults refused;
  refused.bFailMove = true;
  // A last stage the file does not hold, so that every save has bytes to write.
  const cString lastStage = EditConfig.m_LastStage;
  EditConfig.m_LastStage = "data\\mapq\\refused1.mapq_776";
  SetFileFaults(&refused);
  SendMessageA(World(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(W()->GetHwnd(), nullptr);
  const int worldClose = configBoxes();
  Boxes() = cBoxes();
  EditConfig.m_LastStage = "data\\mapq\\refused2.mapq_776";
  cInProcessEditor::Get().Rebuild();
  const int rebuild = configBoxes();
  SetFileFaults(nullptr);
  EditConfig.m_LastStage = lastStage;
  Boxes() = cBoxes();
  EXPECT_EQ(worldClose, 1) << "closing the world map";
  EXPECT_EQ(rebuild, 1) << "rebuilding the main window's windows";
}

// A scroll bar that holds the focus blinks its thumb with the caret: the map
// keeps the focus when the window opens, when it is active again after its
// palette, and when something hands a bar the focus.
TEST_F(WorldMapWindowTest, TheScrollBarsNeitherTakeTheFocusNorBlink) {
  const HWND bars[] = {W()->GetScrollBar(0)->GetHwnd(), W()->GetScrollBar(1)->GetHwnd()};
  ASSERT_NE(bars[0], nullptr);
  ASSERT_NE(bars[1], nullptr);
  auto mapKeepsIt = [&](const char* when) {
    Pump();
    EXPECT_EQ(GetFocus(), World()) << when;
    for (HWND bar : bars) EXPECT_NE(CaretWindow(), bar) << when;
  };
  mapKeepsIt("opened");
  SetActiveWindow(W()->m_pChipPalette->GetHwnd());
  Pump();
  SetActiveWindow(World());
  mapKeepsIt("active again");
  SetFocus(bars[0]);
  mapKeepsIt("given to the bar");
  EXPECT_EQ(TimesChanged(bars[0]), 0);
}

TEST_F(WorldMapWindowTest, TheChipPalettePicksTheBrushThatThePenPaints) {
  cWorldChipPalette* palette = W()->m_pChipPalette;
  ASSERT_NE(palette, nullptr);
  const LayoutRect& pu = palette->GetUsableArea();
  // Chip 6 (road): second row, second column.
  SendMessageA(palette->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pu.left + 40, pu.top + 40));
  Pump();
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, 6);
  char status[64] = {};
  SendMessageA(palette->GetStatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_STREQ(status, "6 : 通行可");
  // The frame marks the chosen cell in violet.
  EXPECT_EQ(SurfacePixel(palette->GetCanvas(), 32 + 1, 32 + 10), 0x7F00FFu);
  // A click below the kinds picks nothing.
  SendMessageA(palette->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pu.left + 200, pu.top + 10));
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, 6);

  LeftClick(3, 2);
  EXPECT_EQ(Chip(3, 2), 6);
  EXPECT_EQ(g_bWorldMapModified, 1);
  EXPECT_TRUE(MenuEnabled(WCMD_UNDO));
  EXPECT_TRUE(ButtonEnabled(WCMD_UNDO));

  // The map shows the chip's picture at the cell, over the background colour.
  W()->OnPaint();
  const cGdiBitmap& canvas = W()->GetCanvas();
  const cGdiBitmap& sheet = g_ToolBitmaps[TOOLBMP_WORLD_CHIP];
  const uint32_t background = PaletteRgb(WorldMap.m_BgColor);
  int same = 0, total = 0;
  for (int y = 3; y < 29; ++y)
    for (int x = 3; x < 29; ++x) {
      ++total;
      same += SurfacePixel(canvas, 3 * 32 + x, 2 * 32 + y) == SheetColour(sheet, 32 + x, 32 + y, background);
    }
  EXPECT_EQ(same, total);
  // Chip 0 (sea) elsewhere, the white grid, the violet brush frame at the cursor.
  EXPECT_EQ(SurfacePixel(canvas, 8 * 32 + 10, 8 * 32 + 10), SheetColour(sheet, 10, 10, background));
  EXPECT_EQ(SurfacePixel(canvas, 8 * 32, 8 * 32 + 10), 0xFFFFFFu);
  EXPECT_EQ(SurfacePixel(canvas, 3 * 32 + 10, 2 * 32), 0x8000FFu);
  // The screen shows the canvas.
  const game_test::cPicture screen =
      Painted(World(), RECT{W()->GetUsableArea().left, W()->GetUsableArea().top,
                            W()->GetUsableArea().left + canvas.m_nWidth, W()->GetUsableArea().top + canvas.m_nHeight});
  ASSERT_EQ(screen.w, canvas.m_nWidth);
  int differ = 0;
  for (int y = 0; y < screen.h; ++y)
    for (int x = 0; x < screen.w; ++x) differ += screen.At(x, y) != SurfacePixel(canvas, x, y);
  EXPECT_EQ(differ, 0);

  Command(WCMD_KEY_UNDO);
  EXPECT_EQ(Chip(3, 2), 0);
  EXPECT_TRUE(MenuEnabled(WCMD_REDO));
  Command(WCMD_KEY_REDO);
  EXPECT_EQ(Chip(3, 2), 6);

  // The window's picture with its palette, for a person to look at.
  for (int x = 0; x < 20; ++x) WorldMap.m_Cells.At(WorldMap.CellIndex(x, 7)) = 6;
  WorldMap.PlaceEvent(cWorldEvent(), 5, 7);
  WorldMap.m_Events.back().m_Pages.At(0).m_WorldNo = 1;
  WorldMap.m_Events.back().m_Pages.At(0).m_EntryGraphic = 1;
  W()->OnPaint();
  Pump();
  game_test::SavePng(GrabPainted({World(), palette->GetHwnd()}), "world_map_chips");
}

TEST_F(WorldMapWindowTest, ARightButtonRangeBecomesTheBrush) {
  WorldMap.m_Cells.At(WorldMap.CellIndex(1, 1)) = 3;
  WorldMap.m_Cells.At(WorldMap.CellIndex(2, 2)) = 4;
  SendMessageA(World(), WM_RBUTTONDOWN, MK_RBUTTON, CellPoint(1, 1));
  SendMessageA(World(), WM_MOUSEMOVE, MK_RBUTTON, CellPoint(2, 2));
  // While dragging, the range shows in pink.
  EXPECT_EQ(SurfacePixel(W()->GetCanvas(), 1 * 32 + 10, 1 * 32), 0xFF0080u);
  SendMessageA(World(), WM_RBUTTONUP, 0, CellPoint(2, 2));
  Pump();
  EXPECT_EQ(g_WorldEditState.m_nBrushWidth, 2);
  EXPECT_EQ(g_WorldEditState.m_nBrushHeight, 2);
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, -1);
  LeftClick(10, 10);
  EXPECT_EQ(Chip(10, 10), 3);
  EXPECT_EQ(Chip(11, 11), 4);
  // The brush frame covers two by two cells.
  EXPECT_EQ(SurfacePixel(W()->GetCanvas(), 11 * 32 + 10, 12 * 32), 0x8000FFu);
}

TEST_F(WorldMapWindowTest, SpaceSwitchesToEventsWhereAClickEditsBeforePlacing) {
  SendMessageA(World(), WM_KEYDOWN, VK_SPACE, 0);
  Pump();
  EXPECT_EQ(g_WorldEditState.m_nPaletteMode, WORLD_MODE_EVENTS);
  EXPECT_EQ(W()->m_pChipPalette, nullptr);
  ASSERT_NE(W()->m_pEventPalette, nullptr);
  HWND palette = W()->m_pEventPalette->GetHwnd();
  EXPECT_TRUE(IsWindowVisible(palette));
  EXPECT_TRUE(MenuChecked(WCMD_MODE_EVENTS));
  EXPECT_TRUE(ButtonChecked(WCMD_TB_EVENTS));
  HWND list = GetDlgItem(palette, 1241);
  EXPECT_EQ(ListRow(list, 0), "1 デフォルト");
  EXPECT_EQ(IsDlgButtonChecked(palette, 1035), BST_CHECKED) << "配置直前に編集 is on by default";
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, 0);

  // A click opens the event dialog on a numbered copy of the template; OK places it.
  std::string name, page;
  int graphics = 0;
  {
    cDialogDriver d("イベント", [&](HWND dialog) {
      name = game_test::ItemText(dialog, 1002);
      page = ListRow(GetDlgItem(dialog, 1254), 0);
      graphics = static_cast<int>(SendDlgItemMessageA(dialog, 1032, CB_GETCOUNT, 0, 0));
      SetText(dialog, 1002, "はじまりの村");
      PostMessageA(dialog, WM_COMMAND, 1000, 0);
    });
    LeftClick(4, 4);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(name, "デフォルト");
  EXPECT_EQ(page, "ワールド番号 1");
  EXPECT_EQ(graphics, g_ToolBitmaps[TOOLBMP_WORLD_EVENT].m_nHeight / 32);
  ASSERT_NE(WorldMap.FindEvent(4, 4), nullptr);
  EXPECT_EQ(WorldMap.FindEvent(4, 4)->m_EvName, "はじまりの村");
  EXPECT_EQ(WorldMap.FindEvent(4, 4)->m_Pages.At(0).m_WorldNo, 1);
  EXPECT_TRUE(MenuEnabled(WCMD_UNDO));

  // Cancel leaves the map.
  {
    cDialogDriver d("イベント", [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, 1001, 0); });
    LeftClick(6, 4);
    EXPECT_TRUE(d.Found());
  }
  EXPECT_EQ(WorldMap.m_Events.size(), 1u);

  // The placed event shows as a small icon with a yellow frame.
  W()->OnPaint();
  EXPECT_EQ(SurfacePixel(W()->GetCanvas(), 4 * 32 + 14, 4 * 32 + 8), 0xFFFF00u);
  Pump();
  game_test::SavePng(GrabPainted({World(), palette}), "world_map_events");

  // Switching back brings the chip mode's own brush.
  Command(WCMD_TB_CHIPS);
  EXPECT_NE(W()->m_pChipPalette, nullptr);
  EXPECT_EQ(W()->m_pEventPalette, nullptr);
  EXPECT_EQ(g_WorldEditState.m_nSelectIndex, 0);
}

// A real right click at a map cell, through the system's input.
void RightClickAt(HWND window, LPARAM client) {
  POINT p = {static_cast<short>(LOWORD(client)), static_cast<short>(HIWORD(client))};
  ClientToScreen(window, &p);
  game_test::RestPointerAt(p, [] { Pump(); });
  // The press carries its position too.
  INPUT in[2] = {game_test::MouseAt(MOUSEEVENTF_RIGHTDOWN, p), game_test::MouseAt(MOUSEEVENTF_RIGHTUP, p)};
  SendInput(2, in, sizeof(INPUT));
}

struct cPopupSeen {
  bool shown = false;
  UINT edit = 0, cut = 0, copy = 0, paste = 0, fresh = 0, del = 0;
};

// The popup of a right click at the cell: the states of its entries while it
// is up, read from a thread of its own while the menu's loop runs, then Escape.
struct cPopupWatch {
  HMENU menu = nullptr;
  cPopupSeen seen;
};

DWORD WINAPI WatchPopup(void* arg) {
  auto* w = static_cast<cPopupWatch*>(arg);
  for (int i = 0; i < 5000; ++i) {
    HWND popup = FindWindowA("#32768", nullptr);
    if (!popup || !IsWindowVisible(popup) ||
        reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) != w->menu) {
      Sleep(2);
      continue;
    }
    cPopupSeen& s = w->seen;
    s.shown = true;
    s.edit = GetMenuState(w->menu, WPOP_EDIT, MF_BYCOMMAND) & MF_GRAYED;
    s.cut = GetMenuState(w->menu, WPOP_CUT, MF_BYCOMMAND) & MF_GRAYED;
    s.copy = GetMenuState(w->menu, WPOP_COPY, MF_BYCOMMAND) & MF_GRAYED;
    s.paste = GetMenuState(w->menu, WPOP_PASTE, MF_BYCOMMAND) & MF_GRAYED;
    s.fresh = GetMenuState(w->menu, WPOP_NEW, MF_BYCOMMAND) & MF_GRAYED;
    s.del = GetMenuState(w->menu, WPOP_DELETE, MF_BYCOMMAND) & MF_GRAYED;
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    return 0;
  }
  return 0;
}

bool NoPopupShown() {
  HWND popup = FindWindowA("#32768", nullptr);
  return !popup || !IsWindowVisible(popup);
}

cPopupSeen PopupAt(HWND world, HMENU menu, LPARAM client) {
  // The menu window of the last popup may still be up for a moment after
  // its Escape: the watch would read that one's states.
  PumpUntil(NoPopupShown, 5000);
  cPopupWatch watch;
  watch.menu = menu;
  HANDLE thread = CreateThread(nullptr, 0, WatchPopup, &watch, 0, nullptr);
  SetForegroundWindow(world);
  SetActiveWindow(world);
  Pump();
  RightClickAt(world, client);
  PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 15000);
  WaitForSingleObject(thread, 15000);
  CloseHandle(thread);
  PumpUntil(NoPopupShown, 5000);
  return watch.seen;
}

TEST_F(WorldMapWindowTest, ARightClickOnAnEmptyCellOffersOnlyPasteAndNew) {
  Command(WCMD_MODE_EVENTS);
  WorldMap.PlaceEvent(cWorldEvent(), 2, 2);
  HMENU menu = W()->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  const int levels = g_MapCursor.Levels();

  cPopupSeen empty = PopupAt(World(), menu, CellPoint(5, 5));
  ASSERT_TRUE(empty.shown);
  EXPECT_TRUE(empty.edit && empty.cut && empty.copy && empty.del);
  EXPECT_TRUE(empty.paste) << "no clipboard event yet";
  EXPECT_FALSE(empty.fresh);
  EXPECT_EQ(g_MapCursor.Levels(), levels) << "the frozen cell is popped with the menu";

  cPopupSeen placed = PopupAt(World(), menu, CellPoint(2, 2));
  ASSERT_TRUE(placed.shown);
  EXPECT_FALSE(placed.edit || placed.cut || placed.copy || placed.del);
  g_WorldEditState.m_bClipValid = 1;
  cPopupSeen withClip = PopupAt(World(), menu, CellPoint(6, 6));
  ASSERT_TRUE(withClip.shown);
  EXPECT_FALSE(withClip.paste);
  EXPECT_TRUE(withClip.edit);
  EXPECT_EQ(WorldMap.m_Events.size(), 1u) << "Escape ran no command";
}

TEST_F(WorldMapWindowTest, TheCloseQuestionProtectsTheMap) {
  g_WorldEditState.SetSingleBrush(5);
  LeftClick(1, 1);
  ASSERT_EQ(Chip(1, 1), 5);
  Boxes().answers = {IDCANCEL};
  SendMessageA(World(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Shown("保存確認|ワールドマップが変更された可能性があります。"));
  EXPECT_TRUE(IsWindow(World()));
  // A save that fails names the file and keeps the window and the changes.
  const std::string temp = ProjectPaths[kPathWorldMap] + ".tmp";
  ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
  Boxes() = cBoxes();
  Boxes().answers = {IDYES};
  SendMessageA(World(), WM_CLOSE, 0, 0);
  Pump();
  RemoveDirectoryA(temp.c_str());
  EXPECT_TRUE(Shown("エラー|data\\WorldMap.dat の保存に失敗しました！"));
  EXPECT_TRUE(IsWindow(World()));
  EXPECT_EQ(g_bWorldMapModified, 1);
  // No reads the saved map back and closes.
  Boxes() = cBoxes();
  Boxes().answers = {IDNO};
  SendMessageA(World(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(W()->GetHwnd(), nullptr);
  EXPECT_EQ(Chip(1, 1), 0);
  EXPECT_TRUE(IsWindowVisible(g_pMainEditWindow->GetHwnd()));
}

TEST_F(WorldMapWindowTest, SavingFromTheKeysAndTheEditorsEndAsks) {
  g_WorldEditState.SetSingleBrush(7);
  LeftClick(2, 3);
  Command(WCMD_KEY_SAVE);
  EXPECT_EQ(g_bWorldMapModified, 0);
  cWorldMap saved;
  ASSERT_EQ(saved.LoadFile(ProjectPaths[kPathWorldMap].c_str()), 1);
  EXPECT_EQ(saved.m_Cells.At(saved.CellIndex(2, 3)), 7);
  // The frame's close asks for the world map's changes too; Cancel keeps all.
  LeftClick(2, 4);
  Boxes().answers = {IDYES, IDCANCEL};
  SendMessageA(cInProcessEditor::Get().Frame(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Shown("保存確認|ワールドマップが変更された可能性があります。"));
  EXPECT_TRUE(IsWindow(cInProcessEditor::Get().Frame()));
  EXPECT_TRUE(IsWindow(World()));
  // The end of the Windows session asks it too, without the close's own
  // question; Cancel refuses the end.
  Boxes() = cBoxes();
  Boxes().answers = {IDCANCEL};
  EXPECT_EQ(SendMessageA(cInProcessEditor::Get().Frame(), WM_QUERYENDSESSION, 0, 0), FALSE);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_TRUE(Shown("保存確認|ワールドマップが変更された可能性があります。"));
  EXPECT_TRUE(IsWindow(World()));
  EXPECT_EQ(g_bWorldMapModified, 1);
}

// The map's keys, pressed as the author presses them, while its palette is
// the active window: the chip palette, the event palette with its list in
// the focus (whose own keys are the list's), and with a check box in it.
TEST_F(WorldMapWindowTest, TheMapsKeysWorkWhileItsPaletteIsActive) {
  const std::string path = ProjectPaths[kPathWorldMap];
  auto saved = [&path](int x, int y) {
    cWorldMap m;
    return m.LoadFile(path.c_str()) == 1 ? m.m_Cells.At(m.CellIndex(x, y)) : -1;
  };
  struct {
    const char* name;
    int modeCommand;
    int focus;  // in the event palette: the list or a check box
    int32_t chip;
  } cases[] = {
      {"the chip palette", WCMD_MODE_CHIPS, 0, 4},
      {"the event palette, its list", WCMD_MODE_EVENTS, 1241, 5},
      {"the event palette, a check box", WCMD_MODE_EVENTS, 1037, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Command(WCMD_MODE_CHIPS);
    g_WorldEditState.SetSingleBrush(c.chip);
    const int32_t before = Chip(4, 5);
    LeftClick(4, 5);
    ASSERT_EQ(Chip(4, 5), c.chip);
    Command(c.modeCommand);
    cDialog* palette = c.modeCommand == WCMD_MODE_CHIPS ? static_cast<cDialog*>(W()->m_pChipPalette)
                                                        : static_cast<cDialog*>(W()->m_pEventPalette);
    ASSERT_NE(palette, nullptr);
    SetForegroundWindow(palette->GetHwnd());
    SetActiveWindow(palette->GetHwnd());
    if (c.focus) SetFocus(GetDlgItem(palette->GetHwnd(), c.focus));
    Pump();
    ASSERT_EQ(GetActiveWindow(), palette->GetHwnd());
    PressKeys({VK_CONTROL, 'S'});
    EXPECT_EQ(saved(4, 5), c.chip) << "Ctrl+S wrote the map";
    EXPECT_EQ(g_bWorldMapModified, 0);
    PressKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(Chip(4, 5), before) << "Ctrl+Z undid the click";
    PressKeys({VK_CONTROL, 'Y'});
    EXPECT_EQ(Chip(4, 5), c.chip) << "Ctrl+Y did it again";
    EXPECT_EQ(GetActiveWindow(), palette->GetHwnd());
    if (c.focus != 1037) continue;
    // The palette's other keys stay its controls': Space ticks the box.
    const UINT ticked = IsDlgButtonChecked(palette->GetHwnd(), c.focus);
    PressKeys({VK_SPACE});
    EXPECT_NE(IsDlgButtonChecked(palette->GetHwnd(), c.focus), ticked);
    PressKeys({VK_SPACE});
    EXPECT_EQ(IsDlgButtonChecked(palette->GetHwnd(), c.focus), ticked);
  }
  g_bWorldMapModified = 0;
}

TEST_F(WorldMapWindowTest, MinimisingTakesTheEditorToTheTaskbarAndActivationBringsItBack) {
  const HWND frame = cInProcessEditor::Get().Frame();
  HWND palette = W()->m_pChipPalette->GetHwnd();
  SendMessageA(World(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(World()));
  EXPECT_FALSE(IsWindowVisible(palette));
  EXPECT_FALSE(IsIconic(World())) << "the window itself is not minimised";
  EXPECT_TRUE(IsIconic(frame));
  SendMessageA(frame, WM_ACTIVATEAPP, 1, 1);
  Pump();
  EXPECT_TRUE(IsWindowVisible(World()));
  EXPECT_TRUE(IsWindowVisible(palette));
  EXPECT_FALSE(IsWindowVisible(g_pMainEditWindow->GetHwnd())) << "the main window stays hidden";
  EXPECT_EQ(W()->IsMinimised(), 0);
  // The next idle step gives the world map the focus.
  SetFocus(nullptr);
  PostMessageA(frame, WM_NULL, 0, 0);
  EXPECT_EQ(IdleStep(), 1);
  const HWND focus = GetFocus();
  EXPECT_TRUE(focus == World() || IsChild(World(), focus));
}

}  // namespace
