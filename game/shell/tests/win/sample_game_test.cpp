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
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "game/stage/key_log.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/make_default/sample_game.h"
#include "tools/testing/dialog_answer.h"

using namespace game_test;

namespace {

// Sample stage `n` played by its key sequence as the headless tests play it,
// with their seed, as a replay of the game's own format: the stage file as it
// stands, the key log and the progress at the play's start. A test play's
// first frame of play is frame 2 of the sequence (frame 0 fades in, frame 1
// passes the start banner). The game plays a replay at its own pace, frame
// by frame from the log: no key typed by the test can come late.
bool WriteSampleReplay(const std::string& project, int n, const std::string& name) {
  std::string path = SampleStagePath(n);
  const std::string stage = ReadFileText(project + "\\" + path + "_776");
  if (stage.empty()) return false;
  const SampleKeySequence& keys = SampleStageKeys(n);
  cKeyLog log;
  log.m_nSeed = 1;
  for (int32_t f = 2; f < std::max(keys.frames, keys.clearBy) + 60; ++f) {
    const int32_t mask = SampleKeysAt(keys, f);
    uint16_t dir = 0, buttons = 0;
    if (mask & kSampleKeyRight) dir |= INPUT_RIGHT;
    if (mask & kSampleKeyLeft) dir |= INPUT_LEFT;
    if (mask & kSampleKeyJump) buttons |= 1;  // Z
    if (mask & kSampleKeyShot) buttons |= 2;  // X
    log.Record(dir, buttons);
  }
  cSaveData start;
  start.ResetProgress();
  start.SetCurrentStage(path.c_str(), 0, 0, 0);
  const std::string replay = project + "\\user_data\\recq\\" + name;
  CreateDirectoryA((project + "\\user_data").c_str(), nullptr);
  CreateDirectoryA((project + "\\user_data\\recq").c_str(), nullptr);
  FILE* fp = fopen(replay.c_str(), "wb");
  if (!fp) return false;
  const bool written = fwrite(stage.data(), 1, stage.size(), fp) == stage.size();
  log.Save(fp);
  start.Save(fp);
  return fclose(fp) == 0 && written;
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
  // Title -> "はじめから" -> world map -> stage 1, a screenshot of each. Each
  // key goes in once the game's frames show the scene that reads it.
  void IntoStageOne(const std::string& name, cPicture* stage) {
    ASSERT_TRUE(m_Game.WaitForState("title menu")) << m_Game.LastFrame();
    const cPicture title = GrabWhen(m_hWnd, [](const cPicture& pic) { return !Blank(pic); });
    SavePng(title, name + "_1_title");
    ASSERT_FALSE(Blank(title)) << "no title";
    ASSERT_TRUE(m_Game.Tap(m_hWnd, 'Z'));  // "はじめから"
    ASSERT_TRUE(m_Game.WaitForState("map walk")) << m_Game.LastFrame();
    const cPicture map = GrabWhen(m_hWnd, [&](const cPicture& pic) { return !Blank(pic) && pic.px != title.px; });
    SavePng(map, name + "_2_world_map");
    ASSERT_FALSE(Blank(map));
    EXPECT_NE(title.px, map.px) << "no world map";
    // One step right onto stage 1: the game asks whether to play it, the
    // cursor on the refusal; up onto "ステージに挑む".
    ASSERT_TRUE(m_Game.Tap(m_hWnd, VK_RIGHT));
    ASSERT_TRUE(m_Game.WaitForState("map confirm 1 1")) << m_Game.LastFrame();
    SavePng(GrabClient(m_hWnd), name + "_2_confirm");
    ASSERT_TRUE(m_Game.Tap(m_hWnd, VK_UP));
    ASSERT_TRUE(m_Game.WaitForState("map confirm 1 0")) << m_Game.LastFrame();
    ASSERT_TRUE(m_Game.Tap(m_hWnd, 'Z'));
    // Stage 1 plays: its frames of play reach the digest log (after the start
    // banner, which a loaded machine draws slowly).
    ASSERT_TRUE(m_Game.WaitForState("stage play")) << m_Game.LastFrame();
    for (int i = 0; i < 600 && Digests().size() < 30; ++i) Sleep(50);
    ASSERT_GE(Digests().size(), 30u) << "stage 1 does not play";
    *stage = GrabClient(m_hWnd);
    SavePng(*stage, name + "_3_stage");
    EXPECT_NE(map.px, stage->px) << "no stage";
  }

  // The game started on a fresh project, sample stage `n`'s replay played
  // from the title's "リプレイ", its fifth entry.
  void StartReplayOf(int n, const std::string& name, const char* direct3D) {
    ASSERT_NO_FATAL_FAILURE(Start(name, direct3D));
    ASSERT_TRUE(WriteSampleReplay(m_strDir, n, name + ".recq_776"));
    ASSERT_TRUE(m_Game.WaitForState("title menu 0 0")) << m_Game.LastFrame();
    for (int row = 1; row <= 4; ++row) {
      ASSERT_TRUE(m_Game.Tap(m_hWnd, VK_DOWN));
      ASSERT_TRUE(m_Game.WaitForState("title menu 0 " + std::to_string(row))) << m_Game.LastFrame();
    }
    testing_util::cDialogAnswer load("リプレイファイルの読み込み", (name + ".recq_776").c_str());
    Key('Z', true);
    for (int i = 0; i < 150 && !FindWindowA("#32770", "リプレイファイルの読み込み"); ++i) Sleep(20);
    Key('Z', false);
  }
  // The index of the first digest line of the clear, 0 while there is none.
  static size_t ClearLine(const std::vector<std::string>& lines) {
    for (size_t k = 0; k < lines.size(); ++k)
      if (lines[k].find("step=4 ") != std::string::npos) return k;
    return 0;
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
  ASSERT_TRUE(m_Game.WaitForState("title menu")) << m_Game.LastFrame();
  const cPicture title = GrabWhen(m_hWnd, [](const cPicture& pic) { return !Blank(pic); });
  cPicture stage;
  ASSERT_NO_FATAL_FAILURE(IntoStageOne("sample_quit", &stage));
  // Each key goes in once the game's frames show the step that reads it. The
  // pause menu's window, centred at x 320 from y 272, is the cursor column,
  // the widest entry "しゅうりょう" and half a column: its dark blue inside
  // shows right of "つづける", where the stage has its light sky and yellow
  // coins.
  constexpr int kMenuLeft = 320 - (7 * 16 + 8) / 2;
  auto menuShown = [](const cPicture& p) {
    for (int y = 290; y < 302; ++y)
      for (int x = 350; x < 374; ++x) {
        const uint32_t c = p.At(x, y);
        if ((c >> 16) > 100 || (c & 0xff) < 120) return false;
      }
    return true;
  };
  ASSERT_TRUE(m_Game.Tap(m_hWnd, VK_SPACE));
  // The menu opens on "つづける", its second row.
  ASSERT_TRUE(m_Game.WaitForState("stage pause 1 1")) << m_Game.LastFrame();
  const cPicture paused = GrabWhen(m_hWnd, menuShown);
  SavePng(paused, "sample_quit_4_pause");
  ASSERT_TRUE(menuShown(paused)) << "no pause";
  EXPECT_GT(Alike(paused, stage), 0.5) << "the stage is not behind the pause menu";
  // The cursor arrow leaves "つづける" for the row above: the first column of
  // the menu window (rows of 16 from y 272).
  auto arrowUp = [&](const cPicture& now) {
    int moved = 0;
    for (int y = 272; y < 288; ++y)
      for (int x = kMenuLeft; x < kMenuLeft + 16; ++x) moved += now.At(x, y) != paused.At(x, y);
    return moved > 20;
  };
  ASSERT_TRUE(m_Game.Tap(m_hWnd, VK_UP));
  ASSERT_TRUE(m_Game.WaitForState("stage pause 1 0")) << m_Game.LastFrame();
  const cPicture now = GrabWhen(m_hWnd, arrowUp);
  ASSERT_TRUE(arrowUp(now)) << "the cursor did not move up";
  ASSERT_TRUE(m_Game.Tap(m_hWnd, 'Z'));
  ASSERT_TRUE(m_Game.WaitForState("title menu")) << m_Game.LastFrame();
  const cPicture after = GrabWhen(m_hWnd, [&](const cPicture& pic) { return Alike(pic, title) > 0.9; });
  SavePng(after, "sample_quit_5_title");
  EXPECT_GT(Alike(after, title), 0.9) << "not back at the title";
  EXPECT_TRUE(m_Game.Running());
  Close();
}

// Stage 1 cleared as its key sequence plays it, from its replay: the goal
// flag is an item, so the clear needs the item pickup of stage play; the
// coins and the slimes on the way give a score.
TEST_F(SampleGame, StageOneReachesClearWithScore) {
  { cStageScene installs; }  // the scene installs the passes the game has
  if (!StagePasses().lpfnItemPickup) GTEST_SKIP() << "stage play has no item pickup pass yet";
  ASSERT_NO_FATAL_FAILURE(StartReplayOf(0, "sample_clear", "Direct3D=1"));
  // The replay plays in real time, slower on a loaded machine.
  std::vector<std::string> lines;
  const DWORD start = GetTickCount();
  while (!ClearLine(lines) && GetTickCount() - start < 120000) {
    Sleep(50);
    lines = Digests();
  }
  const size_t clear = ClearLine(lines);
  ASSERT_GT(clear, 0u) << "stage 1 not cleared; the last frame: " << (lines.empty() ? "" : lines.back());
  // The CLEAR! banner and the ranking result, for a person to look at.
  m_Game.WaitForState("stage clear");
  m_Game.WaitFrames(90);
  SavePng(GrabClient(m_hWnd), "sample_clear_4_clear");
  const size_t score = lines[clear].find(" score=");
  ASSERT_NE(std::string::npos, score);
  EXPECT_GT(atoi(lines[clear].c_str() + score + 7), 0) << "no score at the clear";
  m_Game.Tap(m_hWnd, 'Z');  // on past the clear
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

// The dragon's HP in a digest line (the first character of the castle), or
// a large number while it is not there.
int DragonHp(const std::string& digest) {
  const size_t at = digest.find(" c1=(");
  const size_t hp = digest.find(" hp", at == std::string::npos ? digest.size() : at);
  return hp == std::string::npos ? 1 << 30 : atoi(digest.c_str() + hp + 3);
}

// The castle replayed in the game: the dragon falls, explodes (the game held
// while the explosion plays), bursts apart, and CLEAR! follows. Where the
// explosion is drawn and what stands while it plays is decided headless from
// the draw log (game_sample_play_tests); here the real game gets there, and
// the look is kept for a person (sample_dragon_*.png).
TEST_F(SampleGame, TheDragonExplodesWhereItStands) {
  ASSERT_NO_FATAL_FAILURE(StartReplayOf(3, "sample_dragon", "Direct3D=0"));
  // The pictures while the game waits in the frame the dragon falls in: that
  // frame is logged once the explosion has been played. The replay plays in
  // real time, slower on a loaded machine.
  std::vector<cPicture> exploding;
  cPicture gone;
  size_t fell = 0, clear = 0;
  std::vector<std::string> lines;
  const DWORD start = GetTickCount();
  while (!clear && GetTickCount() - start < 120000) {
    lines = Digests();
    for (size_t k = fell; k < lines.size() && !clear; ++k) {
      if (!fell && lines[k].find(" hp0 dead)") != std::string::npos) fell = k;
      if (lines[k].find("step=4 ") != std::string::npos) clear = k;
    }
    if (!lines.empty() && !fell && DragonHp(lines.back()) <= 4) {
      exploding.push_back(GrabClient(m_hWnd));
      if (Digests().size() != lines.size()) exploding.pop_back();  // a frame of play came between
    } else if (fell && !clear && gone.px.empty() && lines.size() > fell + 10) {
      gone = GrabClient(m_hWnd);
    } else {
      Sleep(20);
    }
  }
  ASSERT_GT(clear, 0u) << "no clear; the last frame: " << (lines.empty() ? "" : lines.back());
  ASSERT_GT(fell, 0u) << "the dragon did not die before the clear: " << lines[clear];
  if (!exploding.empty()) SavePng(exploding.back(), "sample_dragon_1_explosion");
  if (!gone.px.empty()) SavePng(gone, "sample_dragon_2_gone");
  // The CLEAR! banner and the results, for a person to look at.
  m_Game.WaitForState("stage clear");
  m_Game.WaitFrames(90);
  SavePng(GrabClient(m_hWnd), "sample_dragon_3_clear");
  EXPECT_TRUE(m_Game.Running());
  Close();
}

}  // namespace
