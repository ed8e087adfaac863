// Rankings: placing and inserting results, the time text, file names, the
// ranking file with its old versions, and the drawing of a table and of the
// result window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "game/shell/ranking.h"
#include "game/shell/system_ini.h"
#include "game/shell/tests/shell_double.h"
#include "media/font_base.h"
#include "media/null/null_media.h"
#include "tools/testing/file_bytes.h"

namespace {

using testing_util::Bytes;
using testing_util::PutString;
using testing_util::PutU32;

// Twenty used rows whose values step by 100 without ties, so the row a new value must take can be
// worked out by hand. Higher first, row 0 holds 2000 and row 19 holds 100; lower first, row 0
// holds 100 and row 19 holds 2000. The names r0 to r19 show afterwards which old rows are still
// there.
cRankingTable FullTable(int higherFirst) {
  cRankingTable t;
  t.m_bHigherFirst = higherFirst;
  // 2000, 1900, ... 100 (or the reverse for lower-first).
  for (int i = 0; i < kRankingRows; ++i) {
    cRankingEntry& e = t.m_Entries[static_cast<size_t>(i)];
    // An unused row takes any result, so without this mark the value 100 would not be turned away
    // in the test below.
    e.m_bUsed = 1;
    e.m_strName = "r" + std::to_string(i);
    e.m_nValue = higherFirst ? 2000 - 100 * i : 100 + 100 * i;
  }
  return t;
}

// FindRank tells the row and Insert must then use the same one, pushing the rows behind it down.
// With higher first, 1900 ties with row 1 and so goes to row 2, and 101 beats only the 100 in row
// 19. With lower first, 1999 beats only the 2000 in row 19. A value that beats no row gives -1.
TEST(RankingTable, ResultsTakeTheirRowAndTheTableKeepsItsLength) {
  struct Case {
    int higherFirst;
    int value;
    int row;  // expected FindRank
  };
  const Case cases[] = {
      {1, 100, -1},  // equal to the 20th: behind it, so nowhere
      {1, 101, 19},  {1, 5000, 0}, {1, 1900, 2},  // an equal value stays behind the older one
      {0, 2000, -1}, {0, 1999, 19}, {0, 0, 0},   // clear time 0 ranks first
  };
  for (const Case& c : cases) {
    cRankingTable t = FullTable(c.higherFirst);
    EXPECT_EQ(c.row, t.FindRank(c.value)) << c.higherFirst << " " << c.value;
    // Called for a rank of -1 as well: the insert must then leave the new entry out.
    t.Insert("new", c.value);
    ASSERT_EQ(static_cast<size_t>(kRankingRows), t.m_Entries.size());
    if (c.row < 0) {
      for (const cRankingEntry& e : t.m_Entries) EXPECT_NE("new", e.m_strName);
      // A row of -1 cannot serve as an index, so the checks below are for placed results only.
      continue;
    }
    EXPECT_EQ("new", t.m_Entries[static_cast<size_t>(c.row)].m_strName);
    EXPECT_EQ(c.value, t.m_Entries[static_cast<size_t>(c.row)].m_nValue);
    // The former 20th falls out.
    EXPECT_NE("r19", t.m_Entries.back().m_strName);
  }
}

// The used mark, not the value, tells a result from an empty row. 30 takes row 0, 0 goes behind it
// but ahead of the empty rows, and 45 then pushes both down by one.
TEST(RankingTable, EmptyRowsTakeAnyResultAndZeroTimeLeftRanksLast) {
  cRankingTable t;
  t.m_bHigherFirst = 1;
  t.Insert("aaa", 30);
  t.Insert("bbb", 0);
  t.Insert("ccc", 45);
  EXPECT_EQ("ccc", t.m_Entries[0].m_strName);
  EXPECT_EQ("aaa", t.m_Entries[1].m_strName);
  EXPECT_EQ("bbb", t.m_Entries[2].m_strName);
  EXPECT_EQ(0, t.m_Entries[3].m_bUsed);
}

TEST(Ranking, ResetGivesFiveTablesWithTheirOrders) {
  cRanking r;
  // Emptied first, so that the tables found below come from Reset and not from the constructor.
  r.m_Tables.clear();
  r.Reset();
  ASSERT_EQ(5u, r.m_Tables.size());
  // Only kind 2, the clear time, ranks the lower value first.
  const int order[5] = {1, 1, 0, 1, 1};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(order[k], r.m_Tables[static_cast<size_t>(k)].m_bHigherFirst);
    EXPECT_EQ(20u, r.m_Tables[static_cast<size_t>(k)].m_Entries.size());
  }
}

// The value counts hundredths of a second: 12345 is 2 minutes of 6000 each with 345 left, hence
// 02:03.45. Minutes have at least two digits and may grow past 99: 999999 is 166 * 6000 with 3999
// left. A negative time is the text of its positive value behind a minus sign.
TEST(FormatRankTime, MinutesSecondsHundredths) {
  const std::pair<int, const char*> cases[] = {
      {599999, "99:59.99"}, {6000, "01:00.00"}, {12345, "02:03.45"}, {0, "00:00.00"},
      {999999, "166:39.99"}, {-12345, "-02:03.45"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, FormatRankTime(c.first)) << c.first;
}

// The kind picks the folder, and the stage gives its last path part without the dot. A variation
// of a story stage adds the variable padded to three digits and then the value, so variable 5 with
// value 2 becomes _c005_2.
TEST(MakeRankingPath, FolderOfTheKindAndTheStageName) {
  struct Case {
    int kind;
    const char* stage;
    int variation, variable, value;
    const char* path;  // null: no ranking file
  };
  const Case cases[] = {
      {0, "data\\mapq\\w1.", 0, 0, 0, "user_data\\story\\w1.rkg"},
      {0, "data\\mapq\\w1.", 1, 5, 2, "user_data\\story\\w1_c005_2.rkg"},
      {1, "data\\mapq\\c01.", 0, 0, 0, "user_data\\challenge\\c01.rkg"},
      // Only story stages carry their variation into the name.
      {1, "data\\mapq\\c01.", 1, 5, 2, "user_data\\challenge\\c01.rkg"},
      {2, "data\\mapq\\sub\\Free.", 0, 0, 0, "user_data\\free\\Free.rkg"},
      {3, "data\\mapq\\w1.", 0, 0, 0, nullptr},
      {-1, "data\\mapq\\w1.", 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    const int made = MakeRankingPath(out, c.kind, c.stage, c.variation, c.variable, c.value);
    EXPECT_EQ(c.path ? 1 : 0, made) << c.kind;
    // A null path cannot be compared with a string, so only the return value is checked for those
    // kinds.
    if (c.path) {
      EXPECT_EQ(c.path, out);
    }
  }
}

// Tests of the file on disk. gtest builds a new fixture object for each test, so no test starts
// with the folder object or the doubles' state of the one before.
class RankingFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetShellDoubles(); }
  // A ranking file as an older program wrote it: `tables` tables, each
  // ordered `order` with one used row.
  static Bytes OldFile(uint32_t version, int tables, int order) {
    // Mirrors the layout that SavedLayoutIsTheCommonFormat checks, but with a free version, table
    // count and order. A change to one layout has to be weighed against the other.
    Bytes b;
    PutU32(b, version);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, static_cast<uint32_t>(tables));
    for (int t = 0; t < tables; ++t) {
      PutU32(b, 1);
      PutU32(b, static_cast<uint32_t>(order));
      PutU32(b, 0);
      PutU32(b, 20);
      for (int e = 0; e < 20; ++e) {
        PutU32(b, 2);
        PutU32(b, e == 0 ? 1 : 0);
        // The first value differs by table, 777 in table 0 and 778 in table 1, so the tables of
        // one file can be told apart.
        PutU32(b, e == 0 ? 777 + t : 0);
        PutU32(b, 1);
        PutString(b, e == 0 ? "abc" : "");
      }
    }
    return b;
  }
  cSceneFolder m_Folder;
};

// Compares the whole file byte by byte, then reads it back. The byte check is needed as well as
// the round trip: a saver and a loader changed in the same way would still agree with each other
// while old files could no longer be read.
TEST_F(RankingFile, SavedLayoutIsTheCommonFormat) {
  cRanking r;
  r.m_Tables[0].Insert("ab", 1234);
  ASSERT_EQ(1, SaveRanking(r, 0, "data\\mapq\\w1.", 0, 0, 0));
  const Bytes b = testing_util::ReadAll("user_data\\story\\w1.rkg");
  Bytes expected;
  PutU32(expected, 776);
  PutU32(expected, 0);
  PutU32(expected, 0);
  PutU32(expected, 5);
  const int order[5] = {1, 1, 0, 1, 1};
  for (int t = 0; t < 5; ++t) {
    PutU32(expected, 1);
    PutU32(expected, static_cast<uint32_t>(order[t]));
    PutU32(expected, 0);
    PutU32(expected, 20);
    // Unused rows are written too, with zeros and an empty name, so each table has 20 entries on
    // disk however few results it holds.
    for (int e = 0; e < 20; ++e) {
      const bool used = t == 0 && e == 0;
      PutU32(expected, 2);
      PutU32(expected, used ? 1 : 0);
      PutU32(expected, used ? 1234 : 0);
      PutU32(expected, 1);
      PutString(expected, used ? "ab" : "");
    }
  }
  EXPECT_EQ(expected, b);
  // No working copy is left behind.
  EXPECT_FALSE(FileExists("user_data\\story\\w1.rkg.tmp"));

  cRanking back;
  ASSERT_EQ(1, LoadRanking(back, 0, "data\\mapq\\w1.", 0, 0, 0));
  EXPECT_EQ("ab", back.m_Tables[0].m_Entries[0].m_strName);
  EXPECT_EQ(1234, back.m_Tables[0].m_Entries[0].m_nValue);
}

TEST_F(RankingFile, ShortFilesOfEveryVersionGetFiveTables) {
  struct Case {
    uint32_t version;
    int tables;
    int order;
    int hpOrder, spOrder;  // orders of kinds 3 and 4 after loading
  };
  // Each file holds order 0 in its tables, so a 1 after loading was set by the loader. Version 100
  // with five tables still gives 1, 1: up to 180 the stored orders of kinds 3 and 4 are overruled.
  // Version 776 with five tables keeps its 0, 0. Seven tables are cut down to five.
  const Case cases[] = {
      // Version 180 and older knew three kinds; the added two rank higher first.
      {180, 3, 0, 1, 1},
      {100, 5, 0, 1, 1},
      {180, 7, 0, 1, 1},
      // Newer files keep the orders they hold; missing tables are added too.
      {181, 3, 0, 1, 1},
      {776, 2, 0, 1, 1},
      {776, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testing_util::WriteAll("user_data\\free\\s.rkg", OldFile(c.version, c.tables, c.order)));
    cRanking r;
    ASSERT_EQ(1, LoadRanking(r, 2, "s.", 0, 0, 0));
    ASSERT_EQ(5u, r.m_Tables.size()) << c.version << " " << c.tables;
    EXPECT_EQ(c.hpOrder, r.m_Tables[3].m_bHigherFirst) << c.version << " " << c.tables;
    EXPECT_EQ(c.spOrder, r.m_Tables[4].m_bHigherFirst) << c.version << " " << c.tables;
    // The first table's row must come through whatever the loader adds, drops or reorders behind
    // it.
    EXPECT_EQ(777, r.m_Tables[0].m_Entries[0].m_nValue);
    // Added tables are empty.
    for (int t = c.tables; t < 5; ++t) {
      EXPECT_EQ(20u, r.m_Tables[static_cast<size_t>(t)].m_Entries.size());
      EXPECT_EQ(0, r.m_Tables[static_cast<size_t>(t)].m_Entries[0].m_bUsed);
    }
  }
}

TEST_F(RankingFile, AMissingFileOrAReplayMeansAnEmptyRanking) {
  cRanking r;
  // Put in beforehand, so that an empty row after the load proves that a failed load clears the
  // ranking and does not leave the last stage's results in it.
  r.m_Tables[1].Insert("xyz", 5);
  EXPECT_EQ(0, LoadRanking(r, 0, "data\\mapq\\none.", 0, 0, 0));
  EXPECT_EQ(0, r.m_Tables[1].m_Entries[0].m_bUsed);
  r.m_Tables[1].Insert("xyz", 5);
  // Kind 3 gets no path from MakeRankingPath, so loading fails the same way as for a missing file,
  // and the save below answers 0.
  EXPECT_EQ(0, LoadRanking(r, 3, "data\\mapq\\w1.", 0, 0, 0));
  EXPECT_EQ(0, r.m_Tables[1].m_Entries[0].m_bUsed);
  EXPECT_EQ(0, SaveRanking(r, 3, "data\\mapq\\w1.", 0, 0, 0));
}

TEST_F(RankingFile, AFailedWriteKeepsTheOldFile) {
  cRanking r;
  r.m_Tables[0].Insert("old", 1);
  ASSERT_EQ(1, SaveRanking(r, 2, "keep.", 0, 0, 0));
  const Bytes before = testing_util::ReadAll("user_data\\free\\keep.rkg");
  // The working copy cannot be made: a folder stands in its place.
  ASSERT_EQ(1, MakeFolder("user_data\\free\\keep.rkg.tmp"));
  r.m_Tables[0].Insert("new", 2);
  // The ranking window shows the new entry all the same: the player is told.
  static std::vector<std::string> s_Boxes;
  // The list is static because the handler below captures nothing, so it outlives the test and
  // must be emptied for a repeated run.
  s_Boxes.clear();
  const MessageBoxFn shown = GetMessageBoxHandler();
  SetMessageBoxHandler([](const char* text, const char* caption, unsigned) {
    s_Boxes.push_back(std::string(caption) + "|" + text);
    return 1;
  });
  EXPECT_EQ(0, SaveRanking(r, 2, "keep.", 0, 0, 0));
  // Put back before the checks, since a failing ASSERT leaves the test at once and would leave
  // this handler in place for later tests.
  SetMessageBoxHandler(shown);
  EXPECT_EQ(before, testing_util::ReadAll("user_data\\free\\keep.rkg"));
  ASSERT_EQ(s_Boxes.size(), 1u);
  // rfind from position 0 tests for a prefix only; the text after the line break is not pinned
  // down.
  EXPECT_EQ(s_Boxes[0].rfind("エラー|user_data\\free\\keep.rkg の保存に失敗しました！\n", 0), 0u) << s_Boxes[0];
}

// Draws on the null media, which logs calls instead of showing pictures. The tests then read
// texts, places and source bitmaps from that log.
class RankingDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellDoubles();
    StartNullMedia(1);
    // The bitmaps the checks refer to: 45 for the result window, 49 for the rank picture, 50 for
    // letters drawn as symbols.
    const int rows[] = {45, 49, 50};
    ASSERT_TRUE(LoadSystemBitmaps(g_SysSD, rows, 3));
    CreateFonts(g_Fonts, g_FontInfo, kFontCount);
    // Whatever the set-up itself logged must not be counted as drawing.
    g_NullLog.Clear();
  }
  void TearDown() override { StopNullMedia(); }
  static std::vector<NULLCALL> Texts() { return g_NullLog.Calls("cFont::Draw"); }
  // Bitmap 49 alone is not enough to go by: the source corner 16, 48 singles out the rank picture
  // from other parts of the same bitmap.
  static std::vector<NULLCALL> RankPictures() {
    std::vector<NULLCALL> out;
    for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
      if (c.lpSrc == &g_SysSD[49] && c.sx == 16 && c.sy == 48) out.push_back(c);
    return out;
  }
  cSceneFolder m_Folder;
};

TEST_F(RankingDraw, TableRowsWithRightAlignedValuesAndPlainNames) {
  cRanking r;
  r.m_Tables[0].Insert("abc", 12345);
  r.m_Tables[0].Insert("xy", 7);
  // Set on purpose: the names must be drawn as plain letters, and the flag must be back at 1
  // afterwards.
  g_Fonts[1].m_bSymbol = 1;
  g_SceneManager.m_nRecordKind = 0;
  g_SystemData.m_Rankings[0].m_Enabled = 0;  // no hint line
  DrawRanking(r, &BackBuffer, 100, 50, 0, 1);
  const std::vector<NULLCALL> t = Texts();
  // One heading, then rank, name and value for each of the two used rows; empty rows draw no text.
  ASSERT_EQ(7u, t.size());
  EXPECT_EQ("ランキング    スコア", t[0].strText);
  EXPECT_EQ(100, t[0].x);
  EXPECT_EQ("1", t[1].strText);
  EXPECT_EQ(116, t[1].x);
  EXPECT_EQ(66, t[1].y);
  EXPECT_EQ("abc", t[2].strText);
  EXPECT_EQ(164, t[2].x);
  // Five digits in the first row: the last digit of every value ends in column 13.
  EXPECT_EQ("12345", t[3].strText);
  EXPECT_EQ(100 + 16 * 9, t[3].x);
  EXPECT_EQ("7", t[6].strText);
  // Columns are 16 pixels wide. 12345 starts in column 9 and ends in column 13, so the single
  // digit 7 starts in column 13.
  EXPECT_EQ(100 + 16 * 13, t[6].x);
  EXPECT_EQ(82, t[6].y);
  // The names show letters even while the font draws a-z as symbols.
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt")) EXPECT_NE(&g_SysSD[50], c.lpSrc);
  EXPECT_EQ(1, g_Fonts[1].m_bSymbol);
  const std::vector<NULLCALL> rank = RankPictures();
  ASSERT_EQ(1u, rank.size());
  EXPECT_EQ(100, rank[0].x);
  // The last argument of DrawRanking marked row 1: one line for the heading and one for row 0 put
  // it at y 82, the same as the text of that row.
  EXPECT_EQ(50 + 16 + 16, rank[0].y);
}

TEST_F(RankingDraw, ClearTimesHeadingsAndTheKindHint) {
  cRanking r;
  r.m_Tables[2].Insert("t", 12345);
  g_SystemIni.m_nEnglish = 1;
  cRankSetting& story = g_SystemData.m_Rankings[0];
  story.m_Enabled = 1;
  story.m_Items.assign(5, 1);
  // Kind 2 picks the clear times, and -1 marks no row, so no rank picture may appear.
  DrawRanking(r, &BackBuffer, 0, 0, 2, -1);
  const std::vector<NULLCALL> t = Texts();
  ASSERT_EQ(5u, t.size());
  EXPECT_EQ("Ranking     クリア時間", t[0].strText);
  EXPECT_EQ("02:03.45", t[3].strText);
  EXPECT_EQ(144, t[3].x);
  // Term 25, centred on x + 136 below the 20 rows.
  EXPECT_EQ("Vキーでジャンルの切り替え", t[4].strText);
  // The hint has 13 characters, so half its width is 8 * 13 = 104 and it starts at x 32.
  EXPECT_EQ(136 - 8 * 13, t[4].x);
  EXPECT_EQ(16 * 20 + 16, t[4].y);
  EXPECT_TRUE(RankPictures().empty());
}

// A kind is listed when the system data has it switched on and the stage records it. Items 0, 2
// and 4 are on but the stage leaves out 4, so two lines of two texts remain. Only kind 2 has a
// rank, so the picture stands on the second line.
TEST_F(RankingDraw, ResultWindowListsTheKindsOfTheStageAndThePlay) {
  g_SceneManager.m_nRecordKind = 1;
  cRankSetting& challenge = g_SystemData.m_Rankings[1];
  challenge.m_Enabled = 1;
  challenge.m_Items = {1, 0, 1, 0, 1};
  g_FakeShell.nStageRankKinds[4] = 0;  // the stage does not record remaining SP
  int values[5] = {123456, 50, 6000, 10, 20};
  for (int k = 0; k < 5; ++k) g_FakeProgress.nResultValues[k] = values[k];
  const int ranks[5] = {-1, -1, 3, -1, -1};
  DrawStageResult(&BackBuffer, 200, 100, ranks);
  const std::vector<NULLCALL> t = Texts();
  ASSERT_EQ(4u, t.size());
  EXPECT_EQ("スコア", t[0].strText);
  EXPECT_EQ("123456", t[1].strText);
  // The values line up behind the longest label: five characters of 16 pixels and two more cells.
  EXPECT_EQ(200 + 16 * 5 + 32, t[1].x);
  EXPECT_EQ("クリア時間", t[2].strText);
  EXPECT_EQ(116, t[2].y);
  EXPECT_EQ("01:00.00", t[3].strText);
  // Width: 8 value columns, 5 characters of "クリア時間", 3 more.
  std::vector<NULLCALL> windows;
  for (const NULLCALL& c : g_NullLog.Calls("DDBlt"))
    if (c.lpSrc == &g_SysSD[45]) windows.push_back(c);
  ASSERT_EQ(1u, windows.size());
  EXPECT_EQ(16 * (8 + 5 + 3), windows[0].w);
  EXPECT_EQ(32, windows[0].h);
  const std::vector<NULLCALL> rank = RankPictures();
  ASSERT_EQ(1u, rank.size());
  EXPECT_EQ(116, rank[0].y);

  // Test play lists every kind the stage records.
  g_NullLog.Clear();
  g_FakeShell.bTestPlay = 1;
  DrawStageResult(&BackBuffer, 200, 100, ranks);
  // Four lines of two texts: test play ignores which items are switched on, but kind 4 stays out
  // because the stage does not record it.
  EXPECT_EQ(8u, Texts().size());
  // Rankings off and no test play: nothing.
  g_NullLog.Clear();
  g_FakeShell.bTestPlay = 0;
  challenge.m_Enabled = 0;
  DrawStageResult(&BackBuffer, 200, 100, ranks);
  // Looks at the whole log and not just the texts, so an empty window would fail too.
  EXPECT_EQ(0u, g_NullLog.m_Calls.size());
}

}  // namespace
