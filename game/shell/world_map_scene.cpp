/*
 * Lets the player walk a hero over the world map and start stages from it. The cursor holds the
 * hero's cell, and LookAtHeroCell turns that cell into m_lpPage, the event page that selection,
 * confirmation and drawing act on. StepWalk is step 1 and moves the hero; StepConfirm is step 2
 * and asks before a stage starts; step 3 leaves the scene. DrawMap paints the visible cells into a
 * surface when the view changes or the surface is lost, and Draw copies it to the back buffer and
 * adds the hero and the panels.
 */
#include "game/shell/world_map_scene.h"

#include <algorithm>
#include <cstring>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "foundation/text.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/new_game.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"
#include "game/shell/shell_requests.h"
#include "game/shell/world_map_rules.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"

namespace {

enum {
  kWindowRow = 45,
  kAccessoryRow = 49,
  kChipRow = 52,
  kEventRow = 53,
  kBackRow = 54,
  kMapRow = 67,
};
// 20 by 15 cells of 32 pixels fill the 640 by 480 screen.
constexpr int kViewCols = 20, kViewRows = 15;
constexpr int kConfirmTerm = 10;  // "ステージに挑む", "やっぱりやめる"
constexpr int kScoreTerm = 2;

// Map hero pictures of Accessory.bmp by facing; the second step is 32 to the right.
const int kHeroPicture[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};

int StoryRankingsOn() { return g_SystemData.m_Rankings.At(RECORD_STORY).m_Enabled ? 1 : 0; }

}  // namespace

// The view that DrawMap painted last; FollowHero compares with it to avoid painting the same view
// again.
int cWorldMapScene::s_nDrawnViewX = -1;
int cWorldMapScene::s_nDrawnViewY = -1;

cWorldMapScene::cWorldMapScene() : cMenuScene(SCENE_WORLDMAP, BTN_DECIDE | BTN_CANCEL | BTN_3 | BTN_4) {
  SetSteps({static_cast<StepFn>(&cWorldMapScene::StepWalk), static_cast<StepFn>(&cWorldMapScene::StepConfirm)});
}

int cWorldMapScene::PageIsWorld() const { return m_lpPage && m_lpPage->m_EntryType == PAGE_WORLD; }

// Must follow a change of the hero's cell, or m_lpPage still describes the old one. Both pointers
// may end up null.
void cWorldMapScene::LookAtHeroCell() {
  m_lpEvent = WorldMap.FindEvent(Cursor().nCol, Cursor().nRow);
  m_lpPage = FindActivePage(m_lpEvent);
}

void cWorldMapScene::Enter() {
  StartSystemMusic(BGM_WORLD_MAP);
  // The background picture only when the map shows it: a map of the
  // background colour alone names none, and loading no file would trace a
  // failure at every entry.
  DDSURFACEINFO& back = g_SysSDInfo[kBackRow];
  snprintf(back.szFileName, sizeof(back.szFileName), "%s", WorldMap.m_BgImage.c_str());
  if (!WorldMap.m_UseBgImage || WorldMap.m_BgImage.empty()) DDReleaseSurface(&g_SysSD[kBackRow]);
  else if (!LoadBitmaps({kBackRow})) return;
  if (!LoadBitmaps({kChipRow, kEventRow, kAccessoryRow, kWindowRow, kMapRow})) return;
  g_MenuCursor.Reset();
  // Recounted before LookAtHeroCell, because the conditions of a page compare with the score sum.
  ProgressRecountScoreSum();
  Cursor().nCol = ProgressMapX();
  Cursor().nRow = ProgressMapY();
  m_nViewX = Cursor().nCol - kHeroViewX;
  m_nViewY = Cursor().nRow - kHeroViewY;
  // The mask keeps the facing within 0 to 3, the rows of kHeroPicture.
  m_nFacing = ProgressMapDir() & 3;
  LookAtHeroCell();
  m_SavedLevel = Cursor();
  if (!AddSceneSurface(272, 352, 1)) return;
  DrawRankingSurface();
  if (PageIsWorld()) {
    SelectPage();
    m_SelectedCell = Cursor();
  }
  // A slot is known once the player saved; without one there is nothing to save to.
  if (ProgressAutoSave() && g_SceneManager.m_nPrevScene == SCENE_STAGE && ProgressLastSlot() >= 0)
    ProgressAutoSaveToSlot(ProgressLastSlot());
  // Painted without asking FollowHero: the drawn view is static and may match from an earlier
  // visit, while the map surface has just been loaded anew.
  DrawMap();
  m_nSubStep = 0;
}

void cWorldMapScene::DrawRankingSurface() {
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* surface = SceneSurface(0);
  DDFillSurface(surface, 0);
  DrawRanking(g_Ranking, surface, 0, 0, ProgressRankingKind(), -1);
  surface->bLost = 0;
}

// Needs a non-null m_lpPage; the callers test PageIsWorld first. The stage is set before anything
// else, as the best score and the ranking are looked up by the record's stage key and name.
void cWorldMapScene::SelectPage() {
  const cWorldEventEntry& p = *m_lpPage;
  ProgressSetCurrentStage(p.m_StartStage.c_str(), p.m_Variation, p.m_VariationVar, p.m_VariationValue);
  m_nHighScore = ProgressStageBest(ProgressStageKey().c_str());
  if (!g_SceneManager.m_bRanking) return;
  LoadRanking(g_Ranking, g_SceneManager.m_nRecordKind, ProgressStageName().c_str(), p.m_Variation,
              p.m_VariationVar, p.m_VariationValue);
  ProgressSelectRankingKind(g_SceneManager.m_nRecordKind, 0);
  DrawRankingSurface();
}

// Both callers load the stage with LoadStageForPlay first, and the path set here is the one
// CurrentStagePath gives after that.
void cWorldMapScene::PrepareStage() {
  const cWorldEventEntry& p = *m_lpPage;
  ProgressSetPage(m_lpPage);
  ProgressSetCurrentStage(CurrentStagePath(), p.m_Variation, p.m_VariationVar, p.m_VariationValue);
  ProgressWorldNo() = p.m_WorldNo;
  ProgressStageNo() = 1;
  if (g_SystemData.m_StoryShareLives) {
    // Shared lives start at one more than the rest: 2 left start the stage with 3. The infinite
    // value is passed on without the extra one.
    ProgressStartingLives() = g_SystemData.m_InfiniteLives.At(RECORD_STORY) ? kInfiniteLives : ProgressRestLives() + 1;
  } else {
    ProgressStartingLives() = g_SystemData.m_InitialLives.At(RECORD_STORY);
  }
}

// The hero keeps a fixed place on the screen, so near the left or top edge the view goes negative;
// DrawMap allows for that.
void cWorldMapScene::FollowHero() {
  m_nViewX = Cursor().nCol - kHeroViewX;
  m_nViewY = Cursor().nRow - kHeroViewY;
  if (m_nViewX != s_nDrawnViewX || m_nViewY != s_nDrawnViewY) DrawMap();
}

void cWorldMapScene::Move(int dir) {
  MENUPOS& cur = Cursor();
  // Saved only when a direction is pressed. A frame without one must not overwrite the cell the
  // hero came from, since RefuseConfirmation and the return from a stage put the hero back there.
  if (dir & (DIR_LEFT | DIR_RIGHT | DIR_UP | DIR_DOWN)) {
    ProgressSavedMapX() = cur.nCol;
    ProgressSavedMapY() = cur.nRow;
    m_SavedLevel = cur;
  }
  // One direction counts per frame, with left and right before up and down, so the hero does not
  // move diagonally.
  if (dir & DIR_LEFT) {
    m_nFacing = 2;
    cur.nCol = std::max(cur.nCol - 1, 0);
  } else if (dir & DIR_RIGHT) {
    m_nFacing = 3;
    cur.nCol = std::min(cur.nCol + 1, WorldMap.m_Width - 1);
  } else if (dir & DIR_UP) {
    m_nFacing = 1;
    cur.nRow = std::max(cur.nRow - 1, 0);
  } else if (dir & DIR_DOWN) {
    m_nFacing = 0;
    cur.nRow = std::min(cur.nRow + 1, WorldMap.m_Height - 1);
  }
  LookAtHeroCell();
  // An active page overrules the chip below it: a road over an impassable chip can be walked. The
  // chip decides where no page is active.
  bool blocked = m_lpPage && m_lpPage->m_EntryType == PAGE_WALL;
  if (!m_lpPage) {
    const int chip = WorldMap.m_Cells.At(GetMapCellIndex(cur.nCol, cur.nRow));
    blocked = WorldMap.m_Chips.At(chip).m_Impassable != 0;
  }
  if (blocked) {
    // The hero turns but stays.
    cur = m_SavedLevel;
  } else {
    ProgressMapDir() = m_nFacing;
    FollowHero();
  }
  cur.nX = kHeroX;
  cur.nY = kHeroY;
}

void cWorldMapScene::FadeIn() {
  if (g_nBpp == 8) DrawRankingSurface();
  // Back from a stage the panels are left out, since the hero may be moved off this world after
  // the fade.
  Draw(ProgressBackFromStage() == 0 ? 1 : 0);
  if (!DDFadeIn(g_ScreenPalette, 0, 255, 0, 0, 0, static_cast<double>(g_SceneManager.m_nFadeSpeed), g_LoadedPalette,
                false))
    return;
  if (PageIsWorld()) {
    if (!ProgressBackFromStage()) {
      // A world that must be played before it can be passed starts at once,
      // unless the player comes back from the world-map menu.
      if (g_SceneManager.m_nPrevScene != SCENE_WORLDMENU && !IsPagePassable(m_lpPage)) {
        const char* stage = m_lpPage->m_StartStage.c_str();
        if (!LoadStageForPlay(stage, 1, &g_StageSnapshot)) {
          ErrorBoxF("ステージファイル %s が読み込めません！", stage);
          CloseMainWindow(CLOSE_POST);
          return;
        }
        PrepareStage();
        // The hero did not walk here from another cell, so this cell itself is saved as the one to
        // return to.
        ProgressSavedMapX() = Cursor().nCol;
        ProgressSavedMapY() = Cursor().nRow;
        g_SceneManager.m_nNextScene = SCENE_STAGE;
        m_nStep = 3;
        m_nSubStep = 0;
        return;
      }
    } else {
      // Cleared once used, so that the next entry is not taken for another return from a stage.
      ProgressBackFromStage() = 0;
      if (!IsWorldCleared(m_lpPage)) {
        // Back from a world not yet cleared: on the cell the hero came from.
        Cursor().nCol = ProgressSavedMapX();
        Cursor().nRow = ProgressSavedMapY();
        m_SavedLevel = Cursor();
        // The view follows at once: the hero is always drawn at its centre.
        m_nViewX = Cursor().nCol - kHeroViewX;
        m_nViewY = Cursor().nRow - kHeroViewY;
        DrawMap();
      }
    }
  }
  // The first Move of StepWalk looks the page up again, which also covers a hero just put back on
  // the saved cell.
  m_nStep = 1;
}

void cWorldMapScene::OpenConfirmation() {
  // Stored before the push: from then on Cursor() is the confirmation menu's level and no longer
  // the hero's cell.
  ProgressMapX() = Cursor().nCol;
  ProgressMapY() = Cursor().nRow;
  g_MenuCursor.Push(0);
  m_nSubStep = 0;
  m_nStep = 2;
}

void cWorldMapScene::RankingKeys() {
  const int kind = g_SceneManager.m_nRecordKind;
  if (m_nButton & BTN_3) {
    if (StoryRankingsOn()) {
      PlaySe(SE_PAGE);
      ProgressShowRanking() = ProgressShowRanking() ? 0 : 1;
      DrawRankingSurface();
    } else if (ProgressShowRanking()) {
      // With rankings switched off, a display still turned on is closed without a sound and cannot
      // be opened again.
      ProgressShowRanking() = 0;
      DrawRankingSurface();
    }
  }
  if ((m_nButton & BTN_4) && StoryRankingsOn() && CountRankingKinds(kind) >= 2) {
    PlaySe(SE_PAGE);
    ProgressSelectRankingKind(kind, 1);
    DrawRankingSurface();
  }
}

void cWorldMapScene::StepWalk() {
  Move(m_nDir);
  PlayMenuCursorSe(m_nDir, 3);
  // After a blocked move the cursor is back on the old cell while m_lpPage still belongs to the
  // blocked one, so the lookup is repeated.
  LookAtHeroCell();
  if (PageIsWorld()) {
    const MENUPOS& cur = Cursor();
    // SelectPage may load a ranking, so it runs when the hero reaches another world cell and not
    // on each frame spent there.
    if (cur.nCol != m_SelectedCell.nCol || cur.nRow != m_SelectedCell.nRow) {
      SelectPage();
      m_SelectedCell = cur;
    }
    // A world that may not be passed asks without any button. A passable one waits for the decide
    // button, and once cleared it asks only if its page allows a replay.
    if (!IsPagePassable(m_lpPage)) {
      OpenConfirmation();
    } else if (m_nButton & BTN_DECIDE) {
      if (m_lpPage->m_ReplayAfterClear || !IsWorldCleared(m_lpPage)) OpenConfirmation();
    }
    RankingKeys();
  }
  // OpenConfirmation may have set step 2 in this same frame. Cancel must then be ignored, or the
  // menu level's position would be stored as the hero's cell.
  if (m_nStep == 1 && (m_nButton & BTN_CANCEL)) {
    PlaySe(SE_MENU_CALL);
    ProgressMapX() = Cursor().nCol;
    ProgressMapY() = Cursor().nRow;
    g_SceneManager.m_nNextScene = SCENE_WORLDMENU;
    m_nSubStep = 0;
    m_nStep = 3;
    return;
  }
  Draw(1);
}

void cWorldMapScene::RefuseConfirmation() {
  // Popped first, so that Cursor() is the hero's cell again when the saved one is written to it.
  g_MenuCursor.Pop(1);
  if (!IsPagePassable(m_lpPage)) {
    // The hero steps back off the world it may not pass.
    Cursor() = m_SavedLevel;
    LookAtHeroCell();
    FollowHero();
  }
  m_nSubStep = 0;
  m_nStep = 1;
}

void cWorldMapScene::StepConfirm() {
  if (m_nSubStep == 0) {
    PlaySe(SE_DECIDE);
    const char* stage = m_lpPage->m_StartStage.c_str();
    // The stage is loaded before the player answers. If that fails the menu still opens, but
    // choosing the first answer then refuses like the second.
    m_bStageLoaded = LoadStageForPlay(stage, 1, &g_StageSnapshot);
    if (!m_bStageLoaded) ErrorBoxF("ステージファイル %s が読み込めません！", stage);
    // The cursor starts on the second answer, so a repeated press of decide does not start the
    // stage.
    Cursor().nRow = 1;
    m_nSubStep = 1;
  }
  int x = 0;
  const int pressed = StepTermsMenu(304, kConfirmY, kConfirmTerm, m_nDir, m_nButton, &x);
  if (pressed) PlaySe(pressed == BTN_DECIDE ? SE_DECIDE : SE_CANCEL);
  if (pressed == BTN_DECIDE && Cursor().nRow == 0 && m_bStageLoaded) {
    ProgressMapDir() = m_nFacing;
    PrepareStage();
    m_nSubStep = 0;
    g_SceneManager.m_nNextScene = SCENE_STAGE;
    m_nStep = 3;
  } else if (pressed) {
    RefuseConfirmation();
  }
  if (!pressed) RankingKeys();
  Draw(1);
  // After an answer the menu is left out, as its cursor level may already be popped.
  if (!pressed) DrawTermsMenu(x, kConfirmY, kConfirmTerm);
}

void cWorldMapScene::Exit() {
  Draw(1);
  ExitToNextScene(true);
}

void cWorldMapScene::DrawMap() {
  DDSURFACEDATA* map = &g_SysSD[kMapRow];
  const cWorldMap& wm = WorldMap;
  DDFillSurface(map, static_cast<uint32_t>(wm.m_BgColor));
  if (wm.m_UseBgImage) {
    // The picture's pixel (32 view x, 32 view y) lands on (0, 0); a view left
    // of or above the map shifts the picture instead.
    const int sx = std::max(0, 32 * m_nViewX), sy = std::max(0, 32 * m_nViewY);
    // A view x of -3 gives dx 96, sx 0 and a width of 544; a view x of 5 gives sx 160 and dx 0.
    const int dx = std::max(0, -32 * m_nViewX), dy = std::max(0, -32 * m_nViewY);
    DDBlt(map, dx, dy, 640 - dx, 480 - dy, &g_SysSD[kBackRow], sx, sy, 0);
  }
  DDBeginBatch(0);
  for (int r = 0; r < kViewRows; ++r) {
    const int my = m_nViewY + r;
    // Cells outside the map are skipped here, because GetMapCellIndex would clamp them and repeat
    // the chips of the edge.
    if (my < 0 || my >= wm.m_Height) continue;
    for (int c = 0; c < kViewCols; ++c) {
      const int mx = m_nViewX + c;
      if (mx < 0 || mx >= wm.m_Width) continue;
      const int pic = wm.m_Chips.At(wm.m_Cells.At(GetMapCellIndex(mx, my))).m_ChipImage;
      // The chip bitmap has 5 pictures to a row: picture 13 is column 3 of row 2, at (96, 64).
      DDBlt(map, 32 * c, 32 * r, 32, 32, &g_SysSD[kChipRow], (pic % 5) * 32, (pic / 5) * 32, 1);
    }
  }
  DDEndBatch();
  // Events go in a second batch after the chips, so that they lie on top of them.
  DDBeginBatch(0);
  for (cWorldEvent& e : WorldMap.m_Events) {
    const cWorldEventEntry* page = FindActivePage(&e);
    if (!page) continue;
    // The right column holds the cleared look: graphic 4 is taken from (0, 128), or from (32, 128)
    // once its world is cleared.
    DDBlt(map, 32 * (e.m_EvX - m_nViewX), 32 * (e.m_EvY - m_nViewY), 32, 32, &g_SysSD[kEventRow],
          IsWorldCleared(page) ? 32 : 0, 32 * page->m_EntryGraphic, 1);
  }
  DDEndBatch();
  map->bLost = 0;
  s_nDrawnViewX = m_nViewX;
  s_nDrawnViewY = m_nViewY;
}

void cWorldMapScene::Draw(int details) {
  if (g_SysSD[kMapRow].bLost) DrawMap();
  DDBlt(&BackBuffer, 0, 0, 640, 480, &g_SysSD[kMapRow], 0, 0, 0);
  // The two walking pictures change every 40 calls: counts 0 to 39 show the first, 40 to 79 the
  // second.
  const int step = (m_nFrames++ % 80) < 40 ? 0 : 32;
  const int* hero = kHeroPicture[m_nFacing & 3];
  DDBlt(&BackBuffer, kHeroX, kHeroY, 32, 32, &g_SysSD[kAccessoryRow], hero[0] + step, hero[1], 1);
  cFont& font = g_Fonts[1];
  if (g_SystemData.m_StoryLivesOnMap) {
    const int lives = ProgressRestLives();
    const int d = lives == kInfiniteLives ? 1 : CountDigits(lives);
    // Keeps the right edge at 621 for any number of digits: 5 lives give x 589 and width 32, 12
    // lives give x 573 and width 48.
    const int x = 605 - 16 * d;
    font.DrawWindow(&BackBuffer, x, 17, 16 * (d + 1), 20);
    DrawMenuPicture(PIC_LIVES, &BackBuffer, x, 19);
    if (lives == kInfiniteLives)
      font.Draw(&BackBuffer, x + 16, 19, "∞");
    else
      font.DrawF(&BackBuffer, x + 16, 19, "%d", lives);
  }
  if (!details || !PageIsWorld()) return;
  if (StoryRankingsOn() && ProgressShowRanking() && !g_SceneSurfaces.empty()) {
    if (SceneSurface(0)->bLost) DrawRankingSurface();
    DDBlt(&BackBuffer, kRankingX, kRankingY, 272, 352, SceneSurface(0), 0, 0, 1);
  }
  const int showHigh = g_SystemData.m_StoryShowHigh && m_nHighScore > 0;
  // With a high score the name moves up to 184 and the score takes the line at 204; without one
  // the name stands at 204.
  const int y = showHigh ? 184 : 204;
  const char* name = m_lpPage->m_WorldName.c_str();
  if (*name) {
    const int n = CountChars(name);
    font.DrawInWindow(&BackBuffer, 304 - 8 * n, y, 16 * n, 16, name, 0);
  }
  if (showHigh) {
    const char* term = Term(kScoreTerm);
    // Term and number are centred as one text: 3 characters and the score 1500 make 7 places, 112
    // pixels wide from x 248.
    const int w = 16 * (CountChars(term) + CountDigits(m_nHighScore));
    font.DrawWindow(&BackBuffer, 304 - w / 2, y + 20, w, 16);
    font.DrawF(&BackBuffer, 304 - w / 2, y + 20, "%s%d", term, m_nHighScore);
  }
}
