#pragma once
// Toolbar buttons as the editor's windows pass them to cDialog's
// AddStdToolbarButtons, AddToolbarButtons and AddTooltip: the common
// controls' button record and the button's tool-tip text.
#include <windows.h>

#include <commctrl.h>

struct TOOLBARBUTTON {
  TBBUTTON tb = {};
  const char* lpszTip = "";

  // A button (TBSTYLE_BUTTON), a separator (TBSTYLE_SEP) or one of a check
  // group (TBSTYLE_CHECKGROUP), enabled.
  static TOOLBARBUTTON Make(int bitmap, int command, BYTE style, const char* tip) {
    TOOLBARBUTTON b;
    b.tb.iBitmap = bitmap;
    b.tb.idCommand = command;
    b.tb.fsState = TBSTATE_ENABLED;
    b.tb.fsStyle = style;
    b.lpszTip = tip ? tip : "";
    return b;
  }
};
