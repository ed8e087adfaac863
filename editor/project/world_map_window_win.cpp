/*
 * Runs the world map editing window: it draws the map's chips and events into an off-screen
 * canvas, copies that to the client area and turns mouse, key and menu input into calls to the
 * shared editing rules. WndProc receives the messages; mouse positions pass through SetCursorCell
 * into g_MapCursor, and WorldMapMouse or RunWorldMapCommand then acts on that cell before OnPaint
 * redraws. The window owns its two palettes and its two modal dialogs, and keeps the scroll origin
 * in cells. The canvas, scroll ranges and origin must be set up before SetInitialised, because
 * painting does nothing until then.
 */
#include "editor/project/world_map_window.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/editor_ids.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/status_bar_win.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/project/world_dialog_rules.h"
#include "editor/project/world_dialogs.h"
#include "editor/project/world_palettes.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/toolbar.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

namespace {
constexpr WORD kDlgWorldMap = 152;
constexpr WORD kToolBarId = 124;
constexpr WORD kStatusBarId = 1;
constexpr WORD kAccelWorld = 105;
constexpr WORD kIdView = 1006;
constexpr int kCell = kWorldCell;
// Limits of the map's drawing area in pixels. The constructor applies them to a remembered size
// and also hands them to the layout.
constexpr int kViewMaxWidth = 640, kViewMaxHeight = 480;
constexpr int kViewMinWidth = 192, kViewMinHeight = 160;
// The popup runs after the right button's message, not inside it.
constexpr UINT WM_WORLD_POPUP = WM_APP + 40;

const COLORREF kBrushFrame = RGB(128, 0, 255);
const COLORREF kRangeFrame = RGB(255, 0, 128);
const COLORREF kEventFrame = RGB(255, 255, 0);

// The command ids are the ones the menu uses, so UpdateUndoButtons can enable a menu item and its
// button with one id.
const TOOLBARBUTTON kFileButtons[] = {
    TOOLBARBUTTON::Make(STD_FILESAVE, WCMD_SAVE, TBSTYLE_BUTTON, "上書き保存"),
    TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
    TOOLBARBUTTON::Make(STD_UNDO, WCMD_UNDO, TBSTYLE_BUTTON, "元に戻す"),
    TOOLBARBUTTON::Make(STD_REDOW, WCMD_REDO, TBSTYLE_BUTTON, "やり直し"),
    TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
};
// TBSTYLE_CHECKGROUP makes the two buttons exclude each other when pressed. ShowPaletteMode still
// sets both states, because the mode can also change from the space key or a menu command.
const TOOLBARBUTTON kPaletteButtons[] = {
    TOOLBARBUTTON::Make(0, WCMD_TB_CHIPS, TBSTYLE_CHECKGROUP, "マップチップパレット"),
    TOOLBARBUTTON::Make(1, WCMD_TB_EVENTS, TBSTYLE_CHECKGROUP, "イベントパレット"),
};


// Guards lookups in m_Chips: a cell may hold a value that is no index into the list, such as a
// negative one, and OnPaint then leaves that cell showing the background.
int IsChipKind(int32_t k) { return k >= 0 && k < static_cast<int32_t>(WorldMap.m_Chips.size()) ? 1 : 0; }
}  // namespace

cWorldMapWindow::cWorldMapWindow(cWindow* parent, cWindowList* windowList)
    : cDialog(kDlgWorldMap, parent, 1, windowList) {
  // A saved placement wins. Without one the window opens at its parent's position with the largest
  // view, 640 by 480, or at 0,0 when the parent has no window.
  const cWindowPos& pos = EditConfig.m_Windows[kWinWorldMap];
  int width = kViewMaxWidth, height = kViewMaxHeight, x = 0, y = 0;
  if (pos.m_Saved) {
    x = pos.m_X;
    y = pos.m_Y;
    width = GripSize(pos.m_Width, kViewMinWidth, kViewMaxWidth);
    height = GripSize(pos.m_Height, kViewMinHeight, kViewMaxHeight);
  } else if (parent && parent->GetHwnd()) {
    const POINT p = parent->GetWindowPos();
    x = p.x;
    y = p.y;
  }
  SetLayout(width, height, kViewMinWidth, kViewMinHeight, kViewMaxWidth, kViewMaxHeight,
            WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 1, 1, 1, 0, kScrollCtrlHorz | kScrollCtrlVert);
  SetInitialPos(x, y);
  // A newly opened window starts with no unsaved changes, whatever the previous one left in the
  // flag.
  g_bWorldMapModified = 0;
}

// Destroy is called here rather than left to the base class because virtual calls still reach this
// class's WndProc at this point, and its WM_DESTROY branch stores the placement. The popup menu is
// never attached to the window, so the system does not free it and DestroyMenu must.
cWorldMapWindow::~cWorldMapWindow() {
  DeletePalettes();
  Destroy();
  if (GetWorldMapView() == this) SetWorldMapView(nullptr);
  if (m_hPopupMenu) DestroyMenu(m_hPopupMenu);
}

void cWorldMapWindow::DeletePalettes() {
  DeleteOwned(m_pChipPalette);
  DeleteOwned(m_pEventPalette);
}

// ---- initialisation

void cWorldMapWindow::CreateBars() {
  CreateStatusBar(kStatusBarId, "", 1, 1);
  if (HMENU menu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDM_WORLD_MAP))) SetMenu(m_hWnd, menu);
  HWND toolBar = CreateToolBar(kToolBarId);
  // The status bar and menu stay in use without a toolbar; later code tests m_hToolBar before
  // sending to it.
  if (!toolBar) return;
  AddStdToolbarButtons(kFileButtons, static_cast<int>(std::size(kFileButtons)));
  AddToolbarButtons(kPaletteButtons, static_cast<int>(std::size(kPaletteButtons)),
                    "e_bmp\\ToolBar_WorldPalette.bmp");
  SendMessageA(toolBar, TB_AUTOSIZE, 0, 0);
}

void cWorldMapWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SetWorldMapView(this);
  // The map is drawn into the client area; the template's picture only
  // marks the place.
  if (HWND view = GetDlgItem(m_hWnd, kIdView)) ShowWindow(view, SW_HIDE);
  CreateBars();
  // The bars and the menu exist by now, so the client size is set with them in place and m_Usable
  // can be read for the canvas.
  SetClientSize(m_InitClient.Width(), m_InitClient.Height());
  // A bitmap needs at least one pixel each way, so an empty usable area still gives a 1 by 1
  // canvas.
  m_Canvas.Create(std::max<int64_t>(1, m_Usable.Width()), std::max<int64_t>(1, m_Usable.Height()), 32, 0);
  m_Canvas.MakeFont("ＭＳ ゴシック", 0, 10);
  SetScrollRanges();
  TakeScrollPositions();
  m_hPopupMenu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDM_WORLD_POPUP));
  AddAccelerator(m_hWnd, kAccelWorld);
  // From here OnPaint and OnIdle do their work. The canvas and the origin they rely on are ready
  // by now.
  SetInitialised(1);
  ShowPaletteMode(g_WorldEditState.m_nPaletteMode);
  UpdateUndoButtons();
  OnPaint();
}

// ---- the rules' view

void cWorldMapWindow::ShowPaletteMode(int mode) {
  const int events = mode == WORLD_MODE_EVENTS;
  CheckMenuItem(WCMD_MODE_CHIPS, !events);
  CheckMenuItem(WCMD_MODE_EVENTS, events);
  if (m_hToolBar) {
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, WCMD_TB_CHIPS, MAKELPARAM(!events, 0));
    SendMessageA(m_hToolBar, TB_CHECKBUTTON, WCMD_TB_EVENTS, MAKELPARAM(events, 0));
  }
  if (events)
    OpenEventPalette();
  else
    OpenChipPalette();
}

// Swaps the event palette for the chip palette. One that still has a window is kept, so choosing
// the current mode again does not move or rebuild it; an object left without a window is replaced.
void cWorldMapWindow::OpenChipPalette() {
  DeleteOwned(m_pEventPalette);
  if (m_pChipPalette && m_pChipPalette->GetHwnd()) return;
  DeleteOwned(m_pChipPalette);
  m_pChipPalette = new (std::nothrow) cWorldChipPalette(this, m_lpWindowList);
  if (!m_pChipPalette) {
    OutOfMemory();
    return;
  }
  // SW_SHOWNOACTIVATE leaves the keyboard focus where it was, so switching modes from the map does
  // not take the keys away from it.
  m_pChipPalette->CreateModeless(0, SW_SHOWNOACTIVATE);
}

void cWorldMapWindow::OpenEventPalette() {
  DeleteOwned(m_pChipPalette);
  if (m_pEventPalette && m_pEventPalette->GetHwnd()) return;
  DeleteOwned(m_pEventPalette);
  m_pEventPalette = new (std::nothrow) cWorldEventPalette(this, m_lpWindowList);
  if (!m_pEventPalette) {
    OutOfMemory();
    return;
  }
  m_pEventPalette->CreateModeless(0, SW_SHOWNOACTIVATE);
}

void cWorldMapWindow::RefreshPalette() {
  if (m_pChipPalette && m_pChipPalette->GetHwnd()) m_pChipPalette->OnPaint();
  if (m_pEventPalette && m_pEventPalette->GetHwnd()) m_pEventPalette->RedrawList();
}

void cWorldMapWindow::UpdateUndoButtons() {
  // Availability is asked from the history each time, so this has to be called after a change to
  // the history for the menu and toolbar to follow.
  const struct {
    int command, enabled;
  } states[] = {{WCMD_UNDO, g_WorldEditState.CanUndo()}, {WCMD_REDO, g_WorldEditState.CanRedo()}};
  for (const auto& s : states) {
    if (HMENU menu = m_hWnd ? GetMenu(m_hWnd) : nullptr)
      EnableMenuItem(menu, static_cast<UINT>(s.command), MF_BYCOMMAND | (s.enabled ? MF_ENABLED : MF_GRAYED));
    if (m_hToolBar) SendMessageA(m_hToolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(s.command), MAKELPARAM(s.enabled, 0));
  }
}

void cWorldMapWindow::FocusMap() {
  if (m_hWnd) SetFocus(m_hWnd);
}

void cWorldMapWindow::ShowWorldWindows(int show) {
  Show(show);
  if (m_pChipPalette) m_pChipPalette->Show(show);
  if (m_pEventPalette) m_pEventPalette->Show(show);
}

// Runs the event dialog on the caller's event and returns its result, 0 also for a null event or
// when memory runs out. The event palette calls it too, with a pointer into the template list, so
// that list must not be resized while the dialog is up.
int cWorldMapWindow::EditEvent(cWorldEvent* event) {
  if (!event) return 0;
  DeleteOwned(m_pEventDialog);
  m_pEventDialog = new (std::nothrow) cWorldEventDialog(this, m_lpWindowList, event);
  if (!m_pEventDialog) {
    OutOfMemory();
    return 0;
  }
  // The dialog holds the window and its palette as every modal one does.
  const int ok = static_cast<int>(m_pEventDialog->DoModal(0));
  DeleteOwned(m_pEventDialog);
  if (m_hWnd) SetActiveWindow(m_hWnd);
  // The edited event may be a map event or a template, so both the palette and the map are
  // redrawn.
  RefreshPalette();
  OnPaint();
  return ok;
}

int cWorldMapWindow::RunSettingsDialog() {
  DeleteOwned(m_pSettingsDialog);
  m_pSettingsDialog = new (std::nothrow) cWorldMapSettingsDialog(this, m_lpWindowList);
  if (!m_pSettingsDialog) {
    OutOfMemory();
    return 0;
  }
  // Hidden, the window and its palette take nothing meanwhile; each comes
  // back as usable as it was.
  ShowWorldWindows(0);
  const int ok = static_cast<int>(m_pSettingsDialog->DoModal(0));
  DeleteOwned(m_pSettingsDialog);
  ShowWorldWindows(1);
  if (m_hWnd) SetActiveWindow(m_hWnd);
  return ok;
}

void cWorldMapWindow::ApplyMapSize() {
  // The ranges go first: a smaller range can make a scroll bar pull its position back, and the
  // origin must be read after that.
  SetScrollRanges();
  TakeScrollPositions();
}

void cWorldMapWindow::ReloadBackground() {
  if (WorldMap.m_BgImage.empty()) return;
  // The file names are set up from the stage and the map before the load. With no picture named,
  // the function has returned and the bitmap loaded earlier stays.
  NameVariableToolBitmaps(Stage, WorldMap);
  LoadToolBitmap(TOOLBMP_WORLD_BACK);
}

void cWorldMapWindow::CloseWindow() {
  // Posted, not sent, so a command that asks for the close finishes before WM_CLOSE runs and asks
  // about saving.
  if (m_hWnd) PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
}

// ---- popup

HMENU cWorldMapWindow::PreparePopup() {
  HMENU popup = m_hPopupMenu ? GetSubMenu(m_hPopupMenu, 0) : nullptr;
  if (!popup) return nullptr;
  // Reads the cursor cell at the top of g_MapCursor, which ShowPopup has just pushed; the six
  // items are enabled by what can be done on that cell.
  const MENUPOS& cell = *g_MapCursor.m_lpCur;
  const cWorldPopupStates s = PrepareWorldPopup(cell.nCol, cell.nRow);
  const struct {
    int command, enabled;
  } items[] = {{WPOP_EDIT, s.bEdit},   {WPOP_CUT, s.bCut}, {WPOP_COPY, s.bCopy},
               {WPOP_PASTE, s.bPaste}, {WPOP_NEW, s.bNew}, {WPOP_DELETE, s.bDelete}};
  for (const auto& i : items)
    EnableMenuItem(popup, static_cast<UINT>(i.command), MF_BYCOMMAND | (i.enabled ? MF_ENABLED : MF_GRAYED));
  return popup;
}

void cWorldMapWindow::ShowPopup() {
  // The cell stays as it is for the command, whatever the mouse does meanwhile.
  g_MapCursor.Push(1);
  HMENU popup = PreparePopup();
  POINT p = {};
  GetCursorPos(&p);
  int command = 0;
  if (popup) {
    SetForegroundWindow(m_hWnd);
    // TPM_RETURNCMD gives the chosen id back as the result instead of sending WM_COMMAND, and 0
    // means the menu was dismissed. The command can thus run below while the pushed cell still
    // holds.
    command = TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, p.x, p.y, 0, m_hWnd, nullptr);
    // Together with SetForegroundWindow this is the usual Win32 pattern that lets the menu close
    // properly when the user clicks elsewhere.
    PostMessageA(m_hWnd, WM_NULL, 0, 0);
  }
  // Copied by value, so the command works on fixed numbers even if the cursor stack changes while
  // it runs.
  const MENUPOS cell = *g_MapCursor.m_lpCur;
  if (command) RunWorldPopupCommand(command, cell.nCol, cell.nRow);
  g_MapCursor.Pop(2);
  OnPaint();
}

// ---- messages

void cWorldMapWindow::SetScrollRanges() { SetCellScrollRanges(WorldMap.m_Width, WorldMap.m_Height, kCell); }

// Copies the scroll bars' positions into the origin used for drawing and hit tests. It must follow
// each scroll or range change, or clicks and picture would disagree.
void cWorldMapWindow::TakeScrollPositions() {
  const POINT origin = GetScrollOrigin();
  m_nOriginX = origin.x;
  m_nOriginY = origin.y;
}

// Turns a point of the drawing area into the cursor's map cell and that cell's pixel corner. If a
// cell were 32 pixels and the origin column 3, x = 70 would give column 3 + 2 = 5 and nX = 64.
// Points outside are pulled to the nearest edge first, so a negative x gives the first visible
// column. The result is bounded by the view, not by the map's size.
void cWorldMapWindow::SetCursorCell(int x, int y) {
  x = std::clamp<int64_t>(x, 0, std::max<int64_t>(0, m_Usable.Width() - 1));
  y = std::clamp<int64_t>(y, 0, std::max<int64_t>(0, m_Usable.Height() - 1));
  MENUPOS& cell = *g_MapCursor.m_lpCur;
  cell.nCol = m_nOriginX + x / kCell;
  cell.nRow = m_nOriginY + y / kCell;
  cell.nX = x / kCell * kCell;
  cell.nY = y / kCell * kCell;
}

void cWorldMapWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: a point left of or above the client area arrives as a
  // negative 16-bit value and would otherwise become a large positive one.
  SetCursorCell(static_cast<short>(LOWORD(lParam)) - m_Usable.left, static_cast<short>(HIWORD(lParam)) - m_Usable.top);
  int action = WORLD_MOUSE_MOVE;
  switch (message) {
    case WM_LBUTTONDOWN: action = WORLD_MOUSE_LDOWN; break;
    case WM_LBUTTONUP: action = WORLD_MOUSE_LUP; break;
    case WM_RBUTTONDOWN: action = WORLD_MOUSE_RDOWN; break;
    case WM_RBUTTONUP: action = WORLD_MOUSE_RUP; break;
    default: break;
  }
  const MENUPOS& cell = *g_MapCursor.m_lpCur;
  // The cursor cell is set before this call, so the rules and the next repaint see the same cell.
  WorldMapMouse(action, (wParam & MK_LBUTTON) ? 1 : 0, cell.nCol, cell.nRow);
  // A right click in event mode opens the popup on its cell.
  if (action == WORLD_MOUSE_RUP && g_WorldEditState.m_nPaletteMode == WORLD_MODE_EVENTS &&
      GetActiveWindow() == m_hWnd)
    PostMessageA(m_hWnd, WM_WORLD_POPUP, 0, 0);
}

void cWorldMapWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  RunWorldMapCommand(LOWORD(wParam));
  if (m_hWnd) OnPaint();
}

// Follows a range drag once the pointer has left the drawing area, where mouse messages no longer
// reach the window. With the right button up, the range ends at the nearest edge cell; with it
// held, the map scrolls.
void cWorldMapWindow::OnIdle() {
  if (!IsInitialised() || !m_hWnd) return;
  UpdateMouse(1, MOUSE_ALL);
  cWorldEditState& s = g_WorldEditState;
  if (!s.m_bDragging) return;
  const int outside = m_Mouse.x < 0 || m_Mouse.y < 0 || m_Mouse.x >= m_Usable.Width() || m_Mouse.y >= m_Usable.Height();
  if (!outside) return;
  SetCursorCell(m_Mouse.x, m_Mouse.y);
  const MENUPOS& cell = *g_MapCursor.m_lpCur;
  if (!m_Mouse.bRight) {
    EndWorldRange(cell.nCol, cell.nRow);
  } else {
    int h = m_nOriginX, v = m_nOriginY;
    AutoScroll(&h, &v);
    // The origin is read back from the scroll bars after AutoScroll, and the cursor cell is worked
    // out again because the same pointer position now lies over another cell.
    TakeScrollPositions();
    SetCursorCell(m_Mouse.x, m_Mouse.y);
  }
  OnPaint();
}

void cWorldMapWindow::StorePlacement() {
  const POINT p = GetWindowPos();
  // Saves the window's position but the drawing area's size, which is what the constructor hands
  // to SetLayout as width and height.
  EditConfig.m_Windows[kWinWorldMap].Set(p.x, p.y, m_Usable.Width(), m_Usable.Height());
  SaveEditConfig();
}

int cWorldMapWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // This part runs before DefWndProc, while the handle and m_Usable still describe the window.
  if (message == WM_DESTROY) {
    // The palettes go first, so that the window list they leave shows nothing
    // of theirs when it is given back to the other windows; the placements
    // are written at once.
    cEditConfigSaveScope saves;
    DeletePalettes();
    StorePlacement();
    g_WorldEditState.ClearHistory();
    if (GetWorldMapView() == this) SetWorldMapView(nullptr);
  }
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      g_nFrontWindow = 0;
      // This comes last in the branch: handled is a local, so nothing of this object is read after
      // the main window has been told.
      if (g_pMainEditWindow) g_pMainEditWindow->OnWorldMapClosed();
      return handled;
    case WM_SIZE:
      if (IsIconic(hwnd)) return 1;
      // The canvas is rebuilt to the new size, so its font has to be made again. The ranges follow
      // because they depend on how much of the map fits.
      m_Canvas.Create(std::max<int64_t>(1, m_Usable.Width()), std::max<int64_t>(1, m_Usable.Height()), 32, 0);
      m_Canvas.MakeFont("ＭＳ ゴシック", 0, 10);
      SetScrollRanges();
      TakeScrollPositions();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      TakeScrollPositions();
      break;
    case WM_CLOSE:
      // When AskSaveWorldMap returns 0 the window stays open.
      if (AskSaveWorldMap()) {
        // Its palettes go before it, each saving its placement, and then it
        // saves its own: one save for the three.
        cEditConfigSaveScope saves;
        Close(0);
      }
      return 1;
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) break;
      WorldSetPaletteMode(g_WorldEditState.m_nPaletteMode == WORLD_MODE_CHIPS ? WORLD_MODE_EVENTS : WORLD_MODE_CHIPS);
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of wParam internally, so they are masked off before the
      // comparison.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return handled;
      // The window itself is not minimised: the editor goes to the taskbar.
      m_bMinimised = 1;
      ShowWorldWindows(0);
      ShowWindow(g_FrameWindow.GetHwnd(), SW_MINIMIZE);
      return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnMouse(message, wParam, lParam);
      break;
    case WM_WORLD_POPUP:
      ShowPopup();
      return 1;
    default:
      return handled;
  }
  // Messages that left the switch by break share this repaint; those that returned earlier are not
  // redrawn here.
  if (m_hWnd) OnPaint();
  return 1;
}

// ---- drawing

void cWorldMapWindow::DrawEvents() {
  cGdiBitmap& c = m_Canvas;
  const cGdiBitmap& sheet = g_ToolBitmaps[TOOLBMP_WORLD_EVENT];
  for (const cWorldEvent& e : WorldMap.m_Events) {
    // An event's first page gives its picture and number, so one without pages has nothing to
    // draw.
    if (e.m_Pages.empty()) continue;
    const cWorldEventEntry& page = e.m_Pages.front();
    // The 16 by 16 icon sits 15 pixels right and 1 down from its cell's corner. An event two
    // columns right of the origin starts at 2 * kCell + 15.
    const int x = (e.m_EvX - m_nOriginX) * kCell + 15, y = (e.m_EvY - m_nOriginY) * kCell + 1;
    if (x + 16 < 0 || y + 16 < 0 || x >= c.m_nWidth || y >= c.m_nHeight) continue;
    c.StretchBlt(x, y, 16, 16, sheet, WorldEventColumn(page.m_WorldNo) * kCell, page.m_EntryGraphic * kCell, kCell,
                 kCell, 0);
    c.SetPen(PS_SOLID, 1, kEventFrame);
    c.FrameRect(x - 1, y - 1, 17, 17);
    c.DeletePen();
    if (page.m_EntryType == 0 && page.m_WorldNo != 0) {
      char text[16];
      // 16 bytes hold the longest 32-bit number, 11 characters with its sign, and the terminator.
      snprintf(text, sizeof(text), "%d", page.m_WorldNo);
      c.PutText(x + WorldNumberOffset(page.m_WorldNo), y, text, RGB(255, 255, 255), TRANSPARENT);
    }
  }
}

void cWorldMapWindow::DrawCursor() {
  const cWorldEditState& s = g_WorldEditState;
  const MENUPOS& cell = *g_MapCursor.m_lpCur;
  cGdiBitmap& c = m_Canvas;
  if (s.m_bDragging) {
    // The frame includes both end cells whichever way the drag went. Dragging from column 7 to
    // column 4 gives left = 4 and w = 3 + 1 = 4.
    const int left = std::min(cell.nCol, s.m_nDragX), top = std::min(cell.nRow, s.m_nDragY);
    const int w = std::abs(cell.nCol - s.m_nDragX) + 1, h = std::abs(cell.nRow - s.m_nDragY) + 1;
    c.SetPen(PS_SOLID, 2, kRangeFrame);
    c.FrameRect((left - m_nOriginX) * kCell, (top - m_nOriginY) * kCell, w * kCell, h * kCell);
  } else if (!s.m_bRange) {
    c.SetPen(PS_SOLID, 2, kBrushFrame);
    c.FrameRect((cell.nCol - m_nOriginX) * kCell, (cell.nRow - m_nOriginY) * kCell, s.m_nBrushWidth * kCell,
                s.m_nBrushHeight * kCell);
  }
  c.DeletePen();
}

// Draws back to front: colour, picture, chips, events, grid, cursor. Commands call it directly as
// well, so it takes the window's DC with GetDC instead of relying on a paint message.
void cWorldMapWindow::OnPaint() {
  if (!IsInitialised() || !m_hWnd || !m_Canvas.GetDC()) return;
  cGdiBitmap& c = m_Canvas;
  c.Fill(g_GdiPalette[std::clamp(WorldMap.m_BgColor, 0, 255)]);
  const cGdiBitmap& back = g_ToolBitmaps[TOOLBMP_WORLD_BACK];
  if (WorldMap.m_UseBgImage && back.GetDC()) {
    // The picture scrolls with the map; beyond its edges the colour shows.
    const int sx = m_nOriginX * kCell, sy = m_nOriginY * kCell;
    // Cuts the copy to what is left of the picture after scrolling. On a 640 pixel canvas, an 800
    // pixel picture scrolled by 320 gives min(640, 480) = 480; scrolled past its end, the value is
    // zero or less and the copy is skipped.
    const int w = std::min(c.m_nWidth, back.m_nWidth - sx), h = std::min(c.m_nHeight, back.m_nHeight - sy);
    if (w > 0 && h > 0) c.Blt(0, 0, w, h, back, sx, sy, 1);
  }
  const cGdiBitmap& chips = g_ToolBitmaps[TOOLBMP_WORLD_CHIP];
  // The extra column and row cover a cell cut by the edge: a canvas 3.5 cells wide gives 3 + 1 = 4
  // columns.
  const int columns = c.m_nWidth / kCell + 1, rows = c.m_nHeight / kCell + 1;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int x = m_nOriginX + column, y = m_nOriginY + row;
      if (!IsWorldCell(x, y)) continue;
      const int32_t kind = WorldMap.m_Cells.At(WorldMap.CellIndex(x, y));
      if (!IsChipKind(kind)) continue;
      // The chip's image number counts along the sheet's rows. With five columns, image 13 lies at
      // column 13 % 5 = 3 and row 13 / 5 = 2.
      const int image = WorldMap.m_Chips.At(kind).m_ChipImage;
      c.Blt(column * kCell, row * kCell, kCell, kCell, chips, image % kChipPaletteColumns * kCell,
            image / kChipPaletteColumns * kCell, 0);
    }
  DrawEvents();
  c.DrawGrid(0, 0, c.m_nWidth, c.m_nHeight, kCell, kCell, RGB(255, 255, 255));
  DrawCursor();
  char text[64];
  snprintf(text, sizeof(text), "座標 (%d,%d)", g_MapCursor.m_lpCur->nCol, g_MapCursor.m_lpCur->nRow);
  ShowStatusText(m_hStatusBar, SB_SIMPLEID, text);
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  BitBlt(dc, m_Usable.left, m_Usable.top, c.m_nWidth, c.m_nHeight, c.GetDC(), 0, 0, SRCCOPY);
  ReleaseDC(m_hWnd, dc);
}
