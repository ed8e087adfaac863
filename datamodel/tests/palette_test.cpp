/*
 * Checks that common and stage palettes survive saving, loading and list edits, using files
 * written under a project folder for each file test. Saved bytes are compared with a header built
 * by hand, or a file is read into a fresh object and saved again so that the two files can be
 * compared. Cells that inherit take their values from the current palettes, which are state shared
 * between tests, so the fixture puts the global objects back afterwards.
 */
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

class PaletteTest : public ::testing::Test {
 protected:
  // The palettes and stages local to a test body are already destroyed when this runs, so the
  // globals have to be current again before another test relies on them.
  void TearDown() override {
    CommonPalette.MakeCurrent();
    Stage.MakeCurrent();
  }
};

TEST_F(PaletteTest, NewPaletteSavesTwoEntriesPerList) {
  cProjectFolder dir("palette_new");
  cPalette p;
  EXPECT_EQ(p.m_Blocks.size(), 1u);
  // Saving changes the palette in memory as well as the file: the block list grows from one entry
  // to two, and entry 1 of each list is a copy of the project's default record.
  ASSERT_EQ(p.SaveFile("data\\CommonPalette.csetq"), 1);
  ASSERT_EQ(p.m_Blocks.size(), 2u);
  EXPECT_TRUE(p.m_Blocks.At(1) == PrjOption.m_DefBlock);
  EXPECT_TRUE(p.m_Charas.At(1) == PrjOption.m_DefChara);
  EXPECT_TRUE(p.m_Items.At(1) == PrjOption.m_DefItem);
  Bytes a = ReadAll("data\\CommonPalette.csetq");
  Bytes head;
  // Data version, a palette body with no fields and no strings, then the number of blocks.
  for (uint32_t v : {776u, 0u, 0u, 2u}) PutU32(head, v);
  EXPECT_EQ(Bytes(a.begin(), a.begin() + 16), head);
  cPalette back;
  ASSERT_EQ(back.LoadFile("data\\CommonPalette.csetq"), 1);
  ASSERT_EQ(back.SaveFile("data\\b.csetq"), 1);
  EXPECT_EQ(ReadAll("data\\b.csetq"), a);
}

TEST_F(PaletteTest, LoadExtendsShortListsAndDropsInheritance) {
  cProjectFolder dir("palette_short");
  // A file with one block only and a character that claims to inherit.
  Bytes b;
  for (uint32_t v : {776u, 0u, 0u}) PutU32(b, v);
  {
    cPalette src;
    src.m_Charas.resize(3);
    cEdChara& c = src.m_Charas.At(2);
    c.m_GraphicNo = 44;
    c.m_Name = "継承済み";
    c.m_bbInherit.assign(kCharaGroupCount, 1);
    FILE* fp = CreateDataFile("parts.bin");
    // The block count goes straight into b because the records are appended after it. Joined, the
    // lists read: count 1, one block, count 3, three characters, count 0.
    PutU32(b, 1);
    src.m_Blocks.At(0).Save(fp);
    WriteValue(fp, uint32_t{3});
    for (cEdChara& e : src.m_Charas) e.Save(fp);
    WriteValue(fp, uint32_t{0});
    fclose(fp);
    Bytes parts = ReadAll("parts.bin");
    // CreateDataFile put a 4-byte version header in front of the records, and b already has its
    // own.
    b.insert(b.end(), parts.begin() + 4, parts.end());
  }
  ASSERT_TRUE(WriteAll("short.csetq", b));
  cPalette p;
  ASSERT_EQ(p.LoadFile("short.csetq"), 1);
  ASSERT_EQ(p.m_Blocks.size(), 2u);
  EXPECT_TRUE(p.m_Blocks.At(1) == PrjOption.m_DefBlock);
  ASSERT_EQ(p.m_Charas.size(), 3u);
  EXPECT_EQ(p.m_Charas.At(2).m_GraphicNo, 44);
  EXPECT_EQ(p.m_Charas.At(2).m_Name, "継承済み");
  // All flags were stored as 1, yet the load clears them while the name and graphic stay.
  for (int8_t f : p.m_Charas.At(2).m_bbInherit) EXPECT_EQ(f, 0);
  // Even a stored count of 0 is raised to two entries, while the three characters above stay
  // three.
  EXPECT_EQ(p.m_Items.size(), 2u);
}

TEST(PaletteList, InsertEraseReset) {
  cCheckedVector<cEdItem> list(3);
  // An index past the end appends: 5 in a list of three lands at index 3.
  InsertAt(list, 5, Item(9));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.At(3).m_GraphicNo, 9);
  InsertAt(list, 1, Item(8));
  EXPECT_EQ(list.At(1).m_GraphicNo, 8);
  cCheckedVector<cEdItem> empty;
  InsertAt(empty, 0, Item(7));
  EXPECT_EQ(empty.size(), 1u);

  cCheckedVector<cEdItem> four;
  for (int16_t g : {1, 2, 3, 4}) four.push_back(Item(g));
  // Both ends of the range are included, so erasing 2 to 3 from 1, 2, 3, 4 leaves 1, 2 and returns
  // 0.
  EXPECT_EQ(EraseAt(four, 2, 3), 0);
  ASSERT_EQ(four.size(), 2u);
  EXPECT_EQ(four.At(1).m_GraphicNo, 2);
  // This range covers both remaining entries, and the result is 1 instead of 0.
  EXPECT_EQ(EraseAt(four, 0, 1), 1);
  Reset(four, 3);
  EXPECT_EQ(four.size(), 3u);
  EXPECT_FALSE(four.At(2).IsUsed());
}

TEST_F(PaletteTest, LoadingAStagePaletteReappliesOnlyStageInheritance) {
  cProjectFolder dir("palette_stage");
  cPalette common;
  common.m_Blocks.resize(2);
  common.m_Blocks.At(1) = Block(60);
  // Cells with INHERIT_COMMON read their source from this palette, so its graphic 60 is what they
  // should end up with.
  common.MakeCurrent();

  cStage other;
  other.m_PalBlocks.resize(2);
  other.m_PalBlocks.At(1) = Block(50);
  other.m_PalBlocks.At(1).m_Name = "岩";
  ASSERT_EQ(other.SavePalette("data\\setq\\rock.setq"), 0);  // no such folder
  ASSERT_TRUE(MakeFolder("data\\setq"));
  ASSERT_EQ(other.SavePalette("data\\setq\\rock.setq"), 1);
  Bytes b = ReadAll("data\\setq\\rock.setq");
  Bytes head;
  // A stage palette file goes from the version directly to the block count, without the empty body
  // that a common palette has.
  PutU32(head, 776);
  PutU32(head, 2);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), head);

  cStage s;
  s.m_PalBlocks.resize(2);
  // Both cells start with graphic 5 and point at entry 1, so the graphic they end with tells which
  // palette was applied: 50 for the stage's, 60 for the common one, 5 for none.
  auto inheriting = [](int8_t kind) {
    cEdBlock r = Block(5);
    r.m_InheritKind = kind;
    r.m_InheritIndex = 1;
    r.m_bbInherit.assign(kBlockGroupCount, 0);
    r.m_bbInherit.At(2) = 1;  // the graphic
    return r;
  };
  s.m_BlockGrid.At(s.CellIndex(1, 1)) = inheriting(INHERIT_STAGE);
  s.m_BlockGrid.At(s.CellIndex(2, 1)) = inheriting(INHERIT_COMMON);
  ASSERT_EQ(s.LoadPalette("data\\setq\\rock.setq", 0), 1);
  EXPECT_EQ(s.m_PalBlocks.At(1).m_Name, "岩");
  EXPECT_EQ(s.m_BlockGrid.At(s.CellIndex(1, 1)).m_GraphicNo, 50);
  EXPECT_EQ(s.m_BlockGrid.At(s.CellIndex(2, 1)).m_GraphicNo, 5);
  // The full reapply also covers common inheritance, which shows that the 5 above was left alone
  // by the load and was not a broken link.
  s.ReapplyInheritBlocks();
  EXPECT_EQ(s.m_BlockGrid.At(s.CellIndex(2, 1)).m_GraphicNo, 60);
  // A failed load must leave the palette already held untouched.
  EXPECT_EQ(s.LoadPalette("data\\setq\\none.setq", 0), 0);
  EXPECT_EQ(s.m_PalBlocks.At(1).m_Name, "岩");
}

TEST_F(PaletteTest, AnEntryInheritingFromALaterEntryKeepsItsSource) {
  cProjectFolder dir("palette_forward");
  cStage s;
  s.Normalize();
  s.m_PalBlocks.resize(4);
  // Entry 2 comes before its source in the list, so resolving it before entry 3 has been read
  // would find nothing to inherit from.
  s.m_PalBlocks.At(3) = Block(70);
  s.m_PalBlocks.At(2) = Block(70);  // as inherited from entry 3
  s.m_PalBlocks.At(2).m_InheritKind = INHERIT_STAGE;
  s.m_PalBlocks.At(2).m_InheritIndex = 3;
  s.m_PalBlocks.At(2).m_bbInherit.assign(kBlockGroupCount, 0);
  s.m_PalBlocks.At(2).m_bbInherit.At(2) = 1;  // the graphic
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  cStage back;
  ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
  EXPECT_EQ(back.m_PalBlocks.At(2).m_InheritKind, INHERIT_STAGE);
  EXPECT_EQ(back.m_PalBlocks.At(2).m_InheritIndex, 3);
  EXPECT_EQ(back.m_PalBlocks.At(2).m_GraphicNo, 70);
  ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
  EXPECT_EQ(ReadAll("b.mapq_776"), ReadAll("a.mapq_776"));
}
}  // namespace
