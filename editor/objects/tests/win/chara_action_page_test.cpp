// The character action page hosted in a property sheet as the character
// sheet hosts it, and alone as the flows-only dialog; the key condition
// dialog opened from its list. Driven by messages on the editor in the
// test's process.
#include "editor/objects/chara_action_page_win.h"

#include <memory>
#include <vector>

#include "datamodel/command_kinds.h"
#include "editor/commands/command_edit.h"
#include "editor/objects/action_rules.h"
#include "editor/objects/chara_sheet_link.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/key_cond_dialog_win.h"
#include "editor/objects/tests/win/object_window_fixture.h"
#include "editor/toolkit/tests/win/list_paint.h"
#include "foundation/log.h"
#include "game/shell/tests/win/game_process.h"

using namespace objects_test;

namespace {

// The tests send window messages to the page's controls and then read the result in three places:
// the list rows, the page's working flows, and the record or flow vector it was opened on. These
// ids are the lists and the button that the tests name often; the other controls are addressed by
// plain number. The page runs either inside a property sheet, through Open, or as a modal dialog
// over a bare flow vector, through RunFlowsOnly. Both depend on global pointers, which are set
// before the window is made and cleared afterwards.
enum : int {
  kFlows = 1082,
  kKeyConds = 1094,
  kCommands = 1095,
  kWaitButton = 1267,
};

// Holds the page by plain pointer and does not own it: the fixture does. The page therefore has to
// outlive the sheet.
class cHostSheet : public cPropSheet {
 public:
  explicit cHostSheet(cDialog* parent) : cPropSheet(1, parent, &g_WindowList) {}
  // The page is added before Create, so the window comes up with its page already in place.
  void Build(cPropPage* page) {
    AddPage(page);
    Create("キャラデータ");
  }
};

// The time is the number at the front of the command's list row, so tests can tell one wait from
// another: Wait(25) would read "25 ◆ ウエイト ◆".
cEdCommand Wait(int16_t time) {
  cEdCommand c;
  c.m_Kind = CMD_WAIT;
  c.m_Time = time;
  return c;
}

// The waits count up from 10, so a command can be recognised after a copy or a move: FlowOf(2, 0)
// holds waits of 10 and 11. The id ends the flow's row as a letter, 1 as A and 2 as B, with 0
// shown as "-".
cEdFlow FlowOf(int commands, int8_t id) {
  cEdFlow f = NewFlow();
  for (int i = 0; i < commands; ++i) f.m_Commands.push_back(Wait(static_cast<int16_t>(10 + i)));
  f.m_Id = id;
  return f;
}

std::string ListRow(HWND dialog, int id, int row) {
  HWND list = GetDlgItem(dialog, id);
  const LRESULT n = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (n < 0 || n > 500) return "<none>";
  char text[512] = {};
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}
// The count includes the terminator row, so a list of n entries gives n + 1.
int ListCount(HWND dialog, int id) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), LB_GETCOUNT, 0, 0));
}
// One row alone selected, as a click does.
void SelectRow(HWND dialog, int id, int row) {
  HWND list = GetDlgItem(dialog, id);
  // Index -1 applies to every row of a multiple-selection list, so this drops whatever was
  // selected before.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, row);
  SendMessageA(list, LB_SETCARETINDEX, row, 0);
  // A list box sends no LBN_SELCHANGE when a program changes the selection. Without this message
  // the page would go on showing the row chosen earlier.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
// A list key or popup entry, sent while the list has the focus.
void ListCommand(HWND dialog, int list, int command) {
  SetFocus(GetDlgItem(dialog, list));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Owns the page, its host sheet and the record being edited. While a sheet is open g_pEditChara
// points at m_Record, so the two have to be set up and taken down together.
class ActionPageTest : public cObjectWindowTest {
 protected:
  // The clipboards are globals that outlive a page, so one test's copy could be pasted by the next
  // unless they are emptied here. The common palette is saved because some tests replace its
  // characters.
  void SetUp() override {
    cObjectWindowTest::SetUp();
    g_FlowClipboard.clear();
    g_FlowCondClipboard.clear();
    g_KeyCondClipboard.clear();
    g_CommandClipboard.clear();
    m_SavedCommon = CommonPalette.m_Charas;
    g_nFlowOpMode = 0;
    g_nFlowOpId = 0;
  }
  void TearDown() override {
    // The sheet goes first, while the globals its page works with still point at living objects.
    // They are cleared after that because m_Record dies with the fixture.
    CloseSheet();
    CommonPalette.m_Charas = m_SavedCommon;
    g_pEditChara = nullptr;
    g_pItemEffectFlows = nullptr;
    cObjectWindowTest::TearDown();
  }
  // The page in a sheet, on a placed character.
  HWND Open(const cEdChara& chara) {
    // An open page still refers to m_Record, so it is closed before the record is overwritten.
    CloseSheet();
    // The page works on a copy, which leaves the caller's character as it was. A test that reopens
    // with the same variable starts from its own values again.
    m_Record = chara;
    g_nEditMode = EDITMODE_PLACED;
    g_pEditChara = &m_Record;
    return Build(nullptr);
  }
  // The page on what the opener set, handing its work to `sheet`.
  HWND Build(cCharaDataSheet* sheet) {
    CloseSheet();
    // The factory's result is cast to the concrete page, since the tests also need FlowList,
    // GetCurFlow and GetWork.
    m_pPage.reset(static_cast<cCharaActionPage*>(CreateCharaActionPage(sheet, g_pMainEditWindow, &g_WindowList)));
    m_pSheet = std::make_unique<cHostSheet>(g_pMainEditWindow);
    m_pSheet->Build(m_pPage.get());
    Pump();
    return m_pPage->GetHwnd();
  }
  // The sheet is destroyed before the page it points to. With nothing open this does nothing, so
  // Open, Build and TearDown may each call it without checking.
  void CloseSheet() {
    if (m_pSheet) {
      m_pSheet->Destroy();
      m_pSheet.reset();
    }
    m_pPage.reset();
  }
  // Runs the flows-only dialog over `flows`; the steps run inside it.
  int RunFlowsOnly(cCheckedVector<cEdFlow>& flows) {
    // The dialog takes its flows from this global and not from a parameter. It is set back to null
    // afterwards because the vector belongs to the calling test and is gone when that test ends.
    g_pItemEffectFlows = &flows;
    const int result = RunFlowDataDialog(g_pMainEditWindow, &g_WindowList);
    g_pItemEffectFlows = nullptr;
    return result;
  }
  // Reads the flow list's working vector, not m_Record, so a test can see an edit before it is
  // written back. The terminator row has no entry here.
  const cEdFlow& WorkFlow(int row) { return m_pPage->FlowList().m_lpWork->At(row); }

  cEdChara m_Record;
  // Declared before m_pSheet: members are destroyed in reverse order, so the sheet would go before
  // its page even without CloseSheet.
  std::unique_ptr<cCharaActionPage> m_pPage;
  std::unique_ptr<cHostSheet> m_pSheet;
  cCheckedVector<cEdChara> m_SavedCommon;
};

TEST_F(ActionPageTest, FlowLinesAndTheLastFlowStays) {
  OpenStage();
  cEdChara empty = stage_test::Player();
  empty.m_Flows.clear();
  HWND page = Open(empty);
  EXPECT_EQ(ListCount(page, kFlows), 2) << "one default flow and the terminator";
  EXPECT_EQ(WorkFlow(0).m_KeyEase, 3);
  // The default flow is added to the page's work only; the record that was opened still has none.
  EXPECT_TRUE(m_Record.m_Flows.empty()) << "the default flow is the working record's only";
  Click(page, 1067);
  EXPECT_EQ(ListCount(page, kFlows), 2) << "the last flow is never deleted";

  cEdChara three = stage_test::Player();
  three.m_Flows.assign({FlowOf(3, 1), FlowOf(0, 0)});
  page = Open(three);
  // A flow row holds its number from 1, the command count, the group and the id letter. FlowOf(3,
  // 1) becomes "1 ×3 全て A", where 全て stands for group 0.
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×3 全て A");
  EXPECT_EQ(ListRow(page, kFlows, 1), "2 ×0 全て -");
  EXPECT_EQ(ListRow(page, kCommands, 0), "10 ◆ ウエイト ◆");
  Click(page, 1066);
  // Two flows, the inserted one and the terminator.
  EXPECT_EQ(ListCount(page, kFlows), 4);
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×0 全て -") << "inserted before the selected flow";
  EXPECT_EQ(ListCount(page, kCommands), 1) << "the new flow's commands: only the terminator";
  SelectRow(page, kFlows, 1);
  // The insert moved the first flow to row 1, so its three waits and the terminator show again.
  EXPECT_EQ(ListCount(page, kCommands), 4);
  EXPECT_EQ(Text(page, 1096), "A");
}

TEST_F(ActionPageTest, TimingRulesGroupTargetAndNote) {
  OpenStage();
  cEdChara c = stage_test::Player();
  cEdFlow f = FlowOf(0, 0);
  f.m_Group = 4;
  f.m_SetTargetX = 1;
  f.m_TargetX = 2;
  f.m_Timing = 1;  // ダメージを受けた時
  c.m_Flows.assign({f});
  HWND page = Open(c);
  EXPECT_EQ(Enabled(page, 1097), 0) << "only 常時 chooses a group";
  EXPECT_EQ(Enabled(page, 1418), 1);
  EXPECT_EQ(Enabled(page, 1098), 1);
  Choose(page, 1089, 0);  // 常時
  EXPECT_EQ(Enabled(page, 1097), 1);
  // Group 2 is chosen so that the next timing change has something to clear.
  Choose(page, 1097, 2);
  Choose(page, 1089, 7);  // ショットに当たった時
  EXPECT_EQ(Selected(page, 1097), 0) << "全て";
  EXPECT_EQ(Enabled(page, 1097), 0);
  EXPECT_EQ(WorkFlow(0).m_Group, 0) << "stored with the timing change";
  // Going back to 常時 enables the group box again but does not bring back the 2 chosen earlier: the
  // change of timing had already overwritten it with 0.
  Choose(page, 1089, 0);
  EXPECT_EQ(Enabled(page, 1097), 1);
  EXPECT_EQ(Selected(page, 1097), 0) << "全て kept";

  // The flow came in with the target switch on, so this timing has to untick the box as well as
  // disable it. The stored switch is then checked both in the list's vector and through
  // GetCurFlow.
  Choose(page, 1089, 3);  // 死亡した時
  EXPECT_EQ(Checked(page, 1418), 0);
  EXPECT_EQ(Enabled(page, 1418), 0);
  EXPECT_EQ(Enabled(page, 1098), 0);
  EXPECT_EQ(Text(page, 1417), "※実行時間0の並列実行コマンド（P-0）のみ実行可");
  EXPECT_EQ(WorkFlow(0).m_SetTargetX, 0);
  EXPECT_EQ(m_pPage->GetCurFlow().m_SetTargetX, 0);
}

TEST_F(ActionPageTest, TypingTheMemoReachesTheFlowAtOnce) {
  OpenStage();
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0), FlowOf(0, 0)});
  HWND page = Open(c);
  SelectRow(page, kFlows, 1);
  // The memo is looked for in the working flow straight after typing, with no change of selection
  // or closing in between that could have stored it.
  Type(page, 1468, "jump");
  EXPECT_EQ(WorkFlow(1).m_Memo, "jump");
  EXPECT_EQ(WorkFlow(0).m_Memo, "");
  Choose(page, 1096, 3);
  EXPECT_EQ(ListRow(page, kFlows, 1), "2 ×0 全て C");
  // Leaving the flow and returning makes the page load the memo from the working flow again, which
  // shows that it was stored with row 1 and not just left in the edit box.
  SelectRow(page, kFlows, 0);
  EXPECT_EQ(Text(page, 1468), "");
  SelectRow(page, kFlows, 1);
  EXPECT_EQ(Text(page, 1468), "jump");
}

TEST_F(ActionPageTest, KeyConditionLinesThroughTheDialog) {
  OpenStage();
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0)});
  HWND page = Open(c);
  // The step is queued before the click because the click opens a modal dialog and returns only
  // once that is closed. Queued later, it would leave the dialog with nobody to answer it.
  Script().Then("キー条件", [](HWND d) {
    Choose(d, 1099, 1);  // Z 押
    Choose(d, 1100, 1);  // X 押
    Click(d, 1111);
    Press(d, 1000);
  });
  Click(page, 1091);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(ListRow(page, kKeyConds, 0), "1～∞ ： Z + X ");

  // Ctrl+I opens the same dialog; its new row goes before the selected one.
  SelectRow(page, kKeyConds, 1);
  Script().Then("キー条件", [](HWND d) {
    Type(d, 1038, "2");
    Type(d, 1109, "5");
    Choose(d, 1091, 1);  // ← 押
    Choose(d, 1099, 1);  // Z 押
    Choose(d, 1100, 2);  // X 離: not shown
    Choose(d, 1112, 2);
    Press(d, 1000);
  });
  ListCommand(page, kKeyConds, 40036);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(ListRow(page, kKeyConds, 1), "2～5 ： ← / Z ");

  // Row 2 is the terminator by now, so the third condition is added at the end.
  SelectRow(page, kKeyConds, 2);
  Script().Then("キー条件", [](HWND d) {
    Click(d, 1111);
    Press(d, 1000);
  });
  Click(page, 1091);
  EXPECT_EQ(ListRow(page, kKeyConds, 2), "1～∞ ： ");
  ASSERT_EQ(WorkFlow(0).m_KeyConds.size(), 3u);
  const cEdKeyCond& bare = WorkFlow(0).m_KeyConds.At(2);
  // A condition with no key chosen is still a full one: its vector has kKeyEntryCount zeros and is
  // not empty.
  EXPECT_EQ(bare.m_Keys, cCheckedVector<int8_t>(kKeyEntryCount, 0)) << "all 19 \"--\" stored as they are";

  // A cancelled insert takes its row back.
  Script().Then("キー条件", [](HWND d) { CloseBox(d); });
  Click(page, 1091);
  // Three conditions and the terminator. The list and the working vector are both checked, since
  // an insert that is cancelled has to leave neither with an extra entry.
  EXPECT_EQ(ListCount(page, kKeyConds), 4);
  EXPECT_EQ(WorkFlow(0).m_KeyConds.size(), 3u);
}

TEST_F(ActionPageTest, TheHiddenTestButtonNamesTheKeyConditionRowWhileTracing) {
  OpenStage();
  cEdChara c = stage_test::Player();
  cEdFlow f = FlowOf(0, 0);
  f.m_KeyConds.resize(2);
  c.m_Flows.assign({f});
  HWND page = Open(c);
  EXPECT_EQ(Shown(page, 1046), 0);
  // Row 1 is selected so that the reported index differs from the 0 of a first row.
  SelectRow(page, kKeyConds, 1);
  Press(page, 1046);
  EXPECT_TRUE(Boxes().shown.empty()) << "the trace log is off";
  // The log state is kept and put back after the press, so that tracing does not stay on for later
  // tests.
  const int tracing = IsLogEnabled();
  SetLogFile(1, "objects_trace.txt");
  Press(page, 1046);
  SetLogFile(tracing, "objects_trace.txt");
  // The qualified Shown looks for a message box by its text; the plain one used above asks whether
  // a control is visible.
  EXPECT_TRUE(editor_win_test::Shown("m_cgKeyCondList.m_Ctrl.GetCurSel() = 1"));
}

TEST_F(ActionPageTest, KeyConditionDurations) {
  OpenStage();
  cEdKeyCond k;
  k.m_PressMin = 1;
  k.m_PressMax = 10;
  cEdKeyCond before = k;
  std::pair<int, int> upperRange;
  std::string upper;
  int lowerEnabled = -1, upperEnabled = -1;
  // The values are read inside the step because the dialog's controls no longer exist once
  // EditKeyCond returns.
  Script().Then("キー条件", [&](HWND d) {
    // Typing 30 puts the lower bound above the upper one of 10. The upper field follows to 30 and
    // its spin range becomes 30 to 999, so the pair cannot be left reversed.
    Type(d, 1038, "30");
    upper = Text(d, 1109);
    upperRange = SpinRange(d, 1110);
    Click(d, 1111);
    lowerEnabled = Enabled(d, 1038);
    upperEnabled = Enabled(d, 1109);
    Press(d, 1000);
  });
  EXPECT_EQ(EditKeyCond(g_pMainEditWindow, &k, 0, &g_WindowList, nullptr), IDOK);
  EXPECT_EQ(upper, "30");
  EXPECT_EQ(upperRange, std::make_pair(30, 999));
  EXPECT_EQ(lowerEnabled, 0);
  EXPECT_EQ(upperEnabled, 0);
  EXPECT_EQ(k.m_PressMin, 30);
  // Having no upper limit is a flag of its own; the upper bound keeps its number, here 30, and no
  // special value is stored in it.
  EXPECT_EQ(k.m_PressMax, 30);
  EXPECT_EQ(k.m_NoUpperLimit, 1);

  cEdKeyCond kept = before;
  Script().Then("キー条件", [](HWND d) {
    Type(d, 1038, "50");
    Choose(d, 1099, 1);
    Press(d, 1001);
  });
  // Cancelling returns 0, not IDCANCEL, so a caller has to compare with IDOK or 0.
  EXPECT_EQ(EditKeyCond(g_pMainEditWindow, &kept, 0, &g_WindowList, nullptr), 0);
  EXPECT_EQ(kept, before) << "cancel leaves the key condition as it was";
}

TEST_F(ActionPageTest, CommandsThroughTheChooser) {
  OpenStage();
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0)});
  HWND page = Open(c);
  // One click leads through two dialogs, the chooser and then the wait's own, so both steps are
  // queued before it.
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, kWaitButton); });
  Script().Then("ウエイト", [](HWND d) {
    Type(d, 1113, "25");
    Press(d, 1000);
  });
  Click(page, 1068);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(ListRow(page, kCommands, 0), "25 ◆ ウエイト ◆");
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×1 全て -") << "the count follows at once";

  // Ctrl+I opens the same chooser; a cancel takes the row back.
  Script().Then("コマンド", [](HWND chooser) { CloseBox(chooser); });
  ListCommand(page, kCommands, 40101);
  ASSERT_TRUE(Script().Done());
  // One command and the terminator: the row put in for the cancelled command is gone.
  EXPECT_EQ(ListCount(page, kCommands), 2);
  EXPECT_EQ(WorkFlow(0).m_Commands.size(), 1u);

  // An existing command goes straight to its dialog.
  SelectRow(page, kCommands, 0);
  Script().Then("ウエイト", [](HWND d) {
    Type(d, 1113, "40");
    Press(d, 1000);
  });
  Click(page, 1070);
  EXPECT_EQ(ListRow(page, kCommands, 0), "40 ◆ ウエイト ◆");
  Click(page, 1069);
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×0 全て -");
}

TEST_F(ActionPageTest, CtrlIAndThePopupsInsertOpenTheSameDialog) {
  OpenStage();
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0)});
  HWND page = Open(c);
  // Each case gives a list, its popup entry, its key command and the caption of the dialog that
  // both should open.
  struct Case {
    int list, popup, key;
    const char* caption;
  } cases[] = {{1086, 40106, 40034, "条件"}, {kKeyConds, 40111, 40036, "キー条件"}, {kCommands, 40119, 40101, "コマンド"}};
  for (const Case& k : cases)
    for (int command : {k.popup, k.key}) {
      Script().Then(k.caption, [](HWND d) { CloseBox(d); });
      ListCommand(page, k.list, command);
      EXPECT_TRUE(Script().Done()) << command;
      // Drops a step that did not run, so that one failing command does not disturb the cases
      // after it.
      Script().Clear();
      EXPECT_EQ(ListCount(page, k.list), 1) << command << ": the cancelled row went again";
    }
  EXPECT_TRUE(WorkFlow(0).IsEmpty());
}

TEST_F(ActionPageTest, ACopiedCommandOutlivesTheSheet) {
  OpenStage();
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(2, 0)});
  HWND page = Open(c);
  // Row 1 holds the wait of 11, so the pasted text also shows that the selected row was copied and
  // not the first one.
  SelectRow(page, kCommands, 1);
  ListCommand(page, kCommands, 40091);  // copy
  CloseSheet();
  // The page and its list are gone here, so the copy can only have come through the global
  // clipboard.
  ASSERT_EQ(g_CommandClipboard.size(), 1u);

  cEdChara other = stage_test::Player();
  other.m_Flows.assign({FlowOf(0, 0)});
  page = Open(other);
  SelectRow(page, kCommands, 0);
  ListCommand(page, kCommands, 40117);  // popup paste
  EXPECT_EQ(ListRow(page, kCommands, 0), "11 ◆ ウエイト ◆");
  EXPECT_EQ(WorkFlow(0).m_Commands.size(), 1u);
}

TEST_F(ActionPageTest, APastedForeignFlowLosesItsOutOfRangeReferences) {
  OpenStage();
  // An item from entry 50 of the common palette, which has far fewer.
  cEdCommand get;
  get.m_Kind = CMD_GET_ITEM;
  // The parameters are sized for the command's kind first; the At calls below need both entries to
  // exist.
  SizeCommandParams(get);
  ASSERT_GE(get.m_Params.size(), 2u);
  get.m_Params.At(0) = 0;
  get.m_Params.At(1) = 50;
  cEdFlow foreign = FlowOf(0, 2);
  foreign.m_Commands.push_back(get);
  // Two copies are pasted so that the correction is checked on each of them and not just on the
  // selected one.
  g_FlowClipboard.assign({foreign, foreign});
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0)});
  HWND page = Open(c);
  ListCommand(page, kFlows, 40040);  // popup paste
  ASSERT_EQ(m_pPage->FlowList().m_lpWork->size(), 3u);
  // Entry 50 is beyond the palette, so the reference is changed to 1 in both pasted flows.
  for (int row : {0, 1}) EXPECT_EQ(WorkFlow(row).m_Commands.At(0).m_Params.At(1), 1) << row;
  EXPECT_EQ(m_pPage->GetCurFlow().m_Commands.At(0).m_Params.At(1), 1);
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×1 全て B");

  // A pasted command likewise (the closing page stores its clipboard first).
  CloseSheet();
  g_CommandClipboard.assign({get});
  page = Open(c);
  ListCommand(page, kCommands, 40096);  // key paste
  ASSERT_EQ(WorkFlow(0).m_Commands.size(), 1u);
  EXPECT_EQ(WorkFlow(0).m_Commands.At(0).m_Params.At(1), 1);
}

TEST_F(ActionPageTest, TheInheritBoxReplacesTheFlowsAndLocksTheArea) {
  OpenStage();
  cEdChara source = stage_test::Player();
  source.m_Flows.assign({FlowOf(1, 5), FlowOf(2, 6)});
  // The source is entry 1, behind a blank entry 0, which is what m_InheritIndex = 1 refers to
  // below.
  CommonPalette.m_Charas.assign({cEdChara(), source});
  cEdChara own = stage_test::Player();
  own.m_Flows.assign({FlowOf(0, 0)});
  HWND page = Open(own);
  EXPECT_EQ(Enabled(page, 1024), 0) << "no inherit source";
  // A switch stored without a source (as placed characters of older files
  // have) locks nothing: the flows stay editable.
  own.m_bbInherit.assign(37, 1);
  page = Open(own);
  for (int id : {1066, 1082, 1468, 1089, 1095, 1081}) EXPECT_EQ(Enabled(page, id), 1) << id;
  own.m_bbInherit.assign(37, 0);

  own.m_InheritKind = INHERIT_COMMON;
  own.m_InheritIndex = 1;
  page = Open(own);
  EXPECT_EQ(Enabled(page, 1024), 1);
  Click(page, 1024);
  // Ticking the box replaces the character's single empty flow with the source's two, whose ids 5
  // and 6 show as E and F.
  EXPECT_EQ(ListRow(page, kFlows, 0), "1 ×1 全て E");
  EXPECT_EQ(ListRow(page, kFlows, 1), "2 ×2 全て F");
  for (int id : {1066, 1082, 1468, 1089, 1095, 1081}) EXPECT_EQ(Enabled(page, id), 0) << id;
  Click(page, 1024);
  EXPECT_EQ(Enabled(page, 1082), 1);
  EXPECT_EQ(ListRow(page, kFlows, 1), "2 ×2 全て F") << "unticking keeps the inherited flows";
  game_test::SavePng(Painted(m_pSheet->GetHwnd()), "chara_action_page");
}

TEST_F(ActionPageTest, AnUntickedInheritBoxStaysUntickedOnAnotherFlow) {
  OpenStage();
  cEdFlow hurt = FlowOf(0, 2);
  hurt.m_Timing = 1;  // ダメージを受けた時: no group choice
  cEdChara source = stage_test::Player();
  source.m_Flows.assign({FlowOf(1, 1), hurt});
  CommonPalette.m_Charas.assign({cEdChara(), source});
  cEdChara own = source;
  own.m_InheritKind = INHERIT_COMMON;
  own.m_InheritIndex = 1;
  own.m_bbInherit.assign(37, 0);
  // Switch 36 belongs to the flows. With a source set as well, the page opens ticked and locked.
  own.m_bbInherit.At(36) = 1;
  HWND page = Open(own);
  ASSERT_EQ(Checked(page, 1024), 1);
  EXPECT_EQ(Enabled(page, 1082), 0);
  Click(page, 1024);
  // The switch has to be in the working record already, because selecting another flow sets the
  // box again from there.
  EXPECT_EQ(m_pPage->GetWork().m_bbInherit.At(36), 0) << "stored at once";
  SelectRow(page, kFlows, 1);
  EXPECT_EQ(Checked(page, 1024), 0) << "another flow shows the untick";
  EXPECT_EQ(Enabled(page, 1082), 1);
  EXPECT_EQ(Enabled(page, 1097), 0) << "the timing's rule, not the inherit box's";
  Type(page, 1468, "mine");
  EXPECT_EQ(WorkFlow(1).m_Memo, "mine");
  EXPECT_EQ(m_pPage->GetWork().m_bbInherit.At(36), 0);
  // Called directly to make the page hand over its edits as it does on losing activation. The memo
  // is then looked for in GetWork, since WorkFlow shows just the list's vector.
  m_pPage->OnKillActive();
  EXPECT_EQ(m_pPage->GetWork().m_Flows.At(1).m_Memo, "mine") << "the edit survives the hand-over";
}

TEST_F(ActionPageTest, FlowsOnlyChangeShowsTheChosenIdOnTheCurrentFlowOnly) {
  OpenStage();
  cCheckedVector<cEdFlow> flows;
  flows.assign({FlowOf(1, 0), FlowOf(0, 0)});
  // In this mode the current flow takes id 3 although it was stored with 0, so the box shows C.
  // The flow inserted later keeps 0 and the one before it keeps 3, which gives 0, 3, 0 at the end.
  g_nFlowOpMode = 1;
  g_nFlowOpId = 3;
  std::string shownId, first, inserted, later;
  int idEnabled = -1, hidden = -1, listInk = 0;
  bool buttonsInside = false;
  Script().Then("フローデータ", [&](HWND d) {
    shownId = Text(d, 1096);
    idEnabled = Enabled(d, 1096);
    hidden = Shown(d, 1024) + Shown(d, 1060) + Shown(d, 1021) + Shown(d, 1023);
    Type(d, 1468, "memo");
    first = ListRow(d, kFlows, 0);
    Click(d, 1066);
    inserted = ListRow(d, kFlows, 0);
    later = ListRow(d, kFlows, 1);
    // Added to the first reading, so the 0 expected below covers both flows.
    idEnabled += Enabled(d, 1096);
    const game_test::cPicture pic = Painted(d);
    game_test::SavePng(pic, "flow_data_dialog");
    RECT r = {};
    GetWindowRect(GetDlgItem(d, kFlows), &r);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    // The strip starts 3 pixels inside the list so that its border is not counted; any pixel other
    // than white there belongs to the first row.
    listInk = game_test::CountOther(pic, r.left + 3, r.top + 3, r.right - r.left - 6, 12, 0xFFFFFF);
    RECT client = {}, button = {};
    GetClientRect(d, &client);
    GetWindowRect(GetDlgItem(d, 1069), &button);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&button), 2);
    buttonsInside = button.bottom <= client.bottom && button.right <= client.right;
    Press(d, 1000);
  });
  EXPECT_EQ(RunFlowsOnly(flows), IDOK);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(shownId, "C");
  EXPECT_EQ(idEnabled, 0) << "disabled for every flow";
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(first, "1 ×1 全て C");
  EXPECT_EQ(inserted, "1 ×0 全て -");
  EXPECT_EQ(later, "2 ×1 全て C");
  EXPECT_GT(listInk, 0) << "the first flow line is drawn";
  EXPECT_TRUE(buttonsInside) << "the command buttons are inside the dialog";
  ASSERT_EQ(flows.size(), 3u);
  EXPECT_EQ(flows.At(0).m_Id, 0);
  EXPECT_EQ(flows.At(1).m_Id, 3);
  EXPECT_EQ(flows.At(1).m_Memo, "memo");
  EXPECT_EQ(flows.At(2).m_Id, 0);

  cCheckedVector<cEdFlow> before = flows;
  g_nFlowOpMode = 0;
  Script().Then("フローデータ", [](HWND d) {
    Click(d, 1066);
    Click(d, 1001);
  });
  EXPECT_EQ(RunFlowsOnly(flows), 0);
  EXPECT_EQ(flows, before) << "ｷｬﾝｾﾙ leaves the flows";
  Script().Then("フローデータ", [](HWND d) {
    Click(d, 1067);
    CloseBox(d);
  });
  EXPECT_EQ(RunFlowsOnly(flows), 0);
  EXPECT_EQ(flows, before) << "so does the close box";
}

// Showing the flows as the dialog opens goes through the command routing,
// which switches the lists' drawing off until a command's end.
TEST_F(ActionPageTest, FlowsOnlyListsDrawTheirRowsAsTheDialogOpens) {
  OpenStage();
  cCheckedVector<cEdFlow> flows;
  flows.assign({FlowOf(2, 0)});
  std::vector<int> drawn;
  Script().Then("フローデータ", [&](HWND d) {
    // The casts give the list one element type: the enumerators and the plain 1086 would not
    // deduce together.
    for (int id : {int(kFlows), 1086, int(kKeyConds), int(kCommands)})
      drawn.push_back(ListDrawsRows(GetDlgItem(d, id)) ? 1 : 0);
    CloseBox(d);
  });
  EXPECT_EQ(RunFlowsOnly(flows), 0);
  EXPECT_TRUE(Script().Done());
  // One entry for each list in the order of the loop, so a failure shows which list was not
  // drawing.
  EXPECT_EQ(drawn, (std::vector<int>{1, 1, 1, 1})) << "flows, conditions, key conditions, commands";
}

TEST_F(ActionPageTest, ConditionsPasteWithDistanceAndWriteBack) {
  OpenStage();
  cCond distance;
  distance.m_Kind = 7;  // 距離条件
  g_FlowCondClipboard.assign({distance, distance});
  cEdChara c = stage_test::Player();
  c.m_Flows.assign({FlowOf(0, 0), FlowOf(0, 0)});
  HWND page = Open(c);
  // The second flow is selected so that a write to the wrong flow would show up in row 0.
  SelectRow(page, kFlows, 1);
  ListCommand(page, 1086, 40105);  // popup paste
  EXPECT_EQ(ListCount(page, 1086), 3) << "a character's flows take distance conditions";
  EXPECT_EQ(WorkFlow(1).m_StartConds.size(), 2u);
  EXPECT_EQ(WorkFlow(0).m_StartConds.size(), 0u);
  cString line;
  // The expected text comes from the formatter itself, so the test does not depend on the wording
  // of the line.
  FormatConditionLine(line, distance);
  EXPECT_EQ(ListRow(page, 1086, 0), std::string(line));
  SelectRow(page, 1086, 0);
  Click(page, 1085);
  EXPECT_EQ(WorkFlow(1).m_StartConds.size(), 1u);
  // Ctrl+I opens the condition chooser; cancelled, the new row goes.
  Script().Then("条件", [](HWND chooser) { CloseBox(chooser); });
  ListCommand(page, 1086, 40034);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(WorkFlow(1).m_StartConds.size(), 1u);
  EXPECT_EQ(ListCount(page, 1086), 2);
}

}  // namespace
