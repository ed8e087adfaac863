// The item data sheet on the editor in the test's process: a new item's
// defaults, the effect list through the item-effect chooser, the refused
// paste of distance conditions, "継承しない" on both pages, the write-back by
// mode, the openers and what the two pages look like.
#include "editor/objects/item_sheet_win.h"

#include "datamodel/database.h"
#include "editor/commands/command_edit.h"
#include "editor/commands/command_summary.h"
#include "editor/main/palette_window.h"
#include "editor/main/window_hooks.h"
#include "editor/objects/action_rules.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/tests/win/object_window_fixture.h"
#include "game/shell/tests/win/game_process.h"

#include <algorithm>
#include <vector>

using namespace objects_test;

namespace {

// Drives the real item property sheet with window messages and checks both its controls and the
// records behind it. A test puts an item in a map cell, a palette or the project default, opens
// the sheet on it, works the controls by id and closes the sheet, then reads the record back. The
// helpers find the windows through g_pItemSheet, while the base fixture closes the sheet through
// the slot m_pSheet. The tab setting must be chosen before Open, because it decides which page
// comes up in front.
class ItemSheetTest : public cDataSheetTest<cEdItem> {
 protected:
  // The base saves this setting, sets it to 0 in SetUp and puts it back in TearDown, so a test
  // that wants page 2 in front sets it to 1 in its own body.
  ItemSheetTest() : cDataSheetTest(&EditConfig.m_ItemSheetTab) {}
  void SetUp() override {
    cDataSheetTest::SetUp();
    // The base empties only the condition clipboard. This one is global too, and effects left in
    // it would carry over into the next test.
    g_ItemEffectClipboard.clear();
  }
  cItemDataSheet* Open(int mode, cEdItem* record, int index = 0) {
    cItemDataSheet* sheet = OpenItemDataSheet(mode, record, index, nullptr, &m_pSheet);
    Pump();
    return sheet;
  }
  // No null check here: call it only while a sheet is open. Basic() and Effects() test
  // g_pItemSheet first for that reason.
  cItemDataSheet& SheetObject() const { return *static_cast<cItemDataSheet*>(g_pItemSheet); }
  HWND Sheet() const { return g_pItemSheet ? g_pItemSheet->GetHwnd() : nullptr; }
  HWND Basic() const { return g_pItemSheet ? SheetObject().GetBasicPage()->GetHwnd() : nullptr; }
  // A property sheet creates a page's window when the page is first shown, so this stays null
  // until ShowTab(1) or a remembered tab of 1 has brought the page up.
  HWND Effects() const { return g_pItemSheet ? SheetObject().GetEffectPage()->GetHwnd() : nullptr; }
  void ShowTab(int tab) {
    SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    Pump();
  }
  // LB_GETTEXT takes no buffer size, so a row's text has to fit in 511 bytes plus the terminator.
  static std::string ListRow(HWND page, int id, int row) {
    char text[512] = {};
    SendMessageA(GetDlgItem(page, id), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static int ListRows(HWND page, int id) { return static_cast<int>(SendMessageA(GetDlgItem(page, id), LB_GETCOUNT, 0, 0)); }
  // Setting a selection by message sends the parent no notification, so LBN_SELCHANGE is sent by
  // hand at the end. Row -1 with FALSE first clears every selected row of the multiple-selection
  // list.
  static void SelectRow(HWND page, int id, int row) {
    HWND list = GetDlgItem(page, id);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  static cEdItem Named(const char* name, int16_t graphic = 1) {
    cEdItem i = stage_test::Item(graphic);
    i.m_Name = name;
    return i;
  }
  // Variant and kind are filled in before the parameters are sized. Tests then write
  // m_Params.At(0) and At(1) directly, so those slots must already exist.
  static cEdCommand Effect(int kind) {
    cEdCommand c;
    c.m_Variant = 1;
    c.m_Kind = static_cast<int8_t>(kind);
    SizeCommandParams(c);
    return c;
  }
  cEdItem& Cell(int x, int y) { return Stage.m_ItemGrid.At(Stage.CellIndex(x, y)); }
};

TEST_F(ItemSheetTest, ANewItemShowsItsDefaultsAndAnInsertOnTheEndRowAppends) {
  OpenStage();
  cEdItem fresh;
  fresh.SetDefault();
  PrjOption.m_DefItem = fresh;
  ASSERT_NE(Open(EDITMODE_DEFAULT, &PrjOption.m_DefItem), nullptr);
  EXPECT_EQ(Selected(Basic(), 1254), 2) << "the item sheet";
  EXPECT_EQ(Text(Basic(), 1036), "0") << "no item yet";
  EXPECT_EQ(Text(Basic(), 1256), "6");
  EXPECT_EQ(Shown(Basic(), 1023), 0) << "no stepping for the project default";
  // 1268 is the inheritance combobox, where another test picks 継承しない; the project default cannot
  // inherit.
  EXPECT_EQ(Enabled(Basic(), 1268), 0);
  ShowTab(1);
  ASSERT_NE(Effects(), nullptr);
  EXPECT_EQ(Checked(Effects(), 1177), 1);
  EXPECT_EQ(Selected(Effects(), 1266), 0) << "しない";
  ASSERT_EQ(ListRows(Effects(), 1095), 1) << "only the end row";

  // Insert on the end row: the chooser, "フローの変更", its OK.
  SelectRow(Effects(), 1095, 0);
  // The answers are queued before the click, because the click returns only after the dialogs it
  // opens have closed. The chooser's OK leads on to the second dialog, hence this order.
  Script().Then("コマンド", [](HWND chooser) {
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chooser, 1291))) << "kinds past 24 are hidden";
    EXPECT_EQ(Text(chooser, 1290), "ループ");
    Press(chooser, 1267);
  });
  Script().Then("フローの変更", [](HWND dialog) { Press(dialog, 1000); });
  Click(Effects(), 1068);
  EXPECT_TRUE(Script().Done());
  // The new effect goes in front of the end row: 1 row becomes 2, with the effect in row 0 and the
  // end row now row 1.
  ASSERT_EQ(ListRows(Effects(), 1095), 2);
  EXPECT_NE(ListRow(Effects(), 1095, 0).find("フローの変更"), std::string::npos) << ListRow(Effects(), 1095, 0);

  // A cancelled insert takes its row back.
  SelectRow(Effects(), 1095, 1);
  Script().Then("コマンド", [](HWND chooser) { CloseBox(chooser); });
  Click(Effects(), 1068);
  EXPECT_EQ(ListRows(Effects(), 1095), 2);

  CloseSheet(PSBTN_OK);
  EXPECT_EQ(PrjOption.m_DefItem.m_GraphicNo, 0) << "a stored 0 stays";
  ASSERT_EQ(PrjOption.m_DefItem.m_Effects.size(), 1u);
  EXPECT_EQ(PrjOption.m_DefItem.m_Effects.At(0).m_Variant, 1);
  EXPECT_EQ(PrjOption.m_DefItem.m_Effects.At(0).m_Kind, ITEM_CMD_FLOW_CHANGE);
  EXPECT_EQ(EditConfig.m_ItemSheetTab, 1) << "the tab in front is remembered";
}

TEST_F(ItemSheetTest, AnEffectOfItemKindFiveShowsTheLineOfFlowKindTwenty) {
  OpenStage();
  cEdItem item = Named("warp");
  item.m_Effects.assign({Effect(5)});
  item.m_Effects.At(0).m_Params.At(0) = 2;
  Cell(3, 3) = item;
  EditConfig.m_ItemSheetTab = 1;
  Open(EDITMODE_PLACED, &Cell(3, 3));
  ASSERT_NE(Effects(), nullptr) << "the remembered tab is in front";
  // The expected text comes from a copy of the same command turned into a flow command (variant 0,
  // kind 20) with its parameters kept. The ワープ check below makes sure the two lines do not match
  // merely by both being empty.
  cEdCommand flow = item.m_Effects.At(0);
  flow.m_Variant = 0;
  flow.m_Kind = 20;
  cString line;
  CommandSummary(line, flow);
  EXPECT_EQ(ListRow(Effects(), 1095, 0), line);
  EXPECT_NE(line.find("ワープ"), std::string::npos) << line;
}

TEST_F(ItemSheetTest, DistanceConditionsAreNotPastedOthersAre) {
  OpenStage();
  Cell(2, 2) = Named("coin");
  Open(EDITMODE_PLACED, &Cell(2, 2));
  cListCtrl<cCond>& list = SheetObject().GetBasicPage()->GetCondList();
  cCond var, distance;
  var.m_Kind = 1;
  distance.m_Kind = 7;  // 距離条件
  // One permitted condition and one refused: the row count of 1 afterwards is the end row alone,
  // so a single distance condition stops the whole paste, the permitted one included.
  list.m_Clipboard.assign({var, distance});
  SetFocus(list.GetHwnd());
  SendMessageA(Basic(), WM_COMMAND, 40007, 0);
  EXPECT_TRUE(editor_win_test::Shown("エラー|「距離条件」の貼り付けはできません！"));
  EXPECT_EQ(ListRows(Basic(), 1044), 1) << "none pasted";
  list.m_Clipboard.assign({var, var});
  SetFocus(list.GetHwnd());
  SendMessageA(Basic(), WM_COMMAND, 40040, 0);
  // Two pasted conditions and the end row.
  EXPECT_EQ(ListRows(Basic(), 1044), 3);
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(2, 2).m_AppearConds.size(), 2u);
  EXPECT_EQ(g_CondClipboard.size(), 2u) << "the clipboard outlives the sheet";
}

TEST_F(ItemSheetTest, TheFlowsOfAFlowChangeNameTheirCharacterSelf) {
  OpenStage();
  cCond state;
  state.m_Kind = 6;  // ステータス条件3, of target 0
  cEdCommand change = Effect(ITEM_CMD_FLOW_CHANGE);
  change.m_Flows.assign({NewFlow()});
  change.m_Flows.At(0).m_StartConds.assign({state});
  cEdItem item = Named("flower");
  item.m_Effects.assign({change});
  Cell(5, 5) = item;
  EditConfig.m_ItemSheetTab = 1;
  Open(EDITMODE_PLACED, &Cell(5, 5));
  ASSERT_NE(Effects(), nullptr);
  SelectRow(Effects(), 1095, 0);
  std::string line;
  // Each answer is queued inside the handler, just before the press that opens the next dialog.
  // The line is read before 1001 is pressed, while the list still exists. Capturing it by
  // reference works because the click below returns only after all of this has run.
  Script().Then("フローの変更", [&](HWND dialog) {
    Script().Then("フローデータ", [&](HWND flows) {
      line = ListRow(flows, 1086, 0);
      Press(flows, 1001);
    });
    Script().Then("フローの変更", [](HWND again) { Press(again, 1001); });
    Press(dialog, 1179);
  });
  Click(Effects(), 1070);
  EXPECT_TRUE(Script().Done());
  // rfind from position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the line free.
  EXPECT_EQ(line.rfind("ステータス条件3 ： 自分 が ", 0), 0u) << line;
  EXPECT_EQ(g_bFlowOperationOpen, 0) << "only while the flows are edited";
}

TEST_F(ItemSheetTest, EveryPastedEffectLosesItsOutOfRangeReferences) {
  OpenStage();
  // Items 50 and 60 of the common palette, which has far fewer.
  cEdCommand get = Effect(10);  // アイテムの取得
  get.m_Params.At(0) = 0;
  get.m_Params.At(1) = 50;
  cEdCommand other = get;
  other.m_Params.At(1) = 60;
  g_ItemEffectClipboard.assign({get, other});
  Cell(6, 6) = Named("box");
  EditConfig.m_ItemSheetTab = 1;
  Open(EDITMODE_PLACED, &Cell(6, 6));
  ASSERT_NE(Effects(), nullptr);
  cListCtrl<cEdCommand>& list = SheetObject().GetEffectPage()->GetEffectList();
  SelectRow(Effects(), 1095, 0);
  SetFocus(list.GetHwnd());
  SendMessageA(Effects(), WM_COMMAND, 40007, 0);
  // The work list holds the effects alone, without the end row that the list box adds.
  ASSERT_EQ(list.m_lpWork->size(), 2u);
  // 50 and 60 both come back as 1. Checking the second row too shows that the correction goes on
  // past the first pasted effect.
  for (int row : {0, 1}) EXPECT_EQ(list.m_lpWork->At(row).m_Params.At(1), 1) << row;
}

TEST_F(ItemSheetTest, NoInheritanceOnThePageOneClearsThePageTwoFlags) {
  OpenStage();
  CommonPalette.m_Items.assign({cEdItem(), Named("source", 9)});
  cEdItem placed = Named("own");
  placed.m_InheritKind = INHERIT_COMMON;
  placed.m_InheritIndex = 1;
  // Every group is inherited except group 1. Group 0 holds the name, so ApplyInherit replaces
  // "own" with "source".
  placed.m_bbInherit.assign(kItemGroupCount, 1);
  placed.m_bbInherit.At(1) = 0;
  placed.ApplyInherit();  // as a loaded stage holds it
  Cell(5, 5) = placed;
  Open(EDITMODE_PLACED, &Cell(5, 5));
  EXPECT_EQ(Text(Basic(), 1002), "source") << "the ticked name comes from the source";
  EXPECT_EQ(Enabled(Basic(), 1002), 0);
  ShowTab(1);
  // Page 1 has a box 1024 as well, so the page handle decides which flag is meant.
  for (int box = 1024; box <= 1028; ++box) EXPECT_EQ(Checked(Effects(), box), 1) << box;
  EXPECT_EQ(Enabled(Effects(), 1095), 0) << "inherited effects are not edited";
  ShowTab(0);
  Choose(Basic(), 1268, 0);  // 継承しない
  EXPECT_EQ(Enabled(Basic(), 1024), 0);
  EXPECT_EQ(Enabled(Basic(), 1002), 1);
  ShowTab(1);
  for (int box = 1024; box <= 1028; ++box) {
    EXPECT_EQ(Checked(Effects(), box), 0) << box;
    EXPECT_EQ(Enabled(Effects(), box), 0) << box;
  }
  EXPECT_EQ(Enabled(Effects(), 1095), 1);
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(5, 5).m_InheritKind, INHERIT_NONE);
  for (int g = 0; g < kItemGroupCount; ++g) EXPECT_EQ(Cell(5, 5).m_bbInherit.At(g), 0) << g;
}

TEST_F(ItemSheetTest, APlacedItemIsOneUndoStepAndAStageEntryReachesItsPlacedItemsAtOnce) {
  OpenStage();
  Cell(4, 2) = Named("before");
  Open(EDITMODE_PLACED, &Cell(4, 2));
  Type(Basic(), 1002, "after");
  ShowTab(1);
  Choose(Effects(), 1265, 2);  // 取れない
  EXPECT_EQ(Cell(4, 2).m_Name, "before");
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(4, 2).m_Name, "after") << "what page 1 held reaches the record";
  EXPECT_EQ(Cell(4, 2).m_PickupType, 2);
  // Changes on both pages, closed with one OK, make a single undo level.
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);

  // A placed item inheriting its name from stage entry 1.
  Stage.m_PalItems.assign({cEdItem(), Named("s1"), Named("s2")});
  cEdItem child = Named("s1");
  child.m_InheritKind = INHERIT_STAGE;
  child.m_InheritIndex = 1;
  child.m_bbInherit.assign(kItemGroupCount, 0);
  child.m_bbInherit.At(0) = 1;
  Cell(6, 1) = child;
  // The OK above left this at 1; without the reset the check after Apply would prove nothing.
  g_EditHistory.m_bModified = 0;
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalItems.At(1), 1);
  EXPECT_EQ(EditConfig.m_ItemSheetTab, 1);
  // The first sheet closed on page 2, so this one opens there, and page 1 has to be brought up
  // before its controls can be read.
  ShowTab(0);
  EXPECT_EQ(Text(Basic(), 1023), "No.1");
  Type(Basic(), 1002, "renamed");
  // Sent directly and not through CloseSheet, which waits for the slot to empty and then deletes
  // the sheet; Apply leaves it open.
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
  Pump();
  EXPECT_EQ(Stage.m_PalItems.At(1).m_Name, "renamed");
  EXPECT_EQ(Cell(6, 1).m_Name, "renamed") << "the placed item follows at once";
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  // → steps on page 2 as well; cancel leaves the stepped entry.
  ShowTab(1);
  Click(Effects(), 1022);
  EXPECT_EQ(Text(Effects(), 1023), "No.2");
  Choose(Effects(), 1265, 1);
  CloseSheet(PSBTN_CANCEL);
  EXPECT_EQ(Stage.m_PalItems.At(2).m_PickupType, 0);
}

TEST_F(ItemSheetTest, ThePaletteWindowsOpenTheSheetAndThePagesLookRight) {
  OpenStage();
  cEdItem coin = Named("コイン", 3);
  coin.m_Effects.assign({Effect(1), Effect(3)});
  coin.m_Effects.At(1).m_Params.At(0) = 30;
  Stage.m_PalItems.assign({cEdItem(), Named("s1"), coin});
  g_EditHistory.SetLayer(LAYER_ITEM);
  cPaletteWindow* stageWindow = g_pMainEditWindow->PaletteWindow(1, LAYER_ITEM);
  ASSERT_NE(stageWindow, nullptr);
  // This sheet belongs to the palette window's own slot, not to m_pSheet, so CloseSheet cannot end
  // it and the test presses Cancel itself further down.
  ASSERT_EQ(stageWindow->OpenDataSheet(2), 1);
  ASSERT_NE(g_pItemSheet, nullptr);
  EXPECT_EQ(stageWindow->m_pItemSheet, g_pItemSheet);
  EXPECT_EQ(g_pBlockSheet, nullptr);
  EXPECT_EQ(Text(Basic(), 1002), "コイン");
  EXPECT_FALSE(IsWindowEnabled(stageWindow->GetHwnd())) << "the other windows wait for the sheet";
  SetWindowPos(Sheet(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  const game_test::cPicture basic = Painted(Sheet());
  game_test::SavePng(basic, "item_sheet_basic");
  ShowTab(1);
  EXPECT_EQ(ListRows(Effects(), 1095), 3);
  const game_test::cPicture effects = Painted(Sheet());
  game_test::SavePng(effects, "item_sheet_effects");
  // The preview shows item cell 3: not one colour.
  RECT r = {};
  GetWindowRect(GetDlgItem(Effects(), 1060), &r);
  // The rectangle arrives in screen coordinates and is turned into the sheet's client coordinates,
  // which index the picture. The 2 converts its two corners as two points.
  MapWindowPoints(nullptr, Sheet(), reinterpret_cast<POINT*>(&r), 2);
  std::vector<uint32_t> colours;
  // The inset of 2 pixels on each side keeps the control's border out of the colour count.
  for (int y = r.top + 2; y < r.bottom - 2; ++y)
    for (int x = r.left + 2; x < r.right - 2; ++x)
      if (std::find(colours.begin(), colours.end(), effects.At(x, y)) == colours.end()) colours.push_back(effects.At(x, y));
  EXPECT_GT(colours.size(), 2u);
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  // The editor's loop disposes of an ended sheet when the next message comes, so each check posts
  // an empty one to keep the loop turning.
  PumpUntil([&] {
    PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
    return stageWindow->m_pItemSheet == nullptr;
  });
  EXPECT_EQ(g_pItemSheet, nullptr);
  EXPECT_TRUE(IsWindowEnabled(stageWindow->GetHwnd()));
}

}  // namespace
