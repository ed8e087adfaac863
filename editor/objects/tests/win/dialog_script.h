#pragma once
// The object editors' window tests drive their modal dialogs through the
// shared script (editor/main/tests/win/dialog_script.h); the common actions.
#include <windows.h>

#include <string>

#include "editor/main/tests/win/dialog_script.h"

namespace objects_test {

using editor_win_test::cDialogScript;

inline cDialogScript& Script() { return cDialogScript::Get(); }

// Common actions.
inline void Press(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
inline void CloseBox(HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace objects_test
