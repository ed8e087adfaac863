#pragma once
// What the stage scene offers the game program until the title scene joins:
// the start of a free play from a stage file (the command line, System.ini,
// the window's file menu) and the request to end a running play. The start-up
// installs them as shell hooks; the title scene's own stage start takes the
// place of the first when it is installed.

// Resets the progress record, loads the stage for play with its stage-start
// snapshot and sets up a free play of it as world 1, stage 1; 1 loaded.
// newest: the newest saved version of the name.
int StartFreePlayFromStageFile(const char* path, int newest);
// Asks the running stage scene to leave its play and the jobs it waits for.
void RequestStageQuit();
// Puts the two above and the progress record's music and run fields into the
// shell hooks, keeping the entries other parts installed.
void InstallStageShellHooks();
