#pragma once
// The model of the editor's list control: a list box that edits a working copy
// of a vector of records. Row r shows record m_nFirstIndex + r; a terminator
// row of dashes may follow the records and stands for the place after the
// last one. The dialog's other controls edit a current-record buffer, which
// the list fills from the current row and writes back on request. The working
// copy reaches the bound vector only in CtrlToData, so a cancelled dialog
// leaves it untouched.
//
// The model is portable: it reaches its list box through cListBoxPort. The
// dialog control (cListCtrl, list_ctrl.h) adds the window, the keys, the
// popup menu and the item dialogs.
#include <cstdint>
#include <type_traits>

#include "editor/toolkit/list_commands.h"
#include "editor/toolkit/list_port.h"
#include "editor/toolkit/number_text.h"
#include "foundation/checked.h"
#include "foundation/str.h"

// Fills the text of one row (empty on entry): the record's index in the
// working vector and the record.
template <class T>
using ListItemTextFn = void (*)(cString& text, int index, const T* record);

// Descriptor of a list control.
template <class T>
struct LISTDATA {
  uint16_t wID = 0;
  int bMultiSel = 0;
  cCheckedVector<T>* lpSrc = nullptr;
  cCheckedVector<T>* lpWork = nullptr;
  T* lpCurData = nullptr;
  int bNumbering = 0;
  int nMinNum = 0;
  int nMaxNum = 0;
  int nFirstIndex = 0;
  int bTerminator = 0;
  int bAllowNone = 0;
  ListItemTextFn<T> lpfnItemText = nullptr;

  void Set(uint16_t id, cCheckedVector<T>* src, cCheckedVector<T>* work, T* cur, int multiSel,
           ListItemTextFn<T> itemText, int numbering, int minNum, int maxNum, int firstIndex, int terminator,
           int allowNone) {
    wID = id;
    bMultiSel = multiSel;
    lpSrc = src;
    lpWork = work;
    lpCurData = cur;
    bNumbering = numbering;
    nMinNum = minNum;
    nMaxNum = maxNum;
    nFirstIndex = firstIndex;
    bTerminator = terminator;
    bAllowNone = allowNone;
    lpfnItemText = itemText;
  }
};

// A new or cleared record: the record's defaults.
template <class T>
void ResetListRecord(T& record) {
  if constexpr (requires { record.SetDefault(); })
    record.SetDefault();
  else
    record = T();
}

template <class T>
class cListModel {
 public:
  cListModel();
  virtual ~cListModel() = default;
  cListModel(const cListModel&) = default;
  cListModel& operator=(const cListModel&) = default;

  // Takes the descriptor, selects row 0 with loading when there are records,
  // and shows the rows.
  void AttachData(const LISTDATA<T>& data);
  // Refills the list box from the working copy and re-applies top row and
  // selection.
  void Redraw();
  // The working copy from the bound vector, with a valid current record.
  void DataToCtrl();
  // The working copy into the bound vector.
  void CtrlToData();

  // Selection (rows, not record indices).
  void Select(int row, int load);
  void SelectOnly(int row, int load);
  void SelectNext(int load);
  // The row under a screen point before a popup menu: 1 when one was hit.
  int SelectAtPoint(int screenX, int screenY);
  // After LBN_SELCHANGE: 1 when a record row is current.
  int OnSelChange();
  int GetCurSel();
  // The record index of the current row; -1 for none and for the terminator.
  int GetCurIndex();
  int IsTerminatorRow(int row) const;
  void LoadCurrent();
  int UpdateCurrent();
  void RestoreSelection();
  void OnKillFocus();

  // Editing operations: 1 done, 0 refused with the default beep.
  int Append();
  int Insert();
  int Delete(int row, int onlyCurrent);
  int ClearData();
  int SetCount(int n);
  int Copy();
  int Cut();
  int Paste();
  // Takes back the record that Insert put at `row` (an item dialog for it was
  // cancelled), whether or not that row is selected, and makes the record that
  // was current before the insert current again.
  int CancelInsert(int row);
  // The operation of a command slot.
  int RunSlot(int slot);

  // The file-name list.
  void AddItem(const cString& name, int unique)
    requires std::is_same_v<T, cString>;
  void AddItems(const cCheckedVector<cString>& names, int unique)
    requires std::is_same_v<T, cString>;
  void ClearItems()
    requires std::is_same_v<T, cString>;

  int GetRecordCount() const { return m_lpWork ? static_cast<int>(m_lpWork->size()) : 0; }
  // Shown records: those after the first-row offset.
  int GetShownCount() const {
    int n = GetRecordCount() - m_nFirstIndex;
    return n > 0 ? n : 0;
  }
  int GetRowCount() const { return GetShownCount() + (m_bTerminator ? 1 : 0); }
  // The row whose record the buffer holds (-1: the defaults or none).
  int GetBufferRow() const { return m_nBufferRow; }
  // The dialog switched the list box's drawing off for a command; the next
  // RestoreSelection switches it on.
  void NoteRedrawOff() { m_bRedrawOff = 1; }
  int IsRedrawOff() const { return m_bRedrawOff; }

  int m_nCurSel = -1;
  int m_nAnchor = -1;
  cEdVector<int> m_SelFlags;
  int m_nPrevCurSel = -1;
  cEdVector<int> m_PrevSelFlags;
  int m_nTopIndex = 0;
  int m_bMultiSel = 0;
  cCheckedVector<T>* m_lpSrc = nullptr;
  cCheckedVector<T>* m_lpWork = nullptr;
  T* m_lpCurData = nullptr;
  cEdVector<T> m_Clipboard;
  T m_DefData;
  int m_bNumbering = 0;
  int m_nMinNum = 0;
  int m_nMaxNum = 0;
  int m_bAllowNone = 0;
  int m_nFirstIndex = 0;
  int m_bTerminator = 0;
  uint16_t m_AccelId[LIST_SLOT_COUNT];
  uint16_t m_PopupId[LIST_SLOT_COUNT];
  ListItemTextFn<T> m_lpfnItemText = nullptr;
  cString m_strTerminator;

 protected:
  virtual cListBoxPort& Box() = 0;
  // The buffer took the record of a row that the dialog did not choose
  // through its own refresh (a fallback of RestoreSelection, a right click):
  // the dialog's other controls must show it before they are stored again.
  virtual void OnCurrentReloaded() {}

 private:
  int NamesRecord(int row) const {
    return row >= 0 && !IsTerminatorRow(row) && m_nFirstIndex + row < GetRecordCount() ? 1 : 0;
  }
  T& Record(int row) { return m_lpWork->At(m_nFirstIndex + row); }
  void ReloadBuffer();
  void ResetBuffer();
  void DefaultBuffer();
  void ReloadOrEmpty();
  void AppendName(const cString& name, int unique)
    requires std::is_same_v<T, cString>;
  int Finish();
  int Refuse();
  void FitSelFlags();
  int LowestSelected() const;
  void SyncBuffer();
  void ApplyMultiSelection();

  // -2: unknown (the working copy was replaced).
  int m_nBufferRow = -2;
  int m_bRedrawOff = 0;
};

#include "editor/toolkit/list_model_select.h"
#include "editor/toolkit/list_model_edit.h"
