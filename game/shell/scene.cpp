/*
 * Runs a scene as a table of steps, one per frame: a fade-in, the scene's own steps, then a
 * fade-out that names the next scene to the manager. The steps themselves move m_nStep on.
 */
#include "game/shell/scene.h"

#include "media/dd_fx_base.h"

cScene::cScene(int id) : m_nId(id) { SetSteps({}); }

void cScene::SetSteps(std::initializer_list<StepFn> ownSteps) {
  m_StepTable.clear();
  m_StepTable.reserve(ownSteps.size() + 2);
  m_StepTable.push_back(&cScene::StepFadeIn);
  for (StepFn f : ownSteps) m_StepTable.push_back(f);
  m_StepTable.push_back(&cScene::StepExit);
}

void cScene::RunFrame() {
  if (m_nStep == -1) {
    Enter();
    m_nStep = 0;
  }
  StepFn step = m_StepTable.At(m_nStep);
  (this->*step)();
}

// With no own steps the table has two entries, so step 1 is already the exit.
void cScene::FadeIn() {
  if (DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, static_cast<double>(g_SceneManager.m_nFadeSpeed), g_LoadedPalette,
               false))
    m_nStep = 1;
}

void cScene::Exit() {
  // Until the fade is complete the ids stay unchanged and this step runs again.
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, static_cast<double>(g_SceneManager.m_nFadeSpeed), g_LoadedPalette,
                 false))
    return;
  g_SceneManager.m_nPrevScene = m_nId;
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}

cEmptyScene::cEmptyScene(int id) : cScene(id) { SetSteps({static_cast<StepFn>(&cEmptyScene::Wait)}); }

void cEmptyScene::FadeIn() {
  Wait();
  cScene::FadeIn();
}

// Palette colour 16 is the blank of every screen between pictures.
void cEmptyScene::Wait() { DDFillSurface(&BackBuffer, 16); }
