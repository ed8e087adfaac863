// What a cut save leaves beside the save slots, the challenge record and the
// replays, as the game's loads of them settle it (foundation/saved_file.h):
// quietly, the report telling what was done.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "foundation/unread_files.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/failed_questions.h"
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

// The save data's readers look at a record's shape by moving about in the
// stream: a move or a position the system could not give is a read that
// failed. With a whole newer save cut before its move beside an older file,
// each reader reads the newer save or fails and moves nothing (never
// "damaged", never the older file read while the newer one goes), and a save
// over it keeps the newer save and fails.
TEST(SavedProgressFiles, AMoveOrAPositionThatFailsIsAFailedRead) {
  cScratchWork work("saved_progress_seeks", {"user_data/story", "user_data/challenge", "user_data/recq"});
  links_double::Reset();
  g_dwDataVersion = kDataVersion;
  // Each challenge world is a record of its own, looked at alike: one is enough.
  const int32_t worlds = g_SystemData.m_ChallengeWorlds;
  g_SystemData.m_ChallengeWorlds = 1;
  struct cReader {
    const char* name;
    std::string path;
    std::function<int(const char*)> save;  // a file of its kind, 1 when saved
    std::function<int()> load;             // 1 when read
    std::function<int()> saveOver;         // the program's own save of the file
  };
  const std::string replay = "user_data\\recq\\w1-1_00." + ReplayExtension();
  const auto saveRecord = [](const char* path) { return cSaveData().SaveFile(path); };
  const auto saveReplay = [](const char* path) {
    cKeyLog log;
    cStage stage, snapshot;
    cSaveData start;
    return SaveReplay(log, path, stage, snapshot, start);
  };
  const cReader readers[] = {
      {"save slot", MakeSlotFileName(2), saveRecord, [] { return cSaveData().LoadFromSlot(2); },
       [] { return cSaveData().SaveToSlot(2); }},
      {"slot list", MakeSlotFileName(2), saveRecord,
       [] {
         cCheckedVector<cSaveSlot> slots(3);
         ScanSaveSlots(slots);
         EXPECT_EQ(slots.At(2).m_bDamaged, 0);
         return slots.At(2).m_bUnread ? 0 : 1;
       },
       [] { return cSaveData().SaveToSlot(2); }},
      {"challenge record", ProjectPaths[kPathChallengeRecord].c_str(), saveRecord,
       [] { return cSaveData().LoadChallenge() > 0 ? 1 : 0; }, [] { return cSaveData().SaveChallenge(); }},
      {"replay", replay, saveReplay,
       [&replay] {
         cKeyLog log;
         cStage stage, snapshot;
         cSaveData progress;
         return LoadReplay(log, replay.c_str(), stage, snapshot, progress);
       },
       [&replay, &saveReplay] { return saveReplay(replay.c_str()); }},
  };
  for (const cReader& r : readers) {
    SCOPED_TRACE(r.name);
    const std::string temp = r.path + ".tmp";
    const Bytes older = WrittenAs(kOlderVersion, r.save), newer = WrittenAs(kDataVersion, r.save);
    const auto place = [&] {
      for (const auto& [file, ignored] : FolderFiles(r.path))
        std::filesystem::remove(std::filesystem::path(NativePath(r.path.c_str())).parent_path() / file);
      ASSERT_TRUE(WriteAll(r.path, older));
      ASSERT_TRUE(WriteAll(temp, newer));
      using period = std::filesystem::file_time_type::duration::period;
      const std::filesystem::file_time_type::duration tenSeconds(10 * period::den / period::num);
      const auto fileTime = std::filesystem::last_write_time(NativePath(r.path.c_str()));
      std::filesystem::last_write_time(NativePath(temp.c_str()), fileTime + tenSeconds);
    };
    const std::map<std::string, Bytes> asPlaced = {{NameOf(r.path), older}, {NameOf(temp), newer}};
    const std::map<std::string, Bytes> completed = {{NameOf(r.path), newer}};
    ForEachFailedCall(CALL_SEEK, EIO, [&](const cFileFaults& faults) {
      place();
      links_double::State().vBoxes.clear();
      SetFileFaults(&faults);
      const int read = r.load();
      SetFileFaults(nullptr);
      const std::map<std::string, Bytes> after = FolderFiles(r.path);
      EXPECT_TRUE(after == asPlaced || after == completed);
      if (read) {
        EXPECT_EQ(ReadNewer(), 1);
        EXPECT_EQ(after, completed);
      }
      for (const std::string& box : links_double::State().vBoxes)
        EXPECT_EQ(box.find("破損"), std::string::npos) << box;
    });
    // The saves below are put to their own faults, not kept off by a read
    // that failed above.
    ForgetUnreadFile(r.path.c_str());
    ForEachFailedCall(CALL_SEEK, EIO, [&](const cFileFaults& faults) {
      place();
      SetFileFaults(&faults);
      const int saved = r.saveOver();
      SetFileFaults(nullptr);
      EXPECT_EQ(saved, 0);
      EXPECT_EQ(FolderFiles(r.path), asPlaced);
    });
  }
  g_SystemData.m_ChallengeWorlds = worlds;
}

}  // namespace
