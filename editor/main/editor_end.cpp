/*
 * Sets the last stage in the configuration before releasing its held saves, because that release
 * does the writing; the common variables' names follow as a separate save, and their failure shows
 * its own box.
 */
#include "editor/main/editor_end.h"

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/var_names.h"
#include "editor/main/editor_globals.h"
#include "editor/main/stage_files.h"
#include "foundation/msgbox.h"
#include "foundation/safe_save.h"
#include "foundation/unread_files.h"

void SaveAtEditorEnd() {
  if (g_bStartupDone) EditConfig.m_LastStage = LastStageToKeep();
  ReleaseEditConfigSaves(g_bStartupDone ? 1 : 0);
  if (!g_bStartupDone) return;
  // Only names the editor read are written back.
  const char* names = ProjectPaths[kPathVarNames].c_str();
  if (IsUnreadFile(names)) return;
  if (!SaveVarNameFile(CommonVarNames, names)) ErrorBox(SaveFailureText(names).c_str());
}
