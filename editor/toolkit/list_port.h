#pragma once
// The narrow view of a list box that the list model works through: its rows,
// selection, caret, anchor, top row and redrawing. The editor drives a real
// list box (list_box_win.cpp); tests drive a small model of one.
#include <string>

class cListBoxPort {
 public:
  virtual ~cListBoxPort() = default;

  virtual int GetCount() = 0;
  virtual void ResetContent() = 0;
  virtual void AddString(const char* text) = 0;
  virtual std::string GetText(int row) = 0;

  // Multi-selection list boxes.
  virtual void SetSel(int select, int row) = 0;
  virtual int GetSel(int row) = 0;
  virtual void SetCaretIndex(int row) = 0;  // scrolled fully into view
  virtual int GetCaretIndex() = 0;
  virtual void SetAnchorIndex(int row) = 0;
  virtual int GetAnchorIndex() = 0;

  // Single-selection list boxes; -1 selects nothing.
  virtual void SetCurSel(int row) = 0;
  virtual int GetCurSel() = 0;

  virtual void SetTopIndex(int row) = 0;
  virtual int GetTopIndex() = 0;
  virtual void SetRedraw(int on) = 0;

  // 1 when the screen point lies on the list box window, edges included.
  virtual int HitTest(int screenX, int screenY) = 0;
  // The row under a screen point, -1 when the point is on no row.
  virtual int ItemFromPoint(int screenX, int screenY) = 0;
  virtual void Focus() = 0;
  virtual int HasFocus() = 0;
  // The refusal of an operation: the default beep.
  virtual void Beep() = 0;
};
