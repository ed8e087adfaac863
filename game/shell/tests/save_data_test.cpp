// The progress record's rules: stage names and keys, clear records, the
// stage-start snapshot, the hero stock, game clears and the ranking kind.
#include "game/shell/save_data.h"

#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "game/shell/progress_access.h"
#include "game/stage/tests/stage_links_double.h"

namespace {

// A test may change the settings, the world map and the stage freely, because SetUp copies these
// globals and TearDown puts the copies back. The test-play flag is set to 0 on both sides instead,
// and g_Progress and g_SaveSlots are not covered.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    links_double::Reset();
    g_bTestPlay = 0;
    m_System = g_SystemData;
    m_Map = WorldMap;
    m_Stage = g_Stage;
    p.ResetProgress();
  }
  void TearDown() override {
    g_SystemData = m_System;
    WorldMap = m_Map;
    g_Stage = m_Stage;
    g_bTestPlay = 0;
  }

  cSaveData p;
  cSystemData m_System;
  cWorldMap m_Map;
  cStage m_Stage;
};

// The name is the path cut at the last "-1", or else at the extension, and then closed with ".";
// the key is that name with the variation suffix before the final ".". So "w1-1.mapq" with
// variable 5 and value 2 gives "w1." and "w1_c005_2.". An empty path stays empty and gets no ".".
TEST_F(SaveDataTest, CurrentStageNamesTheRunAndTheVariationKey) {
  struct Case {
    const char* path;
    int variation, variable, value;
    const char* stage;
    const char* key;
    int run;
  } cases[] = {
      {"data\\mapq\\c01-1.mapq", 0, 0, 0, "data\\mapq\\c01.", "data\\mapq\\c01.", 1},
      {"data\\mapq\\Free.mapq", 0, 0, 0, "data\\mapq\\Free.", "data\\mapq\\Free.", 0},
      {"data\\mapq\\w01.mapq", 1, 12, 3, "data\\mapq\\w01.", "data\\mapq\\w01_c012_3.", 0},
      {"data\\mapq\\w1-1.mapq", 1, 5, 2, "data\\mapq\\w1.", "data\\mapq\\w1_c005_2.", 1},
      // Only "-1" starts a run; the last such pair counts.
      {"data\\mapq\\a-1b-2.mapq", 0, 0, 0, "data\\mapq\\a.", "data\\mapq\\a.", 1},
      {"data\\mapq\\a-2.mapq", 0, 0, 0, "data\\mapq\\a-2.", "data\\mapq\\a-2.", 0},
      // Without an extension the name still ends in its own "." (a ranking
      // file is then w01.rkg), and a dot of a folder is not an extension.
      {"data\\mapq\\w01", 1, 5, 2, "data\\mapq\\w01.", "data\\mapq\\w01_c005_2.", 0},
      {"..\\my.stages\\Free", 0, 0, 0, "..\\my.stages\\Free.", "..\\my.stages\\Free.", 0},
      {"", 0, 0, 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The flag starts at 1 so that a row expecting 0 passes only if SetCurrentStage clears it.
    p.m_bStageRun = 1;
    p.SetCurrentStage(c.path, c.variation, c.variable, c.value);
    EXPECT_EQ(c.stage, p.m_strStage);
    EXPECT_EQ(c.key, p.m_strStageKey);
    EXPECT_EQ(c.run, p.m_bStageRun);
    EXPECT_EQ(c.variation, p.m_bVariation);
  }
}

// The suffix goes before a final ".", or at the end if there is none. The variable is padded to
// three digits but not cut, so 5 becomes 005 and 1234 stays whole. With the variation off the text
// does not change.
TEST_F(SaveDataTest, VariationSuffix) {
  std::string s = "w01.";
  AppendVariationSuffix(s, 0, 5, 2);
  EXPECT_EQ("w01.", s);
  AppendVariationSuffix(s, 1, 1234, -7);
  EXPECT_EQ("w01_c1234_-7.", s);
  std::string bare = "w01";
  AppendVariationSuffix(bare, 1, 5, 2);
  EXPECT_EQ("w01_c005_2", bare);
}

TEST_F(SaveDataTest, ClearRecordsKeepTheBestAndSumTheDifferences) {
  // A first clear adds its whole score, a better one the difference and a worse one nothing: 300
  // then 500 gives 300 + 200 = 500, while 500 then 300 stays at 500. Both clears share a key, so
  // one record remains.
  struct Case {
    int first, second, best, sumAfterFirst, sumAfterSecond;
  } cases[] = {{500, 300, 500, 500, 500}, {300, 500, 500, 300, 500}};
  for (const Case& c : cases) {
    cSaveData r;
    r.ResetProgress();
    r.RecordStageClear("w01.", "w01.", 0, 0, 0, c.first);
    EXPECT_EQ(c.sumAfterFirst, r.m_nScoreSum);
    r.RecordStageClear("w01.", "w01.", 0, 0, 0, c.second);
    EXPECT_EQ(c.sumAfterSecond, r.m_nScoreSum);
    EXPECT_EQ(c.best, r.GetStageBest("w01."));
    EXPECT_EQ(1u, r.m_vClears.size());
  }
  // Two variations of one stage are two records; keys are case-sensitive.
  p.RecordStageClear("w01.", "w01_c012_3.", 1, 12, 3, 100);
  p.RecordStageClear("w01.", "w01_c012_4.", 1, 12, 4, 70);
  EXPECT_EQ(100, p.GetStageBest("w01_c012_3."));
  EXPECT_EQ(70, p.GetStageBest("w01_c012_4."));
  EXPECT_EQ(0, p.GetStageBest("W01_c012_3."));
  EXPECT_EQ(170, p.m_nScoreSum);
}

// RecountScoreSum builds the sum anew from the stored records and counts those that a world page
// starts with an agreeing variation. The page holds a path and the record a stage name, so
// "w01-1.mapq" has to match "w01.".
TEST_F(SaveDataTest, ScoreSumCountsOnlyStagesThatAWorldPageStillStarts) {
  auto page = [](const char* stage, int variation, int variable, int value) {
    cWorldEventEntry e;
    e.m_EntryType = 0;
    e.m_StartStage = stage;
    e.m_Variation = variation;
    e.m_VariationVar = variable;
    e.m_VariationValue = value;
    return e;
  };
  cWorldEvent ev;
  ev.m_Pages.push_back(page("data\\mapq\\w01-1.mapq", 0, 0, 0));
  ev.m_Pages.push_back(page("data\\mapq\\w02.mapq", 1, 7, 1));
  cWorldEventEntry wall = page("data\\mapq\\w03.mapq", 0, 0, 0);
  wall.m_EntryType = 2;
  ev.m_Pages.push_back(wall);
  WorldMap.m_Events.assign(1, ev);

  p.RecordStageClear("data\\mapq\\w01.", "a", 0, 0, 0, 100);
  p.RecordStageClear("data\\mapq\\w01.", "b", 1, 7, 1, 20);  // no page with that variation
  p.RecordStageClear("data\\mapq\\w02.", "c", 1, 7, 1, 3);
  p.RecordStageClear("data\\mapq\\w02.", "d", 0, 0, 0, 4000);  // the page has its variation on
  p.RecordStageClear("data\\mapq\\w03.", "e", 0, 0, 0, 50000);  // a wall starts nothing
  // The five clears left a running sum of 54123, so 103 can come only from the recount. The scores
  // fill different decimal places, so a wrong total names the culprit: 123 would mean that "b" was
  // counted.
  p.RecountScoreSum();
  EXPECT_EQ(103, p.m_nScoreSum);
}

// The first argument picks the ranking whose enabled list applies, the second the number of steps.
// The walk skips disabled kinds and wraps at both ends; with nothing enabled the selection stays
// as it is.
TEST_F(SaveDataTest, RankingKindMovesOverTheEnabledKinds) {
  cCheckedVector<uint8_t>& kinds = g_SystemData.m_Rankings.At(2).m_Items;
  kinds.assign(5, 0);
  kinds.At(2) = 1;  // only the clear time
  for (int from = 0; from < 5; ++from) {
    for (int steps : {0, 1, -1, 7, -3}) {
      p.m_nRankingKind = from;
      p.SelectRankingKind(2, steps);
      EXPECT_EQ(2, p.m_nRankingKind) << from << " " << steps;
    }
  }
  kinds.assign(5, 0);
  p.m_nRankingKind = 3;
  p.SelectRankingKind(2, 1);
  EXPECT_EQ(3, p.m_nRankingKind);

  kinds.At(0) = kinds.At(3) = 1;
  struct Case {
    int from, steps, to;
  } cases[] = {{0, 1, 3}, {3, 1, 0}, {0, -1, 3}, {0, 2, 0}, {1, 0, 3}, {0, 0, 0}, {-6, 1, 3}};
  // With 0 and 3 enabled, two steps from 0 pass 3 and return to 0. Zero steps keep an enabled kind
  // but move a disabled one on, so 1 becomes 3. A start below the list is accepted: -6 with one
  // step ends at 3, as 0 does.
  for (const Case& c : cases) {
    p.m_nRankingKind = c.from;
    p.SelectRankingKind(2, c.steps);
    EXPECT_EQ(c.to, p.m_nRankingKind) << c.from << " " << c.steps;
  }
}

// The total score goes back in all the rows. The common variables go back if forced, in a replay,
// or if the switch of the current play is on; the lives only if forced. Test play obeys its own
// switch, even though the record kind here is that of the story.
TEST_F(SaveDataTest, StageStartIsRestoredAsThePlayAsks) {
  struct Case {
    const char* name;
    int testPlay, recordKind;
    int32_t cSystemData::*lpSwitch;
    int switchOn;
    int force;
    bool varsBack, livesBack;
  } cases[] = {
      {"forced", 0, 2, &cSystemData::m_FreeResetVars, 0, 1, true, true},
      {"free, switch off", 0, 2, &cSystemData::m_FreeResetVars, 0, 0, false, false},
      {"free, switch on", 0, 2, &cSystemData::m_FreeResetVars, 1, 0, true, false},
      {"story, switch off", 0, 0, &cSystemData::m_StoryResetVars, 0, 0, false, false},
      {"story, switch on", 0, 0, &cSystemData::m_StoryResetVars, 1, 0, true, false},
      {"challenge, switch off", 0, 1, &cSystemData::m_ChallengeResetVars, 0, 0, false, false},
      {"test play, switch on", 1, 0, &cSystemData::m_TestResetVars, 1, 0, true, false},
      {"test play, story switch only", 1, 0, &cSystemData::m_StoryResetVars, 1, 0, false, false},
      {"replay always", 0, 3, &cSystemData::m_FreeResetVars, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_SystemData.m_FreeResetVars = g_SystemData.m_StoryResetVars = 0;
    g_SystemData.m_ChallengeResetVars = g_SystemData.m_TestResetVars = 0;
    g_SystemData.*c.lpSwitch = c.switchOn;
    g_bTestPlay = c.testPlay;
    links_double::State().nRecordKind = c.recordKind;

    p.m_vCommonVar.assign(3, 0);
    p.m_vCommonVar.At(1) = 5;
    p.m_nRestLives = 3;
    p.m_nTotalScore = 100;
    p.SaveStageStart();
    p.m_vCommonVar.At(1) = 9;
    // The list grows to four entries, so a restore must bring back the old length of 3 and not
    // just the old value.
    p.m_vCommonVar.push_back(1);
    p.m_nRestLives = 1;
    p.m_nTotalScore = 250;

    EXPECT_EQ(100, p.RestoreStageStart(c.force));
    EXPECT_EQ(100, p.m_nTotalScore);
    EXPECT_EQ(c.varsBack ? 5 : 9, p.m_vCommonVar.At(1));
    EXPECT_EQ(c.varsBack ? 3u : 4u, p.m_vCommonVar.size());
    EXPECT_EQ(c.livesBack ? 3 : 1, p.m_nRestLives);
  }
}

// A group is applied only if it has a stored value, which its flag shows, and is still a target in
// the settings. Storing leaves groups that are no target alone, so an older value can wait and be
// applied once its group is a target again.
TEST_F(SaveDataTest, StockStoresTheTargetGroupsAndAppliesWhatWasStored) {
  g_SystemData.m_StockItems.assign(kStockGroupCount, 0);
  g_SystemData.m_StockItems.At(STOCK_GRAPHIC) = 1;
  g_SystemData.m_StockItems.At(13) = 1;  // maximum HP
  g_SystemData.m_StockItems.At(STOCK_HP) = 1;
  g_SystemData.m_StockItems.At(STOCK_CHARAEFFECT) = 1;
  g_SystemData.m_StockItems.At(STOCK_TIME) = 1;
  g_SystemData.m_StockItems.At(STOCK_LIVES) = 1;

  cEdChara hero;
  hero.m_GraphicNo = 0;  // a hero drawn from no graphic is still applied as graphic 1
  hero.m_GraphicSource = 4;
  hero.m_Hp = 40;
  hero.m_Sp = 9;
  // Several arguments come back below: 17 as the current HP, 6, 2 and 1 as the initial effect with
  // its play and loop settings, 88 as the time limit and 5 as the remaining lives.
  p.StoreStock(0, hero, 17, 4, 6, 2, 1, 88, 5, 3);
  EXPECT_EQ(1, p.m_bStockValid);
  for (int k = 0; k < kStockGroupCount; ++k) EXPECT_EQ(g_SystemData.m_StockItems.At(k), p.m_vStockFlags.At(k)) << k;

  // At the next clear the maximum HP is no target any more: its stored value
  // and flag stay, but it is not applied.
  g_SystemData.m_StockItems.At(13) = 0;
  hero.m_Hp = 99;
  p.StoreStock(0, hero, 17, 4, 6, 2, 1, 88, 5, 3);
  EXPECT_EQ(40, p.m_vStock.At(0).m_Chara.m_Hp);
  EXPECT_EQ(1, p.m_vStockFlags.At(13));

  cEdChara placed;
  placed.m_Hp = 10;
  placed.m_Sp = 1;
  g_Stage.m_TimeLimit = 300;
  p.m_nRestLives = 2;
  p.ApplyStock(0, placed);
  EXPECT_EQ(1, placed.m_GraphicNo);
  EXPECT_EQ(4, placed.m_GraphicSource);
  EXPECT_EQ(10, placed.m_Hp);
  EXPECT_EQ(6, placed.m_InitEffect);
  EXPECT_EQ(2, placed.m_InitEffectPlay);
  EXPECT_EQ(1, placed.m_InitEffectLoop);
  EXPECT_EQ(88, g_Stage.m_TimeLimit);
  EXPECT_EQ(5, p.m_nRestLives);
  g_SystemData.m_StockItems.At(13) = 1;
  p.ApplyStock(0, placed);
  EXPECT_EQ(40, placed.m_Hp);

  int hp = 10, sp = 1;
  p.ApplyStockHpSp(0, hp, sp);
  EXPECT_EQ(17, hp);
  EXPECT_EQ(1, sp);  // SP is no target

  // After a death the groups that reset lose their value for the next start.
  g_SystemData.m_StockReset.assign(kStockGroupCount, 0);
  g_SystemData.m_StockReset.At(STOCK_HP) = 1;
  p.ResetStockAfterDeath();
  // hp still holds 17 from the last call, so it goes back to 10 to show that the reset group no
  // longer writes it.
  hp = 10;
  p.ApplyStockHpSp(0, hp, sp);
  EXPECT_EQ(10, hp);
  EXPECT_EQ(1, p.m_vStockFlags.At(STOCK_GRAPHIC));

  // Nothing is applied before a stock was stored.
  cSaveData fresh;
  fresh.ResetProgress();
  cEdChara untouched;
  untouched.m_GraphicNo = 3;
  fresh.ApplyStock(0, untouched);
  EXPECT_EQ(3, untouched.m_GraphicNo);
}

TEST_F(SaveDataTest, GameClearCountsAndSendsTheHeroHome) {
  WorldMap.m_StartX = 4;
  WorldMap.m_StartY = 6;
  // ResetProgress has already set entry 0 to 1, so two entries must drop to 0. A game clear
  // therefore leaves entry 0 different from a new game.
  p.m_vWorldCleared.At(7) = 1;
  p.m_nMapX = p.m_nMapY = 1;
  p.CountGameClear();
  EXPECT_EQ(1, p.m_nGameClears);
  EXPECT_EQ(0, p.m_vWorldCleared.At(0));
  EXPECT_EQ(0, p.m_vWorldCleared.At(7));
  EXPECT_EQ(4, p.m_nMapX);
  EXPECT_EQ(6, p.m_nMapY);
}

TEST_F(SaveDataTest, NormalizeFitsTheRecordToTheProject) {
  WorldMap.SetSize(20, 15);
  WorldMap.m_StartX = 3;
  WorldMap.m_StartY = 2;
  g_SystemData.m_ChallengeWorlds = 4;
  // The coordinates are checked separately against the 20 by 15 map, and a bad one takes the
  // start's value: (-1, 0) becomes (3, 0), not (3, 2). A reached world above the four challenge
  // worlds is lowered, so 9 becomes 4.
  struct Case {
    int x, y, reached;
    int wantX, wantY, wantReached;
  } cases[] = {{19, 14, 2, 19, 14, 2}, {20, 15, 9, 3, 2, 4}, {-1, 0, 4, 3, 0, 4}};
  for (const Case& c : cases) {
    p.m_nMapX = c.x;
    p.m_nMapY = c.y;
    p.m_nChallengeReached = c.reached;
    p.m_vChallengeWorlds.assign(6, cChallengeWorld());
    p.m_vChallengeWorlds.At(1).m_nBest = 77;
    p.Normalize();
    EXPECT_EQ(c.wantX, p.m_nMapX);
    EXPECT_EQ(c.wantY, p.m_nMapY);
    EXPECT_EQ(c.wantReached, p.m_nChallengeReached);
    ASSERT_EQ(4u, p.m_vChallengeWorlds.size());
    EXPECT_EQ(77, p.m_vChallengeWorlds.At(1).m_nBest);
  }
}

TEST_F(SaveDataTest, ResetProgressIsTheNewGameState) {
  p.m_nTotalScore = 5;
  p.m_strStage = "x.";
  p.RecordStageClear("x.", "x.", 0, 0, 0, 3);
  p.ResetProgress();
  EXPECT_EQ(0, p.m_nTotalScore);
  EXPECT_EQ("", p.m_strStage);
  EXPECT_TRUE(p.m_vClears.empty());
  EXPECT_EQ(25u, p.m_vStockFlags.size());
  EXPECT_EQ(1u, p.m_vStock.size());
  EXPECT_EQ(1000u, p.m_vWorldCleared.size());
  EXPECT_EQ(1, p.m_vWorldCleared.At(0));
  EXPECT_EQ(1001u, p.m_vCommonVar.size());
  EXPECT_EQ(1, p.m_nChallengeReached);
  EXPECT_EQ(-1, p.m_nLastSlot);
  EXPECT_EQ("aaa", p.m_strLastName);
}

// The menus read the live record by number; a number outside a list is 0,
// never the checked access's report that closes the game.
TEST_F(SaveDataTest, MenusReadTheLiveRecordAndTakeZeroOutsideItsLists) {
  // The fixture does not save these two globals, so the test copies them here and puts them back
  // at the end. Use only EXPECT in between: a failing ASSERT would return before the restore.
  const cSaveData saved = g_Progress;
  const cCheckedVector<cSaveSlot> slots = g_SaveSlots;
  ResetProgressRecord();
  ProgressSetChallengeWorlds(3);
  g_Progress.m_vChallengeWorlds.At(2).m_bCleared = 1;
  g_Progress.m_vChallengeWorlds.At(2).m_nBest = 40;
  g_Progress.m_vCommonVar.At(7) = 9;
  ProgressSetCurrentStage("data\\mapq\\c01-1.mapq", 1, 12, 3);
  EXPECT_EQ("data\\mapq\\c01.", ProgressStageName());
  EXPECT_EQ("data\\mapq\\c01_c012_3.", ProgressStageKey());
  EXPECT_EQ(1, ProgressStageRun());
  ProgressMapX() = 5;
  EXPECT_EQ(5, g_Progress.m_nMapX);
  g_SaveSlots.assign(kSaveSlotCount, cSaveSlot());
  g_SaveSlots.At(98).m_bHasData = 1;
  struct Case {
    int nWorld, nVar, nChallenge, nSlot;
    int wantWorld, wantVar, wantCleared, wantBest, wantSlot;
  };
  // The last row takes the first numbers past the lists: 1000 of 1000 cleared worlds, 1001 of 1001
  // variables, 3 of three challenge worlds.
  const Case cases[] = {
      {0, 7, 2, 98, 1, 9, 1, 40, 1},
      {-1, -1, -1, -1, 0, 0, 0, 0, 0},
      {1000, 1001, 3, 99, 0, 0, 0, 0, 0},
  };
  links_double::State().vBoxes.clear();
  for (const Case& c : cases) {
    EXPECT_EQ(c.wantWorld, ProgressWorldCleared(c.nWorld));
    EXPECT_EQ(c.wantVar, ProgressCommonVar(c.nVar));
    EXPECT_EQ(c.wantCleared, ProgressChallengeCleared(c.nChallenge));
    EXPECT_EQ(c.wantBest, ProgressChallengeBest(c.nChallenge));
    EXPECT_EQ(c.wantSlot, SaveSlotHasData(c.nSlot));
  }
  EXPECT_TRUE(links_double::State().vBoxes.empty());
  EXPECT_EQ(kSaveSlotCount, SaveSlotCount());
  g_Progress = saved;
  g_SaveSlots = slots;
}

}  // namespace
