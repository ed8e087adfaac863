// The live progress record's fields that the main window and the start-up
// reach through the shell hooks.
#include "game/shell/save_data.h"
#include "game/shell/shell_hooks.h"

void InstallProgressHooks() {
  cShellHooks hooks = GetShellHooks();
  hooks.lpnStageBgm = &g_Progress.m_nStageBgm;
  hooks.lpbStageBgmLoop = &g_Progress.m_bStageBgmLoop;
  hooks.lpbStageRun = &g_Progress.m_bStageRun;
  SetShellHooks(hooks);
}
