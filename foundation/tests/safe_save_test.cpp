#include "foundation/safe_save.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// A save made as the program ends, as the editor's windows save their
// settings when they close: by then the runtime may have destroyed what the
// thread kept of an earlier save. A save that fails there ends the program
// with an error, which fails the test program.
struct cSaveAsTheProgramEnds {
  std::string m_strFolder;
  ~cSaveAsTheProgramEnds() {
    if (m_strFolder.empty()) return;
    const auto write = [](FILE* fp) {
      WriteValue(fp, int32_t{1});
      return 1;
    };
    const int saved = SaveDataFileSafely((m_strFolder + "\\at_end.dat").c_str(), write);
    const int refused = SaveDataFileSafely((m_strFolder + "\\missing\\at_end.dat").c_str(), write);
    if (saved != 1 || refused != 0 || !*SaveFailureReason()) {
      fprintf(stderr, "a save as the program ended went wrong\n");
      _Exit(1);
    }
  }
} s_SaveAsTheProgramEnds;

}  // namespace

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

// Every way a write can fail leaves the old file byte for byte and nothing
// beside it, and tells why. The write budget and the failing close are the
// native file layer's; moves and read-only files fail everywhere.
TEST(SafeSave, AFailedWriteFlushCloseOrMoveKeepsTheOldFile) {
  const std::string dir = ScratchDir("safe_save_faults");
  const std::string path = dir + "\\f.dat";
  const Bytes fresh(5000, 7);  // larger than a buffer under faults: written in several pieces
  struct Case {
    const char* name;
    cFileFaults faults;
    bool readOnly;
    bool needsFaultyWrites;
    const char* reason;
  } cases[] = {
      {"nothing written", {0, false, false}, false, true, "ディスクの空き容量が足りない"},
      {"cut in the middle", {1000, false, false}, false, true, "ディスクの空き容量が足りない"},
      {"the last flush", {4999, false, false}, false, true, "ディスクの空き容量が足りない"},
      {"the close", {-1, true, false}, false, true, "ディスクの空き容量が足りない"},
      {"the move", {-1, false, true}, false, false, "置き換えられません"},
      {"read-only", {}, true, false, "読み取り専用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
#ifndef __GLIBC__
    if (c.needsFaultyWrites) continue;
#endif
    ASSERT_TRUE(WriteAll(path, kOld));
    SetReadOnly(path, c.readOnly);
    SetFileFaults(&c.faults);
    const int ok = SaveFileSafely(path.c_str(), [&](FILE* fp) {
      for (uint8_t b : fresh) fputc(b, fp);
      return 1;
    });
    SetFileFaults(nullptr);
    SetReadOnly(path, false);
    EXPECT_EQ(0, ok);
    EXPECT_EQ(kOld, ReadAll(path));
    EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
    EXPECT_NE(std::string(SaveFailureReason()).find(c.reason), std::string::npos) << SaveFailureReason();
    EXPECT_EQ(SaveFailureText(path.c_str()).find(path + " の保存に失敗しました！\n"), 0u);
  }
  // The same save without a fault goes through.
  EXPECT_EQ(1, SaveFileSafely(path.c_str(), [&](FILE* fp) { return fwrite(fresh.data(), 1, fresh.size(), fp) == fresh.size(); }));
  EXPECT_EQ(fresh, ReadAll(path));
}

// A read-only file that would get the bytes it holds is left alone without a
// word: only what changed is written. Leftovers of earlier saves never block
// a later one.
TEST(SafeSave, UnchangedFilesAreNotWrittenAndLeftoversGiveWay) {
  const std::string dir = ScratchDir("safe_save_unchanged");
  const std::string path = dir + "\\f.dat";
  auto save = [&](int32_t v) {
    return SaveDataFileSafely(path.c_str(), [v](FILE* fp) {
      WriteValue(fp, v);
      return 1;
    });
  };
  ASSERT_EQ(1, save(5));
  const Bytes five = ReadAll(path);
  SetReadOnly(path, true);
  EXPECT_EQ(1, save(5)) << "nothing to write";
  EXPECT_EQ(0, save(6));
  EXPECT_NE(std::string(SaveFailureReason()).find("読み取り専用"), std::string::npos);
  EXPECT_EQ(five, ReadAll(path));
  EXPECT_TRUE(IsReadOnlyFile(path.c_str()));
  SetReadOnly(path, false);

  // A temporary file and a step-aside copy of older builds, both read-only.
  for (const char* leftover : {".tmp", ".old"}) {
    ASSERT_TRUE(WriteAll(path + leftover, kOld));
    SetReadOnly(path + leftover, true);
  }
  EXPECT_EQ(1, save(7));
  EXPECT_EQ((Bytes{0x08, 0x03, 0, 0, 7, 0, 0, 0}), ReadAll(path));
  EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
  EXPECT_EQ(1, save(8)) << "the old aside does not block the next save";
  SetReadOnly(path + ".old", false);
}

TEST(SafeSave, ASaveAsTheProgramEndsFindsItsReasonWhole) {
  const std::string dir = ScratchDir("safe_save_at_end");
  // A failure first, so that the thread holds a long reason.
  EXPECT_EQ(0, SaveDataFileSafely((dir + "\\missing\\f.dat").c_str(), [](FILE*) { return 1; }));
  EXPECT_GT(strlen(SaveFailureReason()), 15u);
  s_SaveAsTheProgramEnds.m_strFolder = dir;
}
