#pragma once
// What the stage scene offers the scene manager and the main window: the
// stage scene itself and the request to end a running play. The start-up
// installs them as shell hooks.

// Asks the running stage scene to leave its play and the jobs it waits for.
void RequestStageQuit();
// Puts the scene's constructor and the request above into the shell hooks, keeping the entries other
// parts installed.
void InstallStageShellHooks();
