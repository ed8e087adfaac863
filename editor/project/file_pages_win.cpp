/*
 * Builds the picture, sound and music tabs from one template: the constructor binds the controls
 * to the fields of m_CurData, and OnPageCommand serves the browse and play buttons. The pages
 * differ in their table, their DBFILECHOICE and whether they have a play button; with one, an
 * override of Play gets the path held in the buffer. The DBCMD value returned decides whether the
 * command goes on or ends there.
 */
#include "editor/project/file_pages_win.h"

#include "datamodel/database.h"
#include "editor/toolkit/mci_player.h"
#include "foundation/msgbox.h"
#include "media/bgm_base.h"

namespace {
// Each filter ends with a written zero followed by the literal's own, so the list of pairs closes
// with an empty string. The pages keep a reference to their choice, so these need static storage.
const DBFILECHOICE kPictureChoice = {"bmp\\picture\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp"};
const DBFILECHOICE kSoundChoice = {"wave", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav"};
const DBFILECHOICE kBgmChoice = {"bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )\0*.mid;*.ogg\0", "mid;ogg"};
const char kPlayFailed[] = "読み込み失敗！";
}  // namespace

template <class T>
cDbFilePage<T>::cDbFilePage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table,
                            const DBFILECHOICE& choice, int playButton)
    : cDbPage<T>(tab, parent, windowList, table), m_Choice(choice) {
  T& cur = this->m_CurData;
  this->AddName(&cur.m_Name);
  this->AddCheck(IDC_DB_SAME_AS_FILE, &cur.m_bSameAsFile);
  this->AddPath(IDC_DB_PATH, &cur.m_File);
  this->AddButton(IDC_DB_BROWSE);
  if (playButton) this->AddButton(IDC_DB_PLAY);
  this->AddTableButtons();
}

template <class T>
int cDbFilePage<T>::OnPageCommand(WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED) return DBCMD_GO_ON;
  switch (LOWORD(wParam)) {
    case IDC_DB_BROWSE:
      return this->ChooseFile(IDC_DB_PATH, m_Choice.lpszFolder, m_Choice.lpszTitle, m_Choice.lpszFilter,
                              m_Choice.lpszExtension)
                 ? DBCMD_GO_ON
                 : DBCMD_END;
    case IDC_DB_PLAY:
      // The buffer holds the path as shown: every change of it is stored.
      return this->m_CurData.m_File.empty() ? DBCMD_GO_ON : Play(this->m_CurData.m_File.c_str());
    default:
      return DBCMD_GO_ON;
  }
}

// The member definitions stand only in this file, so a page over another record type needs its own
// line here to link.
template class cDbFilePage<cDbPicture>;
template class cDbFilePage<cDbSound>;
template class cDbFilePage<cDbBgm>;

cPicturePage::cPicturePage(cWindow* parent, cWindowList* windowList)
    : cDbFilePage<cDbPicture>(DBTAB_PICTURE, parent, windowList, Database.m_Picture, kPictureChoice, 0) {}

cSoundPage::cSoundPage(cWindow* parent, cWindowList* windowList)
    : cDbFilePage<cDbSound>(DBTAB_SOUND, parent, windowList, Database.m_Sound, kSoundChoice, 1) {}

int cSoundPage::Play(const char* path) {
  if (!MciPlayFile(m_hWnd, &g_MciPlayer, 0, path, 0)) ErrorBox(kPlayFailed);
  return DBCMD_GO_ON;
}

cBgmPage::cBgmPage(cWindow* parent, cWindowList* windowList)
    : cDbFilePage<cDbBgm>(DBTAB_BGM, parent, windowList, Database.m_Bgm, kBgmChoice, 1) {}

// Looped, and from the start even when the same music plays.
int cBgmPage::Play(const char* path) {
  // The file is set first because Play itself takes no path.
  g_Bgm.SetFile(0, path);
  if (g_Bgm.Play(0, 0, 1, 0, 1)) return DBCMD_GO_ON;
  ErrorBox(kPlayFailed);
  return DBCMD_END;
}
