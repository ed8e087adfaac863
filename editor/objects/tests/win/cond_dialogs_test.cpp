// The condition chooser and the kind dialogs, opened from the block data
// page's condition list as an author does.
#include "editor/objects/cond_dialogs_win.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/project_paths.h"
#include "datamodel/var_names.h"
#include "editor/main/tests/win/var_name_file.h"
#include "editor/objects/tests/win/object_window_fixture.h"
#include "game/shell/tests/win/game_process.h"

using namespace objects_test;

namespace {

// The cast fits the int8_t field. Every other field keeps the value a default-made cCond has, so a
// test sets just the fields it is about.
cCond Cond(int kind) {
  cCond c;
  c.m_Kind = static_cast<int8_t>(kind);
  return c;
}

// Insert and EditRow return only after the modal dialogs they open have ended. A test therefore
// queues its script steps first, then calls one of the two, and reads Work() and Row() afterwards.
// Results from inside a dialog come out through variables the steps capture by reference.
class CondDialogsTest : public cBlockSheetTest {
 protected:
  // A placed block with these conditions, its sheet open.
  void OpenWith(std::initializer_list<cCond> conds) {
    // The stage comes first because the block is written into one of its cells. The conditions
    // have to be in that cell before Open, since the sheet's working list starts from them.
    OpenStage();
    cEdBlock b = Named("block");
    b.m_AppearConds.assign(conds);
    Cell(2, 2) = b;
    Open(EDITMODE_PLACED, &Cell(2, 2));
  }
  // 挿入 on the page; the steps given run in the dialogs it opens.
  void Insert() { SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0); }
  // Selects exactly one row and presses the page's edit button, 1042, as a click on the row and
  // the button would.
  void EditRow(int row) {
    HWND list = GetDlgItem(Page(), 1044);
    // In a multiple-selection list box the index -1 means every row, so this clears the selection
    // before the wanted row is added.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, row, 0);
    // A list box sends no LBN_SELCHANGE for a selection made by message. The page is told by hand,
    // before the button that acts on the selection.
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(1044, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(1042, BN_CLICKED), 0);
  }
  // The page's working list of conditions.
  const cCheckedVector<cCond>& Work() { return *PageObject().GetCondList().m_lpWork; }
};

TEST_F(CondDialogsTest, AnExistingConditionOpensItsKindsDialogWithoutTheChooser) {
  cCond status = Cond(4);
  status.m_LeftItem = 1;
  OpenWith({status});
  // Starts as true, so the test fails if the step below never runs.
  bool chooserShown = true;
  Script().Then("ステータス条件", [&](HWND dialog) {
    // #32770 is the window class of standard dialogs. FindWindow compares the whole title, so the
    // kind dialog, whose title merely ends in the same word, does not match.
    HWND chooser = FindWindowA("#32770", "条件");
    chooserShown = chooser && IsWindowVisible(chooser);
    Press(dialog, 1001);
  });
  EditRow(0);
  EXPECT_TRUE(Script().Done());
  EXPECT_FALSE(chooserShown);
}

// The WM_SETREDRAW switches of a list window, counted.
int s_nListRedrawSwitches = 0;
// Counts the message and still passes it on, so the list behaves as before while it is watched.
LRESULT CALLBACK CountListRedrawSwitches(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR) {
  if (message == WM_SETREDRAW) ++s_nListRedrawSwitches;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

TEST_F(CondDialogsTest, TheChooserPaintsWithoutRedrawingTheListUnderIt) {
  // The page's list lies under the chooser's buttons: switched off and on
  // while they paint, it drew over some of them.
  OpenWith({});
  HWND list = GetDlgItem(Page(), 1044);
  ASSERT_TRUE(SetWindowSubclass(list, CountListRedrawSwitches, 1, 0));
  // -1 is no possible count: if the chooser step does not run, the comparison with 0 fails.
  int switches = -1;
  Script().Then("条件", [&](HWND chooser) {
    // Counting starts here and not before Insert, so switches the page makes while it handles the
    // insertion are left out.
    s_nListRedrawSwitches = 0;
    // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the buttons, so
    // the count can be read on the next line.
    RedrawWindow(chooser, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    switches = s_nListRedrawSwitches;
    Press(chooser, 1001);
  });
  Insert();
  // The procedure and the id 1 together name the subclass, so both must match those given to
  // SetWindowSubclass.
  RemoveWindowSubclass(list, CountListRedrawSwitches, 1);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(switches, 0);
  EXPECT_EQ(Work().size(), 0u);
}

TEST_F(CondDialogsTest, TheDistanceConditionIsOfferedOnTheCharacterLayerOnly) {
  OpenWith({});
  for (int layer : {LAYER_BLOCK, LAYER_CHARA, LAYER_ITEM}) {
    // Just the layer number changes. The same block sheet stays open through all three passes, so
    // the chooser must look at the layer each time it opens.
    g_EditHistory.m_nLayer = layer;
    int enabled = -1;
    Script().Then("条件", [&](HWND chooser) {
      enabled = Enabled(chooser, 1273);
      char caption[64] = {};
      GetDlgItemTextA(chooser, 1270, caption, sizeof(caption));
      EXPECT_STREQ(caption, "ステータス条件");
      Press(chooser, 1001);
    });
    Insert();
    // The bool turns into 0 or 1: 1273 must be enabled for LAYER_CHARA and disabled for the other
    // two. An enabled still at -1 matches neither.
    EXPECT_EQ(enabled, layer == LAYER_CHARA) << layer;
    EXPECT_EQ(Work().size(), 0u) << "the cancelled row went again";
  }
  // The edit history is global, so the layer is put back for the tests that follow.
  g_EditHistory.m_nLayer = LAYER_BLOCK;
}

TEST_F(CondDialogsTest, ANewStatusConditionComparedWithARandomValue) {
  OpenWith({});
  std::vector<int> enabled;
  // Two dialogs open in turn from one Insert: the chooser, then the kind dialog its button leads
  // to. The steps are queued in that order.
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1270); });
  Script().Then("ステータス条件", [&](HWND dialog) {
    Choose(dialog, 1401, 1);   // HP
    Choose(dialog, 11177, 1);  // 乱数
    // The order of the ids is the order of the expected list below: the constant's field 1403 is
    // off, the two range fields 1048 and 1054 are on, and the rest are off.
    for (int id : {1403, 1048, 1054, 11178, 1176, 11179, 1051, 1052}) enabled.push_back(Enabled(dialog, id));
    Type(dialog, 1048, "10");
    Type(dialog, 1054, "20");
    Press(dialog, 1000);
  });
  Insert();
  EXPECT_EQ(enabled, (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(Work().size(), 1u);
  EXPECT_EQ(Row(0), "ステータス条件 ： 主人公 の HP が 10～20 である");
  EXPECT_EQ(Work().At(0).m_LeftVar, 1) << "a new condition's variables start at 1";
  EXPECT_EQ(Work().At(0).m_RightVar, 1);
}

TEST_F(CondDialogsTest, OnlyStatusesThatAdmitPercentagesEnableIt) {
  // Starts with HP and a stored percentage, so the box is both enabled and ticked before the
  // status changes.
  cCond c = Cond(4);
  c.m_LeftItem = 1;
  c.m_Percent = 1;
  OpenWith({c});
  int hp = -1, id = -1, idTicked = -1;
  Script().Then("ステータス条件", [&](HWND dialog) {
    hp = Enabled(dialog, 1175);
    Choose(dialog, 1401, 5);  // キャラID
    id = Enabled(dialog, 1175);
    idTicked = Checked(dialog, 1175);
    // Closing with 1000 accepts the dialog. The stored m_Percent of 1 must come back as 0, not
    // survive behind a disabled box.
    Press(dialog, 1000);
  });
  EditRow(0);
  EXPECT_EQ(hp, 1);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(idTicked, 0);
  EXPECT_EQ(Work().At(0).m_Percent, 0);
}

TEST_F(CondDialogsTest, TheSecondStatusConditionOffersTheFlagsOfItsTarget) {
  OpenWith({});
  int systemFlags = 0, systemValues = 0, heroFlags = 0;
  std::string firstFlag;
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1271); });
  Script().Then("ステータス条件2", [&](HWND dialog) {
    // Read before any choice is made, so this is the flag a new condition starts with.
    firstFlag = Text(dialog, 1173);
    Choose(dialog, 11174, 5);  // システム
    systemFlags = Rows(dialog, 1173);
    // Both lists are refilled when the target changes, so the rows are counted after each choice.
    systemValues = Rows(dialog, 1397);
    Choose(dialog, 11174, 0);  // 主人公
    heroFlags = Rows(dialog, 1173);
    // Row 5 is the last of the hero's six flags, and it is stored as m_LeftItem 6: the row index
    // and the stored number are not the same.
    Choose(dialog, 1173, 5);  // オートスクロールとシンクロ
    Choose(dialog, 1397, 1);
    Press(dialog, 1000);
  });
  Insert();
  EXPECT_EQ(firstFlag, "透明");
  EXPECT_EQ(systemFlags, 2);
  EXPECT_EQ(systemValues, 2);
  EXPECT_EQ(heroFlags, 6);
  ASSERT_EQ(Work().size(), 1u);
  EXPECT_EQ(Work().At(0).m_LeftItem, 6);
  EXPECT_EQ(Work().At(0).m_LeftVar, 1);
}

TEST_F(CondDialogsTest, ANewDistanceConditionStartsAtTenHalfBlocksShownBothWays) {
  OpenWith({});
  // Set after the block sheet is open. The chooser enables 1273 on the character layer alone, so
  // without this the press would not stand for something an author can do.
  g_EditHistory.m_nLayer = LAYER_CHARA;
  std::string distance, dots;
  int appeared = -1, transparent = -1, colour = -1, colourLater = -1;
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1273); });
  Script().Then("距離条件", [&](HWND dialog) {
    distance = Text(dialog, 1183);
    dots = Text(dialog, 1185);
    appeared = Checked(dialog, 1474);
    transparent = Checked(dialog, 1477);
    // The colour control depends on the choice in 1475, so it is read before and after that
    // choice: 0, then 1.
    colour = Enabled(dialog, 1476);
    Choose(dialog, 1475, 1);  // 表示する
    colourLater = Enabled(dialog, 1476);
    Press(dialog, 1000);
  });
  Insert();
  g_EditHistory.m_nLayer = LAYER_BLOCK;
  EXPECT_EQ(distance, "10");
  EXPECT_EQ(dots, "0");
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(transparent, 1);
  EXPECT_EQ(colour, 0) << "the range is not shown";
  EXPECT_EQ(colourLater, 1);
  EXPECT_EQ(Row(0), "距離条件 ： 主人公 が 横 10 以内");
}

TEST_F(CondDialogsTest, ACancelledNewConditionLeavesNoRowAndACancelledEditChangesNothing) {
  cCond c = Cond(3);
  c.m_LeftVar = 2;
  c.m_Value = 9;
  OpenWith({c});
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1267); });
  // The chooser has already led on to a kind dialog when the close box ends it. The row begun for
  // the new condition must go even this late, leaving the kind 3 condition alone.
  Script().Then("コモン変数条件", [](HWND dialog) { CloseBox(dialog); });
  Insert();
  ASSERT_EQ(Work().size(), 1u);
  EXPECT_EQ(Work().At(0).m_Kind, 3);
  Script().Then("キャラ変数条件", [&](HWND dialog) {
    // The typed 77 is dropped by 1001, so the row keeps its 9: the dialog must not write to the
    // working list while the author types.
    Type(dialog, 1046, "77");
    Press(dialog, 1001);
  });
  EditRow(0);
  EXPECT_EQ(Work().At(0).m_Value, 9);
  EXPECT_EQ(Row(0), "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 9 である");
}

TEST_F(CondDialogsTest, RenamingACommonVariableRenamesItEverywhereAndWritesTheFile) {
  cCond a = Cond(1), b = Cond(1);
  a.m_LeftVar = b.m_LeftVar = 5;
  OpenWith({a, b});
  // A copy, not a reference, because the entry itself is about to be renamed.
  const cString saved = CommonVarNames[5].m_VarName;
  // 1050 opens the name input on top of this dialog. When the input closes, the third step meets
  // the condition dialog again and sees the new name.
  Script().Then("コモン変数条件", [](HWND dialog) { Press(dialog, 1050); });
  Script().Then("変数名の入力", [](HWND input) {
    SetDlgItemTextA(input, 1003, "コイン");
    Press(input, 1000);
  });
  Script().Then("コモン変数条件", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, 1045), "005 コイン");
    EXPECT_TRUE(editor_win_test::CommonNamesOnDisk());
    // The condition is cancelled, yet the name stays: it was already written when the input
    // closed.
    Press(dialog, 1001);
  });
  EditRow(0);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(Row(0), "コモン変数条件 ： 「005 コイン」 が 0 である");
  // The second row was never opened. It uses variable 5 too, so its text must follow the new name.
  EXPECT_EQ(Row(1), "コモン変数条件 ： 「005 コイン」 が 0 である");
  cCheckedVector<cVarName> written;
  // Loaded into a separate list, so the check reads the file and not the names in memory.
  ASSERT_EQ(LoadVarNameFile(written, ProjectPaths[kPathVarNames].c_str()), 1);
  ASSERT_GT(written.size(), 5u);
  EXPECT_EQ(written[5].m_VarName, "コイン");
  // Both the names in memory and the file outlive the test, so both are put back.
  CommonVarNames[5].m_VarName = saved;
  SaveVarNameFile(CommonVarNames, ProjectPaths[kPathVarNames].c_str());
}

TEST_F(CondDialogsTest, ACommonNameFromTheStatusConditionIsWrittenAtOnce) {
  struct Case {
    int nButton, nVar;
  };
  // 変数, コモン変数 on the left (1405) and on the right (1052).
  for (const Case c : {Case{1405, 5}, Case{1052, 7}}) {
    // The left side uses variable 5 and the right side 7. A button that renamed the wrong side's
    // variable would leave the expected entry without its new name.
    cCond cond = Cond(4);
    cond.m_LeftKind = 1;
    cond.m_LeftScope = 0;
    cond.m_LeftVar = 5;
    cond.m_RightKind = 3;
    cond.m_RightScope = 0;
    cond.m_RightVar = 7;
    OpenWith({cond});
    editor_win_test::cKeepCommonName keep(c.nVar);
    const std::string name = std::string("扉") + std::to_string(c.nVar);
    bool onDisk = false;
    Script().Then("ステータス条件", [&](HWND dialog) { Press(dialog, c.nButton); });
    Script().Then("変数名の入力", [&](HWND input) {
      SetDlgItemTextA(input, 1003, name.c_str());
      Press(input, 1000);
    });
    Script().Then("ステータス条件", [&](HWND dialog) {
      // Taken before the dialog is cancelled, which shows that the write does not wait for it to
      // close.
      onDisk = editor_win_test::CommonNamesOnDisk();
      Press(dialog, 1001);
    });
    EditRow(0);
    EXPECT_TRUE(Script().Done()) << c.nButton;
    EXPECT_EQ(CommonVarNames.At(c.nVar).m_VarName, name) << c.nButton;
    EXPECT_TRUE(onDisk) << c.nButton;
    // Steps left over from a failed pass would otherwise answer the dialogs of the next one.
    Script().Clear();
  }
}

TEST_F(CondDialogsTest, RenamingAStageVariableMarksTheStageModified) {
  cCond c = Cond(2);
  c.m_LeftVar = 3;
  OpenWith({c});
  Script().Then("ステージ変数条件", [](HWND dialog) { Press(dialog, 1050); });
  Script().Then("変数名の入力", [](HWND input) {
    SetDlgItemTextA(input, 1003, "扉");
    Press(input, 1000);
  });
  Script().Then("ステージ変数条件", [](HWND dialog) { Press(dialog, 1000); });
  EditRow(0);
  EXPECT_EQ(Stage.m_VarNames[3].m_VarName, "扉");
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(Row(0), "ステージ変数条件 ： 「003 扉」 が 0 である");
}

TEST_F(CondDialogsTest, PastingADistanceConditionIsRefused) {
  OpenWith({Cond(1)});
  cListCtrl<cCond>& list = PageObject().GetCondList();
  // One distance condition is enough to refuse the whole paste: the kind 3 beside it is not added
  // either, though it pastes without trouble when alone below.
  list.m_Clipboard.assign({Cond(3), Cond(7)});
  SetFocus(list.GetHwnd());
  SendMessageA(Page(), WM_COMMAND, 40007, 0);
  EXPECT_TRUE(editor_win_test::Shown("エラー|「距離条件」の貼り付けはできません！"));
  EXPECT_EQ(Work().size(), 1u);
  list.m_Clipboard.assign({Cond(3)});
  SetFocus(list.GetHwnd());
  SendMessageA(Page(), WM_COMMAND, 40007, 0);
  EXPECT_EQ(Work().size(), 2u);
}

TEST_F(CondDialogsTest, WithNoDataSheetOpenTheChooserEndsAsCancelled) {
  OpenStage();
  // The context holds just a pointer to this condition, so it has to live until DoModal returns.
  cCond c;
  CONDEDITCONTEXT context;
  context.lpCond = &c;
  context.bNew = 1;
  cCondChooserDialog chooser(170, g_pMainEditWindow, 1, &context, &g_WindowList, nullptr, 0);
  Script().Then("条件", [](HWND dialog) { Press(dialog, 1269); });
  EXPECT_EQ(chooser.DoModal(0), 0);
  // The chooser is the one dialog seen: its button 1269 led nowhere, and the result is 0 as for a
  // cancel.
  EXPECT_EQ(Script().m_Seen.size(), 1u) << "no kind dialog";
}

TEST_F(CondDialogsTest, AConditionDialogAsTheAuthorSeesIt) {
  cCond c = Cond(4);
  c.m_LeftItem = 1;
  c.m_Value = 30;
  OpenWith({c});
  std::vector<std::string> texts;
  std::vector<int> ink;
  Script().Then("ステータス条件", [&](HWND dialog) {
    const game_test::cPicture pic = Painted(dialog);
    game_test::SavePng(pic, "status_condition");
    // The stored status and value, drawn: dark text pixels inside each control.
    for (int id : {1401, 11177, 1403}) {
      texts.push_back(Text(dialog, id));
      RECT r = {};
      GetWindowRect(GetDlgItem(dialog, id), &r);
      // The two points are the corners of the rectangle, moved from screen coordinates to the
      // dialog's client area to match the picture.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
      int dark = 0;
      // The bounds are clipped to the picture. The last 16 pixels on the right are left out, where
      // a drop-down list has its arrow, so that its ink does not pass for text.
      for (int y = std::max(0L, r.top); y < std::min<LONG>(pic.h, r.bottom); ++y)
        for (int x = std::max(0L, r.left); x < std::min<LONG>(pic.w, r.right - 16); ++x) {
          const uint32_t p = pic.At(x, y);
          // All three channels must be below 0x60: 0x303030 counts as ink, 0x606060 does not.
          dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
        }
      ink.push_back(dark);
    }
    Press(dialog, 1001);
  });
  EditRow(0);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(texts, (std::vector<std::string>{"HP", "定数", "30"}));
  // The loop below uses the same index for ink and texts, so a step that did not run must stop the
  // test here.
  ASSERT_EQ(ink.size(), 3u);
  for (size_t i = 0; i < ink.size(); ++i) EXPECT_GT(ink[i], 8) << texts[i] << " is not drawn";
}

}  // namespace
