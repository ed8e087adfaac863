/*
 * Implements the two palettes that choose what the world map window paints: a scrolling grid of
 * chip kinds and a dialog with the list of event templates. A choice is written to
 * g_WorldEditState, which the map window reads, and the map is then repainted through m_lpWorld.
 * Both palettes refuse WM_CLOSE, store their placement in WM_DESTROY and pass the map's key
 * commands back to its window. The event palette edits WorldMap.m_Templates directly and keeps its
 * clipboard in the shared state, so the copied templates outlive the palette when the mode
 * changes.
 */
#include "editor/project/world_palettes.h"

#include <commctrl.h>

#include <algorithm>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "editor/editor_ids.h"
#include "editor/main/input_dialogs.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/status_bar_win.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/project/world_dialog_rules.h"
#include "editor/project/world_map_rules.h"
#include "editor/project/world_map_window.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_commands.h"
#include "foundation/safe_save.h"

namespace {
constexpr WORD kDlgChipPalette = 154;
constexpr WORD kDlgEventPalette = 158;
constexpr WORD kIdView = 1006;
constexpr WORD kStatusBarId = 1;
// The width is fixed at a full row of chips; the height can go from one row to two.
constexpr int kChipWidth = kChipPaletteColumns * kWorldCell;
constexpr int kChipMinHeight = kWorldCell, kChipMaxHeight = 2 * kWorldCell;
constexpr int kBesideGap = 10;
// The palette's background: entry 53 of the project palette.
constexpr int kChipBackground = 53;
const COLORREF kSelectedFrame = RGB(127, 0, 255);

enum {
  IDC_EDIT_PLACED = 1037,
  IDC_EDIT_BEFORE = 1035,
  IDC_AUTO_NUMBER = 1036,
  IDC_INSERT = 1066,
  IDC_EDIT = 1226,
  IDC_DELETE = 1067,
  IDC_COUNT = 11071,
  IDC_TEMPLATES = 1241,
};

// A palette's place and client size into its record of the configuration,
// which is written at once.
void StorePlacement(HWND hwnd, int window, int width, int height) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  EditConfig.m_Windows[window].Set(r.left, r.top, width, height);
  SaveEditConfig();
}

// The world map's keys work while its palette is active too: the palette
// hands them on. 1 when the command was one of them.
int HandOnWorldKey(cWorldMapWindow* world, int command) {
  // Returns 1 for a world key even when the map has no window, so the caller does not go on to
  // treat it as a command of its own. SendMessage waits, so the command is finished on return.
  if (!IsWorldKeyCommand(command)) return 0;
  if (world && world->GetHwnd()) SendMessageA(world->GetHwnd(), WM_COMMAND, static_cast<WPARAM>(command), 0);
  return 1;
}

// The point beside a window's right edge, a little lower than its top.
POINT BesideRightEdge(HWND other) {
  RECT r = {0, 0, 0, 0};
  // Without a window the rectangle stays zero and the palette lands at 0,10.
  if (other) GetWindowRect(other, &r);
  return POINT{r.right, r.top + kBesideGap};
}
}  // namespace

// ---- chip palette

cWorldChipPalette::cWorldChipPalette(cWorldMapWindow* owner, cWindowList* windowList)
    : cDialog(kDlgChipPalette, owner, 1, windowList), m_lpWorld(owner) {
  const cWindowPos& pos = EditConfig.m_Windows[kWinWorldChips];
  int height = kChipMaxHeight;
  POINT at = BesideRightEdge(owner ? owner->GetHwnd() : nullptr);
  if (pos.m_Saved) {
    at = POINT{pos.m_X, pos.m_Y};
    // The saved width is ignored because SetLayout gets the same minimum and maximum width; the
    // height alone is restored.
    height = GripSize(pos.m_Height, kChipMinHeight, kChipMaxHeight);
  }
  SetLayout(kChipWidth, height, kChipWidth, kChipMinHeight, kChipWidth, kChipMaxHeight,
            WS_CAPTION | WS_THICKFRAME, 0, 0, 1, 0, kScrollCtrlVert);
  SetInitialPos(at.x, at.y);
}

void cWorldChipPalette::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  if (HWND view = GetDlgItem(m_hWnd, kIdView)) ShowWindow(view, SW_HIDE);
  CreateStatusBar(kStatusBarId, "", 1, 0);
  SetClientSize(m_InitClient.Width(), m_InitClient.Height());
  // Created after the status bar and the client size are set, since m_Usable must already describe
  // the space left for chips.
  m_Canvas.Create(kChipWidth, std::max<int64_t>(1, m_Usable.Height()), 32, 0);
  SetScrollRange();
  AddAccelerator(m_hWnd, IDA_WORLD_PALETTE);
  SetInitialised(1);
  OnPaint();
}

void cWorldChipPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  HandOnWorldKey(m_lpWorld, LOWORD(wParam));
}

void cWorldChipPalette::SetScrollRange() {
  // Chip kinds beyond the rows shown scroll into view.
  SetCellScrollRanges(kChipPaletteColumns, ChipPaletteRows(static_cast<int>(WorldMap.m_Chips.size())), kWorldCell);
  // Read back after the range is set, because a larger window or fewer chips can move the scroll
  // position.
  m_nFirstRow = GetScrollOrigin().y;
}

void cWorldChipPalette::SelectChip(int x, int y) {
  // A result below zero means there is no chip under the point, as in the blank end of the last
  // row; the brush then stays as it was.
  const int kind = ChipPaletteKindAt(x, y, m_nFirstRow, static_cast<int>(WorldMap.m_Chips.size()));
  if (kind < 0) return;
  // The two settings go together: the index drives the frame and status text here, and the brush
  // is what the map window draws with.
  g_WorldEditState.m_nSelectIndex = kind;
  g_WorldEditState.SetSingleBrush(kind);
  OnPaint();
  if (m_lpWorld) m_lpWorld->OnPaint();
}

int cWorldChipPalette::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The user cannot close the palette. The map window deletes it when the mode changes or the map
  // closes.
  if (message == WM_CLOSE) return 1;
  // The placement is read while the window is still there.
  if (message == WM_DESTROY) StorePlacement(hwnd, kWinWorldChips, m_Usable.Width(), m_Usable.Height());
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      // Sizes can arrive while the dialog is still being built, before the canvas is wanted;
      // OnInitDialog makes the first one.
      if (!IsInitialised()) return handled;
      m_Canvas.Create(kChipWidth, std::max<int64_t>(1, m_Usable.Height()), 32, 0);
      SetScrollRange();
      break;
    case WM_VSCROLL:
      m_nFirstRow = GetScrollOrigin().y;
      break;
    case WM_LBUTTONDOWN:
      SelectChip(static_cast<short>(LOWORD(lParam)) - m_Usable.left, static_cast<short>(HIWORD(lParam)) - m_Usable.top);
      break;
    default:
      return handled;
  }
  OnPaint();
  return 1;
}

void cWorldChipPalette::OnPaint() {
  if (!IsInitialised() || !m_hWnd || !m_Canvas.GetDC()) return;
  cGdiBitmap& c = m_Canvas;
  c.Fill(g_GdiPalette[kChipBackground]);
  const cGdiBitmap& sheet = g_ToolBitmaps[TOOLBMP_WORLD_CHIP];
  const int kinds = static_cast<int>(WorldMap.m_Chips.size());
  // Counts whole rows, but at least one, so a very low window still shows chips.
  const int rows = std::max(1, c.m_nHeight / kWorldCell);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < kChipPaletteColumns; ++j) {
      // With five columns and the list scrolled down by one row, the third chip of the top row is
      // (1 + 0) * 5 + 2 = 7.
      const int kind = (m_nFirstRow + i) * kChipPaletteColumns + j;
      // Kinds rise along a row, so the first one past the end finishes it; the rows below then
      // stop at their first column.
      if (kind >= kinds) break;
      const int image = WorldMap.m_Chips.At(kind).m_ChipImage;
      c.Blt(j * kWorldCell, i * kWorldCell, kWorldCell, kWorldCell, sheet, image % kChipPaletteColumns * kWorldCell,
            image / kChipPaletteColumns * kWorldCell, 0);
    }
  const int selected = g_WorldEditState.m_nSelectIndex;
  const int row = selected / kChipPaletteColumns - m_nFirstRow;
  // The test for zero or more is needed on its own: -1 divided by the column count is 0 in C++, so
  // no selection would otherwise look like row 0. The test against kinds covers a list that has
  // become shorter than the selection.
  if (selected >= 0 && selected < kinds && row >= 0 && row < rows) {
    c.SetPen(PS_SOLID, 2, kSelectedFrame);
    // Moving the frame in by one pixel on each side keeps the two-pixel pen inside the chip's own
    // cell.
    c.FrameRect(selected % kChipPaletteColumns * kWorldCell + 1, row * kWorldCell + 1, kWorldCell - 2,
                kWorldCell - 2);
    c.DeletePen();
  }
  ShowStatusText(m_hStatusBar, SB_SIMPLEID, ChipPaletteStatus(selected, WorldMap.m_Chips).c_str());
  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  BitBlt(dc, m_Usable.left, m_Usable.top, c.m_nWidth, c.m_nHeight, c.GetDC(), 0, 0, SRCCOPY);
  ReleaseDC(m_hWnd, dc);
}

// ---- event palette

cWorldEventPalette::cWorldEventPalette(cWorldMapWindow* owner, cWindowList* windowList)
    : cDialog(kDlgEventPalette, owner, 1, windowList), m_lpWorld(owner) {
  const cWindowPos& pos = EditConfig.m_Windows[kWinWorldEvents];
  // Placed beside the main edit window, not beside its owner, until a saved position exists. The
  // size comes from the dialog template, as only the position is set here.
  POINT at = BesideRightEdge(g_pMainEditWindow ? g_pMainEditWindow->GetHwnd() : nullptr);
  if (pos.m_Saved) at = POINT{pos.m_X, pos.m_Y};
  SetInitialPos(at.x, at.y);
}

void cWorldEventPalette::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  // The groups get their full size before their controls are bound and registered; resizing them
  // afterwards could move objects that are already registered.
  m_Checks.resize(3);
  // The three checks are bound straight to the editor configuration, so CtrlToData in OnCommand
  // changes the live setting.
  m_Checks.At(0).m_Data.Set(IDC_EDIT_PLACED, &EditConfig.m_EventEditPlaced);
  m_Checks.At(1).m_Data.Set(IDC_EDIT_BEFORE, &EditConfig.m_EventEditBefore);
  m_Checks.At(2).m_Data.Set(IDC_AUTO_NUMBER, &EditConfig.m_EventAutoNumber);
  RegisterCtrls(m_Checks);
  m_Buttons.resize(4);
  const WORD buttons[] = {IDC_INSERT, IDC_EDIT, IDC_DELETE, IDC_COUNT};
  for (int i = 0; i < 4; ++i) m_Buttons.At(i).m_Data.Set(buttons[i]);
  RegisterCtrls(m_Buttons);
  // The list edits the world map's templates in place.
  m_List.m_Data.Set(IDC_TEMPLATES, nullptr, &WorldMap.m_Templates, nullptr, 1, WorldTemplateRowText, 1, 1,
                    kWorldTemplateMax, 0, 1, 0);
  RegisterCtrl(m_List);
  GetList().SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  // The clipboard is kept in the shared edit state because this object is deleted on each switch
  // to the chip palette. WM_DESTROY hands it back.
  GetList().m_Clipboard = g_WorldEditState.m_TemplateClipboard;
  DataToCtrls();
  // The list must be filled by DataToCtrls first; then the last used row is selected again and
  // SelectTemplate makes it the pen's template.
  GetList().SelectOnly(g_WorldEditState.m_nLastTemplateRow, 1);
  GetList().RestoreSelection();
  SelectTemplate();
  AddAccelerator(m_hWnd, IDA_WORLD_PALETTE);
  SetInitialised(1);
}

void cWorldEventPalette::SelectTemplate() {
  cListCtrl<cWorldEvent>& list = GetList();
  // Has to follow whatever may change the list's selection, or the pen would keep the earlier
  // template. The map is repainted at once.
  SelectWorldTemplate(list.GetCurSel(), list.GetCurIndex());
  if (m_lpWorld) m_lpWorld->OnPaint();
}

void cWorldEventPalette::EditTemplate() {
  const int index = GetList().GetCurIndex();
  if (index < 0 || !m_lpWorld) return;
  // The dialog gets a pointer into the template list. The list is redrawn when the edit was
  // confirmed, and the template is selected again either way.
  if (m_lpWorld->EditEvent(&WorldMap.m_Templates.At(index))) GetList().Redraw();
  SelectTemplate();
}

void cWorldEventPalette::InsertTemplate() {
  cListCtrl<cWorldEvent>& list = GetList();
  // Adds a template and opens its editor straight away. The callback looks up the current index
  // when it runs, so it reads the new row; its result of 0, on cancel or with no map window, tells
  // InsertThenEdit that the edit was not confirmed.
  const int kept = list.InsertThenEdit(
      [&]() {
        const int index = list.GetCurIndex();
        return index >= 0 && m_lpWorld ? m_lpWorld->EditEvent(&WorldMap.m_Templates.At(index)) : 0;
      },
      0);
  if (kept) SelectTemplate();
}

void cWorldEventPalette::SetTemplateCount() {
  int count = static_cast<int>(WorldMap.m_Templates.size());
  // The count is limited to 1 up to kWorldTemplateMax, so the list cannot be emptied this way.
  // Cancelling returns before it is touched.
  const int ok = InputValue(this, m_lpWindowList, &count, 1, kWorldTemplateMax, "データ数", this,
                            FindCtrl(m_Buttons, IDC_COUNT));
  if (!ok) return;
  GetList().SetCount(count);
  SelectTemplate();
}

int cWorldEventPalette::RunListCommand(WPARAM wParam) {
  cListCtrl<cWorldEvent>& list = GetList();
  const WORD id = LOWORD(wParam);
  // A template inserted from the keys or the menu is edited at once too.
  if (FindListSlot(list.m_AccelId, id) == LIST_SLOT_INSERT || FindListSlot(list.m_PopupId, id) == LIST_SLOT_INSERT) {
    // The insert keys belong to the list, so they do nothing while another control has the focus.
    if (!list.GetHwnd() || GetFocus() != list.GetHwnd()) return 0;
    InsertTemplate();
    return 1;
  }
  // The clipboard is copied in before the command and out after it, so the list and the shared
  // state agree whichever changed last.
  list.m_Clipboard = g_WorldEditState.m_TemplateClipboard;
  if (!list.OnAccelCommand(wParam) && !list.OnPopupCommand(wParam)) return 0;
  g_WorldEditState.m_TemplateClipboard = list.m_Clipboard;
  // The id may belong to the accelerator set or to the popup set. Taking the larger result relies
  // on a miss being lower than the slot numbers.
  const int slot = std::max(FindListSlot(list.m_AccelId, id), FindListSlot(list.m_PopupId, id));
  if ((slot == LIST_SLOT_CUT || slot == LIST_SLOT_COPY)) TakeTemplateClipboard();
  SelectTemplate();
  return 1;
}

void cWorldEventPalette::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // World keys are tested first, so that a key meant for the map never reaches the list commands
  // below.
  if (HandOnWorldKey(m_lpWorld, id)) return;
  switch (id) {
    case IDC_EDIT_PLACED:
    case IDC_EDIT_BEFORE:
    case IDC_AUTO_NUMBER:
      if (code == BN_CLICKED) FindCtrl(m_Checks, id)->CtrlToData();
      break;
    case IDC_INSERT:
      if (code == BN_CLICKED) InsertTemplate();
      break;
    case IDC_EDIT:
      if (code == BN_CLICKED) EditTemplate();
      break;
    case IDC_DELETE:
      if (code != BN_CLICKED) break;
      GetList().Delete(-1, 0);
      SelectTemplate();
      break;
    case IDC_COUNT:
      if (code == BN_CLICKED) SetTemplateCount();
      break;
    case IDC_TEMPLATES:
      if (code == LBN_SELCHANGE) {
        GetList().OnSelChange();
        SelectTemplate();
      } else if (code == LBN_DBLCLK) {
        EditTemplate();
      }
      break;
    default:
      RunListCommand(wParam);
      break;
  }
  // Runs after each command not handed to the map, so row texts follow edits, deletions and count
  // changes.
  RedrawList();
}

int cWorldEventPalette::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 1;
  // The position, size and clipboard are read before DefWndProc handles the destruction.
  if (message == WM_DESTROY) {
    RECT r = {0, 0, 0, 0};
    ::GetClientRect(hwnd, &r);
    StorePlacement(hwnd, kWinWorldEvents, r.right - r.left, r.bottom - r.top);
    g_WorldEditState.m_TemplateClipboard = GetList().m_Clipboard;
  }
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  // Returns before the list is touched, since its window goes away with the dialog.
  if (message == WM_DESTROY) return handled;
  if (m_hWnd && IsInitialised()) TrackListPopup(*this, GetList());
  return handled;
}
