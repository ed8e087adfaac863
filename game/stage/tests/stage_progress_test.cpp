// Where play goes after a clear, and the ranking entry of a clear.
#include "game/stage/stage_progress.h"

#include <gtest/gtest.h>


#include "datamodel/system_data.h"
#include "datamodel/world_map.h"
#include "game/shell/save_data.h"
#include "game/stage/key_log.h"
#include "game/stage/tests/stage_links_double.h"
#include "media/menu_cursor.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// Counts calls to the two hooks instead of carrying them out, so a test can tell how often the
// code under test reached them.
class cTestProgress : public cStageProgress {
 public:
  int m_nStocks = 0;
  int m_nNotices = 0;

 protected:
  void StoreHeroStocks() override { ++m_nStocks; }
  void ShowRegisteredNotice() override { ++m_nNotices; }
};

class StageProgressTest : public ::testing::Test {
 protected:
  // The code under test works on globals, so each test starts by resetting them. g_SystemData is
  // copied before its world count is changed, and that count of 4 matches the four entries given
  // to m_vChallengeWorlds.
  void SetUp() override {
    links_double::Reset();
    m_System = g_SystemData;
    g_SystemData.m_ChallengeWorlds = 4;
    g_bTestPlay = 0;
    g_Stage = cStage();
    g_Progress.ResetProgress();
    g_Progress.m_vChallengeWorlds.assign(4, cChallengeWorld());
    g_KeyLog.Reset();
    g_KeyLogPrev.Reset();
  }
  void TearDown() override {
    g_SystemData = m_System;
    g_Progress.ResetProgress();
  }

  // The files can be empty because the double only records which stage was loaded. ASSERT_TRUE
  // needs a void function, and a failure here returns from Touch alone, not from the test.
  static void Touch(const char* path) { ASSERT_TRUE(WriteAll(path, Bytes{})); }
  // A numbered run of stage files from c01-1 on, and the play at its first stage.
  void StartRun(int mode) {
    // The mode is kept in the double's state, so links_double::Reset() has to come before
    // StartRun, not after it.
    links_double::State().nPlayMode = mode;
    g_Progress.SetCurrentStage("data\\mapq\\c01-1.mapq", 0, 0, 0);
    g_Progress.m_nStageNo = 1;
    g_Progress.m_nWorldNo = 2;
    // Both key logs get an entry so that finding them empty later proves that the advance cleared
    // them.
    g_KeyLog.Record(1, 1);
    g_KeyLogPrev.Record(1, 1);
  }

  cScratchWork m_Work{"stage_progress", {"data/mapq", "user_data/challenge"}};
  cSystemData m_System;
  cTestProgress m_Clear;
};

TEST_F(StageProgressTest, ANamedNextStageIsLoadedInEveryRunMode) {
  Touch("data\\mapq\\boss.mapq_774");
  Touch("data\\mapq\\boss.mapq_776");
  for (int mode : {PLAYMODE_NEWSTORY, PLAYMODE_STORY, PLAYMODE_CHALLENGE, PLAYMODE_FREE}) {
    SCOPED_TRACE(mode);
    links_double::Reset();
    StartRun(mode);
    // The name stops at its dot and the lookup adds the ending. With both boss files present, the
    // expected load is the _776 one.
    m_Clear.m_strNextStage = "data\\mapq\\boss.";
    m_Clear.m_nNextStageNo = 2;
    EXPECT_EQ(CLEAR_TO_STAGE, m_Clear.AdvanceAfterClear());
    EXPECT_EQ((std::vector<std::string>{"data\\mapq\\boss.mapq_776"}), links_double::State().vLoadedStages);
    EXPECT_EQ(2, g_Progress.m_nStageNo);
    EXPECT_EQ(1, g_KeyLog.IsEmpty());
    EXPECT_EQ(1, g_KeyLogPrev.IsEmpty());
  }
}

// Only c01-2 exists beside the current c01-1, so number 2 is found and is not the last, while
// number 3 has no file and IsLastStage(3) gives 1.
TEST_F(StageProgressTest, ARunChainsToItsNextNumber) {
  Touch("data\\mapq\\c01-2.mapq_776");
  StartRun(PLAYMODE_STORY);
  m_Clear.m_nNextStageNo = 2;
  cString path;
  EXPECT_EQ(1, m_Clear.NextStagePath(path, 2));
  EXPECT_EQ("data\\mapq\\c01-2.mapq_776", path);
  EXPECT_EQ(0, m_Clear.IsLastStage(2));
  EXPECT_EQ(1, m_Clear.IsLastStage(3));
  EXPECT_EQ(CLEAR_TO_STAGE, m_Clear.AdvanceAfterClear());
  EXPECT_EQ(2, g_Progress.m_nStageNo);

  // No run, or no next number: nothing is looked for.
  m_Clear.m_nNextStageNo = 0;
  EXPECT_EQ(0, m_Clear.NextStagePath(path, 2));
  // path still held c01-2 from the successful lookup above, so this shows that a failed lookup
  // empties it.
  EXPECT_TRUE(path.empty());
  m_Clear.m_nNextStageNo = 2;
  // c01-2.mapq_776 is still on disk, so the 0 below does not come from a missing file.
  g_Progress.SetCurrentStage("data\\mapq\\c01-2.mapq", 0, 0, 0);
  EXPECT_EQ(0, m_Clear.NextStagePath(path, 2));
}

TEST_F(StageProgressTest, TheLastStoryStageClearsTheWorld) {
  // With m_GameClear 0 the world is marked cleared and play returns to the map. With 1 a game
  // clear is counted and the world stays unmarked. With 2 the world is marked, the stage number
  // moves on to the 3 asked for, and play goes to the title.
  struct Case {
    int gameClear;
    int scene;
    int clears;
    int stageNo;
  } cases[] = {{0, CLEAR_TO_WORLDMAP, 0, 1}, {1, CLEAR_TO_WORLDMAP, 1, 1}, {2, CLEAR_TO_TITLE, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameClear);
    links_double::Reset();
    g_Progress.ResetProgress();
    StartRun(PLAYMODE_STORY);
    cWorldEventEntry page;
    page.m_GameClear = c.gameClear;
    g_Progress.m_pPage = &page;
    g_Progress.m_nTotalScore = 640;
    m_Clear.m_strNextStage.clear();
    m_Clear.m_nNextStageNo = 3;  // asks for c01-3, which does not exist
    g_MenuCursor.Reset();
    EXPECT_EQ(c.scene, m_Clear.AdvanceAfterClear());
    EXPECT_EQ(c.gameClear == 1 ? 0 : 1, g_Progress.m_vWorldCleared.At(2));
    // The best is filed under the run's common stem, without the stage number. It starts from
    // nothing, so the whole 640 also goes into the score sum.
    EXPECT_EQ(640, g_Progress.GetStageBest("data\\mapq\\c01."));
    EXPECT_EQ(640, g_Progress.m_nScoreSum);
    EXPECT_EQ(c.clears, g_Progress.m_nGameClears);
    EXPECT_EQ(c.stageNo, g_Progress.m_nStageNo);
    if (c.gameClear == 2) {
      EXPECT_EQ(PLAYMODE_STORY, g_MenuCursor.m_lpCur->nRow);
    }
    // page is local to this pass, so the global pointer must be dropped before it dies.
    g_Progress.m_pPage = nullptr;
  }
}

TEST_F(StageProgressTest, AChallengeBestRaisesTheSumByTheDifference) {
  // Best 300 and total 500 add 200 to the sum, and clearing world 2 with reached at 2 opens world
  // 3. A total of 100 is below the best, so the sum and the best stay as they are.
  struct Case {
    int world, reached, best, total;
    int sum, newBest, newReached;
  } cases[] = {
      {2, 2, 300, 500, 200, 500, 3},
      {2, 3, 300, 100, 0, 300, 3},
      {4, 4, 0, 10, 10, 10, 4},  // the last world: reached stays at the world count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    links_double::Reset();
    StartRun(PLAYMODE_CHALLENGE);
    g_Progress.m_nWorldNo = c.world;
    g_Progress.m_nChallengeReached = c.reached;
    // Challenge worlds are numbered from 1 but stored from 0, unlike m_vWorldCleared, which the
    // story test reads at the world number itself.
    g_Progress.m_vChallengeWorlds.At(c.world - 1).m_nBest = c.best;
    g_Progress.m_nScoreSum = 0;
    g_Progress.m_nTotalScore = c.total;
    m_Clear.m_nNextStageNo = 0;
    EXPECT_EQ(CLEAR_TO_CHALLENGE, m_Clear.AdvanceAfterClear());
    EXPECT_EQ(c.sum, g_Progress.m_nScoreSum);
    EXPECT_EQ(c.newBest, g_Progress.m_vChallengeWorlds.At(c.world - 1).m_nBest);
    EXPECT_EQ(1, g_Progress.m_vChallengeWorlds.At(c.world - 1).m_bCleared);
    EXPECT_EQ(c.newReached, g_Progress.m_nChallengeReached);
    // Reading into a fresh object shows that the advance itself wrote the new best to disk.
    cSaveData saved;
    ASSERT_EQ(1, saved.LoadFile("user_data\\challenge\\Challenge.dat"));
    EXPECT_EQ(c.newBest, saved.m_vChallengeWorlds.At(c.world - 1).m_nBest);
  }
}

TEST_F(StageProgressTest, FreePlayRepeatsASingleStageAndEndsARunAtTheTitle) {
  // No c01-2 file is made here, so the run in the last case has ended. A repeated stage clears
  // m_bStartOverride, while leaving for the title keeps it at 1.
  struct Case {
    const char* name;
    const char* stage;
    int testPlay;
    int scene;
  } cases[] = {
      {"single stage", "data\\mapq\\Free.mapq", 0, CLEAR_TO_STAGE},
      {"test play of a run", "data\\mapq\\c01-1.mapq", 1, CLEAR_TO_STAGE},
      {"end of a run", "data\\mapq\\c01-1.mapq", 0, CLEAR_TO_TITLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    links_double::Reset();
    links_double::State().nPlayMode = PLAYMODE_FREE;
    g_bTestPlay = c.testPlay;
    g_Progress.SetCurrentStage(c.stage, 0, 0, 0);
    g_Progress.m_nStageNo = 1;
    g_Progress.m_bStartOverride = 1;
    m_Clear.m_nNextStageNo = 2;
    EXPECT_EQ(c.scene, m_Clear.AdvanceAfterClear());
    EXPECT_EQ(1, g_Progress.m_nStageNo);
    EXPECT_EQ(c.scene == CLEAR_TO_STAGE ? 0 : 1, g_Progress.m_bStartOverride);
  }
  g_bTestPlay = 0;
}

TEST_F(StageProgressTest, AReplayStartsOverAndTheStockIsStoredFirst) {
  links_double::State().nPlayMode = PLAYMODE_REPLAY;
  g_Progress.m_nTotalScore = 10;
  // The snapshot holds 10, so a score of 10 after the advance, not 99, shows that the replay went
  // back to the stage's start.
  g_Progress.SaveStageStart();
  g_Progress.m_nTotalScore = 99;
  g_Stage.m_StockOut = 1;
  EXPECT_EQ(CLEAR_TO_STAGE, m_Clear.AdvanceAfterClear());
  EXPECT_EQ(10, g_Progress.m_nTotalScore);
  EXPECT_EQ(1, m_Clear.m_nStocks);
  links_double::State().nPlayMode = 9;
  g_Stage.m_StockOut = 0;
  EXPECT_EQ(CLEAR_TO_CHALLENGE, m_Clear.AdvanceAfterClear());
  // The count is still 1 from the first advance: with m_StockOut at 0 nothing more is stored.
  EXPECT_EQ(1, m_Clear.m_nStocks);
}

TEST_F(StageProgressTest, ATooLongStageNameIsRefused) {
  StartRun(PLAYMODE_STORY);
  // 301 characters in all, which must end in one message box and an empty path, not a cut-off
  // name.
  m_Clear.m_strNextStage = std::string(300, 'x') + ".";
  m_Clear.m_nNextStageNo = 2;
  cString path;
  EXPECT_EQ(0, m_Clear.NextStagePath(path, 2));
  EXPECT_EQ(1u, links_double::State().vBoxes.size());
  EXPECT_TRUE(path.empty());
}

TEST_F(StageProgressTest, AClearIsRegisteredOnce) {
  struct Case {
    const char* name;
    int entryKind;
    const char* registered;
    size_t services;
  } cases[] = {{"name typed", 0, "XYZ", 1}, {"fixed name", 3, "FIX", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    links_double::Reset();
    // A new object for each case, since m_bRankRegistered stays set and would block the second
    // one.
    cTestProgress clear;
    links_double::State().bRanking = 1;
    links_double::State().nRecordKind = 1;
    links_double::State().nRankingEntryKind = c.entryKind;
    // The lambda holds clear by reference, so it must not be called once this pass is over.
    links_double::State().fnService = [&clear](int service, int) {
      if (service == SERVICE_NAME_ENTRY) {
        EXPECT_EQ("aaa", clear.m_strRankName);  // the dialog starts from the last name
        clear.m_strRankName = "XYZ";
      }
    };
    g_Progress.m_strLastName = "aaa";
    clear.m_bNewRecord = 1;
    // Position and value share an index, which is the ranking's kind, and -1 means no place. Kinds
    // 0 and 2 are therefore entered with 500 and 4567, and the 30 at index 1 is skipped.
    clear.m_vRankPos = {2, -1, 0, -1, -1};
    clear.m_vRankValue = {500, 30, 4567, 0, 0};
    clear.RegisterRanking();
    // The second call must change nothing: the counts below, such as two entries, one sound and
    // one save, cover both calls.
    clear.RegisterRanking();
    const auto& entries = links_double::State().vRankings;
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(0, entries[0].nKind);
    EXPECT_EQ(500, entries[0].nValue);
    EXPECT_EQ(2, entries[1].nKind);
    EXPECT_EQ(4567, entries[1].nValue);
    EXPECT_EQ(c.registered, entries[0].strName);
    EXPECT_EQ(c.services, links_double::State().vServices.size());
    // Only a typed name is remembered for next time; the fixed name leaves "aaa" in place.
    EXPECT_EQ(c.entryKind == 0 ? "XYZ" : "aaa", g_Progress.m_strLastName);
    EXPECT_EQ((std::vector<int>{16}), links_double::State().vSounds);
    EXPECT_EQ(1, links_double::State().nRankingSaves);
    EXPECT_EQ(1, clear.m_nNotices);
    EXPECT_EQ(1, clear.m_bRankRegistered);
  }

  // Nothing without rankings or without a new entry.
  links_double::Reset();
  cTestProgress clear;
  // Each call lacks just one condition: first there is a new record but rankings are off, then
  // rankings are on without a new record.
  clear.m_bNewRecord = 1;
  clear.RegisterRanking();
  links_double::State().bRanking = 1;
  clear.m_bNewRecord = 0;
  clear.RegisterRanking();
  EXPECT_TRUE(links_double::State().vRankings.empty());
  EXPECT_EQ(0, clear.m_nNotices);
}

}  // namespace
