/*
 * Exercises the database tables from their defaults through saving and loading to older versions,
 * broken files and failed saves, and then checks the fixed name and path tables. Tests of old
 * layouts build the bytes with TableHeader and PutRec, send them through LoadBytes and t.dat, and
 * look at the records that come back. Paths are relative, so a test that touches files makes its
 * cProjectDir first. Load errors, close requests and the carriage return switch are globals, which
 * the DbTest fixture resets before each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/effect_kinds.h"
#include "datamodel/project_paths.h"
#include "datamodel/tests/db_test_util.h"

using namespace db_test;
using testing_util::PutU32;
using testing_util::ReadAll;
using testing_util::WriteAll;

namespace {

// Counts requests to close the program, by whichever of the two registered ways they come. It has
// to stay 0 where a test expects bad input to be survived.
int g_nCloses = 0;
void CountClose() { ++g_nCloses; }

// Each entry is the path, a space and the result: 0 for a missing table, -1 for a damaged one.
// Entries pile up within a test, so the error of a second load is found at index 1.
std::vector<std::string> g_LoadErrors;
void NoteLoadError(const char* path, int result) { g_LoadErrors.push_back(path + std::string(" ") + std::to_string(result)); }

class DbTest : public ::testing::Test {
 protected:
  // The hooks are in place before the test body runs, so its first failed load is already
  // recorded.
  void SetUp() override {
    g_nCloses = 0;
    g_LoadErrors.clear();
    SetCloseMainWindowAction(CLOSE_POST, CountClose);
    SetCloseMainWindowAction(CLOSE_DESTROY, CountClose);
    SetDatabaseLoadErrorHandler(NoteLoadError);
    g_bStripCR = 0;
  }
  // The handler outlives the fixture object, so it is taken out here; otherwise load errors of
  // later tests would go on filling the list. The close actions stay set, which works because
  // CountClose is a plain function that needs no fixture.
  void TearDown() override {
    SetDatabaseLoadErrorHandler(nullptr);
    g_bStripCR = 0;
  }
};

// A table file of the given version holding `n` record bodies.
Bytes TableHeader(uint32_t version, uint32_t n) {
  // The first record starts at byte 8, after two 4-byte numbers. The count is written as given,
  // whatever follows, so a test can promise more records than the file holds.
  Bytes b;
  PutU32(b, version);
  PutU32(b, n);
  return b;
}

// Each call replaces the t.dat of the one before. The table is returned even when LOAD_DAMAGED is
// expected, which lets a test look at what was kept of a broken file. T appears in no argument, so
// the caller has to name it.
template <class T>
cCheckedVector<T> LoadBytes(const Bytes& b, int result = LOAD_WHOLE) {
  EXPECT_TRUE(WriteAll("t.dat", b));
  cCheckedVector<T> table;
  EXPECT_EQ(result, LoadTable(table, "t.dat"));
  return table;
}

TEST_F(DbTest, DefaultsAfterConstruction) {
  cDatabase db;
  EXPECT_EQ(1u, db.m_AnimeSet.size());
  EXPECT_EQ(1u, db.m_SwordType.size());
  for (size_t n : {db.m_Anime.size(), db.m_BmpCharaExc.size(), db.m_Effect.size(), db.m_CharaEffect.size(),
                   db.m_ScrEffect.size(), db.m_Picture.size(), db.m_Sound.size(), db.m_Bgm.size()})
    EXPECT_EQ(2u, n);
  // Entry 0 of the animations means none; the first real one is at index 1.
  EXPECT_EQ("なし", db.m_Anime[0].m_Name);
  EXPECT_EQ("アクションA", db.m_Anime[1].m_Name);
  // The work tables stay empty until MakeWorkCopies fills them.
  EXPECT_TRUE(db.m_CharaEffectWork.empty());
  EXPECT_TRUE(db.m_ScrEffectWork.empty());
  // Entry 0 of the effect tables becomes "none" only at the next load or save.
  EXPECT_EQ(1, db.m_CharaEffect[0].m_Kind);

  const cDbAnimeSet& set = db.m_AnimeSet[0];
  ASSERT_EQ(4u, set.m_Anime.size());
  EXPECT_EQ("立ち", set.m_Anime[0].m_Name);
  EXPECT_EQ("飛行移動", set.m_Anime[3].m_Name);
  EXPECT_EQ(4, set.m_InvincibleShift);
  EXPECT_EQ(8, set.m_BlockShift);
  ASSERT_EQ(1u, db.m_Anime[0].m_Frames.size());
  EXPECT_EQ(1, db.m_Anime[0].m_Frames[0].m_Time);
  EXPECT_EQ(1, db.m_Anime[0].m_SampleKind);
  ASSERT_EQ(1u, db.m_SwordType[0].m_Positions.size());
  EXPECT_EQ(1, db.m_SwordType[0].m_Positions[0].m_Time);
  // A position made alone starts with time 0, while the one that a new sword type brings along has
  // 1.
  EXPECT_EQ(0, cDbSwordPosition().m_Time);
  EXPECT_EQ(1, cDbSwordPosition().m_bFlipX);
  EXPECT_EQ(2, db.m_BmpCharaExc[0].m_GiantSize);
  EXPECT_EQ(32, db.m_Effect[0].m_CellWidth);
  EXPECT_TRUE(db.m_Effect[0].m_Frames.empty());
  const cDbScrEffect fx;
  EXPECT_EQ(1, fx.m_Kind);
  for (int p : fx.m_Param) EXPECT_EQ(0, p);

  // Resetting an effect keeps its frames.
  cDbEffect effect;
  effect.m_Frames.resize(3);
  effect.m_CellWidth = 8;
  effect.SetDefault();
  EXPECT_EQ(3u, effect.m_Frames.size());
  EXPECT_EQ(32, effect.m_CellWidth);
}

TEST_F(DbTest, SaveAndLoadAllRoundTripsByteExact) {
  cProjectDir dir("db_roundtrip");
  cDatabase db;
  // These values differ from the defaults and reach into nested vectors and the last parameter, so
  // a member that the file left out would come back as its default and be noticed.
  db.m_Anime[1].m_Frames[0].m_bCommand = 1;
  db.m_Anime[1].m_SampleNo = 7;
  db.m_AnimeSet[0].m_FlyShift = 12;
  db.m_SwordType[0].m_Positions.resize(3);
  db.m_SwordType[0].m_Positions[2].m_ShiftX = -320;
  db.m_Effect[1].m_Frames.resize(2);
  db.m_Effect[1].m_bSameAsFile = 1;
  db.m_CharaEffect[1].m_Param[4] = 4;
  db.m_Sound[1].m_File = "wave\\a.wav";
  db.m_Bgm[1].m_Name = "曲";
  std::vector<cTableSaveFailure> failed;
  ASSERT_EQ(1, db.SaveAll(&failed));
  EXPECT_TRUE(failed.empty());
  std::vector<Bytes> first;
  // The bytes are kept in memory because the second save below writes over the same files.
  for (int i = 0; i < kDbTables; ++i) first.push_back(ReadAll(DbTablePath(i)));

  cDatabase back;
  back.m_Anime.resize(5);  // a table is read over, not added to
  ASSERT_EQ(1, back.LoadAll());
  EXPECT_TRUE(g_LoadErrors.empty());
  EXPECT_EQ(2u, back.m_Anime.size());
  EXPECT_EQ(1, back.m_Anime[1].m_Frames[0].m_bCommand);
  EXPECT_EQ(7, back.m_Anime[1].m_SampleNo);
  EXPECT_EQ(12, back.m_AnimeSet[0].m_FlyShift);
  EXPECT_EQ(-320, back.m_SwordType[0].m_Positions[2].m_ShiftX);
  EXPECT_EQ(2u, back.m_Effect[1].m_Frames.size());
  EXPECT_EQ(1, back.m_Effect[1].m_bSameAsFile);
  EXPECT_EQ(4, back.m_CharaEffect[1].m_Param[4]);
  EXPECT_EQ("wave\\a.wav", back.m_Sound[1].m_File);
  EXPECT_EQ("曲", back.m_Bgm[1].m_Name);
  // The constructor gives this entry kind 1; the 0 shows that it was turned into "none" on the way
  // through the file.
  EXPECT_EQ(0, back.m_CharaEffect[0].m_Kind);
  ASSERT_EQ(1, back.SaveAll());
  // Comparing whole files covers the many members that are not checked one by one above.
  for (int i = 0; i < kDbTables; ++i) EXPECT_EQ(first[i], ReadAll(DbTablePath(i))) << DbTablePath(i);

  back.MakeWorkCopies();
  ASSERT_EQ(2u, back.m_CharaEffectWork.size());
  EXPECT_EQ(4, back.m_CharaEffectWork[1].m_Param[4]);
  EXPECT_EQ(2u, back.m_ScrEffectWork.size());
}

TEST_F(DbTest, LoadAllStopsAtTheFirstMissingTable) {
  cProjectDir dir("db_missing");
  cDatabase db;
  // Five sounds and six animations differ from the default of two, so a table's size after loading
  // tells whether it was read.
  db.m_Sound.resize(5);
  db.m_Anime.resize(6);
  ASSERT_EQ(1, db.SaveAll());
  std::filesystem::remove("data/database/Picture.dat");
  cDatabase back;
  // Anime comes before Picture in the load order and Sound after it. So Anime has its 6 stored
  // entries, while Picture and Sound keep the 2 they were constructed with.
  EXPECT_EQ(0, back.LoadAll());
  ASSERT_EQ(1u, g_LoadErrors.size());
  EXPECT_EQ("data\\database\\Picture.dat 0", g_LoadErrors[0]);
  EXPECT_EQ(6u, back.m_Anime.size());
  EXPECT_EQ(2u, back.m_Sound.size());
  EXPECT_EQ(2u, back.m_Picture.size());
  // A table cut short stops it the same way, as damaged.
  Bytes anime = testing_util::ReadAll("data/database/Anime.dat");
  // One missing byte at the end is enough: the last record is then incomplete.
  anime.resize(anime.size() - 1);
  WriteAll("data/database/Anime.dat", anime);
  EXPECT_EQ(LOAD_DAMAGED, back.LoadAll());
  // The list still holds the Picture error of the first load. Just one more is added although
  // Picture.dat is still missing, because loading ends at Anime.
  ASSERT_EQ(2u, g_LoadErrors.size());
  EXPECT_EQ("data\\database\\Anime.dat -1", g_LoadErrors[1]);
}

TEST_F(DbTest, EffectEntryZeroIsAlwaysNone) {
  cProjectDir dir("db_none");
  cDatabase db;
  db.m_CharaEffect[0].m_Kind = 3;
  db.m_ScrEffect[0].m_Kind = 3;
  ASSERT_EQ(1, db.SaveAll());
  // Saving changes the tables in memory too, not just the file: kind 3 is gone from the object
  // that was saved.
  EXPECT_EQ(0, db.m_CharaEffect[0].m_Kind);
  EXPECT_EQ(0, db.m_ScrEffect[0].m_Kind);
  // A damaged table without entries gets its "none" entry back instead of a
  // bounds error that would close the program.
  WriteAll("data/database/CharaEffect.dat", TableHeader(776, 0));
  // Animation sets have no "none" entry to restore, so this table stays empty, and a count of 0 is
  // still a whole file.
  WriteAll("data/database/AnimeSet.dat", TableHeader(776, 0));
  cDatabase back;
  EXPECT_EQ(1, back.LoadAll());
  ASSERT_EQ(1u, back.m_CharaEffect.size());
  EXPECT_EQ(0, back.m_CharaEffect[0].m_Kind);
  EXPECT_TRUE(back.m_AnimeSet.empty());
  EXPECT_EQ(0, g_nCloses);
}

// Each table that failed keeps its own reason: the saves of the tables after
// it, which succeed, or fail otherwise, have reasons of their own.
TEST_F(DbTest, SaveAllWritesWhatItCanAndNamesTheRest) {
  cProjectDir dir("db_readonly");
  cDatabase db;
  ASSERT_EQ(1, db.SaveAll());
  // A folder in place of the file: it cannot be created; one in place of
  // the temporary file: it cannot be written.
  std::filesystem::remove("data/database/Effect.dat");
  std::filesystem::create_directory("data/database/Effect.dat");
  std::filesystem::create_directory("data/database/Sound.dat.tmp");
  // Bgm comes after both blocked tables. With its old file gone, finding it again proves that this
  // save wrote it.
  std::filesystem::remove("data/database/Bgm.dat");
  db.m_Sound.At(1).m_Name = "changed";
  std::vector<cTableSaveFailure> failed;
  EXPECT_EQ(0, db.SaveAll(&failed));
  // The failures come in table order, Effect before Sound. The result is 0 as soon as one table
  // fails, even though others were written.
  ASSERT_EQ(2u, failed.size());
  EXPECT_EQ("data\\database\\Effect.dat", failed[0].strPath);
  EXPECT_EQ("同じ名前のフォルダーがあるため、ファイルとして保存できません。フォルダーを移すか名前を変えてから保存して下さい。",
            failed[0].strWhy);
  EXPECT_EQ("data\\database\\Sound.dat", failed[1].strPath);
  EXPECT_EQ("一時ファイルを作る場所に同じ名前のフォルダー data\\database\\Sound.dat.tmp があるため、保存できません。"
            "このフォルダーを移すか名前を変えてから保存して下さい。",
            failed[1].strWhy);
  EXPECT_TRUE(std::filesystem::is_directory("data/database/Effect.dat"));  // left as it was
  // The tables after the one that failed are written all the same.
  EXPECT_TRUE(std::filesystem::exists("data/database/Bgm.dat"));
  // CharaEffect is the table right after Effect; loading it whole shows that the failure before it
  // did not leave it half written.
  cCheckedVector<cDbCharaEffect> charaEffects;
  EXPECT_EQ(1, LoadTable(charaEffects, "data\\database\\CharaEffect.dat"));
}

TEST_F(DbTest, AbsurdCountsStayWithinTheFile) {
  cProjectDir dir("db_count");
  Bytes b = TableHeader(776, 0xFFFFFFFFu);
  PutRec(b, {{4, 0}, {4, 7}}, {"x"});  // one effect record: kind and params
  auto table = LoadBytes<cDbCharaEffect>(b, LOAD_DAMAGED);
  // An upper limit and not an exact size: what matters is that the table grows with the bytes
  // present and not with the count of about 4.3 billion.
  EXPECT_LE(table.size(), 4u);
  // A sub-record vector with a huge count inside a record.
  Bytes s = TableHeader(776, 1);
  PutRec(s, {{4, 0}}, {"n", "l", "r"});
  // The outer count of 1 is honest here; the false one belongs to the positions inside the record.
  // The sword type itself has to be kept, with no more positions than the remaining bytes could
  // give.
  PutU32(s, 0x7FFFFFFFu);
  PutRec(s, {{4, 1}}, {});
  auto swords = LoadBytes<cDbSwordType>(s, LOAD_DAMAGED);
  ASSERT_EQ(1u, swords.size());
  EXPECT_LE(swords[0].m_Positions.size(), 2u);
}

TEST_F(DbTest, OlderAnimationFiles) {
  cProjectDir dir("db_anime_old");
  // Version 54: no plain fields, the name and the frames.
  Bytes a = TableHeader(54, 1);
  PutRec(a, {}, {"歩き"});
  PutU32(a, 2);
  // In a frame the second number is the time and the third the command flag, so the frame after
  // this one is expected with time 6 and flag 1.
  PutRec(a, {{4, 3}, {4, 5}, {4, 0}}, {});
  PutRec(a, {{4, 4}, {4, 6}, {4, 1}}, {});
  auto anime = LoadBytes<cDbAnime>(a);
  ASSERT_EQ(1u, anime.size());
  EXPECT_EQ("歩き", anime[0].m_Name);
  // The file has no value for this member, so it keeps the constructor's 1.
  EXPECT_EQ(1, anime[0].m_SampleKind);
  ASSERT_EQ(2u, anime[0].m_Frames.size());
  EXPECT_EQ(6, anime[0].m_Frames[1].m_Time);
  EXPECT_EQ(1, anime[0].m_Frames[1].m_bCommand);

  // The third animation tells the three treatments apart. From 118 it is missing and is added with
  // one default frame; from 125 it is there under another name, which is replaced while its 3
  // frames stay; from 128 the stored name counts.
  struct Case {
    uint32_t version;
    int stored;  // animations in the file
    const char* name2;
    size_t frames2;
  } cases[] = {
      {118, 2, "飛行", 1},   // added as defaults
      {125, 4, "飛行", 3},   // renamed, frames stay
      {128, 4, "別", 3},     // taken as stored
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Bytes b = TableHeader(k.version, 1);
    // The third plain field, the fly shift, exists from version 119. Before that it must come out
    // as 0 and not take the bytes that follow.
    if (k.version >= 119)
      PutRec(b, {{4, 1}, {4, 2}, {4, 9}}, {"set"});
    else
      PutRec(b, {{4, 1}, {4, 2}}, {"set"});
    PutU32(b, static_cast<uint32_t>(k.stored));
    for (int i = 0; i < k.stored; ++i) {
      // The first two animations get a different name from the later ones. The check that index 0
      // keeps its name shows that the renaming does not touch animations stored by every version.
      PutRec(b, {{2, 0}, {1, 1}, {2, 0}}, {i >= 2 ? "別" : "元"});
      PutU32(b, 3);
      for (int f = 0; f < 3; ++f) PutRec(b, {{4, f}, {4, 1}, {4, 0}}, {});
    }
    auto sets = LoadBytes<cDbAnimeSet>(b);
    ASSERT_EQ(1u, sets.size());
    ASSERT_EQ(4u, sets[0].m_Anime.size());
    EXPECT_EQ(k.name2, sets[0].m_Anime[2].m_Name);
    EXPECT_EQ(k.frames2, sets[0].m_Anime[2].m_Frames.size());
    EXPECT_EQ(k.version >= 119 ? 9 : 0, sets[0].m_FlyShift);
    EXPECT_EQ("元", sets[0].m_Anime[0].m_Name);
  }

  // SetDefault keeps the frames and restores the names.
  cDbAnimeSet set;
  set.m_Anime[1].m_Frames.resize(5);
  set.m_Anime[1].m_Name = "x";
  // Two animations too many: SetDefault has to cut the set back to 4 as well as restore what
  // remains.
  set.m_Anime.resize(6);
  set.SetDefault();
  ASSERT_EQ(4u, set.m_Anime.size());
  EXPECT_EQ(5u, set.m_Anime[1].m_Frames.size());
  EXPECT_EQ("立ち移動", set.m_Anime[1].m_Name);
}

TEST_F(DbTest, SameAsFileFlagIsResetBefore153) {
  cProjectDir dir("db_flag");
  // The flag is stored as 1 in both versions, so a 0 can only come from the reset and not from the
  // file.
  struct Case {
    uint32_t version;
    int want;
  } cases[] = {{152, 0}, {153, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Bytes f = TableHeader(k.version, 1);
    // One flag and two strings is the shape of four record types, so the same bytes serve for
    // sounds, music, pictures and character images.
    PutRec(f, {{4, 1}}, {"n", "f"});
    EXPECT_EQ(k.want, LoadBytes<cDbSound>(f)[0].m_bSameAsFile);
    EXPECT_EQ(k.want, LoadBytes<cDbBgm>(f)[0].m_bSameAsFile);
    EXPECT_EQ(k.want, LoadBytes<cDbPicture>(f)[0].m_bSameAsFile);
    EXPECT_EQ(k.want, LoadBytes<cDbBmpCharaExc>(f)[0].m_bSameAsFile);
    // A sword type has a third string and a vector of positions after it; the 0 below is that
    // vector's count.
    Bytes s = TableHeader(k.version, 1);
    PutRec(s, {{4, 1}}, {"n", "l", "r"});
    PutU32(s, 0);
    EXPECT_EQ(k.want, LoadBytes<cDbSwordType>(s)[0].m_bSameAsFile);
    Bytes e = TableHeader(k.version, 1);
    PutRec(e, {{4, 1}, {4, 16}, {4, 24}, {4, 1}}, {"n", "f"});
    PutU32(e, 0);
    auto effect = LoadBytes<cDbEffect>(e);
    EXPECT_EQ(k.want, effect[0].m_bSameAsFile);
    // The height stands after the flag. Getting 24 shows that the flag was read and then reset,
    // not skipped, which would have moved the later fields.
    EXPECT_EQ(24, effect[0].m_CellHeight);
  }
  // Version 150: no flag stored at all.
  Bytes e = TableHeader(150, 1);
  // The first field is now the cell width. Were a flag expected here, 16 would land in it and each
  // later field would be one place off.
  PutRec(e, {{4, 16}, {4, 24}, {4, 1}}, {"n", "f"});
  PutU32(e, 1);
  PutRec(e, {{4, 5}, {4, 2}}, {});
  auto effect = LoadBytes<cDbEffect>(e);
  EXPECT_EQ(16, effect[0].m_CellWidth);
  EXPECT_EQ(1, effect[0].m_bAllowGiant);
  ASSERT_EQ(1u, effect[0].m_Frames.size());
  EXPECT_EQ(5, effect[0].m_Frames[0].m_Frame);
  // Version 171: no giant fields.
  Bytes g = TableHeader(171, 1);
  PutRec(g, {{4, 1}}, {"n", "f"});
  auto bmp = LoadBytes<cDbBmpCharaExc>(g);
  EXPECT_EQ(0, bmp[0].m_bGiant);
  // Without stored giant fields the size keeps its default of 2, and the strings that follow are
  // still read from the right place.
  EXPECT_EQ(2, bmp[0].m_GiantSize);
  EXPECT_EQ("f", bmp[0].m_File);
}

TEST_F(DbTest, OlderSwordPositionsHaveNoFlips) {
  cProjectDir dir("db_sword");
  Bytes s = TableHeader(137, 1);
  PutRec(s, {}, {"n", "l", "r"});
  PutU32(s, 1);
  // Eight fields, without the two flips. The third is the direction and the last the time, so 2
  // and 14 in the checks show that the gap did not shift the fields on either side of it.
  PutRec(s, {{4, 5}, {4, 6}, {4, 2}, {4, 10}, {4, 11}, {4, 12}, {4, 13}, {4, 14}}, {});
  auto swords = LoadBytes<cDbSwordType>(s);
  ASSERT_EQ(1u, swords[0].m_Positions.size());
  const cDbSwordPosition& p = swords[0].m_Positions[0];
  // A missing horizontal flip becomes 1, the default of a new position, and not 0.
  EXPECT_EQ(1, p.m_bFlipX);
  EXPECT_EQ(0, p.m_bFlipY);
  EXPECT_EQ(2, p.m_Direction);
  EXPECT_EQ(14, p.m_Time);
}

TEST_F(DbTest, OldEffectKindsGetTheirRoughness) {
  cProjectDir dir("db_fx");
  // The files store 0 for every parameter, so another value can only come from the conversion. It
  // applies at 510 and no longer at 511, and depends on the table: kind 10 gets 2 in parameter 3
  // for characters but 8 for the screen. Kind 3 is a control that stays as it is.
  struct Case {
    bool screen;
    uint32_t version;
    int kind;
    int param;  // index that changes
    int want;
  } cases[] = {
      {false, 510, 4, 4, 2}, {false, 511, 4, 4, 0}, {false, 510, 5, 4, 2}, {false, 510, 10, 3, 2},
      {false, 510, 3, 3, 0}, {true, 300, 10, 3, 8}, {true, 300, 7, 4, 10}, {true, 300, 6, 4, 8},
      {true, 300, 3, 4, 0},  {true, 511, 10, 3, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.screen << " " << k.version << " " << k.kind);
    Bytes b = TableHeader(k.version, 1);
    PutFields(b, {{4, k.kind}});
    // PutFields has written a count of 1 for the kind alone. Its low byte is at offset 8, right
    // after the table header, and is raised to 2 before the parameters are added by hand.
    b[8] = 2;  // field count 2: the five parameters are one field
    for (int i = 0; i < 5; ++i) PutU32(b, 0);
    PutStrings(b, {"e"});
    int got = k.screen ? LoadBytes<cDbScrEffect>(b)[0].m_Param[k.param]
                       : LoadBytes<cDbCharaEffect>(b)[0].m_Param[k.param];
    EXPECT_EQ(k.want, got);
  }
}

// Fixes the exact bytes that saving produces, which a save followed by a load could not do: a
// mistake made the same way in both would cancel out there.
TEST_F(DbTest, CharaEffectBodyLayout) {
  cProjectDir dir("db_fx_layout");
  cCheckedVector<cDbCharaEffect> t(1);
  t[0].m_Kind = 12;
  t[0].m_Param[0] = 10;
  t[0].m_Param[4] = -16;
  t[0].m_Name = "レンズ";
  ASSERT_EQ(1, SaveTable(t, "t.dat"));
  Bytes want = TableHeader(776, 1);
  // Two fields but six numbers follow, because the five parameters are stored as a single field of
  // 20 bytes.
  PutU32(want, 2);
  for (int v : {12, 10, 0, 0, 0, -16}) PutU32(want, static_cast<uint32_t>(v));
  PutStrings(want, {"レンズ"});
  EXPECT_EQ(want, ReadAll("t.dat"));
}

TEST_F(DbTest, GameStripsCarriageReturns) {
  cProjectDir dir("db_cr");
  Bytes b = TableHeader(776, 1);
  PutRec(b, {{4, 0}}, {"a\r\nb", "f"});
  // The switch acts on loading: the same bytes give a name of 3 characters with it on and 4 with
  // it off. It has to be set before the load, not after.
  g_bStripCR = 1;
  EXPECT_EQ("a\nb", LoadBytes<cDbPicture>(b)[0].m_Name);
  g_bStripCR = 0;
  EXPECT_EQ("a\r\nb", LoadBytes<cDbPicture>(b)[0].m_Name);
}

// The database window's Apply follows its pages' tables: every stored value
// of a row counts, its frames, animations and positions included.
template <class T>
bool SeenInTable(cCheckedVector<T> table, const std::function<void(cCheckedVector<T>&)>& change) {
  const cCheckedVector<T> before = table;
  // Equal tables must first be found equal. Without this, a comparison that reports a difference
  // for everything would pass each check below.
  if (!SameDbRecords(before, table)) return false;
  change(table);
  return !SameDbRecords(before, table);
}

TEST_F(DbTest, TablesDifferInAnyStoredValue) {
  cCheckedVector<cDbAnimeSet> sets(2);
  // Gives the set a second frame, so that one check can change a value deep inside and another can
  // remove a frame.
  sets[1].m_Anime[2].m_Frames.resize(2);
  using Sets = cCheckedVector<cDbAnimeSet>;
  EXPECT_TRUE(SeenInTable<cDbAnimeSet>(sets, [](Sets& t) { t[1].m_FlyShift = 3; }));
  EXPECT_TRUE(SeenInTable<cDbAnimeSet>(sets, [](Sets& t) { t[1].m_Anime[3].m_SampleStart = 2; }));
  EXPECT_TRUE(SeenInTable<cDbAnimeSet>(sets, [](Sets& t) { t[1].m_Anime[2].m_Frames[1].m_Time = 9; }));
  EXPECT_TRUE(SeenInTable<cDbAnimeSet>(sets, [](Sets& t) { t[1].m_Anime[2].m_Frames.pop_back(); }));
  // Only the number of rows changes here; the row that is left is the same as before.
  EXPECT_TRUE(SeenInTable<cDbAnimeSet>(sets, [](Sets& t) { t.pop_back(); }));
  cCheckedVector<cDbSwordType> swords(1);
  using Swords = cCheckedVector<cDbSwordType>;
  EXPECT_TRUE(SeenInTable<cDbSwordType>(swords, [](Swords& t) { t[0].m_Positions[0].m_Width = 5; }));
  EXPECT_TRUE(SeenInTable<cDbSwordType>(swords, [](Swords& t) { t[0].m_FileRight = "b.bmp"; }));
  cCheckedVector<cDbEffect> effects(1);
  effects[0].m_Frames.resize(1);
  using Effects = cCheckedVector<cDbEffect>;
  EXPECT_TRUE(SeenInTable<cDbEffect>(effects, [](Effects& t) { t[0].m_Frames[0].m_Frame = 4; }));
  EXPECT_TRUE(SeenInTable<cDbEffect>(effects, [](Effects& t) { t[0].m_bAllowGiant = 1; }));
  cCheckedVector<cDbCharaEffect> kinds(1);
  EXPECT_TRUE(SeenInTable<cDbCharaEffect>(kinds, [](cCheckedVector<cDbCharaEffect>& t) { t[0].m_Param[4] = 1; }));
  cCheckedVector<cDbSound> sounds(1);
  EXPECT_TRUE(SeenInTable<cDbSound>(sounds, [](cCheckedVector<cDbSound>& t) { t[0].m_File = "wave\\a.wav"; }));
}

TEST(EffectKindsTest, Tables) {
  // The name tables end with an empty name. Counting up to it gives 16 names, at indexes 0 to 15,
  // so a new kind has to go before that end mark.
  int names = 0;
  while (!CharaEffectNames[names].empty()) ++names;
  EXPECT_EQ(16, names);
  EXPECT_EQ("ぼかし", CharaEffectNames[15]);
  EXPECT_EQ("モザイク", ScrEffectNames[12]);
  EXPECT_TRUE(ScrEffectNames[13].empty());
  // The first index is the effect kind and the second its parameter. A kind with fewer than five
  // parameters has empty labels for the rest: kind 1 has one at index 2 and none at 4.
  EXPECT_TRUE(CharaEffectParamTable[1][4].label.empty());
  EXPECT_EQ("終了位置(dot)", CharaEffectParamTable[1][2].label);
  // Kind 0 is "none" and so has no labelled parameter in either table.
  for (int j = 0; j < 5; ++j) {
    EXPECT_TRUE(CharaEffectParamTable[0][j].label.empty());
    EXPECT_TRUE(ScrEffectParamTable[0][j].label.empty());
  }
  EXPECT_EQ(-640, ScrEffectParamTable[1][1].min);
  EXPECT_EQ(-480, ScrEffectParamTable[1][2].min);
  EXPECT_EQ(-16, CharaEffectParamTable[12][3].min);
  EXPECT_EQ(2, CharaEffectParamTable[6][1].def);
  EXPECT_EQ(9999, CharaEffectParamTable[14][1].def);
  EXPECT_EQ(10, ScrEffectParamTable[8][1].def);
  EXPECT_EQ("Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い", CharaEffectNotes[11]);
}

// The position in ProjectPaths matters as well as the text, so the whole list is rebuilt in order
// and compared index by index.
TEST(ProjectPathsTest, Tables) {
  const char* const tables[] = {"AnimeSet", "Anime", "Bmp_CharaExc", "SwordType", "Effect",
                                "CharaEffect", "ScrEffect", "Picture", "Sound", "Bgm"};
  std::vector<std::string> want = {
      "data\\", "default\\", "data\\mapq\\old_ver\\", "data\\work\\", "e_data\\EditConfig.dat",
      "data\\PrjOption.dat", "default\\PrjOption.dat", "data\\CommonPalette.csetq", "default\\CommonPalette.csetq",
      "data\\GValInfo.dat", "default\\GValInfo.dat", "data\\mapq\\Default.mapq_***",
      "default\\mapq\\Default.mapq_***", "data\\WorldMap.dat", "default\\WorldMap.dat"};
  for (const char* t : tables) {
    // Each table adds a pair, the data path and then the default path. After the 15 paths above,
    // table 0 is at 15 and 16, table 1 at 17 and 18.
    want.push_back(std::string("data\\database\\") + t + ".dat");
    want.push_back(std::string("default\\database\\") + t + ".dat");
  }
  for (const char* p : {"data\\System.dat", "default\\System.dat", "data\\mapq\\c", "user_data\\story\\",
                        "user_data\\challenge\\", "user_data\\free\\", "user_data\\story\\Story",
                        "user_data\\challenge\\Challenge.dat", "user_data\\Option.dat", "user_data\\",
                        "user_data\\KeyConfig.dat", "user_data\\Boot.dat", "user_data\\Window.dat"})
    want.push_back(p);
  // 15 single paths, 20 for the ten tables and 13 more make 48. Both sizes are asserted before the
  // loop, since it reads ProjectPaths by the indexes of the list built here.
  ASSERT_EQ(48u, want.size());
  ASSERT_EQ(want.size(), std::size(ProjectPaths));
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], ProjectPaths[i]) << i;

  // Parents before their children, in this order.
  const std::vector<std::string> folders = {
      "user_data", "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\recq", "data",
      "data\\database", "data\\mapq", "data\\mapq\\old_ver", "data\\work", "data\\setq", "bmp",
      "bmp\\back", "bmp\\chara_sp", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert",
      "bmp\\plt", "bmp\\hbt", "wave", "bgm"};
  std::vector<std::string> made;
  // The folder list ends with a null pointer and carries no length; without that entry this loop
  // would run past the end.
  for (int i = 0; ProjectFolders[i]; ++i) made.push_back(ProjectFolders[i]);
  EXPECT_EQ(folders, made);
  EXPECT_STREQ("e_data", EditorFolders[0]);
  EXPECT_STREQ("e_bmp", EditorFolders[1]);
  // The editor's own folders are a separate list with the same null end.
  EXPECT_EQ(nullptr, EditorFolders[2]);

  int colours = 0;
  while (!ColorNames[colours].empty()) ++colours;
  EXPECT_EQ(10, colours);
  EXPECT_EQ("4色", ColorNames[9]);
  EXPECT_EQ("csetq", FileExtensions[0]);
  EXPECT_EQ("rkg", FileExtensions[3]);
}

}  // namespace
