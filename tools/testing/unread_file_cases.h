#pragma once
// A file that was there but could not be read, at each caller of a loader in
// both programs: its load fails at the file's stat, its opening or its first
// read in turn, and then comes the step that would save it (a clear, leaving
// the options scene, the program's end). The record the load was to fill is
// left as it was, and the file keeps its bytes unless the user chose that save.
// Each program's tests give their rows (cUnreadCase) to RunUnreadCase.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/unread_files.h"
#include "tools/testing/failed_questions.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/file_bytes.h"

namespace unread_file_cases {

using testing_util::Bytes;

struct cUnreadCase {
  const char* name;
  std::string path;
  // Writes the file, with bytes that the program would not write of itself.
  std::function<void()> place;
  // The live record put in a state of its own, before the load.
  std::function<void()> before;
  // The program's load: true when it read the file.
  std::function<bool()> load;
  // After a load that did not read: the live record as `before` left it (or
  // as the caller must leave it, when that is stated).
  std::function<bool()> kept;
  // The step that would save the file.
  std::function<void()> save;
  // The save is one the user chose: the file may change.
  bool bChosen = false;
  // The load asks after many files (a project's start): each of its stats
  // fails with one error only.
  bool bManyStats = false;
};

// Runs `check` in a process of its own, after a file's mark could not be
// kept for want of memory: every file counts as unread for the rest of that
// run. `check` answers what went wrong, nothing when all was right. The test
// program lists tools/testing/failing_new.cpp.
inline void ExpectOnceAMarkIsLost(const std::function<std::string()>& check) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string wrong;
        {
          testing_util::cFailingAllocation fail(1);
          NoteLoadResult("user_data\\lost_mark.dat", LOAD_FAILED);
          if (!fail.Failed()) wrong = "no mark was asked for";
        }
        if (wrong.empty()) wrong = check();
        fprintf(stderr, "%s\n", wrong.c_str());
        exit(wrong.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

// The line that says why a save of the program's own wrote nothing once a
// mark was lost.
inline const char kMarksLostLine[] =
    "\nメモリが不足して、読み込めなかったファイルを覚えておけなくなったため、自動で行う保存をすべて止めています。"
    "起動し直すと、また保存されます。";

// What failed a load, for the trace.
inline std::string FaultName(const cFileFaults& f) {
  if (f.nFailCall == CALL_STAT) return "stat #" + std::to_string(f.nFailCallAt) + " errno " + std::to_string(f.nCallError);
  if (f.nFailOpenAt >= 0) return "opening #" + std::to_string(f.nFailOpenAt);
  if (f.nFailReadAt >= 0)
    return "first read of opening #" + std::to_string(f.nFailReadAt) + " errno " + std::to_string(f.nReadError);
  return "nothing";
}

// Runs the row once with `faults` on during its load: true when the load did
// not read the file.
inline bool RunUnreadOnce(const cUnreadCase& c, const cFileFaults& faults) {
  SCOPED_TRACE(FaultName(faults));
  c.place();
  c.before();
  const Bytes old = testing_util::ReadAll(c.path);
  EXPECT_FALSE(old.empty());
  SetFileFaults(&faults);
  const bool read = c.load();
  SetFileFaults(nullptr);
  if (!read) {
    EXPECT_TRUE(c.kept()) << "the failed load changed the record";
  }
  c.save();
  if (!read && !c.bChosen) {
    EXPECT_EQ(testing_util::ReadAll(c.path), old) << "saved over a file that could not be read";
  }
  // The next run starts from a file that reads.
  ForgetUnreadFile(c.path.c_str());
  return !read;
}

inline void RunUnreadCase(const cUnreadCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_FALSE(RunUnreadOnce(c, cFileFaults())) << "the file does not read without a fault";
  const int stats = FileCallsMade(CALL_STAT);
  const std::vector<int> errors = c.bManyStats ? std::vector<int>{EIO} : testing_util::QuestionErrors();
  for (int at = 0; at < stats; ++at)
    for (const int error : errors) {
      cFileFaults f;
      f.nFailCall = CALL_STAT;
      f.nFailCallAt = at;
      f.nCallError = error;
      RunUnreadOnce(c, f);
    }
  int opens = 0;
  [[maybe_unused]] int reads = 0;  // read faults are obeyed natively
  // A load opens its file once or twice (a check, then the read).
  for (int at = 0; at < 3; ++at) {
    cFileFaults f;
    f.lpFlaky = c.path.c_str();
    f.nFailOpenAt = at;
    opens += RunUnreadOnce(c, f) ? 1 : 0;
#ifndef _WIN32
    for (const int error : {EIO, EACCES, EINTR}) {
      cFileFaults r;
      r.lpFlaky = c.path.c_str();
      r.nFailReadAt = at;
      r.nReadError = error;
      reads += RunUnreadOnce(c, r) ? 1 : 0;
    }
#endif
  }
  EXPECT_GT(opens, 0) << "no opening that failed made the load fail";
#ifndef _WIN32
  EXPECT_GT(reads, 0) << "no read that failed made the load fail";
#endif
}

}  // namespace unread_file_cases
