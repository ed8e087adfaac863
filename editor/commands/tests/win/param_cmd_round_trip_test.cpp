// Kinds 22 to 39: every field of a stored command comes back unchanged
// through OK, and the page's list then shows the command's line; a new
// command gets its kind's defaults.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "editor/commands/tests/win/param_cmd_dialogs_fixture.h"

using namespace command_test;

namespace {

using ParamCmdRoundTripTest = cParamCmdDialogTest;

// A plain vector, which the test framework can compare and print number by number.
std::vector<int32_t> Params(const cEdCommand& c) { return {c.m_Params.begin(), c.m_Params.end()}; }

TEST_F(ParamCmdRoundTripTest, OkStoresEveryFieldAsItWas) {
  // The values differ from a new command's wherever that shows something. In kind 22 the line
  // prints the range 5～7 from places 8 and 9 and not the constant 50 at place 7, which must come
  // back all the same.
  struct Case {
    int nKind;
    std::vector<int32_t> Params;
    const char* lpLine;  // the page's line of the command after OK
  } cases[] = {
      {22, {0, 1, 3, 2, 9, 3, 1, 50, 5, 7, 1, 4, 5, 3, 1, 2, 1, 1}, "P-0 ◆ ステータスの操作 ◆ ターゲット2 の 体当たりの威力 を × 5～7%"},
      {23, {0, 5, 3}, "P-0 ◆ ステータスの操作2 ◆ 自分 の 巨大化 を ×9 にする"},
      {24, {1, 3, 1}, "P-0 ◆ 消滅 ◆ ショット 全範囲 対象勢力3"},
      {25, {1, 2}, "P-7 ◆ アイテムの取得 ◆ 「002 盾」"},
      {26, {1, 7, -5}, "P-0 ◆ グラフィックの変更 ◆"},
      {27, {2}, "P-0 ◆ 基本アニメセットの変更 ◆ 泳ぎ"},
      {28, {2}, "P-0(1) ◆ アニメの実行 ◆ 走り"},
      {29, {2, 3, 10, 20, -4, 5, 150, 1}, "0(0) ◆ エフェクトの実行 ◆ 煙"},
      {30, {2, 2, 1}, "P-0(0) ◆ キャラエフェクトの実行 ◆ 揺れ 往復実行 ループ実行"},
      {31, {1, 1, 1}, "P-0(0) ◆ 画面エフェクトの実行 ◆ 揺れ 反転実行 ループ実行"},
      {32, {2, 3, 100, 200, 7, -8, 1, 250, 2, 45, 1, 1, 1, 12, 0}, "0(45) ◆ ピクチャーの表示 ◆ 海"},
      {33, {10, 20, 30, 40, 0, 25, 1, 3}, "P-0(75) ◆ 画面の色を変更 ◆ R10 G20 B30 40% 瞬間表示 × 3"},
      {34, {5, 1}, "P-0 ◆ 背景の変更 ◆ 5番 を 非表示"},
      {35, {2}, "P-0 ◆ 効果音の再生 ◆ 着地"},
      {36, {2, 1}, "P-0 ◆ BGMの再生 ◆ 城"},
      {37, {}, "P-0 ◆ コードの実行 ◆ sys.time = tg1.v3"},
      {38, {11, 27, 1, 1, 5}, "P-0 ◆ アレンジ ◆ 次の 「ショット」 の 威力 ＋ 「005 」"},
      {39, {5, 12}, "P-0 ◆ ループ ◆ 後続 12 個のコマンドを 5 回繰り返す"},
  };
  for (const Case& c : cases) {
    cEdCommand command = Cmd(c.nKind, c.Params);
    command.m_Parallel = 1;
    // A new command has time 0, so a dialog that reset the time would be noticed. Among the lines
    // above, the one of kind 25 shows this 7.
    command.m_Time = 7;
    if (c.nKind == 35) command.m_NoSoundOffScreen = 0;
    if (c.nKind == 37) command.m_Text = "sys.time = tg1.v3";
    // Copied after the last field is set and before the dialog can write to the command. Kinds 29
    // and 32 then lose their parallel flag, which is why their lines start with 0 and not with P-.
    cEdCommand expected = command;
    // A paused effect or picture holds the flow.
    if (c.nKind == 29 || c.nKind == 32) expected.m_Parallel = 0;
    const char* caption = CommandKindTable[c.nKind].lpName;
    Script().Then(caption, [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(RunChooser(&command, 0), 1) << c.nKind;
    // Stops the whole test: a step left in the script would be taken into the next case.
    ASSERT_TRUE(Script().Done()) << c.nKind;
    // The parameters are compared on their own first, for a readable failure. The comparison of
    // whole commands then covers the time, the flags and the text.
    EXPECT_EQ(Params(command), Params(expected)) << c.nKind;
    EXPECT_EQ(command, expected) << c.nKind;
    EXPECT_EQ(Summary(command), c.lpLine) << c.nKind;
  }
}

TEST_F(ParamCmdRoundTripTest, NewCommandsStartWithTheirKindsDefaults) {
  struct Case {
    int nKind;
    std::vector<int32_t> Params;
  } cases[] = {
      {22, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {25, {0, 1}},
      {26, {1, 1, 0}},
      {28, {1}},
      {29, {1, 0, 0, 0, 0, 0, 100, 0}},
      // Shown until a key is pressed: paused, so not in parallel.
      {32, {1, 0, 0, 0, 0, 0, 1, 100, 0, 10, 1, 0, 0, 0, 0}},
      {34, {1, 0}},
      {38, {2, 0, 0, 0, 1}},
      // A new ループ repeats the next command twice.
      {39, {2, 1}},
  };
  for (const Case& c : cases) {
    // A fresh command for each case, so no value of the kind before can pass for a default.
    cEdCommand command;
    // The chooser's button ids skip 1299: kind 32 has 1266 + 32 = 1298 and kind 33 would have 1267
    // + 33 = 1300.
    const int button = c.nKind <= 32 ? 1266 + c.nKind : 1267 + c.nKind;
    // With 1 as its second argument RunChooser opens the chooser first, so two steps are queued:
    // the button there, then OK in the dialog it opens.
    Script().Then("コマンド", [&](HWND chooser) { Press(chooser, button); });
    Script().Then(CommandKindTable[c.nKind].lpName, [](HWND dialog) { Press(dialog, 1000); });
    EXPECT_EQ(RunChooser(&command, 1), 1) << c.nKind;
    ASSERT_TRUE(Script().Done()) << c.nKind;
    EXPECT_EQ(command.m_Kind, c.nKind);
    EXPECT_EQ(Params(command), c.Params) << c.nKind;
    EXPECT_EQ(command.m_Time, 0) << c.nKind;
    // The new picture starts paused, so it is the one kind here that does not begin in parallel.
    EXPECT_EQ(command.m_Parallel, c.nKind == 32 ? 0 : 1) << c.nKind;
  }
}

}  // namespace
