/*
 * Turns mouse points into stage cells and edits the block, character and item grids of a stage
 * with the stamp kept in cEditHistory. Most operations take a mask of layers, and ForLayers or
 * ForGrids run one generic body on each grid the mask names. Lines, rectangles and whole stamps
 * work out a stamp index per cell and end in PlaceStampCell; the fill writes its grid directly and
 * settles the player count afterwards. Nothing here takes an undo snapshot or redraws, so a caller
 * does the first before an edit and the second after it.
 */
#include "editor/main/map_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "datamodel/stage.h"
#include "foundation/msgbox.h"
#include "media/menu_cursor.h"

namespace {

bool Inside(const cStage& stage, int x, int y) { return x >= 0 && y >= 0 && x < stage.m_Width && y < stage.m_Height; }

// The grid cell of (x, y), or -1 when the grid does not hold it.
template <class Grid>
int GridCell(const cStage& stage, const Grid& grid, int x, int y) {
  if (!Inside(stage, x, y)) return -1;
  const int cell = stage.CellIndex(x, y);
  // The size test covers a grid that holds fewer records than the stage's width and height call
  // for.
  return cell >= 0 && static_cast<size_t>(cell) < grid.size() ? cell : -1;
}

// f(grid, stamp, layer) for each named layer.
template <class S, class H, class F>
void ForLayers(S& stage, H& h, int layers, F&& f) {
  if (layers & UNDO_BLOCKS) f(stage.m_BlockGrid, h.m_PenBlock, LAYER_BLOCK);
  if (layers & UNDO_CHARAS) f(stage.m_CharaGrid, h.m_PenChara, LAYER_CHARA);
  if (layers & UNDO_ITEMS) f(stage.m_ItemGrid, h.m_PenItem, LAYER_ITEM);
}
// f(grid) for each named layer.
template <class F>
void ForGrids(cStage& stage, int layers, F&& f) {
  if (layers & UNDO_BLOCKS) f(stage.m_BlockGrid);
  if (layers & UNDO_CHARAS) f(stage.m_CharaGrid);
  if (layers & UNDO_ITEMS) f(stage.m_ItemGrid);
}

// An empty cell is the default record with graphic number 0; the number is set last so that it
// stands whatever SetDefault writes there.
template <class T>
void MakeEmpty(T& r) {
  r.SetDefault();
  r.m_GraphicNo = 0;
}

struct cRect {
  int left, top, width, height;
};
// The corners may come in any order and both belong to the rectangle, hence the + 1: (5, 2) and
// (3, 2) give left 3, top 2, width 3, height 1.
cRect Corners(int ax, int ay, int bx, int by) {
  return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1, std::abs(by - ay) + 1};
}

// The remainder of a negative value is negative in C++, so count is added back: Wrap(-1, 3) is 2.
// A count of 0 or less gives 0 instead of a division by zero.
int Wrap(int value, int count) {
  if (count <= 0) return 0;
  value %= count;
  return value < 0 ? value + count : value;
}

template <class T>
int FillGrid(cStage& stage, cRecordGrid<T>& grid, const cCheckedVector<T>& stamp, int stampWidth,
             int stampHeight, int x0, int y0) {
  const int start = GridCell(stage, grid, x0, y0);
  if (start < 0) return 0;
  // A copy, because the start cell itself is painted first and a reference would then compare
  // against the new record.
  const T target = grid.Cell(static_cast<size_t>(start));
  // The marks are needed besides the comparison: a stamp record equal to the target leaves a
  // painted cell still matching, and the walk would go round for ever.
  std::vector<uint8_t> visited;
  std::vector<cCellPos> stack;
  try {
    visited.assign(grid.size(), 0);
    stack.reserve(4096);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
    return -1;
  }
  int filled = 0;
  // Every step left or right moves the stamp column by one, up or down the
  // row: whatever way the walk reaches a cell, its stamp element is the one
  // of its offset from the start, as the recursion left, right, up, down
  // gives it. A cell is painted and marked as it is reached; the cells not
  // reached yet still hold what they held, so the region is the connected
  // cells that equalled the start cell.
  auto reach = [&](int x, int y) {
    const size_t i = static_cast<size_t>(stage.CellIndex(x, y));
    if (visited[i] || !(grid.Shared(i) == target)) return false;
    // With a 3 x 2 stamp, the cell one left and one up of the start takes column 2 and row 1, so
    // element 1 * 3 + 2 = 5.
    const size_t s = static_cast<size_t>(Wrap(y - y0, stampHeight)) * static_cast<size_t>(stampWidth) +
                     static_cast<size_t>(Wrap(x - x0, stampWidth));
    // A cell whose stamp element does not exist keeps its record but is still marked and counted,
    // so the walk passes through it.
    if (s < stamp.size()) grid[i] = stamp[s];
    visited[i] = 1;
    ++filled;
    return true;
  };
  reach(x0, y0);
  try {
    stack.push_back({x0, y0});
    while (!stack.empty()) {
      const cCellPos c = stack.back();
      stack.pop_back();
      const cCellPos next[4] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
      // A cell is pushed only when reach has just marked it, so it enters the stack once at most
      // and the stack never outgrows the grid.
      for (const cCellPos& n : next)
        if (Inside(stage, n.x, n.y) && reach(n.x, n.y)) stack.push_back(n);
    }
  } catch (const std::bad_alloc&) {
    // What was filled stays filled: the undo snapshot taken before brings
    // the layer back whole.
    OutOfMemory();
    return -1;
  }
  return filled;
}

}  // namespace

// With a 640 pixel view scrolled to column 10, x = 700 is brought to 639 and gives column 10 + 19
// = 29; in a stage 25 wide that becomes 24, and nX is (24 - 10) * 32 = 448. A point inside the
// view but beyond the stage leaves the cursor as it was.
void PointToCell(MENUPOS& cursor, int x, int y, const cMapView& view, const cStage& stage) {
  const bool outside = x < 0 || y < 0 || x >= view.nWidth || y >= view.nHeight;
  if (outside) {
    x = std::clamp(x, 0, std::max(0, view.nWidth - 1));
    y = std::clamp(y, 0, std::max(0, view.nHeight - 1));
  }
  int cx = view.nScrollX + x / kMapCell, cy = view.nScrollY + y / kMapCell;
  if (outside) {
    cx = std::clamp(cx, 0, std::max(0, stage.m_Width - 1));
    cy = std::clamp(cy, 0, std::max(0, stage.m_Height - 1));
  } else if (!Inside(stage, cx, cy)) {
    return;
  }
  cursor.nCol = cx;
  cursor.nRow = cy;
  cursor.nX = (cx - view.nScrollX) * kMapCell;
  cursor.nY = (cy - view.nScrollY) * kMapCell;
}

int EditLayers(int layer, int shift) {
  if (shift) return UNDO_ALL;
  return layer == LAYER_CHARA ? UNDO_CHARAS : layer == LAYER_ITEM ? UNDO_ITEMS : UNDO_BLOCKS;
}

void PlaceStampCell(cStage& stage, cEditHistory& h, int x, int y, int s, int layers) {
  if (s < 0) return;
  const size_t si = static_cast<size_t>(s);
  ForLayers(stage, h, layers, [&](auto& grid, auto& stamp, int layer) {
    const int cell = GridCell(stage, grid, x, y);
    if (cell < 0 || si >= stamp.size()) return;
    // Characters go through the stage rather than a plain assignment, because placing a player
    // affects the other characters too.
    if (layer == LAYER_CHARA)
      stage.PlaceChara(cell, h.m_PenChara[si]);
    else
      grid[static_cast<size_t>(cell)] = stamp[si];
  });
}

void PaintStamp(cStage& stage, cEditHistory& h, int x, int y, int layers) {
  for (int r = 0; r < h.m_nStampHeight; ++r)
    for (int c = 0; c < h.m_nStampWidth; ++c)
      if (Inside(stage, x + c, y + r)) PlaceStampCell(stage, h, x + c, y + r, r * h.m_nStampWidth + c, layers);
}

int StepTowardPoint(double* x, double* y, double tx, double ty, double speed) {
  const double dx = tx - *x, dy = ty - *y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // The last step lands exactly on the target instead of passing it, and a distance of 0 ends here
  // before the divisions below.
  if (d <= speed) {
    *x = tx;
    *y = ty;
    return 1;
  }
  *x += dx / d * speed;
  *y += dy / d * speed;
  return 0;
}

void WalkLine(int x0, int y0, int x1, int y1, const cStage& stage, int stampWidth,
              const std::function<void(int x, int y, int column)>& visit) {
  double px = x0 + 0.5, py = y0 + 0.5;
  const double tx = x1 + 0.5, ty = y1 + 0.5;
  // One step of one cell reaches the end after the distance in cells; the
  // walk ends there however long the line is.
  const double length = std::sqrt(double(x1 - x0) * (x1 - x0) + double(y1 - y0) * (y1 - y0));
  // From (0, 0) to (3, 0) the length is 3 and the limit 5, while the walk needs four visits: the
  // start and three steps. The spare pass leaves room for rounding.
  const int64_t most = static_cast<int64_t>(std::ceil(length)) + 2;
  int column = 0, reached = 0;
  for (int64_t i = 0; i < most; ++i) {
    const int cx = static_cast<int>(std::floor(px)), cy = static_cast<int>(std::floor(py));
    if (Inside(stage, cx, cy)) visit(cx, cy, column);
    // Tested after the visit, so the end cell is still handed over. On a slanted line one cell can
    // be visited twice in a row: (0, 0) to (2, 2) gives (1, 1) with columns 1 and 2, and the later
    // one stays when painting.
    if (reached) break;
    reached = StepTowardPoint(&px, &py, tx, ty, 1.0);
    // The column also moves on for cells outside the stage, so the pattern does not shift where
    // the line enters it.
    column = Wrap(column + 1, stampWidth);
  }
}

void PaintLine(cStage& stage, cEditHistory& h, int x0, int y0, int x1, int y1, int layers) {
  WalkLine(x0, y0, x1, y1, stage, h.m_nStampWidth,
           [&](int x, int y, int column) { PlaceStampCell(stage, h, x, y, column, layers); });
}

// Rows and columns are counted from the uncut corner, even when it lies outside the stage: with
// left = -1 and a stamp 2 wide, stage column 0 takes stamp column 1.
void PaintRect(cStage& stage, cEditHistory& h, int ax, int ay, int bx, int by, int layers) {
  const cRect r = Corners(ax, ay, bx, by);
  for (int row = 0; row < r.height; ++row) {
    const int y = r.top + row;
    if (y < 0 || y >= stage.m_Height) continue;
    const int stampRow = Wrap(row, h.m_nStampHeight);
    for (int column = 0; column < r.width; ++column) {
      const int x = r.left + column;
      if (x < 0 || x >= stage.m_Width) continue;
      PlaceStampCell(stage, h, x, y, stampRow * h.m_nStampWidth + Wrap(column, h.m_nStampWidth), layers);
    }
  }
}

int FillArea(cStage& stage, cEditHistory& h, int layer, int x, int y) {
  const int w = h.m_nStampWidth, ht = h.m_nStampHeight;
  switch (layer) {
    case LAYER_CHARA: {
      const int n = FillGrid(stage, stage.m_CharaGrid, h.m_PenChara, w, ht, x, y);
      // FillGrid assigns characters without PlaceChara, so a stamp holding a player can leave many
      // of them; the extra ones go once the whole region is painted.
      if (n > 0) stage.RemoveExtraPlayers();
      return n;
    }
    case LAYER_ITEM:
      return FillGrid(stage, stage.m_ItemGrid, h.m_PenItem, w, ht, x, y);
    default:
      return FillGrid(stage, stage.m_BlockGrid, h.m_PenBlock, w, ht, x, y);
  }
}

void PickUpArea(cEditHistory& h, const cStage& stage, int ax, int ay, int bx, int by, int layers) {
  const cRect r = Corners(ax, ay, bx, by);
  // The size is shared by the three stamps, but only the stamps of the named layers are rewritten
  // below.
  h.m_nStampWidth = r.width;
  h.m_nStampHeight = r.height;
  const size_t n = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
  ForLayers(stage, h, layers, [&](const auto& grid, auto& stamp, int) {
    using T = typename std::remove_reference_t<decltype(stamp)>::value_type;
    // Every element is reset first, so cells outside the stage stay default records and the stamp
    // keeps its full width x height.
    stamp.assign(n, T());
    for (int row = 0; row < r.height; ++row)
      for (int column = 0; column < r.width; ++column) {
        const int cell = GridCell(stage, grid, r.left + column, r.top + row);
        if (cell >= 0) grid.CopyCell(static_cast<size_t>(cell), stamp[static_cast<size_t>(row * r.width + column)]);
      }
  });
}

void ClearArea(cStage& stage, int ax, int ay, int bx, int by, int layers) {
  const cRect r = Corners(ax, ay, bx, by);
  ForGrids(stage, layers, [&](auto& grid) {
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x) {
        const int cell = GridCell(stage, grid, x, y);
        if (cell >= 0) MakeEmpty(grid[static_cast<size_t>(cell)]);
      }
  });
}

int FlipArea(cStage& stage, int ax, int ay, int bx, int by, int layers) {
  if (!(layers & UNDO_CHARAS)) return 0;
  // Field group 5 of a character is its facing ("右向き").
  constexpr size_t kFacingGroup = 5;
  const cRect r = Corners(ax, ay, bx, by);
  int flipped = 0;
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x) {
      const int cell = GridCell(stage, stage.m_CharaGrid, x, y);
      if (cell < 0) continue;
      cEdChara& c = stage.m_CharaGrid[static_cast<size_t>(cell)];
      if (!c.IsUsed()) continue;
      // A character with too few inherit flags to have this group counts as having its own facing,
      // and is turned.
      if (c.m_bbInherit.size() > kFacingGroup && c.m_bbInherit[kFacingGroup]) continue;
      c.m_FaceRight = c.m_FaceRight ? 0 : 1;
      ++flipped;
    }
  return flipped ? 1 : 0;
}

int PlacedObjectLayer(const cStage& stage, int x, int y, int currentLayer) {
  static const int kOrder[LAYER_COUNT][LAYER_COUNT] = {
      {LAYER_BLOCK, LAYER_CHARA, LAYER_ITEM},
      {LAYER_CHARA, LAYER_ITEM, LAYER_BLOCK},
      {LAYER_ITEM, LAYER_CHARA, LAYER_BLOCK},
  };
  // The clamped layer picks a row of kOrder, so the rows must stand in the order of the LAYER_
  // values. A layer out of range uses the first or last row.
  const int current = std::clamp(currentLayer, 0, LAYER_COUNT - 1);
  for (int layer : kOrder[current]) {
    bool used = false;
    if (layer == LAYER_BLOCK) {
      const int cell = GridCell(stage, stage.m_BlockGrid, x, y);
      used = cell >= 0 && stage.m_BlockGrid.Shared(static_cast<size_t>(cell)).IsUsed();
    } else if (layer == LAYER_CHARA) {
      const int cell = GridCell(stage, stage.m_CharaGrid, x, y);
      used = cell >= 0 && stage.m_CharaGrid.Shared(static_cast<size_t>(cell)).IsUsed();
    } else {
      const int cell = GridCell(stage, stage.m_ItemGrid, x, y);
      used = cell >= 0 && stage.m_ItemGrid.Shared(static_cast<size_t>(cell)).IsUsed();
    }
    if (used) return layer;
  }
  return -1;
}
