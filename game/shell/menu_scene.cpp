/*
 * Gives menu scenes their common frame: input is read first, then the base scene runs, and an exit
 * is repeated each frame until the fade-out ends. Bitmaps and surfaces live in global tables, but
 * the scene's destructor releases them. A failed load or surface creation asks the main window to
 * close and reports failure to the caller.
 */
#include "game/shell/menu_scene.h"

#include "datamodel/system_data.h"
#include "foundation/checked.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/shell_requests.h"
#include "media/dd_fx_base.h"
#include "media/menu_cursor.h"

cMenuScene::cMenuScene(int id, int buttonMask) : cScene(id), m_nButtonMask(buttonMask) {}

cMenuScene::~cMenuScene() {
  ReleaseSceneSurfaces();
  for (int32_t row : m_Bitmaps) DDReleaseSurface(&g_SysSD[row]);
}

void cMenuScene::RunFrame() {
  ReadMenuInput(m_nButtonMask, &m_nDir, &m_nButton);
  cScene::RunFrame();
}

void cMenuScene::StartSystemMusic(int slot) {
  const int music = g_SystemData.m_SystemBgm.At(slot);
  // Music 0 never counts as already playing, so its request is sent each time.
  if (music != 0 && music == g_SceneManager.m_nSystemBgm) return;
  g_SceneManager.m_nSystemBgm = music;
  SendPlaySystemBgm(slot);
}

bool cMenuScene::LoadBitmaps(std::initializer_list<int> rows) {
  // Noted before loading, so that the destructor also releases the rows of a load that failed
  // partway.
  for (int row : rows) m_Bitmaps.push_back(row);
  if (LoadSystemBitmaps(g_SysSD, rows.begin(), static_cast<int>(rows.size()))) return true;
  CloseMainWindow(CLOSE_POST);
  return false;
}

DDSURFACEDATA* cMenuScene::AddSceneSurface(int w, int h, int colorKey) {
  if (!DDAddSurface(g_SceneSurfaces, g_SceneInfos, w, h, colorKey, 0, 0, 0)) {
    CloseMainWindow(CLOSE_POST);
    return nullptr;
  }
  return &g_SceneSurfaces.back();
}

void cMenuScene::ReleaseSceneSurfaces() {
  // The surfaces are released while the list still holds them; then both lists are emptied
  // together, so that their entries keep matching.
  DDReleaseSurfaceVector(g_SceneSurfaces);
  g_SceneSurfaces.clear();
  g_SceneInfos.clear();
}

bool cMenuScene::FadeOutAndLeave() {
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, static_cast<double>(g_SceneManager.m_nFadeSpeed), g_LoadedPalette,
                 false))
    return false;
  DDFillSurface(&BackBuffer, kBlankColor);
  return true;
}

void cMenuScene::ExitToNextScene(bool resetCursor) {
  // Until the fade is complete the current scene stays in place, so the caller must call again
  // next frame. m_nNextScene has to be set by the time it ends.
  if (!FadeOutAndLeave()) return;
  if (resetCursor) g_MenuCursor.Reset();
  g_SceneManager.m_nPrevScene = GetId();
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}

MENUPOS& cMenuScene::Cursor() { return *g_MenuCursor.m_lpCur; }

int cMenuScene::StepTermsMenu(int centreX, int y, int first, int dir, int button, int* x) {
  *x = GetTermsWindowX(centreX, first, 2, 1);
  g_MenuCursor.Move(dir, *x, y, 0, 16, 1, 2);
  PlayMenuCursorSe(dir, 2);
  // Decide wins when both buttons arrive in one frame.
  if (button & BTN_DECIDE) return BTN_DECIDE;
  if (button & BTN_CANCEL) return BTN_CANCEL;
  return 0;
}

void cMenuScene::DrawTermsMenu(int x, int y, int first) {
  DrawTermsWindow(&BackBuffer, x, y, first, 2, 1);
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, Cursor().nX, Cursor().nY);
}
