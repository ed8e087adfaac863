#pragma once
// cPaletteWindow: one of the six palette windows (dialog 103), the entries of
// one palette vector of the common palette or of the stage palette as rows
// of 8 cells, with the pen and right-click mode buttons (toolbar 122), menu
// 168, the right-click menu 179 and a status bar. The rules are
// cPaletteRules; this binds them to the window. The main editor window makes
// the six and shows those of its current layer.
#include <windows.h>

#include "datamodel/edit_config.h"
#include "editor/main/palette_rules.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "foundation/win/dialog.h"

class cMainEditWindow;
class cPropSheet;

class cPaletteWindow : public cDialog, public cPaletteRules {
 public:
  cPaletteWindow(cMainEditWindow* main, cWindowList* windowList, int stage, int kind);
  ~cPaletteWindow() override;

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // The highest drawing area the entries need (within the work area).
  void FitHeight();
  // After the number of entries or the stage changed.
  void Refit() override;
  // The pressed pen button (and right-click mode button) in this window and
  // in the sibling window of the other scope.
  void SyncPenButtons(int pen);
  void SyncRightClickButtons(int mode);
  // The entry under the last mouse position of the drawing area.
  int IndexAtMouse() const;
  void SelectAtMouse();

  HWND GetToolBar() const { return m_hToolBar; }
  HWND GetStatusBar() const { return m_hStatusBar; }
  cGdiBitmap& GetSurface() { return m_Surface; }
  // The drawing area's height in pixels.
  int DrawHeight() const { return m_Usable.Height(); }

  // The data sheet this window opened last, of its kind (owned).
  cPropSheet* m_pBlockSheet = nullptr;
  cPropSheet* m_pCharaSheet = nullptr;
  cPropSheet* m_pItemSheet = nullptr;
  cWindowPos* m_pWindowPos = nullptr;
  HMENU m_hPopupMenu = nullptr;

 protected:
  int AskCount(int* value) override;
  int BuildDataSheet() override;
  void RunDataMove() override;
  cPaletteRules* OtherScope() override;

 private:
  void CreateBars();
  void SetButtonStates(int pen, int mode);
  void ShowPopupMenu();
  void TakeScrollPosition();
  cPaletteWindow* Sibling() const;

  cMainEditWindow* m_pMain = nullptr;
  HMENU m_hPopupRoot = nullptr;
  // The drawing of the cells, at the drawing area's largest size.
  cGdiBitmap m_Surface;
  // The status bar's text as last set ("DLG_PLT" until the first paint).
};
