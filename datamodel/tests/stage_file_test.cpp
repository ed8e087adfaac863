#include "datamodel/stage_file.h"
#include "datamodel/stage_recovery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/tests/old_fields.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/failed_questions.h"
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

TEST(StageFile, AReloadMakesItsGridsInTheMemoryTheyHad) {
  cProjectFolder dir("stage_reload");
  cStage s;
  ASSERT_EQ(s.SetSize(100, 40, 0, 0), 1);
  s.m_BlockGrid.At(s.CellIndex(99, 39)) = Block(3);
  s.m_CharaGrid.At(s.CellIndex(1, 1)) = Player();
  s.m_ItemGrid.At(s.CellIndex(2, 1)) = Item(2);
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  const void* blocks = s.m_BlockGrid.CellStorage();
  const void* charas = s.m_CharaGrid.CellStorage();
  const void* items = s.m_ItemGrid.CellStorage();
  ASSERT_EQ(s.LoadFile("a.mapq_776"), 1);
  // New grids beside the old ones would touch the whole stage's memory anew
  // and hold two stages at once.
  EXPECT_EQ(s.m_BlockGrid.CellStorage(), blocks);
  EXPECT_EQ(s.m_CharaGrid.CellStorage(), charas);
  EXPECT_EQ(s.m_ItemGrid.CellStorage(), items);
  EXPECT_EQ(s.m_BlockGrid.At(s.CellIndex(99, 39)).m_GraphicNo, 3);
  EXPECT_EQ(s.m_CharaGrid.At(s.CellIndex(1, 1)).m_Operator, 0);
  EXPECT_EQ(s.m_ItemGrid.At(s.CellIndex(2, 1)).m_GraphicNo, 2);
  ASSERT_EQ(s.SaveFile("b.mapq_776"), 1);
  EXPECT_EQ(ReadAll("b.mapq_776"), ReadAll("a.mapq_776"));
}

// The stored settings of a stage in file order: width, first version, value
// held, value after loading a file without it. The sizes, hit level and
// derived step values agree with each other, so that the load keeps them.
std::vector<old_fields::Field> StageFields() {
  std::vector<old_fields::Field> t = {
      {4, 0, 20, 0},  {4, 0, 32, 0},  {4, 0, 5, 0},   {4, 0, 15, 0},   {4, 0, 1, 0},    {4, 0, 1, 0},     // 1-6
      {4, 0, 0, 0},   {4, 0, 1, 0},   {4, 0, 0, 0},   {4, 0, 19, 0},   {4, 0, 0, 0},    {4, 0, 14, 0},    // 7-12
      {4, 0, 50, 0},  {4, 0, 1, 0},   {4, 0, 300, 0}, {4, 0, 30, 0},   {4, 0, 2, 0},    {4, 0, 1, 0},     // 13-18
      {4, 0, 3, 0},   {4, 0, -2, 0},  {8, 0, 0.5, 0}, {4, 0, 2, 0},    {4, 0, 3, 0},    {4, 0, 0, 0},     // 19-24
      {4, 166, 0, 1}, {4, 199, 1, 0}, {4, 0, 1, 0},   {4, 0, 1, 0},    {4, 0, 0, 0},    {4, 183, 0, 1},   // 25-30
      {4, 184, 1, 0}, {4, 0, 0, 0},   {4, 225, 1, 0}, {4, 0, 0, 0},    {4, 0, 0, 0},                      // 31-35
      {4, 200, 11, 16}, {4, 200, 12, 24}, {4, 200, 13, 16}, {4, 200, 14, 16},                             // 36-39
      {4, 0, 21, 0},  {4, 0, 22, 0},  {4, 155, 23, 21}, {4, 155, 24, 22},                                 // 40-43
      {4, 0, 25, 0},  {4, 0, 26, 0},  {4, 0, 27, 0},  {4, 0, 28, 0},                                      // 44-47
      {4, 200, 2, 1}, {4, 200, 2, 0}, {4, 155, 1, 0}, {4, 155, 2, 0},  {4, 200, 1, 0},                    // 48-52
      {4, 0, 1, 0},   {4, 0, 0, 0},   {4, 0, 1, 0},   {4, 200, 3, 5},  {4, 0, 4, 0},    {4, 0, 6, 0},     // 53-58
      {4, 0, 7, 0},   {4, 200, 31, 16}, {4, 200, 32, 30}, {4, 200, 33, 16}, {4, 200, 34, 30},              // 59-63
      {4, 0, 35, 0},  {4, 0, 36, 0},  {4, 155, 37, 35}, {4, 155, 38, 36}, {4, 0, 39, 0},  {4, 0, 40, 0},  // 64-69
      {4, 200, 0, 1}, {4, 200, 2, 1}, {4, 155, 2, 0}, {4, 155, 1, 0},                                     // 70-73
      {4, 0, 41, 0},  {4, 0, 42, 0},  {4, 0, 43, 0},  {4, 0, 44, 0},   {4, 0, 45, 0},   {4, 0, 46, 0},    // 74-79
      {4, 0, 47, 0},  {4, 0, 48, 0},  {4, 0, 49, 0},  {4, 0, 50, 0},   {4, 0, 60, 0},   {4, 0, 640, 0},   // 80-85
      {4, 0, 480, 0}, {4, 0, 2, 0},   {8, 0, 2.0, 0}, {8, 0, 4.0, 0},  {8, 0, 12.0, 0}, {8, 0, 0.125, 0}, // 86-91
      {8, 0, 6.0, 0}, {4, 0, 16, 0},  {4, 0, 1, 0},   {4, 0, 1, 0},    {4, 0, 20, 0},   {4, 0, 0, 0},     // 92-97
      {4, 0, 10, 0},                                                                                       // 98
  };
  return t;
}

// A background as a writer of `version` laid it out: two 32-bit values in
// place of the scroll speeds up to 60, and of the auto-scroll offsets in 61.
Bytes StageBackBody(uint32_t version) {
  Bytes b;
  Bytes fields;
  uint32_t n = 0;
  auto i32 = [&](int32_t v) { ++n, PutU32(fields, static_cast<uint32_t>(v)); };
  auto f64 = [&](double v) {
    ++n;
    old_fields::PutValue(fields, 8, v);
  };
  if (version >= 62) i32(0);  // not shown at start
  i32(1), i32(44), i32(1);     // colour, colour number, in front
  if (version >= 61) {
    f64(0.75), f64(-0.25);
    i32(3), i32(-4);
  } else {
    i32(7), i32(8);
  }
  if (version >= 62)
    f64(12.5), f64(-6.5);
  else if (version == 61)
    i32(9), i32(10);
  PutU32(b, n);
  b.insert(b.end(), fields.begin(), fields.end());
  PutU32(b, 1);
  PutString(b, "bmp\\back\\sky.bmp");
  return b;
}

// A whole stage file of an older version built by hand: settings, ranking
// items, auto-vanish groups, an empty palette and grid, one background and
// three variable names.
Bytes StageFile(uint32_t version) {
  Bytes b;
  PutU32(b, version);
  const Bytes fields = old_fields::Written(StageFields(), version);
  b.insert(b.end(), fields.begin(), fields.end());
  PutU32(b, 1);
  PutString(b, "手作り");
  const uint32_t ranks = version < 181 ? 3 : 5;
  PutU32(b, ranks);
  for (uint32_t i = 0; i < ranks; ++i) PutU32(b, 1);
  for (int g = 0; g < 5; ++g) {
    const bool wide = version >= 125;
    PutU32(b, wide ? 8 : 5);
    for (int f = 0; f < (wide ? 8 : 5); ++f) PutU32(b, static_cast<uint32_t>(10 * g + f));
    PutU32(b, 0);
  }
  for (int list = 0; list < 6; ++list) PutU32(b, 0);  // palette lists, placed records
  PutU32(b, 1);
  const Bytes back = StageBackBody(version);
  b.insert(b.end(), back.begin(), back.end());
  PutU32(b, 3);
  for (const char* name : {"", "", "三番"}) {
    PutU32(b, 0);
    PutU32(b, 1);
    PutString(b, name);
  }
  if (version >= 173) PutU32(b, 123456789);
  return b;
}

TEST(StageFile, OlderFilesBuiltByHandLoadFieldForField) {
  cProjectFolder dir("stage_by_hand");
  ASSERT_EQ(StageFields().size(), 98u);
  EXPECT_EQ(old_fields::Written(StageFields(), 154).size(), 4u + 308u);  // 71 fields before 155
  for (uint32_t v : {60u, 61u, 62u, 124u, 125u, 154u, 155u, 165u, 166u, 172u, 173u, 180u, 181u, 182u, 183u, 184u,
                     198u, 199u, 200u, 224u, 225u, 753u, 754u, 776u}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(WriteAll("hand.mapq", StageFile(v)));
    cStage s;
    ASSERT_EQ(s.LoadFile("hand.mapq"), 1);
    EXPECT_TRUE(Boxes().empty());  // no bounds error
    EXPECT_EQ(s.m_Name, "手作り");
    const Bytes want = old_fields::Expected(StageFields(), v);
    ASSERT_EQ(s.SaveFile("back.mapq"), 1);
    const Bytes saved = ReadAll("back.mapq");
    EXPECT_EQ(old_fields::Head(Bytes(saved.begin() + 4, saved.end()), want.size()), want);
    ASSERT_EQ(s.m_RankItems.size(), 5u);
    EXPECT_EQ(s.m_RankItems.At(4), v < 181 ? 0 : 1);
    EXPECT_EQ(s.m_AutoVanish.At(2).m_MarginBottom, v >= 125 ? 27 : 24);
    EXPECT_EQ(s.m_AutoVanish.At(2).m_VanishRight, v >= 125 ? 21 : cStage().m_AutoVanish.At(2).m_VanishRight);
    ASSERT_EQ(s.m_Backs.size(), 1u);
    const cStageBack& back = s.m_Backs.At(0);
    EXPECT_EQ(back.m_ShowAtStart, v >= 62 ? 0 : 1);
    EXPECT_EQ(back.m_ColorNo, 44);
    EXPECT_EQ(back.m_InFront, 1);
    EXPECT_EQ(back.m_ScrollSpeedX, v >= 61 ? 0.75 : 0.1);
    EXPECT_EQ(back.m_AutoScrollY, v >= 61 ? -4 : 0);
    EXPECT_EQ(back.m_AutoPosX, v >= 62 ? 12.5 : 0.0);
    EXPECT_EQ(back.m_Image, "bmp\\back\\sky.bmp");
    EXPECT_EQ(s.m_VarNames.size(), v < 754 ? 1000u : 3u);
    EXPECT_EQ(s.m_VarNames.At(2).m_VarName, "三番");
  }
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

// Every file of the stage and work folders and its bytes.
std::map<std::string, Bytes> StageFolderFiles() {
  std::map<std::string, Bytes> all;
  for (const char* folder : {"data/mapq", "data/work"})
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) all[e.path().generic_string()] = ReadAll(e.path().generic_string());
  return all;
}

// What a cut-off save, a kill or a power cut may leave, and what opening the
// stage makes of it: judged by reading the files whole, the last save that
// only missed its move over the stage is completed, a backup in
// data\work\ (an older version's save kept one there) replaces a stage that
// is gone or damaged when it reads whole, a file that cannot be read is left
// as it is with everything beside it, and the author is told. No bytes of a
// stage are thrown away.
TEST(StageFile, RepairAtOpening) {
  cProjectFolder dir("stage_marker");
  const char* path = "data\\mapq\\st.mapq_776";
  const char* backup = "data\\work\\st.mapq_776";
  const char* damaged = "data/mapq/st_damaged.mapq_776";
  enum eFile { kNone, kGood, kCutMarker, kSpoiltMarker, kDamagedInside, kOlder };
  enum eFault { kNoFault, kStageUnreadable, kBackupUnreadable, kTempUnreadable, kMoveFails, kStageReadOnly };
  struct Case {
    const char* name;
    uint32_t version;
    eFile own, work, temp;
    int read;
    const char* name_read;  // the stage name read
    eFile ownAfter, workAfter;  // what the stage's file and its backup hold afterwards
    const char* keptAs;     // a file set aside (or kept from before), or null
    eFile kept;
    const char* notice;     // the start of what the author is told; "" for nothing
    eFault fault = kNoFault;
    bool tempOlder = false;      // the temporary file was written before the stage's
    bool copyLeft = false;       // a cut copy of the stage's bytes: "st_damaged.mapq_776.tmp"
    bool keptBefore = false;     // keptAs holds `kept` before the opening
    bool shared = false;         // a stage of the same name in a folder below: the backup may be its
    const char* failure = "";    // the start of why nothing opened
  } cases[] = {
      {"no marker in such old files", 172, kCutMarker, kGood, kNone, LOAD_WHOLE, "good", kCutMarker, kGood, nullptr,
       kNone, ""},
      {"marker cut, backup whole", 174, kCutMarker, kGood, kNone, LOAD_WHOLE, "good", kGood, kNone, damaged,
       kCutMarker, "破損ファイル data\\mapq\\st.mapq_776 を復旧しました！"},
      {"marker spoilt, backup whole", 776, kSpoiltMarker, kGood, kNone, LOAD_WHOLE, "good", kGood, kNone, damaged,
       kSpoiltMarker, "破損ファイル"},
      {"damaged inside, marker intact", 776, kDamagedInside, kGood, kNone, LOAD_WHOLE, "good", kGood, kNone, damaged,
       kDamagedInside, "破損ファイル"},
      {"damaged, no backup", 776, kSpoiltMarker, kNone, kNone, LOAD_DAMAGED, "good", kSpoiltMarker, kNone, nullptr,
       kNone, ""},
      {"missing, backup whole", 776, kNone, kGood, kNone, LOAD_WHOLE, "good", kGood, kNone, nullptr, kNone,
       "ステージファイル data\\mapq\\st.mapq_776 が見つからなかった"},
      {"missing, backup damaged", 776, kNone, kSpoiltMarker, kNone, LOAD_DAMAGED, "good", kSpoiltMarker, kNone,
       nullptr, kNone, "ステージファイル data\\mapq\\st.mapq_776 が見つからなかった"},
      {"both damaged: nothing moves", 776, kSpoiltMarker, kDamagedInside, kNone, LOAD_DAMAGED, "good", kSpoiltMarker,
       kDamagedInside, nullptr, kNone, ""},
      {"whole, a stale backup stays", 776, kOlder, kGood, kNone, LOAD_WHOLE, "older", kOlder, kGood, nullptr, kNone,
       ""},
      {"a save cut before its new stage was whole", 776, kOlder, kNone, kDamagedInside, LOAD_WHOLE, "older", kOlder,
       kNone, nullptr, kNone,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存は完了していませんでした。\n"
       "保存する前のステージを開きました。"},
      {"a save cut between its commit and its move", 776, kOlder, kNone, kGood, LOAD_WHOLE, "good", kGood, kNone,
       nullptr, kNone,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していなかったため、開くときに完了させました。\n"
       "最後に保存したステージを開きました。"},
      {"a first save cut before its move", 776, kNone, kNone, kGood, LOAD_WHOLE, "good", kGood, kNone, nullptr, kNone,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していなかったため"},
      {"a whole save beside a damaged stage", 776, kSpoiltMarker, kGood, kGood, LOAD_WHOLE, "good", kGood, kGood,
       damaged, kSpoiltMarker,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していなかったため、開くときに完了させました。\n"
       "最後に保存したステージを開きました。\n保存する前の破損したファイルは data\\mapq\\st_damaged.mapq_776 "
       "として残しました。"},
      {"a whole save whose damaged stage was kept already", 776, kSpoiltMarker, kNone, kGood, LOAD_WHOLE, "good",
       kGood, kNone, damaged, kSpoiltMarker, "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していなかった",
       kNoFault, false, false, true},
      {"a whole save older than the stage", 776, kOlder, kNone, kGood, LOAD_WHOLE, "older", kOlder, kNone,
       "data/mapq/st_older.mapq_776", kGood,
       "ステージファイル data\\mapq\\st.mapq_776 より古い保存の一時ファイルが残っていたため、"
       "data\\mapq\\st_older.mapq_776 として残しました。",
       kNoFault, true},
      {"a first save cut before it was whole", 776, kNone, kNone, kCutMarker, LOAD_MISSING, "", kNone, kNone, damaged,
       kCutMarker, "ステージファイル data\\mapq\\st.mapq_776 の前回の保存は完了していませんでした。\n途中まで書き込まれた"},
      {"a cut copy of the damaged stage", 776, kSpoiltMarker, kNone, kNone, LOAD_DAMAGED, "good", kSpoiltMarker, kNone,
       nullptr, kNone, "", kNoFault, false, true},
      {"a stage that cannot be read", 776, kOlder, kGood, kGood, STAGE_LOAD_REFUSED, "", kOlder, kGood, nullptr, kNone,
       "", kStageUnreadable, false, true},
      // What cannot be opened is not known: it refuses the opening as a
      // read that fails does.
      {"a backup that cannot be read", 776, kSpoiltMarker, kGood, kNone, STAGE_LOAD_REFUSED, "good", kSpoiltMarker,
       kGood, nullptr, kNone, "", kBackupUnreadable, false, false, false, false,
       "ステージファイル data\\mapq\\st.mapq_776 のバックアップ data\\work\\st.mapq_776 を読み込めませんでした。\n"
       "ファイルの読み取りが許可されていません。"},
      {"a temporary file that cannot be read", 776, kOlder, kNone, kGood, STAGE_LOAD_REFUSED, "", kOlder, kNone,
       nullptr, kNone, "", kTempUnreadable, false, false, false, false,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していません。最後に保存したステージは "
       "data\\mapq\\st.mapq_776.tmp にありますが、読み込めませんでした。\nファイルの読み取りが許可されていません。"},
      {"a save that cannot be completed", 776, kOlder, kNone, kGood, STAGE_LOAD_REFUSED, "older", kOlder, kNone, nullptr,
       kNone, "", kMoveFails},
      {"a save whose stage was made read-only", 776, kOlder, kNone, kGood, STAGE_LOAD_REFUSED, "older", kOlder, kNone,
       nullptr, kNone, "", kStageReadOnly},
      {"a backup that cannot be put back", 776, kSpoiltMarker, kGood, kNone, STAGE_LOAD_REFUSED, "good", kSpoiltMarker,
       kGood, nullptr, kNone, "", kMoveFails, false, false, false, false,
       "ステージファイル data\\mapq\\st.mapq_776 をバックアップ data\\work\\st.mapq_776 から復旧できませんでした。\n"},
      // The copy of a shared backup would be written beside the stage, over
      // a temporary file there.
      {"a shared backup and a temporary file that cannot be read", 776, kSpoiltMarker, kGood, kGood,
       STAGE_LOAD_REFUSED, "", kSpoiltMarker, kGood, nullptr, kNone, "", kTempUnreadable, false, false, false, true,
       "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していません。"},
  };
  cStage s;
  s.m_Name = "good";
  s.m_BlockGrid.At(s.CellIndex(7, 3)) = Block(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("data");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    s.m_Name = "good";
    SaveAsVersion(s, path, c.version);
    const Bytes good = ReadAll(path);
    s.m_Name = "older";
    SaveAsVersion(s, path, c.version);
    const Bytes older = ReadAll(path);
    auto make = [&](eFile f) {
      Bytes b = good;
      if (f == kOlder) return older;
      if (f == kCutMarker) b.resize(b.size() - 4);
      if (f == kSpoiltMarker) b.back() = 0;
      if (f == kDamagedInside) {
        const size_t at = FindBytes(b, U32s({1, 103, 18}));
        EXPECT_NE(at, std::string::npos);
        for (int i = 0; i < 4; ++i) b[at + 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(5000 >> (8 * i));
      }
      return b;
    };
    DeleteFileAt(path);
    const std::string temp = std::string(path) + ".tmp";
    if (c.keptBefore) {
      ASSERT_TRUE(WriteAll(c.keptAs, make(c.kept)));
    }
    if (c.temp != kNone && c.tempOlder) {
      ASSERT_TRUE(WriteAll(temp, make(c.temp)));
    }
    if (c.own != kNone) {
      ASSERT_TRUE(WriteAll(path, make(c.own)));
    }
    if (c.work != kNone) {
      ASSERT_TRUE(WriteAll(backup, make(c.work)));
    }
    if (c.temp != kNone && !c.tempOlder) {
      ASSERT_TRUE(WriteAll(temp, make(c.temp)));
    }
    if (c.tempOlder) {
      namespace fs = std::filesystem;
      using period = fs::file_time_type::duration::period;
      const fs::file_time_type::duration tenSeconds(10 * period::den / period::num);
      fs::last_write_time(NativePath(temp.c_str()), fs::last_write_time(NativePath(path)) - tenSeconds);
    }
    if (c.copyLeft) {
      const Bytes own = make(c.own);
      ASSERT_TRUE(WriteAll(std::string(damaged) + ".tmp", Bytes(own.begin(), own.begin() + own.size() / 2)));
    }
    if (c.shared) {
      std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
      ASSERT_TRUE(WriteAll("data\\mapq\\sub\\st.mapq_776", make(kGood)));
    }
    const auto before = StageFolderFiles();
    std::map<std::string, Bytes> after;
    if (c.ownAfter != kNone) after["data/mapq/st.mapq_776"] = make(c.ownAfter);
    if (c.workAfter != kNone) after["data/work/st.mapq_776"] = make(c.workAfter);
    if (c.keptAs) after[c.keptAs] = make(c.kept);
    if (c.fault == kTempUnreadable) after["data/mapq/st.mapq_776.tmp"] = make(c.temp);
    cFileFaults faults;
    faults.lpUnreadable = c.fault == kStageUnreadable ? path : c.fault == kBackupUnreadable ? backup
                          : c.fault == kTempUnreadable                          ? temp.c_str()
                                                                                : nullptr;
    faults.bFailMove = c.fault == kMoveFails;
    if (c.fault != kNoFault && c.fault != kStageReadOnly) SetFileFaults(&faults);
    if (c.fault == kStageReadOnly) SetReadOnly(path, true);
    Boxes().clear();
    cStage editor;
    EXPECT_EQ(LoadStageFileInto(editor, path, 0, nullptr), c.read);
    SetFileFaults(nullptr);
    if (c.fault == kStageReadOnly) {
      SetReadOnly(path, false);
      EXPECT_EQ(LastStageOpening().strFailure,
                "ステージファイル data\\mapq\\st.mapq_776 の前回の保存が完了していません。最後に保存したステージは "
                "data\\mapq\\st.mapq_776.tmp にありますが、ステージファイルを置き換えられません。\nステージファイルが"
                "読み取り専用です。読み取り専用を解除してから開き直して下さい。\nファイルは変更していません。");
    }
    EXPECT_EQ(editor.m_Name, c.name_read);
    EXPECT_EQ(LastStageOpening().strFailure.rfind(c.failure, 0), 0u) << LastStageOpening().strFailure;
    if (c.read == STAGE_LOAD_REFUSED) {
      EXPECT_EQ(StageFolderFiles(), before) << "nothing changes";
    } else {
      EXPECT_EQ(StageFolderFiles(), after);
    }
    if (*c.notice) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0].rfind(std::string("ファイルの復旧|") + c.notice, 0), 0u) << Boxes()[0];
    } else {
      EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    }
    if (c.fault != kNoFault) continue;
    // The start-up of the editor opens what the opening left as it is: the
    // same stage, with nothing moved and nothing to tell.
    Boxes().clear();
    EXPECT_EQ(OpenLastStage(path), c.read);
    if (c.read == LOAD_WHOLE || c.read == LOAD_DAMAGED) {
      EXPECT_EQ(Stage.m_Name, c.name_read);
    }
    EXPECT_EQ(StageFolderFiles(), after);
    EXPECT_TRUE(Boxes().empty());
  }
}

// A stage that exists but cannot be opened for reading is not taken for an
// empty or damaged one: nothing beside it is used or moved, and the author
// is told why it did not open. Through the file layer's fault, and with the
// right to read it taken away where that binds the tests (not for root).
TEST(StageFile, AStageThatCannotBeReadIsLeftAsItIs) {
  namespace fs = std::filesystem;
  cProjectFolder dir("stage_unreadable");
  const char* path = "data\\mapq\\u.mapq_776";
  cStage s;
  s.m_Name = "newer";
  ASSERT_EQ(s.SaveFile(path), 1);
  s.m_Name = "older";
  ASSERT_EQ(s.SaveFile("data\\work\\u.mapq_776"), 1);
  const auto before = StageFolderFiles();
  const fs::perms reading = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (bool permission : {false, true}) {
    SCOPED_TRACE(permission ? "no right to read" : "the file layer's fault");
    cFileFaults faults;
    faults.lpUnreadable = path;
    if (permission) {
      fs::permissions(NativePath(path), reading, fs::perm_options::remove);
      if (!UnreadableReason(path)) {
        printf("(the tests run with the right to read every file: only the file layer's fault was tried)\n");
        fs::permissions(NativePath(path), reading, fs::perm_options::add);
        continue;
      }
    } else {
      SetFileFaults(&faults);
    }
    for (int how = 0; how < 2; ++how) {
      Boxes().clear();
      cStage editor;
      const int read = how == 0 ? LoadStageFileInto(editor, path, 0, nullptr) : OpenLastStage(path);
      EXPECT_EQ(read, STAGE_LOAD_REFUSED);
      EXPECT_TRUE(Boxes().empty()) << "the caller reports, once its wait window is gone";
      ReportStageLoadFailure(path, read);
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0],
                "エラー|ステージファイル data\\mapq\\u.mapq_776 を読み込めません。\nファイルの読み取りが許可されていません。"
                "ファイルのアクセス許可を確認して下さい。\nファイルは変更していません。");
    }
    EXPECT_TRUE(FindStagesLeftBehind().vFromWork.empty());
    SetFileFaults(nullptr);
    fs::permissions(NativePath(path), reading, fs::perm_options::add);
    EXPECT_EQ(StageFolderFiles(), before);
  }
}

// A stage named `name` with one block, written to `file` with `percent` of
// its bytes; 101: whole but for its end marker, spoilt.
void WriteNamedStage(const char* file, const char* name, int percent) {
  cStage s;
  s.m_BlockGrid.At(s.CellIndex(7, 3)) = Block(3);
  s.m_Name = name;
  ASSERT_EQ(s.SaveFile(file), 1);
  Bytes b = ReadAll(file);
  if (percent > 100) b.back() = 0;
  if (percent < 100) b.resize(b.size() * static_cast<size_t>(percent) / 100);
  ASSERT_TRUE(WriteAll(file, b));
}

#ifndef _WIN32
// A read that fails once, as when another program holds a file for a moment
// or the disk answers with an error, is no sign of damage: whichever opening
// or read of the stage, of its backup or of its last save fails, the stage
// is refused with the reason and nothing moves, or it opens as it would
// have; a whole stage never gives way to a backup for it. (The file layer
// fails a read natively only.)
TEST(StageFile, AReadThatFailsOnceIsNoDamage) {
  cProjectFolder dir("stage_flaky");
  const char* path = "data\\mapq\\f.mapq_776";
  const char* backup = "data\\work\\f.mapq_776";
  const char* temp = "data\\mapq\\f.mapq_776.tmp";
  auto write = WriteNamedStage;
  struct Case {
    const char* name;
    const char* flaky;
    int stage, backup;  // percent of their bytes, -1 for none
    bool temp;          // the last save beside the stage, cut before its move
  } cases[] = {
      {"a whole stage beside an older backup", path, 100, 100, false},
      {"a whole stage beside a half backup", path, 100, 50, false},
      {"the whole backup of a half stage", backup, 50, 100, false},
      {"the last save beside an older stage", temp, 100, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto setUp = [&] {
      std::filesystem::remove_all("data");
      std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
      std::filesystem::create_directories(std::filesystem::path("data") / "work");
      if (c.backup >= 0) write(backup, "older", c.backup);
      write(path, "stage", c.stage);
      if (c.temp) write(temp, "newest", 100);
    };
    setUp();
    const auto before = StageFolderFiles();
    cStage reference;
    const int wantRead = LoadStageFileInto(reference, path, 0, nullptr);
    const auto want = StageFolderFiles();
    int refused = 0;
    for (bool reading : {false, true})
      for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(std::string(reading ? "read " : "opening ") + std::to_string(k));
        setUp();
        cFileFaults faults;
        faults.lpFlaky = c.flaky;
        (reading ? faults.nFailReadAt : faults.nFailOpenAt) = k;
        SetFileFaults(&faults);
        cStage editor;
        const int read = LoadStageFileInto(editor, path, 0, nullptr);
        SetFileFaults(nullptr);
        const auto after = StageFolderFiles();
        if (c.flaky == path) {
          EXPECT_NE(editor.m_Name, "older") << "no backup for a stage that was not read";
        }
        if (read == STAGE_LOAD_REFUSED) {
          ++refused;
          EXPECT_EQ(after, before) << "nothing moves";
          EXPECT_NE(LastStageOpening().strFailure.find(c.flaky), std::string::npos) << LastStageOpening().strFailure;
          continue;
        }
        // The fault met nothing that decides, or a probe that leaves all as it is.
        EXPECT_TRUE(after == want || after == before);
        if (after == want) {
          EXPECT_EQ(read, wantRead);
          EXPECT_EQ(editor.m_Name, reference.m_Name);
        }
      }
    EXPECT_GT(refused, 0) << "no fault met a read that decides";
  }
}
#endif

// Every question the opening, the look and a project file's load ask the file
// system (a path's facts, a stream's size and position, a folder's listing
// and its entries) fails once, at each place in turn, as a disk that answers
// with an error or a folder that may not be searched does (EIO, EACCES), or
// as a signal interrupts it (EINTR, asked again). A failed question is never
// taken for an answer: the opening (or the load) is refused and the look
// leaves the file as it is, moving and deleting nothing that was not decided
// before the question; or the failed question decided nothing and all goes
// as without it. An interrupted one changes nothing.
TEST(StageFile, AQuestionThatFailsOnceDecidesNothing) {
  cProjectFolder dir("stage_questions");
  auto write = WriteNamedStage;
  const char* stage = "data\\mapq\\q.mapq_776";
  const char* temp = "data\\mapq\\q.mapq_776.tmp";
  const char* backup = "data\\work\\q.mapq_776";
  const char* inFolder = "data\\mapq\\sub\\q.mapq_776";
  // What an act did besides its files: the opening's read, stage and
  // whether it was refused; the load's result and the version it read.
  struct cWritten {
    const char* file;
    const char* name;
    int percent;
  };
  struct Scenario {
    const char* name;
    std::vector<cWritten> files;
    std::function<std::string(bool* refused)> act;
    bool bLook = false;
  };
  auto opening = [](const char* path) {
    return [path](bool* refused) {
      cStage editor;
      const int read = LoadStageFileInto(editor, path, 0, nullptr);
      *refused = read == STAGE_LOAD_REFUSED;
      return std::to_string(read) + " " + editor.m_Name.c_str();
    };
  };
  auto look = [](bool* refused) {
    const cStagesLeftBehind found = FindStagesLeftBehind();
    *refused = true;  // leaving everything as it is may always be
    return std::to_string(found.vFromWork.size());
  };
  const Scenario scenarios[] = {
      {"the last save beside an older stage", {{stage, "older", 100}, {temp, "newer", 100}}, opening(stage)},
      {"a cut first save, at the look", {{temp, "cut", 50}}, look, true},
      {"a cut save beside a damaged stage", {{stage, "damaged", 101}, {temp, "cut", 50}}, opening(stage)},
      {"the last save beside a damaged stage", {{stage, "damaged", 101}, {temp, "newer", 100}}, opening(stage)},
      {"a damaged stage and its backup", {{stage, "damaged", 101}, {backup, "backup", 100}}, opening(stage)},
      {"a whole stage and an older backup", {{stage, "whole", 100}, {backup, "older", 100}}, opening(stage)},
      {"a whole stage in a folder and an older backup", {{inFolder, "whole", 100}, {backup, "older", 100}},
       opening(inFolder)},
      {"a stage in a folder and its backup, at the look", {{inFolder, "whole", 100}, {backup, "older", 100}}, look,
       true},
      // The older file as an older version wrote it: the version read tells
      // which file the load took.
      {"the common palette's last save", {},
       [](bool* refused) {
         const int read = LoadSavedRecord(CommonPalette, "data\\CommonPalette.csetq");
         *refused = read == LOAD_FAILED;
         return std::to_string(read) + " " + std::to_string(g_dwFileVersion);
       }},
  };
  auto files = [] {
    std::map<std::string, Bytes> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator("data"))
      if (e.is_regular_file()) all[e.path().generic_string()] = ReadAll(e.path().generic_string());
    return all;
  };
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    auto setUp = [&] {
      std::filesystem::remove_all("data");
      std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "sub");
      std::filesystem::create_directories(std::filesystem::path("data") / "work");
      for (const cWritten& w : sc.files) write(w.file, w.name, w.percent);
      if (sc.files.empty()) {
        g_dwDataVersion = 770;
        ASSERT_EQ(cPalette().SaveFile("data\\CommonPalette.csetq"), 1);
        g_dwDataVersion = kDataVersion;
        ASSERT_EQ(cPalette().SaveFile("data\\CommonPalette.csetq.tmp"), 1);
      }
    };
    std::map<std::string, Bytes> before, wanted;
    std::string want;
    int decided = 0;
    ForEachFailedQuestion(QuestionErrors(), [&](const cFileFaults& faults) {
      setUp();
      if (faults.nFailCall < 0) before = files();
      SetFileFaults(&faults);
      bool refused = false;
      const std::string outcome = sc.act(&refused);
      SetFileFaults(nullptr);
      const auto after = files();
      if (faults.nFailCall < 0) {
        ASSERT_TRUE(sc.bLook || !refused) << "without faults: " << outcome;
        want = outcome;
        wanted = after;
        return;
      }
      if (faults.nCallError == EINTR) {
        EXPECT_EQ(after, wanted);
        EXPECT_EQ(outcome, want);
        return;
      }
      if (after == wanted && outcome == want) return;
      ++decided;
      EXPECT_TRUE(refused) << outcome << " instead of " << want;
      // What moved was decided on what was known before the question
      // that failed.
      EXPECT_TRUE(after == before || after == wanted) << "nothing else moves: " << outcome;
    });
    // (A look that moves nothing has no decision to show.)
    if (!sc.bLook || wanted != before) {
      EXPECT_GT(decided, 0) << "no failed question met a decision";
    }
  }
}

// The look before the author chooses a stage settles a temporary file that
// no whole stage stands beside, and only that: what does not read whole is
// kept, what cannot be read is left, a stage beside its temporary file and
// the copies of a stage are its opening's. The author is told; a second
// look finds nothing more.
TEST(StageFile, TheLookSettlesATemporaryFileWithNoWholeStageBesideIt) {
  cProjectFolder dir("stage_look");
  enum eBytes { kWhole, kOld, kHalf, kNoise, kEmpty, kSpoilt };
  cStage s;
  s.m_BlockGrid.At(s.CellIndex(7, 3)) = Block(3);
  s.m_Name = "old";
  ASSERT_EQ(s.SaveFile("data\\mapq\\model"), 1);
  const Bytes old = ReadAll("data\\mapq\\model");
  s.m_Name = "new";
  ASSERT_EQ(s.SaveFile("data\\mapq\\model"), 1);
  const Bytes whole = ReadAll("data\\mapq\\model");
  auto bytes = [&](eBytes b) {
    Bytes out = b == kOld ? old : whole;
    if (b == kHalf) out.resize(out.size() / 2);
    if (b == kEmpty) out.clear();
    if (b == kSpoilt) out.back() = 0;
    uint32_t seed = 7;
    if (b == kNoise)
      for (uint8_t& x : out) x = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    return out;
  };
  typedef std::vector<std::pair<std::string, eBytes>> Files;
  struct Case {
    const char* name;
    Files before, after;
    const char* notice;  // the start of what the author is told
    bool unreadable;     // the temporary file cannot be opened
  } cases[] = {
      {"noise", {{"data/mapq/n.mapq_776.tmp", kNoise}}, {{"data/mapq/n_damaged.mapq_776", kNoise}},
       "ステージファイル data\\mapq\\n.mapq_776 の前回の保存は完了していませんでした。\n途中まで書き込まれたステージは "
       "data\\mapq\\n_damaged.mapq_776 として残しました。",
       false},
      {"empty: nothing to keep", {{"data/mapq/n.mapq_776.tmp", kEmpty}}, {}, "", false},
      {"cannot be read", {{"data/mapq/n.mapq_776.tmp", kWhole}}, {{"data/mapq/n.mapq_776.tmp", kWhole}},
       "一時ファイル data\\mapq\\n.mapq_776.tmp を読み込めないため、そのままにしました。\n", true},
      {"beside a whole stage", {{"data/mapq/n.mapq_776", kOld}, {"data/mapq/n.mapq_776.tmp", kWhole}},
       {{"data/mapq/n.mapq_776", kOld}, {"data/mapq/n.mapq_776.tmp", kWhole}}, "", false},
      {"beside a damaged stage", {{"data/mapq/n.mapq_776", kSpoilt}, {"data/mapq/n.mapq_776.tmp", kWhole}},
       {{"data/mapq/n.mapq_776", kWhole}, {"data/mapq/n_damaged.mapq_776", kSpoilt}},
       "ステージファイル data\\mapq\\n.mapq_776 の前回の保存が完了していなかったため、保存を完了させました。\n"
       "保存する前の破損したファイルは data\\mapq\\n_damaged.mapq_776 として残しました。",
       false},
      // All its bytes are the stage's: nothing is lost.
      {"a cut copy of a damaged stage",
       {{"data/mapq/n.mapq_776", kSpoilt}, {"data/mapq/n_damaged.mapq_776.tmp", kHalf}},
       {{"data/mapq/n.mapq_776", kSpoilt}}, "", false},
      {"not a stage's", {{"data/mapq/notes.tmp", kWhole}}, {{"data/mapq/notes.tmp", kWhole}}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all("data");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    std::map<std::string, Bytes> after;
    for (const auto& [file, b] : c.before) ASSERT_TRUE(WriteAll(file, bytes(b)));
    for (const auto& [file, b] : c.after) after[file] = bytes(b);
    cFileFaults faults;
    faults.lpUnreadable = "data\\mapq\\n.mapq_776.tmp";
    for (int look = 0; look < 2; ++look) {
      SCOPED_TRACE(look);
      if (c.unreadable) SetFileFaults(&faults);
      const cStagesLeftBehind found = FindStagesLeftBehind();
      SetFileFaults(nullptr);
      EXPECT_EQ(StageFolderFiles(), after);
      EXPECT_TRUE(found.vFromWork.empty());
      // Told once, of a file that is still as it was told each time.
      const std::string notice = look == 0 || c.unreadable ? c.notice : "";
      EXPECT_EQ(found.Notice().rfind(notice, 0), 0u) << found.Notice();
      EXPECT_EQ(found.Notice().empty(), notice.empty()) << found.Notice();
    }
    EXPECT_TRUE(Boxes().empty()) << "the caller tells";
  }
}

// A cut save may have ended before it put the new stage on the disk: its
// completion does, before the move, or leaves both files as they are and
// says why: the disk did not take them, or the temporary file could not be
// opened to be written (read-only, or held). A move of bytes that were not
// there would leave neither stage after a power cut.
TEST(StageFile, ASaveWhoseBytesCannotBePutOnTheDiskIsNotCompleted) {
  const struct {
    const char* name;
    bool failCommit, failOpening, readOnly;
    const char* why;
  } cases[] = {
      {"the disk does not take them", true, false, false, kTempNotOnDiskText},
      {"not opened to be written", false, true, false,
       "一時ファイルを書き込み用に開けないため、最後に保存した内容をディスクに書き込めませんでした。"
       "他のプログラムが使用しているか、書き込みが許可されていない可能性があります。"},
      {"read-only", false, true, true,
       "一時ファイルが読み取り専用のため、最後に保存した内容をディスクに書き込めませんでした。"
       "読み取り専用を解除してから開き直して下さい。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cProjectFolder dir("stage_not_on_disk");
    std::filesystem::remove_all("data");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    cStage s;
    s.m_Name = "new";
    const char* temp = "data\\mapq\\n.mapq_776.tmp";
    ASSERT_EQ(s.SaveFile(temp), 1);
    const Bytes whole = ReadAll(temp);
    Bytes spoilt = whole;
    spoilt.back() = 0;
    ASSERT_TRUE(WriteAll("data\\mapq\\n.mapq_776", spoilt));
    const std::map<std::string, Bytes> before = StageFolderFiles();
    cFileFaults faults;
    faults.bFailCommit = c.failCommit;
    if (c.failOpening) {
      // Its first opening is the read that judges it; the next opens it to
      // be written.
      faults.lpFlaky = temp;
      faults.nFailOpenAt = 1;
    }
    if (c.readOnly) SetReadOnly(temp, true);
    SetFileFaults(&faults);
    const cStagesLeftBehind found = FindStagesLeftBehind();
    SetFileFaults(nullptr);
    if (c.readOnly) SetReadOnly(temp, false);
    EXPECT_EQ(StageFolderFiles(), before);
    EXPECT_NE(found.Notice().find(std::string("\n") + c.why + "\n"), std::string::npos) << found.Notice();
    // Once they can be, the save is completed.
    FindStagesLeftBehind();
    const std::map<std::string, Bytes> completed = {{"data/mapq/n.mapq_776", whole},
                                                    {"data/mapq/n_damaged.mapq_776", spoilt}};
    EXPECT_EQ(StageFolderFiles(), completed);
  }
}

// A kept copy of a damaged stage is a stage of its own, and so is its save:
// a "<copy>.tmp" is settled as the save of the stage whose name it carries,
// by the look and by that stage's opening, never by the opening of the stage
// it was copied from; only what a cut copy left, whose bytes the stage or
// another copy holds, goes. Whichever is opened first, the author is told.
TEST(StageFile, AKeptCopysOwnSaveIsSettledAsItsStages) {
  cProjectFolder dir("stage_kept_copies");
  cStage s;
  s.m_BlockGrid.At(s.CellIndex(7, 3)) = Block(3);
  auto bytes = [&s](const char* name, bool spoilt) {
    s.m_Name = name;
    EXPECT_EQ(s.SaveFile("data\\model"), 1);
    Bytes b = ReadAll("data\\model");
    DeleteFileAt("data\\model");
    if (spoilt) b.back() = 0;
    return b;
  };
  const Bytes damaged = bytes("damaged", true), mended = bytes("mended", false), other = bytes("other", false);
  for (const bool copyFirst : {false, true}) {
    SCOPED_TRACE(copyFirst ? "the copy opened first" : "the stage opened first");
    std::filesystem::remove_all("data");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    // The damaged stage, its kept copy, the copy's own copy kept by the
    // copy's first save, and that save, cut before its move.
    ASSERT_TRUE(WriteAll("data\\mapq\\x.mapq_776", damaged));
    ASSERT_TRUE(WriteAll("data\\mapq\\x_damaged.mapq_776", damaged));
    ASSERT_TRUE(WriteAll("data\\mapq\\x_damaged_damaged.mapq_776", damaged));
    ASSERT_TRUE(WriteAll("data\\mapq\\x_damaged.mapq_776.tmp", mended));
    // A second copy's save with no first copy beside its stage.
    ASSERT_TRUE(WriteAll("data\\mapq\\z.mapq_776", other));
    ASSERT_TRUE(WriteAll("data\\mapq\\z_damaged2.mapq_776.tmp", mended));
    cStage editor;
    std::string told;
    if (copyFirst) {
      EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\x_damaged.mapq_776", 0, nullptr), LOAD_WHOLE);
      EXPECT_EQ(editor.m_Name, "mended");
      told = LastStageOpening().strNotice;
    }
    EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\x.mapq_776", 0, nullptr), LOAD_DAMAGED);
    EXPECT_TRUE(LastStageOpening().strNotice.empty()) << LastStageOpening().strNotice;
    const cStagesLeftBehind found = FindStagesLeftBehind();
    told += found.Notice();
    EXPECT_EQ(ReadAll("data\\mapq\\x_damaged.mapq_776"), mended);
    EXPECT_EQ(ReadAll("data\\mapq\\x.mapq_776"), damaged);
    EXPECT_EQ(ReadAll("data\\mapq\\x_damaged_damaged.mapq_776"), damaged);
    EXPECT_EQ(ReadAll("data\\mapq\\z_damaged2.mapq_776"), mended);
    EXPECT_EQ(ReadAll("data\\mapq\\z.mapq_776"), other);
    EXPECT_FALSE(FileExists("data\\mapq\\x_damaged2.mapq_776"));
    EXPECT_FALSE(FileExists("data\\mapq\\x_damaged.mapq_776.tmp"));
    EXPECT_FALSE(FileExists("data\\mapq\\z_damaged2.mapq_776.tmp"));
    EXPECT_NE(told.find("ステージファイル data\\mapq\\x_damaged.mapq_776 の前回の保存が完了していなかった"), std::string::npos)
        << told;
    EXPECT_NE(told.find("ステージファイル data\\mapq\\z_damaged2.mapq_776 の前回の保存が完了していなかった"),
              std::string::npos)
        << told;
    EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\x_damaged.mapq_776", 0, nullptr), LOAD_WHOLE);
    EXPECT_EQ(editor.m_Name, "mended");
    EXPECT_TRUE(LastStageOpening().strNotice.empty());
  }
}

// A save under the current version's ending of an older version's stage,
// cut before its move, is completed at the look as the save would have
// ended: the older file goes to data\mapq\old_ver\, stays or is deleted as
// the project option says, never over a file kept there before. Names are
// one whatever the case of their letters, as Windows compares them.
TEST(StageFile, ACompletedSaveOfAnOlderVersionsStageTreatsTheOlderFile) {
  cProjectFolder dir("stage_older_version");
  const int32_t option = PrjOption.m_OldStageFiles;
  cStage s;
  s.m_Name = "saved";
  struct Case {
    int32_t option;
    bool keptBefore;  // old_ver\ holds a file of that name already
    bool stays, moved;
    const char* older = "olda";  // the older file's name as it was written
  } cases[] = {{0, false, false, true},  {1, false, true, false},        {2, false, false, false},
               {0, true, true, false},   {0, false, false, true, "OLDA"}, {2, false, false, false, "Olda"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + (c.keptBefore ? " kept before " : " ") + c.older);
    std::filesystem::remove_all("data");
    std::filesystem::create_directories(std::filesystem::path("data") / "mapq" / "old_ver");
    std::filesystem::create_directories(std::filesystem::path("data") / "work");
    PrjOption.m_OldStageFiles = c.option;
    const std::string older = std::string("data\\mapq\\") + c.older + ".mapq_775";
    const std::string kept = std::string("data\\mapq\\old_ver\\") + c.older + ".mapq_775";
    ASSERT_TRUE(WriteAll("data\\mapq\\olda.mapq_700", Bytes{7}));
    ASSERT_TRUE(WriteAll(older, Bytes{8}));
    if (c.keptBefore) {
      ASSERT_TRUE(WriteAll(kept, Bytes{1}));
    }
    ASSERT_EQ(s.SaveFile("data\\mapq\\olda.mapq_776.tmp"), 1);
    const cStagesLeftBehind found = FindStagesLeftBehind();
    EXPECT_NE(found.Notice().find("olda.mapq_776 の前回の保存が完了していなかった"), std::string::npos);
    EXPECT_EQ(FileExists("data\\mapq\\olda.mapq_776"), 1);
    EXPECT_EQ(ReadAll(older), c.stays ? Bytes{8} : Bytes());
    EXPECT_EQ(ReadAll(kept), c.moved ? Bytes{8} : c.keptBefore ? Bytes{1} : Bytes());
    // Only the newest older version was the one saved.
    EXPECT_EQ(ReadAll("data\\mapq\\olda.mapq_700"), Bytes{7});
  }
  PrjOption.m_OldStageFiles = option;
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
    EXPECT_EQ(back.LoadFile("data\\mapq\\b.mapq_776"), LOAD_UNREADABLE) << c.value;
    EXPECT_EQ(back.LoadError(), 1);
    EXPECT_EQ(back.m_Width, 20);  // left as an empty stage
    EXPECT_EQ(back.m_Name, "");
    EXPECT_EQ(back.m_BlockGrid.size(), 32u * 15u);
    Boxes().clear();
    cStage editor;
    EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\b.mapq_776", 0, nullptr), LOAD_UNREADABLE);
    EXPECT_EQ(editor.m_Loaded, 0);
    EXPECT_TRUE(Boxes().empty()) << "the caller reports, once its wait window is gone";
    ReportStageLoadFailure("data\\mapq\\b.mapq_776", LOAD_UNREADABLE);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0],
              "エラー|ステージファイル data\\mapq\\b.mapq_776 が破損しているため開けません！\nファイルは変更していません。");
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
  EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\none.mapq", 1, nullptr), STAGE_LOAD_NONE);
  EXPECT_EQ(LoadStageFileInto(editor, "data\\mapq\\none.mapq_776", 0, nullptr), LOAD_MISSING);
  EXPECT_TRUE(Boxes().empty());
  ReportStageLoadFailure("data\\mapq\\none.mapq_776", LOAD_MISSING);
  ReportStageLoadFailure("data\\mapq\\none.mapq", STAGE_LOAD_NONE);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "エラー|ステージファイル data\\mapq\\none.mapq_776 の読み込みに失敗しました！");
}

int FailingWriter(cStage&, FILE* fp) {
  // A writer that fails halfway has written some of its bytes.
  fwrite("abc", 1, 3, fp);
  return 0;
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
  EXPECT_EQ(ReadAll(path), second);
  EXPECT_EQ(FileExists("data\\work\\p.mapq_776"), 0);
  EXPECT_EQ(FileExists("data\\mapq\\p.mapq_776.tmp"), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "エラー|ステージファイル data\\mapq\\p.mapq_776 の保存に失敗しました！\n書き込み中にエラーが発生しました。ディスクの"
            "空き容量が足りない可能性があります。元のファイルはそのままです。");
}

// A file that cannot be written over is refused with the reason before
// anything moves; a backup that an older version's save left in
// data\work\ never stands in the way, read-only or not, and is not the save's to
// delete: it may be another stage's of the same name.
TEST(StageFile, AnUnwritableStageIsRefusedAndAStaleBackupGivesWay) {
  cProjectFolder dir("stage_unwritable");
  namespace fs = std::filesystem;
  const char* path = "data\\mapq\\r.mapq_776";
  const char* backup = "data\\work\\r.mapq_776";
  cStage s;
  s.m_Name = "first";
  ASSERT_EQ(SaveStageInPlace(s, path), 1);
  const Bytes first = ReadAll(path);
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(fs::path("data") / "mapq" / "r.mapq_776", writable, fs::perm_options::remove);
  s.m_Name = "second";
  Boxes().clear();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(SaveStageInPlace(s, path), 0);
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_FALSE(FileExists(backup)) << "nothing moved";
  }
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1],
            "エラー|ステージファイル data\\mapq\\r.mapq_776 の保存に失敗しました！\nファイルが読み取り専用です。読み取り専用を"
            "解除してから保存して下さい。");

  // Writable again, the save goes through, past a read-only stale backup.
  fs::permissions(fs::path("data") / "mapq" / "r.mapq_776", fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(WriteAll(backup, Bytes{1, 2, 3}));
  fs::permissions(fs::path("data") / "work" / "r.mapq_776", writable, fs::perm_options::remove);
  Boxes().clear();
  for (const char* name : {"second", "third"}) {
    s.m_Name = name;
    EXPECT_EQ(SaveStageInPlace(s, path), 1) << name;
    EXPECT_EQ(ReadAll(backup), (Bytes{1, 2, 3})) << name;
    cStage back;
    ASSERT_EQ(back.LoadFile(path), LOAD_WHOLE);
    EXPECT_EQ(back.m_Name, name);
  }
  EXPECT_TRUE(Boxes().empty());
  // (So that the next run can empty the folder on every system.)
  fs::permissions(fs::path("data") / "work" / "r.mapq_776", fs::perms::owner_write, fs::perm_options::add);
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
  // An earlier superseded version in old_ver\ is the author's too: both stay.
  PrjOption.m_OldStageFiles = 0;
  ASSERT_TRUE(WriteAll("data\\mapq\\old_ver\\s.mapq_700", Bytes{1}));
  ASSERT_TRUE(WriteAll("data\\mapq\\s.mapq_700", Bytes{2}));
  EXPECT_EQ(TreatOldStageFile("data\\mapq\\s.mapq_700", "data\\mapq\\s.mapq_776"), 0);
  EXPECT_EQ(ReadAll("data\\mapq\\old_ver\\s.mapq_700"), Bytes{1});
  EXPECT_EQ(ReadAll("data\\mapq\\s.mapq_700"), Bytes{2});
  // Another stage's file is never touched.
  PrjOption.m_OldStageFiles = 2;
  ASSERT_TRUE(WriteAll("data\\mapq\\t.mapq_700", Bytes{7}));
  EXPECT_EQ(TreatOldStageFile("data\\mapq\\t.mapq_700", "data\\mapq\\s.mapq_776"), 0);
  EXPECT_EQ(FileExists("data\\mapq\\t.mapq_700"), 1);
  PrjOption.m_OldStageFiles = saved;
}
}  // namespace
