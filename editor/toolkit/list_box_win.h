#pragma once
// The list model's port on a real list box: one message per operation. A box
// with a horizontal scroll bar can be scrolled to the end of its widest row.
#include <windows.h>

#include "editor/toolkit/list_port.h"

class cListBoxWindow : public cListBoxPort {
 public:
  int GetCount() override;
  void ResetContent() override;
  void AddString(const char* text) override;
  std::string GetText(int row) override;
  void SetSel(int select, int row) override;
  int GetSel(int row) override;
  void SetCaretIndex(int row) override;
  int GetCaretIndex() override;
  void SetAnchorIndex(int row) override;
  int GetAnchorIndex() override;
  void SetCurSel(int row) override;
  int GetCurSel() override;
  void SetTopIndex(int row) override;
  int GetTopIndex() override;
  void SetRedraw(int on) override;
  int HitTest(int screenX, int screenY) override;
  int ItemFromPoint(int screenX, int screenY) override;
  void Focus() override;
  int HasFocus() override;
  void Beep() override;

  HWND m_hWnd = nullptr;

 private:
  // The box can be scrolled as far as its widest row (with a horizontal
  // scroll bar; without one the extent does nothing).
  void WidenFor(const char* text);
  int m_nWidest = 0;   // pixels
  int m_nLongest = 0;  // bytes

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return m_hWnd ? SendMessageA(m_hWnd, message, wParam, lParam) : LB_ERR;
  }
};
