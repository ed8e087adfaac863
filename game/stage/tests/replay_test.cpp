// Replay files, the default replay name, and the F1 / F2 keys.
#include "game/stage/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "datamodel/system_data.h"
#include "game/objects/input.h"
#include "game/shell/save_data.h"
#include "datamodel/tests/save_fault_table.h"
#include "foundation/log.h"
#include "foundation/safe_save.h"
#include "game/stage/stage_snapshot.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/failed_questions.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

std::vector<std::string>& Boxes() { return links_double::State().vBoxes; }

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    links_double::Reset();
    m_System = g_SystemData;
    g_nReplayKeyCoolDown = 0;
    g_KeyLog.Reset();
    g_KeyLogPrev.Reset();
  }
  void TearDown() override {
    g_SystemData = m_System;
    g_dwDataVersion = kDataVersion;
    g_KeyLog.Reset();
    g_KeyLogPrev.Reset();
  }

  // A stage as loaded for play and its snapshot, a log and a play start.
  void MakePlay() {
    m_Stage = cStage();
    m_Stage.m_Name = "test stage";
    m_Stage.m_TimeLimit = 123;
    m_Stage.m_Gravity = 0.75;
    m_Stage.m_Backs.resize(2);
    m_Stage.m_Backs.At(1).m_Image = "bmp\\back\\b.bmp";
    TakeStageSnapshot(m_Stage, m_Snapshot);
    m_Log.Reset();
    m_Log.m_nSeed = 4242;
    for (int i = 0; i < 50; ++i) m_Log.Record(static_cast<uint16_t>(i / 10), static_cast<uint16_t>(i % 3 == 0));
    m_Start.ResetProgress();
    m_Start.m_nTotalScore = 700;
    m_Start.SetCurrentStage("data\\mapq\\w01-1.mapq", 0, 0, 0);
  }

  // What a replay's load goes into, holding values of its own that a load
  // that fails leaves as they were.
  struct cLoaded {
    cStage stage, snapshot;
    cKeyLog log;
    cSaveData progress;
    cLoaded() {
      stage.m_TimeLimit = 9;
      log.m_nSeed = 5;
      progress.m_nTotalScore = 1;
    }
    int Load(const char* path) { return LoadReplay(log, path, stage, snapshot, progress); }
    void ExpectUnchanged() const {
      EXPECT_EQ(9, stage.m_TimeLimit);
      EXPECT_EQ(5, log.m_nSeed);
      EXPECT_EQ(1, progress.m_nTotalScore);
    }
  };

  cScratchWork m_Work{"replay", {"user_data/recq"}};
  cSystemData m_System;
  cStage m_Stage, m_Snapshot;
  cKeyLog m_Log;
  cSaveData m_Start;
};

// A replay's save put through the faults of save_fault_table.h.
TEST_F(ReplayTest, AFailedSaveKeepsTheOldReplay) {
  MakePlay();
  const char* path = "user_data\\recq\\w01_00.recq_776";
  const save_faults::cSaver saver = {"replay", path, [&] { m_Log.Record(3, 1); },
                                     [&] { return SaveReplay(m_Log, path, m_Stage, m_Snapshot, m_Start); }};
  save_faults::ExpectFaultsKeepTheFile(saver, [] { return std::string(SaveFailureReason()); });
}

TEST_F(ReplayTest, AReplayHoldsStageKeyLogAndPlayStart) {
  MakePlay();
  const char* path = "user_data\\recq\\w01_00.recq_776";
  ASSERT_EQ(1, SaveReplay(m_Log, path, m_Stage, m_Snapshot, m_Start));

  // The stage part is the stage written for replays; the key log follows it.
  FILE* fp = CreateDataFile("stage_part.dat");
  ASSERT_NE(nullptr, fp);
  m_Stage.SaveForReplay(fp, m_Snapshot);
  fclose(fp);
  const Bytes file = ReadAll(path);
  const size_t logAt = ReadAll("stage_part.dat").size();
  ASSERT_GT(file.size(), logAt + 12);
  int32_t head[3];
  memcpy(head, file.data() + logAt, sizeof(head));
  EXPECT_EQ(1, head[0]);
  EXPECT_EQ(4242, head[1]);
  EXPECT_EQ(0, head[2]);

  cStage stage, snapshot;
  snapshot.m_Backs.resize(5);
  cKeyLog log;
  cSaveData progress;
  ASSERT_EQ(1, LoadReplay(log, path, stage, snapshot, progress));
  EXPECT_EQ("test stage", stage.m_Name);
  EXPECT_EQ(123, snapshot.m_TimeLimit);
  EXPECT_EQ(0.75, snapshot.m_Gravity);
  ASSERT_EQ(2u, snapshot.m_Backs.size());
  EXPECT_EQ("bmp\\back\\b.bmp", snapshot.m_Backs.At(1).m_Image);
  EXPECT_TRUE(snapshot.m_BlockGrid.empty());
  EXPECT_TRUE(snapshot.m_PalCharas.empty());
  EXPECT_EQ(4242, log.m_nSeed);
  EXPECT_EQ(m_Log.m_vDirRuns, log.m_vDirRuns);
  EXPECT_EQ(m_Log.m_vButtonValues, log.m_vButtonValues);
  EXPECT_EQ(700, progress.m_nTotalScore);
  EXPECT_EQ("data\\mapq\\w01.", progress.m_strStage);
}

// The first half of a replay's promise: what the input road read each frame
// comes back frame for frame from the saved file.
TEST_F(ReplayTest, AScriptedPlayThroughTheInputRoadComesBackFromTheFile) {
  MakePlay();
  SetDefaultKeyConfig(g_KeyConfig);
  cScriptedInput keys;
  SetInputSource(&keys);
  cInput in;
  in.InitJoyButtonMasks();
  const int arrows[] = {VKEY_LEFT, VKEY_RIGHT, VKEY_UP, VKEY_DOWN};
  std::vector<std::pair<uint16_t, uint16_t>> read;
  cKeyLog log;
  log.m_nSeed = 99;
  for (int frame = 0; frame < 240; ++frame) {
    keys.ReleaseAll();
    // Arrows change every 7 frames, left and right together now and then;
    // buttons Z, X and F on their own rhythms.
    const int a = frame / 7;
    keys.SetKey(arrows[a % 4], 1);
    if (a % 5 == 0) keys.SetKey(arrows[(a + 1) % 4], 1);
    if (frame % 3 == 0) keys.SetKey(BuiltInButtonKeys[0], 1);
    if (frame % 11 < 4) keys.SetKey(BuiltInButtonKeys[1], 1);
    if (frame > 200) keys.SetKey(BuiltInButtonKeys[7], 1);
    ASSERT_EQ(1, in.ReadBuiltIn(0, 2, 60));
    read.emplace_back(in.m_wDir, in.m_wButton);
    log.Record(in.m_wDir, in.m_wButton);
  }
  SetInputSource(nullptr);
  ASSERT_EQ(1, SaveReplay(log, "user_data\\recq\\road.recq_776", m_Stage, m_Snapshot, m_Start));

  cStage stage, snapshot;
  cKeyLog back;
  cSaveData progress;
  ASSERT_EQ(1, LoadReplay(back, "user_data\\recq\\road.recq_776", stage, snapshot, progress));
  EXPECT_EQ(99, back.m_nSeed);
  std::vector<std::pair<uint16_t, uint16_t>> played;
  cInput replayed;
  while (!back.Play(replayed.m_wDir, replayed.m_wButton)) played.emplace_back(replayed.m_wDir, replayed.m_wButton);
  EXPECT_EQ(read, played);
}

TEST_F(ReplayTest, OldReplaysWithoutPlayStartLeaveTheProgressAlone) {
  MakePlay();
  // Version 172 wrote no end value after the stage and no progress.
  g_dwDataVersion = 172;
  FILE* fp = CreateDataFile("stage_part.dat");
  ASSERT_NE(nullptr, fp);
  m_Stage.SaveForReplay(fp, m_Snapshot);
  fclose(fp);
  fp = CreateDataFile("whole.dat");
  ASSERT_NE(nullptr, fp);
  m_Stage.SaveForReplay(fp, m_Snapshot);
  m_Log.Save(fp);
  fclose(fp);
  g_dwDataVersion = kDataVersion;
  Bytes file = ReadAll("whole.dat");
  const long stageEnd = static_cast<long>(ReadAll("stage_part.dat").size());
  file.erase(file.begin() + stageEnd - 4, file.begin() + stageEnd);
  ASSERT_TRUE(WriteAll("user_data\\recq\\old.recq_172", file));

  cStage stage, snapshot;
  cKeyLog log;
  cSaveData progress;
  progress.m_nTotalScore = 31;
  ASSERT_EQ(1, LoadReplay(log, "user_data\\recq\\old.recq_172", stage, snapshot, progress));
  EXPECT_EQ(31, progress.m_nTotalScore);
  EXPECT_EQ(4242, log.m_nSeed);
  EXPECT_EQ(m_Log.m_vDirValues, log.m_vDirValues);
  EXPECT_EQ(123, stage.m_TimeLimit);
}

TEST_F(ReplayTest, ADamagedReplayChangesNothing) {
  MakePlay();
  const char* path = "user_data\\recq\\a.recq_776";
  ASSERT_EQ(1, SaveReplay(m_Log, path, m_Stage, m_Snapshot, m_Start));
  Bytes file = ReadAll(path);
  file.resize(file.size() - 10);
  ASSERT_TRUE(WriteAll(path, file));

  cLoaded loaded;
  EXPECT_EQ(0, loaded.Load(path));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ(Boxes()[0], "リプレイファイル user_data\\recq\\a.recq_776 が破損しています！");
  loaded.ExpectUnchanged();

  Boxes().clear();
  EXPECT_EQ(0, loaded.Load("user_data\\recq\\none.recq_776"));
  EXPECT_TRUE(Boxes().empty());

#ifdef __GLIBC__
  // A whole replay whose read fails once is not called damaged: it may read
  // next time.
  ASSERT_EQ(1, SaveReplay(m_Log, path, m_Stage, m_Snapshot, m_Start));
  cFileFaults faults;
  faults.lpFlaky = path;
  faults.nFailReadAt = 0;
  SetFileFaults(&faults);
  Boxes().clear();
  EXPECT_EQ(0, loaded.Load(path));
  SetFileFaults(nullptr);
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ(Boxes()[0], "リプレイファイル user_data\\recq\\a.recq_776 の読み込みに失敗しました！");
  loaded.ExpectUnchanged();
  EXPECT_EQ(1, loaded.Load(path));
#endif
}

// Every call a replay's load makes of the file layer failing once in turn
// (a path's facts, the stream's size, position and moves, an opening, the
// first read from the disk): the load fails as a read that failed, changes
// nothing, and its reader stops at the failure: no more calls, reads and
// report lines than a whole load makes (but the settle step's own lines),
// and not a byte taken after the failure, where a reader that went on took
// the rest of the file for noise, a record at a time (from the stream's
// buffer, which holds a replay whole), and wrote a line for every field of
// it.
TEST_F(ReplayTest, ALoadWithAnyCallFailingStopsAtTheFailure) {
  MakePlay();
  const char* path = "user_data\\recq\\calls.recq_776";
  ASSERT_EQ(1, SaveReplay(m_Log, path, m_Stage, m_Snapshot, m_Start));
  ExpectEachFailedCallEndsTheLoad(path, [&](const cFileFaults& faults) {
    ASSERT_TRUE(InitReport("replay_report.txt"));
    Boxes().clear();
    cLoaded loaded;
    SetFileFaults(&faults);
    const int read = loaded.Load(path);
    SetFileFaults(nullptr);
    if (faults.nFailCall < 0 && !faults.lpFlaky) {
      ASSERT_EQ(1, read);
      return;
    }
    EXPECT_EQ(0, read);
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].find("の読み込みに失敗しました"));
    loaded.ExpectUnchanged();
    // The settle step's own lines at most.
    const std::string report = ReadText("replay_report.txt");
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 3) << report;
  });
}

TEST_F(ReplayTest, DefaultNameTakesTheFirstFreeSuffixWithoutNines) {
  EXPECT_EQ("c01_00.recq_776", DefaultReplayName("data\\mapq\\c01.", 0, 0, 0));
  for (const char* taken : {"00", "01", "02", "03"})
    ASSERT_TRUE(WriteAll(std::string("user_data\\recq\\c01_") + taken + ".recq_776", Bytes{}));
  EXPECT_EQ("c01_04.recq_776", DefaultReplayName("data\\mapq\\c01.", 0, 0, 0));
  for (int i = 4; i <= 8; ++i)
    ASSERT_TRUE(WriteAll("user_data\\recq\\c01_0" + std::to_string(i) + ".recq_776", Bytes{}));
  EXPECT_EQ("c01_10.recq_776", DefaultReplayName("data\\mapq\\c01.", 0, 0, 0));
  for (int a = 0; a <= 8; ++a)
    for (int b = 0; b <= 8; ++b)
      WriteAll("user_data\\recq\\c01_" + std::to_string(a) + std::to_string(b) + ".recq_776", Bytes{});
  EXPECT_EQ("c01_88.recq_776", DefaultReplayName("data\\mapq\\c01.", 0, 0, 0));

  EXPECT_EQ("w01_c012_3_00.recq_776", DefaultReplayName("data\\mapq\\w01.", 1, 12, 3));
  EXPECT_EQ("", DefaultReplayName("", 0, 0, 0));
  EXPECT_EQ("", DefaultReplayName((std::string(300, 'x') + ".").c_str(), 0, 0, 0));
}

TEST_F(ReplayTest, EmptyLogSoundsTheErrorOnceEverySixtyFrames) {
  cScriptedInput keys;
  keys.SetKey(0x70, 1);
  SetInputSource(&keys);
  std::vector<int> errorFrames;
  for (int frame = 1; frame <= 130; ++frame) {
    links_double::State().vSounds.clear();
    EXPECT_EQ(0, CheckReplayKeys());
    if (!links_double::State().vSounds.empty()) errorFrames.push_back(frame);
  }
  EXPECT_EQ((std::vector<int>{1, 61, 121}), errorFrames);
  EXPECT_TRUE(links_double::State().vServices.empty());
  SetInputSource(nullptr);
}

TEST_F(ReplayTest, FunctionKeysAskForTheSaveOfTheirPlay) {
  g_KeyLog.Record(1, 0);
  g_KeyLogPrev.Record(2, 0);
  struct Case {
    const char* name;
    std::vector<int> keys;
    int playMode, allowed;
    int result;
    std::vector<std::pair<int, int>> services;
  } cases[] = {
      {"F1", {0x70}, PLAYMODE_STORY, 1, 1, {{SERVICE_SAVE_REPLAY, 0}}},
      {"F2", {0x71}, PLAYMODE_FREE, 1, 1, {{SERVICE_SAVE_REPLAY, 1}}},
      {"both: F1 wins", {0x71, 0x70}, PLAYMODE_FREE, 1, 1, {{SERVICE_SAVE_REPLAY, 0}}},
      {"no key", {}, PLAYMODE_FREE, 1, 0, {}},
      {"replaying", {0x70}, PLAYMODE_REPLAY, 1, 0, {}},
      {"not allowed", {0x70}, PLAYMODE_FREE, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    links_double::Reset();
    cScriptedInput keys;
    for (int vk : c.keys) keys.SetKey(vk, 1);
    SetInputSource(&keys);
    links_double::State().nPlayMode = c.playMode;
    g_SystemData.m_AllowReplaySave = c.allowed;
    EXPECT_EQ(c.result, CheckReplayKeys());
    EXPECT_EQ(c.services, links_double::State().vServices);
    EXPECT_EQ(c.result ? std::vector<int>{1} : std::vector<int>{}, links_double::State().vSounds);
    SetInputSource(nullptr);
  }
  EXPECT_EQ(SERVICE_LOAD_REPLAY, (RequestLoadReplay(), links_double::State().vServices.back().first));
}

TEST_F(ReplayTest, TheServicesSaveAndLoadThePlayAndReportAFailedSave) {
  MakePlay();
  g_Stage = m_Stage;
  g_StageSnapshot = m_Snapshot;
  g_KeyLogPrev.CopyFrom(m_Log);
  g_PlayStartPrev = m_Start;
  ASSERT_EQ(1, SaveReplayOfPlay("user_data\\recq\\prev.recq_776", 1));
  EXPECT_EQ(0, SaveReplayOfPlay("user_data\\none\\x.recq_776", 0));
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_NE(std::string::npos, Boxes()[0].find("x.recq_776"));

  g_Stage = cStage();
  g_KeyLog.Reset();
  g_Progress.ResetProgress();
  ASSERT_EQ(1, LoadReplayOfPlay("user_data\\recq\\prev.recq_776"));
  EXPECT_EQ("user_data\\recq\\prev.recq_776", links_double::State().strStagePath);
  EXPECT_EQ(123, g_Stage.m_TimeLimit);
  EXPECT_EQ(4242, g_KeyLog.m_nSeed);
  EXPECT_EQ(700, g_Progress.m_nTotalScore);
  g_Progress.ResetProgress();
  g_Stage = cStage();
  g_StageSnapshot = cStage();
}

}  // namespace
