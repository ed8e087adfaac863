#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

// Every cell of a 64 x 32 stage in use: blocks of 3 kinds, characters of 2
// (each carrying the item of its cell), items of 2, and a player.
void FillEveryCell(cStage& s) {
  ASSERT_EQ(s.SetSize(64, 32, 0, 0), 1);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const int32_t cell = s.CellIndex(x, y);
      s.m_BlockGrid.At(cell) = Block(static_cast<int16_t>(1 + (x + y) % 3));
      s.m_CharaGrid.At(cell) = Enemy(static_cast<int16_t>(7 + x % 2));
      s.m_ItemGrid.At(cell) = Item(static_cast<int16_t>(2 + y % 2));
    }
  s.m_CharaGrid.At(s.CellIndex(5, 5)) = Player();
}

// `back` as read from the file of such a stage.
void LoadFullStage(cStage& back) {
  cStage s;
  FillEveryCell(s);
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
}

TEST(RecordGrid, CellsReadAlikeShareOneRecordAndKeepTheirOwnPlaces) {
  cProjectFolder dir("grid_share");
  cStage s;
  FillEveryCell(s);
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  const Bytes a = ReadAll("a.mapq_776");

  cStage back;
  ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
  EXPECT_EQ(back.m_BlockGrid.RecordCount(), 3u);
  EXPECT_EQ(back.m_CharaGrid.RecordCount(), 3u);
  EXPECT_EQ(back.m_ItemGrid.RecordCount(), 2u);
  // Each cell still reads its own column, row and carried item.
  const cEdChara& c = back.m_CharaGrid.At(back.CellIndex(63, 31));
  EXPECT_EQ(c.m_GraphicNo, 8);
  EXPECT_EQ(c.m_X, 63);
  EXPECT_EQ(c.m_Y, 31);
  EXPECT_EQ(c.m_ItemOrdinal, 64 * 32 - 1);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(10, 20)).m_X, 10);
  EXPECT_EQ(back.m_BlockGrid.RecordCount(), 4u) << "the cell written to has a record of its own";
  ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
  EXPECT_EQ(ReadAll("b.mapq_776"), a);

  // A change to one cell is that cell's alone.
  back.m_BlockGrid.At(back.CellIndex(1, 0)).m_GraphicNo = 40;
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(0, 1)).m_GraphicNo, 2);
  EXPECT_EQ(back.m_BlockGrid.At(back.CellIndex(2, 0)).m_GraphicNo, 3);
  cStage again;
  ASSERT_EQ(back.SaveFile("c.mapq_776"), 1);
  ASSERT_EQ(again.LoadFile("c.mapq_776"), 1);
  int changed = 0;
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 64; ++x) changed += std::as_const(again.m_BlockGrid).At(again.CellIndex(x, y)).m_GraphicNo == 40;
  EXPECT_EQ(changed, 1);
}

TEST(RecordGrid, ACopyAndTheRecordsHandedOutStayApart) {
  cProjectFolder dir("grid_copy");
  cStage back;
  ASSERT_NO_FATAL_FAILURE(LoadFullStage(back));
  cEdBlock& edited = back.m_BlockGrid.At(back.CellIndex(3, 3));
  const cRecordGrid<cEdBlock> copy = back.m_BlockGrid;
  EXPECT_EQ(copy.RecordCount(), back.m_BlockGrid.RecordCount());
  // Written through after the copy was taken: the copy keeps what it took.
  edited.m_GraphicNo = 45;
  EXPECT_EQ(copy.At(back.CellIndex(3, 3)).m_GraphicNo, 1 + (3 + 3) % 3);
  EXPECT_EQ(std::as_const(back.m_BlockGrid).At(back.CellIndex(3, 3)).m_GraphicNo, 45);
  cRecordGrid<cEdBlock> other = copy;
  other.At(back.CellIndex(0, 0)).m_GraphicNo = 46;
  EXPECT_EQ(copy.At(back.CellIndex(0, 0)).m_GraphicNo, 1);
  EXPECT_EQ(std::as_const(back.m_BlockGrid).At(back.CellIndex(0, 0)).m_GraphicNo, 1);
}

TEST(RecordGrid, AResizeKeepsTheSharedCellsAndTheirPlaces) {
  cProjectFolder dir("grid_resize");
  cStage back;
  ASSERT_NO_FATAL_FAILURE(LoadFullStage(back));
  ASSERT_EQ(back.SetSize(70, 32, 1, 0), 1);  // six new columns at the left
  EXPECT_EQ(back.m_ItemGrid.RecordCount(), 3u) << "the two kinds and the new cells' empty record";
  EXPECT_EQ(back.m_ItemGrid.At(back.CellIndex(6 + 63, 31)).m_GraphicNo, 3);
  EXPECT_EQ(back.m_ItemGrid.At(back.CellIndex(6 + 63, 31)).m_X, 63) << "as read, until the next save";
  EXPECT_FALSE(back.m_ItemGrid.At(back.CellIndex(5, 31)).IsUsed());
}

}  // namespace
