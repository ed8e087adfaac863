// The rules of the database window's pages, apart from the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "editor/main/graphic_source.h"
#include "editor/project/db_rules.h"
#include "editor/toolkit/combo_rules.h"
#include "tools/make_default/sample_parts.h"

namespace {

TEST(DbRules, RowTexts) {
  cString text;
  cDbAnimeFrame frame;
  frame.m_Frame = 7;
  frame.m_Time = 15;
  AnimeFrameRowText(text, 0, &frame);
  EXPECT_EQ(text, "7-15");
  frame.m_bCommand = 1;
  AnimeFrameRowText(text, 0, &frame);
  EXPECT_EQ(text, "実行 7-15");

  cDbEffectFrame cell;
  cell.m_Frame = 12;
  cell.m_Time = 3;
  EffectFrameRowText(text, 0, &cell);
  EXPECT_EQ(text, "12-3");

  cDbSwordPosition p;
  p.m_Direction = 2;
  p.m_ShiftX = 4;
  p.m_ShiftY = -8;
  p.m_Width = 32;
  p.m_Height = 16;
  p.m_Time = 3;
  SwordPositionRowText(text, 0, &p);
  EXPECT_EQ(text, "上(4,-8) 横32 縦16 時間3");
  p.m_Direction = 9;  // a damaged direction names nothing
  SwordPositionRowText(text, 0, &p);
  EXPECT_EQ(text, "(4,-8) 横32 縦16 時間3");

  cDbAnimeSet set;
  set.m_Anime.At(2).m_Frames.resize(3);
  AnimeSetAnimeRowText(text, 2, &set.m_Anime.At(2));
  EXPECT_EQ(text, "飛行 ×3");
}

TEST(DbRules, NameFromFilePath) {
  struct {
    const char* path;
    int taken;
    const char* name;
  } cases[] = {
      {"bmp\\sword\\blade.bmp", 1, "blade"},
      {".\\wave\\jump.wav", 1, "jump"},
      // 表 is 0x95 0x5C: its second byte is no folder separator.
      {"bmp\\表\\hero.bmp", 1, "hero"},
      {"bmp\\表.bmp", 1, "表"},
      {"bgm\\title.mid.ogg", 1, "title.mid"},
      {"bgm\\title", 0, "old"},
      {"data.old\\title", 0, "old"},
      {"", 0, "old"},
  };
  for (const auto& c : cases) {
    std::string name = "old";
    EXPECT_EQ(NameFromFilePath(&name, c.path), c.taken) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(DbRules, SampleRangesFollowTheKind) {
  SAMPLERANGES chara = SampleRanges(GRAPHIC_SHEET_CHARA, 4);
  EXPECT_EQ(chara.bStartEnabled, 1);
  EXPECT_EQ(chara.nStartMax, 19);
  EXPECT_EQ(chara.nNumberMin, 1);
  EXPECT_EQ(chara.nNumberMax, 119);
  EXPECT_EQ(chara.bPickerEnabled, 1);
  // Entry 0 of the special bitmaps is none: four entries allow 1..3.
  SAMPLERANGES exc = SampleRanges(GRAPHIC_SHEET_SPECIAL, 4);
  EXPECT_EQ(exc.bStartEnabled, 1);
  EXPECT_EQ(exc.nStartMin, 0);
  EXPECT_EQ(exc.nStartMax, 239);
  EXPECT_EQ(exc.nNumberMin, 1);
  EXPECT_EQ(exc.nNumberMax, 3);
  EXPECT_EQ(exc.bPickerEnabled, 0);
  EXPECT_EQ(SampleRanges(GRAPHIC_SHEET_SPECIAL, 1).nNumberMax, 1);
  for (int kind : {GRAPHIC_SHEET_BLOCK, GRAPHIC_SHEET_ITEM, GRAPHIC_SHEET_SHOT}) {
    SAMPLERANGES r = SampleRanges(kind, 4);
    EXPECT_EQ(r.bStartEnabled, 0) << kind;
    EXPECT_EQ(r.nStartMin, INT16_MIN) << "the start frame is kept as it is: " << kind;
    EXPECT_EQ(r.nStartMax, INT16_MAX) << kind;
    EXPECT_EQ(r.nNumberMax, 119) << kind;
    EXPECT_EQ(r.bPickerEnabled, 1) << kind;
  }
}

TEST(DbRules, PreviewShowsEachFrameForItsTimeThenStartsOver) {
  cDbAnime anime;
  anime.m_Frames.resize(2);
  anime.m_Frames.At(0).m_Frame = 3;
  anime.m_Frames.At(0).m_Time = 2;
  anime.m_Frames.At(1).m_Frame = 5;
  anime.m_Frames.At(1).m_Time = 1;
  BuildPreviewPattern(anime);
  // The first tick is the pattern's start, each later one an advance.
  std::vector<int> ticks = {g_PreviewAnimPattern.GetValue()};
  for (int i = 1; i < 36; ++i) ticks.push_back(g_PreviewAnimPattern.Advance());
  std::vector<int> expected(12, 3);
  expected.insert(expected.end(), 6, 5);
  expected.insert(expected.end(), 12, 3);
  expected.insert(expected.end(), 6, 5);
  EXPECT_EQ(ticks, expected);
  // A new pattern starts from its first step.
  anime.m_Frames.resize(1);
  anime.m_Frames.At(0).m_Frame = 9;
  BuildPreviewPattern(anime);
  EXPECT_EQ(g_PreviewAnimPattern.GetValue(), 9);
  EXPECT_EQ(g_PreviewAnimPattern.GetTick(), 0);
}

TEST(DbRules, EffectKindsResetExactlyWhenTheChosenKindIsNotTheRecordsOwn) {
  cEffectKindMemory memory;
  EXPECT_EQ(memory.Choose(3), 0);  // nothing shown yet: nothing to reset
  memory.Show(1);
  EXPECT_EQ(memory.Choose(13), 1);
  EXPECT_EQ(memory.Choose(13), 0);
  // Kind 3 chosen on one record, then a record of kind 5 shown: choosing 3
  // for it gives it kind 3's parameters.
  EXPECT_EQ(memory.Choose(3), 1);
  memory.Show(5);
  EXPECT_EQ(memory.Choose(3), 1);
  EXPECT_EQ(memory.Get(), 3);

  const EffectParamDesc& colour = EffectKindParam(kCharaEffectKindTable, kColourChangeKind, kColourParam);
  EXPECT_EQ(colour.label, "色");
  EXPECT_EQ(colour.min, 16);
  EXPECT_EQ(colour.max, 207);
  EXPECT_TRUE(EffectKindParam(kCharaEffectKindTable, 17, 0).label.empty());
  EXPECT_TRUE(EffectKindParam(kScrEffectKindTable, 0, 0).label.empty());
  EXPECT_TRUE(EffectKindNote(kScrEffectKindTable, 14).empty());
  EXPECT_FALSE(EffectKindNote(kScrEffectKindTable, 13).empty());
}

TEST(DbRules, TablesAndSets) {
  cCheckedVector<cDbAnime> anime(1);
  EnsureTableSize(anime, 2);
  EnsureTableSize(anime, 1);
  EXPECT_EQ(anime.size(), 2u);

  cCheckedVector<cDbAnimeSet> sets(2);
  sets.At(0).m_Anime.resize(2);
  sets.At(0).m_Anime.At(1).m_Name = "歩き";
  sets.At(1).m_Anime.resize(6);
  NormaliseAnimeSets(sets);
  ASSERT_EQ(sets.At(0).m_Anime.size(), 4u);
  EXPECT_EQ(sets.At(0).m_Anime.At(1).m_Name, "歩き");
  EXPECT_EQ(sets.At(0).m_Anime.At(3).m_Name, "飛行移動");
  EXPECT_EQ(sets.At(1).m_Anime.size(), 4u);

  const char* const names[] = {"×4", "×9", ""};
  EXPECT_EQ(ComboRows(names), (std::vector<cString>{"×4", "×9"}));

  // Each table with its own reason; a row failing alike shares one.
  EXPECT_EQ(DbSaveFailureText({{"data\\database\\Anime.dat", "ディスク"}, {"data\\database\\Bgm.dat", "ディスク"}}),
            "data\\database\\Anime.dat の保存に失敗しました！\ndata\\database\\Bgm.dat の保存に失敗しました！\nディスク");
  EXPECT_EQ(DbSaveFailureText({{"data\\database\\Anime.dat", "フォルダー"},
                               {"data\\database\\Sound.dat", "一時ファイル"},
                               {"data\\database\\Bgm.dat", "一時ファイル"}}),
            "data\\database\\Anime.dat の保存に失敗しました！\nフォルダー\n"
            "data\\database\\Sound.dat の保存に失敗しました！\ndata\\database\\Bgm.dat の保存に失敗しました！\n一時ファイル");
  EXPECT_EQ(kDbPages[DBTAB_BGM].wList, 1198);
}

// Each page brings its table to the page's least size as it opens, and OK
// saves it: the template's tables already hold that many, so the database
// window applied unchanged writes them back as they were.
TEST(DbRules, TheTemplateTablesHoldWhatTheirPagesNeed) {
  cDatabase db;
  FillSampleDatabase(db);
  const size_t sizes[DBTAB_COUNT] = {db.m_AnimeSet.size(), db.m_Anime.size(),       db.m_BmpCharaExc.size(),
                                     db.m_SwordType.size(), db.m_Effect.size(),     db.m_CharaEffect.size(),
                                     db.m_ScrEffect.size(), db.m_Picture.size(),    db.m_Sound.size(),
                                     db.m_Bgm.size()};
  for (int tab = 0; tab < DBTAB_COUNT; ++tab)
    EXPECT_GE(sizes[tab], static_cast<size_t>(kDbPages[tab].nMinSize)) << "tab " << tab;
}

}  // namespace
