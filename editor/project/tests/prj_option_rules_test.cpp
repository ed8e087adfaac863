// The inheritance defaults' box table, the source rows of each situation,
// the saving of the options record, and what of it the open sheet holds.
#include "editor/project/prj_option_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "datamodel/globals.h"
#include "datamodel/inherit.h"
#include "datamodel/option_lists.h"
#include "datamodel/project_paths.h"
#include "editor/main/tests/editor_test_util.h"
#include "editor/objects/object_edit.h"
#include "foundation/file_io.h"
#include "tools/testing/file_bytes.h"

namespace {

TEST(PrjOptionRulesTest, TheBoxTableCoversEveryFlagOnceAndPassesItsCheck) {
  EXPECT_EQ(CheckInheritIdTable(InheritDefaultIds, kInheritBoxCount + 1), 1);
  std::set<int> ids(InheritDefaultIds, InheritDefaultIds + kInheritBoxCount);
  EXPECT_EQ(ids.size(), static_cast<size_t>(kInheritBoxCount)) << "no box bound twice";
  // The places run kind by kind, column by column, group by group.
  struct Case {
    int n, kind, place, group, id;
  } cases[] = {
      {0, 0, 0, 0, 1257},    {10, 0, 0, 10, 1366}, {11, 0, 1, 0, 1307},  {32, 0, 2, 10, 1365},
      {33, 1, 0, 0, 1268},   {33 + 37 + 5, 1, 1, 5, 1335}, {33 + 111 - 1, 1, 2, 36, 1377},
      {144, 2, 0, 0, 1229},  {182, 2, 2, 12, 1362},
  };
  for (const Case& c : cases) {
    const INHERITBOXPLACE at = InheritBoxPlace(c.n);
    EXPECT_EQ(at.nKind, c.kind) << c.n;
    EXPECT_EQ(at.nPlace, c.place) << c.n;
    EXPECT_EQ(at.nGroup, c.group) << c.n;
    EXPECT_EQ(InheritDefaultIds[c.n], c.id) << c.n;
  }
  EXPECT_EQ(InheritBoxPlace(kInheritBoxCount).nKind, -1);
}

TEST(PrjOptionRulesTest, ATableOneShortOrOneLongOrUnendedFailsItsCheck) {
  int shorter[kInheritBoxCount + 1];
  std::copy(InheritDefaultIds, InheritDefaultIds + kInheritBoxCount, shorter);
  shorter[kInheritBoxCount - 1] = -1;
  EXPECT_EQ(CheckInheritIdTable(shorter, kInheritBoxCount + 1), 0);
  int longer[kInheritBoxCount + 2];
  std::copy(InheritDefaultIds, InheritDefaultIds + kInheritBoxCount, longer);
  longer[kInheritBoxCount] = 1500;
  longer[kInheritBoxCount + 1] = -1;
  EXPECT_EQ(CheckInheritIdTable(longer, kInheritBoxCount + 2), 0);
  EXPECT_EQ(CheckInheritIdTable(InheritDefaultIds, kInheritBoxCount), 0) << "no end within the capacity";
  EXPECT_EQ(CheckInheritIdTable(nullptr, 5), 0);
}

TEST(PrjOptionRulesTest, TheStageToPlacedSituationOffersNoCommonPaletteAndItsSecondRowStoresTwo) {
  EXPECT_EQ(OptionCount(InheritSourceRows(2)), 2);
  EXPECT_STREQ(InheritSourceRows(2)[1], "ステージパレット");
  EXPECT_STREQ(InheritSourceRows(0)[1], "コモンパレット");
  EXPECT_STREQ(InheritSourceRows(1)[1], "コモンパレット");
  EXPECT_EQ(InheritSourceOfRow(2, 1), INHERIT_STAGE);
  EXPECT_EQ(InheritSourceOfRow(1, 1), INHERIT_COMMON);
  EXPECT_EQ(InheritSourceOfRow(0, 0), INHERIT_NONE);
  EXPECT_EQ(InheritSourceRow(2, INHERIT_STAGE), 1);
  EXPECT_EQ(InheritSourceRow(2, INHERIT_COMMON), 0) << "a source the situation does not offer shows as none";
  EXPECT_EQ(InheritSourceRow(0, INHERIT_COMMON), 1);
  EXPECT_EQ(InheritSourceRow(0, INHERIT_NONE), 0);
}

TEST(PrjOptionRulesTest, ASourceIsWrittenWhenItsRowChangesAlsoBackToAnEarlierRowAfterAStore) {
  cPrjOption option;
  option.m_DefInheritKind[2][1] = INHERIT_STAGE;  // character, stage to placed: row 1
  option.m_DefInheritKind[0][0] = INHERIT_STAGE;  // block, stage: no row stands for it
  cInheritSourceRows rows;
  rows.Load(option);
  EXPECT_EQ(rows.m_anRows[1][2], 1);
  EXPECT_EQ(rows.m_anRows[0][0], 0);
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[0][0], INHERIT_STAGE) << "a row left alone keeps what it cannot show";
  // An apply, then the first row again, then the next apply.
  rows.m_anRows[1][2] = 0;
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[2][1], INHERIT_NONE);
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[2][1], INHERIT_NONE) << "a second pass changes nothing";
  rows.m_anRows[1][2] = 1;
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[2][1], INHERIT_STAGE);
  rows.m_anRows[0][0] = 1;
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[0][0], INHERIT_COMMON);
  rows.m_anRows[0][0] = 0;
  rows.Store(option);
  EXPECT_EQ(option.m_DefInheritKind[0][0], INHERIT_NONE);
}

TEST(PrjOptionRulesTest, ANewRecordsPlacedCharacterFlagsLeaveTheFourGroupsOff) {
  cPrjOption option;
  const cCheckedVector<int8_t>& flags = option.m_DefInheritCheck[1][1];
  ASSERT_EQ(flags.size(), 37u);
  for (int g = 0; g < 37; ++g) {
    const bool off = g == 4 || g == 5 || g == 33 || g == 35;  // 出現条件, 右向き, グループ, アイテムを所持
    EXPECT_EQ(flags.At(g), off ? 0 : 1) << g;
  }
  EXPECT_EQ(GamePathEnabled(1), 0);
  EXPECT_EQ(GamePathEnabled(0), 1);
}

TEST(PrjOptionRulesTest, SavingWritesTheRecordAndAFailureNamesTheFile) {
  cPrjOption option;
  option.m_AutoFindGame = 0;
  option.m_GamePath = "bin\\Game.exe";
  const std::string path = testing::TempDir() + "PrjOption.dat";
  std::string error;
  ASSERT_EQ(SavePrjOptionFile(option, path.c_str(), &error), 1);
  cPrjOption read;
  ASSERT_TRUE(read.LoadFile(path.c_str()));
  EXPECT_EQ(read.m_AutoFindGame, 0);
  EXPECT_EQ(std::string(read.m_GamePath.c_str()), "bin\\Game.exe");
  std::remove(path.c_str());

  const std::string missing = testing::TempDir() + "no_such_folder/PrjOption.dat";
  EXPECT_EQ(SavePrjOptionFile(option, missing.c_str(), &error), 0);
  EXPECT_NE(error.find(missing), std::string::npos);
  EXPECT_NE(error.find("保存に失敗"), std::string::npos);
}

// The default block applied by its data sheet, as the options' button opens
// it: the sheet's OK, or Yes to its question at the end of the session.
void ApplyDefaultBlock(const char* name) {
  const int mode = g_nEditMode;
  g_nEditMode = EDITMODE_DEFAULT;
  g_pEditBlock = &PrjOption.m_DefBlock;
  cObjectEditModel<cEdBlock> model;
  model.Begin();
  model.m_Work.m_Name = name;
  model.Apply();
  g_pEditBlock = nullptr;
  g_nEditMode = mode;
}

// What the default records' data sheets apply is the options sheet's change
// with the rest: the sheet's apply writes it, and a sheet that goes without
// (Cancel, No at the end, its close) gives the record back as it opened it
// or last wrote it, so that the save as the main window goes writes the
// file as it was.
TEST(PrjOptionRulesTest, WhatTheDefaultDataSheetsApplyIsWrittenByTheSheetsApplyAndGoesWithoutIt) {
  editor_test::cEditorFixture f("prj_option_edit");
  const std::string path = ProjectPaths[kPathPrjOption];
  PrjOption.m_DefBlock.m_Name = "元のブロック";
  ASSERT_EQ(SavePrjOptionOfWindow(), 1);
  const testing_util::Bytes opened = testing_util::ReadAll(path);
  // The general page's box "自動で取得" as the sheet's apply stores it.
  const auto store = [] { PrjOption.m_AutoFindGame = 0; };
  std::string error;
  const auto endSaves = [&path] {
    EXPECT_EQ(SavePrjOptionOfWindow(), 1);
    return testing_util::ReadAll(path);
  };
  {
    cPrjOptionEdit edit(PrjOption, path);
    ApplyDefaultBlock("DEFQQ");
    EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "DEFQQ") << "the options' pages show it";
    edit.GiveBack();
  }
  EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "元のブロック");
  EXPECT_EQ(PrjOption.m_AutoFindGame, 1);
  EXPECT_TRUE(endSaves() == opened);

  // Applied, then another data sheet's apply and the sheet's Cancel: what
  // was written stays.
  testing_util::Bytes applied;
  {
    cPrjOptionEdit edit(PrjOption, path);
    ApplyDefaultBlock("DEFQQ");
    ASSERT_EQ(edit.Apply(store, &error), 1);
    applied = testing_util::ReadAll(path);
    cPrjOption read;
    ASSERT_EQ(read.LoadFile(path.c_str()), LOAD_WHOLE);
    EXPECT_EQ(read.m_DefBlock.m_Name, "DEFQQ");
    EXPECT_EQ(read.m_AutoFindGame, 0);
    ApplyDefaultBlock("後");
    edit.GiveBack();
  }
  EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "DEFQQ");
  EXPECT_TRUE(endSaves() == applied);

  // An apply the file refused: said, the file as it was, and the sheet that
  // then goes takes back what the store put in too.
  {
    cPrjOptionEdit edit(PrjOption, path);
    ApplyDefaultBlock("拒否");
    cFileFaults refused;
    refused.bFailMove = true;
    SetFileFaults(&refused);
    EXPECT_EQ(edit.Apply([] { PrjOption.m_OldStageFiles = 2; }, &error), 0);
    SetFileFaults(nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(PrjOption.m_OldStageFiles, 2) << "kept for another try";
    EXPECT_TRUE(testing_util::ReadAll(path) == applied);
    edit.GiveBack();
  }
  EXPECT_EQ(PrjOption.m_DefBlock.m_Name, "DEFQQ");
  EXPECT_EQ(PrjOption.m_OldStageFiles, 0);
  EXPECT_TRUE(endSaves() == applied);
  EXPECT_TRUE(editor_test::Boxes().shown.empty());
  PrjOption.SetDefault();
}

}  // namespace
