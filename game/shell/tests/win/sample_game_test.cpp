// The sample game end to end, on a fresh copy of the generated default
// project, as a player meets it: the title, "はじめから", the world map and
// stage 1; then stage 1 played to its CLEAR! by its intended key sequence.
// The screenshots stay in the test's folder (sample_*.png) for a person.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/stage.h"
#include "game/shell/tests/win/game_process.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/make_default/sample_game.h"

using namespace game_test;

namespace {

void Hold(WORD vk, DWORD ms) {
  Key(vk, true);
  Sleep(ms);
  Key(vk, false);
  Sleep(150);
}

// Two numbers after `key` ("c1=(", "scroll=(") in a digest line.
bool PairAfter(const std::string& line, const char* key, double* a, double* b) {
  const size_t at = line.find(key);
  return at != std::string::npos && sscanf(line.c_str() + at + strlen(key), "%lf,%lf", a, b) == 2;
}

// Pixels that differ between two pictures in a rectangle.
int Changed(const cPicture& a, const cPicture& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(a.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(a.w, x1); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

class SampleGame : public testing::Test {
 protected:
  static void SetUpTestSuite() { LeaveGameWindowsUnmanaged(); }
  void Start(const std::string& name, const char* direct3D = "Direct3D=1") {
    m_strDir = MakeProjectFolder(name, {direct3D, "WindowMode=1", "ShowFps=0"});
    ASSERT_FALSE(m_strDir.empty());
    SetEnvironmentVariableA("TESSALY_DIGEST", (m_strDir + "\\digest.txt").c_str());
    ASSERT_TRUE(m_Game.Start(m_strDir));
    SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
    m_hWnd = WaitForWindow(m_Game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, m_hWnd) << ReadFileText(m_strDir + "\\Report_Game.txt");
  }
  // Title -> "はじめから" -> world map -> stage 1, a screenshot of each.
  void IntoStageOne(const std::string& name, cPicture* stage) {
    // Each key changes the screen: tapped until it does.
    const cPicture title = Settled(m_hWnd);
    SavePng(title, name + "_1_title");
    ASSERT_FALSE(Blank(title)) << "no title";
    const cPicture map = TapUntilChanged(m_hWnd, 'Z', title);  // "はじめから"
    SavePng(map, name + "_2_world_map");
    ASSERT_FALSE(Blank(map));
    EXPECT_NE(title.px, map.px) << "no world map";
    // One step right onto stage 1: the game asks whether to play it, the
    // cursor on the refusal; up onto "ステージに挑む". The map hero steps
    // in place all the time: only the menu below it counts.
    const RECT menu = {224, 256, 384, 296};
    const cPicture confirm = TapUntilChanged(m_hWnd, VK_RIGHT, map, menu);
    SavePng(confirm, name + "_2_confirm");
    TapUntilChanged(m_hWnd, VK_UP, confirm, menu);
    // Stage 1 plays: its frames of play reach the digest log (after the start
    // banner, which a loaded machine draws slowly).
    for (int tap = 0; tap < 3 && Digests().empty(); ++tap) {
      Hold('Z', 300);
      for (int i = 0; i < 400 && Digests().empty(); ++i) Sleep(50);
    }
    for (int i = 0; i < 600 && Digests().size() < 30; ++i) Sleep(50);
    ASSERT_GE(Digests().size(), 30u) << "stage 1 does not play";
    *stage = GrabClient(m_hWnd);
    SavePng(*stage, name + "_3_stage");
    EXPECT_NE(map.px, stage->px) << "no stage";
  }

  std::vector<std::string> Digests() const { return ReadLines(m_strDir + "\\digest.txt"); }
  // Plays a stage's key sequence one key state per frame of play, counted
  // from the first frame of play at or after digest line `from`, until
  // `done` is true of the digests or `ms` have passed; with `repeat` the
  // sequence's repeated part goes on past its end. `poll` sees every look at
  // the digests. Answers the digests of the last look.
  std::vector<std::string> PlayKeys(const SampleKeySequence& keys, size_t from, bool repeat,
                                    const std::function<bool(const std::vector<std::string>&)>& done, DWORD ms,
                                    const std::function<void(const std::vector<std::string>&)>& poll = nullptr) {
    static const WORD kVks[4] = {VK_RIGHT, 'Z', VK_LEFT, 'X'};
    int32_t held = 0;
    std::vector<std::string> lines;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      lines = Digests();
      if (done(lines)) break;
      size_t play = from;
      while (play < lines.size() && lines[play].find("step=2 ") == std::string::npos) ++play;
      int32_t frame = static_cast<int32_t>(lines.size() > play ? lines.size() - play : 0);
      if (repeat && keys.period > 0 && frame >= keys.frames)
        frame = keys.repeatFrom + (frame - keys.repeatFrom) % keys.period;
      const int32_t want = SampleKeysAt(keys, frame);
      for (int k = 0; k < 4; ++k)
        if ((want ^ held) & (1 << k)) Key(kVks[k], (want >> k) & 1);
      held = want;
      if (poll) poll(lines);
      Sleep(5);
    }
    for (int k = 0; k < 4; ++k)
      if (held & (1 << k)) Key(kVks[k], false);
    return lines;
  }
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
  ASSERT_NO_FATAL_FAILURE(IntoStageOne("sample", &stage));
  // The hero walks right as the player holds Right, in its walking pattern
  // (one screenshot is taken mid-stride).
  const double before = HeroX(Digests().back());
  // Held for 1.5 s, or longer where a loaded machine draws fewer frames.
  Key(VK_RIGHT, true);
  const DWORD start = GetTickCount();
  bool bStride = false;
  while (GetTickCount() - start < 1500 || (HeroX(Digests().back()) <= before + 60 && GetTickCount() - start < 15000)) {
    if (!bStride && GetTickCount() - start >= 1000) {
      SavePng(GrabClient(m_hWnd), "sample_4_walking");
      bStride = true;
    }
    Sleep(50);
  }
  Key(VK_RIGHT, false);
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
  ASSERT_NO_FATAL_FAILURE(IntoStageOne("sample_quit", &stage));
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
  ASSERT_NO_FATAL_FAILURE(IntoStageOne("sample_clear", &stage));
  // The sequence in real time: Right held, Z held 24 of every 40 frames.
  const std::string digest = m_strDir + "\\digest.txt";
  auto cleared = [&] { return ReadFileText(digest).find("step=4 ") != std::string::npos; };
  Key(VK_RIGHT, true);
  bool zDown = false;
  const DWORD start = GetTickCount();
  while (!cleared() && GetTickCount() - start < 40000) {
    const int32_t frame = static_cast<int32_t>((GetTickCount() - start) * 60 / 1000);
    const bool z = (Stage1KeysAt(frame % kStage1KeyFrames) & kSampleKeyJump) != 0;
    if (z != zDown) Key('Z', zDown = z);
    Sleep(10);
  }
  Key('Z', false);
  Key(VK_RIGHT, false);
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

// ---- Every stage's screen --------------------------------------------------------

// 16 x 16 tiles of the screen that are one black all over.
int BlackTiles(const cPicture& pic) {
  int tiles = 0;
  for (int ty = 0; ty + 16 <= pic.h; ty += 16)
    for (int tx = 0; tx + 16 <= pic.w; tx += 16) tiles += CountOther(pic, tx, ty, 16, 16, 0) == 0;
  return tiles;
}

// The stage's back picture (its first layer) as RGB, its transparent pixels
// marked with bit 24.
struct cBackPicture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
};
cBackPicture ReadBackPicture(const std::string& file) {
  cBackPicture pic;
  std::string path = std::string(TESSALY_PROJECT_DIR) + "\\" + file;
  const cBmp8 bmp = ReadBmp8(path);
  if (!bmp.ok) return pic;
  pic.w = bmp.w;
  pic.h = bmp.h;
  for (int y = 0; y < bmp.h; ++y)
    for (int x = 0; x < bmp.w; ++x) {
      const size_t i = size_t(bmp.At(x, y)) * 4;
      const uint32_t rgb = uint32_t(bmp.table[i + 2]) << 16 | uint32_t(bmp.table[i + 1]) << 8 | bmp.table[i];
      pic.px.push_back(bmp.At(x, y) == 0 ? 1u << 24 : rgb);
    }
  return pic;
}

// Of the coloured pixels of the back picture behind rows y0..y1 of the screen,
// the share that the screen shows, each row at the horizontal scroll that
// fits it best (a picture read while the next frame is being drawn has two
// scrolls): a background drawn afresh in every frame shows through wherever
// nothing stands in front of it; one that was not leaves black or the trails
// of earlier frames.
double BackgroundShown(const cPicture& screen, const cBackPicture& back, int y0, int y1) {
  int coloured = 0, same = 0;
  for (int y = y0; y < y1; ++y) {
    int rowColoured = 0, rowBest = 0;
    for (int ox = 0; ox < back.w; ++ox) {
      int n = 0, hit = 0;
      for (int x = 0; x < screen.w; x += 2) {
        const uint32_t want = back.px[size_t(y % back.h) * back.w + size_t((x + ox) % back.w)];
        if (want >> 24) continue;
        ++n;
        hit += screen.At(x, y) == want;
      }
      if (hit > rowBest || ox == 0) {
        rowBest = hit;
        rowColoured = n;
      }
    }
    coloured += rowColoured;
    same += rowBest;
  }
  return coloured ? double(same) / coloured : 0.0;
}

// Each sample stage played for a moment from its start with its own keys,
// in the game started on it (its first frames of play, the hero walking
// and jumping); frames of its start and of the walk are looked at and kept
// (sample_stage_*.png).
TEST_F(SampleGame, EveryStageDrawsItsWholeBackgroundInEveryFrame) {
  m_strDir = MakeProjectFolder("sample_stages", {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
  ASSERT_FALSE(m_strDir.empty());
  for (int n = 0; n < kSampleStageCount; ++n) {
    const std::string path = SampleStagePath(n);
    const std::string file = path.substr(path.rfind('\\') + 1);
    const std::string name = "sample_stage_" + file.substr(0, file.find('.'));
    SCOPED_TRACE(file);
    DeleteFileA((m_strDir + "\\digest.txt").c_str());
    cStage stage;
    ASSERT_EQ(1, stage.LoadFile((m_strDir + "\\default\\mapq\\" + file + "_776").c_str()));
    const cBackPicture back = ReadBackPicture(stage.m_Backs.At(0).m_Image);
    ASSERT_GT(back.w, 0) << stage.m_Backs.At(0).m_Image;
    // The cells above everything the stage places: the sky, the cave's air,
    // the hall below the castle's ceiling; below the status display and the
    // time, which take the first two rows of the screen.
    int top = 2, bottom = 2;
    for (int y = 2; y < stage.m_Height && bottom - top < 3; ++y) {
      bool empty = true;
      for (int x = 1; x + 1 < stage.m_Width && empty; ++x) {
        const int cell = stage.CellIndex(x, y);
        empty = !stage.m_BlockGrid.At(cell).IsUsed() && !stage.m_CharaGrid.At(cell).IsUsed() &&
                !stage.m_ItemGrid.At(cell).IsUsed();
      }
      if (!empty) top = bottom = y + 1;
      else bottom = y + 1;
    }
    ASSERT_GE(bottom - top, 3);

    SetEnvironmentVariableA("TESSALY_DIGEST", (m_strDir + "\\digest.txt").c_str());
    cGameProcess game;
    ASSERT_TRUE(game.Start(m_strDir, path));
    SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
    m_hWnd = WaitForWindow(game.pi.dwProcessId, "Tessaly", kStartMs);
    ASSERT_NE(nullptr, m_hWnd);
    SetForegroundWindow(m_hWnd);
    for (int i = 0; i < 1200 && Digests().size() < 10; ++i) Sleep(25);
    ASSERT_GE(Digests().size(), 10u) << "the stage does not play";
    const cPicture start = GrabClient(m_hWnd);
    // Stage 1 only walks: a jump would also answer the villager's hint,
    // which this walk passes and a person is to read.
    static const SampleKeyStep kWalk[] = {{0, kSampleKeyRight}};
    const SampleKeySequence walk = {kWalk, 1, 0, 0, 100, 100};
    PlayKeys(n == 0 ? walk : SampleStageKeys(n), 0, false,
             [](const std::vector<std::string>& l) { return l.size() >= 100; }, 60000);
    const cPicture walked = GrabClient(m_hWnd);
    SavePng(start, name + "_1_start");
    SavePng(walked, name + "_2_walked");
    for (const cPicture* frame : {&start, &walked}) {
      ASSERT_EQ(640, frame->w);
      EXPECT_EQ(0, BlackTiles(*frame)) << "black where the background has colour";
      const double shown = BackgroundShown(*frame, back, 32 * top, 32 * bottom);
      EXPECT_GT(shown, 0.9) << "rows " << top << "-" << bottom << ": " << shown;
    }
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, game.WaitExit(10000));
  }
}

// The castle played by its key sequence, one key state per frame of play:
// at its defeat the dragon explodes where it stands, the game held while the
// explosion plays its frames, and CLEAR! follows.
TEST_F(SampleGame, TheDragonExplodesWhereItStands) {
  m_strDir = MakeProjectFolder("sample_dragon", {"Direct3D=0", "WindowMode=1", "ShowFps=0"});
  ASSERT_FALSE(m_strDir.empty());
  SetEnvironmentVariableA("TESSALY_DIGEST", (m_strDir + "\\digest.txt").c_str());
  ASSERT_TRUE(m_Game.Start(m_strDir, SampleStagePath(3)));
  SetEnvironmentVariableA("TESSALY_DIGEST", nullptr);
  m_hWnd = WaitForWindow(m_Game.pi.dwProcessId, "Tessaly", kStartMs);
  ASSERT_NE(nullptr, m_hWnd);
  SetForegroundWindow(m_hWnd);
  // The frames of the last second before the clear, each with the number of
  // frames of play done when it was taken. A loaded machine draws fewer
  // frames a second and a key may come a frame late: the fireballs go on
  // until the clear, and the time allowed is ample.
  const SampleKeySequence& keys = SampleStageKeys(3);
  std::vector<std::pair<size_t, cPicture>> frames;
  size_t clear = 0;
  const std::vector<std::string> lines = PlayKeys(
      keys, 0, true,
      [&](const std::vector<std::string>& l) {
        for (size_t i = 0; i < l.size() && !clear; ++i)
          if (l[i].find("step=4 ") != std::string::npos) clear = i;
        return clear > 0;
      },
      120000,
      [&](const std::vector<std::string>& l) {
        if (l.size() + 60 < static_cast<size_t>(keys.frames)) return;
        // A frame drawn between the read of the log and the grab would be
        // counted as the one before it: such a picture is dropped (a frame
        // shows only after its line was written).
        cPicture picture = GrabClient(m_hWnd);
        if (Digests().size() != l.size()) return;
        frames.emplace_back(l.size(), std::move(picture));
        if (frames.size() > 200) frames.erase(frames.begin());
      });
  ASSERT_GT(clear, 0u) << "no clear; the last frame: " << (lines.empty() ? "" : lines.back());
  Sleep(1500);
  SavePng(GrabClient(m_hWnd), "sample_dragon_3_clear");
  // The frames shown while the last frame of play before the clear waited.
  std::vector<const cPicture*> waiting;
  for (const auto& f : frames)
    if (f.first == clear && f.second.w == 640) waiting.push_back(&f.second);
  ASSERT_GE(waiting.size(), 8u) << "the game did not wait for the explosion";
  SavePng(*waiting.front(), "sample_dragon_1_explosion");
  SavePng(*waiting[waiting.size() * 2 / 3], "sample_dragon_2_explosion");
  double x = 0, y = 0, sx = 0, sy = 0;
  ASSERT_TRUE(PairAfter(lines[clear - 1], " c1=(", &x, &y) && PairAfter(lines[clear - 1], " scroll=(", &sx, &sy));
  const int dx = static_cast<int>(x - sx), dy = static_cast<int>(y - sy);
  // The explosion plays over the dragon (and may be over before the last
  // of these frames); the rest of the held frame stands.
  int exploded = 0;
  for (const cPicture* w : waiting)
    exploded = std::max(exploded, Changed(*waiting.front(), *w, dx - 16, dy - 16, dx + 80, dy + 80));
  EXPECT_GT(exploded, 300) << dx << "," << dy;
  EXPECT_EQ(0, Changed(*waiting.front(), *waiting.back(), 40, 100, 280, 280));
  EXPECT_TRUE(m_Game.Running());
  Close();
}

}  // namespace
