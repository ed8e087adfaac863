#pragma once
// Applies a dialog's enable rules (enable_rules.h) to its controls: the
// sources' states are read from the dialog items (a button's check state, a
// combobox's selected row), each target is enabled through its bound control
// when it has one (a numeric edit takes its up-down along) or as a plain
// item otherwise, and a check box that a clearing rule disables is cleared.
// The bound values wait for the dialog's store, as with every change.
#include <cstddef>

#include "editor/toolkit/enable_rules.h"
#include "foundation/win/dialog.h"

void ApplyEnableRules(cDialog& dialog, const ENABLERULE* rules, size_t count);

template <size_t N>
void ApplyEnableRules(cDialog& dialog, const ENABLERULE (&rules)[N]) {
  ApplyEnableRules(dialog, rules, N);
}

// The registered control of the id, of whatever kind; null when the dialog
// registered none (before OnInitDialog, or a plain item).
cCtrl* RegisteredCtrl(cDialog& dialog, int id);

// The state a rule reads from one dialog item.
int DialogItemState(HWND dialog, int id);
