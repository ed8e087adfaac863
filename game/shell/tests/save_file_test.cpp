// The save file: its layout at version 776, the files of older versions and
// damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "game/shell/save_data.h"
#include "game/stage/tests/stage_links_double.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

std::vector<std::string>& Boxes() { return links_double::State().vBoxes; }

// The setting of three challenge worlds matches the three that Filled puts into its record.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    links_double::Reset();
    m_System = g_SystemData;
    g_SystemData.m_ChallengeWorlds = 3;
  }
  void TearDown() override { g_SystemData = m_System; }

  // Builds a record whose values mostly differ from those of a reset one, so that a field lost on
  // the way to the file or back shows up.
  static cSaveData Filled() {
    cSaveData r;
    r.ResetProgress();
    r.m_bStockValid = 1;
    r.m_vStockFlags.At(3) = 1;
    r.m_vStock.At(0).m_nStockHp = 12;
    r.m_vStock.At(0).m_Chara.m_GraphicNo = 7;
    r.m_nMapX = 2;
    r.m_nMapY = 3;
    // Static, because the returned record still points to it after this function has ended.
    static const cWorldEventEntry s_Page;
    r.m_pPage = &s_Page;  // never stored
    r.m_nGameClears = 4;
    r.m_vCommonVar.At(999) = -5;
    r.SetCurrentStage("data\\mapq\\w01-1.mapq", 1, 12, 3);
    r.m_nWorldNo = 5;
    r.m_nStageNo = 6;
    r.m_nLives = 7;
    r.m_nRestLives = 8;
    r.m_nTotalScore = 900;
    r.m_nTotalClearTime = 12345;
    r.m_nTotalHp = 11;
    r.m_nStageBgm = 2;
    r.m_bStageBgmLoop = 1;
    r.m_nMapDir = 3;
    r.m_nSavedMapX = 1;
    r.RecordStageClear("data\\mapq\\w01.", "data\\mapq\\w01_c012_3.", 1, 12, 3, 400);
    r.m_vChallengeWorlds.assign(3, cChallengeWorld());
    r.m_vChallengeWorlds.At(2).m_bCleared = 1;
    r.m_vChallengeWorlds.At(2).m_nBest = 77;
    r.m_nChallengeReached = 3;
    r.m_nLastSlot = 4;
    r.m_bAutoSave = 1;
    r.m_SaveTime = {2024, 5, 1, 6, 7, 8, 9, 10};
    r.m_strLastName = "ZZ";
    r.m_bShowRanking = 1;
    r.m_nRankingKind = 2;
    r.m_bStartOverride = 1;
    r.m_nStartX = 9;
    r.m_nStartDir = 1;
    return r;
  }

  cScratchWork m_Work{"save_file", {"user_data/story", "user_data/challenge"}};
  cSystemData m_System;
};

// The strings have odd lengths, so a value after them may lie unaligned; memcpy reads it anyway.
// Nothing checks the range, so the caller must know that four bytes follow the offset.
int32_t I32At(const Bytes& b, size_t at) {
  int32_t v;
  memcpy(&v, b.data() + at, 4);
  return v;
}

// The 35 fields start at byte 8 with four bytes each, so the last is at 8 + 34 * 4 = 144 and the
// string count at 148. Filled sets m_pPage, so the 0 at byte 20 shows that the pointer itself is
// not written.
TEST_F(SaveFileTest, VersionSevenSeventySixRoundTripsByteForByte) {
  cSaveData r = Filled();
  ASSERT_EQ(1, r.SaveFile("a.dat"));
  const Bytes a = ReadAll("a.dat");
  // Header, the 35 fields with the page's slot as 0, the three strings.
  ASSERT_GT(a.size(), 160u);
  EXPECT_EQ(776, I32At(a, 0));
  EXPECT_EQ(35, I32At(a, 4));
  EXPECT_EQ(1, I32At(a, 8));    // m_bStockValid
  EXPECT_EQ(0, I32At(a, 20));   // m_pPage
  EXPECT_EQ(4, I32At(a, 24));   // m_nGameClears
  EXPECT_EQ(1, I32At(a, 28));   // m_bVariation
  EXPECT_EQ(12, I32At(a, 32));  // m_nVariationVar
  EXPECT_EQ(5, I32At(a, 40));   // m_nWorldNo
  EXPECT_EQ(1, I32At(a, 144));  // m_nStartDir, the last field
  EXPECT_EQ(3, I32At(a, 148));  // strings

  cSaveData back;
  ASSERT_EQ(1, back.LoadFile("a.dat"));
  EXPECT_EQ(1, back.LoadedWhole());
  EXPECT_EQ(nullptr, back.m_pPage);
  EXPECT_EQ("data\\mapq\\w01.", back.m_strStage);
  EXPECT_EQ("data\\mapq\\w01_c012_3.", back.m_strStageKey);
  EXPECT_EQ(12345, back.m_nTotalClearTime);
  EXPECT_EQ(400, back.GetStageBest("data\\mapq\\w01_c012_3."));
  EXPECT_EQ(7, back.m_vStock.At(0).m_Chara.m_GraphicNo);
  EXPECT_EQ(12, back.m_vStock.At(0).m_nStockHp);
  EXPECT_EQ(77, back.m_vChallengeWorlds.At(2).m_nBest);
  EXPECT_EQ(-5, back.m_vCommonVar.At(999));
  EXPECT_EQ(2024, back.m_SaveTime.wYear);
  EXPECT_EQ(10, back.m_SaveTime.wMilliseconds);
  EXPECT_EQ("ZZ", back.m_strLastName);
  // Saving the loaded record again must give the same bytes, which also covers stored fields that
  // have no check of their own above.
  ASSERT_EQ(1, back.SaveFile("b.dat"));
  EXPECT_EQ(a, ReadAll("b.dat"));
}

// An old file made by hand: `ints` plain fields numbered 1, 2, ..., `strings`
// strings, the save time, then the lists of its version.
Bytes OldFile(uint32_t version, int ints, int strings, int stockFlags, int commonVars) {
  Bytes b;
  PutU32(b, version);
  PutU32(b, static_cast<uint32_t>(ints));
  // Numbering the fields lets a loaded value tell its position: a world number of 6 was read from
  // the sixth field.
  for (int i = 1; i <= ints; ++i) PutU32(b, static_cast<uint32_t>(i));
  PutU32(b, static_cast<uint32_t>(strings));
  for (int i = 0; i < strings; ++i) PutString(b, "s" + std::to_string(i));
  for (int i = 0; i < 8; ++i) PutU16(b, 0);
  if (version >= 501) {
    PutU32(b, static_cast<uint32_t>(stockFlags));
    for (int i = 0; i < stockFlags; ++i) PutU32(b, 0);
  }
  PutU32(b, 0);  // stock records
  PutU32(b, 0);  // clear records
  PutU32(b, 0);  // challenge worlds
  PutU32(b, 2);  // cleared worlds
  PutU32(b, 1);
  PutU32(b, 0);
  PutU32(b, static_cast<uint32_t>(commonVars));
  for (int i = 0; i < commonVars; ++i) PutU32(b, static_cast<uint32_t>(i + 1));
  return b;
}

// At version 776 the variation fields come before the world number and move it from the 6th to the
// 9th field, and the loop flag from the 19th to the 22nd. Files before 501 hold no stock flags and
// get 25 ones. The rows up to 753 end with 1000 common variables, whether the file had 3 or 1200;
// version 776 keeps its 1200.
TEST_F(SaveFileTest, OlderVersionsAreMigrated) {
  struct Case {
    uint32_t version;
    int ints, strings, stockFlags, commonVars;
    int worldNoField;  // which numbered field is m_nWorldNo
    int bgmLoop;       // loop flag after loading
    size_t flags;      // stock flags, and whether all of them are 1
    bool flagsAllOne;
    size_t vars;
  } cases[] = {
      {165, 20, 2, 0, 3, 6, 1, 25, true, 1000},
      {166, 21, 2, 0, 3, 6, 17, 25, true, 1000},  // the file's loop flag is its 17th field
      {500, 28, 2, 0, 1200, 6, 19, 25, true, 1000},
      {501, 28, 2, 25, 3, 6, 19, 25, false, 1000},
      {753, 32, 3, 25, 1200, 6, 19, 25, false, 1000},
      {776, 35, 3, 25, 1200, 9, 22, 25, false, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ASSERT_TRUE(WriteAll("old.dat", OldFile(c.version, c.ints, c.strings, c.stockFlags, c.commonVars)));
    cSaveData r;
    // The file of version 165 has no loop flag. Its expected 1 must come from loading, not from
    // this 5 being left in place.
    r.m_bStageBgmLoop = 5;
    ASSERT_EQ(1, r.LoadFile("old.dat"));
    EXPECT_EQ(1, r.LoadedWhole());
    EXPECT_EQ(c.worldNoField, r.m_nWorldNo);
    EXPECT_EQ(c.bgmLoop, r.m_bStageBgmLoop);
    ASSERT_EQ(c.flags, r.m_vStockFlags.size());
    for (int32_t f : r.m_vStockFlags) EXPECT_EQ(c.flagsAllOne ? 1 : 0, f);
    EXPECT_EQ(c.vars, r.m_vCommonVar.size());
    EXPECT_EQ(3, r.m_vCommonVar.At(2));
    if (c.version < 754) {
      EXPECT_EQ(1000u, r.m_vStartCommonVar.size());
    }
    EXPECT_EQ("s0", r.m_strStage);
  }
}

TEST_F(SaveFileTest, ClearRecordsOfOldFilesAreFoundByTheirName) {
  Bytes b = OldFile(700, 32, 2, 25, 0);
  // Replace the empty clear list (after the stock records' count) by one record.
  Bytes rec;
  PutU32(rec, 1);
  PutU32(rec, 1);  // one plain field: the best
  PutU32(rec, 250);
  PutU32(rec, 1);  // one string: the name
  PutString(rec, "data\\mapq\\w02.");
  // Counted from the end, six words remain: one clear count, one challenge count, three for the
  // cleared worlds and one variable count. This holds only because the file is made with no common
  // variables.
  const size_t clears = b.size() - 4 * 6;  // clear count, challenge count, 2 + 2 world words, var count
  b.erase(b.begin() + static_cast<long>(clears), b.begin() + static_cast<long>(clears) + 4);
  b.insert(b.begin() + static_cast<long>(clears), rec.begin(), rec.end());
  ASSERT_TRUE(WriteAll("old.dat", b));
  cSaveData r;
  ASSERT_EQ(1, r.LoadFile("old.dat"));
  EXPECT_EQ(1, r.LoadedWhole());
  EXPECT_EQ(250, r.GetStageBest("data\\mapq\\w02."));
}

TEST_F(SaveFileTest, ADamagedSlotIsReportedAndChangesNothing) {
  cSaveData saved = Filled();
  ASSERT_EQ(1, saved.SaveFile("user_data\\story\\Story01.dat"));
  Bytes whole = ReadAll("user_data\\story\\Story01.dat");

  Bytes truncated(whole.begin(), whole.end() - 3);
  Bytes wrongCount = whole;
  wrongCount[4] = 40;  // more fields than version 776 has
  Bytes badStock = whole;
  // The stock record's field count follows the save time and the stock flags.
  size_t stock = 152;
  for (const std::string& text : {saved.m_strStage, saved.m_strStageKey, saved.m_strLastName})
    stock += 4 + text.size() + 1;
  stock += 16 + 4 + 25 * 4 + 4;
  ASSERT_EQ(5, I32At(badStock, stock));
  badStock[stock] = 9;
  for (const Bytes& damaged : {truncated, wrongCount, badStock}) {
    ASSERT_TRUE(WriteAll("user_data\\story\\Story02.dat", damaged));
    cSaveData live;
    live.ResetProgress();
    live.m_nTotalScore = 31;
    live.m_vCommonVar.At(3) = 4;
    Boxes().clear();
    // Slot numbers start at 0 and file names at 1, so slot 1 reads Story02.dat. The load must fail
    // without touching the values set above.
    EXPECT_EQ(0, live.LoadFromSlot(1));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_NE(std::string::npos, Boxes()[0].find("Story02.dat"));
    EXPECT_EQ(31, live.m_nTotalScore);
    EXPECT_EQ(4, live.m_vCommonVar.At(3));
    EXPECT_TRUE(live.m_vClears.empty());
  }

  cSaveData live;
  live.ResetProgress();
  Boxes().clear();
  EXPECT_EQ(0, live.LoadFromSlot(5));  // no file
  EXPECT_EQ(1u, Boxes().size());
  // The undamaged file still loads, so the failures above come from the damage.
  EXPECT_EQ(1, live.LoadFromSlot(0));
  EXPECT_EQ(900, live.m_nTotalScore);
}

}  // namespace
