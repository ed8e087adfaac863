// The stage map in the main editor window: its drawing (the placed objects,
// the grid, the centre mark, the scroll limits, the cursor frame and the
// previews of each draw mode), and the mouse and keys of the view handed to
// the map editing rules (map_mouse.h). A drag that leaves the view keeps the
// mouse captured and a timer running, so that the idle step goes on with it
// while the pointer rests beyond the view.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "datamodel/globals.h"
#include "editor/main/edit_history.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/map_edit.h"
#include "editor/main/map_mouse.h"
#include "editor/main/palette_window.h"
#include "editor/main/status_bar_win.h"
#include "editor/main/window_hooks.h"

namespace {

// The idle step runs on the timer's messages while a drag is under way.
constexpr UINT_PTR kDragTimer = 0x4D50;
// At 30 ms a resting drag gets at most about 33 steps a second.
constexpr UINT kDragTimerMs = 30;

constexpr COLORREF kGridColour = RGB(255, 255, 255);
constexpr COLORREF kCentreColour = RGB(255, 64, 32);
constexpr COLORREF kLimitColour = RGB(32, 255, 64);
constexpr COLORREF kCursorColour = RGB(128, 0, 255);
constexpr COLORREF kSelectColour = RGB(255, 0, 128);
// The screen's centre cell of a 640 x 480 view.
constexpr int kCentreLeft = 304, kCentreRight = 336, kCentreTop = 224, kCentreBottom = 256;
// Half of this is (320, 240); the centre cell reaches 16 pixels to either side, hence 304 to 336
// and 224 to 256.
constexpr int kScreenWidth = 640, kScreenHeight = 480;

int MapMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: return MAP_LBUTTON_DOWN;
    case WM_LBUTTONUP: return MAP_LBUTTON_UP;
    case WM_LBUTTONDBLCLK: return MAP_LBUTTON_DBLCLK;
    case WM_RBUTTONDOWN: return MAP_RBUTTON_DOWN;
    case WM_RBUTTONUP: return MAP_RBUTTON_UP;
    case WM_RBUTTONDBLCLK: return MAP_RBUTTON_DBLCLK;
    // Whatever is not a listed button message counts as a move, so the caller should pass mouse
    // messages alone.
    default: return MAP_MOUSE_MOVE;
  }
}

// While a drag is under way the view keeps the mouse and the timer runs.
void FollowDrag(cMainEditWindow* main) {
  HWND hwnd = main->GetHwnd();
  if (!hwnd) return;
  if (g_EditHistory.m_bDragging) {
    if (GetCapture() != hwnd) SetCapture(hwnd);
    // Setting a timer with the same window and id replaces the running one, so calling this after
    // every message does not pile up timers; it restarts the interval.
    SetTimer(hwnd, kDragTimer, kDragTimerMs, nullptr);
    return;
  }
  KillTimer(hwnd, kDragTimer);
  // Capture is released only when this window holds it, so that another window's capture is left
  // alone.
  if (GetCapture() == hwnd) ReleaseCapture();
}

// The high bit of the key state means held and makes the value negative; the low toggle bit does
// not matter here.
int ShiftHeld() { return GetKeyState(VK_SHIFT) < 0 ? 1 : 0; }

// One element of the stamp at a view position: the named layers, items at
// half size.
void DrawStampCell(cGdiBitmap& b, int x, int y, int s, int layers) {
  const cEditHistory& h = g_EditHistory;
  // A negative index becomes a huge unsigned one and fails the size checks below. The three pen
  // lists are checked separately because their lengths may differ.
  const size_t i = static_cast<size_t>(s);
  if ((layers & UNDO_BLOCKS) && i < h.m_PenBlock.size()) DrawBlockGraphic(h.m_PenBlock[i], &b, x, y, 0);
  if ((layers & UNDO_CHARAS) && i < h.m_PenChara.size()) DrawCharaGraphic(h.m_PenChara[i], &b, x, y, 0);
  if ((layers & UNDO_ITEMS) && i < h.m_PenItem.size()) DrawItemGraphic(h.m_PenItem[i], &b, x, y, 1);
}

void Frame(cGdiBitmap& b, int x, int y, int w, int h) { b.FrameRect(x, y, w, h); }

void DrawPlaced(cGdiBitmap& b, const cMapView& v) {
  // The extra column and row cover a partly visible cell at the edge: a view 20.5 cells wide gives
  // 21 columns.
  const int columns = v.nWidth / kMapCell + 1, rows = v.nHeight / kMapCell + 1;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int cx = v.nScrollX + column, cy = v.nScrollY + row;
      // Cells beyond the stage are skipped before CellIndex is asked for them.
      if (cx < 0 || cy < 0 || cx >= Stage.m_Width || cy >= Stage.m_Height) continue;
      const int cell = Stage.CellIndex(cx, cy);
      const int x = column * kMapCell, y = row * kMapCell;
      const cEdBlock& block = Stage.m_BlockGrid.Shared(cell);
      // Within a cell the block is drawn first, then the character, then the item on top.
      if (block.IsUsed()) DrawBlockGraphic(block, &b, x, y, 0);
      const cEdChara& chara = Stage.m_CharaGrid.Shared(cell);
      if (chara.IsUsed()) DrawCharaGraphic(chara, &b, x, y, 0);
      const cEdItem& item = Stage.m_ItemGrid.Shared(cell);
      if (item.IsUsed()) DrawItemGraphic(item, &b, x, y, 1);
    }
}

void DrawMarks(cGdiBitmap& b, const cMapView& v) {
  b.DrawGrid(0, 0, b.m_nWidth, b.m_nHeight, kMapCell, kMapCell, kGridColour);
  if (b.SetPen(PS_SOLID, 1, kCentreColour)) {
    b.Line(kCentreLeft, 0, kCentreLeft, kScreenHeight);
    b.Line(kCentreRight, 0, kCentreRight, kScreenHeight);
    b.Line(0, kCentreTop, kScreenWidth, kCentreTop);
    b.Line(0, kCentreBottom, kScreenWidth, kCentreBottom);
  }
  // The limit lines need their own pen; if it cannot be made, the centre mark above stays and the
  // limits are left out.
  if (!b.SetPen(PS_SOLID, 1, kLimitColour)) return;
  const cStage& s = Stage;
  if (s.m_UseScrollMinX) {
    // The line lies one pixel before the limit cell's left edge: limit 5 with scroll 2 gives three
    // cells minus one pixel.
    const int x = (s.m_ScrollMinX - v.nScrollX) * kMapCell - 1;
    b.Line(x, 0, x, kScreenHeight);
  }
  if (s.m_UseScrollMaxX) {
    // Adding one cell reaches the right edge of the limit cell: limit 10 with scroll 2 gives nine
    // cells plus one pixel.
    const int x = (s.m_ScrollMaxX - v.nScrollX + 1) * kMapCell + 1;
    b.Line(x, 0, x, kScreenHeight);
  }
  if (s.m_UseScrollMinY) {
    const int y = (s.m_ScrollMinY - v.nScrollY) * kMapCell - 1;
    b.Line(0, y, kScreenWidth, y);
  }
  if (s.m_UseScrollMaxY) {
    const int y = (s.m_ScrollMaxY - v.nScrollY + 1) * kMapCell + 1;
    b.Line(0, y, kScreenWidth, y);
  }
}

void DrawCursor(cGdiBitmap& b, const cMapView& v) {
  const cEditHistory& h = g_EditHistory;
  const MENUPOS& c = *g_MapCursor.m_lpCur;
  // Shift is read at drawing time, so the preview shows the layers that releasing now would
  // affect.
  const int layers = EditLayers(h.m_nLayer, ShiftHeld());
  const int selecting = h.m_nDrawMode == kDrawModeSelect;
  if (!b.SetPen(PS_SOLID, 2, selecting ? kSelectColour : kCursorColour)) return;
  auto viewX = [&](int cellX) { return (cellX - v.nScrollX) * kMapCell; };
  auto viewY = [&](int cellY) { return (cellY - v.nScrollY) * kMapCell; };
  switch (h.m_nDrawMode) {
    case 0:
      Frame(b, c.nX, c.nY, h.m_nStampWidth * kMapCell, h.m_nStampHeight * kMapCell);
      return;
    case 1:
      // The button's present state is asked as well, so the line preview stops as soon as the
      // button is up, even if the release has not been handled yet.
      if (h.m_bDragging && GetAsyncKeyState(VK_LBUTTON) < 0) {
        WalkLine(h.m_nLineX, h.m_nLineY, c.nCol, c.nRow, Stage, h.m_nStampWidth, [&](int x, int y, int column) {
          DrawStampCell(b, viewX(x), viewY(y), column, layers);
          Frame(b, viewX(x), viewY(y), kMapCell, kMapCell);
        });
        return;
      }
      break;
    case 2:
      if (h.m_bDragging) {
        // The smaller coordinates give the top left corner, since the drag may run up or to the
        // left.
        const int left = std::min(h.m_nRectX, c.nCol), top = std::min(h.m_nRectY, c.nRow);
        const int w = std::abs(c.nCol - h.m_nRectX) + 1, ht = std::abs(c.nRow - h.m_nRectY) + 1;
        for (int row = 0; row < ht; ++row)
          for (int column = 0; column < w; ++column) {
            // The stamp repeats from the rectangle's top left. With a stamp 3 wide and 2 high, row
            // 3 and column 4 give 1 * 3 + 1 = element 4. The lower bound of 1 keeps the remainder
            // from dividing by zero.
            const int s = row % std::max(1, h.m_nStampHeight) * h.m_nStampWidth + column % std::max(1, h.m_nStampWidth);
            DrawStampCell(b, viewX(left + column), viewY(top + row), s, layers);
          }
        Frame(b, viewX(left), viewY(top), w * kMapCell, ht * kMapCell);
        return;
      }
      break;
    case kDrawModeSelect:
      if (h.m_bDragging) {
        const int left = std::min(h.m_nSelectX, c.nCol), top = std::min(h.m_nSelectY, c.nRow);
        Frame(b, viewX(left), viewY(top), (std::abs(c.nCol - h.m_nSelectX) + 1) * kMapCell,
              (std::abs(c.nRow - h.m_nSelectY) + 1) * kMapCell);
        return;
      }
      break;
    default:
      break;
  }
  // Modes without a running drag end here with a frame of one cell.
  Frame(b, c.nX, c.nY, kMapCell, kMapCell);
}

}  // namespace

int DrawStageMap(cMainEditWindow* main) {
  cGdiBitmap& b = main->GetMapBuffer();
  HDC dc = b.GetDC();
  if (!dc) return 1;
  // The buffer is blackened before the check for an open stage, so that a closed stage leaves no
  // old picture.
  BitBlt(dc, 0, 0, b.m_nWidth, b.m_nHeight, nullptr, 0, 0, BLACKNESS);
  if (!g_EditHistory.m_bStageOpen) return 1;
  const cMapView v = main->MapView();
  DrawPlaced(b, v);
  DrawMarks(b, v);
  DrawCursor(b, v);
  // DrawMarks and DrawCursor leave their last pen set, so it is deleted once both are done.
  b.DeletePen();
  char text[64];
  snprintf(text, sizeof(text), "座標 (%d,%d)", g_MapCursor.m_lpCur->nCol, g_MapCursor.m_lpCur->nRow);
  ShowStatusText(main->GetStatusBar(), 0, text);
  return 1;
}

void OnMapMouse(cMainEditWindow* main, UINT message, WPARAM wParam, LPARAM lParam) {
  const RECT view = main->GetViewRect();
  // Client coordinates, signed: a captured mouse reports points beyond the window.
  const int x = static_cast<short>(LOWORD(lParam)) - view.left, y = static_cast<short>(HIWORD(lParam)) - view.top;
  // Beyond the view (the mouse captured by a drag): the idle step goes on.
  if (x < 0 || y < 0 || x >= view.right - view.left || y >= view.bottom - view.top) return;
  // The map cursor has to be placed before routing, because the handlers read their cell from it
  // and not from the message.
  PointToCell(*g_MapCursor.m_lpCur, x, y, main->MapView(), Stage);
  cMapMouse m;
  m.nMessage = MapMessage(message);
  m.bLeftHeld = (wParam & MK_LBUTTON) ? 1 : 0;
  m.bRightHeld = (wParam & MK_RBUTTON) ? 1 : 0;
  m.bShift = (wParam & MK_SHIFT) || ShiftHeld() ? 1 : 0;
  RouteMapMouse(m);
  // Routing may have started or ended a drag, so capture and timer are adjusted afterwards.
  FollowDrag(main);
}

void OnMapSelectionKey(cMainEditWindow* main, int key) {
  if (!g_EditHistory.m_bStageOpen) return;
  if (OnMapKey(key, ShiftHeld())) main->RedrawPalettes();
  // The D key ends the selection, and this then lets go of the mouse and the timer.
  FollowDrag(main);
}

void OnMapIdle(cMainEditWindow* main) {
  cEditHistory& h = g_EditHistory;
  if (!h.m_bStageOpen || !h.m_bDragging || !main->GetHwnd()) {
    // With no drag to continue, this stops the timer and releases the capture.
    FollowDrag(main);
    return;
  }
  POINT p = {};
  GetCursorPos(&p);
  ScreenToClient(main->GetHwnd(), &p);
  const RECT view = main->GetViewRect();
  // Inside the view the ordinary mouse messages carry the drag; the timer is left running for when
  // the pointer goes out again.
  if (PtInRect(&view, p)) return;
  main->UpdateMouse(1, MOUSE_ALL);
  const cMouseState& mouse = main->GetMouse();
  if (mouse.bLeft || mouse.bRight) {
    int x = main->m_nScrollX, y = main->m_nScrollY;
    main->AutoScroll(&x, &y);
    if (x != main->m_nScrollX || y != main->m_nScrollY) main->ScrollTo(x, y);
  }
  // The cell is worked out after the scrolling, since the same point then lies over another cell.
  PointToCell(*g_MapCursor.m_lpCur, mouse.x, mouse.y, main->MapView(), Stage);
  cMapButtons b;
  b.bLeftHeld = mouse.bLeft;
  b.bLeftPressed = mouse.bLeftPressed;
  b.bLeftReleased = mouse.bLeftReleased;
  b.bRightHeld = mouse.bRight;
  b.bRightPressed = mouse.bRightPressed;
  b.bRightReleased = mouse.bRightReleased;
  b.bShift = ShiftHeld();
  ContinueMapDrag(b);
  main->OnPaint();
  // ContinueMapDrag may have ended the drag, in which case capture and timer go now.
  FollowDrag(main);
}
