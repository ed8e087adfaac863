/*
 * Keeps a Windows track bar, an optional paired edit field and the caller's int in step. Attach
 * binds them and shows the int's value; DataToCtrl and CtrlToData later copy between int and bar,
 * while a scroll refreshes the edit from the bar.
 */
#include <windows.h>

#include <commctrl.h>

#include "editor/toolkit/check_track_ctrl.h"

void cTrackBarCtrl::Attach(cDialog* owner, const TRACKBARDATA& data) {
  cCtrl::Attach(owner, data.wID);
  m_pValue = data.lpValue;
  m_nMin = data.nMin;
  m_nMax = data.nMax;
  m_nPageSize = data.nPageSize;
  m_nLineSize = data.nLineSize;
  const int value = m_pValue ? *m_pValue : 0;
  if (m_hWnd) {
    // Both limits travel as halves of one LPARAM, so each must fit in 16 bits.
    SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(m_nMin, m_nMax));
    SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPageSize);
    SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLineSize);
    // Sent after the range, because the bar clamps a position to the limits it has at that moment.
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
  }
  if (data.wEditID) {
    EDITVALDATA<int> edit;
    edit.Set(data.wEditID, m_pValue, m_nMin, m_nMax, 0, 1);
    m_Edit.Attach(owner, edit);
    m_Edit.SetValue(value);
  }
  SetPos(value);
}

void cTrackBarCtrl::SetPos(int value) {
  if (m_hWnd) SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
  m_Edit.SetValue(value);
}

int cTrackBarCtrl::GetPos() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)) : 0; }

void cTrackBarCtrl::DataToCtrl() {
  if (m_pValue) SetPos(*m_pValue);
}

void cTrackBarCtrl::CtrlToData() {
  if (m_pValue && m_hWnd) *m_pValue = GetPos();
}

int cTrackBarCtrl::OnScroll(WPARAM, LPARAM lParam) {
  // A scroll message's lParam is the sending bar's handle; other bars' scrolls are ignored.
  if (m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd) m_Edit.SetValue(GetPos());
  // Later controls see the scroll too.
  return 0;
}

int cTrackBarCtrl::Enable(int enable) {
  int r = cCtrl::Enable(enable);
  m_Edit.Enable(enable);
  return r;
}
