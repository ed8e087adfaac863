#pragma once
// The geometry of the window framework as plain arithmetic: frame allowances
// from the window style, the usable client area (the client rectangle less tool
// bars, status bar and a dialog's own scroll-bar controls), the tracking sizes
// of a layout, and placement within the work areas of the monitors.
#include <cstdint>
#include <vector>

// Window style bits, as the Windows headers define them.
constexpr uint32_t kStyleCaption = 0x00C00000u;
constexpr uint32_t kStyleBorder = 0x00800000u;
constexpr uint32_t kStyleDlgFrame = 0x00400000u;
constexpr uint32_t kStyleThickFrame = 0x00040000u;
constexpr uint32_t kStyleVScroll = 0x00200000u;
constexpr uint32_t kStyleHScroll = 0x00100000u;

// The heights of a tool-bar row and of the status bar until the program
// hands over its own.
constexpr int kToolBarRowHeight = 28;
constexpr int kStatusBarHeight = 20;

// The heights that the layout arithmetic uses from now on. The editor hands
// over those it measured and remembered before its first window exists, so
// that windows get their final size at once; a negative value keeps the
// height as it is.
void SetWindowBarHeights(int toolBarRow, int statusBar);
int GetToolBarRowHeight();
int GetStatusBarHeight();

// Scroll-control flags of a layout.
constexpr int kScrollCtrlHorz = 1;
constexpr int kScrollCtrlVert = 2;

// The system metrics the arithmetic needs (GetSystemMetrics).
struct WindowMetrics {
  int cyCaption = 0;
  int cxFrame = 0, cyFrame = 0;
  int cxDlgFrame = 0, cyDlgFrame = 0;
  int cxBorder = 0, cyBorder = 0;
  int cxVScroll = 0, cyHScroll = 0;
  int cyMenu = 0;
};

// Wide sums: a rectangle may come from a file, or be a work area of any
// numbers, and its sides span more than an int holds.
struct LayoutRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int64_t Width() const { return int64_t{right} - left; }
  int64_t Height() const { return int64_t{bottom} - top; }
};

struct WindowLayout {
  int nClientWidth = 0, nClientHeight = 0;
  int nMinWidth = 0, nMinHeight = 0;
  int nMaxWidth = 0, nMaxHeight = 0;
  uint32_t dwStyle = 0;
  int bMenu = 0;
  int nToolBarRows = 0;
  int nStatusBarMode = 0;  // 0 none, 1 inside the client area, 2 tracking sizes only
  int nLayoutWord = 0;
  int nScrollCtrl = 0;     // kScrollCtrlHorz | kScrollCtrlVert
};

// Client rectangles that SetLayout derives: initial (= current), minimum and
// maximum, each from (0, 0).
struct LayoutRects {
  LayoutRect InitClient, MinClient, MaxClient;
};
LayoutRects DeriveLayoutRects(const WindowLayout& layout, const WindowMetrics& m);

struct FrameAllowance {
  int left = 0, right = 0, top = 0, bottom = 0;
};
FrameAllowance ComputeFrameAllowance(uint32_t style, int menu, const WindowMetrics& m);

// Origin and size of the usable area within a client area of that size.
LayoutRect ComputeUsableArea(const WindowLayout& layout, int clientWidth, int clientHeight, const WindowMetrics& m);

// A size that a drag of the frame or the size grip left, or that was stored
// from one, brought within the limits. One pixel short of a limit counts as
// the limit: Wine's sizing loop keeps the pointer a pixel inside the tracking
// sizes, so a window dragged to its largest size ended a pixel smaller, and
// stored sizes of such windows are taken back as the size they stand for.
int GripSize(int size, int min, int max);

// The window rectangle that a drag proposes (WM_SIZING) with its width and
// height by GripSize within the tracking sizes; the edges the drag moves give
// way (the left or top one when the drag moves it, else the right or bottom).
LayoutRect SizingRect(LayoutRect proposed, int movesLeft, int movesTop, int minWidth, int minHeight, int maxWidth,
                      int maxHeight);

// A scroll bar over a row of cells: the bar's range is 0 .. nMax with a page
// of the whole cells that the view shows, and its last position puts the
// last cell at the view's far edge, whatever part of a cell the view's size
// leaves over, so that no position shows space past the last cell.
struct CellScroll {
  int nMax = 0, nPage = 0;
};
CellScroll CellScrollLimits(int cells, int viewPixels, int cellPixels);

// Moves a window of that size (its frame included) at (x, y) onto the work
// areas of the monitors that exist: onto the one it overlaps most, or, when it
// overlaps none (a larger display or a monitor that is gone), the nearest, by
// as little as keeps the whole window within it. One wider or higher than the
// work area starts at its left or top edge, so that its caption stays within
// reach. Without work areas the window stays where it is.
void PlaceOnWorkAreas(int& x, int& y, int width, int height, const std::vector<LayoutRect>& workAreas);

// The client size that a window stored at (x, y) with the client size
// `width` x `height` opens with, `frame` around it. A size that the window
// cannot use there (a file may hold any numbers, and a window dragged down to
// its caption is stored so) gives way to its usual client size (`layout`):
// one below its smallest, or one whose window is wider or higher than the
// work area it stands on (as PlaceOnWorkAreas chooses it). Where that work
// area is too small for the usual size too, the usual size is made smaller
// in its proportions to fit, never below the smallest. The window's size,
// frame included, stays within an int.
void FitClientSize(int& width, int& height, int x, int y, const WindowLayout& layout, const FrameAllowance& frame,
                   const std::vector<LayoutRect>& workAreas);

// Where a window opens next to another: that window's top-left corner, or, when
// centred, the point that centres this client area on that client area.
void PlacementPoint(int& x, int& y, const LayoutRect& otherWindow, int otherClientWidth, int otherClientHeight,
                    int clientWidth, int clientHeight, int centre);
