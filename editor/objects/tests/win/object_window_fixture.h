#pragma once
// The object editors' window tests: the editor started once in the test's
// process (editor/main/tests/win/editor_window_fixture.h), a stage open in
// it, and the dialogs driven by a script on the test's own thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "editor/main/tests/win/editor_window_fixture.h"
#include "editor/objects/block_sheet_win.h"
#include "editor/objects/tests/win/dialog_script.h"

namespace objects_test {

using editor_win_test::Boxes;
using editor_win_test::cInProcessEditor;
using editor_win_test::Painted;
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
    g_EditHistory.SetLayer(LAYER_BLOCK);
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
  }

  // A 20 x 15 stage with the player at (1, 1), open and unchanged. The
  // windows are built for the first stage only: the later ones take the
  // same grids and palettes, and building the windows anew takes seconds.
  void OpenStage() {
    const int first = !g_EditHistory.m_bStageOpen;
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(20, 15, 0, 0), 1);
    Stage.Normalize();
    Stage.m_CharaGrid.At(Stage.CellIndex(1, 1)) = stage_test::Player();
    Stage.m_UndoCount = 5;
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.m_StagePath = "data\\mapq\\objects.mapq_776";
    g_EditHistory.InitHistory(Stage);
    if (first) cInProcessEditor::Get().Rebuild();
    ASSERT_NE(g_pMainEditWindow, nullptr);
    g_pMainEditWindow->RefreshUndoRedo();
    g_pMainEditWindow->RedrawPalettes();
    g_EditHistory.m_bModified = g_EditHistory.m_bCommonModified = 0;
  }
  static int Checked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  }
  static int Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0; }
  static int Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) ? 1 : 0; }
  static std::string Text(HWND dialog, int id) {
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
  }
  static int Selected(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
  }
  static int Rows(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCOUNT, 0, 0));
  }
  // A combobox row chosen as the author does: the selection and its notification.
  static void Choose(HWND dialog, int id, int row) {
    HWND combo = GetDlgItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  }
  static void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
  static void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
  // OK (PSBTN_OK), Cancel or Apply as a sheet's buttons do, on the sheet in
  // the owner slot; OK and Cancel end the sheet, which the editor's loop
  // disposes of when the next message comes (here nothing else may come).
  static void PressSheetButton(cPropSheet*& slot, int button) {
    if (!slot) return;
    if (HWND sheet = slot->GetHwnd()) SendMessageA(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    PumpUntil([&slot] {
      if (g_pMainEditWindow) PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
      return slot == nullptr;
    });
    DeleteOwned(slot);
  }
  // The up-down range of a numeric edit's spin.
  static std::pair<int, int> SpinRange(HWND dialog, int spin) {
    int low = 0, high = 0;
    SendMessageA(GetDlgItem(dialog, spin), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    return {low, high};
  }
};

// A data sheet of records T under test: the common palette list and the
// project default of the kind (and the remembered tab, when the sheet has
// several) kept and given back, the condition clipboard empty, the sheet
// cancelled at the end.
template <class T>
class cDataSheetTest : public cObjectWindowTest {
 protected:
  using Traits = cObjectKindTraits<T>;
  explicit cDataSheetTest(int32_t* tab = nullptr) : m_lpTab(tab) {}

  void SetUp() override {
    cObjectWindowTest::SetUp();
    m_SavedCommon = Traits::CommonList();
    m_SavedDefault = Traits::DefaultRecord();
    if (m_lpTab) {
      m_nSavedTab = *m_lpTab;
      *m_lpTab = 0;
    }
    g_CondClipboard.clear();
  }
  void TearDown() override {
    CloseSheet(PSBTN_CANCEL);
    Traits::CommonList() = m_SavedCommon;
    Traits::DefaultRecord() = m_SavedDefault;
    if (m_lpTab) *m_lpTab = m_nSavedTab;
    cObjectWindowTest::TearDown();
  }
  // OK (PSBTN_OK), Cancel or Apply as the sheet's buttons do; OK and Cancel
  // end the sheet.
  void CloseSheet(int button) { PressSheetButton(m_pSheet, button); }

  cPropSheet* m_pSheet = nullptr;

 private:
  int32_t* m_lpTab;
  int32_t m_nSavedTab = 0;
  cCheckedVector<T> m_SavedCommon;
  T m_SavedDefault;
};

// A block data sheet opened as a palette window or the map opens it.
class cBlockSheetTest : public cDataSheetTest<cEdBlock> {
 protected:
  cBlockDataSheet* Open(int mode, cEdBlock* record, int index = 0) {
    cBlockDataSheet* sheet = OpenBlockDataSheet(mode, record, index, nullptr, &m_pSheet);
    Pump();
    return sheet;
  }
  HWND Sheet() const { return g_pBlockSheet ? g_pBlockSheet->GetHwnd() : nullptr; }
  HWND Page() const { return g_pBlockSheet && g_pBlockSheet->GetPage() ? g_pBlockSheet->GetPage()->GetHwnd() : nullptr; }
  cBlockDataPage& PageObject() const { return *g_pBlockSheet->GetPage(); }
  void Apply() {
    SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
    Pump();
  }
  static cEdBlock Named(const char* name, int16_t graphic = 1) {
    cEdBlock b = stage_test::Block(graphic);
    b.m_Name = name;
    return b;
  }
  cEdBlock& Cell(int x, int y) { return Stage.m_BlockGrid.At(Stage.CellIndex(x, y)); }
  std::string Row(int row) {
    char text[512] = {};
    SendMessageA(GetDlgItem(Page(), 1044), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  int RowCount() { return static_cast<int>(SendMessageA(GetDlgItem(Page(), 1044), LB_GETCOUNT, 0, 0)); }
};

}  // namespace objects_test
