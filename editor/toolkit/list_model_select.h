#pragma once
// cListModel: attachment, the rows, the selection and the current record.
// Included by list_model.h.
#include <string>

template <class T>
cListModel<T>::cListModel() : m_strTerminator(std::string(64, '-')) {
  for (int i = 0; i < LIST_SLOT_COUNT; ++i) {
    m_AccelId[i] = kListDefaultAccelIds[i];
    m_PopupId[i] = kListDefaultPopupIds[i];
  }
}

template <class T>
void cListModel<T>::AttachData(const LISTDATA<T>& data) {
  m_lpSrc = data.lpSrc;
  m_lpWork = data.lpWork;
  if (m_lpSrc && m_lpWork) *m_lpWork = *m_lpSrc;
  if (data.bMultiSel && m_lpWork) {
    int rows = static_cast<int>(m_lpWork->size()) - data.nFirstIndex + (data.bTerminator ? 1 : 0);
    if (rows > 0) m_SelFlags.resize(static_cast<size_t>(rows), 0);
  }
  m_lpCurData = data.lpCurData;
  m_bMultiSel = data.bMultiSel;
  m_lpfnItemText = data.lpfnItemText;
  m_bNumbering = data.bNumbering;
  m_nMinNum = data.nMinNum;
  m_nMaxNum = data.nMaxNum;
  m_nFirstIndex = data.nFirstIndex > 0 ? data.nFirstIndex : 0;
  m_bTerminator = data.bTerminator;
  m_bAllowNone = data.bAllowNone;
  // Without a minimum and a terminator row an empty list is a valid state.
  if (m_nMinNum <= 0 && !m_bTerminator) m_bAllowNone = 1;
  m_nCurSel = -1;
  m_nPrevCurSel = -1;
  m_nAnchor = -1;
  m_nTopIndex = 0;
  m_nBufferRow = -2;
  if (m_lpWork && !m_lpWork->empty()) Select(0, 1);
  Redraw();
  RestoreSelection();
}

template <class T>
void cListModel<T>::Redraw() {
  cListBoxPort& box = Box();
  // Outside a command (the dialog switches drawing off for those) the refill
  // is drawn once, at its end, rather than row by row.
  int ownRedrawOff = !m_bRedrawOff;
  if (ownRedrawOff) box.SetRedraw(0);
  int shown = GetShownCount();
  int width = m_bNumbering ? CountDigitsUnsigned(static_cast<uint32_t>(shown)) : 0;
  box.ResetContent();
  for (int i = m_nFirstIndex; i < GetRecordCount(); ++i) {
    cString text;
    if (m_lpfnItemText) m_lpfnItemText(text, i, &m_lpWork->At(i));
    if (m_bNumbering) {
      std::string number;
      FormatRowNumber(&number, i - m_nFirstIndex + 1, width);
      text = number + " " + text;
    }
    box.AddString(text.GetStr());
  }
  if (m_bTerminator) box.AddString(m_strTerminator.GetStr());
  FitSelFlags();
  box.SetTopIndex(m_nTopIndex);
  if (!m_bMultiSel)
    box.SetCurSel(m_nCurSel);
  else
    ApplyMultiSelection();
  if (ownRedrawOff) box.SetRedraw(1);
}

template <class T>
void cListModel<T>::ApplyMultiSelection() {
  cListBoxPort& box = Box();
  for (int i = 0; i < static_cast<int>(m_SelFlags.size()); ++i) box.SetSel(m_SelFlags.At(i), i);
  if (m_nCurSel >= 0) box.SetCaretIndex(m_nCurSel);
  box.SetAnchorIndex(m_nAnchor);
}

// One flag per row at every refill: rows added by an append, a paste or a
// growing count start unselected, and no flag outlives its row.
template <class T>
void cListModel<T>::FitSelFlags() {
  if (!m_bMultiSel) return;
  m_SelFlags.resize(static_cast<size_t>(GetRowCount()), 0);
  if (m_nCurSel >= GetRowCount()) m_nCurSel = GetRowCount() - 1;
  if (m_nAnchor >= GetRowCount()) m_nAnchor = GetRowCount() - 1;
}

template <class T>
void cListModel<T>::DataToCtrl() {
  if (m_lpSrc && m_lpWork) {
    *m_lpWork = *m_lpSrc;
    m_nBufferRow = -2;
    if (m_lpCurData) {
      int index = GetCurIndex();
      if (static_cast<unsigned>(index) >= static_cast<unsigned>(GetRecordCount())) {
        // Row N - 1: the last record, or with a hidden first record the row
        // after the last one.
        int last = GetRecordCount() - 1;
        if (m_bMultiSel)
          SelectOnly(last, 1);
        else
          Select(last, 1);
      }
      LoadCurrent();
    }
  }
  Redraw();
}

template <class T>
void cListModel<T>::CtrlToData() {
  if (m_lpSrc && m_lpWork) *m_lpSrc = *m_lpWork;
}

template <class T>
void cListModel<T>::Select(int row, int load) {
  m_nCurSel = row;
  if (row == -1 && !m_bAllowNone) m_nCurSel = 0;
  if (static_cast<unsigned>(m_nCurSel) >= static_cast<unsigned>(GetRowCount())) m_nCurSel = -1;
  if (!m_bMultiSel) {
    if (load) LoadCurrent();
    Box().SetCurSel(m_nCurSel);
    return;
  }
  FitSelFlags();
  // A row past the end stands for the last row; the flags follow what the
  // list box shows, and the buffer follows the row.
  if (m_nCurSel < 0 && !(row == -1 && m_bAllowNone)) m_nCurSel = static_cast<int>(m_SelFlags.size()) - 1;
  if (m_nCurSel >= 0) m_SelFlags.At(m_nCurSel) = 1;
  if (load) LoadCurrent();
  m_nAnchor = m_nCurSel;
  if (m_nCurSel < 0) return;
  cListBoxPort& box = Box();
  box.SetSel(1, m_nCurSel);
  box.SetCaretIndex(m_nCurSel);
  box.SetAnchorIndex(m_nCurSel);
}

template <class T>
void cListModel<T>::SelectOnly(int row, int load) {
  if (m_bMultiSel) {
    m_nCurSel = -1;
    m_nAnchor = -1;
    m_SelFlags.Fill(0);
    cListBoxPort& box = Box();
    for (int i = 0; i < static_cast<int>(m_SelFlags.size()); ++i) box.SetSel(0, i);
  }
  Select(row, load);
}

// The next row alone selected, in the flags and in the list box at once.
template <class T>
void cListModel<T>::SelectNext(int load) {
  SelectOnly(m_nCurSel + 1, load);
}

template <class T>
int cListModel<T>::SelectAtPoint(int screenX, int screenY) {
  cListBoxPort& box = Box();
  if (!box.HitTest(screenX, screenY)) return 0;
  m_nTopIndex = box.GetTopIndex();
  // The list box knows its row height; the point may lie on its border or
  // below the last row.
  int row = box.ItemFromPoint(screenX, screenY);
  int count = box.GetCount();
  if (row < 0 || row >= count) return 0;
  if (m_bMultiSel) {
    box.SetAnchorIndex(row);
    box.SetCaretIndex(row);
    m_SelFlags.resize(static_cast<size_t>(count), 0);
    m_PrevSelFlags.resize(static_cast<size_t>(count), 0);
    if (m_SelFlags.At(row)) {
      box.SetSel(1, row);
    } else {
      m_SelFlags.Fill(0);
      m_SelFlags.At(row) = 1;
      for (int i = 0; i < count; ++i) box.SetSel(m_SelFlags.At(i), i);
    }
  } else {
    box.SetCurSel(row);
  }
  m_nCurSel = row;
  box.Focus();
  if (m_lpCurData) {
    // The other controls show the clicked record before anything stores them.
    if (NamesRecord(row))
      ReloadBuffer();
    else
      DefaultBuffer();
    OnCurrentReloaded();
  }
  return 1;
}

template <class T>
int cListModel<T>::OnSelChange() {
  cListBoxPort& box = Box();
  m_nTopIndex = box.GetTopIndex();
  if (m_bMultiSel) {
    int n = box.GetCount();
    m_SelFlags.resize(static_cast<size_t>(n), 0);
    m_PrevSelFlags.resize(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) m_SelFlags.At(i) = box.GetSel(i) ? 1 : 0;
    m_nCurSel = box.GetCaretIndex();
    m_nAnchor = box.GetAnchorIndex();
    if (m_nCurSel >= n) m_nCurSel = n - 1;
    if (m_lpCurData && m_nCurSel >= 0 && !m_SelFlags.At(m_nCurSel)) {
      // A Ctrl-click took the caret row out of the selection: the lowest
      // selected row is current instead.
      int lowest = LowestSelected();
      if (lowest >= 0) m_nCurSel = lowest;
      box.SetCaretIndex(m_nCurSel);
      box.SetAnchorIndex(m_nCurSel);
    }
  } else {
    m_nCurSel = GetCurSel();
  }
  if (!NamesRecord(m_nCurSel)) {
    if (m_lpCurData) {
      DefaultBuffer();
      Redraw();
    }
    return 0;
  }
  if (m_lpCurData) ReloadBuffer();
  Redraw();
  return 1;
}

template <class T>
int cListModel<T>::GetCurSel() {
  cListBoxPort& box = Box();
  if (box.GetCount() <= 0) return -1;
  if (!m_bMultiSel) return box.GetCurSel();
  int caret = box.GetCaretIndex();
  if (caret < 0 || caret >= static_cast<int>(m_SelFlags.size())) return -1;
  return m_SelFlags.At(caret) ? caret : -1;
}

template <class T>
int cListModel<T>::GetCurIndex() {
  int row = GetCurSel();
  if (row == -1 || IsTerminatorRow(row)) return -1;
  return row + m_nFirstIndex;
}

template <class T>
int cListModel<T>::IsTerminatorRow(int row) const {
  return m_bTerminator && row == GetShownCount() ? 1 : 0;
}

template <class T>
void cListModel<T>::LoadCurrent() {
  if (!m_lpCurData || !NamesRecord(m_nCurSel)) return;
  ReloadBuffer();
}

template <class T>
int cListModel<T>::UpdateCurrent() {
  if (!NamesRecord(m_nCurSel)) return 0;
  if (m_lpCurData) {
    if (m_nBufferRow == m_nCurSel) {
      Record(m_nCurSel) = *m_lpCurData;
    } else {
      // The buffer holds another record than the current row's: writing it
      // would put one record's values over another's.
      ReloadBuffer();
      OnCurrentReloaded();
    }
  }
  Redraw();
  RestoreSelection();
  return 1;
}

template <class T>
void cListModel<T>::RestoreSelection() {
  cListBoxPort& box = Box();
  box.SetRedraw(0);
  int count = box.GetCount();
  if (m_bMultiSel) {
    if (!m_bAllowNone) {
      if (static_cast<int>(m_SelFlags.size()) > count) {
        m_SelFlags.resize(static_cast<size_t>(count));
        m_PrevSelFlags.resize(static_cast<size_t>(count));
        if (LowestSelected() < 0) {
          if (count > 0) m_SelFlags.At(0) = 1;
          m_nCurSel = 0;
        }
      }
      if (LowestSelected() < 0) {
        if (m_SelFlags.size() == m_PrevSelFlags.size()) {
          m_SelFlags = m_PrevSelFlags;
          m_nCurSel = m_nPrevCurSel;
          if (LowestSelected() < 0 && !m_SelFlags.empty()) m_SelFlags.At(0) = 1;
        } else {
          if (m_SelFlags.empty() && count > 0) m_SelFlags.push_back(0);
          if (!m_SelFlags.empty()) m_SelFlags.At(0) = 1;
          m_nCurSel = 0;
        }
        m_nAnchor = m_nCurSel;
      }
      // The current row is a row of the list box and, when any row is
      // selected, a selected one.
      if (m_nCurSel < 0 || m_nCurSel >= count) {
        m_nCurSel = LowestSelected();
        m_nAnchor = m_nCurSel;
      }
    }
    if (m_nCurSel >= count) m_nCurSel = count - 1;
    if (m_nAnchor >= count) m_nAnchor = count - 1;
    for (int i = 0; i < static_cast<int>(m_SelFlags.size()) && i < count; ++i) box.SetSel(m_SelFlags.At(i), i);
    box.SetAnchorIndex(m_nAnchor);
    if (m_nCurSel >= 0) box.SetCaretIndex(m_nCurSel);
    box.SetTopIndex(m_nTopIndex);
    m_PrevSelFlags = m_SelFlags;
  } else {
    if (!m_bAllowNone) {
      if (m_nCurSel == -1) m_nCurSel = m_nPrevCurSel != -1 ? m_nPrevCurSel : 0;
      if (m_nCurSel >= count) m_nCurSel = 0;
    }
    // A row past the end is no row: the list box would keep showing another.
    if (m_nCurSel >= count) m_nCurSel = -1;
    box.SetCurSel(m_nCurSel);
    box.SetTopIndex(m_nTopIndex);
  }
  m_nPrevCurSel = m_nCurSel;
  box.SetRedraw(1);
  m_bRedrawOff = 0;
  SyncBuffer();
}

// When a fallback above moved the current row, the buffer follows it.
template <class T>
void cListModel<T>::SyncBuffer() {
  if (!m_lpCurData || !NamesRecord(m_nCurSel) || m_nBufferRow == m_nCurSel) return;
  ReloadBuffer();
  OnCurrentReloaded();
}

template <class T>
void cListModel<T>::OnKillFocus() {
  Box().SetCurSel(m_nCurSel);
}

template <class T>
int cListModel<T>::LowestSelected() const {
  for (int i = 0; i < static_cast<int>(m_SelFlags.size()); ++i)
    if (m_SelFlags[static_cast<size_t>(i)]) return i;
  return -1;
}

template <class T>
void cListModel<T>::ReloadBuffer() {
  if (!m_lpCurData || !NamesRecord(m_nCurSel)) return;
  *m_lpCurData = Record(m_nCurSel);
  m_nBufferRow = m_nCurSel;
}

// The record shown when no record is current.
template <class T>
void cListModel<T>::DefaultBuffer() {
  if (!m_lpCurData) return;
  *m_lpCurData = m_DefData;
  m_nBufferRow = -1;
}

template <class T>
void cListModel<T>::ResetBuffer() {
  if (!m_lpCurData) return;
  ResetListRecord(*m_lpCurData);
  m_nBufferRow = -1;
}

template <class T>
void cListModel<T>::AddItem(const cString& name, int unique)
  requires std::is_same_v<T, cString>
{
  if (!m_lpWork) return;
  AppendName(name, unique);
  OnSelChange();
  Redraw();
  RestoreSelection();
}

template <class T>
void cListModel<T>::AddItems(const cCheckedVector<cString>& names, int unique)
  requires std::is_same_v<T, cString>
{
  if (!m_lpWork) return;
  for (const cString& name : names) AppendName(name, unique);
  OnSelChange();
  Redraw();
  RestoreSelection();
}

// No count limit: the file list may grow past its maximum.
template <class T>
void cListModel<T>::AppendName(const cString& name, int unique)
  requires std::is_same_v<T, cString>
{
  if (unique)
    for (const cString& s : *m_lpWork)
      if (s.Equals(name)) return;
  m_lpWork->push_back(name);
}

template <class T>
void cListModel<T>::ClearItems()
  requires std::is_same_v<T, cString>
{
  if (m_lpWork && GetRecordCount() > m_nFirstIndex) m_lpWork->resize(static_cast<size_t>(m_nFirstIndex));
  OnSelChange();
  Redraw();
  RestoreSelection();
}
