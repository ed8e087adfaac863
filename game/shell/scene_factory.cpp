// The one place that knows the class of every scene id. Until a scene is
// built its id shows an empty screen.
#include <new>

#include "game/shell/scene.h"

cScene* CreateScene(int id) {
  switch (id) {
    case SCENE_TITLE:
    case SCENE_WORLDMAP:
    case SCENE_WORLDMENU:
    case SCENE_CHALLENGE:
    case SCENE_STAGE:
    case SCENE_OPTION: return new (std::nothrow) cEmptyScene(id);
    default: return nullptr;
  }
}

// Scene 4 is an empty scene until the stage scene exists; no stage plays.
cStageScene* AsStageScene(cScene*) { return nullptr; }

void SetStageSceneFps(cStageScene*, int) {}
