#pragma once
// The list model's port on a real list box: one message per operation.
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
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return m_hWnd ? SendMessageA(m_hWnd, message, wParam, lParam) : LB_ERR;
  }
};
