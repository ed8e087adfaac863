/*
 * Tests how a table of named records becomes the rows of a list, through MakeNameList and the
 * three palette functions. Table builds the input and Rows turns the result into std::string for
 * comparison.
 */
#include "editor/commands/name_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/db_records.h"

namespace {

// Adds one record per name in the given order, so a name's position is its entry number.
template <class T>
cCheckedVector<T> Table(std::vector<const char*> names) {
  cCheckedVector<T> table;
  for (const char* name : names) {
    T record;
    record.m_Name = name;
    table.push_back(record);
  }
  return table;
}

std::vector<std::string> Rows(const std::vector<cString>& list) { return {list.begin(), list.end()}; }

}  // namespace

TEST(NameListTest, FirstTextStartDigitsAndOffset) {
  const cCheckedVector<cDbAnime> anime = Table<cDbAnime>({"", "歩き", "走り"});
  // The number shown is the entry plus the offset: entry 1 with offset 1 and three digits reads
  // "002 歩き". A first text replaces the whole start row, number included.
  struct Case {
    const char* lpFirst;
    int nStart;
    int nDigits;
    int nOffset;
    std::vector<std::string> Rows;
  } cases[] = {
      // The movement dialogs' animation list.
      {"なし", 0, 2, 0, {"なし", "01 歩き", "02 走り"}},
      // Entry 0 not offered.
      {nullptr, 1, 3, 0, {"001 歩き", "002 走り"}},
      // Numbered from 1 with entry 0 shown by number.
      {nullptr, 0, 3, 1, {"001 ", "002 歩き", "003 走り"}},
      // A first text stands for the start entry, whatever it is.
      {"先頭", 1, 1, 0, {"先頭", "2 走り"}},
      {"なし", 3, 2, 0, {}},
      {"なし", 7, 2, 0, {}},
  };
  for (const Case& c : cases) {
    // The old row must be gone afterwards, also when the start lies past the three entries and the
    // list ends up empty.
    std::vector<cString> out = {"古い行"};
    MakeNameList(out, anime, c.lpFirst, c.nStart, c.nDigits, c.nOffset);
    EXPECT_EQ(Rows(out), c.Rows) << (c.lpFirst ? c.lpFirst : "-") << " " << c.nStart;
  }
}

TEST(NameListTest, TableOfOnlyEntryZeroGivesOneRow) {
  std::vector<cString> out;
  MakeNameList(out, Table<cDbSound>({""}), "なし", 0, 2, 0);
  EXPECT_EQ(Rows(out), std::vector<std::string>{"なし"});
  // The first text wins over entry 0's own name, so ドラム does not appear.
  MakeNameList(out, Table<cDbBgm>({"ドラム"}), "BGMの停止", 0, 2, 0);
  EXPECT_EQ(Rows(out), std::vector<std::string>{"BGMの停止"});
}

// Palette rows start at entry 1 with three digits, so a table holding entry 0 alone gives an empty
// list.
TEST(NameListTest, PaletteListsSkipEntryZero) {
  std::vector<cString> out;
  MakeCharaNameList(out, Table<cEdChara>({"固定", "スライム", "カエル"}));
  EXPECT_EQ(Rows(out), (std::vector<std::string>{"001 スライム", "002 カエル"}));
  MakeItemNameList(out, Table<cEdItem>({"固定"}));
  EXPECT_TRUE(out.empty());
  MakeBlockNameList(out, Table<cEdBlock>({"固定", "レンガ"}));
  EXPECT_EQ(Rows(out), std::vector<std::string>{"001 レンガ"});
}
