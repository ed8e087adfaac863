// The one place that knows the class of every scene id. Until a scene is
// built its id shows an empty screen.
#include <new>

#include "game/shell/scene.h"
#include "game/stage/stage_scene.h"

cScene* CreateScene(int id) {
  switch (id) {
    case SCENE_STAGE: return new (std::nothrow) cStageScene();
    case SCENE_TITLE:
    case SCENE_WORLDMAP:
    case SCENE_WORLDMENU:
    case SCENE_CHALLENGE:
    case SCENE_OPTION: return new (std::nothrow) cEmptyScene(id);
    default: return nullptr;
  }
}

// Scene 4 is always built as the stage scene above.
cStageScene* AsStageScene(cScene* scene) {
  return scene && scene->GetId() == SCENE_STAGE ? static_cast<cStageScene*>(scene) : nullptr;
}

void SetStageSceneFps(cStageScene* scene, int fps) { scene->m_nFps = fps; }
