// A play typed into Game.exe as a player types it, across a pause menu held
// open, the hero's death and a retry from the pause menu, saved with the
// game's own replay save; the replay played back by Game.exe's replay mode and
// by the native headless runner gives the same digest at every frame of play.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/shell/tests/win/game_process.h"
#include "tools/testing/dialog_answer.h"

using namespace game_test;

namespace {

// The plays of a digest log: each starts at its frame 1.
std::vector<std::vector<std::string>> Plays(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> plays;
  for (const std::string& l : lines) {
    if (l.find(" frame=1 ") != std::string::npos || plays.empty()) plays.emplace_back();
    plays.back().push_back(l);
  }
  return plays;
}

// The game's window, brought back to the front after its file dialogs.
HWND s_hGame = nullptr;

// Waits until the game's file dialog has gone and the game's window has the
// focus again: Wine takes the keyboard state from the X server when the focus
// comes back, which forgets keys typed down before.
void AfterDialog(const char* title) {
  for (int i = 0; i < 200 && FindWindowA("#32770", title); ++i) Sleep(20);
  SetForegroundWindow(s_hGame);
  Sleep(300);
}

// Holds a key until the game's file dialog of that title opens (a file dialog
// of the game stops its frames; the key is read once a frame).
void PressForDialog(WORD vk, const char* title) {
  Key(vk, true);
  for (int i = 0; i < 150 && !FindWindowA("#32770", title); ++i) Sleep(20);
  Key(vk, false);
}

size_t LineCount(const std::string& path) { return ReadLines(path).size(); }

// Opens the pause menu, which opens on "つづける", its second row.
void Pause(cGameProcess& game) {
  ASSERT_TRUE(game.Tap(s_hGame, VK_SPACE));
  ASSERT_TRUE(game.WaitForState("stage pause 1 1")) << game.LastFrame();
}

// Walks right and jumps for about `frames` frames of play, as the sample's
// stages are played: counted in the game's frames, so that a busy machine,
// which runs fewer frames a second, jumps as high and walks as far.
void WalkAndJump(cGameProcess& game, size_t frames) {
  Key(VK_RIGHT, true);
  for (size_t f = 0; f < frames; f += 42) {
    Key('Z', true);
    game.WaitFrames(24);
    Key('Z', false);
    game.WaitFrames(18);
  }
}

// The native headless runner on a replay, its digests without their numbers.
std::vector<std::string> HeadlessReplay(const std::string& project, const std::string& replay) {
  const std::string out = project + "\\headless_" + replay + ".txt";
  DeleteFileA(out.c_str());
  const std::string cmd = "/bin/sh -c \"'" + std::string(TESSALY_STAGE_RUNNER) + "' '" + UnixName(project) +
                          "' 'user_data\\recq\\" + replay + "' > '" + UnixName(out) + ".part' && mv '" +
                          UnixName(out) + ".part' '" + UnixName(out) + "'\"";
  if (!RunUnixCommand(cmd)) return {};
  for (int i = 0; i < 600 && GetFileAttributesA(out.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  std::vector<std::string> lines;
  for (const std::string& l : ReadLines(out)) lines.push_back(l.substr(l.find(' ') + 1));
  return lines;
}

// Waits for Game.exe to end after its close; one that stays is ended, so
// that the comparisons below still run.
void EndGame(cGameProcess& game) {
  const int code = game.WaitExit(10000);
  EXPECT_EQ(0, code) << "Game.exe did not end with 0 after its close";
  if (code != 0) game.Kill();
}

class ReplayDeterminism : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
};

TEST_F(ReplayDeterminism, TypedPlayReplaysIdenticallyInTheGameAndHeadless) {
  std::string runner = "Z:" + std::string(TESSALY_STAGE_RUNNER);
  for (char& c : runner)
    if (c == '/') c = '\\';
  if (GetFileAttributesA(runner.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "the native build's stage_runner is not built";
  const std::string dir = MakeProjectFolder("determinism", {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
  ASSERT_FALSE(dir.empty());
  const std::string liveLog = dir + "\\live_digest.txt";
  const std::string replayLog = dir + "\\replay_digest.txt";
  CreateDirectoryA((dir + "\\user_data\\recq").c_str(), nullptr);

  {
    SetEnvironmentVariableA("TESSALY_DIGEST", liveLog.c_str());
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir, "data\\mapq\\w2-1.mapq"));
    HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
    s_hGame = hwnd;
    SetForegroundWindow(hwnd);
    // A loaded machine takes its time over the first frames.
    for (int i = 0; i < 1200 && LineCount(liveLog) < 5; ++i) Sleep(50);
    ASSERT_GE(LineCount(liveLog), 5u) << "no frame of play";
    // Play 1: on to the first pit, with the pause menu held open on the way.
    WalkAndJump(game, 84);
    Key(VK_RIGHT, false);
    ASSERT_NO_FATAL_FAILURE(Pause(game));
    Sleep(300 + GetTickCount() % 400);  // a varying number of frames
    ASSERT_TRUE(game.Tap(hwnd, 'X'));     // back to play
    ASSERT_TRUE(game.WaitForState("stage play")) << game.LastFrame();
    for (int i = 0; i < 40 && Plays(ReadLines(liveLog)).size() < 2; ++i) WalkAndJump(game, 42);
    Key(VK_RIGHT, false);
    ASSERT_GE(Plays(ReadLines(liveLog)).size(), 2u) << "the hero did not die";
    // Play 2: F2 saves play 1; then a while of play, and the pause menu's retry.
    {
      testing_util::cDialogAnswer save("リプレイファイルの保存", "death.recq_776");
      PressForDialog(VK_F2, "リプレイファイルの保存");
    }
    AfterDialog("リプレイファイルの保存");
    WalkAndJump(game, 84);
    Key(VK_RIGHT, false);
    ASSERT_NO_FATAL_FAILURE(Pause(game));
    Sleep(200 + GetTickCount() % 300);
    ASSERT_TRUE(game.Tap(hwnd, VK_DOWN));  // from "つづける" to "リトライ"
    ASSERT_TRUE(game.WaitForState("stage pause 1 2")) << game.LastFrame();
    SavePng(GrabClient(hwnd), "determinism_pause_menu");
    ASSERT_TRUE(game.Tap(hwnd, 'Z'));
    ASSERT_TRUE(game.WaitForState("stage banner")) << game.LastFrame();
    SavePng(GrabClient(hwnd), "determinism_retry");
    for (int i = 0; i < 600 && Plays(ReadLines(liveLog)).size() < 3; ++i) Sleep(50);
    Sleep(500);
    {
      testing_util::cDialogAnswer save("リプレイファイルの保存", "retry.recq_776");
      PressForDialog(VK_F2, "リプレイファイルの保存");
    }
    AfterDialog("リプレイファイルの保存");
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    EndGame(game);
  }
  const auto live = Plays(ReadLines(liveLog));
  ASSERT_GE(live.size(), 3u);
  ASSERT_FALSE(ReadFileText(dir + "\\user_data\\recq\\death.recq_776").empty());
  ASSERT_FALSE(ReadFileText(dir + "\\user_data\\recq\\retry.recq_776").empty());

  // The replay of play 1 in Game.exe's replay mode, from the title.
  {
    SetEnvironmentVariableA("TESSALY_DIGEST", replayLog.c_str());
    cGameProcess game;
    ASSERT_TRUE(game.Start(dir));
    HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, hwnd);
    s_hGame = hwnd;
    SetForegroundWindow(hwnd);
    ASSERT_TRUE(game.WaitForState("title menu 0 0")) << game.LastFrame();
    // The free-play chooser lists the stages of data\mapq and the replays;
    // cancelled, it leaves the title as it was.
    for (int row = 1; row <= 3; ++row) {  // "フリー"
      ASSERT_TRUE(game.Tap(hwnd, VK_DOWN));
      ASSERT_TRUE(game.WaitForState("title menu 0 " + std::to_string(row))) << game.LastFrame();
    }
    std::vector<std::string> stages;
    {
      testing_util::cDialogAnswer load("ステージファイルの読み込み", nullptr, true, true);
      PressForDialog('Z', "ステージファイルの読み込み");
      for (int i = 0; i < 500 && FindWindowA("#32770", "ステージファイルの読み込み"); ++i) Sleep(20);
      stages = load.Listed();
    }
    AfterDialog("ステージファイルの読み込み");
    for (const char* stage : {"w1-1.mapq_776", "w2-1.mapq_776", "c01-1.mapq_776"})
      EXPECT_NE(stages.end(), std::find(stages.begin(), stages.end(), stage)) << stage << ": " << stages.size() << " listed";
    ASSERT_TRUE(game.Tap(hwnd, VK_DOWN));  // "リプレイ"
    ASSERT_TRUE(game.WaitForState("title menu 0 4")) << game.LastFrame();
    SavePng(GrabClient(hwnd), "determinism_title_replay");
    std::vector<std::string> listed;
    {
      testing_util::cDialogAnswer load("リプレイファイルの読み込み", "death.recq_776", true, true);
      PressForDialog('Z', "リプレイファイルの読み込み");
      // Answered (the names were read first) once the dialog has gone.
      for (int i = 0; i < 500 && FindWindowA("#32770", "リプレイファイルの読み込み"); ++i) Sleep(20);
      listed = load.Listed();
    }
    // The chooser lists the replays of its folder.
    auto shown = [&](const char* name) {
      for (const std::string& l : listed)
        if (l == name || l + ".recq_776" == name) return true;
      return false;
    };
    EXPECT_TRUE(shown("death.recq_776") && shown("retry.recq_776")) << listed.size() << " listed";
    s_hGame = nullptr;
    // The replay plays in real time, slower on a loaded machine.
    for (int i = 0; i < 2400 && Plays(ReadLines(replayLog)).size() < 2; ++i) Sleep(50);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    EndGame(game);
  }
  SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
  const auto replayed = Plays(ReadLines(replayLog));
  ASSERT_GE(replayed.size(), 1u);
  EXPECT_EQ(live[0], replayed[0]) << "Game.exe's replay parts from the play";

  // Both replays headless, on the native build.
  EXPECT_EQ(live[0], HeadlessReplay(dir, "death.recq_776")) << "the headless replay parts from the play";
  EXPECT_EQ(live[1], HeadlessReplay(dir, "retry.recq_776")) << "the headless replay parts from the play";
}

}  // namespace
