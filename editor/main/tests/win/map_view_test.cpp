// The stage map under Wine: painting with the author's mouse, a selection
// with the right button and Shift, a drag beyond the view, and the pixels of
// the map's drawing.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "editor/main/map_mouse.h"
#include "editor/main/tests/win/stage_edit_fixture.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/toolkit/bmp_image.h"

using namespace editor_win_test;

namespace {

cEdBlock Block(int16_t graphic) {
  cEdBlock b;
  b.m_GraphicNo = graphic;
  return b;
}
int BlockAt(int x, int y) { return Stage.m_BlockGrid.At(Stage.CellIndex(x, y)).m_GraphicNo; }

class MapViewTest : public cStageEditTest {};

TEST_F(MapViewTest, OneStrokeOfThePenIsOneUndoStep) {
  OpenStage(30, 20);
  g_EditHistory.m_PenBlock.assign(1, Block(16));
  MoveToCell(2, 2);
  MoveToCell(2, 2, MOUSEEVENTF_LEFTDOWN);
  for (auto c : {std::pair{3, 2}, {4, 2}, {5, 3}}) MoveToCell(c.first, c.second);
  MoveToCell(5, 3, MOUSEEVENTF_LEFTUP);
  for (auto c : {std::pair{2, 2}, {3, 2}, {4, 2}, {5, 3}}) EXPECT_EQ(BlockAt(c.first, c.second), 16) << c.first;
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
  EXPECT_EQ(g_EditHistory.m_bModified, 1);
  EXPECT_EQ(g_MapCursor.m_lpCur->nCol, 5);
  SendMessageA(g_pMainEditWindow->GetHwnd(), WM_COMMAND, 40011, 0);
  Pump();
  for (auto c : {std::pair{2, 2}, {3, 2}, {4, 2}, {5, 3}}) EXPECT_EQ(BlockAt(c.first, c.second), 0) << c.first;
}

// Pixels other than black inside a cell of the map, off its grid lines and
// the cursor frame: in the window's drawing, and on the screen.
int CellInk(int cellX, int cellY, bool screen) {
  cMainEditWindow* w = g_pMainEditWindow;
  const int left = (cellX - w->m_nScrollX) * 32 + 4, top = (cellY - w->m_nScrollY) * 32 + 4, size = 24;
  int ink = 0;
  if (!screen) {
    for (int y = top; y < top + size; ++y)
      for (int x = left; x < left + size; ++x) ink += PixelAt(w->GetMapBuffer(), x, y) != 0;
    return ink;
  }
  const RECT view = w->GetViewRect();
  POINT corner = {view.left + left, view.top + top};
  ClientToScreen(w->GetHwnd(), &corner);
  for (uint32_t p : ScreenPixels(RECT{corner.x, corner.y, corner.x + size, corner.y + size})) ink += p != 0;
  return ink;
}

// A clear (Q) or turn (R) typed while the right button holds a selection is
// one undo step, also after an undo and with an undo count of 1: the window
// once got each such key a second time, from the keyboard hook, as a step of
// its own.
TEST_F(MapViewTest, EachTypedSelectionKeyIsOneUndoStep) {
  struct Case {
    int undoCount;
    WORD key;
  } cases[] = {{1, 'Q'}, {3, 'Q'}, {3, 'R'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.undoCount << " key " << char(c.key));
    OpenStage(30, 20);
    Stage.m_UndoCount = c.undoCount;
    g_EditHistory.InitHistory(Stage);
    const bool turn = c.key == 'R';
    g_EditHistory.SetLayer(turn ? LAYER_CHARA : LAYER_BLOCK);
    cEdChara enemy;
    enemy.m_GraphicNo = 7;
    for (int x = 0; x < Stage.m_Width; ++x) {
      if (turn)
        Stage.m_CharaGrid.At(Stage.CellIndex(x, 12)) = enemy;
      else
        Stage.m_BlockGrid.At(Stage.CellIndex(x, 12)) = Block(9);
    }
    // The row as the steps leave it; the cells that the key took are those
    // of the selection the map saw, whatever the pointer did on the way.
    auto row = [&] {
      std::vector<int> r;
      for (int x = 0; x < Stage.m_Width; ++x)
        r.push_back(turn ? Stage.m_CharaGrid.At(Stage.CellIndex(x, 12)).m_FaceRight : BlockAt(x, 12));
      return r;
    };
    // The cell under the cursor frame shows what it holds, on the screen too.
    auto expectCursorCellShown = [&](const char* step) {
      const int x = g_MapCursor.m_lpCur->nCol, y = g_MapCursor.m_lpCur->nRow;
      const bool full = BlockAt(x, y) != 0;
      EXPECT_EQ(CellInk(x, y, false) > 100, full) << step;
      EXPECT_EQ(CellInk(x, y, true) > 100, full) << step << ", on the screen";
    };
    const std::vector<int> before = row();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // From the other end each round: two presses on one spot would be a
      // double click, which opens the cell's data sheet.
      const int from = 2 + round % 2, to = 3 - round % 2;
      MoveToCell(from, 12, MOUSEEVENTF_RIGHTDOWN);
      MoveToCell(to, 12);
      PressKeys({c.key});
      MoveToCell(to, 12, MOUSEEVENTF_RIGHTUP);
      const std::vector<int> after = row();
      ASSERT_NE(after, before);
      PressKeys({VK_CONTROL, 'Z'});
      EXPECT_EQ(row(), before) << "one undo brings the cells back";
      EXPECT_EQ(g_EditHistory.m_nUndoLevel, 0);
      if (!turn) expectCursorCellShown("undo");
      PressKeys({VK_CONTROL, 'Y'});
      EXPECT_EQ(row(), after);
      if (!turn) expectCursorCellShown("redo");
      PressKeys({VK_CONTROL, 'Z'});
      EXPECT_EQ(row(), before);
    }
  }
}

TEST_F(MapViewTest, ARightDragWithShiftPicksUpEveryLayer) {
  OpenStage(30, 20);
  for (int y = 1; y <= 3; ++y)
    for (int x = 2; x <= 5; ++x) {
      Stage.m_BlockGrid.At(Stage.CellIndex(x, y)) = Block(static_cast<int16_t>(x + y));
      cEdItem item;
      item.m_GraphicNo = static_cast<int16_t>(10 + x);
      Stage.m_ItemGrid.At(Stage.CellIndex(x, y)) = item;
    }
  cEdChara enemy;
  enemy.m_GraphicNo = 7;
  Stage.m_CharaGrid.At(Stage.CellIndex(3, 2)) = enemy;
  HoldShift() = true;
  MoveToCell(5, 3, MOUSEEVENTF_RIGHTDOWN);
  EXPECT_EQ(g_EditHistory.m_nDrawMode, kDrawModeSelect);
  MoveToCell(3, 2);
  MoveToCell(2, 1);
  EXPECT_EQ(g_EditHistory.m_nStampWidth, 4);
  MoveToCell(2, 1, MOUSEEVENTF_RIGHTUP);
  HoldShift() = false;
  EXPECT_EQ(g_EditHistory.m_nDrawMode, 0);
  EXPECT_EQ(g_EditHistory.m_nStampHeight, 3);
  ASSERT_EQ(g_EditHistory.m_PenBlock.size(), 12u);
  ASSERT_EQ(g_EditHistory.m_PenChara.size(), 12u);
  ASSERT_EQ(g_EditHistory.m_PenItem.size(), 12u);
  EXPECT_EQ(g_EditHistory.m_PenChara[1 * 4 + 1].m_GraphicNo, 7);
  EXPECT_EQ(g_EditHistory.m_PenItem[2 * 4 + 3].m_GraphicNo, 15);
  EXPECT_EQ(g_EditHistory.m_PenBlock[0].m_GraphicNo, 3);
  EXPECT_EQ(GetCapture(), nullptr) << "the drag gave the mouse back";
}

TEST_F(MapViewTest, ADragBeyondTheViewScrollsItAndEndsOnRelease) {
  OpenStage(100, 30);
  g_EditHistory.m_PenBlock.assign(1, Block(16));
  g_EditHistory.SetPen(2);
  cMainEditWindow* w = g_pMainEditWindow;
  ASSERT_EQ(w->m_nScrollX, 0);
  MoveToCell(15, 5, MOUSEEVENTF_LEFTDOWN);
  ASSERT_EQ(g_EditHistory.m_bDragging, 1);
  // Beyond the view's right edge (over the palette windows), and resting there.
  POINT beyond = CellPoint(15, 6);
  RECT view = w->GetViewRect();
  POINT edge = {view.right, 0};
  ClientToScreen(w->GetHwnd(), &edge);
  beyond.x = edge.x + 80;
  MoveTo(beyond);
  EXPECT_TRUE(PumpIdleUntil([&] { return w->m_nScrollX >= 5; }, 10000)) << "scrolled to " << w->m_nScrollX;
  const int lastColumn = g_MapCursor.m_lpCur->nCol;
  EXPECT_EQ(lastColumn, w->m_nScrollX + (view.right - view.left - 1) / 32) << "the cursor at the view's edge";
  SendMouse(MOUSEEVENTF_LEFTUP, beyond);
  EXPECT_TRUE(PumpIdleUntil([] { return g_EditHistory.m_bDragging == 0; }, 5000));
  const int scrolled = w->m_nScrollX;
  PumpIdleUntil([] { return false; }, 200);
  EXPECT_EQ(w->m_nScrollX, scrolled) << "the release ends the scrolling";
  EXPECT_EQ(GetCapture(), nullptr);
  const int right = g_MapCursor.m_lpCur->nCol;
  EXPECT_GE(right, 20);
  EXPECT_EQ(BlockAt(15, 5), 16);
  EXPECT_EQ(BlockAt(right, 6), 16);
  EXPECT_EQ(BlockAt(right + 1, 6), 0);
  EXPECT_EQ(BlockAt(14, 5), 0);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 1);
}

TEST_F(MapViewTest, TheMapsMarksFramesAndHalfSizeItems) {
  OpenStage(40, 30);
  cMainEditWindow* w = g_pMainEditWindow;
  Stage.m_UseScrollMinX = Stage.m_UseScrollMaxX = Stage.m_UseScrollMinY = Stage.m_UseScrollMaxY = 1;
  Stage.m_ScrollMinX = 2;
  Stage.m_ScrollMaxX = 10;
  Stage.m_ScrollMinY = 3;
  Stage.m_ScrollMaxY = 8;
  cEdItem item;
  item.m_GraphicNo = 5;  // column 0, row 5 of the item sheets
  Stage.m_ItemGrid.At(Stage.CellIndex(6, 5)) = item;
  g_MapCursor.m_lpCur->nCol = 13;
  g_MapCursor.m_lpCur->nRow = 4;
  g_MapCursor.m_lpCur->nX = 13 * 32;
  g_MapCursor.m_lpCur->nY = 4 * 32;
  w->OnPaint();
  const cGdiBitmap& b = w->GetMapBuffer();
  ASSERT_GE(b.m_nWidth, 640);
  ASSERT_GE(b.m_nHeight, 480);
  const uint32_t white = 0xFFFFFF, centre = 0xFF4020, limit = 0x20FF40;
  for (int x : {32, 96, 160, 448}) EXPECT_EQ(PixelAt(b, x, 170), white) << x;
  for (int y : {32, 160, 352}) EXPECT_EQ(PixelAt(b, 170, y), white) << y;
  EXPECT_EQ(PixelAt(b, 170, 170), 0u);
  for (int x : {304, 336}) EXPECT_EQ(PixelAt(b, x, 170), centre) << x;
  for (int y : {224, 256}) EXPECT_EQ(PixelAt(b, 170, y), centre) << y;
  EXPECT_EQ(PixelAt(b, 63, 170), limit);
  EXPECT_EQ(PixelAt(b, 11 * 32 + 1, 170), limit);
  EXPECT_EQ(PixelAt(b, 170, 95), limit);
  EXPECT_EQ(PixelAt(b, 170, 9 * 32 + 1), limit);

  // The item at half size in its cell's upper right quarter.
  const cGdiBitmap& mini = g_ToolBitmaps[TOOLBMP_ITEM_MINI];
  int same = 0, total = 0, lowerLeft = 0;
  for (int y = 1; y < 16; ++y)
    for (int x = 1; x < 15; ++x) {
      const uint8_t index =
          static_cast<const uint8_t*>(mini.m_lpPixels)[size_t(80 + y) * BmpRowBytes(mini.m_nWidth, 8) + x];
      if (index == g_GdiTransIndex) continue;
      const uint8_t* e = g_GdiPalette[index];
      ++total;
      same += PixelAt(b, 6 * 32 + 16 + x, 5 * 32 + y) == (uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
      lowerLeft += PixelAt(b, 6 * 32 + x, 5 * 32 + 16 + y) != 0;
    }
  EXPECT_GT(total, 20);
  EXPECT_EQ(same, total);
  EXPECT_EQ(lowerLeft, 0);

  // The cursor frame, and a selection's.
  auto frameColour = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      if (PixelAt(b, x + dx, y) != 0 && PixelAt(b, x + dx, y) != white) return PixelAt(b, x + dx, y);
    return 0u;
  };
  EXPECT_EQ(frameColour(13 * 32, 4 * 32 + 12), 0x8000FFu);
  EXPECT_EQ(frameColour(14 * 32, 4 * 32 + 12), 0x8000FFu);
  g_EditHistory.m_nDrawMode = kDrawModeSelect;
  g_EditHistory.m_bDragging = 1;
  g_EditHistory.m_nSelectX = 11;
  g_EditHistory.m_nSelectY = 4;
  w->OnPaint();
  EXPECT_EQ(frameColour(11 * 32, 4 * 32 + 12), 0xFF0080u);
  EXPECT_EQ(frameColour(14 * 32, 4 * 32 + 12), 0xFF0080u);
  g_EditHistory.m_bDragging = 0;
  g_EditHistory.SetPen(0);
  char status[64] = {};
  SendMessageA(w->GetStatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_STREQ(status, "座標 (13,4)");
}

TEST_F(MapViewTest, APaintedStageWithItsPalettes) {
  // The sample game's first stage, as an author sees it in the editor.
  ForgetPlacements();
  ASSERT_EQ(Stage.LoadFile("data\\mapq\\w1-1.mapq_776"), 1);
  Stage.m_UndoCount = 3;
  g_EditHistory.m_bStageOpen = 1;
  g_EditHistory.m_StagePath = "data\\mapq\\w1-1.mapq_776";
  g_EditHistory.InitHistory(Stage);
  cInProcessEditor::Get().Rebuild();
  cMainEditWindow* w = g_pMainEditWindow;
  ASSERT_NE(w, nullptr);
  SetForegroundWindow(w->GetHwnd());
  // Bricks from the common palette in a stroke and a rectangle of stone.
  cPaletteWindow* common = w->PaletteWindow(0, 0);
  ASSERT_NE(common, nullptr);
  ASSERT_GT(common->GetCount(), 4);
  common->SelectIndex(3);
  const int16_t brick = CommonPalette.m_Blocks.At(3).m_GraphicNo;
  for (int x = 2; x <= 6; ++x) MoveToCell(x, 3, x == 2 ? MOUSEEVENTF_LEFTDOWN : 0);
  MoveToCell(6, 3, MOUSEEVENTF_LEFTUP);
  common->SelectIndex(4);
  SendMessageA(common->GetHwnd(), WM_COMMAND, 40046, 0);
  MoveToCell(9, 5, MOUSEEVENTF_LEFTDOWN);
  MoveToCell(12, 7);
  MoveToCell(12, 7, MOUSEEVENTF_LEFTUP);
  MoveToCell(14, 4);
  for (int x = 2; x <= 6; ++x) EXPECT_EQ(BlockAt(x, 3), brick) << x;
  EXPECT_EQ(BlockAt(12, 7), CommonPalette.m_Blocks.At(4).m_GraphicNo);
  EXPECT_EQ(g_EditHistory.m_nUndoLevel, 2);
  RECT all = {};
  GetWindowRect(w->GetHwnd(), &all);
  for (int scope = 0; scope < 2; ++scope) {
    RECT r = {};
    HWND palette = w->PaletteWindow(scope, 0)->GetHwnd();
    ASSERT_TRUE(IsWindowVisible(palette)) << scope;
    GetWindowRect(palette, &r);
    UnionRect(&all, &all, &r);
  }
  SaveScreen(all, "stage_with_palettes");
}

}  // namespace
