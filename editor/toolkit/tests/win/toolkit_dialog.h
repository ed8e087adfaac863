#pragma once
// A scripted dialog for the toolkit's Windows tests: it runs a script once it
// is set up, and handles commands as the editor's record dialogs do (list
// selection changes, list commands, stored changes of the other controls).
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/tests/list_cases.h"
#include "foundation/tests/win/test_windows.h"

constexpr UINT WM_RUN_SCRIPT = WM_APP + 1;

class cToolkitDialog : public cDialog {
 public:
  cToolkitDialog(WORD templateId, cWindow* parent, cWindowList* windowList = nullptr)
      : cDialog(templateId, parent, 1, windowList) {}
  cToolkitDialog(WORD templateId, cWindow* parent, int kind, cWindowList* windowList, cCtrl* anchor, int centre)
      : cDialog(templateId, parent, kind, windowList, anchor, centre) {}
  ~cToolkitDialog() override { Destroy(); }

  std::function<void(cToolkitDialog&)> m_Init;
  std::function<void(cToolkitDialog&)> m_Script;
  // Runs before the standard handling; nonzero ends the command there.
  std::function<int(cToolkitDialog&, WPARAM)> m_Command;
  // Runs after the framework's handling of every message.
  std::function<void(cToolkitDialog&, UINT)> m_AfterMessage;
  // Runs first for every message; nonzero takes it.
  std::function<int(cToolkitDialog&, UINT, WPARAM, LPARAM)> m_Message;
  std::vector<cListCtrl<cTestRec>*> m_Lists;
  std::vector<WPARAM> m_Commands;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnInitDialog(wParam, lParam);
    if (m_Init) m_Init(*this);
    SetInitialised(1);
    PostMessageA(m_hWnd, WM_RUN_SCRIPT, 0, 0);
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    cDialog::OnCommand(wParam, lParam);
    m_Commands.push_back(wParam);
    if (!(m_Command && m_Command(*this, wParam))) StandardCommand(wParam);
    RedrawList();
  }

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RUN_SCRIPT && m_Script) m_Script(*this);
    if (m_Message && m_Message(*this, message, wParam, lParam)) return TRUE;
    int r = DefWndProc(hwnd, message, wParam, lParam);
    if (m_AfterMessage && m_hWnd) m_AfterMessage(*this, message);
    return r;
  }

  void ClearRegistry() { m_Ctrls.clear(); }
  int IsRegistered(const cCtrl* c) const {
    for (cCtrl* r : m_Ctrls)
      if (r == c) return 1;
    return 0;
  }

 private:
  void StandardCommand(WPARAM wParam) {
    WORD id = LOWORD(wParam);
    if (id == IDCANCEL) {
      Close(IDCANCEL);
      return;
    }
    if (id == IDOK) {
      CtrlsToData();
      Close(IDOK);
      return;
    }
    for (cListCtrl<cTestRec>* list : m_Lists) {
      if (id == list->GetId() && HIWORD(wParam) == LBN_SELCHANGE) {
        list->OnSelChange();
        if (list->m_lpCurData) RefreshOtherCtrls(wParam, list);
        return;
      }
    }
    for (cListCtrl<cTestRec>* list : m_Lists) {
      if (list->OnAccelCommand(wParam) || list->OnPopupCommand(wParam)) {
        if (list->m_lpCurData) RefreshOtherCtrls(wParam, list);
        return;
      }
    }
    if (!IsInitialised() || !GetChangedCtrlId(wParam)) return;
    for (int i = 0; i < GetCtrlCount(); ++i)
      if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
    for (cListCtrl<cTestRec>* list : m_Lists)
      if (list->m_lpCurData) list->UpdateCurrent();
  }
};

// Delivers what SendInput queued: pumps until the predicate holds or the time
// is up (the input goes through the system's queue and the X server).
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 1500) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done && done()) return true;
    if (GetTickCount() - start > ms) return done ? done() : true;
    Sleep(5);
  }
}

// The same through the editor loop: every message passes the window list's
// pre-translation first.
inline void PumpThrough(cWindowList& windows, const std::function<bool()>& done, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (windows.PreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if ((done && done()) || GetTickCount() - start > ms) return;
    Sleep(5);
  }
}

// Set TESSALY_TOOLKIT_HOLD_MS to keep a test's windows up (and painted) for
// a screenshot of the display.
inline void HoldForScreenshot() {
  if (const char* hold = getenv("TESSALY_TOOLKIT_HOLD_MS")) PumpUntil(nullptr, static_cast<DWORD>(atoi(hold)));
}

inline void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
  std::vector<INPUT> in;
  for (auto& k : keys) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k.first;
    i.ki.dwFlags = k.second ? 0 : KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

// A click of a mouse button at a screen point, through the system's input.
// The button stays down for a moment, as a hand holds it: the framework reads
// the buttons' state while it handles the messages of the press.
inline void SendClick(POINT p, bool right, std::initializer_list<WORD> held = {}) {
  auto send = [](std::vector<INPUT>& in) {
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    in.clear();
  };
  std::vector<INPUT> in;
  for (WORD k : held) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    in.push_back(i);
  }
  INPUT m = {};
  m.type = INPUT_MOUSE;
  m.mi.dx = static_cast<LONG>(p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
  m.mi.dy = static_cast<LONG>(p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
  m.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in.push_back(m);
  m.mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  in.push_back(m);
  send(in);
  PumpUntil(nullptr, 60);
  m.mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  in.push_back(m);
  for (WORD k : held) {
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  send(in);
}

// The middle of a list box row in screen coordinates.
inline POINT RowCentre(HWND list, int row) {
  RECT r = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(list, &p);
  return p;
}

// A list box's port, for looking at it.
inline cListBoxWindow Box(HWND list) {
  cListBoxWindow box;
  box.m_hWnd = list;
  return box;
}

// The selected rows of a list box, "1,3".
inline std::string SelRowsOf(HWND list) {
  cListBoxWindow box = Box(list);
  return SelRows(box);
}
