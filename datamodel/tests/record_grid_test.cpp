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

// Records whose stored bytes differ in one place only, each placed in turn
// along the rows so that every kind is met again many times: a cell read
// from the bytes of another record would show there.
TEST(RecordGrid, CellsThatDifferInOnePlaceKeepTheirOwnRecord) {
  cProjectFolder dir("grid_near");
  struct cCase {
    const char* what;
    void (*change)(cEdBlock& b, int kind);
  };
  const cCase cases[] = {
      {"the last text byte", [](cEdBlock& b, int kind) { b.m_Name = std::string("wall") + static_cast<char>('a' + kind); }},
      {"a plain field", [](cEdBlock& b, int kind) { b.m_ActionX = kind; }},
      {"an inherit flag after the cell's fields",
       [](cEdBlock& b, int kind) { b.m_bbInherit.At(kBlockGroupCount - 1) = static_cast<int8_t>(kind); }},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    cStage s;
    ASSERT_EQ(s.SetSize(64, 20, 0, 0), 1);
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        cEdBlock b = Block(5);
        c.change(b, (x * 7 + y) % 3);
        s.m_BlockGrid.At(s.CellIndex(x, y)) = b;
      }
    ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
    cStage back;
    ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
    EXPECT_EQ(back.m_BlockGrid.RecordCount(), 3u);
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        cEdBlock want = Block(5);
        c.change(want, (x * 7 + y) % 3);
        const cEdBlock& got = std::as_const(back.m_BlockGrid).At(back.CellIndex(x, y));
        ASSERT_TRUE(got == want) << x << ", " << y;
        ASSERT_EQ(got.m_bbInherit, want.m_bbInherit) << x << ", " << y;
      }
    ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
    EXPECT_EQ(ReadAll("b.mapq_776"), ReadAll("a.mapq_776"));
  }
}

// A file cut inside the cells whose bytes are met again is told damaged, and
// what it held before the cut is read as it was written, up to the cell that
// the cut went through (read as far as it went).
TEST(RecordGrid, AFileCutAmongCellsMetAgainIsDamaged) {
  cProjectFolder dir("grid_cut");
  cStage s;
  FillEveryCell(s);
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  const Bytes whole = ReadAll("a.mapq_776");
  // Into the block grid's cells, past the head of the file: a cut at each
  // byte of a few cells there.
  const size_t around = whole.size() / 8;
  for (size_t cut = around; cut < around + 200; cut += 7) {
    SCOPED_TRACE(cut);
    WriteAll("b.mapq_776", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    cStage back;
    ASSERT_EQ(back.LoadFile("b.mapq_776"), LOAD_DAMAGED);
    int read = 0, unlike = 0, lastUnlike = -1;
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        const cEdBlock& got = std::as_const(back.m_BlockGrid).At(back.CellIndex(x, y));
        if (!got.IsUsed()) continue;
        if (!(got == std::as_const(s.m_BlockGrid).At(s.CellIndex(x, y)))) {
          ++unlike;
          lastUnlike = read;
        }
        ++read;
      }
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 64 * 32);
    EXPECT_LE(unlike, 1);
    if (unlike) {
      EXPECT_EQ(lastUnlike, read - 1) << "only the cell the cut went through";
    }
  }
}

}  // namespace
