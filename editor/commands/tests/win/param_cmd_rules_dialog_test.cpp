// Kinds 22 to 39 as the author sees them: what a choice enables, refills
// and clamps, what OK stores then, the previews on the screen, and the
// checks that keep a dialog open.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "datamodel/arrange.h"
#include "editor/commands/tests/win/param_cmd_dialogs_fixture.h"
#include "editor/main/editor_globals.h"

using namespace command_test;
using editor_win_test::Boxes;

namespace {

using ParamCmdRulesDialogTest = cParamCmdDialogTest;

// Runs the dialog of a stored command with one step; the chooser's result.
template <class F>
int Edit(cEdCommand* command, F&& step) {
  // The kind's name in the table is also the caption the script waits for, so m_Kind must be set
  // before the call. The step may capture the caller's locals by reference, since it runs inside
  // RunChooser, which returns 1 when OK stored the command and 0 when it was cancelled.
  Script().Then(CommandKindTable[command->m_Kind].lpName, std::forward<F>(step));
  return RunChooser(command, 0);
}

TEST_F(ParamCmdRulesDialogTest, StatusOptionsOwnersAndRanges) {
  // Self's 体当たりの威力, a constant on the right.
  cEdCommand command = Cmd(22, {0, 0, 1, 0, 9, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  // Each flag starts at the value its check rejects, so a step that did not run cannot pass.
  bool hpPercent = true, hpMode = false, hpBar = false, idPercent = true, sysInvincible = true;
  std::vector<std::string> systemRows;
  std::string systemShown;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   Choose(d, 1401, 1);  // HP
                   hpPercent = Enabled(d, 1175);
                   hpMode = Enabled(d, 11180);
                   hpBar = Enabled(d, 1398);
                   Choose(d, 1401, 5);  // キャラID
                   idPercent = Enabled(d, 1175);
                   // Picked to give the refill an index that is too high: the system has five
                   // rows, 0 to 4, so 9 falls to row 4, 残り人数.
                   Choose(d, 1401, 9);
                   Choose(d, 1400, 5);  // システム: the status 9 has no row there
                   systemRows = Rows(d, 1401);
                   systemShown = Shown(d, 1401);
                   sysInvincible = Enabled(d, 1399);
                   game_test::SavePng(Painted(d), "status_cmd_dialog");
                   // 時間 takes -999 .. 999 from the system's own table.
                   Choose(d, 1401, 0);
                   // Typed after the status is chosen, because the range depends on it: 5000 is
                   // held at 999.
                   Type(d, 1403, "5000");
                   Press(d, 1000);
                 }),
            1);
  EXPECT_FALSE(hpPercent);
  EXPECT_TRUE(hpMode && hpBar);
  EXPECT_FALSE(idPercent);
  EXPECT_EQ(systemRows, (std::vector<std::string>{"時間", "横スクロール速度", "縦スクロール速度", "スコア", "残り人数"}));
  EXPECT_EQ(systemShown, "残り人数");
  EXPECT_FALSE(sysInvincible);
  // Place 3 holds the owner's row and place 4 the status row, both as last chosen and not as first
  // stored.
  EXPECT_EQ(command.m_Params[3], 5);
  EXPECT_EQ(command.m_Params[4], 0);
  EXPECT_EQ(command.m_Params[7], 999);
}

TEST_F(ParamCmdRulesDialogTest, StatusIndexAboveTheSystemsRowsIsClampedOnTheRefill) {
  // Here the index that is too high, 12, comes from the stored command and not from a choice made
  // in the dialog. The owner's change alone must bring it down to 4, and OK must store that.
  cEdCommand command = Cmd(22, {0, 0, 1, 1, 12, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  EXPECT_EQ(Edit(&command,
                 [](HWND d) {
                   Choose(d, 1400, 5);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_EQ(command.m_Params[3], 5);
  EXPECT_EQ(command.m_Params[4], 4);
}

TEST_F(ParamCmdRulesDialogTest, GiantStoredAsZeroOpensAsItsFirstOption) {
  // Place 1 selects flag 5, 巨大化, whose options are stored from 1 upwards. The 0 at place 2
  // therefore matches no option; it opens as the first one and OK turns it into 1.
  cEdCommand command = Cmd(23, {0, 5, 0});
  std::string shown;
  std::vector<std::string> flags;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   shown = Shown(d, 1397);
                   flags = Rows(d, 1173);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_EQ(shown, "しない");
  // Has to hold before flags[0] is read, since an empty list would have no such element.
  ASSERT_EQ(flags.size(), 7u);
  EXPECT_EQ(flags[0], "消滅");
  EXPECT_EQ(command.m_Params[2], 1);
}

TEST_F(ParamCmdRulesDialogTest, ChildTargetsOfVanishHaveNoRangeOrFaction) {
  cEdCommand command = Cmd(24, {0, 3, 1});
  bool before = false, after = true;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   // Joined with && here and with || after the choice: both fields must be open at
                   // first, and neither may stay open afterwards.
                   before = Enabled(d, 1391) && Enabled(d, 1261);
                   Choose(d, 11175, 2);
                   after = Enabled(d, 1391) || Enabled(d, 1261);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(command.m_Params[0], 2);
  EXPECT_EQ(command.m_Params[1], 3) << "a disabled faction keeps its value";
}

TEST_F(ParamCmdRulesDialogTest, ItemRowsFollowThePalette) {
  // The common palette has entries 0 to 3, so item 9 does not exist. Entry 0, 固定, is not offered,
  // which makes row 0 item 1 and the last row item 3.
  cEdCommand command = Cmd(25, {0, 9});
  std::vector<std::string> common, stage;
  bool note = false;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   note = IsWindowVisible(GetDlgItem(d, 1450)) != FALSE;
                   // Read before the palette changes, because the same list is refilled with the
                   // stage's items.
                   common = Rows(d, 1409);
                   Choose(d, 1408, 1);
                   stage = Rows(d, 1409);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_TRUE(note) << "a flow command shows the note on items with flows";
  EXPECT_EQ(common, (std::vector<std::string>{"001 コイン", "002 鍵", "003 薬"}));
  EXPECT_EQ(stage, (std::vector<std::string>{"001 剣", "002 盾", "003 靴"}));
  // Item 9 is past the palette's end: shown and stored as its last item.
  EXPECT_EQ(command.m_Params[1], 3);
}

TEST_F(ParamCmdRulesDialogTest, ACommonPaletteEntryTakesCommonItemsOnly) {
  // The edit mode is no part of what the fixture saves, so the test puts it back itself, right
  // after the dialog has closed.
  const int mode = g_nEditMode;
  g_nEditMode = 2;
  // Palette 1 is the stage's, which mode 2 does not offer. The reference moves to palette 0 while
  // item number 2 stays, so the command then means 鍵 and no longer 盾.
  cEdCommand command = Cmd(25, {1, 2});
  std::vector<std::string> palettes, items;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   palettes = Rows(d, 1408);
                   items = Rows(d, 1409);
                   Press(d, 1000);
                 }),
            1);
  g_nEditMode = mode;
  EXPECT_EQ(palettes, std::vector<std::string>{"コモンパレット"});
  EXPECT_EQ(items[0], "001 コイン");
  EXPECT_EQ(command.m_Params[0], 0);
  EXPECT_EQ(command.m_Params[1], 2);
}

TEST_F(ParamCmdRulesDialogTest, GraphicRangesAndPreview) {
  // A special bitmap table of entry 0 alone: nothing to choose there.
  Database.m_BmpCharaExc.assign(1, cDbBmpCharaExc());
  cEdCommand command = Cmd(26, {1, 1, 0});
  game_test::cPicture first, second;
  bool specialPicker = true, specialCell = true, blockOffset = true;
  std::string specialValue;
  int previewChanged = 0, cellColours = 0;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   // Painted with cell 1 still in the field, as the picture to compare the next
                   // one with.
                   first = Painted(d);
                   // Cell 9 of the first character sheet; the sheets past it are empty.
                   Type(d, 1036, "9");
                   second = Painted(d);
                   game_test::SavePng(second, "graphic_cmd_dialog");
                   // One rectangle serves both pictures, since the dialog has not moved or changed
                   // size between them. Each pixel that differs adds 1 to the count.
                   const RECT r = ItemRect(d, 1070);
                   for (int y = r.top; y < r.bottom; ++y)
                     for (int x = r.left; x < r.right; ++x) previewChanged += second.At(x, y) != first.At(x, y);
                   cellColours = Colours(second, d, 1070);
                   // The number that has to survive the visit to row 4, where the cell field is
                   // disabled, and still be there when OK stores it.
                   Type(d, 1036, "37");
                   Choose(d, 1254, 0);
                   blockOffset = Enabled(d, 1038);
                   Choose(d, 1254, 4);
                   specialPicker = Enabled(d, 1446);
                   specialCell = Enabled(d, 1036);
                   specialValue = Text(d, 1036);
                   // Back to the row the command came with, so that OK stores 37 under the same
                   // kind of graphic.
                   Choose(d, 1254, 1);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_GT(previewChanged, 0) << "typing a cell number redraws the preview";
  EXPECT_GT(cellColours, 2) << "the preview shows the cell, not only its black ground and frame";
  EXPECT_FALSE(blockOffset);
  EXPECT_FALSE(specialPicker);
  EXPECT_FALSE(specialCell);
  EXPECT_EQ(specialValue, "37") << "the number is kept, not forced into a range of 1 .. 0";
  EXPECT_EQ(command.m_Params[1], 37);
  EXPECT_EQ(command.m_Params[2], 0);
}

TEST_F(ParamCmdRulesDialogTest, ErasingEffectsKeepsTheDisabledValues) {
  // The 0 at place 0 is the erase row. The other places hold values a new effect would not have,
  // so a reset of the disabled fields would show.
  cEdCommand command = Cmd(29, {0, 3, 10, 20, -4, 5, 150, 1});
  command.m_Parallel = 1;
  bool anyEnabled = true;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   // Cleared inside the step and not before it, so a step that never ran leaves
                   // true behind and fails the check.
                   anyEnabled = false;
                   for (int id : {1232, 1206, 1210, 1040, 1048, 1208, 1231}) anyEnabled |= Enabled(d, id);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_FALSE(anyEnabled);
  const std::vector<int32_t> params(command.m_Params.begin(), command.m_Params.end());
  EXPECT_EQ(params, (std::vector<int32_t>{0, 3, 10, 20, -4, 5, 150, 1}));
  // The pause at the last place keeps its 1 although it cannot be changed here, and a paused
  // effect does not run in parallel.
  EXPECT_EQ(command.m_Parallel, 0);
}

TEST_F(ParamCmdRulesDialogTest, PictureEraseRowAndDisplayTimes) {
  cEdCommand command = Cmd(32, {0, 3, 100, 200, 7, -8, 1, 250, 2, 45, 1, 1, 1, 12, 0});
  bool display = true, idOn = false, idOff = true, pauseKey = false, pauseEnd = true, timeInstant = true;
  std::string instantTime;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   // Same pattern as for the effects: the flag drops inside the step, and a single
                   // enabled control raises it again.
                   display = false;
                   for (int id : {1232, 1206, 1210, 1040, 1048, 1181, 1456, 1208, 1233, 1113, 1239, 1231})
                     display |= Enabled(d, id);
                   idOn = Enabled(d, 1461);
                   // The first press closes the id field and the second opens it again, so id 12
                   // at place 13 is still stored at the end.
                   Press(d, 1460);
                   idOff = Enabled(d, 1461);
                   Press(d, 1460);
                   // The rules of the display times, on a picture.
                   Choose(d, 1234, 1);
                   Choose(d, 1233, 0);
                   // Row 0 of the display times ticks the pause by itself and row 1 takes the tick
                   // away again.
                   pauseKey = Checked(d, 1231);
                   Choose(d, 1233, 1);
                   pauseEnd = Checked(d, 1231);
                   Choose(d, 1233, 2);
                   // Showing at once fixes the time: 1113 is disabled and reads 1 until the second
                   // press lifts it.
                   Press(d, 1239);
                   timeInstant = Enabled(d, 1113);
                   instantTime = Text(d, 1113);
                   Press(d, 1239);
                   game_test::SavePng(Painted(d), "picture_cmd_dialog");
                   // Back to erasing before OK, so the checks at the end show that values such as
                   // the 250 at place 7 outlast both changes of row.
                   Choose(d, 1234, 0);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_FALSE(display);
  EXPECT_TRUE(idOn);
  EXPECT_FALSE(idOff);
  EXPECT_TRUE(pauseKey);
  EXPECT_FALSE(pauseEnd);
  EXPECT_FALSE(timeInstant);
  EXPECT_EQ(instantTime, "1");
  EXPECT_EQ(command.m_Params[0], 0);
  EXPECT_EQ(command.m_Params[13], 12);
  EXPECT_EQ(command.m_Params[7], 250);
}

TEST_F(ParamCmdRulesDialogTest, RestoringTheColourStillPreviewsTheTrackBars) {
  // Red 200, no green or blue, and the instant flag set at place 6. Restoring the colour must
  // clear that flag and write 1 at place 4, but leave the red alone.
  cEdCommand command = Cmd(33, {200, 0, 0, 50, 0, 10, 1, 5});
  bool instantOn = false, instantEnabled = true, barsEnabled = true;
  uint32_t centre = 0;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   Press(d, 1241);
                   instantOn = Checked(d, 1248);
                   instantEnabled = Enabled(d, 1248) || Enabled(d, 1208);
                   barsEnabled = Enabled(d, 1245);
                   const RECT r = ItemRect(d, 1249);
                   const game_test::cPicture pic = Painted(d);
                   game_test::SavePng(pic, "screen_color_cmd_dialog");
                   // One pixel from the middle, away from the control's edge, without its top
                   // byte. Red 200 is 0xC8, so 0xC80000 is expected; the 50 at place 3 does not
                   // dim it.
                   centre = pic.At((r.left + r.right) / 2, (r.top + r.bottom) / 2) & 0xFFFFFF;
                   Press(d, 1000);
                 }),
            1);
  EXPECT_FALSE(instantOn);
  EXPECT_FALSE(instantEnabled);
  EXPECT_FALSE(barsEnabled);
  EXPECT_EQ(centre, 0xC80000u) << "the preview shows the track bars' red";
  EXPECT_EQ(command.m_Params[4], 1);
  EXPECT_EQ(command.m_Params[6], 0);
  EXPECT_EQ(command.m_Params[0], 200);
}

TEST_F(ParamCmdRulesDialogTest, CodeIsCheckedAtOk) {
  struct Case {
    const char* lpText;
    bool bStored;
  } cases[] = {// An empty line goes to the checker too, which takes it.
               {"hp = (hp + 1", false}, {"", true}, {"C5 = rand(0,5)", true}};
  for (const Case& c : cases) {
    cEdCommand command = Cmd(37, {});
    command.m_Text = "hp = hp + 10";
    // The list of boxes is shared between the cases, so an earlier message must not count for this
    // one.
    Boxes().shown.clear();
    bool open = false;
    const int result = Edit(&command, [&](HWND d) {
      SetDlgItemTextA(d, 1377, c.lpText);
      Press(d, 1000);
      // A modal dialog that has been ended can exist, hidden, until its message loop returns, so
      // being a window is not enough: it must also be visible.
      open = IsWindow(d) && IsWindowVisible(d);
      // A refused text leaves the dialog open, and RunChooser returns only once it closes. Cancel
      // ends it, which gives the 0 expected below.
      if (open) Press(d, 1001);
    });
    EXPECT_EQ(result, c.bStored ? 1 : 0) << c.lpText;
    EXPECT_EQ(open, !c.bStored) << c.lpText;
    // A refused text must not reach the command: after the unclosed bracket it still holds hp = hp
    // + 10.
    EXPECT_EQ(command.m_Text, c.bStored ? c.lpText : "hp = hp + 10") << c.lpText;
    EXPECT_EQ(Boxes().shown.empty(), c.bStored) << c.lpText;
  }
}

TEST_F(ParamCmdRulesDialogTest, ArrangeRowsByTargetKind) {
  // Place 0 is the target kind, one more than its row in 1473: row 33 is stored as 34, row 0
  // stands for kind 1.
  cEdCommand command = Cmd(38, {2, 5, 1, 0, 3});
  std::vector<std::string> none;
  bool variableControls = true;
  std::string clamped;
  EXPECT_EQ(Edit(&command,
                 [&](HWND d) {
                   Choose(d, 1473, 33);  // 背景の変更 has one row for 直線移動's sixth
                   clamped = Shown(d, 1470);
                   Choose(d, 1473, 0);  // ウエイト
                   none = Rows(d, 1470);
                   variableControls = Enabled(d, 1471) || Enabled(d, 1472) || Enabled(d, 1174) || Enabled(d, 1050);
                   // Leaves the kind that cannot be arranged, so OK stores kind 34 with the one
                   // row it has, number 0.
                   Choose(d, 1473, 33);
                   Press(d, 1000);
                 }),
            1);
  EXPECT_EQ(none, std::vector<std::string>{"×　非対応"});
  EXPECT_FALSE(variableControls);
  EXPECT_EQ(clamped, "背景番号");
  EXPECT_EQ(command.m_Params[0], 34);
  EXPECT_EQ(command.m_Params[1], 0);
}

}  // namespace
