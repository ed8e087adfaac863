// Game.exe playing a stage whose character says something at once: the
// message window shows over the frozen stage on the pause thread, the
// advance key closes it, and closing the game while it shows ends the job
// first and then the game in order.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "datamodel/command_kinds.h"
#include "game/shell/tests/win/game_process.h"
#include "game/stage/tests/stage_build.h"

using namespace game_test;

namespace {

cEdCommand Command(int kind, std::initializer_list<int32_t> params) {
  cEdCommand c;
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Params.assign(static_cast<size_t>(c.KindDesc().nParamCount), 0);
  size_t i = 0;
  for (int32_t p : params) c.m_Params.At(i++) = p;
  return c;
}

// The hero, and a character beside it whose flow shows a framed message at
// the screen's centre until the advance key, once.
cStage TalkStage() {
  cStage stage = MakeStage(20, 15, 3, 12);
  cEdChara& talker = PlaceEnemy(stage, 6, 12);
  cEdCommand say = Command(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0});
  say.m_Text = "こんにちは！\nZで閉じる";
  cEdFlow f;
  f.m_Timing = 0;
  f.m_Commands.assign({say, Command(CMD_FLOW_OP, {5, 0, 0, 0})});
  talker.m_Flows.assign({f});
  return stage;
}

// A frame of the stage scene: the status window on top, the field (black: the
// test stage has no background) and the test-play hint at the bottom.
bool InStage(const cPicture& pic) {
  return pic.w == 640 && pic.At(10, 100) == 0 && CountOther(pic, 200, 448, 240, 28, 0) > 20;
}

// Pixels of the message window at the screen's centre.
int WindowPixels(const cPicture& pic) { return InStage(pic) ? CountOther(pic, 200, 200, 240, 80, 0) : 0; }

// The waits below end as soon as the game is there, and their bound only
// guards against a hang: under Wine the game draws through a software
// renderer, and on a machine of two cores busy with other work it runs a
// couple of frames a second, so the message comes a minute after the start.
constexpr int kHangTenths = 1200;

// Waits until the game's trace has the line.
bool WaitForTrace(const std::string& dir, const char* line) {
  for (int i = 0; i < kHangTenths; ++i) {
    if (ReadFileText(dir + "\\EC_Game.txt").find(line) != std::string::npos) return true;
    Sleep(100);
  }
  return false;
}

// Waits until a stage frame shows the window.
cPicture WaitForWindowShown(HWND hwnd) {
  cPicture pic;
  for (int i = 0; i < kHangTenths && WindowPixels(pic) <= 100; ++i) {
    Sleep(100);
    pic = GrabClient(hwnd);
  }
  return pic;
}

class MsgRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
  std::string Project(const char* name) {
    const std::string dir = MakeProjectFolder(name, {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
    cStage stage = TalkStage();
    if (dir.empty() || !WriteStageFile(stage, dir + "\\data\\mapq\\talk.mapq_776", 776)) return "";
    return dir;
  }
};

TEST_F(MsgRun, TheAdvanceKeyEndsTheMessageJob) {
  const std::string dir = Project("msg_run_key");
  ASSERT_FALSE(dir.empty());
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir, "data\\mapq\\talk.mapq_776"));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
  const cPicture shown = WaitForWindowShown(hwnd);
  SavePng(shown, "msg_run_shown");
  ASSERT_GT(WindowPixels(shown), 100) << "no message window";
  // The advance key ends the job and the window goes: a close asked for
  // afterwards finds no pause thread. The window shows from the frame of the
  // command, the job that waits for the key begins once it has opened, and
  // the key counts once the job has run a frame: the player presses until
  // the job has ended.
  ASSERT_TRUE(WaitForTrace(dir, "thPause Start")) << "no message job";
  bool ended = false;
  for (int i = 0; i < kHangTenths / 2 && !ended; ++i) {
    Tap(hwnd, 'Z');
    Sleep(200);
    ended = ReadFileText(dir + "\\EC_Game.txt").find("thPause End") != std::string::npos;
  }
  ASSERT_TRUE(ended) << "the message job did not end";
  // Play goes on without the window. The display shows a frame some time
  // after the game presents it, and a grab can catch one half drawn or one
  // from before the job ended: frames of play come first, and the test then
  // looks, for as long as a loaded machine may take, for a whole stage frame
  // without the window.
  ASSERT_TRUE(game.WaitFrames(3)) << game.LastFrame();
  const cPicture after =
      GrabWhen(hwnd, [](const cPicture& pic) { return InStage(pic) && WindowPixels(pic) <= 100; });
  SavePng(after, "msg_run_closed");
  ASSERT_TRUE(InStage(after)) << "no stage frame after the message";
  EXPECT_LE(WindowPixels(after), 100) << "the message window is still shown";
  EXPECT_TRUE(game.Running());
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  // Every surface of play is released before the drawing layer ends, or it
  // would wait for its leak box.
  ASSERT_EQ(0, game.WaitExit(10000)) << ReadFileText(dir + "\\EC_Game.txt");
  const std::string trace = ReadFileText(dir + "\\EC_Game.txt");
  EXPECT_EQ(trace.find("WM_CLOSE thPause.m_hThread"), std::string::npos) << trace;
}

TEST_F(MsgRun, ClosingWhileAMessageShowsEndsTheJobAndThenTheGame) {
  const std::string dir = Project("msg_run_close");
  ASSERT_FALSE(dir.empty());
  cGameProcess game;
  ASSERT_TRUE(game.Start(dir, "data\\mapq\\talk.mapq_776"));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
  ASSERT_GT(WindowPixels(WaitForWindowShown(hwnd)), 100) << "no message window";
  // The job that waits for the key starts once the window has opened (its
  // first 10 frames).
  ASSERT_TRUE(WaitForTrace(dir, "thPause Start")) << "no message job";
  PostMessageA(hwnd, WM_CLOSE, 0, 0);
  ASSERT_EQ(0, game.WaitExit(10000)) << ReadFileText(dir + "\\EC_Game.txt");
  const std::string trace = ReadFileText(dir + "\\EC_Game.txt");
  // The close found the pause thread running, ended it, and came again.
  const size_t job = trace.find("WM_CLOSE thPause.m_hThread");
  EXPECT_NE(job, std::string::npos) << trace;
  EXPECT_NE(trace.find("WM_DESTROY", job == std::string::npos ? 0 : job), std::string::npos) << trace;
}

}  // namespace
