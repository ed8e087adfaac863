// The entry of Editor.exe. The command line is not used.
#include <windows.h>

#include "editor/main/editor_startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunEditor(instance); }
