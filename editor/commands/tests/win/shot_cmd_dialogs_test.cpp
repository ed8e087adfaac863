// Kinds 11 to 13: every bound field loads and stores, the formation and
// movement-type rows, the palettes by edit mode, the sword's time, the shot
// preview, new commands and their summaries.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/shot.h"
#include "editor/commands/command_summary.h"
#include "editor/commands/shot_rules.h"
#include "editor/commands/tests/win/command_window_test.h"
#include "editor/main/editor_globals.h"

using namespace command_test;

namespace shot_dialogs_test {

using ShotCmdDialogTest = cCommandWindowTest;

using CTRL = RECORDCTRL<cEdShot>;
// Names a field once for a table row, which then reads it through field.get and writes it through
// field.set. The macro is dropped again at the end.
#define F(member) RECORD_FIELD(cEdShot, member)
// Puts the rows several kinds share and the rows of one kind into a single table.
constexpr auto Joined = JoinedCtrls<cEdShot>;

// The rows a shot and a sword have in common. Each row ends in two different uses of its field:
// the value held when the dialog opens and the value the test enters.
std::vector<CTRL> HitCtrls() {
  return {{E, 1065, F(m_Power), -123456, 999999}, {E, 1067, F(m_Impact), -20, 13}, {C, 1160, F(m_Attack), 1, 0},
          {L, 1231, F(m_ValidFlowId), 26, 3},     {E, 1261, F(m_Faction), 5, 2},    {C, 1148, F(m_SameFaction), 0, 1},
          {L, 1266, F(m_Giant), 10, 1},           {C, 1147, F(m_Transparent), 1, 0}, {E, 1256, F(m_Z), 7, 2}};
}
// The rows a shot and a block summon have in common. The formation is 3 both before and after,
// because it keeps all three parameter fields open; formation 4, for one, disables them and
// nothing could be typed.
std::vector<CTRL> FormationCtrls() {
  return {{L, 12641, F(m_Formation), 3, 3},   {E, 1069, F(m_Count), 127, 40},         {E, 1041, F(m_FormationParams[0]), 5, 10},
          {E, 1042, F(m_FormationParams[1]), 7, 20}, {E, 1043, F(m_FormationParams[2]), 9, 30},
          {L, 1128, F(m_Direction), 12, 4},   {L, 1136, F(m_AimOrigin), 2, 1},        {L, 1484, F(m_AimTarget), 3, 1},
          {E, 1040, F(m_OffsetX), -640, 300}, {C, 1053, F(m_MirrorOffsetX), 0, 1},    {E, 1048, F(m_OffsetY), 640, -5},
          {C, 1055, F(m_MirrorOffsetY), 1, 0}};
}

// One dialog to run: the kind put into the command, the caption the script waits for and the rows
// to check in it.
struct KINDCASE {
  int nKind;
  const char* lpCaption;
  std::vector<CTRL> ctrls;
};

// m_AimAtTarget is 1 both before and after in the shot's rows: formation 3 holds that box ticked
// and disabled, so no other value could be entered.
std::vector<KINDCASE> KindCases() {
  return {
      {CMD_SHOT, "ショット",
       Joined({HitCtrls(), FormationCtrls(),
               {{E, 1036, F(m_Graphic), 120, 31},     {E, 1259, F(m_ClonesPerShot), 20, 3},
                {C, 1063, F(m_AimAtTarget), 1, 1},    {E, 1130, F(m_AngleOffset), -7200, 45},
                {E, 1133, F(m_AngleOffsetPerClone), 11, -12}, {C, 1158, F(m_MirrorRotation), 0, 1},
                {E, 11135, F(m_SpreadAngle), 180, 60}, {C, 1062, F(m_OffsetByAngle), 1, 0},
                {E, 1046, F(m_OffsetXPerClone), 8, -9}, {E, 1050, F(m_OffsetYPerClone), -10, 11},
                {L, 1265, F(m_MoveType), 5, 5},       {E, 1044, F(m_MoveParams[0]), 3, 12},
                {E, 1058, F(m_MoveParams[1]), 500, 800}, {E, 1060, F(m_MoveParams[2]), 2, 6},
                {L, 1483, F(m_MoveTarget), 2, 0},     {C, 1064, F(m_SyncScroll), 1, 0},
                {E, 1118, F(m_Speed), -200, 150},     {E, 1120, F(m_SpeedPerClone), 9, -9},
                {C, 1177, F(m_UseAccel), 1, 1},       {E, 1126, F(m_Accel), -30, 40},
                {E, 1129, F(m_AccelPerClone), 2, 3},  {C, 1176, F(m_UseRange), 1, 1},
                {E, 1122, F(m_Range), 64, 10},        {E, 11240, F(m_RangePerClone), -40, 40},
                {C, 1157, F(m_KeepAtEnd), 1, 0},      {C, 1393, F(m_UseLife), 1, 1},
                {E, 1394, F(m_Life), 999, 77},        {E, 11241, F(m_LifePerClone), -99, 50},
                {C, 1146, F(m_VanishOnShot), 1, 1},   {E, 1124, F(m_VanishValue), 9, 4},
                {C, 1149, F(m_PierceBlock), 0, 1},    {C, 1150, F(m_PierceChara), 1, 0},
                {C, 1159, F(m_PierceBlockChara), 0, 1}}})},
      {CMD_SWORD, "ソード", HitCtrls()},
      {CMD_BLOCK_SUMMON, "ブロック召喚",
       Joined({FormationCtrls(),
               {{L, 1129, F(m_BlockSummonType), 2, 0}, {L, 1379, F(m_SummonPalette), 1, 0},
                {C, 1054, F(m_FailOnHero), 1, 0},      {C, 1057, F(m_FailOnEnemy), 0, 1}}})},
  };
}

// Builds the record twice for a case: with the stored values it is what the dialog opens on, with
// the given ones it is what OK must leave. The fields set by hand are the same in both, so a
// dialog that resets one of them fails the final comparison.
cEdShot Record(const std::vector<CTRL>& ctrls, bool given) {
  cEdShot s;
  s.m_NoScore = 1;  // a field no dialog shows, which must stay
  s.m_ReverseFacing = 1;
  s.m_SummonEntry = 1;  // the first block of either palette
  for (const CTRL& c : ctrls) c.field.set(s, given ? c.nGiven : c.nStored);
  return s;
}

TEST_F(ShotCmdDialogTest, EveryControlShowsItsFieldAndOkStoresIt) {
  for (const KINDCASE& k : KindCases()) {
    cEdCommand command;
    command.m_Kind = static_cast<int8_t>(k.nKind);
    command.m_Time = 25;
    command.m_TimePerClone = -3;
    command.m_Anime = 0;
    command.m_Sound = 0;
    // Off at first, so that the 1 checked after OK comes from the box ticked in the step.
    command.m_NoSoundOffScreen = 0;
    command.m_Shot = std::make_shared<cEdShot>(Record(k.ctrls, false));
    // Collects each control that shows a wrong value, so one run reports them together and not
    // just the first.
    std::vector<std::string> wrong;
    Script().Then(k.lpCaption, [&](HWND dialog) {
      for (const CTRL& c : k.ctrls) {
        const int shown = ShownValue(dialog, c);
        // List 1266 has no row for 0: value 1 is row 0, so a stored 10 shows as row 9. The choice
        // below subtracts the same 1.
        const int expected = c.nType == L && c.nId == 1266 ? c.nStored - 1 : c.nStored;
        if (shown != expected) wrong.push_back(std::to_string(c.nId) + " shows " + std::to_string(shown));
      }
      // Lists go first, because a choice can load defaults into other fields and enable or disable
      // them. A number typed earlier could be overwritten.
      for (const CTRL& c : k.ctrls)
        if (c.nType == L) Choose(dialog, c.nId, c.nId == 1266 ? c.nGiven - 1 : c.nGiven);
      for (const CTRL& c : k.ctrls) {
        if (c.nType == E) Type(dialog, c.nId, std::to_string(c.nGiven).c_str());
        if (c.nType == C) Tick(dialog, c.nId, c.nGiven != 0);
      }
      Tick(dialog, 1117, true);
      Tick(dialog, 1435, true);
      // A sword's time is taken from its type and its field is disabled, so there is nothing to
      // type.
      if (k.nKind != CMD_SWORD) {
        Type(dialog, 1113, "321");
        Type(dialog, 1115, "-4");
      }
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << k.lpCaption;
    ASSERT_TRUE(Script().Done()) << k.lpCaption;
    EXPECT_EQ(wrong, std::vector<std::string>{}) << k.lpCaption;
    // Must hold before the record is read through the pointer.
    ASSERT_NE(command.GetShot(), nullptr);
    const cEdShot expected = Record(k.ctrls, true);
    // Field by field first, so a failure names the control. The comparison of whole records after
    // it also covers the fields without a row.
    for (const CTRL& c : k.ctrls)
      EXPECT_EQ(c.field.get(*command.GetShot()), c.field.get(expected)) << k.lpCaption << " " << c.nId;
    EXPECT_EQ(*command.GetShot(), expected) << k.lpCaption;
    EXPECT_EQ(command.m_Parallel, 1);
    EXPECT_EQ(command.m_NoSoundOffScreen, 1);
    if (k.nKind != CMD_SWORD) {
      EXPECT_EQ(command.m_Time, 321) << k.lpCaption;
      EXPECT_EQ(command.m_TimePerClone, -4) << k.lpCaption;
    }
  }
}

TEST_F(ShotCmdDialogTest, ANewShotAndTheFormationRows) {
  cEdCommand command;
  std::vector<std::string> fresh, thunder, blast;
  bool thunderRules = false, blastRules = false;
  // Button 1277 is 1266 + 11, the shot's kind. A new command gets its defaults on the way from the
  // chooser to the dialog.
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1277); });
  Script().Then("ショット", [&](HWND dialog) {
    // Read before any choice, as the plain defaults. The list's row is turned into its text, so
    // the check does not depend on the row's position.
    fresh = {Rows(dialog, 12641).at(Row(dialog, 12641)), Text(dialog, 1069), Text(dialog, 1036), Text(dialog, 1118),
             Text(dialog, 1065), Text(dialog, 1256), Checked(dialog, 1149) ? "貫通" : "-",
             std::to_string(Row(dialog, 1263)), std::to_string(Row(dialog, 1131)), std::to_string(Row(dialog, 1230))};
    Choose(dialog, 12641, 3);  // 落雷
    // Three labels, then the three values beside them: the formation gives its parameters their
    // names as well as their first values 0, 1 and 0.
    for (int id : {1151, 1152, 1153, 1041, 1042, 1043}) thunder.push_back(Text(dialog, id));
    // The aim box must be ticked and disabled at once, as this formation does not leave the aim to
    // the author.
    thunderRules = Enabled(dialog, 1041) && Enabled(dialog, 1042) && Enabled(dialog, 1043) &&
                   !Enabled(dialog, 1063) && Checked(dialog, 1063) && Enabled(dialog, 1136);
    game_test::SavePng(Painted(dialog), "shot_thunder");
    Choose(dialog, 12641, 4);  // 爆発
    // This formation takes no parameters: the three fields close, their labels go empty and the
    // tick that 落雷 forced is gone again.
    blastRules = !Enabled(dialog, 1041) && !Enabled(dialog, 1042) && !Enabled(dialog, 1043) && !Enabled(dialog, 1484) &&
                 !Checked(dialog, 1063);
    for (int id : {1151, 1152, 1153}) blast.push_back(Text(dialog, id));
    // Back to the first formation, so OK stores a plain new shot, with one bullet and graphic 1.
    Choose(dialog, 12641, 0);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 1), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(fresh, (std::vector<std::string>{"直進A", "1", "1", "20", "1", "3", "貫通", "1", "1", "1"}));
  EXPECT_EQ(thunder, (std::vector<std::string>{"間隔(hbl)", "列の数", "列の間隔(hbl)", "0", "1", "0"}));
  EXPECT_TRUE(thunderRules);
  EXPECT_TRUE(blastRules);
  EXPECT_EQ(blast, (std::vector<std::string>{"", "", ""}));
  ASSERT_NE(command.GetShot(), nullptr);
  EXPECT_EQ(command.GetShot()->m_Count, 1);
  EXPECT_EQ(command.GetShot()->m_Graphic, 1);
}

TEST_F(ShotCmdDialogTest, StoredParametersStayAndANewMovementTypeLoadsItsDefaults) {
  cEdCommand command;
  command.m_Kind = CMD_SHOT;
  command.NewEdShot();
  command.GetShot()->m_Formation = FORMATION_SPREAD;
  // A stored value has to survive the opening of the dialog, although choosing a formation by hand
  // loads defaults into the same field.
  command.GetShot()->m_FormationParams[0] = 90;
  command.GetShot()->m_MoveType = 0;
  std::string spread;
  std::vector<std::string> wave;
  bool straightOff = false;
  Script().Then("ショット", [&](HWND dialog) {
    // Label and value in one string, to show that the field carries the stored formation's name
    // for it, 角度.
    spread = Text(dialog, 1151) + "=" + Text(dialog, 1041);
    Choose(dialog, 1265, 8);  // ウェーブ
    // Labels first, then values: 4, 4 and 0 are what the choice of ウェーブ loads by itself, since
    // nothing is typed.
    for (int id : {1154, 1155, 1156, 1044, 1058, 1060}) wave.push_back(Text(dialog, id));
    // Row 0 has no parameters and closes the three fields. Choosing ウェーブ again must open them with
    // values that OK can store.
    Choose(dialog, 1265, 0);
    straightOff = !Enabled(dialog, 1044) && !Enabled(dialog, 1058) && !Enabled(dialog, 1060);
    Choose(dialog, 1265, 8);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(spread, "角度=90");
  EXPECT_EQ(wave, (std::vector<std::string>{"波の最大(hbl)", "波の速度", "開始角度", "4", "4", "0"}));
  EXPECT_TRUE(straightOff);
  EXPECT_EQ(command.GetShot()->m_FormationParams[0], 90);
  EXPECT_EQ(command.GetShot()->m_MoveParams[0], 4);
  EXPECT_EQ(command.GetShot()->m_MoveParams[1], 4);
}

TEST_F(ShotCmdDialogTest, ACommonPaletteEntryOffersOnlyTheCommonPalette) {
  const int savedMode = g_nEditMode;
  std::vector<std::string> shotRows, swordRows, summonRows, stageRows;
  // Mode 2 edits an entry of the common palette, where the stage's palette is not offered; in mode
  // 1 it is.
  for (int mode : {2, 1}) {
    g_nEditMode = mode;
    for (int kind : {CMD_SHOT, CMD_SWORD, CMD_BLOCK_SUMMON}) {
      cEdCommand command;
      command.m_Kind = static_cast<int8_t>(kind);
      const int id = kind == CMD_BLOCK_SUMMON ? 1379 : 1270;
      Script().Then(kind == CMD_SHOT ? "ショット" : kind == CMD_SWORD ? "ソード" : "ブロック召喚", [&](HWND dialog) {
        // In mode 2 each kind has a list of its own. In mode 1 the three append to one list in the
        // order of the loop, 3 + 3 + 2 rows, so that order is part of what is expected.
        std::vector<std::string>& out =
            mode == 1 ? stageRows : kind == CMD_SHOT ? shotRows : kind == CMD_SWORD ? swordRows : summonRows;
        const auto rows = Rows(dialog, id);
        out.insert(out.end(), rows.begin(), rows.end());
        // Cancelled, since the rows are all that is wanted; RunChooser then returns 0.
        Press(dialog, 1001);
      });
      EXPECT_EQ(RunChooser(&command, 0), 0);
    }
  }
  // Put back before the checks, because this fixture does not look after the edit mode.
  g_nEditMode = savedMode;
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(shotRows, (std::vector<std::string>{"なし", "コモンパレット"}));
  EXPECT_EQ(swordRows, (std::vector<std::string>{"なし", "コモンパレット"}));
  EXPECT_EQ(summonRows, (std::vector<std::string>{"コモンパレット"}));
  EXPECT_EQ(stageRows, (std::vector<std::string>{"なし", "コモンパレット", "ステージパレット", "なし", "コモンパレット",
                                                 "ステージパレット", "コモンパレット", "ステージパレット"}));
}

TEST_F(ShotCmdDialogTest, ACommonPaletteEntryMovesAStagePaletteReferenceToTheCommonOne) {
  const int savedMode = g_nEditMode;
  g_nEditMode = 2;
  // The two palette lists count differently. The item's list starts with なし, so common is 1 and
  // stage 2; the block's has no such row, so common is 0 and stage 1. That is why the expected row
  // is 1, 1 and 0.
  struct Case {
    int nKind;
    const char* lpCaption;
    int nPaletteId;
    int8_t cShown;  // the row shown and stored: the common palette
  } cases[] = {
      {CMD_SHOT, "ショット", 1270, 1}, {CMD_SWORD, "ソード", 1270, 1}, {CMD_BLOCK_SUMMON, "ブロック召喚", 1379, 0}};
  for (const Case& c : cases) {
    cEdCommand command;
    command.m_Kind = static_cast<int8_t>(c.nKind);
    command.NewEdShot();
    command.GetShot()->m_ItemPalette = 2;  // the stage palette's item
    command.GetShot()->m_Item = 1;
    command.GetShot()->m_SummonPalette = 1;  // the stage palette's block
    command.GetShot()->m_SummonEntry = 1;
    int shown = -1;
    Script().Then(c.lpCaption, [&](HWND dialog) {
      // Read before OK, so that a reference moved while storing but shown wrongly is noticed too.
      shown = Row(dialog, c.nPaletteId);
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << c.lpCaption;
    EXPECT_EQ(shown, c.cShown) << c.lpCaption;
    const cEdShot& s = *command.GetShot();
    EXPECT_EQ(c.nKind == CMD_BLOCK_SUMMON ? s.m_SummonPalette : s.m_ItemPalette, c.cShown) << c.lpCaption;
  }
  g_nEditMode = savedMode;
}

TEST_F(ShotCmdDialogTest, TheSwordTakesItsTypesTotalTimeHeldAt9999) {
  // This test's fixture is the plain window one, which does not keep the database tables, so the
  // sword types are saved here.
  const auto saved = Database.m_SwordType;
  auto type = [](const char* name, std::vector<int32_t> times) {
    cDbSwordType t;
    t.m_Name = name;
    // Emptied first, so the total is made of the given times and nothing a new type may bring
    // along.
    t.m_Positions.clear();
    for (int32_t time : times) {
      cDbSwordPosition p;
      p.m_Time = time;
      t.m_Positions.push_back(p);
    }
    return t;
  };
  Database.m_SwordType.clear();
  Database.m_SwordType.push_back(type("短剣", {3, 4, 5}));
  // The first type adds up to 3 + 4 + 5 = 12. This one would reach 14000, more than the time may
  // hold, and is cut to 9999.
  Database.m_SwordType.push_back(type("大剣", {9000, 5000}));
  cEdCommand command;
  command.m_Kind = CMD_SWORD;
  // Neither total, so the 12 shown on opening must come from the type and not from the command.
  command.m_Time = 500;
  command.NewEdShot();
  std::vector<std::string> seen;
  bool timeOff = false;
  Script().Then("ソード", [&](HWND dialog) {
    seen = Rows(dialog, 1221);
    seen.push_back(Text(dialog, 1113));
    timeOff = !Enabled(dialog, 1113);
    Choose(dialog, 1221, 1);
    seen.push_back(Text(dialog, 1113));
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  // Restored before the ASSERT below, which could otherwise leave the test with the table still
  // changed.
  Database.m_SwordType = saved;
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(seen, (std::vector<std::string>{"00 短剣", "01 大剣", "12", "9999"}));
  EXPECT_TRUE(timeOff);
  EXPECT_EQ(command.m_Time, 9999);
  // For a sword this field holds the chosen type's row.
  EXPECT_EQ(command.GetShot()->m_MoveType, 1);

  // Without a sword type to choose the time is still not typed.
  Database.m_SwordType.clear();
  // Set again, because the first run left 9999. The sword still refers to type 1, which the empty
  // table lacks, so there is no total to take and the 500 must stay.
  command.m_Time = 500;
  timeOff = false;
  Script().Then("ソード", [&](HWND dialog) {
    timeOff = !Enabled(dialog, 1113);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  Database.m_SwordType = saved;
  EXPECT_TRUE(timeOff) << "an empty sword type table";
  EXPECT_EQ(command.m_Time, 500);
}

TEST_F(ShotCmdDialogTest, ErasingBlocksNeedsNoBlockChoice) {
  cEdCommand command;
  command.m_Kind = CMD_BLOCK_SUMMON;
  command.NewEdShot();
  bool erase = false, summon = false;
  Script().Then("ブロック召喚", [&](HWND dialog) {
    // Taken before any choice: a new block summon starts with its palette, block and both failure
    // boxes open.
    summon = Enabled(dialog, 1379) && Enabled(dialog, 1385) && Enabled(dialog, 1054) && Enabled(dialog, 1057);
    Choose(dialog, 1129, 1);
    erase = !Enabled(dialog, 1379) && !Enabled(dialog, 1385) && !Enabled(dialog, 1054) && !Enabled(dialog, 1057);
    // Row 2 summons again, which shows that the fields closed for erasing do not stay closed.
    Choose(dialog, 1129, 2);
    summon = summon && Enabled(dialog, 1379) && Enabled(dialog, 1054);
    // Ends on erasing, so OK is also tried with no block to choose.
    Choose(dialog, 1129, 1);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_TRUE(summon);
  EXPECT_TRUE(erase);
  EXPECT_EQ(command.GetShot()->m_BlockSummonType, 1);
}

// The preview's pixels, row by row.
std::vector<uint32_t> PreviewPixels(const game_test::cPicture& pic, HWND dialog) {
  const RECT r = ItemRect(dialog, 1070);
  std::vector<uint32_t> px;
  // Also stops at the picture's own edge, as the control's rectangle may reach further than what
  // was painted.
  for (int y = r.top; y < r.bottom && y < pic.h; ++y)
    for (int x = r.left; x < r.right && x < pic.w; ++x) px.push_back(pic.At(x, y));
  return px;
}

// Pixels of the preview's cell (its 16 x 16 from the picture's corner,
// its edge left out) that are neither black nor the dialog's face.
int DrawnPixels(const game_test::cPicture& pic, HWND dialog) {
  const RECT r = ItemRect(dialog, 1070);
  // The colour of the dialog's face is read one pixel up and left of the preview, so there has to
  // be such a pixel. The 0 returned otherwise reads as an empty preview.
  if (r.left < 1 || r.top < 1) return 0;
  const uint32_t face = pic.At(r.left - 1, r.top - 1);
  int drawn = 0;
  // Offsets 1 to 14 both ways, 14 x 14 = 196 pixels at most. Black parts of a graphic are not
  // counted, as they look like the ground.
  for (int y = r.top + 1; y < r.top + 15 && y < pic.h; ++y)
    for (int x = r.left + 1; x < r.left + 15 && x < pic.w; ++x) drawn += pic.At(x, y) != 0 && pic.At(x, y) != face;
  return drawn;
}

TEST_F(ShotCmdDialogTest, TypingAGraphicNumberRedrawsThePreview) {
  cEdCommand command;
  command.m_Kind = CMD_SHOT;
  command.NewEdShot();
  command.GetShot()->m_Graphic = 1;
  std::vector<uint32_t> first, second;
  // The last count starts at -1, since 0 is the result expected and must come from a real
  // measurement.
  int firstDrawn = 0, lastDrawn = -1;
  Script().Then("ショット", [&](HWND dialog) {
    // Both measurements use the same painting, so they describe the same state of the dialog.
    const game_test::cPicture one = Painted(dialog);
    first = PreviewPixels(one, dialog);
    firstDrawn = DrawnPixels(one, dialog);
    Type(dialog, 1036, "45");
    const game_test::cPicture two = Painted(dialog);
    second = PreviewPixels(two, dialog);
    game_test::SavePng(two, "shot_dialog");
    // Cell 120 lies past the sheet's last cell: nothing is drawn.
    Type(dialog, 1036, "120");
    lastDrawn = DrawnPixels(Painted(dialog), dialog);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_GT(firstDrawn, 0);
  EXPECT_EQ(lastDrawn, 0);
  // The number is stored as typed, even though the sheet has no cell to draw for it.
  EXPECT_EQ(command.GetShot()->m_Graphic, 120);
}

TEST_F(ShotCmdDialogTest, TheListButtonPicksTheGraphicFromTheShotSheet) {
  cEdCommand command;
  command.m_Kind = CMD_SHOT;
  command.NewEdShot();
  command.GetShot()->m_Graphic = 5;
  std::string afterClose, afterPick;
  editor_win_test::ParkPointer();  // the picker's frame follows the pointer
  // This step runs to its end with the picker opened twice inside it: each press of 1446 returns
  // after the picker has closed. The picker's steps are therefore queued after this one and used
  // up within it.
  Script().Then("ショット", [&](HWND dialog) {
    Press(dialog, 1446);
    // Closing the picker by its box must leave the 5 in the field; the second press then starts
    // from that same cell.
    afterClose = Text(dialog, 1036);
    Press(dialog, 1446);
    afterPick = Text(dialog, 1036);
    Press(dialog, 1000);
  });
  // Closed: nothing picked. Then one column to the right of cell 5, and Enter.
  Script().Then("グラフィック", CloseBox);
  Script().Then("グラフィック", [](HWND picker) {
    // SendMessage returns after the picker has handled the key, so the selection has moved before
    // Enter's command arrives.
    SendMessageA(picker, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(picker, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_EQ(afterClose, "5");
  // Cells are numbered down the columns, 15 to a column: one column to the right of 5 is 5 + 15 =
  // 20.
  EXPECT_EQ(afterPick, "20");
  EXPECT_EQ(command.GetShot()->m_Graphic, 20);
}

TEST_F(ShotCmdDialogTest, ACommandOkedFromTheChooserShowsItsSummary) {
  // Each row gives the chooser's button, 1266 plus the kind, then the dialog's caption and the
  // line expected after OK. The shot's line repeats the defaults of a new shot seen above: 直進A,
  // count 1, speed 20 and power 1.
  ExpectOkedSummaries({
      {1277, "ショット", "1 ◆ ショット ◆ 直進A 数1(0) 前 速20 威1 直進"},
      // The time is the first sword type's of the test project.
      {1278, "ソード", "3 ◆ ソード ◆ 剣 威10"},
      {1279, "ブロック召喚", "1 ◆ ブロック召喚 ◆ 「001 草地」"},
  });
}

}  // namespace shot_dialogs_test

// The next file of a unit build may name its own field macro F.
#undef F
