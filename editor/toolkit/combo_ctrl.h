#pragma once
// cComboCtrl<T>: a drop-down list bound to a char, short or int. Item
// position p stands for the value offset + p (combo_rules.h); the items come
// from a string table ended by an empty string or from a string vector, and a
// refill keeps the selected position.
#include <windows.h>

#include <type_traits>
#include <vector>

#include "editor/toolkit/combo_rules.h"
#include "foundation/checked.h"
#include "foundation/str.h"
#include "foundation/win/dialog.h"

template <class T>
struct COMBODATA {
  WORD wID = 0;
  T* lpValue = nullptr;
  const cString* lpStrTable = nullptr;
  const std::vector<cString>* lpStrVector = nullptr;
  int nOffset = 0;
  // No dialog converts through a table: always null, every value goes by the offset.
  const std::vector<T>* lpConvTable = nullptr;

  void Set(WORD id, T* value, const cString* table, int offset) {
    wID = id;
    lpValue = value;
    lpStrTable = table;
    lpStrVector = nullptr;
    nOffset = offset;
    lpConvTable = nullptr;
  }
  void Set(WORD id, T* value, const std::vector<cString>* vector, int offset) {
    wID = id;
    lpValue = value;
    lpStrTable = nullptr;
    lpStrVector = vector;
    nOffset = offset;
    lpConvTable = nullptr;
  }
};

template <class T>
class cComboCtrl : public cCtrl {
 public:
  cComboCtrl() { m_nType = CTRL_COMBO; }

  void Attach(cDialog* owner, const COMBODATA<T>& data) {
    cCtrl::Attach(owner, data.wID);
    m_pValue = data.lpValue;
    // The offset before the fill: the fill keeps the selection by value, and
    // its first run must not compute with an offset of no descriptor.
    m_nOffset = data.nOffset;
    m_pConvTable = data.lpConvTable;
    if (data.lpStrTable)
      SetStringTable(data.lpStrTable);
    else if (data.lpStrVector)
      SetStringVector(data.lpStrVector);
  }

  void DataToCtrl() override {
    if (m_pValue) SetCurSelByData(*m_pValue);
  }
  // With no item selected the variable keeps its value.
  void CtrlToData() override {
    int pos = CurSel();
    if (!m_pValue || pos < 0) return;
    *m_pValue = PosToData(pos);
  }

  // offset - 1 when nothing is selected.
  T GetCurData() const { return PosToData(CurSel()); }
  void SetCurSelByData(T value) {
    if (!m_hWnd) return;
    int64_t pos = DataToPos(value);
    int count = ItemCount();
    // A value without an item leaves nothing selected.
    SendMessageA(m_hWnd, CB_SETCURSEL, pos >= 0 && pos < count ? static_cast<WPARAM>(pos) : static_cast<WPARAM>(-1), 0);
  }
  int64_t DataToPos(T value) const { return ComboDataToPos<T>(m_nOffset, value); }
  T PosToData(int pos) const { return ComboPosToData<T>(m_nOffset, pos); }

  void SetStringTable(const cString* table) {
    m_pStrTable = table;
    m_pStrVector = nullptr;
    Fill();
  }
  void SetStringVector(const std::vector<cString>* vector) {
    m_pStrTable = nullptr;
    m_pStrVector = vector;
    Fill();
  }

  // An item within the range is selected after a refill.
  void Adjust() {
    T select;
    if (ComboAdjustTarget<T>(m_nOffset, SourceCount(), GetCurData(), &select)) SetCurSelByData(select);
  }

  void Refill()
    requires(sizeof(T) > 1)
  {
    if (m_pStrTable)
      SetStringTable(m_pStrTable);
    else if (m_pStrVector)
      SetStringVector(m_pStrVector);
  }

  // The first item stands for min from now on; the selected position stays
  // and so stands for a new value. A bound value below min becomes min.
  void SetMin(int min)
    requires(sizeof(T) > 1)
  {
    m_nOffset = min;
    if (m_pValue && static_cast<int>(*m_pValue) < min) *m_pValue = static_cast<T>(min);
    Refill();
  }

  T* m_pValue = nullptr;
  const cString* m_pStrTable = nullptr;
  const std::vector<cString>* m_pStrVector = nullptr;
  int m_nOffset = 0;
  const std::vector<T>* m_pConvTable = nullptr;

 private:
  int CurSel() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : -1; }
  int ItemCount() const { return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : 0; }

  // Texts of the table before its empty string, or the vector's size.
  int SourceCount() const {
    if (m_pStrTable) {
      int n = 0;
      while (!m_pStrTable[n].empty()) ++n;
      return n;
    }
    return m_pStrVector ? static_cast<int>(m_pStrVector->size()) : 0;
  }

  void Fill() {
    T keep = GetCurData();
    if (m_hWnd) {
      SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
      int count = SourceCount();
      for (int i = 0; i < count; ++i) {
        const cString& text = m_pStrTable ? m_pStrTable[i] : (*m_pStrVector)[static_cast<size_t>(i)];
        SendMessageA(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetStr()));
      }
    }
    SetCurSelByData(keep);
    Adjust();
  }
};

template <class T>
using cComboGroup = cCtrlGroup<cComboCtrl<T>, COMBODATA<T>>;
