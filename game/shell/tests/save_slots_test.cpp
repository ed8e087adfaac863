// Save slots and the challenge record: file names, saving with the slot list,
// scanning, the lives a loaded game starts with, and the drawn slot list.
#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/save_fault_table.h"
#include "foundation/safe_save.h"
#include "game/shell/save_data.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/full_disk.h"
#include "tools/testing/unread_file_cases.h"

using namespace testing_util;

namespace {

void FixedTime(cSaveTime* t) { *t = cSaveTime{2024, 5, 1, 6, 7, 8, 9, 0}; }

class SaveSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    links_double::Reset();
    SetLocalTimeSource(FixedTime);
    m_System = g_SystemData;
    g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
    p.ResetProgress();
  }
  void TearDown() override {
    SetLocalTimeSource(nullptr);
    g_SystemData = m_System;
    g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
  }
  static size_t Boxes() { return links_double::State().vBoxes.size(); }

  cScratchWork m_Work{"save_slots", {"user_data/story", "user_data/challenge"}};
  cSystemData m_System;
  cSaveData p;
};

TEST_F(SaveSlotsTest, SlotFileNames) {
  EXPECT_EQ("user_data\\story\\Story01.dat", MakeSlotFileName(0));
  EXPECT_EQ("user_data\\story\\Story10.dat", MakeSlotFileName(9));
  EXPECT_EQ("user_data\\story\\Story99.dat", MakeSlotFileName(98));
}

TEST_F(SaveSlotsTest, SavingStampsTheTimeAndTheScanFindsTheSlots) {
  p.m_nTotalScore = 12;
  ASSERT_EQ(1, p.SaveToSlot(2));
  EXPECT_EQ(2024, p.m_SaveTime.wYear);
  EXPECT_TRUE(FileExists("user_data\\story\\Story03.dat"));
  EXPECT_EQ(1, g_SaveSlots.At(2).m_bHasData);
  EXPECT_EQ(7, g_SaveSlots.At(2).m_Time.wHour);
  ASSERT_TRUE(WriteAll("user_data\\story\\Story01.dat", Bytes{8, 3, 0, 0, 1}));  // damaged

  cCheckedVector<cSaveSlot> list(4);
  list.At(3).m_bHasData = 1;  // its file is gone
  ScanSaveSlots(list);
  EXPECT_EQ(1, list.At(0).m_bHasData);
  EXPECT_EQ(1, list.At(0).m_bDamaged);
  EXPECT_EQ(0, list.At(0).m_Time.wYear);
  EXPECT_EQ(0, list.At(2).m_bDamaged);
  EXPECT_EQ(0, list.At(1).m_bHasData);
  EXPECT_EQ(1, list.At(2).m_bHasData);
  EXPECT_EQ(8, list.At(2).m_Time.wMinute);
  EXPECT_EQ(0, list.At(3).m_bHasData);
  EXPECT_EQ(0u, Boxes());
  // Saving over the damaged slot makes it an ordinary one.
  g_SaveSlots.At(0) = list.At(0);
  ASSERT_EQ(1, p.SaveToSlot(0));
  EXPECT_EQ(0, g_SaveSlots.At(0).m_bDamaged);
}

TEST_F(SaveSlotsTest, AFailedSaveIsReportedAndTheListKeepsItsTime) {
  std::filesystem::remove_all("user_data/story");
  g_SaveSlots.At(0).m_bHasData = 1;
  g_SaveSlots.At(0).m_Time.wYear = 1999;
  EXPECT_EQ(0, p.SaveToSlot(0));
  EXPECT_EQ(1u, Boxes());
  EXPECT_EQ(1999, g_SaveSlots.At(0).m_Time.wYear);
  EXPECT_EQ(0, p.m_SaveTime.wYear);

  std::filesystem::remove_all("user_data/challenge");
  EXPECT_EQ(0, p.SaveChallenge());
  EXPECT_EQ(2u, Boxes());
}

// A slot's and the challenge record's saves put through the faults of
// save_fault_table.h.
TEST_F(SaveSlotsTest, AFailedSaveKeepsTheOldFile) {
  const std::vector<save_faults::cSaver> savers = {
      {"save slot", "user_data\\story\\Story01.dat", [&] { p.m_nTotalScore += 10; }, [&] { return p.SaveToSlot(0); }},
      {"challenge record", ProjectPaths[kPathChallengeRecord].c_str(), [&] { p.m_nTotalScore += 10; },
       [&] { return p.SaveChallenge(); }},
  };
  for (const save_faults::cSaver& s : savers)
    save_faults::ExpectFaultsKeepTheFile(s, [] {
      links_double::State().vBoxes.clear();
      return std::string(SaveFailureReason());
    });
}

// A slot or the challenge record that is there but could not be read (its
// stat, opening or first read failing in turn): the game's own saves leave
// it as it is; a slot the player chose to save in takes the save.
TEST_F(SaveSlotsTest, NothingTheGameSavesByItselfGoesOverASaveFileItCouldNotRead) {
  using unread_file_cases::cUnreadCase;
  const std::string slot = MakeSlotFileName(4);
  const std::string challenge = ProjectPaths[kPathChallengeRecord];
  const auto place = [](const std::string& path) {
    cSaveData stored;
    stored.m_nTotalScore = 777;
    ASSERT_EQ(stored.SaveFile(path.c_str()), 1);
  };
  const auto before = [this] {
    g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
    p.ResetProgress();
    p.m_nTotalScore = 5;
  };
  const auto kept = [this] { return p.m_nTotalScore == 5; };
  std::vector<cUnreadCase> rows;
  // Listed at the continue and in the world menu; the last slot is saved
  // again after each stage when the automatic save is on.
  cUnreadCase listed = {"slot, listed; saved by itself after a stage", slot, [&] { place(slot); }, before,
                        [] {
                          ScanSaveSlots(g_SaveSlots);
                          return g_SaveSlots.At(4).m_bUnread == 0;
                        },
                        [] { return g_SaveSlots.At(4).m_bHasData == 1 && g_SaveSlots.At(4).m_bUnread == 1; },
                        [this] {
                          p.m_nTotalScore = 99;
                          p.AutoSaveToSlot(4);
                        }};
  listed.bManyStats = true;
  rows.push_back(listed);
  cUnreadCase chosen = {"slot, loaded; the player saves in it", slot, [&] { place(slot); }, before,
                        [this] { return p.LoadFromSlot(4) == 1; }, kept,
                        [this] {
                          p.m_nTotalScore = 99;
                          p.SaveToSlot(4);
                        }};
  chosen.bChosen = true;
  rows.push_back(chosen);
  // Read as the challenge starts; written after each clear.
  rows.push_back({"challenge record, saved after a clear", challenge, [&] { place(challenge); }, before,
                  [this] { return p.LoadChallenge() == 1; }, kept,
                  [this] {
                    p.m_nTotalScore = 99;
                    p.SaveChallenge();
                  }});
  for (const cUnreadCase& row : rows) unread_file_cases::RunUnreadCase(row);
}

// Memory for an unread file's mark could not be had: every file counts as
// unread for the rest of the run. The automatic save of the last slot and
// the challenge record's save write nothing over the files that were read,
// and say so and why (not that the file could not be read); a slot the
// player chooses is written.
TEST_F(SaveSlotsTest, TheGamesOwnSavesSayWhyTheyWroteNothingOnceAMarkIsLost) {
  unread_file_cases::ExpectOnceAMarkIsLost([this] {
    const std::string slot = MakeSlotFileName(4), challenge = ProjectPaths[kPathChallengeRecord];
    cSaveData stored;
    stored.m_nTotalScore = 777;
    if (stored.SaveFile(slot.c_str()) != 1 || stored.SaveFile(challenge.c_str()) != 1) return std::string("not placed");
    const Bytes slotBytes = ReadAll(slot), challengeBytes = ReadAll(challenge);
    if (p.LoadFromSlot(4) != 1 || p.LoadChallenge() != 1) return std::string("not read");
    p.m_nTotalScore = 99;
    std::string wrong;
    if (p.AutoSaveToSlot(4) != 0 || p.SaveChallenge() != 0) wrong += "saved\n";
    if (ReadAll(slot) != slotBytes || ReadAll(challenge) != challengeBytes) wrong += "written\n";
    const std::vector<std::string> boxes = {
        "セーブデータ " + slot + " を保存しませんでした。ファイルは変更していません。" + unread_file_cases::kMarksLostLine,
        "セーブデータ " + challenge + " を保存しませんでした。ファイルは変更していません。" +
            unread_file_cases::kMarksLostLine};
    if (links_double::State().vBoxes != boxes) {
      wrong += std::to_string(links_double::State().vBoxes.size()) + " boxes\n";
      for (const std::string& b : links_double::State().vBoxes) wrong += "box: " + b + "\n";
    }
    if (p.SaveToSlot(4) != 1 || ReadAll(slot) == slotBytes) wrong += "the chosen slot was not written\n";
    return wrong;
  });
}

// A save slot on a disk that is really full keeps its old file and its time
// in the list, and the box says why; with room again the slot is saved.
TEST(FullDisk, ASaveSlotKeepsItsOldFile) {
  cFullDisk disk;
  if (!disk.Ready()) GTEST_SKIP() << cFullDisk::Skipped();
  links_double::Reset();
  SetLocalTimeSource(FixedTime);
  cScratchWork work("full_disk_slots", {"user_data/story"});
  g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
  cSaveData p;
  p.ResetProgress();
  p.m_nTotalScore = 5;
  ASSERT_EQ(1, p.SaveToSlot(0));
  const Bytes old = ReadAll("user_data\\story\\Story01.dat");
  p.m_nTotalScore = 6;

  disk.Fill();
  EXPECT_EQ(0, p.SaveToSlot(0));
  EXPECT_EQ(old, ReadAll("user_data\\story\\Story01.dat"));
  EXPECT_FALSE(FileExists("user_data\\story\\Story01.dat.tmp"));
  const std::vector<std::string>& boxes = links_double::State().vBoxes;
  ASSERT_EQ(1u, boxes.size());
  EXPECT_NE(boxes[0].find("ディスクの空き容量が足りない可能性があります。"), std::string::npos) << boxes[0];

  disk.Free();
  EXPECT_EQ(1, p.SaveToSlot(0));
  EXPECT_NE(old, ReadAll("user_data\\story\\Story01.dat"));
  SetLocalTimeSource(nullptr);
  g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
}

TEST_F(SaveSlotsTest, LoadedGamesStartWithTheLivesTheProjectAllows) {
  g_SystemData.m_InitialLives.At(0) = 3;
  g_SystemData.m_InitialLives.At(1) = 5;
  struct Case {
    const char* name;
    int infinite;  // the project's switch when loading
    int savedLives, savedRest;
    int lives, rest;
  } cases[] = {
      {"saved infinite, now finite", 0, kInfiniteLives, kInfiniteLives, kInfiniteLives, 3},
      {"saved finite, now infinite", 1, 4, 2, kInfiniteLives, kInfiniteLives},
      {"finite both times", 0, 4, 2, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.m_nLives = c.savedLives;
    p.m_nRestLives = c.savedRest;
    ASSERT_EQ(1, p.SaveToSlot(0));
    g_SystemData.m_InfiniteLives.At(0) = c.infinite;
    cSaveData loaded;
    ASSERT_EQ(1, loaded.LoadFromSlot(0));
    EXPECT_EQ(c.lives, loaded.m_nLives);
    EXPECT_EQ(c.rest, loaded.m_nRestLives);
  }

  // The challenge record: none yet is the first challenge run, not an error.
  cSaveData challenge;
  EXPECT_EQ(0, challenge.LoadChallenge());
  EXPECT_EQ(0u, Boxes());
  p.m_nRestLives = kInfiniteLives;
  ASSERT_EQ(1, p.SaveChallenge());
  g_SystemData.m_InfiniteLives.At(1) = 0;
  ASSERT_EQ(1, challenge.LoadChallenge());
  EXPECT_EQ(5, challenge.m_nRestLives);
}

// A damaged challenge record is reported and moved aside, so that the fresh
// record the first clear writes does not take its place unseen.
TEST_F(SaveSlotsTest, ADamagedChallengeRecordIsKeptAside) {
  const char* path = "user_data\\challenge\\Challenge.dat";
  const Bytes first{8, 3, 0, 0, 1}, second{9, 9};
  ASSERT_TRUE(WriteAll(path, first));
  cSaveData challenge;
  challenge.m_nTotalScore = 5;
  EXPECT_EQ(0, challenge.LoadChallenge());
  EXPECT_EQ(5, challenge.m_nTotalScore);
  ASSERT_EQ(1u, Boxes());
  const std::string& box = links_double::State().vBoxes[0];
  EXPECT_NE(std::string::npos, box.find("Challenge_damaged.dat")) << box;
  EXPECT_FALSE(FileExists(path));
  EXPECT_EQ(first, ReadAll("user_data\\challenge\\Challenge_damaged.dat"));
  // A second damaged record does not take the first one's place.
  ASSERT_TRUE(WriteAll(path, second));
  EXPECT_EQ(0, challenge.LoadChallenge());
  EXPECT_EQ(second, ReadAll("user_data\\challenge\\Challenge_damaged2.dat"));
  EXPECT_EQ(first, ReadAll("user_data\\challenge\\Challenge_damaged.dat"));
  ASSERT_EQ(1, challenge.SaveChallenge());
  EXPECT_EQ(1, challenge.LoadChallenge());
  EXPECT_EQ(2u, Boxes());
}

}  // namespace
