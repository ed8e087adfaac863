// Kinds 14 to 21 (summons, flow operation, stage clear, game wait, message,
// warp, target): every field of a stored command survives its dialog, a new
// command's defaults, the page's summary after OK, and what the choices
// enable, force and show.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/command_summary.h"
#include "editor/commands/tests/win/command_window_test.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/tests/win/dialog_driver.h"

using namespace command_test;

namespace {

using Kinds14To21Test = cCommandWindowTest;

// An entry index the table has, as near to `want` as it allows.
template <class T>
int16_t Have(const cCheckedVector<T>& table, int want) {
  // The inner min caps the index at the last entry and the outer max lifts it to 0, so an empty
  // table yields 0 and not -1. With two entries a wish for 2 gives 1.
  return static_cast<int16_t>(std::max(0, std::min(want, static_cast<int>(table.size()) - 1)));
}

// Replaces the whole list, so a command ends up with exactly as many parameters as its case
// writes: one for the game wait, eighteen for the message. The dialogs are expected to give back
// the same count, since the commands are compared whole.
void SetParams(cEdCommand& c, std::vector<int32_t> params) { c.m_Params.assign(params.begin(), params.end()); }

// A summon whose every bound field differs from a new one's.
cEdCommand StoredSummon(int kind) {
  cEdCommand c;
  c.m_Kind = static_cast<int8_t>(kind);
  c.m_Time = 30;
  c.m_TimePerClone = -5;
  c.m_Parallel = 1;
  c.m_Anime = Have(Database.m_Anime, 1);
  // Entry 0 is therefore the one field here that is not picked to stand out.
  c.m_Sound = 0;  // a preview would play at every selection
  c.m_NoSoundOffScreen = 0;
  // The shot record has to exist before the next line takes a reference to it.
  c.NewEdShot();
  cEdShot& s = *c.GetShot();
  s.m_SummonPalette = 0;
  // The index is bounded by the table that belongs to the kind, characters or items, because a
  // dialog can only hand back an entry its list really has.
  s.m_SummonEntry = kind == CMD_CHARA_SUMMON ? Have(CommonPalette.m_Charas, 2) : Have(CommonPalette.m_Items, 2);
  s.m_UseRange = 1;  // a summon's life
  // Kept apart from the 100 that a new summon gets, so a dialog that fell back to its defaults
  // would show up as a difference.
  s.m_Range = 250;
  s.m_Formation = 3;  // 落雷, with its own three values
  s.m_FormationParams[0] = 5;
  s.m_FormationParams[1] = 7;
  s.m_FormationParams[2] = 9;
  s.m_Count = 4;
  s.m_Direction = 6;
  s.m_AimOrigin = 0;
  s.m_AimTarget = 2;
  s.m_OffsetX = -20;
  s.m_MirrorOffsetX = 0;
  s.m_OffsetY = 30;
  s.m_MirrorOffsetY = 1;
  s.m_Speed = 77;  // not the summon's: must stay
  // An item summon leaves these fields as the new record has them. Only the character summon is
  // tested with values of its own here.
  if (kind == CMD_CHARA_SUMMON) {
    s.m_FactionMode = 2;
    s.m_Faction = 5;
    s.m_ReverseFacing = 1;
    s.m_Attack = 1;
    s.m_ValidFlowId = 3;
    s.m_NoScore = 0;
  }
  return c;
}

// Builds the one fixed command per kind that the tests below start from. Its values must lie
// inside the lists and ranges of the dialog, or OK would clamp them and the round trip would no
// longer compare equal. Tests that need another state change single fields of the returned copy.
cEdCommand Stored(int kind) {
  if (kind == CMD_CHARA_SUMMON || kind == CMD_ITEM_SUMMON) return StoredSummon(kind);
  cEdCommand c;
  c.m_Kind = static_cast<int8_t>(kind);
  switch (kind) {
    case CMD_FLOW_OP:
      c.m_Parallel = 1;
      c.NewCondList();
      c.GetCondList()->m_Enabled = 1;
      c.GetCondList()->m_Combine = 1;
      // Two conditions, of which only the second is filled in. The deletion test relies on that:
      // after the first row goes, a remaining value of 12 proves that the right one was removed.
      c.GetCondList()->m_Conds.resize(2);
      c.GetCondList()->m_Conds[1].m_Kind = 1;
      c.GetCondList()->m_Conds[1].m_Value = 12;
      // Parameter 1 is the scope and parameter 3 the target; the target test further down reads
      // both back after a choice.
      SetParams(c, {3, 2, 5, 0});
      break;
    case CMD_STAGE_CLEAR:
      c.m_Text = "data\\mapq\\other.mapq_1";
      // Parameter 0 is 2, the choice that takes the stage from a path, so m_Text above is in use
      // and its chooser button can be pressed.
      SetParams(c, {2, 12, 1, 40, 50, 1, 60, 70, 2});
      break;
    case CMD_GAME_WAIT:
      SetParams(c, {55});
      break;
    case CMD_MESSAGE:
      c.m_Text = "こんにちは、世界";
      c.m_Parallel = 1;  // not paused
      // Parameter 7 is the time, 45, and parameter 8 the pause, 0. The pause and m_Parallel must
      // agree, since OK derives one from the other: not paused goes with parallel 1.
      SetParams(c, {8, 12, 9, -3, 4, 0, 2, 45, 0, 1, 1, 1, 1, 77, 0, 0, 30, 0});
      break;
    case CMD_WARP: {
      c.m_Parallel = 1;
      c.NewEdMove();
      cEdMove& m = *c.GetMove();
      // Row 5 keeps the target controls in use and the direction list disabled, which the warp
      // tests below build on.
      m.m_DirMode = 5;
      m.m_TargetMode = 0;
      m.m_TargetXBl = -3;
      m.m_TargetXDot = 5;
      m.m_TargetYBl = 4;
      m.m_TargetYDot = -6;
      m.m_MirrorX = 1;
      m.m_MirrorY = 1;
      m.m_Direction = 3;
      m.m_Distance = 10;
      m.m_DistancePerClone = -2;
      m.m_Speed = 33;  // not the warp's: must stay
      break;
    }
    case CMD_TARGET:
      c.m_Parallel = 1;
      // Sixteen values. Parameter 1 is the target choice, and 2 is one of the choices that search,
      // so the filters behind it are enabled and can be stored.
      SetParams(c, {2, 2, 5, 0, 1, 1, 0, 1, 0, 1, 42, 1, 3, -1234, 4, 1});
      break;
    default:
      break;
  }
  return c;
}

// The same name does two jobs: scripts wait for the dialog by this caption, and the summary line
// must contain it.
const char* Caption(int kind) { return CommandKindTable[kind].lpName; }
// The chooser's buttons are numbered in the order of the kinds, so kind 14 is button 1280 and kind
// 21 is button 1287.
WORD KindButton(int kind) { return static_cast<WORD>(1266 + kind); }

std::string Summary(const cEdCommand& c) {
  cString line;
  CommandSummary(line, c);
  return line.c_str();
}

// Runs each kind through its dialog with OK and nothing else touched, then compares the whole
// command with a copy taken before. A control that loads or stores a field wrongly makes the two
// differ.
TEST_F(Kinds14To21Test, EveryStoredFieldSurvivesOkAndThePageShowsItsSummary) {
  for (int kind = CMD_CHARA_SUMMON; kind <= CMD_TARGET; ++kind) {
    cEdCommand command = Stored(kind);
    const cEdCommand before = command;
    // The command is a local of the loop, so the page must be pointed at the new one in every
    // round, and before the run whose redraws are read back below.
    cTestPage::Get().Watch(&command);
    // The step is queued before RunChooser because that call returns only once the dialog is
    // closed; nothing after it could press a button.
    Script().Then(Caption(kind), [kind](HWND dialog) {
      // What the author sees of the stored command.
      const game_test::cPicture pic = Painted(dialog);
      game_test::SavePng(pic, FormatString("command_kind%d_dialog", kind).c_str());
      // Button 1000 is OK and makes the run return 1. Button 1001 is cancel and makes it return 0.
      Press(dialog, 1000);
    });
    // The 0 edits an existing command, which opens the dialog of its kind directly. With 1, as in
    // the next test, the chooser comes first.
    EXPECT_EQ(RunChooser(&command, 0), 1) << kind;
    // Checked apart from the result, since a scripted window that never opened would leave its
    // checks unrun.
    EXPECT_TRUE(Script().Done()) << kind;
    EXPECT_TRUE(command == before) << "kind " << kind << ": OK changed a stored field";
    // The page's list redraws with the stored command, named in its summary.
    ASSERT_FALSE(cTestPage::Get().m_Shown.empty()) << kind;
    // The last entry is the one that counts, as the list may have been redrawn more than once.
    EXPECT_TRUE(cTestPage::Get().m_Shown.back() == command) << kind;
    const std::string line = Summary(cTestPage::Get().m_Shown.back());
    EXPECT_NE(line.find(Caption(kind)), std::string::npos) << line;
  }
}

TEST_F(Kinds14To21Test, ANewCommandGetsItsKindsDefaults) {
  for (int kind = CMD_CHARA_SUMMON; kind <= CMD_TARGET; ++kind) {
    cEdCommand command;
    // Steps are used up in the order the windows appear, so the chooser's step has to be queued
    // before the one for the dialog it opens.
    Script().Then("コマンド", [kind](HWND chooser) { Press(chooser, KindButton(kind)); });
    Script().Then(Caption(kind), [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(RunChooser(&command, 1), 1) << kind;
    // The defaults below mean nothing if a window was missed, so the test stops here instead of
    // reporting a row of follow-up failures.
    ASSERT_TRUE(Script().Done()) << kind;
    EXPECT_EQ(command.m_Kind, kind);
    // Copied into a plain vector so that one comparison covers both the count and every value.
    const std::vector<int32_t> p(command.m_Params.begin(), command.m_Params.end());
    switch (kind) {
      case CMD_CHARA_SUMMON:
      case CMD_ITEM_SUMMON: {
        ASSERT_NE(command.GetShot(), nullptr);
        const cEdShot& s = *command.GetShot();
        EXPECT_EQ(command.m_Time, 1);
        EXPECT_EQ(command.m_Parallel, 0) << kind;
        EXPECT_EQ(command.m_Anime, Have(Database.m_Anime, 1));
        EXPECT_EQ(s.m_SummonEntry, 1);
        EXPECT_EQ(s.m_NoScore, 1);
        EXPECT_EQ(s.m_UseRange, 1) << "lives 10 s: the life the game reads";
        EXPECT_EQ(s.m_Range, 100);
        EXPECT_EQ(s.m_UseLife, 0) << "a shot's life, not a summon's";
        EXPECT_EQ(s.m_MirrorOffsetX, 1);
        break;
      }
      case CMD_FLOW_OP:
        EXPECT_EQ(command.m_Parallel, 1);
        ASSERT_NE(command.GetCondList(), nullptr);
        EXPECT_TRUE(command.GetCondList()->m_Conds.empty());
        // Round brackets: four parameters, all 0.
        EXPECT_EQ(p, std::vector<int32_t>(4, 0));
        break;
      case CMD_STAGE_CLEAR:
        EXPECT_EQ(command.m_Parallel, 0);
        EXPECT_EQ(p, (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 1}));
        break;
      case CMD_GAME_WAIT:
        // Curly brackets make a list of one parameter with the value 20; round ones would mean
        // twenty zeros.
        EXPECT_EQ(p, std::vector<int32_t>{20});
        break;
      case CMD_MESSAGE:
        // Parameter 8 is 1, so a new message pauses, and the parallel flag below has to be 0 to
        // match.
        EXPECT_EQ(p, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0}));
        EXPECT_EQ(command.m_Parallel, 0) << "paused until the key";
        break;
      case CMD_WARP:
        EXPECT_EQ(command.m_Parallel, 1);
        ASSERT_NE(command.GetMove(), nullptr);
        EXPECT_EQ(command.GetMove()->m_Distance, 2);
        EXPECT_EQ(command.GetMove()->m_MirrorX, 0);
        break;
      case CMD_TARGET:
        EXPECT_EQ(command.m_Parallel, 1);
        EXPECT_EQ(p, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
        break;
      default:
        break;
    }
  }
}

// Each case spoils one parameter of an otherwise valid command and presses OK. The dialog has no
// such row or number to show, so what it stores is the nearest one it has. Example: the target
// list has eleven rows, 0 to 10, so a stored 40 comes back as 10, while a game wait of 5000 comes
// back as 999.
TEST_F(Kinds14To21Test, StoredValuesPastTheirListsOrRangesAreStoredClamped) {
  struct Case {
    int nKind, nParam;
    int32_t nStored, nWant;
  } cases[] = {
      {CMD_TARGET, 1, 40, 10}, {CMD_TARGET, 12, 0, 1},        {CMD_MESSAGE, 0, 99, 8},    {CMD_STAGE_CLEAR, 8, -2, 0},
      {CMD_FLOW_OP, 0, 9, 5},  {CMD_GAME_WAIT, 0, 5000, 999}, {CMD_STAGE_CLEAR, 1, 0, 1},
  };
  for (const Case& c : cases) {
    cEdCommand command = Stored(c.nKind);
    command.m_Params[static_cast<size_t>(c.nParam)] = c.nStored;
    Script().Then(Caption(c.nKind), [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(RunChooser(&command, 0), 1);
    EXPECT_EQ(command.m_Params[static_cast<size_t>(c.nParam)], c.nWant) << c.nKind << " parameter " << c.nParam;
  }
}

// Item effects number these commands differently: kinds 17 to 21 become 2 to 6 under variant 1.
// The dialog and its caption stay those of the original kind, so the tables are still indexed with
// kind, while the opener is looked up with the new number.
TEST_F(Kinds14To21Test, ItemEffectsOpenTheSameDialogsWithTheirOwnParameterCounts) {
  for (int kind = CMD_STAGE_CLEAR; kind <= CMD_TARGET; ++kind) {
    cEdCommand command = Stored(kind);
    command.m_Variant = 1;
    command.m_Kind = static_cast<int8_t>(kind - 15);
    const cEdCommand before = command;
    CommandDialogOpener open = FindCommandDialogOpener(1, command.m_Kind);
    ASSERT_NE(open, nullptr) << kind;
    // The opener is called directly here, without the chooser, so the test has to fill in the
    // context itself.
    CMDEDITCONTEXT context;
    context.lpCommand = &command;
    Script().Then(Caption(kind), [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(open(nullptr, CommandKindButtons[kind].wDialogID, &cTestPage::Get(), context, &g_WindowList, nullptr), 1);
    EXPECT_TRUE(Script().Done()) << kind;
    EXPECT_TRUE(command == before) << kind;
  }
}

// ---- kinds 14 and 15

TEST_F(Kinds14To21Test, ACommonPaletteEntryOffersOnlyTheCommonPalette) {
  // The edit mode is a global that other tests share, so the old value is put back right after
  // each run, before anything is checked.
  const int mode = g_nEditMode;
  for (int kind : {CMD_CHARA_SUMMON, CMD_ITEM_SUMMON}) {
    g_nEditMode = 2;
    cEdCommand command = StoredSummon(kind);
    // Palette 1 is a second row that the list does not have in this mode. OK must then store row
    // 0, which is checked at the end.
    command.GetShot()->m_SummonPalette = 1;
    std::vector<std::string> rows;
    Script().Then(Caption(kind), [&](HWND dialog) {
      rows = Rows(dialog, 1379);
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1);
    g_nEditMode = mode;
    EXPECT_EQ(rows, std::vector<std::string>{"コモンパレット"}) << kind;
    EXPECT_EQ(command.GetShot()->m_SummonPalette, 0) << kind;
  }
}

TEST_F(Kinds14To21Test, TheFormationLaysOutItsParameters) {
  cEdCommand command = StoredSummon(CMD_CHARA_SUMMON);
  command.GetShot()->m_Formation = 2;  // 拡散
  command.GetShot()->m_FormationParams[0] = 45;
  // Controls can only be read while the dialog is open, so each look is kept in one of these and
  // compared after the run.
  struct Seen {
    std::string aLabels[3], aValues[3];
    bool abEnabled[3];
  } opened{}, burst{}, thunder{};
  // Labels 1151 to 1153 belong to edits 1041 to 1043, pair by pair, which is why a single index
  // reaches both.
  auto look = [](HWND dialog, Seen& seen) {
    for (int i = 0; i < 3; ++i) {
      seen.aLabels[i] = Text(dialog, 1151 + i);
      seen.aValues[i] = Text(dialog, 1041 + i);
      seen.abEnabled[i] = IsWindowEnabled(GetDlgItem(dialog, 1041 + i)) != 0;
    }
  };
  Script().Then(Caption(CMD_CHARA_SUMMON), [&](HWND dialog) {
    look(dialog, opened);
    // Going through a formation without parameters first shows that the labels empty and the edits
    // switch off, and that the next choice switches them on again.
    Choose(dialog, 12641, 4);  // 爆発
    look(dialog, burst);
    Choose(dialog, 12641, 3);  // 落雷
    look(dialog, thunder);
    game_test::SavePng(Painted(dialog), "chara_summon_dialog");
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(opened.aLabels[0], "角度");
  EXPECT_EQ(opened.aValues[0], "45") << "a stored command opens with its own values";
  EXPECT_TRUE(opened.abEnabled[0]);
  // The stored formation has a single parameter, so the second edit is off although the record
  // still holds a 7 there.
  EXPECT_FALSE(opened.abEnabled[1]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(burst.aLabels[i], "") << i;
    EXPECT_FALSE(burst.abEnabled[i]) << i;
    EXPECT_TRUE(thunder.abEnabled[i]) << i;
  }
  EXPECT_EQ(thunder.aLabels[1], "列の数");
  // The stored 45, 7 and 9 are gone: choosing a formation by hand loads its defaults. The middle
  // one is 1 because that parameter's range begins there.
  EXPECT_EQ(thunder.aValues[0] + "," + thunder.aValues[1] + "," + thunder.aValues[2], "0,1,0");
  EXPECT_EQ(command.GetShot()->m_Formation, 3);
  EXPECT_EQ(command.GetShot()->m_FormationParams[1], 1);
}

TEST_F(Kinds14To21Test, TheLifetimeIsTheRangeTheGameReads) {
  for (int kind : {CMD_CHARA_SUMMON, CMD_ITEM_SUMMON}) {
    cEdCommand command = StoredSummon(kind);  // range on, 250
    command.GetShot()->m_UseLife = 0;
    // The 7 differs from the range's 250, so an edit bound to the wrong field would show it, and
    // storing the typed 40 there would change it.
    command.GetShot()->m_Life = 7;  // a shot's life: no summon's field
    std::string shown;
    bool ticked = false;
    Script().Then(Caption(kind), [&](HWND dialog) {
      shown = Text(dialog, 1394);
      ticked = Checked(dialog, 1393);
      // Typing a new value proves the storing side too; pressing OK alone would pass even if the
      // edit were never written back.
      Type(dialog, 1394, "40");
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << kind;
    EXPECT_EQ(shown, "250") << kind;
    EXPECT_TRUE(ticked) << kind;
    const cEdShot& s = *command.GetShot();
    EXPECT_EQ(s.m_Range, 40) << kind;
    EXPECT_EQ(s.m_UseRange, 1) << kind;
    EXPECT_EQ(s.m_Life, 7) << kind;
    EXPECT_EQ(s.m_UseLife, 0) << kind;
  }
}

TEST_F(Kinds14To21Test, AFormationChangeGivesUnusedParametersTheirDefault) {
  // From 落雷 (its second parameter 1..50) to 直進A, which has none there:
  // the unused parameters store the table's 0, not the old range's least.
  for (int kind : {CMD_CHARA_SUMMON, CMD_ITEM_SUMMON}) {
    cEdCommand command = StoredSummon(kind);  // 落雷 5, 7, 9
    Script().Then(Caption(kind), [](HWND dialog) {
      // Row 0 is 直進A.
      Choose(dialog, 12641, 0);
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1) << kind;
    const cEdShot& s = *command.GetShot();
    EXPECT_EQ(s.m_Formation, 0) << kind;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.m_FormationParams[i], 0) << kind << " parameter " << i;
  }
}

TEST_F(Kinds14To21Test, SummonSwitchesEnableTheirControls) {
  cEdCommand command = StoredSummon(CMD_CHARA_SUMMON);
  // All four start as true, the wrong answer, so a script that never runs fails the test instead
  // of passing it.
  bool lifeOff = true, factionByUser = true, slotAtHero = true, attackOff = true;
  Script().Then(Caption(CMD_CHARA_SUMMON), [&](HWND dialog) {
    // The record is stored with its lifetime on, so this press takes the tick away and the edit
    // for the lifetime must go off.
    Press(dialog, 1393);
    lifeOff = IsWindowEnabled(GetDlgItem(dialog, 1394)) != 0;
    Choose(dialog, 1129, 1);
    factionByUser = IsWindowEnabled(GetDlgItem(dialog, 1261)) != 0;
    Choose(dialog, 1136, 1);
    slotAtHero = IsWindowEnabled(GetDlgItem(dialog, 1484)) != 0;
    Press(dialog, 1160);
    attackOff = IsWindowEnabled(GetDlgItem(dialog, 1231)) != 0;
    Press(dialog, 1001);
  });
  EXPECT_EQ(RunChooser(&command, 0), 0);
  EXPECT_FALSE(lifeOff);
  EXPECT_FALSE(factionByUser);
  EXPECT_FALSE(slotAtHero);
  EXPECT_FALSE(attackOff);
}

// ---- kind 16

TEST_F(Kinds14To21Test, FlowOpTargetsAndConditions) {
  cEdCommand command = Stored(CMD_FLOW_OP);
  // Differs on purpose from the 2 expected at the end, which can then only come from the choice of
  // target made in the dialog.
  command.m_Params[1] = 0;  // このフロー
  int rows = 0, rowsAfterCancel = -1;
  bool scopeOn = false, idOn = false, listOff = true;
  std::vector<std::string> scope;
  Script().Then(Caption(CMD_FLOW_OP), [&](HWND dialog) {
    rows = static_cast<int>(SendDlgItemMessageA(dialog, 1044, LB_GETCOUNT, 0, 0));
    Choose(dialog, 11174, 2);  // ターゲット2
    scopeOn = IsWindowEnabled(GetDlgItem(dialog, 11175)) != 0;
    idOn = IsWindowEnabled(GetDlgItem(dialog, 1096)) != 0;
    scope.push_back(Text(dialog, 11175));
    // An insert the author cancels in the condition chooser.
    Script().Then("条件", [](HWND chooser) { CloseBox(chooser); });
    // Queued from inside the first step because it uses the same caption: it handles the dialog's
    // return after the condition chooser has been closed.
    Script().Then(Caption(CMD_FLOW_OP), [&](HWND again) {
      rowsAfterCancel = static_cast<int>(SendDlgItemMessageA(again, 1044, LB_GETCOUNT, 0, 0));
      // The conditions are stored as enabled, so this press switches them off.
      Press(again, 1482);
      // True when the list or its insert button is still enabled, so the result wanted below is
      // false.
      listOff = IsWindowEnabled(GetDlgItem(again, 1044)) != 0 || IsWindowEnabled(GetDlgItem(again, 1041)) != 0;
      Press(again, 1000);
    });
    // This has to be the last act of the step. It opens the condition chooser, and the steps for
    // that window and for the return must be waiting by then.
    Press(dialog, 1041);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_TRUE(Script().Done());
  EXPECT_FALSE(scopeOn);
  EXPECT_TRUE(idOn);
  EXPECT_EQ(scope, std::vector<std::string>{"指定IDのフロー"});
  EXPECT_EQ(rowsAfterCancel, rows);
  EXPECT_FALSE(listOff);
  // Parameter 3 holds the chosen target row. Parameter 1 was forced to the flow with a given ID,
  // although its list was disabled.
  EXPECT_EQ(command.m_Params[3], 2);
  EXPECT_EQ(command.m_Params[1], 2);
  ASSERT_NE(command.GetCondList(), nullptr);
  EXPECT_EQ(command.GetCondList()->m_Enabled, 0);
  EXPECT_EQ(command.GetCondList()->m_Conds.size(), 2u) << "unticked keeps the conditions";
}

TEST_F(Kinds14To21Test, FlowOpConditionPopupCommandsActOnTheSelectedRows) {
  cEdCommand command = Stored(CMD_FLOW_OP);
  int rowsBefore = 0, rowsAfter = 0;
  Script().Then(Caption(CMD_FLOW_OP), [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 1044);
    rowsBefore = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // The list gets the focus, and the popup's command is then sent straight to the dialog.
    // Opening the real menu would wait for input.
    SetFocus(list);
    // The popup's 削除 on the first row, which the dialog selects when it opens.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(40043, 0), 0);
    rowsAfter = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(rowsAfter, rowsBefore - 1);
  ASSERT_NE(command.GetCondList(), nullptr);
  // Must hold before the next line indexes the first condition.
  ASSERT_EQ(command.GetCondList()->m_Conds.size(), 1u);
  EXPECT_EQ(command.GetCondList()->m_Conds[0].m_Value, 12) << "the first row went";
}

// ---- kind 17

struct cFakeChooser {
  // The ports are plain function pointers and cannot capture anything, so the test passes its path
  // and its answer through statics. Both must be set before each run.
  static std::string s_Chosen;
  static int s_bRelative;
  // Ignores the filter and title arguments and reports that a file was picked, so no file window
  // opens and no step is needed for one.
  static int Choose(void*, std::string* path, const char*, const char*, const char*, const char*) {
    *path = s_Chosen;
    return 1;
  }
  // Returns 0 and leaves the path alone when told to fail. Otherwise it cuts everything before the
  // last data folder, so C:\game\data\mapq\stage-2.mapq_1 becomes data\mapq\stage-2.mapq_1. The
  // path has to contain that folder, as substr throws when rfind finds nothing.
  static int MakeRelative(std::string* path) {
    if (!s_bRelative) return 0;
    *path = path->substr(path->rfind("data\\"));
    return 1;
  }
};
std::string cFakeChooser::s_Chosen;
int cFakeChooser::s_bRelative = 1;

TEST_F(Kinds14To21Test, TheStageChooserStoresOnlyARelativePath) {
  // A copy, not a reference, since the next lines overwrite the shared ports. Only EXPECT checks
  // stand between here and the restore at the end; an ASSERT would leave early and keep the fakes
  // installed.
  const cEditorPorts saved = EditorPorts();
  EditorPorts().ChooseOpenFile = &cFakeChooser::Choose;
  EditorPorts().MakeRelative = &cFakeChooser::MakeRelative;
  struct Case {
    int bRelative;
    // In the second case no relative path can be made, so the text that Stored gave the command
    // must still be there after OK.
    const char* lpStored;
  } cases[] = {{1, "data\\mapq\\stage-2.mapq_1"}, {0, "data\\mapq\\other.mapq_1"}};
  for (const Case& c : cases) {
    cFakeChooser::s_Chosen = "C:\\game\\data\\mapq\\stage-2.mapq_1";
    cFakeChooser::s_bRelative = c.bRelative;
    cEdCommand command = Stored(CMD_STAGE_CLEAR);
    Script().Then(Caption(CMD_STAGE_CLEAR), [](HWND dialog) {
      Press(dialog, 1248);
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1);
    EXPECT_EQ(command.m_Text, c.lpStored);
  }
  EditorPorts() = saved;
}

TEST_F(Kinds14To21Test, AStagePathHoldsTwoHundredSixtyCharacters) {
  cEdCommand command = Stored(CMD_STAGE_CLEAR);
  command.m_Params[0] = 2;  // パスで指定
  // 310 characters in all, ten for the folders and 300 for the name, of which the first 260 may
  // survive.
  command.m_Text = "data\\mapq\\" + std::string(300, 'a');
  Script().Then(Caption(CMD_STAGE_CLEAR), [](HWND dialog) { Press(dialog, 1000); });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(command.m_Text.size(), 260u);
}

// ---- kind 19

TEST_F(Kinds14To21Test, MessagePauseDecidesParallelAndInstantForcesTheTime) {
  // The stored message has pause and instant both off. Ticking pause sets parameter 8 to 1 and
  // clears m_Parallel; ticking instant leaves both alone but turns the time from 45 into 1 and
  // disables its edit.
  struct Case {
    bool bTickPause, bTickInstant;
    int8_t nParallel;
    int32_t nTime;
  } cases[] = {{true, false, 0, 45}, {false, false, 1, 45}, {false, true, 1, 1}};
  for (const Case& c : cases) {
    cEdCommand command = Stored(CMD_MESSAGE);  // 時間で指定 45, not paused
    bool timeOn = true;
    Script().Then(Caption(CMD_MESSAGE), [&](HWND dialog) {
      if (c.bTickPause) Press(dialog, 1231);
      if (c.bTickInstant) Press(dialog, 1239);
      timeOn = IsWindowEnabled(GetDlgItem(dialog, 1113)) != 0;
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1);
    EXPECT_EQ(command.m_Parallel, c.nParallel) << c.bTickPause;
    EXPECT_EQ(command.m_Params[8], c.bTickPause ? 1 : 0);
    EXPECT_EQ(command.m_Params[7], c.nTime);
    EXPECT_EQ(timeOn, !c.bTickInstant);
  }
}

TEST_F(Kinds14To21Test, RenamingAStageVariableMarksTheStageModified) {
  // A stage's 1000 names, whatever the open stage holds.
  const cCheckedVector<cVarName> savedNames = Stage.m_VarNames;
  Stage.m_VarNames.assign(kStageVarCount, cVarName());
  Stage.m_VarNames[1].m_VarName = "slime";
  const int oldModified = g_EditHistory.m_bModified;
  // Cleared first, so that the 1 expected at the end can only come from the renaming.
  g_EditHistory.m_bModified = 0;
  cEdCommand command = Stored(CMD_MESSAGE);
  const cEdCommand before = command;
  std::string shown, renamed;
  // Three steps for three windows in turn: the message dialog, the name input it opens, and the
  // message dialog again with its list refilled.
  Script().Then(Caption(CMD_MESSAGE), [&](HWND dialog) {
    shown = Text(dialog, 1050);
    Press(dialog, 1051);
  });
  Script().Then("変数名の入力", [](HWND input) {
    editor_win_test::TypeInto(input, 1003, "boss");
    Press(input, 1000);
  });
  Script().Then(Caption(CMD_MESSAGE), [&](HWND dialog) {
    renamed = Text(dialog, 1050);
    // Leaves with cancel, yet the new name must stay. It belongs to the stage and was stored when
    // the input box was confirmed.
    Press(dialog, 1001);
  });
  EXPECT_EQ(RunChooser(&command, 0), 0);
  EXPECT_TRUE(Script().Done());
  EXPECT_EQ(shown, "001 slime");
  EXPECT_EQ(renamed, "001 boss") << "the list shows the new name";
  EXPECT_EQ(Stage.m_VarNames[1].m_VarName, "boss");
  EXPECT_EQ(g_EditHistory.m_bModified, 1) << "the name is saved with the stage";
  EXPECT_TRUE(command == before) << "the name is no field of the command";
  // Names and modified flag are globals, so both go back to what other tests expect.
  Stage.m_VarNames = savedNames;
  g_EditHistory.m_bModified = oldModified;
}

// 1 when every double-byte pair of the text is whole.
bool WholePairs(const std::string& text) {
  // Walks the text as Shift_JIS: a byte in a lead range takes the next one with it. The second
  // byte is skipped unseen because it may lie in a lead range itself. Two bytes 82 A0 pass as one
  // character, while a text that ends in a lone 82 gives false.
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      if (i + 1 >= text.size()) return false;
      ++i;
    }
  }
  return true;
}

TEST_F(Kinds14To21Test, AMessageKeepsTwentyNineLinesOfThirtyNineCharacters) {
  cEdCommand command = Stored(CMD_MESSAGE);
  std::string line;
  // 45 characters are 90 bytes, past the 78 that a line may keep, and the 31 lines below are past
  // the 29. Both limits have to act at once.
  for (int i = 0; i < 45; ++i) line += "あ";
  command.m_Text.clear();
  for (int i = 0; i < 31; ++i) command.m_Text += line + "\r\n";
  Script().Then(Caption(CMD_MESSAGE), [&](HWND dialog) {
    game_test::SavePng(Painted(dialog), "message_dialog");
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  const std::string& text = command.m_Text;
  EXPECT_TRUE(WholePairs(text));
  int lines = 1;
  size_t start = 0, longest = 0;
  // Runs one step past the last byte so that a final line without a line break is measured too.
  // The end test comes first, which keeps the index inside the text.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      // Drops the carriage return from the length. The comparison with start keeps an empty line
      // from looking at a byte in front of it.
      size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
      longest = std::max(longest, end - start);
      if (i < text.size()) ++lines;
      start = i + 1;
    }
  }
  EXPECT_LE(lines, 29);
  EXPECT_LE(longest, 39u * 2) << "39 double-byte characters";
  // An emptied text would pass both limits above, so it is ruled out here.
  EXPECT_FALSE(text.empty());
}

TEST_F(Kinds14To21Test, ChoicesEnableTheirControlsInTheDialogs) {
  struct Case {
    int nKind;
    std::function<void(HWND)> Act;
    // Controls that must be enabled, and controls that must be disabled, once Act has run.
    std::vector<int> On, Off;
  } cases[] = {
      {CMD_STAGE_CLEAR, [](HWND d) { Choose(d, 1313, 1); }, {1314, 1320, 1316}, {1247, 1248}},
      {CMD_STAGE_CLEAR,
       [](HWND d) {
         Press(d, 1438);
         Press(d, 1437);
       },
       {1247, 1248},
       {1314, 1320, 1322, 1324, 1316, 1318}},
      {CMD_MESSAGE,
       [](HWND d) { Press(d, 1237); },
       {1457, 1458, 1237},
       {1002, 1235, 1236, 1115, 1238, 1232, 1206, 1040, 1234, 1456, 1233, 1113, 1239, 1231}},
      {CMD_MESSAGE, [](HWND d) { Choose(d, 1233, 0); }, {1002, 1206}, {1456, 1113, 1239, 1231}},
      {CMD_MESSAGE, [](HWND d) { Press(d, 1235); }, {1232}, {1236, 1115}},
      {CMD_WARP, [](HWND d) { Choose(d, 1127, 1); }, {1128, 1122, 11240}, {1129, 1135, 1137, 1144, 1388, 1390, 1145}},
  };
  for (const Case& c : cases) {
    cEdCommand command = Stored(c.nKind);
    // Filled with 1 and 0 in the order of the IDs, so a failure shows by its position which
    // control is wrong.
    std::vector<int> on, off;
    Script().Then(Caption(c.nKind), [&](HWND dialog) {
      c.Act(dialog);
      for (int id : c.On) on.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0);
      for (int id : c.Off) off.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0);
      Press(dialog, 1001);
    });
    EXPECT_EQ(RunChooser(&command, 0), 0);
    EXPECT_EQ(on, std::vector<int>(c.On.size(), 1)) << c.nKind;
    EXPECT_EQ(off, std::vector<int>(c.Off.size(), 0)) << c.nKind;
  }
}

// ---- kind 20

TEST_F(Kinds14To21Test, AnAbsoluteWarpTargetStoresNoFlips) {
  // Row 0 is relative and keeps the stored flips; rows 1 and 2 are absolute and must clear them.
  for (int coord : {0, 1, 2}) {
    cEdCommand command = Stored(CMD_WARP);
    bool flipsOn = false, directionOn = true;
    Script().Then(Caption(CMD_WARP), [&](HWND dialog) {
      Choose(dialog, 1129, coord);
      flipsOn = IsWindowEnabled(GetDlgItem(dialog, 1144)) && IsWindowEnabled(GetDlgItem(dialog, 1145));
      directionOn = IsWindowEnabled(GetDlgItem(dialog, 1128)) != 0;
      Press(dialog, 1000);
    });
    EXPECT_EQ(RunChooser(&command, 0), 1);
    // Serves both as the expected state of the tick boxes and as the stored value, since the
    // command starts with both flips at 1.
    const int kept = coord == 0;
    EXPECT_EQ(flipsOn, kept != 0) << coord;
    EXPECT_FALSE(directionOn);
    EXPECT_EQ(command.GetMove()->m_MirrorX, kept) << coord;
    EXPECT_EQ(command.GetMove()->m_MirrorY, kept) << coord;
    EXPECT_EQ(command.GetMove()->m_TargetMode, coord);
  }
}

// ---- kind 21

TEST_F(Kinds14To21Test, TargetFiltersOnlyForTheSearchingChoices) {
  // All of these must be off for a target that is not searched for.
  const WORD filters[] = {1261, 1397, 1395, 1263, 1398, 1429, 1477, 1479, 1392, 1393, 1396, 1394};
  std::vector<int> enabledFor;
  cEdCommand command = Stored(CMD_TARGET);
  const cEdCommand before = command;
  Script().Then(Caption(CMD_TARGET), [&](HWND dialog) {
    // Steps through every row of the list. Control 1392 stands in for the whole group of filters
    // here; the full list is checked for row 0 below.
    for (int choice = 0; choice < 11; ++choice) {
      Choose(dialog, 1390, choice);
      if (IsWindowEnabled(GetDlgItem(dialog, 1392))) enabledFor.push_back(choice);
    }
    // The loop ends on row 10, so the choice to be stored has to be made afresh.
    Choose(dialog, 1390, 0);  // 主人公
    for (WORD id : filters) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1391)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1399)));
    Press(dialog, 1000);
  });
  EXPECT_EQ(RunChooser(&command, 0), 1);
  EXPECT_EQ(enabledFor, (std::vector<int>{2, 3, 6}));
  EXPECT_EQ(command.m_Params[1], 0);
  // Disabled filters keep what they held.
  for (int i = 2; i < 16; ++i) EXPECT_EQ(command.m_Params[i], before.m_Params[i]) << i;
}

}  // namespace
