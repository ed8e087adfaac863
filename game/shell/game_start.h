#pragma once
// Start-up and shutdown of the game, run by WinMain on the window thread
// before the game thread exists and after it has stopped.
#include <windows.h>

#include <cstdint>

// Start-up state kept for the other parts.
extern int32_t g_bWindowed;   // the display is a window
extern int32_t g_nScreenBpp;  // colour depth in use

// What each program leaves to its start-up: the Windows message box, the
// drawing layer's box over a full-screen display, the system timer under the
// frame clock and the file-dialog hooks of full screen. The main window (for
// the close actions of the checked containers) is installed by
// cGameWindow::Init. RemoveGameServices undoes all of them.
void InstallGameServices();
void RemoveGameServices();

// The window class "Tessaly" and the (hidden) 640 x 480 main window.
int RegisterGameClass(HINSTANCE instance);
HWND CreateGameWindow(HINSTANCE instance);

// true when the game can run; false after a failure that it has reported.
bool InitGame(const char* commandLine, int showState);
// The exit code of a start that InitGame gave up: 1 when the screen could not
// be started (the player is left without a game), 0 otherwise.
int StartFailureExitCode();
// The menu scenes' entries of the shell hooks: free and test play of a stage
// file, the ranking name dialog.
void InstallMenuSceneHooks();

// Releases everything; safe after a partial start.
void UnInitGame();

// Writes what holds the memory to the start-up trace (foundation/win/startup_trace.h).
void MarkStartupMemory();
