#pragma once
// cMainEditWindow: the window in which the author edits the open stage
// (dialog 104 with menu 128, toolbar 124, a status bar, the map view and
// accelerator table 105). It owns the tool windows of stage editing and
// the editor's other windows, hands its commands to the command map
// (main_commands.h) and is the edit state's view while it exists.
#include <windows.h>

#include <optional>

#include "editor/main/main_view.h"
#include "editor/main/map_edit.h"
#include "editor/toolkit/gdi_bitmap.h"
#include "editor/toolkit/modal_scope_win.h"
#include "foundation/win/dialog.h"

class cPaletteWindow;
class cPropSheet;

class cMainEditWindow : public cDialog, public cMainEditorView {
 public:
  cMainEditWindow(cWindow* owner, cWindowList* windowList);
  ~cMainEditWindow() override;

  void OnIdle() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;

  // Services of the window for the sheets, tool windows and the stage map.
  void PushUndo(int flags);
  void PushUndoForLayer(int layer);
  // A snapshot for an edit of the map: all layers with Shift, else the layer.
  void PushUndoForEdit(int shift);
  void CreatePaletteWindows();
  void ShowLayerWindows(int layer);
  void HideEditorWindows();
  void OnBlockSheetClosed();
  void OnCharaSheetClosed();
  void OnItemSheetClosed();
  void OnStageSettingsClosed();
  void OnWorldMapClosed();
  void OnDatabaseClosed();
  void OnSystemClosed();
  void OnPrjOptionClosed();
  // What every sheet and window of the menu does as it closes: the editor
  // windows shown and enabled again, and the main window active with the
  // focus (showing the tool windows activates each in turn, the last one
  // would keep the keys and take the next click).
  void GiveEditorBack();

  // The edit state's view.
  void* GetOwnerWindow() override { return m_hWnd; }
  void* GetFrameWindow() override;
  void ShowLayer(int layer) override;
  void MarkPen(int layer, int pen) override;
  void RefreshUndoRedo() override;
  void UpdateTitle() override;
  void RedrawPalettes() override;
  void RedrawMap() override { OnPaint(); }
  void ActivateMain() override;
  void FocusMain() override;
  void RequestRebuild() override;
  void ShowWaitCursor(int on) override;
  void SetMenuCheck(int command, int check) override;
  void ShowToolWindow(int window, int show) override;
  void ShowEditorWindows() override;
  void HoldWindowsForSheet() override;
  void GiveSheetHoldBack() override;
  void NoteTestPlayWindow() override;
  void ActivateAfterTestPlay() override;
  void ActivatePaletteWindow(int scope, int kind) override;
  int RunNewStageDialog() override;
  void OpenStageSettings() override;
  void RunStageOptionDialog() override;
  void OpenDatabaseWindow() override;
  void OpenWorldMapWindow() override;
  void OpenSystemSettings() override;
  void OpenPrjOptionSheet() override;
  void RunBitmapTool() override;
  int OpenObjectDataSheet(int kind) override;

  int IsMinimised() const { return m_bMinimised; }
  void SetMinimised(int minimised) { m_bMinimised = minimised; }
  // The map view's rectangle in client coordinates.
  RECT GetViewRect() const;
  // The map view's size and scroll position, as the map rules take them.
  cMapView MapView() const;
  cGdiBitmap& GetMapBuffer() { return m_MapBuffer; }
  HWND GetToolBar() const { return m_hToolBar; }
  HWND GetStatusBar() const { return m_hStatusBar; }
  // The view scrolled so that cell (x, y) is at its top left, within the bars.
  void ScrollTo(int x, int y);
  // The map cursor for a point of the client area.
  void PointToCell(MENUPOS& cursor, POINT point);
  // The palette window of a scope (0 common, 1 stage) and kind, or null.
  cPaletteWindow* PaletteWindow(int scope, int kind);

  cDialog* m_pCommonBlockPalette = nullptr;
  cDialog* m_pCommonCharaPalette = nullptr;
  cDialog* m_pCommonItemPalette = nullptr;
  cDialog* m_pStageBlockPalette = nullptr;
  cDialog* m_pStageCharaPalette = nullptr;
  cDialog* m_pStageItemPalette = nullptr;
  cDialog* m_pGroupInfoWindow = nullptr;
  cDialog* m_pNewStageDialog = nullptr;
  cDialog* m_pStageOptionDialog = nullptr;
  cDialog* m_pBitmapTool = nullptr;
  cPropSheet* m_pStageSettingsSheet = nullptr;
  cPropSheet* m_pDatabaseWindow = nullptr;
  cPropSheet* m_pSystemSheet = nullptr;
  cPropSheet* m_pPrjOptionSheet = nullptr;
  cDialog* m_pWorldMapWindow = nullptr;
  int m_nScrollX = 0, m_nScrollY = 0;
  int m_bMinimised = 0;

 private:
  // The slot of a palette window by scope (0 common, 1 stage) and kind, and
  // of a tool window of the configuration's list.
  cDialog** PaletteSlot(int scope, int kind);
  cDialog** ToolWindowSlot(int window);
  void CreateBars();
  void EnableStageControls();
  void EnableCommand(int command, int menuState, int toolbarState);
  void SetScrollRanges();
  void TakeScrollPositions();
  void DeleteToolWindows();

  cGdiBitmap m_MapBuffer;
  // The other windows while an object's data sheet is open.
  std::optional<cWindowHold> m_SheetHold;
};

// The live main editor window, null while there is none.
extern cMainEditWindow* g_pMainEditWindow;
