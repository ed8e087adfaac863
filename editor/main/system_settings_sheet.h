#pragma once
// The system settings sheet "システムの設定": eight pages over the one system
// data record, which changes only when the sheet applies. The binding tables
// and rules are in system_settings.h.
#include <windows.h>

#include <vector>

#include "editor/main/bound_page.h"

class cMainEditWindow;
class cSystemSettingsSheet;

constexpr int kSystemPageCount = 8;

class cSystemPage : public cBoundPage {
 public:
  // `number` 1 to 8, the tab.
  cSystemPage(WORD templateId, int number, cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList,
              const ENABLERULE* rules = nullptr, size_t ruleCount = 0);

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnApply() override;

  int GetNumber() const { return m_nNumber; }

 protected:
  cSystemSettingsSheet* m_lpSheet;
  int m_nNumber;
};

class cSystemPage1 : public cSystemPage {
 public:
  cSystemPage1(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);
  // The preview of the chosen font.
  void OnPaint() override;

 protected:
  void OnAfterInit() override { OnPaint(); }
  void OnCtrlChanged(WORD id) override;

 private:
  std::vector<cString> m_FontRows;
};

class cSystemPage2 : public cSystemPage {
 public:
  cSystemPage2(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);
};

class cSystemPage3 : public cSystemPage {
 public:
  cSystemPage3(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);

 protected:
  // The browse and play buttons of the sounds and the music.
  int OnPageCommand(WPARAM wParam) override;

 private:
  void BrowseSound(int row);
  void PlaySound(int row);
  std::vector<cString> m_BgmRows, m_FormatRows;
};

class cSystemPage4 : public cSystemPage {
 public:
  cSystemPage4(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);

 private:
  std::vector<cString> m_UnitRows;
};

class cSystemPage5 : public cSystemPage {
 public:
  cSystemPage5(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);
};

class cSystemPage6 : public cSystemPage {
 public:
  cSystemPage6(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);

 protected:
  // A text default takes letters and has no up-down.
  void OnAfterInit() override;

 private:
  std::vector<cString> m_D3DRows, m_DDRows;
};

class cSystemPage7 : public cSystemPage {
 public:
  cSystemPage7(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);
};

class cSystemPage8 : public cSystemPage {
 public:
  cSystemPage8(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);
};

class cSystemSettingsSheet : public cPropSheet {
 public:
  cSystemSettingsSheet(cMainEditWindow* owner, cWindowList* windowList);
  ~cSystemSettingsSheet() override;

  // The eight pages in tab order, then the sheet with its title; 0 when a
  // page could not be made.
  int Create();
  // Every page's store, twice in tab order, then data\System.dat; 1 when
  // the file was saved.
  int Apply();
  // Pages 1, 2, 7 and 8 take the sheet's apply: the first of them that is
  // open applies for all, once per apply. The first page, open as long as
  // the sheet, ends the music preview and tells the main window at its end.
  void OnPageApply(cSystemPage* page);
  void OnPageDestroyed(const cSystemPage* page);

  cSystemPage* m_pPages[kSystemPageCount] = {};
};
