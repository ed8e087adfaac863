// The one place that knows the class of every scene id.
#include <new>

#include "game/shell/challenge_scene.h"
#include "game/shell/option_scene.h"
#include "game/shell/scene.h"
#include "game/shell/shell_hooks.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/world_menu_scene.h"

cScene* CreateScene(int id) {
  switch (id) {
    case SCENE_TITLE: return new (std::nothrow) cTitleScene;
    case SCENE_WORLDMAP: return new (std::nothrow) cWorldMapScene;
    case SCENE_WORLDMENU: return new (std::nothrow) cWorldMenuScene;
    case SCENE_CHALLENGE: return new (std::nothrow) cChallengeScene;
    case SCENE_OPTION: return new (std::nothrow) cOptionScene;
    case SCENE_STAGE: {
      // Stage play lies above the shell: it installs its scene at start-up.
      cScene* (*create)() = GetShellHooks().lpfnCreateStageScene;
      return create ? create() : new (std::nothrow) cEmptyScene(id);
    }
    default: return nullptr;
  }
}

cStageScene* AsStageScene(cScene* scene) { return scene ? scene->AsStageScene() : nullptr; }
