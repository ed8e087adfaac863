#include "foundation/window_layout.h"

namespace {
int s_nToolBarRowHeight = kToolBarRowHeight;
int s_nStatusBarHeight = kStatusBarHeight;
}  // namespace

void SetWindowBarHeights(int toolBarRow, int statusBar) {
  if (toolBarRow >= 0) s_nToolBarRowHeight = toolBarRow;
  if (statusBar >= 0) s_nStatusBarHeight = statusBar;
}

int GetToolBarRowHeight() { return s_nToolBarRowHeight; }

int GetStatusBarHeight() { return s_nStatusBarHeight; }

LayoutRects DeriveLayoutRects(const WindowLayout& layout, const WindowMetrics& m) {
  int extraW = 0;
  int extraH = layout.nToolBarRows * s_nToolBarRowHeight;
  if (layout.nScrollCtrl & kScrollCtrlVert) extraW += m.cxVScroll;
  if (layout.nScrollCtrl & kScrollCtrlHorz) extraH += m.cyHScroll;
  if (layout.nStatusBarMode == 1 || layout.nStatusBarMode == 2) extraH += s_nStatusBarHeight;
  LayoutRects r;
  r.MinClient = {0, 0, layout.nMinWidth + extraW, layout.nMinHeight + extraH};
  r.MaxClient = {0, 0, layout.nMaxWidth + extraW, layout.nMaxHeight + extraH};
  r.InitClient = {0, 0, layout.nClientWidth + extraW, layout.nClientHeight + extraH};
  return r;
}

FrameAllowance ComputeFrameAllowance(uint32_t style, int menu, const WindowMetrics& m) {
  FrameAllowance f;
  if ((style & kStyleCaption) == kStyleCaption) f.top += m.cyCaption;
  if (style & kStyleThickFrame) {
    f.left += m.cxFrame;
    f.right += m.cxFrame;
    f.top += m.cyFrame;
    f.bottom += m.cyFrame;
  } else if (style & kStyleDlgFrame) {
    f.left += m.cxDlgFrame;
    f.right += m.cxDlgFrame;
    f.top += m.cyDlgFrame;
    f.bottom += m.cyDlgFrame;
  } else if (style & kStyleBorder) {
    // A thin border alone still takes its pixel on every side.
    f.left += m.cxBorder;
    f.right += m.cxBorder;
    f.top += m.cyBorder;
    f.bottom += m.cyBorder;
  }
  if (style & kStyleVScroll) f.right += m.cxVScroll;
  if (style & kStyleHScroll) f.bottom += m.cyHScroll;
  if (menu) f.top += m.cyMenu;
  return f;
}

LayoutRect ComputeUsableArea(const WindowLayout& layout, int clientWidth, int clientHeight, const WindowMetrics& m) {
  int top = layout.nToolBarRows * s_nToolBarRowHeight;
  int width = clientWidth;
  int height = clientHeight - top;
  if (layout.nScrollCtrl & kScrollCtrlHorz) height -= m.cyHScroll;
  if (layout.nScrollCtrl & kScrollCtrlVert) width -= m.cxVScroll;
  if (layout.nStatusBarMode == 1) height -= s_nStatusBarHeight;
  return LayoutRect{0, top, width, top + height};
}

int GripSize(int size, int min, int max) {
  if (max < min) max = min;
  if (size >= max - 1) return max;
  if (size <= min + 1) return min;
  return size;
}

LayoutRect SizingRect(LayoutRect proposed, int movesLeft, int movesTop, int minWidth, int minHeight, int maxWidth,
                      int maxHeight) {
  const int width = GripSize(proposed.Width(), minWidth, maxWidth);
  const int height = GripSize(proposed.Height(), minHeight, maxHeight);
  if (movesLeft)
    proposed.left = proposed.right - width;
  else
    proposed.right = proposed.left + width;
  if (movesTop)
    proposed.top = proposed.bottom - height;
  else
    proposed.bottom = proposed.top + height;
  return proposed;
}

CellScroll CellScrollLimits(int cells, int viewPixels, int cellPixels) {
  const int cell = cellPixels > 0 ? cellPixels : 1;
  const int view = viewPixels > 0 ? viewPixels : 0;
  CellScroll s;
  s.nPage = view / cell;
  const int touched = (view + cell - 1) / cell;  // cells the view shows any part of
  const int last = cells > touched ? cells - touched : 0;
  // A bar's last position is nMax - nPage + 1 (nMax with no page).
  s.nMax = last + (s.nPage > 0 ? s.nPage - 1 : 0);
  // A row the view holds whole keeps the range of its cells: nothing to scroll.
  const int top = cells > 1 ? cells - 1 : 0;
  if (s.nMax > top) s.nMax = top;
  return s;
}

void ClampToWorkArea(int& x, int& y, int width, int height, const LayoutRect& work) {
  // Negative first, then the right and bottom edges: a window larger than the
  // work area ends at its right and bottom edges.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x + width >= work.right) x = work.right - width;
  if (y + height >= work.bottom) y = work.bottom - height;
}

void PlacementPoint(int& x, int& y, const LayoutRect& otherWindow, int otherClientWidth, int otherClientHeight,
                    int clientWidth, int clientHeight, int centre) {
  x = otherWindow.left;
  y = otherWindow.top;
  if (!centre) return;
  x += otherClientWidth / 2 - clientWidth / 2;
  y += otherClientHeight / 2 - clientHeight / 2;
}
