/*
 * Drives the window wrapper, the mouse state and the file dialogs against real Win32 windows and
 * checks what Windows itself reports back. Most window tests set a layout or create a cTestWindow,
 * send or pump messages, then read its counters and rectangles, and destroy it at the end. The
 * trace log, the dialog hooks and the mouse press latches outlive a single object, so tests that
 * change the log or the hooks put them back, and the press test resets the latches first.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <dlgs.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "foundation/win/filedlg.h"
#include "foundation/win/log_win.h"
#include "foundation/win/window.h"
#include "test_windows.h"
#include "tools/testing/dialog_answer.h"

TEST(WindowTest, GameLayoutGivesA640x480ClientArea) {
  cTestWindow w;
  const DWORD style = WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  w.SetLayout(640, 480, 100, 100, 640, 480, style, 0, 0, 0, 0, 0);
  RECT expect = {0, 0, 640, 480};
  // Growing a 640 x 480 client rectangle to its outer size and taking the client size away again
  // leaves the frame alone, which gives an independent figure for GetFrame to match.
  AdjustWindowRectEx(&expect, style, FALSE, 0);
  FrameAllowance f = w.GetFrame();
  EXPECT_EQ(f.left + f.right, expect.right - expect.left - 640);
  EXPECT_EQ(f.top + f.bottom, expect.bottom - expect.top - 480);

  // Create takes an outer size, so the frame is added here for the client area to come out at
  // exactly 640 x 480.
  HWND h = w.Create("game", style, 10, 10, 640 + f.left + f.right, 480 + f.top + f.bottom);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(w.m_nCreated, 1);  // OnCreate ran for WM_CREATE
  EXPECT_EQ(w.GetHwnd(), h);
  RECT client = w.GetClientRect();
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  w.UpdateStyle();
  EXPECT_EQ(w.GetUsableArea().left, 0);
  EXPECT_EQ(w.GetUsableArea().top, 0);
  EXPECT_EQ(w.GetUsableArea().Width(), 640);
  EXPECT_EQ(w.GetUsableArea().Height(), 480);

  MINMAXINFO mmi = {};
  // Tracking sizes are outer sizes while the layout holds client sizes, so both limits carry the
  // frame on top of 100 and 480.
  w.GetMinMaxInfo(&mmi);
  EXPECT_EQ(mmi.ptMinTrackSize.x, 100 + f.left + f.right);
  EXPECT_EQ(mmi.ptMaxTrackSize.y, 480 + f.top + f.bottom);

  w.CenterOnDesktop();
  POINT p = w.GetWindowPos();
  RECT desk;
  GetWindowRect(GetDesktopWindow(), &desk);
  RECT mine;
  GetWindowRect(h, &mine);
  // One pixel of tolerance covers the rounding when the space left over is odd.
  EXPECT_NEAR(p.x, (desk.right - (mine.right - mine.left)) / 2, 1);

  w.SetClientSize(320, 200);
  client = w.GetClientRect();
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 200);
  DestroyWindow(h);
  EXPECT_EQ(w.GetHwnd(), nullptr);  // cleared at WM_DESTROY
}

TEST(WindowTest, StoredPositionIsClampedToTheWorkArea) {
  cTestWindow w;
  w.SetLayout(200, 100, 0, 0, 2000, 2000, WS_POPUP, 0, 0, 0, 0, 0);
  HWND h = w.Create("placed", WS_POPUP, 0, 0, 200, 100);
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  // The window is 200 wide, so starting 50 before the right edge it would stick out by 150. With a
  // work area ending at 1024, x goes from 974 to 824. The y of 20 already fits and has to stay.
  w.SetInitialPos(work.right - 50, 20);
  w.Place();
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(w.GetInitialX(), work.right - 200);  // the stored value is corrected too
  // No placement settings: the window stays where it is.
  cTestWindow other;
  HWND h2 = other.Create("stay", WS_POPUP, 33, 44, 50, 50);
  other.Place();
  GetWindowRect(h2, &r);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 44);
  DestroyWindow(h2);
  DestroyWindow(h);
}

TEST(WindowTest, CommandGuardAndPaintAndMouseHandlers) {
  struct cCmdWindow : cTestWindow {
    int nCommands = 0;
    void OnCommand(WPARAM, LPARAM) override {
      // SendMessageA to a window of the same thread calls its procedure directly, so without the
      // guard this handler would call itself without end. The second command sent below must count
      // again, which shows that the guard is let go when the handler returns.
      ++nCommands;
      // A nested command is ignored while this one runs.
      SendMessageA(m_hWnd, WM_COMMAND, 2, 0);
    }
    int nMoves = 0;
    void OnMouseMove(WPARAM, LPARAM) override { ++nMoves; }
  } w;
  HWND h = w.Create("cmd", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  SendMessageA(h, WM_COMMAND, 1, 0);
  EXPECT_EQ(w.nCommands, 1);
  SendMessageA(h, WM_COMMAND, 1, 0);
  EXPECT_EQ(w.nCommands, 2);
  SendMessageA(h, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(w.nMoves, 1);
  // UpdateWindow paints only when some part is invalid, so the whole client area is marked first.
  // The count is a lower bound because the visible window may have been painted before.
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
  EXPECT_GE(w.m_nPainted, 1);
  DestroyWindow(h);
}

TEST(WindowTest, WindowListHidesAndDisables) {
  cWindowList list;
  list.EnableAll(0);  // the game's empty list: nothing happens
  list.ShowAll(0);
  cTestWindow a, b;
  a.Create("a", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  b.Create("b", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  list.Add(&a);
  list.Add(&b);
  list.ShowAll(0);
  list.EnableAll(0);
  EXPECT_FALSE(IsWindowVisible(a.GetHwnd()));
  EXPECT_FALSE(IsWindowEnabled(b.GetHwnd()));
  list.ShowAll(1);
  list.EnableAll(1);
  EXPECT_TRUE(IsWindowVisible(a.GetHwnd()));
  EXPECT_TRUE(IsWindowEnabled(b.GetHwnd()));
  // Remove tells whether the window was in the list: 1 the first time, 0 once it is gone.
  EXPECT_EQ(list.Remove(&a), 1);
  EXPECT_EQ(list.Remove(&a), 0);
  DestroyWindow(a.GetHwnd());
  DestroyWindow(b.GetHwnd());
}

TEST(WindowTest, MousePressIsReportedToTheFirstWindowOnly) {
  // The latches are shared by all mouse states. One left set by an earlier test would keep the
  // first press here from being reported.
  ResetMousePressLatches();
  cMouseState first, second;
  first.Apply(1, 0, MOUSE_ALL);
  second.Apply(1, 0, MOUSE_ALL);
  EXPECT_EQ(first.bLeftPressed, 1);
  // The second state still sees the button down; just the press itself has been used up by the
  // first.
  EXPECT_EQ(second.bLeftPressed, 0);
  EXPECT_EQ(second.bLeft, 1);
  first.Apply(1, 0, MOUSE_ALL);
  EXPECT_EQ(first.bLeftPressed, 0);  // still held: no new press
  first.Apply(0, 0, MOUSE_ALL);
  EXPECT_EQ(first.bLeftReleased, 1);
  // Pressed and released flags last for one Apply: the left release from the call before is gone
  // as soon as the right press arrives.
  first.Apply(0, 1, MOUSE_ALL);
  EXPECT_EQ(first.bRightPressed, 1);
  EXPECT_EQ(first.bLeftReleased, 0);
}

// A click pressed and released at once: the buttons are up again when its
// messages are handled, and still the press holds its button and the next
// message lets go of it.
TEST(WindowTest, APressMessageHoldsItsButtonForAQuickClick) {
  // A negative value means the button is down right now. The test needs both buttons up, so that
  // the message alone can account for a held button.
  ASSERT_GE(GetAsyncKeyState(VK_RBUTTON), 0);
  ASSERT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
  // Each pair is a press message and the button it belongs to: 1 for right, 0 for left.
  const UINT presses[][2] = {{WM_RBUTTONDOWN, 1}, {WM_RBUTTONDBLCLK, 1}, {WM_LBUTTONDOWN, 0}, {WM_LBUTTONDBLCLK, 0}};
  for (const auto& press : presses) {
    cMouseState m;
    m.Update(MOUSE_ALL, press[0]);
    EXPECT_EQ(press[1] ? m.bRight : m.bLeft, 1) << press[0];
    m.Update(MOUSE_ALL, WM_NULL);
    EXPECT_EQ(press[1] ? m.bRightReleased : m.bLeftReleased, 1) << press[0];
    EXPECT_EQ(press[1] ? m.bLeftReleased : m.bRightReleased, 0) << press[0];
  }
  cMouseState m;
  m.Update(MOUSE_ALL, WM_RBUTTONUP);
  m.Update(MOUSE_ALL, WM_MOUSEMOVE);
  EXPECT_EQ(m.bRight + m.bRightReleased, 0) << "only a press holds";
}

TEST(WindowTest, MessageNames) {
  EXPECT_STREQ(GetMessageName(WM_PAINT), "WM_PAINT");
  EXPECT_STREQ(GetMessageName(WM_USER), "WM_USER");
  EXPECT_STREQ(GetMessageName(WM_NULL), "WM_NULL");
  EXPECT_STREQ(GetMessageName(WM_PENWINLAST), "WM_PENWINLAST");
  EXPECT_STREQ(GetMessageName(54321), "54321");
}

namespace {
using testing_util::cDialogAnswer;

// The hook lambdas capture nothing, so what they count and return is kept at namespace scope.
int s_nBefore = 0, s_nAfter = 0, s_bClassic = 0;
}  // namespace

TEST(FileDialogTest, ChosenFilesComeBackAndTheHooksBracketEveryDialog) {
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  const std::string dir = std::string(cwd) + "\\filedlg_files";
  CreateDirectoryA(dir.c_str(), nullptr);
  for (const char* name : {"a.wav", "b.wav"}) {
    FILE* fp = fopen((dir + "\\" + name).c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    fclose(fp);
  }
  FileDialogHooks hooks;
  hooks.UseClassicDialog = [] { return s_bClassic; };
  hooks.BeforeDialog = [] { ++s_nBefore; };
  hooks.AfterDialog = [] { ++s_nAfter; };
  SetFileDialogHooks(hooks);
  // A description and its pattern, each ended by a zero byte, with a further zero byte closing the
  // list.
  const char kFilter[] = "Wave ( *.wav )\0*.wav\0\0";
  struct Case {
    const char* lpszAnswer;  // null: cancelled
    int bSave, bMulti, bClassic;
    int nResult;
    std::vector<std::string> files;
  } cases[] = {
      {"a.wav", 0, 0, 0, 1, {dir + "\\a.wav"}},
      {"\"a.wav\" \"b.wav\"", 0, 1, 0, 1, {dir + "\\a.wav", dir + "\\b.wav"}},
      {"b.wav", 0, 0, 1, 1, {dir + "\\b.wav"}},  // the classic dialog of full screen
      {nullptr, 0, 0, 0, 0, {}},
      {"new.wav", 1, 0, 0, 1, {dir + "\\new.wav"}},  // a name that does not exist yet
      {nullptr, 1, 0, 0, 0, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The trace shows the index from 0 and the title then uses the raised number, so case 0 is
    // "choose 1". Each case gets a title of its own, which keeps an answer from being matched to
    // another case's dialog.
    SCOPED_TRACE(n++);
    s_nBefore = s_nAfter = 0;
    s_bClassic = c.bClassic;
    char title[32];
    snprintf(title, sizeof(title), "choose %d", n);
    char buffer[MAX_PATH * 4];
    std::vector<std::string> files;
    int result = 0;
    {
      // Must exist before the dialog opens, since the call below does not return until the dialog
      // has been closed.
      cDialogAnswer answer(title, c.lpszAnswer);
      if (c.bSave) {
        result = SaveFileDialog(nullptr, buffer, dir.c_str(), title, kFilter, "wav", 0);
        if (result) files.push_back(buffer);
      } else {
        result = OpenFileDialog(nullptr, buffer, sizeof(buffer), dir.c_str(), title, kFilter, "wav", c.bMulti, &files);
      }
      EXPECT_TRUE(answer.Found());
    }
    EXPECT_EQ(result, c.nResult);
    EXPECT_EQ(files, c.files);
    // Both hooks run exactly once per dialog, for cancelled ones too.
    EXPECT_EQ(s_nBefore, 1);
    EXPECT_EQ(s_nAfter, 1);
    char now[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, now);
    EXPECT_STREQ(now, cwd);  // the dialogs never move the current folder
  }
  SetFileDialogHooks(FileDialogHooks{});
}

TEST(WindowTest, WriteLogFAndCloseClosesWithTheTraceLogOff) {
  cTestWindow w;
  HWND h = w.Create("fatal", WS_POPUP, 0, 0, 50, 50);
  SetLogFile(0, "trace_fatal.txt");
  // The result follows the log switch, 0 when off and 1 when on, but the window gets its WM_CLOSE
  // either way. Pumping before each count lets a posted message arrive.
  EXPECT_EQ(WriteLogFAndClose(h, "scene %d", 3), 0);
  PumpMessages();
  EXPECT_EQ(w.Saw(WM_CLOSE), 1);
  SetLogFile(1, "trace_fatal.txt");
  EXPECT_EQ(WriteLogFAndClose(h, "scene %d", 4), 1);
  SetLogFile(0, "trace_fatal.txt");
  PumpMessages();
  EXPECT_EQ(w.Saw(WM_CLOSE), 2);
  DestroyWindow(h);
}

TEST(WindowTest, MessageTraceAndMouseInsideTheUsableArea) {
  cTestWindow w;
  w.SetLayout(200, 100, 0, 0, 400, 400, WS_POPUP, 0, 1, 0, 0, 0);  // one tool-bar row
  // A plain popup has no frame, so the 128 rows are all client area: 28 for the tool-bar row and
  // 100 usable.
  HWND h = w.Create("traced", WS_POPUP | WS_VISIBLE, 100, 100, 200, 128);
  w.SetName("Traced");
  w.SetMessageTrace(1);
  SetLogFile(1, "trace_window.txt");
  // The trace prints each parameter whole and then as (high,low): 1 * 65536 + 7 = 65543 and 2 *
  // 65536 + 3 = 131075.
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(7, 1), MAKELPARAM(3, 2));
  // A message without a name is traced by its decimal number, here 32767.
  SendMessageA(h, 0x7FFF, 0, 0);
  SetLogFile(0, "trace_window.txt");
  w.SetMessageTrace(0);
  FILE* fp = fopen("trace_window.txt", "rb");
  ASSERT_NE(fp, nullptr);
  char buf[4096] = {};
  fread(buf, 1, sizeof(buf) - 1, fp);
  fclose(fp);
  std::string text = buf;
  EXPECT_NE(text.find("Traced | msg:WM_COMMAND | wp:65543(1,7) | lp:131075(2,3)"), std::string::npos) << text;
  EXPECT_NE(text.find("Traced | msg:32767 |"), std::string::npos);

  // The usable area starts below the tool-bar row; its width and height are
  // already outside.
  w.UpdateStyle();
  POINT origin = {0, 28};
  ClientToScreen(h, &origin);
  // Column 199 and row 99 are the last ones inside a 200 x 100 area, and positions count from the
  // area's corner, not the client's. Column 200 below is the first one outside, and an unforced
  // update there returns 0 and keeps the old position.
  SetCursorPos(origin.x + 199, origin.y + 99);
  EXPECT_EQ(w.UpdateMouse(0, MOUSE_ALL), 1);
  EXPECT_EQ(w.GetMouse().x, 199);
  EXPECT_EQ(w.GetMouse().y, 99);
  SetCursorPos(origin.x + 200, origin.y + 10);
  EXPECT_EQ(w.UpdateMouse(0, MOUSE_ALL), 0);
  EXPECT_EQ(w.GetMouse().x, 199);  // unchanged
  SetCursorPos(origin.x + 10, origin.y - 1);
  EXPECT_EQ(w.UpdateMouse(0, MOUSE_ALL), 0);
  EXPECT_EQ(w.UpdateMouse(1, MOUSE_ALL), 1);  // forced: taken anyway
  EXPECT_EQ(w.GetMouse().y, -1);
  DestroyWindow(h);
}
