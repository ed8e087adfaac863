// The per-stage surface tables, built from the generated project folder's
// pictures on both back ends of the null layer.
#include <gtest/gtest.h>

#include <filesystem>

#include "datamodel/database.h"
#include "foundation/log.h"
#include "game/stage/stage_progress.h"
#include "game/stage/tests/stage_links_double.h"
#include "media/null/null_media.h"
#include "tools/testing/file_bytes.h"

using namespace testing_util;

namespace {

// Empties two hooks of cStageProgress, so that the object serves here only for its bitmap loaders.
class cTables : public cStageProgress {
 protected:
  void StoreHeroStocks() override {}
  void ShowRegisteredNotice() override {}
};

// Runs each test once per back end; the parameter goes straight to DDInit, 1 for Direct3D and 0
// for DirectDraw.
class StageBitmapsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    m_Old = std::filesystem::current_path();
    // The path is built from the old directory before the switch below, so the trace stays out of
    // the project folder.
    m_Log = (m_Old / "stage_bitmaps_trace.txt").string();
    // Both back ends write to this same file name, and lines left from an earlier run could spoil
    // the count of failures.
    std::filesystem::remove(m_Log);
    // The picture paths in the tables are relative to the project folder.
    std::filesystem::current_path(TESSALY_PROJECT_DIR);
    // The test resizes tables of the global Database, so a copy is kept for TearDown to put back.
    m_Db = Database;
    ASSERT_TRUE(DDInit(GetParam(), nullptr, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
  }
  void TearDown() override {
    // The surfaces are released while the drawing layer is still up, before DDEnd.
    for (cSurfaceVector* v : {&g_CharaSpSurfaces, &g_SwordSurfaces, &g_EffectSurfaces}) {
      DDReleaseSurfaceVector(*v);
      v->clear();
    }
    DDEnd();
    SetLogFile(0, nullptr);
    Database = m_Db;
    std::filesystem::current_path(m_Old);
  }

  std::filesystem::path m_Old;
  std::string m_Log;
  cDatabase m_Db;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, StageBitmapsTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param ? "Direct3D" : "DirectDraw"; });

// Entry 0 stands for "none" and gets no surfaces; each later entry gets four. Entry e therefore
// starts at index (e - 1) * 4: the boss has 0 to 3 and the missing picture 4 to 7.
TEST_P(StageBitmapsTest, EveryEntryFromOneGetsItsGroupOfSurfaces) {
  const bool d3d = GetParam() == 1;
  Database.m_BmpCharaExc.resize(3);
  Database.m_BmpCharaExc.At(1).m_File = "bmp\\chara_sp\\Boss.bmp";
  Database.m_BmpCharaExc.At(1).m_bGiant = 1;
  Database.m_BmpCharaExc.At(1).m_GiantSize = 2;
  Database.m_BmpCharaExc.At(2).m_File = "bmp\\chara_sp\\none.bmp";
  Database.m_SwordType.resize(2);
  Database.m_SwordType.At(1).m_FileLeft = "bmp\\sword\\Sword.bmp";
  Database.m_SwordType.At(1).m_FileRight = "bmp\\sword\\SwordR.bmp";
  Database.m_Effect.resize(1);  // only the "none" entry

  SetLogFile(1, m_Log.c_str());
  cTables tables;
  tables.LoadCharaSpBitmaps();
  tables.LoadSwordBitmaps();
  tables.LoadEffectBitmaps();
  // Loading again replaces the tables.
  tables.LoadCharaSpBitmaps();

  ASSERT_EQ(8u, g_CharaSpSurfaces.size());
  ASSERT_EQ(8u, g_CharaSpInfos.size());
  EXPECT_EQ(512, g_CharaSpSurfaces.At(0).nWidth);
  EXPECT_EQ(512, g_CharaSpSurfaces.At(3).nWidth);
  // Within a group, odd surfaces are mirrored and the last two lie in system memory.
  const int mirrors[4] = {0, 64, 0, 64};
  const int sys[4] = {0, 0, 1, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(mirrors[k], g_CharaSpInfos.At(k).nMirrorWidth) << k;
    EXPECT_EQ(sys[k], g_CharaSpInfos.At(k).bSystemMemory) << k;
    EXPECT_EQ(k == 0 ? 0 : 1, g_CharaSpInfos.At(k).bAlias) << k;
    // The alias flag is set on both back ends, but only Direct3D links surfaces 1 to 3 to the
    // first one.
    EXPECT_EQ(d3d && k ? &g_CharaSpSurfaces.At(0) : nullptr, g_CharaSpSurfaces.At(k).lpSrcSD) << k;
  }
  // A failed load keeps its four places with a width of 0, so the indices of other entries do not
  // shift.
  EXPECT_EQ(0, g_CharaSpSurfaces.At(4).nWidth);  // the missing picture

  ASSERT_EQ(4u, g_SwordSurfaces.size());
  EXPECT_STREQ("bmp\\sword\\SwordR.bmp", g_SwordInfos.At(3).szFileName);
  // Swords have a picture per side, so surface 3 shares with surface 1, the first of the
  // right-hand picture, and not with surface 0.
  EXPECT_EQ(d3d ? &g_SwordSurfaces.At(1) : nullptr, g_SwordSurfaces.At(3).lpSrcSD);
  EXPECT_EQ(96, g_SwordSurfaces.At(1).nWidth);
  EXPECT_TRUE(g_EffectSurfaces.empty());
  EXPECT_TRUE(g_EffectInfos.empty());

  // The failure is traced once per surface of the missing entry, twice over.
  const std::string trace = ReadText(m_Log);
  size_t count = 0;
  const std::string line = "専用bmp bmp\\chara_sp\\none.bmp 読み込み失敗！";
  for (size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1)) ++count;
  EXPECT_EQ(8u, count);
}

}  // namespace
