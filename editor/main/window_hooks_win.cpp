// Hooks of the windows that the editor's later parts build (see
// window_hooks.h). Each part replaces its hooks' bodies here, or defines
// them with its windows: the world map window's are in
// editor/project/world_hooks_win.cpp, the bitmap tool's in
// bitmap_tool_win.cpp.
#include "editor/main/window_hooks.h"

int RunNewStageDialog(cMainEditWindow*) { return 0; }
void RunStageOptionDialog(cMainEditWindow*) {}
void OpenStageSettings(cMainEditWindow*) {}
void OpenDatabaseWindow(cMainEditWindow*) {}
void OpenSystemSettings(cMainEditWindow*) {}
void OpenPrjOptionSheet(cMainEditWindow*) {}

cDialog* CreatePaletteWindow(cMainEditWindow*, int, int) { return nullptr; }
cDialog* CreateGroupInfoWindow(cMainEditWindow*) { return nullptr; }

void OnMapMouse(cMainEditWindow*, UINT, WPARAM, LPARAM) {}
void OnMapSelectionKey(cMainEditWindow*, int) {}
void OnMapIdle(cMainEditWindow*) {}
int DrawStageMap(cMainEditWindow*) { return 0; }

int IsDatabaseAnimating(cMainEditWindow*) { return 0; }
void StepDatabaseWindow(cMainEditWindow*) {}
void RedrawDataSheetPages(cMainEditWindow*) {}
