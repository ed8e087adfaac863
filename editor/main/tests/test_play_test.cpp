// Starting the game program for a test play, and its notifications.
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/stage_file.h"
#include "editor/main/main_commands.h"
#include "editor/main/stage_files.h"
#include "editor/main/test_play.h"
#include "editor/main/tests/editor_test_util.h"
#include "foundation/frame_clock.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"

using namespace editor_test;

namespace {

uint32_t s_nNow = 0;

// A project with a game program, an open stage with a player saved at its
// path, and a clock of the test's.
class cTestPlayFixture : public cEditorFixture {
 public:
  explicit cTestPlayFixture(const char* name, bool withPlayer = true) : cEditorFixture(name) {
    s_nNow = 100000;
    SetClock([] { return s_nNow; }, [](uint32_t) {});
    Ports().programs = {"Editor.exe", "Game.exe"};
    Ports().strings = {{"Game.exe", u"GAME"}};
    Stage.Normalize();
    if (withPlayer) Stage.m_CharaGrid.At(Stage.CellIndex(3, 3)) = Chara(5, 0);
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = ".\\data\\mapq\\a.mapq_776";
    EXPECT_EQ(Stage.SaveFile(g_EditHistory.m_StagePath.c_str()), 1);
    Stage.m_UndoCount = 3;
    g_EditHistory.InitHistory(Stage);
  }
};

bool Shown(const std::string& text) {
  for (const std::string& s : Boxes().shown)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

TEST(TestPlay, AStartSavesWhatTheGameReadsAndPassesTheStoredPath) {
  cTestPlayFixture f("play_start");
  g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  g_EditHistory.m_bCommonModified = 1;
  ASSERT_EQ(StartTestPlay(0), 1);
  ASSERT_EQ(Ports().starts.size(), 1u);
  EXPECT_EQ(Ports().starts[0].program, "Game.exe");
  EXPECT_TRUE(Ports().starts[0].hasArgument);
  EXPECT_EQ(Ports().starts[0].argument, ".\\data\\mapq\\a.mapq_776");
  // An unchanged stage: only the common palette is written.
  EXPECT_EQ(Ports().stageWrites, 0);
  EXPECT_EQ(Ports().paletteWrites, 1);
  EXPECT_EQ(g_EditHistory.m_bCommonModified, 0);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0) << "the history waits for the game's end";
  EXPECT_EQ(g_bGameRunning, 1);
  EXPECT_EQ(g_bAppActive, 0);
  EXPECT_TRUE(Boxes().shown.empty());
  EXPECT_EQ(f.m_View.notes, 1) << "the window the author started it from";

  // A second press of the key is ignored; a later one is a second start.
  s_nNow += kTestPlayRepeatMs - 1;
  EXPECT_EQ(StartTestPlay(0), 0);
  EXPECT_TRUE(Boxes().shown.empty());
  s_nNow += 1;
  EXPECT_EQ(StartTestPlay(0), 0);
  EXPECT_TRUE(Shown("エラー|二重起動はできません！"));
  EXPECT_EQ(Ports().starts.size(), 1u);
  EXPECT_EQ(g_bGameRunning, 1);

  // The game's start changes nothing; its end restarts the history.
  OnGameNotification(1);
  OnGameNotification(7);
  EXPECT_EQ(g_bGameRunning, 1);
  EXPECT_EQ(f.m_View.activations, 0);
  OnGameNotification(0);
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 3);
  EXPECT_EQ(f.m_View.activations, 1);
}

TEST(TestPlay, AModifiedStageIsSavedFirst) {
  cTestPlayFixture f("play_modified");
  g_EditHistory.m_bModified = 1;
  ASSERT_EQ(StartTestPlay(0), 1);
  EXPECT_EQ(Ports().stageWrites, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 0);
}

TEST(TestPlay, EveryFailureLetsTheNextAttemptThrough) {
  struct Case {
    const char* name;
    void (*arrange)();
    const char* message;
  } cases[] = {
      {"no game", [] { Ports().programs = {"Editor.exe"}; }, "ゲームプログラムが見つかりません！"},
      {"empty path", [] { g_EditHistory.m_StagePath.clear(); },
       "ステージファイルのパスが無効です！\n1度はステージを保存しないと"},
      {"no player", [] { Stage.m_CharaGrid.At(Stage.CellIndex(3, 3)) = Chara(0, 1); }, "プレイヤーが配置されていません！"},
      {"failed save",
       [] {
         g_EditHistory.m_bModified = 1;
         Ports().failStageWrite = true;
       },
       "ステージファイル .\\data\\mapq\\a.mapq_776 の保存に失敗しました！\n書き込み中にエラーが発生しました。ディスクの空き容量が"
       "足りない可能性があります。元のファイルはそのままです。\n\nステージを保存できないため、テストプレイは実行できません！"},
      {"read-only stage",
       [] {
         g_EditHistory.m_bModified = 1;
         testing_util::SetReadOnly(".\\data\\mapq\\a.mapq_776", true);
       },
       "ステージファイル .\\data\\mapq\\a.mapq_776 の保存に失敗しました！\nファイルが読み取り専用です。"},
      {"failed palette", [] { Ports().failPaletteWrite = true; }, "data\\CommonPalette.csetq の保存に失敗しました！"},
      {"shell", [] { Ports().startResult = 32; }, "ゲームプログラムが呼び出せません！"},
  };
  for (const Case& c : cases) {
    cTestPlayFixture f("play_failures");
    g_EditHistory.m_bCommonModified = 1;
    c.arrange();
    EXPECT_EQ(StartTestPlay(0), 0) << c.name;
    EXPECT_TRUE(Shown(c.message)) << c.name;
    EXPECT_EQ(g_bGameRunning, 0) << c.name;
    EXPECT_EQ(g_bAppActive, 1) << c.name;
    if (std::string(c.name) == "failed palette") {
      EXPECT_EQ(g_EditHistory.m_bCommonModified, 1);
      EXPECT_TRUE(Ports().starts.empty());
    }
    testing_util::SetReadOnly(".\\data\\mapq\\a.mapq_776", false);
  }
}

TEST(TestPlay, TheWholeGameWithoutAStageSavesNothing) {
  cTestPlayFixture f("play_whole");
  g_EditHistory.m_bStageOpen = 0;
  g_EditHistory.m_StagePath.clear();
  g_EditHistory.ClearHistory();
  ASSERT_EQ(StartTestPlay(1), 1);
  ASSERT_EQ(Ports().starts.size(), 1u);
  EXPECT_FALSE(Ports().starts[0].hasArgument);
  EXPECT_EQ(Ports().stageWrites + Ports().paletteWrites, 0);
  // A game that ends while no stage is open only lets the next start through.
  OnGameNotification(0);
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 0);
}

// A game that crashes or is killed sends no end notification: the end of its
// process ends the test play instead, and whichever sign comes second finds
// nothing more to give back.
TEST(TestPlay, AGameThatDiesEndsItsTestPlayOnce) {
  for (const bool notifiedFirst : {false, true}) {
    cTestPlayFixture f("play_dies");
    ASSERT_EQ(StartTestPlay(0), 1);
    PollTestPlay();
    EXPECT_EQ(g_bGameRunning, 1) << "the game still runs";
    EXPECT_TRUE(Ports().released.empty());

    if (notifiedFirst) OnGameNotification(0);
    Ports().ended.push_back(1);
    PollTestPlay();
    EXPECT_EQ(g_bGameRunning, 0) << notifiedFirst;
    EXPECT_EQ(g_EditHistory.GetUndoCount(), 3) << notifiedFirst;
    EXPECT_EQ(f.m_View.activations, 1) << notifiedFirst;
    EXPECT_EQ(Ports().released, std::vector<uintptr_t>{1}) << notifiedFirst;

    // An edit after the end is an undo step, which a second end would wipe.
    g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
    ASSERT_EQ(g_EditHistory.m_nUndoLevel, 1);
    if (!notifiedFirst) OnGameNotification(0);
    PollTestPlay();
    EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1) << notifiedFirst;
    EXPECT_EQ(f.m_View.activations, 1) << notifiedFirst;
    EXPECT_EQ(Ports().released.size(), 1u) << notifiedFirst;

    // The next press is a start, not 二重起動, and its game is watched anew.
    ASSERT_EQ(StartTestPlay(0), 1) << notifiedFirst;
    EXPECT_TRUE(Boxes().shown.empty()) << notifiedFirst;
    PollTestPlay();
    EXPECT_EQ(g_bGameRunning, 1) << "the first game's end is not the second's";
    Ports().ended.push_back(2);
    PollTestPlay();
    EXPECT_EQ(g_bGameRunning, 0);
    EXPECT_EQ(Ports().released, (std::vector<uintptr_t>{1, 2}));
  }
}

// An end heard while a hold lasts (a stage loading on the worker) is only
// noted: the last hold to go ends the test play, once, whichever sign of
// the end came.
TEST(TestPlay, AnEndHeardWhileHeldWaitsForTheLastHold) {
  for (const int sign : {0, 1, 2}) {  // notification, process end, both
    cTestPlayFixture f("play_held");
    ASSERT_EQ(StartTestPlay(0), 1);
    {
      cTestPlayEndHold outer;
      {
        cTestPlayEndHold inner;
        if (sign != 1) OnGameNotification(0);
        if (sign != 0) Ports().ended.push_back(1);
        PollTestPlay();
        PollTestPlay();
      }
      EXPECT_EQ(g_bGameRunning, 1) << sign;
      EXPECT_EQ(g_EditHistory.GetUndoCount(), 0) << sign;
      EXPECT_EQ(f.m_View.activations, 0) << sign;
      EXPECT_TRUE(Ports().released.empty()) << sign;
    }
    EXPECT_EQ(g_bGameRunning, 0) << sign;
    EXPECT_EQ(g_EditHistory.GetUndoCount(), 3) << sign;
    EXPECT_EQ(f.m_View.activations, 1) << sign;
    EXPECT_EQ(Ports().released, std::vector<uintptr_t>{1}) << sign;
    // Nothing held is left for a later hold to end.
    g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
    { cTestPlayEndHold again; }
    PollTestPlay();
    EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1) << sign;
    EXPECT_EQ(f.m_View.activations, 1) << sign;
  }
}

// Ctrl+O's save question waits in a loop of its own, which takes the game's
// end as well: that end, too, waits for the command's end.
TEST(TestPlay, AGameThatEndsUnderCtrlOsSaveQuestionEndsWithTheCommand) {
  cTestPlayFixture f("play_under_question");
  ASSERT_EQ(StartTestPlay(0), 1);
  g_EditHistory.m_bModified = 1;
  static int s_nRunningInBox;
  s_nRunningInBox = -1;
  SetMessageBoxHandler([](const char*, const char*, unsigned int) {
    OnGameNotification(0);
    s_nRunningInBox = g_bGameRunning;
    return 2;  // キャンセル
  });
  RunMainCommand(CMD_KEY_OPEN);
  SetMessageBoxHandler(ScriptedBox);
  EXPECT_EQ(s_nRunningInBox, 1) << "the end ran under the question";
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(f.m_View.activations, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

// Ctrl+O's stage loads on the worker while the message pump runs, which
// dispatches the game's end: the end waits until the new stage is in, and
// its history is the new stage's.
TEST(TestPlay, AGameThatEndsWhileCtrlOLoadsAStageEndsOnceTheStageIsIn) {
  cTestPlayFixture f("play_during_load");
  {
    // A stage large enough that its load outlasts the pump's first turns.
    cStage other;
    ASSERT_EQ(other.SetSize(512, 512, 0, 0), 1);
    other.Normalize();
    other.m_CharaGrid.At(other.CellIndex(3, 3)) = Chara(5, 0);
    other.m_UndoCount = 7;
    ASSERT_EQ(other.SaveFile(".\\data\\mapq\\b.mapq_776"), 1);
  }
  ASSERT_EQ(StartTestPlay(0), 1);
  static int s_nPumps, s_nRunningInPump;
  s_nPumps = s_nRunningInPump = 0;
  SetStageLoadPump([] {
    if (s_nPumps++ == 0) OnGameNotification(0);
    s_nRunningInPump += g_bGameRunning;
    return 1;
  });
  Ports().openAnswers = {".\\data\\mapq\\b.mapq_776"};
  RunMainCommand(CMD_KEY_OPEN);
  SetStageLoadPump(nullptr);
  ASSERT_EQ(g_EditHistory.m_StagePath, ".\\data\\mapq\\b.mapq_776");
  // The load may end before the pump's first turn on a busy machine: then
  // there was nothing to hold.
  EXPECT_EQ(s_nRunningInPump, s_nPumps) << "the end ran while the worker filled the stage";
  if (s_nPumps == 0) OnGameNotification(0);
  EXPECT_EQ(g_bGameRunning, 0);
  EXPECT_EQ(g_EditHistory.GetUndoCount(), 7);
  EXPECT_EQ(f.m_View.activations, 1);
  EXPECT_EQ(Ports().released, std::vector<uintptr_t>{1});
}

}  // namespace
