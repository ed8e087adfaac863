#pragma once
// Puts one saver through a full disk at several places, a failing flush or
// close, a refused move, a read-only file, two faults at once (a write that
// fails, then the clean-up or the move as well) and a temporary file left
// beside it by an earlier save: each time the old file stays byte for byte,
// nothing else under data\ changes (a temporary file that could not be
// deleted may stay; the next save removes it), and the failure reaches the
// author. A temporary file left beside it may hold that earlier save: one
// that reads whole by the file's own loader, or that cannot be opened or
// read even once, stays as it is and the failure names it; only one read to
// its end that holds no whole file (cut, empty) gives way to the save. Then:
// an unchanged file is not written at all, so that a full disk or a
// read-only file cannot fail it, and nothing beside it is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/safe_save.h"
#include "tools/testing/failing_new.h"
#include "tools/testing/file_bytes.h"

namespace save_faults {

struct cSaver {
  const char* name;
  const char* path;
  std::function<void()> change;  // so that the next save has other bytes
  std::function<int()> save;
};

// The bytes of every file under data\ and under the saved file's own top
// folder, but the one saved and its temporary file.
inline std::vector<std::pair<std::string, testing_util::Bytes>> OtherFiles(const std::string& skip, bool skipTemp) {
  std::string slashed = skip;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::vector<std::pair<std::string, testing_util::Bytes>> files;
  std::vector<std::string> folders = {"data"};
  const std::string top = slashed.substr(0, slashed.find('/'));
  if (top != "data") folders.push_back(top);
  for (const std::string& folder : folders) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file()) continue;
      const std::string p = e.path().generic_string();
      if (p == slashed || (skipTemp && p == slashed + ".tmp")) continue;
      files.emplace_back(p, testing_util::ReadAll(p));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// What an earlier save left at the temporary path before the save.
enum eLeftTemp {
  kNoTemp,
  kUnreadableTemp,  // cannot be opened for reading at all
  kWholeTemp,       // the saver's own whole file (a save cut before its move)
  kCutTemp,         // the first half of one
  kEmptyTemp,
  kFlakyTemp,       // a whole one whose open or read fails once
};

// `told` gives what the saver showed or kept of its last failure and forgets
// it.
inline void ExpectFaultsKeepTheFile(const cSaver& s, const std::function<std::string()>& told) {
  using testing_util::Bytes;
  using testing_util::ReadAll;
  SCOPED_TRACE(s.name);
  ASSERT_EQ(1, s.save());
  const Bytes old = ReadAll(s.path);
  s.change();
  ASSERT_EQ(1, s.save());
  const Bytes fresh = ReadAll(s.path);
  ASSERT_NE(old, fresh);
  told();
  const int64_t size = static_cast<int64_t>(fresh.size());
  struct cFault {
    const char* name;
    cFileFaults faults;
    bool readOnly;
    bool writesFail;  // needs the native file layer's failing writes
    eLeftTemp temp = kNoTemp;
    int flakyOpen = -1, flakyRead = -1;
  };
  auto faults = [](int64_t budget, bool close, bool move, bool del) {
    cFileFaults f;
    f.nWriteBudget = budget;
    f.bFailClose = close;
    f.bFailMove = move;
    f.bFailDelete = del;
    return f;
  };
  const cFileFaults none = faults(-1, false, false, false);
  const cFault table[] = {
      {"nothing written", faults(0, false, false, false), false, true},
      {"cut after the version word", faults(4, false, false, false), false, true},
      {"cut in the middle", faults(size / 2, false, false, false), false, true},
      {"the last byte", faults(size - 1, false, false, false), false, true},
      {"the close", faults(-1, true, false, false), false, true},
      {"the move", faults(-1, false, true, false), false, false},
      {"read-only", faults(-1, false, false, false), true, false},
      {"cut, and the clean-up fails", faults(size / 2, false, false, true), false, true},
      {"the move, and the clean-up fails", faults(-1, false, true, true), false, false},
      {"an unreadable temporary file", none, false, false, kUnreadableTemp},
      // What an earlier save left, judged by the file's own loader: only one
      // read to its end that holds no whole file gives way.
      {"a whole temporary file", none, false, false, kWholeTemp},
      {"a cut temporary file", none, false, false, kCutTemp},
      {"an empty temporary file", none, false, false, kEmptyTemp},
      {"a whole temporary file whose first opening fails", none, false, false, kFlakyTemp, 0},
      {"a whole temporary file whose second opening fails", none, false, false, kFlakyTemp, 1},
      {"a whole temporary file whose third opening fails", none, false, false, kFlakyTemp, 2},
      {"a whole temporary file whose first read fails", none, false, true, kFlakyTemp, -1, 0},
      {"a whole temporary file whose second read fails", none, false, true, kFlakyTemp, -1, 1},
      {"a whole temporary file whose third read fails", none, false, true, kFlakyTemp, -1, 2},
  };
  const std::string temp = std::string(s.path) + ".tmp";
  // With the comparison on a thread of its own, and without one (no pipe or
  // thread to be had), where the bytes are compared in the temporary file.
  for (const bool noThread : {false, true}) {
    SCOPED_TRACE(noThread ? "no thread" : "thread");
    for (const cFault& f : table) {
      SCOPED_TRACE(f.name);
#ifndef __GLIBC__
      if (f.writesFail) continue;
#endif
      ASSERT_TRUE(testing_util::WriteAll(s.path, old));
      Bytes left;
      if (f.temp == kUnreadableTemp) left = {'e', 'a', 'r', 'l', 'y'};
      if (f.temp == kWholeTemp || f.temp == kFlakyTemp) left = fresh;
      if (f.temp == kCutTemp) left.assign(fresh.begin(), fresh.begin() + static_cast<ptrdiff_t>(fresh.size() / 2));
      if (f.temp != kNoTemp) {
        ASSERT_TRUE(testing_util::WriteAll(temp, left));
      }
      const bool gives = f.temp == kCutTemp || f.temp == kEmptyTemp;  // the save goes through
      const auto others = OtherFiles(s.path, true);
      told();
      testing_util::SetReadOnly(s.path, f.readOnly);
      cFileFaults faults = f.faults;
      faults.bNoStreamThread = noThread;
      if (f.temp == kUnreadableTemp) faults.lpUnreadable = temp.c_str();
      if (f.temp == kFlakyTemp) {
        faults.lpFlaky = temp.c_str();
        faults.nFailOpenAt = f.flakyOpen;
        faults.nFailReadAt = f.flakyRead;
      }
      SetFileFaults(&faults);
      const int saved = s.save();
      SetFileFaults(nullptr);
      testing_util::SetReadOnly(s.path, false);
      const std::string why = told();
      if (gives) {
        EXPECT_EQ(1, saved) << why;
        EXPECT_EQ(fresh, ReadAll(s.path));
        EXPECT_FALSE(FileExists(temp.c_str())) << "it held no whole file";
        EXPECT_EQ(others, OtherFiles(s.path, true));
        continue;
      }
      EXPECT_EQ(0, saved);
      EXPECT_EQ(old, ReadAll(s.path));
      EXPECT_EQ(others, OtherFiles(s.path, f.faults.bFailDelete || f.temp != kNoTemp))
          << "no file beside it changed, none was left";
      EXPECT_FALSE(why.empty());
      if (f.temp != kNoTemp) {
        EXPECT_EQ(left, ReadAll(temp)) << "left as it was";
        EXPECT_NE(why.find(temp), std::string::npos) << why;
        DeleteFileAt(temp.c_str());
      }
      if (f.writesFail && f.temp == kNoTemp) {
        EXPECT_NE(why.find("ディスクの空き容量が足りない"), std::string::npos) << why;
      }
      if (f.readOnly) {
        EXPECT_NE(why.find("読み取り専用"), std::string::npos) << why;
      }
    }
    // The last good save stands again once nothing fails.
    ASSERT_EQ(1, s.save());
    EXPECT_EQ(fresh, ReadAll(s.path));
    // The file already holds what the saver would write: a read-only file
    // does not matter, nor, where the bytes are compared before anything is
    // written, a full disk; nothing is said, and what an earlier save left
    // beside it stays as it is.
    told();
    // (Without a thread the new bytes are compared in the temporary file,
    // which then cannot be made while that stays.)
    if (!noThread) {
      ASSERT_TRUE(testing_util::WriteAll(temp, old));
    }
    testing_util::SetReadOnly(s.path, true);
    cFileFaults full;
    full.nWriteBudget = noThread ? -1 : 0;
    full.bNoStreamThread = noThread;
    SetFileFaults(&full);
    EXPECT_EQ(1, s.save()) << "unchanged";
    SetFileFaults(nullptr);
    testing_util::SetReadOnly(s.path, false);
    EXPECT_EQ(fresh, ReadAll(s.path));
    if (!noThread) {
      EXPECT_EQ(old, ReadAll(temp));
      DeleteFileAt(temp.c_str());
    }
    EXPECT_EQ(told(), "") << "unchanged";

    // Memory runs out at each allocation of the saving thread in turn: the
    // save fails with the old file kept, or saves the new one; either way it
    // leaves no file of its own beside it, and no file open.
    bool done = false;
    for (uint64_t n = 1; n < 100000 && !done; ++n) {
      ASSERT_TRUE(testing_util::WriteAll(s.path, old));
      told();
      cFileFaults thread;
      thread.bNoStreamThread = noThread;
      SetFileFaults(&thread);
      int saved = -1;
      {
        testing_util::cFailingAllocation fail(n);
        try {
          saved = s.save();
        } catch (const std::bad_alloc&) {
          // Out of memory in the saver's own steps around the save.
        }
        done = !fail.Failed();
      }
      SetFileFaults(nullptr);
      told();
      SCOPED_TRACE(n);
      const Bytes now = ReadAll(s.path);
      EXPECT_TRUE(saved == 1 ? now == fresh : now == old) << saved;
      ASSERT_FALSE(FileExists(temp.c_str())) << "left behind";
    }
    EXPECT_TRUE(done);
    // Nor a file left open, which on Windows could not be replaced.
    ASSERT_TRUE(testing_util::WriteAll(s.path, old));
    EXPECT_EQ(1, s.save()) << told();
    EXPECT_EQ(fresh, ReadAll(s.path));
  }
}

}  // namespace save_faults
