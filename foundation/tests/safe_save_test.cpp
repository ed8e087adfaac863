#include "foundation/safe_save.h"

#include <gtest/gtest.h>

#include "foundation/file_io.h"
#include "foundation/record.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

class cPair : public cSerialRecord {
 public:
  int32_t m_a = 0;
  std::string m_s;
  cPair() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddField(&m_a);
    AddStringField(&m_s);
  }
};

const Bytes kOld = {1, 2, 3};

}  // namespace

// Under Wine the target exists, so the move goes through the step-aside road.
TEST(SafeSave, ReplacesTheFileOnlyWhenTheWholeWriteSucceeded) {
  const std::string dir = ScratchDir("safe_save");
  const std::string path = dir + "\\f.dat";
  struct Case {
    const char* name;
    int writerResult;
    bool replaced;
  } cases[] = {{"writer succeeds", 1, true}, {"writer fails", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteAll(path, kOld));
    const int ok = SaveDataFileSafely(path.c_str(), [&](FILE* fp) {
      WriteValue(fp, int32_t{77});
      return c.writerResult;
    });
    EXPECT_EQ(c.replaced ? 1 : 0, ok);
    const Bytes now = ReadAll(path);
    if (c.replaced) {
      EXPECT_EQ((Bytes{0x08, 0x03, 0, 0, 77, 0, 0, 0}), now);
    } else {
      EXPECT_EQ(kOld, now);
    }
    EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
    EXPECT_FALSE(FileExists((path + ".old").c_str()));
  }
}

TEST(SafeSave, RecordInAMissingFolderFailsAndLeavesNothing) {
  const std::string dir = ScratchDir("safe_save_missing");
  cPair r;
  r.m_a = 5;
  r.m_s = "ab";
  EXPECT_EQ(0, SaveRecordFileSafely(r, (dir + "\\no\\f.dat").c_str()));

  const std::string path = dir + "\\r.dat";
  ASSERT_EQ(1, SaveRecordFileSafely(r, path.c_str()));
  cPair back;
  ASSERT_EQ(1, back.LoadFile(path.c_str()));
  EXPECT_EQ(5, back.m_a);
  EXPECT_EQ("ab", back.m_s);
}

TEST(SafeSave, ReplaceFileWithKeepsTheTargetWhenTheSourceIsMissing) {
  const std::string dir = ScratchDir("safe_save_replace");
  const std::string to = dir + "\\to.dat";
  ASSERT_TRUE(WriteAll(to, kOld));
  EXPECT_EQ(0, ReplaceFileWith((dir + "\\none.dat").c_str(), to.c_str()));
  EXPECT_EQ(kOld, ReadAll(to));
}
