/*
 * Drives the game one frame at a time: wait for the frame's turn, restore lost surfaces, read
 * input, bring in the scene m_nScene names, run it, draw the frame rate over it and present.
 * Scenes ask for a change only by setting m_nScene; the old object is deleted in the next frame,
 * when none of its steps is running. g_lpStageScene follows the stage slot.
 */
#include "game/shell/scene.h"

#include <new>

#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "game/shell/game_globals.h"
#include "game/shell/fps_display.h"
#include "game/shell/frame_present.h"
#include "game/shell/system_ini.h"
#include "media/font_base.h"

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

void cSceneManager::SwitchScene(int id) {
  for (int other = 0; other < kSceneCount; ++other) {
    cScene** slot = Slot(other);
    if (other == id || !*slot) continue;
    // Cleared before the delete, so the global does not point at a destroyed stage.
    if (other == SCENE_STAGE) g_lpStageScene = nullptr;
    delete *slot;
    *slot = nullptr;
  }
  cScene** slot = Slot(id);
  // The current scene is kept with its state. An id outside 0-5 gets here with every scene
  // deleted, and none is created.
  if (!slot || *slot) return;
  *slot = CreateScene(id);
  if (!*slot) {
    OutOfMemory();
    return;
  }
  if (id == SCENE_STAGE) g_lpStageScene = AsStageScene(*slot);
}

// Slots are set to null, so a second call, such as the destructor's, deletes nothing twice.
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

int cSceneManager::FrameStep() {
  WaitFrame();
  // Started after the wait, which keeps the idle time out of the elapsed time sampled below.
  StartFrameClock();
  if (DDIsDirectDraw() && !RestoreLost()) return 0;
  UpdateInput();
  SwitchScene(m_nScene);
  // Without a scene the frame is still timed and presented.
  if (cScene* scene = GetScene(m_nScene)) scene->RunFrame();
  const int fps = static_cast<int>(CountFps(1));
  const uint32_t elapsed = FrameElapsed(1);
  // The slot is filled only while the stage is the current scene, since SwitchScene deletes the
  // others.
  if (cScene* stage = GetScene(SCENE_STAGE)) stage->SetFps(fps);
  if (g_SystemIni.m_nShowFps != 0) {
    AddFpsSample(elapsed);
    const cFpsTextPlace place = FpsTextPlace(g_SystemIni.m_nShowFps);
    cFont& font = g_Fonts[place.nFont];
    if (place.bFramed)
      font.DrawInWindowF(&BackBuffer, place.x, place.y, 0, 0, kFpsTextFormat, fps, g_nFpsAverage);
    else
      font.DrawF(&BackBuffer, place.x, place.y, kFpsTextFormat, fps, g_nFpsAverage);
  }
  Present();
  return 1;
}

void cSceneManager::WaitFrame() {
  // Direct3D paces inside its present.
  if (!DDIsDirectDraw()) return;
  while (!RateLimit(static_cast<uint32_t>(m_nFrameRate > 0 ? m_nFrameRate : 0))) SleepMs(1);
}

void cSceneManager::Present() {
  // A stage faster than the display must not wait for its blank.
  const int fastStage = g_lpStageScene && m_nFrameRate > 60;
  if (DDIsDirect3D()) {
    PresentDirect3D(m_nFrameRate);
    return;
  }
  if (!DDIsDirectDraw()) return;
  // With a stage at 120 frames a second, fastStage is 1: the window present gets false, and full
  // screen gets true whatever g_bPresentByBlit holds.
  if (g_nWindowMode == 1) {
    PresentDirectDrawWindow(!fastStage);
    return;
  }
  PresentDirectDrawFullScreen(g_bPresentByBlit || fastStage);
}

int cSceneManager::RestoreLost() {
  if (!DDIsDirectDraw() || !IsPrimarySurfaceLost()) return 1;
  if (!DDRestore()) return 0;
  // The chain stops at the first group that fails, and the 0 makes FrameStep end the game.
  if (!RestoreSurface(g_CharaSpSurfaces) || !RestoreSurface(g_EffectSurfaces) || !RestoreSurface(g_SwordSurfaces) ||
      !RestoreSurface(g_PictureSurfaces) || !RestoreSurface(g_SceneSurfaces) || !RestoreSurface(Off_Msg))
    return 0;
  RestoreFontSurfaces(g_DigitCache, kFontCount);
  // At(0) needs at least one element.
  if (!Off_Msg.empty()) {
    WriteLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", Off_Msg.At(0).bLost);
  }
  return 1;
}

// Only player 1 is read; 60 frames is how long a missing joystick is left
// alone before it is asked again.
void cSceneManager::UpdateInput() {
  cInput& player1 = g_Inputs.At(0);
  if (g_KeyConfig.bUseBind)
    player1.ReadConfigured(1, 60);
  else
    player1.ReadBuiltIn(0, 3, 60);
}
