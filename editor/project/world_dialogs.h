#pragma once
// The world map's two modal dialogs: the event dialog (161), which edits a
// copy of one world event and its pages and stores it on OK, and the
// settings dialog (153): size, start position and background.
#include <windows.h>

#include <vector>

#include "datamodel/world_map.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "foundation/win/dialog.h"

class cWorldEventDialog : public cDialog {
 public:
  // Edits a copy of `target`; OK stores it there.
  cWorldEventDialog(cWindow* parent, cWindowList* windowList, cWorldEvent* target);
  ~cWorldEventDialog() override { Destroy(); }

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawPreview(); }

  void FillGraphicList();
  void FillVariableLists();
  void UpdateEnables();
  void DrawPreview();

  const cWorldEvent& GetWorkingEvent() const { return m_Event; }
  cPictureCtrl& GetPreview() { return m_Preview.m_Ctrl; }
  cListCtrl<cWorldEventEntry>& GetPages() { return m_Pages.m_Ctrl; }

 private:
  // The page controls into the current page, and the page's row anew.
  void StorePage();
  void RenameVariable(int condition);
  void ChooseStartStage();
  void EnableIds(const WORD* ids, int count, int enable);

  cWorldEvent* m_lpTarget = nullptr;
  cWorldEvent m_Event;
  cCheckedVector<cWorldEventEntry> m_WorkPages;
  cWorldEventEntry m_Page;
  std::vector<cString> m_TypeLines, m_ClearLines, m_CompareLines, m_GraphicLines, m_CondLines, m_VarLines;

  cStringGroup m_Name;
  cListGroup<cWorldEventEntry> m_Pages;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Values;
  cCtrlGroups<cComboCtrl<int32_t>, COMBODATA<int32_t>> m_Combos;
  cCtrlGroups<cCheckCtrl<int32_t>, CHECKDATA<int32_t>> m_Checks;
  cCtrlGroups<cStringCtrl, STRINGDATA> m_Texts;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cPictureGroup m_Preview;
};

class cWorldMapSettingsDialog : public cDialog {
 public:
  cWorldMapSettingsDialog(cWindow* parent, cWindowList* windowList);
  ~cWorldMapSettingsDialog() override { Destroy(); }

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawColourPreview(); }

  void DrawColourPreview();
  cPictureCtrl& GetPreview() { return m_Preview.m_Ctrl; }

 private:
  void ChooseBackground();

  int32_t m_nWidth = 0, m_nHeight = 0;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Values;
  cCtrlGroups<cCheckCtrl<int32_t>, CHECKDATA<int32_t>> m_Checks;
  cStringGroup m_Path;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cPictureGroup m_Preview;
};
