#pragma once
// cFrameWindow: the editor's hidden top-level window (class "Tessaly_Editor",
// title "Tessaly", off the screen). It owns the main editor window, answers
// the close of the whole program, follows the application's activation,
// receives the game program's test-play notifications and builds the main
// editor window anew on request. Its destruction ends the message loop.
#include <windows.h>

#include "foundation/win/window.h"

class cMainEditWindow;

constexpr char kEditorClassName[] = "Tessaly_Editor";
constexpr char kEditorTitle[] = "Tessaly";
// Posted with wParam 1: the main editor window is built anew.
constexpr UINT WM_REBUILD_MAIN = WM_USER;

class cFrameWindow : public cTopLevelWindow {
 public:
  ~cFrameWindow() override;

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // A new main editor window from dialog 104, shown, replacing the old one.
  void CreateMainEditWindow();
  // The frame and the front editor window with its tool windows come back.
  void Restore();
  // The questions of the editor's end, for its unsaved work: the stage, the
  // common palette, the world map. 1 when the editor may end (nothing to
  // ask, or saved or given up as the author answered); 0 when the author
  // cancelled or a save failed.
  int AskBeforeTheEnd();

  // The window procedure of the class: every message to the one frame object.
  static LRESULT CALLBACK FrameWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  cMainEditWindow* m_pMainEditWindow = nullptr;

 private:
  void OnActivateApp(WPARAM wParam, LPARAM lParam);
  void Rebuild(WPARAM wParam);
  void OnClose(HWND hwnd);
  // WM_QUERYENDSESSION: TRUE when the Windows session may end.
  LRESULT OnQueryEndSession();
  void OnEndSession();
};

extern cFrameWindow g_FrameWindow;
// The editor's modeless windows and property sheets.
extern cWindowList g_WindowList;
