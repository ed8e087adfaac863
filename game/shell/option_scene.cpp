/*
 * Lets the player edit g_OptionData in place, one menu row at a time. Enter takes a snapshot for
 * the saves and draws the page onto a scene surface; ShowPage copies that surface to the back
 * buffer, so a changed value shows only after DrawPage has run again. StepOptions runs on
 * m_nSubStep: 0 resets the cursor, 1 picks a row, 2 changes its number through m_lpnField until it
 * is decided or cancelled. Colour and volume take effect during the change, while the music switch
 * waits for Exit.
 */
#include "game/shell/option_scene.h"

#include <string>

#include "datamodel/system_data.h"
#include "foundation/text.h"
#include "game/shell/option_data.h"
#include "game/shell/shell_requests.h"
#include "media/bgm_base.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

namespace {

enum { kWindowRow = 45, kAccessoryRow = 49 };
constexpr int kBgmSlots = 5;

}  // namespace

// Acts only when the manager's state and the option disagree, so leaving the scene with the music
// option unchanged does not interrupt the music.
void ApplyBgmOption() {
  if (!g_Bgm.m_bInit && g_OptionData.m_bBgm == 1) {
    g_Bgm.UnInit();
    SetDefaultBgmNames();
    g_Bgm.Init(1, g_BgmOggNames, g_BgmMidiNames, kBgmSlots);
    // The next scene starts its music again.
    g_SceneManager.m_nSystemBgm = 0;
  } else if (g_Bgm.m_bInit && g_OptionData.m_bBgm == 0) {
    g_Bgm.UnInit();
    g_SceneManager.m_nSystemBgm = 0;
  }
}

cOptionScene::cOptionScene() : cMenuScene(SCENE_OPTION, BTN_DECIDE | BTN_CANCEL) {
  SetSteps({static_cast<StepFn>(&cOptionScene::StepOptions)});
}

void cOptionScene::Enter() {
  m_Saves.Enter(g_OptionData);
  StartSystemMusic(BGM_OPTIONS);
  if (!LoadBitmaps({kAccessoryRow, kWindowRow})) return;
  g_MenuCursor.Reset();
  // DrawPage and the cursor's row count both read m_Shown, so it is built before either is used.
  m_Shown.Build(g_SystemData.m_OptionMenu);
  if (!AddSceneSurface(640, 480, 0)) return;
  DrawPage();
  m_nSubStep = 0;
}

void cOptionScene::DrawPage() {
  // Enter can return before the surface is added, when the bitmaps or the surface fail.
  if (g_SceneSurfaces.empty()) return;
  DDSURFACEDATA* page = SceneSurface(0);
  page->bLost = 0;
  cFont& big = g_Fonts[2];
  cFont& font = g_Fonts[1];
  big.DrawWindow(page, 1, 1, 638, 478);
  const char* heading = g_SystemData.m_TitleMenu.At(5).m_Text.c_str();
  // Centred by taking 16 pixels off the middle for each character: four characters start at 320 -
  // 64 = 256.
  big.DrawF(page, 320 - 16 * CountChars(heading), 32, "%s", heading);
  const cOptionData& o = g_OptionData;
  for (int row = 0; row < m_Shown.Count(); ++row) {
    const int y = kRowsY + 16 * row;
    font.Draw(page, 64, y, m_Shown.Text(g_SystemData.m_OptionMenu, row));
    std::string value;
    switch (m_Shown.At(row)) {
      case OPT_COLOR: FormatNumber(&value, o.m_nMenuColor, 0, 0, 0); break;
      case OPT_SE: FormatNumber(&value, o.m_nSeLevel, 0, 0, 0); break;
      case OPT_BGM: value = o.m_bBgm ? "ON" : "OFF"; break;
      case OPT_RANKING_ENTRY: value = g_SystemData.m_RankKindNames.At(o.m_nRankingEntryKind); break;
      case OPT_RANKING_NAME:
        // A name shows its letters, not the font's symbols.
        font.Draw(page, 208, y, o.m_strRankingName.c_str(), 1);
        break;
      default: break;
    }
    // Still empty for the ranking name, drawn above with its own flag, and for rows without a
    // value.
    if (!value.empty()) font.Draw(page, 208, y, value.c_str());
  }
}

void cOptionScene::ShowPage() {
  if (g_SceneSurfaces.empty()) return;
  if (SceneSurface(0)->bLost) DrawPage();
  DDBlt(&BackBuffer, 0, 0, 640, 480, SceneSurface(0), 0, 0, 0);
  AnimatePalette();
}

void cOptionScene::FadeIn() {
  if (g_nBpp == 8) DrawPage();
  ShowPage();
  cScene::FadeIn();
}

void cOptionScene::StepOptions() {
  if (m_nSubStep == 0) {
    Cursor() = MENUPOS{};
    m_nSubStep = 1;
  }
  if (m_nSubStep == 1)
    StepChoose();
  else
    StepChange();
}

void cOptionScene::StepChoose() {
  g_MenuCursor.Move(m_nDir, kCursorX, kRowsY, 0, 16, 1, m_Shown.Count());
  PlayMenuCursorSe(m_nDir, 2);
  cSceneManager& sm = g_SceneManager;
  if (m_nButton & BTN_DECIDE) {
    PlaySe(SE_DECIDE);
    m_nEditCmd = m_Shown.At(Cursor().nRow);
    cOptionData& o = g_OptionData;
    struct cRange {
      int32_t* lpnField;
      int nLow, nHigh;
    };
    // Indexed by the command number, so the order must stay that of OPT_COLOR to OPT_RANKING_ENTRY
    // (0-3).
    const cRange ranges[] = {{&o.m_nMenuColor, 0, kMenuColorCount - 1},
                             {&o.m_bBgm, 0, 1},
                             {&o.m_nSeLevel, 0, kSeLevelCount - 1},
                             {&o.m_nRankingEntryKind, 0, 3}};
    if (m_nEditCmd >= OPT_COLOR && m_nEditCmd <= OPT_RANKING_ENTRY) {
      const cRange& r = ranges[m_nEditCmd];
      m_lpnField = r.lpnField;
      m_nLow = r.nLow;
      m_nHigh = r.nHigh;
      // Kept for a cancel, since StepChange writes straight into the live options. The Push below
      // is matched by one Pop on either way out of StepChange.
      m_nOldValue = *m_lpnField;
      g_MenuCursor.Push(0);
      m_nSubStep = 2;
    } else if (m_nEditCmd == OPT_RANKING_NAME) {
      RequestNameEntry();
      KeepDecidedOptions();
      DrawPage();
    } else if (m_nEditCmd == OPT_BACK) {
      sm.m_nNextScene = SCENE_TITLE;
      m_nSubStep = 0;
      m_nStep = 2;
    }
    return;
  }
  if (m_nButton & BTN_CANCEL) {
    PlaySe(SE_CANCEL);
    sm.m_nNextScene = SCENE_TITLE;
    m_nSubStep = 0;
    m_nStep = 2;
    return;
  }
  ShowPage();
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, Cursor().nX, Cursor().nY);
}

// A decided value is on the disk at once: the game may end without leaving
// the scene (closed from here, or the end of the Windows session, after
// which nothing of the scene runs). A value still being changed is not
// decided yet.
void cOptionScene::KeepDecidedOptions() { m_Saves.Save(g_OptionData, kOptionDataPath); }

void cOptionScene::ApplyValue() {
  // The field's address tells which option is being edited; the other two numbers only need the
  // page redrawn.
  if (m_lpnField == &g_OptionData.m_nMenuColor) SetPaletteVariant(g_OptionData.m_nMenuColor);
  if (m_lpnField == &g_OptionData.m_nSeLevel) ApplySeVolume(g_OptionData.m_nSeLevel);
  DrawPage();
}

void cOptionScene::StepChange() {
  int32_t& v = *m_lpnField;
  const int32_t before = v;
  if (m_nDir & DIR_UP) ++v;
  if (m_nDir & DIR_DOWN) --v;
  // Wraps at both ends: for the colour, down from 0 gives -1 and becomes 23, up from 23 gives 24
  // and becomes 0.
  if (v < m_nLow) v = m_nHigh;
  if (v > m_nHigh) v = m_nLow;
  // Frames without a change skip this, as a new colour can mean reading palette files again.
  if (v != before) ApplyValue();
  PlayMenuCursorSe(m_nDir, 2);
  if (m_nButton & BTN_DECIDE) {
    PlaySe(SE_DECIDE);
    KeepDecidedOptions();
    g_MenuCursor.Pop(1);
    m_nSubStep = 1;
    return;
  }
  if (m_nButton & BTN_CANCEL) {
    PlaySe(SE_CANCEL);
    // Applying the old value again also takes back the palette or volume already set while
    // changing.
    v = m_nOldValue;
    ApplyValue();
    g_MenuCursor.Pop(1);
    m_nSubStep = 1;
    return;
  }
  ShowPage();
  const int rowY = g_MenuCursor.m_lpPrev->nY;
  DrawMenuPicture(PIC_SELECTED, &BackBuffer, kCursorX, rowY);
  DrawMenuPicture(PIC_SMALL_CURSOR, &BackBuffer, 192, rowY);
}

void cOptionScene::Exit() {
  // Nothing below runs until the fade reports that it is done.
  if (!FadeOutAndLeave()) return;
  ApplyBgmOption();
  m_Saves.Save(g_OptionData, kOptionDataPath);
  g_MenuCursor.Reset();
  g_SceneManager.m_nPrevScene = GetId();
  g_SceneManager.m_nScene = g_SceneManager.m_nNextScene;
}
