#include "editor/main/test_play.h"

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/game_finder.h"
#include "editor/main/stage_files.h"
#include "foundation/frame_clock.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"

namespace {
uint32_t s_nLastStart = 0;
// The running test play's game process as the ports gave it (null: none, or
// not known).
void* s_lpGame = nullptr;
// Holds of the end (cTestPlayEndHold), and an end heard while one lasted.
int s_nEndHolds = 0;
bool s_bEndHeard = false;

cMainEditorView& View() { return g_EditHistory.View(); }

// Every failure of a start lets the next attempt through.
int Refuse(const char* text) {
  g_bGameRunning = 0;
  ErrorBox(text);
  return 0;
}

// The stage and the common palette as the game program will read them.
int SaveForTestPlay() {
  cEditHistory& h = g_EditHistory;
  if (h.m_StagePath.empty())
    return Refuse("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
  if (!Stage.HasPlayer()) {
    g_bGameRunning = 0;
    MessageBoxOwned(View().GetOwnerWindow(), "プレイヤーが配置されていません！", "エラー", 0);
    return 0;
  }
  // The game reads the stage from its file: one that could not be saved is
  // named with the reason, not blamed on its path.
  std::string failure;
  if (!SaveStage(1, &failure)) {
    if (failure.empty()) return Refuse("ステージが保存されていないため、テストプレイは実行できません！");
    return Refuse((failure + "\n\nステージを保存できないため、テストプレイは実行できません！").c_str());
  }
  if (!SaveCommonPalette()) {
    g_bGameRunning = 0;
    return 0;
  }
  h.m_bModified = 0;
  // The game's edits of nothing: the history starts again when the game ends.
  h.ClearHistory();
  View().RefreshUndoRedo();
  return 1;
}

void ForgetGame() {
  if (s_lpGame) EditorPorts().ReleaseProgram(s_lpGame);
  s_lpGame = nullptr;
}

void EndTestPlay() {
  if (s_nEndHolds > 0) {
    s_bEndHeard = true;
    return;
  }
  ForgetGame();
  if (!g_bGameRunning) return;
  if (!g_EditHistory.m_StagePath.empty()) {
    g_EditHistory.InitHistory(Stage);
    View().RefreshUndoRedo();
  }
  View().ActivateAfterTestPlay();
  g_bGameRunning = 0;
}
}  // namespace

int StartTestPlay(int wholeGame) {
  char program[kMaxPath] = {};
  if (!FindGameProgram(program)) {
    ErrorBox("ゲームプログラムが見つかりません！");
    return 0;
  }
  if (g_bGameRunning) {
    if (GetClockMs() - s_nLastStart < kTestPlayRepeatMs) return 0;
    ErrorBox(
        "二重起動はできません！\n二重起動でないのにこのエラーが出る場合はエディタープログラムとゲームプログラムの"
        "バージョンが合っていない可能性があります。");
    return 0;
  }
  s_nLastStart = GetClockMs();
  g_bGameRunning = 1;
  // The author may work in the editor while the game runs; its end gives
  // the activation back to where the author started it.
  View().NoteTestPlayWindow();
  ForgetGame();
  if (g_EditHistory.m_bStageOpen && !SaveForTestPlay()) return 0;
  const cString& stagePath = g_EditHistory.m_StagePath;
  const char* argument = wholeGame ? nullptr : stagePath.c_str();
  void* process = nullptr;
  if (EditorPorts().StartProgram(View().GetFrameWindow(), program, argument, &process) <= 32) {
    g_bGameRunning = 0;
    MessageBoxOwned(View().GetFrameWindow(), "ゲームプログラムが呼び出せません！", "エラー", 0);
    return 0;
  }
  s_lpGame = process;
  // The idle step rests until the editor is activated again.
  g_bAppActive = 0;
  return 1;
}

void OnGameNotification(uintptr_t kind) {
  if (kind == 0) EndTestPlay();
}

void PollTestPlay() {
  if (s_lpGame && EditorPorts().ProgramEnded(s_lpGame)) EndTestPlay();
}

cTestPlayEndHold::cTestPlayEndHold() { ++s_nEndHolds; }

cTestPlayEndHold::~cTestPlayEndHold() {
  if (--s_nEndHolds > 0 || !s_bEndHeard) return;
  s_bEndHeard = false;
  EndTestPlay();
}
