#pragma once
// Small stages built in memory for the stage-play tests, and the reset of
// every global a play touches.
#include <string>

#include "datamodel/stage.h"

// Every global of a play back to its start: stage, progress, system data,
// database (one animation set), passes, inputs.
void ResetPlayGlobals();
// A stage of w x h cells, the hero placed at (hx, hy), gravity 0.
cStage MakeStage(int w, int h, int hx, int hy);
// A computer character placed at (x, y).
cEdChara& PlaceEnemy(cStage& stage, int x, int y);
// g_Stage := stage, with the snapshot, as the loader leaves them.
void UseStage(const cStage& stage);
// Writes the stage in the game's layout to `path`; 1 written.
int WriteStageFile(cStage& stage, const std::string& path, uint32_t version);
