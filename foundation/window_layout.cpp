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
