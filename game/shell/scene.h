#pragma once
// Scenes and the scene manager. Exactly one scene runs in a frame; a scene
// keeps its state while it stays current and starts afresh whenever it is
// entered from another one.
#include <cstdint>
#include <initializer_list>

#include "foundation/checked.h"

enum eSceneId {
  SCENE_TITLE = 0,
  SCENE_WORLDMAP = 1,
  SCENE_WORLDMENU = 2,
  SCENE_CHALLENGE = 3,
  SCENE_STAGE = 4,
  SCENE_OPTION = 5,
  kSceneCount = 6,
};

// Kinds of play for rankings and records.
enum eRecordKind { RECORD_STORY = 0, RECORD_CHALLENGE = 1, RECORD_FREE = 2, RECORD_REPLAY = 3 };

class cStageScene;

class cScene {
 public:
  typedef void (cScene::*StepFn)();

  explicit cScene(int id);
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  // Enters once (step -1), then runs the step at m_nStep.
  virtual void RunFrame();
  // One-time set-up when the scene starts: surfaces, menus, music.
  virtual void Enter() {}
  // The stage scene answers itself (the other scenes null), and keeps the
  // frames of the last second for its display.
  virtual cStageScene* AsStageScene() { return nullptr; }
  virtual void SetFps(int) {}
  // Fades the picture in, then moves to step 1.
  virtual void FadeIn();
  // Fades out; then the manager goes to m_nNextScene in the next frame.
  virtual void Exit();

  int GetId() const { return m_nId; }

  int32_t m_nStep = -1;
  int32_t m_nSubStep = 0;

 protected:
  // Entry 0 fades in and the last entry exits; a scene's own steps go between.
  void SetSteps(std::initializer_list<StepFn> ownSteps);
  void StepFadeIn() { FadeIn(); }
  void StepExit() { Exit(); }

  cCheckedVector<StepFn> m_StepTable;

 private:
  int m_nId;
};

// A scene that shows an empty screen and stays until the game is closed; it
// holds the place of the scenes that are not built yet.
class cEmptyScene : public cScene {
 public:
  explicit cEmptyScene(int id);
  void FadeIn() override;

 private:
  void Wait();
};

class cStageScene;

class cSceneManager {
 public:
  cScene* m_pTitleScene = nullptr;
  cScene* m_pWorldMapScene = nullptr;
  cScene* m_pWorldMenuScene = nullptr;
  cScene* m_pChallengeScene = nullptr;
  cScene* m_pOptionScene = nullptr;
  cScene* m_pStageScene = nullptr;
  int32_t m_nScene = 0;
  int32_t m_nNextScene = 0;
  int32_t m_nPrevScene = 0;
  int32_t m_nPlayMode = 0;  // title menu choice 0-6; 3 (free play) for test play
  int32_t m_nRecordKind = 0;
  int32_t m_nChallengeCursor = 0;
  int32_t m_nChallengeTop = 0;
  int32_t m_bRanking = 0;
  int32_t m_nFrameRate = 0;  // 60, or the stage's own rate while it plays
  int32_t m_nFadeSpeed = 0;
  int32_t m_nSystemBgm = 0;  // database music last started by a menu scene

  ~cSceneManager() { DeleteScenes(); }

  // One frame; 0 when lost surfaces cannot be restored (the game then ends).
  int FrameStep();
  void SwitchScene(int id);
  void WaitFrame();
  void Present();
  int RestoreLost();
  void UpdateInput();
  void DeleteScenes();

  // The slot of a scene id; null for ids outside 0-5.
  cScene** Slot(int id);
  cScene* GetScene(int id) {
    cScene** slot = Slot(id);
    return slot ? *slot : nullptr;
  }
};

extern cSceneManager g_SceneManager;
// The stage scene while it exists (set and cleared by the scene manager).
extern cStageScene* g_lpStageScene;

// A new scene object of that id (null when it cannot be allocated), and the
// stage scene as its own class (null for any other scene).
cScene* CreateScene(int id);
cStageScene* AsStageScene(cScene* scene);

// Once per frame by the drawing of every scene that animates colours: the
// flashing colours on Direct3D, the colour groups on 256-colour screens.
void AnimatePalette();
// Both animations back at their first state.
void ResetPaletteAnimation();
// Menu-colour variant n (0-23) on 256-colour DirectDraw screens; 1 on success
// and on every other screen.
int SetPaletteVariant(int n);
// 256-colour DirectDraw screens: the loaded palette back on the display, so
// that a stage starts without the tint or turn the last one left.
void RestoreScreenPalette();
