#include "game/shell/scene.h"

#include <new>

#include "foundation/frame_clock.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "game/shell/game_globals.h"
#include "game/shell/fps_display.h"
#include "game/shell/frame_present.h"
#include "game/shell/input_hooks.h"
#include "game/shell/system_ini.h"
#include "media/font.h"

void cSceneManager::SwitchScene(int id) {
  for (int other = 0; other < kSceneCount; ++other) {
    cScene** slot = Slot(other);
    if (other == id || !*slot) continue;
    if (other == SCENE_STAGE) g_lpStageScene = nullptr;
    delete *slot;
    *slot = nullptr;
  }
  cScene** slot = Slot(id);
  if (!slot || *slot) return;
  *slot = CreateScene(id);
  if (!*slot) {
    OutOfMemory();
    return;
  }
  if (id == SCENE_STAGE) g_lpStageScene = AsStageScene(*slot);
}

int cSceneManager::FrameStep() {
  WaitFrame();
  StartFrameClock();
  if (DDIsDirectDraw() && !RestoreLost()) return 0;
  UpdateInput();
  SwitchScene(m_nScene);
  if (cScene* scene = GetScene(m_nScene)) scene->RunFrame();
  const int fps = static_cast<int>(CountFps(1));
  const uint32_t elapsed = FrameElapsed(1);
  if (g_lpStageScene) SetStageSceneFps(g_lpStageScene, fps);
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
    if (!DDFlip(m_nFrameRate, 0, nullptr) && g_nWindowMode == 1) RequestDeviceRestore();
    return;
  }
  if (!DDIsDirectDraw()) return;
  if (g_nWindowMode == 1) {
    PresentDirectDrawWindow(!fastStage);
    return;
  }
  PresentDirectDrawFullScreen(g_bPresentByBlit || fastStage);
}

int cSceneManager::RestoreLost() {
  if (!DDIsDirectDraw() || !IsPrimarySurfaceLost()) return 1;
  if (!DDRestore()) return 0;
  if (!RestoreSurface(g_CharaSpSurfaces) || !RestoreSurface(g_EffectSurfaces) || !RestoreSurface(g_SwordSurfaces) ||
      !RestoreSurface(g_PictureSurfaces) || !RestoreSurface(g_SceneSurfaces) || !RestoreSurface(Off_Msg))
    return 0;
  RestoreFontSurfaces(g_DigitCache, kFontCount);
  if (!Off_Msg.empty()) {
    WriteLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", Off_Msg.At(0).bLost);
  }
  return 1;
}

void cSceneManager::UpdateInput() {
  if (GetInputHooks().lpfnUpdatePlayer1) GetInputHooks().lpfnUpdatePlayer1(60);
}
