// Game.exe started with a stage file on its command line, under Wine with
// Xvfb: it goes straight into the stage and plays it, and Esc closes it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "game/shell/tests/win/game_process.h"
#include "game/stage/tests/stage_build.h"

using namespace game_test;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A floor of blocks, the hero standing on it and a character further right.
cStage FloorStage() {
  cStage stage = MakeStage(20, 15, 3, 12);
  for (int x = 0; x < 20; ++x) {
    cEdBlock b;
    b.m_GraphicNo = 1;
    b.m_X = static_cast<int16_t>(x);
    b.m_Y = 13;
    stage.m_BlockGrid.push_back(b);
  }
  PlaceEnemy(stage, 12, 12);
  return stage;
}

class StageRun : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
};

TEST_F(StageRun, AStageOnTheCommandLineIsPlayedAtOnceAndEscClosesIt) {
  const std::string dir = MakeProjectFolder("stage_run", {"Direct3D=1", "WindowMode=1"});
  ASSERT_FALSE(dir.empty());
  cStage stage = FloorStage();
  ASSERT_EQ(1, WriteStageFile(stage, dir + "\\data\\mapq\\floor.mapq_776", 776));

  cGameProcess game;
  ASSERT_TRUE(game.Start(dir, "data\\mapq\\floor.mapq_776"));
  HWND hwnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, hwnd) << ReadFileText(dir + "\\Report_Game.txt");
  // The stage scene's frames: the field (black until its drawing passes are
  // in) and the test-play hint at the bottom, "スペースキーで終了".
  auto inStage = [](const cPicture& pic) {
    return pic.w == 640 && pic.At(320, 240) == 0 && CountOther(pic, 200, 448, 240, 28, 0) > 20;
  };
  cPicture shot;
  for (int i = 0; i < 200 && !inStage(shot); ++i) {
    Sleep(100);
    shot = GrabClient(hwnd);
  }
  SavePng(shot, "stage_run_play");
  ASSERT_TRUE(inStage(shot)) << "no stage frame";
  // Straight into play: the game's first frame is one of the stage scene, not
  // of the title. (Its start banner shows after the fade-in: only a test play
  // the editor started goes without, and a grab may come before or after.)
  const std::vector<std::string> frames = ReadLines(dir + "\\frames.txt");
  ASSERT_FALSE(frames.empty()) << "no frame traced";
  EXPECT_EQ(0u, frames.front().find("1 stage ")) << frames.front();
  EXPECT_TRUE(game.Running());

  PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(0, game.WaitExit(10000));
  const std::string report = ReadFileText(dir + "\\Report_Game.txt");
  EXPECT_FALSE(Contains(report, "読み込みに失敗")) << report;
  EXPECT_FALSE(Contains(report, "未対応")) << report;
  const std::string trace = ReadFileText(dir + "\\EC_Game.txt");
  EXPECT_TRUE(Contains(trace, "Out SetStage")) << trace;
  EXPECT_TRUE(Contains(trace, "WM_DESTROY")) << trace;
}

}  // namespace
