#include "editor/commands/cmd_ctrl_states_win.h"

#include "editor/toolkit/enable_rules_win.h"

void ApplyCtrlStates(cDialog& dialog, const cCtrlStates& states) {
  for (const CTRLSTATE& s : states.States()) {
    // A rule naming a control the dialog does not have is a programming
    // error, reported as every missing control is.
    cCtrl* c = RegisteredCtrl(dialog, s.wId);
    if (!c) {
      ReportMissingCtrl(s.wId);
      continue;
    }
    if (s.nCheck >= 0) c->SetCheck(s.nCheck);
    if (s.nEnable >= 0) c->Enable(s.nEnable);
    if (s.nShow >= 0) c->Show(s.nShow);
  }
}
