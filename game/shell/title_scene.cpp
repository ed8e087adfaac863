/*
 * Runs the title screen: a command menu and, behind the continue command, a list of save slots.
 * Enter loads the bitmaps and paints the menu into scene surface 0, which DrawTitlePage then
 * copies over the title picture. m_nStep tells which part runs: 1 is StepMenu, 2 is StepSlots, and
 * 3 leaves the scene. Choose and StepSlots prepare the chosen play before they set m_nNextScene
 * and step 3.
 */
#include "game/shell/title_scene.h"

#include <algorithm>

#include "datamodel/system_data.h"
#include "foundation/text.h"
#include "game/shell/new_game.h"
#include "game/shell/progress_access.h"
#include "game/shell/shell_requests.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

namespace {

enum { kTitleRow = 47, kGameModeRow = 48, kAccessoryRow = 49, kWindowRow = 45 };
constexpr uint32_t kFrameColor = 240;

}  // namespace

int cTitleScene::m_nTitleMenuX = 192;
int cTitleScene::m_nTitleMenuY = 240;
int cTitleScene::m_nSlotListX = 160;
int cTitleScene::m_nSlotListY = 160;

cTitleScene::cTitleScene() : cMenuScene(SCENE_TITLE, BTN_DECIDE | BTN_CANCEL) {
  SetSteps({static_cast<StepFn>(&cTitleScene::StepMenu), static_cast<StepFn>(&cTitleScene::StepSlots)});
}

void cTitleScene::Enter() {
  StartSystemMusic(BGM_TITLE);
  // Loaded before the menu is laid out, since its place and size can come from the width of the
  // GameMode bitmap.
  if (!LoadBitmaps({kTitleRow, kGameModeRow, kAccessoryRow, kWindowRow})) return;
  g_MenuCursor.Reset();
  const cCheckedVector<cCmd>& menu = g_SystemData.m_TitleMenu;
  m_Shown.Build(menu);
  // Back on the command chosen last; a row outside the menu wraps to the
  // first row with the first cursor move.
  const int mode = g_SceneManager.m_nPlayMode;
  const int row = m_Shown.RowOf(mode);
  Cursor().nRow = row >= 0 ? row : mode;
  m_bPictures = g_SystemData.m_TitleImage ? 1 : 0;
  // The strips start 32 pixels inside the surface, so 288 centres them on the 640-pixel screen: a
  // width of 160 gives x 208, and the strips run from 240 to 400.
  if (m_bPictures) m_nTitleMenuX = 288 - g_SysSD[kGameModeRow].nWidth / 2;
  BuildMenuSurface();
  m_nSubStep = 0;
}

void cTitleScene::BuildMenuSurface() {
  // The menu is fetched as SceneSurface(0), so older surfaces go before the new one is added.
  ReleaseSceneSurfaces();
  if (m_bPictures) {
    m_nMenuW = g_SysSD[kGameModeRow].nWidth + 32;
  } else {
    int widest = 0;
    for (int row = 0; row < m_Shown.Count(); ++row)
      widest = std::max(widest, CountChars(m_Shown.Text(g_SystemData.m_TitleMenu, row)));
    // A longest text of five characters gives 194: a 32-pixel margin on the left, 160 for the text
    // and 2 for the one-pixel edge outside the frame.
    m_nMenuW = 32 * widest + 34;
  }
  m_nMenuH = 32 * m_Shown.Count() + 2;
  if (!AddSceneSurface(m_nMenuW, m_nMenuH, 1)) return;
  DrawMenuContent();
}

void cTitleScene::DrawMenuContent() {
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* menu = SceneSurface(0);
  if (!m_bPictures) {
    DDBltFramed(menu, 1, 1, m_nMenuW - 2, m_nMenuH - 2, &g_SysSD[kWindowRow], 1, kFrameColor);
    for (int row = 0; row < m_Shown.Count(); ++row)
      g_Fonts[2].Draw(menu, 32, 32 * row, m_Shown.Text(g_SystemData.m_TitleMenu, row));
    return;
  }
  // One 32-pixel strip of GameMode.bmp per command, in command order; hidden
  // commands leave no gap.
  DDFillSurface(menu, 0);
  const int w = g_SysSD[kGameModeRow].nWidth;
  // With command 2 hidden, row 2 holds command 3, so the strip at y 96 of the bitmap lands at y 64
  // of the menu.
  for (int row = 0; row < m_Shown.Count(); ++row)
    DDBlt(menu, 32, 32 * row, w, 32, &g_SysSD[kGameModeRow], 0, 32 * m_Shown.At(row), 0);
}

void cTitleScene::DrawTitlePage() {
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[kTitleRow], 0, 0, 0);
  if (!g_SceneSurfaces.empty()) {
    DDSURFACEDATA* menu = SceneSurface(0);
    // The pixels of a lost surface are gone, so they are painted again before the copy; clearing
    // the flag keeps this to once per loss.
    if (menu->bLost) {
      DrawMenuContent();
      menu->bLost = 0;
    }
    DDBlt(&BackBuffer, m_nTitleMenuX, m_nTitleMenuY, m_nMenuW, m_nMenuH, menu, 0, 0, 1);
  }
  AnimatePalette();
}

void cTitleScene::FadeIn() {
  // A 256-colour screen draws its menu with the palette of this moment.
  if (g_nBpp == 8) DrawMenuContent();
  DrawTitlePage();
  cScene::FadeIn();
}

void cTitleScene::StepMenu() {
  g_MenuCursor.Move(m_nDir, m_nTitleMenuX, m_nTitleMenuY, 0, 32, 1, m_Shown.Count());
  PlayMenuCursorSe(m_nDir, 2);
  if (!(m_nButton & BTN_DECIDE)) {
    DrawTitlePage();
    DrawMenuPicture(PIC_LARGE_CURSOR, &BackBuffer, Cursor().nX, Cursor().nY);
    return;
  }
  PlaySe(SE_DECIDE);
  const int cmd = m_Shown.At(Cursor().nRow);
  g_SceneManager.m_nPlayMode = cmd;
  Choose(cmd);
}

// When a request or a load does not succeed, m_nStep stays 1 and the menu goes on with the next
// frame.
void cTitleScene::Choose(int cmd) {
  cSceneManager& sm = g_SceneManager;
  auto ranking = [](int kind) { return g_SystemData.m_Rankings.At(kind).m_Enabled ? 1 : 0; };
  auto leaveTo = [&](int scene) {
    sm.m_nNextScene = scene;
    m_nStep = 3;
  };
  switch (cmd) {
    case TITLE_NEW_GAME:
      sm.m_nRecordKind = RECORD_STORY;
      sm.m_bRanking = ranking(RECORD_STORY);
      StartNewStory();
      leaveTo(SCENE_WORLDMAP);
      break;
    case TITLE_CONTINUE:
      sm.m_nRecordKind = RECORD_STORY;
      sm.m_bRanking = ranking(RECORD_STORY);
      // The list gets a cursor level of its own, so the title menu's row survives until StepSlots
      // pops back to it.
      g_MenuCursor.Push(0);
      m_nStep = 2;
      m_nSubStep = 0;
      break;
    case TITLE_CHALLENGE:
      sm.m_nRecordKind = RECORD_CHALLENGE;
      sm.m_bRanking = ranking(RECORD_CHALLENGE);
      // The first challenge run starts a record of its own; one that could
      // not be read has said so, and the title stays.
      switch (ProgressLoadChallenge()) {
        case 0:
          ResetProgressRecord();
          ProgressSetChallengeWorlds(g_SystemData.m_ChallengeWorlds);
          leaveTo(SCENE_CHALLENGE);
          break;
        case 1:
          leaveTo(SCENE_CHALLENGE);
          break;
        default:
          PlaySe(SE_ERROR);
          break;
      }
      break;
    case TITLE_FREE:
      sm.m_nRecordKind = RECORD_FREE;
      sm.m_bRanking = ranking(RECORD_FREE);
      if (RequestFreeStage()) leaveTo(SCENE_STAGE);
      break;
    case TITLE_REPLAY:
      sm.m_nRecordKind = RECORD_REPLAY;
      sm.m_bRanking = ranking(RECORD_REPLAY);
      if (RequestLoadReplay()) leaveTo(SCENE_STAGE);
      break;
    case TITLE_OPTIONS: leaveTo(SCENE_OPTION); break;
    case TITLE_QUIT:
      // No fade: the program ends while the menu stays on the screen.
      CloseMainWindow(CLOSE_POST);
      break;
    default: break;
  }
}

void cTitleScene::StepSlots() {
  // First frame of the list: the new cursor level starts afresh, and the slots are scanned before
  // they are counted below.
  if (m_nSubStep == 0) {
    Cursor() = MENUPOS{};
    m_nListTop = 0;
    m_nSubStep = 1;
    ScanSaveSlots();
  }
  const int slots = SaveSlotCount();
  // 3 slots show 3 rows; 25 slots show 10, and m_nListTop scrolls over the rest.
  m_nListRows = std::min(slots, kSlotRows);
  g_MenuCursor.MoveScroll(m_nDir, 1, &m_nListTop, m_nSlotListY, 16, m_nSlotListX, m_nListRows, slots, 1);
  PlayMenuCursorSe(m_nDir, 3);
  if (m_nButton & BTN_DECIDE) {
    // The row counts from the first slot, not from m_nListTop, so it is the slot number even in a
    // scrolled list.
    const int slot = Cursor().nRow;
    if (!SaveSlotHasData(slot)) {
      PlaySe(SE_ERROR);
      return;
    }
    // A slot that cannot be read has said why; the list stays open and the
    // progress stays as it was.
    if (!ProgressLoadFromSlot(slot)) {
      PlaySe(SE_ERROR);
      return;
    }
    PlaySe(SE_DECIDE);
    // The list's cursor level is not popped here; the world map's Enter resets the cursor.
    g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
    m_nStep = 3;
    return;
  }
  if (m_nButton & BTN_CANCEL) {
    PlaySe(SE_CANCEL);
    // The title menu's level comes back as it was.
    g_MenuCursor.Pop(1);
    m_nStep = 1;
    m_nSubStep = 0;
    return;
  }
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[kTitleRow], 0, 0, 0);
  AnimatePalette();
  DrawSlotList(&BackBuffer, m_nSlotListX, m_nSlotListY, m_nListTop, m_nListRows);
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, Cursor().nX, Cursor().nY);
}

void cTitleScene::Exit() { ExitToNextScene(true); }
