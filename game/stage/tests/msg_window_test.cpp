// Message windows on the null back end: variable tags, measuring, placing,
// timing, the list the message commands reach, and the jobs that keep a
// frozen scene on the screen.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "datamodel/command_kinds.h"
#include "datamodel/system_data.h"
#include "foundation/checked.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/headless_run.h"
#include "game/stage/msg_text.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/stage_jobs.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/font_base.h"
#include "media/null/null_media.h"

namespace {

class MsgWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    g_lpStageScene = &m_Scene;
    UseStage(MakeStage(60, 30, 2, 5));
    m_Scene.SetStage(0, 1);
    InstallMsgWindowPasses(StagePasses());
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount));
    FONTINFO info[kFontCount];
    SetDefaultFontInfo(info);
    m_FontInfo = info[1];
    g_Fonts[1].Create(&m_FontInfo, nullptr, nullptr);
  }
  void TearDown() override {
    ClearMsgWindows(m_Scene.m_MsgWindowList);
    DDEnd();
    g_lpStageScene = nullptr;
    SetJobInputReader(nullptr);
  }
  static cMsgWindowSetup Text(const char* text) {
    cMsgWindowSetup s;
    s.nKind = MSGKIND_TEXT;
    s.strText = text;
    return s;
  }
  std::string Expanded(const char* text) {
    std::string s = text;
    cMsgWindow::ExpandVariables(s);
    return s;
  }
  void Scroll(int x, int y) {
    m_Scene.m_ScrollX.m_dPos = x;
    m_Scene.m_ScrollY.m_dPos = y;
  }

  cStageScene m_Scene;
  FONTINFO m_FontInfo{};
};

TEST_F(MsgWindowTest, VariableTagsShowTheVariablesAsTheirOptionsAsk) {
  g_Progress.m_vCommonVar.At(5) = 7;
  g_Progress.m_vCommonVar.At(6) = -7;
  g_Progress.m_vCommonVar.At(999) = 12345;
  m_Scene.m_vStageVar.At(2) = 42;
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"#C5.", "7"},
      {"#C5_3.", "  7"},
      {"#C5_3z.", "007"},
      {"#C5_3zp.", "+007"},
      {"#C6_3.", "-  7"},
      {"#C6_3zp.", "-007"},
      {"#c5_12.", " 7"},  // the last digit given counts
      {"#C999_2.", "12345"},
      {"#S2.", "42"},
      {"#s2_4Z.", "0042"},
      {"HP #C5", "HP 7"},  // at the end, without "."
      {"#C5..", "7."},     // one dot belongs to the tag
      {"#C5 and #S2!", "7 and 42!"},
      {"\x92\x6c\x81\x46#C5.\x8c\xc2", "\x92\x6c\x81\x46" "7\x8c\xc2"},  // 値：7個
      {"#X5.", "#X5."},
      {"#C.", "#C."},
      {"#C0.", "#C0."},
      {"#", "#"},
      {"##C5.", "#7"},
      // Past the variables that exist (an old save): left as written.
      {"#C1000.", "#C1000."},
      {"#S1000_3z.", "#S1000_3z."},
      {"#C99999999999999.", "#C99999999999999."},
  };
  for (const auto& c : cases) EXPECT_EQ(Expanded(c.text), c.shown) << c.text;
}

TEST_F(MsgWindowTest, ATextMeasuresItsWidestLineAndItsLinesPlusTwo) {
  int abW = 0, abH = 0;
  g_Fonts[1].Measure("AB", &abW, &abH);
  ASSERT_GT(abW, 0);
  int w = 0, h = 0;
  cMsgWindow::MeasureText("AB\nC", &w, &h);
  EXPECT_EQ(w, abW + 2);
  EXPECT_EQ(h, 2 * m_FontInfo.nLineHeight + 2);
  // Setup measures the expanded text and takes a pool surface of that size.
  g_Progress.m_vCommonVar.At(1) = 123;
  cMsgWindowSetup s = Text("#C1.");
  s.bVariables = 1;
  cMsgWindow win(s);
  EXPECT_EQ(win.m_strText, "123");
  cMsgWindow::MeasureText("123", &w, &h);
  EXPECT_EQ(win.m_nWidth, w);
  EXPECT_EQ(win.m_nHeight, h);
  ASSERT_EQ(Off_Msg.size(), 1u);
  EXPECT_EQ(win.m_lpSurface, &Off_Msg.front());
  EXPECT_EQ(win.m_lpSurface->nWidth, w);
  win.ReleaseSurface();
  EXPECT_TRUE(Off_Msg.empty());

  // Without a surface to draw into the game ends in order; the pool keeps
  // no half-made record.
  static int s_nCloses;
  s_nCloses = 0;
  SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nCloses; });
  DDEnd();
  cMsgWindow none(Text("AB"));
  EXPECT_EQ(none.m_lpSurface, nullptr);
  EXPECT_TRUE(Off_Msg.empty());
  EXPECT_EQ(s_nCloses, 1);
  EXPECT_EQ(none.Draw(&BackBuffer, 0), 0);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
}

TEST_F(MsgWindowTest, ScreenFollowDecidesWhetherAWindowScrollsWithTheStage) {
  const int w = 100, h = 40;
  const struct {
    int mode, follow;
    int x0, y0;  // first drawn at scroll (0, 0)
    int x1, y1;  // then at scroll (64, 32), the owner 10 pixels further right
  } cases[] = {
      {MSGPOS_SCREEN_CENTRE, 0, 270, 220, 206, 188},
      {MSGPOS_SCREEN_CENTRE, 1, 270, 220, 270, 220},
      {MSGPOS_SCREEN, 0, 64, 96, 0, 64},
      {MSGPOS_SCREEN, 1, 64, 96, 64, 96},
      // Above the owner: follows it, or stays on its first screen spot.
      {MSGPOS_ABOVE_SELF, 0, 162, 152, 108, 120},
      {MSGPOS_ABOVE_SELF, 1, 162, 152, 162, 152},
      {MSGPOS_BELOW_HERO, 0, 162, 225, 108, 193},
      {MSGPOS_CENTRE_HERO, 0, 162, 188, 108, 156},
      // Stage cells count from the stage's first cell (10 margin cells).
      {MSGPOS_STAGE, 0, 384, 416, 320, 384},
  };
  for (const auto& c : cases) {
    cMsgWindow win(Text(""));
    win.m_nPosition = c.mode;
    win.m_bFollow = c.follow;
    win.m_nWidth = w;
    win.m_nHeight = h;
    win.m_nCellX = 2;
    win.m_nCellY = 3;
    cMsgPlaceInput in;
    in.bOwner = 1;
    in.dOwnerX = 200.7;
    in.dOwnerY = 200;
    in.nImageOfsX = 4;
    in.nImageOfsY = 8;
    in.nImageW = 32;
    in.nImageH = 32;
    int x = 0, y = 0;
    ASSERT_TRUE(win.Place(in, &x, &y));
    EXPECT_EQ(x, c.x0) << c.mode << "/" << c.follow;
    EXPECT_EQ(y, c.y0) << c.mode << "/" << c.follow;
    in.dScrollX = 64;
    in.dScrollY = 32;
    in.dOwnerX += 10;
    ASSERT_TRUE(win.Place(in, &x, &y));
    EXPECT_EQ(x, c.x1) << c.mode << "/" << c.follow;
    EXPECT_EQ(y, c.y1) << c.mode << "/" << c.follow;
    // An owner that has gone: no place.
    in.bOwner = 0;
    EXPECT_EQ(win.Place(in, &x, &y), c.mode >= MSGPOS_ABOVE_SELF && c.mode <= MSGPOS_CENTRE_HERO ? 0 : 1);
  }
}

// Over its owner a window stands at trunc(x - sx): the scroll keeps its
// fraction until the owner's pixel is cut.
TEST_F(MsgWindowTest, OwnerPositionsCutThePixelAfterTheScroll) {
  cMsgWindow win(Text(""));
  win.m_nPosition = MSGPOS_ABOVE_SELF;
  win.m_nWidth = 100;
  win.m_nHeight = 40;
  cMsgPlaceInput in;
  in.bOwner = 1;
  in.dOwnerX = 200.2;
  in.dOwnerY = 200.2;
  in.dScrollX = 64.5;
  in.dScrollY = 32.5;
  in.nImageW = 32;
  in.nImageH = 32;
  int x = 0, y = 0;
  ASSERT_TRUE(win.Place(in, &x, &y));
  EXPECT_EQ(x, 135 + 16 - 50);  // trunc(135.7)
  EXPECT_EQ(y, 167 - 40);       // trunc(167.7)
  // Stage cells keep to the whole-pixel scroll.
  win.m_nPosition = MSGPOS_STAGE;
  ASSERT_TRUE(win.Place(in, &x, &y));
  EXPECT_EQ(x, 320 - 64);
  EXPECT_EQ(y, 320 - 32);
}

TEST_F(MsgWindowTest, AutoAdjustKeepsAWindowInsideTheScreen) {
  const struct {
    int x, y, w, h;
    int ax, ay;
  } cases[] = {
      {100, 10, 50, 20, 100, 20}, {100, 19, 50, 20, 100, 20}, {100, 20, 50, 20, 100, 20},
      {-5, 100, 50, 20, 0, 100},  {600, 100, 50, 20, 590, 100}, {588, 100, 50, 20, 588, 100},
      {10, 460, 50, 20, 10, 460}, {10, 470, 50, 20, 10, 460},
  };
  for (const auto& c : cases) {
    int x = c.x, y = c.y;
    cMsgWindow::AutoAdjust(c.w, c.h, &x, &y);
    EXPECT_EQ(x, c.ax) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ay) << c.x << "," << c.y;
  }
}

TEST_F(MsgWindowTest, ADrawnWindowBlitsItsSurfaceAfterItsOpening) {
  cMsgWindowSetup s = Text("Hello");
  s.bFrame = 1;
  s.bAutoAdjust = 1;
  s.nPosition = MSGPOS_SCREEN;
  s.nCellY = 0;  // y 0: auto-adjust brings it to 20
  cMsgWindow win(s);
  ASSERT_NE(win.m_lpSurface, nullptr);
  EXPECT_EQ(win.m_bOpening, 1);
  g_NullLog.Clear();
  g_NullLog.m_bRecord = 1;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(win.Draw(&BackBuffer, 0), 0);
  g_NullLog.m_bRecord = 0;
  // Nine frames of the growing frame, then the text window itself.
  const std::vector<NULLCALL> blits = g_NullLog.Calls("DDBlt");
  int fromSurface = 0;
  for (const NULLCALL& c : blits) {
    if (c.lpSrc != win.m_lpSurface) continue;
    ++fromSurface;
    EXPECT_EQ(c.lpDst, &BackBuffer);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 20);
    EXPECT_EQ(c.w, win.m_nWidth);
    EXPECT_EQ(c.dwValue & 1u, 1u);
  }
  EXPECT_EQ(fromSurface, 1);
  // A consecutive message opens at once.
  s.bConsecutive = 1;
  cMsgWindow next(s);
  EXPECT_EQ(next.m_bOpening, 0);
  next.ReleaseSurface();
  win.ReleaseSurface();
}

TEST_F(MsgWindowTest, TimedWindowsCountDownInTheFramesThatShowThem) {
  const struct {
    int pause, frozen;
    int finishesAfter;  // draws; 0 = never within the test
  } cases[] = {{0, 0, 4}, {0, 1, 0}, {1, 1, 4}, {1, 0, 4}};
  for (const auto& c : cases) {
    cMsgWindowSetup s = Text("T");
    s.nDisplayTime = MSGTIME_FRAMES;
    s.nFrames = 3;
    s.bPause = c.pause;
    cMsgWindow win(s);
    int draws = 0, finished = 0;
    while (draws < 10 && !finished) {
      ++draws;
      finished = win.Draw(&BackBuffer, c.frozen);
    }
    if (c.finishesAfter) {
      EXPECT_EQ(draws, c.finishesAfter) << c.pause << c.frozen;
      EXPECT_EQ(win.m_lpSurface, nullptr);
    } else {
      EXPECT_EQ(finished, 0) << c.pause << c.frozen;
      win.ReleaseSurface();
    }
    EXPECT_TRUE(Off_Msg.empty());
  }
  // A text window whose owner has gone has finished; an icon stays put.
  cMsgWindowSetup owned = Text("T");
  owned.nPosition = MSGPOS_ABOVE_SELF;
  owned.nOwner = 4242;
  cMsgWindow gone(owned);
  EXPECT_EQ(gone.Draw(&BackBuffer, 0), 1);
  EXPECT_TRUE(Off_Msg.empty());
}

TEST_F(MsgWindowTest, TheCommandsListReusesReplacesAndRemovesWindowsWithTheirSurfaces) {
  cMsgSetup a;
  a.strText = "ABC";
  a.bId = 1;
  a.nId = 7;
  cMsgSetup b = a;
  b.nId = 8;
  const int ta = MsgWindowInsert(MsgWindowCount(), a);
  const int tb = MsgWindowInsert(MsgWindowCount(), b);
  EXPECT_NE(ta, tb);
  ASSERT_EQ(MsgWindowCount(), 2);
  EXPECT_EQ(Off_Msg.size(), 2u);
  EXPECT_EQ(MsgWindowFind(8), 1);
  EXPECT_EQ(MsgWindowFind(9), -1);

  // The same size: set up again on its own surface.
  cMsgSetup same = a;
  same.strText = "XYZ";
  ASSERT_EQ(MsgWindowFits(0, same), 1);
  const DDSURFACEDATA* surface = m_Scene.m_MsgWindowList.front().m_lpSurface;
  EXPECT_EQ(MsgWindowReuse(0, same), ta);
  EXPECT_EQ(m_Scene.m_MsgWindowList.front().m_lpSurface, surface);
  EXPECT_EQ(m_Scene.m_MsgWindowList.front().m_strText, "XYZ");
  EXPECT_EQ(Off_Msg.size(), 2u);

  // A longer text does not fit; the timer of a game wait takes no surface.
  same.strText = "longer text";
  EXPECT_EQ(MsgWindowFits(0, same), 0);
  cMsgSetup timer;
  timer.nKind = MSGKIND_TIMER;
  const int tt = MsgWindowInsert(MsgWindowCount(), timer);
  EXPECT_EQ(Off_Msg.size(), 2u);

  MsgWindowRemoveTicket(ta);
  MsgWindowRemoveTicket(ta);  // already gone: nothing
  EXPECT_EQ(MsgWindowCount(), 2);
  EXPECT_EQ(Off_Msg.size(), 1u);
  MsgWindowRemoveTicket(tt);
  MsgWindowRemoveAt(0);
  MsgWindowRemoveAt(5);
  EXPECT_EQ(MsgWindowCount(), 0);
  EXPECT_TRUE(Off_Msg.empty());

  // Icons rise over player 1; a new stage empties the list and the pool.
  MsgWindowInsert(0, a);
  MsgWindowAddIcon(MSGKIND_LIFE, 0, 0, 0);
  EXPECT_EQ(m_Scene.m_MsgWindowList.back().m_nWidth, 16);
  EXPECT_EQ(m_Scene.m_MsgWindowList.back().m_bPause, 1);
  m_Scene.SetStage(1, 0);
  EXPECT_EQ(MsgWindowCount(), 0);
  EXPECT_TRUE(Off_Msg.empty());
}

TEST_F(MsgWindowTest, AutoUpdateFollowsTheVariableAtItsInterval) {
  cMsgSetup s;
  s.strText = "#C3.";
  s.bVariables = 1;
  s.bAutoUpdate = 1;
  s.nInterval = 2;
  s.nDisplayTime = MSGTIME_STAGE;
  cMsgSetup other;
  other.strText = "other";
  MsgWindowInsert(0, other);
  MsgWindowInsert(1, s);
  MsgWindowInsert(2, other);
  cMsgWindow& win = *std::next(m_Scene.m_MsgWindowList.begin());
  ASSERT_EQ(win.m_strText, "0");
  g_Progress.m_vCommonVar.At(3) = 5;
  m_Scene.m_nFrame = 1;  // not a multiple of the interval
  DrawMsgWindows(m_Scene, 0);
  EXPECT_EQ(win.m_strText, "0");
  m_Scene.m_nFrame = 2;
  DrawMsgWindows(m_Scene, 0);
  EXPECT_EQ(win.m_strText, "5");
  // A wider text takes a new surface at the same place of the pool.
  g_Progress.m_vCommonVar.At(3) = 12345;
  m_Scene.m_nFrame = 4;
  DrawMsgWindows(m_Scene, 0);
  EXPECT_EQ(win.m_strText, "12345");
  ASSERT_EQ(Off_Msg.size(), 3u);
  EXPECT_EQ(MsgPoolPosition(win.m_lpSurface), 1);
  int w = 0, h = 0;
  cMsgWindow::MeasureText("12345", &w, &h);
  EXPECT_EQ(win.m_lpSurface->nWidth, w);
}

// ---- The jobs ------------------------------------------------------------------------

// A job thread's queue in a test: messages handed in by the test.
class cTestHost : public cJobHost {
 public:
  int TakeMessage() override {
    if (m_nQuitAt >= 0 && m_nTakes++ == m_nQuitAt) return JOBMSG_QUIT;
    return m_bQuitPosted ? JOBMSG_QUIT : JOBMSG_NONE;
  }
  void PostQuit() override { m_bQuitPosted = 1; }
  int IsActive() override { return 1; }
  int m_nQuitAt = -1;
  int m_nTakes = 0;
  int m_bQuitPosted = 0;
};

// Buttons by job frame, and the frames read and drawn.
std::vector<uint16_t> s_Buttons;
int s_nRead = 0;
int s_nDrawn = 0;
std::thread::id s_ReaderThread;
int ScriptedJobInput(cInput& in) {
  s_ReaderThread = std::this_thread::get_id();
  in.m_wButton = static_cast<size_t>(s_nRead) < s_Buttons.size() ? s_Buttons[static_cast<size_t>(s_nRead)] : 0;
  ++s_nRead;
  return s_nRead > 200;  // a job the test forgot to end
}
void CountDraw(cStageScene&, int) { ++s_nDrawn; }

class JobTest : public MsgWindowTest {
 protected:
  void SetUp() override {
    MsgWindowTest::SetUp();
    s_Buttons.clear();
    s_nRead = s_nDrawn = 0;
    SetJobInputReader(ScriptedJobInput);
    StagePasses().lpfnDrawStatus = CountDraw;
  }
};

TEST_F(JobTest, AMessageJobWaitsForAFreshPressAfterItsDelay) {
  // Held from play at the start, pressed during the delay, then pressed again.
  s_Buttons = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  m_Scene.m_JobWait = cJobWait{1, 10, 1, 0, 0};
  cTestHost host;
  EXPECT_EQ(MsgWindowJob(m_Scene, host), 1);
  EXPECT_EQ(s_nRead, 14);
  EXPECT_EQ(s_nDrawn, 13);
  EXPECT_EQ(m_Scene.m_bReleaseButtons, 1);
  // Play's own input record is left as play had it.
  EXPECT_EQ(g_Inputs.At(0).m_wButton, 0);
}

TEST_F(JobTest, TimedJobsShowTheirFramesAndEndBelowZero) {
  const struct {
    int frames, drawn;
  } cases[] = {{0, 0}, {6, 6}, {30, 30}};
  for (const auto& c : cases) {
    s_nRead = s_nDrawn = 0;
    m_Scene.m_JobWait = cJobWait{0, 0, 0, c.frames, 0};
    cTestHost host;
    MsgWindowJob(m_Scene, host);
    EXPECT_EQ(s_nDrawn, c.drawn) << c.frames;
    EXPECT_EQ(s_nRead, c.frames + 1) << c.frames;
  }
}

TEST_F(JobTest, ClosingEndsAJob) {
  // The quit message ends a job that waits for a key.
  m_Scene.m_JobWait = cJobWait{1, 0, 1, 0, 0};
  cTestHost host;
  host.m_nQuitAt = 3;
  EXPECT_EQ(MsgWindowJob(m_Scene, host), 1);
  EXPECT_EQ(s_nRead, 3);
  // A game already closing starts none.
  m_Scene.m_bQuit = 1;
  s_nRead = 0;
  cTestHost idle;
  EXPECT_EQ(MsgWindowJob(m_Scene, idle), 0);
  EXPECT_EQ(s_nRead, 0);
  m_Scene.m_bQuit = 0;
}

TEST_F(JobTest, JobsRunOnAThreadOfTheirOwnWhileTheGameThreadWaits) {
  // The pause job of the message commands: the scene's wait, its own thread.
  cJobWait wait;
  wait.nFrames = 4;
  SceneRunPauseJob(wait, 1);
  EXPECT_EQ(s_nDrawn, 4);
  EXPECT_NE(s_ReaderThread, std::this_thread::get_id());
}

// Each extra life of a clear shows the lives icon (kind 3) rising over
// player 1 (position 4, the hero's window) through its own job's 30 frames;
// the icon has left the list when play goes on.
struct cSeenWindow {
  int kind, position, owner, pause, follow, framesLeft;
};
std::vector<cSeenWindow> s_Seen;
void RecordWindows(cStageScene& scene, int) {
  ++s_nDrawn;
  for (const cMsgWindow& w : scene.m_MsgWindowList)
    s_Seen.push_back({w.m_nKind, w.m_nPosition, w.m_nOwner, w.m_bPause, w.m_bFollow, w.m_nFramesLeft});
}

TEST_F(JobTest, ExtraLivesRaiseTheLivesIconOverPlayerOne) {
  StagePasses().lpfnDrawStatus = RecordWindows;
  s_Seen.clear();
  g_Progress.m_nTotalScore = 9500;
  g_Progress.m_nStageScore = 11000;  // two steps of 10000 crossed
  g_Progress.m_nRestLives = 2;
  g_SystemData.m_ClearBonusLife = 1;
  g_SystemData.m_ScorePerLife = 10000;
  m_Scene.AddStageTotals();
  EXPECT_EQ(g_Progress.m_nRestLives, 4);
  EXPECT_EQ(s_nDrawn, 60);
  ASSERT_EQ(s_Seen.size(), 60u);
  for (size_t i = 0; i < s_Seen.size(); ++i) {
    const cSeenWindow& w = s_Seen[i];
    EXPECT_EQ(w.kind, MSGKIND_LIFE) << i;
    EXPECT_EQ(w.position, MSGPOS_ABOVE_HERO) << i;
    EXPECT_EQ(w.owner, Player.At(P1).m_nSerial) << i;
    EXPECT_EQ(w.pause, 1) << i;
    EXPECT_EQ(w.follow, 1) << i;
    EXPECT_EQ(w.framesLeft, 29 - static_cast<int>(i % 30)) << i;
  }
  EXPECT_EQ(MsgWindowCount(), 0);
}

int DrawnKind = -1;
void RecordRankingTable(cStageScene&, int kind, int, int) { DrawnKind = kind; }

TEST_F(JobTest, TheRankingJobStepsThroughTheShownKindsUntilTheDecision) {
  cRankSetting& rs = g_SystemData.m_Rankings.At(g_SceneManager.m_nRecordKind);
  rs.m_Items.assign(5, 0);
  rs.m_Items.At(1) = rs.m_Items.At(3) = 1;
  g_Progress.m_nRankingKind = 0;
  StagePasses().lpfnDrawRankingTable = RecordRankingTable;
  s_Buttons = {0, 8, 0, 8, 0, 8, 0, 1};
  cTestHost host;
  EXPECT_EQ(RankingViewJob(m_Scene, host), 1);
  EXPECT_EQ(s_nRead, 8);
  // 1 chosen at the start, then 3, 1, 3.
  EXPECT_EQ(g_Progress.m_nRankingKind, 3);
  EXPECT_EQ(DrawnKind, 3);
  // The ranking registration shows the table through the ranking job.
  DrawnKind = -1;
  s_nRead = 0;
  s_Buttons = {0, 1};
  m_Scene.RunRankingViewJob();
  EXPECT_EQ(DrawnKind, 3);
  EXPECT_EQ(s_nRead, 2);
}

// ---- A message command in a played stage --------------------------------------------

cEdCommand MessageCommand(const char* text) {
  cEdCommand c;
  c.m_Kind = CMD_MESSAGE;
  c.m_Params.assign(static_cast<size_t>(c.KindDesc().nParamCount), 0);
  // Screen centre, auto-adjust, until the advance key, pause, framed, interval 1.
  const int32_t values[] = {0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0};
  for (size_t i = 0; i < c.m_Params.size() && i < sizeof values / sizeof values[0]; ++i) c.m_Params.At(i) = values[i];
  c.m_Text = text;
  return c;
}

struct cShownFrame {
  int nFrame;
  size_t nWindows;
};
std::vector<cShownFrame> s_Shown;
void RecordShown(cStageScene& scene) {
  s_Shown.push_back({scene.m_nFrame, scene.m_MsgWindowList.size()});
}

TEST(HeadlessMessage, AMessageWaitsForTheKeyAndCloses) {
  std::vector<std::vector<std::string>> runs;
  std::vector<std::vector<cShownFrame>> shown;
  for (int i = 0; i < 2; ++i) {
    ResetPlayGlobals();
    cStage s = MakeStage(30, 15, 2, 5);
    cEdChara& talker = PlaceEnemy(s, 5, 5);
    talker.m_Hp = 10;
    cEdFlow f;
    f.m_Timing = 0;
    f.m_Commands.assign({MessageCommand("Hello\n#C1."), cEdCommand()});
    f.m_Commands.At(1).m_Kind = CMD_FLOW_OP;
    f.m_Commands.At(1).m_Params.assign(static_cast<size_t>(f.m_Commands.At(1).KindDesc().nParamCount), 0);
    f.m_Commands.At(1).m_Params.At(0) = 5;  // the flow stops itself
    talker.m_Flows.assign({f});
    UseStage(s);
    s_Shown.clear();
    cHeadlessRun run;
    run.lpfnAfterFrame = RecordShown;
    run.lpfnAdjustPasses = [](cStagePasses& p) { p.lpfnEnterStage = nullptr; };
    run.nFrames = 80;
    std::vector<cHeadlessInput> keys(80);
    keys[40].wButton = 1;  // the advance key, once
    runs.push_back(RunStageHeadless(run, keys));
    shown.push_back(s_Shown);
  }
  EXPECT_EQ(runs[0], runs[1]);
  ASSERT_EQ(shown[0].size(), shown[1].size());
  // The job's frames show the window over a frozen play frame, until the
  // press; then play goes on without it.
  int frozen = 0, openedAt = -1, lastWithWindow = -1;
  for (size_t k = 0; k < shown[0].size(); ++k) {
    const cShownFrame& f = shown[0][k];
    if (f.nWindows == 0) continue;
    if (openedAt < 0) openedAt = f.nFrame;
    EXPECT_EQ(f.nFrame, openedAt);
    lastWithWindow = static_cast<int>(k);
    ++frozen;
  }
  ASSERT_GE(openedAt, 1);
  EXPECT_GE(frozen, 30);
  ASSERT_LT(lastWithWindow + 1, static_cast<int>(shown[0].size()));
  EXPECT_EQ(shown[0].back().nWindows, 0u);
  EXPECT_GT(shown[0].back().nFrame, openedAt);
  // Every job frame took one word (the one of the press shows nothing):
  // the play's own frames are the rest.
  EXPECT_EQ(static_cast<int>(runs[0].size()), 80 - frozen - 1);
}

}  // namespace
