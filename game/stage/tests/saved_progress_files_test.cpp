// What a cut save leaves beside the save slots, the challenge record and the
// replays, as the game's loads of them settle it (foundation/saved_file.h):
// quietly, the report telling what was done.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/project_paths.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/saved_file_cases.h"

using namespace testing_util;
using namespace saved_file_cases;

namespace {

TEST(SavedProgressFiles, EverySaveAndReplaySettlesWhatItsCutSaveLeft) {
  cScratchWork work("saved_progress_files", {"user_data/story", "user_data/challenge", "user_data/recq"});
  links_double::Reset();
  g_dwDataVersion = kDataVersion;
  std::vector<cSavedKind> kinds;
  // A slot that cannot be read says so in a box and stays as it is.
  kinds.push_back(RecordFileKind<cSaveData>(
      "save slot", MakeSlotFileName(2),
      [] {
        cSaveData p;
        return ReadOrNot(p.LoadFromSlot(2));
      },
      false));
  kinds.push_back(RecordFileKind<cSaveData>("challenge record", ProjectPaths[kPathChallengeRecord].c_str(), [] {
    cSaveData p;
    const int read = p.LoadChallenge();
    return read > 0 ? LOAD_WHOLE : read == 0 ? LOAD_MISSING : LOAD_FAILED;
  }));
  {
    cSavedKind replay;
    replay.name = "replay";
    replay.path = "user_data\\recq\\w1-1_00." + ReplayExtension();
    auto save = [](const char* p) {
      cKeyLog log;
      cStage stage, snapshot;
      cSaveData start;
      return SaveReplay(log, p, stage, snapshot, start);
    };
    replay.older = WrittenAs(kOlderVersion, save);
    replay.newer = WrittenAs(kDataVersion, save);
    replay.load = [path = replay.path] {
      cKeyLog log;
      cStage stage, snapshot;
      cSaveData progress;
      return ReadOrNot(LoadReplay(log, path.c_str(), stage, snapshot, progress));
    };
    replay.loadedNewer = ReadNewer;
    replay.bTellsFailure = false;
    kinds.push_back(replay);
  }
  for (const cSavedKind& kind : kinds) RunSavedFileCases(kind);
}

// A replay or a slot whose save was cut before its move is in the lists the
// player chooses from: the replay chooser's folder is settled before it
// lists, the slot list reads each slot's last save.
TEST(SavedProgressFiles, TheListsShowWhatOnlyACutSaveHolds) {
  cScratchWork work("saved_progress_lists", {"user_data/story", "user_data/recq"});
  links_double::Reset();
  cKeyLog log;
  cStage stage, snapshot;
  cSaveData start;
  const std::string replay = "user_data\\recq\\w2-1_00." + ReplayExtension();
  ASSERT_EQ(SaveReplay(log, (replay + ".tmp").c_str(), stage, snapshot, start), 1);
  ASSERT_EQ(start.SaveFile((MakeSlotFileName(4) + ".tmp").c_str()), 1);
  SettleReplaysLeftBehind();
  EXPECT_EQ(FileExists(replay.c_str()), 1);
  EXPECT_EQ(FileExists((replay + ".tmp").c_str()), 0);
  cCheckedVector<cSaveSlot> slots(6);
  ScanSaveSlots(slots);
  EXPECT_EQ(slots.At(4).m_bHasData, 1);
  EXPECT_EQ(slots.At(4).m_bDamaged, 0);
  EXPECT_EQ(FileExists(MakeSlotFileName(4).c_str()), 1);
  EXPECT_TRUE(links_double::State().vBoxes.empty());
}

}  // namespace
