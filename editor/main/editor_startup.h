#pragma once
// The editor program: its entry's body, the start-up, the message loop with
// its idle step, and the shutdown.
#include <windows.h>

// WinMain of Editor.exe; the exit code.
int RunEditor(HINSTANCE instance);
// What the editor installs in the framework before anything else: message
// boxes, clock, ports, the dialogs' scroll-bar ids, the work area and the
// message pump of stage loading.
void InstallEditorServices();
// false ends the program.
bool EditorStartup();
// 1 when every project file and bitmap was read; the first that fails is
// named in a box, and the answer is not 1. The start-up runs it with its
// boxes held (LoadProjectTellingOnce).
int LoadProject();
// "%s の読み込みに失敗しました！..." with the path.
void ReportLoadFailure(const char* path);
// After the default data could not be made: names the folder when it holds
// neither data\ nor default\ (a refused question says nothing).
void ReportMissingProjectFolders();
// One message of the editor's loop: the window list's pre-translation, else
// translated and dispatched; then a sheet that the message ended goes at once.
void DispatchEditorMessage(MSG* msg);
// Always 1.
int IdleStep();
// How many idle steps so far waited for a message rather than for the next
// preview frame: an editor at rest steps only as messages come.
unsigned IdleStepsWaitingForAMessage();
// The message pump while a stage loads on the worker (the stage loader's
// pump): the messages there are, then a millisecond's rest; 0 on a quit,
// which is posted again for the main loop.
int PumpWhileLoading();
void EditorShutdown();
int RegisterFrameClass(HINSTANCE instance);
// Creates the frame window and its main editor window; false on failure.
bool CreateEditorWindows();

extern HINSTANCE g_hInstance;
