#include "editor/commands/cmd_ctrl_states_win.h"

namespace {

// The registered control of the id; a rule naming a control the dialog does
// not have is a programming error, reported as every missing control is.
cCtrl* FindRegistered(cDialog& dialog, uint16_t id) {
  for (int i = 0; i < dialog.GetCtrlCount(); ++i)
    if (cCtrl* c = dialog.GetCtrl(i); c && c->GetId() == id) return c;
  ReportMissingCtrl(id);
  return nullptr;
}

}  // namespace

void ApplyCtrlStates(cDialog& dialog, const cCtrlStates& states) {
  for (const CTRLSTATE& s : states.States()) {
    cCtrl* c = FindRegistered(dialog, s.wId);
    if (!c) continue;
    if (s.nCheck >= 0) c->SetCheck(s.nCheck);
    if (s.nEnable >= 0) c->Enable(s.nEnable);
    if (s.nShow >= 0) c->Show(s.nShow);
  }
}
