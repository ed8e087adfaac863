// Kinds 22, 36, 37 and 38: renaming variables from a command dialog, and the
// music preview, which ends with the dialog however it ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "datamodel/project_paths.h"
#include "datamodel/var_names.h"
#include "editor/commands/tests/win/param_cmd_dialogs_fixture.h"
#include "editor/main/edit_history.h"
#include "media/bgm_base.h"

using namespace command_test;

namespace {

using ParamCmdNamesMusicTest = cParamCmdDialogTest;

void Answer(const char* name) {
  Script().Then("変数名の入力", [name](HWND input) {
    SetDlgItemTextA(input, 1003, name);
    Press(input, 1000);
  });
}

TEST_F(ParamCmdNamesMusicTest, RenamingAStageVariableMarksTheStageModified) {
  ASSERT_GT(Stage.m_VarNames.size(), 3u);
  const cString saved = Stage.m_VarNames[3].m_VarName;
  g_EditHistory.m_bModified = 0;
  // A stage variable on the left: 変数, ステージ変数, variable 3.
  cEdCommand command = Cmd(22, {1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  std::string shown;
  Script().Then("ステータスの操作", [](HWND d) { Press(d, 1405); });
  Answer("扉");
  Script().Then("ステータスの操作", [&](HWND d) {
    shown = Text(d, 1402);
    Press(d, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(shown, "003 扉");
  EXPECT_EQ(Stage.m_VarNames[3].m_VarName, "扉");
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(command.m_Params[2], 3);
  Stage.m_VarNames[3].m_VarName = saved;
}

TEST_F(ParamCmdNamesMusicTest, ACommonNameFromTheCodeDialogIsWrittenAtOnce) {
  ASSERT_GT(CommonVarNames.size(), 5u);
  const cString saved = CommonVarNames[5].m_VarName;
  cEdCommand command = Cmd(37, {});
  command.m_Text = "C5 = 1";
  Script().Then("コードの実行", [](HWND d) {
    Choose(d, 1045, 4);
    Press(d, 1378);
  });
  Answer("コイン");
  Script().Then("コードの実行", [](HWND d) { Press(d, 1001); });
  EXPECT_EQ(RunChooser(&command, 0), 0);
  EXPECT_TRUE(Script().Done());
  cCheckedVector<cVarName> written;
  ASSERT_EQ(LoadVarNameFile(written, ProjectPaths[kPathVarNames].c_str()), 1);
  ASSERT_GT(written.size(), 5u);
  EXPECT_EQ(written[5].m_VarName, "コイン");
  CommonVarNames[5].m_VarName = saved;
  SaveVarNameFile(CommonVarNames, ProjectPaths[kPathVarNames].c_str());
}

TEST_F(ParamCmdNamesMusicTest, CharacterVariablesOfArrangeCannotBeRenamed) {
  cEdCommand command = Cmd(38, {34, 0, 0, 2, 4});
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
  Database.m_Bgm.At(1).m_File = m_Database.m_Bgm.At(1).m_File;
  enum { kOk, kCancel, kCloseBox };
  for (int end : {kOk, kCancel, kCloseBox}) {
    cEdCommand command = Cmd(36, {1, 1});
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
