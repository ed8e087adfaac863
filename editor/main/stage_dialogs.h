#pragma once
// The modal dialogs of stage editing that the main editor window runs: the
// new stage dialog (247) and the stage options (195). Their rules are in
// new_stage.h and stage_options.h.
#include <windows.h>

#include <vector>

#include "editor/main/bound_page.h"

class cNewStageDialog : public cDialog {
 public:
  // Bound to the three settings of the editor configuration.
  cNewStageDialog(cWindow* owner, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void UpdateEnables();

  cBoundCtrls m_Bound;

 private:
  void Browse(WORD edit, const char* folder, const char* title, const char* filter, const char* extension);
  void Ok();
  std::vector<cString> m_PaletteRows;
};

class cStageOptionDialog : public cDialog {
 public:
  // Shows the open stage's undo count and wheel direction.
  cStageOptionDialog(cWindow* owner, cWindowList* windowList);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  int32_t m_nUndoCount = 1;
  int32_t m_nWheelDir = 0;
  cBoundCtrls m_Bound;

 private:
  std::vector<cString> m_WheelRows;
};
