// The project options sheet in the editor of the test's process: the game
// program path and its automatic finding, the inheritance defaults, the
// default records edited through their data sheets as the options' change
// (kept by their OK and Yes, taken back by their Cancel and No), and the
// file written on apply.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/game_finder.h"
#include "editor/main/main_commands.h"
#include "editor/main/palette_window.h"
#include "editor/objects/block_sheet_win.h"
#include "editor/objects/item_sheet_win.h"
#include "editor/project/prj_option_sheet.h"
#include "editor/project/tests/win/db_window_fixture.h"
#include "game/shell/tests/win/game_process.h"

using namespace db_win_test;

namespace {

std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrjOptionTest : public DatabaseWindowTest {
 protected:
  void SetUp() override {
    DatabaseWindowTest::SetUp();
    m_Saved = PrjOption;
  }
  void TearDown() override {
    CloseOptions(PSBTN_CANCEL);
    PrjOption = m_Saved;
    DatabaseWindowTest::TearDown();
  }
  cPrjOptionSheet* Options() const { return static_cast<cPrjOptionSheet*>(g_pMainEditWindow->m_pPrjOptionSheet); }
  cPrjOptionSheet* OpenOptions() {
    SendMessageA(Main(), WM_COMMAND, CMD_PRJ_OPTION, 0);
    Pump();
    return Options();
  }
  HWND General() const { return Options()->m_pGeneral->GetHwnd(); }
  HWND Inherit() {
    Options()->SetCurPage(1);
    Pump();
    return Options()->m_pInherit->GetHwnd();
  }
  void CloseOptions(int button) {
    if (!Options()) return;
    PropSheet_PressButton(Options()->GetHwnd(), button);
    PumpUntil([] {
      PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
      return g_pMainEditWindow->m_pPrjOptionSheet == nullptr;
    });
  }
  // A data sheet that a default-data button opened, closed with a button.
  static void CloseDataSheet(HWND sheet, int button) {
    PropSheet_PressButton(sheet, button);
    PumpUntil([] {
      PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
      return g_pBlockSheet == nullptr && g_pItemSheet == nullptr;
    });
  }
  // data\PrjOption.dat written as the record stands, whatever a test before
  // left in it; its bytes.
  static std::string FileAsTheRecordStands() {
    EXPECT_EQ(SavePrjOptionOfWindow(), 1);
    return FileBytes(ProjectPaths[kPathPrjOption].c_str());
  }
  static int Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED ? 1 : 0; }
  static int Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) ? 1 : 0; }

  cPrjOption m_Saved;
};

TEST_F(PrjOptionTest, TheAutomaticFinderDisablesThePathWhichKeepsItsTextAndIsSaved) {
  PrjOption.m_AutoFindGame = 0;
  PrjOption.m_GamePath = "old.exe";
  ASSERT_NE(OpenOptions(), nullptr);
  char caption[64] = {};
  GetWindowTextA(Options()->GetHwnd(), caption, sizeof(caption));
  EXPECT_STREQ(caption, "プロジェクトオプション");
  HWND page = General();
  EXPECT_EQ(Enabled(page, 1372), 1);
  Type(GetDlgItem(page, 1372), "bin\\Game.exe");
  s_strChosen = "tools\\Other.exe";
  Click(GetDlgItem(page, 1371));
  EXPECT_EQ(WindowText(GetDlgItem(page, 1372)), "tools\\Other.exe") << "the chosen program, relative";
  s_strChosen.clear();
  Click(GetDlgItem(page, 1371));
  EXPECT_EQ(WindowText(GetDlgItem(page, 1372)), "tools\\Other.exe") << "nothing chosen, nothing changes";
  Click(GetDlgItem(page, 1373));
  EXPECT_EQ(Enabled(page, 1372), 0);
  EXPECT_EQ(WindowText(GetDlgItem(page, 1372)), "tools\\Other.exe");
  CloseOptions(PSBTN_OK);
  EXPECT_EQ(PrjOption.m_AutoFindGame, 1);
  EXPECT_EQ(std::string(PrjOption.m_GamePath), "tools\\Other.exe");
  cPrjOption read;
  ASSERT_TRUE(read.LoadFile(ProjectPaths[kPathPrjOption].c_str()));
  EXPECT_EQ(std::string(read.m_GamePath), "tools\\Other.exe") << "in data\\PrjOption.dat";
  EXPECT_TRUE(IsWindowEnabled(Main())) << "the editor comes back";

  // With "自動で取得" off the test play takes the program set here.
  FILE* fp = fopen("PrjGame.exe", "wb");
  ASSERT_NE(fp, nullptr);
  fputs("MZ", fp);
  fclose(fp);
  OpenOptions();
  Click(GetDlgItem(General(), 1373));
  Type(GetDlgItem(General(), 1372), "PrjGame.exe");
  CloseOptions(PSBTN_OK);
  char program[512] = {};
  EXPECT_EQ(FindGameProgram(program), 1);
  EXPECT_STREQ(program, "PrjGame.exe");
  remove("PrjGame.exe");
}

TEST_F(PrjOptionTest, TheInheritDefaultsOfferTheirSituationsPalettesAndStoreOnlyOnOk) {
  PrjOption.SetDefault();
  ASSERT_NE(OpenOptions(), nullptr);
  HWND page = Inherit();
  ASSERT_NE(page, nullptr);
  for (int id : {1256, 1267, 1254}) {
    const HWND combo = GetDlgItem(page, id);
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2) << "no common palette line: " << id;
    char row[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "ステージパレット");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1) << "a new record's stage to placed source";
  }
  // A new record's common-to-placed character flags.
  for (int n = 0; n < 37; ++n) {
    const int id = InheritDefaultIds[33 + 37 + n];
    const bool off = n == 4 || n == 5 || n == 33 || n == 35;
    EXPECT_EQ(Checked(page, id), off ? 0 : 1) << n;
  }
  EXPECT_EQ(Checked(page, 1334), 0) << "出現条件";
  EXPECT_EQ(Checked(page, 1374), 0) << "アイテムを所持";
  // Changes, then Cancel: the record as it was.
  Choose(page, 1256, 0);
  Click(GetDlgItem(page, 1257));
  CloseOptions(PSBTN_CANCEL);
  EXPECT_EQ(PrjOption.m_DefInheritKind[2][0], 2);
  EXPECT_EQ(PrjOption.m_DefInheritCheck[0][0].At(0), 0);
  // And with OK: the second line of "ステージ→配置" stores 2.
  PrjOption.m_DefInheritKind[2][1] = 0;
  OpenOptions();
  page = Inherit();
  EXPECT_EQ(SendMessageA(GetDlgItem(page, 1267), CB_GETCURSEL, 0, 0), 0);
  Choose(page, 1267, 1);
  Choose(page, 1304, 0);
  Click(GetDlgItem(page, 1257));
  CloseOptions(PSBTN_OK);
  EXPECT_EQ(PrjOption.m_DefInheritKind[2][1], 2);
  EXPECT_EQ(PrjOption.m_DefInheritKind[1][0], 0);
  EXPECT_EQ(PrjOption.m_DefInheritCheck[0][0].At(0), 1);

  // Applied, then the row it showed at first again, then OK: the sheet and
  // the file agree.
  OpenOptions();
  page = Inherit();
  Choose(page, 1267, 0);
  PropSheet_PressButton(Options()->GetHwnd(), PSBTN_APPLYNOW);
  Pump();
  EXPECT_EQ(PrjOption.m_DefInheritKind[2][1], 0);
  Choose(page, 1267, 1);
  CloseOptions(PSBTN_OK);
  EXPECT_EQ(PrjOption.m_DefInheritKind[2][1], 2);
  cPrjOption read;
  ASSERT_TRUE(read.LoadFile(ProjectPaths[kPathPrjOption].c_str()));
  EXPECT_EQ(read.m_DefInheritKind[2][1], 2) << "in data\\PrjOption.dat";
}

// What the default records' data sheets apply is the options' change: the
// options' Cancel takes it back, in memory and for the file that the main
// window saves as it goes; their OK keeps it, and new entries start from it.
TEST_F(PrjOptionTest, TheOptionsCancelTakesBackWhatTheDefaultDataSheetsAppliedAndTheirOkKeepsIt) {
  const std::string path = ProjectPaths[kPathPrjOption];
  const editor_win_test::cFileKept kept(path);
  ASSERT_TRUE(kept.Kept());
  const std::string before = FileAsTheRecordStands();
  ASSERT_FALSE(before.empty());
  const std::string block = PrjOption.m_DefBlock.m_Name, item = PrjOption.m_DefItem.m_Name;
  const int autoFind = PrjOption.m_AutoFindGame;
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    ASSERT_NE(OpenOptions(), nullptr);
    ASSERT_EQ(UsableEditorWindows(), 0) << "held under the options";
    Click(GetDlgItem(General(), 1373));
    Click(GetDlgItem(General(), 1432));
    ASSERT_NE(g_pItemSheet, nullptr);
    EXPECT_EQ(g_nEditMode, 3);
    EXPECT_EQ(Options()->m_pGeneral->GetDataSheet(2), g_pItemSheet);
    HWND itemPage = static_cast<cItemDataSheet*>(g_pItemSheet)->GetBasicPage()->GetHwnd();
    SetWindowTextA(GetDlgItem(itemPage, 1002), "既定アイテム");
    EXPECT_FALSE(IsWindowEnabled(Options()->GetHwnd())) << "the sheet waits for the data sheet";
    CloseDataSheet(g_pItemSheet->GetHwnd(), PSBTN_OK);
    EXPECT_EQ(PrjOption.m_DefItem.m_Name, "既定アイテム");
    // The data sheet gave back what it held and no more: the windows hidden
    // under the options stay held.
    EXPECT_EQ(UsableEditorWindows(), 0);

    Click(GetDlgItem(General(), 1430));
    ASSERT_NE(g_pBlockSheet, nullptr);
    HWND blockPage = static_cast<cBlockDataSheet*>(g_pBlockSheet)->GetPage()->GetHwnd();
    SetWindowTextA(GetDlgItem(blockPage, 1002), "既定ブロック");
    CloseDataSheet(g_pBlockSheet->GetHwnd(), PSBTN_OK);
    EXPECT_TRUE(IsWindowEnabled(Options()->GetHwnd())) << "the sheet comes back after the data sheet";
    EXPECT_EQ(UsableEditorWindows(), 0);
    EXPECT_EQ(GetActiveWindow(), Options()->GetHwnd());
    if (button == PSBTN_CANCEL) {
      // With the activation: the author's Escape cancels it at once.
      PressKeys({VK_ESCAPE});
      PumpUntil([this] {
        PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
        return Options() == nullptr;
      });
      EXPECT_EQ(Options(), nullptr) << "Escape went nowhere";
    }
    CloseOptions(button);
    if (button == PSBTN_CANCEL) {
      EXPECT_EQ(PrjOption.m_DefBlock.m_Name, block) << "the data sheet's OK stayed";
      EXPECT_EQ(PrjOption.m_DefItem.m_Name, item);
      EXPECT_EQ(PrjOption.m_AutoFindGame, autoFind);
      // The main window going (as at the editor's end) saves the record.
      cInProcessEditor::Get().Rebuild();
      EXPECT_TRUE(FileBytes(path.c_str()) == before) << "data\\PrjOption.dat changed";
      continue;
    }
    EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "既定ブロック");
    EXPECT_EQ(PrjOption.m_DefItem.m_Name, "既定アイテム");
    EXPECT_EQ(PrjOption.m_AutoFindGame, autoFind ? 0 : 1);
    cPrjOption read;
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    EXPECT_EQ(read.m_DefBlock.m_Name, "既定ブロック") << "in data\\PrjOption.dat";
  }

  // A new entry of the common block palette starts from the default block.
  cPaletteWindow* common = g_pMainEditWindow->PaletteWindow(0, 0);
  ASSERT_NE(common, nullptr);
  const cCheckedVector<cEdBlock> saved = CommonPalette.m_Blocks;
  common->InsertNewEntry(-1);
  EXPECT_EQ(CommonPalette.m_Blocks.back().m_Name, "既定ブロック");
  CommonPalette.m_Blocks = saved;
}

// A default record applied through its data sheet is the options' change.
// At the end of the Windows session, Yes to the data sheet's question brings
// the options' question: Yes to that saves the record with the options
// changed on the sheet; No leaves the record and the file as they were when
// the options opened, once the windows go as at the end.
TEST_F(PrjOptionTest, TheEndOfTheSessionSavesADefaultRecordItsDataSheetAppliesOnlyWithTheOptionsYes) {
  const std::string path = ProjectPaths[kPathPrjOption];
  const editor_win_test::cFileKept kept(path);
  ASSERT_TRUE(kept.Kept());
  const std::string before = FileAsTheRecordStands();
  ASSERT_FALSE(before.empty());
  const std::string block = PrjOption.m_DefBlock.m_Name;
  const int autoFind = PrjOption.m_AutoFindGame;
  for (int answer : {IDNO, IDYES}) {
    ASSERT_NE(OpenOptions(), nullptr);
    Click(GetDlgItem(General(), 1373));
    Click(GetDlgItem(General(), 1430));
    ASSERT_NE(g_pBlockSheet, nullptr);
    HWND page = static_cast<cBlockDataSheet*>(g_pBlockSheet)->GetPage()->GetHwnd();
    SetWindowTextA(GetDlgItem(page, 1002), "DEFQQ");
    Boxes() = cBoxes();
    Boxes().answers = {IDYES, answer};
    EXPECT_EQ(SendMessageA(cInProcessEditor::Get().Frame(), WM_QUERYENDSESSION, 0, 0), TRUE);
    ASSERT_EQ(Boxes().shown.size(), 2u);
    EXPECT_NE(Boxes().shown[0].find("「ブロックデータ」の変更"), std::string::npos) << Boxes().shown[0];
    EXPECT_NE(Boxes().shown[1].find("「プロジェクトオプション」の変更"), std::string::npos) << Boxes().shown[1];
    // The end: the windows go, the main window saving the record.
    cInProcessEditor::Get().Rebuild();
    cPrjOption read;
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    if (answer == IDNO) {
      EXPECT_EQ(PrjOption.m_DefBlock.m_Name, block);
      EXPECT_EQ(PrjOption.m_AutoFindGame, autoFind);
      EXPECT_TRUE(FileBytes(path.c_str()) == before) << "data\\PrjOption.dat changed";
    } else {
      EXPECT_EQ(read.m_DefBlock.m_Name, "DEFQQ");
      EXPECT_EQ(read.m_AutoFindGame, autoFind ? 0 : 1);
    }
  }
}

TEST_F(PrjOptionTest, ApplyWithNothingChangedLeavesTheFileAsItWasAndThePagesLookRight) {
  const char* path = ProjectPaths[kPathPrjOption].c_str();
  std::string error;
  ASSERT_EQ(SavePrjOptionFile(PrjOption, path, &error), 1);
  const std::string before = FileBytes(path);
  ASSERT_FALSE(before.empty());
  ASSERT_NE(OpenOptions(), nullptr);
  HWND sheet = Options()->GetHwnd();
  SetWindowPos(sheet, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  game_test::SavePng(Painted(sheet), "prj_option_general");
  HWND inherit = Inherit();
  game_test::SavePng(Painted(sheet), "prj_option_inherit");
  PropSheet_Changed(sheet, inherit);
  PropSheet_PressButton(sheet, PSBTN_APPLYNOW);
  Pump();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(Boxes().shown.empty());
}

}  // namespace
