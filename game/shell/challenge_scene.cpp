/*
 * Runs the menu page that lists the challenge worlds and starts the one picked. Enter takes the
 * cursor row and list top back from the scene manager and draws the page into scene surface 0.
 * StepSelect then moves the cursor, redraws that page after a direction or ranking button, and
 * copies it to the back buffer. The row counts depend on m_nListTop, so CountRows must run again
 * whenever the top may have moved.
 */
#include "game/shell/challenge_scene.h"

#include "datamodel/system_data.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"
#include "foundation/text.h"
#include "game/shell/menu_cmd.h"
#include "game/shell/new_game.h"
#include "game/shell/progress_access.h"
#include "game/shell/ranking.h"
#include "game/shell/shell_requests.h"
#include "game/shell/title_scene.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

namespace {

enum { kWindowRow = 45, kAccessoryRow = 49 };
constexpr int kWorldTerm = 0, kHighScoreTerm = 3, kTotalScoreTerm = 4;

int ChallengeRankingsOn() { return g_SystemData.m_Rankings.At(RECORD_CHALLENGE).m_Enabled ? 1 : 0; }

}  // namespace

cChallengeScene::cChallengeScene() : cMenuScene(SCENE_CHALLENGE, BTN_DECIDE | BTN_CANCEL | BTN_3 | BTN_4) {
  SetSteps({static_cast<StepFn>(&cChallengeScene::StepSelect)});
}

std::string cChallengeScene::WorldStagePath(int n) { return FormatString("%s%02d-1.%s", "data\\mapq\\c", n, "mapq"); }

void cChallengeScene::CountRows() {
  m_nTotalRows = g_SystemData.m_ChallengeAllWorlds ? g_SystemData.m_ChallengeWorlds : ProgressChallengeReached();
  // With 23 rows in all, a list top of 5 shows 10 rows and a list top of 20 shows the last 3.
  m_nListRows = m_nTotalRows - m_nListTop < kListRowsMax ? m_nTotalRows - m_nListTop : kListRowsMax;
}

void cChallengeScene::PreviewWorld(int n) {
  // Must come first: the ranking below is looked up by the name of the stage set here.
  ProgressSetCurrentStage(WorldStagePath(n).c_str(), 0, 0, 0);
  if (g_SceneManager.m_bRanking)
    LoadRanking(g_Ranking, g_SceneManager.m_nRecordKind, ProgressStageName().c_str(), 0, 0, 0);
}

void cChallengeScene::Enter() {
  StartSystemMusic(BGM_CHALLENGE);
  if (!LoadBitmaps({kAccessoryRow, kWindowRow})) return;
  g_MenuCursor.Reset();
  Cursor().nRow = g_SceneManager.m_nChallengeCursor;
  m_nListTop = g_SceneManager.m_nChallengeTop;
  PreviewWorld(Cursor().nRow + 1);
  if (!AddSceneSurface(640, 480, 0)) return;
  DrawPage();
  m_nSubStep = 0;
}

void cChallengeScene::DrawPage() {
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* page = SceneSurface(0);
  // ShowPage redraws for as long as this flag is set, so a fresh drawing has to clear it.
  page->bLost = 0;
  cFont& big = g_Fonts[2];
  cFont& small = g_Fonts[1];
  big.DrawWindow(page, 1, 1, 638, 478);
  const char* heading = g_SystemData.m_TitleMenu.At(2).m_Text.c_str();
  // Centred at 32 pixels a character: 5 characters start at x = 240.
  big.DrawF(page, 320 - 16 * CountChars(heading), 32, "%s", heading);
  const int total = ProgressScoreSum();
  if (g_SystemData.m_ChallengeShowTotal && total > 0) {
    const char* term = Term(kTotalScoreTerm);
    // Term and number are centred as one text at 16 pixels a character: 6 characters and 4 digits
    // start at x = 240.
    small.DrawF(page, 320 - 16 * (CountChars(term) + CountDigits(total)) / 2, 88, "%s%d", term, total);
  }
  const int showHigh = g_SystemData.m_ChallengeShowHigh;
  if (!ProgressShowRanking() && showHigh) big.DrawF(page, 32, 128, "         %s", Term(kHighScoreTerm));
  // The rows shown follow the list top of this moment.
  CountRows();
  const char* world = Term(kWorldTerm);
  const int worldChars = CountChars(world);
  for (int i = 0; i < m_nListRows; ++i) {
    const int w = m_nListTop + i;
    const int y = kListY + kRowHeight * i;
    big.DrawF(page, 64, y, "%s%d", world, w + 1);
    // The columns shift with the length of the world term: at 3 characters the mark stands at x =
    // 224 and the high score at 288.
    if (ProgressChallengeCleared(w)) DrawMenuPicture(PIC_CLEARED, page, 32 * (worldChars + 4), y);
    if (showHigh) big.DrawF(page, 32 * worldChars + 192, y, "%d", ProgressChallengeBest(w));
  }
  if (ChallengeRankingsOn() && ProgressShowRanking())
    DrawRanking(g_Ranking, page, kRankingX, kRankingY, ProgressRankingKind(), -1);
}

void cChallengeScene::ShowPage() {
  if (g_SceneSurfaces.empty()) return;
  if (SceneSurface(0)->bLost) DrawPage();
  DDBlt(&BackBuffer, 0, 0, 640, 480, SceneSurface(0), 0, 0, 0);
  AnimatePalette();
}

void cChallengeScene::FadeIn() {
  if (g_nBpp == 8) DrawPage();
  ShowPage();
  cScene::FadeIn();
}

void cChallengeScene::StepSelect() {
  CountRows();
  // The list top is passed by pointer and may change here, which leaves the counts above out of
  // date; DrawPage takes them again.
  g_MenuCursor.MoveScroll(m_nDir, 1, &m_nListTop, kListY, kRowHeight, 32, m_nListRows, m_nTotalRows, 1);
  PlayMenuCursorSe(m_nDir, 3);
  const int row = Cursor().nRow;
  if (m_nDir) {
    PreviewWorld(row + 1);
    DrawPage();
  }
  cSceneManager& sm = g_SceneManager;
  // Decide wins when both buttons arrive in the same frame.
  if (m_nButton & BTN_DECIDE) {
    const std::string path = WorldStagePath(row + 1);
    // Progress changes only after the stage has loaded; on failure the step carries on and the
    // list stays open.
    if (!LoadStageForPlay(path.c_str(), 1, &g_StageSnapshot)) {
      PlaySe(SE_ERROR);
      ErrorBoxF("ステージファイル %s が読み込めません！", path.c_str());
    } else {
      PlaySe(SE_DECIDE);
      ProgressSetCurrentStage(CurrentStagePath(), 0, 0, 0);
      ProgressWorldNo() = row + 1;
      ProgressStageNo() = 1;
      SetStartLives(RECORD_CHALLENGE, 0);
      // A cleared world leads on to the next stage of its run.
      ProgressStageRun() = 1;
      // Enter reads these two back, so the list reopens on the world played. Cancelling leaves
      // them as they were.
      sm.m_nChallengeCursor = row;
      sm.m_nChallengeTop = m_nListTop;
      sm.m_nNextScene = SCENE_STAGE;
      // Step 2 is the exit, after fade-in (0) and select (1).
      m_nStep = 2;
      return;
    }
  } else if (m_nButton & BTN_CANCEL) {
    PlaySe(SE_CANCEL);
    sm.m_nNextScene = SCENE_TITLE;
    m_nStep = 2;
    return;
  }
  if (m_nButton & BTN_3) {
    if (ChallengeRankingsOn()) {
      PlaySe(SE_PAGE);
      ProgressShowRanking() = ProgressShowRanking() ? 0 : 1;
    } else {
      // With rankings switched off, the button can only clear a view left on.
      ProgressShowRanking() = 0;
    }
    DrawPage();
  }
  if ((m_nButton & BTN_4) && ChallengeRankingsOn()) {
    if (CountRankingKinds(sm.m_nRecordKind) >= 2) {
      PlaySe(SE_PAGE);
      ProgressSelectRankingKind(sm.m_nRecordKind, 1);
    }
    DrawPage();
  }
  ShowPage();
  // Drawn on the back buffer and not on the kept page, so a moved cursor leaves no trace behind.
  DrawMenuPicture(PIC_LARGE_CURSOR, &BackBuffer, Cursor().nX, Cursor().nY);
}

void cChallengeScene::Exit() { ExitToNextScene(true); }
