// The file layer's answers when a question to the system fails, the driver
// description's settle step, and long lists in a box.
#include "foundation/saved_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/dxdiag_snapshot.h"
#include "foundation/log.h"
#include "foundation/long_list.h"
#include "tools/testing/failed_questions.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/saved_file_cases.h"

using namespace testing_util;
using namespace saved_file_cases;

namespace {

// Each question with one failed call of its kind: EIO and EACCES are no
// answer (never "absent", "empty", "0 bytes" or "different"); EINTR, as a
// signal interrupts a call, is asked again and answers as without it.
TEST(FileQueries, AQuestionThatFailsIsNoAnswer) {
  cScratchWork work("file_queries", {"folder/inner"});
  ASSERT_TRUE(WriteAll("folder\\a.dat", Bytes(100, 7)));
  ASSERT_TRUE(WriteAll("folder\\b.dat", Bytes(100, 7)));
  ASSERT_TRUE(WriteAll("folder\\half.dat", Bytes(50, 7)));
  const auto bytesLeft = [] {
    FILE* fp = OpenFile("folder\\a.dat", "rb");
    const int64_t left = BytesLeft(fp);
    CloseStream(fp);
    return std::to_string(left);
  };
  struct Query {
    const char* name;
    int call;
    std::function<std::string()> ask;  // the answer as text
    const char* answer;                // without a fault
    const char* unknown;               // when the call failed
  } queries[] = {
      {"a file's facts", CALL_STAT, [] { return std::to_string(FileFacts("folder\\a.dat").nKind); }, "1", "-1"},
      {"a file that is there", CALL_STAT, [] { return std::to_string(FileExists("folder\\a.dat")); }, "1", "-1"},
      {"a file that is not", CALL_STAT, [] { return std::to_string(FileExists("folder\\none.dat")); }, "0", "-1"},
      {"a folder", CALL_STAT, [] { return std::to_string(IsFolder("folder")); }, "1", "-1"},
      {"a time", CALL_STAT, [] { return std::to_string(FileFacts("folder\\a.dat").nModified > 0); }, "1", "0"},
      {"one file, two names", CALL_STAT, [] { return std::to_string(IsSameFile("folder\\a.dat", "folder\\..\\folder\\a.dat")); },
       "1", "-1"},
      {"a file that can be read", CALL_STAT, [] { return std::string(UnreadableReason("folder\\a.dat") ? "no" : "yes"); },
       "yes", "no"},
      {"the size", CALL_FSTAT, bytesLeft, "100", "-1"},
      {"the position", CALL_SEEK, bytesLeft, "100", "-1"},
      // A reader's own position and moves: each one that fails is counted,
      // so that the load that met it fails as a read, and ends the read:
      // nothing after it is taken from the wrong place.
      {"a reader's position", CALL_SEEK,
       [] {
         FILE* fp = OpenFile("folder\\a.dat", "rb");
         char head[10];
         ReadBytes(fp, head, sizeof(head));
         const cLoadCheck check;
         const int64_t at = StreamPosition(fp);
         const int result = check.Result(fp);
         CloseStream(fp);
         return std::to_string(at) + " " + std::to_string(result);
       },
       "10 1", "-1 -5"},
      {"a reader's move", CALL_SEEK,
       [] {
         FILE* fp = OpenFile("folder\\a.dat", "rb");
         const cLoadCheck check;
         const int moved = SeekStream(fp, 96, SEEK_SET);
         uint32_t tail = 1;
         ReadValue(fp, tail);
         const int result = check.Result(fp);
         CloseStream(fp);
         return std::to_string(moved) + " " + std::to_string(tail) + " " + std::to_string(result);
       },
       "1 117901063 1", "0 1 -5"},
      {"a listing's opening", CALL_OPENDIR,
       [] {
         std::vector<std::string> files, folders;
         const int listed = ListFolder("folder", &files, &folders);
         return std::to_string(listed) + " " + std::to_string(files.size()) + " " + std::to_string(folders.size());
       },
       "1 3 1", "-1 0 0"},
      {"a listing's entry", CALL_READDIR,
       [] {
         std::vector<std::string> files;
         return std::to_string(ListFolder("folder", &files, nullptr));
       },
       "1", "-1"},
      {"a listed entry's facts", CALL_STAT,
       [] {
         std::vector<std::string> files;
         return std::to_string(ListFolder("folder", &files, nullptr));
       },
       "1", "-1"},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(q.name);
    EXPECT_EQ(q.ask(), q.answer);
    for (const int error : {EIO, EACCES, EINTR}) {
      SCOPED_TRACE(error);
      cFileFaults faults;
      faults.nFailCall = q.call;
      faults.nFailCallAt = 0;
      faults.nCallError = error;
      SetFileFaults(&faults);
      const std::string answer = q.ask();
      SetFileFaults(nullptr);
      EXPECT_EQ(answer, error == EINTR ? q.answer : q.unknown);
    }
  }
  // A read that met an unanswered size failed: it is no damage.
  cFileFaults faults;
  faults.nFailCall = CALL_FSTAT;
  faults.nFailCallAt = 0;
  SetFileFaults(&faults);
  const cLoadCheck check;
  FILE* fp = OpenFile("folder\\a.dat", "rb");
  BytesLeft(fp);
  const int result = check.Result(fp);
  CloseStream(fp);
  SetFileFaults(nullptr);
  EXPECT_EQ(result, LOAD_FAILED);
  // Bytes that could not be compared are not called equal or different.
  faults = cFileFaults();
  faults.lpUnreadable = "folder\\b.dat";
  SetFileFaults(&faults);
  EXPECT_EQ(FileBytesBegin("folder\\a.dat", "folder\\b.dat", true), -1);
  SetFileFaults(nullptr);
  EXPECT_EQ(FileBytesBegin("folder\\a.dat", "folder\\b.dat", true), 1);
  EXPECT_EQ(FileBytesBegin("folder\\a.dat", "folder\\half.dat", false), 1);
  EXPECT_EQ(FileBytesBegin("folder\\a.dat", "folder\\none.dat", false), 0);
}

// A question about a stream that fails stops that stream's read where it
// stands, the bytes its buffer still holds too, until it closes: a stream
// beside it reads on, and one opened after it is read whole, however the
// stopped one was closed (the Windows C library gives a new stream the place
// of the last one closed).
TEST(FileQueries, AFailedQuestionStopsItsStreamAlone) {
  cScratchWork work("file_stops");
  Bytes bytes(100);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  ASSERT_TRUE(WriteAll("a.dat", bytes));
  const auto readsWhole = [&](FILE* fp) {
    Bytes read(bytes.size() + 1);
    const size_t n = ReadBytes(fp, read.data(), read.size());
    read.resize(n);
    return read == bytes && !StreamFailed(fp);
  };
  const struct {
    const char* name;
    int (*close)(FILE*);
  } closings[] = {{"CloseStream", CloseStream}, {"fclose", fclose}};
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.name);
    FILE* fp = OpenFile("a.dat", "rb");
    FILE* beside = OpenFile("a.dat", "rb");
    ASSERT_TRUE(fp && beside);
    uint8_t head[10];
    ASSERT_EQ(ReadBytes(fp, head, sizeof(head)), sizeof(head));
    cFileFaults faults;
    faults.nFailCall = CALL_FSTAT;
    faults.nFailCallAt = 0;
    SetFileFaults(&faults);
    EXPECT_EQ(BytesLeft(fp), -1);
    SetFileFaults(nullptr);
    uint32_t value = 1;
    EXPECT_FALSE(ReadValue(fp, value));
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(AtStreamEnd(fp));
    EXPECT_TRUE(StreamFailed(fp));
    EXPECT_EQ(BytesLeft(fp), -1);
    EXPECT_TRUE(readsWhole(beside));
    CloseStream(beside);
    closing.close(fp);
    FILE* next = OpenFile("a.dat", "rb");
    ASSERT_TRUE(next);
    EXPECT_EQ(BytesLeft(next), 100);
    EXPECT_TRUE(readsWhole(next));
    CloseStream(next);
  }
}

// A move never replaces what stands at its target, even where the name
// was found free a moment before or the question failed.
TEST(FileQueries, AMoveNeverReplacesAFile) {
  cScratchWork work("file_moves");
  ASSERT_TRUE(WriteAll("a.dat", Bytes{1}));
  ASSERT_TRUE(WriteAll("b.dat", Bytes{2}));
  EXPECT_EQ(MoveFileTo("a.dat", "b.dat"), 0);
  EXPECT_EQ(ReadAll("a.dat"), Bytes{1});
  EXPECT_EQ(ReadAll("b.dat"), Bytes{2});
  EXPECT_EQ(MoveFileTo("a.dat", "c.dat"), 1);
  EXPECT_EQ(ReadAll("c.dat"), Bytes{1});
}

// A whole file read at once, and why one was not: an empty file is read
// (there is nothing to read it into), a missing one was not opened, and a
// size the system could not give, or a read that failed, is no file read.
TEST(FileQueries, AWholeFileIsReadOrToldWhyNot) {
  cScratchWork work("file_bytes");
  ASSERT_TRUE(WriteAll("empty.dat", Bytes{}));
  ASSERT_TRUE(WriteAll("full.dat", Bytes(100, 7)));
  std::vector<uint8_t> out(3, 1);
  int why = -1;
  EXPECT_EQ(ReadFileBytes("empty.dat", &out, &why), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(ReadFileBytes("full.dat", &out), 1);
  EXPECT_EQ(out, std::vector<uint8_t>(100, 7));
  EXPECT_EQ(ReadFileBytes("none.dat", &out, &why), 0);
  EXPECT_EQ(why, FILEBYTES_NOT_OPENED);
  for (const int kind : {CALL_FSTAT, CALL_SEEK}) {
    ForEachFailedCall(kind, EIO, [&](const cFileFaults& faults) {
      SetFileFaults(&faults);
      const int read = ReadFileBytes("full.dat", &out, &why);
      SetFileFaults(nullptr);
      if (read) EXPECT_EQ(out.size(), 100u);
      else EXPECT_EQ(why, FILEBYTES_NOT_READ);
    });
  }
#ifndef _WIN32
  // (Read faults are obeyed natively.)
  cFileFaults faults;
  faults.lpFlaky = "full.dat";
  faults.nFailReadAt = 0;
  SetFileFaults(&faults);
  EXPECT_EQ(ReadFileBytes("full.dat", &out, &why), 0);
  SetFileFaults(nullptr);
  EXPECT_EQ(why, FILEBYTES_NOT_READ);
  EXPECT_TRUE(out.empty());
#endif
}

TEST(SavedFile, TheDriverDescriptionSettlesWhatItsCutSaveLeft) {
  cScratchWork work("saved_display", {"user_data"});
  cSavedKind display;
  display.name = "Display.dat";
  display.path = "user_data\\Display.dat";
  auto packed = [](const char* version) {
    DxDiagSnapshot snap;
    snap.bSystemInfo = 1;
    snap.strDirectXVersion = version;
    const std::string b = PackKeptDisplay("driver", snap);
    return Bytes(b.begin(), b.end());
  };
  display.older = packed("older");
  display.newer = packed("newer");
  static std::string s_Read;
  display.load = [path = display.path] {
    DxDiagSnapshot snap;
    const bool read = ReadKeptDisplayFile(path.c_str(), "driver", &snap);
    s_Read = snap.strDirectXVersion;
    return ReadOrNot(read);
  };
  display.loadedNewer = [] { return s_Read == "newer" ? 1 : 0; };
  display.bTellsFailure = false;
  RunSavedFileCases(display);
}

// However many files a box names, it stays on the screen: about ten of them,
// then how many more, and the report holds them all.
TEST(LongList, ABoxNamesTheFirstAndTheReportAll) {
  cScratchWork work("long_list");
  ASSERT_EQ(InitReport("report.txt"), 1);
  std::vector<std::string> few = {"a", "b"};
  EXPECT_EQ(BoxListText(few, "\n", "files"), "a\nb");
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back("data\\file" + std::to_string(i) + ".dat");
  const std::string text = BoxListText(many, "\n", "files");
  EXPECT_EQ(text.rfind("data\\file0.dat\ndata\\file1.dat\n", 0), 0u) << text;
  EXPECT_NE(text.find("data\\file9.dat\nほか 30 件（すべて report.txt に書き出しました）"), std::string::npos) << text;
  EXPECT_EQ(text.find("data\\file10.dat"), std::string::npos);
  // Long entries: fewer of them, by their lines.
  std::vector<std::string> paragraphs(12, "one\ntwo\nthree\nfour\nfive");
  const std::string shortText = BoxListText(paragraphs, "\n\n", "notices");
  EXPECT_NE(shortText.find("ほか 8 件"), std::string::npos) << shortText;
  // Eleven names: the one more takes the line that saying so would.
  many.resize(11);
  EXPECT_EQ(BoxListText(many, "\n", "files").find("ほか"), std::string::npos);
  const std::string report = ReadText("report.txt");
  for (int i = 0; i < 40; ++i) EXPECT_NE(report.find("data\\file" + std::to_string(i) + ".dat"), std::string::npos) << i;
}

}  // namespace
