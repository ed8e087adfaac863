#pragma once
// What the stage editor's rules ask of the windows: the main editor window
// installs itself as the view while it exists (cEditHistory::SetView); the
// rules run unchanged without one, and tests put a recording view there.
// The windows of later parts open through the hooks at the end.

class cMainEditorView {
 public:
  virtual ~cMainEditorView() = default;

  // The window that owns questions and messages (an HWND; null: none), and
  // the frame window, which owns the messages of the test play.
  virtual void* GetOwnerWindow() { return nullptr; }
  virtual void* GetFrameWindow() { return nullptr; }

  // The layer's menu check mark, toolbar button and palette windows.
  virtual void ShowLayer(int /*layer*/) {}
  // The pen button of the layer's stage and common palette windows.
  virtual void MarkPen(int /*layer*/, int /*pen*/) {}
  // Undo and redo buttons and menu items from the history's levels.
  virtual void RefreshUndoRedo() {}
  virtual void UpdateTitle() {}
  virtual void RedrawPalettes() {}
  virtual void RedrawMap() {}
  // The editor comes forward with the main window active; while the main
  // window is disabled under a box or dialog that waits, or hidden under a
  // sheet, with that window active instead.
  virtual void ActivateMain() {}
  virtual void FocusMain() {}
  // The frame window builds the main editor window anew (WM_USER, 1).
  virtual void RequestRebuild() {}
  virtual void ShowWaitCursor(int /*on*/) {}
  virtual void SetMenuCheck(int /*command*/, int /*check*/) {}
  // One tool window of the editor configuration's list (eEditWindow).
  virtual void ShowToolWindow(int /*window*/, int /*show*/) {}
  virtual void ShowEditorWindows() {}
  // While an object's data sheet is open the editor's other windows take no
  // clicks or keys: its opener holds them, and its close gives back exactly
  // the windows held (one hold, however often a sheet replaces another).
  virtual void HoldWindowsForSheet() {}
  virtual void GiveSheetHoldBack() {}
  // The window the author is in as a test play starts is noted; the end of
  // the test play gives it the activation back (its owner when it is gone,
  // the main window when both are), or, when it cannot take it, the window
  // that ActivateMain would choose in its place.
  virtual void NoteTestPlayWindow() {}
  virtual void ActivateAfterTestPlay() {}
  // The palette window of a scope (0 common, 1 stage) and kind comes to the front.
  virtual void ActivatePaletteWindow(int /*scope*/, int /*kind*/) {}

  // Windows of later parts: each hook opens its window (modal ones answer
  // the dialog's result).
  virtual int RunNewStageDialog() { return 0; }
  virtual void OpenStageSettings() {}
  virtual void RunStageOptionDialog() {}
  virtual void OpenDatabaseWindow() {}
  virtual void OpenWorldMapWindow() {}
  virtual void OpenSystemSettings() {}
  virtual void OpenPrjOptionSheet() {}
  virtual void RunBitmapTool() {}
  // The data sheet of a placed object of a kind (0 block, 1 character, 2
  // item) as g_nEditMode and the g_pEdit pointers name it; 1 when it opened.
  virtual int OpenObjectDataSheet(int /*kind*/) { return 0; }
};
