#include "foundation/win/dialog.h"

#include <vector>

#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"
#include "foundation/text.h"
#include "foundation/win/modal_hooks.h"

namespace {
const char kDialogProp[] = "DLG_CLASS";
const char kScrollProp[] = "CTRL_SCROLL_CLASS";
int s_nHScrollId = 0;
int s_nVScrollId = 0;

// Bounded by the 5120-byte text buffers of the dialogs.
constexpr int kMaxItemText = 5120;

// Navigation keys scroll the client area: the message and code they post.
struct NavKey {
  int nKey;
  UINT nMessage;
  int nCode;
};
const NavKey kNavKeys[] = {
    {VK_PRIOR, WM_VSCROLL, SB_PAGEUP},  {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_END, WM_HSCROLL, SB_PAGEDOWN},
    {VK_HOME, WM_HSCROLL, SB_PAGEUP},   {VK_LEFT, WM_HSCROLL, SB_LINEUP},   {VK_UP, WM_VSCROLL, SB_LINEUP},
    {VK_RIGHT, WM_HSCROLL, SB_LINEDOWN}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
};

std::string WindowText(HWND hwnd) {
  int len = GetWindowTextLengthA(hwnd);
  if (len <= 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
  int got = GetWindowTextA(hwnd, buf.data(), len + 1);
  return std::string(buf.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

// A text cut by a byte count may end in the lead byte of a pair: drop it.
void DropSplitLead(std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    if (IsDoubleByteAt(s.c_str() + i)) {
      i += 2;
      continue;
    }
    if (i + 1 == s.size() && IsLeadByte(static_cast<unsigned char>(s[i]))) {
      s.resize(i);
      return;
    }
    ++i;
  }
}
}  // namespace

void SetDialogScrollBarIds(int horzId, int vertId) {
  s_nHScrollId = horzId;
  s_nVScrollId = vertId;
}

int GetDialogScrollBarId(int vertical) { return vertical ? s_nVScrollId : s_nHScrollId; }

void GetDlgItemString(HWND hwnd, int item, std::string* out, int maxChars) {
  if (!out) return;
  if (maxChars > kMaxItemText) maxChars = kMaxItemText;
  if (maxChars < 1) maxChars = 1;
  std::vector<char> buf(static_cast<size_t>(maxChars) + 1, '\0');
  GetDlgItemTextA(hwnd, item, buf.data(), maxChars);
  *out = buf.data();
  DropSplitLead(*out);
}

void SetDlgItemString(HWND hwnd, int item, const std::string& text) { SetDlgItemTextA(hwnd, item, text.c_str()); }

void ReportMissingCtrl(unsigned id) {
  // A wrong id is the program's own fault: the author keeps the chance to
  // save through the main window's usual close.
  std::string text = FormatString("コントロールID 【%u】 が見つかりません！", id);
  WriteLog(text.c_str());
  WriteReport("%s", text.c_str());
  DebugErrorBoxF("%s", text.c_str());
  CloseMainWindow(CLOSE_POST);
}

// ---- cCtrl

int cCtrl::Enable(int enable) { return m_hWnd ? EnableWindow(m_hWnd, enable ? TRUE : FALSE) : 0; }

void cCtrl::Attach(cDialog* owner, WORD id) {
  m_lpOwner = owner;
  m_hOwnerWnd = owner ? owner->GetHwnd() : nullptr;
  m_wID = id;
  m_hWnd = m_hOwnerWnd ? GetDlgItem(m_hOwnerWnd, id) : nullptr;
  StoreOffset();
}

void cCtrl::StoreOffset() {
  if (!m_hWnd || !m_lpOwner) return;
  RECT r;
  GetWindowRect(m_hWnd, &r);
  m_nScreenX = r.left;
  m_nScreenY = r.top;
  POINT origin = m_lpOwner->GetUsableOriginOnScreen();
  m_nOffsetX = r.left - origin.x;
  m_nOffsetY = r.top - origin.y;
}

void cCtrl::Resize(int width, int height) {
  StoreOffset();
  if (!m_hWnd || !m_lpOwner) return;
  const LayoutRect& usable = m_lpOwner->GetUsableArea();
  MoveWindow(m_hWnd, usable.left + m_nOffsetX, usable.top + m_nOffsetY, width, height, TRUE);
}

void cCtrl::MoveTo(int x, int y) {
  if (!m_hWnd) return;
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  StoreOffset();
}

void cCtrl::Show(int show) {
  if (m_hWnd) ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
}

int cCtrl::IsEnabled() const { return HasStyle(WS_DISABLED) ? 0 : 1; }

int cCtrl::HasStyle(DWORD bits) const {
  if (!m_hWnd) return 0;
  DWORD style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
  return (style & bits) == bits ? 1 : 0;
}

void cCtrl::RemoveStyle(DWORD bits) {
  if (m_hWnd) SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) & ~static_cast<LONG>(bits));
}

int cCtrl::HitTest(POINT screen) const {
  RECT r;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &r)) return 0;
  return screen.x >= r.left && screen.x <= r.right && screen.y >= r.top && screen.y <= r.bottom ? 1 : 0;
}

void cCtrl::SetText(const char* text) {
  if (m_hWnd) SetWindowTextA(m_hWnd, text ? text : "");
}

void cCtrl::SetItemText(const std::string& text) {
  if (m_hOwnerWnd) SetDlgItemTextA(m_hOwnerWnd, m_wID, text.c_str());
}

void cCtrl::SetCheck(int state) {
  if (m_hWnd) SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(state), 0);
}

int cCtrl::GetCheck() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0; }

// ---- STRINGDATA and cStringCtrl

void STRINGDATA::Set(WORD id, std::string* str, int max, int fullWidth) {
  wID = id;
  lpString = str;
  nMaxLen = max + 1;
  nLineLen = fullWidth ? max : 0;
  nLineCount = 1;
  bFullWidth = fullWidth;
}

void STRINGDATA::SetMultiLine(WORD id, std::string* str, int fullWidth, int lineLength, int lineCount) {
  wID = id;
  lpString = str;
  nMaxLen = 0;
  nLineLen = lineLength;
  nLineCount = lineCount;
  bFullWidth = fullWidth;
}

void cStringCtrl::Attach(cDialog* dialog, const STRINGDATA& data) {
  m_nEditKind = 2;
  cCtrl::Attach(dialog, data.wID);
  m_lpString = data.lpString;
  m_Given = StringEditLimits();
  m_Given.nMaxLen = data.nMaxLen;
  m_Given.nLineLen = data.nLineLen;
  m_Given.nLineCount = data.nLineCount;
  m_Given.bFullWidth = data.bFullWidth;
  m_Limits = EffectiveEditLimits(m_Given);
  for (int i = 0; i < 4; ++i) m_anExtra[i] = data.anExtra[i];
  SetText(m_lpString ? *m_lpString : std::string());
}

void cStringCtrl::SetText(const std::string& text) {
  // The limits are applied here, as the program's change; the edit's own
  // notifications of it reach the dialog but are not taken for the user's.
  if (m_lpOwner) m_lpOwner->BeginProgramWrite();
  m_Limits = EffectiveEditLimits(m_Given, text);
  m_bBusy = 1;
  if (m_hWnd) SetWindowTextA(m_hWnd, text.c_str());
  m_bBusy = 0;
  m_strLast = text;
  m_bInitialising = 1;
  OnChange();
  m_bInitialising = 0;
  if (m_lpOwner) m_lpOwner->EndProgramWrite();
}

void cStringCtrl::DataToCtrl() {
  if (m_lpString) SetText(*m_lpString);
}

void cStringCtrl::GetText(std::string* out) const {
  if (!out) return;
  *out = m_hWnd ? LimitEditText(WindowText(m_hWnd), m_Limits) : std::string();
}

void cStringCtrl::CtrlToData() {
  if (!m_lpString || !m_hWnd) return;
  GetText(m_lpString);
}

void cStringCtrl::OnChange() {
  if (m_bBusy || !m_hWnd) return;
  m_bBusy = 1;
  StringEditChange change;
  change.strText = WindowText(m_hWnd);
  DWORD start = 0, end = 0;
  SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  change.nSelStart = m_nLastSelStart = static_cast<int>(start);
  change.nSelEnd = m_nLastSelEnd = static_cast<int>(end);
  change.strLastText = m_strLast;
  change.bInitialising = m_bInitialising;
  change.bBackspace = GetKeyState(VK_BACK) < 0 ? 1 : 0;
  StringEditResult r = ApplyStringEditLimits(change, m_Limits);
  if (r.strText != change.strText) SetWindowTextA(m_hWnd, r.strText.c_str());
  if (!m_bInitialising) SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(r.nSelStart), r.nSelEnd);
  m_strLast = r.strText;
  m_bBusy = 0;
}

// ---- cScrollCtrl

cScrollCtrl::~cScrollCtrl() {
  if (!m_hWnd || !IsWindow(m_hWnd) || GetPropA(m_hWnd, kScrollProp) != this) return;
  if (m_lpfnOldProc) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
  RemovePropA(m_hWnd, kScrollProp);
}

void cScrollCtrl::Attach(cDialog* dialog, const SCROLLDATA& data) {
  cCtrl::Attach(dialog, data.wID);
  m_lpTarget = data.lpTarget;
  m_nBar = data.nBar;
  m_nExtra = data.nExtra;
  m_nMin = data.nMin;
  m_nMax = data.nMax;
  m_nPage = data.nPage;
  m_bRedraw = data.bRedraw;
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = m_nMin;
  si.nMax = m_nMax;
  si.nPage = static_cast<UINT>(m_nPage);
  if (m_lpTarget && *m_lpTarget)
    SetScrollInfo(*m_lpTarget, m_nBar, &si, m_bRedraw);
  else if (m_hWnd)
    SetScrollInfo(m_hWnd, SB_CTL, &si, m_bRedraw);
  if (!m_hWnd || GetPropA(m_hWnd, kScrollProp)) return;
  SetPropA(m_hWnd, kScrollProp, this);
  m_lpfnOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cScrollCtrl::ScrollProc)));
}

int cScrollCtrl::GetPos() const {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_POS;
  if (m_lpTarget && *m_lpTarget)
    GetScrollInfo(*m_lpTarget, m_nBar, &si);
  else if (m_hWnd)
    GetScrollInfo(m_hWnd, SB_CTL, &si);
  return si.nPos;
}

void cScrollCtrl::SetBarInfo(SCROLLINFO* info) {
  info->cbSize = sizeof(*info);
  if (m_lpTarget && *m_lpTarget)
    SetScrollInfo(*m_lpTarget, m_nBar, info, TRUE);
  else if (m_hWnd)
    SetScrollInfo(m_hWnd, SB_CTL, info, TRUE);
}

void cScrollCtrl::SetPos(int pos) {
  SCROLLINFO si = {};
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetBarInfo(&si);
}

int cScrollCtrl::ScrollLines(int lines) {
  int before = GetPos();
  SetPos(before + lines);
  return GetPos() != before ? 1 : 0;
}

void cScrollCtrl::SetRange(int min, int max) {
  m_nMin = min;
  m_nMax = max;
  SCROLLINFO si = {};
  si.fMask = SIF_RANGE;
  si.nMin = min;
  si.nMax = max;
  SetBarInfo(&si);
}

void cScrollCtrl::SetRangeAndPage(int min, int max, int page) {
  m_nMin = min;
  m_nMax = max;
  m_nPage = page;
  SCROLLINFO si = {};
  si.fMask = SIF_RANGE | SIF_PAGE;
  si.nMin = min;
  si.nMax = max;
  si.nPage = static_cast<UINT>(page);
  SetBarInfo(&si);
}

void cScrollCtrl::SetPage(int page) {
  m_nPage = page;
  SCROLLINFO si = {};
  si.fMask = SIF_PAGE;
  si.nPage = static_cast<UINT>(page);
  SetBarInfo(&si);
}

LRESULT CALLBACK cScrollCtrl::ScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cScrollCtrl* self = static_cast<cScrollCtrl*>(GetPropA(hwnd, kScrollProp));
  if (!self || !self->m_lpfnOldProc) return DefWindowProcA(hwnd, message, wParam, lParam);
  WNDPROC prev = self->m_lpfnOldProc;
  if (message == WM_DESTROY) {
    // A window made again for this control is subclassed afresh.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
    RemovePropA(hwnd, kScrollProp);
    self->m_lpfnOldProc = nullptr;
  }
  // The system's scroll menu would scroll behind the dialog's back.
  if (message == WM_RBUTTONUP) return 0;
  // A scroll bar that holds the focus blinks its thumb with the caret for as
  // long as it keeps it: the focus that the dialog manager, an activation or
  // a click gives one of a dialog's own bars goes on before the bar sees it.
  if (message == WM_SETFOCUS && self->m_lpOwner && self->m_lpOwner->IsOwnScrollBar(hwnd)) {
    self->m_lpOwner->TakeFocusFromScrollBar();
    return 0;
  }
  return CallWindowProcA(prev, hwnd, message, wParam, lParam);
}

// ---- cDialog

cDialog::cDialog() { m_lpDlgProc = &cDialog::DialogProc; }

cDialog::cDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList) : cDialog() {
  Init(templateId, parent, createKind, windowList);
}

cDialog::cDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* anchor,
                 int centre)
    : cDialog(templateId, parent, createKind, windowList) {
  SetPlaceOwner(anchor, centre);
}

cDialog::~cDialog() {
  // Concrete modeless dialogs call Destroy first; this only catches those
  // that did not.
  if (m_bModeless && m_hWnd) Close(0);
}

void cDialog::Destroy() {
  int hadWindow = m_hWnd ? 1 : 0;
  if (hadWindow) Close(0);
  // The window's WM_DESTROY took the dialog off its list already; a page
  // whose window went with its sheet leaves it here.
  if (m_lpWindowList && m_lpWindowList->Contains(this)) m_lpWindowList->Remove(this);
}

cDialog* cDialog::FromWindow(HWND hwnd) { return hwnd ? static_cast<cDialog*>(GetPropA(hwnd, kDialogProp)) : nullptr; }

INT_PTR CALLBACK cDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cDialog* self = message == WM_INITDIALOG ? reinterpret_cast<cDialog*>(lParam) : FromWindow(hwnd);
  if (!self) return FALSE;
  int r = self->HandleMessage(hwnd, message, wParam, lParam);
  // Let the system give the first control the focus.
  if (message == WM_INITDIALOG) return TRUE;
  return r;
}

LRESULT CALLBACK cDialog::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cDialog* self = FromWindow(hwnd);
  if (!self || !self->m_lpPrevProc) return DefWindowProcA(hwnd, message, wParam, lParam);
  WNDPROC prev = self->m_lpPrevProc;
  if (message == WM_NCDESTROY) {
    // The next window of this object is subclassed afresh.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
    RemovePropA(hwnd, kDialogProp);
    self->m_lpPrevProc = nullptr;
  }
  return CallWindowProcA(prev, hwnd, message, wParam, lParam);
}

void cDialog::Init(WORD templateId, cWindow* owner, int createKind, cWindowList* windowList) {
  m_nCreateKind = createKind;
  m_bFocusReturn = 0;
  m_bModeless = 0;
  m_nRunFlags = 0;
  m_nClearedWord = 0;
  m_bInitialised = 0;
  m_lpParentClass = owner;
  m_lpPrevProc = nullptr;
  cWindow::Init(templateId, owner ? owner->GetHwnd() : nullptr, windowList);
}

INT_PTR cDialog::DoModal(int flags) {
  if (m_hWnd) return 0;
  Close(0);
  m_bModeless = 0;
  const cModalHooksScope modal(m_hParent);
  SetWindowListFlags(flags);
  INT_PTR r = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_wTemplateId), m_hParent,
                              m_lpDlgProc ? m_lpDlgProc : &cDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  m_hWnd = nullptr;
  RestoreWindowList();
  return r;
}

HWND cDialog::CreateModeless() {
  if (m_hWnd) return m_hWnd;
  Close(0);
  m_bModeless = 1;
  m_nRunFlags = 0;
  return CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_wTemplateId), m_hParent,
                            m_lpDlgProc ? m_lpDlgProc : &cDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

void cDialog::SetWindowListFlags(int flags) {
  m_nRunFlags = flags;
  if (m_lpWindowList && (flags & DLG_HIDE_LIST)) m_lpWindowList->ShowAll(0);
  if (m_lpWindowList && (flags & DLG_DISABLE_LIST)) m_lpWindowList->EnableAll(0);
}

void cDialog::RestoreWindowList() {
  if (!m_lpWindowList) return;
  if (m_nRunFlags & DLG_HIDE_LIST) m_lpWindowList->ShowAll(1);
  if (m_nRunFlags & DLG_DISABLE_LIST) m_lpWindowList->EnableAll(1);
}

void cDialog::Close(int result) {
  m_nResult = result;
  m_Ctrls.clear();
  if (!m_hWnd) return;
  if (m_bModeless)
    DestroyWindow(m_hWnd);
  else
    EndDialog(m_hWnd, result);
}

void cDialog::DataToCtrls() {
  BeginProgramWrite();
  for (size_t i = 0; i < m_Ctrls.size(); ++i) m_Ctrls[i]->DataToCtrl();
  EndProgramWrite();
}

void cDialog::CtrlsToData() {
  for (size_t i = 0; i < m_Ctrls.size(); ++i) m_Ctrls[i]->CtrlToData();
}

void cDialog::RefreshCtrls(WPARAM) { DataToCtrls(); }

void cDialog::RefreshOtherCtrls(WPARAM, const cCtrl* changed) {
  WORD id = changed ? changed->GetId() : 0;
  BeginProgramWrite();
  for (size_t i = 0; i < m_Ctrls.size(); ++i)
    if (!changed || m_Ctrls[i]->GetId() != id) m_Ctrls[i]->DataToCtrl();
  EndProgramWrite();
}

WORD cDialog::GetChangedCtrlId(WPARAM wParam) {
  if (IsProgramWrite()) return 0;
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  for (size_t i = 0; i < m_Ctrls.size(); ++i) {
    cCtrl* c = m_Ctrls[i];
    if (c->GetId() != id) continue;
    switch (c->GetType()) {
      case CTRL_BUTTON:
        if (code == BN_CLICKED) return id;
        break;
      case CTRL_EDITVAL:
      case CTRL_STRING:
        if (code == EN_UPDATE) return id;
        break;
      case CTRL_CHECK:
        return id;
      case CTRL_COMBO:
        if (code == CBN_SELCHANGE) return id;
        break;
      default:
        break;
    }
  }
  return 0;
}

void cDialog::RedrawList() {
  for (size_t i = 0; i < m_Ctrls.size(); ++i)
    if (m_Ctrls[i]->GetType() == CTRL_LIST) m_Ctrls[i]->RestoreSelection();
}

int cDialog::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int r = WndProc(hwnd, message, wParam, lParam);
  // Every command switches the lists' drawing off until its end switches it
  // on again; a command that ends early, or one that comes while the dialog
  // is set up (its values shown), leaves them blank until the next click.
  // Once the set-up or a command is over, they draw. Not in the middle of
  // either: a command's own writes come back here as nested commands.
  // (A dialog whose window went with the message is left alone.)
  if ((message != WM_INITDIALOG && message != WM_COMMAND) || FromWindow(hwnd) != this) return r;
  if (message == WM_COMMAND && (!IsInitialised() || m_bInCommand)) return r;
  for (size_t i = 0; i < m_Ctrls.size(); ++i)
    if (m_Ctrls[i]->GetType() == CTRL_LIST && m_Ctrls[i]->IsRedrawOff()) m_Ctrls[i]->RestoreSelection();
  return r;
}

POINT cDialog::GetUsableOriginOnScreen() {
  POINT p = {m_Usable.left, m_Usable.top};
  if (m_hWnd) ClientToScreen(m_hWnd, &p);
  return p;
}

void cDialog::PlaceScrollBars() {
  HWND h = m_HScroll.m_Ctrl.GetHwnd();
  HWND v = m_VScroll.m_Ctrl.GetHwnd();
  if (h) MoveWindow(h, m_Usable.left, m_Usable.bottom, m_Usable.Width(), GetSystemMetrics(SM_CYHSCROLL), TRUE);
  if (v) MoveWindow(v, m_Usable.right, m_Usable.top, GetSystemMetrics(SM_CXVSCROLL), m_Usable.Height(), TRUE);
  // The corner between the two bars belongs to no control: a window made
  // smaller would leave there what its view drew before.
  if (h && v && m_hWnd) {
    const RECT corner = {m_Usable.right, m_Usable.bottom, m_Usable.right + GetSystemMetrics(SM_CXVSCROLL),
                         m_Usable.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    InvalidateRect(m_hWnd, &corner, TRUE);
  }
}

void cDialog::OnInitDialog(WPARAM, LPARAM) {
  m_Ctrls.clear();
  if (m_bModeless && m_lpWindowList) m_lpWindowList->Add(this);
  if (!GetPropA(m_hWnd, kDialogProp)) {
    SetPropA(m_hWnd, kDialogProp, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cDialog::SubclassProc)));
  }
  UpdateStyle();
  if (m_Layout.nClientWidth > 0 && m_Layout.nClientHeight > 0)
    SetClientSize(m_InitClient.Width(), m_InitClient.Height());
  struct {
    int flag;
    cScrollGroup* group;
    int vertical;
  } bars[] = {{kScrollCtrlHorz, &m_HScroll, 0}, {kScrollCtrlVert, &m_VScroll, 1}};
  for (auto& b : bars) {
    if (!(m_Layout.nScrollCtrl & b.flag)) continue;
    b.group->m_Data = SCROLLDATA();
    b.group->m_Data.wID = static_cast<WORD>(GetDialogScrollBarId(b.vertical));
    b.group->m_Data.nBar = b.vertical ? SB_VERT : SB_HORZ;
    RegisterCtrl(*b.group);
    if (b.group->m_Ctrl.GetHwnd()) SetScrollPos(b.group->m_Ctrl.GetHwnd(), SB_CTL, 0, TRUE);
  }
  PlaceScrollBars();
  Place();
  if (!m_Hook.KeyboardHook(m_hWnd, m_bModeless)) ErrorBoxF("KeyboardHookに失敗!");
  UpdateMouse(0, MOUSE_ALL);
  m_PrevMouse = m_Mouse;
  m_bPopupArmed = GetAsyncKeyState(VK_RBUTTON) < 0 ? 0 : 1;
}

void cDialog::ScrollBy(HWND bar, int code) {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(bar, SB_CTL, &si)) return;
  int before = si.nPos;
  int pos = si.nPos;
  switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK: pos = si.nTrackPos; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: break;
  }
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  if (GetScrollPos(bar, SB_CTL) != before) OnPaint();
}

void cDialog::OnCommand(WPARAM wParam, LPARAM) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  for (size_t i = 0; i < m_Ctrls.size(); ++i) {
    cCtrl* c = m_Ctrls[i];
    if (c->GetId() != id) continue;
    int type = c->GetType();
    bool edit = type == CTRL_EDITVAL || type == CTRL_STRING;
    if (edit && code == EN_UPDATE) {
      c->OnChange();
      break;
    }
    if (edit && code == EN_KILLFOCUS) {
      c->OnKillFocus();
      break;
    }
    if ((type == CTRL_COMBO && code == CBN_SELCHANGE) || (type == CTRL_LIST && code == LBN_SELCHANGE)) {
      c->OnChange();
      break;
    }
    if (type == CTRL_LIST && code == LBN_KILLFOCUS) {
      c->OnKillFocus();
      break;
    }
  }
  for (size_t i = 0; i < m_Ctrls.size(); ++i) {
    cCtrl* c = m_Ctrls[i];
    if (c->GetType() != CTRL_LIST) continue;
    if (c->GetHwnd()) SendMessageA(c->GetHwnd(), WM_SETREDRAW, FALSE, 0);
    c->OnRedrawOff();
  }
}

int cDialog::IsOwnScrollBar(HWND hwnd) const {
  return hwnd && (hwnd == m_HScroll.m_Ctrl.GetHwnd() || hwnd == m_VScroll.m_Ctrl.GetHwnd()) ? 1 : 0;
}

void cDialog::TakeFocusFromScrollBar() {
  const HWND picture = m_Picture.m_Ctrl.GetHwnd();
  if (m_bFocusReturn && picture)
    SetFocus(picture);
  else if (m_hWnd)
    SetFocus(m_hWnd);
}

int cDialog::DefWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int result = cWindow::DefWndProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETFOCUS:
      // Back from one of its own bars, which keep no focus: handled, or the
      // dialog manager would pass it on to the bar again, and back and forth.
      if (IsOwnScrollBar(reinterpret_cast<HWND>(wParam))) result = 1;
      break;
    case WM_DESTROY:
      RestoreWindowList();
      // A modeless dialog leaves its window list with its window, so the list
      // never holds a closed dialog.
      if (m_bModeless && m_lpWindowList && !m_lpWindowList->Remove(this)) ErrorBoxF("ウインドウの破棄に失敗！");
      break;
    case WM_SIZE:
      PlaceScrollBars();
      break;
    case WM_NOTIFY:
      for (size_t i = 0; i < m_Ctrls.size(); ++i)
        if (m_Ctrls[i]->OnNotify(wParam, lParam)) break;
      break;
    case WM_KEYDOWN: {
      for (const NavKey& k : kNavKeys) {
        if (static_cast<int>(wParam) != k.nKey) continue;
        HWND bar = k.nMessage == WM_VSCROLL ? m_VScroll.m_Ctrl.GetHwnd() : m_HScroll.m_Ctrl.GetHwnd();
        PostMessageA(hwnd, k.nMessage, static_cast<WPARAM>(k.nCode), reinterpret_cast<LPARAM>(bar));
      }
      if (m_bModeless) break;
      for (size_t i = 0; i < m_Ctrls.size(); ++i)
        m_Ctrls[i]->OnKeyDown(static_cast<int>(wParam), lParam, IsHookCtrlHeld());
      break;
    }
    case WM_INITDIALOG:
      OnInitDialog(wParam, lParam);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND own = message == WM_HSCROLL ? m_HScroll.m_Ctrl.GetHwnd() : m_VScroll.m_Ctrl.GetHwnd();
      HWND from = reinterpret_cast<HWND>(lParam);
      if (own && from == own) ScrollBy(own, LOWORD(wParam));
      for (size_t i = 0; i < m_Ctrls.size(); ++i)
        if (m_Ctrls[i]->OnScroll(wParam, lParam)) break;
      break;
    }
    case WM_HOOKKEY:
      SendMessageA(hwnd, WM_KEYDOWN, wParam, lParam);
      break;
    default:
      break;
  }
  return result;
}

// ---- cPictureCtrl

cPictureCtrl& cPictureCtrl::operator=(const cPictureCtrl& other) {
  if (this == &other) return *this;
  cCtrl::operator=(other);
  // The holders stay with the control that made them.
  m_WindowBitmap.Release();
  m_Surface.DeletePen();
  m_Surface.Release();
  return *this;
}
