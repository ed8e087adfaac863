#pragma once
// The object editors' window tests: the editor started once in the test's
// process (editor/main/tests/win/editor_window_fixture.h), a stage open in
// it, and the dialogs driven by a script on the test's own thread.
#include <gtest/gtest.h>

#include <windows.h>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/objects/tests/win/dialog_script.h"

namespace objects_test {

using editor_win_test::Boxes;
using editor_win_test::cInProcessEditor;
using editor_win_test::Pump;
using editor_win_test::PumpUntil;

class cObjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    ASSERT_NE(g_pMainEditWindow, nullptr);
    Boxes() = editor_win_test::cBoxes();
    Script().Clear();
  }
  void TearDown() override {
    Script().Clear();
    CloseStage();
  }

  // A stage of that size with the player at (1, 1), open and unchanged.
  void OpenStage(int width = 20, int height = 15) {
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(width, height, 0, 0), 1);
    Stage.Normalize();
    Stage.m_CharaGrid.At(Stage.CellIndex(1, 1)) = stage_test::Player();
    Stage.m_UndoCount = 5;
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = "data\\mapq\\objects.mapq_776";
    g_EditHistory.InitHistory(Stage);
    cInProcessEditor::Get().Rebuild();
    ASSERT_NE(g_pMainEditWindow, nullptr);
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
  }
  void CloseStage() {
    g_EditHistory.m_bStageOpen = 0;
    g_EditHistory.m_StagePath.clear();
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
    g_EditHistory.SetLayer(0);
    Stage.Clear();
    cInProcessEditor::Get().Rebuild();
  }
  static int Checked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  }
  static int Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0; }
};

}  // namespace objects_test
