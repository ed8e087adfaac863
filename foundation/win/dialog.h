#pragma once
// cDialog, the base of every dialog of both programs, and the bound controls
// of the framework. A dialog keeps a registry of bound controls (each tied to
// one dialog item and one value in memory) and routes commands, notifications,
// keys and scroll messages to them; it scrolls its client area with two
// optional scroll-bar controls and runs modal dialogs while the windows of its
// window list are hidden or disabled.
#include <windows.h>

#include <string>

#include "foundation/checked.h"
#include "foundation/string_edit.h"
#include "foundation/win/hook.h"
#include "foundation/win/window.h"

// Control type codes.
enum {
  CTRL_STATIC = 0,
  CTRL_BUTTON = 1,
  CTRL_EDITVAL = 2,
  CTRL_STRING = 3,
  CTRL_PICTURE = 4,
  CTRL_CHECK = 5,
  CTRL_COMBO = 7,
  CTRL_LIST = 8,
  CTRL_SPIN = 9,
  CTRL_TRACK = 10,
  CTRL_SCROLL = 11,
};

// Run flags of DoModal.
enum {
  DLG_HIDE_LIST = 2,
  DLG_DISABLE_LIST = 4,
};

// The ids of the scroll-bar controls that dialogs scroll their client area
// with; the editor sets 1008 and 1009 at start, the game leaves them 0.
void SetDialogScrollBarIds(int horzId, int vertId);
int GetDialogScrollBarId(int vertical);

class cDialog;
struct TOOLBARBUTTON;

// Base of every bound control: one dialog item, bound to one value in memory.
// The item's window belongs to the dialog; the control releases nothing of it.
class cCtrl {
 public:
  cCtrl() = default;
  virtual ~cCtrl() = default;

  virtual int Enable(int enable);
  virtual void DataToCtrl() {}
  virtual void CtrlToData() {}
  virtual void OnChange() {}
  virtual int OnNotify(WPARAM, LPARAM) { return 0; }
  virtual int OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void RestoreSelection() {}
  virtual void OnKillFocus() {}
  // After the dialog switched a list box's redrawing off for a command.
  virtual void OnRedrawOff() {}
  // 1 while a list box's redrawing is off and nothing switched it on again.
  virtual int IsRedrawOff() const { return 0; }
  virtual void OnKeyDown(int, LPARAM, int) {}

  void Attach(cDialog* owner, WORD id);
  // For descriptors whose first field is the item id.
  template <class D>
  void Attach(cDialog* owner, const D& data) {
    Attach(owner, static_cast<WORD>(data.wID));
  }
  void StoreOffset();
  void Resize(int width, int height);
  void MoveTo(int x, int y);
  void Show(int show);
  int IsEnabled() const;
  int HasStyle(DWORD bits) const;
  void RemoveStyle(DWORD bits);
  // Edges included.
  int HitTest(POINT screen) const;
  void SetText(const char* text);
  void SetItemText(const std::string& text);
  void SetCheck(int state);
  int GetCheck() const;
  // Editor: the window's text (at most 1023 bytes), and text added to it.
  void GetText(std::string* out) const;
  void AppendText(const char* text);
  void AppendTextF(const char* format, ...)
#ifdef __GNUC__
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  HWND GetHwnd() const { return m_hWnd; }
  WORD GetId() const { return m_wID; }
  int GetType() const { return m_nType; }
  cDialog* GetOwner() const { return m_lpOwner; }

  HWND m_hWnd = nullptr;
  // The item's own procedure while the control subclasses it.
  WNDPROC m_lpfnOldProc = nullptr;
  cDialog* m_lpOwner = nullptr;
  HWND m_hOwnerWnd = nullptr;
  int m_nType = CTRL_STATIC;
  WORD m_wID = 0;
  HMENU m_hPopupMenu = nullptr;
  int m_nScreenX = 0, m_nScreenY = 0;
  // Relative to the owner's usable client origin.
  int m_nOffsetX = 0, m_nOffsetY = 0;
  // Set while a change or kill-focus handler runs, so that what the handler
  // writes into its own item does not run it again.
  int m_bBusy = 0;
};

// A control and its descriptor, as dialog classes declare them. The control
// comes first: a pointer to a group is a pointer to its control.
template <class C, class D>
struct cCtrlGroup {
  C m_Ctrl;
  D m_Data;
};
template <class C, class D>
using cCtrlGroups = cCheckedVector<cCtrlGroup<C, D>>;

// "コントロールID 【%u】 が見つかりません！" in both logs (and a box while the
// trace log is on); the main window is asked to close through its usual close.
void ReportMissingCtrl(unsigned id);

// The control of the first group with the id, in vector order, or null after
// reporting the missing id. Ids are 16 bits: a command's whole WPARAM finds
// the control of its low word.
template <class G, eCloseVariant V>
auto FindCtrl(cCheckedVector<G, V>& groups, unsigned id) -> decltype(&groups.front().m_Ctrl) {
  const WORD wid = static_cast<WORD>(id);
  for (G& g : groups)
    if (g.m_Ctrl.GetId() == wid) return &g.m_Ctrl;
  ReportMissingCtrl(wid);
  return nullptr;
}
template <class G, eCloseVariant V>
void EnableCtrl(cCheckedVector<G, V>& groups, unsigned id, int enable) {
  if (auto* c = FindCtrl(groups, id)) c->Enable(enable);
}
template <class G, eCloseVariant V>
void ShowCtrl(cCheckedVector<G, V>& groups, unsigned id, int show) {
  if (auto* c = FindCtrl(groups, id)) c->Show(show);
}

// Common base of the numeric and string edits.
class cEditCtrl : public cCtrl {
 public:
  // 1 numeric, 2 string; 0 until attached.
  int m_nEditKind = 0;
};

// Descriptor of a string edit.
struct STRINGDATA {
  WORD wID = 0;
  std::string* lpString = nullptr;
  int nMaxLen = 0;     // characters including the terminator
  int nLineLen = 0;
  int nLineCount = 0;
  int bFullWidth = 0;
  int anExtra[4] = {0, 0, 0, 0};

  // A one-line edit of at most max characters.
  void Set(WORD id, std::string* str, int max, int fullWidth);
  // A multi-line edit: lines of at most lineLength characters (full width: a
  // double-byte character counts once), at most lineCount lines, the total
  // left to the edit's default.
  void SetMultiLine(WORD id, std::string* str, int fullWidth, int lineLength, int lineCount);
};

// An edit bound to a string, limited in length, line width and line count.
// Texts the program sets pass the same limits as typed ones: the item never
// holds more than its maximum, and no cut splits a double-byte pair.
class cStringCtrl : public cEditCtrl {
 public:
  cStringCtrl() { m_nType = CTRL_STRING; }
  void Attach(cDialog* dialog, const STRINGDATA& data);
  void DataToCtrl() override;
  void CtrlToData() override;
  void OnChange() override;
  // Shows a text of the program's; the bound string waits for CtrlToData.
  void SetText(const std::string& text);
  // The item's text as CtrlToData would store it.
  void GetText(std::string* out) const;

  const StringEditLimits& GetLimits() const { return m_Limits; }
  const std::string& GetLastText() const { return m_strLast; }

 protected:
  std::string* m_lpString = nullptr;
  // The descriptor's limits, and those in force for the text shown.
  StringEditLimits m_Given;
  StringEditLimits m_Limits;
  int m_bInitialising = 0;
  std::string m_strLast;
  int m_nLastSelStart = 0, m_nLastSelEnd = 0;
  int m_anExtra[4] = {0, 0, 0, 0};
};

// Descriptor of a scroll bar.
struct SCROLLDATA {
  WORD wID = 0;
  HWND* lpTarget = nullptr;  // null: the control itself
  int nBar = SB_CTL;
  int nExtra = 0;
  int nMin = 0, nMax = 0, nPage = 0;
  int bRedraw = 0;
};

// A scroll-bar control bound to a dialog; a right click does not open the
// system's scroll menu, and one of the two bars that scroll the dialog's
// client area passes on the focus it is given.
class cScrollCtrl : public cCtrl {
 public:
  cScrollCtrl() { m_nType = CTRL_SCROLL; }
  ~cScrollCtrl() override;
  void Attach(cDialog* dialog, const SCROLLDATA& data);
  // The position of the bar it drives: the target's, or its own.
  int GetPos() const;
  void SetPos(int pos);
  // Editor: moves the bar by delta; the position it reports afterwards.
  int ScrollBy(int delta);
  // Moves the bar by a number of lines (positions); 1 when its position,
  // kept within the range and page, changed.
  int ScrollLines(int lines);
  // A new range or page of the bar; the position stays within them.
  void SetRange(int min, int max);
  void SetPage(int page);
  // Range and page at once: set one after the other, the first would clamp
  // the position to limits that the second moves.
  void SetRangeAndPage(int min, int max, int page);
  static LRESULT CALLBACK ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND* m_lpTarget = nullptr;
  int m_nBar = SB_CTL;
  int m_nExtra = 0;
  int m_nMin = 0, m_nMax = 0, m_nPage = 0;
  int m_bRedraw = 0;

 private:
  // SetScrollInfo on the bar it drives, redrawn.
  void SetBarInfo(SCROLLINFO* info);
};

// Descriptor of a picture: width and height 0 keep the template's size.
struct PICTUREDATA {
  WORD wID = 0;
  int nWidth = 0;
  int nHeight = 0;
  void Set(WORD id, int width, int height) {
    wID = id;
    nWidth = width;
    nHeight = height;
  }
};

// A dialog item used as a drawing surface: the dialog draws into the surface
// and copies it to the item's window. Attach and the drawing belong to the
// editor's drawing layer. A copy holds no GDI objects of the original's.
class cPictureCtrl : public cCtrl {
 public:
  cPictureCtrl() { m_nType = CTRL_PICTURE; }
  cPictureCtrl(const cPictureCtrl& other) : cCtrl(other) {}
  cPictureCtrl& operator=(const cPictureCtrl& other);
  void Attach(cDialog* dialog, const PICTUREDATA& data);

  // The item's window device context, without a bitmap.
  cGdiBitmap m_WindowBitmap;
  cGdiBitmap m_Surface;
};

using cStringGroup = cCtrlGroup<cStringCtrl, STRINGDATA>;
using cScrollGroup = cCtrlGroup<cScrollCtrl, SCROLLDATA>;
using cPictureGroup = cCtrlGroup<cPictureCtrl, PICTUREDATA>;

class cDialog : public cWindow {
 public:
  cDialog();
  // Kind 1 a plain dialog, 2 a property-sheet page.
  cDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList);
  // Opens at the anchor control, centred on it when centre is set.
  cDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* anchor, int centre);
  ~cDialog() override;

  // Command routing to the bound controls; a concrete dialog calls it before
  // its own command handling.
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWndProc(hwnd, message, wParam, lParam);
  }
  int DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void RedrawList() override;
  virtual void OnInitDialog(WPARAM wParam, LPARAM lParam);
  // The dialog's whole handling of one message, as the dialog procedures
  // run it: WndProc, then what the framework finishes after it.
  int HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  void Init(WORD templateId, cWindow* owner, int createKind, cWindowList* windowList);
  // 0 at once when the dialog already has a window; else the dialog's result.
  INT_PTR DoModal(int flags);
  // Opens the dialog modeless; its window, or null.
  HWND CreateModeless();
  // Editor: opens the dialog modeless after closing an open instance, with
  // the window-list flags (DLG_HIDE_LIST, DLG_DISABLE_LIST) and shown or not.
  void CreateModeless(int listFlags, int show);
  void Close(int result);
  // The first step of the destructor of a modeless dialog or page: its window
  // goes while its controls still exist, and it leaves its window list.
  void Destroy();
  // Hides and/or disables the windows of the list while this dialog runs
  // (DLG_HIDE_LIST, DLG_DISABLE_LIST); RestoreWindowList gives them back.
  void SetWindowListFlags(int flags);
  void RestoreWindowList();

  void DataToCtrls();
  void CtrlsToData();
  // Registration order is the order in which messages are offered.
  void RegisterCtrl(cCtrl* ctrl) { m_Ctrls.push_back(ctrl); }
  int GetCtrlCount() const { return static_cast<int>(m_Ctrls.size()); }
  cCtrl* GetCtrl(int index) { return m_Ctrls.At(index); }

  // Attaches every group of a vector (the item, the descriptor, the value
  // where the kind shows it) and registers its control. The vector must keep
  // its storage until the dialog closes.
  template <class G, eCloseVariant V>
  unsigned RegisterCtrls(cCheckedVector<G, V>& groups) {
    for (G& g : groups) RegisterCtrl(g);
    return static_cast<unsigned>(groups.size());
  }
  template <class C, class D>
  void RegisterCtrl(cCtrlGroup<C, D>& group) {
    group.m_Ctrl.Attach(this, group.m_Data);
    RegisterCtrl(&group.m_Ctrl);
  }
  // Binds the controls again (a page showing another record) without a second
  // registration.
  template <class G, eCloseVariant V>
  unsigned AttachCtrls(cCheckedVector<G, V>& groups) {
    for (G& g : groups) AttachCtrl(g);
    return static_cast<unsigned>(groups.size());
  }
  template <class C, class D>
  void AttachCtrl(cCtrlGroup<C, D>& group) {
    group.m_Ctrl.Attach(this, group.m_Data);
  }
  template <class C, class D, eCloseVariant V>
  void AttachGroups(cCheckedVector<cCtrlGroup<C, D>, V>& groups) {
    RegisterCtrls(groups);
  }

  // While the program writes values into the dialog's own controls
  // (DataToCtrls, RefreshOtherCtrls, a string edit's SetText), the
  // notifications of those writes still reach the command handler, so that
  // handlers of a control's change (previews) follow the values shown; but
  // they are not the author's changes: GetChangedCtrlId answers 0 for them,
  // and a property-sheet page does not report them to its sheet. Nested
  // writes count.
  void BeginProgramWrite() { ++m_nProgramWrites; }
  void EndProgramWrite() { --m_nProgramWrites; }
  int IsProgramWrite() const { return m_nProgramWrites > 0 ? 1 : 0; }

  // Every registered control shows its value again.
  void RefreshCtrls(WPARAM wParam);
  // The same for every control whose id differs from the changed control's.
  void RefreshOtherCtrls(WPARAM wParam, const cCtrl* changed);
  // The id of the registered control whose value this command changed, or 0
  // (always 0 for what the program's own writes cause).
  WORD GetChangedCtrlId(WPARAM wParam);

  // Binds an accelerator table of the module to a control (used while it has
  // the focus) or to this window; defined by the editor's toolkit.
  void AddAccelerator(HWND target, WORD tableId);
  void RemoveAccelerator(HWND target);

  // Editor: the framework's two scroll bars over a view of square cells:
  // each ranges over the cells of its axis, with a page of the whole cells
  // that the usable area shows, and ends with the last cell at the view's
  // edge (CellScrollLimits); and the cell they put at the top left.
  void SetCellScrollRanges(int columns, int rows, int cellSize);
  POINT GetScrollOrigin();
  // Editor: toolbar buttons with a tool tip each (editor/toolkit/toolbar.h).
  void AddStdToolbarButtons(const TOOLBARBUTTON* buttons, int count);
  void AddToolbarButtons(const TOOLBARBUTTON* buttons, int count, const char* bitmapFile);
  void AddTooltip(const TOOLBARBUTTON& button, int index);
  void AddToolbarSeparator();
  // Editor: the window's toolbar (flat, with tool tips, at the top) and its
  // status bar (with the text; one simple pane when asked, a size grip when
  // asked), children of the window with the ids, taken as its bars. The bar,
  // or null when it could not be made.
  HWND CreateToolBar(WORD id);
  HWND CreateStatusBar(WORD id, const char* text, int simple, int sizeGrip);
  // Editor: the window this dialog reports to (m_lpParentClass) redraws its
  // lists, as a chooser does for the page that opened it after each message;
  // without one, the debug error box says so.
  void RedrawParentList();
  // Editor: one step of scrolling while the mouse is dragged beyond the
  // usable area (the mouse state updated with force); a position is written
  // only for an axis that stepped.
  void AutoScroll(int* horzPos, int* vertPos);

  // A property-sheet page: its sheet, and the sheet's parent as the window
  // it reports to; the page runs modeless.
  void SetSheetPage(cPropSheet* sheet, cWindow* parentClass) {
    m_bModeless = 1;
    m_lpOwnerSheet = sheet;
    m_lpParentClass = parentClass;
  }
  cPropSheet* GetOwnerSheet() const { return m_lpOwnerSheet; }

  int IsModeless() const { return m_bModeless; }
  int GetResult() const { return m_nResult; }
  cHook& GetHook() { return m_Hook; }
  cScrollCtrl* GetScrollBar(int vertical) { return vertical ? &m_VScroll.m_Ctrl : &m_HScroll.m_Ctrl; }
  // The usable origin in screen coordinates, for control offsets.
  POINT GetUsableOriginOnScreen();
  void SetFocusReturn(int on) { m_bFocusReturn = on; }
  // Whether the window is one of the two bars that scroll the client area.
  int IsOwnScrollBar(HWND hwnd) const;
  // The focus given to one of those bars goes to the picture control (with
  // the focus-return flag and a picture) or to the dialog itself.
  void TakeFocusFromScrollBar();
  cWindow* GetParentClass() const { return m_lpParentClass; }

  // The dialog procedure given to the system: the object comes from the
  // creation parameter at WM_INITDIALOG and from "DLG_CLASS" afterwards.
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static cDialog* FromWindow(HWND hwnd);

 protected:
  int m_bModeless = 0;
  int m_nRunFlags = 0;
  WNDPROC m_lpPrevProc = nullptr;
  int m_nResult = 0;
  cHook m_Hook;
  cWindow* m_lpParentClass = nullptr;
  cPropSheet* m_lpOwnerSheet = nullptr;
  cPictureGroup m_Picture;
  cScrollGroup m_HScroll;
  cScrollGroup m_VScroll;
  int m_nClearedWord = 0;
  int m_nProgramWrites = 0;
  cCheckedVector<cCtrl*> m_Ctrls;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceScrollBars();
  void ScrollBy(HWND bar, int code);
};

// The text of a dialog item into a string (at most maxChars bytes with the
// terminator, at most 5120), and back.
void GetDlgItemString(HWND hwnd, int item, std::string* out, int maxChars);
void SetDlgItemString(HWND hwnd, int item, const std::string& text);
