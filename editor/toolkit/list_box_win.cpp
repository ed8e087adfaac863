#include "editor/toolkit/list_box_win.h"

#include <cstring>
#include <vector>

#include "editor/toolkit/list_ctrl.h"
#include "foundation/msgbox.h"

const char kListCtrlProp[] = "CTRL_LIST_CLASS";

// Shown only while the trace log is on: a wrong set is the program's fault.
void ReportMissingListIds(const char* text) { DebugErrorBoxF("%s", text); }

int cListBoxWindow::GetCount() {
  LRESULT n = Send(LB_GETCOUNT);
  return n == LB_ERR ? 0 : static_cast<int>(n);
}

void cListBoxWindow::ResetContent() {
  Send(LB_RESETCONTENT);
  m_nWidest = m_nLongest = 0;
  Send(LB_SETHORIZONTALEXTENT, 0);
}

void cListBoxWindow::AddString(const char* text) {
  Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  WidenFor(text);
}

// Only rows of at least as many bytes as the longest so far are measured: a
// full-width character is two bytes and about two half widths, so the
// longest rows are the widest, and a refill of many rows stays quick.
void cListBoxWindow::WidenFor(const char* text) {
  const int length = text ? static_cast<int>(strlen(text)) : 0;
  if (!m_hWnd || length == 0 || length < m_nLongest) return;
  m_nLongest = length;
  HDC dc = GetDC(m_hWnd);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(Send(WM_GETFONT)));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, length, &size);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  // A few pixels beyond the text, as the box draws it indented.
  const int width = size.cx + 6;
  if (width <= m_nWidest) return;
  m_nWidest = width;
  Send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width));
}

std::string cListBoxWindow::GetText(int row) {
  LRESULT len = Send(LB_GETTEXTLEN, static_cast<WPARAM>(row));
  if (len == LB_ERR || len < 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
  Send(LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buf.data()));
  return std::string(buf.data());
}

void cListBoxWindow::SetSel(int select, int row) {
  // Row -1 would mean every row.
  if (row >= 0) Send(LB_SETSEL, select ? TRUE : FALSE, row);
}

int cListBoxWindow::GetSel(int row) {
  LRESULT r = Send(LB_GETSEL, static_cast<WPARAM>(row));
  return r > 0 ? 1 : 0;
}

void cListBoxWindow::SetCaretIndex(int row) { Send(LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE); }

int cListBoxWindow::GetCaretIndex() { return static_cast<int>(Send(LB_GETCARETINDEX)); }

void cListBoxWindow::SetAnchorIndex(int row) { Send(LB_SETANCHORINDEX, static_cast<WPARAM>(row)); }

int cListBoxWindow::GetAnchorIndex() { return static_cast<int>(Send(LB_GETANCHORINDEX)); }

void cListBoxWindow::SetCurSel(int row) { Send(LB_SETCURSEL, static_cast<WPARAM>(row)); }

int cListBoxWindow::GetCurSel() { return static_cast<int>(Send(LB_GETCURSEL)); }

void cListBoxWindow::SetTopIndex(int row) { Send(LB_SETTOPINDEX, static_cast<WPARAM>(row)); }

int cListBoxWindow::GetTopIndex() { return static_cast<int>(Send(LB_GETTOPINDEX)); }

void cListBoxWindow::SetRedraw(int on) {
  Send(WM_SETREDRAW, on ? TRUE : FALSE);
  // What changed while drawing was off is drawn now.
  if (on && m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

int cListBoxWindow::HitTest(int screenX, int screenY) {
  RECT r;
  if (!m_hWnd || !GetWindowRect(m_hWnd, &r)) return 0;
  return screenX >= r.left && screenX <= r.right && screenY >= r.top && screenY <= r.bottom ? 1 : 0;
}

int cListBoxWindow::ItemFromPoint(int screenX, int screenY) {
  if (!m_hWnd) return -1;
  POINT p = {screenX, screenY};
  ScreenToClient(m_hWnd, &p);
  LRESULT r = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  // The high word is set when the point lies outside every row.
  if (HIWORD(r)) return -1;
  return LOWORD(r);
}

void cListBoxWindow::Focus() {
  if (m_hWnd) SetFocus(m_hWnd);
}

int cListBoxWindow::HasFocus() { return m_hWnd && GetFocus() == m_hWnd ? 1 : 0; }

void cListBoxWindow::Beep() { MessageBeep(MB_OK); }
