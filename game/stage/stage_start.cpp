/*
 * Links the shell to the stage scene through two hooks; creation gives null when memory runs out,
 * and quitting raises m_bQuit.
 */
#include "game/stage/stage_start.h"

#include <new>

#include "game/shell/shell_hooks.h"
#include "game/stage/stage_scene.h"

void RequestStageQuit() {
  if (g_lpStageScene) g_lpStageScene->m_bQuit = 1;
}

void InstallStageShellHooks() {
  cShellHooks hooks = GetShellHooks();
  hooks.lpfnCreateStageScene = []() -> cScene* { return new (std::nothrow) cStageScene(); };
  hooks.lpfnRequestStageQuit = RequestStageQuit;
  SetShellHooks(hooks);
}
