// Hooks of the windows that the editor's later parts build (see
// window_hooks.h). Each part replaces its hooks' bodies here.
#include "editor/main/window_hooks.h"

void RunBitmapTool(cMainEditWindow*) {}
void OpenDatabaseWindow(cMainEditWindow*) {}
void OpenWorldMapWindow(cMainEditWindow*) {}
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
void HideWorldMapWindows(cMainEditWindow*) {}
void RestoreWorldMapWindows(cMainEditWindow*) {}
void FocusWorldMapWindow(cMainEditWindow*) {}
