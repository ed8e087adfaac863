// The stage scene's entry and its steps other than play: fade-in, banners,
// pause menu, clear, retry menu, game over, exit, and the frame drawing.
#include <cstring>

#include "datamodel/system_data.h"
#include "foundation/log.h"
#include "foundation/text.h"
#include "game/objects/input.h"
#include "game/shell/game_globals.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/progress_access.h"
#include "game/shell/save_data.h"
#include "game/stage/block_collision.h"
#include "game/stage/item_passes.h"
#include "game/stage/contact_passes.h"
#include "game/stage/chara_draw_passes.h"
#include "game/stage/contact_columns.h"
#include "game/stage/stage_shots.h"
#include "game/stage/key_log.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/play_digest.h"
#include "game/stage/replay.h"
#include "game/stage/shell_passes.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_load.h"
#include "game/stage/stage_frame.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"
#include "media/dd_fx_base.h"
#include "media/ds_sound_base.h"
#include "media/draw_base.h"
#include "media/draw_table.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

namespace {
enum { STEP_FADEIN = 0, STEP_BANNER = 1, STEP_PLAY = 2, STEP_PAUSE = 3, STEP_CLEAR = 4, STEP_RETRY = 5,
       STEP_GAMEOVER = 6, STEP_EXIT = 7 };
enum { BUTTON_DECIDE = 1, BUTTON_CANCEL = 2 };
constexpr int kSysWord = 51;
constexpr int kBannerTicks = 80;
constexpr int kStageDigitsRow = 128;  // Word.bmp's 32 x 32 digits of the stage number

DDSURFACEDATA* Sys(int row) { return &g_SysSD[row]; }

int IsReplay() { return g_SceneManager.m_nPlayMode == kPlayModeReplay; }
int IsEditorTestPlay() { return g_bTestPlay && g_bStartedByEditor; }
}  // namespace

cStageScene::cStageScene() : cScene(SCENE_STAGE) {
  // Step 0 (fade-in) and step 7 (exit) are not in this list, so its first entry is step 1. The
  // order must match the STEP_ values, which are written straight into m_nStep.
  SetSteps({static_cast<StepFn>(&cStageScene::StepBanner), static_cast<StepFn>(&cStageScene::StepPlay),
            static_cast<StepFn>(&cStageScene::StepPause), static_cast<StepFn>(&cStageScene::StepClear),
            static_cast<StepFn>(&cStageScene::StepRetryMenu), static_cast<StepFn>(&cStageScene::StepGameOver)});
  m_vCharaGroupIndex.resize(kGroupCount);
  m_vShotGroupIndex.resize(kGroupCount);
  m_vStageVar.assign(kStageVarCount, 0);
  m_vActivationGroup.assign(kActivationGroups, 0);
  m_vPauseMenu.resize(4);
  // The installers fill the shared hook table through which the scene reaches its drawing,
  // collision and loading code. A hook left null is skipped by the null tests at the calls.
  InstallBlockPasses(StagePasses());
  InstallItemPasses(StagePasses());
  InstallMsgWindowPasses(StagePasses());
  InstallContactPasses(StagePasses());
  InstallFramePasses(StagePasses());
  InstallCharaDrawPasses(StagePasses());
  InstallShellPasses(StagePasses());
  InstallShotPasses(StagePasses());
}

// The rankings show the results of the stage scene on screen; with none, no
// stage was cleared and every value is 0.
int ProgressResultValue(int kind) {
  if (!g_lpStageScene || kind < 0 || static_cast<size_t>(kind) >= g_lpStageScene->m_vRankValue.size()) return 0;
  return g_lpStageScene->m_vRankValue.At(kind);
}

cStageScene::~cStageScene() {
  // Characters hold pointers into each other and into the hero: they go
  // with the scene that built them.
  g_CharaList.clear();
  g_ItemList.clear();
  Player.clear();
  // The message windows' surfaces are the scene's too: a surface left over
  // would hold the drawing layer open when the game ends.
  ClearMsgWindows(m_MsgWindowList);
}

void cStageScene::RunFrame() {
  // Read before the step runs, so LogPlayDigest receives the count as it stood before this frame.
  const uint32_t playFrames = PlayFrameCount();
  cScene::RunFrame();
  LogPlayDigest(playFrames);
}

void cStageScene::Enter() {
  // resize just fills in missing entries; values already there, such as the last clear's, are
  // kept.
  m_vRankPos.resize(5, -1);
  m_vRankValue.resize(5, 0);
  if (StagePasses().lpfnEnterStage && !StagePasses().lpfnEnterStage(*this, g_SceneManager.m_nPrevScene == SCENE_STAGE)) {
    CloseMainWindow(CLOSE_POST);
    return;
  }
  // Coming from the stage scene itself means a further stage of a run or a stage played again, so
  // the totals and lives carry on and no life is taken.
  if (g_SceneManager.m_nPrevScene != SCENE_STAGE) {
    // BeginEntry must come first: it sets the rest lives from m_nLives, and LoseLife then takes
    // the one being played. With m_nLives 3, 2 remain.
    BeginEntry();
    // A replay keeps the lives of the play's start as they were recorded.
    if (!IsReplay()) LoseLife(g_Progress);
  }
  SetStage(g_SceneManager.m_nPrevScene == SCENE_STAGE, 1);
  g_MenuCursor.Reset();
  m_nSubStep = 0;
}

void cStageScene::BeginEntry() {
  if (!IsReplay() && g_Progress.m_bVariation)
    g_Progress.m_vCommonVar.At(g_Progress.m_nVariationVar) = g_Progress.m_nVariationValue;
  g_Progress.m_nStageScore = 0;
  if (!IsReplay()) g_Progress.m_nRestLives = g_Progress.m_nLives;
  g_Progress.m_nTotalScore = 0;
  g_Progress.m_nTotalTime = g_Progress.m_nTotalClearTime = g_Progress.m_nTotalHp = g_Progress.m_nTotalSp = 0;
  g_Progress.m_bStartOverride = 0;
  m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0.0;
  m_nSubStep = 0;
  m_nBannerTick = m_nBannerTick2 = 0;
  m_bReleaseButtons = 0;
  m_nTimeLeft = 0;
  m_bRankRegistered = 0;
  ClearMsgWindows(m_MsgWindowList);
  // In a replay g_KeyLog holds the recorded play that ReadPlayInput is about to read, so it must
  // survive the entry.
  if (!IsReplay()) {
    g_KeyLog.Reset();
    g_KeyLogPrev.Reset();
  }
  if (g_bTestPlay) g_Progress.m_nStageNo = 1;
  if (g_SceneManager.m_bRanking && StagePasses().lpfnLoadStageRanking) StagePasses().lpfnLoadStageRanking();
}

// Returns 1 when play may go on. The last spare life still counts: with 1 left it drops to 0 and
// returns 1, and the next death returns 0, which DrawHero turns into game over. Test play and
// infinite lives cost nothing.
int cStageScene::LoseLife(cSaveData& progress) {
  if (g_bTestPlay) return 1;
  if (progress.m_nRestLives == kInfiniteLives) return 1;
  if (progress.m_nRestLives >= 1) {
    --progress.m_nRestLives;
    return 1;
  }
  return 0;
}

void cStageScene::FadeIn() {
  Draw(0, 1, 0, 1);
  cScene::FadeIn();
}

void cStageScene::StepBanner() {
  Draw(0, 1, 0, 1);
  if (!IsEditorTestPlay()) {
    if (IsReplay()) {
      // The counter is raised before the test, so from 0 the banner shows for 79 frames and the
      // 80th falls through.
      if (++m_nBannerTick < kBannerTicks) {
        DDBlt(&BackBuffer, 256, 224, 128, 32, Sys(kSysWord), 0, 32, 1);
        return;
      }
    } else if (g_Stage.m_ShowStageBanner) {
      if (++m_nBannerTick < kBannerTicks) {
        DDBlt(&BackBuffer, 256, 224, 128, 32, Sys(kSysWord), 0, 0, 1);
        DDDrawNumber(&BackBuffer, 384, 224, 32, 32, Sys(kSysWord), 0, kStageDigitsRow, 1, g_Progress.m_nStageNo, 1, 0);
        return;
      }
    }
    // Counted apart from the first banner, so this one starts in the very frame the other ends.
    // m_nBannerTick keeps rising meanwhile and stays past its limit.
    if (g_Stage.m_ShowReady && ++m_nBannerTick2 < kBannerTicks) {
      DDBlt(&BackBuffer, 280, 224, 80, 32, Sys(kSysWord), 160, 0, 1);
      return;
    }
  }
  Player.At(P1).RestartAnime();
  m_nBannerTick = 0;
  m_nStep = STEP_PLAY;
}

// The cursor over the shown entries of a menu; the chosen entry, or -1.
int cStageScene::MenuInput(const cCheckedVector<cCmd>& menu) {
  cInput& in = g_Inputs.At(0);
  in.ApplyButtonTrigger(BUTTON_DECIDE | BUTTON_CANCEL);
  in.ApplyKeyRepeat();
  g_MenuCursor.Move(in.m_wDir & (DIR_UP | DIR_DOWN), 0, 0, 0, 16, 1, cCmd::CountEnabled(menu));
  PlayMenuCursorSe(in.m_wDir, 2);
  if (!(in.m_wButton & BUTTON_DECIDE)) return -1;
  // The cursor moves over enabled entries, so its row is not the menu index. With entry 2 disabled
  // and 3 enabled, row 2 stands for entry 3, which is the number the callers test.
  return cCmd::GetCmdNum(g_MenuCursor.m_lpCur->nRow, menu);
}

void cStageScene::DrawMenu(cMenuPos& pos, const cCheckedVector<cCmd>& menu) {
  pos.x = GetCmdListWindowX(320, menu);
  DrawCmdListWindow(&BackBuffer, pos.x, pos.y, menu);
  const MENUPOS& cur = *g_MenuCursor.m_lpCur;
  // Beside its entry, in the window's first column, as in the other menus.
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, pos.x, pos.y + cur.nY);
}

// Built anew on each frame the menu is handled. Entries are switched off rather than dropped, so
// the numbers 0 to 3 that StepPause switches on keep their meaning.
void cStageScene::BuildPauseMenu() {
  static const int kTexts[4] = {19, 20, 21, 22};
  for (int i = 0; i < 4; ++i) m_vPauseMenu.At(i) = cCmd(1, Term(kTexts[i]));
  const int kind = g_SceneManager.m_nRecordKind;
  if (IsReplay()) {
    // The play belongs to the recording: a retry or the map would go on
    // from it as a live game, with the recorded progress in the player's
    // hands and, once saved, in the player's slot.
    m_vPauseMenu.At(2).m_Enabled = 0;
    m_vPauseMenu.At(3).m_Enabled = 0;
  } else if (kind == RECORD_STORY) {
    const size_t w = static_cast<size_t>(g_Progress.m_nWorldNo);
    const int cleared = w < g_Progress.m_vWorldCleared.size() && g_Progress.m_vWorldCleared[w];
    m_vPauseMenu.At(2).m_Enabled = g_SystemData.m_StoryRetry && cleared;
    m_vPauseMenu.At(3).m_Enabled = g_SystemData.m_StoryMapReturn && cleared;
  } else if (kind == RECORD_CHALLENGE) {
    // Challenge worlds count from 1. A world number of 0 gives -1, which becomes a huge size_t and
    // fails the size test, so it counts as not cleared.
    const size_t w = static_cast<size_t>(g_Progress.m_nWorldNo - 1);
    const int cleared = w < g_Progress.m_vChallengeWorlds.size() && g_Progress.m_vChallengeWorlds[w].m_bCleared;
    m_vPauseMenu.At(2).m_Enabled = g_SystemData.m_ChallengeRetry && cleared;
    m_vPauseMenu.At(3).m_Enabled = 0;
  } else if (kind == RECORD_FREE) {
    m_vPauseMenu.At(3).m_Enabled = 0;
  }
}

void cStageScene::StepPause() {
  if (CheckReplayKeys()) return;
  BuildPauseMenu();
  // The first frame in the menu puts the cursor on row 1, the entry that resumes; rows are 16
  // pixels high, hence nY 16.
  if (m_nSubStep == 0) {
    g_MenuCursor.m_lpCur->nRow = 1;
    g_MenuCursor.m_lpCur->nY = 16;
    m_nSubStep = 1;
  } else if (m_nSubStep > 1) {
    return;
  }
  const int chosen = MenuInput(m_vPauseMenu);
  const cInput& in = g_Inputs.At(0);
  if (chosen < 0) {
    if (in.m_wButton & BUTTON_CANCEL) {
      MenuSe(SE_CANCEL);
      // The button that closed the menu is still down. The flag makes ReadPlayInput ignore buttons
      // until they are released, so closing the menu does not also act in play.
      m_bReleaseButtons = 1;
      m_nStep = m_nSavedStep;
      m_nSubStep = m_nSavedSubStep;
      return;
    }
    Draw(0, 1, 0, 1);
    DrawMenu(g_PauseMenuPos, m_vPauseMenu);
    return;
  }
  MenuSe(SE_DECIDE);
  switch (chosen) {
    case 0:
      m_nStep = STEP_EXIT;
      // A test play ends with the window; otherwise the title opens with the cursor on the play
      // mode just left.
      if (g_bTestPlay) {
        CloseMainWindow(CLOSE_POST);
      } else {
        g_SceneManager.m_nNextScene = SCENE_TITLE;
        g_MenuCursor.m_lpCur->nRow = g_SceneManager.m_nPlayMode;
        m_nSubStep = 0;
      }
      break;
    case 1:
      m_bReleaseButtons = 1;
      m_nStep = m_nSavedStep;
      m_nSubStep = m_nSavedSubStep;
      break;
    case 2:
      m_bReleaseButtons = 1;
      // Progress is put back before SetStage, the same order the replay restart and DrawHero use.
      g_Progress.RestoreStageStart(1);
      SetStage(1, 0);
      m_nStep = STEP_BANNER;
      m_nSubStep = 0;
      break;
    default:
      m_bReleaseButtons = 1;
      g_Progress.RestoreStageStart(0);
      g_Progress.m_bBackFromStage = 1;
      g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
      m_nSubStep = 0;
      m_nStep = STEP_EXIT;
      break;
  }
}

void cStageScene::DrawCentredText(const char* text, int y) {
  // Counts 16 pixels per character around x 320: ten characters start at 320 - 80 = 240.
  g_Fonts[1].Draw(&BackBuffer, 320 - (CountChars(text) * 16) / 2, y, text);
}

// Shows the clear banner, lets the ranking be registered and leaves through AdvanceAfterClear.
// m_nBannerTick does double duty: below 100 it scales the banner, and from 200 on the step may
// finish. With m_NoClearWait the pause, the replay keys and the registration are skipped, and
// reaching 200 is enough by itself.
void cStageScene::StepClear() {
  const int noWait = g_Stage.m_NoClearWait;
  const int entry = RankingEntryKind();
  if (!noWait) {
    if (CheckPauseKey()) {
      m_nSubStep = 0;
      m_nStep = STEP_PAUSE;
      return;
    }
    if (CheckReplayKeys()) return;
    // Entry kinds 0 and 1 register by this key, kinds 2 and 3 by the decide button below. Holding
    // the key repeats the call, which RegisterRanking's own flag absorbs.
    if ((entry == 0 || entry == 1) && IsKeyHeld(0x72)) RegisterRanking();
  }
  if (m_nSubStep == 0) {
    m_nBannerTick = 0;
    m_nSubStep = 1;
  } else if (m_nSubStep > 1) {
    return;
  }
  cInput& in = g_Inputs.At(0);
  in.ApplyButtonTrigger(BUTTON_DECIDE | BUTTON_CANCEL);
  in.ApplyKeyRepeat();
  bool finish = false;
  if (noWait) {
    finish = m_nBannerTick >= 200;
  } else if ((in.m_wButton & BUTTON_DECIDE) && m_nBannerTick >= 200) {
    if (m_bNewRecord && (entry == 2 || entry == 3)) RegisterRanking();
    else MenuSe(SE_DECIDE);
    finish = true;
  }
  if (finish) {
    // AdvanceAfterClear may already have loaded the next stage here. The exit step then hands over
    // to the scene number it returned, which Exit copies into m_nScene.
    g_SceneManager.m_nNextScene = AdvanceAfterClear();
    m_nBannerTick = 0;
    m_nSubStep = 0;
    m_nStep = STEP_EXIT;
    return;
  }
  bool ranked = false;
  for (int32_t p : m_vRankPos) ranked = ranked || p != -1;
  if (noWait || m_bRankRegistered) {
    Draw(0, 1, 0, 1);
  } else if (ranked && (entry == 0 || entry == 1)) {
    // The last argument is 0 because the text below takes the line at y 456 that Draw would use
    // for its own hint.
    Draw(0, 1, 0, 0);
    DrawCentredText(Term(28), 456);
  } else {
    Draw(0, 1, 0, 1);
  }
  if (g_Stage.m_ShowClear) {
    // Four per frame: full size after 25 frames, ready to finish after 50.
    m_nBannerTick += 4;
    if (m_nBannerTick < 100) {
      const int phase = 100 - m_nBannerTick;
      // At tick 48 phase is 52, so w is 128 * 48 / 100 = 61 and h is 15; drawn at 290, 201, the
      // banner grows around a fixed centre.
      const int w = 128 * (100 - phase) / 100, h = 32 * (100 - phase) / 100;
      DDBltEx(&BackBuffer, 320 - w / 2, 208 - h / 2, w, h, Sys(kSysWord), 0, 64, 128, 32, 1);
    } else {
      DDBlt(&BackBuffer, 256, 192, 128, 32, Sys(kSysWord), 0, 64, 1);
    }
  } else {
    // With no banner to grow, the decide button counts from the next frame on.
    m_nBannerTick = 200;
  }
  if (m_nBannerTick >= 200 && g_SceneManager.m_bRanking && !noWait && StagePasses().lpfnDrawClearRanking)
    StagePasses().lpfnDrawClearRanking(*this, 336, 224);
}

void cStageScene::StepRetryMenu() {
  if (CheckReplayKeys()) return;
  if (m_nSubStep == 0) {
    g_MenuCursor.m_lpCur->nRow = 0;
    g_MenuCursor.m_lpCur->nY = 0;
    m_nSubStep = 1;
  } else if (m_nSubStep > 1) {
    return;
  }
  cCheckedVector<cCmd> menu(2);
  menu.At(0) = cCmd(1, Term(23));
  menu.At(1) = cCmd(1, Term(24));
  const int chosen = MenuInput(menu);
  if (chosen == 0) {
    MenuSe(SE_DECIDE);
    // DrawHero already restored the progress before it switched to this step, so SetStage can
    // follow directly.
    SetStage(1, 0);
    m_nStep = STEP_BANNER;
  } else if (chosen == 1) {
    MenuSe(SE_DECIDE);
    g_Progress.m_bBackFromStage = 1;
    g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
    m_nSubStep = 0;
    m_nStep = STEP_EXIT;
  } else {
    Draw(0, 1, 0, 1);
    DrawMenu(g_RetryMenuPos, menu);
  }
}

void cStageScene::StepGameOver() {
  if (CheckPauseKey()) {
    m_nSubStep = 0;
    m_nStep = STEP_PAUSE;
    return;
  }
  if (CheckReplayKeys()) return;
  cInput& in = g_Inputs.At(0);
  in.ApplyButtonTrigger(BUTTON_DECIDE | BUTTON_CANCEL);
  if (in.m_wButton & BUTTON_DECIDE) {
    MenuSe(SE_DECIDE);
    m_nStep = STEP_EXIT;
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    return;
  }
  Draw(0, 1, 0, 1);
  if (g_Stage.m_ShowGameOver) DDBlt(&BackBuffer, 248, 224, 144, 32, Sys(kSysWord), 0, 96, 1);
}

void cStageScene::Exit() {
  Draw(0, 1, 0, 1);
  // A zero result means the fade is still running: the step stays put, and the hand-over below
  // waits until it has ended.
  if (!DDFadeOut(g_ScreenPalette, 0, 255, 0, 0, 0, static_cast<double>(g_SceneManager.m_nFadeSpeed), g_LoadedPalette,
                 false))
    return;
  DDFillSurface(&BackBuffer, 16);
  if (g_SceneManager.m_nPlayMode == 3 && !g_Progress.m_bStageRun && StagePasses().lpfnRestartFreeStage &&
      !StagePasses().lpfnRestartFreeStage(CurrentStagePath()))
    CloseMainWindow(CLOSE_POST);
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
  g_SceneManager.m_nFrameRate = 60;
  // Enter reads this to tell a continued run from a new entry.
  g_SceneManager.m_nPrevScene = SCENE_STAGE;
  m_nStep = -1;
}

void cStageScene::DrawHero(int freeze) {
  cHero& hero = Player.At(P1);
  hero.CalcScreenRect();
  const cStagePasses& p = StagePasses();
  if (!hero.m_bDead) {
    if (p.lpfnDrawHero) p.lpfnDrawHero(hero, freeze);
    hero.DrawBoxDisplay(&BackBuffer);
    return;
  }
  // The hook returns 0 as long as the death display runs.
  if (p.lpfnDrawHeroDeath && !p.lpfnDrawHeroDeath(hero, freeze)) return;
  // The death is settled once, by the play frame that saw its display end.
  // The hero stays dead behind the retry menu, the game-over banner, a pause
  // menu and the exit's fade, which draw the frame too: settling it again
  // there would take a life every frame and throw those steps back.
  if (m_nStep != STEP_PLAY) return;
  if (IsReplay()) {
    g_Progress.RestoreStageStart(1);
    SetStage(1, 1);
    m_nStep = STEP_BANNER;
  } else if (!LoseLife(g_Progress)) {
    m_nStep = STEP_GAMEOVER;
  } else {
    if (g_Stage.m_StockIn) g_Progress.ResetStockAfterDeath();
    g_Progress.RestoreStageStart(0);
    if (g_SceneManager.m_nRecordKind == RECORD_STORY && g_SystemData.m_StoryMapOnDeath) {
      m_nSubStep = 0;
      m_nStep = STEP_RETRY;
    } else {
      SetStage(1, 0);
      m_nStep = STEP_BANNER;
    }
  }
}

int cStageScene::DrawChara(cStageChara& chara, int freeze) {
  return StagePasses().lpfnDrawChara ? StagePasses().lpfnDrawChara(chara, freeze) : 0;
}

// Draws one frame from back to front. StepPlay passes live 1 and freeze 0; the other steps pass
// the reverse. Drawing also changes the game: DrawHero may settle a death and change the step, and
// characters whose draw hook returns nonzero are erased.
void cStageScene::Draw(int live, int freeze, int hud, int hint) {
  // The destructor clears m_bDrawing on the early return for a hidden pause as well as at the end.
  struct cDrawingFlag {
    int32_t& flag;
    explicit cDrawingFlag(int32_t& f) : flag(f) { flag = 1; }
    ~cDrawingFlag() { flag = 0; }
  } drawing(m_bDrawing);
  const cStagePasses& p = StagePasses();
  if (p.lpfnReloadStageImages) p.lpfnReloadStageImages();
  if (m_ScrEffect.IsRunning()) DDSetVirtualBackBuffer(1);
  ScrollBackgrounds();
  if (p.lpfnDrawBackgrounds) p.lpfnDrawBackgrounds(*this, 0);
  if (!live && m_nStep == STEP_PAUSE && g_SystemData.m_HidePlacedOnPause) {
    if (p.lpfnDrawBackgrounds) p.lpfnDrawBackgrounds(*this, 1);
    StepScreenColour(freeze);
    return;
  }
  DrawPictures(&BackBuffer, 0, freeze);
  if (p.lpfnDrawBlocks) p.lpfnDrawBlocks(*this, 0);
  const int layers = g_Stage.m_UseZ ? 8 : 1;
  for (int z = 0; z < layers; ++z) {
    // Without m_UseZ the single pass takes everything. With it, an object is drawn in the pass
    // equal to its m_Z, so a value outside 0 to 7 is not drawn.
    const auto inLayer = [&](int layer) { return !g_Stage.m_UseZ || layer == z; };
    // Kept outside the batches and the list loops, because settling a death calls SetStage from in
    // here.
    if (inLayer(Player.At(P1).m_Data.m_Z)) DrawHero(freeze);
    DDBeginBatch(1);
    for (cItemObj& item : g_ItemList) {
      if (!item.m_bActive || item.m_bTaken || !inLayer(item.m_Item.m_Z)) continue;
      item.CalcScreenRect();
      if (p.lpfnDrawItem) p.lpfnDrawItem(item, freeze);
    }
    DDEndBatch();
    for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
      if (!inLayer(it->m_Data.m_Z)) {
        ++it;
      } else if (DrawChara(*it, freeze)) {
        it = EraseChara(it);
      } else {
        it->DrawCarriedItemIcon(&BackBuffer);
        ++it;
      }
    }
    DDBeginBatch(0);
    for (cShot& s : m_ShotList)
      if (s.m_bOnScreen && inLayer(s.m_Shot.m_Z) && p.lpfnDrawShot) p.lpfnDrawShot(s, freeze);
    DDEndBatch();
  }
  if (p.lpfnDrawBlocks) p.lpfnDrawBlocks(*this, 1);
  if (p.lpfnDrawBackgrounds) p.lpfnDrawBackgrounds(*this, 1);
  // The gauges come with the characters' front parts: over the front layers.
  DrawCharaGauges();
  if (p.lpfnDrawDistanceRanges) p.lpfnDrawDistanceRanges(*this);
  if (DDHasSurface(&g_SightMaskSD)) Player.At(P1).DrawSightMask(&BackBuffer, &g_SightMaskSD);
  DrawPictures(&BackBuffer, 1, freeze);
  DDBeginBatch(0);
  if (p.lpfnDrawEffects) p.lpfnDrawEffects(*this, freeze);
  DDEndBatch();
  if (p.lpfnDrawMsgWindows) p.lpfnDrawMsgWindows(*this, freeze);
  if (p.lpfnDrawScreenEffect) p.lpfnDrawScreenEffect(*this, freeze);
  if (p.lpfnDrawStatus) p.lpfnDrawStatus(*this, hud);
  if (hint) {
    if (g_bTestPlay) DrawCentredText(Term(27), 456);
    else if (g_bStartedByEditor) DrawCentredText(Term(26), 456);
  }
  if (p.lpfnAnimatePalette) p.lpfnAnimatePalette();
  StepScreenColour(freeze);
}

void cStageScene::RunMsgWindowJob() { RunJob(0); }
void cStageScene::RunRankingViewJob() { RunJob(1); }

void cStageScene::RunJob(int ranking) {
  if (StagePasses().lpfnRunJob) StagePasses().lpfnRunJob(*this, ranking);
}

void cStageScene::StoreHeroStocks() {
  // One record per hero, by index; the time, the rest lives and the music are common values
  // written again with each record.
  for (int i = 0; i < static_cast<int>(Player.size()); ++i) {
    const cHero& h = Player.At(i);
    g_Progress.StoreStock(i, h.m_Data, h.m_nHp, h.m_nSp, h.m_CharaEffect.m_sId, h.m_CharaEffect.m_nMode,
                          h.m_CharaEffect.m_bRepeat, m_nTimeLeft, g_Progress.m_nRestLives, g_Progress.m_nStageBgm);
  }
}

// The ranking table with this clear's places, until the decision button.
void cStageScene::ShowRegisteredNotice() { RunRankingViewJob(); }
