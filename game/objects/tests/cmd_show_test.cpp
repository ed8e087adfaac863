// Messages, game waits, effects and pictures, with the pause jobs they start.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/database.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/tests/cmd_fixture.h"

namespace {

// Values for Message's displayTime. Only UNTIL_KEY and FOR_FRAMES freeze the game when the message
// also pauses.
enum { UNTIL_KEY = 0, UNTIL_STAGE_END = 1, FOR_FRAMES = 2 };

// "メッセージ" with its display time, pause, ID switch and ID, erase.
cEdCommand Message(const std::string& text, int displayTime, int pause, int idOn = 0, int id = 0, int erase = 0) {
  // The 3 after displayTime is the time in tenths, which becomes 18 frames with FOR_FRAMES. The
  // text travels in m_Text, outside the number list.
  cEdCommand c = Command(CMD_MESSAGE, {0, 0, 0, 0, 0, 1, displayTime, 3, pause, 0, 0, 0, idOn, id, 1, erase, 1, 0});
  c.m_Text = text;
  return c;
}

// The tests read what a command left in g_Cmd: windows, jobs, effects, sounds and freed surfaces.
// Run1 gives each command its own cCmdRun, so messages count as consecutive only when they run in
// one flow.
class ShowTest : public CmdTest {
 protected:
  void SetUp() override {
    CmdTest::SetUp();
    Place(c, 640, 640);
  }
  void Run1(cEdCommand cmd) {
    cCmdRun rc;
    RunCommand(c, cmd, rc);
  }
  cCmdTestChara c;
};

TEST_F(ShowTest, MessageWithTheSameIdIsReusedOrReplacedInPlace) {
  Run1(Message("first", UNTIL_STAGE_END, 0));
  Run1(Message("hello", UNTIL_STAGE_END, 0, 1, 7));
  Run1(Message("last", UNTIL_STAGE_END, 0));
  ASSERT_EQ(3u, g_Cmd.Windows.size());
  // The ticket identifies the window object: it stays when the window is set up again and changes
  // when a new one takes its place.
  const int ticket = g_Cmd.Windows[1].nTicket;

  // Five letters like "hello", so the window keeps its size and surface and only its setup count
  // goes up.
  Run1(Message("world", UNTIL_STAGE_END, 0, 1, 7));
  ASSERT_EQ(3u, g_Cmd.Windows.size());
  EXPECT_EQ(ticket, g_Cmd.Windows[1].nTicket) << "the same size: set up again in place";
  EXPECT_EQ(2, g_Cmd.Windows[1].nSetups);
  EXPECT_EQ("world", g_Cmd.Windows[1].Setup.strText);
  EXPECT_TRUE(g_Cmd.FreedSurfaces.empty());

  Run1(Message("a longer text", UNTIL_STAGE_END, 0, 1, 7));
  ASSERT_EQ(3u, g_Cmd.Windows.size());
  EXPECT_NE(ticket, g_Cmd.Windows[1].nTicket) << "another size: a new window";
  EXPECT_EQ("a longer text", g_Cmd.Windows[1].Setup.strText) << "at the same position";
  EXPECT_EQ(std::vector<int>{2}, g_Cmd.FreedSurfaces) << "the old window's own surface";

  Run1(Message("", UNTIL_STAGE_END, 0, 0, 0, 1));
  EXPECT_EQ(3u, g_Cmd.Windows.size()) << "erasing without an ID fails";
  Run1(Message("", UNTIL_STAGE_END, 0, 1, 8, 1));
  EXPECT_EQ(3u, g_Cmd.Windows.size()) << "an ID that is not shown";
  Run1(Message("", UNTIL_STAGE_END, 0, 1, 7, 1));
  ASSERT_EQ(2u, g_Cmd.Windows.size());
  EXPECT_EQ("last", g_Cmd.Windows[1].Setup.strText);
  EXPECT_TRUE(g_Cmd.Jobs.empty());
}

TEST_F(ShowTest, PausedMessagesHoldTheKeyBackUnlessTheyFollowAnother) {
  const cEdCommand ask = Message("question", UNTIL_KEY, 1);
  // All four commands run in one flow, because the delay depends on what came before: a question
  // directly after another needs no key delay, while the wait in between brings the delay of 10
  // back.
  Place(c, 640, 640, 1, 0, {Flow(TRIGGER_ALWAYS, {ask, ask, Command(CMD_WAIT, {}, 0), ask})});
  Run(c, 4);
  ASSERT_EQ(3u, g_Cmd.Jobs.size());
  EXPECT_EQ(10, g_Cmd.Jobs[0].Wait.nDelay);
  EXPECT_EQ(0, g_Cmd.Jobs[1].Wait.nDelay) << "consecutive";
  EXPECT_EQ(10, g_Cmd.Jobs[2].Wait.nDelay) << "a wait came between";
  for (const cPauseJob& j : g_Cmd.Jobs) {
    EXPECT_EQ(1, j.Wait.nKind);
    EXPECT_EQ(1, j.Wait.bWaitKey);
    EXPECT_EQ(1, j.bPost) << "a message tells its job to start";
  }
  EXPECT_EQ((std::vector<int>{11, 11}), g_Cmd.Se);
  EXPECT_TRUE(g_Cmd.Windows.empty()) << "each paused window goes after its job";
}

TEST_F(ShowTest, APausedMessageRemovesItsOwnWindowAfterTheJob) {
  Run1(Message("timer", FOR_FRAMES, 0));
  Run1(Message("other", UNTIL_STAGE_END, 0));
  // The job's drawing finishes the first window meanwhile.
  g_Cmd.DuringJob = [] { MsgWindowRemoveAt(0); };
  Run1(Message("paused", FOR_FRAMES, 1));
  ASSERT_EQ(1u, g_Cmd.Jobs.size());
  EXPECT_EQ(18, g_Cmd.Jobs[0].Wait.nFrames);
  EXPECT_EQ(0, g_Cmd.Jobs[0].Wait.bWaitKey);
  ASSERT_EQ(1u, g_Cmd.Windows.size());
  EXPECT_EQ("other", g_Cmd.Windows[0].Setup.strText);
  EXPECT_EQ((std::vector<int>{1, 3}), g_Cmd.FreedSurfaces);
}

// Pausing until the stage ends would never let go, so the message is shown without a job.
TEST_F(ShowTest, APausedMessageUntilTheStageEndsStaysWithoutFreezing) {
  Run1(Message("banner", UNTIL_STAGE_END, 1));
  EXPECT_TRUE(g_Cmd.Jobs.empty());
  ASSERT_EQ(1u, g_Cmd.Windows.size());
  EXPECT_EQ(1, g_Cmd.Windows[0].Setup.nDisplayTime);
}

TEST_F(ShowTest, NothingIsShownWhileTheGameCloses) {
  // Set before either command runs; both must then leave no window, effect or job, even though the
  // message asks for a pause.
  g_Cmd.bQuit = 1;
  Run1(Message("bye", UNTIL_KEY, 1));
  Run1(Command(CMD_EFFECT, {1, 0, 0, 0, 0, 0, 100}));
  EXPECT_TRUE(g_Cmd.Windows.empty());
  EXPECT_TRUE(g_Cmd.Effects.empty());
  EXPECT_TRUE(g_Cmd.Jobs.empty());
}

TEST_F(ShowTest, GameWaitFreezesForItsFrames) {
  Run1(Message("shown", UNTIL_STAGE_END, 0));
  // A wait of 0 still starts a job, with 0 frames; 3 tenths give 18.
  for (int tenths : {0, 3}) {
    g_Cmd.Jobs.clear();
    int during = 0;
    // Counts the windows while the job runs: the message plus the timer window, which must be gone
    // again afterwards.
    g_Cmd.DuringJob = [&] { during = static_cast<int>(g_Cmd.Windows.size()); };
    Run1(Command(CMD_GAME_WAIT, {tenths}));
    ASSERT_EQ(1u, g_Cmd.Jobs.size());
    EXPECT_EQ(0, g_Cmd.Jobs[0].Wait.nKind);
    EXPECT_EQ(tenths * 6, g_Cmd.Jobs[0].Wait.nFrames);
    EXPECT_EQ(0, g_Cmd.Jobs[0].bPost);
    EXPECT_EQ(2, during) << "a timer window while it waits";
    ASSERT_EQ(1u, g_Cmd.Windows.size());
    EXPECT_EQ("shown", g_Cmd.Windows[0].Setup.strText);
  }
}

TEST_F(ShowTest, EffectsAreScaledAndPlaced) {
  Database.m_Effect.resize(2);
  Database.m_Effect[1].m_CellWidth = 32;
  Database.m_Effect[1].m_CellHeight = 32;
  Database.m_Effect[1].m_Frames.resize(3);
  for (cDbEffectFrame& f : Database.m_Effect[1].m_Frames) f.m_Time = 2;
  SceneScrollX().m_dPos = 400;
  SceneScrollY().m_dPos = 352;

  Run1(Command(CMD_EFFECT, {1, 0, 0, 0, 5, -5, 150}));
  ASSERT_EQ(1u, g_Cmd.Effects.size());
  // 32 pixels at 150 percent are 48, so half of that, 24, is taken off to centre it. x is 5 + 400
  // + 320 - 24 = 701 and y is -5 + 352 + 240 - 24 = 563, with 320 and 240 the middle of the
  // screen.
  EXPECT_EQ((std::vector<int>{1, 5 + 400 + 320 - 24, -5 + 352 + 240 - 24, 48, 48, 0}), g_Cmd.Effects[0]);
  Run1(Command(CMD_EFFECT, {1, 4, 2, 3, 0, 0, 1, 1}));
  // 1 percent of 32 is 0.32, which becomes 0. The effect is still recorded, at its cell position
  // with nothing taken off for centring.
  EXPECT_EQ((std::vector<int>{1, 12 * 32, 13 * 32, 0, 0, 1}), g_Cmd.Effects[1]) << "scale 1 rounds to nothing";
  ASSERT_EQ(1u, g_Cmd.Jobs.size());
  EXPECT_EQ(2, g_Cmd.Jobs[0].Wait.nKind);
  // Three frames of 2 tenths each make 6 tenths, or 36 game frames.
  EXPECT_EQ(36, g_Cmd.Jobs[0].Wait.nFrames) << "every frame of the effect";

  // Effect 0 shows nothing and clears the effects already running.
  Run1(Command(CMD_EFFECT, {0}));
  EXPECT_TRUE(g_Cmd.Effects.empty());
  EXPECT_EQ(1, g_Cmd.nEffectClears);
}

TEST_F(ShowTest, ShowPositions) {
  SceneScrollX().m_dPos = 400;
  SceneScrollY().m_dPos = 352;
  cCmdTestChara hero;
  Place(hero, 700, 700, 0);
  // The second position mode reads the hero from g_Play, so it has to be set before the call.
  g_Play.lpHero = &hero;
  // On a character the 10 x 10 item is centred, hence the 5 taken off, and the scroll turns the
  // screen position into a stage position.
  const cShowPos chara = CalcShowPosition(c, 1, 0, 0, 1, 2, 10, 10);
  EXPECT_EQ(c.m_rcImage.left + 16 + 400 - 5 + 1, chara.x);
  EXPECT_EQ(c.m_rcImage.top + 16 + 352 - 5 + 2, chara.y);
  const cShowPos onHero = CalcShowPosition(c, 2, 0, 0, 0, 0, 10, 10);
  EXPECT_EQ(hero.m_rcImage.left + 16 + 400 - 5, onHero.x);
  // On the screen the position counts in cells and is not centred: 400 + 2 * 32 + 3 = 467 and 352
  // + 32 + 4 = 388.
  const cShowPos screen = CalcShowPosition(c, 3, 2, 1, 3, 4, 10, 10);
  EXPECT_EQ(400 + 64 + 3, screen.x);
  EXPECT_EQ(352 + 32 + 4, screen.y);
}

}  // namespace
