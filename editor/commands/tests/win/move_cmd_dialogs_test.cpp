// Kinds 2 to 10: every bound field loads and stores, the enabling rules on
// the real controls, the ratio check at OK, new commands, the summaries.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/move.h"
#include "editor/commands/command_summary.h"
#include "editor/commands/move_rules.h"
#include "editor/commands/tests/win/command_window_test.h"

using namespace command_test;
using editor_win_test::Boxes;

namespace move_dialogs_test {

using MoveCmdDialogTest = cCommandWindowTest;

using CTRL = RECORDCTRL<cEdMove>;
// Fixes the record type, so the tables below need to name only the member. The result carries the
// get and set that the tests use to reach the field.
#define F(member) RECORD_FIELD(cEdMove, member)
// Strings several blocks of controls together into the one list a kind is tested with.
constexpr auto Joined = JoinedCtrls<cEdMove>;

// The blocks that several kinds share.
std::vector<CTRL> SpeedBlock() {
  // Each row gives a control, the field bound to it and two values: the one the record opens with
  // and the one entered in the dialog. They mostly differ, so a control that fails to load or to
  // store is noticed. Where they are equal, as for m_NoMoveAnime, the control keeps its state.
  return {{L, 1126, F(m_SetMode), 1, 0},     {E, 1118, F(m_Speed), -37, 150},
          {E, 1120, F(m_SpeedPerClone), 5, -6}, {E, 1122, F(m_Distance), 12, 40},
          {E, 11240, F(m_DistancePerClone), -3, 9}, {L, 1131, F(m_DistanceUnit), 1, 0},
          {C, 1143, F(m_Inertia), 1, 0},     {E, 1139, F(m_MaxSpeed), 120, 33},
          {C, 1400, F(m_NoMoveAnime), 1, 1}};
}
std::vector<CTRL> TargetOffsets() {
  return {{E, 1135, F(m_TargetXBl), -12, 30}, {E, 1137, F(m_TargetXDot), 7, -8}, {C, 1144, F(m_MirrorX), 0, 1},
          {E, 1388, F(m_TargetYBl), 44, -2},  {E, 1390, F(m_TargetYDot), -9, 15}, {C, 1145, F(m_MirrorY), 1, 0}};
}

// One dialog to test: the command's kind, the caption its script waits for, and the controls it
// binds to the movement record.
struct KINDCASE {
  int nKind;
  const char* lpCaption;
  std::vector<CTRL> ctrls;
};

std::vector<KINDCASE> KindCases() {
  // Only the kinds that edit a movement record are listed. The stop, the facing and the jump keep
  // their values elsewhere and have tests of their own below.
  return {
      {CMD_LINE_MOVE, "直線移動",
       Joined({SpeedBlock(), TargetOffsets(),
               {{L, 1127, F(m_DirMode), 1, 1},      {L, 1128, F(m_Direction), 5, 9},  {C, 1398, F(m_ReverseOnTurn), 0, 1},
                {L, 1129, F(m_TargetMode), 1, 0},   {C, 1397, F(m_UseTargetX), 1, 1}, {C, 1149, F(m_UseTargetY), 1, 1},
                {C, 1146, F(m_UntilTarget), 0, 1},  {C, 1147, F(m_NoJitter), 1, 0},   {E, 1130, F(m_Angle), -700, 6500},
                {E, 1133, F(m_AnglePerClone), 45, -90}, {C, 1150, F(m_MirrorRotation), 0, 1},
                {C, 1396, F(m_NoMoveX), 1, 0},      {C, 1148, F(m_NoMoveY), 0, 1},    {C, 1399, F(m_KeepFacing), 1, 0}}})},
      {CMD_GROUND_MOVE, "地上折り返し移動", SpeedBlock()},
      {CMD_CIRCLE_MOVE, "円移動",
       {{L, 1126, F(m_SetMode), 0, 1},          {E, 1118, F(m_Speed), -15, 170},     {E, 1120, F(m_SpeedPerClone), 3, -4},
        {E, 1382, F(m_Angle), 90, -450},        {E, 1384, F(m_AnglePerClone), 10, 20}, {E, 1124, F(m_Distance), 720, -30},
        {E, 11241, F(m_DistancePerClone), -5, 6}, {E, 1183, F(m_Homing), 3, 20},    {E, 1386, F(m_HomingPerClone), -2, 7},
        {L, 1264, F(m_Direction), 2, 3},        {C, 1144, F(m_MirrorX), 0, 1},       {C, 1145, F(m_MirrorY), 1, 0},
        {C, 1146, F(m_NoMoveX), 1, 0},          {C, 1148, F(m_NoMoveY), 0, 1},       {C, 1399, F(m_KeepFacing), 1, 0},
        {C, 1400, F(m_NoMoveAnime), 0, 1}}},
      {CMD_CHARGE_MOVE, "突撃移動",
       Joined({SpeedBlock(), TargetOffsets(),
               {{L, 1483, F(m_Target), 2, 3},       {E, 1130, F(m_Angle), 300, -300}, {E, 1133, F(m_AnglePerClone), 1, 2},
                {C, 1150, F(m_MirrorRotation), 1, 0}, {C, 1146, F(m_NoMoveX), 0, 1}, {C, 1148, F(m_NoMoveY), 1, 0},
                {C, 1399, F(m_KeepFacing), 0, 1}}})},
      {CMD_HOMING_MOVE, "誘導移動",
       Joined({SpeedBlock(), TargetOffsets(),
               {{L, 1483, F(m_Target), 1, 0},      {E, 1169, F(m_Homing), 4, 10}, {E, 1171, F(m_HomingPerClone), 2, 0},
                {C, 1147, F(m_NoJitter), 0, 1},    {C, 1146, F(m_NoMoveX), 1, 0}, {C, 1148, F(m_NoMoveY), 0, 1},
                {C, 1399, F(m_KeepFacing), 1, 1}}})},
      {CMD_ESCAPE_MOVE, "画面外回避移動",
       Joined({SpeedBlock(), {{L, 1128, F(m_Direction), 12, 3}, {C, 1399, F(m_KeepFacing), 0, 1}}})},
  };
}

// The movement record with the test's values for the kind's controls; every
// other field keeps a value of its own, which no control may change.
cEdMove Record(const std::vector<CTRL>& ctrls, bool given) {
  cEdMove m;
  // No table holds this field, as its edit takes a fraction. The test handles it by hand, and for
  // the circle, which is not expected to change it, it must still be 2.5 after OK.
  m.m_TurnFactor = 2.5;
  // This and the target are for kinds without such a control. Where a kind does have one, the loop
  // below overwrites the value, so it must run last.
  m.m_Homing = 1;
  m.m_Target = 1;
  for (const CTRL& c : ctrls) c.field.set(m, given ? c.nGiven : c.nStored);
  return m;
}

// For each kind the dialog opens on the stored values, each control is read, the second set is
// entered and OK pressed. The record must then equal one built directly from the second set, which
// also proves that fields without a control were left alone.
TEST_F(MoveCmdDialogTest, EveryControlShowsItsFieldAndOkStoresIt) {
  for (const KINDCASE& k : KindCases()) {
    cEdCommand command;
    command.m_Kind = static_cast<int8_t>(k.nKind);
    command.m_Time = 25;
    command.m_TimePerClone = -3;
    command.m_Anime = 0;
    command.m_Move = std::make_shared<cEdMove>(Record(k.ctrls, false));
    std::vector<std::string> shown;
    Script().Then(k.lpCaption, [&](HWND dialog) {
      // All controls are read before any is changed, because a choice in one may alter another.
      for (const CTRL& c : k.ctrls) {
        const int stored = ShownValue(dialog, c);
        // Mismatches are collected as text and compared once after the run, so a failure names
        // every wrong control together with what it showed.
        if (stored != c.nStored) shown.push_back(std::to_string(c.nId) + " shows " + std::to_string(stored));
      }
      if (k.nKind != CMD_CIRCLE_MOVE) shown.push_back(Text(dialog, 1141));
      // Lists go first, since a choice can enable, disable or clear other controls. Picking screen
      // coordinates, for example, unticks both flips.
      for (const CTRL& c : k.ctrls)
        if (c.nType == L) Choose(dialog, c.nId, c.nGiven);
      for (const CTRL& c : k.ctrls) {
        if (c.nType == E) Type(dialog, c.nId, std::to_string(c.nGiven).c_str());
        if (c.nType == C) Tick(dialog, c.nId, c.nGiven != 0);
      }
      Type(dialog, 1113, "321");
      Type(dialog, 1115, "-4");
      Tick(dialog, 1117, true);
      Type(dialog, 1141, "0.7");
      // Replaces the value the table gave for this list, which is why the expected record sets
      // m_SetMode to 0 by hand.
      if (k.nKind != CMD_CIRCLE_MOVE) Choose(dialog, 1126, 0);  // no ratio check
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << k.lpCaption;
    ASSERT_TRUE(Script().Done()) << k.lpCaption;
    // The turn factor read from its edit is the only entry wanted, and for the circle there is
    // none.
    EXPECT_EQ(shown, k.nKind == CMD_CIRCLE_MOVE ? std::vector<std::string>{} : std::vector<std::string>{"2.5"})
        << k.lpCaption;
    cEdMove expected = Record(k.ctrls, true);
    if (k.nKind != CMD_CIRCLE_MOVE) {
      expected.m_SetMode = 0;
      expected.m_TurnFactor = 0.7;
    }
    ASSERT_NE(command.GetMove(), nullptr);
    EXPECT_EQ(*command.GetMove(), expected) << k.lpCaption;
    // Repeats the comparison field by field, because the whole record failing would not tell which
    // control is at fault.
    for (const CTRL& c : k.ctrls)
      EXPECT_EQ(c.field.get(*command.GetMove()), c.field.get(expected)) << k.lpCaption << " " << c.nId;
    EXPECT_EQ(command.m_Time, 321) << k.lpCaption;
    EXPECT_EQ(command.m_TimePerClone, -4) << k.lpCaption;
    EXPECT_EQ(command.m_Parallel, 1) << k.lpCaption;
  }
}

TEST_F(MoveCmdDialogTest, TheRatioOfDistanceToSpeedIsCheckedAtOk) {
  // The limit is a tenth, reached from either side. In unit 0 a distance of 1 counts as 16 dots,
  // so speed 160 gives exactly 0.10 and passes, while 161 gives about 0.099 and is refused. In
  // unit 1 the distance is in dots already, so it takes 16 for the same ratio. Speed 0 has no
  // ratio and is refused, and -160 passes as -0.10.
  struct Case {
    const char *lpDistance, *lpSpeed;
    int nUnit;
    int bAccepted;
  } cases[] = {
      {"1", "160", 0, 1}, {"1", "161", 0, 0}, {"1", "0", 0, 0}, {"1", "-160", 0, 1}, {"16", "160", 1, 1},
  };
  for (const Case& c : cases) {
    cEdCommand command;
    command.m_Kind = CMD_LINE_MOVE;
    command.NewEdMove();
    // The check applies to this mode, where speed and distance are both given.
    command.GetMove()->m_SetMode = MOVESET_SPEED_DISTANCE;
    command.GetMove()->m_DistanceUnit = static_cast<int8_t>(c.nUnit);
    // The record of message boxes outlives a case, so it is emptied before each one to let the
    // count below be 0 or 1.
    Boxes().shown.clear();
    bool stillOpen = false;
    std::string ratio;
    Script().Then("直線移動", [&](HWND dialog) {
      Type(dialog, 1122, c.lpDistance);
      Type(dialog, 1118, c.lpSpeed);
      ratio = Text(dialog, 1440);
      Press(dialog, 1000);
      // After an accepted OK the window may be gone already, so its existence is tested before its
      // visibility.
      stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
      // A refused dialog stays open, and without this cancel RunChooser would not return.
      if (stillOpen) Press(dialog, 1001);
    });
    const int result = RunChooser(&command, 0);
    ASSERT_TRUE(Script().Done());
    EXPECT_EQ(result, c.bAccepted) << c.lpDistance << "/" << c.lpSpeed;
    EXPECT_EQ(stillOpen, !c.bAccepted) << c.lpSpeed;
    EXPECT_EQ(Boxes().shown.size(), c.bAccepted ? 0u : 1u) << c.lpSpeed;
    if (!c.bAccepted && !Boxes().shown.empty()) {
      // Boxes are recorded as title and text with a bar between them.
      EXPECT_EQ(Boxes().shown[0], "エラー|「距離÷速度」を0.10以上、または-0.10以下にして下さい！");
    }
    // A refusal stores nothing.
    EXPECT_EQ(command.GetMove()->m_Speed, c.bAccepted ? std::stoi(c.lpSpeed) : 10) << c.lpSpeed;
    EXPECT_NE(ratio.find("距離(dot)÷速度　＝　"), std::string::npos) << ratio;
  }
}

TEST_F(MoveCmdDialogTest, TheRatioShowsForSpeedAndDistanceAndFollowsEachKey) {
  cEdCommand command;
  command.m_Kind = CMD_GROUND_MOVE;
  command.NewEdMove();
  // Two units of 16 dots at speed 16 make 32 / 16, the 2.00 expected first.
  command.GetMove()->m_Distance = 2;
  command.GetMove()->m_Speed = 16;
  std::vector<std::string> seen;
  bool hiddenAtFirst = false, hiddenAgain = false;
  bool timeOff = false;
  Script().Then("地上折り返し移動", [&](HWND dialog) {
    hiddenAtFirst = !Shown(dialog, 1440) && !Shown(dialog, 1441);
    Choose(dialog, 1126, 2);
    timeOff = !Enabled(dialog, 1113) && Enabled(dialog, 1118) && Enabled(dialog, 1122);
    seen.push_back(Text(dialog, 1440));
    seen.push_back(Shown(dialog, 1441) ? "note" : "no note");
    HWND edit = GetDlgItem(dialog, 1118);
    SetFocus(edit);
    // Everything is selected, so the first key replaces the old 16 instead of adding to it. The
    // keys are sent one at a time because the ratio has to follow each of them.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (char key : std::string("8")) SendMessageA(edit, WM_CHAR, key, 1);
    seen.push_back(Text(dialog, 1440));
    // Adds to the 8 and makes 80. The ratio goes from 32 / 8 = 4.00 to 32 / 80 = 0.40.
    SendMessageA(edit, WM_CHAR, '0', 1);
    seen.push_back(Text(dialog, 1440));
    // The distance now counts as 2 dots, and 2 / 80 = 0.025 is shown rounded as 0.03.
    Choose(dialog, 1131, 1);
    seen.push_back(Text(dialog, 1440));
    if (Shown(dialog, 1440))
      game_test::SavePng(Painted(dialog), "ground_move_ratio");
    // Another mode does not use both values, so ratio and note must disappear again.
    Choose(dialog, 1126, 1);
    hiddenAgain = !Shown(dialog, 1440) && !Shown(dialog, 1441);
    Press(dialog, 1001);
  });
  EXPECT_EQ(RunChooser(&command, 0), 0);
  ASSERT_TRUE(Script().Done());
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_TRUE(timeOff);
  EXPECT_EQ(seen, (std::vector<std::string>{"距離(dot)÷速度　＝　2.00 (※分身は無視)", "note",
                                            "距離(dot)÷速度　＝　4.00 (※分身は無視)",
                                            "距離(dot)÷速度　＝　0.40 (※分身は無視)",
                                            "距離(dot)÷速度　＝　0.03 (※分身は無視)"}));
  EXPECT_TRUE(hiddenAgain);
  EXPECT_EQ(command.GetMove()->m_Speed, 16) << "cancel stores nothing";
}

TEST_F(MoveCmdDialogTest, TheLineMovesTargetAndDirectionRules) {
  cEdCommand command;
  command.m_Kind = CMD_LINE_MOVE;
  command.NewEdMove();
  cEdMove& m = *command.GetMove();
  // Aims at a target, so the target controls are on and the direction list is off from the start.
  m.m_DirMode = 1;
  m.m_MirrorX = 1;
  m.m_MirrorY = 1;
  bool screenRule = false, inputRule = false, targetRule = false;
  Script().Then("直線移動", [&](HWND dialog) {
    targetRule = Enabled(dialog, 1144) && Enabled(dialog, 1145) && !Enabled(dialog, 1128) && Enabled(dialog, 1135);
    // A screen position cannot be mirrored: both ticks must go, and their boxes with them.
    Choose(dialog, 1129, 3);  // 画面座標
    screenRule = !Checked(dialog, 1144) && !Checked(dialog, 1145) && !Enabled(dialog, 1144) && !Enabled(dialog, 1145);
    // Without a horizontal target only its two edits go off; the vertical one must stay usable.
    Tick(dialog, 1397, false);
    targetRule = targetRule && !Enabled(dialog, 1135) && !Enabled(dialog, 1137) && Enabled(dialog, 1388);
    Tick(dialog, 1397, true);
    Choose(dialog, 1127, 0);
    // With the input direction the mirroring of the rotation is switched off. A fixed direction,
    // chosen next, brings it back.
    Choose(dialog, 1128, 12);  // 入力方向
    inputRule = !Enabled(dialog, 1150) && Enabled(dialog, 1128) && !Enabled(dialog, 1129);
    Choose(dialog, 1128, 0);
    inputRule = inputRule && Enabled(dialog, 1150);
    // Returns to aiming at a target before OK, the mode the command was opened with.
    Choose(dialog, 1127, 1);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_TRUE(targetRule);
  EXPECT_TRUE(screenRule);
  EXPECT_TRUE(inputRule);
  EXPECT_EQ(command.GetMove()->m_TargetMode, 3);
  EXPECT_EQ(command.GetMove()->m_MirrorX, 0);
  EXPECT_EQ(command.GetMove()->m_MirrorY, 0);
}

TEST_F(MoveCmdDialogTest, AStoredDistanceOfZeroIsShownAndStoredAsOne) {
  cEdCommand command;
  command.m_Kind = CMD_ESCAPE_MOVE;
  command.NewEdMove();
  // The test rests on a new record holding 0, which lies below the least distance the edit
  // accepts.
  ASSERT_EQ(command.GetMove()->m_Distance, 0);
  std::string shown;
  Script().Then("画面外回避移動", [&](HWND dialog) {
    shown = Text(dialog, 1122);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(shown, "1");
  EXPECT_EQ(command.GetMove()->m_Distance, 1);
}

TEST_F(MoveCmdDialogTest, ANewCircleGoesRoundAtSpeedTwenty) {
  cEdCommand command;
  std::vector<std::string> texts;
  bool timeOff = false, speedOn = false;
  // Button 1270 is 1266 plus kind 4, the circle.
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1270); });
  Script().Then("円移動", [&](HWND dialog) {
    for (int id : {1118, 1382, 1124, 1183, 1113}) texts.push_back(Text(dialog, id));
    // The text of the selected row is compared, not its number. With no row selected, at() throws
    // instead of reading outside the list.
    texts.push_back(Rows(dialog, 1126).at(Row(dialog, 1126)));
    timeOff = !Enabled(dialog, 1113) && !Enabled(dialog, 1115);
    speedOn = Enabled(dialog, 1118) && Enabled(dialog, 1382) && Enabled(dialog, 1183);
    game_test::SavePng(Painted(dialog), "circle_move_new");
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 1), 1);
  ASSERT_TRUE(Script().Done());
  // In the order read above: speed, angle, distance, homing and time, then the chosen mode. The
  // time is shown but disabled, since the speed sets the pace.
  EXPECT_EQ(texts, (std::vector<std::string>{"20", "0", "360", "6", "1", "速度を指定"}));
  EXPECT_TRUE(timeOff);
  EXPECT_TRUE(speedOn);
  ASSERT_NE(command.GetMove(), nullptr);
  EXPECT_EQ(command.GetMove()->m_Distance, 360);
}

TEST_F(MoveCmdDialogTest, ANewJumpRunsInParallelAndItsSpeedEditsWaitForTheirType) {
  cEdCommand command;
  bool offAtFirst = false, onForSpeed = false;
  std::vector<std::string> texts;
  Script().Then("コマンド", [](HWND chooser) { Press(chooser, 1276); });
  Script().Then("ジャンプ", [&](HWND dialog) {
    // With the first type only the height can be edited; the other three wait for a type that uses
    // a speed.
    offAtFirst = !Enabled(dialog, 1309) && !Enabled(dialog, 1311) && !Enabled(dialog, 1307) && Enabled(dialog, 1305);
    for (int id : {1309, 1305, 1311, 1307}) texts.push_back(Text(dialog, id));
    Choose(dialog, 1178, 2);
    onForSpeed = Enabled(dialog, 1309) && Enabled(dialog, 1311) && Enabled(dialog, 1307);
    Type(dialog, 1307, "3");
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 1), 1);
  ASSERT_TRUE(Script().Done());
  EXPECT_TRUE(offAtFirst);
  EXPECT_TRUE(onForSpeed);
  EXPECT_EQ(texts, (std::vector<std::string>{"100", "7", "0", "4"}));
  EXPECT_EQ(command.m_Parallel, 1);
  // The chosen type comes first, then the four edits in the order their texts were read. The last
  // is the typed 3 in place of the default 4.
  EXPECT_EQ(std::vector<int32_t>(command.m_Params.begin(), command.m_Params.end()),
            (std::vector<int32_t>{2, 100, 7, 0, 3}));
}

TEST_F(MoveCmdDialogTest, TheStopAndTheFacingKeepTheirOwnFields) {
  // Kind 8 edits its time only and leaves the command without a movement.
  cEdCommand stop;
  stop.m_Kind = CMD_STOP_MOVE;
  stop.m_Time = 12;
  Script().Then("移動の無効化", [](HWND dialog) {
    Type(dialog, 1113, "40");
    Type(dialog, 1115, "2");
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&stop, 0), 1);
  EXPECT_EQ(stop.m_Time, 40);
  EXPECT_EQ(stop.m_TimePerClone, 2);
  // OK must not create a movement record for a command that had none.
  EXPECT_EQ(stop.GetMove(), nullptr);

  cEdCommand face;
  face.m_Kind = CMD_FACE;
  // The facing is the command's one parameter and equals the row in the list, so 4 has to open as
  // row 4 and row 9 has to be stored as 9.
  face.m_Params.push_back(4);
  face.m_Anime = 0;
  int shownFacing = -1;
  Script().Then("向き変更", [&](HWND dialog) {
    shownFacing = Row(dialog, 1127);
    Choose(dialog, 1127, 9);
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&face, 0), 1);
  EXPECT_EQ(shownFacing, 4);
  ASSERT_EQ(face.m_Params.size(), 1u);
  EXPECT_EQ(face.m_Params.At(0), 9);
  EXPECT_TRUE(Script().Done());
}

TEST_F(MoveCmdDialogTest, ACommandOkedFromTheChooserShowsItsSummary) {
  // Each row holds the chooser's button, the caption of the dialog it opens and the summary line
  // after a plain OK. The numbers in the lines are therefore the defaults of a new command: time 1
  // and speed 10 for most moves, speed 20 and 0 to 360 degrees for the circle, height 7 for the
  // jump. Changing a default means changing its line here.
  ExpectOkedSummaries({
      {1267, "ウエイト", "1 ◆ ウエイト ◆"},
      {1268, "直線移動", "1 ◆ 直線移動 ◆ 前 時1 速10"},
      {1269, "地上折り返し移動", "1 ◆ 地上折り返し移動 ◆ 時1 速10"},
      {1270, "円移動", "30.0? ◆ 円移動 ◆ 速20 角0～360"},
      {1271, "突撃移動", "1 ◆ 突撃移動 ◆ ターゲット1 時1 速10"},
      {1272, "誘導移動", "1 ◆ 誘導移動 ◆ ターゲット1 時1 速10"},
      {1273, "画面外回避移動", "1 ◆ 画面外回避移動 ◆ 前 時1 速10"},
      {1274, "移動の無効化", "1 ◆ 移動の無効化 ◆"},
      {1275, "向き変更", "1 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
      {1276, "ジャンプ", "P-? ◆ ジャンプ ◆ 高さ7"},
  });
}

}  // namespace move_dialogs_test

// The next file of a unit build may name its own field macro F.
#undef F
