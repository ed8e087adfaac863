#pragma once
// The simplest bound controls of the editor's dialogs: static texts and push
// buttons that a dialog finds by id, the event records of pages that run one
// handler per control, and the disposal of owned sub-dialogs.
#include <windows.h>

#include "foundation/win/dialog.h"

struct STATICDATA {
  WORD wID = 0;
  void Set(WORD id) { wID = id; }
};
struct BUTTONDATA {
  WORD wID = 0;
  void Set(WORD id) { wID = id; }
};

class cStaticCtrl : public cCtrl {
 public:
  cStaticCtrl() { m_nType = CTRL_STATIC; }
};

// A click (BN_CLICKED) counts as a change of its id.
class cButtonCtrl : public cCtrl {
 public:
  cButtonCtrl() { m_nType = CTRL_BUTTON; }
};

using cStaticGroup = cCtrlGroup<cStaticCtrl, STATICDATA>;
using cButtonGroup = cCtrlGroup<cButtonCtrl, BUTTONDATA>;

// One control of a page that starts its own action: its kind, its id and the
// page's handler.
template <class P>
struct CTRLEVENT {
  int nType = 0;
  WORD wID = 0;
  void (P::*lpfnHandler)() = nullptr;

  void Set(int type, WORD id, void (P::*handler)()) {
    nType = type;
    wID = id;
    lpfnHandler = handler;
  }
  // Whether the command is this control's change.
  int Matches(WPARAM wParam) const {
    if (LOWORD(wParam) != wID) return 0;
    WORD code = HIWORD(wParam);
    switch (nType) {
      case CTRL_BUTTON:
      case CTRL_CHECK: return code == BN_CLICKED ? 1 : 0;
      case CTRL_EDITVAL:
      case CTRL_STRING: return code == EN_CHANGE ? 1 : 0;
      case CTRL_COMBO: return code == CBN_SELCHANGE ? 1 : 0;
      case CTRL_LIST: return code == LBN_SELCHANGE ? 1 : 0;
      default: return 0;
    }
  }
};

// Runs the handler of the first record whose control this command changed.
template <class P, size_t N>
int RunCtrlEvent(P* page, const CTRLEVENT<P> (&events)[N], WPARAM wParam) {
  for (const CTRLEVENT<P>& e : events) {
    if (!e.Matches(wParam)) continue;
    if (e.lpfnHandler) (page->*e.lpfnHandler)();
    return 1;
  }
  return 0;
}

// Destroys the object in an owner's slot (a sub-dialog, tool window or sheet
// that the owner opened) and empties the slot.
template <class D>
D*& DeleteOwned(D*& slot) {
  delete slot;
  slot = nullptr;
  return slot;
}
