// The options record and user_data\Option.dat.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/option_data.h"
#include "game/shell/tests/shell_double.h"
#include "tools/testing/file_bytes.h"

namespace {

using testing_util::Bytes;
using testing_util::PutString;
using testing_util::PutU32;

// Lays out the options file by hand, so that the tests compare SaveFile and LoadOptionData with
// bytes that neither of them made: two leading numbers, the four settings, a 1 and the name. A
// negative setting is stored as its 32-bit pattern and reads back negative.
Bytes OptionFile(int color, int bgm, int se, int kind, const std::string& name) {
  Bytes b;
  PutU32(b, 776);
  PutU32(b, 4);
  for (int v : {color, bgm, se, kind}) PutU32(b, static_cast<uint32_t>(v));
  PutU32(b, 1);
  PutString(b, name);
  return b;
}

class OptionFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetShellDoubles(); }
  cSceneFolder m_Folder;
};

TEST_F(OptionFileTest, DefaultsAndAMissingFile) {
  cOptionData o;
  o.m_nSeLevel = 2;
  // A missing file returns 0 and leaves the record alone: the level stays 2 and does not fall back
  // to the default 7.
  EXPECT_EQ(0, LoadOptionData(o, kOptionDataPath));
  EXPECT_EQ(2, o.m_nSeLevel);
  cOptionData d;
  EXPECT_EQ(0, d.m_nMenuColor);
  EXPECT_EQ(1, d.m_bBgm);
  EXPECT_EQ(7, d.m_nSeLevel);
  EXPECT_EQ(0, d.m_nRankingEntryKind);
  EXPECT_EQ("aaa", d.m_strRankingName);
}

TEST_F(OptionFileTest, WrittenFileReadsBackWithTheSameFiveValues) {
  cOptionData o;
  o.m_nMenuColor = 23;
  o.m_bBgm = 0;
  o.m_nSeLevel = 10;
  o.m_nRankingEntryKind = 3;
  o.m_strRankingName = "名zz";
  ASSERT_EQ(1, o.SaveFile(kOptionDataPath));
  // Compares the whole file, so a change in field order or size fails even if reading and writing
  // still agree.
  EXPECT_EQ(OptionFile(23, 0, 10, 3, "名zz"), testing_util::ReadAll(kOptionDataPath));
  cOptionData back;
  ASSERT_EQ(1, LoadOptionData(back, kOptionDataPath));
  EXPECT_EQ(23, back.m_nMenuColor);
  EXPECT_EQ(0, back.m_bBgm);
  EXPECT_EQ(10, back.m_nSeLevel);
  EXPECT_EQ(3, back.m_nRankingEntryKind);
  EXPECT_EQ("名zz", back.m_strRankingName);
}

TEST_F(OptionFileTest, ValuesReadAreBroughtIntoTheirRanges) {
  struct Case {
    int color, bgm, se, kind;
    std::string name;
    int wantColor, wantBgm, wantSe, wantKind;
    std::string wantName;
  };
  // Numbers go to the nearest limit: 24 becomes 23, and -3 becomes 0. The music switch turns any
  // non-zero value, even -5, into 1. Names keep three characters, double-byte ones counting one
  // each, and end at a line break.
  const Case cases[] = {
      {24, 1, 11, 4, "abcd", 23, 1, 10, 3, "abc"},
      {-1, -5, -3, -2, "ab", 0, 1, 0, 0, "ab"},
      {7, 2, 5, 1, "漢字かなz", 7, 1, 5, 1, "漢字か"},
      {0, 0, 0, 0, "a\nb", 0, 0, 0, 0, "a"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(testing_util::WriteAll(kOptionDataPath, OptionFile(c.color, c.bgm, c.se, c.kind, c.name)));
    cOptionData o;
    ASSERT_EQ(1, LoadOptionData(o, kOptionDataPath));
    EXPECT_EQ(c.wantColor, o.m_nMenuColor);
    EXPECT_EQ(c.wantBgm, o.m_bBgm);
    EXPECT_EQ(c.wantSe, o.m_nSeLevel);
    EXPECT_EQ(c.wantKind, o.m_nRankingEntryKind);
    EXPECT_EQ(c.wantName, o.m_strRankingName);
  }
}

TEST_F(OptionFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  cOptionData o;
  ASSERT_EQ(1, o.SaveFile(kOptionDataPath));
  const Bytes before = testing_util::ReadAll(kOptionDataPath);
  // A folder that bears the name of the temporary file makes the write fail before Option.dat is
  // touched.
  ASSERT_EQ(1, MakeFolder("user_data\\Option.dat.tmp"));
  cOptionSceneSaves saves;
  // Enter gets the options before the change, so Save sees a level that differs.
  saves.Enter(o);
  o.m_nSeLevel = 1;
  EXPECT_EQ(0, saves.Save(o, kOptionDataPath));
  EXPECT_EQ(before, testing_util::ReadAll(kOptionDataPath));
  ASSERT_EQ(1u, g_FakeShell.vBoxes.size());
  EXPECT_EQ(
      "user_data\\Option.dat の保存に失敗しました！\n一時ファイルを作る場所に同じ名前のフォルダー user_data\\Option.dat.tmp "
      "があるため、保存できません。このフォルダーを移すか名前を変えてから保存して下さい。",
      g_FakeShell.vBoxes[0]);
}

TEST(CutToChars, ADoubleByteCharacterCountsOne) {
  EXPECT_EQ("abc", CutToChars("abcd", 3));
  EXPECT_EQ("あいう", CutToChars("あいうえ", 3));
  // Single and double-byte characters mix: the cut falls after three characters, not after three
  // bytes.
  EXPECT_EQ("aあb", CutToChars("aあbc", 3));
  EXPECT_EQ("", CutToChars("", 3));
  EXPECT_EQ("", CutToChars(nullptr, 3));
}

}  // namespace
