#include "foundation/window_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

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

namespace {
// The gap between [a, a + aLength) and [b, b + bLength), 0 where they meet.
int64_t Gap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
  if (a + aLength <= b) return b - (a + aLength);
  if (b + bLength <= a) return a - (b + bLength);
  return 0;
}

int64_t Shared(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
  const int64_t length = std::min(a + aLength, b + bLength) - std::max(a, b);
  return length > 0 ? length : 0;
}

// The place of [at, at + length) within [low, high): moved by as little as
// keeps it whole, and at low when it is longer than that.
int64_t KeepWithin(int64_t at, int64_t length, int64_t low, int64_t high) {
  if (at + length > high) at = high - length;
  if (at < low) at = low;
  return at;
}

// The work area that a window of w x h at (x, y) stands on: the one it
// overlaps most, or, when it overlaps none, the nearest; null without one.
// Saved places come from files and may be any number: the sums are wide.
const LayoutRect* ChooseWorkArea(int64_t x, int64_t y, int64_t w, int64_t h, const std::vector<LayoutRect>& workAreas) {
  const LayoutRect* best = nullptr;
  int64_t bestShared = 0;
  double bestGap = 0;
  for (const LayoutRect& work : workAreas) {
    if (work.Width() <= 0 || work.Height() <= 0) continue;
    const int64_t shared = Shared(x, w, work.left, work.Width()) * Shared(y, h, work.top, work.Height());
    const double dx = static_cast<double>(Gap(x, w, work.left, work.Width()));
    const double dy = static_cast<double>(Gap(y, h, work.top, work.Height()));
    const double gap = dx * dx + dy * dy;
    // The first of equals wins: the primary monitor comes first.
    const bool better = !best || (shared > 0 ? shared > bestShared : bestShared == 0 && gap < bestGap);
    if (!better) continue;
    best = &work;
    bestShared = shared;
    bestGap = gap;
  }
  return best;
}
}  // namespace

void PlaceOnWorkAreas(int& x, int& y, int width, int height, const std::vector<LayoutRect>& workAreas) {
  const int64_t w = std::max(width, 0), h = std::max(height, 0);
  const LayoutRect* best = ChooseWorkArea(x, y, w, h, workAreas);
  if (!best) return;
  x = static_cast<int>(KeepWithin(x, w, best->left, best->right));
  y = static_cast<int>(KeepWithin(y, h, best->top, best->bottom));
}

void FitClientSize(int& width, int& height, int x, int y, const WindowLayout& layout, const FrameAllowance& frame,
                   const std::vector<LayoutRect>& workAreas) {
  const int64_t frameWidth = int64_t{frame.left} + frame.right, frameHeight = int64_t{frame.top} + frame.bottom;
  const LayoutRect* work =
      ChooseWorkArea(x, y, std::max(width, 0) + frameWidth, std::max(height, 0) + frameHeight, workAreas);
  // The client area that the work area leaves room for; without one, any
  // whose window, frame included, has a size the system takes.
  const int64_t roomWidth = std::min<int64_t>(work ? work->Width() : INT_MAX, INT_MAX) - frameWidth;
  const int64_t roomHeight = std::min<int64_t>(work ? work->Height() : INT_MAX, INT_MAX) - frameHeight;
  const auto fits = [&](int64_t w, int64_t h) { return w <= roomWidth && h <= roomHeight; };
  if (width >= layout.nMinWidth && height >= layout.nMinHeight && fits(width, height)) return;
  int64_t w = layout.nClientWidth, h = layout.nClientHeight;
  if (w > 0 && h > 0 && !fits(w, h)) {
    // The side with less room sets the scale.
    if (roomWidth * h < roomHeight * w) {
      h = h * roomWidth / w;
      w = roomWidth;
    } else {
      w = w * roomHeight / h;
      h = roomHeight;
    }
  }
  width = static_cast<int>(std::max<int64_t>(w, layout.nMinWidth));
  height = static_cast<int>(std::max<int64_t>(h, layout.nMinHeight));
}

void PlacementPoint(int& x, int& y, const LayoutRect& otherWindow, int otherClientWidth, int otherClientHeight,
                    int clientWidth, int clientHeight, int centre) {
  x = otherWindow.left;
  y = otherWindow.top;
  if (!centre) return;
  x += otherClientWidth / 2 - clientWidth / 2;
  y += otherClientHeight / 2 - clientHeight / 2;
}
