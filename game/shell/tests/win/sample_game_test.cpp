// The sample game end to end, on a fresh copy of the generated default
// project, as a player meets it: the title, "はじめから", the world map and
// stage 1; then stage 1 played to its CLEAR! by its intended key sequence.
// The screenshots stay in the test's folder (sample_*.png) for a person.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "game/shell/tests/win/game_process.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "tools/make_default/sample_game.h"

using namespace game_test;

namespace {

constexpr DWORD kStartMs = 20000;

void Hold(WORD vk, DWORD ms) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  SendInput(1, &in, sizeof(INPUT));
  Sleep(ms);
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof(INPUT));
  Sleep(150);
}

class SampleGame : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
  void Start(const std::string& name) {
    m_strDir = MakeProjectFolder(name, {"Direct3D=1", "WindowMode=1", "ShowFps=0"});
    ASSERT_FALSE(m_strDir.empty());
    SetEnvironmentVariableA("TESSALY_DIGEST", (m_strDir + "\\digest.txt").c_str());
    ASSERT_TRUE(m_Game.Start(m_strDir));
    SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
    m_hWnd = WaitForWindow(m_Game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, m_hWnd) << ReadFileText(m_strDir + "\\Report_Game.txt");
  }
  // Title -> "はじめから" -> world map -> stage 1, a screenshot of each.
  void IntoStageOne(const std::string& name, cPicture* stage) {
    const cPicture title = Settled(m_hWnd);
    SavePng(title, name + "_1_title");
    ASSERT_FALSE(Blank(title)) << "no title";
    Tap(m_hWnd, 'Z');  // "はじめから"
    const cPicture map = Settled(m_hWnd);
    SavePng(map, name + "_2_world_map");
    ASSERT_FALSE(Blank(map));
    EXPECT_NE(title.px, map.px) << "no world map";
    // One step right onto stage 1: the game asks whether to play it, the
    // cursor on the refusal.
    Hold(VK_RIGHT, 400);
    SavePng(Settled(m_hWnd), name + "_2_confirm");
    Tap(m_hWnd, VK_UP);
    Settled(m_hWnd);
    Hold('Z', 300);
    // Stage 1 plays: its frames of play reach the digest log.
    for (int i = 0; i < 300 && Digests().size() < 30; ++i) Sleep(50);
    ASSERT_GE(Digests().size(), 30u) << "stage 1 does not play";
    *stage = GrabClient(m_hWnd);
    SavePng(*stage, name + "_3_stage");
    EXPECT_NE(map.px, stage->px) << "no stage";
  }
  std::vector<std::string> Digests() const { return ReadLines(m_strDir + "\\digest.txt"); }
  static double HeroX(const std::string& digest) {
    const size_t at = digest.find(" hero=(");
    return at == std::string::npos ? -1 : atof(digest.c_str() + at + 7);
  }
  void Close() {
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, m_Game.WaitExit(10000));
  }
  std::string m_strDir;
  cGameProcess m_Game;
  HWND m_hWnd = nullptr;
};

TEST_F(SampleGame, TitleNewGameWorldMapAndStageOne) {
  Start("sample");
  cPicture stage;
  IntoStageOne("sample", &stage);
  // The hero walks right as the player holds Right.
  const double before = HeroX(Digests().back());
  Hold(VK_RIGHT, 1500);
  SavePng(GrabClient(m_hWnd), "sample_4_walked");
  EXPECT_GT(HeroX(Digests().back()), before + 60) << Digests().back();
  EXPECT_TRUE(m_Game.Running());
  Close();
  EXPECT_EQ(std::string::npos, ReadFileText(m_strDir + "\\Report_Game.txt").find("読み込みに失敗")) << "a load failed";
  // The stage asked the main window for its music ("ステージ", entry 5).
  const std::string trace = ReadFileText(m_strDir + "\\EC_Game.txt");
  EXPECT_NE(std::string::npos, trace.find("PlayBgm 4 5")) << trace;
}

// Share of the pixels that two pictures of the same size have in common.
double Alike(const cPicture& a, const cPicture& b) {
  if (a.w != b.w || a.h != b.h || a.px.empty()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < a.px.size(); ++i) same += a.px[i] == b.px[i];
  return static_cast<double>(same) / a.px.size();
}

// Space pauses story play; "しゅうりょう", the entry above the cursor's
// "つづける", leaves the stage for the title, and the game goes on there.
TEST_F(SampleGame, ThePauseMenusQuitLeavesForTheTitle) {
  Start("sample_quit");
  const cPicture title = Settled(m_hWnd);
  cPicture stage;
  IntoStageOne("sample_quit", &stage);
  // A loaded machine can let a short tap fall between two frames: each key
  // is tapped until the screen answers. The pause hides the status window
  // at the top (the sample hides the placed objects while paused).
  const uint32_t status = stage.At(10, 10);
  cPicture paused = GrabClient(m_hWnd);
  for (int i = 0; i < 10 && paused.At(10, 10) == status; ++i) {
    Tap(m_hWnd, VK_SPACE);
    paused = Settled(m_hWnd);
  }
  SavePng(paused, "sample_quit_4_pause");
  ASSERT_NE(status, paused.At(10, 10)) << "no pause";
  EXPECT_GT(Alike(paused, stage), 0.5) << "the stage's background is not behind the pause menu";
  // The cursor arrow leaves "つづける" for the row above: the first column of
  // the menu window (x 264, rows of 16 from y 272).
  auto arrowUp = [&](const cPicture& now) {
    int moved = 0;
    for (int y = 272; y < 288; ++y)
      for (int x = 264; x < 280; ++x) moved += now.At(x, y) != paused.At(x, y);
    return moved > 20;
  };
  cPicture now = paused;
  for (int i = 0; i < 5 && !arrowUp(now); ++i) {
    Tap(m_hWnd, VK_UP);
    now = GrabClient(m_hWnd);
  }
  ASSERT_TRUE(arrowUp(now)) << "the cursor did not move up";
  cPicture after = now;
  for (int i = 0; i < 5 && Alike(after, title) <= 0.9; ++i) {
    Tap(m_hWnd, 'Z');
    after = Settled(m_hWnd);
  }
  SavePng(after, "sample_quit_5_title");
  EXPECT_GT(Alike(after, title), 0.9) << "not back at the title";
  EXPECT_TRUE(m_Game.Running());
  Close();
}

// Stage 1 cleared as its key sequence plays it: the goal flag is an item, so
// the clear needs the item pickup of stage play.
TEST_F(SampleGame, StageOneReachesClearWithScore) {
  { cStageScene installs; }  // the scene installs the passes the game has
  if (!StagePasses().lpfnItemPickup) GTEST_SKIP() << "stage play has no item pickup pass yet";
  Start("sample_clear");
  cPicture stage;
  IntoStageOne("sample_clear", &stage);
  // The sequence in real time: Right held, Z held 24 of every 40 frames.
  auto key = [](WORD vk, bool down) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof(INPUT));
  };
  const std::string digest = m_strDir + "\\digest.txt";
  auto cleared = [&] { return ReadFileText(digest).find("step=4 ") != std::string::npos; };
  key(VK_RIGHT, true);
  bool zDown = false;
  const DWORD start = GetTickCount();
  while (!cleared() && GetTickCount() - start < 40000) {
    const int32_t frame = static_cast<int32_t>((GetTickCount() - start) * 60 / 1000);
    const bool z = (Stage1KeysAt(frame % kStage1KeyFrames) & kSampleKeyJump) != 0;
    if (z != zDown) key('Z', zDown = z);
    Sleep(10);
  }
  key('Z', false);
  key(VK_RIGHT, false);
  ASSERT_TRUE(cleared()) << "stage 1 not cleared";
  Sleep(3500);  // the CLEAR! banner and the ranking result
  SavePng(GrabClient(m_hWnd), "sample_clear_4_clear");
  const std::string text = ReadFileText(digest);
  const size_t at = text.find("step=4 ");
  const size_t score = text.find(" score=", at);
  ASSERT_NE(std::string::npos, score);
  EXPECT_GT(atoi(text.c_str() + score + 7), 0) << "no score at the clear";
  Tap(m_hWnd, 'Z');  // on past the clear
  EXPECT_TRUE(m_Game.Running());
  Close();
}

}  // namespace
