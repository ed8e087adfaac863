#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "datamodel/tests/stage_test_util.h"
#include "tools/testing/failing_new.h"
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
    for (int32_t x = 0; x < 64; ++x) changed += again.m_BlockGrid.Shared(again.CellIndex(x, y)).m_GraphicNo == 40;
  EXPECT_EQ(changed, 1);
}

}  // namespace

void PrintTo(const cCellKeys& k, std::ostream* os) { *os << "(" << k.nX << ", " << k.nY << ", " << k.nOrdinal << ")"; }

namespace {

// A const grid hands out no record by reference as a cell's own: a record
// that cells share holds none of their columns, rows or carried items.
template <class T>
constexpr bool kConstReadsByReference = requires(const cRecordGrid<T>& g) { g.At(0); } ||
                                        requires(const cRecordGrid<T>& g) { g[0]; } ||
                                        requires(const cRecordGrid<T>& g) { g.begin(); };
static_assert(!kConstReadsByReference<cEdBlock> && !kConstReadsByReference<cEdChara> &&
              !kConstReadsByReference<cEdItem>);

// Every read of a cell through a const grid gives the cell's own column, row
// and carried item: cells sharing their record since the load, a cell with a
// record of its own, the cells of a copy of the grid, and cells moved by a
// resize (which keep what they read until the next save).
TEST(RecordGrid, AConstGridReadsEachCellsOwnColumnRowAndCarriedItem) {
  cProjectFolder dir("grid_const_read");
  cStage back;
  ASSERT_NO_FATAL_FAILURE(LoadFullStage(back));
  back.m_CharaGrid.At(back.CellIndex(9, 4)).m_GraphicNo = 30;  // a record of its own
  back.m_ItemGrid.At(back.CellIndex(9, 4)).m_GraphicNo = 30;
  const cRecordGrid<cEdChara> copy = back.m_CharaGrid;
  auto check = [](const cStage& s, const auto& grid, int dx, auto ordinal) {
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        const size_t i = static_cast<size_t>(s.CellIndex(x + dx, y));
        const cCellKeys want{static_cast<int16_t>(x), static_cast<int16_t>(y), ordinal(x, y)};
        ASSERT_EQ(grid.CellKeys(i), want) << x << ", " << y;
        ASSERT_EQ(CellKeysOf(grid.Cell(i)), want) << x << ", " << y;
        typename std::remove_cvref_t<decltype(grid)>::value_type copied;
        grid.CopyCell(i, copied);
        ASSERT_EQ(CellKeysOf(copied), want) << x << ", " << y;
        ASSERT_TRUE(copied == grid.Shared(i)) << x << ", " << y;
      }
  };
  // Each enemy carries the item of its cell, the player (5, 5) none.
  auto carried = [](int32_t x, int32_t y) { return x == 5 && y == 5 ? -1 : y * 64 + x; };
  auto none = [](int32_t, int32_t) { return 0; };
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step ? "after a resize" : "as loaded");
    const int dx = step ? 6 : 0;
    const cStage& s = back;
    ASSERT_NO_FATAL_FAILURE(check(s, s.m_BlockGrid, dx, none));
    ASSERT_NO_FATAL_FAILURE(check(s, s.m_CharaGrid, dx, carried));
    ASSERT_NO_FATAL_FAILURE(check(s, s.m_ItemGrid, dx, none));
    if (!step) {
      ASSERT_NO_FATAL_FAILURE(check(s, copy, 0, carried));
      ASSERT_EQ(back.SetSize(70, 32, 1, 0), 1);
    }
  }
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
  EXPECT_EQ(copy.Shared(back.CellIndex(3, 3)).m_GraphicNo, 1 + (3 + 3) % 3);
  EXPECT_EQ(back.m_BlockGrid.Shared(back.CellIndex(3, 3)).m_GraphicNo, 45);
  cRecordGrid<cEdBlock> other = copy;
  other.At(back.CellIndex(0, 0)).m_GraphicNo = 46;
  EXPECT_EQ(copy.Shared(back.CellIndex(0, 0)).m_GraphicNo, 1);
  EXPECT_EQ(back.m_BlockGrid.Shared(back.CellIndex(0, 0)).m_GraphicNo, 1);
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

// A resize that runs out of memory at any of its allocations leaves the
// loaded stage as it was: the same bytes saved, still checked and played.
// The stage: blocks of 3 kinds in every cell, enemies (carrying the item of
// their cell) in every other one, items of 2 kinds, and the player at (2, 3).
TEST(RecordGrid, AResizeThatRunsOutOfMemoryLeavesTheStageAsItWas) {
  cProjectFolder dir("grid_resize_memory");
  cStage s;
  ASSERT_EQ(s.SetSize(40, 20, 0, 0), 1);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      const int32_t cell = s.CellIndex(x, y);
      s.m_BlockGrid.At(cell) = Block(static_cast<int16_t>(1 + (x + y) % 3));
      if ((x + y) % 2) s.m_CharaGrid.At(cell) = Enemy(static_cast<int16_t>(7 + y % 2));
      s.m_ItemGrid.At(cell) = Item(static_cast<int16_t>(2 + x % 2));
    }
  s.m_CharaGrid.At(s.CellIndex(2, 3)) = Player();
  ASSERT_EQ(s.SaveFile("a.mapq_776"), 1);
  const Bytes saved = ReadAll("a.mapq_776");

  struct cCase {
    const char* what;
    int32_t w, h, anchorX, anchorY;
  } const cases[] = {
      {"wider at the left", 46, 20, 1, 0},
      {"wider and taller at the top, a new pitch", 70, 30, 0, 1},
      {"cut at the left, the player rescued", 30, 20, 1, 0},
      {"cut at the right and the bottom", 21, 15, 0, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.what);
    bool resized = false;
    int failures = 0;
    for (uint64_t n = 1; n < 200 && !resized; ++n) {
      SCOPED_TRACE(n);
      cStage back;
      ASSERT_EQ(back.LoadFile("a.mapq_776"), 1);
      int result = -1;
      bool failed = false;
      {
        cFailingAllocation fail(n);
        try {
          result = back.SetSize(c.w, c.h, c.anchorX, c.anchorY);
        } catch (const std::bad_alloc&) {
          result = -2;
        }
        failed = fail.Failed();
      }
      if (!failed) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(back.m_Width, c.w);
        EXPECT_TRUE(back.HasPlayer());
        resized = true;
        break;
      }
      ++failures;
      ASSERT_EQ(result, 0) << "out of memory is a resize refused, not an exception";
      EXPECT_EQ(back.m_Width, 40);
      EXPECT_EQ(back.m_Height, 20);
      EXPECT_EQ(back.m_Pitch, 64);
      const cCellPos p = back.FindPlayer();
      EXPECT_EQ(p.x, 2);
      EXPECT_EQ(p.y, 3);
      back.ValidateAll(1);
      ASSERT_EQ(back.SaveFile("b.mapq_776"), 1);
      ASSERT_EQ(ReadAll("b.mapq_776"), saved);
    }
    EXPECT_TRUE(resized);
    EXPECT_GE(failures, 6) << "the three new grids' cells and records at least";
  }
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
        const cEdBlock& got = back.m_BlockGrid.Shared(back.CellIndex(x, y));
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
        const cEdBlock& got = back.m_BlockGrid.Shared(back.CellIndex(x, y));
        if (!got.IsUsed()) continue;
        if (!(got == s.m_BlockGrid.Shared(s.CellIndex(x, y)))) {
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
