// The main editor window's hooks of the world map window (window_hooks.h):
// opening it, its part of the frame's activation, and its close question
// when the editor ends.
#include <new>

#include "editor/main/editor_globals.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/window_hooks.h"
#include "editor/project/world_map_rules.h"
#include "editor/project/world_map_window.h"
#include "editor/toolkit/bound_ctrls.h"
#include "foundation/msgbox.h"

namespace {
// Null unless the window object exists, has a handle and is initialised, so the hooks below can be
// called at any time.
cWorldMapWindow* LiveWorldMap(cMainEditWindow* main) {
  auto* w = main ? static_cast<cWorldMapWindow*>(main->m_pWorldMapWindow) : nullptr;
  return w && w->GetHwnd() && w->IsInitialised() ? w : nullptr;
}
}  // namespace

void OpenWorldMapWindow(cMainEditWindow* main) {
  if (!main) return;
  g_WorldEditState.Reset();
  DeleteOwned(main->m_pWorldMapWindow);
  auto* window = new (std::nothrow) cWorldMapWindow(main, main->GetWindowList());
  if (!window) {
    OutOfMemory();
    return;
  }
  // Stored before creation, so the main window still points at it when no handle results;
  // LiveWorldMap then filters it out.
  main->m_pWorldMapWindow = window;
  window->CreateModeless(DLG_HIDE_LIST | DLG_DISABLE_LIST, SW_SHOW);
  if (!window->GetHwnd()) return;
  window->FocusMap();
  g_nFrontWindow = 1;
}

// Acts only when the map window is flagged as minimised, and takes the whole frame down with it.
// The flag stays set, which is how RestoreWorldMapWindows knows there is something to bring back.
void HideWorldMapWindows(cMainEditWindow* main) {
  cWorldMapWindow* w = LiveWorldMap(main);
  if (!w || !w->IsMinimised()) return;
  w->ShowWorldWindows(0);
  if (HWND frame = GetMainWindow()) ShowWindow(frame, SW_MINIMIZE);
}

void RestoreWorldMapWindows(cMainEditWindow* main) {
  cWorldMapWindow* w = LiveWorldMap(main);
  if (!w || !w->IsMinimised()) return;
  w->ShowWorldWindows(1);
  w->SetMinimised(0);
}

void FocusWorldMapWindow(cMainEditWindow* main) {
  if (cWorldMapWindow* w = LiveWorldMap(main)) w->FocusMap();
}

// Without a live window there is nothing to ask, and 1 lets the editor go on closing.
int AskCloseWorldMap(cMainEditWindow* main) { return LiveWorldMap(main) ? AskSaveWorldMap() : 1; }
