/*
 * Ties the palette rules to a real window: user input becomes calls on cPaletteRules, and the
 * result is drawn as a grid of cells. WndProc lets the framework dispatch a message first, then
 * adds its own handling and repaints when the message was handled. The scroll bar holds the view
 * position and m_nTopRow is a copy of it, which both hit testing and OnPaint use. Selection, pen,
 * right-click mode and clipboard are global state shared with the sibling window of the other
 * scope, so changes to them also update or redraw that window.
 */
#include "editor/main/palette_window.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/main/input_dialogs.h"
#include "editor/main/main_commands.h"
#include "editor/main/status_bar_win.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "editor/objects/data_move_dialog.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/prop_sheet.h"
#include "editor/toolkit/toolbar.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

namespace {
constexpr WORD kDlgPalette = 103;
constexpr WORD kMenuPalette = 168;
constexpr WORD kMenuPalettePopup = 179;
constexpr WORD kToolBarId = 122;
constexpr WORD kStatusBarId = 1;
constexpr WORD kAccelMain = 105;
constexpr WORD kIdPicture = 1006;
// Rows of cells drawn at most: the drawing area's highest.
constexpr int kMostRows = kPaletteMaxHeight / kPaletteCell;
constexpr int kGap = 8;

const char* const kCaptions[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};

const TOOLBARBUTTON kPenButtons[] = {
    TOOLBARBUTTON::Make(0, CMD_PEN_NORMAL, TBSTYLE_CHECKGROUP, "普通"),
    TOOLBARBUTTON::Make(1, CMD_PEN_LINE, TBSTYLE_CHECKGROUP, "直線"),
    TOOLBARBUTTON::Make(2, CMD_PEN_RECT, TBSTYLE_CHECKGROUP, "矩形"),
    TOOLBARBUTTON::Make(3, CMD_PEN_FILL, TBSTYLE_CHECKGROUP, "塗り潰し"),
    TOOLBARBUTTON::Make(4, CMD_PEN_PARAMETERS, TBSTYLE_CHECKGROUP, "パラメーターの編集"),
};
const TOOLBARBUTTON kRightClickButtons[] = {
    TOOLBARBUTTON::Make(0, CMD_RCLICK_EDITS, TBSTYLE_CHECKGROUP, "右クリックでパレットデータの編集"),
    TOOLBARBUTTON::Make(1, CMD_RCLICK_MENU, TBSTYLE_CHECKGROUP, "右クリックでメニュー"),
};

// The main window's keys (table 105) that reach a palette window go on to it.
const int kPopupItems[] = {CMD_ENTRY_EDIT,   CMD_ENTRY_CUT,         CMD_ENTRY_COPY,        CMD_ENTRY_PASTE,
                           CMD_ENTRY_INSERT, CMD_ENTRY_INSERT_COPY, CMD_ENTRY_APPEND_COPY, CMD_ENTRY_APPEND,
                           CMD_ENTRY_DELETE};

// The six saved positions alternate between scopes, hence the step of 2: kind 2 of the common
// palette is kWinCommonBlocks + 4. The clamp keeps a bad kind inside the table.
int WindowIndex(int stage, int kind) { return (stage ? kWinStageBlocks : kWinCommonBlocks) + 2 * std::clamp(kind, 0, 2); }

// If the system call fails, r keeps its preset 1024 x 768, so callers get a usable rectangle
// either way.
RECT WorkArea() {
  RECT r = {0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// TB_CHECKBUTTON sets the state without sending WM_COMMAND, so syncing buttons from OnCommand does
// not loop back into it. A window without a tool bar is skipped.
void CheckButton(HWND toolBar, int command, int pressed) {
  if (!toolBar) return;
  SendMessageA(toolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(TRUE, 0));
  SendMessageA(toolBar, TB_CHECKBUTTON, static_cast<WPARAM>(command), MAKELPARAM(pressed ? TRUE : FALSE, 0));
}
}  // namespace

cPaletteWindow::cPaletteWindow(cMainEditWindow* main, cWindowList* windowList, int stage, int kind)
    : cDialog(kDlgPalette, main, 1, windowList), cPaletteRules(stage, kind), m_pMain(main) {
  m_pWindowPos = &EditConfig.m_Windows[WindowIndex(m_bStage, m_nKind)];
  int height = kPaletteMaxHeight, x = 0, y = 0;
  if (m_pWindowPos->m_Saved) {
    height = GripSize(m_pWindowPos->m_Height, kPaletteMinHeight, kPaletteMaxHeight);
    x = m_pWindowPos->m_X;
    y = m_pWindowPos->m_Y;
  } else if (main && main->GetHwnd()) {
    // Beside the main window; a stage window below its common sibling.
    RECT r = {};
    GetWindowRect(main->GetHwnd(), &r);
    x = r.right + kGap;
    y = r.top + kGap;
    RECT sibling = {};
    // The common window must already have its handle for the offset to apply; otherwise the stage
    // window starts at the same place as its sibling would.
    cPaletteWindow* common = m_bStage ? main->PaletteWindow(0, m_nKind) : nullptr;
    if (common && common->GetHwnd() && GetWindowRect(common->GetHwnd(), &sibling)) y += sibling.bottom - sibling.top;
  }
  // A new window is as high as its rows (FitHeight would make it so), and a
  // window reaching below the work area, which would be pushed up over its
  // sibling, starts shorter.
  if (!m_pWindowPos->m_Saved) height = PaletteFitHeight(GetCount(), kPaletteMaxHeight);
  // The starting, least and greatest width are all kPaletteWidth, so the user can change the
  // height alone.
  auto layout = [this](int h) {
    SetLayout(kPaletteWidth, h, kPaletteWidth, kPaletteMinHeight, kPaletteWidth, kPaletteMaxHeight,
              WS_CAPTION | WS_THICKFRAME, 1, 1, 1, 0, kScrollCtrlVert);
  };
  layout(height);
  // The first layout is needed to learn the outer height, frame included. With a work area ending
  // at 1040, y = 700 and an outer height of 460, below is 120, and a drawing height of 400 is laid
  // out again as 280. The result stops at kPaletteMinHeight, even if the window still reaches too
  // low.
  const int below = y + m_WindowRect.Height() - WorkArea().bottom;
  if (below > 0 && height > kPaletteMinHeight) layout(std::max(kPaletteMinHeight, height - below));
  SetInitialPos(x, y);
}

// Destroy is called here, not left to a base destructor, because a WM_DESTROY it causes must still
// reach this class's WndProc, which stores the position. Destroying the popup root also frees its
// submenu m_hPopupMenu, so that handle needs no call of its own.
cPaletteWindow::~cPaletteWindow() {
  DeleteOwned(m_pBlockSheet);
  DeleteOwned(m_pCharaSheet);
  DeleteOwned(m_pItemSheet);
  Destroy();
  if (m_hPopupRoot) DestroyMenu(m_hPopupRoot);
}

// Same kind, opposite scope. The result can be null, so callers have to test it.
cPaletteWindow* cPaletteWindow::Sibling() const { return m_pMain ? m_pMain->PaletteWindow(!m_bStage, m_nKind) : nullptr; }

cPaletteRules* cPaletteWindow::OtherScope() { return Sibling(); }

// ---- initialisation

void cPaletteWindow::CreateBars() {
  CreateStatusBar(kStatusBarId, "DLG_PLT", 1, 0);
  if (HMENU menu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kMenuPalette))) SetMenu(m_hWnd, menu);
  if (!CreateToolBar(kToolBarId)) return;
  AddToolbarButtons(kPenButtons, static_cast<int>(std::size(kPenButtons)), "e_bmp\\ToolBar_Pen.bmp");
  AddToolbarSeparator();
  AddToolbarButtons(kRightClickButtons, static_cast<int>(std::size(kRightClickButtons)),
                    "e_bmp\\ToolBar_PltEdit.bmp");
  // Sent after both button groups are in, since the bar's size depends on them.
  SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

// SetInitialised comes last: until then OnPaint returns at once, so messages caused by the
// resizing in here draw nothing on a half-built window. The bars must exist before the client size
// is restored and before SetButtonStates runs.
void cPaletteWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SetWindowTextA(m_hWnd, kCaptions[m_bStage][m_nKind]);
  CreateBars();
  // The cells are drawn into the client area; the template's picture only
  // marks the place.
  if (HWND picture = GetDlgItem(m_hWnd, kIdPicture)) ShowWindow(picture, SW_HIDE);
  // The menu and bars changed the frame: the drawing area keeps its size.
  SetClientSize(m_InitClient.Width(), m_InitClient.Height());
  // Created once at the greatest height, so resizing the window never needs a new bitmap; OnPaint
  // copies the part that fits.
  m_Surface.Create(kPaletteWidth, kPaletteMaxHeight, 32, 0);
  SetButtonStates(g_EditHistory.m_nPen, g_EditHistory.m_nRightClickMode);
  Refit();
  AddAccelerator(m_hWnd, kAccelMain);
  m_hPopupRoot = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kMenuPalettePopup));
  // The resource is a menu bar, and its first submenu is what can be tracked as a popup.
  m_hPopupMenu = m_hPopupRoot ? GetSubMenu(m_hPopupRoot, 0) : nullptr;
  SetInitialised(1);
}

// Each button is set explicitly, so exactly the one matching pen ends up pressed. A pen outside 0
// to 4 releases all five.
void cPaletteWindow::SetButtonStates(int pen, int mode) {
  for (int p = 0; p < 5; ++p) CheckButton(m_hToolBar, PenCommand(p), p == pen);
  CheckButton(m_hToolBar, CMD_RCLICK_EDITS, mode == 0);
  CheckButton(m_hToolBar, CMD_RCLICK_MENU, mode == 1);
}

void cPaletteWindow::SyncPenButtons(int pen) {
  for (cPaletteWindow* w : {this, Sibling()})
    if (w) w->SetButtonStates(pen, g_EditHistory.m_nRightClickMode);
}

void cPaletteWindow::SyncRightClickButtons(int mode) {
  for (cPaletteWindow* w : {this, Sibling()})
    if (w) w->SetButtonStates(g_EditHistory.m_nPen, mode);
}

// ---- size

void cPaletteWindow::FitHeight() {
  if (!m_hWnd) return;
  RECT window = {};
  GetWindowRect(m_hWnd, &window);
  // A window pushed above the screen comes back to its top.
  if (window.top < 0) {
    Move(window.left, kGap);
    GetWindowRect(m_hWnd, &window);
  }
  const RECT work = WorkArea();
  // m_Client includes the bars and m_Usable does not, so the difference is their height.
  const int bars = m_Client.Height() - m_Usable.Height();
  // What is left below the window's top for cells: a work area ending at 1040, a top at 100, frame
  // parts of 50 and 8 and bars of 50 leave 832 pixels.
  const int room = work.bottom - window.top - m_Frame.top - m_Frame.bottom - bars;
  const int most = PaletteFitHeight(GetCount(), room);
  m_Layout.nMaxHeight = most;
  // The client limit is derived from the layout, so it has to be worked out again after nMaxHeight
  // changes.
  m_MaxClient = DeriveLayoutRects(m_Layout, ReadWindowMetrics()).MaxClient;
  // This shrinks but never grows the window. With 500 pixels shown and a limit of 384, the client
  // loses 116; a smaller window keeps its height and just gets the new limit.
  if (m_Usable.Height() > most) SetClientSize(m_Client.Width(), m_Client.Height() - (m_Usable.Height() - most));
}

// The height is settled first because the page size is computed from it. The position is read back
// last, as a shorter range can move the bar and m_nTopRow must follow.
void cPaletteWindow::Refit() {
  FitHeight();
  const POINT p = GetWindowPos();
  Move(p.x, p.y);
  cScrollCtrl* bar = GetScrollBar(1);
  if (!bar->GetHwnd()) return;
  bar->SetRange(0, ScrollMax());
  bar->SetPage(std::max(1, DrawHeight() / kPaletteCell));
  TakeScrollPosition();
}

void cPaletteWindow::TakeScrollPosition() {
  cScrollCtrl* bar = GetScrollBar(1);
  m_nTopRow = bar->GetHwnd() ? std::max(0, bar->GetPos()) : 0;
}

// ---- mouse

int cPaletteWindow::IndexAtMouse() const { return IndexAt(m_Mouse.x, m_Mouse.y); }

void cPaletteWindow::SelectAtMouse() {
  SelectIndex(IndexAtMouse());
  // The other window's selection frame goes.
  if (m_pMain) m_pMain->RedrawPalettes();
}

void cPaletteWindow::OnLButtonDown(WPARAM, LPARAM) {
  SelectAtMouse();
  OnPaint();
}

void cPaletteWindow::OnRButtonDown(WPARAM, LPARAM) {
  OnRightClick(IndexAtMouse());
  OnPaint();
}

// A menu command later arrives in OnCommand as an id without an entry, so the entry under the
// mouse is selected before the menu opens. A click past the last entry opens no menu. The items
// are enabled anew on each opening because the same menu serves every entry.
void cPaletteWindow::ShowPopupMenu() {
  SelectAtMouse();
  OnPaint();
  const int i = IndexAtMouse();
  if (!m_hPopupMenu || i < 0 || i >= GetCount()) return;
  for (int id : kPopupItems)
    EnableMenuItem(m_hPopupMenu, static_cast<UINT>(id), MF_BYCOMMAND | (PopupItemEnabled(id, i) ? MF_ENABLED : MF_GRAYED));
  TrackPopup(m_hPopupMenu);
}

// ---- commands

void cPaletteWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  // Tested first, so a key belonging to the main window is passed on and not also tried as a
  // palette command.
  if (IsMainKeyCommand(id)) {
    if (m_pMain && m_pMain->GetHwnd()) SendMessageA(m_pMain->GetHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    return;
  }
  const int pen = PenOfCommand(id);
  if (pen >= 0) {
    // The global state is set before the buttons are synced, since the two sync methods each read
    // the other setting from g_EditHistory.
    g_EditHistory.SetPen(pen);
    SyncPenButtons(pen);
    return;
  }
  if (id == CMD_RCLICK_EDITS || id == CMD_RCLICK_MENU) {
    const int mode = id == CMD_RCLICK_MENU ? 1 : 0;
    g_EditHistory.SetRightClickMode(mode);
    SyncRightClickButtons(mode);
    if (m_pMain) m_pMain->RedrawPalettes();
    return;
  }
  if (!RunEntryCommand(id)) return;
  if (m_pMain) m_pMain->RedrawPalettes();
  OnPaint();
}

int cPaletteWindow::AskCount(int* value) {
  // The dialog holds the other windows while it waits, as every modal one does.
  const POINT p = GetWindowPos();
  // The value leaves out entry 0, so an answer of 20 means a vector of 21 entries.
  return InputValueAt(this, m_lpWindowList, value, 1, 999, "データ数", p.x, p.y);
}

// Works on the current selection, so g_nEditIndex must be set before this step runs.
int cPaletteWindow::BuildDataSheet() { return OpenPaletteDataSheet(this, m_bStage, m_nKind, g_nEditIndex); }

void cPaletteWindow::RunDataMove() {
  const POINT p = GetWindowPos();
  RunDataMoveDialog(this, m_lpWindowList, m_bStage, m_nKind, p.x, p.y);
}

// ---- messages

int cPaletteWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (IsPopupClick() && g_EditHistory.m_nRightClickMode == 1) ShowPopupMenu();
  switch (message) {
    case WM_KEYDOWN:
      if (!m_pMain || !m_pMain->GetHwnd()) break;
      // F5 is the accelerator table's (IsMainKeyCommand): taken here too, a
      // press that the hook hands on from a control of the window would
      // start a second test play.
      if (wParam == VK_SPACE) SendMessageA(m_pMain->GetHwnd(), WM_KEYDOWN, VK_SPACE, lParam);
      if (wParam == VK_F7) SendMessageA(m_pMain->GetHwnd(), WM_COMMAND, CMD_KEY_WHOLE_GAME, 0);
      handled = 1;
      break;
    case WM_DESTROY:
      if (m_pWindowPos) {
        // The framework has let go of the handle by now: the window's own.
        RECT r = {};
        GetWindowRect(hwnd, &r);
        // The size stored is that of the drawing area, not of the window, because the constructor
        // takes m_Height back as a drawing height.
        m_pWindowPos->Set(r.left, r.top, m_Usable.Width(), m_Usable.Height());
        SaveEditConfig();
      }
      return handled;
    case WM_SIZE: {
      if (IsIconic(hwnd)) return 1;
      // Grown to show the last rows: the view scrolls back so that they end
      // at its bottom.
      const int most = m_Layout.nMaxHeight;
      // With a limit of 640, a height of 320 and top row 12, 320 + 384 reaches the limit and the
      // top row becomes (640 - 320) / 32 = 10. With top row 5 the sum is 480 and the view stays.
      if (DrawHeight() + m_nTopRow * kPaletteCell >= most) {
        m_nTopRow = std::max(0, (most - DrawHeight()) / kPaletteCell);
        if (GetScrollBar(1)->GetHwnd()) GetScrollBar(1)->SetPos(m_nTopRow);
      }
      if (GetScrollBar(1)->GetHwnd()) GetScrollBar(1)->SetPage(std::max(1, DrawHeight() / kPaletteCell));
      handled = 1;
      break;
    }
    case WM_CLOSE:
      // The main window alone shows and hides the palettes.
      return 1;
    case WM_VSCROLL:
      TakeScrollPosition();
      handled = 1;
      break;
    case WM_MOUSEWHEEL:
      if (GetScrollBar(1)->GetHwnd()) GetScrollBar(1)->ScrollBy(PaletteWheelRows(wParam));
      // Read back from the bar instead of being added up here, so m_nTopRow cannot drift from the
      // position the bar really took.
      TakeScrollPosition();
      handled = 1;
      break;
    default:
      break;
  }
  if (!handled) return 0;
  OnPaint();
  return 1;
}

// ---- drawing

void cPaletteWindow::OnPaint() {
  if (!IsInitialised() || !m_hWnd) return;
  cGdiBitmap& b = m_Surface;
  HDC dc = b.GetDC();
  if (!dc) return;
  BitBlt(dc, 0, 0, b.m_nWidth, b.m_nHeight, nullptr, 0, 0, BLACKNESS);
  const int first = m_nTopRow * kPaletteColumns;
  // No more than 30 rows, or 240 entries, fit on the surface.
  const int end = std::min(GetCount(), first + kMostRows * kPaletteColumns);
  for (int i = first; i < end; ++i) {
    const size_t at = static_cast<size_t>(i);
    // With m_nTopRow = 2, first is 16, so entry 27 is the 11th after it and lands at x = 96, y =
    // 32.
    const int x = (i - first) % kPaletteColumns * kPaletteCell, y = (i - first) / kPaletteColumns * kPaletteCell;
    if (m_pBlocks) DrawBlockGraphic((*m_pBlocks)[at], &b, x, y, 0);
    if (m_pCharas) DrawCharaGraphic((*m_pCharas)[at], &b, x, y, 0);
    if (m_pItems) DrawItemGraphic((*m_pItems)[at], &b, x, y, 0);
  }
  auto cellX = [](int i) { return i % kPaletteColumns * kPaletteCell; };
  // Rows scrolled off the top give a negative y, such as -64 for entry 3 at top row 2; GDI clips
  // such a frame away.
  auto cellY = [this](int i) { return (i / kPaletteColumns - m_nTopRow) * kPaletteCell; };
  if (g_nEditScope == m_bStage && g_nEditIndex != -1 && b.SetPen(PS_SOLID, 2, RGB(255, 255, 255)))
    b.FrameRect(cellX(g_nEditIndex) + 1, cellY(g_nEditIndex) + 1, kPaletteCell - 2, kPaletteCell - 2);
  const cPaletteClipboard& clip = g_EditHistory.m_Clipboard;
  // Kind and scope must both match, so the dotted frame appears just in the window the entry was
  // copied from.
  if (clip.Holds(m_nKind) && clip.m_bCopyStage == m_bStage && b.SetPen(PS_DOT, 1, RGB(255, 255, 255)))
    b.FrameRect(cellX(clip.m_nCopyIndex), cellY(clip.m_nCopyIndex), kPaletteCell - 1, kPaletteCell - 1);
  b.DeletePen();
  if (HDC window = ::GetDC(m_hWnd)) {
    // Copying into m_Usable alone leaves the bars untouched and cuts off surface rows below the
    // visible height.
    BitBlt(window, m_Usable.left, m_Usable.top, m_Usable.Width(), m_Usable.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(m_hWnd, window);
  }
  // The idle step repaints the palettes after every message: a text set
  // again would repaint the bar and bring the idle step back at once.
  ShowStatusText(m_hStatusBar, SB_SIMPLEID, StatusText().c_str());
}

// ---- the main window's hook

cDialog* CreatePaletteWindow(cMainEditWindow* main, int scope, int kind) {
  cPaletteWindow* w = new (std::nothrow) cPaletteWindow(main, main ? main->GetWindowList() : nullptr, scope, kind);
  if (!w) {
    OutOfMemory();
    return nullptr;
  }
  w->CreateModeless(0, 0);
  // An object whose window could not be created is deleted here, so a non-null result has a
  // handle.
  if (w->GetHwnd()) return w;
  delete w;
  return nullptr;
}
