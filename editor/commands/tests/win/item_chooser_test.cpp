// The item-effect chooser and the flow-operation dialog, as the item effect
// page opens them: the straight way into an existing effect's dialog, a
// stored kind outside the table, the enabling by operation, and the flows
// edited through "フローの設定" reaching the command only with the dialog's OK.
#include <gtest/gtest.h>

#include <windows.h>

#include "editor/commands/item_chooser_win.h"
#include "editor/commands/tests/win/command_window_test.h"
#include "editor/commands/tests/win/item_effect_stub.h"

using namespace command_test;

namespace {

class ItemChooserTest : public cCommandWindowTest {
 protected:
  void SetUp() override {
    cCommandWindowTest::SetUp();
    FlowsStandIn() = cFlowsStandIn();
    m_SavedRunner = ReplaceItemEffectFlowsRunner(FlowsStandInRunner());
  }
  void TearDown() override {
    ReplaceItemEffectFlowsRunner(m_SavedRunner);
    EXPECT_EQ(g_pItemEffectFlows, nullptr) << "set only while the flows are edited";
    cCommandWindowTest::TearDown();
  }
  ItemEffectFlowsRunner m_SavedRunner = nullptr;
  // The chooser on the command, as the effect page opens it; its result.
  static int RunItemChooser(cEdCommand* command, int insert) {
    cTestPage& page = cTestPage::Get();
    CMDEDITCONTEXT context;
    context.lpCommand = command;
    context.bInsert = insert;
    // The chooser gets the address of the local context, which stays valid because DoModal returns
    // before this function does.
    cItemCommandDialog chooser(kItemCommandChooserDialogId, &page, 1, &context, &g_WindowList, &page.m_List,
                               insert ? 0 : 1);
    return static_cast<int>(chooser.DoModal(0));
  }
  static cEdCommand Effect(int kind) {
    cEdCommand c;
    c.m_Variant = 1;
    c.m_Kind = static_cast<int8_t>(kind);
    return c;
  }
};

TEST_F(ItemChooserTest, AnExistingMessageEffectOpensItsDialogWithoutTheChooser) {
  cEdCommand message = Effect(4);
  // The only step queued: a chooser shown first would find no step for its caption, and the
  // message step would wait in vain.
  Script().Then("メッセージ", [](HWND dialog) { Press(dialog, 1000); });
  EXPECT_EQ(RunItemChooser(&message, 0), 1);
  ASSERT_EQ(Script().m_Seen.size(), 1u);
  EXPECT_EQ(Script().m_Seen[0], "メッセージ") << "the chooser never showed";
  EXPECT_EQ(message.m_Variant, 1);
  EXPECT_EQ(message.m_Kind, 4);
  // The test never assigns parameters; their count after OK comes from the table row of kind 4.
  EXPECT_EQ(message.m_Params.size(), static_cast<size_t>(ItemCommandKindTable[4].nParamCount));
}

TEST_F(ItemChooserTest, AStoredKindOutsideTheTableLeavesTheChooserOpenAndNothingRedrawsThePage) {
  // Also sets the redraw count to zero, so the check at the end counts this test's runs alone.
  cTestPage::Get().Watch(nullptr);
  for (int kind : {30, 60, 25}) {
    cEdCommand odd = Effect(kind);
    Script().Then("コマンド", [](HWND chooser) {
      EXPECT_TRUE(IsWindowVisible(GetDlgItem(chooser, 1267)));
      EXPECT_EQ(Text(chooser, 1267), "フローの変更");
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(chooser, 1300)));
      CloseBox(chooser);
    });
    EXPECT_EQ(RunItemChooser(&odd, 0), 0) << kind;
    EXPECT_EQ(odd.m_Kind, kind) << "a closed chooser leaves the command";
  }
  EXPECT_EQ(cTestPage::Get().m_nRedraws, 0) << "the effect page redraws its list itself";
}

TEST_F(ItemChooserTest, TheOperationDecidesWhatMayBeChosenAndTheFlowsComeOnlyWithOk) {
  // Gets the runner's copy of the flows; returning 1 has it written back. One default flow thus
  // becomes two, which the second opening finds.
  FlowsStandIn().act = [](cCheckedVector<cEdFlow>& flows) {
    flows.At(0).m_Memo = "edited";
    flows.emplace_back();
    return 1;
  };
  cEdCommand fresh;
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1267); });
  Script().Then("フローの変更", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, 1178), "追加");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1096))) << "an addition targets no ID";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1179)));
    Press(dialog, 1179);
    EXPECT_EQ(FlowsStandIn().nFlows, 1u) << "one default flow";
    EXPECT_EQ(FlowsStandIn().nMode, 0);
    EXPECT_TRUE(FlowsStandIn().bParentDisabled);
    EXPECT_TRUE(IsWindowEnabled(dialog));
    Choose(dialog, 1178, 2);  // 削除
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1096)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1179)));
    Choose(dialog, 1178, 1);  // 変更
    Choose(dialog, 1096, 3);  // C
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1179)));
    Press(dialog, 1179);
    EXPECT_EQ(FlowsStandIn().nMode, 1);
    EXPECT_EQ(FlowsStandIn().nId, 3);
    EXPECT_EQ(FlowsStandIn().nFlows, 2u) << "the flows of the first OK";
    Press(dialog, 1001);
  });
  EXPECT_EQ(RunItemChooser(&fresh, 1), 0);
  EXPECT_EQ(FlowsStandIn().nCalls, 2);
  EXPECT_TRUE(fresh.m_Flows.empty()) << "ｷｬﾝｾﾙ leaves the command as it was";
  EXPECT_EQ(fresh.m_Kind, 0);

  // The page cancelled: the command keeps the flows it had; the dialog's OK
  // stores the operation, the ID and the flows.
  cEdCommand change = Effect(1);
  change.m_Params.assign({0, 0});
  change.m_Flows.resize(1);
  change.m_Flows.At(0).m_Memo = "kept";
  // Empties the copy but returns 0, so the runner must throw the copy away and "kept" survives the
  // dialog's OK.
  FlowsStandIn().act = [](cCheckedVector<cEdFlow>& flows) {
    flows.clear();
    return 0;
  };
  Script().Then("フローの変更", [](HWND dialog) {
    Choose(dialog, 1178, 1);
    Choose(dialog, 1096, 26);  // Z
    Press(dialog, 1179);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunItemChooser(&change, 0), 1);
  ASSERT_EQ(change.m_Flows.size(), 1u);
  EXPECT_EQ(change.m_Flows.At(0).m_Memo, "kept");
  ASSERT_EQ(change.m_Params.size(), 2u);
  // Parameter 0 holds the row of the operation and parameter 1 the row of the ID: rows 1 and 26
  // were chosen above.
  EXPECT_EQ(change.m_Params.At(0), 1);
  EXPECT_EQ(change.m_Params.At(1), 26);

  FlowsStandIn().act = [](cCheckedVector<cEdFlow>& flows) {
    flows.At(0).m_Memo = "new";
    return 1;
  };
  // No choice is needed before 1179 here: the command still stores operation 1 and ID 26 from the
  // run before.
  Script().Then("フローの変更", [](HWND dialog) {
    Press(dialog, 1179);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunItemChooser(&change, 0), 1);
  EXPECT_EQ(change.m_Flows.At(0).m_Memo, "new");
}

TEST_F(ItemChooserTest, TheFlowOperationDialogAsTheAuthorSeesIt) {
  cEdCommand c = Effect(1);
  // Operation row 2 is 削除; ID row 4 is D, since the letters start with A at row 1.
  c.m_Params.assign({2, 4});
  Script().Then("フローの変更", [](HWND dialog) {
    const game_test::cPicture pic = Painted(dialog);
    game_test::SavePng(pic, "flow_operation_dialog");
    EXPECT_EQ(Text(dialog, 1178), "削除");
    EXPECT_EQ(Text(dialog, 1096), "D");
    Press(dialog, 1001);
  });
  EXPECT_EQ(RunItemChooser(&c, 0), 0);
}

}  // namespace
