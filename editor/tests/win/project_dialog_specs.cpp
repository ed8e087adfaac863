// What the dialog templates of this group of windows hold, as the resource test checks them.
#include "editor/tests/win/dialog_specs.h"

const sDialogSpecTable g_ProjectDialogSpecs = {nullptr, 0};
