#pragma once
// Applies what a kind dialog's rules decided (cmd_ctrl_states.h) to its
// registered controls: enabling (a numeric edit takes its up-down along),
// showing, and ticking or unticking a check box. The bound values wait for
// OK, as with every change.
#include "editor/commands/cmd_ctrl_states.h"
#include "foundation/win/dialog.h"

void ApplyCtrlStates(cDialog& dialog, const cCtrlStates& states);
