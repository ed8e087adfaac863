#pragma once
// The settings sheets and dialogs in the editor of the test's process: their
// controls driven as an author would, a stage opened for them, the free
// memory they see, and the sheets' Apply and OK.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <string>

#include "datamodel/globals.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/toolkit/prop_sheet.h"

namespace settings_test {

using namespace editor_win_test;

// The helpers are the fixture's own: test files compiled in one unit keep
// free functions of these names.
class SettingsTest : public ::testing::Test {
 public:
  static std::string Text(HWND dialog, int id) { return game_test::ItemText(dialog, id); }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  // As the author types: the edit's whole text replaced.
  static void Type(HWND dialog, int id, const char* text) {
    SetDlgItemTextA(dialog, id, text);
    Pump();
  }
  static void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    Pump();
  }
  static void Choose(HWND dialog, int id, int row) {
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    Pump();
  }
  static int Row(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0)); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(cInProcessEditor::Get().Ready());
    Boxes() = cBoxes();
    m_Saved = EditorPorts();
  }
  void TearDown() override {
    EditorPorts() = m_Saved;
    g_EditHistory.m_bStageOpen = 0;
    g_EditHistory.m_StagePath.clear();
    g_EditHistory.m_bModified = 0;
    Stage.Clear();
    cInProcessEditor::Get().Rebuild();
  }
  // An open stage of that size with one step of history.
  void OpenStage(int width, int height) {
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(width, height, 0, 0), 1);
    Stage.Normalize();
    Stage.m_UndoCount = 3;
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = "data\\mapq\\settings.mapq_776";
    cInProcessEditor::Get().Rebuild();
    ASSERT_NE(g_pMainEditWindow, nullptr);
    g_EditHistory.InitHistory(Stage);
    g_EditHistory.PushUndo(Stage, UNDO_BLOCKS);
  }
  void Command(int id) {
    SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, id, 0);
    Pump();
  }

 public:
  static void SetFreeMemory(int64_t bytes) {
    s_nFree = bytes;
    EditorPorts().FreeMemory = [] { return s_nFree; };
  }
  static void Apply(HWND sheet) {
    PropSheet_PressButton(sheet, PSBTN_APPLYNOW);
    Pump();
  }
  // OK; the editor loop's next message finds the sheet ended. A message is
  // posted on every turn: on a loaded machine the sheet can end after the
  // first one was taken.
  template <class S>
  static void CloseWithOk(HWND sheet, S*& slot) {
    PropSheet_PressButton(sheet, PSBTN_OK);
    EXPECT_TRUE(PumpUntil(
        [&] {
          PostMessageA(cInProcessEditor::Get().Frame(), WM_NULL, 0, 0);
          return slot == nullptr;
        },
        15000));
  }
  static HWND Page(cPropSheet* sheet, int index) {
    sheet->SetCurPage(index);
    Pump();
    return reinterpret_cast<HWND>(SendMessageA(sheet->GetHwnd(), PSM_GETCURRENTPAGEHWND, 0, 0));
  }
  static void KeepPicture(HWND window, const char* name) { game_test::SavePng(Painted(window), name); }

 protected:
  cEditorPorts m_Saved;
  static int64_t s_nFree;
};
inline int64_t SettingsTest::s_nFree = 0;

}  // namespace settings_test
