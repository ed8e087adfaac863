// Game.exe as a player starts it: in a project folder made by the build,
// under Wine with Xvfb.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/shell/tests/win/game_process.h"

using namespace game_test;

namespace {

class GameRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Lines in this order somewhere in the text.
bool InOrder(const std::string& text, std::initializer_list<const char*> lines) {
  size_t at = 0;
  for (const char* l : lines) {
    at = text.find(l, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

// Runs the game windowed on a back end: it opens, frames run, Esc closes it.
void RunWindowed(const std::string& name, const char* direct3D, const char* backEndLine) {
  const std::string dir = MakeProjectFolder(name, {direct3D, "WindowMode=1", "ShowFps=1"});
  ASSERT_FALSE(dir.empty());
  // Palette colour 16 is the blank between pictures; the title covers it.
  const uint32_t kBlank = PaletteColour(dir, 16);
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(640, client.right);
  EXPECT_EQ(480, client.bottom);
  // The window of a windowed mode: not a bare popup covering the screen.
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CAPTION);

  // While the title fades in from black the window is repainted again and
  // again, as a window dragged across it would have it. A repaint shows a
  // frame the game has presented, never the back buffer while the next frame
  // is drawn into it: that holds the title at full brightness before the
  // frame darkens it, a flash of the finished title. Each picture is taken
  // with the count of frames presented after it was taken; once the fade is
  // over, which frames were dark is known.
  struct cLook {
    size_t nFramesAfter;
    std::vector<uint32_t> field;  // every 8th pixel of the 640 x 440 field
  };
  auto field = [](const cPicture& pic) {
    std::vector<uint32_t> points;
    if (pic.w != 640 || pic.h < 440) return points;
    for (int y = 0; y < 440; y += 8)
      for (int x = 0; x < 640; x += 8) points.push_back(pic.At(x, y));
    return points;
  };
  std::vector<cLook> looks;
  const DWORD fadeStart = GetTickCount();
  while (!StateIs(game.m_Frames.State(), "title menu") && game.Running() && GetTickCount() - fadeStart < kSceneMs) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const cPicture pic = GrabClient(hwnd);
    if (looks.size() < 2000) looks.push_back({game.m_Frames.Frames(), field(pic)});
  }
  ASSERT_TRUE(StateIs(game.m_Frames.State(), "title menu")) << game.LastFrame();
  // The frame that started from the menu step was the first after the fade.
  size_t firstMenuFrame = 0;
  {
    const std::vector<std::string> lines = ReadLines(game.m_Frames.Path());
    for (size_t i = 0; i < lines.size() && !firstMenuFrame; ++i)
      if (StateIs(lines[i].substr(lines[i].find(' ') + 1), "title menu")) firstMenuFrame = i + 1;
  }
  ASSERT_GT(firstMenuFrame, 0u);

  // The title as the fade leaves it. The count below it moves on: the text
  // changes within a few seconds (the first frames of a device can be slow
  // while it builds its shaders).
  auto shown = [&](const cPicture& pic) {
    return pic.w == 640 && pic.At(10, 10) != kBlank && CountOther(pic, 0, 0, 640, 440, pic.At(10, 10)) > 1000;
  };
  const cPicture first = GrabWhen(hwnd, shown, kSceneMs);
  ASSERT_TRUE(shown(first)) << "no frame shown";
  auto fpsChanged = [&](const cPicture& pic) {
    int changed = 0;
    for (int y = 455; y < 480; ++y)
      for (int x = 480; x < 640; ++x) changed += first.At(x, y) != pic.At(x, y);
    return changed;
  };
  cPicture later;
  for (int i = 0; i < 40; ++i) {
    Sleep(300);
    later = GrabClient(hwnd);
    if (later.w == 640 && fpsChanged(later) > 0) break;
  }
  SavePng(first, name + "_first_frames");
  SavePng(later, name + "_later");
  ASSERT_EQ(640, later.w);
  EXPECT_GT(fpsChanged(later), 0);
  // The title stays, its picture unbroken by any blank.
  EXPECT_NE(kBlank, later.At(10, 10));
  EXPECT_NE(kBlank, later.At(320, 240));
  EXPECT_GT(CountOther(later, 0, 0, 640, 440, kBlank), 640 * 400);

  // The last frame of the fade may end at full brightness, and one frame may
  // be presented but not traced yet: a picture taken before the three frames
  // ahead of the menu were traced shows a darker title.
  const std::vector<uint32_t> bright = field(first);
  int lit = 0;
  for (uint32_t c : bright) lit += c != kBlank;
  ASSERT_GT(lit, static_cast<int>(bright.size()) / 2);
  int dark = 0, flashes = 0, mostSame = 0;
  for (const cLook& look : looks) {
    if (look.nFramesAfter + 3 >= firstMenuFrame || look.field.size() != bright.size()) continue;
    ++dark;
    int same = 0;
    for (size_t i = 0; i < bright.size(); ++i) same += bright[i] != kBlank && look.field[i] == bright[i];
    if (same * 10 > lit * 9) ++flashes;
    mostSame = std::max(mostSame, same);
  }
  EXPECT_EQ(0, flashes) << "of " << dark << " pictures during the fade (" << firstMenuFrame - 1
                        << " frames); at most " << mostSame << " of " << lit << " lit points as at its end";

  RECT window;
  GetWindowRect(hwnd, &window);
  PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0, game.WaitExit(10000));

  const std::string trace = ReadFileText(dir + "\\EC_Game.txt");
  EXPECT_TRUE(InOrder(trace, {"G", "H", "DDInit成功", "1", "3", "DSCreate", "4", "I", "J", "WM_CLOSE 成功！",
                              "thPause.Exit()", "GameLoop WM_QUIT!", "thGame.Exit()", "WM_DESTROY",
                              "UnInitGame後", "ReleaseMutex後"}))
      << trace;
  const std::string report = ReadFileText(dir + "\\Report_Game.txt");
  EXPECT_TRUE(Contains(report, "App : ver 776")) << report;
  EXPECT_TRUE(Contains(report, "Mode : Window")) << report;
  EXPECT_TRUE(Contains(report, backEndLine)) << report;

  const std::string pos = ReadFileText(dir + "\\user_data\\Window.dat");
  ASSERT_EQ(32u, pos.size());
  int32_t v[8];
  memcpy(v, pos.data(), sizeof(v));
  EXPECT_EQ(776, v[0]);
  EXPECT_EQ(5, v[1]);
  EXPECT_EQ(window.left, v[2]);
  EXPECT_EQ(window.top, v[3]);
  EXPECT_EQ(640, v[4]);
  EXPECT_EQ(480, v[5]);
  EXPECT_EQ(0, v[6]);
  EXPECT_EQ(0, v[7]);
}

// The report's display lines name the back end: texture memory for Direct3D,
// video memory for DirectDraw.
TEST_F(GameRun, Direct3DWindowed) { RunWindowed("run_d3d", "Direct3D=1", "TextureMem"); }

TEST_F(GameRun, DirectDrawWindowed) { RunWindowed("run_dd", "Direct3D=0", "VRAM Total"); }

// user_data\Window.dat as the game writes it: the window's place, its client
// size, not maximised.
bool WriteWindowPlace(const std::string& dir, int32_t x, int32_t y, int32_t width = 640, int32_t height = 480) {
  CreateDirectoryA((dir + "\\user_data").c_str(), nullptr);
  const int32_t v[8] = {776, 5, x, y, width, height, 0, 0};
  FILE* f = fopen((dir + "\\user_data\\Window.dat").c_str(), "wb");
  if (!f) return false;
  const bool written = fwrite(v, sizeof(v), 1, f) == 1;
  return fclose(f) == 0 && written;
}

// The place, and the client size as right and bottom.
RECT ReadWindowPlace(const std::string& dir) {
  const std::string bytes = ReadFileText(dir + "\\user_data\\Window.dat");
  int32_t v[8] = {};
  if (bytes.size() == sizeof(v)) memcpy(v, bytes.data(), sizeof(v));
  return RECT{v[2], v[3], v[4], v[5]};
}

// A place that a larger display or a monitor now gone left in Window.dat
// shows the whole window on the screen; the end of the Windows session keeps
// the window's place as the close does, with no close before it.
TEST_F(GameRun, ASavedPlaceOffTheScreenComesBackOnItAndTheSessionEndKeepsThePlace) {
  const struct {
    const char* name;
    int32_t x, y;
  } cases[] = {{"place_far_off", 9000, 9000}, {"place_negative", -9000, -300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeProjectFolder(c.name, {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(WriteWindowPlace(dir, c.x, c.y));
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
    ASSERT_TRUE(game.WaitForState("title menu")) << game.LastFrame();
    RECT window = {};
    GetWindowRect(hwnd, &window);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_TRUE(window.left >= work.left && window.top >= work.top && window.right <= work.right &&
                window.bottom <= work.bottom)
        << window.left << "," << window.top << " - " << window.right << "," << window.bottom;
    SavePng(GrabWindow(hwnd), std::string(c.name) + "_on_the_screen");

    // Moved, then the session ends: the place is kept, though the game is
    // never closed (Windows ends the process after the message).
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutA(hwnd, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, kFramesMs, &answer));
    EXPECT_EQ(TRUE, static_cast<BOOL>(answer));
    ASSERT_TRUE(SendMessageTimeoutA(hwnd, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, kFramesMs, &answer));
    const RECT kept = ReadWindowPlace(dir);
    EXPECT_EQ(50, kept.left);
    EXPECT_EQ(60, kept.top);
    game.Kill();
  }
}

// A client size in Window.dat that the game cannot draw in (none, or one
// larger than any screen) opens the Direct3D window of a resizable frame at
// the game's own size, which Esc keeps (a caption alone was kept before).
TEST_F(GameRun, AStoredSizeTheGameCannotUseOpensTheWindowAtItsOwnSize) {
  const struct {
    const char* name;
    int32_t width, height;
  } cases[] = {{"size_none", 0, 0}, {"size_largest", INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = MakeProjectFolder(c.name, {"Direct3D=1", "WindowMode=2", "ShowFps=0"});
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(WriteWindowPlace(dir, 100, 100, c.width, c.height));
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
    ASSERT_TRUE(game.WaitForState("title menu")) << game.LastFrame();
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME);
    RECT client = {};
    GetClientRect(hwnd, &client);
    ASSERT_EQ(640, client.right);
    ASSERT_EQ(480, client.bottom);
    const cPicture title = GrabWhen(hwnd, [](const cPicture& pic) { return !Blank(pic); });
    SavePng(title, std::string(c.name) + "_title");
    EXPECT_FALSE(Blank(title));
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(0, game.WaitExit(10000));
    const RECT kept = ReadWindowPlace(dir);
    EXPECT_EQ(640, kept.right);
    EXPECT_EQ(480, kept.bottom);
  }
}

// A window of the test's own, in one colour, that covers a part of the game.
class cCover {
 public:
  static constexpr COLORREF kColour = RGB(0, 160, 0);
  static constexpr uint32_t kPixel = 0x00A000;  // kColour as a screen pixel
  explicit cCover(const RECT& screen) {
    static const bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hbrBackground = CreateSolidBrush(kColour);
      wc.lpszClassName = "TessalyCover";
      return RegisterClassA(&wc) != 0;
    }();
    if (!registered) return;
    m_hWnd = CreateWindowExA(0, "TessalyCover", "cover", WS_POPUP | WS_VISIBLE, screen.left, screen.top,
                             screen.right - screen.left, screen.bottom - screen.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  }
  ~cCover() {
    if (m_hWnd) DestroyWindow(m_hWnd);
  }
  HWND Get() const { return m_hWnd; }
  void MoveTo(int x, int y) { SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }

 private:
  HWND m_hWnd = nullptr;
};

// The pixels of a rectangle of the client area.
std::vector<uint32_t> PartOf(const cPicture& pic, const RECT& part) {
  std::vector<uint32_t> px;
  if (pic.w < part.right || pic.h < part.bottom) return px;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x) px.push_back(pic.At(x, y));
  return px;
}

// The client area once `shown` holds of it, while this thread's own window
// paints.
template <class Shown>
cPicture GrabPumping(HWND hwnd, Shown shown, DWORD ms = kFramesMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    cPicture pic = GrabClient(hwnd);
    if (shown(pic) || GetTickCount() - start >= ms) return pic;
    Sleep(20);
  }
}

// A part of the window covered by another program's window and uncovered
// again while the game is in the background, when it runs no frames: the part
// shows the game's last frame again, not the window's grey background. A try
// counts only when the frame trace shows that no frame was presented between
// the uncovering and the look at the part; the game may still finish the frame
// it was in when it lost the focus.
void UncoverInTheBackground(const std::string& name, const char* direct3D) {
  SCOPED_TRACE(direct3D);
  const std::string dir = MakeProjectFolder(name, {direct3D, "WindowMode=1", "ShowFps=0"});
  ASSERT_FALSE(dir.empty());
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd);
  ASSERT_TRUE(game.WaitForState("title menu")) << game.LastFrame();

  // The title's sky and name, which stay the same from frame to frame (a look
  // may still catch the fade's end, or a frame half shown).
  const RECT part = {40, 20, 360, 200};
  const auto size = static_cast<size_t>((part.right - part.left) * (part.bottom - part.top));
  std::vector<uint32_t> title;
  for (int i = 0; i < 10 && title.empty(); ++i) {
    const std::vector<uint32_t> before = PartOf(GrabClient(hwnd), part);
    ASSERT_TRUE(game.WaitFrames(3)) << game.LastFrame();
    if (before.size() == size && PartOf(GrabClient(hwnd), part) == before) title = before;
  }
  ASSERT_FALSE(title.empty()) << "the part changes from frame to frame";
  SavePng(GrabClient(hwnd), name + "_1_active");

  POINT at = {part.left, part.top};
  ClientToScreen(hwnd, &at);
  cCover cover(RECT{at.x, at.y, at.x + part.right - part.left, at.y + part.bottom - part.top});
  ASSERT_NE(nullptr, cover.Get());
  SetForegroundWindow(cover.Get());
  // The game's window thread takes its deactivation before this message; its
  // game thread then ends the frame it is in, if any, and runs no more.
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kFramesMs, &answer);
  RECT window;
  GetWindowRect(hwnd, &window);
  auto covered = [&](const cPicture& pic) {
    const std::vector<uint32_t> px = PartOf(pic, part);
    return !px.empty() && std::count(px.begin(), px.end(), cCover::kPixel) == static_cast<long>(px.size());
  };
  auto restored = [&](const cPicture& pic) { return PartOf(pic, part) == title; };
  const uint32_t kGrey = 0xC0C0C0;  // the window class's background
  bool decided = false;
  for (int tries = 0; tries < 5 && !decided; ++tries) {
    cover.MoveTo(at.x, at.y);
    ASSERT_TRUE(covered(GrabPumping(hwnd, covered))) << "the cover is not shown";
    if (tries == 0) SavePng(GrabClient(hwnd), name + "_2_covered");
    const size_t framesBefore = game.m_Frames.Frames();
    cover.MoveTo(window.right + 8, window.top);
    const cPicture pic = GrabPumping(hwnd, restored);
    if (game.m_Frames.Frames() != framesBefore) continue;
    decided = true;
    SavePng(pic, name + "_3_uncovered");
    const std::vector<uint32_t> px = PartOf(pic, part);
    int differ = 0;
    for (size_t i = 0; i < px.size() && i < title.size(); ++i) differ += px[i] != title[i];
    EXPECT_EQ(0, differ) << "of " << size << " pixels, " << std::count(px.begin(), px.end(), kGrey)
                         << " grey; " << game.LastFrame();
  }
  EXPECT_TRUE(decided) << "frames ran whenever the part was uncovered: " << game.LastFrame();
  EXPECT_TRUE(game.Running());
  PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0, game.WaitExit(10000));
}

TEST_F(GameRun, AWindowUncoveredInTheBackgroundShowsTheLastFrame) {
  UncoverInTheBackground("uncover_d3d", "Direct3D=1");
  UncoverInTheBackground("uncover_dd", "Direct3D=0");
}

// A second start asks; No leaves the running game alone, Yes ends it and starts.
TEST_F(GameRun, SecondInstanceAsks) {
  const std::string dir = MakeProjectFolder("run_twice", {"Direct3D=0", "WindowMode=1"});
  cGameProcess first;
  ASSERT_TRUE(first.Start(dir));
  ASSERT_NE(nullptr, WaitForWindow(first.pi.dwProcessId, "Tessaly", kStartMs));

  cGameProcess second;
  ASSERT_TRUE(second.Start(dir));
  HWND box = WaitForCaption(second.pi.dwProcessId, "二重起動", kStartMs);
  ASSERT_NE(nullptr, box);
  const std::string question = ItemText(box, 0xFFFF);
  EXPECT_TRUE(Contains(question, "既に起動しています。")) << question;
  EXPECT_TRUE(Contains(question, "Running this program now. Restart?")) << question;
  PostMessageA(box, WM_COMMAND, IDNO, 0);
  EXPECT_EQ(0, second.WaitExit(10000));
  EXPECT_TRUE(first.Running());

  cGameProcess third;
  ASSERT_TRUE(third.Start(dir));
  box = WaitForCaption(third.pi.dwProcessId, "二重起動", kStartMs);
  ASSERT_NE(nullptr, box);
  PostMessageA(box, WM_COMMAND, IDYES, 0);
  EXPECT_EQ(0, first.WaitExit(5000));  // ended from outside
  HWND hwnd = WaitForWindow(third.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, third.WaitExit(10000));
}

TEST_F(GameRun, DrawingModeDialogStoresTheChoice) {
  const std::string dir = MakeProjectFolder("run_boot", {"Direct3D=2", "WindowMode=1", "English=1"});
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND dialog = WaitForWindow(game.pi.dwProcessId, "#32770", kStartMs);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("Start", ItemText(dialog, 1000));
  EXPECT_EQ("Cancel", ItemText(dialog, 1001));
  EXPECT_EQ("Drawing mode", ItemText(dialog, 1006));
  EXPECT_EQ("Configure the detail settings at \"System.ini\".", ItemText(dialog, 1005));
  EXPECT_EQ("Do not ask this dialog again", ItemText(dialog, 1004));
  EXPECT_EQ("Direct3D", ItemText(dialog, 1002));  // the radio buttons keep their texts
  EXPECT_EQ("DirectDraw", ItemText(dialog, 1003));
  // A new installation: Direct3D chosen, the check box clear.
  EXPECT_EQ(BST_CHECKED, SendDlgItemMessageA(dialog, 1002, BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendDlgItemMessageA(dialog, 1004, BM_GETCHECK, 0, 0));
  Sleep(300);
  SavePng(GrabClient(dialog), "run_boot_dialog");
  SendDlgItemMessageA(dialog, 1003, BM_CLICK, 0, 0);
  SendDlgItemMessageA(dialog, 1004, BM_CLICK, 0, 0);
  SendDlgItemMessageA(dialog, 1000, BM_CLICK, 0, 0);
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, game.WaitExit(10000));
  const std::string boot = ReadFileText(dir + "\\user_data\\Boot.dat");
  ASSERT_EQ(20u, boot.size());
  int32_t v[5];
  memcpy(v, boot.data(), sizeof(v));
  EXPECT_EQ(0, v[2]);  // DirectDraw
  EXPECT_EQ(1, v[3]);  // do not ask again
  EXPECT_TRUE(Contains(ReadFileText(dir + "\\Report_Game.txt"), "VRAM Total")) << "drawn with DirectDraw";

  // The next start asks nothing and draws with DirectDraw.
  cGameProcess again;
  ASSERT_TRUE(again.Start(dir));
  hwnd = WaitForWindow(again.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd);
  EXPECT_EQ(nullptr, WaitForWindow(again.pi.dwProcessId, "#32770", 200));
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, again.WaitExit(10000));
}

TEST_F(GameRun, CancelledDrawingModeDialogEndsTheStart) {
  const std::string dir = MakeProjectFolder("run_boot_cancel", {"Direct3D=2", "WindowMode=1"});
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND dialog = WaitForWindow(game.pi.dwProcessId, "#32770", kStartMs);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ("ゲーム開始", ItemText(dialog, 1000));
  EXPECT_EQ("次回からこのダイアログを表示しない", ItemText(dialog, 1004));
  SendDlgItemMessageA(dialog, 1001, BM_CLICK, 0, 0);
  EXPECT_EQ(0, game.WaitExit(10000));
  EXPECT_TRUE(ReadFileText(dir + "\\user_data\\Boot.dat").empty());
}

// Full screen on a display whose mode cannot be changed (this Xvfb): after
// Direct3D and DirectDraw both failed, a box tells the player to start in a
// window, and the program ends with a failure code.
TEST_F(GameRun, FullScreenThatCannotBeSetIsReported) {
  const std::string dir = MakeProjectFolder("run_fullscreen", {"Direct3D=1", "WindowMode=0"});
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND box = WaitForCaption(game.pi.dwProcessId, "エラー", kStartMs);
  ASSERT_NE(nullptr, box) << ReadFileText(dir + "\\EC_Game.txt");
  const std::string message = ItemText(box, 0xFFFF);
  EXPECT_TRUE(Contains(message, "画面モードを設定できませんでした！")) << message;
  EXPECT_TRUE(Contains(message, "WindowMode=1")) << message;
  // The box is painted: its text and button stand out from its face.
  cPicture shown;
  for (int i = 0; i < 30; ++i) {
    Sleep(100);
    shown = GrabWindow(box);
    if (shown.w > 0 && CountOther(shown, 0, 0, shown.w, shown.h, shown.At(shown.w / 2, shown.h / 2)) > 200 &&
        CountOther(shown, 0, 0, shown.w, shown.h, 0) > shown.w * shown.h / 2)
      break;
  }
  SavePng(shown, "run_fullscreen_box");
  ASSERT_GT(shown.w, 100);
  EXPECT_GT(CountOther(shown, 0, 0, shown.w, shown.h, 0), shown.w * shown.h / 2) << "a black box";
  EXPECT_GT(CountOther(shown, 0, 0, shown.w, shown.h, shown.At(shown.w / 2, shown.h / 2)), 200) << "an empty box";
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(1, game.WaitExit(10000));
  EXPECT_TRUE(Contains(ReadFileText(dir + "\\Report_Game.txt"), "WindowMode=1"));
}

// A project file that did not load whole is named and the game does not
// start on it, saying why, that it ends and what the player can do (a game
// reaches its players without the template folder); the file stays as it
// was (the game writes no project file).
TEST_F(GameRun, ADamagedProjectFileIsNamedAndTheGameDoesNotStart) {
  const std::string damaged =
      " が破損しています！\n読み込めない部分があるため、ゲームを終了します。このファイルは変更していません。\n"
      "バックアップから元に戻すか、ゲームをインストールし直して下さい。";
  const std::string held =
      " を読み込めません。\n他のプログラムが使用しているため、読み込めません。\nファイルは変更していません。ゲームを終了します。\n"
      "原因を取り除いてから、ゲームをもう一度起動して下さい。";
  const struct {
    const char* file;
    bool hold;  // else cut in half
    const std::string& says;
  } cases[] = {
      {"data\\WorldMap.dat", false, damaged},       {"data\\CommonPalette.csetq", false, damaged},
      {"data\\database\\Anime.dat", false, damaged}, {"data\\WorldMap.dat", true, held},
      {"data\\System.dat", true, held},              {"data\\database\\Sound.dat", true, held},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.hold ? " held" : " cut"));
    const std::string dir = MakeProjectFolder("run_damaged", {"Direct3D=1", "WindowMode=1"});
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "\\" + c.file;
    const std::string bytes = c.hold ? ReadFileText(path) : CutFileInHalf(path);
    ASSERT_FALSE(bytes.empty());
    // Held as a program does that shares it with no one.
    HANDLE holding = c.hold ? CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                            : INVALID_HANDLE_VALUE;
    if (c.hold) {
      ASSERT_NE(holding, INVALID_HANDLE_VALUE);
    }
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND box = WaitForCaption(game.pi.dwProcessId, "エラー", kStartMs);
    if (holding != INVALID_HANDLE_VALUE) CloseHandle(holding);
    ASSERT_NE(nullptr, box) << ReadFileText(dir + "\\Report_Game.txt");
    EXPECT_EQ(c.file + c.says, ItemText(box, 0xFFFF));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_NE(-1, game.WaitExit(10000));
    EXPECT_EQ(bytes, ReadFileText(path));
  }
}

// A palette picture the game cannot read stops the start with a box that
// names it and says what is wrong, on either back end, and the game ends
// cleanly (before, it ended after a few seconds without a word).
TEST_F(GameRun, APalettePictureOfAKindTheGameCannotReadIsNamed) {
  for (const char* direct3D : {"Direct3D=1", "Direct3D=0"}) {
    SCOPED_TRACE(direct3D);
    const std::string dir = MakeProjectFolder(std::string("run_palette_") + direct3D[9], {direct3D, "WindowMode=1"});
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "\\bmp\\plt\\Palette.bmp";
    std::string bytes = ReadFileText(path);
    ASSERT_GT(bytes.size(), 30u);
    bytes[28] = 64;  // bits per pixel
    bytes[29] = 0;
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), fp);
    fclose(fp);
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND box = WaitForCaption(game.pi.dwProcessId, "エラー", kStartMs);
    ASSERT_NE(nullptr, box) << ReadFileText(dir + "\\EC_Game.txt");
    EXPECT_EQ("bmp\\plt\\Palette.bmp は読み込めない形式の画像です！", ItemText(box, 0xFFFF));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // A second box would hold the exit.
    EXPECT_EQ(0, game.WaitExit(10000));
    EXPECT_TRUE(Contains(ReadFileText(dir + "\\Report_Game.txt"), "Palette.bmp は読み込めない形式の画像です！"));
  }
}

// Text pixels (near white) in the date and time part of slot row `row` of the
// title's slot list (top left 160,160, rows of 16).
int SlotTimeTextPixels(const cPicture& pic, int row) {
  int text = 0;
  for (int y = 160 + 16 * row; y < 175 + 16 * row; ++y)
    for (int x = 160 + 64; x < 160 + 320; ++x) {
      const uint32_t c = pic.At(x, y);
      text += (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200;
    }
  return text;
}

// The slot list of the title's "つづきから" on the screen: its window, whose
// rows the separator lines of colour 240 end, where the title shows its
// clouds and its name.
bool SlotListShown(const cPicture& pic, uint32_t separator) {
  return pic.w == 640 && CountOther(pic, 160, 160 + 15, 320, 1, separator) == 0 &&
         CountOther(pic, 160, 160 + 31, 320, 1, separator) == 0;
}

// A new game saved to slot 1 from the world-map menu is in the slot list of
// the next start, and "つづきから" loads it. Each key goes in once the game's
// frames show the scene that reads it, and each picture is taken once the
// frames show the scene it is of.
TEST_F(GameRun, SavedSlotComesBackAfterARestart) {
  const std::string dir = MakeProjectFolder("run_slots", {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
  ASSERT_FALSE(dir.empty());
  const std::string slotFile = dir + "\\user_data\\story\\Story01.dat";
  auto other = [](const cPicture& than) {
    return [&than](const cPicture& pic) { return !Blank(pic) && pic.px != than.px; };
  };
  {
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, hwnd);
    ASSERT_TRUE(game.WaitForState("title menu")) << game.LastFrame();
    const cPicture title = GrabWhen(hwnd, [](const cPicture& pic) { return !Blank(pic); });
    ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // "はじめから"
    ASSERT_TRUE(game.WaitForState("map walk")) << game.LastFrame();
    const cPicture map = GrabWhen(hwnd, other(title));
    EXPECT_NE(title.px, map.px) << "no world map";
    SavePng(map, "run_slots_1_map");
    ASSERT_TRUE(game.Tap(hwnd, 'X'));  // the world-map menu
    ASSERT_TRUE(game.WaitForState("menu menu")) << game.LastFrame();
    SavePng(GrabWhen(hwnd, other(map)), "run_slots_2_menu");
    ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // save: the slot list
    ASSERT_TRUE(game.WaitForState("menu save 1")) << game.LastFrame();
    ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // slot 1, the cursor on "やっぱりやめる"
    ASSERT_TRUE(game.WaitForState("menu save 2 1")) << game.LastFrame();
    SavePng(GrabClient(hwnd), "run_slots_4_confirm");
    ASSERT_TRUE(game.Tap(hwnd, VK_UP));  // "セーブする"
    ASSERT_TRUE(game.WaitForState("menu save 2 0")) << game.LastFrame();
    ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // saved; back to the list
    ASSERT_TRUE(game.WaitForState("menu save 1")) << game.LastFrame();
    SavePng(GrabClient(hwnd), "run_slots_5_saved");
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit(10000));
  }
  ASSERT_FALSE(ReadFileText(slotFile).empty()) << ReadFileText(dir + "\\Report_Game.txt");

  cGameProcess game;
  ASSERT_TRUE(game.Start(dir));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd);
  ASSERT_TRUE(game.WaitForState("title menu 0 0")) << game.LastFrame();
  const cPicture title = GrabWhen(hwnd, [](const cPicture& pic) { return !Blank(pic); });
  ASSERT_TRUE(game.Tap(hwnd, VK_DOWN));
  ASSERT_TRUE(game.WaitForState("title menu 0 1")) << game.LastFrame();
  ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // "つづきから"
  ASSERT_TRUE(game.WaitForState("title slots")) << game.LastFrame();
  const uint32_t separator = PaletteColour(dir, 240);
  const cPicture list = GrabWhen(hwnd, [&](const cPicture& pic) { return SlotListShown(pic, separator); });
  SavePng(list, "run_slots_list");
  ASSERT_TRUE(SlotListShown(list, separator)) << "no slot list";
  // Slot 1 shows the time of its save; slot 2, still empty, does not.
  EXPECT_GT(SlotTimeTextPixels(list, 0), 50);
  EXPECT_EQ(0, SlotTimeTextPixels(list, 1));
  ASSERT_TRUE(game.Tap(hwnd, 'Z'));  // load slot 1: the world map follows
  ASSERT_TRUE(game.WaitForState("map walk")) << game.LastFrame();
  const cPicture map = GrabWhen(hwnd, other(list));
  SavePng(map, "run_slots_loaded");
  EXPECT_NE(list.px, map.px);
  EXPECT_NE(title.px, map.px);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, game.WaitExit(10000));
}

// The data messages the editor received: {kind, value}.
typedef std::vector<std::pair<ULONG_PTR, int32_t>> cEditorMessages;

// The editor's frame window as the game looks for it.
struct cEditorWindow {
  HWND hwnd = nullptr;
  static cEditorMessages& Got() {
    static cEditorMessages s;
    return s;
  }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COPYDATA) {
      auto* data = reinterpret_cast<COPYDATASTRUCT*>(l);
      int32_t value = -1;
      if (data->cbData == 4) memcpy(&value, data->lpData, 4);
      Got().push_back({data->dwData, value});
      return 1;
    }
    return DefWindowProcA(h, m, w, l);
  }
  cEditorWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "Tessaly_Editor";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, "Tessaly_Editor", "Tessaly", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~cEditorWindow() { DestroyWindow(hwnd); }
  void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(10);
    }
  }
  // The game's messages are answered while the test waits for a window of it.
  template <class Find>
  HWND PumpUntil(Find find) {
    for (int i = 0; i < 200; ++i) {
      Pump(50);
      if (HWND h = find()) return h;
    }
    return nullptr;
  }
  int PumpUntilExit(cGameProcess& game) {
    for (int i = 0; i < 200 && game.Running(); ++i) Pump(50);
    return game.WaitExit(1000);
  }
};

TEST_F(GameRun, EditorHearsStartAndEndOfATestPlay) {
  const std::string dir = MakeProjectFolder("run_editor", {"Direct3D=1", "WindowMode=1"});
  cEditorWindow editor;
  ASSERT_NE(nullptr, editor.hwnd);
  cEditorWindow::Got().clear();
  cGameProcess game;
  // The editor starts the game with SW_SHOW and a stage path; this one is missing.
  ASSERT_TRUE(game.Start(dir, "\"data\\mapq\\no stage.mapq_776\"", SW_SHOW));
  HWND hwnd = editor.PumpUntil([&] { return WaitForWindow(game.pi.dwProcessId, "Tessaly", 0); });
  ASSERT_NE(nullptr, hwnd);
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, editor.PumpUntilExit(game)) << ReadFileText(dir + "\\EC_Game.txt");
  EXPECT_EQ((cEditorMessages{{1, 1}, {0, 1}}), cEditorWindow::Got());
  // The missing stage is only logged; the game started normally.
  EXPECT_TRUE(Contains(ReadFileText(dir + "\\Report_Game.txt"), "「data\\mapq\\no stage.mapq_776」の読み込みに失敗しました！"));
}

TEST_F(GameRun, WrongModeIsRefusedAndTheEditorIsTold) {
  // A window of 16 bits on the 24-bit test desktop.
  const std::string dir = MakeProjectFolder("run_badmode", {"Direct3D=1", "WindowMode=1", "Bpp=16"});
  cEditorWindow editor;
  cEditorWindow::Got().clear();
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir, "", SW_SHOW));
  HWND box = editor.PumpUntil([&] { return WaitForCaption(game.pi.dwProcessId, "エラー", 0); });
  ASSERT_NE(nullptr, box);
  const std::string message = ItemText(box, 0xFFFF);
  EXPECT_TRUE(Contains(message, "ウインドウモードでは")) << message;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(0, editor.PumpUntilExit(game));
  // Started, then a failed start.
  EXPECT_EQ((cEditorMessages{{1, 1}, {0, 0}}), cEditorWindow::Got());
}

}  // namespace
