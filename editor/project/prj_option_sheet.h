#pragma once
// The project options sheet "プロジェクトオプション": tab "全般" (dialog 193:
// the default block, character and item opened in their data sheets, the
// game program for test play, the old-version stage files) and tab
// "継承のデフォルト" (dialog 146: the inherit source and flags that new
// palette entries and placed objects take). The pages store into the record
// only when the sheet applies, and it is then written to data\PrjOption.dat;
// the default records change through their own data sheets, as the sheet's
// change: a sheet that goes without applying takes them back with the rest
// (cPrjOptionEdit).
#include <windows.h>

#include <vector>

#include "editor/main/bound_page.h"
#include "editor/project/prj_option_rules.h"

class cMainEditWindow;
class cPrjOptionSheet;

class cPrjOptionGeneralPage : public cBoundPage {
 public:
  cPrjOptionGeneralPage(cPrjOptionSheet* sheet, cWindow* parent, cWindowList* windowList);
  // The data sheets it opened go with it.
  ~cPrjOptionGeneralPage() override;

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnApply() override;
  // The path is typed only while "自動で取得" is clear.
  void UpdateEnables() override;

  // The data sheet of a kind (0 block, 1 character, 2 item) it opened, or null.
  cPropSheet* GetDataSheet(int kind) const { return m_pDataSheets[kind]; }

 protected:
  int OnPageCommand(WPARAM wParam) override;

 private:
  void OpenDefaultData(int kind);
  void ChooseGameProgram();

  cPrjOptionSheet* m_lpSheet;
  std::vector<cString> m_OldVersionRows;
  cPropSheet* m_pDataSheets[kKindCount] = {};
};

class cInheritDefaultPage : public cBoundPage {
 public:
  cInheritDefaultPage(cPrjOptionSheet* sheet, cWindow* parent, cWindowList* windowList);

  void OnApply() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The boxes, and the sources from the rows their comboboxes show.
  void Store() override;

 private:
  cPrjOptionSheet* m_lpSheet;
  std::vector<cString> m_SourceRows[kPlaceCount];
  cInheritSourceRows m_Sources;
};

class cPrjOptionSheet : public cPropSheet {
 public:
  cPrjOptionSheet(cMainEditWindow* owner, cWindowList* windowList);
  ~cPrjOptionSheet() override;

  // Both pages, then the sheet with its title; 0 when a page could not be made.
  int Create();
  // Both pages' stores, twice in page order, then data\PrjOption.dat; a file
  // that cannot be written is reported by its name. 1 when it was written.
  int Apply();
  // The first open page applies for the sheet, once per apply.
  void OnPageApply(cBoundPage* page);
  // The sheet's window goes: what it did not write goes with it.
  void OnWindowGone() { m_Edit.GiveBack(); }

  cPrjOptionGeneralPage* m_pGeneral = nullptr;
  cInheritDefaultPage* m_pInherit = nullptr;

 private:
  cPrjOptionEdit m_Edit;
};
