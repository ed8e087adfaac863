#pragma once
// The "_" buttons of the dialogs that show variables: a new name for a
// common or a stage variable through the string input.
#include "foundation/win/dialog.h"

// Variable `var` of the common (scope 0) or the open stage's (scope 1)
// names, renamed through "変数名の入力" placed at `anchor`; `fullWidth` as the
// string input takes it. A common name is the project's and is written to
// data\GValInfo.dat at once, whichever dialog gave it: a later crash or kill
// of the editor must not take it. A stage's name is saved with the stage,
// which is marked modified. No variable (0 or beyond the names) beeps. 1
// when the author gave a name.
int RenameVarName(cWindow* owner, cWindowList* windowList, int scope, int var, cCtrl* anchor, int fullWidth = 1);
