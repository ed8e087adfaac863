#include "editor/toolkit/toolbar.h"

#include "editor/toolkit/report_once.h"
#include "foundation/bitmap_file.h"
#include "foundation/msgbox.h"
#include "foundation/win/dialog.h"
#include "foundation/win/dib_file_win.h"

namespace {
void AddButton(HWND toolBar, const TBBUTTON& button) {
  SendMessageA(toolBar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&button));
}

// What LR_LOADMAP3DCOLORS does to a colour table: the three greys of a strip
// become the system's 3-D colours.
void MapStripGreys(RGBQUAD* table, int count) {
  const struct {
    BYTE grey;
    int colour;
  } greys[] = {{128, COLOR_3DSHADOW}, {192, COLOR_3DFACE}, {223, COLOR_3DLIGHT}};
  for (int i = 0; i < count; ++i) {
    RGBQUAD& q = table[i];
    for (const auto& g : greys) {
      if (q.rgbRed != g.grey || q.rgbGreen != g.grey || q.rgbBlue != g.grey) continue;
      const COLORREF c = GetSysColor(g.colour);
      q.rgbRed = GetRValue(c);
      q.rgbGreen = GetGValue(c);
      q.rgbBlue = GetBValue(c);
      break;
    }
  }
}

}  // namespace

void cDialog::AddStdToolbarButtons(const TOOLBARBUTTON* buttons, int count) {
  if (!m_hToolBar || !buttons) return;
  TBADDBITMAP bitmap = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  int first = static_cast<int>(SendMessageA(m_hToolBar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap)));
  for (int i = 0; i < count; ++i) {
    TBBUTTON b = buttons[i].tb;
    if (b.fsStyle != TBSTYLE_SEP) b.iBitmap += first;
    AddButton(m_hToolBar, b);
    AddTooltip(buttons[i], -1);
  }
}

void cDialog::AddToolbarButtons(const TOOLBARBUTTON* buttons, int count, const char* bitmapFile) {
  if (!m_hToolBar || !buttons || count <= 0 || !bitmapFile) return;
  // The images side by side at the file's own size (16 x 16, as the
  // system's standard small images), loaded with the light grey of their
  // background mapped to the button face (as the system's loader maps the
  // three greys of a table): the toolbar masks that colour out. The strip
  // is read by the program's own reader, as every picture is; the image it
  // gives is held against the header.
  // A strip that is not there leaves its buttons out without a word; one that
  // is there and cannot be used is told, once in an action that builds
  // several windows with it.
  BITMAPFILELAYOUT layout;
  const int check = CheckBitmapFile(bitmapFile, &layout);
  if (const char* text = BitmapCheckText(check, nullptr)) ErrorBoxOncePerAction(text, bitmapFile);
  if (check != BITMAPFILE_OK) return;
  HANDLE image = CreateBottomUpSection(bitmapFile, MapStripGreys);
  if (!image) return;
  BITMAP loaded = {};
  if (GetObjectA(image, sizeof(loaded), &loaded) != sizeof(loaded) || loaded.bmWidth != layout.nWidth ||
      loaded.bmHeight != layout.nHeight)
    return;
  TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(image)};
  int first =
      static_cast<int>(SendMessageA(m_hToolBar, TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&bitmap)));
  for (int i = 0; i < count; ++i) {
    TBBUTTON b = buttons[i].tb;
    b.iBitmap += first;
    AddButton(m_hToolBar, b);
    AddTooltip(buttons[i], -1);
  }
}

void cDialog::AddToolbarSeparator() {
  if (!m_hToolBar) return;
  TBBUTTON separator = {};
  separator.fsStyle = TBSTYLE_SEP;
  AddButton(m_hToolBar, separator);
}

HWND cDialog::CreateToolBar(WORD id) {
  HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_TOP, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), m_hInstance, nullptr);
  SetToolBar(bar);
  if (bar) SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  return bar;
}

HWND cDialog::CreateStatusBar(WORD id, const char* text, int simple, int sizeGrip) {
  HWND bar = CreateWindowExA(0, STATUSCLASSNAMEA, text ? text : "",
                             WS_CHILD | WS_VISIBLE | (sizeGrip ? SBARS_SIZEGRIP : 0), 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), m_hInstance, nullptr);
  SetStatusBar(bar);
  if (bar && simple) {
    SendMessageA(bar, SB_SIMPLE, TRUE, 0);
    SendMessageA(bar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text ? text : ""));
  }
  return bar;
}

void cDialog::AddTooltip(const TOOLBARBUTTON& button, int index) {
  if (!m_hToolBar) return;
  if (index == -1) index = static_cast<int>(SendMessageA(m_hToolBar, TB_BUTTONCOUNT, 0, 0)) - 1;
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, m_hWnd, nullptr, m_hInstance, nullptr);
  if (!tip) return;
  TOOLINFOA ti = {};
  // The size every version of the common controls takes.
  ti.cbSize = TTTOOLINFOA_V2_SIZE;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = m_hToolBar;
  ti.hinst = m_hInstance;
  ti.uId = reinterpret_cast<UINT_PTR>(button.lpszTip);
  ti.lpszText = const_cast<char*>(button.lpszTip ? button.lpszTip : "");
  SendMessageA(m_hToolBar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ti.rect));
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}
