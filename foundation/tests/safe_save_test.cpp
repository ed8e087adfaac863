#include "foundation/safe_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "foundation/file_io.h"
#include "foundation/frame_clock.h"
#include "foundation/record.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"
#include "tools/testing/failed_questions.h"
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

// The check of the tests' own files, which no loader reads: one read to its
// end holds no whole file, so that what an earlier save left gives way.
int ReadToEndCheck(const char* path) {
  FILE* fp = OpenFile(path, "rb");
  if (!fp) return LoadOpenFailure(path);
  char buf[4096];
  while (fread(buf, 1, sizeof(buf), fp) > 0) {
  }
  const int failed = ferror(fp);
  fclose(fp);
  return failed ? LOAD_FAILED : LOAD_DAMAGED;
}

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
    const int saved = SaveDataFileSafely((m_strFolder + "\\at_end.dat").c_str(), ReadToEndCheck, write);
    const int refused = SaveDataFileSafely((m_strFolder + "\\missing\\at_end.dat").c_str(), ReadToEndCheck, write);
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
    const int ok = SaveDataFileSafely(path.c_str(), ReadToEndCheck, [&](FILE* fp) {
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
  EXPECT_EQ(0, SaveRecordFileSafely(r, (dir + "\\no\\f.dat").c_str(), RecordFileCheck<cPair>));

  const std::string path = dir + "\\r.dat";
  ASSERT_EQ(1, SaveRecordFileSafely(r, path.c_str(), RecordFileCheck<cPair>));
  cPair back;
  ASSERT_EQ(1, back.LoadFile(path.c_str()));
  EXPECT_EQ(5, back.m_a);
  EXPECT_EQ("ab", back.m_s);
}

// A save that cannot make its file names what stands in the way, or the
// folder that is not there, instead of a full disk: nothing is made, and
// nothing in the way is touched.
TEST(SafeSave, WhatStandsInTheWayIsNamed) {
  const std::string dir = ScratchDir("safe_save_in_the_way");
  const struct {
    const char* name;
    const char* folder;  // made before the save
    const char* file;    // written before the save
    const char* path;
    const char* reason;  // the whole reason, `dir` written as %s
  } cases[] = {
      {"a folder where the temporary file goes", "f.dat.tmp", nullptr, "f.dat",
       "一時ファイルを作る場所に同じ名前のフォルダー %s\\f.dat.tmp があるため、保存できません。"
       "このフォルダーを移すか名前を変えてから保存して下さい。"},
      {"a folder where the file goes", "g.dat", nullptr, "g.dat",
       "同じ名前のフォルダーがあるため、ファイルとして保存できません。フォルダーを移すか名前を変えてから保存して下さい。"},
      {"a missing folder", nullptr, nullptr, "typo\\f.dat",
       "保存先のフォルダー %s\\typo がありません。フォルダー名を確かめて下さい。"},
      {"a file where the folder goes", nullptr, "plain", "plain\\f.dat",
       "保存先のフォルダー %s\\plain がフォルダーではなくファイルです。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.folder) {
      ASSERT_EQ(MakeFolder((dir + "\\" + c.folder).c_str()), 1);
    }
    if (c.file) {
      ASSERT_TRUE(WriteAll(dir + "\\" + c.file, kOld));
    }
    const std::string path = dir + "\\" + c.path;
    for (const bool noThread : {false, true}) {
      cFileFaults faults;
      faults.bNoStreamThread = noThread;
      SetFileFaults(&faults);
      EXPECT_EQ(0, SaveFileSafely(path.c_str(), ReadToEndCheck, [](FILE* fp) { return fputc(1, fp) != EOF; }));
      SetFileFaults(nullptr);
      EXPECT_EQ(std::string(SaveFailureReason()), FormatString(c.reason, dir.c_str()));
      EXPECT_EQ(SaveFailedToOpen(), 1);
      EXPECT_FALSE(FileExists((path + ".tmp").c_str()) && !IsFolder((path + ".tmp").c_str()));
    }
    if (c.folder) {
      EXPECT_TRUE(IsFolder((dir + "\\" + c.folder).c_str()));
    }
    if (c.file) {
      EXPECT_EQ(ReadAll(dir + "\\" + c.file), kOld);
    }
  }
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
  // With the comparison on a thread of its own, and without one, where the
  // new bytes are compared once they are all in the temporary file.
  for (const bool noThread : {false, true}) {
    SCOPED_TRACE(noThread ? "no thread" : "thread");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
#ifndef __GLIBC__
      if (c.needsFaultyWrites) continue;
#endif
      ASSERT_TRUE(WriteAll(path, kOld));
      SetReadOnly(path, c.readOnly);
      cFileFaults faults = c.faults;
      faults.bNoStreamThread = noThread;
      SetFileFaults(&faults);
      const int ok = SaveFileSafely(path.c_str(), ReadToEndCheck, [&](FILE* fp) {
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
    cFileFaults none;
    none.bNoStreamThread = noThread;
    SetFileFaults(&none);
    EXPECT_EQ(1, SaveFileSafely(path.c_str(), ReadToEndCheck,
                                [&](FILE* fp) { return fwrite(fresh.data(), 1, fresh.size(), fp) == fresh.size(); }));
    SetFileFaults(nullptr);
    EXPECT_EQ(fresh, ReadAll(path));
  }
}

// A read-only file that would get the bytes it holds is left alone without a
// word: only what changed is written. Leftovers of earlier saves never block
// a later one.
TEST(SafeSave, UnchangedFilesAreNotWrittenAndLeftoversGiveWay) {
  const std::string dir = ScratchDir("safe_save_unchanged");
  const std::string path = dir + "\\f.dat";
  auto save = [&](int32_t v) {
    return SaveDataFileSafely(path.c_str(), ReadToEndCheck, [v](FILE* fp) {
      WriteValue(fp, v);
      return 1;
    });
  };
  ASSERT_EQ(1, save(5));
  const Bytes five = ReadAll(path);
  // Also without a thread for the comparison, which then compares the
  // temporary file before anything is refused or replaced.
  for (const bool noThread : {false, true}) {
    SCOPED_TRACE(noThread ? "no thread" : "thread");
    cFileFaults faults;
    faults.bNoStreamThread = noThread;
    SetFileFaults(&faults);
    SetReadOnly(path, true);
    EXPECT_EQ(1, save(5)) << "nothing to write";
    EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
    EXPECT_EQ(0, save(6));
    SetFileFaults(nullptr);
    EXPECT_NE(std::string(SaveFailureReason()).find("読み取り専用"), std::string::npos);
    EXPECT_EQ(five, ReadAll(path));
    EXPECT_TRUE(IsReadOnlyFile(path.c_str()));
    SetReadOnly(path, false);
  }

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

// A file of `size` bytes that no shorter period repeats in: a byte put in the
// wrong place shows.
Bytes Pattern(size_t size, uint32_t seed) {
  Bytes b(size);
  for (uint8_t& v : b) v = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  return b;
}

struct cSaveOutcome {
  int nSaved = -1;
  std::string strReason;
};

// `save` run on a thread of its own, with the reason it kept. A save that has
// not returned after a minute waits for ever on a pipe that no one empties:
// the test program then ends at once, failed, instead of holding up the run.
cSaveOutcome SaveWithWatchdog(const std::function<int()>& save) {
  SetClock(nullptr, nullptr);
  cSaveOutcome out;
  std::atomic<bool> done{false};
  std::thread saver([&] {
    out.nSaved = save();
    out.strReason = SaveFailureReason();
    done = true;
  });
  const uint32_t start = GetClockMs();
  while (!done) {
    if (GetClockMs() - start > 60000) {
      fprintf(stderr, "the save hangs\n");
      fflush(stderr);
      _Exit(1);
    }
    SleepMs(5);
  }
  saver.join();
  return out;
}

// A read from the save's pipe that fails, once or for good, or that a signal
// interrupts: the save returns either way, saving the new bytes whole when the
// read only had to be made again, and failing with the old file kept when a
// byte was lost. Far more than the pipe and the stream's buffer hold is
// written after the fault, so that a writer left alone with a full pipe would
// wait for ever.
TEST(SafeSave, AFailingPipeNeverHangsTheSave) {
  const std::string dir = ScratchDir("safe_save_pipe");
  const std::string path = dir + "\\f.dat";
  const Bytes fresh = Pattern(1 << 20, 3);
  Bytes old = fresh;
  old[600000] ^= 1;
  struct Case {
    const char* name;
    int64_t at;
    int failures;
    bool interrupted;
    bool saved;
  } cases[] = {
      {"a signal interrupts a read", 100000, 1, true, true},
      {"signals interrupt the first reads", 0, 3, true, true},
      {"a read fails once", 100000, 1, false, false},
      {"every read fails from the middle on", 100000, 1 << 30, false, false},
      {"every read fails", 0, 1 << 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteAll(path, old));
    cFileFaults faults;
    faults.nPipeReadFailsAt = c.at;
    faults.nPipeReadFailures = c.failures;
    faults.bPipeReadInterrupted = c.interrupted;
    SetFileFaults(&faults);
    const cSaveOutcome got = SaveWithWatchdog([&] {
      return SaveFileSafely(path.c_str(), ReadToEndCheck,
                            [&](FILE* fp) { return fwrite(fresh.data(), 1, fresh.size(), fp) == fresh.size(); });
    });
    SetFileFaults(nullptr);
    EXPECT_EQ(c.saved ? 1 : 0, got.nSaved);
    EXPECT_TRUE(ReadAll(path) == (c.saved ? fresh : old));
    EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
    if (!c.saved) {
      EXPECT_NE(got.strReason.find("元のファイルはそのままです"), std::string::npos) << got.strReason;
    }
  }
}

// A writer that throws (a large stage's writer out of memory) fails the save
// with a reason, before or after the pipe filled up, with and without a
// thread for the comparison: the program goes on, the old file stays, no
// temporary file is left.
TEST(SafeSave, AWriterThatThrowsFailsTheSaveAndKeepsTheOldFile) {
  const std::string dir = ScratchDir("safe_save_throw");
  const std::string path = dir + "\\f.dat";
  const Bytes fresh = Pattern(400000, 5);
  struct Case {
    const char* name;
    size_t written;
    bool outOfMemory;
    const char* reason;
  } cases[] = {
      {"out of memory at once", 0, true, "メモリが不足しています。元のファイルはそのままです。"},
      {"out of memory past a full pipe", 300000, true, "メモリが不足しています。元のファイルはそのままです。"},
      {"another exception", 300000, false, "元のファイルはそのままです。"},
  };
  for (const bool noThread : {false, true}) {
    SCOPED_TRACE(noThread ? "no thread" : "thread");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(WriteAll(path, kOld));
      cFileFaults faults;
      faults.bNoStreamThread = noThread;
      SetFileFaults(&faults);
      const cSaveOutcome got = SaveWithWatchdog([&] {
        return SaveFileSafely(path.c_str(), ReadToEndCheck, [&](FILE* fp) -> int {
          fwrite(fresh.data(), 1, c.written, fp);
          if (c.outOfMemory) throw std::bad_alloc();
          throw std::runtime_error("writer");
        });
      });
      SetFileFaults(nullptr);
      EXPECT_EQ(0, got.nSaved);
      EXPECT_EQ(kOld, ReadAll(path));
      EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
      EXPECT_NE(got.strReason.find(c.reason), std::string::npos) << got.strReason;
    }
  }
}

// Another program acts on the file while the save compares it with the new
// bytes, in the middle of the compare or once its last byte was compared: it
// rewrites the file's start, cuts it to nothing or moves another file over
// it. The new bytes differ from the old ones further on, or they are the old
// ones. The save fails and the file stays as the other program left it, or
// the save succeeds and the file holds the writer's bytes and nothing else.
// Windows keeps the other program out for the length of the save; elsewhere
// the save sees what it did.
TEST(SafeSave, AFileChangedDuringTheCompareIsNeverTakenForTheNewOne) {
  const std::string dir = ScratchDir("safe_save_rewritten");
  const std::string path = dir + "\\f.dat", theirsPath = dir + "\\theirs.dat";
  const Bytes old = Pattern(1 << 20, 9);
  Bytes changed = old;
  changed[700000] ^= 1;
  const Bytes theirs(1000, 0xEE);
  Bytes rewritten = old;
  std::copy(theirs.begin(), theirs.end(), rewritten.begin());
  enum eAct { REWRITE, CUT, REPLACE };
  const struct {
    const char* name;
    eAct act;
    const Bytes& left;  // the file as the other program leaves it
  } acts[] = {{"rewritten", REWRITE, rewritten}, {"cut", CUT, Bytes()}, {"replaced", REPLACE, theirs}};
  for (const bool same : {false, true}) {
    SCOPED_TRACE(same ? "unchanged" : "changed");
    const Bytes& fresh = same ? old : changed;
    for (const int64_t at : {int64_t{300000}, static_cast<int64_t>(old.size())}) {
      SCOPED_TRACE(at);
      for (const auto& a : acts) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(WriteAll(path, old));
        ASSERT_TRUE(WriteAll(theirsPath, theirs));
        bool othersActed = false;
        cFileFaults faults;
        faults.nStreamedBeforeCall = at;
        faults.onStreamed = [&] {
          if (a.act == REPLACE) {
            othersActed = ReplaceFileWith(theirsPath.c_str(), path.c_str()) == 1;
            return;
          }
          FILE* fp = OpenFile(path.c_str(), a.act == CUT ? "wb" : "r+b");
          if (!fp) return;
          othersActed = a.act == CUT || fwrite(theirs.data(), 1, theirs.size(), fp) == theirs.size();
          fclose(fp);
        };
        SetFileFaults(&faults);
        const cSaveOutcome got = SaveWithWatchdog([&] {
          return SaveFileSafely(path.c_str(), ReadToEndCheck,
                                [&](FILE* fp) { return fwrite(fresh.data(), 1, fresh.size(), fp) == fresh.size(); });
        });
        SetFileFaults(nullptr);
        EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
        if (got.nSaved == 1) {
          EXPECT_TRUE(ReadAll(path) == fresh) << "the writer's bytes, and only they";
        } else {
          EXPECT_TRUE(othersActed) << got.strReason;
          EXPECT_TRUE(ReadAll(path) == a.left) << "the other program's bytes stay, and only they";
          EXPECT_NE(got.strReason.find("他のプログラムがファイルを書き換えました"), std::string::npos) << got.strReason;
        }
#ifdef _WIN32
        EXPECT_FALSE(othersActed) << "the old file is held while it is compared";
#else
        EXPECT_TRUE(othersActed);
#endif
      }
    }
  }
#ifdef _WIN32
  FILE* held = OpenFileHeld(path.c_str());
  ASSERT_TRUE(held);
  EXPECT_EQ(nullptr, OpenFile(path.c_str(), "r+b"));
  FILE* reader = OpenFile(path.c_str(), "rb");
  EXPECT_TRUE(reader) << "readers are welcome";
  if (reader) fclose(reader);
  fclose(held);
#endif
}

// Where the old file could not be held, an unchanged save reads it once more:
// an opening or a read of it that fails there says so, and is not taken for
// another program's rewrite. Whatever failed, the file keeps its bytes.
TEST(SafeSave, AFailedReadBackIsToldAsAFailedRead) {
  const std::string dir = ScratchDir("safe_save_read_back");
  const std::string path = dir + "\\f.dat";
  const Bytes same = Pattern(100000, 5);
  ASSERT_TRUE(WriteAll(path, same));
  int readBackFailures = 0;
  for (const bool open : {true, false}) {
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE(testing::Message() << (open ? "opening " : "read ") << n);
      cFileFaults faults;
      faults.lpFlaky = path.c_str();
      (open ? faults.nFailOpenAt : faults.nFailReadAt) = n;
      SetFileFaults(&faults);
      const int saved = SaveFileSafely(path.c_str(), ReadToEndCheck, [&](FILE* fp) {
        return fwrite(same.data(), 1, same.size(), fp) == same.size();
      });
      SetFileFaults(nullptr);
      EXPECT_TRUE(ReadAll(path) == same);
      EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
      if (saved == 1) continue;
      const std::string why = SaveFailureReason();
      EXPECT_EQ(why.find("他のプログラムがファイルを書き換えました"), std::string::npos) << why;
      EXPECT_NE(why.find("読み直しましたが、読み込めませんでした"), std::string::npos) << why;
      ++readBackFailures;
    }
  }
#ifndef _WIN32
  EXPECT_EQ(readBackFailures, 2) << "one opening and one read of the read-back";
#endif
}

// A signal that interrupts one write, open, flush to the disk or rename does
// not fail the save: the call is made again, as the reads of the pipe are.
// Writes go into the pipe and into the temporary file; the opens are the
// check that the old file may be written, the old file, the temporary file
// and the folder, flushed after the rename.
TEST(SafeSave, ASignalThatInterruptsOneCallDoesNotFailTheSave) {
#ifdef _WIN32
  GTEST_SKIP() << "no signal interrupts these calls on Windows";
#endif
  const std::string dir = ScratchDir("safe_save_interrupted");
  const std::string path = dir + "\\f.dat";
  const Bytes old = Pattern(200000, 7), fresh = Pattern(200000, 8);
  const struct {
    const char* name;
    int cFileFaults::*which;
    int n;
  } cases[] = {
      {"the first write", &cFileFaults::nInterruptedWrite, 0}, {"a later write", &cFileFaults::nInterruptedWrite, 3},
      {"an open", &cFileFaults::nInterruptedOpen, 0},          {"another open", &cFileFaults::nInterruptedOpen, 1},
      {"a third open", &cFileFaults::nInterruptedOpen, 2},     {"the flush", &cFileFaults::nInterruptedCommit, 0},
      {"the rename", &cFileFaults::nInterruptedRename, 0},
  };
  for (const bool noThread : {false, true}) {
    SCOPED_TRACE(noThread ? "no thread" : "thread");
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(WriteAll(path, old));
      cFileFaults faults;
      faults.*c.which = c.n;
      faults.bNoStreamThread = noThread;
      SetFileFaults(&faults);
      const int saved =
          SaveFileSafely(path.c_str(), ReadToEndCheck,
                         [&](FILE* fp) { return fwrite(fresh.data(), 1, fresh.size(), fp) == fresh.size(); });
      SetFileFaults(nullptr);
      EXPECT_EQ(1, saved) << SaveFailureReason();
      EXPECT_TRUE(ReadAll(path) == fresh);
      EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
    }
  }
}

TEST(SafeSave, ASaveAsTheProgramEndsFindsItsReasonWhole) {
  const std::string dir = ScratchDir("safe_save_at_end");
  // A failure first, so that the thread holds a long reason.
  EXPECT_EQ(0, SaveDataFileSafely((dir + "\\missing\\f.dat").c_str(), ReadToEndCheck, [](FILE*) { return 1; }));
  EXPECT_GT(strlen(SaveFailureReason()), 15u);
  s_SaveAsTheProgramEnds.m_strFolder = dir;
}

#ifndef _WIN32
// As the program ends, the runtime destroys the thread's objects before the
// objects of static storage: a window that saves its settings then, after an
// opening for reading failed earlier in the run, to a file that another
// program holds (so that its opening fails too), touches nothing that is
// gone: the save fails with its reason. The sanitizers end the child with
// an error if it does.
TEST(SafeSave, ASaveFromAStaticObjectAsTheProgramEndsTouchesNothingGone) {
  const std::string dir = ScratchDir("safe_save_static_end");
  const std::string path = dir + "\\settings_saved_as_the_window_went.dat";
  const std::string record = dir + "\\record.dat", temp = record + ".tmp";
  ASSERT_TRUE(WriteAll(path, kOld));
  ASSERT_TRUE(WriteAll(temp, kOld));
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct cWindowThatSavesAsItGoes {
      const char* m_lpszPath;
      ~cWindowThatSavesAsItGoes() {
        const int saved = SaveDataFileSafely(m_lpszPath, ReadToEndCheck, [](FILE* fp) {
          WriteValue(fp, int32_t{7});
          return 1;
        });
        // And a load, whose settle step finds nothing left to settle.
        const int settled = SettleSavedFile((std::string(m_lpszPath) + ".none").c_str(), ReadToEndCheck);
        _exit(saved == 0 && strstr(SaveFailureReason(), "書き込めません") && settled == 1 && LastSettleFailure().empty()
                  ? 0
                  : 3);
      }
    };
    // Reasons long enough that the thread keeps them outside the string
    // objects themselves: an opening that failed, a settle step refused.
    if (OpenFile((dir + "\\a file that is not there and never was.dat").c_str(), "rb")) _exit(4);
    cFileFaults faults;
    faults.lpUnreadable = temp.c_str();
    SetFileFaults(&faults);
    if (SettleSavedFile(record.c_str(), ReadToEndCheck) != 0) _exit(5);
    static cWindowThatSavesAsItGoes s_Window{path.c_str()};
    faults.lpUnreadable = path.c_str();
    SetFileFaults(&faults);
    exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(path), kOld);
}
#endif

// A question of the file layer that fails once during a save (a stat, a
// stream's size or position, a listing) is no answer: what an earlier save
// left at "<name>.tmp" and may hold its file is never removed on it, and a
// save that fails on it leaves the file as it was.
TEST(SafeSave, AQuestionThatFailsDuringASaveRemovesNoLeftover) {
  const std::string dir = ScratchDir("safe_save_questions");
  const std::string path = dir + "\\r.dat";
  const std::string temp = path + ".tmp";
  cPair old, left, now;
  old.m_a = 1;
  left.m_a = 2;
  left.m_s = "the last save";
  now.m_a = 3;
  ASSERT_EQ(1, old.SaveFile(path.c_str()));
  const Bytes oldBytes = ReadAll(path);
  ASSERT_EQ(1, left.SaveFile(path.c_str()));
  const Bytes whole = ReadAll(path);
  const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  const struct {
    const char* name;
    Bytes leftover;
    bool saves;  // without faults
  } cases[] = {{"a whole leftover", whole, false}, {"a cut leftover", cut, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes saved;
    ForEachFailedQuestion(QuestionErrors(), [&](const cFileFaults& faults) {
      ASSERT_TRUE(WriteAll(path, oldBytes));
      ASSERT_TRUE(WriteAll(temp, c.leftover));
      SetFileFaults(&faults);
      const int result = SaveRecordFileSafely(now, path.c_str(), RecordFileCheck<cPair>);
      SetFileFaults(nullptr);
      if (faults.nFailCall < 0) {
        ASSERT_EQ(c.saves ? 1 : 0, result) << SaveFailureReason();
        saved = ReadAll(path);
      }
      if (faults.nCallError == EINTR) {
        EXPECT_EQ(c.saves ? 1 : 0, result) << "a question asked again does not fail: " << SaveFailureReason();
      }
      if (result) {
        EXPECT_TRUE(c.saves);
        EXPECT_EQ(saved, ReadAll(path));
        EXPECT_FALSE(FileExists(temp.c_str()));
        return;
      }
      EXPECT_EQ(oldBytes, ReadAll(path));
      EXPECT_EQ(c.leftover, ReadAll(temp)) << SaveFailureReason();
    });
  }
}

// A copy lets an earlier copy's leftover go only when it holds the very bytes
// of the source; a compare that could not be made (the source held for a
// moment) is no such proof, and a leftover that reads whole stays.
TEST(SafeSave, ACopyKeepsALeftoverItCouldNotCompare) {
  const std::string dir = ScratchDir("safe_save_copy_compare");
  const std::string from = dir + "\\from.dat", to = dir + "\\to.dat", temp = to + ".tmp";
  cPair source, left;
  source.m_a = 1;
  left.m_a = 2;
  ASSERT_EQ(1, source.SaveFile(from.c_str()));
  ASSERT_EQ(1, left.SaveFile(temp.c_str()));
  const Bytes leftover = ReadAll(temp);
  for (int at = 0; at < 3; ++at) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(WriteAll(temp, leftover));
    cFileFaults faults;
    faults.lpFlaky = from.c_str();
    faults.nFailOpenAt = at;
    SetFileFaults(&faults);
    EXPECT_EQ(0, CopyFileSafely(from.c_str(), to.c_str(), RecordFileCheck<cPair>));
    SetFileFaults(nullptr);
    EXPECT_EQ(leftover, ReadAll(temp));
  }
}
