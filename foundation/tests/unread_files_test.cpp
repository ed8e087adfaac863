// The marks of files that could not be read: kept for the whole run however
// many files fail, and only a load that reads the file or a save that writes
// it forgets one.
#include "foundation/unread_files.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/safe_save.h"
#include "tools/testing/file_bytes.h"

namespace {

class cMarkedSetting : public cSerialRecord {
 public:
  int32_t m_nValue = 0;
  cMarkedSetting() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddField(&m_nValue);
  }
};

std::string RankingName(int n) { return "user_data\\story\\w" + std::to_string(n) + ".rkg"; }

TEST(UnreadFileMarks, NoMarkIsDroppedHoweverManyFilesFail) {
  testing_util::cScratchWork work("unread_marks", {"user_data/story"});
  const char* options = "user_data\\Option.dat";
  cMarkedSetting setting;
  setting.m_nValue = 7;
  ASSERT_EQ(setting.SaveFile(options), 1);
  const testing_util::Bytes old = testing_util::ReadAll(options);
  // Read first, then a folder of rankings that a backup program holds, and a
  // name longer than any path the system gives.
  NoteLoadResult(options, LOAD_FAILED);
  constexpr int kRankings = 200;
  for (int n = 0; n < kRankings; ++n) NoteLoadResult(RankingName(n).c_str(), LOAD_FAILED);
  const std::string longName = "user_data\\" + std::string(3000, 'x') + ".dat";
  NoteLoadResult(longName.c_str(), LOAD_FAILED);

  EXPECT_EQ(IsUnreadFile(options), 1) << "the first file lost its mark";
  EXPECT_EQ(IsUnreadFile("USER_DATA/option.DAT"), 1) << "another name of the same file";
  for (int n = 0; n < kRankings; ++n) EXPECT_EQ(IsUnreadFile(RankingName(n).c_str()), 1) << n;
  EXPECT_EQ(IsUnreadFile(longName.c_str()), 1);
  EXPECT_EQ(IsUnreadFile("user_data\\Window.dat"), 0);
  setting.m_nValue = 0;
  EXPECT_EQ(AutoSaveRecordFile(setting, options, RecordFileCheck<cMarkedSetting>), -1);
  EXPECT_EQ(testing_util::ReadAll(options), old);

  // One ranking read at last, another written by a save: the rest stay marked.
  NoteLoadResult(RankingName(0).c_str(), LOAD_WHOLE);
  EXPECT_EQ(IsUnreadFile(RankingName(0).c_str()), 0);
  ASSERT_EQ(SaveRecordFileSafely(setting, RankingName(1).c_str(), RecordFileCheck<cMarkedSetting>), 1);
  EXPECT_EQ(IsUnreadFile(RankingName(1).c_str()), 0) << "a save that wrote the file forgets it";
  EXPECT_EQ(IsUnreadFile(RankingName(2).c_str()), 1);
  EXPECT_EQ(IsUnreadFile(options), 1);
  // A save the user chose writes the file; the program's own saves may then
  // follow it.
  ASSERT_EQ(SaveRecordFileSafely(setting, options, RecordFileCheck<cMarkedSetting>), 1);
  EXPECT_EQ(IsUnreadFile(options), 0);
  setting.m_nValue = 3;
  EXPECT_EQ(AutoSaveRecordFile(setting, options, RecordFileCheck<cMarkedSetting>), 1);

  for (int n = 0; n < kRankings; ++n) ForgetUnreadFile(RankingName(n).c_str());
  ForgetUnreadFile(longName.c_str());
}

// Double-byte names are compared as the system compares them: the second
// byte of a character is no letter to fold, nor a separator.
TEST(UnreadFileMarks, TheSecondByteOfACharacterIsTakenAsItStands) {
  // "ソ" is 83 5C: its second byte is a backslash; "ア" is 83 41, "ー" 81 5B.
  const char* so = "user_data\\\x83\x5C.dat";
  const char* a = "user_data\\\x83\x41.dat";
  NoteLoadResult(so, LOAD_FAILED);
  NoteLoadResult(a, LOAD_FAILED);
  EXPECT_EQ(IsUnreadFile("user_data/\x83\x5C.dat"), 1);
  EXPECT_EQ(IsUnreadFile("user_data\\\x83/.dat"), 0) << "a separator where the character's byte stood";
  EXPECT_EQ(IsUnreadFile("user_data\\\x83\x61.dat"), 0) << "a lower-case second byte is another character";
  ForgetUnreadFile(so);
  EXPECT_EQ(IsUnreadFile(so), 0);
  EXPECT_EQ(IsUnreadFile(a), 1);
  ForgetUnreadFile(a);
}

}  // namespace
