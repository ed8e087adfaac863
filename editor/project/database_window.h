#pragma once
// cDatabaseWindow: the modeless property sheet "データベース" with one page
// per table of the project database, in the tables' order. The pages edit
// working copies; OK and Apply write every page whose window was made back
// into the tables and save the ten table files. The main editor window opens
// it (OpenDatabaseWindow) and keeps it in m_pDatabaseWindow; the editor's
// idle step draws the current page's preview, 60 times a second while an
// animation page is in front.
#include <windows.h>

#include <cstdint>

#include "editor/project/db_rules.h"
#include "editor/toolkit/prop_sheet.h"

class cMainEditWindow;
class cAnimeSetPage;
class cAnimePage;
class cBmpCharaExcPage;
class cSwordTypePage;
class cEffectPage;
class cCharaEffectPage;
class cScrEffectPage;
class cPicturePage;
class cSoundPage;
class cBgmPage;
class cDbPageBase;

class cDatabaseWindow : public cPropSheet {
 public:
  cDatabaseWindow(cMainEditWindow* main, cWindowList* windowList);
  ~cDatabaseWindow() override;

  // The pages and the sheet; 0 when a page or the sheet could not be made
  // (the editor was asked to close).
  int Create();
  // Every page whose window exists writes its working copy back, twice in
  // tab order; then the ten table files are written. 1 when they were;
  // otherwise a box names those that were not.
  int Apply();
  void DrawCurrentPage(int advance);
  // 1 while an animation page is in front.
  int IsAnimating() const;
  // The tab in front, asked of the tab control without the sheet's round trip.
  int CurrentTab() const;
  // The idle step's part: the current page drawn, its animation stepped.
  void Step();
  // 1 while an animation page is in front and no page had a message since
  // the last Step.
  int IsPreviewTick() const;

  cDbPageBase* GetPage(int tab) const;
  // Set while the window is being deleted by its owner rather than closed
  // by the author.
  int IsBeingDeleted() const { return m_bDeleting; }

  cAnimeSetPage* m_pAnimeSetPage = nullptr;
  cAnimePage* m_pAnimePage = nullptr;
  cBmpCharaExcPage* m_pBmpCharaExcPage = nullptr;
  cSwordTypePage* m_pSwordTypePage = nullptr;
  cEffectPage* m_pEffectPage = nullptr;
  cCharaEffectPage* m_pCharaEffectPage = nullptr;
  cScrEffectPage* m_pScrEffectPage = nullptr;
  cPicturePage* m_pPicturePage = nullptr;
  cSoundPage* m_pSoundPage = nullptr;
  cBgmPage* m_pBgmPage = nullptr;

 private:
  int m_bDeleting = 0;
  mutable HWND m_hTabs = nullptr;
  uint32_t m_dwSteppedAt = 0;
};

// The open database window of the main editor window, or null.
cDatabaseWindow* GetDatabaseWindow();
// The sheet is closing (its first page's window goes): the music preview
// stops and the main editor window takes its windows back.
void OnDatabaseWindowClosing();
