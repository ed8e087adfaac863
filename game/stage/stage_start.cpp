#include "game/stage/stage_start.h"

#include "datamodel/system_data.h"
#include "game/shell/save_data.h"
#include "game/shell/shell_hooks.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_scene.h"

namespace {
constexpr int kFreeMode = 2;  // the lives tables' entry of free play
}  // namespace

int StartFreePlayFromStageFile(const char* path, int newest) {
  g_Progress.ResetProgress();
  if (!LoadStageForPlay(path, newest, &g_StageSnapshot)) return 0;
  g_Progress.m_nWorldNo = 1;
  g_Progress.m_nStageNo = 1;
  if (g_bTestPlay || g_SystemData.m_InfiniteLives.At(kFreeMode)) {
    g_Progress.m_nLives = g_Progress.m_nRestLives = kInfiniteLives;
  } else {
    g_Progress.m_nLives = g_SystemData.m_InitialLives.At(kFreeMode);
    g_Progress.m_nRestLives = g_Progress.m_nLives - 1;
  }
  // The loader made the chosen path relative to the project folder.
  g_Progress.SetCurrentStage(CurrentStagePath(), 0, 0, 0);
  return 1;
}

void RequestStageQuit() {
  if (g_lpStageScene) g_lpStageScene->m_bQuit = 1;
}

void InstallStageShellHooks() {
  cShellHooks hooks = GetShellHooks();
  hooks.lpfnStartFromStageFile = StartFreePlayFromStageFile;
  hooks.lpfnRequestStageQuit = RequestStageQuit;
  hooks.lpnStageBgm = &g_Progress.m_nStageBgm;
  hooks.lpbStageBgmLoop = &g_Progress.m_bStageBgmLoop;
  hooks.lpbStageRun = &g_Progress.m_bStageRun;
  SetShellHooks(hooks);
}
