/*
 * Operations change the working vector first, then settle the current row, then copy that row's
 * record into the buffer, because ReloadBuffer reads whatever m_nCurSel names at that moment.
 * Changes end in Finish, which rebuilds the list box and repairs the selection; refusals end in
 * Refuse. A successful Copy changes no record and skips both.
 */
#pragma once
// cListModel: the editing operations, their count limits and the clipboard.
// Included by list_model.h. The count limits apply to the shown records; the
// records before the first-row offset are never shown, changed or removed.

template <class T>
int cListModel<T>::Finish() {
  // The refill must come first: RestoreSelection checks rows against the list box's count.
  Redraw();
  RestoreSelection();
  return 1;
}

template <class T>
int cListModel<T>::Refuse() {
  Box().Beep();
  return 0;
}

// A list with a buffer: the current record, or with no record left no row
// and the defaults.
template <class T>
void cListModel<T>::ReloadOrEmpty() {
  if (!m_lpCurData) return;
  if (GetShownCount() > 0) {
    ReloadBuffer();
    return;
  }
  ResetBuffer();
  m_nCurSel = -1;
}

template <class T>
int cListModel<T>::Append() {
  if (!m_lpWork || GetShownCount() >= m_nMaxNum) return Refuse();
  m_lpWork->push_back(T());
  // The row leaves out the hidden records: with offset 1 and 5 records after the push, the new one
  // is row 3.
  m_nCurSel = GetShownCount() - 1;
  ReloadBuffer();
  return Finish();
}

template <class T>
int cListModel<T>::Insert() {
  m_nCurSel = GetCurSel();
  // With no row selected the record goes to the front; on the terminator row it goes after the
  // last record.
  if (m_nCurSel == -1) m_nCurSel = 0;
  if (!m_lpWork || GetShownCount() >= m_nMaxNum) return Refuse();
  m_lpWork->InsertAt(m_nFirstIndex + m_nCurSel, T());
  ReloadBuffer();
  if (m_bMultiSel) {
    // The flag goes at the end, not at the new row, so the new record takes over the current row's
    // flag. Both arrays grow alike because RestoreSelection falls back on the previous flags only
    // when the sizes match.
    m_SelFlags.push_back(0);
    m_PrevSelFlags.push_back(0);
  }
  return Finish();
}

template <class T>
int cListModel<T>::Delete(int row, int onlyCurrent) {
  if (!m_bMultiSel) {
    m_nCurSel = row == -1 ? GetCurSel() : row;
    // With no record on the row nothing is removed, yet the result is 1 and there is no beep.
    if (!NamesRecord(m_nCurSel)) return Finish();
    if (GetShownCount() <= m_nMinNum) return Refuse();
    m_lpWork->EraseAt(m_nFirstIndex + m_nCurSel);
    // Deleting row 1 of 4 leaves row 1 current, now holding the next record; deleting row 3 steps
    // back to row 2.
    if (NamesRecord(m_nCurSel)) {
      ReloadBuffer();
    } else {
      --m_nCurSel;
      Box().SetCurSel(m_nCurSel);
      ReloadOrEmpty();
    }
    return Finish();
  }
  if (GetShownCount() <= m_nMinNum) return Refuse();
  int deleted = 0;
  // With several selection `row` is ignored and the flags decide. After an erase i stays, since
  // the next row has moved into its place.
  for (int i = 0; i < static_cast<int>(m_SelFlags.size());) {
    if (onlyCurrent && i != m_nCurSel) {
      ++i;
      continue;
    }
    // The minimum can stop the deletion midway: with 5 shown, 4 selected and a minimum of 3, only
    // the first two selected go.
    if (GetShownCount() <= m_nMinNum) break;
    if (!NamesRecord(i) || !m_SelFlags.At(i)) {
      ++i;
      continue;
    }
    if (i < m_nCurSel) --m_nCurSel;
    m_lpWork->EraseAt(m_nFirstIndex + i);
    m_SelFlags.EraseAt(i);
    deleted = 1;
    // The row that moved up is not the current one's to take as well.
    if (onlyCurrent) break;
  }
  if (!deleted) return Refuse();
  m_SelFlags.Fill(0);
  if (m_nCurSel >= 0 && m_nCurSel < static_cast<int>(m_SelFlags.size())) m_SelFlags.At(m_nCurSel) = 1;
  if (m_lpCurData) {
    if (NamesRecord(m_nCurSel)) {
      ReloadBuffer();
    } else if (GetShownCount() <= 0) {
      ResetBuffer();
      m_nCurSel = -1;
    } else if (IsTerminatorRow(m_nCurSel)) {
      ResetBuffer();
    }
  }
  return Finish();
}

template <class T>
int cListModel<T>::ClearData() {
  if (!m_bMultiSel) {
    m_nCurSel = GetCurSel();
    if (NamesRecord(m_nCurSel)) {
      ResetListRecord(Record(m_nCurSel));
      ReloadBuffer();
    }
    return Finish();
  }
  for (int i = 0; i < static_cast<int>(m_SelFlags.size()); ++i)
    if (m_SelFlags.At(i) && NamesRecord(i)) ResetListRecord(Record(i));
  // A stale buffer would put the old values back at the next UpdateCurrent.
  if (NamesRecord(m_nCurSel)) ReloadBuffer();
  return Finish();
}

template <class T>
int cListModel<T>::SetCount(int n) {
  if (!m_lpWork || n < m_nMinNum || n > m_nMaxNum) return Refuse();
  // n counts shown records, so offset 1 and n 10 give a vector of 11; shrinking drops records from
  // the end.
  m_lpWork->resize(static_cast<size_t>(m_nFirstIndex + n), T());
  if (NamesRecord(m_nCurSel)) {
    ReloadBuffer();
  } else {
    m_nCurSel = 0;
    Box().SetCurSel(0);
    ReloadOrEmpty();
  }
  return Finish();
}

template <class T>
int cListModel<T>::Copy() {
  if (!m_bMultiSel) {
    m_nCurSel = GetCurSel();
    if (!NamesRecord(m_nCurSel)) return Refuse();
    m_Clipboard.resize(1);
    m_Clipboard.At(0) = Record(m_nCurSel);
    return 1;
  }
  // With nothing selected this empties the clipboard and still returns 1.
  m_Clipboard.clear();
  for (int i = 0; i < static_cast<int>(m_SelFlags.size()); ++i)
    if (m_SelFlags.At(i) && NamesRecord(i)) m_Clipboard.push_back(Record(i));
  return 1;
}

template <class T>
int cListModel<T>::Cut() {
  if (!Copy()) return 0;
  // When the minimum refuses the deletion, the clipboard keeps the copied records.
  return Delete(-1, 0) ? 1 : 0;
}

template <class T>
int cListModel<T>::Paste() {
  m_nCurSel = GetCurSel();
  if (m_nCurSel == -1 || !m_lpWork) return Refuse();
  int room = m_nMaxNum - GetShownCount();
  // All or nothing: 3 records do not go into a room of 2.
  if (room <= 0 || static_cast<int>(m_Clipboard.size()) > room) return Refuse();
  for (int i = 0; i < static_cast<int>(m_Clipboard.size()); ++i)
    m_lpWork->InsertAt(m_nFirstIndex + m_nCurSel + i, m_Clipboard.At(i));
  // The first pasted record is now on the current row, and the record that was there follows the
  // pasted ones.
  if (!m_Clipboard.empty()) ReloadBuffer();
  return Finish();
}

template <class T>
int cListModel<T>::CancelInsert(int row) {
  if (!NamesRecord(row)) return 0;
  m_lpWork->EraseAt(m_nFirstIndex + row);
  if (m_bMultiSel) {
    // Insert added one unselected flag at the end and kept the others in place.
    if (!m_SelFlags.empty()) m_SelFlags.pop_back();
    if (!m_PrevSelFlags.empty()) m_PrevSelFlags.pop_back();
  }
  // The erase moves the formerly current record back up to `row`. If the list was empty and has no
  // terminator, this gives -1.
  m_nCurSel = row < GetRowCount() ? row : GetRowCount() - 1;
  if (NamesRecord(m_nCurSel))
    ReloadBuffer();
  else
    ResetBuffer();
  return Finish();
}

template <class T>
int cListModel<T>::RunSlot(int slot) {
  switch (slot) {
    case LIST_SLOT_CUT: return Cut();
    case LIST_SLOT_COPY: return Copy();
    case LIST_SLOT_PASTE: return Paste();
    case LIST_SLOT_APPEND: return Append();
    case LIST_SLOT_INSERT: return Insert();
    case LIST_SLOT_CLEAR: return ClearData();
    case LIST_SLOT_DELETE: return Delete(-1, 0);
    default: return 0;
  }
}
