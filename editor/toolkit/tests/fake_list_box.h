#pragma once
// A list box in memory that answers as the system's list box does under the
// messages the list model sends (checked against the real one by the shared
// cases): rows, selection, caret, anchor, top row of a box that shows
// `m_nPage` rows of `m_nRowHeight` pixels below a one-pixel border.
#include <string>
#include <vector>

#include "editor/toolkit/list_port.h"

class cFakeListBox : public cListBoxPort {
 public:
  explicit cFakeListBox(int multiSel) : m_bMulti(multiSel) {}

  int GetCount() override { return static_cast<int>(m_Rows.size()); }
  void ResetContent() override {
    m_Rows.clear();
    m_Sel.clear();
    m_nCurSel = -1;
    m_nCaret = 0;
    m_nAnchor = -1;
    m_nTop = 0;
  }
  void AddString(const char* text) override {
    m_Rows.push_back(text);
    m_Sel.push_back(0);
  }
  std::string GetText(int row) override { return InRange(row) ? m_Rows[static_cast<size_t>(row)] : std::string(); }

  void SetSel(int select, int row) override {
    if (!InRange(row)) return;
    m_Sel[static_cast<size_t>(row)] = select ? 1 : 0;
    if (!select) return;
    m_nCaret = row;
    m_nAnchor = row;
    ScrollIntoView(row);
  }
  int GetSel(int row) override {
    if (!InRange(row)) return 0;
    return m_bMulti ? m_Sel[static_cast<size_t>(row)] : (row == m_nCurSel ? 1 : 0);
  }
  void SetCaretIndex(int row) override {
    if (!InRange(row)) return;
    m_nCaret = row;
    ScrollIntoView(row);
  }
  int GetCaretIndex() override { return m_nCaret; }
  void SetAnchorIndex(int row) override {
    if (row == -1 || InRange(row)) m_nAnchor = row;
  }
  int GetAnchorIndex() override { return m_nAnchor; }

  void SetCurSel(int row) override {
    if (m_bMulti) return;
    if (row == -1) {
      m_nCurSel = -1;
      return;
    }
    if (!InRange(row)) return;
    m_nCurSel = row;
    m_nCaret = row;
    ScrollIntoView(row);
  }
  int GetCurSel() override { return m_bMulti ? m_nCaret : m_nCurSel; }

  void SetTopIndex(int row) override {
    int max = GetCount() - m_nPage;
    if (row > max) row = max;
    m_nTop = row > 0 ? row : 0;
  }
  int GetTopIndex() override { return m_nTop; }
  void SetRedraw(int on) override { m_bRedraw = on; }

  int HitTest(int x, int y) override {
    return x >= m_nLeft && x <= m_nLeft + m_nWidth && y >= m_nTopY && y <= m_nTopY + m_nPage * m_nRowHeight + 2
               ? 1
               : 0;
  }
  int ItemFromPoint(int x, int y) override {
    int clientY = y - m_nTopY - 1;
    if (x <= m_nLeft || x >= m_nLeft + m_nWidth || clientY < 0 || clientY >= m_nPage * m_nRowHeight) return -1;
    int row = m_nTop + clientY / m_nRowHeight;
    return row < GetCount() ? row : -1;
  }
  void Focus() override { m_bFocus = 1; }
  int HasFocus() override { return m_bFocus; }
  void Beep() override { ++m_nBeeps; }

  // The screen point in the middle of a visible row.
  void RowPoint(int row, int* x, int* y) const {
    *x = m_nLeft + m_nWidth / 2;
    *y = m_nTopY + 1 + (row - m_nTop) * m_nRowHeight + m_nRowHeight / 2;
  }

  // What the user does with the mouse, as the list box itself handles it.
  void UserClick(int row, int ctrl, int shift) {
    if (!InRange(row)) return;
    if (!m_bMulti) {
      SetCurSel(row);
      return;
    }
    if (shift) {
      int from = m_nAnchor >= 0 ? m_nAnchor : row;
      if (!ctrl)
        for (int& s : m_Sel) s = 0;
      for (int i = from < row ? from : row; i <= (from < row ? row : from); ++i) m_Sel[static_cast<size_t>(i)] = 1;
      m_nCaret = row;
      return;
    }
    if (ctrl) {
      m_Sel[static_cast<size_t>(row)] ^= 1;
    } else {
      for (int& s : m_Sel) s = 0;
      m_Sel[static_cast<size_t>(row)] = 1;
    }
    m_nCaret = row;
    m_nAnchor = row;
  }
  // The scroll bar moved the rows.
  void UserScroll(int top) { SetTopIndex(top); }

  int m_bMulti;
  std::vector<std::string> m_Rows;
  std::vector<int> m_Sel;
  int m_nCurSel = -1;
  int m_nCaret = 0;
  int m_nAnchor = -1;
  int m_nTop = 0;
  int m_bRedraw = 1;
  int m_bFocus = 0;
  int m_nBeeps = 0;
  int m_nPage = 6;
  int m_nRowHeight = 16;
  int m_nLeft = 100, m_nTopY = 100, m_nWidth = 200;

 private:
  bool InRange(int row) const { return row >= 0 && row < GetCountConst(); }
  int GetCountConst() const { return static_cast<int>(m_Rows.size()); }
  void ScrollIntoView(int row) {
    if (row < m_nTop)
      m_nTop = row;
    else if (row >= m_nTop + m_nPage)
      m_nTop = row - m_nPage + 1;
  }
};
