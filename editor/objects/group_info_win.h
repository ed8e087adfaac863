#pragma once
// cCharaGroupInfoWindow (dialog 271, "キャラのグループ情報"): a modeless tool
// window of the main editor window with one push-like box per character
// group number, ticked for the groups that placed characters use. The boxes
// only show: the main window creates, shows, hides and repaints the window.
#include <windows.h>

#include "editor/objects/group_info.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "foundation/win/dialog.h"

class cMainEditWindow;

class cCharaGroupInfoWindow : public cDialog {
 public:
  cCharaGroupInfoWindow(cMainEditWindow* main, cWindowList* windowList);
  ~cCharaGroupInfoWindow() override { Destroy(); }

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Ticks the boxes of the groups in use on the stage.
  void OnPaint() override;

 private:
  cMainEditWindow* m_lpMain = nullptr;
  int m_anShown[kCharaGroupNumberCount] = {};
  cCtrlGroups<cCheckCtrl<int>, CHECKDATA<int>> m_Boxes;
};
