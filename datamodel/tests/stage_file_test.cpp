#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/globals.h"
#include "datamodel/stage_file.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

// Writes the stage as a writer of an older data version would.
void SaveAsVersion(cStage& s, const char* path, uint32_t version) {
  g_dwDataVersion = version;
  s.SaveFile(path);
  g_dwDataVersion = kDataVersion;
  s.RegisterFields(kDataVersion);
}

size_t FindBytes(const Bytes& hay, const Bytes& needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : static_cast<size_t>(it - hay.begin());
}

Bytes U32s(std::initializer_list<uint32_t> values) {
  Bytes b;
  for (uint32_t v : values) PutU32(b, v);
  return b;
}

TEST(StageFile, ClearedStageRoundTrip) {
  cProjectFolder dir("stage_cleared");
  cStage s;
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  Bytes a = ReadAll("a.mapq_776");
  ASSERT_GE(a.size(), 8u);
  EXPECT_EQ(Bytes(a.end() - 4, a.end()), (Bytes{0x15, 0xCD, 0x5B, 0x07}));
  EXPECT_EQ(Bytes(a.begin(), a.begin() + 8), U32s({776, 98}));
  cStage back;
  back.m_Name = "before";
  ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
  EXPECT_EQ(cSerialRecord::IsEqual(s, back), 1);
  EXPECT_EQ(back.m_Name, "");
  ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
  EXPECT_EQ(ReadAll("b.mapq_776"), a);
}

TEST(StageFile, FilledStageRoundTripAndCellIndexes) {
  cProjectFolder dir("stage_filled");
  cStage s;
  s.m_Name = "草原";
  s.Normalize();
  s.m_PalCharas.push_back(Enemy(12));
  s.m_PalCharas.back().m_Name = "スライム";
  s.m_BlockGrid.At(s.CellIndex(19, 1)) = Block(3);
  s.m_BlockGrid.At(s.CellIndex(0, 14)) = Block(4);
  s.m_CharaGrid.At(s.CellIndex(3, 2)) = Enemy();
  s.m_ItemGrid.At(s.CellIndex(3, 2)) = Item(2);
  s.m_CharaGrid.At(s.CellIndex(8, 2)) = Enemy();
  s.m_CharaGrid.At(s.CellIndex(8, 2)).m_HoldsItem = 0;
  s.m_ItemGrid.At(s.CellIndex(8, 2)) = Item(2);
  s.m_CharaGrid.At(s.CellIndex(5, 5)) = Player();
  s.m_ItemGrid.At(s.CellIndex(5, 5)) = Item(2);
  s.m_CharaGrid.At(s.CellIndex(6, 6)) = Enemy();
  s.m_ItemGrid.At(s.CellIndex(6, 6)) = Item(2);
  s.m_Backs.resize(2);
  s.m_Backs.At(1).m_Image = "bmp\\back\\sky.bmp";
  s.m_VarNames.At(999).m_VarName = "最後";
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  Bytes a = ReadAll("a.mapq_776");
  // Two blocks, the first at column 19 of row 1: index (1 << 5) + 19 = 51.
  EXPECT_NE(FindBytes(a, U32s({2, 51, 18})), std::string::npos);

  cStage back;
  ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
  EXPECT_EQ(back.m_Name, "草原");
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(19, 1)).m_GraphicNo, 3);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(19, 1)).m_X, 19);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(0, 14)).m_Y, 14);
  EXPECT_EQ(back.m_PalCharas.size(), 3u);
  EXPECT_EQ(back.m_PalCharas.At(2).m_Name, "スライム");
  // Items in scan order: (3,2) is 0, (8,2) is 1, (5,5) is 2, (6,6) is 3.
  EXPECT_EQ(back.m_CharaGrid.At(back.CellIndex(3, 2)).m_ItemOrdinal, 0);
  EXPECT_EQ(back.m_CharaGrid.At(back.CellIndex(8, 2)).m_ItemOrdinal, -1);  // does not carry
  EXPECT_EQ(back.m_CharaGrid.At(back.CellIndex(5, 5)).m_ItemOrdinal, -1);  // the player
  EXPECT_EQ(back.m_CharaGrid.At(back.CellIndex(6, 6)).m_ItemOrdinal, 3);
  EXPECT_EQ(back.m_Backs.At(1).m_Image, "bmp\\back\\sky.bmp");
  EXPECT_EQ(back.m_VarNames.At(999).m_VarName, "最後");
  ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
  EXPECT_EQ(ReadAll("b.mapq_776"), a);
}

TEST(StageFile, ConversionsOfOlderFiles) {
  cProjectFolder dir("stage_old");
  struct Case {
    uint32_t version;
    int32_t flyW, flyPos, enemyBlockH, ranks, showReady, bgmLoop;
  } cases[] = {
      {154, 20, 0, 30, 5, 0, 1},  // flying boxes take the walking ones, centred
      {199, 16, 0, 30, 5, 0, 0},
      {180, 16, 0, 30, 3, 0, 0},
      {224, 16, 0, 24, 5, 0, 0},
      {225, 16, 0, 24, 5, 1, 0},
  };
  for (const Case& c : cases) {
    cStage s;
    s.m_HeroWalkCharaW = 20;
    s.m_HeroWalkCharaPos = 1;
    s.m_BgmLoop = 0;
    s.m_RankItems.assign(static_cast<size_t>(c.ranks), 1);
    SaveAsVersion(s, "old.mapq", c.version);
    cStage back;
    back.m_ShowStatus = 0;
    back.m_BgmKeep = 1;
    ASSERT_EQ(back.LoadFile("old.mapq"), 1) << c.version;
    EXPECT_EQ(back.m_HeroFlyCharaW, c.flyW) << c.version;
    EXPECT_EQ(back.m_HeroFlyCharaPos, c.flyPos) << c.version;
    EXPECT_EQ(back.m_EnemyWalkBlockH, c.enemyBlockH) << c.version;
    EXPECT_EQ(back.m_ShowReady, c.showReady) << c.version;
    EXPECT_EQ(back.m_BgmLoop, c.bgmLoop) << c.version;
    ASSERT_EQ(back.m_RankItems.size(), 5u) << c.version;
    const bool hpSpOff = c.version < 181;
    EXPECT_EQ(back.m_RankItems.At(2), 1) << c.version;
    EXPECT_EQ(back.m_RankItems.At(3), hpSpOff ? 0 : 1) << c.version;
    EXPECT_EQ(back.m_RankItems.At(4), hpSpOff ? 0 : 1) << c.version;
    EXPECT_EQ(back.m_ShowStatus, 1) << c.version;  // stored from 183 or set by the conversion
    if (c.version < 200) {
      EXPECT_EQ(back.m_HeroWalkBlockW, 16);
      EXPECT_EQ(back.m_HeroWalkBlockH, 24);
      EXPECT_EQ(back.m_HeroFlyBlockH, 16);
      EXPECT_EQ(back.m_EnemyFlyBlockH, 30);
      EXPECT_EQ(back.m_EnemyWalkBlockPos, 1);
      EXPECT_EQ(back.m_EnemyFlyBlockPos, 1);
      EXPECT_EQ(back.m_HeroBlockBoxColor, 5);
      EXPECT_EQ(back.m_BgmKeep, 0);
    }
    EXPECT_EQ(back.m_VarNames.size(), 1000u);
  }
}

TEST(StageFile, EndMarkerAndRepair) {
  cProjectFolder dir("stage_marker");
  cStage s;
  s.m_Name = "good";
  struct Case {
    uint32_t version;
    bool dropMarker;  // else the marker is spoiled
    bool backup;
    bool restored;
  } cases[] = {
      {172, true, true, false},   // no marker in such files at all
      {173, false, true, false},  // read by the loader, never tested
      {174, true, true, true},    {776, false, true, true},
      {776, true, false, false},  // nothing to restore from: the file stays
  };
  for (const Case& c : cases) {
    Boxes().clear();
    SaveAsVersion(s, "data\\mapq\\st.mapq_776", c.version);
    Bytes good = ReadAll("data\\mapq\\st.mapq_776");
    Bytes damaged = good;
    if (c.dropMarker)
      damaged.resize(damaged.size() - 4);
    else
      damaged.back() = 0;
    ASSERT_TRUE(WriteAll("data\\mapq\\st.mapq_776", damaged));
    DeleteFileAt("data\\work\\st.mapq_776");
    if (c.backup) {
      ASSERT_TRUE(WriteAll("data\\work\\st.mapq_776", good));
    }
    EXPECT_EQ(RecoverDamagedStage("data\\mapq\\st.mapq_776"), 1);
    EXPECT_EQ(ReadAll("data\\mapq\\st.mapq_776"), c.restored ? good : damaged) << c.version;
    EXPECT_EQ(FileExists("data\\work\\st.mapq_776"), c.backup && !c.restored ? 1 : 0) << c.version;
    ASSERT_EQ(Boxes().size(), c.restored ? 1u : 0u) << c.version;
    if (c.restored) {
      EXPECT_EQ(Boxes()[0],
                "ファイルの復旧|破損ファイル data\\mapq\\st.mapq_776 を復旧しました！\n"
                "※ただし、前回の更新内容が保存されていない可能性があります…");
    }
    cStage back;
    if (c.version < 174 || c.restored) {
      ASSERT_EQ(back.LoadFile("data\\mapq\\st.mapq_776"), 1) << c.version;
      EXPECT_EQ(back.m_Name, "good");
    }
  }
}

TEST(StageFile, BadCellIndexOrSizeIsALoadError) {
  cProjectFolder dir("stage_bad");
  cStage s;
  s.m_BlockGrid.At(s.CellIndex(7, 3)) = Block(3);
  ASSERT_EQ(s.SaveFile("data\\mapq\\b.mapq_776"), 1);
  const Bytes good = ReadAll("data\\mapq\\b.mapq_776");
  const size_t at = FindBytes(good, U32s({1, 103, 18}));
  ASSERT_NE(at, std::string::npos);
  struct Case {
    size_t offset;
    uint32_t value;
  } cases[] = {
      {at + 4, 5000},  // beyond the grid
      {at + 4, 25},    // inside the row stride but right of the map
      {8, 0},          // width 0
      {8, 9999},       // wider than any stage
      {20, 0xFFFFFFFF} // height -1
  };
  for (const Case& c : cases) {
    Bytes bad = good;
    for (int i = 0; i < 4; ++i) bad[c.offset + static_cast<size_t>(i)] = static_cast<uint8_t>(c.value >> (8 * i));
    ASSERT_TRUE(WriteAll("data\\mapq\\b.mapq_776", bad));
    cStage back;
    back.m_Name = "kept?";
    EXPECT_EQ(back.LoadFile("data\\mapq\\b.mapq_776"), 0) << c.value;
    EXPECT_EQ(back.LoadError(), 1);
    EXPECT_EQ(back.m_Width, 20);  // left as an empty stage
    EXPECT_EQ(back.m_Name, "");
    EXPECT_EQ(back.m_BlockGrid.size(), 32u * 15u);
    Boxes().clear();
    cStage editor;
    EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\b.mapq_776", 0, nullptr), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "エラー|ステージファイル data\\mapq\\b.mapq_776 の読み込みに失敗しました！");
  }
}

TEST(StageFile, ThreadedLoadOfTheNewestFile) {
  cProjectFolder dir("stage_thread");
  cStage s;
  s.m_Name = "old";
  ASSERT_EQ(s.SaveFile("data\\mapq\\w.mapq_700"), 1);
  s.m_Name = "new";
  s.SetSize(40, 20, 0, 0);
  ASSERT_EQ(s.SaveFile("data\\mapq\\w.mapq_776"), 1);
  cStage editor, receiver;
  ASSERT_EQ(LoadStageFileInto(editor, "data\\mapq\\w.mapq", 1, &receiver), 1);
  EXPECT_EQ(editor.m_LoadPath, "data\\mapq\\w.mapq_776");
  EXPECT_EQ(editor.m_Loaded, 1);
  EXPECT_EQ(editor.m_Name, "new");
  EXPECT_EQ(receiver.m_Name, "new");
  EXPECT_EQ(receiver.m_Width, 40);
  EXPECT_TRUE(receiver.m_BlockGrid.empty());
  Boxes().clear();
  EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\none.mapq", 1, nullptr), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\none.mapq_776", 0, nullptr), 0);
  EXPECT_EQ(Boxes().size(), 1u);
}

int FailingWriter(cStage&, const char* path) {
  // A write that is cut off halfway leaves a partial file behind.
  return WriteAll(path, Bytes{1, 2, 3}) ? 0 : 0;
}

TEST(StageFile, SaveInPlaceKeepsTheOldFileUntilTheNewOneIsComplete) {
  cProjectFolder dir("stage_save");
  cStage s;
  s.m_Name = "first";
  const char* path = "data\\mapq\\p.mapq_776";
  ASSERT_EQ(SaveStageInPlace(s, path), 1);  // no old file yet
  const Bytes first = ReadAll(path);
  s.m_Name = "second";
  ASSERT_EQ(SaveStageInPlace(s, path), 1);
  EXPECT_NE(ReadAll(path), first);
  EXPECT_EQ(FileExists("data\\work\\p.mapq_776"), 0);
  const Bytes second = ReadAll(path);

  s.m_Name = "third";
  Boxes().clear();
  EXPECT_EQ(SaveStageInPlaceWith(s, path, FailingWriter), 0);
  EXPECT_EQ(ReadAll(path), second);  // the old file is back
  EXPECT_EQ(FileExists("data\\work\\p.mapq_776"), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "エラー|ステージファイル data\\mapq\\p.mapq_776 の保存に失敗しました！");
}

TEST(StageFile, SaveForReplayTakesTheOtherStagesSettings) {
  cProjectFolder dir("stage_replay");
  cStage objects, settings;
  objects.m_Name = "objects";
  settings.m_Name = "settings";
  settings.m_RankItems.At(0) = 0;
  FILE* fp = CreateDataFile("r.dat");
  ASSERT_NE(fp, nullptr);
  objects.SaveForReplay(fp, settings);
  fclose(fp);
  Bytes b = ReadAll("r.dat");
  EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0x15, 0xCD, 0x5B, 0x07}));
  // Every grid entry is written, in use or not, with cell index 0.
  EXPECT_NE(FindBytes(b, U32s({480, 0, 18})), std::string::npos);
  cStage back;
  ASSERT_EQ(back.LoadFile("r.dat"), 1);
  EXPECT_EQ(back.m_Name, "settings");
  EXPECT_EQ(back.m_RankItems.At(0), 0);
}

TEST(StageFile, MidStr) {
  struct Case {
    const char* text;
    int32_t start, length;
    const char* want;
  } cases[] = {
      {"ab", 2, -1, ""},  {"abcdef", 2, -1, "cdef"}, {"abc", -1, 2, "a"}, {"abc", 0, 0, ""},
      {"abc", 5, 1, ""},  {"abc", 1, 10, "bc"},      {"abc", -5, 2, ""},  {"abc", -1, -1, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(MidStr(c.text, c.start, c.length), c.want) << c.text << c.start << c.length;
}
}  // namespace

namespace {
TEST(StageFile, OlderVersionFileAfterASaveUnderTheNewEnding) {
  cProjectFolder dir("stage_oldver");
  const int32_t saved = PrjOption.m_OldStageFiles;
  struct Case {
    int32_t choice;
    bool kept, moved;
  } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}};
  for (const Case& c : cases) {
    PrjOption.m_OldStageFiles = c.choice;
    ASSERT_TRUE(WriteAll("data\\mapq\\s.mapq_700", Bytes{7}));
    EXPECT_EQ(TreatOldStageFile("data\\mapq\\s.mapq_700", "data\\mapq\\s.mapq_776"), c.kept ? 0 : 1);
    EXPECT_EQ(FileExists("data\\mapq\\s.mapq_700"), c.kept ? 1 : 0) << c.choice;
    EXPECT_EQ(FileExists("data\\mapq\\old_ver\\s.mapq_700"), c.moved ? 1 : 0) << c.choice;
    DeleteFileAt("data\\mapq\\old_ver\\s.mapq_700");
  }
  // Another stage's file is never touched.
  PrjOption.m_OldStageFiles = 2;
  ASSERT_TRUE(WriteAll("data\\mapq\\t.mapq_700", Bytes{7}));
  EXPECT_EQ(TreatOldStageFile("data\\mapq\\t.mapq_700", "data\\mapq\\s.mapq_776"), 0);
  EXPECT_EQ(FileExists("data\\mapq\\t.mapq_700"), 1);
  PrjOption.m_OldStageFiles = saved;
}
}  // namespace
