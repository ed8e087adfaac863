// The stage map's grid rules and its mouse editing: the stamp, lines,
// rectangles, the fill, the right button's selection with its keys, a drag
// beyond the view, and the data sheet of a placed object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/globals.h"
#include "editor/main/main_commands.h"
#include "editor/main/map_edit.h"
#include "editor/main/map_mouse.h"
#include "editor/main/tests/editor_test_util.h"

using namespace editor_test;
using stage_test::Enemy;
using stage_test::Player;

namespace {

cEditHistory& H() { return g_EditHistory; }

// Stage and the history are globals that outlive a test, so both are set up anew here. The undo
// count is set before InitHistory; a test that wants another count sets it and calls InitHistory
// again. A failed ASSERT_EQ leaves only this helper, not the calling test.
void NewStage(int width, int height) {
  Stage.Clear();
  ASSERT_EQ(Stage.SetSize(width, height, 0, 0), 1);
  Stage.Normalize();
  Stage.m_UndoCount = 3;
  H().InitHistory(Stage);
  H().m_bStageOpen = 1;
}

void CursorAt(int x, int y) {
  g_MapCursor.m_lpCur->nCol = x;
  g_MapCursor.m_lpCur->nRow = y;
}

// A press holds its own button and a release holds none. A move counts as the right button's while
// the draw mode is kDrawModeSelect, else as the left's, so a move sent in a pen mode without a
// press still arrives with the left button held.
void Mouse(int message, int x, int y, int shift = 0) {
  CursorAt(x, y);
  cMapMouse m;
  m.nMessage = message;
  m.bLeftHeld = message == MAP_LBUTTON_DOWN || (message == MAP_MOUSE_MOVE && H().m_nDrawMode != kDrawModeSelect);
  m.bRightHeld = message == MAP_RBUTTON_DOWN || (message == MAP_MOUSE_MOVE && H().m_nDrawMode == kDrawModeSelect);
  m.bShift = shift;
  RouteMapMouse(m);
}

// A block stamp of w x h whose records carry the graphics 1, 2, ... row by row.
void BlockStamp(int w, int h) {
  // A 3 x 2 stamp holds 1 2 3 over 4 5 6, so the number in a cell tells which record painted it.
  // Only the block pen is filled; a test that paints another layer fills that pen itself.
  H().m_nStampWidth = w;
  H().m_nStampHeight = h;
  H().m_PenBlock.clear();
  for (int i = 0; i < w * h; ++i) H().m_PenBlock.push_back(Block(static_cast<int16_t>(i + 1)));
}

int ItemAt(int x, int y) { return Stage.m_ItemGrid.At(Stage.CellIndex(x, y)).m_GraphicNo; }

// The block layer as rows of graphic numbers ('.' empty, '#' for 99).
std::vector<std::string> BlockRows() {
  std::vector<std::string> rows;
  for (int y = 0; y < Stage.m_Height; ++y) {
    std::string row;
    for (int x = 0; x < Stage.m_Width; ++x) {
      const int g = BlockAt(x, y);
      row += g == 0 ? '.' : g == 99 ? '#' : static_cast<char>('0' + g);
    }
    rows.push_back(row);
  }
  return rows;
}

void SetBlockRows(const std::vector<std::string>& rows) {
  NewStage(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < Stage.m_Height; ++y)
    for (int x = 0; x < Stage.m_Width; ++x)
      if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') Stage.m_BlockGrid.At(Stage.CellIndex(x, y)) = Block(99);
}

TEST(MapEdit, TheStampKeepsInsideTheStage) {
  cEditorFixture f("map_stamp");
  NewStage(20, 15);
  BlockStamp(3, 2);
  Mouse(MAP_LBUTTON_DOWN, 19, 13);
  // The cursor marks the stamp's top left cell. Columns 20 and 21 fall outside the stage and are
  // dropped, which leaves the records 1 and 4.
  EXPECT_EQ(BlockAt(19, 13), 1);
  EXPECT_EQ(BlockAt(19, 14), 4) << "the stamp's first column, both rows";
  EXPECT_EQ(BlockAt(18, 13), 0);
  int used = 0;
  for (const cEdBlock& b : Stage.m_BlockGrid) used += b.IsUsed();
  EXPECT_EQ(used, 2);
  // A stroke of pen 0 is one step of the history, however many cells it paints.
  for (int x = 0; x < 6; ++x) Mouse(MAP_MOUSE_MOVE, x, 0);
  Mouse(MAP_LBUTTON_UP, 5, 0);
  EXPECT_EQ(H().m_nUndoLevel, 1);
  // The stroke's stamps overlap and the later one wins: (5, 1) got 6 from the stamp at x = 3, then
  // 5 from x = 4, and last 4 from x = 5.
  EXPECT_EQ(BlockAt(5, 1), 4);
  EXPECT_EQ(H().m_bModified, 1);
  ASSERT_EQ(H().Undo(Stage), 1);
  EXPECT_EQ(BlockAt(5, 1), 0);
  EXPECT_EQ(BlockAt(19, 13), 0) << "the stroke began with the button";
}

TEST(MapEdit, LinesWalkToTheirEnd) {
  cEditorFixture f("map_lines");
  struct Case {
    int width, height, x0, y0, x1, y1, cells;
  } cases[] = {
      {20, 15, 4, 4, 4, 4, 1},       // length 0: one cell
      {320, 15, 0, 3, 299, 3, 300},  // longer than the old cap of 200 steps
      {240, 220, 0, 0, 239, 219, -1},  // a diagonal of 325 steps
      {20, 15, 2, 12, 9, 1, -1},
  };
  for (const Case& c : cases) {
    NewStage(c.width, c.height);
    BlockStamp(1, 1);
    // Pen 1 draws from the cell of the press to that of the release; no move has to come between
    // them.
    H().SetPen(1);
    Mouse(MAP_LBUTTON_DOWN, c.x0, c.y0);
    EXPECT_EQ(H().m_bDragging, 1);
    Mouse(MAP_LBUTTON_UP, c.x1, c.y1);
    EXPECT_EQ(H().m_bDragging, 0);
    int used = 0;
    for (const cEdBlock& b : Stage.m_BlockGrid) used += b.IsUsed();
    // A count of -1 marks a slanted line, where only the two end cells are checked.
    if (c.cells >= 0) {
      EXPECT_EQ(used, c.cells) << c.x1;
    }
    EXPECT_EQ(BlockAt(c.x0, c.y0), 1);
    EXPECT_EQ(BlockAt(c.x1, c.y1), 1) << "the line ends on its end cell";
    EXPECT_EQ(H().m_nUndoLevel, 1);
    EXPECT_EQ(f.m_View.waitCursor, 0);
  }
  // The stamp's first row repeats along the line.
  NewStage(20, 15);
  BlockStamp(3, 2);
  H().SetPen(1);
  Mouse(MAP_LBUTTON_DOWN, 0, 0);
  Mouse(MAP_LBUTTON_UP, 7, 0);
  // From x = 0 to 7 the stamp's column is x mod 3, so the line stops after the 2 of its third
  // repeat. The stamp's second row is not used, and row 1 stays empty.
  EXPECT_EQ(BlockRows()[0], "12312312............");
  EXPECT_EQ(BlockRows()[1], "....................");
}

TEST(MapEdit, ARectangleIsTiledFromItsTopLeftWhicheverWayItIsDragged) {
  cEditorFixture f("map_rect");
  std::vector<std::string> results;
  for (int reverse = 0; reverse < 2; ++reverse) {
    NewStage(10, 8);
    BlockStamp(3, 2);
    H().SetPen(2);
    const int ax = reverse ? 6 : 1, ay = reverse ? 5 : 1, bx = reverse ? 1 : 6, by = reverse ? 1 : 5;
    Mouse(MAP_LBUTTON_DOWN, ax, ay);
    Mouse(MAP_MOUSE_MOVE, bx, by);
    // Both ends count, whichever way the drag runs: 6 - 1 + 1 = 6 wide and 5 - 1 + 1 = 5 high.
    EXPECT_EQ(H().m_nRectW, 6);
    EXPECT_EQ(H().m_nRectH, 5);
    Mouse(MAP_LBUTTON_UP, bx, by);
    std::string all;
    for (const std::string& row : BlockRows()) all += row + "\n";
    results.push_back(all);
  }
  EXPECT_EQ(results[0], results[1]);
  // Six columns hold the stamp twice. Five rows hold it two and a half times, so the last row is
  // the stamp's first row again.
  EXPECT_EQ(results[0],
            "..........\n"
            ".123123...\n"
            ".456456...\n"
            ".123123...\n"
            ".456456...\n"
            ".123123...\n"
            "..........\n"
            "..........\n");
}

// The fill as a recursion left, right, up, down from each cell, without a
// bound on its depth: the order in which the stamp tiles a region.
void ReferenceFill(std::vector<int>& grid, std::vector<char>& seen, int w, int h, int target,
                   const std::vector<int>& stamp, int sw, int sh, int x, int y, int col, int row) {
  const size_t i = static_cast<size_t>(y * w + x);
  // The seen mark is needed beside the target test: a stamp record equal to the target would leave
  // its cell looking unfilled, and the recursion would not end.
  if (seen[i] || grid[i] != target) return;
  grid[i] = stamp[static_cast<size_t>(row * sw + col)];
  seen[i] = 1;
  // The stamp position moves along with the cell, and adding sw - 1 keeps the left side of % from
  // going negative. With a 3 x 2 stamp started at (2, 1), the cell to the left gets column 2 of
  // row 0, which is 3, and the cell above gets column 0 of row 1, which is 4.
  if (x - 1 >= 0) ReferenceFill(grid, seen, w, h, target, stamp, sw, sh, x - 1, y, (col + sw - 1) % sw, row);
  if (x + 1 < w) ReferenceFill(grid, seen, w, h, target, stamp, sw, sh, x + 1, y, (col + 1) % sw, row);
  if (y - 1 >= 0) ReferenceFill(grid, seen, w, h, target, stamp, sw, sh, x, y - 1, col, (row + sh - 1) % sh);
  if (y + 1 < h) ReferenceFill(grid, seen, w, h, target, stamp, sw, sh, x, y + 1, col, (row + 1) % sh);
}

TEST(MapEdit, TheFillTilesTheStampInTheOrderOfTheRecursion) {
  cEditorFixture f("map_fill_order");
  struct Region {
    std::vector<std::string> rows;
    int x, y;
  } regions[] = {
      {{".....", ".....", ".....", "....."}, 2, 1},
      {{"######", "#....#", "#.##.#", "#....#", "######"}, 1, 1},
      {{"######", "#....#", "#.##.#", "#....#", "######"}, 0, 0},  // the walls themselves
      {{".#.#.", ".#.#.", ".....", "#.#.#"}, 0, 0},
      {{"...#....", ".#.#.##.", ".#...#..", ".####.#.", "......#."}, 7, 4},
  };
  const int stamps[][2] = {{1, 1}, {2, 1}, {1, 2}, {3, 2}, {2, 3}};
  for (const Region& r : regions)
    for (const auto& s : stamps) {
      SetBlockRows(r.rows);
      BlockStamp(s[0], s[1]);
      const int w = Stage.m_Width, h = Stage.m_Height;
      std::vector<int> grid;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) grid.push_back(BlockAt(x, y));
      std::vector<char> seen(grid.size(), 0);
      std::vector<int> stamp;
      for (int i = 0; i < s[0] * s[1]; ++i) stamp.push_back(i + 1);
      // The expected grid is worked out before the press, from the cells as they are then. The
      // target is whatever the clicked cell holds, so a click on a wall gives 99 and refills the
      // walls. The clicked cell itself takes the stamp's first record.
      ReferenceFill(grid, seen, w, h, grid[static_cast<size_t>(r.y * w + r.x)], stamp, s[0], s[1], r.x, r.y, 0, 0);

      H().SetPen(3);
      Mouse(MAP_LBUTTON_DOWN, r.x, r.y);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(BlockAt(x, y), grid[static_cast<size_t>(y * w + x)])
              << "region at " << r.x << "," << r.y << " stamp " << s[0] << "x" << s[1] << " cell " << x << "," << y;
      EXPECT_EQ(H().m_nUndoLevel, 1);
    }
}

TEST(MapEdit, AFillReachesEveryCellOfALongCorridor) {
  cEditorFixture f("map_fill_corridor");
  // A corridor winding through 200 x 101 cells: every other row open, joined
  // at alternating ends, more than 10000 cells in one line.
  NewStage(200, 101);
  // The walls are the odd rows: row 1 is open only at x = 199, row 3 only at x = 0, and so on, so
  // the way down crosses the open rows from end to end. That makes 51 rows of 200 cells and 50
  // gaps, 10250 cells.
  for (int y = 1; y < 101; y += 2)
    for (int x = 0; x < 200; ++x)
      if (x != (y % 4 == 1 ? 199 : 0)) Stage.m_BlockGrid.At(Stage.CellIndex(x, y)) = Block(99);
  BlockStamp(1, 1);
  H().SetPen(3);
  Mouse(MAP_LBUTTON_DOWN, 0, 0);
  int open = 0, filled = 0;
  for (const cEdBlock& b : Stage.m_BlockGrid) {
    open += b.m_GraphicNo != 99;
    filled += b.m_GraphicNo == 1;
  }
  EXPECT_GT(filled, 10000);
  // The grid may store more cells than the stage's 200 x 101. Those hold no wall and count as
  // open, yet the fill must not touch them, so their number is taken off.
  EXPECT_EQ(filled, open - (static_cast<int>(Stage.m_BlockGrid.size()) - 200 * 101));
  EXPECT_EQ(BlockAt(199, 100), 1) << "the far end";
}

TEST(MapEdit, AFillWithAPlayerLeavesTheLastPlayer) {
  cEditorFixture f("map_fill_player");
  NewStage(6, 4);
  H().SetLayer(LAYER_CHARA);
  H().m_PenChara.assign(1, Player());
  H().SetPen(3);
  Mouse(MAP_LBUTTON_DOWN, 2, 2);
  int players = 0;
  for (const cEdChara& c : Stage.m_CharaGrid) players += c.IsUsed() && c.m_Operator == 0;
  EXPECT_EQ(players, 1);
  // Each cell painted takes the player from the one before, so the order of the fill decides where
  // it ends. In ReferenceFill's order from (2, 2), the walk takes the left of row 2, then rows 1
  // and 0, comes down to (5, 2), goes left to (3, 2), covers row 3 leftwards from (3, 3) and
  // finishes with (4, 3) and (5, 3).
  const cCellPos p = Stage.FindPlayer();
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 3);
}

// Three layers of a 10 x 8 stage with something in most cells of 2..5 x 1..3.
void FillSample() {
  for (int y = 1; y <= 3; ++y)
    for (int x = 2; x <= 5; ++x) {
      // The number names its cell, 12 for (2, 1) and 35 for (5, 3), so a copied record shows where
      // it came from. The conditions leave different gaps in each layer: (2, 1) has a character
      // and an item but no block, (4, 1) has all three.
      const int16_t g = static_cast<int16_t>(10 * y + x);
      if ((x + y) % 3) Stage.m_BlockGrid.At(Stage.CellIndex(x, y)) = Block(g);
      if ((x + y) % 2) Stage.m_CharaGrid.At(Stage.CellIndex(x, y)) = Enemy(g);
      if (x != 3) Stage.m_ItemGrid.At(Stage.CellIndex(x, y)) = Item(g);
    }
}

TEST(MapEdit, APickedUpAreaPaintsItselfAgain) {
  cEditorFixture f("map_pick_up");
  for (int shift = 0; shift < 2; ++shift) {
    NewStage(10, 8);
    FillSample();
    H().m_PenChara.assign(1, Enemy(77));
    // From bottom right to top left, with the button's own moves.
    Mouse(MAP_RBUTTON_DOWN, 5, 3, shift);
    EXPECT_EQ(H().m_nDrawMode, kDrawModeSelect);
    EXPECT_EQ(g_nEditIndex, -1);
    Mouse(MAP_MOUSE_MOVE, 3, 2, shift);
    Mouse(MAP_MOUSE_MOVE, 2, 1, shift);
    EXPECT_EQ(H().m_nStampWidth, 4);
    EXPECT_EQ(H().m_nStampHeight, 3);
    Mouse(MAP_RBUTTON_UP, 2, 1, shift);
    EXPECT_EQ(H().m_nDrawMode, 0);
    EXPECT_EQ(H().m_bDragging, 0);
    ASSERT_EQ(H().m_PenBlock.size(), 12u);
    EXPECT_EQ(H().m_PenChara.size(), shift ? 12u : 1u) << "without Shift only the current layer is picked up";

    // The 4 x 3 stamp set down at (6, 4) covers columns 6 to 9 and rows 4 to 6. It just fits the
    // width and does not touch the source, which can still serve for comparison.
    Mouse(MAP_LBUTTON_DOWN, 6, 4, shift);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(BlockAt(6 + x, 4 + y), BlockAt(2 + x, 1 + y)) << x << "," << y;
        // Without Shift the painting keeps to the current layer too: the 77 still in the character
        // pen must not show up on the stage.
        EXPECT_EQ(CharaAt(6 + x, 4 + y), shift ? CharaAt(2 + x, 1 + y) : 0) << x << "," << y;
        EXPECT_EQ(ItemAt(6 + x, 4 + y), shift ? ItemAt(2 + x, 1 + y) : 0) << x << "," << y;
      }
  }
}

TEST(MapEdit, TheSelectionKeysCutClearAndTurn) {
  cEditorFixture f("map_keys");
  NewStage(10, 8);
  FillSample();
  // Keys without a selection do nothing.
  EXPECT_EQ(OnMapKey('Q', 0), 0);
  EXPECT_EQ(H().m_nUndoLevel, 0);

  // Q clears the current layer's cells of the selection, with Shift all three.
  Mouse(MAP_RBUTTON_DOWN, 2, 1);
  Mouse(MAP_MOUSE_MOVE, 3, 2);
  EXPECT_EQ(OnMapKey('Q', 0), 1);
  // The check uses (2, 2), which held 22; (2, 1) has no block in the sample and would prove
  // nothing.
  EXPECT_EQ(BlockAt(2, 2), 0);
  EXPECT_EQ(BlockAt(4, 1), 14) << "outside the selection";
  EXPECT_EQ(CharaAt(2, 1), 12) << "characters stay";
  EXPECT_EQ(OnMapKey('Q', 1), 1);
  EXPECT_EQ(CharaAt(2, 1), 0);
  EXPECT_EQ(ItemAt(2, 1), 0);
  EXPECT_EQ(ItemAt(4, 1), 14);
  EXPECT_EQ(H().m_nUndoLevel, 2);
  EXPECT_EQ(H().m_nDrawMode, kDrawModeSelect) << "Q keeps the selection";
  Mouse(MAP_RBUTTON_UP, 3, 2);

  // R turns the characters whose facing is their own.
  cEdChara own = Enemy(30), inherited = Enemy(31);
  // Flag 5 is the one for the facing. R leaves a character with this flag alone and turns the
  // other from 0 to 1.
  inherited.m_bbInherit[5] = 1;
  Stage.m_CharaGrid.At(Stage.CellIndex(7, 6)) = own;
  Stage.m_CharaGrid.At(Stage.CellIndex(8, 6)) = inherited;
  H().SetLayer(LAYER_CHARA);
  Mouse(MAP_RBUTTON_DOWN, 7, 6);
  Mouse(MAP_MOUSE_MOVE, 8, 6);
  EXPECT_EQ(OnMapKey('R', 0), 1);
  EXPECT_EQ(Stage.m_CharaGrid.At(Stage.CellIndex(7, 6)).m_FaceRight, 1);
  EXPECT_EQ(Stage.m_CharaGrid.At(Stage.CellIndex(8, 6)).m_FaceRight, 0);
  Mouse(MAP_RBUTTON_UP, 8, 6);

  // D cuts: the selection becomes the stamp and leaves the stage.
  H().SetLayer(LAYER_ITEM);
  Mouse(MAP_RBUTTON_DOWN, 4, 2);
  Mouse(MAP_MOUSE_MOVE, 5, 3);
  EXPECT_EQ(OnMapKey('D', 0), 1);
  EXPECT_EQ(H().m_nStampWidth, 2);
  ASSERT_EQ(H().m_PenItem.size(), 4u);
  // The pen is stored row by row, so index 3 of the 2 x 2 area is its bottom right cell (5, 3),
  // numbered 35.
  EXPECT_EQ(H().m_PenItem[3].m_GraphicNo, 35);
  EXPECT_EQ(ItemAt(5, 3), 0);
  EXPECT_EQ(H().m_nDrawMode, 0) << "the cut ends the selection";
  EXPECT_EQ(H().m_bDragging, 0);
  // The button is still down when D ends the selection, so its release comes later. If that picked
  // the area up again, the pen would be overwritten with the cells just emptied.
  Mouse(MAP_RBUTTON_UP, 5, 3);
  EXPECT_EQ(H().m_PenItem[3].m_GraphicNo, 35) << "the release picks up nothing more";
  ASSERT_EQ(H().Undo(Stage), 1);
  EXPECT_EQ(ItemAt(5, 3), 35);
}

// Every clear or turn of a selection is one undo step, whatever came before
// it: an undo, a redo, a stroke of the pen; also with the one step of an
// undo count of 1.
TEST(MapEdit, EachSelectionKeyIsOneUndoStep) {
  cEditorFixture f("map_key_steps");
  struct Case {
    int undoCount;
    int key;
    bool strokeBetween;
  } cases[] = {{1, 'Q', false}, {3, 'Q', false}, {3, 'Q', true}, {1, 'R', false}, {3, 'R', false}, {3, 'R', true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.undoCount << " key " << char(c.key) << " stroke " << c.strokeBetween);
    NewStage(10, 8);
    Stage.m_UndoCount = c.undoCount;
    H().InitHistory(Stage);
    const bool turn = c.key == 'R';
    H().SetLayer(turn ? LAYER_CHARA : LAYER_BLOCK);
    for (int x = 2; x <= 3; ++x) {
      Stage.m_BlockGrid.At(Stage.CellIndex(x, 5)) = Block(9);
      Stage.m_CharaGrid.At(Stage.CellIndex(x, 5)) = Enemy(8);
    }
    H().m_PenBlock.assign(1, Block(4));
    H().m_PenChara.assign(1, Enemy(4));
    // The cells as the key leaves them and as they were before it.
    auto state = [&] {
      // Both cells are packed into one number, so an undo that brings back only one of them shows:
      // for Q 99 becomes 0, for R 0 becomes 11.
      return turn ? Stage.m_CharaGrid.At(Stage.CellIndex(2, 5)).m_FaceRight * 10 +
                        Stage.m_CharaGrid.At(Stage.CellIndex(3, 5)).m_FaceRight
                  : BlockAt(2, 5) * 10 + BlockAt(3, 5);
    };
    const int before = state();
    // Each round leaves its step undone, so from the second round on the key meets a history with
    // a redo pending. That redo must be dropped, or the redo level after the key's own undo would
    // not be 1.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      Mouse(MAP_RBUTTON_DOWN, 2, 5);
      Mouse(MAP_MOUSE_MOVE, 3, 5);
      ASSERT_EQ(OnMapKey(c.key, 0), 1);
      Mouse(MAP_RBUTTON_UP, 3, 5);
      const int after = state();
      ASSERT_NE(after, before);
      RunMainCommand(CMD_KEY_UNDO);
      EXPECT_EQ(state(), before) << "one undo brings the cells back";
      EXPECT_EQ(H().m_nRedoLevel, 1);
      RunMainCommand(CMD_KEY_REDO);
      EXPECT_EQ(state(), after);
      RunMainCommand(CMD_KEY_UNDO);
      EXPECT_EQ(state(), before);
      // The stroke is undone as well, so the next key follows an undone step of another kind at
      // another place.
      if (c.strokeBetween) {
        Mouse(MAP_LBUTTON_DOWN, 6, 1);
        Mouse(MAP_LBUTTON_UP, 6, 1);
        RunMainCommand(CMD_KEY_UNDO);
        EXPECT_EQ(BlockAt(6, 1), 0);
        EXPECT_EQ(CharaAt(6, 1), 0);
      }
    }
  }
}

TEST(MapEdit, ADragBeyondTheViewGoesOnAndEndsOnRelease) {
  cEditorFixture f("map_drag");
  NewStage(40, 30);
  BlockStamp(1, 1);
  H().SetPen(2);
  Mouse(MAP_LBUTTON_DOWN, 3, 3);
  cMapButtons held;
  held.bLeftHeld = 1;
  CursorAt(25, 20);
  EXPECT_EQ(ContinueMapDrag(held), 1) << "the view scrolls while the button is held";
  // Columns 3 to 25 make 23. The rectangle grows with the cursor but paints nothing until the
  // release.
  EXPECT_EQ(H().m_nRectW, 23);
  EXPECT_EQ(BlockAt(25, 20), 0);
  cMapButtons released;
  released.bLeftReleased = 1;
  EXPECT_EQ(ContinueMapDrag(released), 0);
  EXPECT_EQ(H().m_bDragging, 0);
  EXPECT_EQ(BlockAt(25, 20), 1);
  EXPECT_EQ(BlockAt(3, 3), 1);

  // A new press of the right button outside ends a selection, and the pen
  // draws again.
  Mouse(MAP_RBUTTON_DOWN, 1, 1);
  cMapButtons press;
  // bRightPressed sets a fresh press apart from a button that is merely still held since the
  // selection began.
  press.bRightHeld = press.bRightPressed = 1;
  ContinueMapDrag(press);
  EXPECT_EQ(H().m_bDragging, 0);
  EXPECT_EQ(H().m_nDrawMode, 2);
  EXPECT_EQ(ContinueMapDrag(held), 0) << "no drag, nothing goes on";
}

TEST(MapEdit, ThePointOfTheViewGivesTheCell) {
  cEditorFixture f("map_point");
  NewStage(30, 20);
  cMapView view;
  view.nScrollX = 12;
  view.nScrollY = 7;
  MENUPOS cursor = {};
  PointToCell(cursor, 100, 70, view, Stage);
  // 100 / 32 gives column 3 of the view and 70 / 32 gives row 2; with the scroll that is 12 + 3 =
  // 15 and 7 + 2 = 9. nX and nY stay relative to the view: 3 * 32 = 96 and 2 * 32 = 64.
  EXPECT_EQ(cursor.nCol, 15);
  EXPECT_EQ(cursor.nRow, 9);
  EXPECT_EQ(cursor.nX, 96);
  EXPECT_EQ(cursor.nY, 64);
  // Inside the view but beyond the stage: the cursor stays.
  PointToCell(cursor, 600, 20, view, Stage);
  // 600 / 32 is 18, and 18 + 12 = 30 is one past the last column, 29.
  EXPECT_EQ(cursor.nCol, 15);
  // Outside the view: brought to its edge and into the stage.
  PointToCell(cursor, -50, 900, view, Stage);
  EXPECT_EQ(cursor.nCol, 12);
  EXPECT_EQ(cursor.nRow, 19);
  // nY follows the row taken after both limits, not the mouse: row 19 lies 19 - 7 = 12 rows down
  // the view.
  EXPECT_EQ(cursor.nY, 12 * 32);
  PointToCell(cursor, 700, -3, view, Stage);
  EXPECT_EQ(cursor.nCol, 29);
  EXPECT_EQ(cursor.nRow, 7);
}

TEST(MapEdit, ThePlacedObjectsSheetSwitchesToItsLayer) {
  cEditorFixture f("map_sheet");
  NewStage(10, 8);
  Stage.m_ItemGrid.At(Stage.CellIndex(4, 4)) = Item(3);
  Stage.m_CharaGrid.At(Stage.CellIndex(5, 4)) = Enemy(8);
  Stage.m_ItemGrid.At(Stage.CellIndex(5, 4)) = Item(4);
  struct Case {
    int layer, x, y, want;
  } cases[] = {
      {LAYER_BLOCK, 4, 4, LAYER_ITEM},
      {LAYER_BLOCK, 5, 4, LAYER_CHARA},
      {LAYER_ITEM, 5, 4, LAYER_ITEM},
      {LAYER_CHARA, 4, 4, LAYER_ITEM},
      {LAYER_CHARA, 6, 4, -1},
  };
  // The current layer wins when it holds something in the cell; otherwise a character goes before
  // an item, and an empty cell gives -1. At (5, 4), which holds both, the block layer leads to the
  // character but the item layer stays on the item.
  for (const Case& c : cases) EXPECT_EQ(PlacedObjectLayer(Stage, c.x, c.y, c.layer), c.want) << c.x << "," << c.layer;

  // A right double click on the item-only cell while blocks are current.
  CursorAt(4, 4);
  Mouse(MAP_RBUTTON_DBLCLK, 4, 4);
  ASSERT_EQ(f.m_View.sheets, std::vector<int>{LAYER_ITEM});
  EXPECT_EQ(H().m_nLayer, LAYER_ITEM);
  EXPECT_EQ(H().m_nPrevLayer, LAYER_BLOCK);
  EXPECT_EQ(g_nEditMode, 0);
  EXPECT_EQ(g_pEditItem, &Stage.m_ItemGrid.At(Stage.CellIndex(4, 4)));
  EXPECT_EQ(f.m_View.sheetHold, 1) << "the other windows wait for the sheet";

  // Without a sheet to open, the editor stays as it was.
  H().SetLayer(LAYER_BLOCK);
  H().m_bLayerSwitched = 0;
  f.m_View.sheetResult = 0;
  H().SetPen(4);
  Mouse(MAP_LBUTTON_DOWN, 5, 4);
  // The character's sheet was asked for and refused, so the switch of layer has to be taken back.
  EXPECT_EQ(f.m_View.sheets.back(), LAYER_CHARA);
  EXPECT_EQ(H().m_nLayer, LAYER_BLOCK);
  EXPECT_EQ(f.m_View.sheetHold, 0);
  // The edit mode is global and would carry over into later tests.
  g_nEditMode = 0;
}

}  // namespace
