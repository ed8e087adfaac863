#pragma once
// Puts one saver through a full disk at several places, a failing flush or
// close, a refused move, a read-only file, two faults at once (a write that
// fails, then the clean-up or the move as well) and a temporary file left
// beside it that cannot be read (it may hold an earlier save): each time the
// old file stays byte for byte, nothing else under data\ changes (a temporary
// file that could not be deleted may stay; the next save removes it; one that
// cannot be read stays as it is, and the failure names it), and the failure
// reaches the author. Then: an unchanged file is not written at all, so that
// a full disk or a read-only file cannot fail it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/file_io.h"
#include "foundation/safe_save.h"
#include "tools/testing/file_bytes.h"

namespace save_faults {

struct cSaver {
  const char* name;
  const char* path;
  std::function<void()> change;  // so that the next save has other bytes
  std::function<int()> save;
};

// The bytes of every file under data\ but the one saved and its temporary file.
inline std::vector<std::pair<std::string, testing_util::Bytes>> OtherFiles(const std::string& skip, bool skipTemp) {
  std::string slashed = skip;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::vector<std::pair<std::string, testing_util::Bytes>> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator("data")) {
    if (!e.is_regular_file()) continue;
    const std::string p = e.path().generic_string();
    if (p == slashed || (skipTemp && p == slashed + ".tmp")) continue;
    files.emplace_back(p, testing_util::ReadAll(p));
  }
  std::sort(files.begin(), files.end());
  return files;
}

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
    bool unreadableTemp = false;
  };
  auto faults = [](int64_t budget, bool close, bool move, bool del) {
    cFileFaults f;
    f.nWriteBudget = budget;
    f.bFailClose = close;
    f.bFailMove = move;
    f.bFailDelete = del;
    return f;
  };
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
      {"an unreadable temporary file", faults(-1, false, false, false), false, false, true},
  };
  const std::string temp = std::string(s.path) + ".tmp";
  const Bytes earlier = {'e', 'a', 'r', 'l', 'y'};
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
      if (f.unreadableTemp) {
        ASSERT_TRUE(testing_util::WriteAll(temp, earlier));
      }
      const auto others = OtherFiles(s.path, true);
      told();
      testing_util::SetReadOnly(s.path, f.readOnly);
      cFileFaults faults = f.faults;
      faults.bNoStreamThread = noThread;
      if (f.unreadableTemp) faults.lpUnreadable = temp.c_str();
      SetFileFaults(&faults);
      const int saved = s.save();
      SetFileFaults(nullptr);
      testing_util::SetReadOnly(s.path, false);
      EXPECT_EQ(0, saved);
      EXPECT_EQ(old, ReadAll(s.path));
      EXPECT_EQ(others, OtherFiles(s.path, f.faults.bFailDelete || f.unreadableTemp))
          << "no file beside it changed, none was left";
      const std::string why = told();
      EXPECT_FALSE(why.empty());
      if (f.unreadableTemp) {
        EXPECT_EQ(earlier, ReadAll(temp)) << "left as it was";
        EXPECT_NE(why.find(temp), std::string::npos) << why;
        DeleteFileAt(temp.c_str());
      }
      if (f.writesFail) {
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
    // written, a full disk; and nothing is said.
    told();
    testing_util::SetReadOnly(s.path, true);
    cFileFaults full;
    full.nWriteBudget = noThread ? -1 : 0;
    full.bNoStreamThread = noThread;
    SetFileFaults(&full);
    EXPECT_EQ(1, s.save()) << "unchanged";
    SetFileFaults(nullptr);
    testing_util::SetReadOnly(s.path, false);
    EXPECT_EQ(fresh, ReadAll(s.path));
    EXPECT_EQ(told(), "") << "unchanged";
  }
}

}  // namespace save_faults
