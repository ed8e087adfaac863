// Menu lists, command and term windows, system sounds, ranking kinds and
// gauge thresholds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/tests/shell_double.h"
#include "media/font_base.h"
#include "media/null/null_media.h"

namespace {

// Each test changes entries of g_SystemData, calls a menu, window or sound function, and reads the
// outcome from its return value, from the drawing calls in g_NullLog or from what g_FakeShell
// collected. SetUp renews the doubles and the null media for every test, and leaves the log empty.
class MenuCmd : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
    const int rows[] = {45, 49, 50};
    ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 3));
    // StartNullMedia already made the fonts, before these three rows were loaded; they are made
    // again now that the pictures are there.
    CreateFonts(g_Fonts, g_FontInfo, kFontCount);
    g_NullLog.Clear();
  }
  void TearDown() override { StopNullMedia(); }

  // The window blits of font 1 (its picture is row 45).
  std::vector<NULLCALL> WindowBlits() {
    std::vector<NULLCALL> out;
    for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
      if (c.lpSrc == &g_SysSD[45]) out.push_back(c);
    return out;
  }
  cSceneFolder m_Folder;
};

TEST_F(MenuCmd, ShownEntriesFollowTheEnableSwitches) {
  struct Case {
    std::vector<int> enabled;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 1, 0, 1, 0, 0, 1}, {1, 3, 6}},
      // Every entry hidden: the menu still has one row, command 0.
      {{0, 0, 0, 0, 0, 0, 0}, {0}},
  };
  for (const Case& c : cases) {
    cCheckedVector<cCmd>& menu = g_SystemData.m_TitleMenu;
    // All seven switches are written in each case, so nothing carries over from the case before.
    for (size_t i = 0; i < c.enabled.size(); ++i) menu[i].m_Enabled = c.enabled[i];
    cShownCmds shown;
    shown.Build(menu);
    ASSERT_EQ(static_cast<int>(c.rows.size()), shown.Count());
    for (int r = 0; r < shown.Count(); ++r) EXPECT_EQ(c.rows[static_cast<size_t>(r)], shown.At(r));
    // CountEnabled has no fallback row: with every entry hidden it gives 0 where Build gives one
    // row. The condition picks out that third case.
    EXPECT_EQ(static_cast<int>(c.rows.size()) == 1 && c.enabled[0] == 0 ? 0 : static_cast<int>(c.rows.size()),
              cCmd::CountEnabled(menu));
  }
  cShownCmds shown;
  // The last case left every entry hidden, so row 0 is the fallback: it shows the text of command
  // 0, and hidden command 5 has no row.
  shown.Build(g_SystemData.m_TitleMenu);
  EXPECT_STREQ("はじめから", shown.Text(g_SystemData.m_TitleMenu, 0));
  EXPECT_EQ(0, shown.RowOf(0));
  EXPECT_EQ(-1, shown.RowOf(5));
}

TEST_F(MenuCmd, GetCmdNumCountsShownEntriesAndFallsBackToZero) {
  cCheckedVector<cCmd>& menu = g_SystemData.m_OptionMenu;
  menu[0].m_Enabled = 0;
  menu[2].m_Enabled = 0;
  // With 0 and 2 hidden the rows stand for commands 1, 3, 4 and 5. Row 1 is therefore command 3
  // and row 3 command 5, while row 4 and row -1 lie outside and give 0.
  EXPECT_EQ(1, cCmd::GetCmdNum(0, menu));
  EXPECT_EQ(3, cCmd::GetCmdNum(1, menu));
  EXPECT_EQ(5, cCmd::GetCmdNum(3, menu));
  EXPECT_EQ(0, cCmd::GetCmdNum(4, menu));
  EXPECT_EQ(0, cCmd::GetCmdNum(-1, menu));
  // The box is a debugging aid: silent while the trace log is off.
  EXPECT_TRUE(g_FakeShell.vBoxes.empty());
}

TEST_F(MenuCmd, SoundsGoThroughTheMainWindowWithDatabaseSoundsAfterTheSystemOnes) {
  PlaySe(SE_SAVE);
  PlayDbSe(0);
  PlayDbSe(1);
  PlayDbSe(static_cast<int16_t>(40));
  // Four calls give three sounds: database sound 0 is silent, and the others are numbered from 1
  // after the 16 before them, so 1 plays 17 and 40 plays 56.
  EXPECT_EQ((std::vector<int>{5, 17, 56}), g_FakeShell.vSe);
}

TEST_F(MenuCmd, RankingKindsCountOnlyWhileRankingsAreOn) {
  cRankSetting& story = g_SystemData.m_Rankings[0];
  story.m_Items.assign(5, 0);
  story.m_Items[0] = story.m_Items[2] = 1;
  story.m_Enabled = 0;
  EXPECT_EQ(0, CountRankingKinds(0));
  story.m_Enabled = 1;
  EXPECT_EQ(2, CountRankingKinds(0));
}

TEST_F(MenuCmd, GaugeThresholdInPointsOrPercent) {
  struct Case {
    int percent, threshold, value, maximum, expected;
  };
  // The limit itself counts as reached: 25 of 100 passes at 25, 26 does not, and 30 of 60 is
  // exactly 50 percent. In points the maximum plays no part, as 25 of 1000 shows. In percent with
  // a maximum of 0, only the value below zero passes.
  const Case cases[] = {
      {1, 25, 25, 100, 1}, {1, 25, 26, 100, 0}, {1, 50, 30, 60, 1}, {0, 25, 25, 1000, 1},
      {0, 25, 26, 0, 0},    {1, 10, 5, 0, 0},    {1, 10, -5, 0, 1},  {1, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cStatusItem& item = g_SystemData.m_StatusItems[2];
    item.m_BarUnit = c.percent;
    item.m_BarLimit = c.threshold;
    EXPECT_EQ(c.expected, CheckGaugeThreshold(2, c.value, c.maximum))
        << c.percent << " " << c.threshold << " " << c.value << "/" << c.maximum;
  }
}

TEST_F(MenuCmd, TermWindowsAreSizedByTheWidestTerm) {
  // "ステージに挑む" and "やっぱりやめる": 7 characters, a cursor column more.
  EXPECT_EQ(304 - 8 * 16 / 2, GetTermsWindowX(304, 10, 2, 1));
  // The window is centred on the x given: seven columns of 16 without the cursor give 320 - 56 =
  // 264, and eight with it give 304 - 64 = 240.
  EXPECT_EQ(320 - 7 * 16 / 2, GetTermsWindowX(320, 10, 2, 0));
  DrawTermsWindow(&BackBuffer, 240, 260, 10, 2, 1);
  std::vector<NULLCALL> windows = WindowBlits();
  ASSERT_EQ(1u, windows.size());
  EXPECT_EQ(8 * 16, windows[0].w);
  EXPECT_EQ(2 * 16, windows[0].h);
  const std::vector<NULLCALL> texts = g_NullLog.Calls("cFont::Draw");
  ASSERT_EQ(1u, texts.size());
  // All terms go out in one draw call; the leading space of each line keeps the cursor column
  // free.
  EXPECT_EQ(" ステージに挑む\n やっぱりやめる\n", texts[0].strText);

  // Empty terms: a window without width, or only the cursor column.
  g_SystemData.m_Terms[10] = "";
  g_SystemData.m_Terms[11] = "";
  for (int cursor : {0, 1}) {
    g_NullLog.Clear();
    DrawTermsWindow(&BackBuffer, 100, 100, 10, 2, cursor);
    windows = WindowBlits();
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(cursor ? 16 : 0, windows[0].w);
  }
  g_NullLog.Clear();
  // No terms at all means no window, unlike the empty terms above, which still blit one.
  DrawTermsWindow(&BackBuffer, 100, 100, 10, 0, 1);
  EXPECT_TRUE(WindowBlits().empty());
}

TEST_F(MenuCmd, ATermIsDrawnAsItStands) {
  // Used as a format string, this term would read arguments that do not exist; it has to reach the
  // font unchanged.
  g_SystemData.m_Terms[16] = "%d%s 100%";
  DrawTermsWindow(&BackBuffer, 0, 0, 16, 1, 0);
  const std::vector<NULLCALL> texts = g_NullLog.Calls("cFont::Draw");
  ASSERT_EQ(1u, texts.size());
  EXPECT_EQ("%d%s 100%\n", texts[0].strText);
}

TEST_F(MenuCmd, CommandListWindowShowsTheShownEntries) {
  cCheckedVector<cCmd>& menu = g_SystemData.m_MapMenu;
  menu[1].m_Enabled = 0;
  // "タイトルへ" is the widest shown text: 5 characters, the cursor column
  // before them and half a column of room after them, so that the widest
  // text does not touch the frame.
  EXPECT_EQ(320 - (6 * 16 + 8) / 2, GetCmdListWindowX(320, menu));
  DrawCmdListWindow(&BackBuffer, 200, 100, menu);
  std::vector<NULLCALL> windows = WindowBlits();
  ASSERT_EQ(1u, windows.size());
  EXPECT_EQ(6 * 16 + 8, windows[0].w);
  EXPECT_EQ(3 * 16, windows[0].h);
  const std::vector<NULLCALL> texts = g_NullLog.Calls("cFont::Draw");
  ASSERT_EQ(3u, texts.size());
  EXPECT_EQ("セーブ", texts[0].strText);
  // 200 plus the 16 of the cursor column. Each entry has a draw call of its own, the second one
  // row lower at 100 + 16 = 116.
  EXPECT_EQ(216, texts[0].x);
  EXPECT_EQ("もどる", texts[1].strText);
  EXPECT_EQ(116, texts[1].y);

  // Without any text the cursor column and the spare half column go too: nothing is drawn, and a
  // width of 0 leaves x at the centre.
  for (cCmd& c : menu) c.m_Text = "";
  g_NullLog.Clear();
  DrawCmdListWindow(&BackBuffer, 200, 100, menu);
  EXPECT_EQ(0u, g_NullLog.m_Calls.size());
  EXPECT_EQ(320, GetCmdListWindowX(320, menu));
}

}  // namespace
