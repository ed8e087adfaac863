/*
 * Runs the framework's windows on the Win32 API: message dispatch, layout, placement, mouse state,
 * the window list and the release of drawing surfaces. A message passed to cWindow::DefWndProc
 * first updates the stored handle and the mouse, then reaches a virtual handler such as OnCommand
 * or OnPaint. Sizes are worked out from the client area outwards: SetLayout derives the client
 * rectangles, and UpdateLayout adds the frame and finds the usable area that mouse positions count
 * from. WM_SIZE reads the real size back into them. The main window handle and the two press
 * latches are shared by all windows.
 */
#include "foundation/win/window.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/log.h"
#include "foundation/win/dialog.h"

namespace {
// The close actions read this when they run, not when they are installed; while it is null they do
// nothing.
HWND s_hMainWindow = nullptr;

// One latch per button, shared by all windows: a press was already reported.
int s_bLeftLatch = 0;
int s_bRightLatch = 0;

// Posting returns at once and works from any thread; the window closes when its own loop gets to
// the message.
void PostCloseToMain() {
  if (s_hMainWindow) PostMessageA(s_hMainWindow, WM_CLOSE, 0, 0);
}
// DestroyWindow acts before it returns and, unlike the posted close, works only on the thread that
// created the window.
void DestroyMain() {
  if (s_hMainWindow) DestroyWindow(s_hMainWindow);
}

// The names are string literals, so a pointer that GetMessageName takes from here stays valid for
// the whole run.
struct MessageName {
  UINT nMessage;
  const char* lpszName;
};
// Standard window messages by number, for the message trace: the names of the
// Windows 95 and NT 4.0 headers, range markers included.
const MessageName kMessageNames[] = {
    {0x0000, "WM_NULL"},
    {0x0001, "WM_CREATE"},
    {0x0002, "WM_DESTROY"},
    {0x0003, "WM_MOVE"},
    {0x0005, "WM_SIZE"},
    {0x0006, "WM_ACTIVATE"},
    {0x0007, "WM_SETFOCUS"},
    {0x0008, "WM_KILLFOCUS"},
    {0x000A, "WM_ENABLE"},
    {0x000B, "WM_SETREDRAW"},
    {0x000C, "WM_SETTEXT"},
    {0x000D, "WM_GETTEXT"},
    {0x000E, "WM_GETTEXTLENGTH"},
    {0x000F, "WM_PAINT"},
    {0x0010, "WM_CLOSE"},
    {0x0011, "WM_QUERYENDSESSION"},
    {0x0012, "WM_QUIT"},
    {0x0013, "WM_QUERYOPEN"},
    {0x0014, "WM_ERASEBKGND"},
    {0x0015, "WM_SYSCOLORCHANGE"},
    {0x0016, "WM_ENDSESSION"},
    {0x0018, "WM_SHOWWINDOW"},
    {0x001A, "WM_WININICHANGE"},
    {0x001B, "WM_DEVMODECHANGE"},
    {0x001C, "WM_ACTIVATEAPP"},
    {0x001D, "WM_FONTCHANGE"},
    {0x001E, "WM_TIMECHANGE"},
    {0x001F, "WM_CANCELMODE"},
    {0x0020, "WM_SETCURSOR"},
    {0x0021, "WM_MOUSEACTIVATE"},
    {0x0022, "WM_CHILDACTIVATE"},
    {0x0023, "WM_QUEUESYNC"},
    {0x0024, "WM_GETMINMAXINFO"},
    {0x0026, "WM_PAINTICON"},
    {0x0027, "WM_ICONERASEBKGND"},
    {0x0028, "WM_NEXTDLGCTL"},
    {0x002A, "WM_SPOOLERSTATUS"},
    {0x002B, "WM_DRAWITEM"},
    {0x002C, "WM_MEASUREITEM"},
    {0x002D, "WM_DELETEITEM"},
    {0x002E, "WM_VKEYTOITEM"},
    {0x002F, "WM_CHARTOITEM"},
    {0x0030, "WM_SETFONT"},
    {0x0031, "WM_GETFONT"},
    {0x0032, "WM_SETHOTKEY"},
    {0x0033, "WM_GETHOTKEY"},
    {0x0037, "WM_QUERYDRAGICON"},
    {0x0039, "WM_COMPAREITEM"},
    {0x003D, "WM_GETOBJECT"},
    {0x0041, "WM_COMPACTING"},
    {0x0044, "WM_COMMNOTIFY"},
    {0x0046, "WM_WINDOWPOSCHANGING"},
    {0x0047, "WM_WINDOWPOSCHANGED"},
    {0x0048, "WM_POWER"},
    {0x004A, "WM_COPYDATA"},
    {0x004B, "WM_CANCELJOURNAL"},
    {0x004E, "WM_NOTIFY"},
    {0x0050, "WM_INPUTLANGCHANGEREQUEST"},
    {0x0051, "WM_INPUTLANGCHANGE"},
    {0x0052, "WM_TCARD"},
    {0x0053, "WM_HELP"},
    {0x0054, "WM_USERCHANGED"},
    {0x0055, "WM_NOTIFYFORMAT"},
    {0x007B, "WM_CONTEXTMENU"},
    {0x007C, "WM_STYLECHANGING"},
    {0x007D, "WM_STYLECHANGED"},
    {0x007E, "WM_DISPLAYCHANGE"},
    {0x007F, "WM_GETICON"},
    {0x0080, "WM_SETICON"},
    {0x0081, "WM_NCCREATE"},
    {0x0082, "WM_NCDESTROY"},
    {0x0083, "WM_NCCALCSIZE"},
    {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"},
    {0x0086, "WM_NCACTIVATE"},
    {0x0087, "WM_GETDLGCODE"},
    {0x0088, "WM_SYNCPAINT"},
    {0x00A0, "WM_NCMOUSEMOVE"},
    {0x00A1, "WM_NCLBUTTONDOWN"},
    {0x00A2, "WM_NCLBUTTONUP"},
    {0x00A3, "WM_NCLBUTTONDBLCLK"},
    {0x00A4, "WM_NCRBUTTONDOWN"},
    {0x00A5, "WM_NCRBUTTONUP"},
    {0x00A6, "WM_NCRBUTTONDBLCLK"},
    {0x00A7, "WM_NCMBUTTONDOWN"},
    {0x00A8, "WM_NCMBUTTONUP"},
    {0x00A9, "WM_NCMBUTTONDBLCLK"},
    {0x0100, "WM_KEYDOWN"},
    {0x0101, "WM_KEYUP"},
    {0x0102, "WM_CHAR"},
    {0x0103, "WM_DEADCHAR"},
    {0x0104, "WM_SYSKEYDOWN"},
    {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"},
    {0x0107, "WM_SYSDEADCHAR"},
    {0x0108, "WM_KEYLAST"},
    {0x010D, "WM_IME_STARTCOMPOSITION"},
    {0x010E, "WM_IME_ENDCOMPOSITION"},
    {0x010F, "WM_IME_COMPOSITION"},
    {0x0110, "WM_INITDIALOG"},
    {0x0111, "WM_COMMAND"},
    {0x0112, "WM_SYSCOMMAND"},
    {0x0113, "WM_TIMER"},
    {0x0114, "WM_HSCROLL"},
    {0x0115, "WM_VSCROLL"},
    {0x0116, "WM_INITMENU"},
    {0x0117, "WM_INITMENUPOPUP"},
    {0x011F, "WM_MENUSELECT"},
    {0x0120, "WM_MENUCHAR"},
    {0x0121, "WM_ENTERIDLE"},
    {0x0132, "WM_CTLCOLORMSGBOX"},
    {0x0133, "WM_CTLCOLOREDIT"},
    {0x0134, "WM_CTLCOLORLISTBOX"},
    {0x0135, "WM_CTLCOLORBTN"},
    {0x0136, "WM_CTLCOLORDLG"},
    {0x0137, "WM_CTLCOLORSCROLLBAR"},
    {0x0138, "WM_CTLCOLORSTATIC"},
    {0x0200, "WM_MOUSEMOVE"},
    {0x0201, "WM_LBUTTONDOWN"},
    {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"},
    {0x0204, "WM_RBUTTONDOWN"},
    {0x0205, "WM_RBUTTONUP"},
    {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0207, "WM_MBUTTONDOWN"},
    {0x0208, "WM_MBUTTONUP"},
    {0x0209, "WM_MBUTTONDBLCLK"},
    {0x020A, "WM_MOUSEWHEEL"},
    {0x0210, "WM_PARENTNOTIFY"},
    {0x0211, "WM_ENTERMENULOOP"},
    {0x0212, "WM_EXITMENULOOP"},
    {0x0213, "WM_NEXTMENU"},
    {0x0214, "WM_SIZING"},
    {0x0215, "WM_CAPTURECHANGED"},
    {0x0216, "WM_MOVING"},
    {0x0218, "WM_POWERBROADCAST"},
    {0x0219, "WM_DEVICECHANGE"},
    {0x0220, "WM_MDICREATE"},
    {0x0221, "WM_MDIDESTROY"},
    {0x0222, "WM_MDIACTIVATE"},
    {0x0223, "WM_MDIRESTORE"},
    {0x0224, "WM_MDINEXT"},
    {0x0225, "WM_MDIMAXIMIZE"},
    {0x0226, "WM_MDITILE"},
    {0x0227, "WM_MDICASCADE"},
    {0x0228, "WM_MDIICONARRANGE"},
    {0x0229, "WM_MDIGETACTIVE"},
    {0x0230, "WM_MDISETMENU"},
    {0x0231, "WM_ENTERSIZEMOVE"},
    {0x0232, "WM_EXITSIZEMOVE"},
    {0x0233, "WM_DROPFILES"},
    {0x0234, "WM_MDIREFRESHMENU"},
    {0x0281, "WM_IME_SETCONTEXT"},
    {0x0282, "WM_IME_NOTIFY"},
    {0x0283, "WM_IME_CONTROL"},
    {0x0284, "WM_IME_COMPOSITIONFULL"},
    {0x0285, "WM_IME_SELECT"},
    {0x0286, "WM_IME_CHAR"},
    {0x0288, "WM_IME_REQUEST"},
    {0x0290, "WM_IME_KEYDOWN"},
    {0x0291, "WM_IME_KEYUP"},
    {0x02A1, "WM_MOUSEHOVER"},
    {0x02A3, "WM_MOUSELEAVE"},
    {0x0300, "WM_CUT"},
    {0x0301, "WM_COPY"},
    {0x0302, "WM_PASTE"},
    {0x0303, "WM_CLEAR"},
    {0x0304, "WM_UNDO"},
    {0x0305, "WM_RENDERFORMAT"},
    {0x0306, "WM_RENDERALLFORMATS"},
    {0x0307, "WM_DESTROYCLIPBOARD"},
    {0x0308, "WM_DRAWCLIPBOARD"},
    {0x0309, "WM_PAINTCLIPBOARD"},
    {0x030A, "WM_VSCROLLCLIPBOARD"},
    {0x030B, "WM_SIZECLIPBOARD"},
    {0x030C, "WM_ASKCBFORMATNAME"},
    {0x030D, "WM_CHANGECBCHAIN"},
    {0x030E, "WM_HSCROLLCLIPBOARD"},
    {0x030F, "WM_QUERYNEWPALETTE"},
    {0x0310, "WM_PALETTEISCHANGING"},
    {0x0311, "WM_PALETTECHANGED"},
    {0x0312, "WM_HOTKEY"},
    {0x0317, "WM_PRINT"},
    {0x0318, "WM_PRINTCLIENT"},
    {0x0358, "WM_HANDHELDFIRST"},
    {0x035F, "WM_HANDHELDLAST"},
    {0x0360, "WM_AFXFIRST"},
    {0x037F, "WM_AFXLAST"},
    {0x0380, "WM_PENWINFIRST"},
    {0x038F, "WM_PENWINLAST"},
    {0x0400, "WM_USER"},
    {0x8000, "WM_APP"},
};
// A row added or removed stops the build until this count is changed with it.
static_assert(sizeof(kMessageNames) / sizeof(kMessageNames[0]) == 192);

LayoutRect ToLayout(const RECT& r) { return LayoutRect{r.left, r.top, r.right, r.bottom}; }

// Fallback for MonitorWorkAreas: the primary monitor without its taskbar, or its full screen when
// even that cannot be read.
LayoutRect WorkArea() {
  RECT r;
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) {
    r.left = r.top = 0;
    r.right = GetSystemMetrics(SM_CXSCREEN);
    r.bottom = GetSystemMetrics(SM_CYSCREEN);
  }
  return ToLayout(r);
}

// EnumDisplayMonitors calls this once per monitor; the last argument carries the address of the
// caller's vector.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  // TRUE continues the enumeration, so a monitor that cannot be read is skipped and the others
  // still count.
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  auto* list = reinterpret_cast<std::vector<LayoutRect>*>(areas);
  // The primary monitor first: between places equally near, it wins.
  if (info.dwFlags & MONITORINFOF_PRIMARY)
    list->insert(list->begin(), ToLayout(info.rcWork));
  else
    list->push_back(ToLayout(info.rcWork));
  return TRUE;
}
}  // namespace

std::vector<LayoutRect> MonitorWorkAreas() {
  std::vector<LayoutRect> areas;
  // The callback runs before this call returns, so it may be given the address of a local vector.
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  // Keeps the list from being empty, so that placement has at least one area to work with.
  if (areas.empty()) areas.push_back(WorkArea());
  return areas;
}

void SetMainWindow(HWND hwnd) {
  s_hMainWindow = hwnd;
  SetCloseMainWindowAction(CLOSE_POST, PostCloseToMain);
  SetCloseMainWindowAction(CLOSE_DESTROY, DestroyMain);
}

HWND GetMainWindow() { return s_hMainWindow; }


// Each UpdateLayout reads these again instead of keeping them, so a change of the system's sizes
// takes effect at the next layout.
WindowMetrics ReadWindowMetrics() {
  WindowMetrics m;
  m.cyCaption = GetSystemMetrics(SM_CYCAPTION);
  m.cxFrame = GetSystemMetrics(SM_CXFRAME);
  m.cyFrame = GetSystemMetrics(SM_CYFRAME);
  m.cxDlgFrame = GetSystemMetrics(SM_CXDLGFRAME);
  m.cyDlgFrame = GetSystemMetrics(SM_CYDLGFRAME);
  m.cxBorder = GetSystemMetrics(SM_CXBORDER);
  m.cyBorder = GetSystemMetrics(SM_CYBORDER);
  m.cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
  m.cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
  m.cyMenu = GetSystemMetrics(SM_CYMENU);
  return m;
}

// Searches the table from the top for the exact number: 0x0113 gives WM_TIMER, while 0x0401 is not
// listed and gives the text 1025.
const char* GetMessageName(UINT message) {
  for (const MessageName& m : kMessageNames)
    if (m.nMessage == message) return m.lpszName;
  // All unlisted numbers share this buffer, so a returned number is overwritten by the next such
  // call. 16 bytes are enough for the ten digits of the largest UINT.
  static char s_szNumber[16];
  snprintf(s_szNumber, sizeof(s_szNumber), "%u", message);
  return s_szNumber;
}

// ---- cGdiBitmap

cGdiBitmap::~cGdiBitmap() {
  // The pen goes first, while the context it is selected into still exists; after Release there
  // would be nothing to select the old pen back into.
  DeletePen();
  Release();
  DeleteFont();
}

// The member defaults make this an empty holder first, so the assignment finds nothing of its own
// to release.
cGdiBitmap::cGdiBitmap(cGdiBitmap&& other) noexcept { *this = std::move(other); }

cGdiBitmap& cGdiBitmap::operator=(cGdiBitmap&& other) noexcept {
  // Moving a holder onto itself would otherwise release the very handles it is to keep.
  if (this == &other) return *this;
  // What this holder owned is freed before its handles are overwritten, in the same order as in
  // the destructor.
  DeletePen();
  Release();
  DeleteFont();
  // Each value taken is replaced by an empty one in the source, whose destructor would otherwise
  // release the same handles a second time.
  for (int i = 0; i < 2; ++i) m_Surface[i] = std::exchange(other.m_Surface[i], Surface());
  m_lpPixels = std::exchange(other.m_lpPixels, nullptr);
  m_lpMaskPixels = std::exchange(other.m_lpMaskPixels, nullptr);
  m_nWidth = std::exchange(other.m_nWidth, 0);
  m_nHeight = std::exchange(other.m_nHeight, 0);
  m_hFont = std::exchange(other.m_hFont, nullptr);
  m_hPen = std::exchange(other.m_hPen, nullptr);
  m_hOldPen = std::exchange(other.m_hOldPen, nullptr);
  m_hDCWindow = std::exchange(other.m_hDCWindow, nullptr);
  m_BitmapInfo = std::exchange(other.m_BitmapInfo, BITMAP{});
  m_nDepth = std::exchange(other.m_nDepth, 0);
  return *this;
}

// Frees the surfaces but keeps the font, the pen and the stored width and height. A holder with a
// pen needs DeletePen before this. Calling it again does no harm, because the handles are null by
// then.
void cGdiBitmap::Release() {
  if (m_hDCWindow) {
    // A window's own context is lent, not made: it goes back to the window.
    if (m_Surface[0].hDC) ReleaseDC(m_hDCWindow, m_Surface[0].hDC);
    // With surface 0 emptied here, the loop below cannot give the window's context to DeleteDC.
    m_Surface[0] = Surface();
    m_hDCWindow = nullptr;
  }
  for (Surface& s : m_Surface) {
    if (!s.hDC) continue;
    // A bitmap cannot be deleted while it is selected into a context, so the context gets its old
    // one back first.
    if (s.hOldBitmap) SelectObject(s.hDC, s.hOldBitmap);
    if (s.hBitmap) DeleteObject(s.hBitmap);
    DeleteDC(s.hDC);
    s = Surface();
  }
  // The pixels belonged to the bitmaps deleted above, so these pointers would lead to freed
  // memory.
  m_lpPixels = nullptr;
  m_lpMaskPixels = nullptr;
  m_BitmapInfo = BITMAP{};
  m_nDepth = 0;
}

// Whatever was held is given up first, even when the call then answers 0; only the font stays. The
// context is kept until Release, so each success is paired with one ReleaseDC.
int cGdiBitmap::HoldWindowDC(HWND hwnd) {
  DeletePen();
  Release();
  if (!hwnd) return 0;
  HDC dc = ::GetDC(hwnd);
  if (!dc) return 0;
  m_Surface[0].hDC = dc;
  m_Surface[0].bReady = 1;
  // This is what tells Release that the context must go back to a window and not be deleted.
  m_hDCWindow = hwnd;
  return 1;
}

int cGdiBitmap::DeletePen() {
  if (!m_hPen) return 0;
  // A pen must not be deleted while a context still uses it, so the earlier one is selected back
  // first.
  if (m_hOldPen && m_Surface[0].hDC) SelectObject(m_Surface[0].hDC, m_hOldPen);
  int r = DeleteObject(m_hPen) ? 1 : 0;
  m_hPen = nullptr;
  m_hOldPen = nullptr;
  return r;
}

void cGdiBitmap::DeleteFont() {
  if (!m_hFont) return;
  DeleteObject(m_hFont);
  // Clearing the handle lets both WM_DESTROY and the destructor call this without deleting the
  // font twice.
  m_hFont = nullptr;
}

// ---- cMouseState

int cMouseState::Update(int flags, UINT message) {
  // GetAsyncKeyState sets the top bit of its 16-bit answer while the button is down, which makes
  // the value negative.
  int left = GetAsyncKeyState(VK_LBUTTON) < 0 ? 1 : 0, right = GetAsyncKeyState(VK_RBUTTON) < 0 ? 1 : 0;
  // A click pressed and released at once is up again by the time its press
  // is handled; without this no message would see it held and let go.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) left = 1;
  if (message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK) right = 1;
  return Apply(left, right, flags);
}

namespace {
// Turns a held button into a press reported once. From a latch of 0, held values of 1, 1, 0, 1
// give pressed 1, 0, 0, 1. The latch belongs to the button, not to a window, so a second window
// that updates during the same press gets 0.
void UpdatePress(int held, int& latch, int& pressed) {
  if (!held) {
    latch = 0;
    pressed = 0;
  } else if (latch) {
    pressed = 0;
  } else {
    latch = 1;
    pressed = 1;
  }
}
}  // namespace

int cMouseState::Apply(int leftHeld, int rightHeld, int flags) {
  // Saved at each call, whatever the flags. MOUSE_RELEASED without MOUSE_HELD therefore compares
  // the stored state with itself and reports no release.
  m_bPrevLeft = bLeft;
  m_bPrevRight = bRight;
  if (flags & MOUSE_HELD) {
    bLeft = leftHeld;
    bRight = rightHeld;
  }
  // Presses are taken from the given state, not from bLeft and bRight, and so work without
  // MOUSE_HELD. Without this flag the shared latches stay untouched.
  if (flags & MOUSE_PRESSED) {
    UpdatePress(leftHeld, s_bLeftLatch, bLeftPressed);
    UpdatePress(rightHeld, s_bRightLatch, bRightPressed);
  }
  if (flags & MOUSE_RELEASED) {
    // A release shows in one update only: held 1 followed by 0 gives 1, and a further 0 gives 0,
    // because the previous state is then 0 too.
    bLeftReleased = m_bPrevLeft && !bLeft ? 1 : 0;
    bRightReleased = m_bPrevRight && !bRight ? 1 : 0;
  }
  return 1;
}

// A button still held at this moment counts as newly pressed at the next update that asks for
// presses.
void ResetMousePressLatches() { s_bLeftLatch = s_bRightLatch = 0; }

// ---- cWindowList

void cWindowList::Add(cWindow* window) { m_Windows.push_back(window); }

// Takes out the first matching entry and does not delete the window. One that was added twice
// stays registered until a second call.
int cWindowList::Remove(cWindow* window) {
  for (auto it = m_Windows.begin(); it != m_Windows.end(); ++it) {
    if (*it != window) continue;
    m_Windows.erase(it);
    return 1;
  }
  return 0;
}

// Compares addresses only and reads nothing from the window asked about.
int cWindowList::Contains(const cWindow* window) const {
  for (const cWindow* w : m_Windows)
    if (w == window) return 1;
  return 0;
}

// While this is null, SheetWindow answers null for each sheet, and ShowAll and EnableAll pass over
// the sheets.
HWND (*cWindowList::s_lpfnSheetWindow)(const cPropSheet* sheet) = nullptr;

void cWindowList::AddSheet(cPropSheet* sheet, cPropSheet** slot) {
  SHEETENTRY entry;
  entry.lpSheet = sheet;
  // The address of the opener's pointer is kept, not its value, so that pointer has to live as
  // long as the entry.
  entry.lpSlot = slot;
  m_Sheets.push_back(entry);
}

// Drops the entry only: the sheet is not deleted and the opener's pointer is not emptied.
int cWindowList::RemoveSheet(const cPropSheet* sheet) {
  for (auto it = m_Sheets.begin(); it != m_Sheets.end(); ++it) {
    if (it->lpSheet != sheet) continue;
    m_Sheets.erase(it);
    return 1;
  }
  return 0;
}

HWND cWindowList::SheetWindow(const SHEETENTRY& entry) const {
  return entry.lpSheet && s_lpfnSheetWindow ? s_lpfnSheetWindow(entry.lpSheet) : nullptr;
}

void cWindowList::ShowAll(int show) {
  int cmd = show ? SW_SHOW : SW_HIDE;
  // A window without a handle, not yet created or already destroyed, is passed over but stays in
  // the list.
  for (cWindow* w : m_Windows)
    if (w->GetHwnd() && w->GetCreateKind() != 2) ShowWindow(w->GetHwnd(), cmd);
  for (const SHEETENTRY& e : m_Sheets)
    if (HWND h = SheetWindow(e)) ShowWindow(h, cmd);
}

// Writes the style bit itself instead of calling EnableWindow, so no WM_ENABLE is sent. Windows go
// through AddStyle and RemoveStyle, which also bring their stored layout up to date; a sheet is
// known here only by its handle, and its style is written directly.
void cWindowList::EnableAll(int enable) {
  for (cWindow* w : m_Windows) {
    if (enable)
      w->RemoveStyle(WS_DISABLED);
    else
      w->AddStyle(WS_DISABLED);
  }
  for (const SHEETENTRY& e : m_Sheets) {
    HWND h = SheetWindow(e);
    if (!h) continue;
    LONG style = GetWindowLongA(h, GWL_STYLE);
    SetWindowLongA(h, GWL_STYLE, enable ? (style & ~WS_DISABLED) : (style | WS_DISABLED));
  }
}

// ---- cWindow

cWindow::cWindow() = default;

// The owner is only stored here. Its window is looked up when Place runs, so it may be created
// later, but the owner object must still exist then.
cWindow::cWindow(cWindow* placeOwner, int centre) : m_lpPlaceOwner(placeOwner), m_bCenter(centre) {}

cWindow::cWindow(cCtrl* placeOwner, int centre) : m_lpPlaceOwnerCtrl(placeOwner), m_bCenter(centre) {}

cWindow::~cWindow() = default;

void cWindow::Init(WORD templateId, HWND parent, cWindowList* windowList) {
  m_wTemplateId = templateId;
  m_hParent = parent;
  m_lpWindowList = windowList;
  HWND main = GetMainWindow();
  // The instance is taken from the main window when there is one; the program's own module stands
  // in when there is none or it reads as null.
  m_hInstance = main ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE)) : nullptr;
  if (!m_hInstance) m_hInstance = GetModuleHandleA(nullptr);
}

// Changes stored values only: a window that already exists keeps its size and style. SetClientSize
// is the call that resizes a live one.
void cWindow::SetLayout(int clientWidth, int clientHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                        DWORD style, int menu, int toolBarRows, int statusBarMode, int layoutWord, int scrollCtrl) {
  m_Layout.nClientWidth = clientWidth;
  m_Layout.nClientHeight = clientHeight;
  m_Layout.nMinWidth = minWidth;
  m_Layout.nMinHeight = minHeight;
  m_Layout.nMaxWidth = maxWidth;
  m_Layout.nMaxHeight = maxHeight;
  m_Layout.dwStyle = style;
  m_Layout.bMenu = menu;
  m_Layout.nToolBarRows = toolBarRows;
  m_Layout.nStatusBarMode = statusBarMode;
  m_Layout.nLayoutWord = layoutWord;
  m_Layout.nScrollCtrl = scrollCtrl;
  LayoutRects r = DeriveLayoutRects(m_Layout, ReadWindowMetrics());
  m_InitClient = r.InitClient;
  // The current client area starts as the initial one and is replaced by the real size at the
  // first UpdateStyle with a window.
  m_Client = r.InitClient;
  m_MinClient = r.MinClient;
  m_MaxClient = r.MaxClient;
  UpdateLayout();
}

// Derives the outer rectangle and the usable area from m_Client and the stored layout, and has to
// run after either changes; nothing moves on screen. A client area of 640 by 480 with allowances
// of 4 left, 4 right, 23 top and 4 bottom gives a window of 648 by 507.
void cWindow::UpdateLayout() {
  WindowMetrics m = ReadWindowMetrics();
  m_Frame = ComputeFrameAllowance(m_Layout.dwStyle, m_Layout.bMenu, m);
  // A client size handed over from a file may leave no room in an int for the
  // frame: the window is then the largest there is, never one wrapped round.
  const auto side = [](int64_t n) { return static_cast<int>(std::min<int64_t>(n, INT_MAX)); };
  m_WindowRect = LayoutRect{0, 0, side(m_Client.Width() + m_Frame.left + m_Frame.right),
                            side(m_Client.Height() + m_Frame.top + m_Frame.bottom)};
  m_Usable = ComputeUsableArea(m_Layout, m_Client.Width(), m_Client.Height(), m);
}

// Takes the style and client size from the live window, so that the layout follows changes made by
// the system or the user. Without a window the stored values stand and are only computed through
// again.
void cWindow::UpdateStyle() {
  if (m_hWnd) {
    m_Layout.dwStyle = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    m_Client = ToLayout(r);
  }
  UpdateLayout();
}

// Only a live window takes the bits; before creation the style given to SetLayout stays as it is.
void cWindow::AddStyle(DWORD bits) {
  if (m_hWnd) SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) | static_cast<LONG>(bits));
  UpdateStyle();
}

void cWindow::RemoveStyle(DWORD bits) {
  if (m_hWnd) SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~static_cast<LONG>(bits));
  UpdateStyle();
}

void cWindow::SetClientSize(int width, int height) {
  m_Client = LayoutRect{0, 0, width, height};
  // Has to come before SetWindowPos, which needs the outer size that this works out from the new
  // client size.
  UpdateLayout();
  if (m_hWnd)
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_WindowRect.Width(), m_WindowRect.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tracking sizes include the frame, while the layout's limits are client sizes, hence the sums. A
// smallest client area of 320 by 200 with a frame taking 8 across and 27 down gives 328 by 227.
void cWindow::GetMinMaxInfo(MINMAXINFO* info) {
  if (!info) return;
  int fw = m_Frame.left + m_Frame.right;
  int fh = m_Frame.top + m_Frame.bottom;
  info->ptMinTrackSize.x = m_MinClient.Width() + fw;
  info->ptMinTrackSize.y = m_MinClient.Height() + fh;
  info->ptMaxTrackSize.x = m_MaxClient.Width() + fw;
  info->ptMaxTrackSize.y = m_MaxClient.Height() + fh;
}

void cWindow::OnSizing(WPARAM edge, RECT* rect) {
  // A window without a layout has no limits of its own.
  if (!rect || m_MaxClient.Width() <= 0 || m_MaxClient.Height() <= 0) return;
  MINMAXINFO info = {};
  // Uses the same limits as WM_GETMINMAXINFO, so that both messages hold the window to the same
  // sizes.
  GetMinMaxInfo(&info);
  // Tells SizingRect which sides the drag moves: WMSZ_TOPLEFT sets both flags, WMSZ_BOTTOMLEFT
  // only this one and WMSZ_RIGHT neither.
  const int movesLeft = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const int movesTop = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const LayoutRect r = SizingRect(ToLayout(*rect), movesLeft, movesTop, info.ptMinTrackSize.x, info.ptMinTrackSize.y,
                                  info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
  *rect = RECT{r.left, r.top, r.right, r.bottom};
}

// The outer top left corner in screen coordinates, or 0,0 without a window.
POINT cWindow::GetWindowPos() {
  POINT p = {0, 0};
  RECT r;
  if (m_hWnd && GetWindowRect(m_hWnd, &r)) {
    p.x = r.left;
    p.y = r.top;
  }
  return p;
}

RECT cWindow::GetClientRect() {
  RECT r = {0, 0, 0, 0};
  // The leading :: picks the Win32 function; without it the name would mean this method.
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r;
}

// Keeps the window's present outer size. Without a window the position is only remembered in
// m_nPosX and m_nPosY.
void cWindow::Move(int x, int y) {
  RECT r;
  int w = m_WindowRect.Width(), h = m_WindowRect.Height();
  if (m_hWnd && GetWindowRect(m_hWnd, &r)) {
    w = r.right - r.left;
    h = r.bottom - r.top;
    MoveWindow(m_hWnd, x, y, w, h, TRUE);
  }
  m_nPosX = x;
  m_nPosY = y;
  UpdateLayout();
}

void cWindow::SetInitialPos(int x, int y) {
  m_nInitX = x;
  m_nInitY = y;
}

void KeepInWorkArea(HWND hwnd) {
  RECT r;
  if (!hwnd || !GetWindowRect(hwnd, &r)) return;
  int x = r.left, y = r.top;
  // Corrects x and y in place; the comparison below then shows whether anything changed.
  PlaceOnWorkAreas(x, y, r.right - r.left, r.bottom - r.top, MonitorWorkAreas());
  // A window that already fits is left alone and gets no needless position messages.
  if (x != r.left || y != r.top) SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The point is chosen from the client sizes, but the fit on a monitor is checked with the outer
// size, since the frame has to be visible too. `other` must be a live window, as the placement
// rests on its rectangles.
void cWindow::PlaceNextTo(HWND other, int centre) {
  RECT wr, cr;
  GetWindowRect(other, &wr);
  ::GetClientRect(other, &cr);
  RECT mine = {0, 0, 0, 0};
  if (m_hWnd) GetWindowRect(m_hWnd, &mine);
  RECT myClient = GetClientRect();
  int x, y;
  PlacementPoint(x, y, ToLayout(wr), cr.right - cr.left, cr.bottom - cr.top, myClient.right - myClient.left,
                 myClient.bottom - myClient.top, centre);
  PlaceOnWorkAreas(x, y, mine.right - mine.left, mine.bottom - mine.top, MonitorWorkAreas());
  Move(x, y);
}

// SetPlaceOwner sets one kind of owner and clears the other. An owner whose window does not exist
// gives null, and Place goes on to its next choice.
HWND cWindow::PlaceOwnerWindow() const {
  if (m_lpPlaceOwner) return m_lpPlaceOwner->GetHwnd();
  if (m_lpPlaceOwnerCtrl) return m_lpPlaceOwnerCtrl->GetHwnd();
  return nullptr;
}

// The first choice that is available decides: the owner's window, then m_hCenterOn, then
// m_hPlaceRelative, and last the initial position. The first three share m_bCenter.
void cWindow::Place() {
  if (HWND owner = PlaceOwnerWindow()) {
    PlaceNextTo(owner, m_bCenter);
    return;
  }
  if (m_hCenterOn) {
    PlaceNextTo(m_hCenterOn, m_bCenter);
    return;
  }
  if (m_hPlaceRelative) {
    PlaceNextTo(m_hPlaceRelative, m_bCenter);
    return;
  }
  // A value of -1000 in either coordinate stands for no position, and the window stays where it
  // is; SetInitialPos(-1000, 50) counts as none.
  if (m_nInitX == -1000 || m_nInitY == -1000) return;
  RECT mine = {0, 0, 0, 0};
  if (m_hWnd) GetWindowRect(m_hWnd, &mine);
  // The members themselves are corrected, so GetInitialX and GetInitialY answer the place actually
  // used from then on.
  PlaceOnWorkAreas(m_nInitX, m_nInitY, mine.right - mine.left, mine.bottom - mine.top, MonitorWorkAreas());
  Move(m_nInitX, m_nInitY);
}

void cWindow::CenterOnDesktop() {
  if (!m_hWnd) return;
  RECT desk, mine;
  GetWindowRect(GetDesktopWindow(), &desk);
  GetWindowRect(m_hWnd, &mine);
  int w = mine.right - mine.left, h = mine.bottom - mine.top;
  // A window of 400 by 300 on a desktop of 1920 by 1080 goes to 760,390. The taskbar is not
  // considered, and a window larger than the desktop starts beyond its left or top edge.
  Move(desk.left + (desk.right - desk.left - w) / 2, desk.top + (desk.bottom - desk.top - h) / 2);
}

int cWindow::UpdateMouse(int force, int flags, UINT message) {
  POINT p;
  if (!GetCursorPos(&p)) {
    WriteLog("GetCursorPos失敗！");
    return 0;
  }
  POINT client = p;
  if (m_hWnd) ScreenToClient(m_hWnd, &client);
  // Positions count from the corner of the usable area, not of the client area: when that area
  // starts 28 down, a client y of 100 becomes 72.
  int x = client.x - m_Usable.left;
  int y = client.y - m_Usable.top;
  // Outside the usable area nothing is updated unless forced: position, button flags and the
  // shared latches stay. A button pressed outside and still held when the pointer comes in
  // therefore counts as a press here, unless another window has reported it already.
  if (!force && (x < 0 || x >= m_Usable.Width() || y < 0 || y >= m_Usable.Height())) return 0;
  m_Mouse.x = x;
  m_Mouse.y = y;
  m_ptCursor = p;
  m_Mouse.Update(flags, message);
  return 1;
}

int cWindow::DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Nothing after WM_DESTROY brings back the handle it cleared: the
  // notifications of children destroyed after their parent (an edit losing
  // the focus) still reach the window, and so does WM_NCDESTROY.
  if (message == WM_DESTROY) m_hDying = hwnd;
  // WM_NCDESTROY is the last message a window gets. Dropping the mark lets this object take a new
  // window, even one that is given the same handle value.
  if (message == WM_NCDESTROY && hwnd == m_hDying) m_hDying = nullptr;
  // The handle is picked up from the messages themselves, so it is known to handlers that run
  // before the creating call has returned.
  if (message != WM_NCDESTROY && hwnd != m_hDying) m_hWnd = hwnd;
  if (message == WM_COMMAND) {
    // A command handler that causes further commands does not run them nested.
    if (m_bInCommand) return 0;
    // A handler that opens a message box or dialog lets further messages in; commands arriving
    // meanwhile end at the test above with 0.
    m_bInCommand = 1;
  }
  // The two halves of lParam are printed as signed numbers because mouse messages carry
  // coordinates there, which can be negative.
  if (m_bTrace && message != WM_GETTEXT)
    WriteLogF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strName.c_str(), GetMessageName(message),
              static_cast<unsigned>(wParam), HIWORD(wParam), LOWORD(wParam), static_cast<int>(lParam),
              static_cast<short>(HIWORD(lParam)), static_cast<short>(LOWORD(lParam)));
  // Comes before the switch so that handlers find the mouse state already updated. It runs for
  // other messages as well as mouse ones, so a press or release flag may be gone by the next
  // message.
  UpdateMouse(0, MOUSE_ALL, message);
  switch (message) {
    case WM_DESTROY:
      // GetHwnd answers null from here on, but the window itself still exists, so a device context
      // held from it can still be given back below.
      m_hWnd = nullptr;
      for (cGdiBitmap& b : m_Bitmap) {
        b.DeletePen();
        b.Release();
        b.DeleteFont();
      }
      return 1;
    case WM_MOVE: {
      RECT r;
      // The position in lParam is that of the client area; the outer corner has to be asked for.
      if (GetWindowRect(hwnd, &r)) {
        m_nPosX = r.left;
        m_nPosY = r.top;
      }
      return 1;
    }
    case WM_SIZE:
      // Has to come first: the status bar below is placed by the new m_Client and m_Usable.
      UpdateStyle();
      if (m_hToolBar) SendMessageA(m_hToolBar, WM_SIZE, wParam, lParam);
      if (m_hStatusBar) {
        const int height = GetStatusBarHeight();
        // Puts the bar at the bottom edge: with 480 client rows and a bar 20 high, its top is at
        // 460.
        MoveWindow(m_hStatusBar, 0, m_Client.Height() - height, m_Usable.Width(), height, TRUE);
        SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
        // The bar repaints only what a resize adds to it: the size grip it
        // drew at its old end would stay in its middle.
        InvalidateRect(m_hStatusBar, nullptr, TRUE);
      }
      return 1;
    case WM_ACTIVATEAPP:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint clears the area waiting to be painted; without it WM_PAINT would keep coming.
      // OnPaint is not handed this context.
      BeginPaint(hwnd, &ps);
      OnPaint();
      EndPaint(hwnd, &ps);
      return 1;
    }
    case WM_GETMINMAXINFO:
      // The system can ask for this while the window is still being created, so SetLayout should
      // have run by then.
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_SIZING:
      OnSizing(wParam, reinterpret_cast<RECT*>(lParam));
      return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      // Lifts the lock set before the switch; otherwise each later command would be dropped. It
      // writes to a member, so the object must not be deleted inside its own OnCommand.
      EndCommand();
      return 1;
    case WM_MOUSEMOVE:
      // The mouse handlers get the message's own arguments, with client coordinates in lParam;
      // GetMouse gives the position within the usable area instead.
      OnMouseMove(wParam, lParam);
      return 1;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 1;
    case WM_LBUTTONUP:
      OnLButtonUp(wParam, lParam);
      return 1;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, lParam);
      return 1;
    case WM_RBUTTONDOWN:
      OnRButtonDown(wParam, lParam);
      return 1;
    case WM_RBUTTONUP:
      OnRButtonUp(wParam, lParam);
      return 1;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(wParam, lParam);
      return 1;
    default:
      // Leaves the message to the system, although the handle and mouse updates above have already
      // been made for it.
      return 0;
  }
}

int cTopLevelWindow::DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int result = cWindow::DefWndProc(hwnd, message, wParam, lParam);
  // Runs after the base handling, so GetHwnd already works inside OnCreate. The result stays the
  // base's 0 for WM_CREATE, whatever OnCreate does.
  if (message == WM_CREATE) OnCreate(wParam, lParam);
  return result;
}
