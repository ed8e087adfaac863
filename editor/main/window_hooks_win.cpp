// Hooks of the windows that the editor's later parts build (see
// window_hooks.h). Each part replaces its hooks' bodies here.
#include "editor/main/window_hooks.h"

void RunBitmapTool(cMainEditWindow*) {}
void OpenWorldMapWindow(cMainEditWindow*) {}
void OpenPrjOptionSheet(cMainEditWindow*) {}

void HideWorldMapWindows(cMainEditWindow*) {}
void RestoreWorldMapWindows(cMainEditWindow*) {}
void FocusWorldMapWindow(cMainEditWindow*) {}
