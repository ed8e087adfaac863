/*
 * Tests the rules of the shot, sword and block summon dialogs without a window. They cover the
 * defaults of a new command, the controls that ShotCtrlStates enables or ticks, the parameter
 * edits that change with the chosen row, the sword's total time and the cells of the shot sheet.
 * The control tests fill a SHOTCTRLVALUES and probe the result by ID, where -1 means that the
 * rules give the control no state.
 */
#include "editor/commands/shot_rules.h"

#include <gtest/gtest.h>

#include "datamodel/shot.h"
#include "editor/commands/tests/ctrl_state_probes.h"

namespace {

// NewEdShot has to come first, since m_Count lives in the record it makes. The count of 9 is a
// leftover that SetNewShotCommand must wipe: the tests expect a default record apart from the
// fields they list.
cEdCommand ShotCommand(int kind) {
  cEdCommand c;
  c.m_Kind = static_cast<int8_t>(kind);
  c.NewEdShot();
  c.GetShot()->m_Count = 9;
  SetNewShotCommand(c);
  return c;
}

}  // namespace

TEST(ShotRulesTest, NewCommandsStartFromAFreshShotRecord) {
  const cEdCommand shot = ShotCommand(CMD_SHOT);
  cEdShot s;
  s.m_Graphic = 1;
  s.m_Speed = 20;
  s.m_Power = 1;
  s.m_PierceBlock = 1;
  s.m_Z = 3;
  s.m_Effect = 1;
  // A null record ends the test here, before the next line dereferences it.
  ASSERT_NE(shot.GetShot(), nullptr);
  EXPECT_EQ(*shot.GetShot(), s);
  EXPECT_EQ(shot.m_Time, 1);
  EXPECT_EQ(shot.m_Anime, 1);
  EXPECT_EQ(shot.m_Sound, 1);

  const cEdCommand sword = ShotCommand(CMD_SWORD);
  cEdShot w;
  w.m_PierceBlock = 1;
  w.m_PierceChara = 1;
  w.m_Power = 10;
  w.m_Z = 3;
  w.m_Effect = 1;
  EXPECT_EQ(*sword.GetShot(), w);
  EXPECT_EQ(sword.m_Anime, 1);
  EXPECT_EQ(sword.m_Sound, 1);

  // The summon's expected record sets no graphic, speed or power, so values left over from the
  // shot's defaults would fail the comparison.
  const cEdCommand summon = ShotCommand(CMD_BLOCK_SUMMON);
  cEdShot b;
  b.m_SummonEntry = 1;
  b.m_FailOnEnemy = 1;
  b.m_MirrorOffsetX = 1;
  EXPECT_EQ(*summon.GetShot(), b);
  EXPECT_EQ(summon.m_Time, 1);
  EXPECT_EQ(summon.m_Anime, 1);
  EXPECT_EQ(summon.m_Sound, 1);
}

// The straight and spread formations leave 1063 to the user. Thunder and surround disable it and
// force its tick on, and burst disables it and forces the tick off. 1484 follows bAimAtTarget in
// the straight formations but depends on the origin in thunder and surround: origin 0 enables it,
// and origin 1 or 2 disables it even with bAimAtTarget set.
TEST(ShotRulesTest, TheFormationDecidesTheAimControls) {
  struct Case {
    int nFormation, nAimOrigin, bAimAtTarget;
    int aim, aimCheck, offsetByAngle, origin, target;  // 1063, its tick, 1062, 1136, 1484
  } cases[] = {
      {FORMATION_STRAIGHT_A, 0, 0, 1, -1, 1, 0, 0}, {FORMATION_STRAIGHT_A, 0, 1, 1, -1, 1, 0, 1},
      {FORMATION_STRAIGHT_B, 0, 1, 1, -1, 0, 0, 1}, {FORMATION_SPREAD, 0, 0, 1, -1, 1, 0, 0},
      {FORMATION_THUNDER, 0, 0, 0, 1, 0, 1, 1},     {FORMATION_THUNDER, 1, 1, 0, 1, 0, 1, 0},
      {FORMATION_BURST, 0, 1, 0, 0, 0, 0, 0},       {FORMATION_SURROUND, 0, 0, 0, 1, 0, 1, 1},
      {FORMATION_SURROUND, 2, 0, 0, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SHOTCTRLVALUES v;
    v.nKind = CMD_SHOT;
    v.nFormation = c.nFormation;
    v.nAimOrigin = c.nAimOrigin;
    v.bAimAtTarget = c.bAimAtTarget;
    const cCtrlStates s = ShotCtrlStates(v);
    EXPECT_EQ(Enabled(s, 1063), c.aim) << c.nFormation;
    EXPECT_EQ(Checked(s, 1063), c.aimCheck) << c.nFormation;
    EXPECT_EQ(Enabled(s, 1062), c.offsetByAngle) << c.nFormation;
    EXPECT_EQ(Enabled(s, 1136), c.origin) << c.nFormation;
    EXPECT_EQ(Enabled(s, 1484), c.target) << c.nFormation << "/" << c.nAimOrigin;

    // The block summon aims only in the thunder and the surround.
    v.nKind = CMD_BLOCK_SUMMON;
    // Only the kind has changed in v. The summon ignores the origin for 1484: thunder with origin
    // 1 disables it for a shot but enables it here.
    const cCtrlStates b = ShotCtrlStates(v);
    const int thunderLike = c.nFormation == FORMATION_THUNDER || c.nFormation == FORMATION_SURROUND;
    EXPECT_EQ(Enabled(b, 1136), thunderLike);
    EXPECT_EQ(Enabled(b, 1484), thunderLike);
    EXPECT_EQ(Enabled(b, 1063), -1);
  }
}

TEST(ShotRulesTest, SwitchesEnableWhatTheyGovern) {
  struct Case {
    // A pointer to member lets each row name the one switch the loop sets, while the other fields
    // keep their defaults.
    int SHOTCTRLVALUES::*lpSwitch;
    int nId;
    int bInverted;
    bool bSword;
  } cases[] = {
      {&SHOTCTRLVALUES::bSameFaction, 1261, 1, true}, {&SHOTCTRLVALUES::bUseAccel, 1126, 0, false},
      {&SHOTCTRLVALUES::bUseAccel, 1129, 0, false},   {&SHOTCTRLVALUES::bUseRange, 1122, 0, false},
      {&SHOTCTRLVALUES::bUseRange, 11240, 0, false},  {&SHOTCTRLVALUES::bUseRange, 1157, 0, false},
      {&SHOTCTRLVALUES::bUseLife, 1394, 0, false},    {&SHOTCTRLVALUES::bUseLife, 11241, 0, false},
      {&SHOTCTRLVALUES::bVanish, 1124, 0, false},     {&SHOTCTRLVALUES::bAttack, 1231, 0, true},
      {&SHOTCTRLVALUES::nItemPalette, 12640, 0, true},
  };
  for (const Case& c : cases)
    for (int kind : {CMD_SHOT, CMD_SWORD})
      for (int on = 0; on <= 1; ++on) {
        SHOTCTRLVALUES v;
        v.nKind = kind;
        v.*c.lpSwitch = on;
        // The missing control is decided first: a sword gives -1 where bSword is false, whatever
        // the switch. Otherwise the control follows the switch, or its opposite for bSameFaction,
        // which turns 1261 off when set.
        const int expected = kind == CMD_SWORD && !c.bSword ? -1 : (c.bInverted ? !on : on);
        EXPECT_EQ(Enabled(ShotCtrlStates(v), c.nId), expected) << c.nId << " kind " << kind << " " << on;
      }
  SHOTCTRLVALUES v;
  v.nKind = CMD_SHOT;
  // The palette number doubles as a switch: a positive entry enables 12640, while 0 and -1 disable
  // it.
  v.nItemPalette = 2;
  EXPECT_EQ(Enabled(ShotCtrlStates(v), 12640), 1);
  v.nItemPalette = -1;
  EXPECT_EQ(Enabled(ShotCtrlStates(v), 12640), 0);
  for (int type = 0; type < kMoveTypeCount; ++type) {
    v.nMoveType = type;
    EXPECT_EQ(Enabled(ShotCtrlStates(v), 1483), type == 3 || type == 6) << type;
  }
}

// Summon type 1 is the erasing one, so the four controls that choose a block are off for it.
TEST(ShotRulesTest, ErasingBlocksChoosesNoBlock) {
  for (int type = 0; type < 3; ++type) {
    SHOTCTRLVALUES v;
    v.nKind = CMD_BLOCK_SUMMON;
    v.nSummonType = type;
    const cCtrlStates s = ShotCtrlStates(v);
    for (int id : {1379, 1385, 1054, 1057}) EXPECT_EQ(Enabled(s, id), type != 1) << type << " " << id;
  }
}

TEST(ShotRulesTest, ParameterEditsFollowTheirRow) {
  // At the start the stored values stay; a different row loads its defaults.
  PARAMEDITSTATE p = ParamEditState(FormationParamTable, kFormationCount, FORMATION_THUNDER, 1, -1);
  EXPECT_EQ(p.label, "列の数");
  EXPECT_EQ(p.bEnabled, 1);
  EXPECT_EQ(p.nMin, 1);
  EXPECT_EQ(p.nMax, 50);
  EXPECT_EQ(p.bReset, 0);
  p = ParamEditState(FormationParamTable, kFormationCount, FORMATION_THUNDER, 1, FORMATION_STRAIGHT_A);
  EXPECT_EQ(p.bReset, 1);
  EXPECT_EQ(p.nDefault, 1);
  // Choosing the row that was already chosen is no change, so the values typed so far must
  // survive.
  EXPECT_EQ(ParamEditState(FormationParamTable, kFormationCount, FORMATION_THUNDER, 1, FORMATION_THUNDER).bReset, 0);

  // This row has no first parameter: the label is empty, the edit is off and the default is 0.
  p = ParamEditState(FormationParamTable, kFormationCount, FORMATION_BURST, 0, FORMATION_SPREAD);
  EXPECT_TRUE(p.label.empty());
  EXPECT_EQ(p.bEnabled, 0);
  EXPECT_EQ(p.nDefault, 0);

  const int wave[3] = {4, 4, 0};
  const char* waveLabels[3] = {"波の最大(hbl)", "波の速度", "開始角度"};
  for (int i = 0; i < 3; ++i) {
    p = ParamEditState(MoveTypeParamTable, kMoveTypeCount, 8, i, 0);
    EXPECT_EQ(p.label, waveLabels[i]);
    EXPECT_EQ(p.nDefault, wave[i]);
    EXPECT_EQ(p.bReset, 1);
    // Going the other way, from row 8 to row 0, has to switch the three edits off again.
    EXPECT_EQ(ParamEditState(MoveTypeParamTable, kMoveTypeCount, 0, i, 8).bEnabled, 0);
  }
  // A row outside the table (a damaged record) leaves the edit off at 0.
  for (int row : {-1, kMoveTypeCount, 127}) {
    p = ParamEditState(MoveTypeParamTable, kMoveTypeCount, row, 0, 0);
    EXPECT_EQ(p.bEnabled, 0);
    EXPECT_EQ(p.nMax, 0);
  }
}

// The sum is capped at 9999: 9000 + 999 reaches it exactly, and 9000 + 5000 + 7 is held there. Two
// times of 2147483647 would overflow a 32-bit sum, so the cap must hold without relying on one.
TEST(ShotRulesTest, TheSwordsTimeIsItsPositionsSumHeldAt9999) {
  struct Case {
    std::vector<int32_t> times;
    int nTime;
  } cases[] = {
      {{}, 0}, {{3, 4, 5}, 12}, {{9000, 998}, 9998}, {{9000, 999}, 9999}, {{9000, 5000, 7}, 9999},
      {{2147483647, 2147483647}, 9999},
  };
  for (const Case& c : cases) {
    cDbSwordType type;
    type.m_Positions.clear();  // a new type holds one position
    for (int32_t t : c.times) {
      cDbSwordPosition p;
      p.m_Time = t;
      type.m_Positions.push_back(p);
    }
    EXPECT_EQ(SwordTypeTime(type), c.nTime);
  }
}

// Cells run down columns of 30, each cell 32 wide and 16 high. Cell 119 is in column 119 / 30 = 3,
// row 119 % 30 = 29, so it sits at x = 96, y = 464. Numbers outside 0 to 119 are not drawn and the
// outputs stay 0.
TEST(ShotRulesTest, TheShotSheetHas120Cells) {
  struct Case {
    int n, bDrawn, x, y;
  } cases[] = {{0, 1, 0, 0}, {1, 1, 0, 16}, {29, 1, 0, 464}, {30, 1, 32, 0}, {119, 1, 96, 464}, {120, 0, 0, 0},
               {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    int x = 0, y = 0;
    EXPECT_EQ(ShotSheetCell(c.n, &x, &y), c.bDrawn) << c.n;
    EXPECT_EQ(x, c.x) << c.n;
    EXPECT_EQ(y, c.y) << c.n;
  }
}
