#pragma once
// Replays: user_data\recq\<name>.recq_776 holds the stage as it was loaded,
// player 1's key log and the progress at the start of the play, so that the
// play can be watched again frame for frame. F1 saves the current play, F2
// the previous one.
#include <cstdint>
#include <string>

#include "datamodel/stage.h"
#include "game/stage/key_log.h"

class cSaveData;

// The extension of replays written now: "recq_776".
std::string ReplayExtension();

// Writes a replay through a temporary file (an old file of that name stays
// when the write fails); 1 when written.
int SaveReplay(cKeyLog& log, const char* path, cStage& stage, cStage& snapshot, cSaveData& playStart);
// Reads a replay: the stage into `stage` and its snapshot, the key log, and
// (files above version 172) the play-start progress into `progress`, after
// the settle step of what a cut save of it left. A file that cannot be read
// whole changes nothing, is reported and gives 0, as does one that cannot be
// opened or read (a missing one is not reported).
int LoadReplay(cKeyLog& log, const char* path, cStage& stage, cStage& snapshot, cSaveData& progress);
// What cut saves left of replays in user_data\recq\ is settled (listed once),
// quietly, so that the replay chooser lists them.
void SettleReplaysLeftBehind();

// The name the save dialog offers for a play of `stageName` ("...\w01."):
// "w01_00.recq_776", with the variation suffix when the switch is on, and the
// first number suffix 00, 01 .. 08, 10 .. 88 whose file does not exist in
// user_data\recq\ (the last when all do). Empty without a stage name or when
// the name does not fit a path.
std::string DefaultReplayName(const char* stageName, int variation, int variable, int value);

// The main window's replay services after their file dialog: the save of the
// current (0) or previous (1) play to `path`, which reports a failure and
// answers 0 (play goes on); the load of a replay into the live records.
int SaveReplayOfPlay(const char* path, int previousPlay);
int LoadReplayOfPlay(const char* path);

// F1 / F2 in the stage scene's steps: 1 when a replay save ran (the step ends
// its frame). An empty log sounds the error at most once every 60 frames.
int CheckReplayKeys();
extern int32_t g_nReplayKeyCoolDown;

// The title's replay entry: the main window's load-replay service; 1 loaded.
int RequestLoadReplay();

// The save dialog (Windows build) on the active window, offering the name
// DefaultReplayName gives for `defaultName` and the live progress record's
// variation; 1 with the chosen path in `path` (260 bytes).
int ReplayNameDialog(char* path, const char* defaultName);
// What the main window's save-replay service runs: the dialog, then the save
// of the current (0) or previous (1) play; 1 saved, 0 cancelled or failed.
int SaveReplayService(int previousPlay);
