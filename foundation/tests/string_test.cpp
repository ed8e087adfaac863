/*
 * Checks that Japanese literals compile to Shift-JIS bytes, that a cString takes null, very long
 * and self-referring input, and that a bad container index can be survived. The last rests on
 * shared state: close actions are installed globally, a bad vector index logs a line, runs one of
 * them and still returns a reference, and the report is read back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/checked.h"
#include "foundation/log.h"
#include "foundation/str.h"
#include "tools/testing/file_bytes.h"

TEST(Charset, JapaneseLiteralsAreShiftJis) {
  const unsigned char expected[] = {0x82, 0xC8, 0x82, 0xB5, 0};
  EXPECT_EQ(std::string("なし"), std::string(reinterpret_cast<const char*>(expected)));
}

TEST(StringTest, SetGetStrAndFormat) {
  cString s;
  EXPECT_STREQ(s.GetStr(), "");
  EXPECT_EQ(s.IsEmpty(), 1);
  EXPECT_NE(s.Set("abc"), nullptr);
  // Null empties the string and comes back as null; the earlier "abc" is not kept.
  EXPECT_EQ(s.Set(nullptr), nullptr);
  EXPECT_EQ(s.IsEmpty(), 1);
  s.Format("%s_%d%d%d", "data\\mapq\\a.mapq", 7, 7, 6);
  EXPECT_EQ(s, "data\\mapq\\a.mapq_776");
  // Results of 5119 bytes and longer come out whole.
  for (size_t n : {5119u, 5120u, 20000u}) {
    std::string big(n, 'x');
    s.Format("%s", big.c_str());
    EXPECT_EQ(s.size(), n);
  }
  // Appended piece by piece, also from the string's own text.
  s = "自分の";
  EXPECT_EQ(s.IsNotEmpty(), 1);
  // The second GetStr must see "HP10" already appended, so this line leans on C++17 running the
  // first call before the next one's arguments.
  s.AppendF("%s%d", "HP", 10).AppendF(" %s", s.GetStr());
  EXPECT_EQ(s, "自分のHP10 自分のHP10");
  s.clear();
  EXPECT_EQ(s.IsNotEmpty(), 0);
}

namespace {
int s_nCloses[2];
}

TEST(CheckedTest, BadIndexReportsClosesAndHandsOutAnElement) {
  InitReport("checked_report.txt");
  SetCloseMainWindowAction(CLOSE_POST, [] { ++s_nCloses[0]; });
  SetCloseMainWindowAction(CLOSE_DESTROY, [] { ++s_nCloses[1]; });
  cCheckedVector<int> v{10, 20};
  EXPECT_EQ(v.At(1), 20);
  EXPECT_EQ(v.At(-1), 10);
  EXPECT_EQ(v.At(2), 10);
  EXPECT_EQ(s_nCloses[0], 2);
  cEdVector<int> ed;
  ed.At(0) = 0;  // an empty vector hands out a usable element
  EXPECT_EQ(s_nCloses[1], 1);
  cCheckedList<int> l{1, 2, 3};
  EXPECT_EQ(l.At(2), 3);
  // Both bad indexes get the same element, so a write through d1 would show in d2.
  int& d1 = l.At(5);
  int& d2 = l.At(-1);
  EXPECT_EQ(&d1, &d2);
  cCheckedVector<int> f(3);
  f.Fill(7);
  EXPECT_EQ(f, (std::vector<int>{7, 7, 7}));
  std::string report = testing_util::ReadText("checked_report.txt");
  EXPECT_NE(report.find("err V[-1] ( 2 , 4 )\n"), std::string::npos);
  EXPECT_NE(report.find("err V[2] ( 2 , 4 )\n"), std::string::npos);
  EXPECT_NE(report.find("err V[0] ( 0 , 4 )\n"), std::string::npos);
  EXPECT_NE(report.find("err L[5] ( 3 , 4 )\n"), std::string::npos);
  SetCloseMainWindowAction(CLOSE_POST, nullptr);
  SetCloseMainWindowAction(CLOSE_DESTROY, nullptr);
}
