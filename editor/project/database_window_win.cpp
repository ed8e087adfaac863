/*
 * Builds the database sheet, saves its pages and steps its preview for the editor's idle loop.
 * OpenDatabaseWindow puts the other windows away, replaces any earlier sheet and calls Create,
 * which makes every page before adding them in tab order. The idle hooks then use the pages'
 * shared message counter to tell a pure animation tick from one with other activity. Closing is
 * noticed through the first page's WM_DESTROY, and m_bDeleting tells an author's close from a
 * deletion by the owner.
 */
#include "editor/project/database_window.h"

#include <commctrl.h>
#include <prsht.h>

#include <new>
#include <string>
#include <vector>

#include "datamodel/database.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "editor/project/anime_pages_win.h"
#include "editor/project/effect_pages_win.h"
#include "editor/project/file_pages_win.h"
#include "editor/project/sword_pages_win.h"
#include "editor/toolkit/dialog_extras.h"
#include "media/bgm_base.h"

cDatabaseWindow::cDatabaseWindow(cMainEditWindow* main, cWindowList* windowList) : cPropSheet(1, main, windowList) {
  Register(main ? &main->m_pDatabaseWindow : nullptr);
}

cDatabaseWindow::~cDatabaseWindow() {
  // Has to be set before Destroy: the first page reports its WM_DESTROY to
  // OnDatabaseWindowClosing, which would otherwise have the main window take its windows back.
  m_bDeleting = 1;
  // The pages' windows go with the sheet's, while the pages still exist.
  Destroy();
  delete m_pAnimeSetPage;
  delete m_pAnimePage;
  delete m_pBmpCharaExcPage;
  delete m_pSwordTypePage;
  delete m_pEffectPage;
  delete m_pCharaEffectPage;
  delete m_pScrEffectPage;
  delete m_pPicturePage;
  delete m_pSoundPage;
  delete m_pBgmPage;
}

namespace {
template <class P>
int MakePage(P*& slot, cDialog* parent, cWindowList* windowList) {
  slot = new (std::nothrow) P(parent, windowList);
  if (slot) return 1;
  OutOfMemory();
  return 0;
}
}  // namespace

int cDatabaseWindow::Create() {
  cWindowList* list = m_lpWindowList;
  cDialog* parent = m_lpParent;
  // The chain stops at the first page that cannot be made. Later slots stay null, which the
  // destructor's deletes accept, and no page reaches the sheet.
  if (!MakePage(m_pAnimeSetPage, parent, list) || !MakePage(m_pAnimePage, parent, list) ||
      !MakePage(m_pBmpCharaExcPage, parent, list) || !MakePage(m_pSwordTypePage, parent, list) ||
      !MakePage(m_pEffectPage, parent, list) || !MakePage(m_pCharaEffectPage, parent, list) ||
      !MakePage(m_pScrEffectPage, parent, list) || !MakePage(m_pPicturePage, parent, list) ||
      !MakePage(m_pSoundPage, parent, list) || !MakePage(m_pBgmPage, parent, list))
    return 0;
  // Adding the pages in DBTAB order makes the tab control's index equal to the DBTAB value, as
  // CurrentTab's callers expect.
  for (int tab = 0; tab < DBTAB_COUNT; ++tab) AddPage(GetPage(tab));
  cPropSheet::Create("データベース");
  return m_hWnd ? 1 : 0;
}

cDbPageBase* cDatabaseWindow::GetPage(int tab) const {
  switch (tab) {
    case DBTAB_ANIMESET: return m_pAnimeSetPage;
    case DBTAB_ANIME: return m_pAnimePage;
    case DBTAB_CHARAEXC: return m_pBmpCharaExcPage;
    case DBTAB_SWORDTYPE: return m_pSwordTypePage;
    case DBTAB_EFFECT: return m_pEffectPage;
    case DBTAB_CHARAEFFECT: return m_pCharaEffectPage;
    case DBTAB_SCREFFECT: return m_pScrEffectPage;
    case DBTAB_PICTURE: return m_pPicturePage;
    case DBTAB_SOUND: return m_pSoundPage;
    case DBTAB_BGM: return m_pBgmPage;
    default: return nullptr;
  }
}

int cDatabaseWindow::Apply() {
  // Two passes: the special bitmaps follow their table in both.
  for (int pass = 0; pass < 2; ++pass)
    for (int tab = 0; tab < DBTAB_COUNT; ++tab)
      if (cDbPageBase* page = GetPage(tab)) page->WriteBack();
  std::vector<cTableSaveFailure> failed;
  // Saving starts after both passes, so the files are written from the updated tables. On failure
  // the tables keep the new values, and the 0 makes the first page hold the sheet open.
  if (Database.SaveAll(&failed)) return 1;
  ErrorBoxF(m_hWnd, "%s", DbSaveFailureText(failed).c_str());
  return 0;
}

void cDatabaseWindow::DrawCurrentPage(int advance) {
  switch (CurrentTab()) {
    case DBTAB_ANIMESET:
      if (m_pAnimeSetPage) m_pAnimeSetPage->DrawPreview(advance);
      break;
    case DBTAB_ANIME:
      if (m_pAnimePage) m_pAnimePage->DrawPreview(advance);
      break;
    default:
      RedrawCurrentPage();
      break;
  }
}

int cDatabaseWindow::IsAnimating() const {
  const int tab = CurrentTab();
  return tab == DBTAB_ANIMESET || tab == DBTAB_ANIME ? 1 : 0;
}

int cDatabaseWindow::CurrentTab() const {
  if (!m_hWnd) return -1;
  // The sheet's own answer costs a message to the sheet and the look-up of
  // its tab control, 60 times a second: the tab control stays the same.
  if (!m_hTabs || !IsWindow(m_hTabs)) m_hTabs = PropSheet_GetTabControl(m_hWnd);
  return m_hTabs ? static_cast<int>(SendMessageA(m_hTabs, TCM_GETCURSEL, 0, 0)) : -1;
}

void cDatabaseWindow::Step() {
  DrawCurrentPage(1);
  // Taken after drawing, so messages the drawing itself sends to a page do not pass for activity
  // at the next IsPreviewTick.
  m_dwSteppedAt = cDbPageBase::MessageCount();
}

int cDatabaseWindow::IsPreviewTick() const {
  return IsAnimating() && cDbPageBase::MessageCount() == m_dwSteppedAt ? 1 : 0;
}

cDatabaseWindow* GetDatabaseWindow() {
  return g_pMainEditWindow ? static_cast<cDatabaseWindow*>(g_pMainEditWindow->m_pDatabaseWindow) : nullptr;
}

void OnDatabaseWindowClosing() {
  // Stops the music before the early return, so it also ends when the owner deletes the window.
  g_Bgm.Stop();
  cDatabaseWindow* window = GetDatabaseWindow();
  // An owner that deletes the window (the editor ending, or a new window
  // replacing it) takes care of its windows itself.
  if (!window || window->IsBeingDeleted() || !g_pMainEditWindow) return;
  g_pMainEditWindow->OnDatabaseClosed();
}

// ---- the main editor window's hooks

void OpenDatabaseWindow(cMainEditWindow* main) {
  if (!main) return;
  g_WindowList.ShowAll(0);
  g_WindowList.EnableAll(0);
  // Deleting the earlier sheet after hiding is fine, because its destructor marks it as being
  // deleted and the closing hook then leaves the hidden windows alone.
  DeleteOwned(main->m_pDatabaseWindow);
  auto* window = new (std::nothrow) cDatabaseWindow(main, &g_WindowList);
  if (!window) {
    OutOfMemory();
    return;
  }
  // Stored before Create, so that code running during the sheet's creation finds this window
  // through GetDatabaseWindow.
  main->m_pDatabaseWindow = window;
  window->Create();
}

int IsDatabaseAnimating(cMainEditWindow* main) {
  auto* window = main ? static_cast<cDatabaseWindow*>(main->m_pDatabaseWindow) : nullptr;
  // The object can exist without a window, for instance after a failed Create, so the handle is
  // tested too.
  return window && window->GetHwnd() ? window->IsAnimating() : 0;
}

int IsDatabasePreviewTick(cMainEditWindow* main) {
  auto* window = main ? static_cast<cDatabaseWindow*>(main->m_pDatabaseWindow) : nullptr;
  return window && window->GetHwnd() ? window->IsPreviewTick() : 0;
}

void StepDatabaseWindow(cMainEditWindow* main) {
  auto* window = main ? static_cast<cDatabaseWindow*>(main->m_pDatabaseWindow) : nullptr;
  if (window && window->GetHwnd()) window->Step();
}
