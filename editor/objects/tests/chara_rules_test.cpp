// The character data sheet's rules apart from its windows: the inherit
// tables of the three pages, the player and computer controls, the graphic
// ranges, the default flow, "継承しない", the flows page's hand-over and the
// write-back of stepped palette entries.
#include "editor/objects/chara_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "datamodel/tests/stage_test_util.h"
#include "editor/objects/object_edit.h"

namespace {

TEST(CharaRulesTest, EachGroupsBoxDisablesTheControlsOfItsFields) {
  // Groups 0 to 35 in order, per group: the box, then the controls it
  // disables while ticked (group 36 is the flows page's).
  const std::vector<std::vector<int>> expected = {
      // basic page
      {1024, 1002},                                // name
      {1025, 1256, 1257},                          // control, player number
      {1026, 1261},                                // faction
      {1027, 1263},                                // character ID
      {1028, 1044, 1041, 1042, 1043, 1255, 1051},  // appearance
      {1029, 1052},                                // facing
      {1030, 1259},                                // clones
      {1031, 1040, 1046, 1053},                    // start X
      {1032, 1048, 1050, 1055},                    // start Y
      // graphic page
      {1024, 1254, 1036, 1446, 1038},  // graphic
      {1025, 1263},                    // animation set
      {1026, 1256},                    // Z
      {1027, 1258},                    // transparency
      {1028, 1270, 1452, 1186},        // initial character effect
      {1029, 1264, 1179},              // death effect
      {1030, 1260, 11040, 1445},       // emblem
      {1031, 1059},                    // direction
      {1032, 1265},                    // flight
      {1033, 1261, 1271},              // invincibility
      {1034, 1262},                    // block
      {1035, 1266},                    // giant size
      {11036, 1061},                   // scroll sync
      {1041, 1267, 1268},              // sight
      // ability page
      {1024, 1061},        // HP
      {1025, 1063},        // SP
      {1026, 1231},        // body-attack range
      {1027, 1065},        // body-attack power
      {1028, 1067},        // body-attack impact
      {1029, 1230},        // body-attack effect
      {1030, 1081},        // defence
      {1031, 1069},        // impact resistance
      {1032, 1259},        // stopping
      {1033, 1257, 1078},  // action condition
      {1034, 1180, 1079},  // group
      {1035, 1071},        // score
      {11036, 1077},       // carried item
  };
  struct Page {
    const CHARAINHERITGROUP* groups;
    int count;
  } pages[] = {{CharaBasicInheritCtrls, kCharaBasicGroups},
               {CharaGraphicInheritCtrls, kCharaGraphicGroups},
               {CharaAbilityInheritCtrls, kCharaAbilityGroups}};
  size_t next = 0;
  for (const Page& p : pages)
    for (int i = 0; i < p.count; ++i, ++next) {
      const CHARAINHERITGROUP& g = p.groups[i];
      EXPECT_EQ(g.nGroup, static_cast<int>(next));
      std::vector<int> row = {g.wBox};
      for (uint16_t id : g.awCtrls)
        if (id) row.push_back(id);
      ASSERT_LT(next, expected.size());
      EXPECT_EQ(row, expected[next]) << "group " << next;
    }
  EXPECT_EQ(next, expected.size());
  EXPECT_EQ(static_cast<int>(next), kCharaGroupCount - 1) << "group 36 is the flows page's";
}

TEST(CharaRulesTest, PlayersAndComputersHaveTheirOwnControls) {
  struct Case {
    const CHARAROLECTRL* roles;
    int count;
    uint16_t id;
    int player, computer;
  } cases[] = {
      {CharaBasicRoleCtrls, 7, 1044, 0, 1},    // appearance conditions
      {CharaBasicRoleCtrls, 7, 1259, 0, 1},    // clones
      {CharaGraphicRoleCtrls, 3, 1262, 0, 1},  // block
      {CharaGraphicRoleCtrls, 3, 1267, 1, 0},  // sight
      {CharaGraphicRoleCtrls, 3, 1268, 1, 0},  // sight range
      {CharaAbilityRoleCtrls, 6, 1257, 0, 1},  // action range
      {CharaAbilityRoleCtrls, 6, 1079, 0, 1},  // group number
      {CharaAbilityRoleCtrls, 6, 1071, 0, 1},  // score
      {CharaAbilityRoleCtrls, 6, 1077, 0, 1},  // carried item
  };
  for (const Case& c : cases) {
    const CHARAROLECTRL* found = nullptr;
    for (int i = 0; i < c.count; ++i)
      if (c.roles[i].wCtrl == c.id) found = &c.roles[i];
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(CharaHasRoleCtrl(*found, 0), c.player) << c.id;
    EXPECT_EQ(CharaHasRoleCtrl(*found, 1), c.computer) << c.id;
  }
}

TEST(CharaRulesTest, TheGraphicKindSetsNumberAndShift) {
  struct Case {
    int kind, excCount, numberMax, shift, shiftMax, picker;
  } cases[] = {
      {0, 5, 119, 0, 0, 1},    // ブロック: no shift
      {1, 5, 119, 1, 19, 1},   // キャラ
      {2, 5, 119, 0, 0, 1},    // アイテム
      {3, 5, 119, 0, 0, 1},    // ショット
      {4, 5, 4, 1, 239, 0},    // 専用bmp: the table's entries, no picker
      {4, 0, 1, 1, 239, 0},    // an empty table still allows entry 1
  };
  for (const Case& c : cases) {
    const cCharaGraphicRange r = CharaGraphicRangeOfKind(c.kind, c.excCount);
    EXPECT_EQ(r.nNumberMin, 1) << c.kind;
    EXPECT_EQ(r.nNumberMax, c.numberMax) << c.kind;
    EXPECT_EQ(r.bShift, c.shift) << c.kind;
    EXPECT_EQ(r.nShiftMax, c.shiftMax) << c.kind;
    EXPECT_EQ(r.bPicker, c.picker) << c.kind;
  }
}

TEST(CharaRulesTest, AnOpenedCharacterGetsOneFlowAndNoInheritanceClearsEveryGroup) {
  cEdChara c = stage_test::Enemy();
  c.m_Flows.clear();
  EnsureCharaFlow(c);
  ASSERT_EQ(c.m_Flows.size(), 1u);
  c.m_Flows.At(0).m_Memo = "mine";
  EnsureCharaFlow(c);
  EXPECT_EQ(c.m_Flows.size(), 1u);
  EXPECT_EQ(c.m_Flows.At(0).m_Memo, "mine") << "a character with flows keeps them";

  c.m_InheritKind = INHERIT_COMMON;
  c.m_bbInherit.resize(12);  // as an older file stored it
  c.m_bbInherit.At(3) = c.m_bbInherit.At(11) = 1;
  ClearCharaInherit(c);
  EXPECT_EQ(c.m_InheritKind, INHERIT_NONE);
  ASSERT_EQ(c.m_bbInherit.size(), static_cast<size_t>(kCharaGroupCount));
  for (int8_t flag : c.m_bbInherit) EXPECT_EQ(flag, 0);
}

TEST(CharaRulesTest, TheFlowsPageHandsOverItsFlowsOrAfterAStepTheWholeRecord) {
  cEdChara others = stage_test::Enemy();
  others.m_Name = "renamed on the basic page";
  cEdChara flows = stage_test::Enemy();
  flows.m_Name = "old";
  flows.m_Flows.resize(3);
  flows.m_bbInherit.resize(kCharaGroupCount);
  flows.m_bbInherit.At(kCharaGroupCount - 1) = 1;

  cEdChara work = others;
  TakeFlowsPageRecord(work, flows, 1);
  EXPECT_EQ(work.m_Name, "renamed on the basic page");
  EXPECT_EQ(work.m_Flows.size(), 3u);
  EXPECT_EQ(work.m_bbInherit.At(kCharaGroupCount - 1), 1);

  work = others;
  TakeFlowsPageRecord(work, flows, 0);
  EXPECT_EQ(work, flows);
}

// The sheet's pages on a real stage: the basic page's model holds the
// palette copy, the others step through it.
class CharaSheetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage.Clear();
    ASSERT_EQ(Stage.SetSize(20, 15, 0, 0), 1);
    Stage.m_PalCharas.clear();
    Stage.m_PalCharas.push_back(cEdChara());
    for (int i = 1; i <= 7; ++i) {
      cEdChara c = stage_test::Enemy(static_cast<int16_t>(i));
      c.m_Name = "s" + std::to_string(i);
      Stage.m_PalCharas.push_back(c);
    }
    Stage.m_UndoCount = 3;
    g_EditHistory.Reset();
    g_EditHistory.m_bStageOpen = 1;
    g_EditHistory.InitHistory(Stage);
  }
  void TearDown() override {
    g_EditHistory.Reset();
    Stage.Clear();
  }
  cEdChara& Cell(int x, int y) { return Stage.m_CharaGrid.At(Stage.CellIndex(x, y)); }
};

TEST_F(CharaSheetModelTest, SteppedEntriesReachThePaletteOnlyOnApplyAndInheritorsFollow) {
  cEdChara inheritor = stage_test::Enemy(30);
  inheritor.m_InheritKind = INHERIT_STAGE;
  inheritor.m_InheritIndex = 5;
  inheritor.m_bbInherit.At(0) = 1;  // the name
  Cell(4, 4) = inheritor;
  Stage.ReapplyPlacedInheritCharas();
  ASSERT_EQ(Cell(4, 4).m_Name, "s5");

  for (int apply = 0; apply < 2; ++apply) {
    g_nEditMode = EDITMODE_STAGE_PALETTE;
    g_nEditIndex = 5;
    g_pEditChara = &Stage.m_PalCharas.At(5);
    cObjectEditModel<cEdChara> basic, graphic;
    basic.Begin();
    graphic.Begin(0);
    EXPECT_TRUE(graphic.m_PaletteCopy.empty()) << "only the basic page copies the palette";
    basic.m_Work.m_Name = "five";
    // Leaving the basic page for the graphic page, which steps on.
    graphic.m_Work = basic.m_Work;
    graphic.Step(+1, &basic.m_PaletteCopy);
    EXPECT_EQ(g_nEditIndex, 6);
    EXPECT_EQ(g_pEditChara, &basic.m_PaletteCopy.At(6));
    graphic.m_Work.m_Hp = 77;
    basic.m_Work = graphic.m_Work;
    basic.Follow(g_nEditIndex);
    EXPECT_EQ(basic.GetIndex(), 6);
    if (apply) basic.Apply();
    EXPECT_EQ(Stage.m_PalCharas.At(5).m_Name, apply ? "five" : "s5");
    EXPECT_EQ(Stage.m_PalCharas.At(6).m_Hp, apply ? 77 : stage_test::Enemy().m_Hp);
    EXPECT_EQ(Cell(4, 4).m_Name, apply ? "five" : "s5") << "the placed character inheriting from entry 5";
    EXPECT_EQ(g_EditHistory.m_bModified, apply);
  }
}

}  // namespace
