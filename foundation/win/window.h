#pragma once
// The window framework: cWindow (the base of every window and dialog of both
// programs), cTopLevelWindow (windows made with CreateWindowExA), the window
// list that modal dialogs hide and disable, the mouse state, and the drawing
// surface holders that a window releases when it is destroyed.
//
// Each concrete class has a static window or dialog procedure that reaches its
// one live object and calls WndProc; WndProc handles the class's own messages
// and passes everything to DefWndProc, the framework's handling.
#include <windows.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/window_layout.h"

class cCtrl;
class cPropSheet;
struct BMPLOADDATA;

// The program's main window (the game's one window, the editor's frame window).
// Setting it installs the close actions of the checked containers: posting
// WM_CLOSE, and DestroyWindow for the editor's own containers.
void SetMainWindow(HWND hwnd);
HWND GetMainWindow();
// Moves a top-level window as little as needed for all of it to lie in the
// work area of a monitor (as far as it fits; PlaceOnWorkAreas).
void KeepInWorkArea(HWND hwnd);
// The work areas of the monitors there are, the primary one first.
std::vector<LayoutRect> MonitorWorkAreas();

// The system metrics of the layout arithmetic.
WindowMetrics ReadWindowMetrics();

// The name of a standard window message, or its decimal text (one static
// buffer) for any other number.
const char* GetMessageName(UINT message);

// Drawing surface holder: memory device contexts with DIB sections (surface 0
// the image, surface 1 its mask), a font and a pen. A holder may instead keep
// a window's own device context, which goes back with ReleaseDC. Holders are
// never shared: they move, they are not copied. Create, Blt and the other
// drawing operations belong to the editor's drawing layer (editor/toolkit);
// the framework only releases the holder.
class cGdiBitmap {
 public:
  struct Surface {
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
    int bReady = 0;
  };

  cGdiBitmap() = default;
  ~cGdiBitmap();
  cGdiBitmap(const cGdiBitmap&) = delete;
  cGdiBitmap& operator=(const cGdiBitmap&) = delete;
  cGdiBitmap(cGdiBitmap&& other) noexcept;
  cGdiBitmap& operator=(cGdiBitmap&& other) noexcept;

  void Release();
  // The result of DeleteObject; 0 when no pen is held.
  int DeletePen();
  void DeleteFont();
  // Keeps the window's device context (GetDC) in place of an image.
  int HoldWindowDC(HWND hwnd);

  // Editor drawing layer (editor/toolkit/gdi_bitmap.h).
  int Create(int width, int height, int depth, int mask);
  int Load(const char* fileName, int depth, int mask, int cellWidth, int cellHeight);
  int LoadFromFile(const BMPLOADDATA& request);
  // This bitmap as the same file loaded with whole cells mirrored would be,
  // from `src` as loaded without mirroring: the file is not read and decoded
  // a second time. 0 (and nothing made) when `src` holds no pixels.
  int CopyMirrored(const cGdiBitmap& src, int cellWidth, int cellHeight);
  int Blt(int x, int y, int width, int height, const cGdiBitmap& src, int srcX, int srcY, int maskOff);
  int StretchBlt(int x, int y, int width, int height, const cGdiBitmap& src, int srcX, int srcY, int srcWidth,
                 int srcHeight, int maskOff);
  void Fill(COLORREF colour);
  void Fill(const BYTE* bgr);
  int SetPen(int style, int width, COLORREF colour);
  int Line(int x1, int y1, int x2, int y2);
  void FrameRect(int x, int y, int width, int height);
  void DrawGrid(int x, int y, int width, int height, int cellWidth, int cellHeight, COLORREF colour);
  void MakeFont(const char* face, int charWidth, int charHeight);
  void PutText(int x, int y, const char* text, COLORREF colour, int bkMode);

  HDC GetDC() const { return m_Surface[0].hDC; }

  Surface m_Surface[2];
  void* m_lpPixels = nullptr;
  void* m_lpMaskPixels = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  HFONT m_hFont = nullptr;
  HPEN m_hPen = nullptr;
  HGDIOBJ m_hOldPen = nullptr;
  // The window whose device context surface 0 holds; null for memory contexts.
  HWND m_hDCWindow = nullptr;
  // The image as GetObjectA describes it, and its depth.
  BITMAP m_BitmapInfo = {};
  int m_nDepth = 0;
};

// Mouse buttons as held, newly pressed and released flags. A press is reported
// once, to the first window that updates while the button is down.
enum {
  MOUSE_HELD = 1,
  MOUSE_PRESSED = 2,
  MOUSE_RELEASED = 4,
  MOUSE_ALL = 7,
};

class cMouseState {
 public:
  // Reads the buttons (GetAsyncKeyState) and applies them; always 1. A
  // button's press message, when it is the one being handled, holds its
  // button.
  int Update(int flags, UINT message = 0);
  // The same with given button states.
  int Apply(int leftHeld, int rightHeld, int flags);

  int x = 0;
  int y = 0;
  int m_nFlags = MOUSE_ALL;
  int bLeft = 0, bRight = 0;
  int bLeftPressed = 0, bRightPressed = 0;
  int bLeftReleased = 0, bRightReleased = 0;

 private:
  int m_bPrevLeft = 0, m_bPrevRight = 0;
};
// Forgets which presses were reported (tests).
void ResetMousePressLatches();

class cWindow;

// One accelerator binding of a window: the table works while the target (a
// control of the window, or the window itself) has the focus.
struct ACCELENTRY {
  HACCEL hAccel = nullptr;
  HWND hTarget = nullptr;
};

// A property sheet of the window list and the opener's pointer to it, which
// the list empties when it disposes of the finished sheet.
struct SHEETENTRY {
  cPropSheet* lpSheet = nullptr;
  cPropSheet** lpSlot = nullptr;
};

// The owner's list of open windows: modeless windows and property sheets.
class cWindowList {
 public:
  void Add(cWindow* window);
  // 1 when the window was registered.
  int Remove(cWindow* window);
  int Contains(const cWindow* window) const;
  void AddSheet(cPropSheet* sheet, cPropSheet** slot);
  // The first entry of the sheet; 1 when there was one.
  int RemoveSheet(const cPropSheet* sheet);
  int IsEmpty() const { return m_Windows.empty() && m_Sheets.empty() ? 1 : 0; }

  // Pages go with their sheet's window: showing one by itself would lay it
  // over the sheet's current page.
  void ShowAll(int show);
  void EnableAll(int enable);
  // Run by the editor's message loop for every message before it is
  // translated and dispatched: accelerators of the registered windows, the
  // disposal of a finished property sheet, then dialog navigation of the
  // windows and of the sheets. 1 when the message was consumed.
  int PreTranslateMessage(MSG* msg);
  // Destroys a sheet that its OK or Cancel ended (it has no current page
  // left), deletes it and empties its opener's pointer; 1 when one went.
  // The loop runs it after every message it dispatched as well: a sheet
  // left for the next message stayed on screen while none came, and the
  // next press went through to whatever lay under it once it went.
  int DestroyEndedSheet();

  // The window of a registered sheet; the toolkit's sheets set it.
  static HWND (*s_lpfnSheetWindow)(const cPropSheet* sheet);

  std::list<cWindow*> m_Windows;
  std::list<SHEETENTRY> m_Sheets;

 private:
  HWND SheetWindow(const SHEETENTRY& entry) const;
};

class cWindow {
 public:
  cWindow();
  // Opens at (or centred on) the owner window.
  cWindow(cWindow* placeOwner, int centre);
  // Opens at (or centred on) the owner control's window.
  cWindow(cCtrl* placeOwner, int centre);
  virtual ~cWindow();
  cWindow(const cWindow&) = delete;
  cWindow& operator=(const cWindow&) = delete;

  virtual void OnIdle() {}
  virtual void OnCommand(WPARAM, LPARAM) {}
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  virtual int WndProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  // 1 when the message was handled, 0 when the system's handling should run.
  virtual int DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void RedrawList() {}
  virtual void OnPaint() {}

  void Init(WORD templateId, HWND parent, cWindowList* windowList);
  void SetLayout(int clientWidth, int clientHeight, int minWidth, int minHeight, int maxWidth, int maxHeight,
                 DWORD style, int menu, int toolBarRows, int statusBarMode, int layoutWord, int scrollCtrl);
  void UpdateLayout();
  void UpdateStyle();
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  void SetClientSize(int width, int height);
  void GetMinMaxInfo(MINMAXINFO* info);
  // The rectangle of a drag of the frame or the size grip (WM_SIZING) within
  // the tracking sizes, a pixel short of one taken as it (GripSize).
  void OnSizing(WPARAM edge, RECT* rect);
  POINT GetWindowPos();
  RECT GetClientRect();
  void Move(int x, int y);
  void Place();
  void CenterOnDesktop();
  // `message`: the one being handled, when there is one (cMouseState::Update).
  int UpdateMouse(int force, int flags, UINT message = 0);
  void EndCommand() { m_bInCommand = 0; }
  // While held, commands are dropped as during one; the previous state. A
  // dialog's writes into its own controls use cDialog::BeginProgramWrite
  // instead, which lets their notifications through.
  int HoldCommands(int hold) {
    int was = m_bInCommand;
    m_bInCommand = hold;
    return was;
  }

  // Placement settings, used by Place when the window opens.
  void SetInitialPos(int x, int y);
  void SetPlaceRelativeTo(HWND other) { m_hPlaceRelative = other; }
  void SetCenterOn(HWND other, int centre) {
    m_hCenterOn = other;
    m_bCenter = centre;
  }
  void SetPlaceOwner(cWindow* owner, int centre) {
    m_lpPlaceOwner = owner;
    m_lpPlaceOwnerCtrl = nullptr;
    m_bCenter = centre;
  }
  void SetPlaceOwner(cCtrl* owner, int centre) {
    m_lpPlaceOwner = nullptr;
    m_lpPlaceOwnerCtrl = owner;
    m_bCenter = centre;
  }
  void SetName(const char* name) { m_strName = name ? name : ""; }
  void SetMessageTrace(int on) { m_bTrace = on; }
  void SetToolBar(HWND toolBar) { m_hToolBar = toolBar; }
  void SetStatusBar(HWND statusBar) { m_hStatusBar = statusBar; }
  void SetSheetWindow(HWND sheet) { m_hSheetWnd = sheet; }
  HWND GetSheetWindow() const { return m_hSheetWnd; }

  // Editor: 1 when a complete right click for a popup menu has just happened
  // in this window while it is in front.
  int IsPopupClick();
  // The menu at the mouse position of the current message; the commands come
  // to this window.
  int TrackPopup(HMENU menu);
  // Editor: ShowWindow with SW_SHOW or SW_HIDE.
  int Show(int show);
  // Editor: the WS_DISABLED style bit, with the layout updated; 1.
  int Enable(int enable);
  // Editor: the check mark of a command of this window's menu.
  int CheckMenuItem(WORD commandId, int check);
  // Editor: 1 while Shift is down at the moment of the call.
  int IsShiftDown();
  const POINT& GetCursorScreenPos() const { return m_ptCursor; }
  int IsInitialised() const { return m_bInitialised; }
  void SetInitialised(int on) { m_bInitialised = on; }
  int GetCreateKind() const { return m_nCreateKind; }
  DLGPROC GetDlgProc() const { return m_lpDlgProc; }
  WORD GetTemplateId() const { return m_wTemplateId; }
  const std::list<ACCELENTRY>& GetAccelerators() const { return m_Accelerators; }

  HWND GetHwnd() const { return m_hWnd; }
  HINSTANCE GetInstance() const { return m_hInstance; }
  const LayoutRect& GetUsableArea() const { return m_Usable; }
  const FrameAllowance& GetFrame() const { return m_Frame; }
  const WindowLayout& GetLayout() const { return m_Layout; }
  const cMouseState& GetMouse() const { return m_Mouse; }
  cWindowList* GetWindowList() const { return m_lpWindowList; }
  int GetInitialX() const { return m_nInitX; }
  int GetInitialY() const { return m_nInitY; }

 protected:
  int m_nCreateKind = 0;
  HWND m_hWnd = nullptr;
  // The window between its WM_DESTROY and its WM_NCDESTROY.
  HWND m_hDying = nullptr;
  HINSTANCE m_hInstance = nullptr;
  WORD m_wTemplateId = 0;
  HWND m_hParent = nullptr;
  DLGPROC m_lpDlgProc = nullptr;
  cWindowList* m_lpWindowList = nullptr;
  cGdiBitmap m_Bitmap[2];
  int m_nPosX = 0, m_nPosY = 0;
  LayoutRect m_Usable;
  cMouseState m_Mouse;
  POINT m_ptCursor = {0, 0};
  cMouseState m_PrevMouse;
  int m_bPopupArmed = 0;
  LayoutRect m_InitClient, m_Client, m_MinClient, m_MaxClient, m_WindowRect;
  WindowLayout m_Layout;
  HWND m_hToolBar = nullptr;
  HWND m_hStatusBar = nullptr;
  FrameAllowance m_Frame;
  std::list<ACCELENTRY> m_Accelerators;
  // A property-sheet page: the window of its sheet.
  HWND m_hSheetWnd = nullptr;
  int m_bInitialised = 0;
  int m_bFocusReturn = 0;
  int m_bInCommand = 0;
  std::string m_strName;
  int m_bTrace = 0;
  int m_nInitX = -1000, m_nInitY = -1000;
  HWND m_hPlaceRelative = nullptr;
  HWND m_hCenterOn = nullptr;
  cWindow* m_lpPlaceOwner = nullptr;
  cCtrl* m_lpPlaceOwnerCtrl = nullptr;
  int m_bCenter = 0;

 private:
  void PlaceNextTo(HWND other, int centre);
  // The window of the placement owner, or of the owner control, or null.
  HWND PlaceOwnerWindow() const;
};

// Base of windows created with CreateWindowExA.
class cTopLevelWindow : public cWindow {
 public:
  virtual void OnCreate(WPARAM, LPARAM) {}
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWndProc(hwnd, message, wParam, lParam);
  }
  int DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
};
