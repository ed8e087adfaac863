/*
 * Asks for a variable's new name and puts it into the common or the stage list. After that the
 * scopes part: a stage name only raises the edit history's modified flag, while a common name has
 * the whole common list written to disk.
 */
#include "editor/main/var_rename_win.h"

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage.h"
#include "datamodel/var_names.h"
#include "editor/main/edit_history.h"
#include "editor/main/input_dialogs.h"
#include "editor/toolkit/dialog_extras.h"
#include "foundation/safe_save.h"

namespace {
// At most 12 characters, full-width ones counted as one with the switch on.
constexpr int kVarNameLength = 12;
}  // namespace

int RenameVarName(cWindow* owner, cWindowList* windowList, int scope, int var, cCtrl* anchor, int fullWidth) {
  cCheckedVector<cVarName>& names = scope == 0 ? CommonVarNames : Stage.m_VarNames;
  if (var <= 0 || static_cast<size_t>(var) >= names.size()) {
    MessageBeep(MB_OK);
    return 0;
  }
  cString name = names.At(var).m_VarName;
  if (!InputString(owner, windowList, &name, kVarNameLength, fullWidth, "変数名の入力", owner, anchor)) return 0;
  names.At(var).m_VarName = name;
  if (scope != 0) {
    g_EditHistory.m_bModified = 1;
    return 1;
  }
  const char* path = ProjectPaths[kPathVarNames].c_str();
  // A failed write is reported, but the new name stays in memory and the result is still 1.
  if (!SaveVarNameFile(CommonVarNames, path)) ErrorBoxF(owner ? owner->GetHwnd() : nullptr, "%s", SaveFailureText(path).c_str());
  return 1;
}
