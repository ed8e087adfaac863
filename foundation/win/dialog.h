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

class cCtrl {
 public:
  cCtrl() = default;
  virtual ~cCtrl() = default;

  virtual void Enable(int enable);
  virtual void DataToCtrl() {}
  virtual void CtrlToData() {}
  virtual void OnChange() {}
  virtual int OnNotify(WPARAM, LPARAM) { return 0; }
  virtual int OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void OnReserved() {}
  virtual void RestoreSelection() {}
  virtual void OnKillFocus() {}
  virtual void AfterCommand() {}
  virtual void OnKeyDown(int, LPARAM, int) {}

  void Attach(cDialog* dialog, WORD id);
  void StoreOffset();
  void Resize(int width, int height);
  void SetText(const char* text);

  HWND GetHwnd() const { return m_hWnd; }
  WORD GetId() const { return m_wID; }
  int GetType() const { return m_nType; }

  HWND m_hWnd = nullptr;
  cDialog* m_lpDialog = nullptr;
  HWND m_hDlg = nullptr;
  int m_nType = CTRL_STATIC;
  WORD m_wID = 0;
  HMENU m_hPopup = nullptr;
  int m_nScreenX = 0, m_nScreenY = 0;
  int m_nOffsetX = 0, m_nOffsetY = 0;
  std::string m_strToolTip;
};

// A control and its descriptor, as dialog classes declare them.
template <class C, class D>
struct cCtrlGroup {
  C Ctrl;
  D Data;
};
template <class C, class D>
using cCtrlGroups = cCheckedVector<cCtrlGroup<C, D>>;

// Reports "コントロールID 【%u】 が見つかりません！" and closes the main window.
void ReportMissingCtrl(unsigned id);

template <class C, class D>
C* FindCtrl(cCtrlGroups<C, D>& groups, unsigned id) {
  for (cCtrlGroup<C, D>& g : groups)
    if (g.Ctrl.GetId() == id) return &g.Ctrl;
  ReportMissingCtrl(id);
  return nullptr;
}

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
};

// An edit bound to a string, limited in length, line width and line count.
class cStringCtrl : public cCtrl {
 public:
  cStringCtrl() { m_nType = CTRL_STRING; }
  void Attach(cDialog* dialog, const STRINGDATA& data);
  void DataToCtrl() override;
  void CtrlToData() override;
  void OnChange() override;

  const StringEditLimits& GetLimits() const { return m_Limits; }
  const std::string& GetLastText() const { return m_strLast; }

 protected:
  int m_nEditKind = 2;
  std::string* m_lpString = nullptr;
  StringEditLimits m_Limits;
  int m_bInitialising = 0;
  int m_bBusy = 0;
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
// system's scroll menu.
class cScrollCtrl : public cCtrl {
 public:
  cScrollCtrl() { m_nType = CTRL_SCROLL; }
  ~cScrollCtrl() override;
  void Attach(cDialog* dialog, const SCROLLDATA& data);
  static LRESULT CALLBACK ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND* m_lpTarget = nullptr;
  int m_nBar = SB_CTL;
  int m_nExtra = 0;
  int m_nMin = 0, m_nMax = 0, m_nPage = 0;
  int m_bRedraw = 0;
  WNDPROC m_lpPrevProc = nullptr;
};

// The dialog's drawing surface in the editor's dialogs that draw.
struct PICTUREDATA {
  WORD wID = 0;
};
class cPictureCtrl : public cCtrl {
 public:
  cPictureCtrl() { m_nType = CTRL_PICTURE; }
  void Attach(cDialog* dialog, const PICTUREDATA& data) { cCtrl::Attach(dialog, data.wID); }
};

class cDialog : public cWindow {
 public:
  cDialog();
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

  void Init(WORD templateId, cWindow* owner, int createKind, cWindowList* windowList);
  // 0 at once when the dialog already has a window; else the dialog's result.
  INT_PTR DoModal(int flags);
  // Opens the dialog modeless; its window, or null.
  HWND CreateModeless();
  void Close(int result);
  void RestoreWindowList();

  void DataToCtrls();
  void CtrlsToData();
  void RegisterCtrl(cCtrl* ctrl) { m_Ctrls.push_back(ctrl); }
  int GetCtrlCount() const { return static_cast<int>(m_Ctrls.size()); }
  cCtrl* GetCtrl(int index) { return m_Ctrls.At(index); }

  // Attaches every control of a group vector and registers it.
  template <class C, class D>
  void AttachGroups(cCtrlGroups<C, D>& groups) {
    for (cCtrlGroup<C, D>& g : groups) {
      g.Ctrl.Attach(this, g.Data);
      RegisterCtrl(&g.Ctrl);
    }
  }

  int IsModeless() const { return m_bModeless; }
  int GetResult() const { return m_nResult; }
  cHook& GetHook() { return m_Hook; }
  cScrollCtrl* GetScrollBar(int vertical) { return vertical ? &m_VScroll.Ctrl : &m_HScroll.Ctrl; }
  // The usable origin in screen coordinates, for control offsets.
  POINT GetUsableOriginOnScreen();
  void SetFocusReturn(int on) { m_bFocusReturn = on; }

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
  cCtrlGroup<cPictureCtrl, PICTUREDATA> m_Picture;
  cCtrlGroup<cScrollCtrl, SCROLLDATA> m_HScroll;
  cCtrlGroup<cScrollCtrl, SCROLLDATA> m_VScroll;
  int m_nClearedWord = 0;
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
