// Kinds 22, 36, 37 and 38: renaming variables from a command dialog, and the
// music preview, which ends with the dialog however it ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/project_paths.h"
#include "datamodel/var_names.h"
#include "editor/commands/tests/win/param_cmd_dialogs_fixture.h"
#include "editor/main/edit_history.h"
#include "editor/main/tests/win/var_name_file.h"
#include "media/bgm_base.h"

using namespace command_test;

namespace {

using ParamCmdNamesMusicTest = cParamCmdDialogTest;

// Queues the reply to the rename box: the name goes into field 1003, then OK is pressed. Queue it
// after the step that presses the rename button, in the order the windows appear. The step keeps
// the pointer and not a copy of the text, so the caller's string must live until RunChooser has
// returned.
void Answer(const char* name) {
  Script().Then("変数名の入力", [name](HWND input) {
    SetDlgItemTextA(input, 1003, name);
    Press(input, 1000);
  });
}

TEST_F(ParamCmdNamesMusicTest, RenamingAStageVariableMarksTheStageModified) {
  ASSERT_GT(Stage.m_VarNames.size(), 3u);
  // A copy to put back by hand at the end: the fixture saves the database and the two palettes,
  // not the stage's variable names.
  const cString saved = Stage.m_VarNames[3].m_VarName;
  // Cleared first, so that the 1 found after the run was set during it.
  g_EditHistory.m_bModified = 0;
  // A stage variable on the left: 変数, ステージ変数, variable 3.
  cEdCommand command = Cmd(22, {1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  std::string shown;
  Script().Then("ステータスの操作", [](HWND d) { Press(d, 1405); });
  Answer("扉");
  // The same dialog once more, after the rename box has closed: 1402 must already show the new
  // name behind the number, 3 written as 003.
  Script().Then("ステータスの操作", [&](HWND d) {
    shown = Text(d, 1402);
    Press(d, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(shown, "003 扉");
  EXPECT_EQ(Stage.m_VarNames[3].m_VarName, "扉");
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  // The command refers to the variable by number, so a rename leaves the 3 in place.
  EXPECT_EQ(command.m_Params[2], 3);
  Stage.m_VarNames[3].m_VarName = saved;
}

TEST_F(ParamCmdNamesMusicTest, ACommonNameIsWrittenAtOnceFromEveryCommandDialog) {
  ASSERT_GT(CommonVarNames.size(), 9u);
  const std::vector<int32_t> status(18, 0);
  // Starts from 18 zeros and sets the listed places: {0, 1}, {2, 5} puts 1 at place 0 and variable
  // 5 at place 2.
  auto statusOp = [&](std::initializer_list<std::pair<int, int32_t>> set) {
    cEdCommand c = Cmd(22, std::vector<int32_t>(status));
    for (auto [i, v] : set) c.m_Params[i] = v;
    return c;
  };
  cEdCommand code = Cmd(37, {});
  code.m_Text = "C5 = 1";
  struct Case {
    const char* lpCaption;
    cEdCommand command;
    std::function<void(HWND)> rename;
    int nVar;
  };
  const Case cases[] = {
      // 変数, コモン変数 5 on the left; on the right 変数, コモン変数 7.
      {"ステータスの操作", statusOp({{0, 1}, {2, 5}, {11, 1}}), [](HWND d) { Press(d, 1405); }, 5},
      {"ステータスの操作", statusOp({{0, 1}, {2, 5}, {6, 3}, {11, 7}}), [](HWND d) { Press(d, 1052); }, 7},
      {"アレンジ", Cmd(38, {34, 0, 0, 0, 6}), [](HWND d) { Press(d, 1050); }, 6},
      {"コードの実行", code,
       [](HWND d) {
         // Rows count from 0 and these variables from 1: row 4 is variable 5, and row 8 in the
         // message case below is variable 9.
         Choose(d, 1045, 4);
         Press(d, 1378);
       },
       5},
      {"メッセージ", Cmd(19, {0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0}),
       [](HWND d) {
         Choose(d, 1046, 8);
         Press(d, 1378);
       },
       9},
  };
  for (const Case& c : cases) {
    // Scoped to one pass of the loop. Variable 5 comes up in two cases with the same name 鍵5, so a
    // name left over from the first would hide a rename that failed in the other.
    editor_win_test::cKeepCommonName keep(c.nVar);
    const std::string name = std::string("鍵") + std::to_string(c.nVar);
    cEdCommand command = c.command;
    bool onDisk = false;
    Script().Then(c.lpCaption, c.rename);
    Answer(name.c_str());
    // Still in the dialog, which is then cancelled: the name is no part of the command.
    Script().Then(c.lpCaption, [&](HWND d) {
      // Read while the dialog is still open, which shows that the write does not wait for OK or
      // Cancel.
      onDisk = editor_win_test::CommonNamesOnDisk();
      Press(d, 1001);
    });
    EXPECT_EQ(RunChooser(&command, 0), 0) << c.lpCaption;
    EXPECT_TRUE(Script().Done()) << c.lpCaption;
    EXPECT_EQ(CommonVarNames.At(c.nVar).m_VarName, name) << c.lpCaption;
    EXPECT_TRUE(onDisk) << c.lpCaption << ": variable " << c.nVar;
    // A failed case does not leave the loop, so steps it did not use are dropped before they can
    // meet the next case's windows.
    Script().Clear();
  }
}

TEST_F(ParamCmdNamesMusicTest, CharacterVariablesOfArrangeCannotBeRenamed) {
  cEdCommand command = Cmd(38, {34, 0, 0, 2, 4});
  // Starts as true, so the check below also fails if the step never runs.
  bool rename = true;
  std::string shown;
  Script().Then("アレンジ", [&](HWND d) {
    rename = Enabled(d, 1050);
    shown = Text(d, 1472);
    Press(d, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_FALSE(rename);
  EXPECT_EQ(shown, "4 キャラ変数-4");
  EXPECT_EQ(command.m_Params[4], 4);
}

TEST_F(ParamCmdNamesMusicTest, EveryEndOfTheDialogStopsThePreview) {
  ASSERT_GT(m_Database.m_Bgm.size(), 1u) << "the project has music";
  // The fixture's named entries carry no file to play. Entry 1, the one the command selects,
  // borrows the file of the project's own entry from the saved copy.
  Database.m_Bgm.At(1).m_File = m_Database.m_Bgm.At(1).m_File;
  enum { kOk, kCancel, kCloseBox };
  for (int end : {kOk, kCancel, kCloseBox}) {
    cEdCommand command = Cmd(36, {1, 1});
    // -1 is also what the player holds when silent, so a preview that never started cannot pass
    // for entry 0 of the player.
    int playing = -1;
    Script().Then("BGMの再生", [&](HWND d) {
      Press(d, 1309);
      playing = g_Bgm.m_Vox.m_nPlaying;
      if (end == kOk) Press(d, 1000);
      if (end == kCancel) Press(d, 1001);
      if (end == kCloseBox) CloseBox(d);
    });
    EXPECT_EQ(RunChooser(&command, 0), end == kOk ? 1 : 0) << end;
    EXPECT_TRUE(Script().Done()) << end;
    EXPECT_EQ(playing, 0) << end << ": the preview played";
    EXPECT_EQ(g_Bgm.m_Vox.m_nPlaying, -1) << end << ": and stopped with the dialog";
  }
}

}  // namespace
