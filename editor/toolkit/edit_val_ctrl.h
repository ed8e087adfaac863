#pragma once
// cEditValCtrl<T>: a dialog's edit item, and optionally the up-down control
// beside it, bound to one number (char, short or int, signed or unsigned, or
// double).
// The edit keeps its text a number of its type while the author types, and
// brings it within the limits when the focus leaves it; what the program
// reads (GetValue) and the bound variable, which changes only when the
// dialog stores its controls, are always within them. The rules apart from
// the window are in edit_value.h.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <type_traits>

#include "editor/toolkit/edit_value.h"
#include "foundation/win/dialog.h"

// The window property under which a numeric edit item finds its control.
extern const char kEditValProp[];

template <class T>
struct EDITVALDATA {
  WORD wID = 0;
  T* lpValue = nullptr;
  T Min = T(0);
  T Max = T(0);
  WORD wSpinID = 0;  // 0: no up-down control
  T Step = T(0);     // per spin click; for decimals also their number

  void Set(WORD id, T* value, T min, T max, WORD spinId, T step) {
    wID = id;
    lpValue = value;
    Min = min;
    Max = max;
    wSpinID = spinId;
    Step = step;
  }
};

// The up-down item of a numeric edit. It carries only its range and step: it
// never holds the value, and the edit applies each click itself.
template <class T>
class cSpinCtrl : public cCtrl {
 public:
  cSpinCtrl() { m_nType = CTRL_SPIN; }
  void Attach(cDialog* owner, WORD id, T step, T min, T max) {
    cCtrl::Attach(owner, id);
    m_Step = step;
    SetRange32(min, max);
  }
  void SetRange32(T min, T max) {
    m_Min = min;
    m_Max = max;
    if (m_hWnd) SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(ToRange32(min)), ToRange32(max));
  }
  T m_Step = T(0);
  T m_Min = T(0);
  T m_Max = T(0);
};

// What every value type shares: the subclassed item and its window procedure,
// which needs nothing of the type, so one procedure serves all of them.
class cEditValBase : public cEditCtrl {
 public:
  cEditValBase() { m_nType = CTRL_EDITVAL; }
  // A copy does not take over the original's subclassing.
  cEditValBase(const cEditValBase& other) : cEditCtrl(other) { m_lpfnOldProc = nullptr; }
  cEditValBase& operator=(const cEditValBase& other);
  ~cEditValBase() override;

  // Sends the half-width characters that an input method's result stands
  // for to the item, as typed keys.
  void OnImeResult(const char* text);

  static LRESULT CALLBACK EditValProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Subclasses the item once per window; a window made again is subclassed
  // afresh, as its destruction gave the old procedure back.
  void Subclass();
  void Unsubclass();
  // The item's text, at most 1023 bytes.
  std::string ReadText() const;
  // Writes the text unless the item already shows it.
  void WriteText(const std::string& text);
};

template <class T>
class cEditValCtrl : public cEditValBase, public cEditValModel<T> {
 public:
  using cEditValModel<T>::m_Min;
  using cEditValModel<T>::m_Max;
  using cEditValModel<T>::m_Step;
  using cEditValModel<T>::m_bInvalid;
  using cEditValModel<T>::m_strKeep;

  void Attach(cDialog* owner, const EDITVALDATA<T>& data) {
    m_nEditKind = 1;
    cCtrl::Attach(owner, data.wID);
    // The resources give these edits ES_NUMBER, which refuses minus and point.
    RemoveStyle(ES_NUMBER);
    m_pValue = data.lpValue;
    this->SetLimits(data.Min, data.Max, data.Step);
    if (data.wSpinID) {
      m_Spin.Attach(owner, data.wSpinID, data.Step, data.Min, data.Max);
      // The up-down never writes its own position into the edit.
      m_Spin.RemoveStyle(UDS_SETBUDDYINT);
    }
    Subclass();
    SetValue(m_pValue ? *m_pValue : T(0));
  }

  void DataToCtrl() override {
    if (m_pValue) SetValue(*m_pValue);
  }
  // The only place where the variable is written: within the edit's limits,
  // and not at all when the dialog has no such item.
  void CtrlToData() override {
    if (!m_pValue || !m_hWnd) return;
    *m_pValue = GetValue();
  }

  // A value the program shows replaces whatever the author left typed: a
  // kept '-' or '-0' would otherwise stand for the next record's value, and
  // the next store would write 0 over it.
  void SetValue(T value) {
    m_bInvalid = 0;
    m_strKeep.clear();
    ShowValue(value, TRUE);
  }
  // The value the text stands for, within the limits: a number the author
  // is still typing reads as the limit it would be stored as.
  T GetValue() { return this->Clamp(ReadTyped()); }
  void ShowValue(T value, BOOL force) {
    std::string text;
    if (this->DisplayText(value, force, &text)) WriteText(text);
  }

  // The whole-number types of 16 and 32 bits, signed or not.
  void SetRange(T min, T max)
    requires(std::is_integral_v<T> && sizeof(T) >= 2)
  {
    m_Min = min;
    m_Max = max;
    if (m_Spin.GetHwnd()) m_Spin.SetRange32(min, max);
  }

  int Enable(int enable) override {
    int r = cCtrl::Enable(enable);
    m_Spin.Enable(enable);
    return r;
  }

  void OnChange() override {
    ReadTyped();
    if (m_bBusy || !m_hWnd) return;
    m_bBusy = 1;
    DWORD start = 0, end = 0;
    SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    T v = ReadTyped();
    if (!m_bInvalid) ShowValue(v, FALSE);
    SendMessageA(m_hWnd, EM_SETSEL, start, end);
    m_bBusy = 0;
  }

  void OnKillFocus() override {
    if (m_bBusy) return;
    m_bBusy = 1;
    T v = ReadTyped();
    if (m_bInvalid) {
      m_strKeep.clear();
      v = this->EmptyValue();
    }
    m_bInvalid = 0;
    // Within the limits now; the author's own '-' or '-0' stays as typed
    // where 0 is within them.
    ShowValue(v, TRUE);
    m_bBusy = 0;
  }

  // A click of the up-down: the value the text holds now (within the
  // limits), plus the step times the click's delta. The text changes; the
  // variable waits.
  int OnNotify(WPARAM wParam, LPARAM lParam) override {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || !m_Spin.GetId() || wParam != m_Spin.GetId() || hdr->code != static_cast<UINT>(UDN_DELTAPOS))
      return 0;
    T v = GetValue();
    T next = this->Spin(v, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
    m_bInvalid = 0;
    m_strKeep.clear();
    SetValue(next);
    return 1;
  }

  T* m_pValue = nullptr;
  cSpinCtrl<T> m_Spin;

 private:
  // The text as a number of the type, the edit's limits aside.
  T ReadTyped() { return this->ParseText(ReadText().c_str()); }
};

template <class T>
using cEditValGroup = cCtrlGroup<cEditValCtrl<T>, EDITVALDATA<T>>;
