// The scene manager and the play flags as plain state, portable so that the
// stage plays headless too. Building the frame around them is the Windows
// build's (scene_manager.cpp).
#include "game/shell/scene.h"

cSceneManager g_SceneManager;
cStageScene* g_lpStageScene = nullptr;
int32_t g_bStartedByEditor = 0;
int32_t g_bTestPlay = 0;

cScene** cSceneManager::Slot(int id) {
  switch (id) {
    case SCENE_TITLE: return &m_pTitleScene;
    case SCENE_WORLDMAP: return &m_pWorldMapScene;
    case SCENE_WORLDMENU: return &m_pWorldMenuScene;
    case SCENE_CHALLENGE: return &m_pChallengeScene;
    case SCENE_STAGE: return &m_pStageScene;
    case SCENE_OPTION: return &m_pOptionScene;
    default: return nullptr;
  }
}

void cSceneManager::DeleteScenes() {
  static const int kOrder[kSceneCount] = {SCENE_TITLE,     SCENE_WORLDMAP, SCENE_WORLDMENU,
                                          SCENE_CHALLENGE, SCENE_OPTION,   SCENE_STAGE};
  for (int id : kOrder) {
    cScene** slot = Slot(id);
    if (id == SCENE_STAGE) g_lpStageScene = nullptr;
    delete *slot;
    *slot = nullptr;
  }
}

