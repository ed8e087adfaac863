#pragma once
// The world map window's two palettes, one open at a time: the chip palette
// (dialog 154: the chip kinds in rows of five, a click picks the brush) and
// the event palette (dialog 158: the placement options and the list of
// event templates). Neither closes at the author's request; each keeps its
// placement in the editor configuration.
#include <windows.h>

#include "datamodel/world_map.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/list_ctrl.h"
#include "foundation/win/dialog.h"

class cWorldMapWindow;

class cWorldChipPalette : public cDialog {
 public:
  cWorldChipPalette(cWorldMapWindow* owner, cWindowList* windowList);
  ~cWorldChipPalette() override { Destroy(); }

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // A click at a point of the canvas: that chip kind becomes the brush.
  void SelectChip(int x, int y);
  int GetFirstRow() const { return m_nFirstRow; }
  cGdiBitmap& GetCanvas() { return m_Canvas; }
  HWND GetStatusBar() const { return m_hStatusBar; }

 private:
  void SetScrollRange();

  cWorldMapWindow* m_lpWorld = nullptr;
  int m_nFirstRow = 0;
  cGdiBitmap m_Canvas;
};

class cWorldEventPalette : public cDialog {
 public:
  cWorldEventPalette(cWorldMapWindow* owner, cWindowList* windowList);
  ~cWorldEventPalette() override { Destroy(); }

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The list's current template becomes the pen's (none: -1).
  void SelectTemplate();
  cListCtrl<cWorldEvent>& GetList() { return m_List.m_Ctrl; }

 private:
  void EditTemplate();
  void InsertTemplate();
  void SetTemplateCount();
  // A command of the list's keys or popup menu; 1 when the list took it.
  int RunListCommand(WPARAM wParam);

  cWorldMapWindow* m_lpWorld = nullptr;
  cCtrlGroups<cCheckCtrl<int32_t>, CHECKDATA<int32_t>> m_Checks;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_Buttons;
  cListGroup<cWorldEvent> m_List;
};
