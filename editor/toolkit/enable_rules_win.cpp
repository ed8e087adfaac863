/*
 * Carries the enable rules over to a dialog's real items. ApplyEnableRules reads the source states
 * through DialogItemState, lets EvaluateEnableRules combine them, then sets each target.
 */
#include "editor/toolkit/enable_rules_win.h"

#include <windows.h>

namespace {
int IsClass(HWND item, const char* name) {
  char cls[32] = {};
  GetClassNameA(item, cls, sizeof(cls));
  return lstrcmpiA(cls, name) == 0 ? 1 : 0;
}
}  // namespace

cCtrl* RegisteredCtrl(cDialog& dialog, int id) {
  for (int i = 0; i < dialog.GetCtrlCount(); ++i)
    if (cCtrl* c = dialog.GetCtrl(i); c && c->GetId() == id) return c;
  return nullptr;
}

int DialogItemState(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  // Without a selection this is CB_ERR (-1), which matches no row but satisfies a bNot rule for
  // row 0.
  if (IsClass(item, "ComboBox")) return static_cast<int>(SendMessageA(item, CB_GETCURSEL, 0, 0));
  return SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void ApplyEnableRules(cDialog& dialog, const ENABLERULE* rules, size_t count) {
  HWND hwnd = dialog.GetHwnd();
  if (!hwnd) return;
  // All sources are read before any target changes, so a box cleared below affects other rules
  // only at the next call.
  const auto states = EvaluateEnableRules(rules, count, [hwnd](int id) { return DialogItemState(hwnd, id); });
  for (const ENABLESTATE& s : states) {
    if (s.bClear) SendDlgItemMessageA(hwnd, s.wTarget, BM_SETCHECK, BST_UNCHECKED, 0);
    if (cCtrl* c = RegisteredCtrl(dialog, s.wTarget))
      c->Enable(s.bEnabled);
    else if (HWND item = GetDlgItem(hwnd, s.wTarget))
      EnableWindow(item, s.bEnabled ? TRUE : FALSE);
  }
}
