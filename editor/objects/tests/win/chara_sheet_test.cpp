// The character data sheet on the editor in the test's process: what each
// edit mode offers, the player and computer controls, "継承しない", stepping
// across pages, the write-back by mode, the remembered tab, the graphic and
// ability pages' ranges and switches, and what the pages look like.
#include "editor/objects/chara_sheet_win.h"

#include "datamodel/database.h"
#include "editor/main/map_mouse.h"
#include "editor/main/palette_window.h"
#include "editor/objects/tests/win/object_window_fixture.h"
#include "editor/objects/tests/win/dialog_script.h"
#include "game/shell/tests/win/game_process.h"

using namespace objects_test;

namespace {

// Opens the character data sheet on a record of the stage, a palette or the project defaults,
// edits it through window messages and compares the controls with the stored records. The pages
// edit working copies, so a record is expected to change on OK or Apply and to stay as it was on
// Cancel. g_pCharaSheet is the link between the helpers: Open sets it going, and it is null again
// once the sheet has closed. OpenStage comes first in each test because the helpers write to
// Stage. Controls are reached through Page, which also brings that page to the front.
class CharaSheetTest : public cDataSheetTest<cEdChara> {
 protected:
  CharaSheetTest() : cDataSheetTest(&EditConfig.m_CharaSheetTab) {}
  cCharaDataSheet* Open(int mode, cEdChara* record, int index = 0) {
    cCharaDataSheet* sheet = OpenCharaDataSheet(mode, record, index, nullptr, &m_pSheet);
    Pump();
    return sheet;
  }
  // Null when no sheet is open, so a test can check for a closed sheet through it.
  HWND Sheet() const { return g_pCharaSheet ? g_pCharaSheet->GetHwnd() : nullptr; }
  // The page's window, brought to the front first.
  HWND Page(int pageNo) {
    // A property sheet normally creates a page's window when the page is first shown, so it has to
    // be selected before its handle is of use. The page stays in front afterwards: reading a
    // second page means that the first has to be asked for again.
    if (!g_pCharaSheet) return nullptr;
    SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(pageNo), 0);
    Pump();
    cCharaPage* page = g_pCharaSheet->GetPage(pageNo);
    return page ? page->GetHwnd() : nullptr;
  }
  const cEdChara& Work(int pageNo) const { return g_pCharaSheet->GetPage(pageNo)->GetRecord(); }
  // The defaults give a computer-controlled character with graphic 7. Several tests build on those
  // numbers, so a change here reaches their expected values.
  static cEdChara Named(const char* name, int8_t control = 1, int16_t graphic = 7) {
    cEdChara c = stage_test::Chara(graphic, control);
    c.m_Name = name;
    return c;
  }
  // Gives the stage's own cell and not a copy, so a test that reads it after closing the sheet
  // sees what was written back.
  cEdChara& Cell(int x, int y) { return Stage.m_CharaGrid.At(Stage.CellIndex(x, y)); }
  // The count includes the blank entry 0: FillStagePalette(3) gives the blank one, "s1" and "s2",
  // and a character's name matches its index.
  void FillStagePalette(int count) {
    Stage.m_PalCharas.assign(1, cEdChara());
    for (int i = 1; i < count; ++i) Stage.m_PalCharas.push_back(Named(("s" + std::to_string(i)).c_str()));
  }
};

TEST_F(CharaSheetTest, WhatEachModeOffers) {
  OpenStage();
  FillStagePalette(3);
  CommonPalette.m_Charas.assign({cEdChara(), Named("c1"), Named("c2")});
  // A switch left from an older file on an entry that cannot inherit, and a
  // source the common palette cannot have.
  CommonPalette.m_Charas.At(1).m_bbInherit.At(0) = 1;
  CommonPalette.m_Charas.At(1).m_InheritKind = INHERIT_STAGE;
  CommonPalette.m_Charas.At(1).m_InheritIndex = 1;
  Cell(3, 3) = Named("placed");
  // A record can inherit from the palettes above its own level, and inheritRows counts those plus
  // 継承しない. A placed character has three rows, a stage entry two, a common entry or the default
  // character just the one.
  struct Case {
    int mode;
    cEdChara* record;
    int inheritRows, inheritEnabled, controlEnabled, numberShown;
  } cases[] = {
      {EDITMODE_PLACED, &Cell(3, 3), 3, 1, 0, 0},
      {EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(1), 2, 1, 1, 1},
      {EDITMODE_COMMON_PALETTE, &CommonPalette.m_Charas.At(1), 1, 0, 1, 1},
      {EDITMODE_DEFAULT, &PrjOption.m_DefChara, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Open(c.mode, c.record, 1), nullptr) << c.mode;
    HWND page = Page(CHARA_PAGE_BASIC);
    char title[64] = {};
    GetWindowTextA(Sheet(), title, sizeof(title));
    EXPECT_STREQ(title, "キャラデータ");
    EXPECT_EQ(Rows(page, 1268), c.inheritRows) << c.mode;
    if (c.mode == EDITMODE_STAGE_PALETTE) {
      char row[64] = {};
      SendMessageA(GetDlgItem(page, 1268), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(row));
      EXPECT_STREQ(row, "コモンパレット");
    }
    EXPECT_EQ(Enabled(page, 1268), c.inheritEnabled) << c.mode;
    EXPECT_EQ(Enabled(page, 1269), 0) << "no source: " << c.mode;
    EXPECT_EQ(Enabled(page, 1256), c.controlEnabled) << c.mode;
    EXPECT_EQ(Enabled(page, 1257), 0);
    EXPECT_EQ(Enabled(page, 1002), 1) << "nothing to inherit the name from: " << c.mode;
    EXPECT_EQ(Selected(page, 1268), 0) << c.mode;
    EXPECT_EQ(Text(page, 1002), c.record->m_Name) << c.mode;
    // The three stepping controls are either all shown or all hidden, so their sum is 3 or 0.
    EXPECT_EQ(Shown(page, 1023) + Shown(page, 1021) + Shown(page, 1022), 3 * c.numberShown) << c.mode;
    // Without an inherit source no page's box can be ticked.
    for (int pageNo : {CHARA_PAGE_GRAPHIC, CHARA_PAGE_ABILITY, CHARA_PAGE_BASIC}) {
      // The four box ids are looked up on each page in turn, since the pages reuse the same
      // numbers.
      HWND p = Page(pageNo);
      for (int box : {1024, 1025, 1030, 1035}) EXPECT_EQ(Enabled(p, box), 0) << c.mode << " page " << pageNo << " box " << box;
    }
    // Cancelled so that a case leaves its record as it was for those that follow.
    CloseSheet(PSBTN_CANCEL);
  }
}

TEST_F(CharaSheetTest, NoInheritanceClearsTheGroupsOfEveryPage) {
  OpenStage();
  FillStagePalette(3);
  Stage.m_PalCharas.At(2).m_AnimeSet = 0;
  Stage.m_PalCharas.At(2).m_Hp = 321;
  cEdChara placed = Named("own");
  placed.m_InheritKind = INHERIT_STAGE;
  placed.m_InheritIndex = 2;
  // The switches are spread over the record: 0 is the name, 23 the HP and 36 the flows. Clearing
  // them has to reach beyond the page on which the source is chosen.
  for (int g : {0, 10, 23, 36}) placed.m_bbInherit.At(static_cast<size_t>(g)) = 1;
  Cell(5, 5) = placed;
  Open(EDITMODE_PLACED, &Cell(5, 5));
  HWND basic = Page(CHARA_PAGE_BASIC);
  // The character's own name is "own", so "s2" can only have come from entry 2 of the stage
  // palette.
  EXPECT_EQ(Text(basic, 1002), "s2") << "the name is inherited";
  EXPECT_EQ(Enabled(basic, 1002), 0);
  EXPECT_EQ(Enabled(basic, 1025), 0) << "a placed character's control is not inherited either";
  HWND ability = Page(CHARA_PAGE_ABILITY);
  EXPECT_EQ(Checked(ability, 1024), 1);
  EXPECT_EQ(Text(ability, 1061), "321");
  EXPECT_EQ(Enabled(ability, 1061), 0);
  EXPECT_EQ(Enabled(ability, 1063), 1);

  basic = Page(CHARA_PAGE_BASIC);
  Choose(basic, 1268, 0);  // 継承しない
  // The sum is 0 only if the box is both unticked and disabled, which is the state wanted for each
  // of the nine.
  for (int box = 1024; box <= 1032; ++box) EXPECT_EQ(Checked(basic, box) + Enabled(basic, box), 0) << box;
  EXPECT_EQ(Enabled(basic, 1002), 1);
  EXPECT_EQ(Enabled(basic, 1269), 0);
  ability = Page(CHARA_PAGE_ABILITY);
  EXPECT_EQ(Checked(ability, 1024) + Enabled(ability, 1024), 0);
  EXPECT_EQ(Enabled(ability, 1061), 1);
  EXPECT_EQ(Text(ability, 1061), "321") << "the inherited value stays as the character's own";
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(5, 5).m_InheritKind, INHERIT_NONE);
  // The size is asserted first because the loop reads every group by index.
  ASSERT_EQ(Cell(5, 5).m_bbInherit.size(), static_cast<size_t>(kCharaGroupCount));
  for (int g = 0; g < kCharaGroupCount; ++g) EXPECT_EQ(Cell(5, 5).m_bbInherit.At(static_cast<size_t>(g)), 0) << g;
}

TEST_F(CharaSheetTest, APlayerHasNoAppearanceClonesOrComputerAbilitiesAndKeepsTheValues) {
  OpenStage();
  FillStagePalette(3);
  cEdChara c = Named("enemy");
  c.m_CloneCount = 3;
  c.m_HasGroup = 1;
  c.m_GroupNo = 12;
  c.m_Sight = 1;
  Stage.m_PalCharas.At(1) = c;
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(1), 1);
  HWND basic = Page(CHARA_PAGE_BASIC);
  // The same controls are checked three times: as a computer, after the change to a player and
  // after the change back.
  const int appearance[] = {1044, 1041, 1042, 1043, 1255, 1051, 1259};
  for (int id : appearance) EXPECT_EQ(Enabled(basic, id), 1) << id;
  Choose(basic, 1256, 0);  // プレイヤー
  for (int id : appearance) EXPECT_EQ(Enabled(basic, id), 0) << id;
  // The field is disabled but still holds its 3, so changing the control back loses nothing.
  EXPECT_EQ(Text(basic, 1259), "3");

  HWND graphic = Page(CHARA_PAGE_GRAPHIC);
  EXPECT_EQ(Enabled(graphic, 1262), 0) << "a player is no block";
  EXPECT_EQ(Enabled(graphic, 1267), 1);
  EXPECT_EQ(Enabled(graphic, 1268), 1) << "sight shape 1 has a range";
  // Sight 0 covers the whole screen and needs no range. This choice, made while the character is a
  // player, is also the 0 found in the record at the end.
  Choose(graphic, 1267, 0);
  EXPECT_EQ(Enabled(graphic, 1268), 0) << "画面内全て has none";
  HWND ability = Page(CHARA_PAGE_ABILITY);
  for (int id : {1257, 1078, 1180, 1079, 1071, 1077}) EXPECT_EQ(Enabled(ability, id), 0) << id;
  for (int id : {1061, 1063, 1259}) EXPECT_EQ(Enabled(ability, id), 1) << id;

  basic = Page(CHARA_PAGE_BASIC);
  Choose(basic, 1256, 1);  // コンピューター
  for (int id : appearance) EXPECT_EQ(Enabled(basic, id), 1) << id;
  EXPECT_EQ(Text(basic, 1259), "3");
  graphic = Page(CHARA_PAGE_GRAPHIC);
  EXPECT_EQ(Enabled(graphic, 1262), 1);
  EXPECT_EQ(Enabled(graphic, 1267) + Enabled(graphic, 1268), 0) << "a computer has no sight";
  ability = Page(CHARA_PAGE_ABILITY);
  for (int id : {1257, 1078, 1180, 1079, 1071, 1077}) EXPECT_EQ(Enabled(ability, id), 1) << id;
  // The group box is ticked on opening because m_HasGroup is 1, so one click switches it off. The
  // number 12 stays in the disabled field and is still stored on OK.
  Click(ability, 1180);  // グループあり off
  EXPECT_EQ(Enabled(ability, 1079), 0);
  EXPECT_EQ(Text(ability, 1079), "12") << "the group number is kept";
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_HasGroup, 0);
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_GroupNo, 12);
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_Sight, 0);
  // Operator 1 is the computer, the last choice made, so the short time as a player leaves no
  // trace in it.
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_Operator, 1);
}

// Opening the sheet, showing its pages, stepping to the next entry and a
// cancelled command insert change nothing: Apply stays off until a value does.
TEST_F(CharaSheetTest, ApplyStaysOffUntilAValueChanges) {
  OpenStage();
  FillStagePalette(3);
  ASSERT_NE(Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(1), 1), nullptr);
  // Apply is a button of the sheet and not of a page, so one handle serves for the whole test.
  HWND apply = GetDlgItem(Sheet(), 0x3021);
  EXPECT_FALSE(IsWindowEnabled(apply)) << "opened";
  for (int pageNo : {CHARA_PAGE_GRAPHIC, CHARA_PAGE_ABILITY, CHARA_PAGE_BASIC}) {
    Page(pageNo);
    EXPECT_FALSE(IsWindowEnabled(apply)) << "page " << pageNo << " shown";
  }
  // Stepping fills the controls with another entry's values. That sends the same change notices as
  // typing would, and they must not count as an edit.
  Click(Page(CHARA_PAGE_BASIC), 1022);  // →
  EXPECT_EQ(Text(Page(CHARA_PAGE_BASIC), 1002), "s2");
  EXPECT_FALSE(IsWindowEnabled(apply)) << "the next entry shown";
  SendMessageA(Sheet(), PSM_SETCURSEL, CHARA_PAGE_ACTION, 0);
  Pump();
  EXPECT_FALSE(IsWindowEnabled(apply)) << "the flows shown";
  HWND action = g_pCharaSheet->GetActionPage()->GetHwnd();
  // An insert puts a row into the list before the chooser is answered, so the cancel has to take
  // back the row without marking the sheet as changed.
  Script().Then("コマンド", [](HWND chooser) { CloseBox(chooser); });
  Click(action, 1068);
  EXPECT_TRUE(Script().Done());
  EXPECT_FALSE(IsWindowEnabled(apply)) << "a command insert cancelled";
  // Shows that the button does come on for a real edit; without this the checks above would also
  // pass with a button that stays off.
  Type(Page(CHARA_PAGE_ABILITY), 1061, "55");
  EXPECT_TRUE(IsWindowEnabled(apply)) << "a value typed";
}

TEST_F(CharaSheetTest, EditsOfSteppedEntriesReachThePaletteOnlyOnApply) {
  OpenStage();
  FillStagePalette(8);
  // The cancelled round runs first. It has to leave the palette and the modified flag untouched,
  // and the second round relies on that when it starts from the same entries.
  for (int apply = 0; apply < 2; ++apply) {
    Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(5), 5);
    HWND basic = Page(CHARA_PAGE_BASIC);
    EXPECT_EQ(Text(basic, 1023), "No.5");
    Type(basic, 1002, "five");
    HWND ability = Page(CHARA_PAGE_ABILITY);
    Click(ability, 1022);
    EXPECT_EQ(Text(ability, 1023), "No.6");
    Type(ability, 1061, "66");
    basic = Page(CHARA_PAGE_BASIC);
    EXPECT_EQ(Text(basic, 1023), "No.6");
    // The basic page follows the step made on the ability page, since the pages share one current
    // entry.
    EXPECT_EQ(Text(basic, 1002), "s6");
    Click(basic, 1021);
    EXPECT_EQ(Text(basic, 1002), "five") << "the stepped record stays in the copy";
    // The 66 was typed for entry 6, so entry 5 must still show the HP it has in the palette.
    EXPECT_EQ(Text(Page(CHARA_PAGE_ABILITY), 1061), std::to_string(Stage.m_PalCharas.At(5).m_Hp));
    // Steps forward once more so that entry 6 is the last one shown, which the index check at the
    // end of the round needs.
    Click(Page(CHARA_PAGE_ABILITY), 1022);
    CloseSheet(apply ? PSBTN_OK : PSBTN_CANCEL);
    EXPECT_EQ(Stage.m_PalCharas.At(5).m_Name, apply ? "five" : "s5") << apply;
    // After a cancel the HP has to be the one that Named gives every entry, so a fresh character
    // supplies the expected number.
    EXPECT_EQ(Stage.m_PalCharas.At(6).m_Hp, apply ? 66 : Named("").m_Hp) << apply;
    EXPECT_EQ(g_EditHistory.m_bModified, apply);
    // The index is expected to be 6 in both rounds: a cancel drops the edits but not the place
    // stepped to.
    EXPECT_EQ(g_nEditIndex, 6) << "the entry shown last";
  }
}

TEST_F(CharaSheetTest, TheFlowsPageStepsWithTheOthersAndHandsItsEditsOver) {
  OpenStage();
  FillStagePalette(4);
  // Entry 3 has no flow of its own, so the page has to supply one for the memo typed below to have
  // a place.
  Stage.m_PalCharas.At(3).m_Flows.clear();
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(2), 2);
  // The flows page is a class of its own and is reached through GetActionPage, so Page cannot be
  // used for it.
  auto actionPage = [this] {
    SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(CHARA_PAGE_ACTION), 0);
    Pump();
    return g_pCharaSheet->GetActionPage() ? g_pCharaSheet->GetActionPage()->GetHwnd() : nullptr;
  };
  HWND action = actionPage();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(Text(action, 1023), "No.2");
  Type(action, 1468, "two");
  Click(action, 1022);
  EXPECT_EQ(Text(action, 1023), "No.3");
  HWND basic = Page(CHARA_PAGE_BASIC);
  EXPECT_EQ(Text(basic, 1023), "No.3") << "the other pages follow the flows page's step";
  Type(basic, 1002, "three");
  action = actionPage();
  Type(action, 1468, "flow of three");
  // Both directions matter. The flows page and the other pages each hold edits to the same entry,
  // and a visit to one must not bring back the other's older values.
  EXPECT_EQ(Text(Page(CHARA_PAGE_BASIC), 1002), "three") << "a visit to the flows page keeps the others' edits";
  EXPECT_EQ(Text(actionPage(), 1468), "flow of three") << "and the flows page keeps its own";
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Stage.m_PalCharas.At(2).m_Flows.At(0).m_Memo, "two");
  EXPECT_EQ(Stage.m_PalCharas.At(3).m_Name, "three");
  // The flow supplied for editing is stored with its memo, so the entry that had none now has
  // exactly one.
  ASSERT_EQ(Stage.m_PalCharas.At(3).m_Flows.size(), 1u);
  EXPECT_EQ(Stage.m_PalCharas.At(3).m_Flows.At(0).m_Memo, "flow of three");
  EXPECT_EQ(g_nEditIndex, 3) << "the palette selects the entry the flows page stepped to";
}

TEST_F(CharaSheetTest, ApplyingAStageEntryReachesThePlacedCharactersInheritingFromIt) {
  OpenStage();
  FillStagePalette(3);
  cEdChara placed = Named("own");
  placed.m_InheritKind = INHERIT_STAGE;
  placed.m_InheritIndex = 2;
  placed.m_bbInherit.At(23) = 1;  // HP
  Cell(6, 2) = placed;
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(2), 2);
  Type(Page(CHARA_PAGE_ABILITY), 1061, "500");
  // Apply is pressed and not OK because the sheet has to remain open for the last check.
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
  Pump();
  EXPECT_EQ(Stage.m_PalCharas.At(2).m_Hp, 500);
  // The placed character has its HP switch on with entry 2 as the source, so the 500 is copied to
  // it in the same step.
  EXPECT_EQ(Cell(6, 2).m_Hp, 500);
  ASSERT_NE(Sheet(), nullptr) << "Apply keeps the sheet open";
}

TEST_F(CharaSheetTest, APlacedCharacterWithoutFlowsChangesOnlyOnOkWithAnUndoStep) {
  OpenStage();
  cEdChara c = Named("flowless");
  c.m_Flows.clear();
  Cell(8, 3) = c;
  const int level = g_EditHistory.m_nUndoLevel;
  Open(EDITMODE_PLACED, &Cell(8, 3));
  // The page's record has a flow while the cell still has none: the flow is added to the working
  // copy on opening.
  EXPECT_EQ(Work(CHARA_PAGE_BASIC).m_Flows.size(), 1u) << "a flow to edit";
  CloseSheet(PSBTN_CANCEL);
  EXPECT_TRUE(Cell(8, 3).m_Flows.empty()) << "cancel leaves the character as it was";
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, level);

  Open(EDITMODE_PLACED, &Cell(8, 3));
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(8, 3).m_Flows.size(), 1u);
  // Nothing was typed, yet OK stores the added flow. That is a change to the stage, so it takes
  // one undo step and sets the modified flag.
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, level + 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
}

TEST_F(CharaSheetTest, TheTabOfTheLastApplyOrCancelOpensNextTime) {
  OpenStage();
  Cell(2, 2) = Named("any");
  Open(EDITMODE_PLACED, &Cell(2, 2));
  Page(CHARA_PAGE_ABILITY);
  // The tab is remembered on a cancel as well; the second half of the test does the same through
  // OK.
  CloseSheet(PSBTN_CANCEL);
  Open(EDITMODE_PLACED, &Cell(2, 2));
  EXPECT_EQ(g_pCharaSheet->GetCurPage(), CHARA_PAGE_ABILITY);
  Page(CHARA_PAGE_GRAPHIC);
  CloseSheet(PSBTN_OK);
  Open(EDITMODE_PLACED, &Cell(2, 2));
  EXPECT_EQ(g_pCharaSheet->GetCurPage(), CHARA_PAGE_GRAPHIC);
}

TEST_F(CharaSheetTest, TheGraphicKindSetsTheRangesAndTheGiantSizeStoresItsFactor) {
  OpenStage();
  // The tables are shared by the whole process and are put back at the end. The checks here are
  // all EXPECT, so a failed one does not skip the restoring.
  cCheckedVector<cDbBmpCharaExc> saved = Database.m_BmpCharaExc;
  cCheckedVector<cDbCharaEffect> savedEffects = Database.m_CharaEffect;
  Database.m_BmpCharaExc.resize(4);
  Database.m_CharaEffect.resize(3);
  Database.m_CharaEffect.At(2).m_Name = "点滅";
  cEdChara c = Named("g");
  c.m_DeathEffect = 2;
  c.m_GraphicShift = 15;
  Cell(4, 4) = c;
  Open(EDITMODE_PLACED, &Cell(4, 4));
  HWND graphic = Page(CHARA_PAGE_GRAPHIC);
  EXPECT_EQ(Rows(graphic, 1263), static_cast<int>(Database.m_AnimeSet.size()));
  EXPECT_EQ(Rows(graphic, 1270), static_cast<int>(Database.m_CharaEffect.size()));
  EXPECT_EQ(Rows(Page(CHARA_PAGE_ABILITY), 1230), static_cast<int>(Database.m_Effect.size()));
  // The look at the ability page brought that one to the front, so the graphic page is selected
  // again before it is used.
  graphic = Page(CHARA_PAGE_GRAPHIC);
  EXPECT_EQ(Text(graphic, 1270), "なし");
  EXPECT_EQ(Text(graphic, 1264), "002 点滅");
  EXPECT_EQ(Selected(graphic, 1254), 1) << "キャラ";
  EXPECT_EQ(SpinRange(graphic, 1039), std::make_pair(-19, 19));
  EXPECT_EQ(SpinRange(graphic, 1037), std::make_pair(1, 119));
  // The range of the number follows the kind: with four entries in the table it is 1 to 3. The
  // character came with graphic 7, which lies outside that range and becomes 3.
  Choose(graphic, 1254, 4);  // 専用bmp
  EXPECT_EQ(SpinRange(graphic, 1039), std::make_pair(-239, 239));
  EXPECT_EQ(SpinRange(graphic, 1037), std::make_pair(1, 3));
  EXPECT_EQ(Enabled(graphic, 1446), 0);
  EXPECT_EQ(Text(graphic, 1036), "3");
  // A block takes no shift, so the field is disabled, but its 15 stays and is written back on OK.
  Choose(graphic, 1254, 0);  // ブロック
  EXPECT_EQ(Enabled(graphic, 1038), 0);
  EXPECT_EQ(Text(graphic, 1038), "15");
  EXPECT_EQ(Enabled(graphic, 1446), 1);
  // The row chosen and the value stored differ: row 9 is stored as 10 and row 0 as 1. Opening the
  // sheet again checks the way back, from 10 to row 9.
  Choose(graphic, 1266, 9);  // ×100
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(4, 4).m_Giant, 10);
  EXPECT_EQ(Cell(4, 4).m_GraphicShift, 15);
  EXPECT_EQ(Cell(4, 4).m_GraphicSource, 0);
  Open(EDITMODE_PLACED, &Cell(4, 4));
  graphic = Page(CHARA_PAGE_GRAPHIC);
  EXPECT_EQ(Selected(graphic, 1266), 9);
  Choose(graphic, 1266, 0);  // しない
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(4, 4).m_Giant, 1);
  EXPECT_EQ(Cell(4, 4).m_DeathEffect, 2);
  Database.m_BmpCharaExc = saved;
  Database.m_CharaEffect = savedEffects;
}

TEST_F(CharaSheetTest, AGraphicNumberOfZeroStays) {
  OpenStage();
  // Graphic 0 lies below the range the number field has for characters, which starts at 1. Showing
  // the page must not raise it to 1.
  Stage.m_PalCharas.assign({cEdChara(), Named("unused", 1, 0)});
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(1), 1);
  EXPECT_EQ(Text(Page(CHARA_PAGE_GRAPHIC), 1036), "0");
  // The edit is made on another page, so the OK has something to store and the graphic number
  // passes through the write-back untouched.
  Type(Page(CHARA_PAGE_BASIC), 1002, "named");
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_Name, "named");
  EXPECT_EQ(Stage.m_PalCharas.At(1).m_GraphicNo, 0);
}

TEST_F(CharaSheetTest, AppearanceConditionsAreInsertedThroughTheConditionDialogs) {
  OpenStage();
  Cell(10, 2) = Named("appearing");
  Open(EDITMODE_PLACED, &Cell(10, 2));
  HWND basic = Page(CHARA_PAGE_BASIC);
  // Counts afresh at each call and includes the end row, so an empty list gives 1.
  auto rows = [&] { return static_cast<int>(SendMessageA(GetDlgItem(basic, 1044), LB_GETCOUNT, 0, 0)); };
  EXPECT_EQ(rows(), 1) << "the end row";
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1001); });
  Click(basic, 1041);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(rows(), 1) << "a cancelled insert leaves no row";
  // The button in the chooser decides which dialog comes next, and the second step waits for that
  // dialog by its caption.
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1270); });
  Script().Then("ステータス条件", [](HWND dialog) { Press(dialog, 1000); });
  Click(basic, 1041);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(rows(), 2);
  HWND list = GetDlgItem(basic, 1044);
  // The list allows several selected rows, so each row is asked on its own. The end row must not
  // be selected along with the new one.
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 1) << "the new condition is selected";
  EXPECT_EQ(SendMessageA(list, LB_GETSEL, 1, 0), 0);
  EXPECT_TRUE(Cell(10, 2).m_AppearConds.empty()) << "nothing reaches the character before OK";

  // A flow's basic conditions likewise.
  SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(CHARA_PAGE_ACTION), 0);
  Pump();
  HWND action = g_pCharaSheet->GetActionPage()->GetHwnd();
  Script().Then("条件", [](HWND chooser) { Press(chooser, 1269); });
  Script().Then("キャラ変数条件", [](HWND dialog) { Press(dialog, 1000); });
  Click(action, 1083);
  EXPECT_TRUE(Script().Done());
  HWND conds = GetDlgItem(action, 1086);
  // Asserted, because the selection checks below make sense only if the condition and the end row
  // are both there.
  ASSERT_EQ(SendMessageA(conds, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(conds, LB_GETSEL, 0, 0), 1) << "the new condition";
  EXPECT_EQ(SendMessageA(conds, LB_GETSEL, 1, 0), 0) << "not the end row after it";
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(10, 2).m_AppearConds.size(), 1u);
  ASSERT_FALSE(Cell(10, 2).m_Flows.empty());
  EXPECT_EQ(Cell(10, 2).m_Flows.At(0).m_StartConds.size(), 1u);
}

TEST_F(CharaSheetTest, DistanceConditionsArePastedAndOffered) {
  OpenStage();
  g_EditHistory.SetLayer(LAYER_BLOCK);  // a default character opens from any layer
  Cell(11, 2) = Named("near");
  Open(EDITMODE_PLACED, &Cell(11, 2));
  HWND basic = Page(CHARA_PAGE_BASIC);
  cListCtrl<cCond>& list = g_pCharaSheet->GetBasicPage()->GetCondList();
  cCond distance;
  distance.m_Kind = 7;  // 距離条件
  // The clipboard is filled directly, so the paste is tested without first building a distance
  // condition through its dialogs.
  list.m_Clipboard.assign({distance});
  SetFocus(list.GetHwnd());
  SendMessageA(basic, WM_COMMAND, 40007, 0);
  // The refusal would come as an error box with this text, so its absence is checked before the
  // row count.
  EXPECT_FALSE(editor_win_test::Shown("エラー|「距離条件」の貼り付けはできません！"));
  EXPECT_EQ(SendMessageA(GetDlgItem(basic, 1044), LB_GETCOUNT, 0, 0), 2);
  int offered = 0;
  Script().Then("条件", [&](HWND chooser) {
    offered = Enabled(chooser, 1273);
    Press(chooser, 1001);
  });
  Click(basic, 1041);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(offered, 1);
  CloseSheet(PSBTN_OK);
  ASSERT_EQ(Cell(11, 2).m_AppearConds.size(), 1u);
  EXPECT_EQ(Cell(11, 2).m_AppearConds.At(0).m_Kind, 7);
}

TEST_F(CharaSheetTest, SignedFieldsTakeATypedMinus) {
  OpenStage();
  Cell(9, 9) = Named("signed");
  Open(EDITMODE_PLACED, &Cell(9, 9));
  struct Case {
    int page, id;
  } cases[] = {{CHARA_PAGE_BASIC, 1040}, {CHARA_PAGE_BASIC, 1046}, {CHARA_PAGE_BASIC, 1048}, {CHARA_PAGE_BASIC, 1050},
               {CHARA_PAGE_GRAPHIC, 1038}, {CHARA_PAGE_ABILITY, 1065}, {CHARA_PAGE_ABILITY, 1067},
               {CHARA_PAGE_ABILITY, 1071}};
  for (const Case& c : cases) {
    HWND page = Page(c.page);
    // The style is checked as well as the typed values below: an edit box with ES_NUMBER turns
    // down a minus from the keyboard but still accepts one in text set by a program.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(page, c.id), GWL_STYLE) & ES_NUMBER, 0) << c.id << " refuses a typed minus";
  }
  Type(Page(CHARA_PAGE_BASIC), 1046, "-16");
  Type(Page(CHARA_PAGE_ABILITY), 1065, "-250");
  CloseSheet(PSBTN_OK);
  EXPECT_EQ(Cell(9, 9).m_OffsetXPerClone, -16);
  EXPECT_EQ(Cell(9, 9).m_BodyPower, -250);
}

TEST_F(CharaSheetTest, ThePaletteWindowsAndTheMapOpenTheSheet) {
  OpenStage();
  FillStagePalette(3);
  cPaletteWindow* stageWindow = g_pMainEditWindow->PaletteWindow(1, LAYER_CHARA);
  ASSERT_NE(stageWindow, nullptr);
  // A palette window near the screen's right edge: the sheet, which grows to
  // its pages after it is placed, still shows whole.
  RECT work, before;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(stageWindow->GetHwnd(), &before);
  // The left edge becomes the work area's right edge less the window's width, so the palette
  // window ends exactly at the edge of the screen and leaves no room beside it.
  SetWindowPos(stageWindow->GetHwnd(), nullptr, work.right - (before.right - before.left), before.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(stageWindow->OpenDataSheet(2), 1);
  ASSERT_NE(g_pCharaSheet, nullptr);
  EXPECT_EQ(stageWindow->m_pCharaSheet, g_pCharaSheet);
  RECT sheet;
  GetWindowRect(Sheet(), &sheet);
  EXPECT_LE(sheet.right, work.right);
  EXPECT_LE(sheet.bottom, work.bottom);
  EXPECT_GE(sheet.left, work.left);
  // Moved back before the other checks so that the palette window's place does not affect later
  // tests.
  SetWindowPos(stageWindow->GetHwnd(), nullptr, before.left, before.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Text(Page(CHARA_PAGE_BASIC), 1002), "s2");
  // The palette window is disabled while its sheet is open, which keeps a second sheet from being
  // opened through it.
  EXPECT_FALSE(IsWindowEnabled(stageWindow->GetHwnd()));
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  PumpUntil([&] {
    // The closing is finished in the message loop and not inside the button message. Posting an
    // empty message on each pass gives the loop something to handle until the palette window has
    // let go of the sheet.
    PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
    return stageWindow->m_pCharaSheet == nullptr;
  });
  EXPECT_EQ(g_pCharaSheet, nullptr);
  EXPECT_TRUE(IsWindowEnabled(stageWindow->GetHwnd()));

  g_EditHistory.SetLayer(LAYER_CHARA);
  Cell(7, 4) = Named("placed");
  // OpenPlacedObjectSheet takes no cell, so the map cursor has to be on the character first.
  g_MapCursor.m_lpCur->nCol = 7;
  g_MapCursor.m_lpCur->nRow = 4;
  ASSERT_EQ(OpenPlacedObjectSheet(), 1);
  EXPECT_EQ(stageWindow->m_pCharaSheet, g_pCharaSheet) << "owned by the stage character palette";
  Type(Page(CHARA_PAGE_BASIC), 1002, "renamed");
  SendMessageA(Sheet(), PSM_PRESSBUTTON, PSBTN_OK, 0);
  PumpUntil([&] {
    PostMessageA(g_pMainEditWindow->GetHwnd(), WM_NULL, 0, 0);
    return stageWindow->m_pCharaSheet == nullptr;
  });
  EXPECT_EQ(Cell(7, 4).m_Name, "renamed");
}

TEST_F(CharaSheetTest, ThePagesLookRight) {
  OpenStage();
  FillStagePalette(3);
  cEdChara c = Named("スライム");
  c.m_AppearConds.resize(1);
  c.m_AppearConds.At(0).m_Kind = 6;
  c.m_CloneCount = 2;
  c.m_OffsetXPerClone = -16;
  Stage.m_PalCharas.At(1) = c;
  Open(EDITMODE_STAGE_PALETTE, &Stage.m_PalCharas.At(1), 1);
  SetWindowPos(Sheet(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  const char* names[] = {"chara_sheet_basic", "chara_sheet_graphic", "chara_sheet_ability"};
  // The page numbers also index the file names, so the array has to keep the order of the three
  // page constants.
  for (int pageNo = CHARA_PAGE_BASIC; pageNo <= CHARA_PAGE_ABILITY; ++pageNo) {
    Page(pageNo);
    const game_test::cPicture pic = Painted(Sheet());
    const cGdiBitmap& preview = g_pCharaSheet->GetPage(pageNo)->GetPreview(0);
    int lit = 0;
    // Counts the pixels that are not black in the 32 by 32 preview. More than 32 of the 1024 have
    // to be lit, so a blank preview or a few stray dots would fail.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) lit += GetPixel(preview.GetDC(), x, y) != RGB(0, 0, 0);
    EXPECT_GT(lit, 32) << "the character is drawn on page " << pageNo;
    game_test::SavePng(pic, names[pageNo]);
  }
}

}  // namespace
