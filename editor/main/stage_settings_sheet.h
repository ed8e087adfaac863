#pragma once
// The stage settings sheet "ステージの設定": the basic page (144), the
// advanced pages (241, 242) and the background layer dialog (136), over the
// open stage. The rules are in stage_settings.h.
#include <windows.h>

#include <vector>

#include "datamodel/stage.h"
#include "editor/main/bound_page.h"
#include "editor/toolkit/list_ctrl.h"

class cMainEditWindow;
class cStageSettingsSheet;

class cBackBitmapDialog : public cDialog {
 public:
  // The list's item dialog: `param` is the background layer it edits.
  cBackBitmapDialog(WORD templateId, cWindow* parent, int kind, void* param, cWindowList* windowList, cCtrl* anchor,
                    int centre);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  cBoundCtrls m_Bound;

 private:
  void Browse();
  cStageBack* m_lpBack = nullptr;
};

class cStageBasicPage : public cBoundPage {
 public:
  cStageBasicPage(cStageSettingsSheet* sheet, cWindow* parent, cWindowList* windowList);

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnApply() override;
  // Also the hidden widths.
  void UpdateEnables() override;
  // `report`: a refused or failed resize is told to the author.
  int Store(int report);
  void Store() override { Store(1); }

  // The new size in the edits (the stage keeps its own until the store).
  int32_t m_nNewWidth = 20, m_nNewHeight = 15;
  cCheckedVector<cStageBack> m_WorkBacks;
  cStageBack m_CurBack;
  cListGroup<cStageBack> m_Backs;
  std::vector<cString> m_BgmRows;

 protected:
  void OnBeforeRegister() override;
  void OnAfterInit() override;
  int OnPageCommand(WPARAM wParam) override;
  void OnCtrlChanged(WORD id) override;
  // The controls, and the backgrounds' working list.
  int KeepEdited() override;

 private:
  void UpdateHiddenWidths();
  void UpdateMemory();
  int EditValue(WORD id);
  void EditBack(int insert);

  cStageSettingsSheet* m_lpSheet;
  cBackBitmapDialog* m_pBackDialog = nullptr;
  cKeptEdit<cCheckedVector<cStageBack>> m_KeptBacks;
  std::vector<cString> m_ScrollRows, m_ResizeXRows, m_ResizeYRows;
};

class cStageAdvancedPage : public cBoundPage {
 public:
  cStageAdvancedPage(cWindow* parent, cWindowList* windowList);

 private:
  std::vector<cString> m_LevelRows, m_PrecisionRows;
};

class cStageAdvanced2Page : public cBoundPage {
 public:
  cStageAdvanced2Page(cWindow* parent, cWindowList* windowList);

 protected:
  void OnBeforeRegister() override;

 private:
  std::vector<cString> m_PosRows, m_ShowRows, m_ColorRows;
};

class cStageSettingsSheet : public cPropSheet {
 public:
  cStageSettingsSheet(cMainEditWindow* owner, cWindowList* windowList);
  ~cStageSettingsSheet() override;

  // The pages in tab order, then the sheet with its title; 0 when a page
  // could not be made.
  int Create();
  // The three pages' stores, twice in page order; the stage counts as
  // modified.
  void Apply();

  cStageBasicPage* m_pBasicPage = nullptr;
  cStageAdvancedPage* m_pAdvancedPage = nullptr;
  cStageAdvanced2Page* m_pAdvanced2Page = nullptr;
};
