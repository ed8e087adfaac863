/*
 * Runs the world map's command menu as a set of steps: the command list, the save-slot list with
 * its confirmation, the auto-save switch, the way back to the map and the return to the title.
 * m_nStep picks the step, and a sub-step of zero tells the steps that open a window to set up
 * their cursor first. Choosing a command pushes a cursor level that BackToMenu pops, so pushes and
 * pops must stay paired for the list to reopen on the same row. Leaving means choosing the next
 * scene and then moving to the exit step.
 */
#include "game/shell/world_menu_scene.h"

#include <algorithm>

#include "datamodel/system_data.h"
#include "foundation/text.h"
#include "game/shell/progress_access.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

namespace {

enum { kWindowRow = 45, kAccessoryRow = 49, kSymbolRow = 50 };
constexpr uint32_t kFrameColor = 240;
constexpr int kTotalScoreTerm = 4;
constexpr int kSaveTerm = 12;      // "セーブする", "やっぱりやめる"
constexpr int kAutoSaveTerm = 14;  // "オートセーブＯＮ", "オートセーブＯＦＦ"
constexpr int kNoSlotTerm = 16;    // "保存先が不明です！..."
constexpr int kTitleTerm = 17;     // "タイトルへ戻る", "やっぱりやめる"
constexpr int kSaveConfirmY = 400;
constexpr int kAutoSaveY = 224;
constexpr int kNoSlotY = 232;
constexpr int kTitleConfirmY = 224;
constexpr int kCentreX = 320;

// Steps count from 1 in the order given to SetSteps, so the five handlers are 1 to 5 and the exit
// follows as 6.
enum { kStepMenu = 1, kStepExit = 6 };

void SmallCursor() {
  const MENUPOS& c = *g_MenuCursor.m_lpCur;
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, c.nX, c.nY);
}

}  // namespace

cWorldMenuScene::cWorldMenuScene() : cMenuScene(SCENE_WORLDMENU, BTN_DECIDE | BTN_CANCEL) {
  // The order is tied to eWorldMenuCmd: StepMenu adds 2 to a command to get its step, so
  // WMENU_TITLE, 3, reaches the fifth entry.
  SetSteps({static_cast<StepFn>(&cWorldMenuScene::StepMenu), static_cast<StepFn>(&cWorldMenuScene::StepSave),
            static_cast<StepFn>(&cWorldMenuScene::StepAutoSave), static_cast<StepFn>(&cWorldMenuScene::StepBack),
            static_cast<StepFn>(&cWorldMenuScene::StepToTitle)});
}

void cWorldMenuScene::Enter() {
  StartSystemMusic(BGM_WORLD_MAP);
  // A failed load returns before the command list is built and the cursor reset.
  if (!LoadBitmaps({kWindowRow, kSymbolRow, kAccessoryRow})) return;
  m_Shown.Build(g_SystemData.m_MapMenu);
  g_MenuCursor.Reset();
}

void cWorldMenuScene::DrawMenuPage() {
  DDFillSurface(&BackBuffer, kBlankColor);
  const cCheckedVector<cCmd>& menu = g_SystemData.m_MapMenu;
  int widest = 0;
  // The widest shown text sets the window width, plus one 16-pixel column on the left for the
  // cursor: 7 characters make 128 pixels.
  for (int row = 0; row < m_Shown.Count(); ++row) widest = std::max(widest, CountChars(m_Shown.Text(menu, row)));
  DDBltFramed(&BackBuffer, kMenuX, kMenuY, 16 * (widest + 1), 16 * m_Shown.Count(), &g_SysSD[kWindowRow], 1,
              kFrameColor);
  cFont& font = g_Fonts[1];
  for (int row = 0; row < m_Shown.Count(); ++row) font.Draw(&BackBuffer, kMenuX + 16, kMenuY + 16 * row, m_Shown.Text(menu, row));
  const int score = ProgressScoreSum();
  if (g_SystemData.m_StoryShowTotal && score > 0) {
    const char* term = Term(kTotalScoreTerm);
    // Term and digits are centred as one string: 4 characters and 5 digits take 144 pixels and
    // start at 320 - 72 = 248.
    const int w = 16 * (CountChars(term) + CountDigits(score));
    const int x = kCentreX - w / 2;
    font.DrawWindow(&BackBuffer, x, 260, w, 16);
    font.DrawF(&BackBuffer, x, 260, "%s%d", term, score);
  }
  AnimatePalette();
}

void cWorldMenuScene::FadeIn() {
  DrawMenuPage();
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, kMenuX, kMenuY);
  cScene::FadeIn();
}

void cWorldMenuScene::BackToMenu() {
  // Drops the level StepMenu pushed on deciding. Cancel pushes none, so the step it leads to must
  // not come through here.
  g_MenuCursor.Pop(1);
  m_nSubStep = 0;
  m_nStep = kStepMenu;
}

void cWorldMenuScene::StepMenu() {
  g_MenuCursor.Move(m_nDir, kMenuX, kMenuY, 0, 16, 1, m_Shown.Count());
  PlayMenuCursorSe(m_nDir, 2);
  if (m_nButton & BTN_DECIDE) {
    PlaySe(SE_DECIDE);
    // The row is a place in the shown list, and At gives the command there: WMENU_SAVE, 0, becomes
    // step 2.
    m_nStep = m_Shown.At(g_MenuCursor.m_lpCur->nRow) + 2;
    m_nSubStep = 0;
    g_MenuCursor.Push(0);
    return;
  }
  if (m_nButton & BTN_CANCEL) {
    PlaySe(SE_CANCEL);
    // Step 4 is StepBack, so cancel acts like the back command but leaves the cursor levels alone.
    m_nStep = 4;
    return;
  }
  DrawMenuPage();
  SmallCursor();
}

void cWorldMenuScene::StepSave() {
  MENUPOS& cur = Cursor();
  int dir = m_nDir, button = m_nButton;
  if (m_nSubStep == 0) {
    cur = MENUPOS{};
    // Rows in this list are slot numbers, not places on the visible page, so the last slot can be
    // used directly.
    cur.nRow = ProgressLastSlot();
    m_nSubStep = 1;
    ScanSaveSlots();
    m_nListRows = std::min(SaveSlotCount(), kSlotRows);
    // The last slot used is the top row as far as the list allows.
    m_nListTop = cur.nRow;
    // The list opens this frame; it takes input from the next one.
    dir = button = 0;
  }
  if (m_nSubStep == 1) {
    g_MenuCursor.MoveScroll(dir, 1, &m_nListTop, kSlotListY, 16, kSlotListX, m_nListRows, SaveSlotCount(), 1);
    PlayMenuCursorSe(dir, 3);
    if (button & BTN_DECIDE) {
      PlaySe(SE_DECIDE);
      // The slot row stays readable as m_lpPrev while the confirmation moves a cursor of its own.
      g_MenuCursor.Push(0);
      m_nSubStep = 2;
      // The confirmation starts on "やっぱりやめる".
      Cursor().nRow = 1;
      return;
    }
    if (button & BTN_CANCEL) {
      PlaySe(SE_CANCEL);
      BackToMenu();
      return;
    }
    DDFillSurface(&BackBuffer, kBlankColor);
    DrawSlotList(&BackBuffer, kSlotListX, kSlotListY, m_nListTop, m_nListRows);
    SmallCursor();
    return;
  }
  int x = 0;
  // The result is zero while the choice is still open; the step then goes on to draw at the x
  // filled in here.
  const int pressed = StepTermsMenu(kCentreX, kSaveConfirmY, kSaveTerm, m_nDir, m_nButton, &x);
  if (pressed == BTN_DECIDE && Cursor().nRow == 0) {
    PlaySe(SE_SAVE);
    const int slot = g_MenuCursor.m_lpPrev->nRow;
    // The chosen slot becomes the one auto-save writes to and the one this list opens on next
    // time.
    ProgressLastSlot() = slot;
    ProgressSaveToSlot(slot);
  } else if (pressed) {
    PlaySe(pressed == BTN_DECIDE ? SE_DECIDE : SE_CANCEL);
  }
  if (pressed) {
    // Back to the slot list, which shows the new save.
    g_MenuCursor.Pop(1);
    m_nSubStep = 1;
    return;
  }
  DDFillSurface(&BackBuffer, kBlankColor);
  DrawSlotList(&BackBuffer, kSlotListX, kSlotListY, m_nListTop, m_nListRows);
  const MENUPOS& slotRow = *g_MenuCursor.m_lpPrev;
  DrawMenuPicture(PIC_SELECTED, &BackBuffer, slotRow.nX, slotRow.nY);
  DrawTermsMenu(x, kSaveConfirmY, kSaveTerm);
}

void cWorldMenuScene::StepAutoSave() {
  MENUPOS& cur = Cursor();
  int dir = m_nDir, button = m_nButton;
  if (m_nSubStep == 0) {
    cur = MENUPOS{};
    // Row 0 is on and row 1 off, so the cursor starts on the present setting.
    cur.nRow = ProgressAutoSave() ? 0 : 1;
    m_nSubStep = ProgressLastSlot() == -1 ? 2 : 1;
    dir = button = 0;
  }
  if (m_nSubStep == 2) {
    // No slot used yet: only the notice, until the player has saved once.
    const int x = GetTermsWindowX(kCentreX, kNoSlotTerm, 1, 0);
    if (button & (BTN_DECIDE | BTN_CANCEL)) {
      PlaySe(button & BTN_DECIDE ? SE_DECIDE : SE_CANCEL);
      BackToMenu();
      return;
    }
    DDFillSurface(&BackBuffer, kBlankColor);
    DrawTermsWindow(&BackBuffer, x, kNoSlotY, kNoSlotTerm, 1, 0);
    return;
  }
  int x = 0;
  const int pressed = StepTermsMenu(kCentreX, kAutoSaveY, kAutoSaveTerm, dir, button, &x);
  if (pressed == BTN_DECIDE) {
    PlaySe(SE_DECIDE);
    // The switch goes into the slot it saves: a game continued from it
    // saves on by itself. The slot is the last one, not one the player
    // chose now: a file of it that could not be read is left alone.
    ProgressAutoSave() = Cursor().nRow == 0 ? 1 : 0;
    // Switching off changes just the setting and leaves the slot's file as it was.
    if (ProgressAutoSave()) ProgressAutoSaveToSlot(ProgressLastSlot());
  } else if (pressed == BTN_CANCEL) {
    PlaySe(SE_CANCEL);
  }
  if (pressed) {
    BackToMenu();
    return;
  }
  DDFillSurface(&BackBuffer, kBlankColor);
  DrawTermsMenu(x, kAutoSaveY, kAutoSaveTerm);
}

void cWorldMenuScene::StepBack() {
  m_nSubStep = 0;
  g_SceneManager.m_nNextScene = SCENE_WORLDMAP;
  m_nStep = kStepExit;
}

void cWorldMenuScene::StepToTitle() {
  if (m_nSubStep == 0) {
    Cursor() = MENUPOS{};
    // Row 1 is the refusal, so deciding without moving the cursor goes back to the menu.
    Cursor().nRow = 1;
    m_nSubStep = 1;
  }
  int x = 0;
  const int pressed = StepTermsMenu(kCentreX, kTitleConfirmY, kTitleTerm, m_nDir, m_nButton, &x);
  if (pressed) PlaySe(pressed == BTN_DECIDE ? SE_DECIDE : SE_CANCEL);
  if (pressed == BTN_DECIDE && Cursor().nRow == 0) {
    g_SceneManager.m_nNextScene = SCENE_TITLE;
    m_nStep = kStepExit;
    return;
  }
  if (pressed) {
    BackToMenu();
    return;
  }
  DDFillSurface(&BackBuffer, kBlankColor);
  DrawTermsMenu(x, kTitleConfirmY, kTitleTerm);
}

void cWorldMenuScene::Exit() {
  // The next scene resets the cursor itself.
  ExitToNextScene(false);
  // The step stays as it is until the scene manager really holds another scene.
  if (g_SceneManager.m_nScene != GetId()) m_nStep = -1;
}
