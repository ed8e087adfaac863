/*
 * Checks that the editor's configuration and the list of variable names survive a save and a load,
 * and that older or broken files still give usable records. Each test works in its own scratch
 * project folder; current files come from the code's own save, while old versions and a false
 * count are built byte by byte. Loads depend on two process-wide settings, the work area size and
 * g_bStripCR, so the tests put both back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/edit_config.h"
#include "datamodel/tests/db_test_util.h"
#include "datamodel/var_names.h"

using namespace db_test;
using testing_util::PutU32;
using testing_util::ReadAll;
using testing_util::WriteAll;

namespace {

void SmallScreen(int32_t* w, int32_t* h) {
  *w = 1024;
  *h = 768;
}

// Fixes the work area at 1024 x 768, so the window positions expected after a load do not depend
// on the machine's screen.
class EditConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { SetWorkAreaSizeProvider(SmallScreen); }
  void TearDown() override {
    SetWorkAreaSizeProvider(nullptr);
    g_bStripCR = 0;
  }
};

TEST_F(EditConfigTest, DefaultsAndByteExactRoundTrip) {
  cProjectDir dir("editconfig_rt");
  cEditConfig c;
  EXPECT_EQ("data\\mapq\\Default.mapq_***", c.m_NewStageTemplate);
  EXPECT_EQ("bmp\\convert", c.m_ConvOutPath);
  EXPECT_EQ(20, c.m_StatusBarHeight);
  EXPECT_EQ(28, c.m_ToolBarHeight);
  EXPECT_EQ(1, c.m_NewStagePalette);
  EXPECT_EQ(15, c.m_ConvLineTo);
  EXPECT_EQ(1, c.m_Windows[10].m_Visible);
  EXPECT_EQ(0, c.m_Windows[10].m_Saved);
  EXPECT_STREQ("データなし", PaletteCopyNames[c.m_NewStagePalette]);

  c.m_LastStage = "data\\mapq\\s1.mapq_776";
  c.m_Windows[kWinWorldMap].Set(10, 20, 640, 480);
  // Saving changes the record in memory too: the character and item palettes of the stage take
  // over the block palette's 0, while the common palettes stay at 1.
  c.m_Windows[kWinStageBlocks].m_Visible = 0;
  ASSERT_EQ(1, c.SaveFile("e_data\\EditConfig.dat"));
  EXPECT_EQ(0, c.m_Windows[kWinStageCharas].m_Visible);
  EXPECT_EQ(0, c.m_Windows[kWinStageItems].m_Visible);
  EXPECT_EQ(1, c.m_Windows[kWinCommonItems].m_Visible);
  Bytes first = ReadAll("e_data/EditConfig.dat");
  cEditConfig back;
  ASSERT_EQ(1, back.LoadFile("e_data\\EditConfig.dat"));
  EXPECT_TRUE(back == c);
  EXPECT_EQ(1, back.m_Windows[kWinWorldMap].m_Saved);
  EXPECT_EQ(480, back.m_Windows[kWinWorldMap].m_Height);
  ASSERT_EQ(1, back.SaveFile("e_data\\EditConfig.dat"));
  EXPECT_EQ(first, ReadAll("e_data/EditConfig.dat"));
  cEditConfig copy = back;
  EXPECT_TRUE(copy == back);
  copy.m_Windows[3].m_X = 5;
  EXPECT_FALSE(copy == back);
}

TEST_F(EditConfigTest, OlderFiles) {
  cProjectDir dir("editconfig_old");
  // Version 100: a retired text, the last stage, the sheet pages, the world
  // event and conversion settings; no placements.
  Bytes b;
  PutU32(b, 100);
  // PutRec writes the count of 12 before the fields and the count of 3 before the texts. The
  // distinct values 3, 9 and 14 show which member each position reaches.
  PutRec(b, {{4, 1}, {4, 2}, {4, 3}, {4, 1}, {4, 0}, {4, 0}, {4, 0}, {4, 9}, {4, 1}, {4, 14}, {4, 1}, {4, 1}},
         {"old", "data\\mapq\\x.mapq_100", "out"});
  ASSERT_TRUE(WriteAll("c.dat", b));
  cEditConfig c;
  // A value no default has: reading 20 below proves that the load resets what version 100 does not
  // store, instead of keeping the old content.
  c.m_StatusBarHeight = 99;
  ASSERT_EQ(1, c.LoadFile("c.dat"));
  EXPECT_EQ("data\\mapq\\x.mapq_100", c.m_LastStage);
  EXPECT_EQ(3, c.m_ItemSheetTab);
  EXPECT_EQ(9, c.m_ConvTransIndex);
  EXPECT_EQ(14, c.m_ConvLineFrom);
  EXPECT_EQ(1, c.m_ConvOverwrite);
  EXPECT_EQ("out", c.m_ConvOutPath);
  EXPECT_EQ("data\\mapq\\Default.mapq_***", c.m_NewStageTemplate);
  EXPECT_EQ(20, c.m_StatusBarHeight);
  EXPECT_EQ(28, c.m_ToolBarHeight);
  for (const cWindowPos& w : c.m_Windows) {
    EXPECT_EQ(0, w.m_Saved);
    EXPECT_EQ(1, w.m_Visible);
  }

  // Version 130: a retired text after the resize-less middle, and placements.
  Bytes d;
  PutU32(d, 130);
  PutRec(d, {{4, 2}, {4, 0}, {4, 0}, {4, 0}, {4, 0}, {4, 1}, {4, 1}, {4, 1}, {4, 0}, {4, 0}, {4, 1}, {4, 15}, {4, 0}},
         {"last", "tmpl", "pal", "gone", "conv"});
  // Each placement holds the saved flag, x, y, width, height and visibility. Loading limits x from
  // -50 to 0 and y from 5000 to 768, the work area's height; the width of 300 stays. Only window 1
  // is hidden.
  for (int i = 0; i < kEditWindowCount; ++i) PutRec(d, {{4, 1}, {4, -50}, {4, 5000}, {4, 300}, {4, 200}, {4, i == 1 ? 0 : 1}}, {});
  ASSERT_TRUE(WriteAll("d.dat", d));
  cEditConfig e;
  ASSERT_EQ(1, e.LoadFile("d.dat"));
  EXPECT_EQ("tmpl", e.m_NewStageTemplate);
  EXPECT_EQ(2, e.m_NewStagePalette);
  EXPECT_EQ("pal", e.m_NewStagePalFile);
  EXPECT_EQ("conv", e.m_ConvOutPath);
  EXPECT_EQ(0, e.m_ResizeDirX);
  EXPECT_EQ(0, e.m_Windows[0].m_X);
  EXPECT_EQ(768, e.m_Windows[0].m_Y);
  EXPECT_EQ(300, e.m_Windows[0].m_Width);
  EXPECT_EQ(0, e.m_Windows[kWinCommonCharas].m_Visible);  // follows the block palette
  EXPECT_EQ(1, e.m_Windows[kWinStageItems].m_Visible);
}

TEST(VarNamesTest, FileRoundTripAndList) {
  cProjectDir dir("varnames");
  cCheckedVector<cVarName> names(998);
  names[1].m_VarName = "体力";
  names[2].m_VarName = "行1\r\n行2";
  ASSERT_EQ(1, SaveVarNameFile(names, "data\\GValInfo.dat"));
  Bytes first = ReadAll("data/GValInfo.dat");
  cCheckedVector<cVarName> back;
  ASSERT_EQ(1, LoadVarNameFile(back, "data\\GValInfo.dat"));
  ASSERT_EQ(998u, back.size());
  EXPECT_EQ("行1\r\n行2", back[2].m_VarName);  // the editor keeps carriage returns
  ASSERT_EQ(1, SaveVarNameFile(back, "data\\GValInfo.dat"));
  EXPECT_EQ(first, ReadAll("data/GValInfo.dat"));

  // The file gave 998 names, so this adds empty ones at the end. The list leaves out entry 0:
  // names[1] becomes list[0] as "001 体力", and the empty names[999] becomes list[998] as "999 ".
  back.resize(kCommonVarCount);
  std::vector<cString> list;
  MakeVarNameList(list, back);
  ASSERT_EQ(999u, list.size());
  EXPECT_EQ("001 体力", list[0]);
  EXPECT_EQ("999 ", list[998]);

  g_bStripCR = 1;
  ASSERT_EQ(1, LoadVarNameFile(back, "data\\GValInfo.dat"));
  g_bStripCR = 0;
  EXPECT_EQ("行1\n行2", back[2].m_VarName);
  EXPECT_EQ(0, LoadVarNameFile(back, "data\\missing.dat"));

  // A count far beyond the file.
  Bytes b;
  PutU32(b, 776);
  // Only one record follows this count. The load must stop at the end of the data, report the
  // damage and keep the single name it read, dropping the earlier content of back.
  PutU32(b, 0xFFFFFFF0u);
  PutRec(b, {}, {"a"});
  ASSERT_TRUE(WriteAll("v.dat", b));
  ASSERT_EQ(LOAD_DAMAGED, LoadVarNameFile(back, "v.dat"));
  EXPECT_EQ(1u, back.size());
}

}  // namespace
