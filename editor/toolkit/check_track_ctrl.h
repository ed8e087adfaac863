#pragma once
// cCheckCtrl<T>: a check box bound to a flag (int, char or unsigned char).
// cTrackBarCtrl: a track bar bound to an int, showing its position in a
// numeric edit beside it. Both write their variable only when the dialog
// stores its controls, and not at all when the dialog has no such item.
#include <windows.h>

#include "editor/toolkit/edit_val_ctrl.h"
#include "foundation/win/dialog.h"

template <class T>
struct CHECKDATA {
  WORD wID = 0;
  T* lpValue = nullptr;
  void Set(WORD id, T* value) {
    wID = id;
    lpValue = value;
  }
};

template <class T>
class cCheckCtrl : public cCtrl {
 public:
  cCheckCtrl() { m_nType = CTRL_CHECK; }
  void Attach(cDialog* owner, const CHECKDATA<T>& data) {
    cCtrl::Attach(owner, data.wID);
    m_pValue = data.lpValue;
  }
  // The state as the button takes it: 8-bit values extended by their sign.
  void DataToCtrl() override {
    if (m_pValue) SetCheck(static_cast<int>(*m_pValue));
  }
  void CtrlToData() override {
    if (m_pValue && m_hWnd) *m_pValue = static_cast<T>(GetCheck());
  }
  T* m_pValue = nullptr;
};

template <class T>
using cCheckGroup = cCtrlGroup<cCheckCtrl<T>, CHECKDATA<T>>;

struct TRACKBARDATA {
  WORD wID = 0;
  int* lpValue = nullptr;
  int nMin = 0;
  int nMax = 0;
  int nPageSize = 0;
  int nLineSize = 0;
  WORD wEditID = 0;  // the numeric edit that shows the position; 0 = none

  void Set(WORD id, int* value, int min, int max, int pageSize, int lineSize, WORD editId) {
    wID = id;
    lpValue = value;
    nMin = min;
    nMax = max;
    nPageSize = pageSize;
    nLineSize = lineSize;
    wEditID = editId;
  }
};

// The track bar leads: every scroll shows the new position in the linked
// edit, which never moves the track bar and whose text never reaches the
// variable. The range goes to the window in 16-bit halves.
class cTrackBarCtrl : public cCtrl {
 public:
  cTrackBarCtrl() { m_nType = CTRL_TRACK; }
  void Attach(cDialog* owner, const TRACKBARDATA& data);
  void SetPos(int value);
  int GetPos() const;
  void DataToCtrl() override;
  void CtrlToData() override;
  int OnScroll(WPARAM wParam, LPARAM lParam) override;
  int Enable(int enable) override;

  int* m_pValue = nullptr;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_nPageSize = 0;
  int m_nLineSize = 0;
  cEditValCtrl<int> m_Edit;
};

using cTrackBarGroup = cCtrlGroup<cTrackBarCtrl, TRACKBARDATA>;
