#pragma once
// cWorldMapWindow: the world map editor (dialog 152 with menu 155, a toolbar,
// a status bar, the map between the framework's scroll bars, key table 105
// and the event popup of menu 163). It is the world map rules' view while it
// exists, hosts the chip or the event palette, and runs the event and the
// settings dialogs.
#include <windows.h>

#include "editor/project/world_map_rules.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "foundation/win/dialog.h"

class cWorldChipPalette;
class cWorldEventPalette;
class cWorldEventDialog;
class cWorldMapSettingsDialog;

class cWorldMapWindow : public cDialog, public cWorldMapView {
 public:
  cWorldMapWindow(cWindow* parent, cWindowList* windowList);
  ~cWorldMapWindow() override;

  void OnIdle() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  void OpenChipPalette();
  void OpenEventPalette();
  void PushUndo() { WorldMapPushUndo(); }
  int Save() { return SaveWorldMap(); }
  int AskSave() { return AskSaveWorldMap(); }

  // The view of the rules.
  void* GetOwnerWindow() override { return m_hWnd; }
  void ShowPaletteMode(int mode) override;
  void RefreshPalette() override;
  void UpdateUndoButtons() override;
  void RedrawMap() override { OnPaint(); }
  void FocusMap() override;
  int EditEvent(cWorldEvent* event) override;
  int RunSettingsDialog() override;
  void ApplyMapSize() override;
  void ReloadBackground() override;
  void CloseWindow() override;

  // The event popup on the cursor cell, prepared (its entries enabled as the
  // cell allows) and shown; its command runs on the frozen cell.
  HMENU PreparePopup();
  void ShowPopup();
  HMENU GetPopupMenu() const { return m_hPopupMenu ? GetSubMenu(m_hPopupMenu, 0) : nullptr; }
  // The window and its palette, shown or hidden as a whole.
  void ShowWorldWindows(int show);

  int IsMinimised() const { return m_bMinimised; }
  void SetMinimised(int minimised) { m_bMinimised = minimised; }
  cGdiBitmap& GetCanvas() { return m_Canvas; }
  HWND GetToolBar() const { return m_hToolBar; }
  HWND GetStatusBar() const { return m_hStatusBar; }
  int GetOriginX() const { return m_nOriginX; }
  int GetOriginY() const { return m_nOriginY; }
  // The cursor cell of a point of the client area, clamped into the map view.
  void SetCursorCell(int clientX, int clientY);

  cWorldChipPalette* m_pChipPalette = nullptr;
  cWorldEventPalette* m_pEventPalette = nullptr;
  cWorldMapSettingsDialog* m_pSettingsDialog = nullptr;
  cWorldEventDialog* m_pEventDialog = nullptr;

 private:
  void CreateBars();
  void DeletePalettes();
  void SetScrollRanges();
  void TakeScrollPositions();
  void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void DrawEvents();
  void DrawCursor();
  void StorePlacement();

  int m_nOriginX = 0, m_nOriginY = 0;
  int m_bMinimised = 0;
  cGdiBitmap m_Canvas;
  HMENU m_hPopupMenu = nullptr;
};
