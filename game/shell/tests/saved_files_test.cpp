// What a cut save leaves beside the player's settings and rankings, as the
// game's loads of them settle it (foundation/saved_file.h): quietly, the report
// telling what was done.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/project_paths.h"
#include "foundation/msgbox.h"
#include "foundation/saved_file.h"
#include "game/shell/option_data.h"
#include "game/shell/player_files.h"
#include "game/shell/ranking.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/saved_file_cases.h"

using namespace testing_util;
using namespace saved_file_cases;

namespace {

// Answers 1 without showing anything, so a load that raises a box cannot halt the test run.
int NoBox(const char*, const char*, unsigned int) { return 1; }

// Gathers one kind per player file, pairing the file's path with a function that loads it, and
// then runs the shared cut-save cases on each of them.
TEST(SavedFiles, EveryPlayerFileSettlesWhatItsCutSaveLeft) {
  cScratchWork work("saved_player_files", {"user_data/challenge"});
  SetMessageBoxHandler(NoBox);
  g_dwDataVersion = kDataVersion;
  std::vector<cSavedKind> kinds;
  // The load function builds a new record on every call, so values left by an earlier load cannot
  // pass for what the file held.
  kinds.push_back(RecordFileKind<cOptionData>(
      "options", ProjectPaths[kPathPlayerOptions].c_str(),
      [] {
        cOptionData data;
        return ReadOrNot(LoadOptionData(data, ProjectPaths[kPathPlayerOptions].c_str()));
      },
      false));
  std::string ranking;
  // These arguments must match those given to LoadRanking below; otherwise the cases would work on
  // one file and the load would look at another.
  ASSERT_EQ(MakeRankingPath(ranking, 1, "c01-1", 0, 0, 0), 1);
  kinds.push_back(RecordFileKind<cRanking>(
      "ranking", ranking,
      [] {
        cRanking r;
        return ReadOrNot(LoadRanking(r, 1, "c01-1", 0, 0, 0));
      },
      false));
  kinds.push_back(RecordFileKind<cGameWindowPos>(
      "window", ProjectPaths[kPathWindow].c_str(),
      [] {
        cGameWindowPos pos;
        return ReadOrNot(LoadGameWindowPos(&pos, ProjectPaths[kPathWindow].c_str()));
      },
      false));
  kinds.push_back(RecordFileKind<cBootData>("boot", ProjectPaths[kPathBoot].c_str(), [] {
    cBootData boot;
    return LoadSavedRecord(boot, ProjectPaths[kPathBoot].c_str());
  }));
  for (const cSavedKind& kind : kinds) saved_file_cases::RunSavedFileCases(kind);
  // The handler is process-wide, so it is put back for the tests that follow.
  SetMessageBoxHandler(nullptr);
}

}  // namespace
