// The main editor window in the test's process: its command states, the view
// and its scrolling, the pixels of the map, test play from the keys, the
// game's notifications from another process, and the close questions.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "editor/main/editor_startup.h"
#include "editor/main/main_commands.h"
#include "editor/main/stage_files.h"
#include "editor/main/test_play.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/project/world_map_rules.h"
#include "editor/project/world_map_window.h"
#include "editor/toolkit/bmp_image.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/frame_clock.h"
#include "foundation/win/timer_win.h"
#include "tools/testing/dialog_answer.h"
#include "tools/testing/file_bytes.h"

using namespace editor_win_test;

namespace {

struct cCounts {
  int stageWrites = 0, paletteWrites = 0;
  std::vector<std::string> starts;
};
cCounts& Counts() {
  static cCounts s_Counts;
  return s_Counts;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    Boxes() = cBoxes();
    Counts() = cCounts();
    m_Saved = EditorPorts();
    cEditorPorts& p = EditorPorts();
    p.WriteStage = [](cStage& stage, FILE* fp) {
      ++Counts().stageWrites;
      stage.Save(fp);
      return 1;
    };
    p.WriteCommonPalette = [](const char* path) {
      ++Counts().paletteWrites;
      return CommonPalette.SaveFile(path);
    };
    p.StartProgram = [](void*, const char* program, const char* argument, void**) -> intptr_t {
      Counts().starts.push_back(std::string(program) + "|" + (argument ? argument : "(none)"));
      return 42;
    };
  }
  void TearDown() override {
    EditorPorts() = m_Saved;
    g_bGameRunning = 0;
    CloseStage();
  }

  // A stage of that size with the player at (px, py), open under `path`.
  void OpenStage(int width, int height, int px, int py, const char* path) {
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(width, height, 0, 0), 1);
    Stage.Normalize();
    Stage.m_CharaGrid.At(Stage.CellIndex(px, py)) = Player();
    Stage.m_UndoCount = 3;
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = path;
    g_EditHistory.InitHistory(Stage);
    cInProcessEditor::Get().Rebuild();
    ASSERT_NE(g_pMainEditWindow, nullptr);
  }
  // A saved stage open, and a game program in the project options.
  void OpenStageForTestPlay() {
    OpenStage(20, 15, 3, 2, "data\\mapq\\play.mapq_776");
    ASSERT_EQ(Stage.SaveFile("data\\mapq\\play.mapq_776"), 1);
    testing_util::WriteAll("Game.exe", {'M', 'Z'});
    PrjOption.m_AutoFindGame = 0;
    PrjOption.m_GamePath = "Game.exe";
  }
  void CloseStage() {
    g_EditHistory.m_bStageOpen = 0;
    g_EditHistory.m_StagePath.clear();
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
    Stage.Clear();
    cInProcessEditor::Get().Rebuild();
  }
  static cEdChara Player() {
    cEdChara c;
    c.m_GraphicNo = 1;
    c.m_Operator = 0;
    return c;
  }
  HWND Main() const { return g_pMainEditWindow->GetHwnd(); }
  bool MenuEnabled(int id) const { return !(GetMenuState(GetMenu(Main()), id, MF_BYCOMMAND) & MF_GRAYED); }
  bool ButtonEnabled(int id) const {
    return SendMessageA(g_pMainEditWindow->GetToolBar(), TB_ISBUTTONENABLED, id, 0) != 0;
  }
  void Command(int id) {
    SendMessageA(Main(), WM_COMMAND, id, 0);
    Pump();
  }

  cEditorPorts m_Saved;
};

TEST_F(MainWindowTest, WithoutAStageTheStageCommandsAreGreyedAndDoNothing) {
  for (int id : {CMD_SAVE, CMD_UNDO, CMD_REDO, CMD_LAYER_CHARA, CMD_CLOSE, CMD_TEST_PLAY, CMD_STAGE_SETTINGS,
                 CMD_LOAD_STAGE_PALETTE})
    EXPECT_FALSE(MenuEnabled(id)) << id;
  for (int id : {CMD_NEW, CMD_OPEN, CMD_SAVE_COMMON, CMD_DATABASE, CMD_WORLD_MAP, CMD_SYSTEM, CMD_WHOLE_GAME})
    EXPECT_TRUE(MenuEnabled(id)) << id;
  for (int id : {CMD_SAVE, CMD_UNDO, CMD_REDO, CMD_TOOL_BLOCK, CMD_TOOL_CHARA, CMD_TOOL_TEST_PLAY})
    EXPECT_FALSE(ButtonEnabled(id)) << id;
  for (int id : {CMD_NEW, CMD_OPEN, CMD_TOOL_WHOLE_GAME}) EXPECT_TRUE(ButtonEnabled(id)) << id;

  // The keys and the menu's own commands: nothing happens.
  for (int id : {CMD_KEY_SAVE, CMD_KEY_UNDO, CMD_KEY_REDO, CMD_LAYER_ITEM, CMD_KEY_TEST_PLAY}) Command(id);
  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  EXPECT_EQ(Counts().stageWrites + Counts().paletteWrites, 0);
  EXPECT_TRUE(Counts().starts.empty());
  EXPECT_EQ(g_EditHistory.m_nLayer, 0);
  EXPECT_TRUE(Boxes().shown.empty());
  char title[64] = {};
  GetWindowTextA(Main(), title, sizeof(title));
  EXPECT_STREQ(title, "Tessaly");
}

// The dialog manager gives a new window's focus to its first control, the
// map's horizontal scroll bar, whose thumb then blinks: the focus belongs to
// the window, and the bars look the same from one moment to the next.
TEST_F(MainWindowTest, TheScrollBarsNeitherKeepTheFocusNorBlink) {
  OpenStage(60, 40, 2, 2, "data\\mapq\\bars.mapq_776");
  SetForegroundWindow(Main());
  PumpUntil([] { return false; }, 300);
  const HWND bars[] = {g_pMainEditWindow->GetScrollBar(0)->GetHwnd(), g_pMainEditWindow->GetScrollBar(1)->GetHwnd()};
  ASSERT_NE(bars[0], nullptr);
  EXPECT_NE(GetFocus(), bars[0]);
  EXPECT_NE(GetFocus(), bars[1]);
  EXPECT_EQ(GetFocus(), Main());
  EXPECT_EQ(TimesChanged(bars[0]), 0);
  // Taking the focus back is one move, not a ping-pong with the dialog
  // manager, which gave the bar the focus again on every return to the
  // window, dozens of times, before the window was first shown.
  static HWND s_hMain;
  static int s_nFocusMessages;
  s_hMain = Main();
  s_nFocusMessages = 0;
  HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
        if (code == HC_ACTION && m->hwnd == s_hMain && m->message == WM_SETFOCUS) ++s_nFocusMessages;
        return CallNextHookEx(nullptr, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  SetFocus(bars[0]);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(GetFocus(), Main());
  EXPECT_EQ(s_nFocusMessages, 1);
}

// After a resize the window shows what it would show painted afresh: the
// corner between the bars in the face colour, not the piece of the map that
// the size grip left there when it made the window smaller, and the status
// bar's grip at its end alone once the window grew again.
TEST_F(MainWindowTest, AResizeLeavesNothingOfThePictureBefore) {
  OpenStage(60, 40, 2, 2, "data\\mapq\\resize.mapq_776");
  SetForegroundWindow(Main());
  const HWND status = g_pMainEditWindow->GetStatusBar();
  ASSERT_NE(status, nullptr);
  auto painted = [this] { return NothingLeftToPaint(Main()); };
  ASSERT_TRUE(PumpUntil(painted));
  RECT start = {};
  GetWindowRect(Main(), &start);
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  const uint32_t faceRgb = uint32_t(GetRValue(face)) << 16 | uint32_t(GetGValue(face)) << 8 | GetBValue(face);
  // In steps of the size the grip's drag takes.
  int now = 0;
  auto resizeTo = [&](int d, const char* what) {
    for (const int step = d < now ? -10 : 10; now != d;) {
      now += step;
      SetWindowPos(Main(), nullptr, 0, 0, start.right - start.left + now, start.bottom - start.top + now,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      ASSERT_TRUE(PumpUntil(painted)) << what;
    }
    const LayoutRect& u = g_pMainEditWindow->GetUsableArea();
    const RECT corner = {u.right, u.bottom, u.right + GetSystemMetrics(SM_CXVSCROLL),
                         u.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    const game_test::cPicture c = Painted(Main(), corner);
    ASSERT_FALSE(c.px.empty()) << what;
    int other = 0;
    for (uint32_t p : c.px) other += p != faceRgb;
    EXPECT_EQ(other, 0) << what << ": the corner between the bars";
    RECT bar = {};
    ::GetClientRect(status, &bar);
    const game_test::cPicture shown = Painted(status, bar);
    RedrawWindow(status, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_TRUE(PumpUntil(painted)) << what;
    EXPECT_TRUE(shown.px == Painted(status, bar).px) << what << ": the status bar as painted afresh";
  };
  resizeTo(-100, "smaller");
  resizeTo(0, "grown again");
  // The screen shows it, for a person to look at.
  game_test::SavePng(GrabPainted({Main()}), "main_window_resized");
}

// A drag of the status bar's size grip by (dx, dy), as the author makes it:
// the press, then the moves once the system's sizing loop runs (it runs in
// this thread, inside the press's dispatch, so another thread moves the
// pointer), then the release.
void DragGrip(HWND status, int dx, int dy) {
  RECT bar = {};
  GetWindowRect(status, &bar);
  const POINT from = {bar.right - 4, bar.bottom - 4};
  game_test::RestPointerAt(from, [] { Pump(); });
  struct cMover {
    DWORD nThread;
    POINT from;
    int dx, dy;
    volatile LONG bDone = 0;
    static bool Sizing(DWORD thread) {
      GUITHREADINFO info = {};
      info.cbSize = sizeof(info);
      return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
    }
    static DWORD WINAPI Run(void* p) {
      auto* m = static_cast<cMover*>(p);
      for (int i = 0; i < 500 && !Sizing(m->nThread); ++i) Sleep(10);
      for (int step = 1; step <= 10; ++step) {
        INPUT in = game_test::MouseAt(0, POINT{m->from.x + m->dx * step / 10, m->from.y + m->dy * step / 10});
        SendInput(1, &in, sizeof(in));
        Sleep(40);
      }
      INPUT up = game_test::MouseAt(MOUSEEVENTF_LEFTUP, POINT{m->from.x + m->dx, m->from.y + m->dy});
      SendInput(1, &up, sizeof(up));
      for (int i = 0; i < 500 && Sizing(m->nThread); ++i) Sleep(10);
      m->bDone = 1;
      return 0;
    }
  } mover{GetCurrentThreadId(), from, dx, dy};
  HANDLE thread = CreateThread(nullptr, 0, &cMover::Run, &mover, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  INPUT down = game_test::MouseAt(MOUSEEVENTF_LEFTDOWN, from);
  SendInput(1, &down, sizeof(down));
  EXPECT_TRUE(PumpUntil([&] { return mover.bDone != 0; }, 15000)) << "the drag did not end";
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  Pump();
}

// The grip dragged smaller and then past the largest size brings back the
// size the window opened with, a view of 20 x 15 whole cells, and not one a
// pixel short (the system's sizing loop stops a pixel inside its limits).
// Whatever the view's size, scrolling ends with the last row and column at
// its edge; and a size stored a pixel short is taken as the largest again.
TEST_F(MainWindowTest, TheGripReachesTheLargestSizeAndScrollingStopsAtTheLastCell) {
  OpenStage(60, 40, 2, 2, "data\\mapq\\grip.mapq_776");
  SetForegroundWindow(Main());
  ASSERT_TRUE(PumpUntil([this] { return NothingLeftToPaint(Main()); }));
  const HWND status = g_pMainEditWindow->GetStatusBar();
  ASSERT_NE(status, nullptr);
  RECT start = {};
  GetWindowRect(Main(), &start);
  auto usable = [] { return g_pMainEditWindow->GetUsableArea(); };
  ASSERT_EQ(usable().Width(), 640);
  ASSERT_EQ(usable().Height(), 480);

  DragGrip(status, -100, -100);
  RECT r = {};
  GetWindowRect(Main(), &r);
  EXPECT_EQ(r.right - r.left, start.right - start.left - 100);
  EXPECT_EQ(r.bottom - r.top, start.bottom - start.top - 100);
  EXPECT_EQ(usable().Width(), 540);
  DragGrip(status, 150, 150);
  GetWindowRect(Main(), &r);
  EXPECT_EQ(r.right - r.left, start.right - start.left) << "the largest width";
  EXPECT_EQ(r.bottom - r.top, start.bottom - start.top) << "the largest height";
  EXPECT_EQ(usable().Width(), 640);
  EXPECT_EQ(usable().Height(), 480);
  EXPECT_EQ(r.left, start.left);
  EXPECT_EQ(r.top, start.top);

  // A view a pixel short of whole cells (as the grip left it before): End,
  // the bars' last position and a row down at the bottom show no space past
  // the stage's last column (59) or row (39).
  SetWindowPos(Main(), nullptr, 0, 0, start.right - start.left - 1, start.bottom - start.top - 1,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  ASSERT_EQ(usable().Width(), 639);
  ASSERT_EQ(usable().Height(), 479);
  cMainEditWindow* w = g_pMainEditWindow;
  const HWND bars[] = {w->GetScrollBar(0)->GetHwnd(), w->GetScrollBar(1)->GetHwnd()};
  for (int i = 0; i < 5; ++i) {
    SendMessageA(Main(), WM_KEYDOWN, VK_END, 0);
    Pump();
  }
  EXPECT_EQ(w->m_nScrollX, 60 - 20) << "End";
  SendMessageA(Main(), WM_HSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bars[0]));
  SendMessageA(Main(), WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bars[1]));
  Pump();
  EXPECT_EQ(w->m_nScrollX, 60 - 20);
  EXPECT_EQ(w->m_nScrollY, 40 - 15);
  SendMessageA(Main(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bars[1]));
  Pump();
  EXPECT_EQ(w->m_nScrollY, 40 - 15) << "a row down at the bottom";
  // The view ends within the last cell.
  EXPECT_GE(60 * 32, w->m_nScrollX * 32 + usable().Width());
  EXPECT_GE(40 * 32, w->m_nScrollY * 32 + usable().Height());

  // The window keeps that size for the next start, which takes it as the
  // largest.
  cInProcessEditor::Get().Rebuild();
  EXPECT_EQ(usable().Width(), 640);
  EXPECT_EQ(usable().Height(), 480);
  GetWindowRect(Main(), &r);
  EXPECT_EQ(r.right - r.left, start.right - start.left);
  EXPECT_EQ(r.bottom - r.top, start.bottom - start.top);
}

TEST_F(MainWindowTest, TheViewStartsNearThePlayerAndTheWheelScrollsIt) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\small.mapq_776");
  EXPECT_EQ(g_pMainEditWindow->m_nScrollX, 0);
  EXPECT_EQ(g_pMainEditWindow->m_nScrollY, 0);
  for (int id : {CMD_SAVE, CMD_TOOL_CHARA, CMD_TOOL_TEST_PLAY}) EXPECT_TRUE(ButtonEnabled(id)) << id;
  EXPECT_FALSE(ButtonEnabled(CMD_UNDO)) << "nothing to undo yet";
  char title[128] = {};
  GetWindowTextA(Main(), title, sizeof(title));
  EXPECT_STREQ(title, "Tessaly  data\\mapq\\small.mapq_776");

  OpenStage(100, 60, 50, 40, "data\\mapq\\large.mapq_776");
  cMainEditWindow* w = g_pMainEditWindow;
  EXPECT_EQ(w->m_nScrollX, 40);
  EXPECT_EQ(w->m_nScrollY, 33);
  EXPECT_EQ(w->GetScrollBar(0)->GetPos(), 40);
  EXPECT_EQ(w->GetScrollBar(1)->GetPos(), 33);

  // One notch away from the author scrolls back one cell, toward the author forward.
  Stage.m_WheelDir = 0;
  SendMessageA(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(w->m_nScrollX, 39);
  SendMessageA(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  SendMessageA(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(w->m_nScrollX, 41);
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageA(Main(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(w->m_nScrollX, 41);
  EXPECT_EQ(w->m_nScrollY, 32);
  Stage.m_WheelDir = 1;
  SendMessageA(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(w->m_nScrollY, 33);
  Stage.m_WheelDir = 0;
}

TEST_F(MainWindowTest, TheViewShowsTheStagesBlocksOnScreen) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\view.mapq_776");
  const int16_t graphic = 16;  // column 1, row 1 of the block sheet
  Stage.m_BlockGrid.At(Stage.CellIndex(5, 4)).m_GraphicNo = graphic;
  g_pMainEditWindow->OnPaint();
  Pump();
  cGdiBitmap& buffer = g_pMainEditWindow->GetMapBuffer();
  const int w = buffer.m_nWidth, h = buffer.m_nHeight;
  ASSERT_EQ(buffer.m_nDepth, 32);
  GdiFlush();
  const auto* px = static_cast<const uint32_t*>(buffer.m_lpPixels);
  // Inside the block's cell, the block sheet's colours (the grid line aside).
  const cGdiBitmap& sheet = g_ToolBitmaps[TOOLBMP_BLOCK];
  int same = 0, total = 0;
  for (int y = 1; y < 32; ++y)
    for (int x = 1; x < 32; ++x) {
      const uint8_t index =
          static_cast<const uint8_t*>(sheet.m_lpPixels)[size_t(32 + y) * BmpRowBytes(sheet.m_nWidth, 8) + 32 + x];
      const uint8_t* e = g_GdiPalette[index];
      const uint32_t want = index == 0 ? 0 : uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
      ++total;
      same += (px[size_t(4 * 32 + y) * w + 5 * 32 + x] & 0xFFFFFF) == want;
    }
  EXPECT_EQ(same, total);
  // An empty cell is black, the grid white.
  EXPECT_EQ(px[size_t(8 * 32 + 10) * w + 8 * 32 + 10] & 0xFFFFFF, 0u);
  EXPECT_EQ(px[size_t(8 * 32 + 10) * w + 8 * 32] & 0xFFFFFF, 0xFFFFFFu);
  // The screen shows what the back buffer holds.
  const game_test::cPicture screen = Painted(Main(), g_pMainEditWindow->GetViewRect());
  ASSERT_EQ(screen.px.size(), size_t(w) * h);
  int differ = 0;
  for (size_t i = 0; i < screen.px.size(); ++i) differ += screen.px[i] != (px[i] & 0xFFFFFF);
  EXPECT_EQ(differ, 0);
  game_test::SavePng(screen, "main_window_view");
}

TEST_F(MainWindowTest, AClearFromTheMenuCanBeUndone) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\clear.mapq_776");
  Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo = 2;
  Boxes().answers = {IDNO};
  Command(CMD_CLEAR_BLOCKS);
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 2);
  EXPECT_FALSE(MenuEnabled(CMD_UNDO));
  Boxes().answers = {IDYES};
  Command(CMD_CLEAR_BLOCKS);
  EXPECT_TRUE(Shown("データクリアの確認|全てのブロックをクリアしますか？"));
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 0);
  EXPECT_EQ(Stage.m_CharaGrid.At(Stage.CellIndex(3, 2)).m_GraphicNo, 1);
  EXPECT_TRUE(MenuEnabled(CMD_UNDO));
  EXPECT_TRUE(ButtonEnabled(CMD_UNDO));
  SendMessageA(Main(), WM_KEYDOWN, 'Z', 0);  // not a command by itself: the accelerator makes Ctrl+Z one
  Command(CMD_KEY_UNDO);
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 2);
  EXPECT_TRUE(ButtonEnabled(CMD_REDO));
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

TEST_F(MainWindowTest, TheKeysReachTheLayersAndTheCommands) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\keys.mapq_776");
  SetForegroundWindow(Main());
  SetFocus(Main());
  Pump();
  Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo = 2;
  Boxes().answers = {IDYES};
  Command(CMD_CLEAR_BLOCKS);
  ASSERT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 0);
  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 2) << "Ctrl+Z undoes";
  PressKeys({VK_CONTROL, 'Y'});
  EXPECT_EQ(Stage.m_BlockGrid.At(Stage.CellIndex(1, 1)).m_GraphicNo, 0) << "Ctrl+Y redoes";
  PressKeys({VK_SPACE});
  EXPECT_EQ(g_EditHistory.m_nLayer, LAYER_CHARA);
  EXPECT_TRUE(GetMenuState(GetMenu(Main()), CMD_LAYER_CHARA, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(SendMessageA(g_pMainEditWindow->GetToolBar(), TB_ISBUTTONCHECKED, CMD_TOOL_CHARA, 0));
}

// The game program's notification from another process: this program runs
// its sender test with the kind and the window in its environment.
void SendFromAnotherProcess(HWND frame, int kind) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  char value[64];
  snprintf(value, sizeof(value), "%d %llu", kind, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frame)));
  SetEnvironmentVariableA("TESSALY_COPYDATA", value);
  std::string line = std::string("\"") + self + "\" --gtest_filter=CopyDataSender.SendsTheNotification";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  const BOOL started = CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA("TESSALY_COPYDATA", nullptr);
  ASSERT_TRUE(started);
  // The sender waits in SendMessage until this thread takes the message.
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, 20000));
  DWORD code = 1;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

TEST_F(MainWindowTest, TestPlayFromTheKeysAndTheGamesNotifications) {
  ASSERT_NO_FATAL_FAILURE(OpenStageForTestPlay());
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);

  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(Counts().starts.size(), 1u);
  EXPECT_EQ(Counts().starts[0], "Game.exe|data\\mapq\\play.mapq_776");
  EXPECT_EQ(Counts().stageWrites, 0) << "an unchanged stage is not written";
  EXPECT_EQ(Counts().paletteWrites, 1);
  EXPECT_EQ(g_bGameRunning, 1);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0);
  EXPECT_FALSE(ButtonEnabled(CMD_UNDO));
  // A second press at once is the same key again.
  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  EXPECT_EQ(Counts().starts.size(), 1u);
  EXPECT_TRUE(Boxes().shown.empty());

  const HWND frame = cInProcessEditor::Get().Frame();
  SendFromAnotherProcess(frame, 1);
  EXPECT_EQ(g_bGameRunning, 1) << "the game's start changes nothing";
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0);
  SendFromAnotherProcess(frame, 5);
  EXPECT_EQ(g_bGameRunning, 1) << "other kinds are ignored";
  SendFromAnotherProcess(frame, 0);
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 3);
  PrjOption.m_AutoFindGame = 1;
  PrjOption.m_GamePath.clear();
}

// The game's end notification while Ctrl+O's stage loads on the worker: the
// load's message pump takes it (a thread of this process sends it, as the
// game's process does, and waits until the pump has taken it), and the end
// of the test play waits until the new stage is in.
struct cLoadNotify {
  HWND hFrame = nullptr;
  HANDLE hSender = nullptr;
  volatile LONG nTaken = 0;
  int nPumps = 0, nRunningAfterTaken = -1;
};
cLoadNotify& LoadNotify() {
  static cLoadNotify s_Notify;
  return s_Notify;
}
DWORD WINAPI SendGameEnd(void*) {
  int32_t data = 1;
  COPYDATASTRUCT cds = {0, sizeof(data), &data};
  SendMessageA(LoadNotify().hFrame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  InterlockedExchange(&LoadNotify().nTaken, 1);
  return 0;
}
int PumpWithGameEnd() {
  cLoadNotify& n = LoadNotify();
  if (n.nPumps++ == 0) {
    n.hSender = CreateThread(nullptr, 0, SendGameEnd, nullptr, 0, nullptr);
    const DWORD start = GetTickCount();
    while (!InterlockedCompareExchange(&n.nTaken, 0, 0) && GetTickCount() - start < 20000)
      if (!PumpWhileLoading()) return 0;
    n.nRunningAfterTaken = n.nTaken ? g_bGameRunning : -1;
    return 1;
  }
  return PumpWhileLoading();
}

TEST_F(MainWindowTest, AGameThatEndsWhileCtrlOLoadsEndsItsTestPlayOnceTheStageIsIn) {
  {
    cStage big;
    ASSERT_EQ(big.SetSize(512, 512, 0, 0), 1);
    big.Normalize();
    big.m_CharaGrid.At(big.CellIndex(4, 4)) = Player();
    big.m_UndoCount = 7;
    ASSERT_EQ(big.SaveFile("data\\mapq\\big.mapq_776"), 1);
  }
  ASSERT_NO_FATAL_FAILURE(OpenStageForTestPlay());
  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(g_bGameRunning, 1);

  EditorPorts().ChooseOpenFile = [](void*, std::string* path, const char*, const char*, const char*, const char*) {
    *path = "data\\mapq\\big.mapq_776";
    return 1;
  };
  LoadNotify() = cLoadNotify();
  LoadNotify().hFrame = cInProcessEditor::Get().Frame();
  SetStageLoadPump(PumpWithGameEnd);
  Command(CMD_KEY_OPEN);
  SetStageLoadPump(PumpWhileLoading);
  // A load may end before its pump's first turn on a busy machine: the game
  // then ends after it.
  const bool duringLoad = LoadNotify().nPumps > 0;
  if (!duringLoad) LoadNotify().hSender = CreateThread(nullptr, 0, SendGameEnd, nullptr, 0, nullptr);
  if (LoadNotify().hSender) {
    PumpUntil([] { return WaitForSingleObject(LoadNotify().hSender, 0) == WAIT_OBJECT_0; }, 20000);
    CloseHandle(LoadNotify().hSender);
  }
  PumpUntil([] { return g_pMainEditWindow && g_pMainEditWindow->IsInitialised(); });
  PrjOption.m_AutoFindGame = 1;
  PrjOption.m_GamePath.clear();
  ASSERT_EQ(g_EditHistory.m_StagePath, "data\\mapq\\big.mapq_776");
  if (duringLoad) {
    EXPECT_EQ(LoadNotify().nRunningAfterTaken, 1) << "the end ran while the worker filled the stage";
  }
  EXPECT_EQ(LoadNotify().nTaken, 1);
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 7) << "the history is the new stage's";
  EXPECT_TRUE(Boxes().shown.empty());
}

// A stand-in for the game program of a test play: a window of a thread of
// its own that takes the foreground, as the game's does, and that tells the
// editor's frame of its end from its WM_DESTROY, as the game's does.
class cForegroundGame {
 public:
  explicit cForegroundGame(HWND frame) : m_hFrame(frame) {
    m_hReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    // Its activation may ask this thread's windows something.
    PumpUntil([this] { return WaitForSingleObject(m_hReady, 0) == WAIT_OBJECT_0; }, 20000);
    CloseHandle(m_hReady);
  }
  ~cForegroundGame() { End(); }
  cForegroundGame(const cForegroundGame&) = delete;
  cForegroundGame& operator=(const cForegroundGame&) = delete;
  HWND Window() const { return m_hWnd; }
  // The game's window goes; the editor's thread takes the notification
  // while it pumps.
  void End() {
    if (!m_hThread) return;
    if (m_hWnd) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    PumpUntil([this] { return WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0; }, 20000);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
      auto* self = reinterpret_cast<cForegroundGame*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
      int32_t data = 1;
      COPYDATASTRUCT cds = {0, sizeof(data), &data};
      SendMessageA(self->m_hFrame, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cds));
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  static DWORD WINAPI Run(void* arg) {
    auto* self = static_cast<cForegroundGame*>(arg);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TessalyForegroundGame";
    RegisterClassA(&wc);
    self->m_hWnd = CreateWindowExA(0, wc.lpszClassName, "Game", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 240,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(self->m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetForegroundWindow(self->m_hWnd);
    SetEvent(self->m_hReady);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
  }
  HWND m_hFrame;
  HWND m_hWnd = nullptr;
  HANDLE m_hThread = nullptr, m_hReady = nullptr;
};

uint32_t s_nClockAhead = 0;
// A box that a Return which went nowhere left waiting.
bool s_bBoxLeft = false;
const char* s_lpBoxCaption = "";
void CALLBACK CloseLeftBox(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (HWND box = ThreadWindowWithCaption(s_lpBoxCaption)) {
    s_bBoxLeft = true;
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
  }
}

// The game ends while a box of the editor waits (a start refused as a
// second one, Ctrl+O's save question): the editor comes forward with the
// box in front, and the box takes the author's Return. The main window was
// activated over its own box, which Return then never reached, and over the
// database window that hid it.
TEST_F(MainWindowTest, AGameThatEndsUnderABoxLeavesTheBoxInFrontWithItsKeys) {
  ASSERT_NO_FATAL_FAILURE(OpenStageForTestPlay());
  static int s_nChoosers;
  s_nChoosers = 0;
  EditorPorts().ChooseOpenFile = [](void*, std::string*, const char*, const char*, const char*, const char*) {
    ++s_nChoosers;
    return 0;
  };
  // A start refused as a second one needs its three seconds gone.
  struct cClockAhead {
    cClockAhead() {
      s_nClockAhead = 0;
      SetClock([] { return TimeGetTimeMs() + s_nClockAhead; }, [](uint32_t ms) { Sleep(ms); });
    }
    ~cClockAhead() { UseSystemTimer(); }
  } clock;
  cRealBoxes realBoxes;
  SetForegroundWindow(Main());
  Pump();
  struct {
    const char* name;
    const char* caption;
    int message;
    WPARAM wParam;
  } cases[] = {
      {"a second start", "エラー", WM_KEYDOWN, VK_F5},
      {"Ctrl+O's save question", "保存確認", WM_COMMAND, CMD_KEY_OPEN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
    Pump();
    ASSERT_EQ(g_bGameRunning, 1);
    s_nClockAhead += kTestPlayRepeatMs;
    g_EditHistory.m_bModified = 1;
    Counts().stageWrites = 0;
    HWND box = nullptr, front = nullptr, active = nullptr;
    UINT_PTR guard = 0;
    WhenModal([&] {
      box = ThreadWindowWithCaption(c.caption);
      cForegroundGame game(cInProcessEditor::Get().Frame());
      EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == game.Window(); }));
      game.End();
      Pump();
      front = GetForegroundWindow();
      active = GetActiveWindow();
      s_bBoxLeft = false;
      s_lpBoxCaption = c.caption;
      guard = SetTimer(nullptr, 0, 15000, CloseLeftBox);
      INPUT keys[2] = {};
      keys[0].type = keys[1].type = INPUT_KEYBOARD;
      keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
      keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
      SendInput(2, keys, sizeof(INPUT));
    }, [&] { return ThreadWindowWithCaption(c.caption) != nullptr; });
    SendMessageA(Main(), c.message, c.wParam, 0);
    PumpUntil([&] { return !TimerStep().step; }, 25000);
    Pump();
    if (guard) KillTimer(nullptr, guard);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(front, box) << "the box stays in front when the game ends";
    EXPECT_EQ(active, box);
    EXPECT_FALSE(s_bBoxLeft) << "Return did not reach the box";
    EXPECT_EQ(g_bGameRunning, 0) << "the game's end was taken";
    EXPECT_TRUE(IsWindowEnabled(Main()));
  }
  EXPECT_EQ(Counts().stageWrites, 1) << "Return answered はい to the save question";
  EXPECT_EQ(s_nChoosers, 1);

  // The database window, opened while the game runs, takes the activation
  // when the game ends, not the main window hidden under it.
  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(g_bGameRunning, 1);
  Command(CMD_DATABASE);
  cPropSheet* const& database = g_pMainEditWindow->m_pDatabaseWindow;
  ASSERT_NE(database, nullptr);
  {
    cForegroundGame game(cInProcessEditor::Get().Frame());
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == game.Window(); }));
  }
  Pump();
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(GetActiveWindow(), database->GetHwnd()) << "the database window after the game's end";
  PropSheet_PressButton(database->GetHwnd(), PSBTN_CANCEL);
  PumpUntil([&] {
    PostMessageA(Main(), WM_NULL, 0, 0);
    return database == nullptr;
  });
  PrjOption.m_AutoFindGame = 1;
  PrjOption.m_GamePath.clear();
}

// The author comes back to the editor while the game runs, opens the world
// map and paints a cell, then goes back to the game and ends it: the world
// map, not its chip palette in front of it, is active again, and its keys
// work. The end activated the main window, hidden under the world map, and
// the palette took the activation in its place.
TEST_F(MainWindowTest, AGameThatEndsUnderTheWorldMapLeavesItActiveWithItsKeys) {
  ASSERT_NO_FATAL_FAILURE(OpenStageForTestPlay());
  const std::string path = ProjectPaths[kPathWorldMap];
  const testing_util::Bytes kept = testing_util::ReadAll(path);
  WorldMap.SetDefault();
  ASSERT_EQ(WorldMap.SaveFile(path.c_str()), 1);
  SetForegroundWindow(Main());
  Pump();
  SendMessageA(Main(), WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(g_bGameRunning, 1);
  cWorldMapWindow* world = nullptr;
  HWND map = nullptr;
  RECT cell = {};
  game_test::cPicture unpainted, painted;
  {
    cForegroundGame game(cInProcessEditor::Get().Frame());
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == game.Window(); }));
    Command(CMD_WORLD_MAP);
    world = static_cast<cWorldMapWindow*>(g_pMainEditWindow->m_pWorldMapWindow);
    ASSERT_NE(world, nullptr);
    map = world->GetHwnd();
    SetForegroundWindow(map);
    Pump();
    // The inside of cell (2, 3), within its grid lines and the cursor's frame.
    const LayoutRect& u = world->GetUsableArea();
    cell = RECT{u.left + 2 * 32 + 4, u.top + 3 * 32 + 4, u.left + 3 * 32 - 4, u.top + 4 * 32 - 4};
    unpainted = Painted(map, cell);
    g_WorldEditState.SetSingleBrush(6);
    const LPARAM at = MAKELPARAM(u.left + 2 * 32 + 16, u.top + 3 * 32 + 16);
    SendMessageA(map, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(map, WM_LBUTTONUP, 0, at);
    Pump();
    painted = Painted(map, cell);
    EXPECT_EQ(GetActiveWindow(), map);
    EXPECT_EQ(g_bWorldMapModified, 1);
    // Back to the game, which the author ends there.
    SetForegroundWindow(game.Window());
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == game.Window(); }));
  }
  Pump();
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(GetActiveWindow(), map) << "the world map after the game's end";
  EXPECT_NE(painted.px, unpainted.px) << "the cell shows the chip";
  PressKeys({VK_CONTROL, 'S'});
  cWorldMap saved;
  ASSERT_EQ(saved.LoadFile(path.c_str()), 1);
  EXPECT_EQ(saved.m_Cells.At(saved.CellIndex(2, 3)), 6) << "Ctrl+S wrote the map";
  EXPECT_EQ(g_bWorldMapModified, 0);
  PressKeys({VK_CONTROL, 'Z'});
  EXPECT_EQ(WorldMap.m_Cells.At(WorldMap.CellIndex(2, 3)), 0) << "Ctrl+Z undid the click";
  EXPECT_EQ(Painted(map, cell).px, unpainted.px) << "and the cell shows it";

  g_bWorldMapModified = 0;
  SendMessageA(map, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(world->GetHwnd(), nullptr);
  ASSERT_TRUE(testing_util::WriteAll(path, kept));
  ASSERT_EQ(WorldMap.LoadFile(path.c_str()), 1);
  PrjOption.m_AutoFindGame = 1;
  PrjOption.m_GamePath.clear();
}

TEST(CopyDataSender, SendsTheNotification) {
  char value[64] = {};
  if (!GetEnvironmentVariableA("TESSALY_COPYDATA", value, sizeof(value))) GTEST_SKIP() << "run by the test above";
  int kind = 0;
  unsigned long long window = 0;
  ASSERT_EQ(sscanf(value, "%d %llu", &kind, &window), 2);
  int32_t data = 1;
  COPYDATASTRUCT cds = {static_cast<ULONG_PTR>(kind), sizeof(data), &data};
  SendMessageA(reinterpret_cast<HWND>(static_cast<uintptr_t>(window)), WM_COPYDATA, 0,
               reinterpret_cast<LPARAM>(&cds));
}

TEST_F(MainWindowTest, ARebuildKeepsTheStageAndItsUnsavedChanges) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\rebuild.mapq_776");
  g_EditHistory.m_bModified = 1;
  g_EditHistory.m_bCommonModified = 1;
  g_EditHistory.SetLayer(LAYER_ITEM);
  g_EditHistory.m_nStampWidth = 3;
  cInProcessEditor::Get().Rebuild();
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 1);
  EXPECT_EQ(g_EditHistory.m_StagePath, "data\\mapq\\rebuild.mapq_776");
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
  EXPECT_EQ(g_EditHistory.m_nLayer, LAYER_BLOCK) << "the rest of the edit state starts again";
  EXPECT_EQ(g_EditHistory.m_nStampWidth, 1);
  EXPECT_TRUE(MenuEnabled(CMD_SAVE));
}

TEST_F(MainWindowTest, MinimisingHidesTheEditorAndActivationBringsItBack) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\minimise.mapq_776");
  const HWND frame = cInProcessEditor::Get().Frame();
  // Deactivation while the author did not minimise changes nothing.
  SendMessageA(frame, WM_ACTIVATEAPP, 0, 1);
  EXPECT_EQ(g_bAppActive, 0);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_FALSE(IsIconic(frame));

  SendMessageA(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Main()));
  EXPECT_TRUE(IsIconic(frame));
  EXPECT_EQ(g_pMainEditWindow->IsMinimised(), 1);

  SendMessageA(frame, WM_ACTIVATEAPP, 1, 1);
  Pump();
  EXPECT_EQ(g_bAppActive, 1);
  EXPECT_TRUE(IsWindowVisible(Main()));
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_EQ(g_pMainEditWindow->IsMinimised(), 0);
  EXPECT_EQ(g_bFocusRequest, 1);

  // The next idle step gives the focus to the front window.
  SetFocus(nullptr);
  PostMessageA(frame, WM_NULL, 0, 0);
  EXPECT_EQ(IdleStep(), 1);
  EXPECT_EQ(g_bFocusRequest, 0);
  const HWND focus = GetFocus();
  EXPECT_TRUE(focus == Main() || IsChild(Main(), focus));
}

std::string StageFileBytes(const char* path) { return game_test::ReadFileText(path); }

// A stage the author made read-only, or one another program holds open, is
// not saved: the box says why, nothing moves to data\work\, and the next
// save says the same. A read-only backup left there by an older version's
// save neither stands in the way nor goes.
TEST_F(MainWindowTest, AStageThatCannotBeWrittenIsNotSavedAndNothingMoves) {
  const char* path = "data\\mapq\\locked.mapq_776";
  const char* backup = "data\\work\\locked.mapq_776";
  OpenStage(20, 15, 3, 2, path);
  ASSERT_EQ(Stage.SaveFile(path), 1);
  const std::string before = StageFileBytes(path);
  Stage.m_Name = "changed";
  g_EditHistory.m_bModified = 1;
  // The box with the reason, and nothing moved or written (a file held by
  // another program is let go before it is looked at).
  auto refused = [&](const char* reason, HANDLE held) {
    Boxes() = cBoxes();
    Command(CMD_SAVE);
    if (held) CloseHandle(held);
    EXPECT_EQ(Boxes().shown,
              (std::vector<std::string>{
                  std::string("エラー|ステージファイル data\\mapq\\locked.mapq_776 の保存に失敗しました！\n") + reason}));
    EXPECT_EQ(StageFileBytes(path), before);
    EXPECT_EQ(GetFileAttributesA(backup), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(g_EditHistory.m_bModified, 1);
  };
  ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
  for (int attempt = 0; attempt < 2; ++attempt)
    refused("ファイルが読み取り専用です。読み取り専用を解除してから保存して下さい。", nullptr);
  ASSERT_TRUE(SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL));
  HANDLE held = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  refused("ファイルに書き込めません。他のプログラムが使用しているか、書き込みが許可されていない可能性があります。", held);

  FILE* fp = fopen(backup, "wb");
  ASSERT_NE(fp, nullptr);
  fputs("an old backup", fp);
  fclose(fp);
  ASSERT_TRUE(SetFileAttributesA(backup, FILE_ATTRIBUTE_READONLY));
  Boxes() = cBoxes();
  Command(CMD_SAVE);
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
  // A backup that an older version's save left is not the save's to delete:
  // it may be another stage's of the same name.
  EXPECT_EQ(StageFileBytes(backup), "an old backup");
  ASSERT_TRUE(SetFileAttributesA(backup, FILE_ATTRIBUTE_NORMAL));
  cStage back;
  ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
  EXPECT_EQ(back.m_Name, "changed");
}

// Ctrl+O's chooser lists the stage files of every data version and not what
// their saves leave beside them; a new stage whose first save was cut before
// its move is listed, made whole before the chooser opens, and what a cut
// copy of a stage left, whose bytes the stage holds, is gone. A stage that
// another program holds is named with the reason, opens nothing, and nothing
// beside it is used or removed.
TEST_F(MainWindowTest, CtrlOListsStagesOnlyAndLeavesAHeldStageAsItIs) {
  const char* path = "data\\mapq\\held.mapq_776";
  const char* backup = "data\\work\\held.mapq_776";
  const char* temp = "data\\mapq\\held.mapq_776.tmp";
  const char* copyLeft = "data\\mapq\\held_damaged.mapq_776.tmp";
  Stage.Clear();
  Stage.m_Name = "held";
  for (const char* file : {path, backup, temp, copyLeft, "data\\mapq\\held.mapq_700", "data\\mapq\\cut.mapq_776.tmp"})
    ASSERT_EQ(Stage.SaveFile(file), 1) << file;
  Boxes() = cBoxes();
  {
    testing_util::cDialogAnswer answer("読み込むファイルの選択", nullptr, false, true);
    Command(CMD_OPEN);
    ASSERT_TRUE(answer.Found());
    const std::vector<std::string> names = answer.Listed();
    auto listed = [&names](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    EXPECT_TRUE(listed("held.mapq_776"));
    EXPECT_TRUE(listed("held.mapq_700"));
    EXPECT_TRUE(listed("cut.mapq_776"));
    EXPECT_FALSE(listed("held.mapq_776.tmp"));
    EXPECT_FALSE(listed("held_damaged.mapq_776.tmp"));
  }
  EXPECT_EQ(Boxes().shown,
            (std::vector<std::string>{"ファイルの復旧|ステージファイル data\\mapq\\cut.mapq_776 の前回の保存が完了していなかった"
                                      "ため、保存を完了させました。"}));
  EXPECT_EQ(GetFileAttributesA("data\\mapq\\cut.mapq_776.tmp"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(copyLeft), INVALID_FILE_ATTRIBUTES);
  const std::string before = StageFileBytes(path);
  HANDLE held = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Boxes() = cBoxes();
  {
    char full[MAX_PATH] = {};
    ASSERT_NE(GetFullPathNameA(path, MAX_PATH, full, nullptr), 0u);
    testing_util::cDialogAnswer answer("読み込むファイルの選択", full);
    Command(CMD_OPEN);
  }
  CloseHandle(held);
  ASSERT_EQ(Boxes().shown.size(), 1u);
  EXPECT_EQ(Boxes().shown[0],
            "エラー|ステージファイル .\\data\\mapq\\held.mapq_776 を読み込めません。\n他のプログラムが使用しているため、読み込め"
            "ません。\nファイルは変更していません。");
  EXPECT_EQ(g_EditHistory.m_bStageOpen, 0);
  EXPECT_TRUE(g_EditHistory.m_StagePath.empty());
  EXPECT_EQ(StageFileBytes(path), before);
  for (const char* file : {backup, temp}) EXPECT_EQ(StageFileBytes(file), before) << file;
}

// Free memory is read whole: a large stage whose history needs more than
// 4 GiB keeps its undo count through opening and saving when the machine
// has the memory.
TEST_F(MainWindowTest, ALargeStageKeepsItsUndoCountThroughOpenAndSave) {
  MEMORYSTATUSEX memory = {};
  memory.dwLength = sizeof(memory);
  ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
  // Nine steps of a 512 x 200 grid: 19 snapshots, about 4.5 GB.
  const uint64_t need = static_cast<uint64_t>(kSnapshotBytesPerCell) * 512 * 200 * 19;
  if (memory.ullAvailPhys < need + (uint64_t{1} << 30)) GTEST_SKIP() << "the machine has too little free memory";
  EXPECT_GT(GetAvailPhysMemory(), uint64_t{0xFFFFFFFF});

  const char* path = "data\\mapq\\large_undo.mapq_776";
  OpenStage(512, 200, 3, 2, path);
  Stage.m_UndoCount = 9;
  ASSERT_EQ(Stage.SaveFile(path), 1);
  ASSERT_EQ(ReopenLastStage(path), 1);
  EXPECT_EQ(Stage.m_UndoCount, 9);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 9);
  g_EditHistory.m_bModified = 1;
  ASSERT_EQ(SaveStage(1), 1);
  cStage back;
  ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
  EXPECT_EQ(back.m_UndoCount, 9);
}

TEST_F(MainWindowTest, ClosingAsksFirst) {
  OpenStage(20, 15, 3, 2, "data\\mapq\\close.mapq_776");
  const HWND frame = cInProcessEditor::Get().Frame();
  Boxes().answers = {IDNO};
  SendMessageA(frame, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_TRUE(Shown("終了確認|終了しますか？"));
  EXPECT_TRUE(IsWindow(frame));

  // The main window's close box asks the save questions; Cancel keeps all.
  g_EditHistory.m_bModified = 1;
  Boxes() = cBoxes();
  Boxes().answers = {IDCANCEL};
  SendMessageA(Main(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(Shown("保存確認|ステージが変更された可能性があります。"));
  EXPECT_TRUE(IsWindow(frame));
  ASSERT_NE(g_pMainEditWindow, nullptr);
  EXPECT_TRUE(IsWindowVisible(Main()));

  // Yes to the frame's question still asks for the unsaved stage.
  Boxes() = cBoxes();
  Boxes().answers = {IDYES, IDCANCEL};
  SendMessageA(frame, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(Boxes().shown.size(), 2u);
  EXPECT_TRUE(IsWindow(frame));
}

}  // namespace
