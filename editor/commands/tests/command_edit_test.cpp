/*
 * Checks the lookups and rules behind the command editor by calling them directly, with no window
 * or dialog. One group follows a stored kind through the chooser tables to its button, and a
 * pressed button back to its entry. The others size a command's parameters, find the file a sound
 * preview plays, and decide what an item flow operation lets the user choose and which flows it
 * starts from. Values outside the tables are tried as well as good ones. Only the sound test
 * changes the global Database, and it puts the old table back.
 */
#include "editor/commands/command_edit.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "datamodel/database.h"

namespace {

// Copies the parameters into a plain vector, so that one EXPECT_EQ compares both count and values
// with the expected list.
std::vector<int32_t> Params(const cEdCommand& c) { return {c.m_Params.begin(), c.m_Params.end()}; }

}  // namespace

TEST(CommandKindButtonsTest, EveryKindHasItsButtonAndDialog) {
  const CMDKINDBUTTON* t = CommandKindButtons;
  EXPECT_EQ(t[0].wButtonID, 0);
  EXPECT_EQ(t[0].wDialogID, 0);
  EXPECT_EQ(t[0].bEnabled, 0);
  std::set<int> buttons;
  // Starts at 1 because entry 0 is the null entry checked above, with neither button nor dialog.
  for (int kind = 1; kind < kChooserEntryCount; ++kind) {
    // Kinds 1 to 32 on 1267..1298, then 1300 onwards: the template has no 1299.
    EXPECT_EQ(t[kind].wButtonID, kind <= 32 ? 1266 + kind : 1267 + kind) << kind;
    // Entries from kCommandKindCount on are spare buttons: they keep an ID but are disabled and
    // open nothing.
    EXPECT_EQ(t[kind].bEnabled, kind < kCommandKindCount ? 1 : 0) << kind;
    EXPECT_EQ(t[kind].wDialogID != 0, kind < kCommandKindCount) << kind;
    EXPECT_EQ(t[kind].nReserved, 0);
    buttons.insert(t[kind].wButtonID);
  }
  // The set drops duplicates, so a full count shows that no two kinds share a button; with a
  // shared one, a press could not tell them apart.
  EXPECT_EQ(buttons.size(), size_t(kChooserButtonCount));
  struct Case {
    int nKind, nDialog;
  } dialogs[] = {{1, 207}, {5, 261}, {6, 214}, {7, 262}, {8, 273}, {10, 243}, {16, 225}, {22, 215}, {30, 213},
                 {33, 238}, {39, 280}};
  for (const Case& c : dialogs) EXPECT_EQ(t[c.nKind].wDialogID, c.nDialog) << c.nKind;
  // Kinds 7 and 8 are one class on two templates: one owner slot.
  EXPECT_EQ(t[7].nSlot, t[8].nSlot);
  EXPECT_NE(t[6].nSlot, t[7].nSlot);
  // Kind 40 is the first one past the real kinds, so it has no owner slot.
  EXPECT_EQ(t[40].nSlot, -1);
}

TEST(CommandKindButtonsTest, ItemEffectsShareTheButtonsAndTheFlowKindsDialogs) {
  const CMDKINDBUTTON* t = ItemCommandKindButtons;
  EXPECT_EQ(t[1].wDialogID, 217);
  for (int kind = 1; kind < kChooserEntryCount; ++kind) {
    EXPECT_EQ(t[kind].wButtonID, CommandKindButtons[kind].wButtonID) << kind;
    EXPECT_EQ(t[kind].bEnabled, kind < kItemCommandKindCount ? 1 : 0) << kind;
    if (kind >= 2 && kind < kItemCommandKindCount) {
      // From 2 up, an item kind is an ordinary kind numbered kItemKindOffset lower: the game wait
      // is item kind 3 and kind 18, an offset of 15.
      EXPECT_EQ(t[kind].wDialogID, CommandKindButtons[kind + kItemKindOffset].wDialogID) << kind;
    }
    if (kind >= kItemCommandKindCount) {
      EXPECT_EQ(t[kind].wDialogID, 0) << kind;
    }
  }
}

TEST(CommandKindButtonsTest, APressFindsOnlyEntriesWithADialog) {
  struct Case {
    int nButton, nEntry;
  } cases[] = {{1267, 1}, {1274, 8}, {1298, 32}, {1300, 33}, {1306, 39},
               // Spare buttons, no control, and the null id of a kind byte 0.
               {1307, -1}, {1312, -1}, {1299, -1}, {0, -1}, {1000, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(FindChooserEntry(CommandKindButtons, kChooserEntryCount, c.nButton), c.nEntry) << c.nButton;
}

TEST(CommandKindButtonsTest, AStoredKindOutsideTheTablePressesNothing) {
  struct Case {
    int nKind, nButton;
  } cases[] = {{1, 1267}, {5, 1271}, {39, 1306}, {0, 0}, {42, 1309}, {45, 1312},
               {46, 0},   {100, 0},  {127, 0},   {-1, 0}, {-128, 0}};
  for (const Case& c : cases) {
    // The kind is a signed byte in the command, hence the cases from -128 to 127. Kind 45 is the
    // last with a button (1312); 46 already gives 0.
    const int button = ChooserButtonOfKind(CommandKindButtons, kChooserEntryCount, c.nKind);
    EXPECT_EQ(button, c.nButton) << c.nKind;
    // A kind without a dialog leaves the chooser open, as kind 0 does.
    if (c.nKind == 0 || c.nKind >= kCommandKindCount || c.nKind < 0) {
      EXPECT_EQ(FindChooserEntry(CommandKindButtons, kChooserEntryCount, button), -1) << c.nKind;
    }
  }
}

// Sizing keeps the leading values, fills up with zeros and cuts the tail. Kind 10 has five
// parameters: {1, 2} becomes {1, 2, 0, 0, 0}, and seven values lose their last two.
TEST(SizeCommandParamsTest, TheVariantsTableGivesTheCount) {
  struct Case {
    int nVariant, nKind;
    std::vector<int32_t> Before, After;
  } cases[] = {
      {0, 9, {}, {0}},
      {0, 10, {1, 2}, {1, 2, 0, 0, 0}},
      {0, 10, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
      {0, 1, {8, 8}, {}},
      {0, 19, {}, std::vector<int32_t>(18, 0)},
      // Item effects: "フローの変更" has two, ゲームウエイト (item kind 3) one.
      {1, 1, {}, {0, 0}},
      {1, 3, {4, 4, 4}, {4}},
      // The same kind number is another kind in the other table.
      {1, 9, {}, {0, 0, 0}},
      // Outside the tables: none.
      {0, 40, {3}, {}},
      {1, 25, {3}, {}},
      {0, -2, {3}, {}},
  };
  for (const Case& c : cases) {
    cEdCommand command;
    command.m_Variant = static_cast<int8_t>(c.nVariant);
    command.m_Kind = static_cast<int8_t>(c.nKind);
    command.m_Params.assign(c.Before.begin(), c.Before.end());
    SizeCommandParams(command);
    EXPECT_EQ(Params(command), c.After) << c.nVariant << "/" << c.nKind;
  }
}

TEST(SoundPreviewFileTest, NoneAndValuesOutsideTheTablePlayNothing) {
  // The table is global, so its content is kept here and restored at the end. The checks between
  // are EXPECTs, which do not leave the test early, so the restore runs even when one fails.
  const cCheckedVector<cDbSound> saved = Database.m_Sound;
  Database.m_Sound.assign(3, cDbSound());
  Database.m_Sound[1].m_File = "wave\\se\\coin.wav";
  Database.m_Sound[2].m_File = "wave\\se\\jump.wav";
  EXPECT_STREQ(SoundPreviewFile(1), "wave\\se\\coin.wav");
  EXPECT_STREQ(SoundPreviewFile(2), "wave\\se\\jump.wav");
  for (int value : {0, 3, -1, 40000}) EXPECT_EQ(SoundPreviewFile(value), nullptr) << value;
  Database.m_Sound = saved;
}

namespace {

// Adding needs no existing ID and deleting needs no flows. An operation outside the known ones,
// such as 7 or -1, leaves both choices open, as changing does.
TEST(ItemFlowOpTest, TheOperationDecidesWhatMayBeChosen) {
  struct Case {
    int op, id, flows;
  } cases[] = {
      {ITEM_FLOWOP_ADD, 0, 1},
      {ITEM_FLOWOP_CHANGE, 1, 1},
      {ITEM_FLOWOP_DELETE, 1, 0},
      {7, 1, 1},
      {-1, 1, 1},
  };
  for (const Case& c : cases) {
    const ITEMFLOWOPENABLES e = ItemFlowOpEnables(c.op);
    EXPECT_EQ(e.bId, c.id) << c.op;
    EXPECT_EQ(e.bFlows, c.flows) << c.op;
  }
}

TEST(ItemFlowOpTest, ACommandWithoutFlowsIsEditedWithOneDefaultFlowAndKeepsItsOwn) {
  cEdCommand command;
  cCheckedVector<cEdFlow> flows = FlowsForEditing(command);
  // An ASSERT, because At(0) below needs an element to exist.
  ASSERT_EQ(flows.size(), 1u);
  EXPECT_EQ(flows.At(0), cEdFlow());
  EXPECT_TRUE(command.m_Flows.empty()) << "only the copy gets the flow";

  command.m_Flows.resize(2);
  command.m_Flows.At(1).m_Id = 3;
  flows = FlowsForEditing(command);
  ASSERT_EQ(flows.size(), 2u);
  EXPECT_EQ(flows.At(1).m_Id, 3);
}

}  // namespace
