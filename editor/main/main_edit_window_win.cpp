/*
 * Runs the main editing window: it builds the bars, turns window messages into map edits,
 * scrolling and commands, and shows or hides the tool windows that go with the current layer.
 * WndProc passes a message to the framework first, then acts on it, and the cases that break out
 * of its switch end in a repaint. Commands go from OnCommand to RunMainCommand, which comes back
 * through the cMainEditorView methods. The map is drawn into m_MapBuffer and copied to the client
 * area beside the bars. Window placements and shown flags live in EditConfig, the layer and the
 * open flag in g_EditHistory. The constructor registers the window as the history's view and the
 * destructor takes it out again.
 */
#include "editor/main/main_edit_window.h"

#include <commctrl.h>

#include <algorithm>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_globals.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_commands.h"
#include "editor/main/map_edit.h"
#include "editor/main/palette_window.h"
#include "editor/main/stage_files.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/main/window_hooks.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/file_helpers_win.h"
#include "editor/toolkit/modal_scope_win.h"
#include "editor/toolkit/prop_sheet.h"
#include "editor/toolkit/report_once.h"
#include "editor/toolkit/toolbar.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"

cMainEditWindow* g_pMainEditWindow = nullptr;

namespace {
constexpr WORD kDlgMainEdit = 104;
constexpr WORD kIconEditor = 103;
constexpr WORD kMenuMain = 128;
constexpr WORD kToolBarId = 124;
constexpr WORD kStatusBarId = 1;
constexpr WORD kAccelMain = 105;
constexpr WORD kIdView = 1006;
constexpr int kCell = 32;
// The view shows at most 20 x 15 cells, at least 12 x 5.
constexpr int kViewMaxWidth = 640, kViewMaxHeight = 480;
constexpr int kViewMinWidth = 384, kViewMinHeight = 160;
constexpr int kDefaultX = 50, kDefaultY = 50;

const TOOLBARBUTTON kFileButtons[] = {
    TOOLBARBUTTON::Make(STD_FILENEW, CMD_NEW, TBSTYLE_BUTTON, "新規作成"),
    TOOLBARBUTTON::Make(STD_FILEOPEN, CMD_OPEN, TBSTYLE_BUTTON, "開く"),
    TOOLBARBUTTON::Make(STD_FILESAVE, CMD_SAVE, TBSTYLE_BUTTON, "上書き保存"),
    TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
    TOOLBARBUTTON::Make(STD_UNDO, CMD_UNDO, TBSTYLE_BUTTON, "元に戻す"),
    TOOLBARBUTTON::Make(STD_REDOW, CMD_REDO, TBSTYLE_BUTTON, "やり直し"),
    TOOLBARBUTTON::Make(0, 0, TBSTYLE_SEP, ""),
};
// The ids must stay consecutive and in layer order, since LayerToolbarButton computes them from
// the layer number. As a check group, pressing one releases the others.
const TOOLBARBUTTON kPaletteButtons[] = {
    TOOLBARBUTTON::Make(0, CMD_TOOL_BLOCK, TBSTYLE_CHECKGROUP, "ブロックパレット"),
    TOOLBARBUTTON::Make(1, CMD_TOOL_CHARA, TBSTYLE_CHECKGROUP, "キャラパレット"),
    TOOLBARBUTTON::Make(2, CMD_TOOL_ITEM, TBSTYLE_CHECKGROUP, "アイテムパレット"),
};
const TOOLBARBUTTON kTestPlayButtons[] = {
    TOOLBARBUTTON::Make(0, CMD_TOOL_TEST_PLAY, TBSTYLE_BUTTON, "テストプレイ"),
    TOOLBARBUTTON::Make(1, CMD_TOOL_WHOLE_GAME, TBSTYLE_BUTTON, "ゲーム全体のテストプレイ"),
};

// Height on screen in pixels, or 0 for a null handle or a failed query: a window from y 100 to 123
// gives 23.
int WindowHeight(HWND hwnd) {
  RECT r = {};
  return hwnd && GetWindowRect(hwnd, &r) ? r.bottom - r.top : 0;
}

// A slot may be empty, or its window not yet created or already destroyed; both are passed over,
// so callers needn't test.
void ShowSlot(cDialog* window, int show) {
  if (window && window->GetHwnd()) window->Show(show);
}

// Kept apart from the window: a stage opened while the game runs builds the
// main window anew.
ACTIVENOTE s_TestPlayWindow;

}  // namespace

cMainEditWindow::cMainEditWindow(cWindow* owner, cWindowList* windowList)
    : cDialog(kDlgMainEdit, owner, 1, windowList) {
  const cWindowPos& pos = EditConfig.m_Windows[kWinMain];
  int width = kViewMaxWidth, height = kViewMaxHeight, x = kDefaultX, y = kDefaultY;
  // Without a saved placement the window opens at (50, 50) with the full 640 x 480 view. Saved
  // sizes go through GripSize together with the allowed limits.
  if (pos.m_Saved) {
    x = pos.m_X;
    y = pos.m_Y;
    // Sizes that the grip left a pixel short of the largest were stored too.
    width = GripSize(pos.m_Width, kViewMinWidth, kViewMaxWidth);
    height = GripSize(pos.m_Height, kViewMinHeight, kViewMaxHeight);
  }
  SetLayout(width, height, kViewMinWidth, kViewMinHeight, kViewMaxWidth, kViewMaxHeight,
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME, 1, 1, 1, 0, kScrollCtrlHorz | kScrollCtrlVert);
  SetInitialPos(x, y);
  g_nFrontWindow = 0;
  // From here on View() in the command map reaches this object, although its window handle doesn't
  // exist yet. That is why services such as UpdateTitle and FocusMain test m_hWnd.
  g_EditHistory.SetView(this);
}

cMainEditWindow::~cMainEditWindow() {
  // The windows closed below tell no one that they closed: the window they
  // would tell is going.
  if (g_pMainEditWindow == this) g_pMainEditWindow = nullptr;
  // The tool windows go while the window that owns them still exists. Destroy() is called here and
  // not left to a base destructor, because WM_DESTROY must still reach this class's WndProc, which
  // stores the placement.
  DeleteToolWindows();
  Destroy();
  // If another main window has registered itself in the meantime, its registration stays.
  if (g_EditHistory.GetView() == this) g_EditHistory.SetView(nullptr);
}

// Two loops, because dialogs and property sheets are held through different pointer types. A new
// window member has to be added to one of them or it outlives its owner.
void cMainEditWindow::DeleteToolWindows() {
  for (cDialog** slot : {&m_pCommonBlockPalette, &m_pStageBlockPalette, &m_pCommonCharaPalette,
                         &m_pStageCharaPalette, &m_pGroupInfoWindow, &m_pCommonItemPalette, &m_pStageItemPalette,
                         &m_pNewStageDialog, &m_pStageOptionDialog, &m_pBitmapTool, &m_pWorldMapWindow})
    DeleteOwned(*slot);
  for (cPropSheet** sheet : {&m_pStageSettingsSheet, &m_pDatabaseWindow, &m_pSystemSheet, &m_pPrjOptionSheet})
    DeleteOwned(*sheet);
}

// ---- initialisation

void cMainEditWindow::CreateBars() {
  CreateStatusBar(kStatusBarId, "", 0, 1);
  // Once set, the menu belongs to the window and is destroyed with it, so no handle is kept.
  if (HMENU menu = LoadMenuA(m_hInstance, MAKEINTRESOURCEA(kMenuMain))) SetMenu(m_hWnd, menu);
  // The editor also works without a toolbar: the code that sends to it later checks m_hToolBar
  // first.
  if (!CreateToolBar(kToolBarId)) return;
  AddStdToolbarButtons(kFileButtons, static_cast<int>(std::size(kFileButtons)));
  AddToolbarButtons(kPaletteButtons, static_cast<int>(std::size(kPaletteButtons)), "e_bmp\\ToolBar_Palette.bmp");
  AddToolbarSeparator();
  AddToolbarButtons(kTestPlayButtons, static_cast<int>(std::size(kTestPlayButtons)),
                    "e_bmp\\ToolBar_TestPlay.bmp");
  // Sent after the last button, because the bar's height depends on what it holds.
  SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

// A negative state leaves that control alone, so the same call can serve the menu, the toolbar or
// both. It also keeps the -1 of the enable tables from being taken for "enabled".
void cMainEditWindow::EnableCommand(int command, int menuState, int toolbarState) {
  if (menuState >= 0)
    EnableMenuItem(GetMenu(m_hWnd), static_cast<UINT>(command), MF_BYCOMMAND | (menuState ? MF_ENABLED : MF_GRAYED));
  if (toolbarState >= 0 && m_hToolBar)
    SendMessageA(m_hToolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(toolbarState ? TRUE : FALSE, 0));
}

// Enables undo and redo whenever a stage is open, whatever the history holds, so RefreshUndoRedo
// has to run after it, as OnInitDialog does.
void cMainEditWindow::EnableStageControls() {
  const int open = g_EditHistory.m_bStageOpen;
  for (const int* id = kMainMenuItems; *id; ++id) EnableCommand(*id, MenuItemEnabled(*id, open), -1);
  for (const int* id = kMainToolbarButtons; *id; ++id) EnableCommand(*id, -1, ToolbarButtonEnabled(*id, open));
}

// The order matters: the bars are created before the client size is set, the size before the map
// buffer, and the scroll ranges before the scroll position. Messages that arrive during these
// steps can reach WndProc, but OnPaint draws nothing until SetInitialised.
void cMainEditWindow::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(LoadIconA(m_hInstance, MAKEINTRESOURCEA(kIconEditor))));
  UpdateTitle();
  CreateBars();
  // The map is drawn into the client area; the template's picture only
  // marks the place.
  if (HWND view = GetDlgItem(m_hWnd, kIdView)) ShowWindow(view, SW_HIDE);
  // The bars changed the layout: the window keeps the map view's size.
  SetClientSize(m_InitClient.Width(), m_InitClient.Height());
  EnableStageControls();
  SetMenuCheck(CMD_SHOW_COMMON_PALETTE, EditConfig.m_Windows[kWinCommonBlocks].m_Visible);
  SetMenuCheck(CMD_SHOW_STAGE_PALETTE, EditConfig.m_Windows[kWinStageBlocks].m_Visible);
  SetMenuCheck(CMD_SHOW_GROUP_INFO, EditConfig.m_Windows[kWinCharaGroups].m_Visible);
  // Palette windows that don't exist yet are skipped, so at this point it may set no more than the
  // menu check and the toolbar button.
  ShowLayer(g_EditHistory.m_nLayer);
  RefreshUndoRedo();
  // At least 1 x 1, as a bitmap can't be created with an empty side.
  m_MapBuffer.Create(std::max<int64_t>(1, m_Usable.Width()), std::max<int64_t>(1, m_Usable.Height()), 32, 0);
  SetScrollRanges();
  int x = 0, y = 0;
  // With no stage open the view starts at (0, 0).
  if (g_EditHistory.m_bStageOpen) ScrollForPlayer(Stage, &x, &y);
  ScrollTo(x, y);
  AddAccelerator(m_hWnd, kAccelMain);
  // Measured now that both bars exist; a missing bar is stored as 1, not 0.
  EditConfig.m_StatusBarHeight = std::max(1, WindowHeight(m_hStatusBar));
  EditConfig.m_ToolBarHeight = std::max(1, WindowHeight(m_hToolBar));
  SetInitialised(1);
  OnPaint();
}

// ---- messages

void cMainEditWindow::SetScrollRanges() { SetCellScrollRanges(Stage.m_Width, Stage.m_Height, kCell); }

// m_nScrollX and m_nScrollY are copies of the bars' positions, in cells, and MapView hands them to
// drawing and mouse handling. Whatever moves a bar must call this afterwards, or clicks land on
// cells other than those shown.
void cMainEditWindow::TakeScrollPositions() {
  const POINT origin = GetScrollOrigin();
  m_nScrollX = origin.x;
  m_nScrollY = origin.y;
}

// The positions are read back from the bars, not taken from x and y, because a bar keeps a
// position within its range. Bar 0 is horizontal, bar 1 vertical.
void cMainEditWindow::ScrollTo(int x, int y) {
  if (GetScrollBar(0)->GetHwnd()) GetScrollBar(0)->SetPos(x);
  if (GetScrollBar(1)->GetHwnd()) GetScrollBar(1)->SetPos(y);
  TakeScrollPositions();
}

RECT cMainEditWindow::GetViewRect() const {
  RECT r = {m_Usable.left, m_Usable.top, m_Usable.right, m_Usable.bottom};
  return r;
}

void cMainEditWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // The high word carries the source or notification code and must go: Ctrl+S from the accelerator
  // table arrives as 0x00019C45, whose low word is 40005, CMD_KEY_SAVE.
  RunMainCommand(LOWORD(wParam));
  // The command may have closed the window (the program's end).
  if (m_hWnd) OnPaint();
}

void cMainEditWindow::OnIdle() { OnMapIdle(this); }

// Leaving the switch with break means "handled": repaint and return 1. Cases that return directly
// skip the repaint, either because the window is going or minimised, or because the framework's
// answer stands.
int cMainEditWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: {
      // The framework has let go of the handle by now: the window's own.
      RECT r = {};
      GetWindowRect(hwnd, &r);
      // The position is the outer window's but the size is the map view's, the same pair that the
      // constructor gives to SetInitialPos and SetLayout. Storing the outer size would make the
      // window grow by its frame and bars at each start.
      EditConfig.m_Windows[kWinMain].Set(r.left, r.top, m_Usable.Width(), m_Usable.Height());
      SavePrjOptionOfWindow();
      if (g_pMainEditWindow == this) g_pMainEditWindow = nullptr;
      return handled;
    }
    case WM_SIZE:
      // A minimised window keeps its buffer and scroll position.
      if (IsIconic(hwnd)) return 1;
      m_MapBuffer.Create(std::max<int64_t>(1, m_Usable.Width()), std::max<int64_t>(1, m_Usable.Height()), 32, 0);
      // A larger view leaves less to scroll and a bar may move back, so the positions are read
      // again after the ranges.
      SetScrollRanges();
      TakeScrollPositions();
      break;
    case WM_CLOSE:
      // If the author declines, the window stays open and the message still counts as handled.
      if (!g_FrameWindow.AskBeforeTheEnd()) break;
      // The windows' saves of their placements wait for the end of the close.
      HoldEditConfigSaves();
      // The saves are held before this, since closing triggers them. Afterwards the function
      // returns at once, without the repaint at its end.
      Close(0);
      // The frame goes without its own question: the author has answered.
      DestroyWindow(g_FrameWindow.GetHwnd());
      return 1;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_F5:
          // Sent as a command, so the key goes through the same check for an open stage as the
          // menu item.
          SendMessageA(hwnd, WM_COMMAND, CMD_KEY_TEST_PLAY, 0);
          break;
        case VK_F7:
          SendMessageA(hwnd, WM_COMMAND, CMD_KEY_WHOLE_GAME, 0);
          break;
        case VK_SPACE:
          // The layer moves on only with a stage open, while the focus is taken either way.
          if (g_EditHistory.m_bStageOpen) g_EditHistory.NextLayer();
          FocusMain();
          break;
        case 'Q':
        case 'R':
        case 'D':
          OnMapSelectionKey(this, static_cast<int>(wParam));
          break;
        default:
          break;
      }
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 still
      // means SC_MINIMIZE, 0xF020.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return handled;
      m_bMinimised = 1;
      HideEditorWindows();
      // The editor is minimised as a whole: its windows are hidden, and the frame is the one that
      // goes to the taskbar.
      ShowWindow(g_FrameWindow.GetHwnd(), SW_MINIMIZE);
      return 1;
    case WM_HSCROLL:
    case WM_VSCROLL:
      TakeScrollPositions();
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      if (g_EditHistory.m_bStageOpen) OnMapMouse(this, message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL: {
      const int cells = WheelScrollCells(wParam);
      const int vertical = WheelScrollsVertically(Stage.m_WheelDir, GetKeyState(VK_CONTROL) < 0 ? 1 : 0);
      // With wheel direction 1, no Ctrl and one notch away from the author, bar 1 moves by -1 and
      // the view goes up one row.
      cScrollCtrl* bar = GetScrollBar(vertical);
      if (bar->GetHwnd()) bar->ScrollBy(cells);
      TakeScrollPositions();
      break;
    }
    default:
      return handled;
  }
  OnPaint();
  return 1;
}

// ---- drawing

void cMainEditWindow::OnPaint() {
  // Called directly by other methods and not just for WM_PAINT, so it can run before OnInitDialog
  // is through or after the handle is gone. It draws on a DC from GetDC for the same reason, and
  // each one obtained must be released.
  if (!IsInitialised() || !m_hWnd) return;
  DrawStageMap(this);
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  BitBlt(dc, m_Usable.left, m_Usable.top, m_MapBuffer.m_nWidth, m_MapBuffer.m_nHeight, m_MapBuffer.GetDC(), 0, 0,
         SRCCOPY);
  ReleaseDC(m_hWnd, dc);
}

// ---- services

void cMainEditWindow::PushUndo(int flags) { ::PushUndo(flags); }
void cMainEditWindow::PushUndoForLayer(int layer) { ::PushUndoForLayer(layer); }
void cMainEditWindow::PushUndoForEdit(int shift) { ::PushUndoForEdit(shift); }

// The size is in pixels, the scroll position in cells.
cMapView cMainEditWindow::MapView() const {
  cMapView view;
  view.nWidth = m_Usable.Width();
  view.nHeight = m_Usable.Height();
  view.nScrollX = m_nScrollX;
  view.nScrollY = m_nScrollY;
  return view;
}

// Takes the view's origin off first: with the view starting at (0, 28), client point (100, 90) is
// passed on as (100, 62). The free function gets the scroll position through MapView.
void cMainEditWindow::PointToCell(MENUPOS& cursor, POINT point) {
  ::PointToCell(cursor, point.x - m_Usable.left, point.y - m_Usable.top, MapView(), Stage);
}

// Null for an empty slot as well as for a dialog of another class, so callers test the result.
cPaletteWindow* cMainEditWindow::PaletteWindow(int scope, int kind) {
  return dynamic_cast<cPaletteWindow*>(*PaletteSlot(scope, kind));
}

// The slot itself is never null, though the window in it may be. Any scope but 0 means the stage,
// and a kind out of range is clamped.
cDialog** cMainEditWindow::PaletteSlot(int scope, int kind) {
  cDialog** common[3] = {&m_pCommonBlockPalette, &m_pCommonCharaPalette, &m_pCommonItemPalette};
  cDialog** stage[3] = {&m_pStageBlockPalette, &m_pStageCharaPalette, &m_pStageItemPalette};
  const int k = std::clamp(kind, 0, 2);
  return scope == 0 ? common[k] : stage[k];
}

// The loops from kWinCommonBlocks to kWinCharaGroups dereference the result untested, so every
// number in that range needs a case here. Other windows, such as the main one, give null.
cDialog** cMainEditWindow::ToolWindowSlot(int window) {
  switch (window) {
    case kWinCommonBlocks: return &m_pCommonBlockPalette;
    case kWinStageBlocks: return &m_pStageBlockPalette;
    case kWinCommonCharas: return &m_pCommonCharaPalette;
    case kWinStageCharas: return &m_pStageCharaPalette;
    case kWinCommonItems: return &m_pCommonItemPalette;
    case kWinStageItems: return &m_pStageItemPalette;
    case kWinCharaGroups: return &m_pGroupInfoWindow;
    default: return nullptr;
  }
}

void cMainEditWindow::CreatePaletteWindows() {
  // Six windows share two toolbar strips: a strip's fault is told once.
  cOneBoxPerAction action;
  // Scope -1 marks the group window, which is no palette; its kind 1 ties it to the character
  // layer.
  struct {
    int scope, kind, window;
  } order[] = {{0, 0, kWinCommonBlocks}, {1, 0, kWinStageBlocks}, {0, 1, kWinCommonCharas},
               {1, 1, kWinStageCharas},  {-1, 1, kWinCharaGroups}, {0, 2, kWinCommonItems},
               {1, 2, kWinStageItems}};
  for (const auto& o : order) {
    cDialog** slot = ToolWindowSlot(o.window);
    // A window left from an earlier call goes before its slot is filled again.
    DeleteOwned(*slot);
    *slot = o.scope < 0 ? CreateGroupInfoWindow(this) : CreatePaletteWindow(this, o.scope, o.kind);
    // Shown only if a stage is open, the window belongs to the current layer and its flag in the
    // configuration is set.
    const int shown = g_EditHistory.m_bStageOpen && o.kind == g_EditHistory.m_nLayer &&
                      EditConfig.m_Windows[o.window].m_Visible;
    ShowSlot(*slot, shown);
  }
}

void cMainEditWindow::ShowLayerWindows(int layer) {
  for (int kind = 0; kind < 3; ++kind)
    for (int scope = 0; scope < 2; ++scope) {
      // Counts on the window numbers alternating between common and stage in kind order: kind 2
      // must give kWinCommonBlocks + 4 = kWinCommonItems.
      const int window = scope == 0 ? kWinCommonBlocks + 2 * kind : kWinStageBlocks + 2 * kind;
      ShowSlot(*PaletteSlot(scope, kind), kind == layer && EditConfig.m_Windows[window].m_Visible);
    }
  ShowSlot(m_pGroupInfoWindow, layer == 1 && EditConfig.m_Windows[kWinCharaGroups].m_Visible);
}

void cMainEditWindow::ShowEditorWindows() {
  Show(1);
  if (g_EditHistory.m_bStageOpen) {
    ShowLayerWindows(g_EditHistory.m_nLayer);
    return;
  }
  // Without a stage the tool windows are hidden whatever their flags say.
  for (int window = kWinCommonBlocks; window <= kWinCharaGroups; ++window) ShowSlot(*ToolWindowSlot(window), 0);
}

// The shown flags in EditConfig are left alone, so ShowEditorWindows can bring back the same set.
void cMainEditWindow::HideEditorWindows() {
  Show(0);
  for (int window = kWinCommonBlocks; window <= kWinCharaGroups; ++window) ShowSlot(*ToolWindowSlot(window), 0);
}

void cMainEditWindow::OnBlockSheetClosed() { OnDataSheetClosed(0); }
void cMainEditWindow::OnCharaSheetClosed() { OnDataSheetClosed(1); }
void cMainEditWindow::OnItemSheetClosed() { OnDataSheetClosed(2); }

// The settings can change the stage's size, so it is normalised before the scroll ranges are taken
// from it. The history starts again, which means that undo doesn't reach back past a visit to the
// settings.
void cMainEditWindow::OnStageSettingsClosed() {
  Stage.Normalize();
  SetScrollRanges();
  TakeScrollPositions();
  for (int scope = 0; scope < 2; ++scope)
    for (int kind = 0; kind < 3; ++kind)
      if (cPaletteWindow* w = PaletteWindow(scope, kind)) w->Refit();
  RedrawPalettes();
  g_EditHistory.InitHistory(Stage);
  RefreshUndoRedo();
  g_nFrontWindow = 0;
  GiveEditorBack();
}

void cMainEditWindow::OnWorldMapClosed() {
  g_nFrontWindow = 0;
  GiveEditorBack();
}

// The common palette and the stage are both normalised before anything is drawn, so the redraw
// uses adjusted records.
void cMainEditWindow::OnDatabaseClosed() {
  CommonPalette.Normalize();
  Stage.Normalize();
  GiveEditorBack();
  RedrawPalettes();
}

void cMainEditWindow::OnSystemClosed() { OnDatabaseClosed(); }

void cMainEditWindow::OnPrjOptionClosed() {
  Stage.Normalize();
  GiveEditorBack();
  RedrawPalettes();
}

void cMainEditWindow::GiveEditorBack() {
  ShowEditorWindows();
  // Every window of the list was usable when the menu opened the sheet or
  // window that now closes, and it hid and disabled them all.
  if (m_lpWindowList) m_lpWindowList->EnableAll(1);
  // Has to come after EnableAll, since a disabled window can't take the keyboard focus.
  ActivateMain();
  FocusMain();
}

// ---- the edit state's view

void* cMainEditWindow::GetFrameWindow() { return g_FrameWindow.GetHwnd(); }

// Goes through all three layers so that the old one loses its check as the new one gets it.
void cMainEditWindow::ShowLayer(int layer) {
  for (int l = 0; l < 3; ++l) {
    SetMenuCheck(LayerMenuItem(l), l == layer);
    if (m_hToolBar)
      SendMessageA(m_hToolBar, TB_CHECKBUTTON, static_cast<WPARAM>(LayerToolbarButton(l)), MAKELPARAM(l == layer, 0));
  }
  ShowLayerWindows(layer);
}

// Both the common and the stage palette of the layer are told; one not yet created is passed over.
void cMainEditWindow::MarkPen(int layer, int pen) {
  for (int scope = 0; scope < 2; ++scope)
    if (cPaletteWindow* w = PaletteWindow(scope, layer)) w->SyncPenButtons(pen);
}

// Needs calling after each change of the history or of the open flag; with no stage open both
// commands are grey whatever the levels say.
void cMainEditWindow::RefreshUndoRedo() {
  const int open = g_EditHistory.m_bStageOpen;
  const int undo = open && g_EditHistory.m_nUndoLevel != 0, redo = open && g_EditHistory.m_nRedoLevel != 0;
  EnableCommand(CMD_UNDO, undo, undo);
  EnableCommand(CMD_REDO, redo, redo);
}

void cMainEditWindow::UpdateTitle() {
  if (!m_hWnd) return;
  cString title;
  // The name goes in as an argument, so a percent sign in it stays plain text. With an empty name
  // the title is the editor's alone.
  const std::string stage = StageTitleText();
  if (stage.empty())
    title.Format("%s", kEditorTitle);
  else
    title.Format("%s  %s", kEditorTitle, stage.c_str());
  SetWindowTextA(m_hWnd, title.c_str());
}

// Repaints the current layer's windows; those of the other layers are hidden.
void cMainEditWindow::RedrawPalettes() {
  const int layer = g_EditHistory.m_nLayer;
  for (int scope = 0; scope < 2; ++scope)
    if (cDialog* w = *PaletteSlot(scope, layer)) w->OnPaint();
  if (layer == 1 && m_pGroupInfoWindow) m_pGroupInfoWindow->OnPaint();
}

void cMainEditWindow::ActivateMain() {
  if (m_hWnd) ActivateEditorWindow(m_hWnd);
}

void cMainEditWindow::FocusMain() {
  if (m_hWnd) SetFocus(m_hWnd);
}

// Posted, not sent: the rebuild replaces this window, whose own command handler may still be
// running, and a posted message waits until that has returned.
void cMainEditWindow::RequestRebuild() { PostMessageA(g_FrameWindow.GetHwnd(), WM_REBUILD_MAIN, 1, 0); }

void cMainEditWindow::ShowWaitCursor(int on) {
  if (on)
    SetWaitCursor();
  else
    SetArrowCursor();
}

void cMainEditWindow::SetMenuCheck(int command, int check) { CheckMenuItem(static_cast<WORD>(command), check); }

void cMainEditWindow::ShowToolWindow(int window, int show) {
  if (cDialog** slot = ToolWindowSlot(window)) ShowSlot(*slot, show);
}

void cMainEditWindow::HoldWindowsForSheet() {
  // A hold already in place is kept, because emplace would end it before making the new one.
  if (!m_SheetHold) m_SheetHold.emplace(nullptr, m_lpWindowList);
}

// Does nothing when no hold is in place, so each closing sheet can call it.
void cMainEditWindow::GiveSheetHoldBack() { m_SheetHold.reset(); }

void cMainEditWindow::NoteTestPlayWindow() { s_TestPlayWindow = NoteActiveWindow(); }

void cMainEditWindow::ActivateAfterTestPlay() {
  if (m_hWnd) GiveActivationBack(s_TestPlayWindow, m_hWnd);
  // The note serves once and is emptied even if there was no window to give the activation back
  // to.
  s_TestPlayWindow = ACTIVENOTE();
}

// Leaves the activation where it is if the palette window doesn't exist.
void cMainEditWindow::ActivatePaletteWindow(int scope, int kind) {
  cDialog* w = *PaletteSlot(scope, kind);
  if (w && w->GetHwnd()) SetActiveWindow(w->GetHwnd());
}

int cMainEditWindow::RunNewStageDialog() { return ::RunNewStageDialog(this); }
void cMainEditWindow::OpenStageSettings() { ::OpenStageSettings(this); }
void cMainEditWindow::RunStageOptionDialog() { ::RunStageOptionDialog(this); }
void cMainEditWindow::OpenDatabaseWindow() { ::OpenDatabaseWindow(this); }
void cMainEditWindow::OpenWorldMapWindow() { ::OpenWorldMapWindow(this); }
void cMainEditWindow::OpenSystemSettings() { ::OpenSystemSettings(this); }
void cMainEditWindow::OpenPrjOptionSheet() { ::OpenPrjOptionSheet(this); }
void cMainEditWindow::RunBitmapTool() { ::RunBitmapTool(this); }
// A placed object's sheet gets the stage palette's window, scope 1, which can be null.
int cMainEditWindow::OpenObjectDataSheet(int kind) { return ::OpenPlacedObjectDataSheet(this, PaletteWindow(1, kind), kind); }
