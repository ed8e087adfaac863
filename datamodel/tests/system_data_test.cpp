#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/db_test_util.h"
#include "datamodel/tests/old_fields.h"

using namespace db_test;
using testing_util::PutU32;
using testing_util::PutU8;
using testing_util::ReadAll;
using testing_util::WriteAll;

namespace {

struct IniKey {
  int kind;
  std::string key;
  int number;
  std::string text;
};

// The lists of a hand-made System.dat; the record body holds no fields, so the
// record keeps its defaults and only the conversions act on it.
struct SystemFile {
  uint32_t version = 776;
  std::vector<uint8_t> stock = std::vector<uint8_t>(25, 0);
  std::vector<std::string> terms = std::vector<std::string>(29, "t");
  std::vector<std::string> mapMenu = {"a", "b", "c", "d"};
  std::vector<IniKey> keys = std::vector<IniKey>(10, IniKey{0, "k", 0, ""});
  std::vector<int32_t> bgm = {0, 0, 0, 0};
  std::vector<std::string> rankKinds = {"r0", "r1", "r2", "r3"};
  std::string title;
  Bytes fields;  // the record's field count and fields; none when empty

  Bytes Build() const {
    Bytes b;
    PutU32(b, version);
    if (fields.empty())
      PutFields(b, {});
    else
      b.insert(b.end(), fields.begin(), fields.end());
    PutStrings(b, {title});
    PutU32(b, static_cast<uint32_t>(stock.size()));
    for (uint8_t f : stock) PutU8(b, f);
    if (version >= 501) {
      PutU32(b, 25);
      for (int i = 0; i < 25; ++i) PutU8(b, 1);
    }
    PutU32(b, 5);  // status items
    for (int i = 0; i < 5; ++i) {
      if (version >= 587)
        PutFields(b, {{4, 1}, {4, 1}, {4, 3}, {4, 0}, {4, 50}, {4, 0}});
      else if (version >= 204)
        PutFields(b, {{4, 1}, {4, 1}, {4, 3}, {4, 0}});
      else
        PutFields(b, {{4, 1}, {4, 1}, {4, 3}});
      PutStrings(b, {"s"});
    }
    PutU32(b, 4);  // lives
    for (int i = 0; i < 4; ++i) PutU32(b, 7);
    if (version >= 191) {
      PutU32(b, 4);
      for (int i = 0; i < 4; ++i) PutU32(b, 0);
    }
    if (version >= 186) {
      PutU32(b, 4);
      for (int i = 0; i < 4; ++i) {
        PutRec(b, {{4, 1}}, {});
        const int items = version >= 181 ? 5 : 3;
        PutU32(b, static_cast<uint32_t>(items));
        for (int k = 0; k < items; ++k) PutU8(b, 1);
      }
    }
    PutTexts(b, terms);
    PutTexts(b, std::vector<std::string>(17, ""));
    PutU32(b, static_cast<uint32_t>(bgm.size()));
    for (int32_t m : bgm) PutU32(b, static_cast<uint32_t>(m));
    if (version >= 202) {
      PutU32(b, 4);
      for (int i = 0; i < 4; ++i) PutU8(b, 0);
    }
    PutMenu(b, {"t0", "t1", "t2", "t3", "t4", "t5", "t6"});
    PutMenu(b, mapMenu);
    PutMenu(b, {"o0", "o1", "o2", "o3", "o4", "o5"});
    if (version >= 674) PutTexts(b, rankKinds);
    PutU32(b, static_cast<uint32_t>(keys.size()));
    for (const IniKey& k : keys) {
      PutFields(b, {{4, k.kind}, {4, k.number}});
      PutStrings(b, {k.key, k.text});
    }
    return b;
  }
  static void PutTexts(Bytes& b, const std::vector<std::string>& texts) {
    PutU32(b, static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts) testing_util::PutString(b, t);
  }
  static void PutMenu(Bytes& b, const std::vector<std::string>& texts) {
    PutU32(b, static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts) {
      PutFields(b, {{4, 1}});
      PutStrings(b, {t});
    }
  }
};

cSystemData LoadSystem(const Bytes& b, cSystemData sd = cSystemData()) {
  EXPECT_TRUE(WriteAll("System.dat", b));
  EXPECT_EQ(1, sd.LoadFile("System.dat"));
  return sd;
}

class SystemDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Database.SetDefault(); }
  void TearDown() override { g_bStripCR = 0; }
};

TEST_F(SystemDataTest, Defaults) {
  cSystemData sd;
  EXPECT_EQ(60, sd.m_Font);
  EXPECT_STREQ("ＭＳ Ｐゴシック", FontNames[sd.m_Font]);
  EXPECT_STREQ("Sydnie", FontNames[121]);
  EXPECT_STREQ("", FontNames[122]);
  EXPECT_EQ(100, sd.m_ScorePerLife);
  EXPECT_EQ(40, sd.m_ChallengeWorlds);
  EXPECT_EQ(16, sd.m_InvincibleSpeed);
  EXPECT_EQ(2, sd.m_DDFullDepth);
  for (const cCompatSwitch& c : CompatSwitches) EXPECT_EQ(0, sd.*c.lpMember) << c.lpLabel;

  const std::vector<uint8_t> stock = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
  EXPECT_EQ(stock, std::vector<uint8_t>(sd.m_StockItems.begin(), sd.m_StockItems.end()));
  ASSERT_EQ(25u, sd.m_StockReset.size());
  EXPECT_EQ(1, sd.m_StockReset[11]);
  EXPECT_EQ(1, sd.m_StockReset[12]);
  EXPECT_EQ(0, sd.m_StockReset[13]);
  ASSERT_EQ(5u, sd.m_StatusItems.size());
  EXPECT_EQ("人", sd.m_StatusItems[4].m_Label);
  EXPECT_EQ(3, sd.m_StatusItems[1].m_Digits);
  EXPECT_EQ(1, sd.m_StatusItems[2].m_ShowSymbol);
  EXPECT_EQ((std::vector<int32_t>{5, 5, 5, 99}), std::vector<int32_t>(sd.m_InitialLives.begin(), sd.m_InitialLives.end()));
  EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 1}), std::vector<int32_t>(sd.m_InfiniteLives.begin(), sd.m_InfiniteLives.end()));
  ASSERT_EQ(4u, sd.m_Rankings.size());
  EXPECT_EQ(1, sd.m_Rankings[2].m_Enabled);
  EXPECT_EQ(5u, sd.m_Rankings[2].m_Items.size());
  EXPECT_EQ(1, sd.m_Rankings[2].m_Items[4]);
  EXPECT_EQ(0, sd.m_Rankings[3].m_Enabled);
  EXPECT_EQ(0, sd.m_Rankings[3].m_Items[0]);
  ASSERT_EQ(29u, sd.m_Terms.size());
  EXPECT_EQ("ワールド", sd.m_Terms[0]);
  EXPECT_EQ("保存先が不明です！一度は「セーブ」して下さい！", sd.m_Terms[16]);
  EXPECT_EQ("F3キーでランキングへ登録", sd.m_Terms[28]);
  EXPECT_EQ(17u, sd.m_SystemSounds.size());
  EXPECT_EQ(4u, sd.m_SystemBgm.size());
  EXPECT_EQ(1, sd.m_BgmLoop[3]);
  ASSERT_EQ(7u, sd.m_TitleMenu.size());
  EXPECT_EQ("しゅうりょう", sd.m_TitleMenu[6].m_Text);
  EXPECT_EQ(1, sd.m_TitleMenu[6].m_Enabled);
  ASSERT_EQ(4u, sd.m_MapMenu.size());
  EXPECT_EQ("オートセーブ", sd.m_MapMenu[1].m_Text);
  ASSERT_EQ(6u, sd.m_OptionMenu.size());
  EXPECT_EQ("ランキング登録名", sd.m_OptionMenu[4].m_Text);
  ASSERT_EQ(4u, sd.m_RankKindNames.size());
  EXPECT_EQ("自動登録（登録名固定）", sd.m_RankKindNames[3]);

  struct Key {
    int kind;
    const char* key;
    int number;
  } keys[] = {{0, "Direct3D", 2},      {0, "WindowMode", 0},      {0, "Bpp", 0},     {0, "VSync", 2},
              {0, "D3D_FontCache", 0}, {0, "DD_FontCache", 1},    {0, "DD_VideoStretch", 0},
              {0, "ShowFps", 1},       {1, "FreeStage", 0},       {0, "English", 0}};
  ASSERT_EQ(10u, sd.m_IniKeys.size());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(keys[i].kind, sd.m_IniKeys[i].m_Kind) << i;
    EXPECT_EQ(keys[i].key, sd.m_IniKeys[i].m_Key) << i;
    EXPECT_EQ(keys[i].number, sd.m_IniKeys[i].m_IntDefault) << i;
    EXPECT_EQ("", sd.m_IniKeys[i].m_TextDefault) << i;
  }
}

TEST_F(SystemDataTest, RoundTripIsByteExact) {
  cProjectDir dir("sys_roundtrip");
  cSystemData sd;
  sd.m_GameTitle = "ゲーム";
  sd.m_TransG = 177;
  sd.m_CompatMoveLock = 1;
  sd.m_Terms[3] = "改行\r\nあり";
  sd.m_SystemSounds[16] = "wave\\rank.wav";
  sd.m_SystemBgm[1] = 1;
  sd.m_IniKeys[8].m_TextDefault = "data\\mapq\\a.mapq_776";
  ASSERT_EQ(1, sd.SaveFile("data\\System.dat"));
  Bytes first = ReadAll("data/System.dat");
  cSystemData back;
  ASSERT_EQ(1, back.LoadFile("data\\System.dat"));
  EXPECT_TRUE(back == sd);
  ASSERT_EQ(1, back.SaveFile("data\\System.dat"));
  EXPECT_EQ(first, ReadAll("data/System.dat"));
  back.m_RankKindNames[0] = "x";
  EXPECT_FALSE(back == sd);
}

TEST_F(SystemDataTest, Version168GainsEveryLaterStep) {
  cProjectDir dir("sys_168");
  SystemFile f;
  f.version = 168;
  f.stock.assign(23, 0);
  f.stock[16] = 1;
  // The terms of 168: today's list without the texts added later.
  f.terms.clear();
  for (int i = 0; i < 29; ++i)
    if (i != 8 && i != 9 && (i < 14 || i > 16) && (i < 22 || i > 24)) f.terms.push_back(DefaultTerms[i]);
  ASSERT_EQ(21u, f.terms.size());
  f.mapMenu = {"セーブ", "もどる", "タイトルへ"};
  f.keys = {{0, "WindowMode", 0, ""}, {0, "Bpp", 0, ""}, {0, "VSync", 3, ""}, {0, "ShowFps", 1, ""},
            {1, "FreeStage", 0, "x.mapq"}};
  cSystemData sd = LoadSystem(f.Build());

  std::vector<std::string> mapMenu;
  for (const cCmd& c : sd.m_MapMenu) mapMenu.push_back(c.m_Text);
  EXPECT_EQ((std::vector<std::string>{"セーブ", "オートセーブ", "もどる", "タイトルへ"}), mapMenu);
  for (int i = 0; i < 29; ++i) EXPECT_EQ(DefaultTerms[i], sd.m_Terms[i]) << i;
  // Clear flags inserted at 14, then at 9.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(i == 18 ? 1 : 0, sd.m_StockItems[i]) << i;
  EXPECT_EQ(std::vector<uint8_t>(25, 0), std::vector<uint8_t>(sd.m_StockReset.begin(), sd.m_StockReset.end()));
  struct Key {
    const char* key;
    int number;
  } keys[] = {{"Direct3D", 1}, {"WindowMode", 0},      {"Bpp", 0},     {"VSync", 2},     {"D3D_FontCache", 0},
              {"DD_FontCache", 1}, {"DD_VideoStretch", 0}, {"ShowFps", 1}, {"FreeStage", 0}, {"English", 0}};
  ASSERT_EQ(10u, sd.m_IniKeys.size());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(keys[i].key, sd.m_IniKeys[i].m_Key) << i;
    EXPECT_EQ(keys[i].number, sd.m_IniKeys[i].m_IntDefault) << i;
  }
  EXPECT_EQ("x.mapq", sd.m_IniKeys[8].m_TextDefault);
  for (const cCompatSwitch& c : CompatSwitches) EXPECT_EQ(1, sd.*c.lpMember) << c.lpLabel;
  EXPECT_EQ(1, sd.m_Reserved696);
  EXPECT_EQ(0, sd.m_D3DFullDepth);
  EXPECT_EQ(2, sd.m_DDFullDepth);
  EXPECT_EQ(177, sd.m_TransG);
  EXPECT_EQ(1, sd.m_ClearBonusLife);
  EXPECT_EQ(1, sd.m_TitleImage);  // stored from 157: keeps what the object held
  EXPECT_EQ(0, sd.m_StoryMapReturn);
  EXPECT_EQ(0, sd.m_StoryRetry);
  EXPECT_EQ(1, sd.m_TestResetVars);
  EXPECT_EQ(1, sd.m_ColorAnim8Bit);
  EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 1}), std::vector<int32_t>(sd.m_InfiniteLives.begin(), sd.m_InfiniteLives.end()));
  EXPECT_EQ(1, sd.m_StatusItems[0].m_ShowNumber);
  EXPECT_EQ(33, sd.m_StatusItems[2].m_BarLimit);
  EXPECT_EQ(1, sd.m_StatusItems[3].m_BarUnit);
  EXPECT_EQ(0, sd.m_StatusItems[4].m_BarLimit);
  // Lists that 168 did not store keep what the object held.
  EXPECT_EQ(1, sd.m_Rankings[0].m_Enabled);
  EXPECT_EQ("手動登録（登録名入力）", sd.m_RankKindNames[0]);
}

namespace {
// The record's stored fields in file order: width, first version, value held,
// value after loading a file without it (see SystemFieldsFor for the two that
// depend on more than the version).
std::vector<old_fields::Field> SystemFields() {
  std::vector<old_fields::Field> t = {
      {4, 185, 0, 1},   {4, 0, 12345, 0}, {4, 0, 0, 0},     {4, 0, 1, 0},     {4, 205, 33, 60},  // 1-5
      {4, 170, 1, 0},   {4, 113, 1, 0},   {4, 184, 0, 1},   {4, 157, 1, 0},   {4, 0, 0, 0},      // 6-10
      {4, 191, 1, 0},   {4, 191, 1, 0},   {4, 0, 77, 0},    {4, 0, 0, 0},     {4, 167, 0, 1},    // 11-15
      {4, 167, 0, 1},   {4, 188, 0, 1},   {4, 224, 1, 0},   {4, 167, 0, 1},   {4, 167, 0, 1},    // 16-20
      {4, 188, 0, 1},   {4, 224, 1, 0},   {4, 188, 0, 1},   {4, 192, 0, 1},   {4, 187, 1, 0},    // 21-25
      {1, 187, 10, 0},  {1, 187, 20, 177}, {1, 187, 30, 0}, {4, 214, 0, 1},   {4, 221, 5, 0, 1, 260},  // 26-30
      {4, 261, 0, 1},   {4, 272, 1, 0},   {4, 287, 1, 0},   {4, 515, 32, 16}, {4, 289, 1, 0},    // 31-35
      {4, 757, 1, 0},   {4, 525, 0, 1},   {4, 555, 0, 1},   {4, 637, 0, 0},   {4, 669, 0, 1},    // 36-40
      {4, 677, 0, 1},   {4, 695, 0, 1},   {4, 696, 0, 1},   {4, 697, 0, 1},   {4, 721, 0, 1},    // 41-45
      {4, 728, 0, 1},   {4, 733, 0, 1},   {4, 744, 0, 1},   {4, 749, 0, 1},   {4, 752, 0, 1},    // 46-50
      {4, 763, 0, 1},   {4, 763, 0, 1},   {4, 768, 0, 1},   {4, 773, 0, 1},   {4, 670, 2, 0},    // 51-55
      {4, 670, 1, 2},                                                                          // 56
  };
  return t;
}

// The table for a file of `version`: the colour animation of an older file
// follows the bitmap format, the block summon switch the version range.
std::vector<old_fields::Field> SystemFieldsFor(uint32_t version) {
  std::vector<old_fields::Field> t = SystemFields();
  t[34].dAfterLoad = version < 187 ? 1 : 0;    // format 0 before 187, else the 1 held
  t[38].dAfterLoad = version <= 616 ? 1 : 0;
  return t;
}
}  // namespace

// A record body built by hand for every version around each gate of the table:
// a wrong gate moves every later field.
TEST_F(SystemDataTest, RecordBodyBuiltByHandLoadsFieldForField) {
  cProjectDir dir("sys_fields");
  ASSERT_EQ(SystemFields().size(), 56u);
  std::vector<uint32_t> versions = {776};
  for (const old_fields::Field& f : SystemFields()) {
    if (f.nFrom > 0) versions.insert(versions.end(), {f.nFrom - 1, f.nFrom});
    if (f.nUntil > 0) versions.insert(versions.end(), {f.nUntil - 1, f.nUntil});
  }
  versions.insert(versions.end(), {616, 617});
  for (uint32_t v : versions) {
    SCOPED_TRACE(v);
    const std::vector<old_fields::Field> table = SystemFieldsFor(v);
    SystemFile f;
    f.version = v;
    f.fields = old_fields::Written(table, v);
    f.title = "題";
    cSystemData sd = LoadSystem(f.Build());
    EXPECT_EQ("題", sd.m_GameTitle);
    ASSERT_EQ(1, sd.SaveFile("data\\System.dat"));
    const Bytes want = old_fields::Expected(table, v);
    const Bytes saved = ReadAll("data/System.dat");
    EXPECT_EQ(old_fields::Head(Bytes(saved.begin() + 4, saved.end()), want.size()), want);
  }
}

TEST_F(SystemDataTest, SwitchesAndListsByVersion) {
  cProjectDir dir("sys_versions");
  struct Case {
    uint32_t version;
    int blockSummon;
    int stockResetSet;  // flags set in m_StockReset
    int rankItem4;      // item 4 of ranking 0
    const char* term22;
  } cases[] = {
      {180, 1, 0, 0, "マップへ戻る"},
      {300, 1, 0, 1, "マップへ戻る"},
      {600, 1, 25, 1, "マップへ戻る"},
      {620, 0, 25, 1, "マップへ戻る"},
      {755, 0, 25, 1, "マップへ戻る"},
      {776, 0, 25, 1, "t"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    SystemFile f;
    f.version = k.version;
    cSystemData sd = LoadSystem(f.Build());
    EXPECT_EQ(k.blockSummon, sd.m_CompatBlockSummon);
    int set = 0;
    for (uint8_t r : sd.m_StockReset) set += r;
    EXPECT_EQ(k.stockResetSet, set);
    ASSERT_EQ(5u, sd.m_Rankings[0].m_Items.size());
    EXPECT_EQ(k.rankItem4, sd.m_Rankings[0].m_Items[4]);
    EXPECT_EQ(k.term22, sd.m_Terms[22]);
    EXPECT_EQ(29u, sd.m_Terms.size());
    EXPECT_EQ(k.version < 674 ? "手動登録（登録名入力）" : "r0", sd.m_RankKindNames[0]);
  }
}

TEST_F(SystemDataTest, ShortListsArePaddedAndLongOnesCut) {
  cProjectDir dir("sys_lengths");
  SystemFile f;
  f.terms = {"a", "b", "c"};
  f.keys.resize(2);
  f.stock.assign(40, 1);
  f.bgm = {1};
  f.rankKinds.assign(9, "long");
  cSystemData sd = LoadSystem(f.Build());
  ASSERT_EQ(29u, sd.m_Terms.size());
  EXPECT_EQ("c", sd.m_Terms[2]);
  EXPECT_EQ(DefaultTerms[3], sd.m_Terms[3]);
  EXPECT_EQ(DefaultTerms[28], sd.m_Terms[28]);
  ASSERT_EQ(10u, sd.m_IniKeys.size());
  EXPECT_EQ("k", sd.m_IniKeys[1].m_Key);
  EXPECT_EQ("Bpp", sd.m_IniKeys[2].m_Key);
  EXPECT_EQ("English", sd.m_IniKeys[9].m_Key);
  EXPECT_EQ(25u, sd.m_StockItems.size());
  ASSERT_EQ(4u, sd.m_SystemBgm.size());
  EXPECT_EQ(1, sd.m_SystemBgm[0]);
  EXPECT_EQ(4u, sd.m_RankKindNames.size());
  EXPECT_EQ(17u, sd.m_SystemSounds.size());
}

TEST_F(SystemDataTest, MusicOutsideTheTableBecomesNone) {
  cProjectDir dir("sys_bgm");
  SystemFile f;
  f.bgm = {0, 1, 2, -1};
  cSystemData sd = LoadSystem(f.Build());
  EXPECT_EQ((std::vector<int32_t>{0, 1, 0, 0}), std::vector<int32_t>(sd.m_SystemBgm.begin(), sd.m_SystemBgm.end()));
  sd.m_SystemBgm[2] = 3;
  ASSERT_EQ(1, sd.SaveFile("System.dat"));
  EXPECT_EQ(0, sd.m_SystemBgm[2]);
}

TEST_F(SystemDataTest, GameStripsCarriageReturnsOfRecordTextsOnly) {
  cProjectDir dir("sys_cr");
  SystemFile f;
  f.title = "a\r\nb";
  f.terms[0] = "c\r\nd";
  g_bStripCR = 1;
  cSystemData sd = LoadSystem(f.Build());
  EXPECT_EQ("a\nb", sd.m_GameTitle);
  EXPECT_EQ("c\r\nd", sd.m_Terms[0]);
}

}  // namespace
