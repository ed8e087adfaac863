#pragma once
// Loading a stage for play: the newest numbered file of a name, the end-value
// check, the read on a loader thread while the caller keeps taking its own
// messages, the placed-hero check and the stage-start snapshot that restarts
// and replays rebuild the stage from.
#include <cstdint>
#include <string>

#include "datamodel/stage.h"

extern cStage g_Stage;          // the stage being played
extern cStage g_StageSnapshot;  // its settings right after loading

// 1 loaded; 0 failed (after the message the failure has, if any).
// newest: the newest existing version (999 down to 000) of the name.
int LoadStageForPlay(const char* path, int newest, cStage* snapshot);
// 1 when the file may be read: it cannot be opened (the read reports that),
// its version is below 174, or it ends with the end value. A damaged file is
// reported, the main window closed and 0 returned.
int CheckStageEndValue(const char* path);
// The loader thread's work: g_Stage from the current stage path; sets the
// loaded flag to 1 on success, -1 for a file that was not read whole.
void StageLoaderThread();

// The path of the stage (or replay) being played, relative to the project.
const char* CurrentStagePath();
void SetCurrentStagePath(const char* path);
int StageLoadedFlag();
int StageNewestFlag();

// Runs `load` on the loader thread while the calling thread keeps taking its
// own messages; 0 when WM_QUIT was among them (the load has ended by then and
// is given up), 1 otherwise. The Windows build installs it; without one the
// caller only waits for the thread. A closing program never cuts a read off
// halfway: it would leave the stage half built.
typedef int (*StageLoaderRunFn)(void (*load)());
// Turns a path into one relative to the current folder (the Windows build's
// shell functions); without one the path stays as given.
typedef void (*StagePathFn)(std::string& path);
void SetStagePlayPlatform(StageLoaderRunFn runLoader, StagePathFn relative);

// Index of the first placed character in use whose control is the player
// (the game's placement list); -1 when there is none.
int FindPlacedPlayer(const cStage& stage);

