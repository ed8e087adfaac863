#pragma once
// The drawing layer's part in the common file dialogs: while the game draws
// full screen a dialog needs dialog mode and, on Windows 6.0 and later, the
// classic form; on an 8-bit DirectDraw screen palette entry 0 turns black
// while the dialog is open (the dialog's background would otherwise take the
// game's colour 0) and comes back from the screen palette afterwards, whether
// the dialog was confirmed or cancelled. The programs install these hooks
// with SetFileDialogHooks; while the layer is not running they do nothing.
#include "foundation/win/filedlg.h"

FileDialogHooks DDFileDialogHooks();
